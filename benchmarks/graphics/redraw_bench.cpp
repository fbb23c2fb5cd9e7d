// A full-screen redraw of the Program operation's frame on a 640 x 480 screen: the body, both bars, the
// frame, the menu bar and thirty lines of text. It should stay well under 5 ms.
#include <benchmark/benchmark.h>

#include "common/graphics/menus.h"
#include "platform/core/session.h"

namespace {

using namespace orvex;

void FullScreenRedraw(benchmark::State& state) {
    auto session = platform::Session::Create();
    platform::Graphics g(*session);
    platform::Mouse mouse(*session);
    platform::Keyboard keyboard(*session);
    platform::Clock clock(*session);
    if (g.Init(platform::graphics_driver::kVga, 2) != platform::GraphResult::Ok) {
        state.SkipWithError("no graphics");
        return;
    }
    common::Ui ui(g, mouse, keyboard, clock);
    ui.palette = common::UiPalette(common::PgmPaletteScheme(), 16);
    common::SetUiFont(ui);
    common::PullDownMenus menus(ui, common::PgmMenuBar(false));
    for (auto _ : state) {
        g.ClearDevice();
        g.SetFillStyle(platform::FillPattern::Solid, ui.Colour(common::Role::Background));
        g.Bar(1, 12, g.MaxX() - 1, g.MaxY() - 12);
        g.SetFillStyle(platform::FillPattern::Solid, ui.Colour(common::Role::BarFill));
        g.Bar(0, 0, g.MaxX(), 11);
        g.Bar(0, g.MaxY() - 11, g.MaxX(), g.MaxY());
        g.SetColor(ui.Colour(common::Role::ScreenInk));
        g.Rectangle(0, 0, g.MaxX(), g.MaxY());
        menus.DrawMenuBar();
        g.SetColor(ui.Colour(common::Role::PanelText));
        for (int row = 0; row < 30; ++row)
            g.OutTextXY(20, 20 + row * 14,
                        "A line of the work area, about seventy characters long, as results are.");
    }
}
BENCHMARK(FullScreenRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
