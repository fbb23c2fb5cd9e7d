// The architecture pages of a design: the pin block (package pins with their names, the logic-control
// cells or I/O cells with the pins they drive, the global cells or nodes, the options and the
// state-diagram and truth-table marks), the PLCC package view, one page per cell with its block
// diagram, the global cells, and the small input-cell pictures. One drawer serves every device; the
// positions come from the layout, the facts from the design model.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "documenter/design/design_model.h"
#include "documenter/print/page_image.h"
#include "documenter/screens/layout.h"
#include "platform/graphics/graphics.h"

namespace orvex::documenter {

struct ArchColours {
    int ink = 1;
    int paper = 7;
    int highlight = 14;
    int name = 11;
};

// What a cell page leaves for the printer: the cell shown and its equations.
struct CellPage {
    int cell = 0;
    bool hasName = false;
    std::vector<EquationItem> equations;
};

class ArchitectureDrawer {
  public:
    ArchitectureDrawer(platform::Graphics& g, const DesignModel& model, const ArchLayout& layout,
                       ArchColours colours)
        : g_(g), model_(model), layout_(layout), colours_(colours) {}

    void DrawPinBlock();
    void DrawPackageView();
    // A VX cell 1..24, or the pin of a TERV I/O cell.
    CellPage DrawCellPage(int cell);
    std::vector<EquationItem> DrawGlobalCells();
    // Rows and width the Global Cell page dumps.
    DumpRegion GlobalRegion() const;

    // A frame around the cell's box when on; off puts back exactly what lay under it.
    void HighlightCell(int cell, bool on);
    void HighlightInputCell(int pin, bool on);
    void DrawInputCellThumbnail(int pin, int x, int y);

  private:
    void ClearPage();
    void Text(int x, int y, std::string_view text,
              platform::HorizontalJustify h = platform::HorizontalJustify::Left,
              platform::VerticalJustify v = platform::VerticalJustify::Top);
    void Box(const platform::Rect& r);
    void DrawPins();
    void DrawVxCells();
    void DrawTervCells();
    void DrawGlobalBoxes();
    void DrawOptions();

    // Where a member of a state diagram or an output of a truth table stands on the page in hand: the
    // box of a cell or of a pin, and for a pin the side of the package it is on. None when the page
    // does not show it.
    struct MarkTarget {
        platform::Rect box;
        bool cell = false;
        bool leftSide = false;
    };
    std::optional<MarkTarget> PinBlockTarget(SignalCode code) const;
    std::optional<MarkTarget> Target(SignalCode code) const;
    // Each state diagram's members outlined in the diagram's line style; on a cell page the frames
    // stand around the cell's block and its pin.
    void DrawStateDiagramMarks(bool onCellPage);
    // "T" and the table's number at each output of a truth table, or a two-pixel tick.
    void DrawTruthTableMarks(bool ticksOnly);
    // The state diagrams and truth tables that a cell page's cell or pin belongs to, as one line.
    std::string Memberships(int cell, int pin) const;
    void DrawCellPageMarks(int y, int cell, int pin);

    // Small symbols in the mark colour or the outline colour: an outline triangle pointing right (a
    // clock input), a filled dot (a junction), a ring (an inversion), a filled arrow (a buffer) and
    // the mark character.
    void TriangleMark(int x, int y, int w, int h);
    void DotMark(int x, int y);
    void RingMark(int x, int y, int thickness);
    void ArrowMark(int x, int y);
    void MarkChar(int x, int y, platform::HorizontalJustify h);
    void Frame(const platform::Rect& r, bool on, int key);
    std::string PinName(int pin) const;
    void DrawVxCellPage(int cell, CellPage& page);
    void DrawTervCellPage(int pin, CellPage& page);
    void DrawIoc(int x, int y, int pin, int feedbackY);

    platform::Graphics& g_;
    const DesignModel& model_;
    const ArchLayout& layout_;
    ArchColours colours_;
    // The pixels under each highlight frame, by key.
    std::map<int, std::vector<int>> saved_;
    // The cell page in hand: its cell's block and its pin's box, by signal code.
    std::map<SignalCode, MarkTarget> cellPageTargets_;
};

// What a click on the pin block selects: the cell on VX5312, else the pin of the cell or I/O cell, or
// the pin of an input cell (`inputCell` set); 0 for nothing.
int CellSelectionAt(const ArchLayout& layout, const DesignModel& model, int x, int y, bool& inputCell);

// Where input-cell pictures go: rows of as many as fit across, a new row only while a whole one fits
// above the bottom margin, else a new screen.
struct ThumbnailPlace {
    int screen = 0;
    int x = 0, y = 0;
};
std::vector<ThumbnailPlace> PlaceThumbnails(int count, int maxX, int maxY);

// "COM", "REG" or "LAT": the mode of an input cell.
std::string_view InputCellMode(const DesignModel& model, int pin);

}  // namespace orvex::documenter
