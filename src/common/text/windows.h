// Text windows of the full-screen text programs: the current window, frames with centred titles,
// fast cell output clipped to the window, saved cells, and the stack of overlapping windows that
// menus, dialogs and message boxes open and close.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mouse.h"
#include "platform/core/text_screen.h"

namespace orvex::text {

using platform::TextCell;

// Screen cells, 1-based and inclusive.
struct Rect {
    int left = 1, top = 1, right = 80, bottom = 25;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool Contains(int column, int row) const {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
    bool operator==(const Rect&) const = default;
};

// The window, its cursor (window-relative, from 1) and the text attribute.
struct WindowState {
    Rect window;
    int cursorX = 1, cursorY = 1;
    std::uint8_t attribute = 0x07;
    bool operator==(const WindowState&) const = default;
};

// Top-left, top, top-right, left, right, bottom-left, bottom, bottom-right (code page 437).
using FrameChars = std::array<std::uint8_t, 8>;
inline constexpr FrameChars kDoubleFrame{0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC};
inline constexpr FrameChars kSingleFrame{0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9};

// The attributes of one screen scheme, by role.
struct ColourScheme {
    std::uint8_t background, highlight, window, messageFrame, messageTitle, messageText, activeFrame,
        menuText, bar, listNormal, listHighlight, label;
    static ColourScheme For(bool colour);
};

// The window layer over the text screen. It owns the screen's window: programs that use it set the
// window only through it, so that it always knows the corners.
class TextWindows {
  public:
    TextWindows(platform::TextScreen& screen, platform::Mouse& mouse);

    platform::TextScreen& screen() { return screen_; }
    const Rect& Current() const { return window_; }
    // Sets the window (screen cells) and puts the cursor at its top-left corner.
    void SetWindow(const Rect& window);
    void WholeScreen();

    WindowState SaveState();
    void RestoreState(const WindowState& state);

    // Frames the window on its own outer cells, then shrinks it by one cell on every side.
    void FrameWindow(std::string_view title, const FrameChars& chars, std::uint8_t titleAttr,
                     std::uint8_t frameAttr);
    void UnframeWindow();
    // A framed box at a window-relative position; with fill, a box whose top is on screen row 4 is blanked.
    void DrawFrameBox(std::string_view title, const FrameChars& chars, std::uint8_t titleAttr,
                      std::uint8_t frameAttr, int column, int row, int width, int height, bool fill);

    // Window-relative output that never leaves the window: a start outside it writes nothing, a text
    // running past its right edge is cut.
    void FastWriteText(int column, int row, std::string_view text, std::uint8_t attr);
    void FastFillChar(int column, int row, int count, std::uint8_t character, std::uint8_t attr);
    void FastFillWindow(std::uint8_t character, std::uint8_t attr);
    std::vector<TextCell> SaveWindowCells();
    void RestoreWindowCells(const std::vector<TextCell>& cells);

    // Opens a window (screen cells) on top of the stack; a title attribute of 0 means no frame.
    void PushWindow(const Rect& area, std::string_view title, std::uint8_t titleAttr, std::uint8_t frameAttr);
    // Closes the top window: its cells and the window state from before it are back.
    void PopWindow();
    void RedrawTopFrame(bool active);
    int OpenWindows() const { return static_cast<int>(stack_.size()); }
    void ClearStack() { stack_.clear(); }

  private:
    struct Entry {
        WindowState before;
        Rect area;  // the cells the window covers, frame included
        std::string title;
        std::uint8_t titleAttr = 0, frameAttr = 0;
        std::vector<TextCell> cells;
    };

    platform::TextScreen& screen_;
    platform::Mouse& mouse_;
    Rect window_;
    std::vector<Entry> stack_;
};

}  // namespace orvex::text
