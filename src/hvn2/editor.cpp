// HVN2's JEDEC editor: the buffers as JEDEC text in the full-screen editor; F2 saves into the JEDEC
// file's own directory, and the edited text is read back into the buffers when the editor ends.
#include "common/editor/editor_shell.h"
#include "common/files/file_utils.h"
#include "common/text/input.h"
#include "hvn2/hvn2.h"
#include "platform/files/names.h"

namespace orvex::hvn2 {

namespace key = platform::key;

namespace {

std::vector<editor::KeySequence> ExitKeys() {
    return {editor::Keys({key::Control('K'), key::Control('Q')}), editor::Keys({key::Function(2)}),
            editor::Keys({key::kEscape}), editor::Keys({key::kF1})};
}

enum ExitKey { kQuitKeys = 0, kSaveKey = 1, kEscapeKey = 2, kHelpKey = 3 };

std::string WithCrLf(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += '\r';
        out += bytes[i];
    }
    return out;
}

}  // namespace

void Hvn2::EditJedec() {
    bar_->Close();
    auto& screen = machine_.screen();
    auto& mouse = machine_.mouse();
    const platform::MouseState at = mouse.GetState();
    mouse.Hide();
    screen.SetCursorVisible(true);
    const bool mono = !colour_;
    const int rows = screen.Rows();

    editor::ShellLayout shell;
    shell.core = {2, 3, 79, rows - 2};
    shell.keyBarRow = rows;
    shell.hintRow = 1;
    shell.frame = true;
    shell.messageAttr = mono ? 0x70 : 0x4E;

    editor::EditorHost host;
    host.fullName = [this](std::string_view name) -> std::optional<std::string> {
        auto full = files_.ExpandName(name);
        if (!full) return std::nullopt;
        return platform::AddDefaultExt("JED", *full);
    };
    host.readFile = [this](const std::string& name) -> std::optional<std::string> {
        auto bytes = files_.ReadBytes(name);
        if (!bytes) return std::nullopt;
        return *bytes;
    };
    host.fileExists = [this](const std::string& name) { return files_.FileExists(name); };
    host.writeFile = [this](const std::string& name, std::string_view bytes) {
        return files_.Replace(name, bytes).ok();
    };
    editor::EditorShell* shellView = nullptr;
    host.hook = [&](int, int) {
        if (shellView) shellView->OnIdle(false, true);
    };
    editor::EditorCore core(screen, machine_.keyboard(), machine_.clock(), std::move(host), ExitKeys());
    const editor::EditorColours colours =
        mono ? editor::EditorColours{0x70, 0x07, 0x07, 0x07} : editor::EditorColours{0x1E, 0x5B, 0x71, 0x4E};
    core.SetColours(colours);
    editor::EditorShell view(windows_, devices_, core, shell);
    shellView = &view;
    mouse.SetEventCondition(0);
    text::ClearMouseButtons(mouse);

    const std::string path = JedecPath();
    core.fileName() = path;
    JedecState rendered = state_;
    const std::string original = WithCrLf(Hvn2JedecText(jedecName_, setup_, buffers_, rendered));
    if (!core.Load(original)) {
        view.ShowKeyLine("Error! File is too big (for 512K RAM system, max. file size = 60000 bytes).");
        text::TwoToneBeep(machine_.clock(), 3, 2);
        (void)machine_.keyboard().ReadCode();
    } else {
        core.Begin();
        const std::string keyLine = " F2=Save  Esc=Exit  F1=Help   Block: F7=Begin  F8=End  F9=Copy";
        auto save = [&] {
            view.ShowKeyLine("Saving file " + platform::UpperAscii(path) + " to disk ... ");
            const bool ok = common::WriteJedecFile(files_, true, path, core.FileBytes()).ok();
            if (!ok) view.MessageWaitEsc("Unable to create output file " + platform::UpperAscii(path));
            if (ok) core.SetModified(false);
            view.ShowKeyLine(keyLine);
            return ok;
        };
        bool keep = true;
        while (true) {
            view.ShowKeyLine(keyLine);
            view.DrawFrame(" HVN2 JEDEC Editor ", colours.normal, colours.message);
            const int result = core.Run();
            if (result == kSaveKey) {
                (void)save();
                continue;
            }
            if (result == kHelpKey) {
                view.ShowHelp({5, 3, 75, 24}, "Editor Help", editor::EditorHelpLines(false),
                              {0x13, static_cast<std::uint8_t>(mono ? 0x70 : 0x3F),
                               static_cast<std::uint8_t>(mono ? 0x07 : 0x4E)},
                              mono ? 0x07 : 0x1F, mono ? 0x70 : 0x1F);
                continue;
            }
            if (result != kQuitKeys && result != kEscapeKey && result != -1) continue;
            if (!core.Modified()) break;
            const char answer = view.AskYesNo("File modified. Save it? (Y/N) ");
            if (answer == 'Y' && save()) break;
            if (answer == 'N') {
                keep = false;
                break;
            }
        }
        const std::string edited = core.Text();
        if (keep && edited != original) (void)ReadHvn2Jedec(edited, setup_, buffers_, state_);
    }
    screen.SetCursorVisible(false);
    (void)mouse.Reset();
    mouse.SetHandler(platform::mouse_event::kAll);
    mouse.DefineTextCursor(0, 0x0000, colour_ ? 28420 : 1796);
    mouse.SetPosition(at.x, at.y);
    mouse.SetEventCondition(0);
    DrawMainScreen();
    mouse.Show();
}

}  // namespace orvex::hvn2
