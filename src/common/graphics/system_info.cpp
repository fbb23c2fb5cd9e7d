#include "common/graphics/system_info.h"

#include <algorithm>

namespace orvex::common {
namespace {

constexpr int kWidth = 300;
constexpr std::size_t kLongDirectory = 21;     // longer directories take a second line
constexpr std::size_t kOwnLineDirectory = 36;  // what a directory on its own line may show at most
constexpr int kShadow = 4;
constexpr int kTitleAbove = 8;  // the title's bar stands on the top edge

void SaveSlot(Ui& ui, BoxSlot slot, platform::Rect rect) {
    switch (slot) {
        case BoxSlot::SaveUnder:
            SaveUnder(ui, rect);
            return;
        case BoxSlot::Popup:
            SavePopupImage(ui, rect);
            return;
        case BoxSlot::Dialog:
            SaveDialogImage(ui, rect);
            return;
    }
}

void RestoreSlot(Ui& ui, BoxSlot slot) {
    switch (slot) {
        case BoxSlot::SaveUnder:
            RestoreUnder(ui);
            return;
        case BoxSlot::Popup:
            RestorePopupImage(ui);
            return;
        case BoxSlot::Dialog:
            RestoreDialogImage(ui);
            return;
    }
}

}  // namespace

SystemInfoLayout LayOutSystemInfo(const SystemInfoPanel& panel, int charWidth) {
    const int x = panel.corner.x, y = panel.corner.y;
    const bool longDirectory = panel.directory.size() > kLongDirectory;
    const int h = longDirectory ? 48 : 38;
    SystemInfoLayout layout;
    layout.rect = {x, y, x + kWidth, y + h + panel.bottom};
    // Text ends before the inner line of the double frame, two pixels inside the edge.
    const int textEnd = layout.rect.x2 - 3;
    const auto put = [&](int dx, int dy, std::string text) {
        const int fits = std::max(0, (textEnd - (x + dx)) / std::max(1, charWidth));
        if (text.size() > static_cast<std::size_t>(fits)) text.resize(static_cast<std::size_t>(fits));
        layout.texts.push_back({x + dx, y + dy, std::move(text)});
    };
    put(8, 8, "ORVEX       : V2.71");
    const std::string& directory = panel.directory;
    if (panel.longDirectory == LongDirectory::Continued) {
        put(8, 28, "Directory   : " + directory.substr(0, kLongDirectory));
        if (longDirectory) put(16, 38, directory.substr(kLongDirectory));
    } else if (longDirectory) {
        put(8, 28, "Directory   :");
        put(16, 38, directory.substr(0, kOwnLineDirectory));
    } else {
        put(8, 28, "Directory   : " + directory);
    }
    for (std::size_t k = 0; k < panel.lines.size(); ++k)
        put(8, h + 10 * static_cast<int>(k), panel.lines[k]);
    return layout;
}

void ShowSystemInformation(Ui& ui, const SystemInfoPanel& panel) {
    const SystemInfoLayout layout = LayOutSystemInfo(panel, ui.charWidth);
    const platform::Rect& r = layout.rect;
    platform::Graphics& g = ui.graphics;
    HiddenMouse hidden(ui);
    const int shadow = panel.shadow ? kShadow : 0;
    const int panelFill = ui.Colour(Role::PanelFill);
    // The title and the shadow lie outside the panel: the kept image takes them in.
    SaveSlot(ui, panel.slot, {r.x1, r.y1 - kTitleAbove, r.x2 + shadow, r.y2 + shadow});
    if (panel.shadow) {
        g.SetFillStyle(platform::FillPattern::Solid, ui.Colour(Role::ScreenInk));
        g.Bar(r.x1 + kShadow, r.y1 + kShadow, r.x2 + kShadow, r.y2 + kShadow);
    }
    g.SetFillStyle(platform::FillPattern::Solid, panelFill);
    g.Bar(r.x1, r.y1, r.x2, r.y2);
    DrawDoubleFrame(ui, r);
    // On a monochrome screen the title's colour can be the panel's own; the title is then inverted.
    const int title = panel.titleColour == panelFill ? ui.Colour(Role::PanelText) : panel.titleColour;
    DrawCentredLabel(ui, r.x1 + kWidth / 2, r.y1 - 4, " System Information ", title);
    g.SetColor(ui.Colour(Role::PanelText));
    g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    for (const PanelText& text : layout.texts)
        g.OutTextXY(text.x, text.y, text.text);
    ui.ShowMouse();
    (void)WaitClickOrKey(ui, panel.menuBarEnds);
    ui.HideMouse();
    RestoreSlot(ui, panel.slot);
}

}  // namespace orvex::common
