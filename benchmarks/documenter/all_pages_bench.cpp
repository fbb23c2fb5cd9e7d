// A whole print run of a VX5420 design as PostScript into the print file, the way the Document screen
// runs it: every page drawn on the frame buffer and read back pixel by pixel (the pin block, the
// package, the global cells with their equations, the two screens of input-cell pictures, the 24
// cell pages with their equations and the three waveform pages) and the design's listing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "documenter/design/design_reader.h"
#include "documenter/screens/architecture.h"
#include "documenter/screens/layout.h"
#include "documenter/screens/print_run.h"
#include "documenter/screens/wave_view.h"
#include "platform/core/session.h"
#include "platform/graphics/graphics.h"

namespace {

using namespace orvex;
using namespace orvex::documenter;
namespace fs = std::filesystem;

// Sets up the design, the graphics screen and the print settings once, then times whole print
// runs, with a new PrintRun and drawer in each iteration. The drawers paint on one shared frame
// buffer, and the `print` lambda passes it on through the `image` callback, which reads the pixels
// as they stand at that moment. Each page must therefore be printed before the next is drawn over
// it. Equations returned by a drawing call travel with the page they belong to.
constexpr ArchColours kColours{.ink = 1, .paper = 7, .highlight = 14, .name = 11};

// Gives an empty string when the file cannot be opened, with no error of its own; binary mode
// keeps the line ends as they are.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void AllPagesOfAVx5420DesignToAPostScriptFile(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("orvex-doc-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir / "work");
    const std::string source = Read(fs::path(ORVEX_SYSTEM) / "ANEW5420.DSN");
    // The unnamed stream is destroyed at the end of this statement, so the copy is flushed and
    // closed before the listing asks for it by name.
    std::ofstream(dir / "work" / "D.DSN", std::ios::binary) << source;
    auto files = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    auto systemDir = files->DosPathOf(ORVEX_SYSTEM, true);
    if (!files || !systemDir) {
        state.SkipWithError("no file system");
        return;
    }
    const DesignModel model = ReadDesignSource(source, 1).model;

    auto session = platform::Session::Create();
    session->Lock()->clock.isVirtual = 1;
    platform::Graphics g(*session);
    if (g.Init(9, 1) != platform::GraphResult::Ok) {
        state.SkipWithError("no graphics");
        return;
    }
    g.SetFillStyle(platform::FillPattern::Solid, kColours.paper);
    g.Bar(0, 0, g.MaxX(), g.MaxY());
    const ArchLayout layout = ComputeLayout(model.device, g.MaxX(), g.MaxY());
    // Every colour but paper counts as ink, so the highlight and name colours are printed too.
    // This relies on the screen being filled with that same paper colour.
    const PageImage image{.maxX = g.MaxX(), .maxY = g.MaxY(), .ink = [&g](int x, int y) {
                              return g.GetPixel(x, y) != kColours.paper;
                          }};
    common::Waves waves;
    common::ClearWaves(waves);
    waves.waveLast = 61;
    waves.vectors.resize(33);
    // State r of vector v is the parity of v + r: vector 0 reads 0101..., vector 1 reads 1010...,
    // so the level changes at every step. The 62 states end at index 61, the value of waveLast.
    for (std::size_t v = 0; v < waves.vectors.size(); ++v)
        for (std::size_t r = 0; r < 62; ++r)
            waves.vectors[v].states[r] = static_cast<char>('0' + (v + r) % 2);

    PrintConfig config;
    config.printerType = 5;
    config.toFile = true;
    config.printFileName = "D.PN1";
    config.systemDir = *systemDir;
    config.driver = 9;
    config.mode = 1;
    const RunHooks hooks{.askRetry = [](std::string_view) { return false; },
                         .show = [](const std::string&) {}};
    std::size_t pages = 0;
    for (auto _ : state) {
        PrintRun run(*files, config, hooks);
        if (!run.Open()) {
            state.SkipWithError("the print file does not open");
            break;
        }
        ArchitectureDrawer drawer(g, model, layout, kColours);
        pages = 0;
        auto print = [&](PageKind kind, std::vector<EquationItem> equations, bool hasName,
                         DumpRegion region) {
            PageSetup page;
            page.kind = kind;
            // Counted up before use, so pages number from 1: the pin block, the package, one
            // global page, two of input cells, 24 cells and three of waves make 32.
            page.pageNumber = static_cast<int>(++pages);
            page.globalMode = model.globalMode;
            page.titles = {model.title, model.designer, model.date, model.deviceName};
            page.region = region.lastRow > 0 ? region : FullScreenRegion(image);
            page.equations = std::move(equations);
            if (!run.Page(image, page, hasName, drawer.GlobalRegion())) state.SkipWithError("a page failed");
        };
        drawer.DrawPinBlock();
        print(PageKind::kPinBlock, {}, false, {});
        drawer.DrawPackageView();
        print(PageKind::kPinBlock, {}, false, {});
        std::vector<EquationItem> global = drawer.DrawGlobalCells();
        print(PageKind::kGlobalWithEquations, std::move(global), true, drawer.GlobalRegion());
        const std::span<const std::uint8_t> inputs = InputCellPins(model.device.group);
        const std::vector<ThumbnailPlace> places =
            PlaceThumbnails(static_cast<int>(inputs.size()), g.MaxX(), g.MaxY());
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            // A change of screen first prints the finished one, then clears all but the top and
            // bottom 12 rows. With screens 0, 0, 1 the third picture prints screen 0, and the
            // print after the loop sends screen 1, which no later change would do.
            if (i == 0 || places[i].screen != places[i - 1].screen) {
                if (i > 0) print(PageKind::kCell, {}, false, {});
                g.SetFillStyle(platform::FillPattern::Solid, kColours.paper);
                g.Bar(0, 12, g.MaxX(), g.MaxY() - 12);
            }
            drawer.DrawInputCellThumbnail(inputs[i], places[i].x, places[i].y);
        }
        print(PageKind::kCell, {}, false, {});
        for (int cell = 1; cell <= layout.ranges.cellCount; ++cell) {
            CellPage page = drawer.DrawCellPage(cell);
            print(PageKind::kCellWithEquations, std::move(page.equations), page.hasName, {});
        }
        WavePageDrawer waveDrawer(g, WaveColoursFor(15, kColours.ink, kColours.name, kColours.paper));
        // Steps of 21 leave 20 states, 42 to 61, for the last page.
        for (const int firstRow : {0, 21, 42}) {
            waveDrawer.Draw(waves, {1, firstRow}, false, true);
            print(PageKind::kWaveform, {}, false, {});
        }
        if (!run.Listing("D.DSN", model.deviceName)) state.SkipWithError("the listing failed");
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["bytes"] = static_cast<double>(fs::file_size(dir / "work" / "d.pn1"));
    fs::remove_all(dir);
}
BENCHMARK(AllPagesOfAVx5420DesignToAPostScriptFile)->Unit(benchmark::kMillisecond);

}  // namespace
