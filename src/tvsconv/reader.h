// The word reader of TAVIS sources: cuts the text into words and the separators between them,
// keeping the last three of each, as every pass of the converter walks the source a pair at a time.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvex::tvsconv {

class TavisReader {
  public:
    // The text is a decoded source: lines end in a line feed and a ^Z has already ended it.
    explicit TavisReader(std::string_view text) : text_(text) {}

    // Reads characters until one of them can start a word; the passes begin here.
    void SkipToWord();

    // Reads the next character, dropping comments and mapping control and high characters to blanks.
    void Advance();

    // The next word: the run of word characters from the current one on (empty when there is none).
    void ReadWord();

    // The next separator: the run of other characters, with blank runs cut to one blank.
    void ReadSeparator();

    // A word and the separator after it: the step by which every pass moves on.
    void ReadPair() {
        ReadWord();
        ReadSeparator();
    }

    // Takes the latest word and separator back out of the history, so that the ones before them
    // become the previous ones again. A keyword that stands between two equations leaves so.
    void DropPrevious();

    char Current() const { return current_; }
    bool AtEnd() const { return atEnd_; }

    // True when the separator read last held an '='.
    bool SawEquals() const { return sawEquals_; }

    const std::string& Word() const { return words_[0]; }
    const std::string& PreviousWord() const { return words_[1]; }
    const std::string& WordBefore() const { return words_[2]; }
    const std::string& Separator() const { return separators_[0]; }
    const std::string& PreviousSeparator() const { return separators_[1]; }

  private:
    std::string_view text_;
    std::size_t next_ = 0;
    char current_ = ' ';
    bool atWordChar_ = false;
    bool atEnd_ = false;
    bool sawEquals_ = false;
    // Index 0 is the current entry, 1 the previous one, 2 the one before that.
    std::array<std::string, 3> words_;
    std::array<std::string, 3> separators_;
};

}  // namespace orvex::tvsconv
