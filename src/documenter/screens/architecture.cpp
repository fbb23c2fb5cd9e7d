// The architecture pages; see architecture.h.
#include "documenter/screens/architecture.h"

#include <algorithm>
#include <array>
#include <string>

#include "documenter/design/cell_equations.h"
#include "pld/device.h"
#include "pld/packages.h"

namespace orvex::documenter {
namespace {

using platform::Face;
using platform::FillPattern;
using platform::HorizontalJustify;
using platform::LineStyle;
using platform::Rect;
using platform::VerticalJustify;

// Draws the architecture screens of a DesignModel through the graphics object g_: the pin block,
// one cell, the global cells, input cell thumbnails and the package. Each full page starts with
// ClearPage, which also forgets the saved pixels and mark targets of the page before. Cell pages
// then register the boxes they draw in cellPageTargets_, and the state diagram and truth table
// marks look there first, so marks come after the boxes. Signal codes 1 to 24 stand for cells, and
// a pin's code is its number plus 24.
constexpr int kFrameMargin = 3;

// Words of the configuration bytes, index = byte value (0 unused).
constexpr std::array<std::string_view, 4> kPolarity{"", "NEG", "POS", ""};
constexpr std::array<std::string_view, 4> kModes{"", "COM", "REG", "LAT"};
// The two families number the directions differently: byte 2 reads INPUT on a VX device and OUTPUT
// on a TERV one, so the table has to match the device.
constexpr std::array<std::string_view, 4> kVxDirection{"", "I/O", "INPUT", "OUTPUT"};
constexpr std::array<std::string_view, 4> kTervDirection{"", "I/O", "OUTPUT", "INPUT"};
constexpr std::array<std::string_view, 4> kFeed{"", "FEED_PIN", "FEED_REG", "FEED_OR"};
constexpr std::array<std::string_view, 5> kSumModes{"", "NEG", "POS", "SUMC", "SUMD"};
constexpr std::array<std::string_view, 5> kSources{"", "PIN", "SUMA", "SUMB", "SUMC"};
constexpr std::array<std::string_view, 4> kGlobalSource{"", "CLK1", "CLOCK TERM", "PRODUCT TERM"};

// A value outside the table gives an empty word rather than a read past its end, so callers can
// pass configuration bytes unchecked: 2 in kModes is REG, 7 is empty.
std::string_view Word(std::span<const std::string_view> words, int value) {
    return value >= 0 && static_cast<std::size_t>(value) < words.size()
               ? words[static_cast<std::size_t>(value)]
               : std::string_view{};
}

// The flip-flop of a logic-control cell from its kind and variant bytes.
std::string_view LccKind(int kind, int variant) {
    struct Row {
        int kind, variant;
        std::string_view name;
    };
    constexpr std::array<Row, 7> kKinds{
        {{1, 1, "D"}, {1, 2, "DT"}, {2, 1, "T"}, {2, 2, "DJK"}, {3, 1, "JK"}, {3, 2, "TD"}, {4, 2, "JKD"}}};
    for (const Row& row : kKinds)
        if (row.kind == kind && row.variant == variant) return row.name;
    // Pairs that are not in the table, such as (4, 1) or two zeros, are shown as D.
    return "D";
}

// Counts bytes; a text shorter than n is taken whole.
std::string Cut(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, n));
}

Rect Inflate(const Rect& r, int d) {
    return {r.x1 - d, r.y1 - d, r.x2 + d, r.y2 + d};
}

int MidX(const Rect& r) {
    return (r.x1 + r.x2) / 2;
}
int MidY(const Rect& r) {
    return (r.y1 + r.y2) / 2;
}

}  // namespace

// A mode byte of 0 or one above 3 has no word and counts as COM. The pin indexes the model
// directly, so the caller must pass a valid one.
std::string_view InputCellMode(const DesignModel& model, int pin) {
    const std::string_view mode = Word(kModes, model.pins.mode[static_cast<std::size_t>(pin)]);
    return mode.empty() ? "COM" : mode;
}

// What the number means depends on the device: the pin on TERV devices, the cell on VX group 1,
// and the pin on the other VX groups. For an input cell it is the pin, with inputCell set. A miss
// gives 0.
int CellSelectionAt(const ArchLayout& layout, const DesignModel& model, int x, int y, bool& inputCell) {
    // Cleared before any return, so the caller's old value cannot survive a miss.
    inputCell = false;
    const DeviceSetup& device = model.device;
    const LayoutRanges& r = layout.ranges;
    if (!device.IsVx()) {
        // Either box selects, the pin's or the cell's. The ground pin is passed over even if its
        // number lies within this range.
        for (int pin = r.firstIoc; pin <= r.lastIoc; ++pin)
            if (pin != device.gndPin && (Inside(layout.pinBox[static_cast<std::size_t>(pin)], x, y) ||
                                         Inside(layout.cellBox[static_cast<std::size_t>(pin)], x, y)))
                return pin;
        return 0;
    }
    // Cells are tested before I/O pins, and those before input pins, so the earlier group wins
    // where boxes overlap.
    for (int cell = 1; cell <= r.cellCount; ++cell) {
        if (!Inside(layout.cellBox[static_cast<std::size_t>(CellBoxIndex(device, cell))], x, y)) continue;
        return device.group == 1 ? cell : model.lccPinMap[static_cast<std::size_t>(cell)];
    }
    for (const std::uint8_t pin : IocPins(device.group)) {
        if (!Inside(layout.pinBox[pin], x, y)) continue;
        if (device.group == 1) return DefaultPinToLcc(device, pin);
        return pin;
    }
    for (const std::uint8_t pin : InputCellPins(device.group)) {
        if (!Inside(layout.pinBox[pin], x, y)) continue;
        inputCell = true;
        return pin;
    }
    return 0;
}

// Computes places without drawing, row by row and then screen by screen. At a scale of 1 with maxX
// 639 and maxY 349 a place is 188 by 98: x runs 3, 191, 379 and y runs 18, 116, 214, so nine fit
// before the next screen starts.
std::vector<ThumbnailPlace> PlaceThumbnails(int count, int maxX, int maxY) {
    const common::ScreenScale scale = common::ScreenScale::For(maxX, maxY);
    const int w = scale.ScaleX(180) + 8, h = scale.ScaleY(90) + 8;
    std::vector<ThumbnailPlace> places;
    int screen = 0, x = 3, y = 18;
    for (int i = 0; i < count; ++i) {
        if (x + w >= maxX) {
            // The next row would begin at y + h and end at y + 2 * h, and that end must stay 10
            // clear of the bottom of the screen.
            if (y + 2 * h <= maxY - 10) {
                y += h;
            } else {
                ++screen;
                y = 18;
            }
            x = 3;
        }
        places.push_back({screen, x, y});
        x += w;
    }
    return places;
}

// Gives an empty name outside pins 1 to 40, which also keeps the index within the table.
std::string ArchitectureDrawer::PinName(int pin) const {
    if (pin < 1 || pin > 40) return {};
    return Cut(model_.pinNames[static_cast<std::size_t>(pin)], 9);
}

void ArchitectureDrawer::Text(int x, int y, std::string_view text, HorizontalJustify h, VerticalJustify v) {
    // Set on each call, since the justification stays in force; face and colour are the caller's
    // to set beforehand.
    g_.SetTextJustify(h, v);
    g_.OutTextXY(x, y, text);
}

void ArchitectureDrawer::Box(const Rect& r) {
    // The paper fill wipes what lies under the box. The drawing methods count on this: they run
    // connecting lines first and put the boxes on top.
    g_.SetFillStyle(FillPattern::Solid, colours_.paper);
    g_.Bar(r.x1, r.y1, r.x2, r.y2);
    g_.SetColor(colours_.ink);
    g_.Rectangle(r.x1, r.y1, r.x2, r.y2);
}

void ArchitectureDrawer::ClearPage() {
    // These pixels belong to the old page; if they were kept, a later Frame call that switches a
    // highlight off would paint them into the new one.
    saved_.clear();
    // With no targets registered, Target falls back to the boxes of the pin block.
    cellPageTargets_.clear();
    g_.SetViewport({0, 0, g_.MaxX(), g_.MaxY()}, true);
    g_.SetFillStyle(FillPattern::Solid, colours_.paper);
    g_.Bar(0, 12, g_.MaxX(), g_.MaxY() - 12);
    g_.SetLineStyle(LineStyle::Solid, 0, 1);
    g_.SetColor(colours_.ink);
    g_.SetTextStyle(Face::Ui);
}

// The package body with its notch, each pin's box and number, and its name outside the body.
void ArchitectureDrawer::DrawPins() {
    const ArchLayout& a = layout_;
    int top = g_.MaxY(), bottom = 0;
    for (int pin = 1; pin <= a.ranges.pinCount; ++pin) {
        const Rect& r = a.pinShape[static_cast<std::size_t>(pin)];
        if (!a.HasBox(r)) continue;
        top = std::min(top, r.y1);
        bottom = std::max(bottom, r.y2);
    }
    // DrawVxCells uses the same 135 as the outer limit of its link lanes, so the two have to
    // change together.
    const int left = a.cx - a.ScaleX(135), right = a.cx + a.ScaleX(135);
    g_.SetColor(colours_.ink);
    g_.Rectangle(left, top - 4, right, bottom + 4);
    g_.Arc(a.cx, top - 4, 180, 360, a.ScaleX(8));
    for (int pin = 1; pin <= a.ranges.pinCount; ++pin) {
        const auto p = static_cast<std::size_t>(pin);
        const Rect& r = a.pinShape[p];
        if (!a.HasBox(r)) continue;
        Box(r);
        g_.SetTextStyle(Face::Small);
        Text(MidX(r) + 1, MidY(r) + 1, std::to_string(pin), HorizontalJustify::Centre,
             VerticalJustify::Centre);
        g_.SetTextStyle(Face::Ui);
        g_.SetColor(colours_.name);
        std::string name = PinName(pin);
        // The supply names are used where the design gives the pin no name of its own.
        if (name.empty() && (pin == model_.device.gndPin)) name = "Gnd";
        if (name.empty() && (pin == model_.device.vccPin)) name = "Vcc";
        if (a.leftSide[p])
            Text(r.x1 - 3, MidY(r) + 1, name, HorizontalJustify::Right, VerticalJustify::Centre);
        else
            Text(r.x2 + 4, MidY(r) + 1, name, HorizontalJustify::Left, VerticalJustify::Centre);
        g_.SetColor(colours_.ink);
    }
}

// Logic-control cells: the link to the pin each drives, then the box with its label and name.
void ArchitectureDrawer::DrawVxCells() {
    const ArchLayout& a = layout_;
    const int count = a.ranges.cellCount;
    // Each link leaves its cell towards the pin's side: straight from a cell next to the channel
    // between the grid and the pin column, else down into the gap below its row (farther cells lower)
    // and along it. In the channel every link has a lane of its own, then it turns to its pin.
    const int gridLeft = a.cx + a.ScaleX(-90), gridRight = a.cx + a.ScaleX(91);
    const int pinsLeft = a.cx - a.ScaleX(135), pinsRight = a.cx + a.ScaleX(135);
    // The side follows the pin, not the cell's place in the grid, so a link may have to pass other
    // columns of cells.
    struct Link {
        int cell, pin;
        bool toLeft;
    };
    // A first pass collects the links and counts them per side, since the lane spacing below needs
    // the final count.
    std::vector<Link> links;
    std::array<int, 2> perSide{};
    for (int cell = 1; cell <= count; ++cell) {
        const int pin = model_.lccPinMap[static_cast<std::size_t>(cell)];
        // A cell without a pin, or whose pin has no box in this layout, gets no link; its own box
        // is drawn further down all the same.
        if (pin < 1 || pin > 40 || !a.HasBox(a.pinShape[static_cast<std::size_t>(pin)])) continue;
        const bool toLeft = a.leftSide[static_cast<std::size_t>(pin)];
        links.push_back({cell, pin, toLeft});
        ++perSide[toLeft ? 0 : 1];
    }
    const int rowGap = a.ScaleY(a.group == 5 ? 20 : a.group == 4 ? 14 : 15);
    // Lanes are handed out in cell order from 1, separately for each side.
    std::array<int, 2> lanesUsed{};
    g_.SetColor(colours_.ink);
    for (const Link& link : links) {
        const Rect& box = a.cellBox[static_cast<std::size_t>(CellBoxIndex(model_.device, link.cell))];
        const Rect& p = a.pinShape[static_cast<std::size_t>(link.pin)];
        const std::size_t side = link.toLeft ? 0 : 1;
        const int lane = ++lanesUsed[side];
        // Dividing by one more than the count keeps the lanes off both edges of the channel. At a
        // scale of 1 the left channel is 45 wide: with 8 links, lane 1 lies 5 to the left of the
        // grid and lane 8 lies 40.
        const int x = link.toLeft ? gridLeft - (gridLeft - pinsLeft) * lane / (perSide[side] + 1)
                                  : gridRight + (pinsRight - gridRight) * lane / (perSide[side] + 1);
        // Columns of cells between this one and the channel.
        const int column = (box.x1 - gridLeft) / std::max(1, a.ScaleX(52));
        // Assumes four columns, 0 to 3: a cell in column 1 has one column to pass on the way left
        // and two on the way right.
        const int between = link.toLeft ? column : 3 - column;
        int y = MidY(box);
        if (between == 0) {
            g_.Line(link.toLeft ? box.x1 : box.x2, y, x, y);
        } else {
            // With a row gap of 15 the line runs 3, 7 or 11 below the cell for one, two or three
            // columns to pass, so links of one row that go the same way do not share a height.
            y = box.y2 + rowGap * between / 4;
            g_.Line(MidX(box), box.y2, MidX(box), y);
            g_.Line(MidX(box), y, x, y);
        }
        g_.Line(x, y, x, MidY(p));
        g_.Line(x, MidY(p), link.toLeft ? p.x2 : p.x1, MidY(p));
    }
    // Boxes go on top of the finished links, which hides any part of a link that runs under a
    // cell.
    for (int cell = 1; cell <= count; ++cell) {
        const Rect& box = a.cellBox[static_cast<std::size_t>(CellBoxIndex(model_.device, cell))];
        Box(box);
        g_.SetTextStyle(Face::Ui);
        Text(MidX(box) + 1, box.y1 + 2, LccLabel(model_.device, cell), HorizontalJustify::Centre);
        g_.SetTextStyle(Face::Tiny);
        g_.SetColor(colours_.name);
        Text(MidX(box) + 1, box.y2 - 7, Cut(model_.lccNames[static_cast<std::size_t>(cell)], 6),
             HorizontalJustify::Centre);
        g_.SetColor(colours_.ink);
    }
    g_.SetTextStyle(Face::Ui);
}

// TERV devices: the programmable array between the input pins and the column of I/O cells.
void ArchitectureDrawer::DrawTervCells() {
    const ArchLayout& a = layout_;
    int top = g_.MaxY(), bottom = 0;
    for (int pin = a.ranges.firstIoc; pin <= a.ranges.lastIoc; ++pin) {
        const Rect& c = a.cellBox[static_cast<std::size_t>(pin)];
        if (!a.HasBox(c)) continue;
        top = std::min(top, c.y1);
        bottom = std::max(bottom, c.y2);
    }
    // The array is as high as the column of I/O cells, from the top of the highest box to the
    // bottom of the lowest.
    const Rect array{a.cx - a.ScaleX(100), top, a.cx + a.ScaleX(30), bottom};
    g_.SetColor(colours_.ink);
    // Input pins feed the array from the left.
    for (int pin = 1; pin <= a.ranges.pinCount; ++pin) {
        const auto p = static_cast<std::size_t>(pin);
        const Rect& r = a.pinShape[p];
        if (!a.HasBox(a.pinBox[p]) || !a.leftSide[p]) continue;
        // Pins above or below the array are led to a point 2 inside its edge: for an array from
        // row 40 to 300, a pin at row 20 enters at 42. The two limits need an array at least 4
        // high.
        const int y = std::clamp(MidY(r), array.y1 + 2, array.y2 - 2);
        const int bend = array.x1 - a.ScaleX(10);
        g_.Line(r.x2, MidY(r), bend, MidY(r));
        g_.Line(bend, MidY(r), bend, y);
        g_.Line(bend, y, array.x1, y);
    }
    for (int pin = a.ranges.firstIoc; pin <= a.ranges.lastIoc; ++pin) {
        const Rect& c = a.cellBox[static_cast<std::size_t>(pin)];
        if (!a.HasBox(c)) continue;
        const Rect& p = a.pinShape[static_cast<std::size_t>(pin)];
        g_.Line(array.x2, MidY(c), c.x1, MidY(c));
        g_.Line(c.x2, MidY(c), p.x1, MidY(p));
    }
    // Drawn after the lines on both sides, so its outline stays whole where they meet it.
    Box(array);
    g_.SetTextStyle(Face::Small);
    Text(MidX(array), MidY(array) - 6, "PROGRAMMABLE", HorizontalJustify::Centre);
    Text(MidX(array), MidY(array) + 4, "AND ARRAY", HorizontalJustify::Centre);
    for (int pin = a.ranges.firstIoc; pin <= a.ranges.lastIoc; ++pin) {
        const auto p = static_cast<std::size_t>(pin);
        const Rect& c = a.cellBox[p];
        if (!a.HasBox(c)) continue;
        Box(c);
        // A flag of 2 means registered; every other value is shown as COM.
        const bool reg = model_.pins.regFlag[p] == 2;
        const std::string text =
            std::string(Word(kPolarity, model_.pins.polarity[p])) + (reg ? " REG" : " COM");
        g_.SetTextStyle(Face::Small);
        Text(MidX(c) + 1, MidY(c) + 1, text, HorizontalJustify::Centre, VerticalJustify::Centre);
    }
    g_.SetTextStyle(Face::Ui);
}

void ArchitectureDrawer::DrawGlobalBoxes() {
    const ArchLayout& a = layout_;
    g_.SetTextStyle(Face::Small);
    if (model_.device.IsVx()) {
        const bool vx5416 = a.group == 5;
        // VX5416 shows no GBC B, so its second box is labelled C.
        const std::array<std::string_view, 3> names{"GBC A", vx5416 ? "GBC C" : "GBC B", "GBC C"};
        // Group 1 keeps its global boxes in entries 1 and 13 of cellBox, the other groups in 25 to
        // 27. A 0 marks a place that is not used.
        const std::array<int, 3> entries =
            a.group == 1 ? std::array<int, 3>{1, 13, 0} : std::array<int, 3>{25, 26, 27};
        for (std::size_t i = 0; i < 3; ++i) {
            if (entries[i] == 0) continue;
            const Rect& r = a.cellBox[static_cast<std::size_t>(entries[i])];
            if (!a.HasBox(r)) continue;
            Box(r);
            Text(MidX(r) + 1, MidY(r) + 1, names[i], HorizontalJustify::Centre, VerticalJustify::Centre);
        }
    } else {
        const std::array<std::string, 3> nodes{"AC: " + Cut(model_.acName, 9), "SP: " + Cut(model_.spName, 9),
                                               "PC: " + Cut(model_.thirdNodeName, 9)};
        // Device number 9 shows a third node, the others two. Their boxes start at entry 25, as on
        // most VX groups.
        const std::size_t count = model_.device.deviceNumber == 9 ? 3 : 2;
        for (std::size_t i = 0; i < count; ++i) {
            const Rect& r = a.cellBox[25 + i];
            if (!a.HasBox(r)) continue;
            Box(r);
            Text(r.x1 + 4, MidY(r) + 1, nodes[i], HorizontalJustify::Left, VerticalJustify::Centre);
        }
    }
    g_.SetTextStyle(Face::Ui);
}

// The device and the options the source sets, in the corner left of the pin names.
void ArchitectureDrawer::DrawOptions() {
    // Lines are collected first and placed afterwards, so an option that is off leaves no gap.
    // There are at most eight, the name, GLOBAL, five flags and the signature, which puts the last
    // one at row 86.
    std::vector<std::string> lines{Cut(model_.deviceName, 13)};
    if (model_.device.IsVx()) lines.push_back("GLOBAL = " + std::to_string(model_.globalMode));
    const std::array<std::pair<bool, std::string_view>, 5> flags{{{model_.autoSecure, "AUTO_SECURE"},
                                                                  {model_.zeroPower, "ZERO_POWER"},
                                                                  {model_.invertedClock, "INVERTED_CLK"},
                                                                  {model_.pTermClock, "P_TERM_CLK"},
                                                                  {model_.pullUp, "PULL_UP"}}};
    for (const auto& [on, name] : flags)
        if (on) lines.emplace_back(name);
    if (!model_.signature.empty()) lines.push_back("SIG " + Cut(model_.signature, 9));
    g_.SetTextStyle(Face::Small);
    g_.SetColor(colours_.ink);
    int y = 16;
    for (const std::string& line : lines) {
        Text(4, y, line);
        y += 10;
    }
    g_.SetTextStyle(Face::Ui);
}

// ClearPage has to come first, as it empties the mark targets and so makes both mark methods use
// the pin block's boxes. The marks come last, because a box drawn after them would cover them.
void ArchitectureDrawer::DrawPinBlock() {
    ClearPage();
    DrawPins();
    if (model_.device.IsVx())
        DrawVxCells();
    else
        DrawTervCells();
    DrawGlobalBoxes();
    DrawOptions();
    DrawStateDiagramMarks(false);
    DrawTruthTableMarks(false);
}

namespace {

// Members whose frames share a side: a cell and the one before it in its column or the one beside it
// in the previous column (none on VX5416), a pin and the pin numbered one less on the same side (on
// VX5416 only above the ground pin).
bool Neighbours(const ArchLayout& a, const DeviceSetup& device, SignalCode earlier, SignalCode later) {
    // Assumes that the first code is the lower one, which the sorting in DrawStateDiagramMarks
    // provides.
    const bool cells = earlier <= 24 && later <= 24;
    if (cells) {
        if (!device.IsVx() || a.group == 5) return false;
        const int perColumn = a.group == 4 ? 6 : 5;
        // With 5 cells to a column, 3 and 4 are neighbours and so are 3 and 8, while 5 and 6 are
        // not, since 5 ends one column and 6 begins the next.
        const bool sameColumn = (earlier - 1) / perColumn == (later - 1) / perColumn;
        return (later - earlier == 1 && sameColumn) || later - earlier == perColumn;
    }
    if (earlier <= 24 || later <= 24) return false;
    const int p = later - 24, q = earlier - 24;
    if (p - q != 1 || a.leftSide[static_cast<std::size_t>(p)] != a.leftSide[static_cast<std::size_t>(q)])
        return false;
    return a.group != 5 || p > device.gndPin;
}

// The line style of the n-th state diagram (from 1): VX devices start with solid lines, the TERV
// devices with dotted ones.
LineStyle DiagramStyle(bool vx, int n) {
    // The number itself is cast to the style and repeats after four diagrams: on a VX device
    // diagrams 1 and 5 look alike, and on a TERV device diagram 4 gets style 0.
    return static_cast<LineStyle>(vx ? (n - 1) % 4 : n % 4);
}

}  // namespace

// Finds where a signal stands on the pin block, or nothing when it has no box there: code 7 is
// cell 7 and code 30 is pin 6. On TERV devices the cell codes have no target.
std::optional<ArchitectureDrawer::MarkTarget> ArchitectureDrawer::PinBlockTarget(SignalCode code) const {
    const ArchLayout& a = layout_;
    if (code >= 1 && code <= 24) {
        if (!model_.device.IsVx() || code > a.ranges.cellCount) return std::nullopt;
        const Rect& box = a.cellBox[static_cast<std::size_t>(CellBoxIndex(model_.device, code))];
        if (!a.HasBox(box)) return std::nullopt;
        return MarkTarget{.box = box, .cell = true};
    }
    const int pin = code - 24;
    if (pin < 1 || pin > 40) return std::nullopt;
    const auto p = static_cast<std::size_t>(pin);
    if (!a.HasBox(a.pinShape[p])) return std::nullopt;
    return MarkTarget{.box = a.pinShape[p], .leftSide = a.leftSide[p]};
}

std::optional<ArchitectureDrawer::MarkTarget> ArchitectureDrawer::Target(SignalCode code) const {
    // An empty map means that the pin block is on screen. Once a cell page has registered a box,
    // signals that are not on that page get no mark.
    if (cellPageTargets_.empty()) return PinBlockTarget(code);
    const auto it = cellPageTargets_.find(code);
    if (it == cellPageTargets_.end()) return std::nullopt;
    return it->second;
}

// Each state diagram's members outlined in a line style of their own; the sides that face an earlier
// neighbour in the same diagram are taken out, so that neighbours read as one group. On a cell page
// the cell and its pin are no neighbours, and each further diagram frames them a little wider.
void ArchitectureDrawer::DrawStateDiagramMarks(bool onCellPage) {
    const bool vx = model_.device.IsVx();
    int n = 0, framed = 0;
    for (const DefinedSet& set : model_.stateDiagramSets) {
        // Counts diagrams that draw nothing as well, so each one keeps its line style from page to
        // page.
        ++n;
        // Sorted in a copy, because Neighbours needs the lower code first and the loop below looks
        // back at the frames already drawn.
        std::vector<SignalCode> members = set.members;
        std::sort(members.begin(), members.end());
        std::vector<std::pair<SignalCode, Rect>> drawn;
        // On a cell page several diagrams can frame the same box: the second frame is 3 further
        // out on each side than the first, the third 6.
        const int widen = onCellPage ? 3 * framed : 0;
        for (const SignalCode code : members) {
            const std::optional<MarkTarget> target = Target(code);
            if (!target) continue;
            const Rect& box = target->box;
            Rect r = target->cell ? Rect{box.x1 - layout_.ScaleX(5), box.y1 - 3, box.x2 + layout_.ScaleX(5),
                                         box.y2 + 3}
                                  : Inflate(box, 2);
            // A TERV pin's frame leaves more room on the side of the package body.
            if (!target->cell && !vx) {
                if (target->leftSide)
                    r.x2 += 3;
                else
                    r.x1 -= 3;
            }
            r = Inflate(r, widen);
            g_.SetLineStyle(DiagramStyle(vx, n), 0, 1);
            g_.SetColor(colours_.highlight);
            g_.Rectangle(r.x1, r.y1, r.x2, r.y2);
            g_.SetLineStyle(LineStyle::Solid, 0, 1);
            // From here on lines erase: a side is overdrawn in paper colour, one pixel short at
            // both ends so that the corners stay.
            g_.SetColor(colours_.paper);
            int found = 0;
            for (const auto& [other, frame] : drawn) {
                // At most two sides are removed, enough for one neighbour in the same column and
                // one in the column before.
                if (onCellPage || found == 2 || !Neighbours(layout_, model_.device, other, code)) continue;
                ++found;
                // The place of the earlier frame picks the side of the new one to erase: wholly
                // above takes the top, wholly below the bottom, wholly to the left the left side,
                // and anything else the right.
                if (frame.y2 < r.y1) {
                    g_.Line(r.x1 + 1, r.y1, r.x2 - 1, r.y1);
                } else if (frame.y1 > r.y2) {
                    g_.Line(r.x1 + 1, r.y2, r.x2 - 1, r.y2);
                } else if (frame.x2 < r.x1) {
                    g_.Line(r.x1, r.y1 + 1, r.x1, r.y2 - 1);
                } else {
                    g_.Line(r.x2, r.y1 + 1, r.x2, r.y2 - 1);
                }
            }
            drawn.emplace_back(code, r);
        }
        // A diagram with no member on this page does not push the next one's frame outwards.
        if (!drawn.empty()) ++framed;
    }
    g_.SetLineStyle(LineStyle::Solid, 0, 1);
    g_.SetColor(colours_.ink);
}

// "T" and the table's number beside each output of a truth table: left of a cell's box, on the body
// side of a pin's. An output of several tables has their labels in one line, "T1 T3". A
// tick is two pixels high: left of a cell's column (none for the cells of VX5416), on the body side
// of a pin.
void ArchitectureDrawer::DrawTruthTableMarks(bool ticksOnly) {
    const bool vx = model_.device.IsVx();
    g_.SetTextStyle(Face::Tiny);
    g_.SetColor(colours_.highlight);
    // The labels of each output, "T1 T3" for an output of the first and the third table.
    std::map<SignalCode, std::pair<MarkTarget, std::string>> labels;
    int n = 0;
    for (const TruthTable& table : model_.truthTables) {
        ++n;
        for (const SignalCode code : table.outputs) {
            const std::optional<MarkTarget> target = Target(code);
            if (!target) continue;
            const Rect& r = target->box;
            if (!ticksOnly) {
                // Labels are gathered by signal and drawn after the loop, so an output of tables 1
                // and 3 gets one text instead of two on top of each other.
                auto& [where, text] = labels[code];
                where = *target;
                text += (text.empty() ? "T" : " T") + std::to_string(n);
                continue;
            }
            // The tick stands where the label would begin, clear of the links into the box.
            if (target->cell && layout_.group == 5 && cellPageTargets_.empty()) continue;
            const int inset = vx ? 3 : 2;
            // A cell's tick stands 3 to the left of its box. A pin's stands on its inner side,
            // which is the right edge for a pin in the left column.
            const int x = target->cell ? r.x1 - 3 : target->leftSide ? r.x2 + inset : r.x1 - inset;
            const int y = target->cell ? r.y2 - 4 : r.y1;
            g_.Line(x, y, x, y + 1);
        }
    }
    for (const auto& [code, label] : labels) {
        const auto& [target, text] = label;
        const Rect& r = target.box;
        if (target.cell)
            Text(r.x1 - 2, r.y2 - 3, text, HorizontalJustify::Right, VerticalJustify::Bottom);
        else if (target.leftSide)
            Text(r.x2 + 3, r.y1, text);
        else
            Text(r.x1 - 2, r.y1, text, HorizontalJustify::Right);
    }
    g_.SetTextStyle(Face::Ui);
    g_.SetColor(colours_.ink);
}

std::string ArchitectureDrawer::Memberships(int cell, int pin) const {
    // Code 0 stands for no cell or no pin and matches nothing, so a buried cell and a TERV page
    // can both pass 0.
    auto holds = [](const std::vector<SignalCode>& codes, int code) {
        return code > 0 && std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    const int pinCode = pin > 0 ? pin + 24 : 0;
    std::string line;
    // A diagram is named once even if it holds both the cell and its pin. With tables as well, the
    // line reads like: State diagram A, B; Truth table output T1, T3.
    for (const DefinedSet& set : model_.stateDiagramSets)
        if (holds(set.members, cell) || holds(set.members, pinCode))
            line += (line.empty() ? "State diagram " : ", ") + set.name;
    std::string tables;
    int n = 0;
    for (const TruthTable& table : model_.truthTables) {
        ++n;
        if (holds(table.outputs, cell) || holds(table.outputs, pinCode))
            tables += (tables.empty() ? "Truth table output T" : ", T") + std::to_string(n);
    }
    if (!line.empty() && !tables.empty()) line += "; ";
    return line + tables;
}

void ArchitectureDrawer::TriangleMark(int x, int y, int w, int h) {
    const std::array<platform::Point, 4> points{{{x, y - h}, {x + w, y}, {x, y + h}, {x, y - h}}};
    g_.SetColor(colours_.ink);
    g_.DrawPoly(points);
}

void ArchitectureDrawer::DotMark(int x, int y) {
    g_.SetColor(colours_.highlight);
    g_.SetFillStyle(FillPattern::Solid, colours_.highlight);
    g_.FillCircle(x, y, 3);
    g_.SetColor(colours_.ink);
}

void ArchitectureDrawer::RingMark(int x, int y, int thickness) {
    // An eight-sided ring about 4 from the centre, closed by repeating its first point. The paper
    // fill hides a line that was drawn beneath it.
    constexpr std::array<std::pair<int, int>, 9> kRing{
        {{4, 0}, {3, 3}, {0, 4}, {-3, 3}, {-4, 0}, {-3, -3}, {0, -4}, {3, -3}, {4, 0}}};
    std::array<platform::Point, 9> points{};
    for (std::size_t i = 0; i < kRing.size(); ++i)
        points[i] = {x + kRing[i].first, y + kRing[i].second};
    g_.SetFillStyle(FillPattern::Solid, colours_.paper);
    g_.SetColor(colours_.ink);
    g_.SetLineStyle(LineStyle::Solid, 0, thickness);
    g_.FillPoly(points);
    g_.SetLineStyle(LineStyle::Solid, 0, 1);
}

void ArchitectureDrawer::ArrowMark(int x, int y) {
    // Points right, with x at its base and the tip 14 scaled units further on; DrawIoc works out
    // the place of the inversion ring from that tip.
    const std::array<platform::Point, 3> points{
        {{x, y - layout_.ScaleY(7)}, {x + layout_.ScaleX(14), y}, {x, y + layout_.ScaleY(7)}}};
    g_.SetFillStyle(FillPattern::Solid, colours_.paper);
    g_.SetColor(colours_.ink);
    g_.FillPoly(points);
}

void ArchitectureDrawer::MarkChar(int x, int y, HorizontalJustify h) {
    g_.SetTextStyle(Face::Small);
    g_.SetColor(colours_.highlight);
    Text(x, y, std::string(1, '\x02'), h, VerticalJustify::Centre);
    g_.SetColor(colours_.ink);
    g_.SetTextStyle(Face::Ui);
}

// Switches a highlight of two nested one-pixel outlines, 2 and 3 outside the box, on or off by
// saving the pixels it covers. Both calls must use the same key and the same box.
void ArchitectureDrawer::Frame(const Rect& box, bool on, int key) {
    if (!layout_.HasBox(box)) return;
    const Rect outer = Inflate(box, kFrameMargin), inner = Inflate(box, kFrameMargin - 1);
    std::vector<Rect> edges{outer, inner};
    // Saved pixels are matched to the screen by their position in this visiting order, so saving
    // and restoring both have to go through this one function.
    auto forEachPixel = [&](auto&& visit) {
        for (const Rect& r : edges) {
            for (int x = r.x1; x <= r.x2; ++x) {
                visit(x, r.y1);
                visit(x, r.y2);
            }
            for (int y = r.y1 + 1; y < r.y2; ++y) {
                visit(r.x1, y);
                visit(r.x2, y);
            }
        }
    };
    auto it = saved_.find(key);
    if (on) {
        // A second switch-on keeps the first copy; otherwise the highlight itself would be saved
        // as background.
        if (it == saved_.end()) {
            std::vector<int> pixels;
            forEachPixel([&](int x, int y) { pixels.push_back(g_.GetPixel(x, y)); });
            saved_.emplace(key, std::move(pixels));
        }
        forEachPixel([&](int x, int y) { g_.PutPixel(x, y, colours_.highlight); });
        return;
    }
    if (it == saved_.end()) return;
    std::size_t i = 0;
    forEachPixel([&](int x, int y) { g_.PutPixel(x, y, it->second[i++]); });
    // Dropped so that the next switch-on saves the screen afresh, and a second switch-off does
    // nothing.
    saved_.erase(it);
}

void ArchitectureDrawer::HighlightCell(int cell, bool on) {
    const int index = model_.device.IsVx() ? CellBoxIndex(model_.device, cell) : cell;
    // Cell boxes use the keys 1 to 27, and HighlightInputCell adds 100 to the pin number, so the
    // two cannot collide in saved_.
    if (index < 1 || index > 27) return;
    Frame(layout_.cellBox[static_cast<std::size_t>(index)], on, index);
}

void ArchitectureDrawer::HighlightInputCell(int pin, bool on) {
    if (pin < 1 || pin > 40) return;
    Frame(layout_.pinShape[static_cast<std::size_t>(pin)], on, 100 + pin);
}

// An I/O cell as a block: polarity, mode and direction, with its pin.
void ArchitectureDrawer::DrawIoc(int x, int y, int pin, int feedbackY) {
    // Takes x and y as the block's top left corner and feedbackY as the row of the line back to
    // the array. It also registers the pin's box as a mark target, so it has to run before
    // DrawCellPageMarks.
    const ArchLayout& a = layout_;
    const auto p = static_cast<std::size_t>(pin);
    const Rect ioc{x, y, x + a.ScaleX(120), y + a.ScaleY(70)};
    Box(ioc);
    Text(ioc.x1 + 4, ioc.y1 + 3, "I/O Cell");
    std::vector<std::string> lines{"Polarity " + std::string(Word(kPolarity, model_.pins.polarity[p]))};
    if (model_.device.IsVx()) {
        lines.push_back(std::string(model_.pins.variant[p] == 2 ? "D" : "") + "Mode " +
                        std::string(Word(kModes, model_.pins.mode[p])));
        lines.push_back("Dir " + std::string(Word(kVxDirection, model_.pins.direction[p])));
    } else {
        lines.push_back(std::string("Out ") + (model_.pins.regFlag[p] == 2 ? "REG" : "COM"));
        lines.push_back("Dir " + std::string(Word(kTervDirection, model_.pins.direction[p])));
        // The mode byte is read differently here: it names the feedback source, where a VX device
        // keeps COM, REG or LAT in it.
        lines.push_back(std::string(Word(kFeed, model_.pins.mode[p])));
    }
    g_.SetTextStyle(Face::Small);
    int ly = ioc.y1 + a.ScaleY(16);
    for (const std::string& line : lines) {
        Text(ioc.x1 + 4, ly, line);
        ly += a.ScaleY(12);
    }
    g_.SetTextStyle(Face::Ui);
    // The output buffer, inverting when the polarity is NEG, the pin, and the feedback from the pin
    // into the array.
    const int outY = MidY(ioc);
    const Rect pinBox{ioc.x2 + a.ScaleX(40), outY - a.ScaleY(9), ioc.x2 + a.ScaleX(60), outY + a.ScaleY(9)};
    // The feedback branches off between the buffer and the pin. At a scale of 1 that is 32 from
    // the cell, with the arrow ending at 17, the ring at 25 and the pin box starting at 40.
    const int fx = ioc.x2 + a.ScaleX(32), fy = feedbackY;
    g_.SetColor(colours_.ink);
    // The line comes first, so that the paper fill of the arrow, the ring and the pin box covers
    // it.
    g_.Line(ioc.x2, outY, pinBox.x1, outY);
    ArrowMark(ioc.x2 + 3, outY);
    // The ring's centre is 4 beyond the arrow's tip, its own radius, so the two touch.
    if (model_.pins.polarity[p] == 1) RingMark(ioc.x2 + 3 + a.ScaleX(14) + 4, outY, 1);
    Box(pinBox);
    g_.SetTextStyle(Face::Small);
    Text(MidX(pinBox) + 1, MidY(pinBox) + 1, std::to_string(pin), HorizontalJustify::Centre,
         VerticalJustify::Centre);
    g_.SetColor(colours_.name);
    Text(pinBox.x2 + 4, MidY(pinBox) + 1, PinName(pin), HorizontalJustify::Left, VerticalJustify::Centre);
    g_.SetTextStyle(Face::Ui);
    g_.SetColor(colours_.ink);
    cellPageTargets_[static_cast<SignalCode>(pin + 24)] = {.box = pinBox};
    g_.Line(fx, outY, fx, fy);
    DotMark(fx, outY);
    g_.Line(fx, fy, a.ScaleX(40), fy);
    g_.SetTextStyle(Face::Small);
    Text(MidX(ioc), fy + 3, "feedback to the array", HorizontalJustify::Centre);
    g_.SetTextStyle(Face::Ui);
}

// Which state diagrams and truth tables the cell or its pin belongs to: a line under the heading,
// the diagrams' frames and the tables' ticks.
void ArchitectureDrawer::DrawCellPageMarks(int y, int cell, int pin) {
    // Needs the page's boxes to be registered already; with an empty map the marks would land
    // where the pin block has its boxes.
    const std::string memberships = Memberships(cell, pin);
    if (!memberships.empty()) {
        MarkChar(8, y + 4, HorizontalJustify::Left);
        Text(18, y, memberships);
    }
    DrawStateDiagramMarks(true);
    DrawTruthTableMarks(true);
}

void ArchitectureDrawer::DrawVxCellPage(int cell, CellPage& page) {
    const ArchLayout& a = layout_;
    const auto c = static_cast<std::size_t>(cell);
    // 0 or less marks a buried cell, which gets neither an I/O block nor a feedback line.
    const int pin = model_.lccPinMap[c];
    const std::string label = LccLabel(model_.device, cell);
    Text(8, 16, "Device: " + model_.deviceName);
    Text(8, 26, "Logic Control Cell " + label + "  (cell " + std::to_string(cell) + ")");
    Text(8, 36, "Name: " + Cut(model_.lccNames[c], 20));
    Text(8, 46, pin > 0 ? "Drives pin " + std::to_string(pin) + ": " + PinName(pin) : "Buried cell");
    // A name on the driven pin counts as well as one on the cell. The test of the pin number comes
    // first because it guards the index.
    page.hasName =
        !model_.lccNames[c].empty() || (pin > 0 && !model_.pinNames[static_cast<std::size_t>(pin)].empty());

    // Four sums feed the cell.
    const std::array<std::string_view, 4> sums{"Sum A", "Sum B", "Sum C", "Sum D"};
    const std::array<std::string_view, 4> uses{".D .T .J", ".K .AP", ".AR", ".OE .FB"};
    const int sumX = a.ScaleX(40), top = a.ScaleY(70);
    const Rect lcc{a.ScaleX(210), top, a.ScaleX(370), top + a.ScaleY(190)};
    for (std::size_t s = 0; s < 4; ++s) {
        // The offset is scaled as a whole, so rounding does not add up from box to box. At a scale
        // of 1 the boxes start 10, 58, 106 and 154 below the top.
        const int y = top + a.ScaleY(10 + 48 * static_cast<int>(s));
        const Rect r{sumX, y, sumX + a.ScaleX(90), y + a.ScaleY(26)};
        g_.Line(r.x2, MidY(r), lcc.x1, MidY(r));
        Box(r);
        Text(r.x1 + 4, r.y1 + 3, sums[s]);
        g_.SetTextStyle(Face::Small);
        Text(r.x1 + 4, r.y1 + a.ScaleY(15), uses[s]);
        g_.SetTextStyle(Face::Ui);
    }
    Box(lcc);
    // Makes the cell's box known to the marks; the box of its pin, if it drives one, is added by
    // DrawIoc.
    cellPageTargets_[static_cast<SignalCode>(cell)] = {.box = lcc, .cell = true};
    Text(lcc.x1 + 4, lcc.y1 + 3, "LCC " + label);
    // Sum modes 2 and 4 take the clock from Sum D, every other value from Sum C. The text and the
    // clock triangle below both follow this one test.
    const bool sumClock = model_.cells.sumMode[c] == 2 || model_.cells.sumMode[c] == 4;
    const std::vector<std::string> lines{
        "Kind     " + std::string(LccKind(model_.cells.kind[c], model_.cells.variant[c])),
        "Sum      " + std::string(Word(kSumModes, model_.cells.sumMode[c])),
        "Source 1 " + std::string(Word(kSources, model_.cells.source1[c])),
        "Source 2 " + std::string(Word(kSources, model_.cells.source2[c])),
        std::string("Clock    ") + (sumClock ? "Sum D" : "Sum C"),
        std::string("Uses B   ") + (model_.cells.usesB[c] == 1 ? "yes" : "no"),
        std::string("Uses C   ") + (model_.cells.usesC[c] == 1 ? "yes" : "no")};
    g_.SetTextStyle(Face::Small);
    int ly = lcc.y1 + a.ScaleY(20);
    for (const std::string& line : lines) {
        Text(lcc.x1 + 6, ly, line);
        ly += a.ScaleY(20);
    }
    g_.SetTextStyle(Face::Ui);
    // The clock enters from the sum that the sum mode names.
    const int clockSum = sumClock ? 3 : 2;
    // 13 is half of a sum box's height of 26, so the triangle sits where the line from that sum
    // meets the cell.
    TriangleMark(lcc.x1, top + a.ScaleY(10 + 48 * clockSum) + a.ScaleY(13), a.ScaleX(5), a.ScaleY(4));
    if (pin > 0) {
        // 35 is half the height of the block that DrawIoc draws, which puts its output level with
        // the middle of the logic cell.
        const int iy = MidY(lcc) - a.ScaleY(35);
        g_.Line(lcc.x2, MidY(lcc), a.ScaleX(400), MidY(lcc));
        DrawIoc(a.ScaleX(400), iy, pin, lcc.y2 + a.ScaleY(12));
    }
    DrawCellPageMarks(56, cell, pin);
    page.equations = LccEquations(model_, cell);
}

void ArchitectureDrawer::DrawTervCellPage(int pin, CellPage& page) {
    const ArchLayout& a = layout_;
    Text(8, 16, "Device: " + model_.deviceName);
    Text(8, 26, "I/O Cell of pin " + std::to_string(pin));
    Text(8, 36, "Name: " + PinName(pin));
    page.hasName = !model_.pinNames[static_cast<std::size_t>(pin)].empty();
    const int top = a.ScaleY(80);
    const std::array<std::string_view, 2> terms{"And A", "Sum B"};
    const std::array<std::string_view, 2> uses{".OE", ".D .COM"};
    // Has to match the 120 by 70 block that DrawIoc draws from the same corner, as the term lines
    // end on this left edge. Both meet it: at a scale of 1 they run 23 and 83 below the top, and
    // the edge goes from 20 to 90.
    const Rect ioc{a.ScaleX(400), top + a.ScaleY(20), a.ScaleX(520), top + a.ScaleY(90)};
    for (std::size_t s = 0; s < 2; ++s) {
        const int y = top + a.ScaleY(10 + 60 * static_cast<int>(s));
        const Rect r{a.ScaleX(150), y, a.ScaleX(250), y + a.ScaleY(26)};
        g_.Line(r.x2, MidY(r), ioc.x1, MidY(r));
        Box(r);
        Text(r.x1 + 4, r.y1 + 3, terms[s]);
        g_.SetTextStyle(Face::Small);
        Text(r.x1 + 4, r.y1 + a.ScaleY(15), uses[s]);
        g_.SetTextStyle(Face::Ui);
    }
    DrawIoc(ioc.x1, ioc.y1, pin, top + a.ScaleY(110));
    // There is no cell code on these devices, so 0 is passed and the pin alone is looked up.
    DrawCellPageMarks(46, 0, pin);
    page.equations = TervCellEquations(model_, pin);
}

// Takes a cell number on VX devices and a pin number on TERV ones. A number out of range leaves
// the page blank and returns a result with just that number filled in.
CellPage ArchitectureDrawer::DrawCellPage(int cell) {
    ClearPage();
    CellPage page;
    page.cell = cell;
    if (model_.device.IsVx()) {
        if (cell >= 1 && cell <= layout_.ranges.cellCount) DrawVxCellPage(cell, page);
    } else if (cell >= 1 && cell <= 40) {
        DrawTervCellPage(cell, page);
    }
    return page;
}

std::vector<EquationItem> ArchitectureDrawer::DrawGlobalCells() {
    ClearPage();
    // On TERV devices the page is still cleared, but nothing is drawn and no equations come back.
    if (!model_.device.IsVx()) return {};
    const ArchLayout& a = layout_;
    const bool vx5416 = a.group == 5;
    struct Shown {
        std::string_view name;
        std::size_t cell;
    };
    std::vector<Shown> shown{{"Global Cell A", 0}};
    // The number is the index into globalCells, which is why C keeps 2 even where B is not shown.
    if (model_.globalMode == 2 && !vx5416) shown.push_back({"Global Cell B", 1});
    if (a.group != 1) shown.push_back({"Global Cell C", 2});
    // Stays 4 above ScaleY(250), the last row of GlobalRegion, so that the boxes lie wholly within
    // the dumped part of the screen.
    const int bottom = a.ScaleY(250) - 4;
    Text(8, 16, "Device: " + model_.deviceName + "   GLOBAL = " + std::to_string(model_.globalMode));
    // At a scale of 1 three boxes start at 20, 230 and 440, and the last ends at 630, just inside
    // a screen 640 wide.
    const int width = a.ScaleX(190), gap = a.ScaleX(20);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int x = a.ScaleX(20) + static_cast<int>(i) * (width + gap);
        const Rect r{x, a.ScaleY(40), x + width, bottom};
        Box(r);
        Text(r.x1 + 6, r.y1 + 4, shown[i].name);
        const GlobalCell& cell = model_.globalCells[shown[i].cell];
        const std::vector<std::string> lines{"Clock    " + std::string(cell.clock == 2 ? "CLK2" : "CLK1"),
                                             "Source   " + std::string(Word(kGlobalSource, cell.source)),
                                             std::string("Inverted ") + (cell.inverted == 2 ? "yes" : "no")};
        g_.SetTextStyle(Face::Small);
        int y = r.y1 + a.ScaleY(30);
        for (const std::string& line : lines) {
            Text(r.x1 + 8, y, line);
            y += a.ScaleY(22);
        }
        // The clock enters from the left, through an inversion ring when inverted; the product-term
        // clock, reset and preset lines leave to the cells on the right.
        const int clockY = r.y1 + a.ScaleY(30) + 3;
        g_.Line(r.x1 - a.ScaleX(12), clockY, r.x1, clockY);
        // The centre is 4 to the left of the edge, the ring's radius, so the ring sits outside the
        // box and touches it.
        if (cell.inverted == 2) RingMark(r.x1 - 4, clockY, 1);
        TriangleMark(r.x1, clockY, a.ScaleX(5), a.ScaleY(4));
        constexpr std::array<std::string_view, 4> outputs{"PCLK", "RT", "PRESET", "RESET"};
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            const int oy = r.y1 + a.ScaleY(100) + static_cast<int>(k) * a.ScaleY(24);
            // Ends the list rather than writing past the bottom edge. At a scale of 1 all four
            // fit, with the last at row 212 and the edge at 246.
            if (oy + 8 > r.y2) break;
            Text(r.x2 - 4, oy - 3, outputs[k], HorizontalJustify::Right);
            g_.Line(r.x2, oy, r.x2 + a.ScaleX(8), oy);
        }
        g_.SetTextStyle(Face::Ui);
    }
    return GlobalCellEquations(model_);
}

DumpRegion ArchitectureDrawer::GlobalRegion() const {
    // With maxX 639 the width is 638, and ImageSamples(638) is 640, the number of columns that the
    // PostScript image data holds.
    return {.firstRow = 10, .lastRow = layout_.ScaleY(250), .width = g_.MaxX() - 1};
}

void ArchitectureDrawer::DrawInputCellThumbnail(int pin, int x, int y) {
    const ArchLayout& a = layout_;
    // The same 180 by 90 that PlaceThumbnails allows for, which adds 8 each way as a gap. The page
    // is not cleared here, so several thumbnails can share it.
    const Rect frame{x, y, x + a.ScaleX(180), y + a.ScaleY(90)};
    g_.SetColor(colours_.ink);
    g_.Rectangle(frame.x1, frame.y1, frame.x2, frame.y2);
    Text(frame.x1 + 4, frame.y1 + 3, "Input Cell, pin " + std::to_string(pin));
    g_.SetColor(colours_.name);
    Text(frame.x1 + 4, frame.y1 + 14, PinName(pin));
    g_.SetColor(colours_.ink);
    const Rect pinBox{frame.x1 + a.ScaleX(10), frame.y1 + a.ScaleY(45), frame.x1 + a.ScaleX(30),
                      frame.y1 + a.ScaleY(63)};
    const Rect cell{frame.x1 + a.ScaleX(60), frame.y1 + a.ScaleY(36), frame.x1 + a.ScaleX(130),
                    frame.y1 + a.ScaleY(72)};
    // One row serves both boxes: at a scale of 1 the pin and the cell are each centred 54 below
    // the top of the frame.
    g_.Line(pinBox.x2, MidY(pinBox), cell.x1, MidY(pinBox));
    g_.Line(cell.x2, MidY(pinBox), frame.x2 - a.ScaleX(10), MidY(pinBox));
    Box(pinBox);
    Box(cell);
    g_.SetTextStyle(Face::Small);
    Text(MidX(pinBox) + 1, MidY(pinBox) + 1, std::to_string(pin), HorizontalJustify::Centre,
         VerticalJustify::Centre);
    Text(MidX(cell) + 1, MidY(cell) + 1, InputCellMode(model_, pin), HorizontalJustify::Centre,
         VerticalJustify::Centre);
    g_.SetTextStyle(Face::Ui);
}

// The package seen from above: pins around a square body, numbered in the package, with their names.
void ArchitectureDrawer::DrawPackageView() {
    ClearPage();
    const ArchLayout& a = layout_;
    const int dipPins = model_.device.pinCount;
    // A design with 40 or 24 pins is shown in a package of 44 or 28, so some package pins have no
    // pin of the design behind them.
    const int plccPins = dipPins == 40 ? 44 : dipPins == 24 ? 28 : dipPins;
    // All four edges are taken as equal, 11 pins for 44 and 7 for 28, so the package count has to
    // be a multiple of 4.
    const int side = plccPins / 4;
    // Maps a package pin to the numbering that the model uses; a result of 0 or less is shown as
    // NC below.
    auto dipOf = [&](int p) -> int {
        if (dipPins == 40) return pld::PlccToDipPin(p);
        if (dipPins == 24) return pld::Plcc28ToDipPin(p);
        return p;
    };
    const int half = a.ScaleY(100), halfX = a.ScaleX(100);
    const Rect body{a.cx - halfX, a.cy - half - a.ScaleY(10), a.cx + halfX, a.cy + half - a.ScaleY(10)};
    g_.SetColor(colours_.ink);
    g_.Rectangle(body.x1, body.y1, body.x2, body.y2);
    g_.Line(body.x1, body.y1 + a.ScaleY(12), body.x1 + a.ScaleX(12), body.y1);
    Text(8, 16, "Device: " + model_.deviceName + "   PLCC" + std::to_string(plccPins) + ", top view");
    // There is one step more than there are pins on an edge, which keeps the end pins off the
    // corners.
    const int stepX = (body.x2 - body.x1) / (side + 1), stepY = (body.y2 - body.y1) / (side + 1);
    // Pin 1 is in the middle of the top edge; numbers run anticlockwise.
    std::vector<std::pair<int, std::string>> topList, bottomList;
    for (int p = 1; p <= plccPins; ++p) {
        // Shifting by half an edge puts pin 1 in the middle. With 44 pins, pin 1 gets k = 5 and so
        // place 6 of 11, pin 7 starts the left edge with k = 11, and pin 40 wraps round to k = 0.
        const int k = (p - 1 + side / 2) % plccPins;  // 0 at the right end of the top edge
        const int edge = k / side, at = k % side + 1;
        Rect r{};
        const int w = a.ScaleX(6), h = a.ScaleY(6);
        switch (edge) {
            case 0: {  // top, right to left
                const int x = body.x2 - at * stepX;
                r = {x - w, body.y1 - 2 * h, x + w, body.y1};
                break;
            }
            case 1: {  // left, top to bottom
                const int y = body.y1 + at * stepY;
                r = {body.x1 - 3 * w, y - h, body.x1, y + h};
                break;
            }
            case 2: {  // bottom, left to right
                const int x = body.x1 + at * stepX;
                r = {x - w, body.y2, x + w, body.y2 + 2 * h};
                break;
            }
            default: {  // right, bottom to top
                const int y = body.y2 - at * stepY;
                r = {body.x2, y - h, body.x2 + 3 * w, y + h};
                break;
            }
        }
        Box(r);
        g_.SetTextStyle(Face::Tiny);
        Text(MidX(r) + 1, MidY(r) + 1, std::to_string(p), HorizontalJustify::Centre, VerticalJustify::Centre);
        g_.SetTextStyle(Face::Ui);
        const int dip = dipOf(p);
        std::string name = dip > 0 ? PinName(dip) : "NC";
        // A connected pin without a name falls back to the supply names, as DrawPins does; any
        // other stays blank.
        if (dip > 0 && name.empty())
            name = dip == model_.device.gndPin ? "Gnd" : dip == model_.device.vccPin ? "Vcc" : "";
        g_.SetColor(colours_.name);
        if (edge == 1) Text(r.x1 - 3, MidY(r) + 1, name, HorizontalJustify::Right, VerticalJustify::Centre);
        if (edge == 3) Text(r.x2 + 4, MidY(r) + 1, name, HorizontalJustify::Left, VerticalJustify::Centre);
        g_.SetColor(colours_.ink);
        if (edge == 0) topList.emplace_back(p, name);
        if (edge == 2) bottomList.emplace_back(p, name);
    }
    // Names of the top and bottom edges are listed inside the body, the top edge on the left.
    g_.SetTextStyle(Face::Small);
    // Ordered by pin number and not by place on the edge: the top edge of a 44-pin package lists 1
    // to 6 and then 40 to 44.
    std::sort(topList.begin(), topList.end());
    std::sort(bottomList.begin(), bottomList.end());
    const int listTop = body.y1 + a.ScaleY(25);
    for (std::size_t i = 0; i < topList.size(); ++i)
        Text(body.x1 + a.ScaleX(10), listTop + 9 * static_cast<int>(i),
             std::to_string(topList[i].first) + " " + topList[i].second);
    for (std::size_t i = 0; i < bottomList.size(); ++i)
        Text(a.cx + a.ScaleX(8), listTop + 9 * static_cast<int>(i),
             std::to_string(bottomList[i].first) + " " + bottomList[i].second);
    g_.SetTextStyle(Face::Ui);
}

}  // namespace orvex::documenter
