// The traces and notes drawn on a real frame buffer and read back pixel by pixel: each state at its
// level, the edges between cells, the colours and monochrome patterns, marks, and notes cut at the
// page edges.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/waves/trace.h"
#include "platform/core/session.h"
#include "platform/graphics/graphics.h"

namespace orvex::common {
namespace {

constexpr int kPaper = 7;
constexpr TraceColours kColours{.ink = 1, .expectation = 14, .internal = 4, .mark = 12};
// 640 x 350: a cell is 16 pixels wide, row 0 has its low level at 34 and its high level at 27.
constexpr WaveLayout kLayout{.sx = 8, .sy = 7, .zoomed = false};
constexpr int kBase = 34, kHigh = 27, kMid = 30;

struct Screen {
    Screen() {
        session->Lock()->clock.isVirtual = 1;
        if (graphics.Init(platform::graphics_driver::kEga, 1) != platform::GraphResult::Ok)
            throw std::runtime_error("no graphics");
        graphics.SetFillStyle(platform::FillPattern::Solid, kPaper);
        graphics.Bar(0, 0, graphics.MaxX(), graphics.MaxY());
    }
    bool Ink(int x, int y) { return graphics.GetPixel(x, y) != kPaper; }
    std::unique_ptr<platform::Session> session = platform::Session::Create();
    platform::Graphics graphics{*session};
};

const WaveRow kPinRow{"Q", "P23", "P23"};
const WaveRow kCellRow{"N", "L1A", "L1A"};

// Draws the states from column 1 on in row 0.
void DrawRow(Screen& screen, const WaveRow& row, std::string_view states, TraceStyle style = {},
             std::string_view marks = "") {
    WaveTrace trace;
    for (std::size_t i = 0; i < states.size(); ++i)
        trace.DrawCell(screen.graphics, kLayout, kColours, style, row, states[i],
                       i < marks.size() ? marks[i] : 0, static_cast<int>(i) + 1, 0);
}

// Where each state leaves ink in its cell, as (x from the cell's left, y, inked) probes.
TEST(WaveTrace, EachStateStandsAtItsLevel) {
    struct Probe {
        int dx, y;
        bool ink;
    };
    struct Case {
        char state;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {'L', {{12, kBase, true}, {12, kHigh, false}}},
        {'0', {{12, kBase, true}, {12, kHigh, false}}},
        {'H', {{12, kHigh, true}, {12, kBase, false}}},
        {'1', {{12, kHigh, true}, {12, kBase, false}}},
        {'C', {{4, kHigh, true}, {4, kBase, false}, {12, kBase, true}, {12, kHigh, false}, {8, kMid, true}}},
        {'X', {{0, kBase, true}, {0, kHigh, true}, {12, kMid, false}, {16, kBase, true}, {16, kHigh, true}}},
        {'P', {{0, kHigh, true}, {16, kBase, true}, {12, kHigh, false}, {12, kBase, false}}},
        {'Z', {{12, kBase, false}, {12, kHigh, false}}},
        {' ', {{0, kBase, false}, {8, kMid, false}, {12, kHigh, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.state));
        Screen screen;
        DrawRow(screen, kPinRow, std::string(1, c.state));
        for (const Probe& p : c.probes)
            EXPECT_EQ(screen.Ink(111 + p.dx, p.y), p.ink) << p.dx << "," << p.y;
        if (c.state == 'Z') {
            int dots = 0;
            for (int dx = 0; dx <= 16; ++dx)
                dots += screen.Ink(111 + dx, kMid) ? 1 : 0;
            EXPECT_GT(dots, 4);
            EXPECT_LT(dots, 17) << "high impedance is dotted";
        }
    }
}

// The edge into the second cell, probed between the two levels at the cell's left side.
TEST(WaveTrace, EdgesJoinTheLevelsButNotAfterAnUnknownOrAHigh) {
    struct Case {
        std::string_view states;
        int y;
        bool edge;
    };
    const Case cases[] = {
        {"LH", kMid, true},  {"HL", kMid, true}, {"HH", kMid, false}, {"LL", kMid, false},
        {"XH", kMid, false}, {"LP", kMid, true}, {"HP", kMid, false}, {"XP", kMid, false},
        {"PH", kMid, true},  {"CH", kMid, true}, {"LZ", 32, true},    {"HZ", 28, true},
        {"ZL", 32, true},    {" H", kMid, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.states));
        Screen screen;
        DrawRow(screen, kPinRow, c.states);
        EXPECT_EQ(screen.Ink(127, c.y), c.edge);
    }
    Screen first;
    DrawRow(first, kPinRow, "H");
    EXPECT_FALSE(first.Ink(111, kMid)) << "the first column starts at its level";
}

TEST(WaveTrace, ColoursPatternsAndNoteRows) {
    struct Case {
        const WaveRow& row;
        char state;
        bool patterned;
        int colour;
        int y;
        bool thick;   // ink above and below the level as well
        bool dashed;  // gaps along the level
    };
    const Case cases[] = {
        {kPinRow, 'L', false, 14, kBase, false, false}, {kPinRow, '0', false, 1, kBase, false, false},
        {kCellRow, '0', false, 4, kBase, false, false}, {kCellRow, 'H', false, 4, kHigh, false, false},
        {kPinRow, 'H', true, 14, kHigh, true, false},   {kPinRow, '1', true, 1, kHigh, false, false},
        {kCellRow, '1', true, 4, kHigh, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.state) + c.row.pin + (c.patterned ? " patterned" : ""));
        Screen screen;
        DrawRow(screen, c.row, std::string(1, c.state), {.patterned = c.patterned});
        int along = 0, thick = 0;
        for (int x = 111; x <= 127; ++x) {
            if (!screen.Ink(x, c.y)) continue;
            ++along;
            EXPECT_EQ(screen.graphics.GetPixel(x, c.y), c.colour) << x;
            thick += screen.Ink(x, c.y - 1) && screen.Ink(x, c.y + 1) ? 1 : 0;
        }
        EXPECT_GT(along, 0);
        EXPECT_EQ(along < 17, c.dashed) << along;
        EXPECT_EQ(thick == along, c.thick) << thick;
    }

    Screen note;
    DrawRow(note, WaveRow{std::string(kNoteName), "   ", "   "}, "LHCXPZ", {}, "HHHHHH");
    for (int y = 0; y <= note.graphics.MaxY(); ++y)
        for (int x = 0; x <= note.graphics.MaxX(); ++x)
            ASSERT_FALSE(note.Ink(x, y)) << "a note row draws nothing";
}

// The mark stands in the cell, its top lifted by the style.
TEST(WaveTrace, MarksAreWrittenAboveTheTrace) {
    auto markTop = [](int lift) -> std::optional<int> {
        Screen screen;
        DrawRow(screen, kPinRow, "LL", {.markLift = lift}, std::string("\0H", 2));
        for (int y = 0; y < 60; ++y)
            for (int x = 111; x < 160; ++x)
                if (screen.graphics.GetPixel(x, y) == kColours.mark) {
                    EXPECT_GE(x, 127 + 4) << "in the second cell, four pixels in";
                    return y;
                }
        return std::nullopt;
    };
    const auto plain = markTop(0), lifted = markTop(1);
    ASSERT_TRUE(plain && lifted);
    EXPECT_EQ(*plain - *lifted, 1);
    EXPECT_GE(*plain, 27) << "within its row's band";
}

// Notes of a page from vector 11: the ink of each note's row, in the name colour.
TEST(WaveNotes, CutAtThePageEdgesAndKeptToNoteRows) {
    Waves waves;
    ClearWaves(waves);
    waves.table[3] = kPinRow;
    waves.notes = {
        {"ABCD", 2, 13, 14},               // on the page
        {"0123456789ABCDEFGH", 4, 5, 13},  // begun on an earlier page: "CDEFGH" shows
        {"ABCDEFGHIJ", 6, 38, 42},         // runs past vector 40: six characters show
        {"OFF", 8, 1, 2},                  // on an earlier page
        {"PIN", 3, 13, 14},                // on a signal row
        {"LOW", 30, 13, 14},               // below the band
    };
    struct Extent {
        int left = -1, right = -1;
    };
    auto extents = [&](bool noteRowsOnly) {
        Screen screen;
        DrawWaveNotes(screen.graphics, kLayout, waves,
                      {.firstVector = 11,
                       .firstRow = 0,
                       .columns = 30,
                       .rowSpan = 21,
                       .continuedX = 113,
                       .noteRowsOnly = noteRowsOnly},
                      11);
        std::array<Extent, 31> rows{};
        for (int r = 0; r <= 30; ++r)
            for (int y = 27 + 14 * r; y < 27 + 14 * r + 8 && y <= screen.graphics.MaxY(); ++y)
                for (int x = 0; x <= screen.graphics.MaxX(); ++x)
                    if (screen.graphics.GetPixel(x, y) == 11) {
                        Extent& e = rows[static_cast<std::size_t>(r)];
                        if (e.left < 0 || x < e.left) e.left = x;
                        e.right = std::max(e.right, x);
                    }
        return rows;
    };
    const auto rows = extents(true);
    const int at13 = (2 * 16 + 113);
    EXPECT_GE(rows[2].left, at13);
    EXPECT_LT(rows[2].left, at13 + 8);
    EXPECT_LT(rows[2].right, at13 + 4 * 8);
    EXPECT_GE(rows[4].left, 113);
    EXPECT_LT(rows[4].left, 121);
    EXPECT_GE(rows[4].right, 113 + 5 * 8) << "six characters";
    EXPECT_LT(rows[4].right, 113 + 6 * 8);
    const int at38 = 27 * 16 + 113;
    EXPECT_GE(rows[6].right, at38 + 5 * 8);
    EXPECT_LT(rows[6].right, at38 + 6 * 8) << "cut at the page's last vector";
    EXPECT_EQ(rows[8].left, -1);
    EXPECT_EQ(rows[3].left, -1);
    EXPECT_EQ(extents(false)[3].left >= at13, true) << "drawn where rows are not checked";
}

}  // namespace
}  // namespace orvex::common
