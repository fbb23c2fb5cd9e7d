// Header, options and declarations: what a good design stores, and the error that each kind of
// bad statement gives, with its line and token.
#include "compiler/parse/declarations.h"
#include "compiler/device_rules.h"

#include "compiler/fit/configure.h"
#include "compiler/fit_stage.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex::compiler {
namespace {

// What one parse leaves behind. `ok` means that header and declarations both went through;
// `wordAfter` is the word the lexer stands on, where the next section starts.
struct Parsed {
    Design design;
    Diagnostics diagnostics;
    bool ok = false;
    std::string wordAfter;
};

// Runs only the front of a compile, on a text in memory. The context refers to the fields of
// `parsed`, so design and errors are filled in place.
Parsed Parse(const std::string& text, bool parseOnly = false) {
    Parsed parsed;
    Lexer lexer(text);
    Progress progress;
    ParseContext context{lexer, parsed.design, parsed.diagnostics, progress, parseOnly};
    // Declarations need the device that the header selects, so they are read only after a good
    // header.
    parsed.ok = ParseHeader(context) && ParseDeclarations(context);
    parsed.wordAfter = lexer.Word();
    return parsed;
}

TEST(SelectDevice, KeywordsVariantsAndLayouts) {
    struct Case {
        const char* word;
        bool plus;
        const char* name;
        std::size_t qf;
    };
    // The "+" comes apart from the word and picks another part: TERV26MX12B has 5828 fuses, with
    // the plus 5873. A device without a plus form ignores it, as VX5420 does here.
    for (const Case& c :
         {Case{"TERV26MX12B", true, "TERV26MX12B+", 5873}, Case{"TERV26MX12B", false, "TERV26MX12B", 5828},
          Case{"TERV26W12BL", true, "TERV26W12BL+", 5958}, Case{"TERV26W12BL", false, "TERV26W12BL", 5828},
          Case{"TERV24NK12B", false, "TERV24NK12B", 4088}, Case{"VX5420", true, "VX5420", 22103},
          Case{"TERV26MX12L", false, "TERV26MX12L", 5873}}) {
        const pld::Device* device = SelectDevice(c.word, c.plus);
        ASSERT_NE(device, nullptr) << c.word;
        EXPECT_EQ(device->name, c.name);
        EXPECT_EQ(pld::LayoutOf(*device).fuseCount, c.qf) << c.word;
    }
    // A "+" inside the word is not accepted, because it has to arrive as the flag. TERV26W12B
    // without its L is no device either.
    for (const char* word : {"TERV461", "TERV563", "TERV26W12B", "TERV26MX12B+", "PIN", ""}) {
        EXPECT_EQ(SelectDevice(word, false), nullptr) << word;
    }
}

TEST(Declarations, TervDesignFillsItsSlots) {
    // Title, designer, date and description come before the device keyword, and the options follow
    // it on the same line. Pins, nodes and macrocells can then be mixed.
    Parsed p = Parse(
        "TITLE 'Counter, four bits'\r\n"
        "DESIGNER 'Someone'\r\nDATE '1/2/93'\r\n"
        "DESCRIPTION a small counter END_DESC\r\n"
        "TERV26MX12B+ ZERO_POWER SIGNATURE ABC AUTO_SECURE\r\n"
        "CLK PIN 1; /EN PIN 2;\r\n"
        "CLR NODE 25;\r\n"
        "IOC (23 'Q0' POS REG FEED_REG)\r\n"
        "IOC (22 '' NEG IN FEED_PIN)\r\n"
        "EQUATIONS\r\n");
    ASSERT_TRUE(p.ok) << p.diagnostics.Error()->number;
    EXPECT_EQ(p.design.title, "Counter, four bits");
    EXPECT_EQ(p.design.device->name, "TERV26MX12B+");
    EXPECT_TRUE(p.design.options.zeroPower);
    EXPECT_TRUE(p.design.options.autoSecure);
    EXPECT_EQ(p.design.options.signature, "ABC");
    EXPECT_EQ(p.design.slots[1].pinName, "CLK");
    // A leading "/" is stored as "!", so later steps meet one form of complement only.
    EXPECT_EQ(p.design.slots[2].pinName, "!EN");
    EXPECT_EQ(p.design.slots[25].pinName, "CLR");
    EXPECT_EQ(p.design.slots[23].pinName, "Q0");
    // The words after the name are kept in order from 0: POS, REG, FEED_REG.
    EXPECT_EQ(p.design.slots[23].ioc[1], "REG");
    // The type IN makes the macrocell a plain input, and it may go without a name.
    EXPECT_TRUE(p.design.slots[22].inputOnly);
    EXPECT_EQ(p.wordAfter, "EQUATIONS");
    // The slot holds "!EN", so the plain name finds it as a complement: same slot, negated set.
    auto ref = p.design.Lookup("EN");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->slot, 2);
    EXPECT_TRUE(ref->negated);
    EXPECT_FALSE(p.design.Lookup("")) << "an empty name matches no empty slot";

    // Parsing only stores the signature. ConfigureDesign turns the record into fuses, and its
    // result tests true when it fails.
    fit::Configuration config;
    ASSERT_FALSE(fit::ConfigureDesign(p.design, config));
    const pld::FuseMap& fuses = config.fuses;
    EXPECT_FALSE(fuses.Get(5848));
    // "A" = 0x41: fuses 5849.. read 0100 0001, most significant bit first.
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(fuses.Get(5849 + bit), ((0x41 >> (7 - bit)) & 1) != 0) << bit;
}

TEST(Declarations, VxDesignWithCellsAndClocks) {
    // The label after "->" ties a pin to a logic cell, and the LCC statement with the same label
    // then describes that cell. LCC data is therefore found in the slot of the IOC pin.
    Parsed p = Parse(
        "VX5420\n"
        "CLK PIN 2;\n"
        "INC (3 'DIN' REG)\n"
        "IOC (6 'Y' POS OUTCOM) -> 1A\n"
        "IOC (7 'Z' NEG DREG) -> 2A\n"
        "IOC (8 'W' POS OUTCOM) -> 3A\n"
        "R PIN 24;\n"
        "LCC (1A 'YC' D POS SUMB REG)\n"
        "LCC (2A '' JK SUMD SUMA SUMC)\n"
        "LCC (3A 'WC' D POS SUMB SUMB)\n"
        "GLOBAL = 2\n"
        "GBC (A CLK1 PCLKA)\n"
        "GBC (C X !PCLKC)\n"
        "DEFINE\n");
    ASSERT_TRUE(p.ok) << p.diagnostics.Error()->number << " " << p.diagnostics.Error()->token;
    // PLCC numbers: 2 -> slot 1, 3 -> 2, 6 -> 5, 7 -> 6.
    EXPECT_EQ(p.design.slots[1].pinName, "CLK");
    EXPECT_EQ(p.design.slots[2].inc, "REG");
    // Label 1A was given to PLCC pin 6, which is slot 5, so the cell name lands there beside the
    // pin name Y.
    EXPECT_EQ(p.design.slots[5].cellName, "YC");
    EXPECT_TRUE(p.design.slots[5].outputFlag);
    // The first word after the cell name is the flip-flop kind, here JK for cell 2A on slot 6.
    EXPECT_EQ(p.design.slots[6].lcc[0], "JK");
    // The number stays as written in the source, while the slot index is already converted: 6
    // against 5.
    EXPECT_EQ(p.design.slots[5].declaredNumber, 6);
    // A pin declaration right after an IOC leaves the IOC its cell.
    EXPECT_EQ(p.design.slots[7].lccLabel, "3A");
    EXPECT_EQ(p.design.slots[7].cellName, "WC");
    ASSERT_TRUE(p.design.Lookup("R"));
    // Indexed by the number in the cell label and holding a slot, not the PLCC pin: cell 1 gives
    // 5, cell 2 gives 6.
    EXPECT_EQ(p.design.lccPins[1], 5);
    EXPECT_EQ(p.design.lccPins[2], 6);
    EXPECT_EQ(p.design.global, 2);
    // The three words are stored as they stand, in source order, with the "!" of the clock kept.
    EXPECT_EQ(p.design.gbc, (std::vector<GbcStatement>{{"A", "CLK1", "PCLKA"}, {"C", "X", "!PCLKC"}}));
    // YC is a cell name, not a pin name, so cellTable is set; the "!" in the request sets negated.
    auto cell = p.design.Lookup("!YC");
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->cellTable);
    EXPECT_TRUE(cell->negated);
}

// No PIN statement is needed before the first INC or IOC, with or without options after the
// device.
TEST(Declarations, ACellDeclarationMayComeFirst) {
    for (const char* text : {"VX5420 SIGNATURE AB\nINC (3 'D' REG)\nEQUATIONS\n",
                             "TERV26MX12\nIOC (23 'Y' POS COM FEED_PIN)\nEQUATIONS\n"}) {
        Parsed p = Parse(text);
        EXPECT_TRUE(p.ok) << text << (p.diagnostics.Error() ? p.diagnostics.Error()->number : 0);
    }
}

TEST(Declarations, OptionsExistOnTheirDevicesOnly) {
    struct Case {
        const char* device;
        const char* option;
        bool available;
    };
    const Case cases[] = {
        {"TERV26MX12L", "ZERO_POWER", true},    {"TERV26MX12B+", "ZERO_POWER", true},
        {"TERV26MX12", "ZERO_POWER", false},    {"TERV26W12BL+", "P_TERM_CLK", true},
        {"TERV26W12BL+", "INVERTED_CLK", true}, {"TERV26W12BL", "INVERTED_CLK", false},
        {"TERV26MX6", "PULL_UP", true},         {"TERV14MX6", "PULL_UP", false},
        {"VX5420", "ZERO_POWER", false},
    };
    for (const Case& c : cases) {
        // The option stands on the device line; the rest is valid, so only the option decides the
        // result.
        Parsed p = Parse(std::string(c.device) + " " + c.option + "\nA PIN 2;\nEQUATIONS\n");
        EXPECT_EQ(p.ok, c.available) << c.device << " " << c.option;
        if (!c.available) {
            ASSERT_TRUE(p.diagnostics.Error());
            // An option of another device gives 47, the number that a statement the device does
            // not have also gets, such as LCC on a TERV part.
            EXPECT_EQ(p.diagnostics.Error()->number, 47) << c.device;
        }
    }
}

TEST(Declarations, ParseOnlySkipsTheOptions) {
    // A full parse refuses PULL_UP on this device with error 47. Parse-only passes over it and
    // still reads the pin that follows.
    Parsed p = Parse("TERV14MX6 PULL_UP\nA PIN 2;\nEQUATIONS", true);
    EXPECT_TRUE(p.ok);
    EXPECT_FALSE(p.diagnostics.Failed());
    EXPECT_EQ(p.design.slots[2].pinName, "A");
}

TEST(Declarations, BadSourcesGiveNumberLineAndToken) {
    struct Case {
        const char* text;
        int number;
        int line;
        const char* token;
    };
    const Case cases[] = {
        {"TITLE 'x'\nA PIN 2;", 1, 2, "A"},
        {"TITLE 'x'\nPIN 2;", 1, 2, "PIN"},
        {"TERV14MX6\nFOO BAR", 8, 2, "BAR"},
        {"TERV14MX6 PULL_UP\nA PIN 2;", 47, 1, "PULL_UP"},
        {"TERV14MX6\nA PIN 10;\nEQUATIONS", 5, 2, "10"},
        {"TERV14MX6\nA NODE 23;\nEQUATIONS", 5, 2, "23"},
        {"VX5312\nA NODE 25;\nEQUATIONS", 5, 2, "25"},
        {"TERV26W12BL+\nA NODE 28;\nEQUATIONS", 5, 2, "28"},
        {"TERV14MX6\nA PIN X;\nEQUATIONS", 5, 2, "X"},
        {"TERV14MX6\nA PIN 2;\nA PIN 3;\nEQUATIONS", 6, 3, "A"},
        {"TERV14MX6\nA PIN 2;\n!A PIN 3;\nEQUATIONS", 6, 3, "!A"},
        {"TERV14MX6\n/A PIN 2;\n!A PIN 3;\nEQUATIONS", 6, 3, "!A"},
        {"TERV14MX6\n1A PIN 2;\nEQUATIONS", 37, 2, "1A"},
        {"TERV14MX6\n9X PIN 8;\nEQUATIONS", 37, 2, "9X"},
        {"TERV14MX6\nA^B PIN 2;\nEQUATIONS", 38, 2, "A^B"},
        {"TERV14MX6\nA@B PIN 2;\nEQUATIONS", 38, 2, "A@B"},
        {"TERV26MX12\n1C NODE 25;\nEQUATIONS", 37, 2, "1C"},
        {"TERV14MX6\nIOC (19 '9Y' POS COM FEED_PIN)\nEQUATIONS", 37, 2, "9Y"},
        {"TERV14MX6\nIOC 19 'Y' POS COM FEED_PIN)\nEQUATIONS", 9, 2, "IOC"},
        {"TERV14MX6\nIOC (19 Y POS COM FEED_PIN)\nEQUATIONS", 10, 2, "19"},
        {"TERV14MX6\nIOC (19 'Y' POS COM FEED_PIN\nEQUATIONS", 11, 2, "FEED_PIN"},
        {"TERV14MX6\nIOC (19 'Y' POS XOR FEED_PIN)\nEQUATIONS", 2, 2, "XOR"},
        {"TERV26MX12\nIOC (23 'Q0' POS FOO FEED_REG)\nEQUATIONS", 2, 2, "FOO"},
        {"TERV26MX12\nIOC (23 'Q0' ZERO REG FEED_REG)\nEQUATIONS", 2, 2, "ZERO"},
        {"TERV26MX12\nIOC (23 'Q0' POS REG FEED)\nEQUATIONS", 2, 2, "FEED"},
        {"VX5312\nIOC (2 'Y' PLUS REG) -> 1A\nEQUATIONS", 2, 2, "PLUS"},
        {"TERV14MX6\nIOC (2 'Y' POS COM FEED_PIN)\nEQUATIONS", 5, 2, "2"},
        {"TERV14MX6\nIOC (19 'Y' POS COM FEED_PIN)\nFOO BAR", 12, 3, "BAR"},
        {"TERV14MX6\nA PIN 2;\nLCC (1A 'Y' D POS REG REG)\nEQUATIONS", 47, 3, "LCC"},
        {"VX5312\nINC (2 'Y' REG)\nEQUATIONS", 47, 2, "INC"},
        {"TERV14MX6\nA PIN 2;\nGLOBAL = 1\nEQUATIONS", 47, 3, "GLOBAL"},
        {"TERV14MX6\nA PIN 2;\nGBC (A CLK1 PCLKA)\nEQUATIONS", 47, 3, "GBC"},
        {"VX5312\nIOC (0 'Y' POS REG) -> 1A\nEQUATIONS", 5, 2, "0"},
        {"VX5312\nIOC (12 'Y' POS REG) -> 1A\nEQUATIONS", 5, 2, "12"},
        {"VX5420\nINC (3 'Y' XYZ)\nEQUATIONS", 2, 2, "XYZ"},
        {"VX5420\nINC (6 'Y' REG)\nEQUATIONS", 5, 2, "6"},
        {"VX5420\nIOC (17 'Y' POS COM) -> 1A\nEQUATIONS", 5, 2, "17"},
        {"VX5312\nIOC (2 'Y' POS DREG) -> 1A\nEQUATIONS", 2, 2, "DREG"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1B 'C' D POS REG REG)\n", 13, 3, "1B"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'C' Q POS REG REG)\n", 3, 3, "Q"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'CEQ' Q POS SUMA SUMA)\n", 3, 3, "Q"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'C' D ZERO SUMA SUMA)\n", 3, 3, "ZERO"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'C' D POS SUMX SUMA)\n", 3, 3, "SUMX"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'C' D POS SUMA SUMD)\n", 3, 3, "SUMD"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'C' D POS REG REG)\nEQUATIONS", 14, 4, "EQUATIONS"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'C' D POS REG REG)\nGLOBAL 1\nGBC", 16, 4, "GLOBAL"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'C' D POS REG REG)\nGLOBAL = 3\nGBC", 15, 4, "3"},
        {"VX5312\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'C' D POS REG REG)\nGLOBAL = 1\nGBC (C CLK1 PCLKA)\n", 4,
         5, "PCLKA"},
        {"VX5420\nIOC (6 'Y' POS REG) -> 1A\nLCC (1A 'C' D POS REG REG)\nGLOBAL = 1\n"
         "GBC (A CLK1 PCLKA)\nGBC (B CLK1 PCLKB)\nGBC (C CLK1 PCLKC)\nGBC (A CLK2 PCLKA)\nEQUATIONS",
         4, 8, "PCLKA"},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.text);
        EXPECT_FALSE(p.ok) << c.text;
        ASSERT_TRUE(p.diagnostics.Error()) << c.text;
        // Number, line and token are compared together, so a change in where the parser stops
        // shows up even when the number stays the same.
        EXPECT_EQ(*p.diagnostics.Error(), (CompileError{c.number, c.line, c.token})) << c.text;
    }
}

TEST(Declarations, EveryPrefixOfAGoodDesignEnds) {
    const std::string text =
        "TITLE 'x' TERV26MX12 A PIN 2; IOC (23 'Y' POS REG FEED_REG) VX5420 IOC (6 'Z' POS OUTCOM) -> 1A\n"
        "LCC (1A 'C' D POS REG REG) GLOBAL = 1 GBC (A CLK1 PCLKA) EQUATIONS";
    // Starts with the empty text and includes the whole one. Results are ignored: the point is
    // that each parse returns when the text breaks off inside a word, a quote or a bracket.
    for (std::size_t n = 0; n <= text.size(); ++n)
        (void)Parse(text.substr(0, n));
}

}  // namespace
}  // namespace orvex::compiler

namespace orvex::compiler {
namespace {

// The front end and the fitters look names up in the one design record.
TEST(SignalLookup, ExactNamesBeforeComplementsAndTheLastSlotWins) {
    // The slots are filled by hand, so the lookup is tested without the parser.
    Design design;
    // In slot 3 the pin matches X only as a complement, while the cell matches it exactly. The
    // exact match must win, so the answer is the cell and is not negated.
    design.slots[3].pinName = "!X";
    design.slots[3].cellName = "X";
    // Two slots carry the name Y; the higher one, 7, is expected. Asking for "/Y" finds the same
    // slot with negated set.
    design.slots[5].pinName = "Y";
    design.slots[7].pinName = "Y";
    {
        const auto lookup = [&](std::string_view n) { return design.Lookup(n); };
        const auto x = lookup("X");
        ASSERT_TRUE(x);
        EXPECT_EQ(x->slot, 3);
        EXPECT_TRUE(x->cellTable);
        EXPECT_FALSE(x->negated);
        const auto y = lookup("/Y");
        ASSERT_TRUE(y);
        EXPECT_EQ(y->slot, 7);
        EXPECT_TRUE(y->negated);
        // Most slots have empty names here, and an empty request must not match one of them.
        EXPECT_FALSE(lookup(""));
        EXPECT_FALSE(lookup("Z"));
    }
}

}  // namespace
}  // namespace orvex::compiler
