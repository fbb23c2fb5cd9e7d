// The Document program's print selection screens (Waveform Select, the LCC/IOC selection on the pin
// block) and the batch print that draws each chosen page and sends it to the printer.
#include <algorithm>
#include <array>

#include "common/graphics/boxes.h"
#include "common/graphics/popup.h"
#include "common/serial/com_lines.h"
#include "documenter/screens/doc_ui.h"
#include "documenter/screens/qvdoc.h"
#include "documenter/screens/qvdoc_program.h"
#include "documenter/screens/wave_view.h"
#include "platform/core/ascii.h"

namespace orvex::documenter {
namespace {

namespace field = common::field;
namespace key = platform::key;
namespace mouse_event = platform::mouse_event;
using platform::FillPattern;
using platform::HorizontalJustify;
using platform::VerticalJustify;

// The position of a label is its command number: WaveformSelectScreen's command() takes 0 for
// "PgL" up to 6 for "Help". Reordering the labels means renumbering that switch, and a new one
// also needs the loops that draw and hit-test seven labels extended.
constexpr std::array<const char*, 7> kWaveBar{"PgL", "PgR", "PgUp", "PgDn", "Clear", "List", "Help"};

bool Contains(std::span<const std::uint8_t> pins, int pin) {
    return std::find(pins.begin(), pins.end(), pin) != pins.end();
}

// The serial printer's pause and end-of-job boxes, at the centre of the screen.
class SerialPrinterBoxes final : public SerialPrinterScreen {
  public:
    SerialPrinterBoxes(common::Ui& ui, std::function<bool()> breakRequested)
        : ui_(ui), breakRequested_(std::move(breakRequested)) {}
    // A print run can end while a box is still up, so both are closed here. CloseTextBox is
    // therefore also called on a box that was never shown.
    ~SerialPrinterBoxes() override {
        common::CloseTextBox(ui_, pause_);
        common::CloseTextBox(ui_, endOfJob_);
    }
    void ShowPause(bool shown) override { Show(pause_, kPauseMessage, shown); }
    void ShowAwaitingEndOfJob(bool shown) override { Show(endOfJob_, kAwaitingEndOfJob, shown); }
    bool BreakRequested() override { return breakRequested_(); }

  private:
    void Show(common::TextBox& box, std::string_view text, bool shown) {
        if (!shown) {
            common::CloseTextBox(ui_, box);
            return;
        }
        // Repeated calls with shown true leave the box that is already up. Opening it again would
        // overwrite the record needed to close the first one.
        if (box.shown) return;
        const std::vector<std::string> lines{std::string(text)};
        box = common::ShowTextBox(ui_, lines, ui_.CentreX(), ui_.CentreY(), common::BoxSlot::Popup);
    }

    common::Ui& ui_;
    std::function<bool()> breakRequested_;
    common::TextBox pause_, endOfJob_;
};

}  // namespace

// The returned image holds no pixels. Its ink function reads the screen each time it is called, so
// the picture must stay untouched until the page has been sent. Every pixel that differs from the
// background colour counts as ink, whatever its own colour.
PageImage Qvdoc::ScreenImage() {
    const int paper = ui_.palette.Slot(slot::kBackground);
    return {.maxX = graphics_.MaxX(), .maxY = graphics_.MaxY(), .ink = [this, paper](int x, int y) {
                return graphics_.GetPixel(x, y) != paper;
            }};
}

// Gathers the printer settings from the block, the environment and the current graphics mode.
// BatchPrint calls it once per run, when it builds the PrintRun.
PrintConfig Qvdoc::Config() const {
    PrintConfig c;
    c.printerType = PrinterType();
    c.toFile = PrintToFile();
    c.printFileName = printFileName_;
    c.systemDir = block_.Get(field::kSystemDir);
    c.port = block_.Get(field::kPrinterPort[1]);
    for (std::size_t i = 0; i < 3; ++i)
        c.lptSettings[i] = machine_.environment().lpt[i];
    c.driver = graphics_.Driver();
    c.mode = graphics_.Mode();
    // True only on a display of 480 rows, whose last row is 479.
    c.singleRows = graphics_.MaxY() == 479;
    c.com = PrinterComSettings(block_);
    c.comHandshake = comHandshake_;
    return c;
}

// Esc read from the keyboard, or a right click since the last look.
bool Qvdoc::AbortWaiting() {
    // Keys other than Esc are read and dropped, so typing during a print does not reach the next
    // screen. Reading stops at the first Esc, and whatever follows it stays queued.
    while (ui_.keyboard.KeyWaitingDuringWork())
        if (ui_.keyboard.ReadCode() == key::kEscape) return true;
    return common::ButtonPending(ui_, platform::MouseButton::Right);
}

// Sends what is on the screen now as one page, so the caller must finish drawing first. A failed
// page or a user abort clears goOn_, and the other print steps test that flag before they start,
// which is how one stop ends the whole batch.
void Qvdoc::PrintScreen(PrintRun& run, PageKind kind, int number, std::vector<EquationItem> equations,
                        bool cellHasName, DumpRegion region) {
    if (!goOn_) return;
    const PageImage image = ScreenImage();
    PageSetup page;
    page.kind = kind;
    page.pageNumber = number;
    page.hasGlobalCells = model_.device.IsVx();
    page.globalMode = model_.globalMode;
    page.titles = {model_.title, model_.designer, model_.date, model_.deviceName};
    // A region whose lastRow is 0 or less stands for the full screen.
    page.region = region.lastRow > 0 ? region : FullScreenRegion(image);
    page.equations = std::move(equations);
    const DumpRegion global = Drawer().GlobalRegion();
    if (!run.Page(image, page, cellHasName, global)) goOn_ = false;
    // The abort is looked for after the page has gone out, so Esc or a right click stops the batch
    // between pages and not in the middle of a dump.
    if (goOn_ && AbortWaiting()) goOn_ = false;
    // Set even when the page failed or the user stopped, because the document picture has been
    // drawn over and BatchPrint must restore it. It also replaces the 2 that PrintCells sets in
    // advance for an empty selection.
    batchState_ = 1;
}

void Qvdoc::PrintPinBlock(PrintRun& run, bool package) {
    if (!goOn_) return;
    ArchitectureDrawer drawer = Drawer();
    if (package)
        drawer.DrawPackageView();
    else
        drawer.DrawPinBlock();
    PrintScreen(run, PageKind::kPinBlock, 1, {}, false, {});
}

// Does nothing on devices without global cells. DrawGlobalCells draws the picture and returns its
// equations in one call, so the drawing is the same for both choices and only the list handed to
// the page differs.
void Qvdoc::PrintGlobal(PrintRun& run, bool equations) {
    if (!goOn_ || !model_.device.IsVx()) return;
    ArchitectureDrawer drawer = Drawer();
    std::vector<EquationItem> items = drawer.DrawGlobalCells();
    PrintScreen(run, equations ? PageKind::kGlobalWithEquations : PageKind::kGlobal, 1,
                equations ? std::move(items) : std::vector<EquationItem>{}, true, drawer.GlobalRegion());
}

void Qvdoc::PrintCellPage(PrintRun& run, int cell, bool equations) {
    if (!goOn_) return;
    ArchitectureDrawer drawer = Drawer();
    CellPage page = drawer.DrawCellPage(cell);
    // Cell pages and thumbnail pages share this counter, which PrintCells resets, so their numbers
    // run on without a gap.
    ++cellPageNumber_;
    PrintScreen(run, equations ? PageKind::kCellWithEquations : PageKind::kCell, cellPageNumber_,
                equations ? std::move(page.equations) : std::vector<EquationItem>{}, page.hasName, {});
}

// Input-cell pictures, nine to a screen on every display; each full screen is a page.
void Qvdoc::PrintThumbnails(PrintRun& run, const std::vector<int>& pins) {
    // The last screen is printed after the loop without a further test, so an empty list has to
    // leave here or a blank page would come out.
    if (pins.empty() || !goOn_) return;
    ArchitectureDrawer drawer = Drawer();
    // places[i] belongs to pins[i]. With 20 pins the loop prints before drawing indexes 9 and 18,
    // and the remaining two pictures go out after it, three pages in all.
    const std::vector<ThumbnailPlace> places =
        PlaceThumbnails(static_cast<int>(pins.size()), graphics_.MaxX(), graphics_.MaxY());
    auto clear = [&] {
        graphics_.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBackground));
        // Rows 0 to 11 and the last 12 rows are left alone; with MaxY 479 the cleared band is 12
        // to 467.
        graphics_.Bar(0, 12, graphics_.MaxX(), graphics_.MaxY() - 12);
    };
    clear();
    for (std::size_t i = 0; i < pins.size() && goOn_; ++i) {
        // A new screen number means the previous screen is complete. It must be printed and
        // cleared before the next picture is drawn, since the dump is taken from the display
        // itself.
        if (i > 0 && places[i].screen != places[i - 1].screen) {
            ++cellPageNumber_;
            PrintScreen(run, PageKind::kCell, cellPageNumber_, {}, false, {});
            clear();
        }
        drawer.DrawInputCellThumbnail(pins[i], places[i].x, places[i].y);
    }
    ++cellPageNumber_;
    PrintScreen(run, PageKind::kCell, cellPageNumber_, {}, false, {});
}

// Collects the chosen cells first and prints them afterwards, input cells as thumbnails and the
// others one to a page. The range test also turns away the 0 that BatchPrint passes when no cells
// are chosen.
void Qvdoc::PrintCells(PrintRun& run, int choice) {
    if (!goOn_ || choice < item::kCellsAll || choice > item::kCellsLast) return;
    cellPageNumber_ = 0;
    // Choices come in pairs, the even number of each pair being the one with equations. The parity
    // is that of the choice itself, not of its distance from kCellsAll, so renumbering the items
    // can swap the two.
    const bool equations = choice % 2 == 0;
    const DeviceSetup& device = model_.device;
    const LayoutRanges& r = layout_.ranges;
    const std::span<const std::uint8_t> inputCells = InputCellPins(device.group);
    // The range test lets callers pass a pin number taken straight from the cell map; 0 or
    // anything above 40 counts as unnamed.
    auto named = [&](int pin) {
        return pin >= 1 && pin <= 40 && !model_.pinNames[static_cast<std::size_t>(pin)].empty();
    };
    std::vector<int> thumbnails, cells;
    // Offsets 0 and 1 from kCellsAll give 0, offsets 2 and 3 give 1, offsets 4 and 5 give 2.
    const int kind = (choice - item::kCellsAll) / 2;  // 0 all, 1 used, 2 selected
    // Assumes for now that nothing is selected. The first page printed turns the 2 into 1, so it
    // survives only when both lists stay empty. It is not set once earlier pages have been
    // printed, since those still need the redraw.
    if (kind == 2 && batchState_ == 0) batchState_ = 2;
    for (const std::uint8_t pin : inputCells) {
        const bool take = kind == 0 || (kind == 1 && named(pin)) ||
                          (kind == 2 && selections_.cellFlags[static_cast<std::size_t>(pin - 1)]);
        if (take) thumbnails.push_back(pin);
    }
    if (device.IsVx()) {
        for (int cell = 1; cell <= r.cellCount; ++cell) {
            const int pin = model_.lccPinMap[static_cast<std::size_t>(cell)];
            bool take = kind == 0;
            // A cell is in use when it has a name of its own or when the pin it drives has one.
            if (kind == 1) take = !model_.lccNames[static_cast<std::size_t>(cell)].empty() || named(pin);
            if (kind == 2) {
                // The selection is kept by cell on VX5312, by the pin the cell drives elsewhere.
                const int index = device.group == 1 ? cell : pin;
                // The flags cover indexes 1 to 39, so a map entry of 0 is never taken. An index
                // that is also an input pin is left out because its flag belongs to the input
                // cell, already handled by the thumbnail loop.
                take = index >= 1 && index <= 39 &&
                       selections_.cellFlags[static_cast<std::size_t>(index - 1)] &&
                       !Contains(inputCells, index);
            }
            if (take) cells.push_back(cell);
        }
    } else {
        for (int pin = r.firstIoc; pin <= r.lastIoc; ++pin) {
            // The ground pin can fall inside the IOC range but has no cell to draw.
            if (pin == device.gndPin) continue;
            bool take = kind == 0 || (kind == 1 && named(pin));
            // The bound comes first because flags exist only for pins 1 to 39.
            if (kind == 2) take = pin <= 39 && selections_.cellFlags[static_cast<std::size_t>(pin - 1)];
            if (take) cells.push_back(pin);
        }
    }
    // Thumbnails go first and take the first page numbers: 12 input cells fill pages 1 and 2, and
    // the first full cell page is then 3.
    PrintThumbnails(run, thumbnails);
    for (const int cell : cells)
        PrintCellPage(run, cell, equations);
}

// Draws and prints the pages of the waveform, either all of them or those marked in pages_. A
// missing file ends only this step; goOn_ stays set, so the rest of the batch still runs.
void Qvdoc::PrintWaveforms(PrintRun& run, bool all) {
    if (!goOn_) return;
    if (!files_.FileExists(cfgName_)) {
        TimedMessage("Error! \"" + cfgName_ + "\" not found ", 1500, ui_.CentreY());
        return;
    }
    // The first page drawn covers the message.
    const std::vector<std::string> wait{"Please wait ...  "};
    (void)common::ShowTextBox(ui_, wait, ui_.CentreX(), ui_.CentreY(), common::BoxSlot::Popup);
    // Page numbers depend on zoom_. WaveformSelectScreen builds its paging from the same three
    // values, which is what makes a number marked there mean the same page here.
    const WavePaging paging(waves_.VectorCount(), waves_.waveLast, zoom_);
    WavePageDrawer drawer(
        graphics_, WaveColoursFor(block_.Get(field::kColourCount), ui_.palette.Slot(slot::kInk),
                                  ui_.palette.Slot(slot::kWaveName), ui_.palette.Slot(slot::kBackground)));
    for (int n = 1; n <= paging.PageCount() && goOn_; ++n) {
        if (!all && !pages_.Selected(n)) continue;
        drawer.Draw(waves_, paging.PageAt(n), zoom_, true);
        // The printed number is the position in the paging, not a running count: with pages 2 and
        // 5 selected, the sheets are numbered 2 and 5.
        PrintScreen(run, PageKind::kWaveform, n, {}, false, {});
    }
}

// Runs either the batch selections or the single item, after checking the design file and opening
// the printer. batchState_ records what the end must do: 0 nothing, 1 pages were drawn over the
// document, 2 the cell selection was empty, 3 no item was chosen.
void Qvdoc::BatchPrint() {
    const PrintSelections& s = selections_;
    const int single = s.singleItem;
    // In batch mode the package view, the waveforms and the reduced and JEDEC listings do not by
    // themselves require the design file.
    const bool needDesign = s.batchMode ? (s.pinBlock || s.global != 0 || s.cells != 0 || s.source)
                                        : (single == item::kPinBlock || (single >= 8 && single <= 13) ||
                                           single == 15 || single == 16 || single == 17);
    if (needDesign && DesignPath().empty()) {
        TimedMessage("Error! \"" + DesignName() + "\" not found ", 1500, ui_.CentreY());
        return;
    }
    auto askRetry = [this](std::string_view question) {
        return AskButtons(std::string(question), common::YesNoLines(), "YN") == 1;
    };
    // A factory given to the program wins over the environment's ports. The lines, clock, boxes
    // and serial printer are declared before the run that uses them, so they are destroyed after
    // it; keep that order.
    const std::unique_ptr<common::ComLines> lines =
        comLines_ ? comLines_(machine_.environment())
                  : std::make_unique<common::EnvironmentComLines>(
                        common::EnvironmentComLines::From(machine_.environment()));
    common::ClockSerialTime time(machine_.clock());
    // The printer's pause and end of job wait for the printer or the user, so they look for keys as
    // input waits do.
    SerialPrinterBoxes boxes(ui_, [this] {
        while (common::KeyWaiting(ui_))
            if (ui_.keyboard.ReadCode() == key::kEscape) return true;
        return common::ButtonPending(ui_, platform::MouseButton::Right);
    });
    const SerialPrinter serial{.lines = *lines,
                               .time = time,
                               .screen = boxes,
                               .beep = [this] { ui_.clock.Beep(); },
                               .askRetry = askRetry};
    PrintRun run(files_, Config(),
                 {.askRetry = askRetry,
                  .show = [this](const std::string& message) { ShowLines({message}); },
                  .serial = &serial});
    // Leaving here needs no clean-up, as the mouse is not yet hidden and no page has been drawn.
    if (!run.Open()) return;
    // Both values are members and still hold the result of the previous batch.
    batchState_ = 0;
    goOn_ = true;
    ui_.HideMouse();
    const bool vx = model_.device.IsVx();
    // Prints the requested files in the order DSN, RED, JED and stops at the first that fails. A
    // design name without an extension gets one added: "COUNTER" gives "COUNTER.RED", and so does
    // "COUNTER.DSN".
    auto listings = [&](bool dsn, bool red, bool jed) {
        const std::array<std::pair<bool, const char*>, 3> files{{{dsn, "DSN"}, {red, "RED"}, {jed, "JED"}}};
        for (const auto& [on, ext] : files) {
            if (!on || !goOn_) continue;
            // The source may be a template of the system directory; the other files are the design's own.
            const std::string path = std::string(ext) == "DSN" && !DesignPath().empty()
                                         ? DesignPath()
                                         : NameWithExtension(DesignName(), ext, DesignName() + ".");
            if (!run.Listing(path, model_.deviceName)) goOn_ = false;
        }
    };
    if (s.batchMode) {
        if (s.pinBlock) PrintPinBlock(run, false);
        if (s.package && layout_.packageView) PrintPinBlock(run, true);
        if (vx && s.global != 0) PrintGlobal(run, s.global == item::kGlobalWith);
        PrintCells(run, s.cells);
        if (s.waveform != 0) PrintWaveforms(run, s.waveform == item::kWaveAll);
        if (goOn_ && (s.source || s.reduced || s.jedec)) {
            // The screen still shows the last page, or the empty selection is pending, so the
            // document is redrawn before the listings start. Going back to 0 keeps the closing
            // checks from redrawing again or showing the selection message.
            if (batchState_ == 1 || batchState_ == 2) {
                RedrawDocument();
                ui_.HideMouse();
                batchState_ = 0;
            }
            listings(s.source, s.reduced, s.jedec);
        }
    } else {
        switch (single) {
            case item::kPinBlock:
                PrintPinBlock(run, false);
                break;
            case item::kWaveAll:
            case item::kWaveSelect:
                PrintWaveforms(run, single == item::kWaveAll);
                break;
            case item::kPackage:
                if (layout_.packageView) PrintPinBlock(run, true);
                break;
            case item::kGlobalWith:
            case item::kGlobalWithout:
                PrintGlobal(run, single == item::kGlobalWith);
                break;
            case item::kSource:
            case item::kReduced:
            case item::kJedec:
                listings(single == item::kSource, single == item::kReduced, single == item::kJedec);
                break;
            case 0:
                batchState_ = 3;
                break;
            default:
                // The remaining item numbers are treated as cell choices; PrintCells ignores those
                // outside its range.
                PrintCells(run, single);
                break;
        }
    }
    if (batchState_ == 1) {
        // Skipped after a failure or an abort, while the redraw below is needed in both cases.
        if (goOn_) (void)run.EndOfBatch();
        RedrawDocument();
    } else if (batchState_ == 2) {
        TimedMessage("No LCC or IOC selected... ", 1000, graphics_.MaxY() - 50);
    } else if (batchState_ == 3) {
        TimedMessage("No Selection made ... ", 1000, graphics_.MaxY() - 50);
    }
    ResetMouse();
}

// Draws the command bar with label `hot` highlighted, or none for -1. The fill covers the full
// width and so wipes the page box at the right, which the caller has to draw again.
void Qvdoc::DrawWaveSelectBar(int hot) {
    common::HiddenMouse hidden(ui_);
    graphics_.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBarFill));
    graphics_.Bar(0, 0, graphics_.MaxX(), 11);
    graphics_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    for (int i = 0; i < 7; ++i) {
        graphics_.SetColor(ui_.palette.Slot(i == hot ? slot::kHighlight : slot::kBarText));
        // Labels start 64 pixels apart, so "PgL" is at 40 and "Help" at 424. The hit test in
        // WaveformSelectScreen uses the same step and must change along with it.
        graphics_.OutTextXY(64 * i + 40, 2, kWaveBar[static_cast<std::size_t>(i)]);
    }
}

void Qvdoc::DrawPageBox(int page) {
    common::HiddenMouse hidden(ui_);
    const int maxX = graphics_.MaxX();
    const bool selected = pages_.Selected(page);
    graphics_.SetFillStyle(FillPattern::Solid,
                           ui_.palette.Slot(selected ? slot::kHighlightFill : slot::kBarFill));
    // WaveformSelectScreen tests clicks against the same horizontal limits, MaxX - 74 to MaxX - 6.
    graphics_.Bar(maxX - 74, 1, maxX - 6, 10);
    graphics_.SetColor(ui_.palette.Slot(selected ? slot::kHighlightText : slot::kBarText));
    std::string number = std::to_string(page);
    // Padding to three characters keeps the digits right-aligned as the page changes: 7 becomes
    // two spaces and "7".
    if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
    graphics_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    graphics_.OutTextXY(maxX - 70, 2, "Page " + number);
}

void Qvdoc::ShowPageList() {
    Lines lines{"Waveform pages selected are:"};
    std::string line;
    for (int n = 1; n <= kSelectablePages; ++n) {
        if (!pages_.Selected(n)) continue;
        line += std::to_string(n) + ", ";
        // The length is tested after adding a number, so a line can run slightly past 56. If pages
        // 1 to 17 are all selected, the text reaches 55 characters at 16 and 59 at 17, and the
        // next line starts after 17.
        if (line.size() > 56) {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    // Only the heading is there, so no page was selected and the list is replaced by a message.
    if (lines.size() == 1) {
        lines = {"No Waveform page has been selected. "};
        ui_.clock.Beep();
    }
    // Lines beyond what a text box holds are dropped, so a very long selection is shown only in
    // part.
    if (lines.size() > common::kTextBoxLines) lines.resize(common::kTextBoxLines);
    common::TextBox box = common::ShowTextBox(ui_, lines, ui_.CentreX(), 15, common::BoxSlot::Popup);
    (void)common::WaitClickOrKey(ui_, false);
    common::CloseTextBox(ui_, box);
}

// Shows one waveform page at a time and lets the user mark pages in pages_, which PrintWaveforms
// reads later. Keys and bar clicks both go through command(), and the loop runs until Esc or a
// right press.
void Qvdoc::WaveformSelectScreen() {
    // The first page drawn covers the message.
    const std::vector<std::string> wait{"Please wait ...  "};
    (void)common::ShowTextBox(ui_, wait, ui_.CentreX(), ui_.CentreY(), common::BoxSlot::Popup);
    const WavePaging paging(waves_.VectorCount(), waves_.waveLast, zoom_);
    WavePageDrawer drawer(
        graphics_, WaveColoursFor(block_.Get(field::kColourCount), ui_.palette.Slot(slot::kInk),
                                  ui_.palette.Slot(slot::kWaveName), ui_.palette.Slot(slot::kBackground)));
    // Without vectors there is no page to draw, step to or mark; help and leaving the screen still
    // work.
    const bool any = waves_.VectorCount() > 0;
    int current = 1;
    const int perBand = paging.VectorPages();
    auto show = [&] {
        common::HiddenMouse hidden(ui_);
        drawer.Draw(waves_, paging.PageAt(current), zoom_, true);
        DrawPageBox(current);
    };
    {
        common::HiddenMouse hidden(ui_);
        graphics_.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBackground));
        graphics_.Bar(0, 12, graphics_.MaxX(), graphics_.MaxY());
    }
    DrawWaveSelectBar(-1);
    if (any) show();
    // A target outside the paging is refused with a beep, not moved to the nearest page. With six
    // pages and a band of four, PgDn from page 1 goes to 5, but from page 3 it stays put.
    auto step = [&](int to) {
        if (to < 1 || to > paging.PageCount()) {
            ui_.clock.Beep();
            return;
        }
        current = to;
        show();
    };
    auto help = [&] {
        ShowHelp({"The Waveform Select screen allows specific waveform pages to be",
                  "selected for printing. To select a page, press the SPACE BAR",
                  "key or Click the mouse at the Page number at the upper right",
                  "corner of the screen. Left, right, up, down, PgDn, PgUp and the",
                  "ENTER keys can also be used for paging the screen. Press the ESC",
                  "key or Click-R to return to the previous screen."},
                 ui_.CentreY() - 40);
    };
    auto toggle = [&] {
        // When Toggle returns false there is no new state to show, so the user only hears a beep.
        if (!pages_.Toggle(current)) {
            ui_.clock.Beep();
            return;
        }
        DrawPageBox(current);
    };
    auto command = [&](int c) {
        if (c == 6) {
            help();
            return;
        }
        if (!any) return;
        switch (c) {
            case 0:
                step(current - 1);
                break;
            case 1:
                step(current + 1);
                break;
            case 2:
                step(current - perBand);
                break;
            case 3:
                step(current + perBand);
                break;
            case 4:
                pages_.Clear();
                // The page on display may have been among those cleared, so its box has to lose
                // the highlight.
                DrawPageBox(current);
                TimedMessage("Cleared the Waveform Select list ", 300, ui_.CentreY());
                break;
            case 5:
                ShowPageList();
                break;
            default:
                break;
        }
    };
    int hot = -1;
    for (;;) {
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            const platform::KeyCode code = ui_.keyboard.ReadCode();
            if (code == key::kEscape) break;
            const char c = platform::UpperAscii(static_cast<char>(key::Ascii(code)));
            if (code == key::kF1)
                command(6);
            else if (code == key::kLeft)
                command(0);
            else if (code == key::kRight || code == key::kEnter)
                command(1);
            else if (code == key::kUp || code == key::kPageUp)
                command(2);
            else if (code == key::kDown || code == key::kPageDown)
                command(3);
            else if (c == 'C')
                command(4);
            else if (c == 'L')
                command(5);
            else if (c == ' ' && any)
                toggle();
            // A key event ends here, so the mouse tests below see only events without a waiting
            // key.
            continue;
        }
        if (event.condition == mouse_event::kRightPress) break;
        const auto p = ui_.mousePos;
        int under = -1;
        if (p.y <= 11)
            for (int i = 0; i < 7; ++i)
                if (p.x >= 64 * i + 36 && p.x <= 64 * i + 76) under = i;
        // The bar is redrawn only when the pointer enters or leaves a label, not on every mouse
        // event.
        if (under != hot) {
            hot = under;
            DrawWaveSelectBar(hot);
            if (any) DrawPageBox(current);
        }
        if (event.condition == mouse_event::kMiddlePress) command(1);
        if (event.condition != mouse_event::kLeftPress) continue;
        if (under >= 0) {
            command(under);
        } else if (any && p.y <= 11 && p.x >= graphics_.MaxX() - 74 && p.x <= graphics_.MaxX() - 6) {
            toggle();
        }
    }
    RedrawDocument();
}

// Turns a pin into the number of the first cell mapped to it, or 0 when no cell is. Cells count
// from 1, so 0 cannot be mistaken for one.
int Qvdoc::FindLccOf(int pin) const {
    for (int cell = 1; cell <= 24; ++cell)
        if (model_.lccPinMap[static_cast<std::size_t>(cell)] == pin) return cell;
    return 0;
}

int Qvdoc::CellHit(int x, int y, bool& inputCell) const {
    return CellSelectionAt(layout_, model_, x, y, inputCell);
}

// Shows the pin block and toggles a flag in selections_ for each cell clicked, until Esc or a
// right press. PrintCells reads the flags, so both must agree on what an index means.
void Qvdoc::CellSelectionScreen() {
    ArchitectureDrawer drawer = Drawer();
    const DeviceSetup& device = model_.device;
    const std::span<const std::uint8_t> inputCells = InputCellPins(device.group);
    // An index is a pin for input cells and on devices without global cells, a cell number in
    // group 1, and a pin that must be turned into a cell on the other Vx devices. The input cells
    // are tested first, as PrintCells gives them precedence too.
    auto mark = [&](int index, bool on) {
        if (Contains(inputCells, index)) {
            drawer.HighlightInputCell(index, on);
        } else if (device.IsVx() && device.group != 1) {
            drawer.HighlightCell(FindLccOf(index), on);
        } else {
            drawer.HighlightCell(index, on);
        }
    };
    {
        common::HiddenMouse hidden(ui_);
        drawer.DrawPinBlock();
        // Cells chosen on an earlier visit are highlighted again, since the fresh drawing shows
        // none of them.
        for (int index = 1; index <= 39; ++index)
            if (selections_.cellFlags[static_cast<std::size_t>(index - 1)]) mark(index, true);
        const char* prompt =
            !device.IsVx() ? "Select the IOC cells for printing. Press [Esc] or Click-R to quit."
            : device.group == 1
                ? "Select the LCC/IOC cells for printing. Press [Esc] or Click-R to quit."
                : "Select the LCC/IOC/INC cells for printing. Press [Esc] or Click-R to quit.";
        const int maxY = graphics_.MaxY();
        graphics_.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBarFill));
        graphics_.Bar(0, maxY - 11, graphics_.MaxX(), maxY);
        graphics_.SetColor(ui_.palette.Slot(slot::kBarText));
        graphics_.SetTextStyle(platform::Face::Small);
        graphics_.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
        graphics_.OutTextXY(graphics_.MaxX() / 2, maxY - 9, prompt);
        // The small centred text was for the prompt only; the usual face and alignment are put
        // back for what is drawn next.
        graphics_.SetTextStyle(platform::Face::Ui);
        graphics_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    }
    for (;;) {
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            if (ui_.keyboard.ReadCode() == key::kEscape) break;
            continue;
        }
        if (event.condition == mouse_event::kRightPress) break;
        if (event.condition != mouse_event::kLeftPress) continue;
        bool input = false;
        const int index = CellHit(ui_.mousePos.x, ui_.mousePos.y, input);
        // Clicks that hit no selectable cell give an index outside the flags and are ignored.
        if (index < 1 || index > 39) continue;
        bool& flag = selections_.cellFlags[static_cast<std::size_t>(index - 1)];
        flag = !flag;
        // Set on each click, even when a second one returns a cell to its earlier state.
        selectionChanged_ = true;
        common::HiddenMouse hidden(ui_);
        mark(index, flag);
    }
    RedrawDocument();
}

}  // namespace orvex::documenter
