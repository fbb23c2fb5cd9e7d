// Text windows: frames, clipped cell output and the window stack.
#include "common/text/windows.h"

#include <algorithm>

namespace orvex::text {
namespace {

constexpr std::size_t kMaxTitle = 63;

// A length of zero or less must be caught before the cast, where -1 would turn into a huge size
// and let the whole text through. The result is a view of the caller's text.
std::string_view Cut(std::string_view text, int length) {
    if (length <= 0) return {};
    return text.substr(0, std::min(text.size(), static_cast<std::size_t>(length)));
}

}  // namespace

// The values go by position into the fields of ColourScheme, so the order there and here must
// match. In each byte the low digit is the foreground and the high one the background: 0x1E is
// yellow on blue.
ColourScheme ColourScheme::For(bool colour) {
    if (colour) return {0x71, 0x3F, 0x1B, 0x3B, 0x31, 0x31, 0x1E, 0x17, 0x1F, 0x1E, 0x3F, 0x13};
    return {0x0F, 0x70, 0x07, 0x0F, 0x70, 0x07, 0x0F, 0x07, 0x70, 0x07, 0x70, 0x0F};
}

TextWindows::TextWindows(platform::TextScreen& screen, platform::Mouse& mouse)
    : screen_(screen), mouse_(mouse) {
    window_ = {1, 1, platform::TextScreen::kColumns, screen_.Rows()};
}

// Clamping comes first, so {70, 5, 90, 8} on 80 columns gets the right edge 80. A rectangle still
// inverted after that changes nothing, neither the window nor the cursor.
void TextWindows::SetWindow(const Rect& window) {
    Rect clipped{std::clamp(window.left, 1, platform::TextScreen::kColumns),
                 std::clamp(window.top, 1, screen_.Rows()),
                 std::clamp(window.right, 1, platform::TextScreen::kColumns),
                 std::clamp(window.bottom, 1, screen_.Rows())};
    if (clipped.right < clipped.left || clipped.bottom < clipped.top) return;
    window_ = clipped;
    screen_.Window(window_.left, window_.top, window_.right, window_.bottom);
}

void TextWindows::WholeScreen() {
    SetWindow({1, 1, platform::TextScreen::kColumns, screen_.Rows()});
}

WindowState TextWindows::SaveState() {
    return {window_, screen_.WhereX(), screen_.WhereY(), screen_.TextAttr()};
}

void TextWindows::RestoreState(const WindowState& state) {
    // Setting the window moves the cursor to its corner, so the saved position has to be applied
    // afterwards.
    SetWindow(state.window);
    screen_.GotoXY(state.cursorX, state.cursorY);
    screen_.SetTextAttr(state.attribute);
}

void TextWindows::FrameWindow(std::string_view title, const FrameChars& chars, std::uint8_t titleAttr,
                              std::uint8_t frameAttr) {
    int w = window_.Width(), h = window_.Height();
    auto put = [&](int x, int y, std::uint8_t c) {
        screen_.Write(window_.left + x - 1, window_.top + y - 1, {c, frameAttr});
    };
    put(1, 1, chars[0]);
    for (int x = 2; x < w; ++x)
        put(x, 1, chars[1]);
    put(w, 1, chars[2]);
    for (int y = 2; y < h; ++y) {
        put(1, y, chars[3]);
        put(w, y, chars[4]);
    }
    put(1, h, chars[5]);
    for (int x = 2; x < w; ++x)
        put(x, h, chars[6]);
    put(w, h, chars[7]);
    // The second cut keeps the corners free. A 6-letter title in a 20-cell frame starts 7 cells
    // right of the left edge and leaves 7 cells on either side.
    auto shown = Cut(Cut(title, kMaxTitle), w - 2);
    if (!shown.empty())
        screen_.WriteText(window_.left + (w - static_cast<int>(shown.size())) / 2, window_.top, shown,
                          titleAttr);
    // window_ shrinks even if nothing is left inside, so that UnframeWindow can undo it: {10, 10,
    // 11, 11} becomes {11, 11, 10, 10} and grows back. The screen itself is not given such an
    // empty window.
    window_ = {window_.left + 1, window_.top + 1, window_.right - 1, window_.bottom - 1};
    if (window_.right >= window_.left && window_.bottom >= window_.top)
        screen_.Window(window_.left, window_.top, window_.right, window_.bottom);
}

void TextWindows::UnframeWindow() {
    SetWindow({window_.left - 1, window_.top - 1, window_.right + 1, window_.bottom + 1});
}

// Unlike FrameWindow, this leaves the current window alone and draws through the clipped writers.
// Below 2 by 2 there is no place for the corners.
void TextWindows::DrawFrameBox(std::string_view title, const FrameChars& chars, std::uint8_t titleAttr,
                               std::uint8_t frameAttr, int column, int row, int width, int height,
                               bool fill) {
    if (width < 2 || height < 2) return;
    std::string edge(static_cast<std::size_t>(width - 2), static_cast<char>(chars[1]));
    std::string bottom(static_cast<std::size_t>(width - 2), static_cast<char>(chars[6]));
    FastFillChar(column, row, 1, chars[0], frameAttr);
    FastWriteText(column + 1, row, edge, frameAttr);
    FastFillChar(column + width - 1, row, 1, chars[2], frameAttr);
    // row is relative to the window, but the test is on the screen row: with the window's top at
    // 2, a box at row 3 is blanked.
    bool blank = fill && row - 1 + window_.top == 4;
    for (int y = row + 1; y <= row + height - 2; ++y) {
        FastFillChar(column, y, 1, chars[3], frameAttr);
        if (blank) FastFillChar(column + 1, y, width - 2, ' ', frameAttr);
        FastFillChar(column + width - 1, y, 1, chars[4], frameAttr);
    }
    int last = row + height - 1;
    FastFillChar(column, last, 1, chars[5], frameAttr);
    FastWriteText(column + 1, last, bottom, frameAttr);
    FastFillChar(column + width - 1, last, 1, chars[7], frameAttr);
    auto shown = Cut(Cut(title, kMaxTitle), width - 2);
    if (!shown.empty())
        FastWriteText(column + (width - static_cast<int>(shown.size())) / 2, row, shown, titleAttr);
}

// Once the start is known to lie inside, at least one cell is left, so count cannot wrap: from x =
// 75 with the right edge at 80, six characters fit.
void TextWindows::FastWriteText(int column, int row, std::string_view text, std::uint8_t attr) {
    int x = column - 1 + window_.left, y = row - 1 + window_.top;
    if (column < 1 || row < 1 || x > window_.right || y > window_.bottom || text.empty()) return;
    auto count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(window_.right - x + 1));
    screen_.WriteText(x, y, text.substr(0, count), attr);
}

void TextWindows::FastFillChar(int column, int row, int count, std::uint8_t character, std::uint8_t attr) {
    if (count <= 0) return;
    FastWriteText(column, row, std::string(static_cast<std::size_t>(count), static_cast<char>(character)),
                  attr);
}

void TextWindows::FastFillWindow(std::uint8_t character, std::uint8_t attr) {
    for (int y = window_.top; y <= window_.bottom; ++y)
        for (int x = window_.left; x <= window_.right; ++x)
            screen_.Write(x, y, {character, attr});
}

std::vector<TextCell> TextWindows::SaveWindowCells() {
    std::vector<TextCell> cells;
    cells.reserve(static_cast<std::size_t>(window_.Width()) * static_cast<std::size_t>(window_.Height()));
    for (int y = window_.top; y <= window_.bottom; ++y)
        for (int x = window_.left; x <= window_.right; ++x)
            cells.push_back(screen_.Read(x, y));
    return cells;
}

void TextWindows::RestoreWindowCells(const std::vector<TextCell>& cells) {
    std::size_t i = 0;
    for (int y = window_.top; y <= window_.bottom; ++y)
        for (int x = window_.left; x <= window_.right && i < cells.size(); ++x)
            screen_.Write(x, y, cells[i++]);
}

// The order matters. A framed window on top turns to a single frame first, which also makes its
// inside the saved window. The cells are read after the new area is set and before its frame is
// drawn, so they hold what lies beneath.
void TextWindows::PushWindow(const Rect& area, std::string_view title, std::uint8_t titleAttr,
                             std::uint8_t frameAttr) {
    mouse_.Hide();
    RedrawTopFrame(false);
    Entry entry{SaveState(), area, std::string(Cut(title, kMaxTitle)), titleAttr, frameAttr, {}};
    SetWindow(area);
    // Keeps the clipped rectangle, since PopWindow must set the very window the cells were read
    // from.
    entry.area = window_;
    entry.cells = SaveWindowCells();
    if (titleAttr != 0) FrameWindow(entry.title, kDoubleFrame, titleAttr, frameAttr);
    stack_.push_back(std::move(entry));
    mouse_.Show();
}

// Undoes PushWindow backwards: the cells, then window, cursor and attribute, then the double frame
// of the window now on top. With an empty stack it changes no cells.
void TextWindows::PopWindow() {
    mouse_.Hide();
    if (!stack_.empty()) {
        SetWindow(stack_.back().area);
        RestoreWindowCells(stack_.back().cells);
        RestoreState(stack_.back().before);
        stack_.pop_back();
        RedrawTopFrame(true);
    }
    mouse_.Show();
}

// Setting the window moves the cursor, so x and y are kept; they are relative to the inside and go
// back only after FrameWindow has shrunk the window again.
void TextWindows::RedrawTopFrame(bool active) {
    if (stack_.empty() || stack_.back().titleAttr == 0) return;
    const auto& top = stack_.back();
    int x = screen_.WhereX(), y = screen_.WhereY();
    SetWindow(top.area);
    if (active)
        FrameWindow(top.title, kDoubleFrame, top.titleAttr, top.frameAttr);
    else
        FrameWindow(top.title, kSingleFrame, top.frameAttr, top.frameAttr);
    screen_.GotoXY(x, y);
}

}  // namespace orvex::text
