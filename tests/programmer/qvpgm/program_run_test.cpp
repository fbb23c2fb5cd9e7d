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

// The first-run answers: VGA mode 1, colour, no 3-button mouse, the HVN-1.
constexpr const char* kFirstRun = "key 1\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n";

// A stand-alone QVPGM whose system directory is its working directory.
struct StandAlone {
    test::ScratchDir dir;

    // The script as it stands; `environment` gives the chip in the socket and the card, and more.
    test::RunResult Start(const std::string& script,
                          const std::vector<std::string>& environment = {"ORVEX_SOCKET=VX5312:chip.bin",
                                                                         "ORVEX_HVN1"},
                          const std::vector<std::string>& arguments = {}) {
        test::WriteFile(dir / "script.txt", script);
        std::vector<std::string> settings{"KRBORVEX=" + dir.Path().string(),
                                          "ORVEX_SCRIPT=" + (dir / "script.txt").string(),
                                          "XDG_STATE_HOME=" + (dir / "state").string()};
        settings.insert(settings.end(), environment.begin(), environment.end());
        return test::RunProgram(test::BinDir() / "qvpgm", arguments, settings, dir.Path());
    }
    // The first-run answers and the card's calibration constant, then `steps`.
    test::RunResult Run(const std::string& steps, const std::string& socket = "VX5312:chip.bin",
                        const std::vector<std::string>& arguments = {}) {
        return Start(std::string(kFirstRun) + kCalibration + steps, {"ORVEX_SOCKET=" + socket, "ORVEX_HVN1"},
                     arguments);
    }
};

// The whole suite from the launcher, with a TERV26MX12L in the model's socket.
std::vector<std::string> Suite(const test::ScriptedRun& run) {
    return {"ORVEX_SOCKET=TERV26MX12L:chip.bin", "ORVEX_HVN1",
            "XDG_STATE_HOME=" + (run.Dir() / "state").string()};
}

// The suite from the launcher on `design`, under `steps`.
test::RunResult RunSuite(const test::ScriptedRun& run, const std::string& design, const std::string& steps) {
    return run.Run(test::BinDir() / "orvex", steps, {design}, Suite(run));
}

// The suite from the launcher on `design`: the compile, on to QVPGM, then `steps`.
test::RunResult CompileAndProgram(const test::ScriptedRun& run, const std::string& design,
                                  const std::string& steps) {
    return RunSuite(
        run, design,
        "click \"Compile\" 2\nexpect \"Compilation...OK\"\nmove \"Operation\"\nclick \"Program..\"\n" +
            steps);
}

// Leaves QVPGM with nothing to save, and answers the notice to take the chip out.
const std::string kQuit = "key Esc\nexpect \"Quit to DOS?\"\nkey Y\nkey Enter\n";
// Leaves QVPGM without saving its data, and answers the notice to take the chip out.
const std::string kLeave = "key Esc\nexpect \"Save File?\"\nkey N\nkey Enter\n";

// The counter of the examples in the working directory.
void CopyCounter(const test::ScriptedRun& run) {
    fs::copy_file(test::SourceDir() / "examples" / "counter.dsn", run.Work() / "COUNTER.DSN");
}

// The counter of the examples with one expectation that it cannot meet: vector 3.
void FlipCounter(std::string& flipped) {
    flipped = test::ReadFile(test::SourceDir() / "examples" / "counter.dsn");
    const std::size_t at = flipped.find("C 0 1 0 15");
    ASSERT_NE(at, std::string::npos);
    flipped.replace(at, 10, "C 0 1 0 11");
}

TEST(QvpgmRun, LoadProgramVerifyOnTheModelThenQuitWithoutSaving) {
    StandAlone run;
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
    EXPECT_EQ(test::CountOf(result.err,
                            "Modelled hardware, no real device: HVN-1 card with a VX5312 in its socket\n"),
              1u)
        << result.err;
}

// "Yes" in "Save File?" saves the loaded map under DEVICE.JED and quits; the file reads back with
// its checksum.
TEST(QvpgmRun, SaveFileYesWritesTheLoadedMapAndQuits) {
    StandAlone run;
    auto result = run.Run(
        "key L\nexpect \"DEVICE.JED\"\n"
        "key Esc\nexpect \"Save File?\"\nkey Y\n"
        "expect \"Please remove the device from the programmer socket now\"\nkey Enter\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string text = test::ReadFile(run.dir / "device.jed");
    EXPECT_NE(text.find("Device: VX5312"), std::string::npos);
    EXPECT_NE(text.find("*QP24* QF14088 *"), std::string::npos);
}

// A DD field chooses the device only when it names a whole code of the list; the file's QF stays.
TEST(QvpgmRun, ADeviceFieldNamesAWholeCode) {
    for (const auto& [field, shown] :
         {std::pair{"DD 12", "VX5312"}, std::pair{"DD 26MX12L", "TERV26MX12L"}}) {
        StandAlone run;
        test::WriteFile(run.dir / "D.JED",
                        std::string("\x02\r\n*") + field + "*QP24*QF5873*L0000 1*C0001*\r\n\x03");
        auto result = run.Run("expect \"" + std::string(shown) +
                                  "\"\nexpect \"[0001]\"\nkey A\nclick \"Compute Checksum\"\n"
                                  "expect \"Checksum = 0001 ... OK\"\nkey Esc\nkey Esc\nkey Y\nkey Enter\n",
                              "VX5312:chip.bin", {"D.JED"});
        EXPECT_EQ(result.exitCode, 0) << field << result.err;
    }
}

// A save that fails keeps the program and its data: "Save File?" comes again, and nothing was
// written in place of the name.
TEST(QvpgmRun, AFailedSaveStaysWithTheDataChanged) {
    StandAlone run;
    fs::create_directory(run.dir / "device.jed");
    auto result = run.Run(
        "key L\nexpect \"DEVICE.JED\"\n"
        "key Esc\nexpect \"Save File?\"\nkey Y\nexpect \"Disk write error!\"\nexpect \"Programmer Type: "
        "HVN-1\"\n"
        "key Ctrl-S\nexpect \"Disk write error!\"\n"
        "key Esc\nexpect \"Save File?\"\nkey N\n"
        "expect \"Please remove the device from the programmer socket now\"\nkey Enter\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_directory(run.dir / "device.jed"));
}

// The calibration constant of a first run with the card: a number beyond 16 bits or letters are
// refused, N asks again, and the accepted constant reaches QVPGM.SAV with the measured delay.
TEST(QvpgmRun, TheCalibrationConstantIsCheckedAndKept) {
    StandAlone run;
    auto result =
        run.Start(std::string(kFirstRun) +
                  "expect \"Enter the Calibration Constant (max 65535)\"\ntype \"70000\"\nkey Enter\n"
                  "expect \"*** ERROR! Invalid number. Please try again ***\"\n"
                  "type \"12X\"\nkey Enter\nexpect \"Invalid number\"\n"
                  "type \"300\"\nkey Enter\nexpect \"Is this value (300) correct? (Y/N)\"\nkey N\n"
                  "reject \"Is this value\"\ntype \"300\"\nkey Enter\nkey Y\n"
                  "expect \"Programmer Type: HVN-1\"\nreject \"Calibration Constant\"\n"
                  "key Esc\nkey Y\nkey Enter\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A second run asks nothing: the constant and the delay calibration came back from the settings.
    result = run.Start(
        "expect \"Programmer Type: HVN-1\"\nreject \"Calibration Constant\"\nkey Esc\nkey Y\nkey Enter\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Utilities "DOS Shell..": the shell runs in the working directory and the program screen comes
// back with the data's checksum.
TEST(QvpgmRun, TheDosShellComesBackToTheProgramScreen) {
    StandAlone run;
    test::WriteFile(run.dir / "shell.sh", "#!/bin/sh\npwd > \"$ORVEX_TEST_MARK\"\n");
    fs::permissions(run.dir / "shell.sh", fs::perms::owner_all);
    auto result =
        run.Start(std::string(kFirstRun) + kCalibration +
                      "key L\nexpect \"[DA1F]\"\nmove \"Utilities\"\nclick \"DOS Shell..\"\n"
                      "expect \"Programmer Type: HVN-1\"\nexpect \"[DA1F]\"\n" +
                      kLeave,
                  {"ORVEX_SOCKET=VX5312:chip.bin", "ORVEX_HVN1", "COMSPEC=" + (run.dir / "shell.sh").string(),
                   "ORVEX_TEST_MARK=" + (run.dir / "mark").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::exists(run.dir / "mark"));
}

// F1: the general text away from the buttons, the item's text in an open menu, the line's text in
// a pop-up and the button's own text over it.
TEST(QvpgmRun, ContextHelpFollowsTheMouse) {
    StandAlone run;
    auto result = run.Run(
        "key F1\nexpect \"To activate the On-Line Help\"\nkey Enter\n"
        "move \"File\"\nmove \"SaveAs..\"\nkey F1\nexpect \"JEDEC file with a new filename.\"\nkey "
        "Enter\nkey Esc\n"
        "move \"Auxiliary\"\nkey F1\nexpect \"Auxiliary functions such as Secure, Signature word, "
        "etc.\"\nkey Enter\n"
        "key T\nmove \"Capture\"\nkey F1\nexpect \"Captures the failed and don't Care outputs.\"\nkey "
        "Enter\nkey Esc\n" +
        kQuit);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Help from inside the Test Options and Functions pop-ups: once the help box and the pop-up are
// closed, the screen is the one that the pop-up alone leaves behind.
TEST(QvpgmRun, HelpInsideAPopupLeavesTheScreenAsThePopupFoundIt) {
    for (const char* popup : {"T", "A"}) {
        SCOPED_TRACE(popup);
        StandAlone run;
        const std::string alone = (run.dir / "alone.png").string();
        const std::string helped = (run.dir / "helped.png").string();
        auto result = run.Run(std::string("key ") + popup + "\nkey Esc\nshot " + alone + "\nkey " + popup +
                              "\nkey F1\nkey Enter\nkey Esc\nshot " + helped + "\n" + kQuit);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string before = test::ReadFile(alone);
        ASSERT_FALSE(before.empty());
        EXPECT_TRUE(before == test::ReadFile(helped));
    }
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
    StandAlone run;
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
    StandAlone run;
    auto result = run.Run(
        "key Esc\nexpect \"Quit to DOS?\"\nkey N\nreject \"Quit to DOS?\"\n"
        "key V\nexpect \"Verifying\"\n" +
            kQuit,
        "VX5312");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(QvpgmRun, WithoutACardTheProgramRunsForTheComPort) {
    StandAlone run;
    auto result = run.Start(
        std::string(kFirstRun) + "expect \"Programmer Type: PC Com\"\nexpect \"Transmit\"\nkey Esc\nkey Y\n",
        {"ORVEX_SOCKET", "ORVEX_HVN1"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// The Functions pop-up: Secure makes the chip load as all 1s, Erase All unsecures it; a written
// signature marks the data changed, while Esc at its prompt changes nothing.
TEST(QvpgmRun, FunctionsSecureEraseAndSignature) {
    StandAlone run;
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
        "key A\nclick \"Read Signature\"\nexpect \"= KRB\"\nkey Esc\n" +
        kLeave);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The secured chip gave all 1s: its checksum is that of a map of 1s.
    pld::FuseMap ones(14088);
    ones.Fill(true);
    EXPECT_NE(test::ReadFile(run.dir / "secured.txt")
                  .find("[" + pld::HexWord(pld::FuseChecksum(ones, 14088)) + "]"),
              std::string::npos);
}

// Ctrl-U: the service screens in text mode. K there switches the continuity test off, so that a
// load of the empty socket runs; the ADJUST PARAMETERS screen shows the device's voltages.
TEST(QvpgmRun, ServiceScreensSwitchTheContinuityTestOff) {
    StandAlone run;
    const std::string steps =
        std::string(kFirstRun) + kCalibration +
        "key L\nexpect \"Fail continuity test on pin\"\nreject \"DEVICE.JED\"\n"
        "key Ctrl-U\nexpect \"D = Diagnostic\"\nkey X\nexpect \"invalid selection!\"\n"
        "key D\nexpect \"K = Continuity and bit Check is ON\"\nkey K\nexpect \"Check is OFF\"\nkey Q\n"
        "key A\nexpect \"ADJUST PARAMETERS\"\nexpect \"C - Vpp1 = 14.85 V\"\nkey C\nkey I\nkey i\nkey Q\n"
        "expect \"C - Vpp1 = 14.96 V\"\nkey Q\nkey Q\n"
        "expect \"Programmer Type: HVN-1\"\nkey L\nexpect \"DEVICE.JED\"\n" +
        kLeave;
    auto result = run.Start(steps, {"ORVEX_SOCKET", "ORVEX_HVN1=model"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Utilities "File Editor..": the loaded map as JEDEC text. One fuse character deleted from the first
// row moves the rest up, so the last fuse of the AND array's field is no longer listed; Esc takes
// the text over and the checksum loses that fuse's weight.
TEST(QvpgmRun, TheFileEditorTakesTheEditedTextOver) {
    StandAlone run;
    pld::FuseMap ones(14088);
    ones.Fill(true);
    const std::uint16_t loaded = pld::FuseChecksum(ones, 14088);
    ones.Set(13439, false);
    const std::string edited = pld::HexWord(pld::FuseChecksum(ones, 14088));
    auto result = run.Run("key L\nexpect \"Checksum = " + pld::HexWord(loaded) +
                          "\"\n"
                          "move \"Utilities\"\nclick \"File Editor..\"\nexpect \"QF14088*\"\n"
                          "key Down\nkey Down\nkey Down\nkey Down\nkey Delete\nkey Esc\n"
                          "expect \"Error! Computed checksum = " +
                          edited + "\"\nexpect \"[" + edited + "]\"\n" + kLeave);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// File Read.. of a compiler's VX5420 file with 40-wide vectors, then the Device Type choice: the
// VX5420 keeps the file's QP while vectors are in memory, so Save and Print Jedec give them back
// unchanged; the old file becomes the .JE backup.
TEST(QvpgmRun, ReadChooseVx5420SaveAndPrintKeepTheFilesVectors) {
    StandAlone run;
    const std::string vector1(40, '0'), vector2 = "1010101010101010101010101010101010HLHLHL";
    const std::string file = "\x02\r\nFile: V.JED\r\n*QP40* QF22103 *\r\nL0000 1111*\r\nV0001 " + vector1 +
                             "*\r\nV0002 " + vector2 + "*\r\nC000F*\r\n\x03" + "0000\r\n";
    test::WriteFile(run.dir / "V.JED", file);
    auto result = run.Run(
        "move \"File\"\nclick \"Read..\"\nclick \"V.JED\"\nclick \"OK\"\n"
        "expect \"Reading file \\\"V.JED\\\"...Completed\"\nexpect \"Checksum = 000F\"\n"
        "expect \"Device Type\"\nclick \"VX5420\"\nexpect \"V.JED\"\n"
        "move \"File\"\nclick \"Save..\"\nexpect \"Completed\"\n"
        "move \"File\"\nclick \"Print Jedec..\"\nexpect \"Start Print?\"\nclick \"Yes\"\n" +
        kQuit);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(test::ReadFile(run.dir / "v.je"), file);
    for (const fs::path& written : {run.dir / "V.JED", run.dir / "lpt1.prn"}) {
        const std::string text = test::ReadFile(written);
        EXPECT_NE(text.find("Device: VX5420\r\n"), std::string::npos) << written;
        EXPECT_NE(text.find("*QP40* QF22103 *\r\n"), std::string::npos) << written;
        EXPECT_NE(text.find("\r\nV0001 " + vector1 + "*\r\nV0002 " + vector2 + "*\r\nC000F*\r\n"),
                  std::string::npos)
            << written;
    }
}

// The example script takes a design from the launcher through the compile into the modelled chip.
// A vector that the counter cannot meet fails the run.
TEST(QvpgmRun, TheProgramExampleCompilesProgramsAndPassesOnlyWithAllVectors) {
    test::ScriptedRun run;
    std::string flipped;
    ASSERT_NO_FATAL_FAILURE(FlipCounter(flipped));
    CopyCounter(run);
    test::WriteFile(run.Work() / "FLIPPED.DSN", flipped);
    for (const auto& [design, exitCode] : {std::pair{"COUNTER.DSN", 0}, std::pair{"FLIPPED.DSN", 3}}) {
        const auto result =
            run.RunFile(test::BinDir() / "orvex", test::SourceDir() / "examples" / "scripts" / "program.txt",
                        {design}, Suite(run));
        EXPECT_EQ(result.exitCode, exitCode) << design << result.err;
        if (exitCode != 0) {
            EXPECT_NE(result.err.find("Failed"), std::string::npos) << result.err;
        }
    }
}

// A file with more vectors than the buffer holds: the read says so, keeps the 1250 that fit, still
// asks for the device, and Begin/End then run over the vectors kept.
TEST(QvpgmRun, ReadingTooManyVectorsKeepsThoseThatFit) {
    StandAlone run;
    std::string file = "\x02\r\nFile: M.JED\r\n*QP24* QF14088 *\r\nL0000 1111*\r\n";
    for (int n = 1; n <= 1251; ++n)
        file += "V" + std::to_string(n) + " HLHLHLHLHLHLHLHLHLHLHLHL*\r\n";
    test::WriteFile(run.dir / "M.JED", file + "C000F*\r\n\x03" + "0000\r\n");
    auto result = run.Run(
        "move \"File\"\nclick \"Read..\"\nclick \"M.JED\"\nclick \"OK\"\n"
        "expect \"Number of Test Vectors exceeded the buffer size.\"\n"
        "expect \"Maximum number of test vectors = 1250\"\nexpect \"Checksum = 000F\"\nkey Enter\n"
        "expect \"Device Type\"\nkey Esc\nexpect \"M.JED\"\n"
        "key T\nclick \"Begin/End\"\nexpect \"Begin Vector = 1\"\nkey Q\nexpect \"End Vector = 1250\"\nkey "
        "Q\nkey Esc\n" +
        kQuit);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Under the launcher the Operation menu hands over only after "Save File?" let it: Cancel stays in
// QVPGM, No goes on to the compiler and leaves the design's JEDEC file as the compile wrote it.
TEST(QvpgmRun, TheOperationMenuAsksBeforeHandingChangedDataOver) {
    test::ScriptedRun run;
    CopyCounter(run);
    const std::string compiled = "counter.jed";
    const auto result =
        CompileAndProgram(run, "COUNTER.DSN",
                          "key L\nexpect \"DEVICE.JED\"\n"
                          "move \"Operation\"\nclick \"Compile..\"\nexpect \"Save File?\"\nkey C\n"
                          "expect \"Programmer Type: HVN-1\"\nreject \"Save File?\"\n"
                          "move \"Operation\"\nclick \"Compile..\"\nexpect \"Save File?\"\nkey N\n"
                          "expect \"Please remove the device from the programmer socket now\"\nkey Enter\n"
                          "expect \"Error Message\"\nkey Esc\nexpect \"Quit to DOS?\"\nkey Y\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(fs::exists(run.Work() / "device.jed"));
    const std::string text = test::ReadFile(run.Work() / compiled);
    EXPECT_NE(text.find("JEDEC PLD file COUNTER.JED"), std::string::npos)
        << "the compiler's file, not one of QVPGM";
    EXPECT_EQ(text.find("File: "), std::string::npos);
}

// Capture reads the programmed chip's outputs into the vectors: the data counts as changed, and
// "Save File?" Yes writes them into the JEDEC file, the compiler's file becoming the backup. The
// captured counter gives every expected output as a level, so its vectors all pass again.
TEST(QvpgmRun, CapturedVectorsAreNewDataThatSaveWrites) {
    test::ScriptedRun run;
    CopyCounter(run);
    const auto result =
        CompileAndProgram(run, "COUNTER.DSN",
                          "key P\nexpect \"Test vectors...Passed\"\n"
                          "key T\nkey C\nexpect \"Test Vectors ... Passed\"\nkey Esc\n"
                          "key Esc\nexpect \"Save File?\"\nkey Y\n"
                          "expect \"Please remove the device from the programmer socket now\"\nkey Enter\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string compiled = test::ReadFile(run.Work() / "counter.je");
    const std::string saved = test::ReadFile(run.Work() / "counter.jed");
    EXPECT_NE(compiled.find("JEDEC PLD file COUNTER.JED"), std::string::npos);
    EXPECT_NE(saved.find("File: COUNTER.JED    Device: TERV26MX12L"), std::string::npos);
    auto count = [](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = text.find("\nV0"); at != std::string::npos; at = text.find("\nV0", at + 1))
            ++n;
        return n;
    };
    EXPECT_GT(count(saved), 0u);
    EXPECT_EQ(count(saved), count(compiled));
    const std::size_t vectors = saved.find("\nV0001"), checksum = saved.find("\nC", vectors);
    ASSERT_NE(checksum, std::string::npos);
    EXPECT_GT(saved.find('X', vectors), checksum) << "every don't-care was captured as a level";
}

// Single step waits after each vector; a right click ends the run there, and a key steps on.
TEST(QvpgmRun, ARightClickEndsSingleStep) {
    test::ScriptedRun run;
    CopyCounter(run);
    const auto result = CompileAndProgram(
        run, "COUNTER.DSN",
        "key P\nexpect \"Test vectors...Passed\"\n"
        "key T\nkey S\nexpect \"V1   C\"\nreject \"V2   C\"\nkey Space\nexpect \"V2   C\"\nreject \"V3   "
        "C\"\n"
        "right-click\nexpect \"Test Vectors ... Passed\"\nreject \"V3   C\"\nkey Esc\n" +
            kQuit);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Test Options, Normal with "To file: YES": every vector shown and written to the .VEC file of the
// JEDEC name, the failing one with its marks.
TEST(QvpgmRun, NormalVectorsToFileMarkTheFailingVector) {
    test::ScriptedRun run;
    std::string flipped;
    ASSERT_NO_FATAL_FAILURE(FlipCounter(flipped));
    test::WriteFile(run.Work() / "FLIPPED.DSN", flipped);
    const auto result = CompileAndProgram(
        run, "FLIPPED.DSN",
        "key P\nexpect \"Vector 3 Failed\"\nkey T\nkey T\nexpect \"To file: YES\"\nkey N\nexpect \"Test "
        "Vectors ... Failed\"\n"
        "expect \"! expects H,? expects L,# expects Z\"\nkey Esc\n" +
            kQuit);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string vec = test::ReadFile(run.Work() / "flipped.vec");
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
