// The translator's run: the files it leaves, the reducer it starts, and what it makes of the
// reducer's messages and level.
#include "compiler/translate/translator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compile_support.h"

namespace orvex::compiler {
namespace {

class FakeReducer : public Reducer {
  public:
    explicit FakeReducer(std::function<ReducerRun(const std::string&, const std::string&)> run)
        : run_(std::move(run)) {}
    ReducerRun Run(const std::string& eqnPath, const std::string& option) override {
        ++calls;
        return run_(eqnPath, option);
    }
    int calls = 0;

  private:
    std::function<ReducerRun(const std::string&, const std::string&)> run_;
};

const char* kDesign =
    "TERV26MX12\nA PIN 2; B PIN 3;\nIOC (23 'Y' POS COM FEED_PIN)\nEQUATIONS\nY = A & B;\n"
    "TEST_VECTORS (A, B -> Y)\n1 1 1\n";

struct Outcome {
    TranslateOutcome outcome;
    Diagnostics diagnostics;
    test::PlacedText progress;
};

Outcome Translate(const std::string& source, MemoryFiles& files, Reducer& reducer, bool keep = false) {
    Outcome run;
    Lexer lexer(source);
    Design design;
    ParseContext context{lexer, design, run.diagnostics, run.progress, false};
    EXPECT_TRUE(ParseHeader(context) && ParseDeclarations(context));
    TranslateSettings settings{"DESIGN.DSN", "3", 100, keep};
    run.outcome = TranslateDesign(context, files, reducer, settings);
    return run;
}

TEST(TranslateDesign, HandsTheEqnFileToTheReducerAndReadsItsLevel) {
    MemoryFiles files;
    std::string seen;
    FakeReducer reducer([&](const std::string& path, const std::string& option) {
        EXPECT_EQ(path, "DESIGN.EQN");
        EXPECT_EQ(option, "3");
        seen = files.Read(path).value_or("");
        EXPECT_TRUE(files.Write("DESIGN.RED", "reduced"));
        EXPECT_TRUE(files.Write("DESIGN.TMP", "2\r\n"));
        return ReducerRun{};
    });
    Outcome run = Translate(kDesign, files, reducer);
    ASSERT_TRUE(run.outcome.ok);
    EXPECT_EQ(run.outcome.level, 2);
    EXPECT_NE(seen.find("Equations\r\nY =A &B;\r\nTEST_VECTORS\r\n(A B Y )\r\n1 1 H \r\n"), std::string::npos)
        << seen;
    EXPECT_FALSE(files.Exists("DESIGN.EQN"));
    EXPECT_FALSE(files.Exists("DESIGN.EQU"));
    EXPECT_FALSE(files.Exists("DESIGN.TMP"));
    EXPECT_TRUE(files.Exists("DESIGN.RED"));
    EXPECT_EQ(run.progress.texts,
              (std::vector<std::string>{"11,1 OK", "1,2 Optimizing...", "14,2 L3 OK", "1,3 Fusemap..."}));
}

TEST(TranslateDesign, KeepsTheIntermediateFilesWhenAsked) {
    MemoryFiles files;
    FakeReducer reducer([&](const std::string&, const std::string&) {
        EXPECT_TRUE(files.Write("DESIGN.RED", "reduced"));
        return ReducerRun{};
    });
    Outcome run = Translate(kDesign, files, reducer, true);
    ASSERT_TRUE(run.outcome.ok);
    EXPECT_EQ(run.outcome.level, 6);
    EXPECT_TRUE(files.Exists("DESIGN.EQN"));
    EXPECT_EQ(files.Read("DESIGN.EQU").value_or("").substr(0, 11), "Equations\r\n");
    EXPECT_EQ(run.progress.texts[2], "14,2 OK");
}

TEST(TranslateDesign, ReducerFailuresBecomeCompileErrors) {
    struct Case {
        ReducerRun run;
        const char* errFile;  // nullptr: none
        bool writesRed;
        int number;  // 0: failed without an error number
        const char* detail;
    };
    const Case cases[] = {
        {{false, true, 0}, nullptr, false, 35, ""},
        {{true, false, 0}, nullptr, false, 40, ""},
        {{true, true, 1},
         "Input file error at line 3: Invalid number\r\n",
         false,
         36,
         "Input file error at line 3: Invalid number. "},
        {{true, true, 1}, nullptr, false, 0, ""},
        {{true, true, 0}, "Group 5 too large\r\nsecond\r\n", true, 36, "Group 5 too large. second. "},
        {{true, true, 0}, nullptr, false, 0, ""},
    };
    for (const Case& c : cases) {
        MemoryFiles files;
        FakeReducer reducer([&](const std::string&, const std::string&) {
            if (c.errFile) {
                EXPECT_TRUE(files.Write("DESIGN.ERR", c.errFile));
            }
            if (c.writesRed) {
                EXPECT_TRUE(files.Write("DESIGN.RED", "x"));
            }
            return c.run;
        });
        Outcome run = Translate(kDesign, files, reducer);
        EXPECT_FALSE(run.outcome.ok) << c.number;
        EXPECT_TRUE(run.diagnostics.Failed());
        const bool abortShown = run.progress.texts.back() == "14,2 Abort";
        EXPECT_EQ(abortShown, c.run.exitCode == 0) << c.number;
        if (c.number == 0) {
            EXPECT_FALSE(run.diagnostics.Error());
        } else {
            ASSERT_TRUE(run.diagnostics.Error());
            EXPECT_EQ(*run.diagnostics.Error(), (CompileError{c.number, 0, ""}));
            EXPECT_EQ(run.diagnostics.Detail(), c.detail);
        }
    }
}

TEST(TranslateDesign, AFailedTranslationLeavesNoInputFile) {
    MemoryFiles files;
    ASSERT_TRUE(files.Write("DESIGN.EQN", "from an earlier run"));
    FakeReducer reducer([](const std::string&, const std::string&) { return ReducerRun{}; });
    Outcome run = Translate("TERV26MX12\nA PIN 2;\nEQUATIONS\nX = A;\n", files, reducer);
    EXPECT_FALSE(run.outcome.ok);
    EXPECT_EQ(reducer.calls, 0);
    EXPECT_FALSE(files.Exists("DESIGN.EQN"));
    EXPECT_EQ(run.diagnostics.Error()->number, 23);
}

TEST(TranslateDesign, AWriteFailureIsError44) {
    MemoryFiles files;
    files.FailWrites();
    FakeReducer reducer([](const std::string&, const std::string&) { return ReducerRun{}; });
    Outcome run = Translate(kDesign, files, reducer);
    EXPECT_FALSE(run.outcome.ok);
    EXPECT_EQ(reducer.calls, 0);
    EXPECT_EQ(*run.diagnostics.Error(), (CompileError{44, 0, ""}));
}

// Files in memory that refuse to write one kind of file.
class RefusingFiles : public MemoryFiles {
  public:
    explicit RefusingFiles(std::string extension) : refused_(std::move(extension)) {}
    bool Write(std::string_view name, std::string_view contents) override {
        return !name.ends_with(refused_) && MemoryFiles::Write(name, contents);
    }

  private:
    std::string refused_;
};

TEST(TranslateDesign, AnUnwritableKeptEquationFileIsError44) {
    RefusingFiles files(".EQU");
    FakeReducer reducer([](const std::string&, const std::string&) { return ReducerRun{}; });
    Outcome run = Translate(kDesign, files, reducer, true);
    EXPECT_FALSE(run.outcome.ok);
    EXPECT_EQ(reducer.calls, 0);
    EXPECT_EQ(*run.diagnostics.Error(), (CompileError{44, 0, ""}));
    EXPECT_FALSE(files.Exists("DESIGN.EQN")) << "no half of the pair stays";
}

}  // namespace
}  // namespace orvex::compiler
