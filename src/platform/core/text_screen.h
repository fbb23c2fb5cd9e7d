// The text-mode screen: 80 columns of character-and-attribute cells in 25, 43 or 50 rows, written
// directly or through a window that wraps and scrolls. Positions given to the window routines are
// 1-based and relative to the window, as the programs' screens were laid out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/session.h"

namespace orvex::platform {

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;  // low nibble foreground, bits 4-6 background, bit 7 blink
    bool operator==(const TextCell&) const = default;
};

struct SavedTextMode {
    std::uint8_t attribute = 0x07;
    int rows = 25;
};

class TextScreen {
  public:
    explicit TextScreen(Session& session) : session_(session) {}

    static constexpr int kColumns = 80;
    int Rows();
    // 25, 43 or 50 rows; clears the screen and resets the window, as a mode switch does.
    void SetRows(int rows);
    bool Monochrome();
    void SetMonochrome(bool monochrome);
    SavedTextMode SaveMode();
    void RestoreMode(const SavedTextMode& saved);

    // Direct access to the cells; column and row from 1. Outside the screen a read gives a blank and
    // a write does nothing.
    TextCell Read(int column, int row);
    void Write(int column, int row, TextCell cell);
    void WriteText(int column, int row, std::string_view text, std::uint8_t attribute);

    // The window and its cursor.
    void Window(int left, int top, int right, int bottom);
    void GotoXY(int x, int y);
    int WhereX();
    int WhereY();
    void ClrScr();
    void ClrEol();
    void InsLine();
    void DelLine();
    // Writes at the cursor with the current attribute: wraps at the window's edge, scrolls at its
    // foot; BEL sounds, BS steps back, CR and LF move the cursor.
    void Print(std::string_view text);
    std::uint8_t TextAttr();
    void SetTextAttr(std::uint8_t attribute);
    void TextColor(int color);
    void TextBackground(int color);

    // Scrolls the region (1-based, inclusive) up by `lines` (down when negative), filling with blanks
    // of the attribute; 0 lines clears the region.
    void ScrollRegion(int left, int top, int right, int bottom, int lines, std::uint8_t attribute);

    void SetCursorVisible(bool visible);
    bool CursorVisible();
    // The cursor as an absolute position, column and row from 1.
    void SetCursor(int column, int row);

    // The visible text, one line a row without trailing blanks; code page 437 bytes.
    std::string Text();

  private:
    Session& session_;
};

}  // namespace orvex::platform
