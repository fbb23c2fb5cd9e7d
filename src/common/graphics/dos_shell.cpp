// The DOS shell command.
#include "common/graphics/dos_shell.h"

#include "common/graphics/pgm_settings.h"

namespace orvex::common {
namespace {

void ProtectTemplate(platform::FileSystem& files, CommonBlock& block, bool readOnly) {
    (void)files.SetReadOnly(JoinDosPath(block.Get(field::kSystemDir), kDesignTemplate), readOnly);
}

}  // namespace

void ShowSwapError(Ui& ui, platform::TextScreen& text, bool full) {
    if (full) {
        text.Print("\r\n");
        ui.clock.Beep();
    }
    text.Print("Execute Swap error!\r\n");
    if (full) {
        text.Print("Please make sure you have at least 1 MB of hard disk space or 540 KB of\r\n");
        text.Print("system RAM prior to running ORVEX.\r\n");
    }
    text.Print("Press any key to continue ... ");
    (void)ReadKey(ui);
}

std::optional<StartFailure> DosShell(Ui& ui, platform::TextScreen& text, platform::FileSystem& files,
                                     CommonBlock& block, const platform::SavedTextMode& saved,
                                     const DosShellHooks& hooks) {
    if (!hooks.graphical) {
        text.Print(std::string(hooks.returnLine) + "\r\n");
        if (hooks.runShell() != 0) ShowSwapError(ui, text, false);
        return std::nullopt;
    }
    ui.saveUnder = {};
    ui.mouse.Reset();
    ui.graphics.RestoreTextMode();
    text.RestoreMode(saved);
    text.Print(std::string(hooks.returnLine) + "\r\n");
    if (hooks.protectTemplate) ProtectTemplate(files, block, true);
    if (hooks.runShell() != 0) ShowSwapError(ui, text);
    if (hooks.protectTemplate) ProtectTemplate(files, block, false);
    if (auto failure = ReenterGraphMode(ui, block)) return failure;
    ui.mouse.Reset();
    ui.mouse.SetHandler(platform::mouse_event::kAll);
    if (block.Get(field::kOwnMouseCursor) != 0) UseOwnMouseCursor(ui);
    ui.graphics.SetBkColor(ui.Colour(Role::Background));
    SetUiFont(ui);
    if (hooks.redraw) hooks.redraw();
    return std::nullopt;
}

std::optional<StartFailure> DosShellCommand(Ui& ui, platform::TextScreen& text, platform::FileSystem& files,
                                            CommonBlock& block, const platform::SavedTextMode& saved,
                                            const DosShellHooks& hooks) {
    ui.HideMouse();
    auto failure = DosShell(ui, text, files, block, saved, hooks);
    (void)files.ChangeDirectory(block.Get(field::kWorkingDir));
    ui.ShowMouse();
    return failure;
}

}  // namespace orvex::common
