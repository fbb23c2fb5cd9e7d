// The JEDEC editor's window: frame, key line, hint row, exit keys, messages and help around the core.
#include "common/editor/jedec_editor.h"

#include <array>
#include <vector>

#include "common/editor/editor_shell.h"
#include "common/files/file_utils.h"
#include "platform/files/names.h"

namespace orvex::editor {
namespace {

namespace key = platform::key;

// The exit keys, by the number a run ends with.
enum Exit : int {
    // These values are the places of the key sequences in ExitKeys, 0 to 11, so a key added or
    // moved in one must be added or moved in the other. kDone has no entry there; its negative
    // value keeps it apart from those places.
    kQuit = 0,  // ^K^Q
    kF1 = 1,
    kEscape = 2,
    kF2 = 3,
    kHelpKey = 4,  // ^B, the mouse's Help
    kSaveKey = 5,  // ^J, the mouse's Save
    kF3 = 6,
    kF4 = 7,
    kF5 = 8,
    kF6 = 9,
    kF9 = 10,
    kF10 = 11,
    kDone = -1,  // ^K^D
};

std::vector<KeySequence> ExitKeys() {
    return {Keys({key::Control('K'), key::Control('Q')}),
            Keys({key::kF1}),
            Keys({key::kEscape}),
            Keys({key::Function(2)}),
            Keys({key::Control('B')}),
            Keys({key::Control('J')}),
            Keys({key::Function(3)}),
            Keys({key::Function(4)}),
            Keys({key::Function(5)}),
            Keys({key::Function(6)}),
            Keys({key::Function(9)}),
            Keys({key::Function(10)})};
}

// The core commands that function keys stand for.
struct FunctionKey {
    // The exit number is looked up in Event, and the two letters are then queued as control keys.
    // F3, for example, ends a run with 6 and comes back to the core as ^Q^F.
    int exit;
    char first, second;
};
constexpr std::array<FunctionKey, 5> kFunctionKeys{
    {{kF3, 'Q', 'F'}, {kF4, 'Q', 'A'}, {kF5, 'K', 'Y'}, {kF6, 'K', 'V'}, {kF9, 'K', 'C'}}};

// Polls until a key is down and then reads it, so the key that dismisses a message is used up and
// does not reach the editor.
platform::KeyCode WaitKey(text::Devices& devices) {
    while (!devices.keyboard.KeyPressed()) {
    }
    return devices.keyboard.ReadCode();
}

// The order of the fields matters. Layout() runs while shell_ is being built and reads rows_,
// settings_ and colours_, and shell_ takes core_, so all of these must be declared before it. The
// callbacks from Host() hold `this`, so the object has to stay where it was built.
class JedecEditor {
  public:
    JedecEditor(text::TextWindows& windows, text::Devices& devices, platform::FileSystem& files,
                const JedecEditorSettings& settings, JedecData& data, bool& changed)
        : windows_(windows),
          devices_(devices),
          files_(files),
          settings_(settings),
          data_(data),
          changed_(changed),
          rows_(windows.screen().Rows()),
          colours_(settings.colour ? EditorColours{0x71, 0x5B, 0x1E, 0x4E}
                                   : EditorColours{0x07, 0x70, 0x70, 0x70}),
          core_(windows.screen(), devices.keyboard, devices.clock, Host(), ExitKeys()),
          shell_(windows, devices, core_, Layout()) {
        core_.SetColours(colours_);
    }

    JedecEditOutcome Run(std::string_view fileName);

  private:
    EditorHost Host();
    ShellLayout Layout() const;
    std::string KeyLine() const;
    // A text over the core's status row, which the core redraws after the next key.
    void ShowMessage(std::string_view text);
    // Acts on the number a core run ended with; true ends the editor, false starts another run.
    bool Event(int result);
    void TakeOver();
    void Save();
    void Help();

    text::TextWindows& windows_;
    text::Devices& devices_;
    platform::FileSystem& files_;
    const JedecEditorSettings& settings_;
    JedecData& data_;
    bool& changed_;
    int rows_;
    EditorColours colours_;
    EditorCore core_;
    EditorShell shell_;
    JedecEditOutcome outcome_;
    // Cleared for one pass of the loop in Run, which sets it again before the next core run.
    bool redrawFrame_ = true;
    // False lets the text be edited under the name as given, but Save then reports an error
    // without writing.
    bool nameValid_ = false;
};

EditorHost JedecEditor::Host() {
    EditorHost host;
    // The hook reaches shell_, which is built after core_, so it may only be called once the
    // constructor is through.
    host.hook = [this](int event, int flags) { shell_.OnHook(event, flags, settings_.threeButtons, true); };
    host.fullName = [this](std::string_view name) -> std::optional<std::string> {
        auto full = files_.ExpandName(name);
        if (!full) return std::nullopt;
        return platform::AddDefaultExt("JED", *full);
    };
    host.readFile = [this](const std::string& name) { return files_.ReadBytes(name); };
    host.fileExists = [this](const std::string& name) { return common::FileExists(files_, name); };
    host.writeFile = [this](const std::string& name, std::string_view bytes) {
        return files_.Replace(name, bytes);
    };
    // With no print callback set this reports false, the same answer that stops a block being
    // printed.
    host.print = [this](std::uint8_t byte) { return settings_.print ? settings_.print(byte) : false; };
    return host;
}

ShellLayout JedecEditor::Layout() const {
    ShellLayout layout;
    // The rows follow the screen height: with 25 rows the core's last value is 23, the lock keys
    // stand on row 24 and the key bar on row 25.
    layout.core = {2, 3, 79, rows_ - 2};
    layout.keyBarRow = rows_;
    layout.keyBarColumn = 1;
    layout.keyBarWidth = 74;
    layout.hintRow = 1;
    layout.frame = true;
    layout.keyBarAttr = 0x07;
    layout.promptAttr = 0x0F;
    layout.hintAttr = 0x07;
    layout.messageAttr = colours_.message;
    layout.buttonAttr = settings_.colour ? 0x1E : 0x70;
    layout.mouseCellColumn = 76;
    layout.lockKeysRow = rows_ - 1;
    layout.lockKeysColumn = 72;
    layout.lockKeysAttr = colours_.message;
    return layout;
}

std::string JedecEditor::KeyLine() const {
    return settings_.threeButtons ? " F2=Save  Esc,Click-R=Exit  F1=Help   Block: F7=Begin  F8=End  F9=Copy"
                                  : " F2=Save  Esc=Exit  F1=Help   Block: F7=Begin  F8=End  F9=Copy";
}

void JedecEditor::ShowMessage(std::string_view text) {
    std::string line(text.substr(0, 78));
    // Padding to the full 78 columns wipes whatever a longer earlier text left on the row.
    line.resize(78, ' ');
    devices_.mouse.Hide();
    windows_.screen().WriteText(2, 3, line, colours_.message);
    devices_.mouse.Show();
}

JedecEditOutcome JedecEditor::Run(std::string_view fileName) {
    auto full = JedecEditorFileName(files_, fileName);
    nameValid_ = full.has_value();
    // An invalid name does not stop the editor: the name is upper-cased and shown as it was given.
    core_.fileName() = full.value_or(platform::UpperAscii(fileName));

    const RenderedJedec rendered = RenderJedecText(data_, kEditorCapacity);
    if (!core_.Load(rendered.text)) {
        // The map alone does not fit: there is nothing to edit.
        ShowMessage("Insufficient heap space for text buffer");
        (void)WaitKey(devices_);
        // Both flags of the outcome are still false here, and neither the data nor the changed
        // flag has been touched.
        return outcome_;
    }
    // The shortened text is already loaded at this point. The warning goes straight to the screen
    // and waits for a key, before the frame and the editor are drawn over it.
    if (rendered.tooBig) {
        auto& screen = windows_.screen();
        screen.WriteText(1, 2,
                         "Error! File is too big (for 512K RAM system, max. file size = " +
                             std::to_string(kEditorCapacity) + " bytes).",
                         0x07);
        screen.WriteText(1, 3, "       Return to main screen and save the file. Use your editor to delete",
                         0x07);
        screen.WriteText(1, 4, "       comments. Some part of the file have not been loaded into the editor.",
                         0x07);
        if (settings_.twoToneWarning)
            text::TwoToneBeep(devices_.clock, 3, 2);
        else
            devices_.clock.Beep();
        (void)WaitKey(devices_);
    }
    core_.Begin();
    shell_.ShowMouseHint(settings_.threeButtons);
    const auto mouse = devices_.mouse.GetState();
    shell_.ShowMouseCell(mouse.x, mouse.y);
    while (true) {
        if (redrawFrame_) {
            shell_.ShowKeyLine(KeyLine());
            shell_.DrawFrame(" ORVEX Editor ", colours_.normal, colours_.message);
        }
        // Set before Event, not after it, because Help clears the flag inside Event and that must
        // last until the next pass tests it.
        redrawFrame_ = true;
        if (Event(core_.Run())) break;
    }
    return outcome_;
}

// Leaves changed_ alone, since the callers differ: edits not yet saved set it, while a text
// already saved must not.
void JedecEditor::TakeOver() {
    ParseJedecText(core_.Text(), data_);
    outcome_.takenOver = true;
}

bool JedecEditor::Event(int result) {
    switch (result) {
        case kQuit:
        case kEscape:
            // Unmodified text that was never saved is not parsed, so the data stays exactly as it
            // was. After F2 the text counts as unmodified although the data still holds the old
            // contents; savedToDisk is what brings it over then, with changed_ left false.
            if (core_.Modified()) {
                TakeOver();
                changed_ = true;
            } else if (outcome_.savedToDisk) {
                TakeOver();
            }
            return true;
        case kF1:
        case kHelpKey:
            Help();
            return false;
        case kF2:
        case kSaveKey:
            Save();
            return false;
        // Leaves without TakeOver, so the data keeps what it held when the editor was opened.
        case kF10:
            return true;
        // Unmodified text leaves the same way as Esc. Otherwise Y takes the text into memory and
        // marks it changed without writing a file, N leaves without taking it over, and another
        // answer goes back to editing.
        case kDone: {
            if (!core_.Modified()) return Event(kEscape);
            const char answer = shell_.AskYesNo("File modified. Save it? (Y/N) ");
            if (answer == 'Y') {
                TakeOver();
                changed_ = true;
                return true;
            }
            return answer == 'N';
        }
        default:
            // The queued pair is carried out by the core in its next run, so these keys need no
            // code of their own here. A number without a row in the table queues nothing and
            // editing goes on.
            for (const FunctionKey& fk : kFunctionKeys) {
                if (fk.exit == result) core_.QueueKeys(Ctrl(fk.first) + Ctrl(fk.second));
            }
            return false;
    }
}

void JedecEditor::Save() {
    // An invalid name is turned into an ordinary file error, so that one branch below reports both
    // kinds of failure.
    platform::FileStatus written =
        nameValid_
            ? common::WriteJedecFile(files_, true, core_.fileName(), core_.FileBytes())
            : platform::FileStatus(platform::FileError{platform::DosError::kPathNotFound, "no valid name"});
    // A failed write returns before the flags are changed, so the text still counts as modified
    // and leaving with Esc still takes it over.
    if (!written) {
        ShowMessage(SaveErrorText(written.error(), core_.fileName()));
        core_.KeepStatusMessage();
        return;
    }
    // Only the file is up to date now. The data in memory is not parsed here but when the editor
    // is left, which is why savedToDisk must be remembered.
    core_.SetModified(false);
    changed_ = false;
    outcome_.savedToDisk = true;
}

void JedecEditor::Help() {
    // Makes the next pass in Run go back to the core without drawing the key line and frame again.
    redrawFrame_ = false;
    const bool tall = rows_ - 2 > 24;
    const std::uint8_t warning = settings_.colour ? 0x4E : 0xF0;
    shell_.ShowHelp(tall ? text::Rect{5, 12, 75, 34} : text::Rect{5, 3, 75, 24}, "Editor Help",
                    EditorHelpLines(tall), {settings_.helpText, settings_.helpKey, warning},
                    settings_.colour ? 0x1F : 0x07,
                    settings_.helpTitle != 0 ? settings_.helpTitle
                    : settings_.colour       ? 0x5F
                                             : 0x70);
}

}  // namespace

std::optional<std::string> JedecEditorFileName(platform::FileSystem& files, std::string_view name) {
    auto full = files.ExpandName(name);
    if (!full) return std::nullopt;
    // The extension is added before the upper-casing, so a name ending in \demo gives \DEMO.JED.
    return platform::UpperAscii(platform::AddDefaultExt("JED", *full));
}

JedecEditOutcome EditJedecText(text::TextWindows& windows, text::Devices& devices,
                               platform::FileSystem& files, const JedecEditorSettings& settings,
                               std::string_view fileName, JedecData& data, bool& changed) {
    // The editor only borrows its arguments and lives for this one call, so the results are in
    // `data`, `changed` and the returned outcome.
    JedecEditor editor(windows, devices, files, settings, data, changed);
    return editor.Run(fileName);
}

}  // namespace orvex::editor
