// The architecture and waveform pages drawn on a real frame buffer: every page stays inside its rows
// and inks only in its own colours, a highlight comes off without a trace, state-diagram neighbours
// share their outline, and the waveform page's vector lines stand where the layout puts them at 720
// columns.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "documenter/design/design_reader.h"
#include "documenter/screens/architecture.h"
#include "documenter/screens/layout.h"
#include "documenter/screens/wave_view.h"
#include "platform/core/screen_text.h"
#include "platform/core/session.h"
#include "platform/graphics/graphics.h"
#include "support/support.h"

namespace orvex::documenter {
namespace {

constexpr ArchColours kColours{.ink = 1, .paper = 7, .highlight = 14, .name = 11};
constexpr int kOutside = 5;  // what the rows outside a page hold before it is drawn

// The monochrome card has ink and paper only; its rows outside a page hold ink.
constexpr ArchColours kMono{.ink = 1, .paper = 0, .highlight = 1, .name = 1};

struct Screen {
    Screen(int driver, int mode) {
        session->Lock()->clock.isVirtual = 1;
        if (graphics.Init(driver, mode) != platform::GraphResult::Ok) throw std::runtime_error("no graphics");
        outside = graphics.MaxColor() < 5 ? 1 : kOutside;
        graphics.SetFillStyle(platform::FillPattern::Solid, outside);
        graphics.Bar(0, 0, graphics.MaxX(), graphics.MaxY());
    }
    int outside = kOutside;
    std::unique_ptr<platform::Session> session = platform::Session::Create();
    platform::Graphics graphics{*session};
};

DesignModel Template(const char* name) {
    ReadResult read = ReadDesignSource(test::ReadFile(test::SourceDir() / "system" / name), 1);
    EXPECT_FALSE(read.error) << name;
    return std::move(read.model);
}

// The colours found in the rows of a page, and whether anything was drawn outside them.
std::set<int> PageColours(platform::Graphics& g, int outsideColour, bool& outside) {
    std::set<int> colours;
    outside = false;
    for (int y = 0; y <= g.MaxY(); ++y)
        for (int x = 0; x <= g.MaxX(); ++x) {
            const int c = g.GetPixel(x, y);
            if (y < 12 || y > g.MaxY() - 12)
                outside = outside || c != outsideColour;
            else
                colours.insert(c);
        }
    return colours;
}

TEST(Drawing, EveryPageStaysInItsRowsAndInksInItsOwnColours) {
    for (const char* name : {"ANEW5312.DSN", "ANEW5420.DSN", "ANEW5416.DSN", "ANEWX12L.DSN", "ANEWX6.DSN"}) {
        const DesignModel model = Template(name);
        for (const auto& [driver, mode] : {std::pair{9, 1}, std::pair{9, 2}, std::pair{7, 0}}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(driver) + "/" + std::to_string(mode));
            Screen screen(driver, mode);
            auto& g = screen.graphics;
            const ArchLayout layout = ComputeLayout(model.device, g.MaxX(), g.MaxY());
            const ArchColours colours = g.MaxColor() < 5 ? kMono : kColours;
            const std::set<int> allowed{colours.ink, colours.paper, colours.highlight, colours.name};
            ArchitectureDrawer drawer(g, model, layout, colours);
            const int firstCell = model.device.IsVx() ? 1 : layout.ranges.firstIoc;
            const std::vector<std::function<void()>> pages{
                [&] { drawer.DrawPinBlock(); }, [&] { drawer.DrawPackageView(); },
                [&] { (void)drawer.DrawCellPage(firstCell); }, [&] { (void)drawer.DrawGlobalCells(); }};
            // The TERV devices have no global cells: that page stays empty.
            const std::size_t count = model.device.IsVx() ? pages.size() : pages.size() - 1;
            for (std::size_t p = 0; p < count; ++p) {
                pages[p]();
                bool outside = false;
                const std::set<int> found = PageColours(g, screen.outside, outside);
                EXPECT_FALSE(outside) << "page " << p;
                for (const int c : found)
                    EXPECT_TRUE(allowed.contains(c)) << "page " << p << " colour " << c;
                EXPECT_TRUE(found.contains(colours.ink)) << "page " << p;
            }
        }
    }
}

TEST(Drawing, AHighlightComesOffWithoutATrace) {
    const DesignModel model = Template("ANEW5420.DSN");
    Screen screen(9, 1);
    auto& g = screen.graphics;
    const ArchLayout layout = ComputeLayout(model.device, g.MaxX(), g.MaxY());
    ArchitectureDrawer drawer(g, model, layout, kColours);
    drawer.DrawPinBlock();
    const platform::Image before = g.GetImage(0, 0, g.MaxX(), g.MaxY());
    drawer.HighlightCell(1, true);
    drawer.HighlightInputCell(3, true);
    EXPECT_NE(g.GetImage(0, 0, g.MaxX(), g.MaxY()).pixels, before.pixels);
    drawer.HighlightCell(1, false);
    drawer.HighlightInputCell(3, false);
    EXPECT_EQ(g.GetImage(0, 0, g.MaxX(), g.MaxY()).pixels, before.pixels);
}

// Cells 1, 2 and 6 of a VX5312 state diagram: cell 2's frame opens towards cell 1 above it, cell 6's
// towards cell 1 on its left; cells 5 and 6 lie in different columns and keep their sides.
TEST(Drawing, StateDiagramNeighboursShareTheirOutline) {
    DesignModel model = Template("ANEW5312.DSN");
    model.stateDiagramSets = {{.name = "S", .line = 0, .diagramLine = 0, .members = {6, 2, 1}},
                              {.name = "T", .line = 0, .diagramLine = 0, .members = {5, 7}}};
    Screen screen(9, 1);
    auto& g = screen.graphics;
    const ArchLayout layout = ComputeLayout(model.device, g.MaxX(), g.MaxY());
    ArchitectureDrawer drawer(g, model, layout, kColours);
    drawer.DrawPinBlock();
    auto frame = [&](int cell) {
        const platform::Rect& b = layout.cellBox[static_cast<std::size_t>(CellBoxIndex(model.device, cell))];
        return platform::Rect{b.x1 - layout.ScaleX(5), b.y1 - 3, b.x2 + layout.ScaleX(5), b.y2 + 3};
    };
    auto midTop = [&](const platform::Rect& r) { return g.GetPixel((r.x1 + r.x2) / 2, r.y1); };
    auto midLeft = [&](const platform::Rect& r) { return g.GetPixel(r.x1, (r.y1 + r.y2) / 2 + 1); };
    EXPECT_EQ(midTop(frame(1)), kColours.highlight);
    EXPECT_EQ(midTop(frame(2)), kColours.paper);
    EXPECT_EQ(midLeft(frame(2)), kColours.highlight);
    EXPECT_EQ(midLeft(frame(6)), kColours.paper);
    EXPECT_EQ(midTop(frame(6)), kColours.highlight);
    // The second diagram is drawn dotted; cell 7 is no neighbour of cell 5, so both keep every side.
    int inked = 0;
    const platform::Rect seven = frame(7);
    for (int x = seven.x1 + 1; x < seven.x2; ++x)
        inked += g.GetPixel(x, seven.y1) == kColours.highlight ? 1 : 0;
    EXPECT_GT(inked, 0);
    EXPECT_LT(inked, seven.x2 - seven.x1 - 1);
}

// A truth table's outputs carry "T" and the table's number: left of a cell's box, beside a pin's.
TEST(Drawing, TruthTableOutputsAreLabelled) {
    DesignModel model = Template("ANEW5312.DSN");
    const DesignModel plain = model;
    model.truthTables = {{.name = "T", .line = 0, .inputs = {25}, .outputs = {3, 24 + 23}}};
    Screen screen(9, 1);
    auto& g = screen.graphics;
    const ArchLayout layout = ComputeLayout(model.device, g.MaxX(), g.MaxY());
    auto highlightIn = [&](const DesignModel& m, platform::Rect area) {
        ArchitectureDrawer drawer(g, m, layout, kColours);
        drawer.DrawPinBlock();
        int n = 0;
        for (int y = area.y1; y <= area.y2; ++y)
            for (int x = area.x1; x <= area.x2; ++x)
                n += g.GetPixel(x, y) == kColours.highlight ? 1 : 0;
        return n;
    };
    const platform::Rect& cell = layout.cellBox[static_cast<std::size_t>(CellBoxIndex(model.device, 3))];
    const platform::Rect leftOfCell{cell.x1 - 12, cell.y1, cell.x1 - 1, cell.y2};
    const platform::Rect& pin = layout.pinShape[23];
    const platform::Rect leftOfPin{pin.x1 - 12, pin.y1, pin.x1 - 1, pin.y2};
    EXPECT_GT(highlightIn(model, leftOfCell), 0);
    EXPECT_GT(highlightIn(model, leftOfPin), 0);
    EXPECT_EQ(highlightIn(plain, leftOfCell), 0);
    EXPECT_EQ(highlightIn(plain, leftOfPin), 0);
}

// The pixels where two drawings of a page differ, below the heading lines.
std::vector<std::pair<platform::Point, int>> Changes(const platform::Image& before,
                                                     const platform::Image& after, int fromRow) {
    std::vector<std::pair<platform::Point, int>> changes;
    for (int y = fromRow; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            const auto i = static_cast<std::size_t>(y * after.width + x);
            if (before.pixels[i] != after.pixels[i]) changes.push_back({{x, y}, after.pixels[i]});
        }
    return changes;
}

// A cell page names the state diagrams and truth tables that its cell or its pin belongs to, frames
// the cell's block in the diagram's lines and ticks a table's output; a cell that belongs to none
// gets no mark.
TEST(Drawing, ACellPageMarksWhatItsCellBelongsTo) {
    struct Case {
        const char* design;
        int page;
        std::vector<SignalCode> diagram, outputs;
        const char* line;  // the line under the heading; empty: none
        std::size_t tickPixels;
        bool framed;
    };
    const std::vector<Case> cases{
        {"ANEW5312.DSN", 1, {6, 2, 1}, {}, "State diagram S", 0, true},
        {"ANEW5312.DSN", 3, {}, {3}, "Truth table output T1", 2, false},
        {"ANEW5312.DSN", 4, {}, {24 + 5}, "Truth table output T1", 2, false},  // by its pin
        {"ANEW5312.DSN", 5, {6, 2, 1}, {3}, "", 0, false},
        {"ANEWX6.DSN", 22, {24 + 21, 24 + 22}, {24 + 22}, "State diagram S; Truth table output T1", 2, true},
        {"ANEWX6.DSN", 20, {24 + 21, 24 + 22}, {24 + 22}, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.design) + " page " + std::to_string(c.page));
        const DesignModel plain = Template(c.design);
        DesignModel marked = plain;
        if (!c.diagram.empty()) marked.stateDiagramSets = {{.name = "S", .members = c.diagram}};
        if (!c.outputs.empty()) marked.truthTables = {{.name = "T1", .inputs = {25}, .outputs = c.outputs}};
        Screen screen(9, 1);
        auto& g = screen.graphics;
        const ArchLayout layout = ComputeLayout(plain.device, g.MaxX(), g.MaxY());
        ArchitectureDrawer before(g, plain, layout, kColours);
        (void)before.DrawCellPage(c.page);
        const platform::Image blank = g.GetImage(0, 0, g.MaxX(), g.MaxY());
        ArchitectureDrawer after(g, marked, layout, kColours);
        (void)after.DrawCellPage(c.page);
        const std::string text = platform::detail::ScreenText(*screen.session->Lock());
        if (*c.line != 0)
            EXPECT_NE(text.find(c.line), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("State diagram"), std::string::npos);
        const auto changes = Changes(blank, g.GetImage(0, 0, g.MaxX(), g.MaxY()), 65);
        for (const auto& [point, colour] : changes)
            EXPECT_EQ(colour, kColours.highlight) << point.x << "," << point.y;
        if (!c.framed) {
            EXPECT_EQ(changes.size(), c.tickPixels);
            if (c.tickPixels == 2) {
                EXPECT_EQ(changes[0].first.x, changes[1].first.x);
                EXPECT_EQ(changes[0].first.y + 1, changes[1].first.y);
            }
            continue;
        }
        // A frame: every changed pixel but the tick lies on the outline of their bounding box, all of
        // it in solid lines (the first diagram of a VX device), every other pixel in dotted ones.
        int x1 = g.MaxX(), y1 = g.MaxY(), x2 = 0, y2 = 0;
        for (const auto& [point, colour] : changes) {
            x1 = std::min(x1, point.x), y1 = std::min(y1, point.y);
            x2 = std::max(x2, point.x), y2 = std::max(y2, point.y);
        }
        ASSERT_GT(x2 - x1, 20);
        ASSERT_GT(y2 - y1, 10);
        std::size_t outline = 0;
        for (const auto& [point, colour] : changes)
            outline += point.x == x1 || point.x == x2 || point.y == y1 || point.y == y2 ? 1 : 0;
        EXPECT_EQ(changes.size() - outline, c.tickPixels);
        const auto perimeter = static_cast<std::size_t>(2 * (x2 - x1 + y2 - y1));
        if (plain.device.IsVx()) {
            EXPECT_EQ(outline, perimeter);
        } else {
            EXPECT_GT(outline, perimeter / 3);
            EXPECT_LT(outline, perimeter * 2 / 3);
        }
    }
}

// A signal that is the output of two truth tables carries both labels side by side: the pixels of
// the two add up to those of each alone.
TEST(Drawing, TwoTablesOfOneOutputKeepTheirLabelsApart) {
    const DesignModel plain = Template("ANEW5312.DSN");
    Screen screen(9, 1);
    auto& g = screen.graphics;
    const ArchLayout layout = ComputeLayout(plain.device, g.MaxX(), g.MaxY());
    auto labelPixels = [&](std::vector<std::vector<SignalCode>> outputs) {
        DesignModel model = plain;
        for (auto& o : outputs)
            model.truthTables.push_back({.name = "T", .inputs = {25}, .outputs = o});
        ArchitectureDrawer drawer(g, model, layout, kColours);
        drawer.DrawPinBlock();
        int n = 0;
        for (int y = 12; y <= g.MaxY() - 12; ++y)
            for (int x = 0; x <= g.MaxX(); ++x)
                n += g.GetPixel(x, y) == kColours.highlight ? 1 : 0;
        return n;
    };
    for (const SignalCode output : {SignalCode{3}, SignalCode{24 + 15}, SignalCode{24 + 4}}) {
        SCOPED_TRACE(output);
        const int first = labelPixels({{output}});
        const int second = labelPixels({{1}, {output}}) - labelPixels({{1}});
        ASSERT_GT(first, 0);
        EXPECT_EQ(labelPixels({{output}, {output}}), first + second);
    }
}

// At 720 columns the lines every ten vectors stand at 271, 431 and 591 layout units times 9 / 8.
TEST(Drawing, WaveformLinesFollowTheLayoutAt720Columns) {
    Screen screen(7, 0);
    auto& g = screen.graphics;
    common::Waves waves;
    common::ClearWaves(waves);
    waves.waveLast = 30;
    waves.vectors.resize(40);  // blank vectors: nothing traced, so only the grid and the lines ink
    WavePageDrawer drawer(g, WaveColoursFor(1, 15, 15, 0));
    drawer.Draw(waves, {1, 0}, false, true);
    auto inkInColumn = [&](int x) {
        int n = 0;
        for (int y = 40; y < g.MaxY() - 20; ++y)
            n += g.GetPixel(x, y) != 0 ? 1 : 0;
        return n;
    };
    for (const int units : {271, 431, 591}) {
        EXPECT_GT(inkInColumn(units * 9 / 8), 50) << units;
        EXPECT_EQ(inkInColumn(units), 0) << units;
    }
}

}  // namespace
}  // namespace orvex::documenter
