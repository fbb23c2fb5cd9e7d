// The Document screen: a window in which the user chooses what to print and how. Its 22 items (mode
// buttons, graphics pages, cells, global cells, text files, Options, Print and the printer box), their
// places, the rules by which a click changes the selection, and the drawing of it all.
#pragma once

#include <array>
#include <string>

#include "common/graphics/ui.h"
#include "documenter/settings/settings.h"

namespace orvex::documenter {

namespace item {
inline constexpr int kBatch = 1;
inline constexpr int kSingle = 2;
inline constexpr int kPinBlock = 3;
inline constexpr int kWaveAll = 4;
inline constexpr int kWaveSelect = 5;
inline constexpr int kWaveScreen = 6;
inline constexpr int kPackage = 7;
inline constexpr int kCellsAll = 8;  // 8..13: all, used, selected cells, with and without equations
inline constexpr int kCellsSelect = 12;
inline constexpr int kCellsLast = 13;
inline constexpr int kCellScreen = 14;
inline constexpr int kGlobalWith = 15;
inline constexpr int kGlobalWithout = 16;
inline constexpr int kSource = 17;
inline constexpr int kReduced = 18;
inline constexpr int kJedec = 19;
inline constexpr int kOptions = 20;
inline constexpr int kPrint = 21;
inline constexpr int kPrinterBox = 22;
inline constexpr int kCount = 22;
}  // namespace item

// What the screen shows beside the selection.
struct DocView {
    bool hasGlobalCells = true;
    bool packageView = true;
    int deviceNumber = 1;
    std::string designName;
    std::string cfgName;
    bool designExists = false;
    bool cfgExists = false;
    std::string printerText;  // "Epson, LPT1" or "PostScript, D.PN1"
};

// Applies a click on an item to the selection. True when it changed anything.
bool ApplyItemClick(PrintSelections& selections, int item, const DocView& view);

// The items a click may hit on the screen of a device.
bool ItemShown(int item, const DocView& view);

class DocScreen {
  public:
    explicit DocScreen(common::Ui& ui) : ui_(ui) { ComputeLayout(); }

    void ComputeLayout();
    void Draw(const PrintSelections& selections, const DocView& view, bool innerOnly);
    void DrawFileNames(const DocView& view, bool clear);
    void DrawPrinterBox(const DocView& view);
    // Every item box painted as the selection has it.
    void ShowSelections(const PrintSelections& selections, const DocView& view);

    // The item under a point, 0 for none.
    int ItemAt(int x, int y, const DocView& view) const;
    platform::Rect ItemRect(int i) const { return rects_[static_cast<std::size_t>(i)]; }
    platform::Rect Window() const { return window_; }

  private:
    void DrawLabels(const DocView& view);
    void DrawDeviceItems(const DocView& view);
    void DrawEquationHeading(int first);
    void DrawModeButtons(bool batch);
    void DrawRoundButton(int i, const std::string& caption, bool filled);
    void PaintItemBox(int i, bool on);
    void Label(int x, int y, const std::string& text);

    common::Ui& ui_;
    platform::Rect window_;
    int cA_ = 0, cB_ = 0, cC_ = 0, rMode_ = 0, rGraph_ = 0, rText_ = 0, rBottom_ = 0;
    std::array<platform::Rect, item::kCount + 1> rects_{};
};

}  // namespace orvex::documenter
