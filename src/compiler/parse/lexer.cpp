/*
 * Cuts design source into words with one character in hand: a scan stops on a character it has not
 * used, and the next scan begins from it. Starting a token shifts the earlier words back and
 * clears the separator flags, which the character reader then sets as it passes separators. At the
 * end of input the character in hand is zero, which stops the scans.
 */
#include "compiler/parse/lexer.h"

#include <utility>

#include "platform/core/ascii.h"

namespace orvex::compiler {

bool IsWordChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '.':
        case '/':
        case '@':
        case '^':
        case '_':
        case '~':
            return true;
        default:
            return false;
    }
}

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

Lexer::Lexer(std::string text) : text_(std::move(text)) {
    ReadChar();
    lineText_.clear();
    if (!atEnd_ && !IsLineEnd(raw_)) lineText_ += raw_;
}

void Lexer::ReadRawChar() {
    if (next_ >= text_.size()) {
        // Past the end no character is in hand; words end here whole.
        atEnd_ = true;
        current_ = 0;
        raw_ = 0;
        return;
    }
    char c = text_[next_++];
    // A CR LF pair, a lone CR and a lone LF each end one line.
    bool secondOfPair = c == '\n' && next_ >= 2 && text_[next_ - 2] == '\r';
    if (IsLineEnd(c) && !secondOfPair) {
        ++line_;
        lineText_.clear();
    }
    current_ = c;
    raw_ = c;
}

void Lexer::ReadChar() {
    ReadRawChar();
    while (!atEnd_ && current_ == '"') {
        // A comment runs to the line end, which stays as the character read.
        while (next_ < text_.size() && !IsLineEnd(text_[next_]))
            ++next_;
        ReadRawChar();
    }
    if (atEnd_) return;
    if (!IsLineEnd(raw_)) lineText_ += raw_;
    // IsWordChar accepts upper-case letters only, so a lower-case letter left here would end a
    // word; raw_ keeps the original case for the line text.
    current_ = platform::UpperAscii(raw_);
    SetFlags(current_);
}

void Lexer::SetFlags(char c) {
    switch (c) {
        case '\'':
            ++flags_.quotes;
            break;
        case '=':
            flags_.equals = true;
            break;
        case '*':
        case '&':
            flags_.andOp = true;
            flags_.lastOperator = c;
            break;
        case '+':
        case '#':
            flags_.orOp = true;
            flags_.lastOperator = c;
            break;
        case '$':
            flags_.xorOp = true;
            flags_.lastOperator = c;
            break;
        case '(':
            flags_.openParen = true;
            break;
        case ')':
            flags_.closeParen = true;
            break;
        case '[':
            flags_.openBracket = true;
            break;
        case ']':
            flags_.closeBracket = true;
            break;
        case '>':
            flags_.greater = true;
            break;
        case ';':
            flags_.semicolon = true;
            break;
        default:
            break;
    }
}

void Lexer::StartToken() {
    tokenLine_ = line_;
    previousLineText_ = lineText_;
    // Oldest first, or previous_ would be overwritten before before_ receives it.
    before_ = std::move(previous_);
    previous_ = std::move(word_);
    word_.clear();
    flags_ = SeparatorFlags{};
}

void Lexer::ScanWord() {
    // The body runs once even on a separator, so a scan begun on one drops it; if another
    // separator follows, the word stays empty.
    do {
        if (IsWordChar(current_)) word_ += current_;
        ReadChar();
    } while (IsWordChar(current_) && !atEnd_);
}

void Lexer::SkipSeparators() {
    while (!atEnd_ && !IsWordChar(current_))
        ReadChar();
}

// For "AB = C" the word becomes AB, the equals flag is set and C is in hand.
void Lexer::NextToken() {
    StartToken();
    ScanWord();
    SkipSeparators();
}

void Lexer::NextWord() {
    StartToken();
    ScanWord();
}

}  // namespace orvex::compiler
