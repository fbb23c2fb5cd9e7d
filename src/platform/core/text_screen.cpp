/*
 * Carries out text-screen operations on the session's shared text state, under the session's lock.
 * Public positions count from 1, while the stored window and cursor count from 0 with inclusive
 * edges, so methods convert on the way in and out. Changes to cells, cursor or window end in
 * Touch, which tells waiters that there is something new to show. Clearing, line insertion, line
 * deletion and the line feeds of Print all go through Scroll, which trusts its caller to pass a
 * region inside the screen.
 */
#include "platform/core/text_screen.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/screen_text.h"

namespace orvex::platform {
namespace {

using detail::SharedText;

// Rows lie one after another, each kTextColumns cells wide whatever the row count: with 80
// columns, x 5 and y 2 give cell 165. Nothing is checked here, so x and y must already be in
// range.
detail::SharedCell& CellAt(SharedText& text, int x, int y) {
    return text.cells[static_cast<std::size_t>(y) * detail::kTextColumns + static_cast<std::size_t>(x)];
}

// Takes the caller's Access, so the lock is still held. The serial goes up before the
// notification, so a woken waiter finds the new number.
void Touch(Session::Access& access) {
    ++access->screenSerial;
    access.Notify();
}

// Scrolls the 0-based inclusive region; positive lines move the text up.
void Scroll(SharedText& text, int left, int top, int right, int bottom, int lines, std::uint8_t attribute) {
    int height = bottom - top + 1;
    // A shift of the full height or more leaves no old row in view, so it is the same as clearing.
    // For rows 5 to 9 the height is 5, and 0, 5 and -5 all blank the region.
    if (lines == 0 || lines >= height || lines <= -height) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                CellAt(text, x, y) = {' ', attribute};
        return;
    }
    // Moving up must run from the top, so that each row is read before it is overwritten. With
    // rows 0 to 4 and 2 lines, row 0 takes row 2, row 2 takes row 4, and rows 3 and 4 become
    // blank.
    if (lines > 0) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                CellAt(text, x, y) =
                    y + lines <= bottom ? CellAt(text, x, y + lines) : detail::SharedCell{' ', attribute};
    } else {
        // Moving down runs from the bottom for the same reason; `lines` is negative, so y + lines
        // is a row above. With -1, row 4 takes row 3 and the top row becomes blank.
        for (int y = bottom; y >= top; --y)
            for (int x = left; x <= right; ++x)
                CellAt(text, x, y) =
                    y + lines >= top ? CellAt(text, x, y + lines) : detail::SharedCell{' ', attribute};
    }
}

// Each edge is clamped on its own, so a reversed region can stay reversed; the caller has to test
// for that.
void Clip(SharedText& text, int& left, int& top, int& right, int& bottom) {
    left = std::clamp(left, 0, detail::kTextColumns - 1);
    right = std::clamp(right, 0, detail::kTextColumns - 1);
    top = std::clamp(top, 0, text.rows - 1);
    bottom = std::clamp(bottom, 0, text.rows - 1);
}

}  // namespace

int TextScreen::Rows() {
    return session_.Lock()->text.rows;
}

void TextScreen::SetRows(int rows) {
    // Any other count falls back to 25 rows.
    if (rows != 25 && rows != 43 && rows != 50) rows = 25;
    auto access = session_.Lock();
    auto& text = access->text;
    text.rows = static_cast<std::uint8_t>(rows);
    // The old window and cursor could lie below the last row of a smaller mode, so both start
    // again with the whole screen.
    text.window = {0, 0, detail::kTextColumns - 1, static_cast<std::int16_t>(rows - 1)};
    text.cursorX = text.cursorY = 0;
    for (auto& cell : text.cells)
        cell = {' ', 0x07};
    // The mouse counts 8 units a text row: 25 rows give a largest y of 199, 50 rows give 399.
    access->mouse.maxY = static_cast<std::int16_t>(rows * 8 - 1);
    Touch(access);
}

bool TextScreen::Monochrome() {
    return session_.Lock()->text.monochrome != 0;
}

void TextScreen::SetMonochrome(bool monochrome) {
    auto access = session_.Lock();
    access->text.monochrome = monochrome ? 1 : 0;
    Touch(access);
}

SavedTextMode TextScreen::SaveMode() {
    auto access = session_.Lock();
    return {access->text.attribute, access->text.rows};
}

// Brings back the row count and attribute but not the text: SetRows blanks the cells even when the
// count is unchanged. The lock is taken once for each call, not held across both.
void TextScreen::RestoreMode(const SavedTextMode& saved) {
    SetRows(saved.rows);
    SetTextAttr(saved.attribute);
}

TextCell TextScreen::Read(int column, int row) {
    auto access = session_.Lock();
    auto& text = access->text;
    if (column < 1 || column > detail::kTextColumns || row < 1 || row > text.rows) return {};
    auto cell = CellAt(text, column - 1, row - 1);
    return {cell.character, cell.attribute};
}

void TextScreen::Write(int column, int row, TextCell cell) {
    auto access = session_.Lock();
    auto& text = access->text;
    if (column < 1 || column > detail::kTextColumns || row < 1 || row > text.rows) return;
    CellAt(text, column - 1, row - 1) = {cell.character, cell.attribute};
    Touch(access);
}

void TextScreen::WriteText(int column, int row, std::string_view characters, std::uint8_t attribute) {
    auto access = session_.Lock();
    auto& text = access->text;
    // A row off the screen drops the whole text, while columns are checked one character at a
    // time. Nothing wraps, and control codes are stored as cells.
    if (row < 1 || row > text.rows) return;
    for (char c : characters) {
        if (column >= 1 && column <= detail::kTextColumns)
            CellAt(text, column - 1, row - 1) = {static_cast<std::uint8_t>(c), attribute};
        // Counts skipped characters too, so text starting left of the screen keeps its place:
        // "ABCD" at column -1 shows "CD" from column 1.
        ++column;
    }
    Touch(access);
}

void TextScreen::Window(int left, int top, int right, int bottom) {
    auto access = session_.Lock();
    auto& text = access->text;
    // A window that does not fit is refused, as the PC's was.
    if (left < 1 || top < 1 || left > right || top > bottom || right > detail::kTextColumns ||
        bottom > text.rows)
        return;
    text.window = {static_cast<std::int16_t>(left - 1), static_cast<std::int16_t>(top - 1),
                   static_cast<std::int16_t>(right - 1), static_cast<std::int16_t>(bottom - 1)};
    // A new window puts the cursor in its top left corner but leaves the cells as they are.
    text.cursorX = text.window.left;
    text.cursorY = text.window.top;
    Touch(access);
}

void TextScreen::GotoXY(int x, int y) {
    auto access = session_.Lock();
    auto& text = access->text;
    int column = text.window.left + x - 1;
    int row = text.window.top + y - 1;
    // A target outside the window leaves the cursor where it was; it is not clamped as in
    // SetCursor.
    if (x < 1 || y < 1 || column > text.window.right || row > text.window.bottom) return;
    text.cursorX = static_cast<std::int16_t>(column);
    text.cursorY = static_cast<std::int16_t>(row);
    Touch(access);
}

int TextScreen::WhereX() {
    auto access = session_.Lock();
    // SetCursor ignores the window, so the result can fall outside it: stored column 0 with a
    // window starting at stored column 9 gives -8.
    return access->text.cursorX - access->text.window.left + 1;
}

int TextScreen::WhereY() {
    auto access = session_.Lock();
    return access->text.cursorY - access->text.window.top + 1;
}

void TextScreen::ClrScr() {
    auto access = session_.Lock();
    auto& text = access->text;
    auto& w = text.window;
    // Zero lines makes Scroll blank the whole window.
    Scroll(text, w.left, w.top, w.right, w.bottom, 0, text.attribute);
    text.cursorX = w.left;
    text.cursorY = w.top;
    Touch(access);
}

void TextScreen::ClrEol() {
    auto access = session_.Lock();
    auto& text = access->text;
    for (int x = text.cursorX; x <= text.window.right; ++x)
        CellAt(text, x, text.cursorY) = {' ', text.attribute};
    Touch(access);
}

void TextScreen::InsLine() {
    auto access = session_.Lock();
    auto& text = access->text;
    // The region starts at the cursor's row, so the lines above stay. The window's last line is
    // lost, and the cursor does not move.
    Scroll(text, text.window.left, text.cursorY, text.window.right, text.window.bottom, -1, text.attribute);
    Touch(access);
}

void TextScreen::DelLine() {
    auto access = session_.Lock();
    auto& text = access->text;
    // The lines below the cursor move up over its row, and a blank one enters at the window's
    // foot.
    Scroll(text, text.window.left, text.cursorY, text.window.right, text.window.bottom, 1, text.attribute);
    Touch(access);
}

void TextScreen::Print(std::string_view characters) {
    // The beep waits until the block below has released the lock. Several BELs in one text sound
    // once.
    bool bell = false;
    {
        auto access = session_.Lock();
        auto& text = access->text;
        auto& w = text.window;
        // Moves down without changing the column; only '\r' and the wrap return to the left edge.
        // On the last row the text scrolls and the cursor stays.
        auto lineFeed = [&] {
            if (text.cursorY < w.bottom) {
                ++text.cursorY;
            } else {
                Scroll(text, w.left, w.top, w.right, w.bottom, 1, text.attribute);
            }
        };
        for (char c : characters) {
            switch (c) {
                case '\a':
                    bell = true;
                    break;
                case '\b':
                    // Steps back without erasing, and stops at the left edge instead of going up a
                    // row.
                    if (text.cursorX > w.left) --text.cursorX;
                    break;
                case '\r':
                    text.cursorX = w.left;
                    break;
                case '\n':
                    lineFeed();
                    break;
                default:
                    CellAt(text, text.cursorX, text.cursorY) = {static_cast<std::uint8_t>(c), text.attribute};
                    if (text.cursorX < w.right) {
                        ++text.cursorX;
                    } else {
                        // The wrap comes right after the last column is filled, not before the
                        // next character, so writing the bottom right cell scrolls the window at
                        // once.
                        text.cursorX = w.left;
                        lineFeed();
                    }
            }
        }
        Touch(access);
    }
    if (bell) Clock(session_).Beep();
}

std::uint8_t TextScreen::TextAttr() {
    return session_.Lock()->text.attribute;
}

// Changes only what later writes use. No cell on show changes, so there is no Touch.
void TextScreen::SetTextAttr(std::uint8_t attribute) {
    session_.Lock()->text.attribute = attribute;
}

// Keeps the background and sets blink anew each time: attribute 0x1F with colour 20 becomes 0x94,
// and colour 4 after that gives 0x14.
void TextScreen::TextColor(int color) {
    auto access = session_.Lock();
    auto& attribute = access->text.attribute;
    // Colours 16 and up blink, as on the PC.
    attribute = static_cast<std::uint8_t>((attribute & 0x70) | (color & 0x0F) | ((color & 0x10) ? 0x80 : 0));
}

void TextScreen::TextBackground(int color) {
    auto access = session_.Lock();
    auto& attribute = access->text.attribute;
    // Keeps the blink bit and the foreground. Only the low three bits of the colour count, so 1
    // and 9 both turn 0x07 into 0x17.
    attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((color & 0x07) << 4));
}

void TextScreen::ScrollRegion(int left, int top, int right, int bottom, int lines, std::uint8_t attribute) {
    auto access = session_.Lock();
    auto& text = access->text;
    int l = left - 1, t = top - 1, r = right - 1, b = bottom - 1;
    Clip(text, l, t, r, b);
    // Tested after clipping, since a reversed region would otherwise reach Scroll with a wrong
    // height.
    if (l > r || t > b) return;
    Scroll(text, l, t, r, b, lines, attribute);
    Touch(access);
}

void TextScreen::SetCursorVisible(bool visible) {
    auto access = session_.Lock();
    access->text.cursorVisible = visible ? 1 : 0;
    Touch(access);
}

bool TextScreen::CursorVisible() {
    return session_.Lock()->text.cursorVisible != 0;
}

void TextScreen::SetCursor(int column, int row) {
    auto access = session_.Lock();
    auto& text = access->text;
    // Clamped to the whole screen, not to the window.
    text.cursorX = static_cast<std::int16_t>(std::clamp(column - 1, 0, detail::kTextColumns - 1));
    text.cursorY = static_cast<std::int16_t>(std::clamp(row - 1, 0, text.rows - 1));
    Touch(access);
}

std::string TextScreen::Text() {
    auto access = session_.Lock();
    return detail::ScreenText(*access);
}

}  // namespace orvex::platform
