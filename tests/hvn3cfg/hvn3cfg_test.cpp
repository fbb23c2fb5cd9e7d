// HVN3CFG on real files: the rewritten hvn-3.ini byte for byte, the switches the HVN-3 program gets, and
// the requests that must leave the file alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hvn3cfg/profile.h"
#include "support/support.h"

namespace orvex::hvn3cfg {
namespace {

namespace fs = std::filesystem;

// Eleven CRLF lines, of which 2, 4, 7 and 9 are to change. The others differ from each other, so a
// line that is shifted, cut or lost shows up in the comparison of the whole file.
const std::string kEleven =
    "[HVN-3]\r\nDevice: old\r\nline three\r\n434 ANY TEXT\r\nfive\r\nsix\r\nC:\\OLD\\*.je*\r\neight\r\n"
    "C:\\OLD\\OLD.JED\r\nten is a line longer than eighty-eight characters, which must come through whole "
    "and unchanged\r\neleven\r\n";

// A scratch directory with hvn-3.ini, and a fake HVN-3 program on the path that records its switches and
// exits with 7.
struct Bench {
    test::ScratchDir dir;
    Bench(const std::string& profile) {
        test::WriteFile(dir / "hvn-3.ini", profile);
        fs::create_directories(dir / "path");
        // `$0` is the path the script was started by, so the switches land beside it, where
        // Switches() looks. echo joins them with blanks and ends with a line feed. The 7 tells
        // this program's exit code from an ordinary 0 or 1.
        test::WriteFile(dir / "path" / "HVN-3", "#!/bin/sh\necho \"$@\" > \"$0.switches\"\nexit 7\n");
        fs::permissions(dir / "path" / "HVN-3", fs::perms::owner_all);
    }
    test::RunResult Run(const std::vector<std::string>& arguments) {
        // The fake's directory comes first on PATH, so its HVN-3 is found before any in the system
        // directories.
        return test::RunProgram(test::BinDir() / "hvn3cfg", arguments,
                                {"PATH=" + (dir / "path").string() + ":/usr/bin:/bin",
                                 "XDG_STATE_HOME=" + (dir / "state").string()},
                                dir.Path());
    }
    std::string Switches() const { return test::ReadFile(dir / "path" / "HVN-3.switches"); }
    std::string Profile() const { return test::ReadFile(dir / "hvn-3.ini"); }
};

TEST(Hvn3Cfg, PointsTheProfileAndPassesTheExitCodeOn) {
    Bench bench(kEleven);
    auto result = bench.Run({"VX5416", "C:\\WORK", "A.B.DSN"});
    EXPECT_EQ(result.exitCode, 7);
    // The /F goes along only when the profile was rewritten; the refusals below get /L /Q alone.
    EXPECT_EQ(bench.Switches(), "/L /Q /F\n");
    EXPECT_EQ(
        bench.Profile(),
        "[HVN-3]\r\nDevice: KRB VX5416\r\nline three\r\n428 ANY TEXT\r\nfive\r\nsix\r\nC:\\WORK\\*.je*\r\n"
        "eight\r\nC:\\WORK\\A.B.JED\r\nten is a line longer than eighty-eight characters, which must come "
        "through whole and unchanged\r\neleven\r\n");
}

TEST(Hvn3Cfg, RefusalsLeaveTheFileByteForByte) {
    struct Case {
        const char* why;
        std::string profile;
        std::vector<std::string> arguments;
    };
    const std::string nine = "1\nDevice: x\n3\n434 TEXT\n5\n6\n7\n8\n9\n";  // LF alone is read too
    // Nine lines are the fewest accepted, hence the case with eight. In the long path, 3 + 40
    // characters, a backslash and DESIGN.JED come to 54; the long device name has 15.
    const std::vector<Case> cases{
        {"no arguments", nine, {}},
        {"two arguments", nine, {"VX5416", "C:\\WORK"}},
        {"unknown device", nine, {"TERV461", "C:\\WORK", "D.DSN"}},
        {"empty device", nine, {"", "C:\\WORK", "D.DSN"}},
        {"eight lines", "1\n2\n3\n4 4\n5\n6\n7\n8\n", {"VX5416", "C:\\WORK", "D.DSN"}},
        {"line 4 without a blank", "1\n2\n3\n434\n5\n6\n7\n8\n9\n", {"VX5416", "C:\\WORK", "D.DSN"}},
        {"line break in an argument", nine, {"VX5416", "C:\\WO\nRK", "D.DSN"}},
        {"path too long", nine, {"VX5416", "C:\\" + std::string(40, 'D'), "DESIGN.DSN"}},
        {"device too long", nine, {"TERV26MX12B+XXX", "C:\\WORK", "D.DSN"}},
    };
    for (const auto& c : cases) {
        Bench bench(c.profile);
        auto result = bench.Run(c.arguments);
        // HVN-3 is started after a refusal too and its 7 is passed on, so the exit code cannot
        // show a refusal. The missing /F and the unchanged file do.
        EXPECT_EQ(result.exitCode, 7) << c.why;
        EXPECT_EQ(bench.Switches(), "/L /Q\n") << c.why;
        EXPECT_EQ(bench.Profile(), c.profile) << c.why;
    }
}

TEST(Hvn3Cfg, LinesOfTheProfile) {
    std::vector<std::string> nine{"1", "2", "3", "434 ANY TEXT", "5", "6", "7", "8", "9"};
    // Case is ignored in the lookup, and line 2 keeps the spelling typed.
    for (const char* spelling : {"TERV26MX12B", "terv26mx12b", "Terv26Mx12B"}) {
        auto out = PointProfile(nine, {spelling, "C:\\", "DEMO"});
        // Has to be an ASSERT, as the lines after it dereference the optional.
        ASSERT_TRUE(out) << spelling;
        EXPECT_EQ((*out)[1], std::string("Device: KRB ") + spelling);
        EXPECT_EQ((*out)[3], "435 ANY TEXT");
        EXPECT_EQ((*out)[6], "C:\\\\*.je*");     // a root's backslash is doubled, as typed
        EXPECT_EQ((*out)[8], "C:\\\\DEMO.JED");  // a name without a dot gets .JED
    }
    EXPECT_EQ(Hvn3DeviceNumber("TERV26MX12L"), std::nullopt);
    EXPECT_EQ(Hvn3DeviceNumber("terv24nk12b"), "1040");
}

TEST(Hvn3Cfg, TheStandInSaysItProgramsNothing) {
    test::ScratchDir dir;
    test::WriteFile(dir / "hvn-3.ini", "1\n2\n3\n434 TEXT\n5\n6\n7\n8\n9\n");
    auto result =
        test::RunProgram(test::BinDir() / "hvn3cfg", {"VX5312", "C:\\WORK", "COUNT.DSN"},
                         {"PATH=/usr/bin:/bin", "XDG_STATE_HOME=" + (dir / "state").string()}, dir.Path());
    // A caller must not take this run for a programmed device, so the code is not zero.
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.out.find("nothing is programmed"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Switches: /L /Q /F"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Line 4: 427 TEXT"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Line 9: C:\\WORK\\COUNT.JED"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace orvex::hvn3cfg
