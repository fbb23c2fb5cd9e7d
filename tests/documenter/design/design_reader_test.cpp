// The documenter's design reader: the templates load cleanly, a real design of each kind gives its names
// and configuration, and one table of broken sources covers the messages.
#include "documenter/design/design_reader.h"
#include "documenter/design/hand_over.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "support/support.h"

namespace orvex::documenter {
namespace {

// Feeds whole design texts to ReadDesignSource and checks the model it fills, the message it stops
// with and what HandBack then writes into a common block. The texts are template and example
// files, or Vx5312Design, a complete valid design. Replace alters such a text in one place, so a
// changed result can be traced to that one statement. Every read starts from a text and a device
// number and returns its own model, so the tests depend on no order among themselves.
std::string Template(std::string_view name) {
    return test::ReadFile(test::SourceDir() / "system" / name);
}

TEST(DesignReader, TemplatesOfKnownDevicesLoadWithoutMessage) {
    const struct {
        std::string_view file;
        std::string_view device;
        int number;
    } cases[] = {
        {"ANEW5312.DSN", "VX5312", 1},       {"ANEW5420.DSN", "VX5420", 2},
        {"ANEW5416.DSN", "VX5416", 3},       {"ANEWX6.DSN", "TERV14MX6", 4},
        {"ANEWX12B.DSN", "TERV26MX12B", 6},  {"ANEWX12P.DSN", "TERV26MX12B+", 7},
        {"ANEWX12L.DSN", "TERV26MX12L", 18}, {"ANEWWBLP.DSN", "TERV26W12BL+", 9},
        {"ANEW6MX6.DSN", "TERV26MX6", 10},
    };
    for (const auto& c : cases) {
        const ReadResult read = ReadDesignSource(Template(c.file), 1);
        // The message is streamed only when the expectation fails, so an empty error is not
        // dereferenced on a good read.
        EXPECT_FALSE(read.error) << c.file << ": " << read.error->message;
        EXPECT_EQ(read.model.deviceName, c.device);
        EXPECT_EQ(read.model.device.deviceNumber, c.number) << c.file;
        EXPECT_EQ(read.model.title, "NEW DESIGN") << c.file;
        EXPECT_GE(read.model.equationsStart, 0) << c.file;
    }
}

TEST(DesignReader, TheThirdNodeOfTheW12BLPlusKeepsItsName) {
    const ReadResult plus = ReadDesignSource(Template("ANEWWBLP.DSN"), 1);
    ASSERT_FALSE(plus.error);
    EXPECT_EQ(plus.model.acName, "AR");
    EXPECT_EQ(plus.model.spName, "SP");
    EXPECT_EQ(plus.model.thirdNodeName, "CK");
}

TEST(DesignReader, DevicesItDoesNotDocumentReportMissingDeviceType) {
    for (const std::string_view file : {"ANEWK12.DSN", "ANEWX12.DSN", "ANEW463.DSN"}) {
        const ReadResult read = ReadDesignSource(Template(file), 1);
        ASSERT_TRUE(read.error) << file;
        EXPECT_EQ(read.error->message, "Read File Error! Missing device type.");
        // A refused device still leaves the source lines in the model; only the interpretation
        // stops.
        EXPECT_FALSE(read.model.text.empty());
    }
}

// The example designs are the same files the compiler's tests build: each is read whole, unless its
// device is one the reader refuses.
TEST(DesignReader, EveryExampleDesignIsReadWhole) {
    // These are compared with whole lines below, so TERV26MX12B in a source does not count as the
    // refused TERV26MX12.
    const std::set<std::string> refused{"TERV24NK12", "TERV24NK12B", "TERV26MX12"};
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::SourceDir() / "examples")) {
        if (entry.path().extension() != ".dsn") continue;
        ++examples;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = test::ReadFile(entry.path());
        std::istringstream lines(text);
        bool refusedDevice = false;
        // Finds out independently of the reader whether the device is a refused one. getline
        // splits at the line feed only, so the carriage return and trailing blanks must come off
        // before the line can equal a device name.
        for (std::string line; std::getline(lines, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            refusedDevice = refusedDevice || refused.contains(line);
        }
        const ReadResult read = ReadDesignSource(text, 1);
        if (refusedDevice) {
            ASSERT_TRUE(read.error);
            EXPECT_EQ(read.error->message, "Read File Error! Missing device type.");
            continue;
        }
        EXPECT_FALSE(read.error) << read.error->message;
        EXPECT_FALSE(read.model.title.empty());
        EXPECT_GE(read.model.equationsStart, 0);
    }
    // Without this floor the test would pass on an empty directory, as the loop would check
    // nothing.
    EXPECT_GE(examples, 6);
}

// A VX5312 design with a range, names with polarity marks and over nine characters, options after the
// device, a set continued on the next line and END_DESC on the DESCRIPTION line.
std::string Vx5312Design() {
    std::string s =
        "TITLE 'COUNT (A) \\ B'\r\nDESIGNER 'ME'\r\nDATE '1/2/93'\r\nDESCRIPTION counts "
        "END_DESC\r\nVX5312\r\n"
        "ZERO_POWER\r\n/CLOCK_INPUT PIN 1;\r\nI13 PIN 13;\r\n";
    // Pins 1 and 13 are already declared as inputs and 12 reads back as Gnd, so they are left out.
    // The 20 pins listed each get one IOC and one LCC statement.
    const int pins[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    for (int k = 0; k < 20; ++k) {
        // The digit runs fastest: k = 0 gives 1A, k = 4 gives 5A, k = 5 gives 1B and k = 19 gives
        // 5D. With pins[5] = 7, cell 1B is therefore the one named C7.
        const std::string label = std::to_string(k % 5 + 1) + static_cast<char>('A' + k / 5);
        // The first four pins, 2 to 5, become Q0 to Q3 so that the set below can use the range
        // Q3..Q0.
        const std::string name = k < 4 ? "Q" + std::to_string(k) : "O" + std::to_string(pins[k]);
        // Pin 2 and, further down, cell 2A differ from all the others, so the test can tell a
        // value that was read from one that is the same everywhere.
        const std::string config = k == 0 ? "NEG OUTREG" : "POS OUTCOM";
        s += "IOC (" + std::to_string(pins[k]) + " '" + name + "' " + config + ") -> " + label + "\r\n";
        s += "LCC (" + label + " 'C" + std::to_string(pins[k]) + "' " +
             (k == 1 ? "JK SUMC SUMA SUMB" : "D POS SUMA SUMA") + ")\r\n";
    }
    // The set runs over a line end and mixes a descending range, a pin with a polarity mark and a
    // cell name. PIN 99 stands after TEST_VECTORS, where it must be kept as text and not be read
    // as a pin declaration.
    s += "GLOBAL = 2\r\nGBC (A CLK2 !PCLKA)\r\nGBC (B CLK1 CLK1)\r\nDEFINE\r\nCNT = [Q3..Q0,\r\n  "
         "/CLOCK_INPUT, C2];\r\n"
         "EQUATIONS\r\nQ0.D = !Q0;\r\nTEST_VECTORS\r\nPIN 99\r\n";
    return s;
}

TEST(DesignReader, RealDesignGivesNamesConfigurationAndSets) {
    const ReadResult read = ReadDesignSource(Vx5312Design(), 1);
    ASSERT_FALSE(read.error) << read.error->message;
    const DesignModel& m = read.model;
    EXPECT_EQ(m.title, "COUNT (A) \\ B");
    // The model drops the polarity mark and keeps all eleven characters; the cut to nine happens
    // only in HandBack.
    EXPECT_EQ(m.pinNames[1], "CLOCK_INPUT");
    EXPECT_EQ(m.pinNames[12], "Gnd");
    EXPECT_EQ(m.pinNames[2], "Q0");
    EXPECT_TRUE(m.zeroPower);
    // The pin arrays are indexed by pin number, so 2 is Q0, the one pin configured NEG OUTREG.
    EXPECT_EQ(m.pins.polarity[2], 1);
    EXPECT_EQ(m.pins.mode[2], 2);
    EXPECT_EQ(m.pins.direction[2], 3);
    // The cell arrays are indexed by cell number from 1, so 2 means cell 2A on pin 3, the one
    // written as JK SUMC SUMA SUMB.
    EXPECT_EQ(m.cells.kind[2], 3);
    EXPECT_EQ(m.cells.sumMode[2], 3);
    EXPECT_EQ(m.cells.source2[2], 3);
    EXPECT_EQ(m.cells.usesB[2], 1);
    // Cell numbers follow the IOC order and not the pin numbers: the tenth cell is on pin 11, and
    // the eleventh on pin 14 because 12 and 13 have no cell.
    EXPECT_EQ(m.lccPinMap[11], 14);
    EXPECT_EQ(m.globalMode, 2);
    // Global cells are indexed from 0, so A is 0 and B is 1. The line for A, CLK2 !PCLKA, yields
    // clock 2, inverted 2 for the mark and source 3.
    EXPECT_EQ(m.globalCells[0].clock, 2);
    EXPECT_EQ(m.globalCells[0].inverted, 2);
    EXPECT_EQ(m.globalCells[0].source, 3);
    EXPECT_EQ(m.globalCells[1].source, 1);
    ASSERT_EQ(m.sets.size(), 1u);
    // A cell is coded by its number and a pin by its number plus 24. Q3..Q0 are pins 5 down to 2
    // and give 29 to 26, /CLOCK_INPUT is pin 1 and gives 25, and C2 is cell 1 and gives 1. The
    // order of the source is kept.
    EXPECT_EQ(m.sets[0].members, (std::vector<SignalCode>{5 + 24, 4 + 24, 3 + 24, 2 + 24, 1 + 24, 1}));
    // textEnd is the index of the TEST_VECTORS line and not of the last line, as the text goes on
    // behind it.
    EXPECT_EQ(m.text[static_cast<std::size_t>(m.textEnd)], "TEST_VECTORS");
    EXPECT_EQ(m.text.back(), "PIN 99");
}

TEST(DesignReader, LineEndsCutsAndEndOfText) {
    std::string s = Vx5312Design();
    for (char& c : s) {
        // Leaves lines that end in a blank and a bare line feed, which must read as well as those
        // with a carriage return.
        if (c == '\r') c = ' ';
    }
    EXPECT_FALSE(ReadDesignSource(s, 1).error);
    // The literal is split after \x1A because a hex escape takes every hex digit that follows, and
    // the B would become part of it.
    const ReadResult cut = ReadDesignSource(std::string(300, 'X') +
                                                "\r\nA\x1A"
                                                "B\r\n",
                                            1);
    // The 300 characters are divided into 254 and 46, not truncated. The \x1A ends the text, so
    // the third line is A and the B behind it is dropped.
    ASSERT_EQ(cut.model.text.size(), 3u);
    EXPECT_EQ(cut.model.text[0].size(), 254u);
    EXPECT_EQ(cut.model.text[1].size(), 46u);
    EXPECT_EQ(cut.model.text[2], "A");
}

// Changes the first occurrence only, so a pattern must be long enough to hit the intended
// statement. A pattern that is not found fails the test and returns the text unchanged, which
// keeps a row from passing on an unaltered source.
std::string Replace(std::string s, std::string_view from, std::string_view to) {
    const std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

TEST(DesignReader, BrokenSourcesGiveTheirMessage) {
    const std::string good = Vx5312Design();
    const struct {
        std::string_view from;
        std::string_view to;
        std::string_view message;
    } cases[] = {
        {"DATE '1/2/93'\r\n", "", "Read File Error! Missing \"DATE\" command identifier."},
        {"VX5312\r\n", "TERV26MX12\r\n", "Read File Error! Missing device type."},
        {"DESCRIPTION counts END_DESC\r\n", "",
         "Read File Error! Missing \"DESCRIPTION\" command identifier."},
        {"I13 PIN 13", "I13 PIN 14", "Read File Error! Invalid pin number for \"I13\"."},
        {"GLOBAL = 2", "GLOBAL = 3", "Read File Error! Invalid Global Cell number."},
        {"GBC (B CLK1 CLK1)\r\n", "",
         "Read File Error! Missing Global Cell B \"GBC (B ...\" configuration statement."},
        {"'O6' POS OUTCOM", "'O6' POS WIRE", "Read File Error! Incorrect configuration for IOC# 6, O6."},
        {"-> 1A", "-> 9A", "Read File Error! Invalid LCC assigned to the IOC# \"2, Q0\"."},
        {"/CLOCK_INPUT, C2]", "/CLOCK_INPUT, NOBODY]",
         "Read File Error! The signal \"NOBODY\" defined in the \"CNT\" macro\ndefinition set is unknown "
         "(neither a pin nor a LCC)."},
        {"EQUATIONS\r\n", "STATE_DIAGRAM NONE\r\nEQUATIONS\r\n",
         "Read File Error! Missing set assignment for State_diagram \"NONE\"."},
        {"EQUATIONS\r\n", "STATE_DIAGRAM CNT\r\nEQUATIONS\r\n",
         "Read File Error! The signal \"CLOCK_INPUT\" defined in the state diagram\n\"CNT\" is a dedicated "
         "input pin. Only IOCs and LCCs are allowed."},
        {"I13 PIN 13;\r\n", "I13 PIN 13;\r\nAR NODE 25;\r\n",
         "Read File Error! The NODE \"AR\" for the device \"VX5312\" is not valid."},
        {"IOC (23 'O23' POS OUTCOM) -> 5D\r\n", "",
         "Read File Error! Missing IOC 23 configuration statement."},
        {"DEFINE\r\n", "", "Read File Error! Missing \"DEFINE\" command identifier."},
    };
    // The first match matters in some rows: "-> 1A" is the IOC line of pin 2, which is why the
    // expected message names "2, Q0". A changed row must break nothing ahead of its target, or
    // another message would come first.
    for (const auto& c : cases) {
        const ReadResult read = ReadDesignSource(Replace(good, c.from, c.to), 1);
        ASSERT_TRUE(read.error) << c.from << " -> " << c.to;
        EXPECT_EQ(read.error->message, c.message) << c.to;
    }
    // This length is refused with an error code, and the test compares the code instead of a
    // message.
    EXPECT_EQ(ReadDesignSource(std::string(65504, ' '), 1).error->code, 124);
    // A table whose END never comes swallows EQUATIONS; both section messages follow.
    const ReadResult open =
        ReadDesignSource(Replace(good, "EQUATIONS\r\n", "TRUTH_TABLE (Q0 -> Q1)\r\n1 0\r\nEQUATIONS\r\n"), 1);
    // The missing section fills error while the unclosed table fills truthTableError, so neither
    // message hides the other.
    EXPECT_EQ(open.error->message, "Read File Error! Missing \"EQUATIONS\" command identifier.");
    ASSERT_TRUE(open.truthTableError);
    EXPECT_EQ(open.truthTableError->message,
              "Read File Error! Missing \"END\" identifier for the \"TRUTH_TABLE\" command.");
}

TEST(DesignReader, TruthTablesOverOneOrTwoLines) {
    // The first table has no name and a header on one line; the second is named and its header
    // breaks after the comma. Both use the same columns, so one loop can check them.
    std::string s = Replace(
        Vx5312Design(), "EQUATIONS\r\n",
        "TRUTH_TABLE (Q0, Q1 -> Q2)\r\n0 0 1\r\nEND\r\nTRUTH_TABLE CNT2 (Q0,\r\nQ1 -> Q2)\r\n1 1 0\r\nEND\r\n"
        "EQUATIONS\r\n");
    const ReadResult read = ReadDesignSource(s, 1);
    ASSERT_FALSE(read.error) << read.error->message;
    ASSERT_EQ(read.model.truthTables.size(), 2u);
    for (const TruthTable& t : read.model.truthTables) {
        // Pins are coded as number plus 24: Q0 on pin 2 is 26, Q1 is 27 and the output Q2 is 28.
        EXPECT_EQ(t.inputs, (std::vector<SignalCode>{26, 27}));
        EXPECT_EQ(t.outputs, (std::vector<SignalCode>{28}));
    }
    EXPECT_EQ(read.model.truthTables[1].name, "T1");  // reversed at EQUATIONS
    EXPECT_EQ(read.model.truthTables[0].name, "CNT2");
}

TEST(DesignReader, TervDeviceNames) {
    const std::string x12b = Template("ANEWX12B.DSN");
    EXPECT_EQ(ReadDesignSource(x12b, 1).model.acName, "AR");
    // The plain device has no third node.
    const std::string plus = Replace(Template("ANEWWBLP.DSN"), "CK NODE 27;\r\n", "");
    // The leading line feed ties the match to the start of a line, so the device name is replaced
    // where it stands as the keyword and not inside some other line.
    const ReadResult plain = ReadDesignSource(Replace(plus, "\nTERV26W12BL+", "\nTERV26W12BL"), 1);
    EXPECT_FALSE(plain.error) << plain.error->message;
    EXPECT_EQ(plain.model.deviceName, "TERV26W12BL");
    EXPECT_EQ(plain.model.device.deviceNumber, 8);
}

// Options may stand before or after the device keyword; after it only a whole word is an option, so
// that a pin named Z stays a pin.
TEST(DesignReader, OptionsBeforeOrAfterTheDeviceAsWholeWords) {
    struct Case {
        std::string_view from, to;
        bool zeroPower;
        std::string_view pin1;
    };
    const Case cases[] = {
        {"I1 PIN 1;", "Z PIN 1;", false, "Z"},
        {"I1 PIN 1;", "ZERO_POWER\r\nZ PIN 1;", true, "Z"},
        {"\nVX5312", "\nZERO_POWER\r\nVX5312", true, "I1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Renaming pin 1 to Z would leave I1 in this set as an unknown signal, and the read would
        // fail for that reason, so I1 is taken out of the set first.
        const std::string base = Replace(Template("ANEW5312.DSN"), "IN = [I1, I13];", "IN = [I13];");
        const ReadResult read = ReadDesignSource(Replace(base, c.from, c.to), 1);
        EXPECT_FALSE(read.error) << read.error->message;
        EXPECT_EQ(read.model.zeroPower, c.zeroPower);
        EXPECT_EQ(read.model.pinNames[1], c.pin1);
    }
}

// Before a device keyword: no number is the VX5312 of a stand-alone start; a number with no device of
// its own (5, 8 and any other) is laid out as the TERV26MX12B and keeps its number.
TEST(DesignReader, DefaultsOfADeviceNumber) {
    struct Case {
        int number, kept, group, pins;
        bool globalCells;
    };
    // Read {2, 2, 4, 40, true} as number 2 kept as 2, group 4, 40 pins, with global cells. Among
    // these rows only 0 changes its number, to 1.
    for (const Case& c :
         {Case{0, 1, 1, 24, true}, Case{2, 2, 4, 40, true}, Case{5, 5, 3, 24, false},
          Case{8, 8, 3, 24, false}, Case{13, 13, 3, 24, false}, Case{200, 200, 3, 24, false}}) {
        SCOPED_TRACE(c.number);
        const DeviceSetup s = DefaultSetup(c.number);
        EXPECT_EQ(s.deviceNumber, c.kept);
        EXPECT_EQ(s.group, c.group);
        EXPECT_EQ(s.pinCount, c.pins);
        EXPECT_EQ(s.hasGlobalCells, c.globalCells);
    }
}

TEST(DesignReader, PackagePinsAndLabels) {
    // With device number 2, pins 1 and 17 of the PLCC package have no DIP pin and give 0. Pin 18
    // has both of them before it, so 18 - 2 = 16; at pin 44 the difference has grown to 4, giving
    // 40. With device number 1, pin 17 stays 17.
    EXPECT_EQ(PlccToDipPin(2, 1), 0);
    EXPECT_EQ(PlccToDipPin(2, 17), 0);
    EXPECT_EQ(PlccToDipPin(2, 18), 16);
    EXPECT_EQ(PlccToDipPin(2, 44), 40);
    EXPECT_EQ(PlccToDipPin(1, 17), 17);
    // Cell 7 is 1B here but cell 6 is 1B on the VX5312, so a label cannot be turned into a cell
    // number without the device setup.
    EXPECT_EQ(LccLabel(DefaultSetup(2), 7), "1B");
    EXPECT_EQ(LccLabel(DefaultSetup(6), 1), "");
    const DesignModel m = InitDesignModel(1);
    EXPECT_EQ(m.pins.mode[40], 1);
    EXPECT_EQ(m.globalMode, 1);
    // A fresh model marks a statement line as -1, because 0 is a valid index into the text.
    EXPECT_EQ(m.statementLines[0], -1);
}

TEST(DesignReader, HandBackKeepsTheDeviceOfADesignWithoutOne) {
    common::CommonBlock block;
    block.Set(common::field::kDeviceName, "TERV26MX12L");
    block.Set(common::field::kDeviceNumber, 18);
    const ReadResult unknown = ReadDesignSource(Template("ANEWX12.DSN"), 18);
    // The read failed for want of a device, so HandBack must leave the name and number already in
    // the block as they were.
    HandBack(unknown.model, block);
    EXPECT_EQ(block.Get(common::field::kDeviceName), "TERV26MX12L");
    EXPECT_EQ(block.Get(common::field::kDeviceNumber), 18);

    // The starting number 18 is only a default: the device keyword in the source takes its place
    // and the block ends up with 1.
    const ReadResult vx = ReadDesignSource(Vx5312Design(), 18);
    HandBack(vx.model, block);
    EXPECT_EQ(block.Get(common::field::kDeviceName), "VX5312");
    EXPECT_EQ(block.Get(common::field::kDeviceNumber), 1);
    // "/CLOCK_INPUT" goes on as a compile hands it on: the mark as "!", cut to nine characters.
    EXPECT_EQ(block.Get(common::field::kPinNames[1]), "!CLOCK_IN");
    // Cell 1B (the sixth) of the VX5312 sits at 6 + 1 in the block.
    EXPECT_EQ(block.Get(common::field::kCellNames[7]), "C7");
    EXPECT_EQ(block.Get(common::field::kCellPins[7]), 7);
    // Slot 6 is the one passed over by that shift, so it must stay empty and not hold a copy of
    // 1B.
    EXPECT_EQ(block.Get(common::field::kCellNames[6]), "");
}

}  // namespace
}  // namespace orvex::documenter
