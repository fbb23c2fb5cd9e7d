// A graphical program for scripts and a desktop to drive: it starts graphics as the Program operation
// does (asking the first-run questions when QVPGM.SAV is missing), shows its frame and runs the file
// selector in the mode its argument names ("read" or "save"), printing the result, the name and the
// working directory; or ("shell") follows the menus until q is typed, running the DOS shell of the
// Utilities menu. It writes QVPGM.SAV back.
#include <cstdio>
#include <functional>
#include <optional>

#include "common/block/defaults.h"
#include "common/graphics/dos_shell.h"
#include "common/graphics/file_selector.h"
#include "common/graphics/menus.h"
#include "common/graphics/pgm_settings.h"
#include "common/graphics/startup.h"
#include "platform/host/machine.h"

namespace {

using namespace orvex;

// Follows the menus until q is typed; a click on "DOS Shell.." runs the shell. False when the shell
// could not bring graphics back.
bool FollowMenus(common::Ui& ui, common::PullDownMenus& menus,
                 const std::function<std::optional<common::StartFailure>()>& shell) {
    // The menu and item of "DOS Shell..", from 1.
    int shellMenu = 0, shellItem = 0;
    const auto& pullDowns = menus.Layout().menus;
    for (std::size_t m = 0; m < pullDowns.size(); ++m) {
        const auto& items = pullDowns[m].items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] != "DOS Shell..") continue;
            shellMenu = static_cast<int>(m) + 1;
            shellItem = static_cast<int>(i) + 1;
        }
    }
    ui.ShowMouse();
    while (true) {
        const auto event = common::WaitInput(ui);
        if (event.keyWaiting) {
            if (platform::key::Ascii(common::ReadKey(ui)) == 'q') return true;
            continue;
        }
        const int open = menus.Track();
        if ((event.condition & platform::mouse_event::kLeftPress) == 0) continue;
        const bool chosen = open == shellMenu && menus.HotItem() == shellItem;
        menus.CloseMenu();
        if (!chosen) continue;
        if (auto failure = shell()) {
            for (const auto& line : failure->lines)
                std::fprintf(stderr, "%s\n", line.c_str());
            return false;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvex;
    auto machine = platform::Machine::Start({.title = "selector probe"});
    const auto startMode = machine->screen().SaveMode();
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
    common::PullDownMenus menus(ui, common::PgmMenuBar(false));
    auto draw = [&] {
        ui.palette = common::UiPalette(common::PgmPaletteScheme(), block.Get(common::field::kColourCount));
        graphics.SetBkColor(ui.Colour(common::Role::Background));
        graphics.SetFillStyle(platform::FillPattern::Solid, ui.Colour(common::Role::BarFill));
        graphics.Bar(0, 0, graphics.MaxX(), 11);
        // A frame on the screen's edges shows a desktop where the picture lies.
        graphics.SetColor(ui.Colour(common::Role::PanelText));
        graphics.Rectangle(0, 0, graphics.MaxX(), graphics.MaxY());
        menus.DrawMenuBar();
    };
    draw();
    if (argc > 1 && std::string(argv[1]) == "shell") {
        const common::DosShellHooks hooks{.runShell = [&] { return machine->Shell("").DosStatus(); },
                                          .redraw = draw};
        if (!FollowMenus(ui, menus, [&] {
                return common::DosShellCommand(ui, machine->screen(), *files, block, startMode, hooks);
            }))
            return machine->Finish(1);
        ui.HideMouse();
        if (!common::WritePgmSettings(*files, block, settings)) return machine->Finish(4);
        graphics.Close();
        return machine->Finish(0);
    }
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
