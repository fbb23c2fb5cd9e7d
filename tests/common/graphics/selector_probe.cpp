// A graphical program for scripts to drive: it starts graphics as the Program operation does (asking
// the first-run questions when QVPGM.SAV is missing), shows its frame and runs the file selector in the
// mode its argument names ("read" or "save"). It prints the result, the name and the working directory,
// and writes QVPGM.SAV back.
#include <cstdio>

#include "common/block/defaults.h"
#include "common/graphics/file_selector.h"
#include "common/graphics/menus.h"
#include "common/graphics/pgm_settings.h"
#include "common/graphics/startup.h"
#include "platform/host/machine.h"

int main(int argc, char** argv) {
    using namespace orvex;
    auto machine = platform::Machine::Start({.title = "selector probe"});
    auto files = platform::FileSystem::Open();
    if (!files) return machine->Finish(2);
    auto directories = common::FindSuiteDirectories(*files);
    if (!directories) return machine->Finish(2);
    common::CommonBlock block;
    common::InitPgmDefaults(block, {}, *directories);
    platform::Graphics graphics(machine->session());
    common::Ui ui(graphics, machine->mouse(), machine->keyboard(), machine->clock());
    common::PgmSettings settings;
    common::GraphicsStartup startup{false, [&] { return common::ReadPgmSettings(*files, block, settings); },
                                    common::PgmFirstRunQuestions(), "selector probe"};
    common::GraphicsSetup setup;
    if (auto failure = common::StartGraphics(ui, machine->screen(), block, startup, setup)) {
        graphics.Close();
        for (const auto& line : failure->lines)
            std::fprintf(stderr, "%s\n", line.c_str());
        return machine->Finish(1);
    }
    ui.palette = common::UiPalette(common::PgmPaletteScheme(), block.Get(common::field::kColourCount));
    graphics.SetBkColor(ui.Colour(common::Role::Background));
    graphics.SetFillStyle(platform::FillPattern::Solid, ui.Colour(common::Role::BarFill));
    graphics.Bar(0, 0, graphics.MaxX(), 11);
    common::PullDownMenus menus(ui, common::PgmMenuBar(false));
    menus.DrawMenuBar();
    auto mode = argc > 1 && std::string(argv[1]) == "save" ? common::SelectorMode::SaveAs
                                                           : common::SelectorMode::Read;
    auto request = common::InitFileRequest(ui);
    common::SaveSelectorBackground(ui, request);
    auto outcome = common::RunFileSelector(ui, *files, block, mode, request);
    common::RestoreSelectorBackground(ui, request);
    std::printf("%d %s %s\n", outcome.result, outcome.name.c_str(),
                block.Get(common::field::kWorkingDir).c_str());
    if (!common::WritePgmSettings(*files, block, settings)) return machine->Finish(4);
    graphics.Close();
    return machine->Finish(0);
}
