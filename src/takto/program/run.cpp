// TAKTO on the PC it shares with HVN2, or on standard input and output from a shell.
#include "takto/program/run.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "hardware/hvn2_model.h"
#include "hardware/model_notice.h"
#include "platform/core/line_input.h"
#include "platform/core/standard_input.h"
#include "platform/files/file_system.h"
#include "platform/files/host.h"
#include "platform/host/machine.h"
#include "takto/engine/operation.h"
#include "takto/engine/service.h"

namespace orvex::takto {
namespace {

// Runs TAKTO once, attached to its parent's machine when there is one, else with its own reading
// of the environment and standard input and output. With three or more arguments CommandMode
// parses them, copies the named buffer out of the arena, runs the operation on the copy through
// the port and writes the copy back. With fewer, the service menu runs on COM2, over a silent line
// when nothing is connected. Connect chooses between a real port and the programmer model, and
// passes that choice on as a flag that FindFirmware and RunCommand receive.
constexpr std::string_view kFirmwareName = "HVN2XX.HEX";

// HVN2's screen, keyboard and clock.
class ScreenConsole final : public Console {
  public:
    explicit ScreenConsole(platform::Machine& machine) : machine_(machine) {}

    void Print(std::string_view text, std::optional<std::uint8_t> attribute) override {
        platform::TextScreen& screen = machine_.screen();
        // The attribute holds for this text alone: the old one is put back afterwards, so later
        // output keeps its colours.
        const std::uint8_t saved = screen.TextAttr();
        if (attribute) screen.SetTextAttr(*attribute);
        screen.Print(text);
        if (attribute) screen.SetTextAttr(saved);
    }
    void Clear() override { machine_.screen().ClrScr(); }
    CursorPosition Cursor() override { return {machine_.screen().WhereX(), machine_.screen().WhereY()}; }
    void MoveTo(CursorPosition position) override { machine_.screen().GotoXY(position.column, position.row); }
    void Sound(int hertz) override { machine_.clock().Sound(hertz); }
    void NoSound() override { machine_.clock().NoSound(); }
    void Delay(int milliseconds) override { machine_.clock().Delay(milliseconds); }
    std::optional<std::string> ReadLine() override {
        return platform::ReadLine(machine_.screen(), machine_.keyboard());
    }
    bool KeyPressed() override { return machine_.keyboard().KeyPressed(); }
    bool WaitKey() override {
        (void)machine_.keyboard().ReadKey();
        return true;
    }

  private:
    // Not owned, so the machine has to outlive the console. RunTakto declares the machine first,
    // which makes it the last to be destroyed.
    platform::Machine& machine_;
};

// Standard input and output, for the bench menu run from a shell.
class StreamConsole final : public Console {
  public:
    void Print(std::string_view text, std::optional<std::uint8_t>) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        // Standard output may be buffered, and without the flush a prompt that ends in no newline
        // could stay unseen while the program waits for input.
        std::fflush(stdout);
    }
    void Clear() override {}
    CursorPosition Cursor() override { return {}; }
    void MoveTo(CursorPosition) override {}
    void Sound(int) override {}
    void NoSound() override {}
    void Delay(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    std::optional<std::string> ReadLine() override { return platform::ReadStandardInputLine(127); }
    bool KeyPressed() override { return keys_.Active() && keys_.Poll().has_value(); }
    // False when standard input yields no key, a result ScreenConsole never gives.
    bool WaitKey() override { return platform::ReadStandardInputKey().has_value(); }

  private:
    platform::TerminalKeys keys_;
};

// A port with nothing behind it: every byte goes nowhere and nothing answers.
class NoLine final : public platform::SerialLine {
  public:
    bool Configure(const platform::LineSettings&) override { return true; }
    bool ClearToSend() override { return true; }
    // Sending reports success although nothing is there. The absence shows only in Receive, which
    // returns empty at once and does not wait out its time limit.
    bool Send(std::uint8_t) override { return true; }
    std::optional<std::uint8_t> Receive(std::chrono::milliseconds) override { return std::nullopt; }
};

struct OpenPort {
    // Null when the port is not connected or did not open; model then stays false.
    std::unique_ptr<platform::SerialLine> line;
    bool model = false;
};

// COM1 or COM2 as the environment connects it; nothing when it is not connected or does not open.
OpenPort Connect(platform::Machine* machine, const platform::Environment& environment,
                 std::string_view port) {
    // Any name but "COM1" selects the second entry; ParseArguments produces only "COM1" and
    // "COM2".
    const auto& setting = environment.com[port == "COM1" ? 0 : 1];
    OpenPort open;
    if (!setting) return open;
    std::string error;
    // The setting "hvn2" asks for the model; any other text goes to OpenSerialDevice as the device
    // to open.
    if (*setting == "hvn2") {
        std::optional<hardware::ChipSocket> socket;
        if (environment.socket)
            socket = hardware::ChipSocket{environment.socket->device, environment.socket->cellFile};
        auto state = platform::UserStateDirectory();
        // With an error code current_path does not throw on failure but gives an empty path.
        std::error_code ignored;
        auto attached = hardware::AttachHvn2(socket, std::filesystem::current_path(ignored),
                                             state ? *state : std::filesystem::path("."));
        if (!attached.model) {
            std::fprintf(stderr, "takto: %s\n", attached.error.c_str());
            return open;
        }
        hardware::AnnounceModel(machine, "HVN-2", socket);
        open.line = std::move(attached.model);
        open.model = true;
        return open;
    }
    open.line = platform::OpenSerialDevice(*setting, error);
    if (!open.line) std::fprintf(stderr, "takto: %s\n", error.c_str());
    return open;
}

// The firmware from the current directory, else the installed placeholder, which only the model
// is given: a real programmer is never sent it.
Firmware FindFirmware(bool model) {
    Firmware firmware;
    auto files = platform::FileSystem::Open();
    if (!files) return firmware;
    if (files->FileExists(kFirmwareName)) {
        // A file that exists but cannot be read leaves the text empty; the installed file is not
        // tried in its place.
        if (auto bytes = files->ReadBytes(kFirmwareName)) firmware.text = *bytes;
        return firmware;
    }
    const auto installed = platform::InstalledDataDirectory() / "hvn2xx.hex";
    auto name = files->DosPathOf(installed);
    if (!name || !files->FileExists(*name)) return firmware;
    if (!model) return firmware;
    if (auto bytes = files->ReadBytes(*name)) {
        firmware.text = *bytes;
        firmware.placeholder = true;
    }
    return firmware;
}

// The command mode on the buffer HVN2 named; a command line TAKTO cannot take does nothing.
void CommandMode(platform::Machine* machine, const platform::Environment& environment,
                 std::span<const std::string> arguments, Console& console) {
    const ParsedCommandLine parsed = ParseArguments(arguments);
    // Without a machine there is no arena, and so no buffer to work on or to leave a result in.
    if (!parsed.ok() || machine == nullptr) return;
    const CommandLine& command = parsed.line;
    // The address comes from the arguments, so the full kBufferSize bytes have to lie in the arena
    // before they are read here and written back at the end.
    if (!platform::Arena::Contains(command.buffer, kBufferSize)) return;
    std::vector<std::uint8_t> buffer(kBufferSize);
    if (!machine->arena().Read(command.buffer, buffer)) return;
    OpenPort port = Connect(machine, environment, command.port);
    // Only DEVICE looks for firmware. The search depends on port.model, so it has to follow
    // Connect.
    const Firmware firmware = command.command == Command::Device ? FindFirmware(port.model) : Firmware{};
    // The line pointer is null when Connect opened nothing; the command is run all the same and
    // the buffer written back.
    RunCommand(command, {port.line.get(), port.model}, console, firmware, buffer);
    port.line.reset();  // the model keeps its state before HVN2 reads the result
    (void)machine->arena().Write(command.buffer, buffer);
}

}  // namespace

int RunTakto(std::span<const std::string> arguments) {
    std::unique_ptr<platform::Machine> machine = platform::Machine::AttachToParent();
    // Filled only when there is no parent. The environment reference below may point into it, so
    // it has to live as long as the function.
    std::optional<platform::Environment> own;
    if (!machine) {
        std::string error;
        own = platform::ReadEnvironment(error);
        if (!own) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    const platform::Environment& environment = machine ? machine->environment() : *own;
    std::unique_ptr<Console> console;
    if (machine)
        console = std::make_unique<ScreenConsole>(*machine);
    else
        console = std::make_unique<StreamConsole>();

    // Three or four arguments also come here, although the shortest command needs five:
    // ParseArguments then reports an error and nothing is done.
    if (arguments.size() >= 3) {
        CommandMode(machine.get(), environment, arguments, *console);
    } else {
        OpenPort port = Connect(machine.get(), environment, "COM2");
        // Link takes a reference and needs a line even without a port. Declared before link, this
        // one is still alive when link is destroyed.
        NoLine none;
        platform::SerialLine& line = port.line ? *port.line : none;
        Link link(line, *console);
        (void)link.Setup();
        const Firmware firmware = FindFirmware(port.model);
        RunServiceMenu(link, firmware, arguments,
                       [&] { CommandMode(machine.get(), environment, arguments, *console); });
        link.Drain();
    }
    // The 0 does not depend on how the command went; its outcome travels in the buffer.
    return machine ? machine->Finish(0) : 0;
}

}  // namespace orvex::takto
