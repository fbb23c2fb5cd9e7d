// QVPGM run whole under a script, with the card model and a chip in its socket: the start-up
// questions, the program screen, the device commands and the quit prompts.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "pld/fuse_map.h"
#include "support/support.h"

namespace orvex::programmer {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCalibration =
    "expect \"Enter the Calibration Constant\"\ntype \"0\"\nkey Enter\nexpect \"Is this value (0) "
    "correct?\"\nkey Y\n";

struct ScriptedRun {
    test::ScratchDir dir;

    // The first-run answers (VGA mode 1, colour, no 3-button mouse, the HVN-1) and the card's
    // calibration constant, then `steps`.
    test::RunResult Run(const std::string& steps, const std::string& socket = "VX5312:chip.bin",
                        const std::vector<std::string>& arguments = {}) {
        test::WriteFile(
            dir / "script.txt",
            std::string("key 1\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n") + kCalibration + steps);
        return test::RunProgram(
            test::BinDir() / "qvpgm", arguments,
            {"KRBORVEX=" + dir.Path().string(), "ORVEX_SCRIPT=" + (dir / "script.txt").string(),
             "ORVEX_SOCKET=" + socket, "ORVEX_HVN1", "XDG_STATE_HOME=" + (dir / "state").string()},
            dir.Path());
    }
};

TEST(QvpgmRun, LoadProgramVerifyOnTheModelThenQuitWithoutSaving) {
    ScriptedRun run;
    auto result = run.Run(
        "expect \"Programmer Type: HVN-1\"\n"
        "key L\nexpect \"Loading\"\nexpect \"DEVICE.JED\"\n"
        "key P\nexpect \"Programming\"\nexpect \"Checksum OK\"\n"
        "key V\nexpect \"Verifying\"\nexpect \"Checksum OK\"\nreject \"Failed\"\n"
        "key Esc\nexpect \"Save File?\"\nkey C\nreject \"Save File?\"\n"
        "key Esc\nexpect \"Save File?\"\nkey N\n"
        "expect \"Please remove the device from the programmer socket now\"\nkey Enter\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::exists(run.dir / "chip.bin"));
    EXPECT_FALSE(fs::exists(run.dir / "device.jed"));
}

// "Yes" in "Save File?" saves the loaded map under DEVICE.JED and quits; the file reads back with
// its checksum.
TEST(QvpgmRun, SaveFileYesWritesTheLoadedMapAndQuits) {
    ScriptedRun run;
    auto result = run.Run(
        "key L\nexpect \"DEVICE.JED\"\n"
        "key Esc\nexpect \"Save File?\"\nkey Y\n"
        "expect \"Please remove the device from the programmer socket now\"\nkey Enter\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string text = test::ReadFile(run.dir / "device.jed");
    EXPECT_NE(text.find("Device: VX5312"), std::string::npos);
    EXPECT_NE(text.find("*QP24* QF14088 *"), std::string::npos);
}

// A random AND array of a VX5312, as a file without a C field.
std::string RandomVx5312File(pld::FuseMap& fuses) {
    std::mt19937 random(7);
    std::string text = "\x02File: RANDOM.JED\r\n*QP24* QF14088 *\r\nL0000";
    for (std::size_t f = 0; f < 13440; ++f) {
        if (f % 168 == 0) text += "\r\n";
        bool one = random() % 2 != 0;
        fuses.Set(f, one);
        text += one ? '1' : '0';
    }
    return text + "*\r\n\x03\r\n";
}

TEST(QvpgmRun, AFileReadAtStartIsProgrammedVerifiedAndLoadsBackWithItsChecksum) {
    ScriptedRun run;
    pld::FuseMap fuses(14088);
    test::WriteFile(run.dir / "RANDOM.JED", RandomVx5312File(fuses));
    std::string checksum = pld::HexWord(pld::FuseChecksum(fuses, 14088));
    auto result = run.Run("expect \"Error! Computed checksum = " + checksum +
                              "\"\nexpect \"Read checksum = ----\"\nexpect \"RANDOM.JED\"\n"
                              "key P\nexpect \"Checksum OK\"\nkey V\nexpect \"Checksum OK\"\n"
                              "key L\nexpect \"Checksum = " +
                              checksum + "\"\nexpect \"[" + checksum +
                              "]\"\n"
                              "key Esc\nkey N\nkey Enter\n",
                          "VX5312:chip.bin", {"RANDOM.JED"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(QvpgmRun, QuitPromptNoKeepsRunningAndVerifyRunsWithoutACellFile) {
    ScriptedRun run;
    auto result = run.Run(
        "key Esc\nexpect \"Quit to DOS?\"\nkey N\nreject \"Quit to DOS?\"\n"
        "key V\nexpect \"Verifying\"\n"
        "key Esc\nexpect \"Quit to DOS?\"\nkey Y\nkey Enter\n",
        "VX5312");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(QvpgmRun, WithoutACardTheProgramRunsForTheComPort) {
    ScriptedRun run;
    test::WriteFile(run.dir / "script.txt",
                    "key 1\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
                    "expect \"Programmer Type: PC Com\"\nexpect \"Transmit\"\nkey Esc\nkey Y\n");
    auto result = test::RunProgram(
        test::BinDir() / "qvpgm", {},
        {"KRBORVEX=" + run.dir.Path().string(), "ORVEX_SCRIPT=" + (run.dir / "script.txt").string(),
         "ORVEX_SOCKET", "ORVEX_HVN1", "XDG_STATE_HOME=" + (run.dir / "state").string()},
        run.dir.Path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// The Functions pop-up: Secure makes the chip load as all 1s, Erase All unsecures it; a written
// signature marks the data changed, while Esc at its prompt changes nothing.
TEST(QvpgmRun, FunctionsSecureEraseAndSignature) {
    ScriptedRun run;
    auto result = run.Run(
        "key P\nexpect \"Checksum OK\"\n"
        "key A\nclick \"Secure\"\nexpect \"Verifying Security\"\nexpect \"OK\"\nkey Esc\n"
        "key L\nexpect \"Signature word from device = \"\nexpect \"Checksum = \"\ndump secured.txt\n"
        "key A\nclick \"Erase All\"\nexpect \"Erase All\"\nkey Esc\n"
        "key P\nexpect \"Checksum OK\"\n"
        "key A\nclick \"Write Signature\"\nexpect \"Enter Signature (max. 8 characters) >\"\nkey Esc\nkey "
        "Esc\n"
        "key A\nclick \"Compute Checksum\"\nexpect \"... OK\"\nkey Esc\n"
        "key A\nclick \"Write Signature\"\ntype \"KRB\"\nkey Enter\nexpect \"Signature\"\nkey Esc\n"
        "key A\nclick \"Read Signature\"\nexpect \"= KRB\"\nkey Esc\n"
        "key Esc\nexpect \"Save File?\"\nkey N\nkey Enter\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The secured chip gave all 1s: its checksum is that of a map of 1s.
    pld::FuseMap ones(14088);
    ones.Fill(true);
    EXPECT_NE(test::ReadFile(run.dir / "secured.txt")
                  .find("[" + pld::HexWord(pld::FuseChecksum(ones, 14088)) + "]"),
              std::string::npos);
}

// The example script takes a design from the launcher through the compile into the modelled chip.
// A vector that the counter cannot meet fails the run.
TEST(QvpgmRun, TheProgramExampleCompilesProgramsAndPassesOnlyWithAllVectors) {
    test::ScratchDir dir;
    const std::string counter = test::ReadFile(test::SourceDir() / "examples" / "counter.dsn");
    std::string flipped = counter;
    const std::size_t at = flipped.find("C 0 1 0 15");
    ASSERT_NE(at, std::string::npos);
    flipped.replace(at, 10, "C 0 1 0 11");
    test::WriteFile(dir / "COUNTER.DSN", counter);
    test::WriteFile(dir / "FLIPPED.DSN", flipped);
    for (const auto& [design, exitCode] : {std::pair{"COUNTER.DSN", 0}, std::pair{"FLIPPED.DSN", 3}}) {
        const auto result = test::RunProgram(
            test::BinDir() / "orvex", {design},
            {"ORVEX_SCRIPT=" + (test::SourceDir() / "examples" / "scripts" / "program.txt").string(),
             "ORVEX_SOCKET=TERV26MX12L:chip.bin", "ORVEX_HVN1", "ORVEX_DISPLAY", "KRBORVEX",
             "HOME=" + (dir / "home").string(), "XDG_STATE_HOME=" + (dir / "state").string()},
            dir.Path());
        EXPECT_EQ(result.exitCode, exitCode) << design << result.err;
        if (exitCode != 0) {
            EXPECT_NE(result.err.find("Failed"), std::string::npos) << result.err;
        }
    }
}

// Test Options, Normal with "To file: YES": every vector shown and written to the .VEC file of the
// JEDEC name, the failing one with its marks.
TEST(QvpgmRun, NormalVectorsToFileMarkTheFailingVector) {
    test::ScratchDir dir;
    std::string flipped = test::ReadFile(test::SourceDir() / "examples" / "counter.dsn");
    const std::size_t at = flipped.find("C 0 1 0 15");
    ASSERT_NE(at, std::string::npos);
    flipped.replace(at, 10, "C 0 1 0 11");
    test::WriteFile(dir / "FLIPPED.DSN", flipped);
    test::WriteFile(
        dir / "vectors.txt",
        "click \"Compile\" 2\nexpect \"Compilation...OK\"\nmove \"Operation\"\nclick \"Program..\"\n"
        "key P\nexpect \"Vector 3 Failed\"\nkey T\nkey T\nexpect \"To file: YES\"\nkey N\nexpect \"Test "
        "Vectors ... Failed\"\n"
        "expect \"! expects H,? expects L,# expects Z\"\nkey Esc\n"
        "key Esc\nexpect \"Quit to DOS?\"\nkey Y\nkey Enter\n");
    const auto result =
        test::RunProgram(test::BinDir() / "orvex", {"FLIPPED.DSN"},
                         {"ORVEX_SCRIPT=" + (dir / "vectors.txt").string(),
                          "ORVEX_SOCKET=TERV26MX12L:chip.bin", "ORVEX_HVN1", "ORVEX_DISPLAY", "KRBORVEX",
                          "HOME=" + (dir / "home").string(), "XDG_STATE_HOME=" + (dir / "state").string()},
                         dir.Path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string vec = test::ReadFile(dir / "flipped.vec");
    std::istringstream lines(vec);
    std::string line;
    int failing = 0, count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_EQ(line.rfind("V000" + std::to_string(count), 0), 0u) << line;
        if (failing == 0 && line.find("! expects H,? expects L,# expects Z") != std::string::npos)
            failing = count;
    }
    EXPECT_GE(count, 4);
    EXPECT_EQ(failing, 3) << "the first vector the flipped count misses";
}

}  // namespace
}  // namespace orvex::programmer
