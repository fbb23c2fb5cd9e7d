// TERV run under scripts: the first run's settings, a translation by the real translator, the listing
// on the printer read back by a parser of its own, and a refused translation.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/support.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

// Each test prepares files in a scratch directory, runs terv as a separate process on a script of
// expect, reject, key and type steps, then checks the exit code and, in most cases, what the run
// left on disk. Terv supplies the directories, the environment and the settings file; RecordedRuns
// runs a copy of the program from a directory where the test decides what stands beside it. A
// script that goes straight to the menu needs terv.sav in place, from an earlier run or from
// WriteSettings, because without it the program asks its first-run questions.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // A last line without a newline still counts, while a newline at the very end adds no
        // empty line: "a\r\nb\r\n" gives two entries. The checks on the number of settings lines
        // depend on this.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A JEDEC reader of the test's own: L fields into a map, V fields, and the C field.
struct Parsed {
    // Keyed by fuse number, so two texts compare equal even when they cut the same fuses into L
    // fields of different lengths.
    std::map<std::size_t, char> fuses;
    std::vector<std::string> vectors;
    std::string checksum;
    // Worked out from the fuses read, whereas checksum holds the four digits that the text itself
    // claims. Comparing the two shows whether a listing is consistent.
    unsigned sum = 0;
};

Parsed Parse(const std::string& text) {
    Parsed parsed;
    // STX and ETX bound the JEDEC text, so whatever the printer output holds before or after them
    // stays out of the fields, as do the four transmission digits behind ETX.
    const auto begin = text.find('\x02'), end = text.find('\x03');
    const std::string body = text.substr(begin + 1, end - begin - 1);
    // The text up to the first star is the free header and belongs to no field.
    std::size_t i = body.find('*');
    while (i != std::string::npos && i < body.size()) {
        std::size_t j = i + 1;
        // Line breaks and blanks between fields are skipped so that the identifying letter is at
        // index 0.
        while (j < body.size() && (body[j] == ' ' || body[j] == '\r' || body[j] == '\n'))
            ++j;
        const auto close = body.find('*', j);
        if (close == std::string::npos) break;
        const std::string field = body.substr(j, close - j);
        if (!field.empty() && field[0] == 'L') {
            std::size_t k = 1, n = 0;
            // Digits up to the first other character form the address: "L0032 0101" starts at fuse
            // 32. The blank after the address is what keeps the fuse digits from being read as
            // part of it.
            while (k < field.size() && std::isdigit(static_cast<unsigned char>(field[k])))
                n = n * 10 + (field[k++] - '0');
            for (; k < field.size(); ++k) {
                if (field[k] != '0' && field[k] != '1') continue;
                // The JEDEC sum takes the fuses as bytes with the lowest fuse in bit 0, modulo
                // 65536. Fuses 0, 7 and 14 set, for example, add 1, 128 and 64, which gives 00C1.
                if (field[k] == '1') parsed.sum = (parsed.sum + (1u << (n % 8))) & 0xFFFF;
                parsed.fuses[n++] = field[k];
            }
        } else if (!field.empty() && field[0] == 'V') {
            parsed.vectors.push_back(field.substr(field.find(' ') + 1));
        } else if (!field.empty() && field[0] == 'C') {
            parsed.checksum = field.substr(1, 4);
        }
        // The star that closes this field also opens the next one, so the search goes on from it
        // and not from behind it.
        i = close;
    }
    return parsed;
}

// A PAL16R8 map with a pattern of fuses and two vectors.
std::string Source16R8() {
    // A step of 7 shares no factor with 8 or 32, so the set fuses move through the bit positions
    // of a byte and differ from row to row. A shifted or swapped row therefore changes the map.
    // The 293 set fuses sum to 9421, written C24CD.
    std::string fuses(2048, '0');
    for (std::size_t n = 0; n < 2048; n += 7)
        fuses[n] = '1';
    unsigned sum = 0;
    for (std::size_t n = 0; n < fuses.size(); ++n)
        if (fuses[n] == '1') sum = (sum + (1u << (n % 8))) & 0xFFFF;
    std::string text = "\x02 PAL16R8 test\r\n*QP20*QF2048*F0*\r\n";
    // One L field for each 32-fuse row, 64 in all. The last label, "L2016 ", takes six characters
    // and the terminator, which the buffer of eight holds.
    for (std::size_t n = 0; n < 2048; n += 32) {
        char label[8];
        std::snprintf(label, sizeof label, "L%04zu ", n);
        text += label + fuses.substr(n, 32) + "*\r\n";
    }
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "C%04X*\r\n", sum);
    // ETX and the digits are separate literals because a hex escape takes in as many hex digits as
    // follow; in one literal the zeros would become part of the escape.
    return text + checksum +
           "\x03"
           "0000";
}

struct Terv : ::testing::Test {
    // Must be declared before work, whose initialiser uses it.
    test::ScratchDir dir;
    // The blanks and the dot in the directory name put the program's path handling to the test in
    // each run.
    fs::path work = dir / "a long.dir with blanks";
    Terv() { fs::create_directories(work); }
    // State, script and printer output lie in dir and not in work, so they do not appear among the
    // files of the directory where the scripts count key presses to reach a name.
    std::vector<std::string> Environment() const {
        return {"ORVEX_DISPLAY=none",
                "ORVEX_SESSION",
                "ORVEX_DRIVES",
                "XDG_STATE_HOME=" + (dir / "state").string(),
                "KRBORVEX=" + work.string(),
                "ORVEX_SCRIPT=" + (dir / "script").string(),
                "ORVEX_LPT1=" + (dir / "printer.txt").string()};
    }
    // The script is overwritten on each call, but work and its terv.sav stay, so a second call in
    // the same test sees what the first one saved.
    test::RunResult Start(const std::string& script) {
        test::WriteFile(dir / "script", script);
        return test::RunProgram(test::BinDir() / "terv", {}, Environment(), work);
    }
    std::vector<std::string> Settings() const { return Lines(test::ReadFile(work / "terv.sav")); }
    // An empty list still creates the file, which is enough to skip the first-run questions. The
    // line ends written here are the ones Lines strips, so a list comes back from Settings
    // unchanged.
    void WriteSettings(std::vector<std::string> lines) {
        std::string text;
        for (const auto& l : lines)
            text += l + "\r\n";
        test::WriteFile(work / "terv.sav", text);
    }
};

// Waits for the menu before it presses Q, so it can follow any steps that end with a return to the
// menu.
constexpr const char* kQuit = "expect \"Enter Selection\"\nkey Q\nexpect \"quit?\"\nkey Y\n";

TEST_F(Terv, FirstRunAsksThenWritesTheDefaultsAndTheSecondAsksNothing) {
    // The key x answers neither yes nor no, so the sound question has to appear a second time
    // before N is accepted.
    auto first = Start(
        "expect \"Please select system type\"\nkey A\nexpect \"sound ON?\"\nkey x\n"
        "expect \"sound ON?\"\nkey N\nexpect \"[TERV14MX6]\"\nexpect \"[--------]\"\n" +
        std::string(kQuit));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto lines = Settings();
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines[5], "5000");
    EXPECT_EQ(lines[9], "14MX6");
    EXPECT_EQ(lines[13], "OFF");
    EXPECT_EQ(lines[21], "*.JE*");
    EXPECT_EQ(lines[24], lines[23]);
    EXPECT_EQ(lines[34], "30");

    lines[9] = "26MX12B+";
    // A marker in a line that the script never touches. The comparison of the whole file at the
    // end shows that a run writes back what it read.
    lines[7] = "KEPT";
    WriteSettings(lines);
    auto second = Start("reject \"system type\"\nexpect \"[TERV26MX12B+]\"\n" + std::string(kQuit));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(Settings(), lines);
}

TEST_F(Terv, WithTheCardTheFirstRunStoresItsCalibrationConstant) {
    // 70000 is above the limit of 65535 and must be turned down and asked for again; 1234 then
    // goes through a confirmation. The script is written by hand because Start offers no way to
    // extend the environment.
    test::WriteFile(dir / "script",
                    "expect \"Calibration Constant (max 65535)\"\ntype \"70000\"\nkey Enter\n"
                    "expect \"Invalid number\"\n"
                    "expect \"Calibration Constant (max 65535)\"\ntype \"1234\"\nkey Enter\n"
                    "expect \"Calibration Constant = 1234. Is this value correct?\"\nkey Y\n"
                    "expect \"Please select system type\"\nkey A\nexpect \"sound ON?\"\nkey N\n" +
                        std::string(kQuit) + "expect \"remove device from socket NOW!\"\nkey Enter\n");
    auto environment = Environment();
    environment.push_back("ORVEX_HVN1=model");
    auto run = test::RunProgram(test::BinDir() / "terv", {}, environment, work);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::CountOf(run.err, "Modelled hardware, no real device: HVN-1 card with an empty socket\n"),
              1u)
        << run.err;
    const auto lines = Settings();
    ASSERT_EQ(lines.size(), 35u);
    // The constant is stored as two bytes in decimal, the high one first: 4 * 256 + 210 = 1234.
    EXPECT_EQ(lines[0], "4");
    EXPECT_EQ(lines[1], "210");
    // Five seconds of the clock in steps of 10 ms: the virtual clock gives 5000, less when the
    // machine is so busy that real time passes between the steps too.
    const long delay = std::stol(lines[5]);
    EXPECT_GT(delay, 2500);
    EXPECT_LE(delay, 5000);

    // Without a card nothing answers the probe: no calibration question, and the programmer keys
    // name the development system.
    fs::remove(work / "terv.sav");
    // With terv.sav removed this is a first run again, so the calibration question would have its
    // chance to appear and the reject step means something.
    auto none = Start(
        "reject \"Calibration\"\nexpect \"system type\"\nkey A\nexpect \"sound ON?\"\nkey N\n"
        "expect \"Enter Selection\"\nkey L\nexpect \"TERV DEVELOPMENT SYSTEM only\"\n" +
        std::string(kQuit));
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.err.find("Modelled"), std::string::npos) << none.err;
}

TEST_F(Terv, TranslationEqualsAStandAloneRunAndListsOnThePrinter) {
    test::WriteFile(work / "first.jed", Source16R8());
    // This run only answers the first-run questions and saves them, so that the next one opens at
    // the menu with 14MX6 as its device.
    auto first = Start("expect \"system type\"\nkey A\nexpect \"sound ON?\"\nkey N\n" + std::string(kQuit));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // At the two prompts A stands for the 14MX6 and B for the 16R8, the same pair that the direct
    // call of the translator below receives as arguments.
    auto run = Start(
        "key R\nexpect \"FIRST.JED\"\nkey Down\nkey Down\nkey Enter\nexpect \"Select target TERV\"\n"
        "key A\nexpect \"Select source PLD\"\nkey B\nexpect \"change the device type\"\nkey N\n"
        "expect \"any key to continue\"\nkey x\nexpect \"Translation Completed\"\nexpect \"[FIRST.JEX]\"\n"
        "key K\nexpect \"checksum OK\"\nkey D\nexpect \"list JEDEC to Printer\"\nkey P\n" +
        std::string(kQuit));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string jex = test::ReadFile(work / "first.jex");

    // A directory of its own keeps the direct run from reading or overwriting the first.jex made
    // through the menu.
    test::ScratchDir alone;
    test::WriteFile(alone / "first.jed", Source16R8());
    auto standalone = test::RunProgram(
        test::BinDir() / "tervxlt", {"FIRST.JED", "16R8", "14MX6"},
        {"ORVEX_SESSION", "ORVEX_DRIVES", "ORVEX_DISPLAY=none", "XDG_STATE_HOME=" + (dir / "state").string()},
        alone.Path(), "");
    ASSERT_EQ(standalone.exitCode, 0) << standalone.err;
    auto a = Lines(jex), b = Lines(test::ReadFile(alone / "first.jex"));
    // Has to stop the test on a mismatch, since the loop indexes b by the length of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].find("Translated from") == std::string::npos) {
            // The line that names the source is exempt, as it may differ between the two runs; the
            // rest must match exactly.
            EXPECT_EQ(a[i], b[i]) << "line " << i;
        }

    const Parsed file = Parse(jex), listed = Parse(test::ReadFile(dir / "printer.txt"));
    EXPECT_EQ(listed.fuses, file.fuses);
    EXPECT_EQ(listed.vectors, file.vectors);
    EXPECT_EQ(listed.checksum, file.checksum);
    char sum[8];
    std::snprintf(sum, sizeof sum, "%04X", listed.sum);
    // The printed checksum must also agree with the printed fuses. A listing that copied the
    // digits but dropped or altered a fuse would pass the comparison with the file's checksum and
    // fail here.
    EXPECT_EQ(listed.checksum, sum);
    // The full size of the 14MX6 map. Without this check, a file and a listing that both fell
    // short in the same way would still be equal.
    EXPECT_EQ(listed.fuses.size(), 2696u);
}

TEST_F(Terv, RefusedTranslationLeavesNoFileAndCancelKeepsTheDevice) {
    test::WriteFile(work / "first.jed", Source16R8());
    auto first = Start("expect \"system type\"\nkey A\nexpect \"sound ON?\"\nkey N\n" + std::string(kQuit));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Two rounds: Esc at the source prompt must leave the 14MX6 and a zero checksum on display,
    // then a 16R8 map offered as a 22VP10 for the 26MX12 must end with no file name shown.
    auto run = Start(
        "key R\nexpect \"FIRST.JED\"\nkey Down\nkey Down\nkey Enter\nexpect \"Select target TERV\"\n"
        "key K\nexpect \"Select source PLD\"\nkey Esc\nexpect \"[TERV14MX6]\"\nexpect \"cKeck sum [0000]\"\n"
        "key R\nexpect \"FIRST.JED\"\nkey Down\nkey Down\nkey Enter\nexpect \"Select target TERV\"\n"
        "key H\nexpect \"Select source PLD\"\nkey V\nexpect \"change the device type\"\nkey N\n"
        "expect \"Enter Selection\"\nexpect \"[--------]\"\nexpect \"[PAL22VP10]\"\n" +
        std::string(kQuit));
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

// TERV beside a stand-in translator that records its arguments, one line a run.
struct RecordedRuns : Terv {
    fs::path bin = dir / "bin";
    RecordedRuns() {
        fs::create_directories(bin);
        // Only terv is copied, so a test that installs no translator here runs without one.
        fs::copy_file(test::BinDir() / "terv", bin / "terv");
    }
    void RecordingTranslator() {
        // Appending gives one line for each start, in order. The script writes no .JEX, so it
        // suits tests of the arguments and not of the result.
        test::WriteFile(bin / "tervxlt",
                        "#!/bin/sh\necho \"$@\" >> \"" + (dir / "runs.txt").string() + "\"\n");
        // The file is started as a program and therefore needs the execute bit.
        fs::permissions(bin / "tervxlt", fs::perms::owner_all);
    }
    test::RunResult StartHere(const std::string& script) {
        test::WriteFile(dir / "script", script);
        return test::RunProgram(bin / "terv", {}, Environment(), work);
    }
};

// Ends by waiting for the menu, so calls can be strung together. A caller that expects another
// message after the last N cuts the string at its final "expect".
std::string Choose(char target, char source) {
    return std::string(
               "key R\nexpect \"FIRST.JED\"\nkey Down\nkey Down\nkey Enter\nexpect \"Select target "
               "TERV\"\n") +
           "key " + target + "\nexpect \"Select source PLD\"\nkey " + source +
           "\nexpect \"change the device type\"\nkey N\nexpect \"Enter Selection\"\n";
}

TEST_F(RecordedRuns, MenuKeysGiveTheTranslatorsArguments) {
    RecordingTranslator();
    test::WriteFile(work / "first.jed", Source16R8());
    WriteSettings({});
    struct Case {
        char target, source;
        const char* arguments;
    };
    // Arguments are in the order source, target, though the menus ask for the target first. A
    // source letter has no fixed meaning: U is 310 under target A and 20ARP4 under J. The
    // comparison is exact, down to the small v in 20v8.
    const Case cases[] = {
        {'A', 'B', "16R8 14MX6"},     {'A', 'U', "310 14MX6"},    {'A', '4', "85C220 14MX6"},
        {'B', 'A', "PLS153 561"},     {'C', 'D', "22AP10 563"},   {'C', 'E', "473 563"},
        {'D', 'L', "20V8 26MX12L"},   {'E', 'K', "20G10 24NK12"}, {'G', 'D', "20C1 463"},
        {'H', 'V', "22VP10 26MX12"},  {'I', 'A', "20L8 26MX12B"}, {'J', 'U', "20ARP4 24NK12B"},
        {'K', 'M', "22V10 26MX12B+"}, {'L', 'E', "20v8 26MX6"},   {'L', 'F', "85C224 26MX6"}};
    std::string script = "expect \"Enter Selection\"\n";
    for (const Case& c : cases)
        script += Choose(c.target, c.source);
    auto run = StartHere(script + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto runs = Lines(test::ReadFile(dir / "runs.txt"));
    // Must hold before the loop, which uses the position of a recorded line to pick its case.
    ASSERT_EQ(runs.size(), std::size(cases));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string& line = runs[i];
        // A search and not an equality, because a path may precede the file name. The blank after
        // the 0 requires a further argument to follow, even if it is empty.
        EXPECT_NE(line.find("FIRST.JED " + std::string(cases[i].arguments) + " 0 "), std::string::npos)
            << line;
    }
}

TEST_F(RecordedRuns, PairsThatNeedNoTranslationAreReadAsTheyStand) {
    RecordingTranslator();
    test::WriteFile(work / "first.jed", Source16R8());
    WriteSettings({});
    // The final wait for the menu is cut off because this pair first shows a message that needs a
    // key.
    std::string choose = Choose('F', 'A');
    choose = choose.substr(0, choose.rfind("expect"));
    auto run = StartHere("expect \"Enter Selection\"\n" + choose +
                         "expect \"any key to continue\"\nkey x\nexpect \"No Translation Required\"\n"
                         "expect \"[TERV461]\"\nexpect \"[FIRST.JED]\"\nkey K\nexpect \"checksum OK\"\n" +
                         kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The recorder creates this file on its first start, so its absence shows that the translator
    // was not run at all.
    EXPECT_FALSE(fs::exists(dir / "runs.txt"));
}

TEST_F(RecordedRuns, AMissingTranslatorIsNamed) {
    test::WriteFile(work / "first.jed", Source16R8());
    WriteSettings({});
    // The inner quotes are escaped twice, once for C++ and once for the script, because the
    // expected message contains quotes itself.
    auto run = StartHere(
        "expect \"Enter Selection\"\n" + Choose('A', 'B').substr(0, Choose('A', 'B').rfind("expect")) +
        "expect \"you must have the \\\"TERVXLT.EXE\\\" file on Disk\"\nexpect \"[--------]\"\n" + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(RecordedRuns, EditPassesThePathAndTheColourFlag) {
    test::WriteFile(bin / "tervedit", "#!/bin/sh\necho \"$@\" >> \"" + (dir / "edits.txt").string() + "\"\n");
    fs::permissions(bin / "tervedit", fs::perms::owner_all);
    test::WriteFile(work / "design.abl", "text\n");
    WriteSettings({});
    auto run =
        StartHere("expect \"Enter Selection\"\nkey E\nexpect \"EDIT FILE\"\nkey Down\nkey Down\nkey Enter\n" +
                  std::string(kQuit));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto edits = Lines(test::ReadFile(dir / "edits.txt"));
    ASSERT_EQ(edits.size(), 1u);
    // Only the end is compared, since the directory part changes with the scratch directory. The
    // name arrives in capitals behind a backslash, although the file was created as design.abl.
    EXPECT_TRUE(edits[0].ends_with("\\DESIGN.ABL 0")) << edits[0];
}

TEST_F(Terv, SelectorPagesAThousandNamesAndTellsAnEmptyMask) {
    fs::create_directories(work / "sub");
    // Numbers from 1000 to 1299 have the same length, so the order by name is also the order by
    // number.
    for (int i = 0; i < 300; ++i)
        test::WriteFile(work / ("f" + std::to_string(1000 + i) + ".jed"), "");
    WriteSettings({});
    // F1060 is the 61st name and belongs to the first page; F1061 must appear on the next one
    // without it, so nothing is lost or repeated at the break. The five Backspaces clear the five
    // characters of the mask *.JE*. With a mask that fits no file, the subdirectory must still be
    // listed.
    auto run = Start(
        "key R\nexpect \"TOO MANY FILES\"\nexpect \"WITH THIS MASK!\"\nexpect \"F1060.JED\"\nreject "
        "\"F1061.JED\"\n"
        "key PgDn\nexpect \"F1061.JED\"\nreject \"F1060.JED\"\nkey End\nkey Home\nkey PgDn\nkey PgDn\nkey "
        "PgDn\n"
        "expect \"F1252.JED\"\nkey M\nexpect \"enter new mask\"\nkey Backspace\nkey Backspace\nkey "
        "Backspace\n"
        "key Backspace\nkey Backspace\ntype \"*.XYZ\"\nkey Enter\nexpect \"/SUB\"\nreject \"F1000.JED\"\n"
        "key Q\n" +
        std::string(kQuit));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Settings()[21], "*.XYZ");
}

// A translator that works once and is killed on every later run.
TEST_F(RecordedRuns, AFailedRunAfterASuccessLeavesNoFileAndAFullDiskAborts) {
    const fs::path marker = dir / "ran";
    // On its first run the script leaves the marker and hands over to the real translator with the
    // same arguments. Once the marker exists it kills itself, so terv sees a child ended by a
    // signal and not by an exit code.
    test::WriteFile(bin / "tervxlt", "#!/bin/sh\nif [ -f \"" + marker.string() +
                                         "\" ]; then kill -9 $$; fi\ntouch \"" + marker.string() +
                                         "\"\nexec \"" + (test::BinDir() / "tervxlt").string() +
                                         "\" \"$@\"\n");
    fs::permissions(bin / "tervxlt", fs::perms::owner_all);
    test::WriteFile(work / "first.jed", Source16R8());
    test::WriteFile(work / "other.jed", Source16R8());
    // A directory with the output's name makes it impossible to create other.jex, which brings
    // about a write failure without filling a disk.
    fs::create_directories(work / "other.jex");
    WriteSettings({});
    std::string choose = Choose('A', 'B');
    choose = choose.substr(0, choose.rfind("expect"));
    std::string other = choose;
    other.replace(other.find("FIRST.JED"), 9, "OTHER.JED");
    // The number 18 is the length of the two key lines replaced; the other file stands two entries
    // further down.
    other.replace(other.find("key Down\nkey Down\n"), 18, "key Down\nkey Down\nkey Down\nkey Down\n");
    // The same file is translated twice. The first.jex left by the successful run must not be
    // taken for the result of the killed one.
    auto run = StartHere("expect \"Enter Selection\"\n" + choose +
                         "expect \"any key to continue\"\nkey x\nexpect \"Translation Completed\"\n"
                         "expect \"[FIRST.JEX]\"\n" +
                         choose +
                         "expect \"Enter Selection\"\nexpect \"[--------]\"\nreject \"Completed\"\n" + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without the marker the script calls the real translator again, so the failure that follows
    // comes from the output file and not from the signal.
    fs::remove(marker);
    auto full = StartHere(
        "expect \"Enter Selection\"\n" + other +
        "expect \"Translation Aborted\"\nexpect \"Disk C is Full!\"\nexpect \"[--------]\"\n" + kQuit);
    ASSERT_EQ(full.exitCode, 0) << full.err;
}

TEST_F(Terv, ARunThatStartsOn26Mx6ListsItsWholeMap) {
    WriteSettings({"0", "0", "600", "601", "600", "5000", "----", "----", "TERV", "26MX6"});
    auto run = Start("expect \"[TERV26MX6]\"\nkey D\nexpect \"list JEDEC to Printer\"\nkey P\n" +
                     std::string(kQuit));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string listing = test::ReadFile(dir / "printer.txt");
    const Parsed parsed = Parse(listing);
    // No file has been read, yet the listing must give each of the 3289 fuses, and a map of zeros
    // has the checksum 0000.
    EXPECT_EQ(parsed.fuses.size(), 3289u);
    EXPECT_EQ(parsed.checksum, "0000");
    EXPECT_NE(listing.find("*QF3289"), std::string::npos);
    EXPECT_NE(listing.find("N Input Pull-Up Bit*"), std::string::npos);
}

TEST_F(Terv, EscAtEveryPromptKeepsTheDevice) {
    test::WriteFile(work / "first.jed", Source16R8());
    WriteSettings({"0", "0", "600", "601", "600", "5000", "----", "----", "TERV", "24NK12B"});
    const std::string pick =
        "key R\nexpect \"FIRST.JED\"\nkey Down\nkey Down\nkey Enter\nexpect \"Select target TERV\"\n";
    // What the screen must show after each cancelled step: the device from the settings, no file
    // and a zero checksum.
    const std::string back = "expect \"[TERV24NK12B]\"\nexpect \"[--------]\"\nexpect \"cKeck sum [0000]\"\n";
    // Esc is pressed at four points: the target, the source, the question about the device type,
    // and the device prompt of the programmer key P.
    auto run = Start(
        back + pick + "key Esc\n" + back + pick + "key L\nexpect \"Select source PLD\"\nkey Esc\n" + back +
        pick + "key A\nexpect \"Select source PLD\"\nkey B\nexpect \"change the device type\"\nkey Esc\n" +
        back +
        "key P\nexpect \"FIRST.JED\"\nkey Down\nkey Down\nkey Enter\nexpect \"Select TERV\"\n"
        "key Esc\n" +
        back + "key D\nexpect \"list JEDEC to Printer\"\nkey P\n" + kQuit);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The fuse count printed is that of the 24NK12B, so the map in memory has stayed with the
    // device as well, not just its name on the screen.
    EXPECT_NE(test::ReadFile(dir / "printer.txt").find("*QF4088"), std::string::npos);
    EXPECT_EQ(Settings()[9], "24NK12B");
}

TEST_F(Terv, ADualFloppyAnswerWithoutDriveASaysTheDiskIsFull) {
    auto run = Start(
        "expect \"system type\"\nkey B\nexpect \"sound ON?\"\nkey N\nexpect \"Enter Selection\"\nkey Q\n"
        "expect \"quit?\"\nkey Y\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The settings must not be written to the working directory in place of the floppy, and
    // failing to save them still ends the run with exit code 0.
    EXPECT_FALSE(fs::exists(work / "terv.sav"));
}

TEST_F(Terv, HelpShowsOneSectionAndTheShellRunsCommandsAsTyped) {
    WriteSettings({});
    // Besides one help section, this checks the shell loop: "eXiT" leaves it whatever the case of
    // its letters, and Ctrl-Z leaves it even with a command half typed.
    auto run = Start(
        "key H\nexpect \"Enter the capital letter\"\nkey K\nexpect \"CHECK SUM\"\nreject \"EDIT\"\n"
        "reject \"GENERAL HELP\"\nkey x\nexpect \"Enter Selection\"\nkey O\nexpect \"[TERV] \"\n"
        "type \"echo Mixed Case > Shell.Out\"\nkey Enter\nexpect \"[TERV] \"\ntype \"eXiT\"\nkey Enter\n"
        // The end of input leaves the loop as "exit" does.
        "expect \"Enter Selection\"\nkey O\nexpect \"[TERV] \"\ntype \"ec\"\nkey Ctrl-Z\n" +
        std::string(kQuit));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both the text and the file name must keep their mixed case, so a command line turned to
    // capitals on its way to the shell would fail here.
    EXPECT_EQ(test::ReadFile(work / "Shell.Out"), "Mixed Case\n");
}

}  // namespace
}  // namespace orvex
