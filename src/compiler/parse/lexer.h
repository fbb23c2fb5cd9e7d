// The design-source scanner: reads the text one character at a time, counts lines, keeps the text of
// the current line for error display, cuts the text into words and records which separator
// characters stood between two words. Every reader of a design source works on one of these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex::compiler {

// What stood between the current word and the next one.
struct SeparatorFlags {
    bool equals = false;
    bool andOp = false;  // "*" or "&"
    bool orOp = false;   // "+" or "#"
    bool xorOp = false;  // "$"
    bool openParen = false;
    bool closeParen = false;
    bool openBracket = false;
    bool closeBracket = false;
    bool greater = false;
    bool semicolon = false;
    int quotes = 0;         // single quotes
    char lastOperator = 0;  // the last of * & + # $, for messages
};

// Letters, digits and ! . / @ ^ _ ~ make up words; every other character separates them.
bool IsWordChar(char c);

class Lexer {
  public:
    // The lexer stands on the first character of the text.
    explicit Lexer(std::string text);

    // Reads the next character: upper-cased, comments skipped, separator flags set.
    void ReadChar();
    // Reads the next character as it stands (no comment, no flags).
    void ReadRawChar();

    // The next word, and the separators after it.
    void NextToken();
    // The next word only: the lexer stays on the character that ended it.
    void NextWord();
    void SkipSeparators();

    char Current() const { return current_; }
    // The current character before upper-casing.
    char CurrentRaw() const { return raw_; }
    bool CurrentIsWordChar() const { return IsWordChar(current_); }
    // No character is left: the character that ended the input has been read.
    bool AtEnd() const { return atEnd_; }
    // The design source is at its end: no character left and no word in hand.
    bool Done() const { return atEnd_ && word_.empty(); }

    const std::string& Word() const { return word_; }
    const std::string& PreviousWord() const { return previous_; }
    const std::string& WordBefore() const { return before_; }
    int Line() const { return line_; }
    int TokenLine() const { return tokenLine_; }
    const std::string& LineText() const { return lineText_; }
    const std::string& PreviousLineText() const { return previousLineText_; }

    SeparatorFlags& Flags() { return flags_; }
    const SeparatorFlags& Flags() const { return flags_; }

  private:
    void StartToken();
    void ScanWord();
    void SetFlags(char c);

    std::string text_;
    std::size_t next_ = 0;  // index of the character after the current one
    char current_ = 0;
    char raw_ = 0;
    bool atEnd_ = false;
    int line_ = 1;
    int tokenLine_ = 1;
    std::string lineText_;
    std::string previousLineText_;
    std::string word_;
    std::string previous_;
    std::string before_;
    SeparatorFlags flags_;
};

}  // namespace orvex::compiler
