// The Document screen; see doc_screen.h.
#include "documenter/screens/doc_screen.h"

#include <cmath>

#include "common/graphics/boxes.h"
#include "common/screen/scale.h"
#include "documenter/screens/doc_ui.h"
#include "documenter/screens/layout.h"

namespace orvex::documenter {
namespace {

using platform::FillPattern;
using platform::HorizontalJustify;
using platform::Rect;
using platform::VerticalJustify;

// Accepts items 3 to 5, 7 to 13 and 15 to 19. The mode buttons, the two screen openers, Options,
// Print and the printer box are left out because they have no box to fill. ApplyItemClick and
// ShowSelections both ask here, so the boxes that react to a click are the same ones that get
// painted.
bool IsBoxItem(int i) {
    return (i >= item::kPinBlock && i <= item::kWaveSelect) || i == item::kPackage ||
           (i >= item::kCellsAll && i <= item::kCellsLast) || i == item::kGlobalWith ||
           i == item::kGlobalWithout || (i >= item::kSource && i <= item::kJedec);
}

// A radio group: a second click on the chosen item clears the group.
bool Radio(std::uint8_t& choice, int i) {
    // Zero stands for no choice, which works because item numbers start at 1. With 8 chosen, a
    // click on 9 stores 9, and another click on 9 stores 0.
    choice = choice == i ? 0 : static_cast<std::uint8_t>(i);
    return true;
}

// The result is constant because a flip is always a change; it lets ApplyItemClick return the call
// directly.
bool Toggle(bool& flag) {
    flag = !flag;
    return true;
}

// Whether the selection fills an item's box.
bool Filled(const PrintSelections& s, int i) {
    // Single mode compares with one number, so at most one box is filled. The batch choices are
    // not consulted here but remain stored.
    if (!s.batchMode) return s.singleItem == i;
    switch (i) {
        case item::kPinBlock:
            return s.pinBlock;
        case item::kPackage:
            return s.package;
        case item::kSource:
            return s.source;
        case item::kReduced:
            return s.reduced;
        case item::kJedec:
            return s.jedec;
        // The waveform, cell and global groups use separate item numbers, 4 to 5, 8 to 13 and 15
        // to 16. One item can therefore be compared with all three fields without matching the
        // wrong group.
        default:
            return s.waveform == i || s.cells == i || s.global == i;
    }
}

}  // namespace

// The device-dependent items must be tested before the general range, which would otherwise accept
// them. Item 15 is refused on a device without global cells, and 0 and 23 are refused by the
// range. Hit testing, clicks and box painting all use this answer.
bool ItemShown(int i, const DocView& view) {
    if (i == item::kPackage) return view.packageView;
    if (i == item::kGlobalWith || i == item::kGlobalWithout) return view.hasGlobalCells;
    return i >= 1 && i <= item::kCount;
}

bool ApplyItemClick(PrintSelections& s, int i, const DocView& view) {
    if (!ItemShown(i, view)) return false;
    if (i == item::kBatch || i == item::kSingle) {
        const bool batch = i == item::kBatch;
        if (s.batchMode == batch) return false;
        // Only the mode flag changes. The batch choices and the single item both survive, so
        // switching back shows them again.
        s.batchMode = batch;
        return true;
    }
    // Options, Print, the printer box and the screen openers change no selection here; the caller
    // has to act on them itself.
    if (!IsBoxItem(i)) return false;
    // In single mode a box replaces the previous one and a second click does not clear it, unlike
    // the radio groups of batch mode.
    if (!s.batchMode) {
        s.singleItem = static_cast<std::uint8_t>(i);
        return true;
    }
    switch (i) {
        case item::kPinBlock:
            return Toggle(s.pinBlock);
        case item::kPackage:
            return Toggle(s.package);
        case item::kSource:
            return Toggle(s.source);
        case item::kReduced:
            return Toggle(s.reduced);
        case item::kJedec:
            return Toggle(s.jedec);
        case item::kWaveAll:
        case item::kWaveSelect:
            return Radio(s.waveform, i);
        case item::kGlobalWith:
        case item::kGlobalWithout:
            return Radio(s.global, i);
        // Only items 8 to 13 can arrive here, as the checks above remove the rest. All six form
        // one group, so a single number holds both which cells are printed and whether equations
        // go with them. A new item admitted by IsBoxItem needs its own case, or it would be stored
        // as a cell choice.
        default:
            return Radio(s.cells, i);
    }
}

// Fills window_, the column and row origins and rects_, which drawing and hit testing share.
// Distances between groups are scaled to the screen, while buttons, box heights and text offsets
// are fixed pixels. It must run again before drawing if the screen size changes.
void DocScreen::ComputeLayout() {
    auto& g = ui_.graphics;
    const common::ScreenScale scale = common::ScreenScale::For(g.MaxX(), g.MaxY());
    auto X = [&](int v) { return scale.ScaleX(v); };
    auto Y = [&](int v) { return scale.ScaleY(v); };
    // The centre is the one the architecture pages use, a little below the middle. A maxY of 349
    // gives 174 + 12 = 186, and 479 gives 239 + 18 = 257.
    const int cx = g.MaxX() / 2, cy = PageCentreY(g.MaxY());
    window_ = {cx - X(300), cy - Y(160), cx + X(300), cy + Y(140)};
    const int x1 = window_.x1, y1 = window_.y1, x2 = window_.x2, y2 = window_.y2;
    cA_ = x1 + X(150);
    cB_ = cA_ + X(140);
    cC_ = cB_ + X(160);
    rMode_ = y1 + Y(20);
    rGraph_ = y1 + Y(69);
    rText_ = y1 + Y(179);
    // Measured up from the lower edge: a scaled margin of 20 and the 31 pixels of a button's
    // height.
    rBottom_ = y2 - Y(20) - 31;
    int xa = 0, ya = 0;
    g.AspectRatio(xa, ya);
    // Boxes are 9 pixels high, and the width is corrected by the aspect ratio so that they look
    // square. A ratio of 7750 to 10000 gives 6.975, rounded to 7. The 9.0 keeps the division from
    // being done in integers.
    const int bw = static_cast<int>(std::lround(9.0 * xa / ya));
    auto box = [&](int i, int x, int y) { rects_[static_cast<std::size_t>(i)] = {x, y, x + bw, y + 9}; };
    auto button = [&](int i, int x, int y) { rects_[static_cast<std::size_t>(i)] = {x, y, x + 80, y + 31}; };
    // Three rows shared by all columns, named after the waveform and package items 4, 5 and 7 that
    // stand in them.
    const int y4 = rGraph_ + Y(36) - 1, y5 = rGraph_ + Y(52) - 1, y7 = rGraph_ + Y(68) - 1;
    button(item::kBatch, cA_, rMode_);
    button(item::kSingle, cB_, rMode_);
    box(item::kPinBlock, cA_ + 80, rGraph_);
    box(item::kWaveAll, cA_ + 80, y4);
    box(item::kWaveSelect, cA_ + 80, y5);
    box(item::kPackage, cA_ + 80, y7);
    // The N column starts two box widths after the Y column, leaving a gap of one width.
    // DrawEquationHeading counts on this spacing.
    const int x8 = cB_ + 80, x9 = x8 + 2 * bw;
    box(8, x8, y4);
    box(9, x9, y4);
    box(10, x8, y5);
    box(11, x9, y5);
    box(12, x8, y7);
    box(13, x9, y7);
    box(item::kGlobalWith, cC_ + 72, y4);
    box(item::kGlobalWithout, cC_ + 72 + 2 * bw, y4);
    box(item::kSource, cA_ + 200, rText_);
    box(item::kReduced, cA_ + 200, rText_ + Y(20));
    box(item::kJedec, cA_ + 200, rText_ + 2 * Y(20));
    button(item::kOptions, x2 - X(60) - 160, rBottom_);
    button(item::kPrint, x2 - X(30) - 80, rBottom_);
    // These two areas surround the "Select" labels and end before the boxes at offset 80, so a
    // click on the word and a click on its box give different items.
    rects_[item::kWaveScreen] = {cA_ + 14, y5 - 1, cA_ + 66, y5 + 10};
    rects_[item::kCellScreen] = {cB_ + 14, y7 - 1, cB_ + 66, y7 + 10};
    rects_[item::kPrinterBox] = {cA_, rBottom_ + 8, cA_ + 200, rBottom_ + 23};
}

// All four edges count as inside. Hidden items are skipped although they keep their rectangles,
// and if areas overlapped the lowest number would win.
int DocScreen::ItemAt(int x, int y, const DocView& view) const {
    for (int i = 1; i <= item::kCount; ++i) {
        const Rect& r = rects_[static_cast<std::size_t>(i)];
        if (ItemShown(i, view) && x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) return i;
    }
    return 0;
}

// Sets the justification on each call, so it does not depend on what was drawn before. The colour
// is not set, so the caller must choose it first.
void DocScreen::Label(int x, int y, const std::string& text) {
    ui_.graphics.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    ui_.graphics.OutTextXY(x, y, text);
}

void DocScreen::DrawRoundButton(int i, const std::string& caption, bool filled) {
    // Only the top left corner is passed on; the full rectangle serves hit testing.
    const Rect& r = rects_[static_cast<std::size_t>(i)];
    common::DrawRoundButton(ui_.graphics, r.x1, r.y1, caption, filled,
                            {.background = ui_.palette.Slot(slot::kBoxFill),
                             .outline = ui_.palette.Slot(slot::kOutline),
                             .caption = ui_.palette.Slot(slot::kLabel)});
}

void DocScreen::PaintItemBox(int i, bool on) {
    auto& g = ui_.graphics;
    const Rect& r = rects_[static_cast<std::size_t>(i)];
    g.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(on ? slot::kOutline : slot::kBoxFill));
    // The fill comes first because it covers the whole rectangle and would wipe out an outline
    // drawn before it. The mouse is not hidden here; ShowSelections does that for the whole run of
    // boxes.
    g.Bar(r.x1, r.y1, r.x2, r.y2);
    g.SetColor(ui_.palette.Slot(slot::kOutline));
    g.Rectangle(r.x1, r.y1, r.x2, r.y2);
}

void DocScreen::DrawModeButtons(bool batch) {
    DrawRoundButton(item::kBatch, "Batch", batch);
    DrawRoundButton(item::kSingle, "Single", !batch);
}

// Expects the Y item of a pair whose N item has the next number, such as 8 or 15.
void DocScreen::DrawEquationHeading(int first) {
    auto& g = ui_.graphics;
    const Rect& a = rects_[static_cast<std::size_t>(first)];
    const Rect& b = rects_[static_cast<std::size_t>(first) + 1];
    const int bw = a.x2 - a.x1;
    g.SetColor(ui_.palette.Slot(slot::kLabel));
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Bottom);
    // The pair spans three box widths, so its centre lies 1.5 widths from the left. With a width
    // of 9 that is 27 / 2 = 13 pixels.
    g.OutTextXY(a.x1 + 3 * bw / 2, a.y1 - 14, "Equation");
    g.OutTextXY(a.x1 + bw / 2, a.y1 - 3, "Y");
    g.OutTextXY(b.x1 + bw / 2, a.y1 - 3, "N");
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
}

// Tests the same two flags as ItemShown, so a label appears exactly when its boxes do.
void DocScreen::DrawDeviceItems(const DocView& view) {
    auto& g = ui_.graphics;
    g.SetColor(ui_.palette.Slot(slot::kLabel));
    if (view.packageView) Label(cA_, rects_[item::kPackage].y1 + 1, "PLCC Pkg");
    if (view.hasGlobalCells) {
        Label(cB_, rGraph_ + 1, "LCC & IOC");
        Label(cC_, rGraph_ + 1, "Global Cell");
        const char* cells = view.deviceNumber == 2 ? "A,B,C" : view.deviceNumber == 3 ? "A,C" : "A & B";
        Label(cC_ + 16, rects_[item::kWaveAll].y1 + 1, cells);
        DrawEquationHeading(item::kGlobalWith);
    } else {
        Label(cB_, rGraph_ + 1, "I/O Cell");
    }
}

void DocScreen::DrawLabels(const DocView& view) {
    auto& g = ui_.graphics;
    const common::ScreenScale scale = common::ScreenScale::For(g.MaxX(), g.MaxY());
    const int x1 = window_.x1, x2 = window_.x2, y1 = window_.y1;
    const int left = x1 + scale.ScaleX(30);
    g.SetColor(ui_.palette.Slot(slot::kLabel));
    Label(x2 - 144, y1 + 8, "DSN:");
    Label(x2 - 144, y1 + 20, "CFG:");
    Label(left, rMode_ + 12, "Print Mode:");
    Label(left, rGraph_ + 1, "Graphics:");
    Label(left, rects_[item::kSource].y1 + 1, "Text File:");
    Label(left, rBottom_ + 12, "Printer Type:");
    Label(cA_, rGraph_ + 1, "Pin Block");
    Label(cA_, rGraph_ + scale.ScaleY(20) + 1, "Waveform");
    Label(cA_ + 16, rects_[item::kWaveAll].y1 + 1, "All");
    Label(cA_ + 16, rects_[item::kWaveSelect].y1 + 1, "Select");
    // Items 8, 10 and 12 are the Y boxes of the three rows. The N box beside each has the same
    // height, so one label serves both.
    Label(cB_ + 16, rects_[8].y1 + 1, "All");
    Label(cB_ + 16, rects_[10].y1 + 1, "Used");
    Label(cB_ + 16, rects_[12].y1 + 1, "Select");
    Label(cA_, rects_[item::kSource].y1 + 1, ".DSN Source");
    Label(cA_, rects_[item::kReduced].y1 + 1, ".RED Optimized Equations");
    Label(cA_, rects_[item::kJedec].y1 + 1, ".JED Jedec Output");
    DrawEquationHeading(8);
    DrawDeviceItems(view);
}

// Clears only the area two pixels inside the frame, so it can be called alone when the printer
// text changes without redrawing the frame.
void DocScreen::DrawPrinterBox(const DocView& view) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    g.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBoxFill));
    g.Bar(cA_ + 2, rBottom_ + 10, cA_ + 198, rBottom_ + 21);
    g.SetColor(ui_.palette.Slot(slot::kLabel));
    Label(cA_ + 4, rBottom_ + 12, view.printerText.substr(0, 24));
}

void DocScreen::DrawFileNames(const DocView& view, bool clear) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    const int x2 = window_.x2, y1 = window_.y1;
    // Needed when names are replaced on a standing window, where the old text would show through.
    // Draw passes false because it has just filled the background.
    if (clear) {
        g.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBoxFill));
        g.Bar(x2 - 105, y1 + 7, x2 - 7, y1 + 29);
    }
    g.SetColor(ui_.palette.Slot(view.designExists ? slot::kOutline : slot::kMissingFile));
    // Twelve characters hold a full DOS name, eight plus the dot plus three. A shorter or empty
    // name passes unchanged.
    Label(x2 - 104, y1 + 8, view.designName.substr(0, 12));
    g.SetColor(ui_.palette.Slot(view.cfgExists ? slot::kOutline : slot::kMissingFile));
    Label(x2 - 104, y1 + 20, view.cfgName.substr(0, 12));
}

void DocScreen::ShowSelections(const PrintSelections& s, const DocView& view) {
    common::HiddenMouse hidden(ui_);
    DrawModeButtons(s.batchMode);
    for (int i = 1; i <= item::kCount; ++i)
        if (IsBoxItem(i) && ItemShown(i, view)) PaintItemBox(i, Filled(s, i));
}

// The background goes first, since its fill would erase anything drawn earlier. With innerOnly the
// fill stays 8 pixels inside the window and leaves the double frame standing. The methods called
// here hide the mouse again themselves, so HiddenMouse has to allow nesting.
void DocScreen::Draw(const PrintSelections& s, const DocView& view, bool innerOnly) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    const Rect& w = window_;
    g.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBoxFill));
    if (innerOnly) {
        g.Bar(w.x1 + 8, w.y1 + 8, w.x2 - 8, w.y2 - 8);
    } else {
        g.Bar(w.x1, w.y1, w.x2, w.y2);
        g.SetColor(ui_.palette.Slot(slot::kOutline));
        g.Rectangle(w.x1, w.y1, w.x2, w.y2);
        g.Rectangle(w.x1 + 2, w.y1 + 2, w.x2 - 2, w.y2 - 2);
    }
    DrawLabels(view);
    DrawPrinterBox(view);
    // Set again because DrawPrinterBox leaves the label colour active.
    g.SetColor(ui_.palette.Slot(slot::kOutline));
    const Rect& printer = rects_[item::kPrinterBox];
    g.Rectangle(printer.x1, printer.y1, printer.x2, printer.y2);
    // ShowSelections passes over these two, as they are not box items, so their outlines are drawn
    // here.
    for (const int i : {item::kWaveScreen, item::kCellScreen}) {
        const Rect& r = rects_[static_cast<std::size_t>(i)];
        g.Rectangle(r.x1, r.y1, r.x2, r.y2);
    }
    ShowSelections(s, view);
    DrawRoundButton(item::kOptions, "Options", false);
    DrawRoundButton(item::kPrint, "Print", false);
    DrawFileNames(view, false);
}

}  // namespace orvex::documenter
