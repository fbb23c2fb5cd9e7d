// The selector driven by scripts, as a person drives it: clicks on the names it shows, keys, and the
// first-run questions before it.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/support.h"

namespace orvex::common {
namespace {

namespace fs = std::filesystem;
using orvex::test::ReadFile;
using orvex::test::WriteFile;

struct Tree {
    Tree() {
        fs::create_directories(Work() / "Sub");
        for (int i = 1; i <= 300; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, i % 3 ? "Part%03d.Jed" : "pART%03d.JED", i);
            WriteFile(Work() / name, "fuses " + std::to_string(i));
        }
        WriteFile(Work() / "Sub" / "Inner.jed", "inner");
    }
    fs::path Work() const { return run.Work(); }

    // Runs the probe in the tree under the script; gives its exit code and what it printed.
    orvex::test::RunResult Run(const std::string& mode, const std::string& script) {
        return run.Run(orvex::test::BinDir() / "graphics_selector_probe", script, {mode});
    }
    orvex::test::ScriptedRun run;
};

constexpr const char* kFirstRun = R"(
expect "Enter Selection >"
key 1
expect "Do you want color? [Y] >"
key Enter
key Enter
key Enter
)";

TEST(ScriptedSelector, FirstRunThenPagesDirectoriesAndAFile) {
    Tree tree;
    auto result = tree.Run("read", std::string(kFirstRun) + R"(
expect " Read File"
expect "Too many files with this mask!"
expect "Page 1 of 8"
click "PgDn"
expect "Page 2 of 8"
click "End"
expect "Page 8 of 8"
reject "PART001.JED"
click "Home"
expect "PART001.JED"
click "/SUB"
click "/SUB"
expect "\SUB"
expect "INNER.JED"
click "INNER.JED"
key Enter
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("1 INNER.JED "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\\SUB\n"), std::string::npos) << result.out;
    auto settings = ReadFile(tree.Work() / "qvpgm.sav");
    EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 18);

    // The second run asks nothing: the first step already looks for the dialog.
    result = tree.Run("read", R"(
expect " Read File"
key Esc
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, 2), "0 ");
}

TEST(ScriptedSelector, CancelInADirectoryAndEscAtBothSaveAsPrompts) {
    Tree tree;
    WriteFile(tree.Work() / "qvpgm.sav", "");  // an empty file is no file: the questions come
    auto before = ReadFile(tree.Work() / "Part001.Jed");
    auto result = tree.Run("save", std::string(kFirstRun) + R"(
expect " SaveAs File"
click "PART001.JED"
click "PART001.JED"
expect "Overwrite PART001.JED? (Y/N) >"
key Esc
reject "Overwrite"
click "New"
expect "New File:"
type "fresh"
key Esc
reject "New File:"
click "/SUB"
click "/SUB"
expect "INNER.JED"
key Esc
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, 2), "0 ") << result.out;
    EXPECT_EQ(result.out.find("SUB"), std::string::npos) << result.out;  // the working directory stays
    EXPECT_EQ(ReadFile(tree.Work() / "Part001.Jed"), before);
    EXPECT_FALSE(fs::exists(tree.Work() / "fresh.jed"));
}

}  // namespace
}  // namespace orvex::common
