/*
 * Runs one edit session: the argument becomes a file name, the text goes into an EditorCore, and a
 * loop alternates between the core's Run and saving its text. Rows 1 to 24 belong to the core and
 * row 25 to the key bar. The loop ends only on a leaving key whose save, if one was due,
 * succeeded.
 */
#include <cstdio>

#include "common/editor/editor_core.h"
#include "platform/files/file_system.h"
#include "platform/host/machine.h"
#include "tervutil/tervedit.h"

namespace orvex::tervutil {
namespace {

// F2 saves and goes on; Esc saves a changed text and leaves.
std::vector<editor::KeySequence> ExitKeys() {
    // The order counts: RunTervEdit takes result 0 as F2 and anything else as leaving.
    return {editor::Keys({platform::key::Function(2)}), std::string("\x1B")};
}

// Blanks the whole row first, so that a shorter text leaves nothing of a longer one.
void KeyBar(platform::TextScreen& screen, std::string_view text, std::uint8_t attr) {
    screen.Window(1, 1, 80, 25);
    screen.WriteText(1, 25, std::string(80, ' '), attr);
    screen.WriteText(1, 25, text.substr(0, 80), attr);
}

}  // namespace

int RunTervEdit(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        std::fputs("usage: tervedit FILE [1|0]\n", stderr);
        return 2;
    }
    auto machine = platform::Machine::Start({.title = "TERVEDIT"});
    auto files = platform::FileSystem::Open();
    if (!files) return machine->Finish(1);
    const bool colour = arguments.size() > 1 && arguments[1] == "1";
    auto dos = files->FromArgument(arguments[0]);
    const std::string name = dos ? *dos : arguments[0];

    editor::EditorHost host;
    // The callbacks hold `files` by reference, so it is declared before the core that uses them.
    host.fullName = [&](std::string_view n) -> std::optional<std::string> {
        auto full = files->ExpandName(n);
        if (!full) return std::nullopt;
        return *full;
    };
    host.readFile = [&](const std::string& n) { return files->ReadBytes(n); };
    host.fileExists = [&](const std::string& n) { return files->FileExists(n); };
    host.writeFile = [&](const std::string& n, std::string_view bytes) { return files->Replace(n, bytes); };

    platform::TextScreen& screen = machine->screen();
    const std::uint8_t bar = colour ? 0x3F : 0x70;
    editor::EditorCore core(screen, machine->keyboard(), machine->clock(), std::move(host), ExitKeys());
    core.SetColours(colour ? editor::EditorColours{0x1E, 0x3F, 0x70, 0x4E} : editor::EditorColours{});
    core.SetWindow(1, 1, 80, 24);
    core.fileName() = name;
    std::string original;
    if (auto bytes = files->ReadBytes(name)) {
        original = *bytes;
        // Loading stops before the first 0x1A; without one, npos makes substr take the whole text.
        const auto end = original.find('\x1A');
        if (!core.Load(original.substr(0, end))) {
            KeyBar(screen, "The file is too large to edit", bar);
            return machine->Finish(1);
        }
    }
    core.Begin();
    for (;;) {
        KeyBar(screen, " F2=Save  Esc=Save and leave   " + name, bar);
        const int exit = core.Run();
        // Esc on an unchanged text still writes when the file does not exist yet.
        if (exit == 0 || core.Modified() || !files->FileExists(name)) {
            if (!files->Replace(name, core.Text()).ok()) {
                KeyBar(screen, "Unable to write " + name + ". Press a key", bar);
                (void)machine->keyboard().ReadCode();
                // A failed write returns to the editor even after Esc, with the text still marked
                // as modified.
                continue;
            }
            core.SetModified(false);
        }
        if (exit != 0) break;
    }
    return machine->Finish(0);
}

}  // namespace orvex::tervutil
