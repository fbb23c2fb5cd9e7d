// QVCOM's design-source editor: in the Editor window or full screen, loading and saving the design
// with its .DS backup, saving a template under a new name, and opening at a compile error.
#include <algorithm>

#include "common/editor/editor_shell.h"
#include "common/files/file_utils.h"
#include "compiler/screens/qvcom.h"
#include "platform/files/names.h"

namespace orvex::qvcom {

namespace key = platform::key;
namespace field = common::field;
using editor::Ctrl;
using editor::EditorCore;
using editor::EditorShell;
using editor::Keys;

namespace {

// The exit keys of the design editor, by number.
std::vector<editor::KeySequence> ExitKeys() {
    // The place in this list is the number that the event handler in RunDesignEditor gets for the
    // key, counting from 0: ^K^Q is 0, F2 is 1, Esc is 2, F9 is 10. A key put in the middle shifts
    // the numbers after it, and the switch there has to change with it.
    return {Keys({key::Control('K'), key::Control('Q')}),
            Keys({key::Function(2)}),
            Keys({key::kEscape}),
            Keys({key::kF1}),
            Keys({key::Control('B')}),
            Keys({key::Control('J')}),
            Keys({key::Function(3)}),
            Keys({key::Function(4)}),
            Keys({key::Function(5)}),
            Keys({key::Function(6)}),
            Keys({key::Function(9)}),
            Keys({key::Function(10)})};
}

// Puts a CR before an LF that has none and leaves the other bytes alone, so LF, CR LF becomes CR
// LF, CR LF. The result can be longer than the input.
std::string WithCrLf(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The test of i comes first because a text that begins with LF has no byte before it to
        // look at.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += '\r';
        out += bytes[i];
    }
    return out;
}

// How the save of a template ended. NotTemplate sends the caller on to its ordinary question,
// DontSave gives the edits up, Stay goes back to the text, and Saved means the text was written
// under its new name.
enum class SaveAnswer { NotTemplate, DontSave, Stay, Saved };

}  // namespace

// Builds the keystrokes that take the cursor to the error. With a line number, ^Q^B jumps to the
// block begin, which RunDesignEditor must have set to the error line before the keys are played.
// Without one, errors 17 to 22 search for the token; other errors give no keys.
std::string Qvcom::ErrorPositionKeys(const std::string& text) const {
    if (error_.line > 0) return Ctrl('Q') + Ctrl('B') + Ctrl('K') + Ctrl('B');
    if (error_.number >= 17 && error_.number <= 22) {
        std::string token = error_.token;
        // One leading ! or / is dropped and the rest is cut to 20 characters, so the token /RESET
        // is searched for as RESET.
        if (!token.empty() && (token[0] == '!' || token[0] == '/')) token.erase(0, 1);
        token = token.substr(0, 20);
        return Ctrl('Q') + Ctrl('F') + token + "\r" + "u" + "\r";
    }
    (void)text;
    return {};
}

// Refills the Editor window with a show run (mode 0), which ends on keys it queues for itself. The
// error's line and set flag are put aside for the run and restored after it, so a later edit can
// still open at the error.
void Qvcom::ShowDesignInEditor() {
    machine_.keyboard().Flush();
    int line = error_.line;
    bool set = error_.set;
    error_.line = 0;
    error_.set = false;
    (void)RunDesignEditor(0, true);
    error_.line = line;
    error_.set = set;
}

void Qvcom::EditDesignSource(int mode, bool inWindow) {
    bar_->Close();
    machine_.mouse().Hide();
    if (inWindow) DrawWindow(28, true, true);
    machine_.screen().SetCursorVisible(true);
    bool discarded = RunDesignEditor(mode, inWindow);
    machine_.screen().SetCursorVisible(false);
    // A full-screen run has drawn over the compile screen, so that is drawn again and the Editor
    // window is filled from the file.
    if (!inWindow) {
        DrawCompileScreen();
        ShowDesignInEditor();
    } else {
        DrawWindow(28, false, false);
        // After a save the window already shows what the file holds. When edits were given up it
        // still shows them, so the design is read again.
        if (discarded) ShowDesignInEditor();
    }
    machine_.keyboard().Flush();
    machine_.mouse().Show();
}

// Mode 0 shows the text and returns without anyone at the keyboard; other modes edit until an exit
// is accepted. The result is true when changed text was given up unsaved, which tells
// EditDesignSource to refill the window. A file that can't be read or loaded gives false.
bool Qvcom::RunDesignEditor(int mode, bool inWindow) {
    auto& screen = machine_.screen();
    const int rows = screen.Rows();
    const bool mono = !colour_;
    editor::ShellLayout shell;
    if (inWindow) {
        // The rows hang on the window's top and height. With top 10 and height 12, the hint is on
        // row 11, the text on rows 12 to 19 and the key bar on row 20.
        int et = layout_.editorTop, eh = layout_.editorHeight;
        shell.core = {9, et + 2, 72, et + eh - 3};
        shell.keyBarRow = et + eh - 2;
        shell.keyBarColumn = 9;
        shell.keyBarWidth = 64;
        shell.hintRow = et + 1;
        shell.keyBarAttr = mono ? 0x70 : 0x5B;
        shell.promptAttr = mono ? 0x70 : 0x5E;
        shell.hintAttr = mono ? 0x07 : 0x13;
        shell.buttonAttr = mono ? 0x70 : 0x31;
        shell.mouseCellColumn = 8 + 60;  // origin-relative column 60
        shell.originColumn = 8;
        shell.originRow = et;
        shell.mouseCellOverTextOnly = true;
    } else {
        shell.core = {2, 3, 79, rows - 2};
        shell.keyBarRow = rows;
        shell.hintRow = 1;
        shell.frame = true;
        shell.mouseCellColumn = 76;
        // The lock keys stand on the key bar, seven columns left of the text's right edge.
        shell.lockKeysRow = rows;
        // Taken from the text's right edge, so the core rectangle must be set first: 79 - 7 gives
        // column 72.
        shell.lockKeysColumn = shell.core.right - 7;
    }
    shell.messageAttr = mono ? 0x70 : 0x4E;

    editor::EditorHost host;
    host.fullName = [this](std::string_view name) -> std::optional<std::string> {
        auto full = files_.ExpandName(name);
        if (!full) return std::nullopt;
        return platform::AddDefaultExt("DSN", *full);
    };
    host.readFile = [this](const std::string& name) { return files_.ReadBytes(name); };
    host.fileExists = [this](const std::string& name) { return files_.FileExists(name); };
    host.writeFile = [this](const std::string& name, std::string_view bytes) {
        return files_.Replace(name, bytes);
    };
    const bool threeButtons = block_.Get(field::kMouseButtons) == 3;
    // The hook needs the view, the view needs the core, and the core takes the hook when it is
    // built. This pointer breaks the circle: it is null until the view exists, and the hook does
    // nothing until then. The hook refers to locals, so it must not be called after this function
    // returns.
    EditorShell* shellView = nullptr;
    host.hook = [&](int event, int flags) {
        if (shellView) shellView->OnHook(event, flags, threeButtons, !inWindow);
    };
    EditorCore core(screen, machine_.keyboard(), machine_.clock(), std::move(host), ExitKeys());
    editor::EditorColours colours = mono       ? editor::EditorColours{0x07, 0x70, 0x70, 0x70}
                                    : inWindow ? editor::EditorColours{0x1E, 0x3F, 0x70, 0x4E}
                                               : editor::EditorColours{0x71, 0x5B, 0x1E, 0x4E};
    core.SetColours(colours);
    EditorShell view(windows_, devices_, core, shell);
    shellView = &view;
    machine_.mouse().SetEventCondition(0);
    text::ClearMouseButtons(machine_.mouse());

    bool found = false;
    std::string name = DesignFileName(found);
    core.fileName() = name;
    if (found) {
        auto bytes = files_.ReadBytes(name);
        // A show run never waits: its messages stay on the key bar.
        auto fail = [&](std::string_view text) {
            if (mode == 0)
                view.ShowKeyBar(text, shell.messageAttr);
            else
                view.MessageWaitEsc(text);
            return false;
        };
        if (!bytes) return fail("Unknown read error");
        // The text ends at the first Ctrl-Z, the DOS end-of-file mark. Without one, find gives
        // npos and substr takes the whole file.
        auto end = bytes->find('\x1A');
        if (!core.Load(WithCrLf(std::string_view(*bytes).substr(0, end))))
            return fail("Insufficient text buffer size");
    } else if (!common::CanCreateFile(files_, name)) {
        // The text can be edited, but it could never be saved under this name.
        if (mode == 0)
            view.ShowKeyBar("Illegal file name " + name, shell.messageAttr);
        else
            view.MessageWaitEsc("Illegal file name " + name);
    } else if (mode != 0) {
        view.ShowKeyLine("New File");
        machine_.clock().Delay(2000);
        view.ShowKeyLine("");
        text::TwoToneBeep(machine_.clock(), 3, 10);
    }
    core.Begin();
    std::string keys;
    // A show run skips this, so it neither marks a block nor moves to an error.
    if (error_.set && mode != 0) {
        // The error line as the marked block, a line past the end being the last one.
        if (error_.line > 0) {
            // The block has to be in place before the core runs, since the keys from
            // ErrorPositionKeys jump to its beginning.
            auto span = ErrorLineSpan(core.Text(), error_.line);
            core.text().kept().blockBegin = span.begin;
            core.text().kept().blockEnd = span.end;
            core.options() |= editor::option::kBlockShown;
        }
        keys = ErrorPositionKeys(core.Text());
    }
    // Esc ends a show run, or takes away a message that waits for it; ^K^Q then ends the run.
    if (mode == 0) keys += "\x1B" + Ctrl('K') + Ctrl('Q');
    view.ShowMouseHint(threeButtons);
    const std::string keyLine = threeButtons
                                    ? " F2=Save  Click-R,Esc=Exit  F1=Help   Block: F7=Begin  F8=End"
                                    : " F2=Save  Esc=Exit  F1=Help   Block: F7=Begin  F8=End  F9=Copy";

    auto save = [&](const std::string& target) {
        view.ShowKeyLine("Saving file " + platform::UpperAscii(target) + " to disk ... ");
        auto backup = platform::ChangeExtension(target, "DS");
        // ADDER.DSN is backed up as ADDER.DS. A design that is itself named .DS would be its own
        // backup, so it is replaced without one; the names are compared in upper case because DOS
        // names ignore case.
        bool sameName = platform::UpperAscii(backup) == platform::UpperAscii(target);
        auto status = sameName ? files_.Replace(target, core.FileBytes())
                               : files_.Replace(target, core.FileBytes(), std::string_view(backup));
        if (!status) {
            view.MessageWaitEsc(editor::SaveErrorText(status.error(), platform::UpperAscii(target)));
            view.ShowKeyLine(keyLine);
            return false;
        }
        // Reached only when the write succeeded. After a failure the text still counts as
        // modified, and the false result keeps the run from ending.
        core.SetModified(false);
        view.ShowKeyLine(keyLine);
        return true;
    };
    // A template is saved only under a new name, outside the system directory.
    auto saveTemplateAs = [&]() -> SaveAnswer {
        if (!designIsTemplate_) return SaveAnswer::NotTemplate;
        while (true) {
            char answer = view.AskYesNo("Do you want to save edited file? (Y/N) > ");
            if (answer == 'N') return SaveAnswer::DontSave;
            if (answer == 27) return SaveAnswer::Stay;
            auto typed = view.ReadName("Enter new file name: ", 45);
            if (!typed) return SaveAnswer::Stay;
            std::string entered = platform::AddDefaultExt("DSN", *typed);
            auto slash = entered.find_last_of("\\:");
            // The part after the last backslash or colon is the bare name: A:ADDER.DSN gives
            // ADDER.DSN.
            std::string base = slash == std::string::npos ? entered : entered.substr(slash + 1);
            auto full = files_.ExpandName(entered);
            // A bare name has at most 12 characters (8, a dot and 3), and what stands before it at
            // most 80. The test of full must come before the ones that use its value. A bad name
            // leads back to the first question.
            if (typed->empty() || base.size() > 12 || !platform::FitsDosName(base) || !full ||
                full->size() - base.size() > 80 || !common::CanCreateFile(files_, *full)) {
                view.MessageWaitEsc("Invalid file name");
                continue;
            }
            if (files_.FileExists(*full) && view.AskYesNo("File exists. Overwrite file? (Y/N) > ") != 'Y')
                return SaveAnswer::Stay;
            if (!save(*full)) return SaveAnswer::Stay;
            auto cut = full->find_last_of('\\');
            // A backslash at index 2 means a root directory, which keeps it: C:\ADDER.DSN gives
            // C:\, while C:\WORK\ADDER.DSN gives C:\WORK.
            std::string directory = full->substr(0, cut == 2 ? 3 : cut);
            block_.Set(field::kWorkingDir, directory);
            block_.Set(field::kDesignName, full->substr(cut + 1));
            (void)files_.ChangeDirectory(directory);
            designIsTemplate_ = false;
            core.fileName() = *full;
            ShowDesignStatusLine();
            return SaveAnswer::Saved;
        }
    };
    bool discarded = false;
    // True when the run ends.
    auto event = [&](int result) -> bool {
        if (mode == 0) return true;
        switch (result) {
            case 0:
            case 2:
            case -1: {
                // Unchanged text ends the run without a question. Otherwise the template's
                // questions come first, and only NotTemplate goes on to the ordinary ones below.
                if (!core.Modified()) return true;
                auto answer = saveTemplateAs();
                if (answer == SaveAnswer::DontSave) {
                    view.ShowKeyLine(keyLine);
                    discarded = true;
                    return true;
                }
                if (answer == SaveAnswer::Stay) {
                    view.ShowKeyLine(keyLine);
                    return false;
                }
                if (answer == SaveAnswer::Saved) return true;
                // Result -1 saves an ordinary design without asking. If the save fails, the run
                // goes on, so the edits are not lost.
                if (result == -1) return save(name);
                char yes = view.AskYesNo("File modified. Save it? (Y/N) ");
                if (yes == 'Y') return save(name);
                if (yes == 'N') {
                    discarded = true;
                    return true;
                }
                view.ShowKeyLine(keyLine);
                return false;
            }
            case 1:
            case 5: {
                // F2 and ^J never end the run, whatever the answer.
                auto answer = saveTemplateAs();
                if (answer == SaveAnswer::NotTemplate) {
                    if (view.AskYesNo("File modified. Save it? (Y/N) ") == 'Y') (void)save(name);
                }
                view.ShowKeyLine(keyLine);
                return false;
            }
            case 3:
            case 4:
                if (!inWindow) {
                    bool tall = rows > 25;
                    view.ShowHelp(tall ? text::Rect{5, 12, 75, 34} : text::Rect{5, 3, 75, 24}, "Editor Help",
                                  editor::EditorHelpLines(tall),
                                  {scheme_.label, static_cast<std::uint8_t>(mono ? 0x70 : 0x3F),
                                   static_cast<std::uint8_t>(mono ? 0x07 : 0x4E)},
                                  scheme_.window, scheme_.highlight);
                }
                return false;
            case 6:
                // The function keys from F3 to F6, and F9, are turned into control-key commands.
                // They are queued and false is returned, so the next pass of the loop hands
                // control back to the core.
                core.QueueKeys(Ctrl('Q') + Ctrl('F'));
                return false;
            case 7:
                core.QueueKeys(Ctrl('Q') + Ctrl('A'));
                return false;
            case 8:
                core.QueueKeys(Ctrl('K') + Ctrl('Y'));
                return false;
            case 9:
                core.QueueKeys(Ctrl('K') + Ctrl('V'));
                return false;
            case 10:
                core.QueueKeys(Ctrl('K') + Ctrl('C'));
                return false;
            default:
                // F10, number 11, has no case of its own and comes here: the run ends without a
                // question, and modified text counts as given up.
                discarded = core.Modified();
                return true;
        }
    };
    do {
        view.ShowKeyLine(keyLine);
        if (shell.frame) view.DrawFrame(" ORVEX Editor ", colours.normal, colours.message);
        int result = core.Run(keys);
        // The opening keys are for the first pass only. If they stayed, the jump to the error
        // would be repeated after each save or help window.
        keys.clear();
        if (event(result)) break;
    } while (true);
    if (inWindow) screen.WriteText(shell.core.left, shell.core.top, "    ", shell.promptAttr);
    windows_.WholeScreen();
    return discarded;
}

}  // namespace orvex::qvcom
