// Saved images, framed boxes, text boxes and labels.
#include "common/graphics/boxes.h"

#include <algorithm>

namespace orvex::common {

using platform::FillPattern;
using platform::HorizontalJustify;
using platform::Rect;
using platform::VerticalJustify;

void SaveImage(Ui& ui, SavedImage& slot, Rect rect) {
    HiddenMouse hidden(ui);
    slot.rect = {rect.x1 - 1, rect.y1 - 1, rect.x2 + 1, rect.y2 + 1};
    slot.image = ui.graphics.GetImage(slot.rect.x1, slot.rect.y1, slot.rect.x2, slot.rect.y2);
    slot.saved = true;
}

void RestoreImage(Ui& ui, SavedImage& slot) {
    if (!slot.saved) return;
    HiddenMouse hidden(ui);
    ui.graphics.PutImage(slot.image);
    slot.image = {};
    slot.saved = false;
}

void SaveUnder(Ui& ui, Rect rect) {
    SaveImage(ui, ui.saveUnder, rect);
}

void RestoreUnder(Ui& ui) {
    RestoreImage(ui, ui.saveUnder);
}

void SavePopupImage(Ui& ui, Rect rect) {
    SaveImage(ui, ui.popupImage, rect);
}

void RestorePopupImage(Ui& ui) {
    RestoreImage(ui, ui.popupImage);
}

void SaveDialogImage(Ui& ui, Rect rect) {
    SaveImage(ui, ui.dialogImage, rect);
}

void RestoreDialogImage(Ui& ui) {
    RestoreImage(ui, ui.dialogImage);
}

MenuBox OpenBox(Ui& ui, Rect rect) {
    SaveUnder(ui, rect);
    HiddenMouse hidden(ui);
    ui.graphics.Bar(rect.x1, rect.y1, rect.x2, rect.y2);
    return {rect};
}

bool MouseInBox(const Ui& ui, const MenuBox& box) {
    const auto& p = ui.mousePos;
    return box.rect.x1 < p.x && p.x < box.rect.x2 && box.rect.y1 < p.y && p.y < box.rect.y2;
}

void DrawDoubleFrame(Ui& ui, Rect rect) {
    auto& g = ui.graphics;
    int colour = g.Color();
    g.SetColor(ui.Colour(Role::FrameColour));
    g.Rectangle(rect.x1 - 1, rect.y1 - 1, rect.x2 + 1, rect.y2 + 1);
    g.Rectangle(rect.x1 + 2, rect.y1 + 2, rect.x2 - 2, rect.y2 - 2);
    g.SetColor(colour);
}

void DrawRoundButton(platform::Graphics& g, int x, int y, std::string_view caption, bool chosen,
                     RoundButtonColours colours) {
    g.SetFillStyle(FillPattern::Solid, colours.background);
    g.Bar(x - 1, y - 1, x + 81, y + 32);
    g.SetColor(colours.outline);
    constexpr int kRadius = 9;
    g.Arc(x + kRadius, y + kRadius, 90, 180, kRadius);
    g.Arc(x + kRadius, y + 22, 180, 270, kRadius);
    g.Arc(x + 71, y + 22, 270, 360, kRadius);
    g.Arc(x + 71, y + kRadius, 0, 90, kRadius);
    g.Line(x + kRadius, y, x + 71, y);
    g.Line(x + kRadius, y + 31, x + 71, y + 31);
    g.Line(x, y + kRadius, x, y + 22);
    g.Line(x + 80, y + kRadius, x + 80, y + 22);
    if (chosen) {
        g.SetFillStyle(FillPattern::Solid, colours.outline);
        g.FloodFill(x + 40, y + 4, colours.outline);
    }
    g.SetColor(chosen ? colours.background : colours.caption);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    g.OutTextXY(x + 40, y + 16, caption);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
}

TextBox ShowTextBox(Ui& ui, std::span<const std::string> lines, int centreX, int top, BoxSlot slot) {
    lines = lines.first(std::min(lines.size(), kTextBoxLines));
    std::size_t longest = 0;
    for (const auto& line : lines)
        longest = std::max(longest, std::min<std::size_t>(line.size(), 80));
    int half = 4 * static_cast<int>(longest) + 8;
    int count = static_cast<int>(lines.size());
    Rect box{centreX - half, top, centreX + half, top + 12 * count + 12};
    auto& g = ui.graphics;
    HiddenMouse hidden(ui);
    g.SetLineStyle(platform::LineStyle::Solid, 0, 1);
    g.SetFillStyle(FillPattern::Solid, ui.Colour(Role::AccentFill));
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    switch (slot) {
        case BoxSlot::SaveUnder:
            SaveUnder(ui, box);
            break;
        case BoxSlot::Popup:
            SavePopupImage(ui, box);
            break;
        case BoxSlot::Dialog:
            SaveDialogImage(ui, box);
            break;
    }
    g.Bar(box.x1, box.y1, box.x2, box.y2);
    DrawDoubleFrame(ui, box);
    g.SetColor(ui.Colour(Role::ScreenInk));
    for (int k = 0; k < count; ++k)
        g.OutTextXY(box.x1 + 8, top + 12 * k + 8,
                    std::string_view(lines[static_cast<std::size_t>(k)]).substr(0, 80));
    return {slot, true};
}

void CloseTextBox(Ui& ui, TextBox& box) {
    if (!box.shown) return;
    switch (box.slot) {
        case BoxSlot::SaveUnder:
            RestoreUnder(ui);
            break;
        case BoxSlot::Popup:
            RestorePopupImage(ui);
            break;
        case BoxSlot::Dialog:
            RestoreDialogImage(ui);
            break;
    }
    box.shown = false;
}

void DrawCentredLabel(Ui& ui, int x, int y, std::string_view text, int fillColour) {
    auto& g = ui.graphics;
    int half = static_cast<int>(text.size()) * ui.charWidth / 2;
    HiddenMouse hidden(ui);
    g.SetFillStyle(FillPattern::Solid, fillColour);
    g.Bar(x - half, y, x + half, y + 8);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    g.SetColor(ui.Colour(Role::PanelFill));
    g.OutTextXY(x, y, text);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
}

void FillCharCell(Ui& ui, int x, int y) {
    ui.graphics.Bar(x, y, x + ui.charWidth, y + 8);
}

void FillFieldBar(Ui& ui, int x, int y, int width) {
    ui.graphics.Bar(x, y, x + width, y + 8);
}

}  // namespace orvex::common
