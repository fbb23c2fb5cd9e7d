// The design source as the viewer over the waveform screen shows it: the text read once per design
// and split into lines, and the page of lines that the window shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace orvex::simulator {

// The widest line the viewer shows.
inline constexpr std::size_t kDsnLineWidth = 77;

class DsnText {
  public:
    // Reads the file and splits it into lines. False, with the text empty, when it cannot be read.
    [[nodiscard]] bool Load(platform::FileSystem& files, std::string_view name);
    // Takes a text already read.
    void SetText(std::string text);
    // Gives the memory back; the viewer then shows an empty window.
    void Free();
    bool Loaded() const { return loaded_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Line n (from 1), cut to the viewer's width; empty beyond the text.
    std::string Line(int n) const;

  private:
    std::string text_;
    // Each line's start and length in the text, without its line end.
    struct Span {
        std::size_t start, length;
    };
    std::vector<Span> lines_;
    bool loaded_ = false;
};

// The message for a design source that is not there.
std::string DsnMissingMessage(std::string_view name);

// Which lines the viewer's window shows, and how paging and resizing move them.
class DsnPage {
  public:
    static constexpr int kMinLines = 1, kMaxLines = 19, kDefaultLines = 10;

    // The page drawn down from the remembered line: the window's lines, or fewer at the text's end.
    void Layout(int lineCount);
    // False (a beep) when the page already shows the text's end or start.
    [[nodiscard]] bool PageDown(int lineCount);
    [[nodiscard]] bool PageUp(int lineCount);
    void SetWindowLines(int lines) { windowLines_ = lines; }

    int WindowLines() const { return windowLines_; }
    int Top() const { return top_; }
    int Bottom() const { return bottom_; }
    // The screen position (0 .. window lines - 1) of the first line shown; a page drawn upwards to
    // line 1 may leave the window's first positions empty.
    int FirstSlot() const { return firstSlot_; }

  private:
    int windowLines_ = kDefaultLines;
    int remembered_ = 1;
    int top_ = 1, bottom_ = 0, firstSlot_ = 0;
};

}  // namespace orvex::simulator
