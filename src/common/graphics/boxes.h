// Boxes over the screen: each keeps the pixels under it and puts them back when it closes. Images are
// sized by what they cover and clipped at the screen's edge, so a box of any size restores exactly.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/graphics/ui.h"

namespace orvex::common {

// Keeps the rectangle widened by one pixel on each side (the frames of boxes lie there).
void SaveImage(Ui& ui, SavedImage& slot, platform::Rect rect);
// Puts a kept image back and forgets it; nothing when none is kept.
void RestoreImage(Ui& ui, SavedImage& slot);

void SaveUnder(Ui& ui, platform::Rect rect);
void RestoreUnder(Ui& ui);
void SavePopupImage(Ui& ui, platform::Rect rect);
void RestorePopupImage(Ui& ui);
void SaveDialogImage(Ui& ui, platform::Rect rect);
void RestoreDialogImage(Ui& ui);

// An open box: the screen under it is kept in the save-under slot and it is filled in the current fill.
struct MenuBox {
    platform::Rect rect;
};
MenuBox OpenBox(Ui& ui, platform::Rect rect);
// Strictly inside.
bool MouseInBox(const Ui& ui, const MenuBox& box);

// Two rectangles in the frame colour: one pixel outside the rectangle and two pixels inside it.
void DrawDoubleFrame(Ui& ui, platform::Rect rect);

// A function button: 80 x 31 pixels with round corners at (x, y) on a bar of the background colour, its
// caption centred. A chosen button is filled with the outline colour and its caption written in the
// background colour.
struct RoundButtonColours {
    int background, outline, caption;
};
void DrawRoundButton(platform::Graphics& g, int x, int y, std::string_view caption, bool chosen,
                     RoundButtonColours colours);

// Where a box keeps the screen under it.
enum class BoxSlot { SaveUnder = 1, Popup = 2, Dialog = 3 };

struct TextBox {
    BoxSlot slot = BoxSlot::SaveUnder;
    bool shown = false;
};

inline constexpr std::size_t kTextBoxLines = 10;

// Up to ten lines in a framed box centred on x from y down, as wide as its longest line.
TextBox ShowTextBox(Ui& ui, std::span<const std::string> lines, int centreX, int top, BoxSlot slot);
// Closing a box that is not shown does nothing.
void CloseTextBox(Ui& ui, TextBox& box);

// A bar as wide as the text (in character cells) centred on x, the text on it in the panel colour.
void DrawCentredLabel(Ui& ui, int x, int y, std::string_view text, int fillColour);
// A bar one character cell wide, and one of a given width, both one cell high, in the current fill.
void FillCharCell(Ui& ui, int x, int y);
void FillFieldBar(Ui& ui, int x, int y, int width);

}  // namespace orvex::common
