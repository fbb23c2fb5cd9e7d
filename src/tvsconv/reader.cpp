#include "tvsconv/reader.h"

#include <utility>

#include "platform/core/ascii.h"

namespace orvex::tvsconv {
namespace {

bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '!' || c == '_';
}

// Moves every entry one place back in its history and leaves the current one empty.
void Shift(std::array<std::string, 3>& history) {
    history[2] = std::move(history[1]);
    history[1] = std::move(history[0]);
    history[0].clear();
}

}  // namespace

void TavisReader::SkipToWord() {
    do {
        Advance();
    } while (!atWordChar_ && !atEnd_);
}

void TavisReader::Advance() {
    if (next_ >= text_.size()) {
        atEnd_ = true;
        current_ = ' ';
        atWordChar_ = false;
        return;
    }
    auto c = static_cast<unsigned char>(text_[next_++]);
    if (c == '"') {
        // A comment runs to the end of its line. The line feed stays, so that the words before and
        // after the comment remain two words.
        const std::size_t lineEnd = text_.find('\n', next_);
        if (lineEnd == std::string_view::npos) {
            next_ = text_.size();
            Advance();
            return;
        }
        next_ = lineEnd + 1;
        c = '\n';
    }
    if (c > '~' || (c < ' ' && c != '\n' && c != '\f' && c != '\r')) c = ' ';
    c = static_cast<unsigned char>(platform::UpperAscii(static_cast<char>(c)));
    current_ = static_cast<char>(c);
    atWordChar_ = IsWordChar(current_);
}

void TavisReader::ReadWord() {
    Shift(words_);
    while (atWordChar_ && !atEnd_) {
        words_[0] += current_;
        Advance();
    }
}

void TavisReader::ReadSeparator() {
    Shift(separators_);
    sawEquals_ = false;
    std::string& separator = separators_[0];
    while (!atWordChar_ && !atEnd_) {
        if (current_ != ' ' || separator.empty() || separator.back() != ' ') separator += current_;
        if (current_ == '=') sawEquals_ = true;
        Advance();
    }
}

void TavisReader::DropPrevious() {
    words_[1] = words_[2];
    separators_[1] = separators_[2];
}

}  // namespace orvex::tvsconv
