// Pop-up lists and the Program operation's list contents.
#include "common/graphics/popup.h"

#include <algorithm>

#include "platform/core/ascii.h"

namespace orvex::common {

namespace key = platform::key;
namespace mouse_event = platform::mouse_event;
using platform::FillPattern;
using platform::HorizontalJustify;
using platform::VerticalJustify;

// Derives every x position from the left edge at 8 pixels a character. With x = 100 and width = 10
// the right edge is 180, the text starts at 108 and the item bars run from 104 to 176.
void Popup::SetGeometry(int x, int y, int width) {
    left_ = x;
    top_ = y;
    right_ = x + 8 * width;
    textX_ = x + 8;
    barLeft_ = x + 4;
    barRight_ = right_ - 4;
}

void Popup::PlaceAtMouse(int width, int lineCount, PopupPlacement placement) {
    int maxX = ui_.graphics.MaxX(), maxY = ui_.graphics.MaxY();
    // The same height that Open draws: the last line's LineY is 10 * lineCount + 14 below the top,
    // and the box ends 16 below that. Change both together.
    int height = 10 * lineCount + 30;
    int x = ui_.mousePos.x;
    if (x < placement.margin) x = placement.margin;
    // The default margin of 3 makes this a test against maxX itself. With maxX = 639 and a width
    // of 20, x = 479 stays, while 480 moves to 476. It comes after the left-edge test, so the
    // right edge wins when both apply.
    if (x + 8 * width > maxX - placement.margin + 3) x = maxX - 8 * width - placement.margin;
    int y = placement.below ? ui_.mousePos.y : ui_.mousePos.y - height;
    if (y < placement.margin) y = placement.margin;
    if (y + height > maxY) y = maxY - height - 3;
    SetGeometry(x, y, width);
}

// The geometry must be set first, by SetGeometry or PlaceAtMouse, because the box and the room for
// text come from it. Lines beyond kPopupLines are dropped, and no line is highlighted at first.
void Popup::Open(const std::string& title, std::vector<std::string> lines, bool save) {
    lines_ = std::move(lines);
    if (LineCount() > kPopupLines) lines_.resize(kPopupLines);
    // A line stops at the panel's edge, so that nothing is drawn outside the kept screen.
    auto room = static_cast<std::size_t>(std::max(0, (right_ - 2 - textX_) / 8));
    for (auto& line : lines_)
        if (line.size() > room) line.resize(room);
    hot_ = shown_ = 0;
    auto& g = ui_.graphics;
    HiddenMouse hidden(ui_);
    platform::Rect box{left_, top_, right_, LineY(LineCount()) + 16};
    // Has to come before the first drawing, or the kept image would already hold the panel that
    // Close is meant to remove.
    if (save) SavePopupImage(ui_, box);
    g.SetLineStyle(platform::LineStyle::Solid, 0, 1);
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::PanelFill));
    g.Bar(box.x1, box.y1, box.x2, box.y2);
    DrawDoubleFrame(ui_, box);
    g.SetColor(ui_.Colour(Role::FrameColour));
    g.Line(barLeft_, top_ + 20, barRight_, top_ + 20);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.SetColor(ui_.Colour(Role::PanelText));
    g.OutTextXY(textX_, top_ + 8, title.substr(0, std::min<std::size_t>(16, room)));
    for (int i = 1; i <= LineCount(); ++i)
        g.OutTextXY(textX_, LineY(i), lines_[static_cast<std::size_t>(i - 1)]);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
}

// Belongs to an Open called with save, which kept the image put back here.
void Popup::Close() {
    RestorePopupImage(ui_);
}

// Repaints one line in the given colours and leaves hot_ and shown_ alone. The bar is 10 pixels
// high, the same as the line spacing, so neighbouring bars meet without overlapping.
void Popup::DrawItemBar(int line, int textColour, int fillColour) {
    if (line < 1 || line > LineCount()) return;
    auto& g = ui_.graphics;
    HiddenMouse hidden(ui_);
    g.SetFillStyle(FillPattern::Solid, fillColour);
    g.Bar(barLeft_, LineY(line), barRight_, LineY(line) + 9);
    g.SetColor(textColour);
    // Set on each call, because Open leaves the justification centred.
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.OutTextXY(textX_, LineY(line), lines_[static_cast<std::size_t>(line - 1)]);
}

int Popup::Find() const {
    const auto& p = ui_.mousePos;
    if (LineCount() == 0 || p.x <= left_ || p.x >= right_ || p.y <= HitRect(1).y1 ||
        p.y >= HitRect(LineCount()).y2)
        return 0;
    for (int i = 1; i <= LineCount(); ++i)
        if (p.y >= HitRect(i).y1 && p.y <= HitRect(i).y2) return i;
    return 0;
}

// Redraws only when the hot line differs from the shown one, so movement within a line paints
// nothing. Off the list the highlight is cleared, unless keepOutside_ is set; then the last hot
// line and its bar stay.
void Popup::Track() {
    int found = Find();
    mouseInList_ = found != 0;
    if (mouseInList_) {
        hot_ = found;
        if (hot_ != shown_) Highlight(true);
    } else if (!keepOutside_) {
        hot_ = 0;
        if (hot_ != shown_) Highlight(false);
    }
}

// Paints the old line plain before the new one is lit, so that at most one bar shows. With `on`
// false, or no hot line, nothing stays lit and shown_ becomes 0.
void Popup::Highlight(bool on) {
    if (shown_ != 0) DrawItemBar(shown_, ui_.Colour(Role::PanelText), ui_.Colour(Role::PanelFill));
    if (on && hot_ != 0) DrawItemBar(hot_, ui_.Colour(Role::HighlightText), ui_.Colour(Role::HighlightFill));
    shown_ = on ? hot_ : 0;
}

std::vector<std::string> YesNoCancelLines() {
    return {"Yes", "No", "Cancel"};
}

std::vector<std::string> YesNoLines() {
    return {"Yes", "No"};
}

std::vector<std::string> PgmDeviceLines() {
    return {"VX5312",      "VX5420",     "VX5416",      "TERV14MX6",   "TERV24NK12",
            "TERV24NK12B", "TERV26MX12", "TERV26MX12B", "TERV26MX12L", "TERV26MX12B+"};
}

std::vector<std::string> BaudRateLines() {
    return {"110", "150", "300", "600", "1200", "2400", "4800", "9600"};
}

std::vector<std::string> AuxiliaryLines(const std::string& spaceBar, const std::string& autoSecure) {
    return {"Space Bar = " + spaceBar,
            "Auto-secure = " + autoSecure,
            "Read Signature",
            "Write Signature",
            "Compute Checksum",
            "Secure",
            "Erase All",
            "Write All"};
}

// The last entry spells out the pin order from the pin count: 28 pins with the last pin first give
// "28 to 1", otherwise "1 to 28".
std::vector<std::string> TestModeLines(const std::string& toFile, bool lastPinFirst, int pins) {
    std::string order = lastPinFirst ? std::to_string(pins) + " to 1" : "1 to " + std::to_string(pins);
    return {"Normal",
            "Loop",
            "Single Step",
            "Capture",
            "Begin/End",
            "To file: " + toFile,
            "Apply Pins: " + order};
}

// The values are copied into the lines when this is called, so a later change in the block shows
// only after the list is built and opened again.
std::vector<std::string> ComSettingsLines(const CommonBlock& block) {
    // "Date size" is the line as users know it.
    return {"Com port  : " + block.Get(field::kProgrammerPort),
            "Baud rate : " + block.Get(field::kProgrammerBaud),
            "Date size : " + block.Get(field::kProgrammerDataSize),
            "Stop bits : " + block.Get(field::kProgrammerStopBits),
            "Parity    : " + block.Get(field::kProgrammerParity)};
}

std::optional<int> Popup::Choose(std::string_view letters, int menuBarBottom, bool clickEnds) {
    for (;;) {
        const InputEvent event = WaitInput(ui_);
        if (event.keyWaiting) {
            const platform::KeyCode code = ui_.keyboard.ReadCode();
            if (code == key::kEscape) return std::nullopt;
            // The key is raised to upper case, so `letters` must hold capitals. With "YNC", both
            // "n" and "N" give 2. The place is not checked against the number of lines, so the two
            // must be kept in step.
            const char c = platform::UpperAscii(static_cast<char>(key::Ascii(code)));
            const auto at = letters.find(c);
            if (c != 0 && at != std::string_view::npos) return static_cast<int>(at) + 1;
            continue;
        }
        if (event.condition == mouse_event::kRightPress) return std::nullopt;
        // Tested before Track, so an event with the mouse on the menu bar ends the choice without
        // moving the highlight.
        if (ui_.mousePos.y <= menuBarBottom) return std::nullopt;
        Track();
        if (event.condition == mouse_event::kLeftPress) {
            // Track has just run, so hot_ belongs to this click. When the highlight is kept
            // outside the list, a click off the lines returns the line still hot.
            if (hot_ > 0) return hot_;
            if (clickEnds) return std::nullopt;
        }
    }
}

}  // namespace orvex::common
