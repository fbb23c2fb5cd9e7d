// QVCOM.SAV's text: whole files, shorter and malformed ones, both line ends, and the written form.
#include "compiler/compile_settings.h"

#include <gtest/gtest.h>

namespace orvex::qvcom {
namespace {

// What a program has before it reads the file.
CompileSettings Start() {
    // Each field differs from the value Read(8) gives it, so a field the parser leaves alone can
    // be told from one it takes from the text.
    return {.colourCount = 16,
            .fileMask = "*.DS*",
            .selectorPosition = 0,
            .workingDir = "C:\\START",
            .keptBytes = {0, 0},
            .mouseButtons = 2,
            .createMapFile = "ON"};
}

// The start with the first `count` lines of kWhole's values.
CompileSettings Read(int count) {
    // The tests are cumulative: line n of the file fills the n-th value, and the two kept bytes
    // take lines five and six. Read(4), for example, has the mask, position and directory of
    // kWhole but still {0, 0} for the kept bytes.
    CompileSettings s = Start();
    if (count > 0) s.colourCount = 1;
    if (count > 1) s.fileMask = "*.TXT";
    if (count > 2) s.selectorPosition = 7;
    if (count > 3) s.workingDir = "C:\\DESIGNS";
    // -128 and 127 are the two ends of a signed byte; the -129 case below must be refused.
    if (count > 4) s.keptBytes[0] = -128;
    if (count > 5) s.keptBytes[1] = 127;
    if (count > 6) s.mouseButtons = 3;
    if (count > 7) s.createMapFile = "OFF";
    return s;
}

// These values must agree with Read(8), and the text is also the exact form FormatCompileSettings
// has to write, CR LF after the last line included.
constexpr std::string_view kWhole = "1\r\n*.TXT\r\n7\r\nC:\\DESIGNS\r\n-128\r\n127\r\n3\r\nOFF\r\n";

TEST(CompileSettings, ReadsAsFarAsTheFileGoes) {
    struct Case {
        const char* what;
        std::string text;
        int linesTaken;
    };
    // linesTaken counts the lines before the first bad one. Reading stops there even when good
    // lines follow: with "seven" on line three the result is Read(2), and the directory on line
    // four is not taken.
    const std::vector<Case> cases = {
        {"eight lines, CR LF", std::string(kWhole), 8},
        {"eight lines, LF", "1\n*.TXT\n7\nC:\\DESIGNS\n-128\n127\n3\nOFF\n", 8},
        {"no end after the last line", "1\n*.TXT\n7\nC:\\DESIGNS\n-128\n127\n3\nOFF", 8},
        {"blanks around numbers", " 1 \n*.TXT\n\t7\nC:\\DESIGNS\n-128\n+127\n3 \nOFF\n", 8},
        {"an empty file", "", 0},
        {"three lines", "1\r\n*.TXT\r\n7\r\n", 3},
        {"^Z ends the text",
         "1\r\n*.TXT\r\n\x1A"
         "7\r\n",
         2},
        {"a word for a number", "1\r\n*.TXT\r\nseven\r\nC:\\DESIGNS\r\n", 2},
        {"a number with a tail", "1\r\n*.TXT\r\n7x\r\nC:\\DESIGNS\r\n", 2},
        {"an empty number line", "\r\n*.TXT\r\n", 0},
        {"a colour count past 16 bits", "70000\r\n*.TXT\r\n", 0},
        {"a kept byte out of range", "1\r\n*.TXT\r\n7\r\nC:\\DESIGNS\r\n-129\r\n0\r\n", 4},
        {"a negative selector position", "1\r\n*.TXT\r\n-1\r\n", 2},
        {"four mouse buttons", "1\n*.TXT\n7\nC:\\DESIGNS\n-128\n127\n4\nOFF\n", 6},
        {"a map switch neither ON nor OFF", "1\n*.TXT\n7\nC:\\DESIGNS\n-128\n127\n3\nYES\n", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCompileSettings(c.text, Start()), Read(c.linesTaken)) << c.what;
}

TEST(CompileSettings, TextFieldsKeepTheirRoom) {
    // The 16 letters of the mask are cut to 12 and the 90 of the directory to 80; a text that is
    // too long is shortened, not refused.
    const std::string text = "16\r\nABCDEFGHIJKLMNOP\r\n0\r\n" + std::string(90, 'D') + "\r\n";
    const CompileSettings s = ParseCompileSettings(text, Start());
    EXPECT_EQ(s.fileMask, "ABCDEFGHIJKL");
    EXPECT_EQ(s.workingDir, std::string(80, 'D'));
    // An empty working directory is no directory: the one the program found stays.
    EXPECT_EQ(ParseCompileSettings("16\r\n*.DS*\r\n0\r\n\r\n5\r\n", Start()).workingDir, "C:\\START");
    // The empty line still counts as line four, so the 5 after it lands in the first kept byte.
    EXPECT_EQ(ParseCompileSettings("16\r\n*.DS*\r\n0\r\n\r\n5\r\n", Start()).keptBytes[0], 5);
}

TEST(CompileSettings, WritesEightLinesThatReadBack) {
    EXPECT_EQ(FormatCompileSettings(Read(8)), kWhole);
    // Edge values: an empty mask, which unlike an empty directory is taken as it stands, a blank
    // inside the directory and a negative byte. Reading starts from Read(8), which differs in each
    // field, so equality shows that all eight lines were read back.
    const CompileSettings other = {.colourCount = 16,
                                   .fileMask = "",
                                   .selectorPosition = 32767,
                                   .workingDir = "D:\\A B",
                                   .keptBytes = {-1, 1},
                                   .mouseButtons = 2,
                                   .createMapFile = "ON"};
    EXPECT_EQ(ParseCompileSettings(FormatCompileSettings(other), Read(8)), other);
}

}  // namespace
}  // namespace orvex::qvcom
