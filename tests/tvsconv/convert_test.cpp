// The conversion of TAVIS sources: one whole source worked through by hand, and a table of the rules
// that decide single lines.
#include "tvsconv/convert.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex::tvsconv {
namespace {

bool Has(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

TEST(TvsconvConvert, AWholeSource) {
    // The pins cover three states of an output. Q has an equation and an ENABLE, so nothing is
    // added for it; AQ and Y have an equation but no ENABLE, so each gains .OE = 1; Z and W have
    // neither, so each gains SumB = 0 and OE = 0. RST takes node 25, which leaves only SP on 26 to
    // be added.
    const std::string source =
        "TITLE 'Counter test'  \" a comment\n"
        "P26MX12B\n"
        "A PIN 1\nB PIN 2\nRST NODE 25\n"
        "Q PIN 14 = NEG REG\n/AQ PIN 15\nY PIN 16 = FEED_OR REG\nZ PIN 17 = REG FEED_OR\nW PIN 18\n"
        "EQUATIONS\n"
        "/Q = A + B # A\n   * B;\n"
        "ENABLE Q = B;\n"
        "AQ = !(A+B);\n"
        "Y = A;\n"
        "TEST_VECTORS\n[A,B] -> [Q]\n[0,1] -> [h]\n";
    // The left side of an equation takes the name as its pin line spells it, so /Q becomes Q and
    // AQ becomes /AQ, with .D for a REG pin and .COM otherwise. Attributes apply in order: FEED_OR
    // REG on Y ends as FEED_REG, while REG FEED_OR on Z ends as FEED_OR. Outputs 19 to 23 have no
    // pin line and still get an IOC line with an empty name.
    const std::string expected =
        "TITLE 'COUNTER TEST'\n\nDesigner ' '\nDate ' '\nDescription\n\nEnd_Desc;\n\n"
        "TERV26MX12B\n"
        "A pin 1;\nB pin 2;\n"
        "IOC(14 'Q' NEG REG FEED_REG);\n"
        "IOC(15 '/AQ' POS COM FEED_PIN);\n"
        "IOC(16 'Y' POS REG FEED_REG);\n"
        "IOC(17 'Z' POS REG FEED_OR);\n"
        "IOC(18 'W' POS COM FEED_PIN);\n"
        "IOC(19 '' POS COM FEED_PIN);\nIOC(20 '' POS COM FEED_PIN);\nIOC(21 '' POS COM FEED_PIN);\n"
        "IOC(22 '' POS COM FEED_PIN);\nIOC(23 '' POS COM FEED_PIN);\n"
        "\nRST NODE 25\nSP NODE 26;\n"
        "\nDefine\n\nEQUATIONS\n\n"
        "Q.D = A + \n B # \n A\n * B;\n"
        "Q.OE = B;\n"
        "/AQ.COM = !(A+\n B);\n"
        "Y.D = A;\n"
        "\n/AQ.OE = 1;\nY.OE = 1;\nZ.SumB = 0;\nZ.OE = 0;\nW.SumB = 0;\nW.OE = 0;"
        "\n\nTEST_VECTORS\n[A,B] -> [Q]\n[0,1] -> [H]\n \n ";
    EXPECT_EQ(ConvertTavisSource(source), expected);
}

TEST(TvsconvConvert, LinesTheRulesDecide) {
    // The parts are looked for one by one, so a case says nothing about their order; where order
    // matters, one part must span the lines concerned.
    struct Case {
        const char* what;
        std::string source;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // It has no TITLE line, so a case can put one in front, and it ends with a line feed, so a
    // case can add lines behind.
    const std::string pins26 = "P26W12\nA PIN 1\nB PIN 2\n";
    // The device decides the layout: outputs 14 to 23 with nodes 25 and 26 for P26W12, 12 to 19
    // with nodes 21 and 22 for P14MX6, 9 to 19 without nodes for F461. A default node is left out
    // when the source uses its number (PR on 26 removes SP) or its name (AC on pin 3). In the
    // suffix case /AQ must find AQ and not Q; Q then has no equation and gets SumB = 0.
    const std::vector<Case> cases{
        {"no title", pins26 + "EQUATIONS\n", {"TITLE ' '\n", "\nTERV26MX12\n", "A pin 1;"}, {}},
        {"empty title", "TITLE ''\n" + pins26, {"TITLE ''\n", "\nTERV26MX12\n", "A pin 1;"}, {}},
        {"blank title", "TITLE ' '\n" + pins26, {"TITLE ''\n", "\nTERV26MX12\n", "B pin 2;"}, {}},
        {"no device",
         "A PIN 1\nQ PIN 14\nEQUATIONS\nQ = A;\n",
         {"A pin 1;\n", "IOC(14 'Q' POS COM FEED_PIN);", "IOC(23 '' POS COM FEED_PIN);\n\n\n\n\nDefine"},
         {"TITLE", "Designer"}},
        {"TERV24NK12 keeps pin feedback",
         "P24NK12B\nQ PIN 14 = NEG REG\n",
         {"\nTERV24NK12B\n", "IOC(14 'Q' NEG REG FEED_PIN);", "AC NODE 25;"},
         {}},
        {"TERV14MX6 layout",
         "P14MX6\nA PIN 1\nG PIN 10\nX PIN 11\nQ PIN 19\n",
         {"A pin 1;", "X pin 11;", "IOC(12 '' POS COM FEED_PIN);", "IOC(19 'Q' POS COM FEED_PIN);",
          "AC NODE 21;", "SP NODE 22;"},
         {"G pin 10", "IOC(20", "pin 2;"}},
        {"TERV461 layout",
         "F461\nA PIN 8\nQ PIN 9\n",
         {"A pin 8;", "IOC(9 'Q'", "IOC(19 ''"},
         {"IOC(20", "NODE"}},
        {"ground and unused inputs", pins26, {"A pin 1;"}, {"pin 3;", "pin 12", "IOC(12", "IOC(13"}},
        {"source's own nodes", pins26 + "PR NODE 26\n", {"\nAC NODE 25;\nPR NODE 26\n"}, {"SP NODE"}},
        {"a node before the first pin",
         "P26W12\nRST NODE 25\nA PIN 1\n",
         {"\nRST NODE 25\nSP NODE 26;\n", "A pin 1;"},
         {"AC NODE"}},
        {"a default node a pin already names",
         "P26W12\nAC PIN 3\n",
         {"AC pin 3;", "\nSP NODE 26;\n"},
         {"AC NODE"}},
        {"one header for the last device word",
         "TITLE 'T'\nP14MX6\nP26W12\nA PIN 1\n",
         {"TITLE 'T'\n", "\nTERV26MX12\n"},
         {"TERV14MX6", "Designer ' '\nDate ' '\nDescription\n\nEnd_Desc;\n\nTERV26MX12\nTITLE"}},
        {"whole names match, not suffixes",
         pins26 + "Q PIN 14\nAQ PIN 15 = REG\n/WR PIN 16\nR PIN 17\nEQUATIONS\n/AQ = A;\nR = B;\nWR = A;\n",
         {"AQ.D = A;", "R.COM = B;", "/WR.COM = A;", "\nQ.SumB = 0;"},
         {"Q.COM", "/WR.COM = B"}},
        {"a lone ! is a word",
         pins26 + "Y PIN 14\nZ PIN 15\nEQUATIONS\nY = !(A+B);\nZ = A;\nTEST_VECTORS\n[A]->[Y]\n",
         {"Y.COM = !(A+\n B);\n", "Z.COM = A;\n", "\n\nTEST_VECTORS\n[A]->[Y]\n"},
         {"SumB"}},
        {"ENABLE without a pin", pins26 + "EQUATIONS\nENABLE X = A;\n", {"X.OE = A;"}, {}},
        {"a comment keeps its line feed",
         pins26 + "Y PIN 14\nEQUATIONS\nY = A \"note\nB;\n",
         {"Y.COM = A \nB;"},
         {"AB", "NOTE"}},
        {"long separators and words have no limit",
         pins26 + "Y PIN 14\nZ PIN 15\nEQUATIONS\nY = A;\n" + std::string(60, '-') +
             "\nZ = " + std::string(60, 'B') + ";\n",
         {"Z.COM = " + std::string(60, 'B') + ";"},
         {"Z.SumB"}},
        {"a pin number beyond the table",
         pins26 + "X PIN 99\nEQUATIONS\nX = A;\n",
         {"X = A;"},
         {"'X'", "X pin"}},
        {"letters are upper case",
         "title 'lower'\np26w12\na pin 1\n",
         {"TITLE 'LOWER'", "A pin 1;"},
         {"lower"}},
    };
    for (const Case& c : cases) {
        const std::string out = ConvertTavisSource(c.source);
        // Line feeds inside a part anchor it: "\nTERV26MX12\n" does not match TERV26MX12B, and
        // "\nQ.SumB" does not match AQ.SumB.
        for (const std::string& part : c.present)
            EXPECT_TRUE(Has(out, part)) << c.what << ": " << part << "\n" << out;
        // A part spelled in a way the converter never writes would pass unnoticed, hence NOTE in
        // capitals for a comment written as note.
        for (const std::string& part : c.absent)
            EXPECT_FALSE(Has(out, part)) << c.what << ": " << part << "\n" << out;
        EXPECT_TRUE(out.ends_with(" \n ")) << c.what;
    }
}

// Naming a device is not enough to bring out IOC, node or Define lines; with no pin line the
// header is followed directly by the closing " \n ", which even an empty source gives.
TEST(TvsconvConvert, SourcesWithoutPinsOrWords) {
    EXPECT_EQ(ConvertTavisSource(""), " \n ");
    EXPECT_EQ(ConvertTavisSource("\" only a comment"), " \n ");
    EXPECT_EQ(ConvertTavisSource("TITLE 'X'\nP26W12\n"),
              "TITLE 'X'\n\nDesigner ' '\nDate ' '\nDescription\n\nEnd_Desc;\n\nTERV26MX12\n \n ");
}

}  // namespace
}  // namespace orvex::tvsconv
