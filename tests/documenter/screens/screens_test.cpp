// The geometry of the Document screens on the three displays: the pin and cell boxes of every device
// lie inside the page and apart, a click on each drawn cell or pin selects that cell, input-cell
// pictures go nine to a screen, and the selection window's items follow their rules.
#include <gtest/gtest.h>

#include <string>

#include "documenter/design/design_reader.h"
#include "documenter/screens/architecture.h"
#include "documenter/screens/doc_screen.h"
#include "documenter/screens/layout.h"
#include "documenter/screens/qvdoc.h"
#include "documenter/screens/wave_view.h"
#include "support/support.h"

namespace orvex::documenter {
namespace {

using platform::Rect;

struct Display {
    int maxX, maxY;
};
constexpr Display kDisplays[] = {{639, 349}, {639, 479}, {719, 347}};
constexpr const char* kTemplates[] = {"ANEW5312.DSN", "ANEW5420.DSN", "ANEW5416.DSN", "ANEWX12L.DSN",
                                      "ANEWX12B.DSN", "ANEW6MX6.DSN", "ANEWX6.DSN",   "ANEWWBLP.DSN"};

DesignModel Template(const char* name) {
    const std::string text = test::ReadFile(test::SourceDir() / "system" / name);
    ReadResult read = ReadDesignSource(text, 1);
    EXPECT_FALSE(read.error) << name << ": " << read.error->message;
    return std::move(read.model);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

TEST(ArchLayout, RangesAndTheVx5312CellBoxesOnBothHeights) {
    const LayoutRanges vx5420 = RangesFor(Template("ANEW5420.DSN").device);
    EXPECT_EQ(vx5420.pinCount, 40);
    EXPECT_EQ(vx5420.cellCount, 24);
    EXPECT_EQ(vx5420.firstRightIoc, 25);
    const LayoutRanges terv14 = RangesFor(Template("ANEWX6.DSN").device);
    EXPECT_EQ(terv14.firstIoc, 12);
    EXPECT_EQ(terv14.lastIoc, 19);

    // Cell 1 sits at the default pin 2's box: cx - 90 .. cx - 65 across, cy - 105 .. cy - 80 down on 350
    // rows, cy - 150 .. cy - 115 on 480.
    const DesignModel vx5312 = Template("ANEW5312.DSN");
    const ArchLayout low = ComputeLayout(vx5312.device, 639, 349);
    EXPECT_EQ(low.cellBox[2], (Rect{low.cx - 90, low.cy - 105, low.cx - 65, low.cy - 80}));
    const ArchLayout high = ComputeLayout(vx5312.device, 639, 479);
    EXPECT_EQ(high.cellBox[2].y1, high.cy - 150);
    EXPECT_EQ(high.cellBox[2].y2, high.cy - 115);
    bool input = true;
    EXPECT_EQ(CellSelectionAt(low, vx5312, low.cx - 77, low.cy - 92, input), 1);
    EXPECT_FALSE(input);
}

TEST(ArchLayout, EveryBoxLiesOnThePageAndApartOnEveryDisplay) {
    for (const char* name : kTemplates) {
        const DesignModel model = Template(name);
        for (const Display& d : kDisplays) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(d.maxX) + "x" + std::to_string(d.maxY));
            const ArchLayout a = ComputeLayout(model.device, d.maxX, d.maxY);
            std::vector<Rect> boxes;
            for (const Rect& r : a.pinShape)
                if (a.HasBox(r)) boxes.push_back(r);
            for (const Rect& r : a.cellBox)
                if (a.HasBox(r)) boxes.push_back(r);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const Rect& r = boxes[i];
                EXPECT_GE(r.y1, 12);
                EXPECT_LE(r.y2, d.maxY - 12);
                EXPECT_GE(r.x1, 0);
                EXPECT_LE(r.x2, d.maxX);
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(Overlap(r, boxes[j])) << i << " and " << j;
            }
        }
    }
}

// Clicking the centre of each drawn cell and I/O pin selects exactly that cell's index, which the
// cell pages print by.
TEST(ArchLayout, EveryDrawnCellAndPinSelectsItself) {
    for (const char* name : kTemplates) {
        const DesignModel model = Template(name);
        const DeviceSetup& device = model.device;
        for (const Display& d : kDisplays) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(d.maxY));
            const ArchLayout a = ComputeLayout(device, d.maxX, d.maxY);
            auto at = [&](const Rect& r, bool& input) {
                return CellSelectionAt(a, model, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, input);
            };
            bool input = false;
            if (device.IsVx()) {
                for (int cell = 1; cell <= a.ranges.cellCount; ++cell) {
                    const int expected =
                        device.group == 1 ? cell : model.lccPinMap[static_cast<std::size_t>(cell)];
                    EXPECT_EQ(at(a.cellBox[static_cast<std::size_t>(CellBoxIndex(device, cell))], input),
                              expected);
                    EXPECT_FALSE(input);
                }
            }
            for (const std::uint8_t pin : IocPins(device.group)) {
                const int expected = device.group == 1 ? DefaultPinToLcc(device, pin) : pin;
                EXPECT_EQ(at(a.pinBox[pin], input), expected) << int(pin);
            }
            for (const std::uint8_t pin : InputCellPins(device.group)) {
                EXPECT_EQ(at(a.pinBox[pin], input), pin);
                EXPECT_TRUE(input);
            }
            // Supply pins and the space between the boxes select nothing.
            EXPECT_EQ(at(a.pinShape[static_cast<std::size_t>(device.gndPin)], input), 0);
            EXPECT_EQ(CellSelectionAt(a, model, 2, 2, input), 0);
        }
    }
    // VX5420: the cell box of cell 1 selects its default pin 5.
    const DesignModel vx5420 = Template("ANEW5420.DSN");
    const ArchLayout a = ComputeLayout(vx5420.device, 639, 349);
    bool input = false;
    const Rect& cell1 = a.cellBox[1];
    EXPECT_EQ(CellSelectionAt(a, vx5420, cell1.x1 + 1, cell1.y1 + 1, input), 5);
}

TEST(ArchLayout, InputCellPicturesGoNineToAScreenOnEveryDisplay) {
    for (const Display& d : kDisplays) {
        SCOPED_TRACE(d.maxY);
        const std::vector<ThumbnailPlace> places = PlaceThumbnails(12, d.maxX, d.maxY);
        ASSERT_EQ(places.size(), 12u);
        const common::ScreenScale scale = common::ScreenScale::For(d.maxX, d.maxY);
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].screen, i < 9 ? 0 : 1) << i;
            EXPECT_LE(places[i].y + scale.ScaleY(90), d.maxY - 12) << i;
            EXPECT_LE(places[i].x + scale.ScaleX(180), d.maxX) << i;
        }
        EXPECT_EQ(places[9].x, 3);
        EXPECT_EQ(places[9].y, 18);
    }
}

TEST(DocScreen, ItemClicksFollowTheirGroups) {
    DocView vx;
    DocView terv;
    terv.hasGlobalCells = false;
    PrintSelections s;  // the defaults: Batch, waveform All, cells Used with equations, global with
    EXPECT_TRUE(ApplyItemClick(s, item::kWaveAll, vx));
    EXPECT_EQ(s.waveform, 0);  // a second click on the chosen item clears the group
    EXPECT_TRUE(ApplyItemClick(s, item::kCellsAll, vx));
    EXPECT_EQ(s.cells, item::kCellsAll);
    EXPECT_TRUE(ApplyItemClick(s, item::kReduced, vx));
    EXPECT_TRUE(s.reduced);
    EXPECT_FALSE(ApplyItemClick(s, item::kGlobalWithout, terv));  // no global cells on a TERV device
    EXPECT_EQ(s.global, item::kGlobalWith);
    EXPECT_FALSE(ApplyItemClick(s, item::kBatch, vx));  // the mode in hand
    EXPECT_TRUE(ApplyItemClick(s, item::kSingle, vx));
    const PrintSelections batch = s;
    EXPECT_TRUE(ApplyItemClick(s, item::kJedec, vx));
    EXPECT_EQ(s.singleItem, item::kJedec);
    EXPECT_FALSE(s.jedec);  // Single mode leaves the batch choices as they were
    EXPECT_TRUE(ApplyItemClick(s, item::kBatch, vx));
    EXPECT_EQ(s.cells, batch.cells);
    EXPECT_EQ(s.reduced, batch.reduced);
}

TEST(DocScreen, DerivedFileNames) {
    EXPECT_EQ(NameWithExtension("ANEW5312.DSN", "PN1", ""), "ANEW5312.PN1");
    EXPECT_EQ(NameWithExtension("DESIGN", "PN1", ""), "PN1");
    EXPECT_EQ(NameWithExtension("A.B.DSN", "CFG", "A.B.DSN."), "A.CFG");
    EXPECT_EQ(NameWithExtension("DESIGN", "CFG", "DESIGN."), "DESIGN.CFG");
}

// A vector file cut short keeps its whole records; a row index beyond the table keeps none; the
// device on its first line is no concern of the pages.
TEST(VectorFile, ShortOrBadFilesKeepOnlyWholeRecords) {
    test::ScratchDir dir;
    auto files = platform::FileSystem::Open({dir.Path() / "state", "", dir.Path()});
    ASSERT_TRUE(files);
    auto cfg = [](int declared, int whole, int waveLast) {
        std::string text =
            "TERV14MX6\r\n" + std::to_string(declared) + "\r\n" + std::to_string(waveLast) + "\r\n";
        for (int r = 0; r < 100; ++r)
            text += "N" + std::to_string(r) + "\r\nP" + std::to_string(r + 1) + "\r\n";
        for (int v = 1; v <= whole; ++v)
            text += std::string(100, '0') + std::string(100, '\0') + std::to_string(v) + "\r\n";
        return text + std::string(40, '1');  // a vector line broken off
    };
    common::Waves waves;
    test::WriteFile(dir.Path() / "a.cfg", cfg(20, 5, 30));
    ReadVectorFile(*files, "A.CFG", waves);
    EXPECT_EQ(waves.VectorCount(), 5);
    EXPECT_EQ(waves.waveLast, 30);
    test::WriteFile(dir.Path() / "b.cfg", cfg(3, 3, 150));
    ReadVectorFile(*files, "B.CFG", waves);
    EXPECT_EQ(waves.VectorCount(), 0);
    EXPECT_LE(waves.waveLast, 99);
    ReadVectorFile(*files, "MISSING.CFG", waves);
    EXPECT_EQ(waves.VectorCount(), 0);
    EXPECT_EQ(waves.waveLast, 0);
}

}  // namespace
}  // namespace orvex::documenter
