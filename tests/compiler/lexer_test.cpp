// The design-source scanner: words, separator flags, comments and line numbers.
#include "compiler/parse/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex::compiler {
namespace {

std::vector<std::string> Words(const std::string& text) {
    Lexer lexer(text);
    std::vector<std::string> words;
    // The guard ends the loop after 100 tokens, so a scanner that never reports Done() gives a
    // failed comparison and not a hang.
    for (int guard = 0; guard < 100 && !lexer.Done(); ++guard) {
        lexer.NextToken();
        // A token may have an empty word, which is left out of the list.
        if (!lexer.Word().empty()) words.push_back(lexer.Word());
    }
    return words;
}

TEST(Lexer, CutsWordsAndKeepsTheLastOneWhole) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    // Words come back in upper case, and ".", "!", "/" and "^" stay part of them. A double quote
    // starts a comment that runs to the end of the line, and '' yields no word.
    const Case cases[] = {
        {"a+b", {"A", "B"}},
        {"Q1.D = A & !B # C;", {"Q1.D", "A", "!B", "C"}},
        {"x \" comment y\r\nz", {"X", "Z"}},
        {"\"only a comment", {}},
        {"end", {"END"}},
        {"  /A\tpin 2;\n", {"/A", "PIN", "2"}},
        {"s3 = ^b011;", {"S3", "^B011"}},
        {"a\"\nb", {"A", "B"}},
        {"IOC(14 '' POS COM)", {"IOC", "14", "POS", "COM"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Words(c.text), c.words) << c.text;
}

TEST(Lexer, LongNamesStayWhole) {
    std::string name(40, 'Q');
    // The two names share their first 32 characters, so a scanner that cut them there would return
    // the same word twice.
    EXPECT_EQ(Words(name + " " + name.substr(0, 32) + "X"),
              (std::vector<std::string>{name, name.substr(0, 32) + "X"}));
}

TEST(Lexer, FlagsTellWhatFollowedTheWord) {
    Lexer lexer("A + B # C $ D & E * F = G (H) [I] -> J; 'K' L");
    // Each call moves on by one word and returns a copy of its flags, so the order of the calls
    // below must match the text.
    auto next = [&] {
        lexer.NextToken();
        return lexer.Flags();
    };
    EXPECT_TRUE(next().orOp);
    EXPECT_TRUE(next().orOp);
    EXPECT_TRUE(next().xorOp);
    EXPECT_TRUE(next().andOp);
    EXPECT_TRUE(next().andOp);
    SeparatorFlags f = next();
    EXPECT_TRUE(f.equals);
    // The "*" after E set andOp; it must be clear again for F, as flags belong to one word.
    EXPECT_FALSE(f.andOp);
    EXPECT_TRUE(next().openParen);  // G (
    f = next();                     // H )
    EXPECT_TRUE(f.closeParen);
    EXPECT_TRUE(f.openBracket);
    f = next();  // I ] ->
    EXPECT_TRUE(f.closeBracket);
    EXPECT_TRUE(f.greater);
    f = next();  // J ; '
    EXPECT_TRUE(f.semicolon);
    EXPECT_EQ(f.quotes, 1);
    EXPECT_EQ(next().quotes, 1);  // K '
    lexer.NextToken();
    EXPECT_EQ(lexer.Word(), "L");
    EXPECT_TRUE(lexer.AtEnd());
}

TEST(Lexer, TokenLineNamesTheLineWhereTheWordStarted) {
    Lexer lexer("A\r\nB\n\nC\rD \"x\r\n  E");
    std::vector<int> lines;
    for (int guard = 0; guard < 10 && !lexer.Done(); ++guard) {
        lexer.NextToken();
        if (!lexer.Word().empty()) lines.push_back(lexer.TokenLine());
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST(Lexer, LineTextHoldsTheCurrentLine) {
    Lexer lexer("first line\r\nsecond: x");
    lexer.NextToken();
    lexer.NextToken();
    EXPECT_EQ(lexer.Word(), "LINE");
    lexer.NextToken();
    EXPECT_EQ(lexer.Word(), "SECOND");
    EXPECT_EQ(lexer.PreviousLineText(), "s");
    // The line is given whole, including the "x" that has not been read as a word yet.
    EXPECT_EQ(lexer.LineText(), "second: x");
}

}  // namespace
}  // namespace orvex::compiler
