// The compile driver: parse-only reads, the device name it leaves, the listing, and the steps of a
// compile around a stand-in for the fitting.
#include "compiler/compile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_support.h"

namespace orvex::compiler {
namespace {

// Stands in for the reducer program: it leaves a fixed D.RED and counts its runs. The name is
// fixed too, so it suits designs called D.DSN.
class WritingReducer : public Reducer {
  public:
    explicit WritingReducer(FileAccess& files) : files_(files) {}
    ReducerRun Run(const std::string&, const std::string&) override {
        ++calls;
        EXPECT_TRUE(files_.Write("D.RED", "reduced"));
        // The default ReducerRun counts as a success; the good compile below passes with it.
        return {};
    }
    int calls = 0;

  private:
    FileAccess& files_;
};

// Stands in for the fitting. The two switches make one step fail, and the counters show which
// steps the driver reached.
class FakeFit : public FitStage {
  public:
    bool Fit(FitJob& job) override {
        ++fits;
        // The driver has to carry this line into D.MAP, where the first test looks for it right
        // after the pin list.
        job.mapLines.push_back("fitted");
        return fitOk;
    }
    void WriteReducedSource(FitJob&) override { ++rewrites; }
    std::optional<std::uint16_t> WriteJedec(FitJob&) override {
        // No checksum means that the JEDEC file could not be written; the driver turns it into
        // error 44.
        if (!jedecOk) return std::nullopt;
        return 0x2A14;
    }
    bool fitOk = true;
    bool jedecOk = true;
    int fits = 0;
    int rewrites = 0;
};

// The reducer holds a reference to `files`, so `files` must be declared before it.
struct Fixture {
    MemoryFiles files;
    WritingReducer reducer{files};
    FakeFit fit;
    test::PlacedText progress;
    // `previous` is the device name from before the compile, which comes back when the source
    // names no device.
    CompileResult Run(const std::string& source, bool parseOnly, const std::string& previous = "VX5312") {
        EXPECT_TRUE(files.Write("D.DSN", source));
        CompileSettings settings{"D.DSN", "", parseOnly, true, 100, false};
        return CompileDesign(settings, previous, files, reducer, fit, progress);
    }
};

const char* kGood =
    "TERV26MX12B+\nA PIN 2; B PIN 3;\nIOC (23 'Y' POS COM FEED_PIN)\nEQUATIONS\nY = A & !B;\n";

TEST(CompileDesign, ACompileRunsEveryStepAndListsIt) {
    Fixture f;
    CompileResult r = f.Run(kGood, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.deviceName, "TERV26MX12B+");
    EXPECT_EQ(r.checksum, 0x2A14);
    EXPECT_EQ(f.fit.fits, 1);
    EXPECT_EQ(f.fit.rewrites, 1);
    EXPECT_TRUE(f.progress.Has("Checksum = 2A14"));
    EXPECT_TRUE(f.progress.Has("Compilation...OK"));
    // Holds as long as the run takes less than a second, since the time is cut to whole seconds.
    EXPECT_TRUE(f.progress.Has("Time = 0 sec"));
    const std::string map = f.files.Read("D.MAP").value_or("");
    // The 48 characters are the version line (20 and CR LF), a row of 23 stars (and CR LF) and the
    // first star of the format line.
    EXPECT_EQ(map.substr(0, 48), "\"Orvex Version: 2.71\r\n***********************\r\n*");
    EXPECT_NE(map.find("*   DIP FORMAT ONLY   *"), std::string::npos);
    EXPECT_NE(map.find("Part Number = TERV26MX12B+\r\n"), std::string::npos) << map;
    EXPECT_NE(map.find("PinNode 23 = Y\r\nfitted\r\n"), std::string::npos) << map;
}

TEST(CompileDesign, TheListingBannerFollowsThisDesignsDevice) {
    Fixture f;
    (void)f.Run("VX5420\nA PIN 2;\nEQUATIONS\n", false, "TERV14MX6");
    // The earlier device was a TERV part, so a banner chosen from the previous name would say DIP
    // here.
    EXPECT_NE(f.files.Read("D.MAP").value_or("").find("*   PLCC FORMAT ONLY  *"), std::string::npos);
}

TEST(CompileDesign, ParseOnlyReadsTheDeclarationsAndTouchesNoFile) {
    Fixture f;
    ASSERT_TRUE(f.files.Write("D.MAP", "kept"));
    // The second A is a duplicate name, error 6. A parse-only run records it and still returns ok,
    // and slot 2 keeps the first declaration.
    CompileResult r = f.Run("TERV26MX12L\nA PIN 2;\nA PIN 3;\nEQUATIONS\n", true);
    EXPECT_TRUE(r.ok);
    ASSERT_TRUE(r.diagnostics.Error());
    EXPECT_EQ(r.diagnostics.Error()->number, 6);
    EXPECT_EQ(r.deviceName, "TERV26MX12L");
    EXPECT_EQ(r.design.slots[2].pinName, "A");
    EXPECT_EQ(f.reducer.calls, 0);
    EXPECT_EQ(f.fit.fits, 0);
    EXPECT_EQ(f.files.Read("D.MAP"), "kept");
    EXPECT_TRUE(f.progress.texts.empty());
}

TEST(CompileDesign, TheDeviceNameAfterFailures) {
    struct Case {
        const char* source;
        const char* previous;
        const char* name;
    };
    const Case cases[] = {
        // An error after the keyword still leaves the full name of the device.
        {"TERV26W12BL\nA PIN 2;\nEQUATIONS\nX = A;\n", "VX5312", "TERV26W12BL"},
        {"TERV26MX12B+\nA PIN 2;\nA PIN 3;\n", "VX5312", "TERV26MX12B+"},
        // Without a keyword the name before the compile stays as it was.
        {"A PIN 2;\n", "TERV14MX6", "TERV14MX6"},
    };
    for (const Case& c : cases) {
        Fixture f;
        CompileResult r = f.Run(c.source, false, c.previous);
        EXPECT_FALSE(r.ok) << c.source;
        EXPECT_EQ(r.deviceName, c.name) << c.source;
    }
}

TEST(CompileDesign, FailuresOfTheBackHalf) {
    {
        Fixture f;
        // A refused fit ends the compile before the reduced source is rewritten. It shows Abort in
        // the window but sets no error number.
        f.fit.fitOk = false;
        CompileResult r = f.Run(kGood, false);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.diagnostics.Error());
        EXPECT_EQ(f.fit.rewrites, 0);
        EXPECT_TRUE(f.progress.Has("11,3 Abort"));
    }
    {
        Fixture f;
        f.fit.jedecOk = false;
        CompileResult r = f.Run(kGood, false);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(*r.diagnostics.Error(), (CompileError{44, 0, ""}));
    }
    {
        Fixture f;
        CompileResult r = f.Run(kGood, false);
        ASSERT_TRUE(r.ok);
        // An empty file store has no source to read. The same reducer and fit have just succeeded,
        // so the failure comes from the missing file.
        MemoryFiles none;
        CompileSettings settings{"MISSING.DSN", "", false, true, 100, false};
        EXPECT_FALSE(CompileDesign(settings, "X", none, f.reducer, f.fit, f.progress).ok);
    }
}

// Case and extension both count, so a lower-case name or a .JED file is no template.
TEST(CompileDesign, TemplatesAreKnownByTheirExactNames) {
    EXPECT_TRUE(IsDesignTemplate("ANEWX12P.DSN"));
    EXPECT_TRUE(IsDesignTemplate("ANEW563.DSN"));
    EXPECT_FALSE(IsDesignTemplate("anewx12p.dsn"));
    EXPECT_FALSE(IsDesignTemplate("ANEWX12P.JED"));
    EXPECT_FALSE(IsDesignTemplate("COUNTER.DSN"));
}

TEST(CompileDesign, EscAtTheSpinnerStopsWithoutAnError) {
    class Esc : public test::PlacedText {
      public:
        // Returns true three times and false on the fourth call, which is how Esc is reported; the
        // driver must stop before it runs the reducer.
        bool Step() override { return ++steps < 4; }
        int steps = 0;
    };
    Fixture f;
    ASSERT_TRUE(f.files.Write("D.DSN", kGood));
    Esc esc;
    CompileResult r = CompileDesign(CompileSettings{"D.DSN", "", false, false, 100, false}, "X", f.files,
                                    f.reducer, f.fit, esc);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.diagnostics.Aborted());
    EXPECT_FALSE(r.diagnostics.Error());
    EXPECT_EQ(f.reducer.calls, 0);
}

TEST(CompileDesign, TimeText) {
    EXPECT_EQ(CompileTimeText(std::chrono::milliseconds(5990)), "Time = 5 sec ");
    // 3725 seconds are 62 * 60 + 5; minutes are not turned into hours.
    EXPECT_EQ(CompileTimeText(std::chrono::milliseconds(3'725'000)), "Time = 62 min 5 sec ");
}

}  // namespace
}  // namespace orvex::compiler
