// A graphical program for scripts to look at: it reads a design, draws one page of the Document screens
// in the display mode it is given, and waits for a key, so that a script can take a shot of it.
//   pages_probe DESIGN DRIVER MODE PAGE [mono]   PAGE: screen, pins, package, global, cell:N, thumbs,
//                                                 waves
#include <cstdio>
#include <string>

#include "common/graphics/ui.h"
#include "common/screen/scale.h"
#include "documenter/design/design_reader.h"
#include "documenter/screens/architecture.h"
#include "documenter/screens/doc_screen.h"
#include "documenter/screens/doc_ui.h"
#include "documenter/screens/layout.h"
#include "documenter/screens/wave_view.h"
#include "platform/host/machine.h"

// Turns the command line into one drawn page: the design's bytes become a model, the model and the
// screen size give a layout, and one drawer paints from both. Graphics has to be initialised
// before the palette, layout and drawer, since they depend on its colour count and extents. A page
// name that matches no branch leaves the cleared screen, still waits for input and ends with 0.
// Failures of arguments, files or graphics that are checked here end with 2.
int main(int argc, char** argv) {
    using namespace orvex;
    using namespace orvex::documenter;
    if (argc < 5) return 2;
    auto machine = platform::Machine::Start({.title = "pages probe"});
    auto files = platform::FileSystem::Open();
    if (!files) return machine->Finish(2);
    const auto bytes = files->ReadBytes(argv[1]);
    if (!bytes) return machine->Finish(2);
    const ReadResult read = ReadDesignSource(*bytes, 1);
    // A reference into `read`, which therefore has to stay in scope as long as the model is used.
    const DesignModel& model = read.model;
    platform::Graphics graphics(machine->session());
    // Both arguments must be decimal numbers, as std::stoi throws on other text.
    if (graphics.Init(std::stoi(argv[2]), std::stoi(argv[3])) != platform::GraphResult::Ok)
        return machine->Finish(2);
    common::Ui ui(graphics, machine->mouse(), machine->keyboard(), machine->clock());
    common::SetUiFont(ui);
    // A mode whose highest colour is below 5 gets the mono palette even without the fifth
    // argument.
    const bool mono = (argc > 5 && std::string(argv[5]) == "mono") || graphics.MaxColor() < 5;
    ui.palette = common::UiPalette(DocPaletteScheme(), mono ? 1 : 15);
    graphics.SetBkColor(ui.palette.Slot(slot::kBackground));
    graphics.ClearDevice();
    const ArchLayout layout = ComputeLayout(model.device, graphics.MaxX(), graphics.MaxY());
    ArchitectureDrawer drawer(graphics, model, layout,
                              {.ink = ui.palette.Slot(slot::kInk),
                               .paper = ui.palette.Slot(slot::kBackground),
                               .highlight = ui.palette.Slot(slot::kHighlight),
                               .name = ui.palette.Slot(slot::kWaveName)});
    const std::string page = argv[4];
    if (page == "screen") {
        DocScreen screen(ui);
        DocView view;
        view.hasGlobalCells = model.device.IsVx();
        view.deviceNumber = model.device.deviceNumber;
        view.designName = "DESIGN.DSN";
        view.cfgName = "DESIGN.CFG";
        view.designExists = true;
        view.printerText = "PostScript, DESIGN.PN1";
        screen.Draw(PrintSelections{}, view, false);
    } else if (page == "pins") {
        drawer.DrawPinBlock();
        drawer.HighlightCell(1, true);
        // A device group without input-cell pins passes pin 0 instead of indexing an empty list.
        drawer.HighlightInputCell(
            InputCellPins(model.device.group).empty() ? 0 : InputCellPins(model.device.group)[0], true);
    } else if (page == "package") {
        drawer.DrawPackageView();
    } else if (page == "global") {
        (void)drawer.DrawGlobalCells();
    } else if (page.starts_with("cell:")) {
        (void)drawer.DrawCellPage(std::stoi(page.substr(5)));
    } else if (page == "thumbs") {
        // The step from one thumbnail to the next, with a gap of 8. If the scaled width is 180, w
        // is 188, and with MaxX 639 a row holds three, at x = 3, 191 and 379.
        const int w = layout.ScaleX(180) + 8, h = layout.ScaleY(90) + 8;
        int x = 3, y = 18;
        for (const std::uint8_t pin : InputCellPins(model.device.group)) {
            if (x + w >= graphics.MaxX()) {
                // The next row would span y + h to y + 2 * h and must end 10 above the bottom;
                // otherwise the remaining pins are left out.
                if (y + 2 * h > graphics.MaxY() - 10) break;
                x = 3;
                y += h;
            }
            drawer.DrawInputCellThumbnail(pin, x, y);
            x += w;
        }
    } else if (page == "waves") {
        common::Waves waves;
        // The vectors come from this fixed name, whatever design was given.
        ReadVectorFile(*files, "DESIGN.CFG", waves);
        WavePageDrawer waveDrawer(
            graphics, WaveColoursFor(mono ? 1 : 15, ui.palette.Slot(slot::kInk),
                                     ui.palette.Slot(slot::kWaveName), ui.palette.Slot(slot::kBackground)));
        waveDrawer.Draw(waves, {1, 0}, false, true);
    }
    (void)common::WaitClickOrKey(ui, false);
    // Graphics stays open until the wait ends, so the page is still up for the shot.
    graphics.Close();
    return machine->Finish(0);
}
