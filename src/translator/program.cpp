// TERVXLT as a program: on its own, a console program on standard input and output; run by TERV, a
// child that writes into TERV's window, takes TERV's keys and reports in TERV's status record.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

#include "platform/core/line_input.h"
#include "platform/core/standard_input.h"
#include "platform/files/file_system.h"
#include "platform/host/machine.h"
#include "translator/driver.h"
#include "translator/program.h"

namespace orvex::translator {
namespace {

// Runs the translator in one of two settings, chosen by whether a parent machine can be attached.
// With a parent, text goes to its screen, keys come from its keyboard and the time from its clock;
// without one, standard input, standard output and the system clock serve. The translator sees a
// console and a host, and the host hands out the console it was built with. Status bytes work once
// OpenStatus has accepted an address, which needs a parent; before that, reads give 0 and writes
// do nothing. Files go through a file system opened at first use in either setting.
constexpr std::size_t kStatusRecord = 86;

class StandardConsole final : public Console {
  public:
    // Carriage returns are dropped, so "a\r\n" goes out as "a\n". The flush makes a prompt without
    // a line end appear before the program waits for input.
    void Write(std::string_view text) override {
        for (char c : text)
            if (c != '\r') std::fputc(c, stdout);
        std::fflush(stdout);
    }
    std::optional<char> ReadKey() override { return platform::ReadStandardInputKey(); }
    // When no line can be had, the caller gets the same empty string as for an empty line.
    std::string ReadLine(std::size_t capacity) override {
        return platform::ReadStandardInputLine(capacity).value_or("");
    }
    void Pause(std::chrono::milliseconds time) override { std::this_thread::sleep_for(time); }
    // Returns at once, without waiting out the time.
    void Tone(int, std::chrono::milliseconds) override {}
};

class ScreenConsole final : public Console {
  public:
    explicit ScreenConsole(platform::Machine& machine) : machine_(machine) {}
    void Write(std::string_view text) override { machine_.screen().Print(text); }
    // An extended key arrives as a 0 and a second code. The second must be taken here, or the next
    // call would return it as an ordinary character; the caller gets the 0 itself.
    std::optional<char> ReadKey() override {
        char c = machine_.keyboard().ReadKey();
        if (c == 0) (void)machine_.keyboard().ReadKey();  // an extended key answers nothing
        return c;
    }
    std::string ReadLine(std::size_t capacity) override {
        return platform::ReadLine(machine_.screen(), machine_.keyboard(), capacity);
    }
    void Pause(std::chrono::milliseconds time) override {
        machine_.clock().Delay(static_cast<int>(time.count()));
    }
    // The second delay is a silence as long as the tone, which keeps tones in a row apart: a call
    // with 100 ms takes 200 ms.
    void Tone(int hertz, std::chrono::milliseconds time) override {
        machine_.clock().Sound(hertz);
        machine_.clock().Delay(static_cast<int>(time.count()));
        machine_.clock().NoSound();
        machine_.clock().Delay(static_cast<int>(time.count()));
    }

  private:
    platform::Machine& machine_;
};

class ProgramHost final : public XltHost {
  public:
    // Neither argument is owned, so both must outlive the host. A null machine marks a run without
    // a parent.
    ProgramHost(platform::Machine* machine, Console& console) : machine_(machine), console_(console) {}

    Console& console() override { return console_; }

    // A missing file system, a name that gives no path and a failed read all end as nullopt, so
    // the caller can't tell them apart.
    std::optional<std::string> Read(const std::string& name) override {
        auto files = Files();
        if (!files) return std::nullopt;
        auto dos = files->FromArgument(name);
        if (!dos) return std::nullopt;
        auto bytes = files->ReadBytes(*dos);
        if (!bytes) return std::nullopt;
        return *bytes;
    }

    bool Write(const std::string& name, const std::string& text) override {
        auto files = Files();
        if (!files) return false;
        auto dos = files->FromArgument(name);
        return dos && files->Replace(*dos, text).ok();
    }

    // The whole record must lie in the arena before the address is kept; a refused address leaves
    // an earlier one in place. Because a machine is required here, the byte accessors may use
    // machine_ after testing status_ alone.
    bool OpenStatus(std::uint16_t segment, std::uint16_t offset) override {
        platform::FarAddress address{segment, offset};
        if (!machine_ || !platform::Arena::Contains(address, kStatusRecord)) return false;
        status_ = address;
        return true;
    }

    std::uint8_t StatusByte(std::size_t offset) override {
        std::uint8_t byte = 0;
        if (status_) (void)machine_->arena().Read(At(offset), std::span(&byte, 1));
        return byte;
    }

    void SetStatusByte(std::size_t offset, std::uint8_t value) override {
        if (status_) (void)machine_->arena().Write(At(offset), std::span<const std::uint8_t>(&value, 1));
    }

    WriteTime Now() override {
        WriteTime when;
        if (machine_) {
            auto date = machine_->clock().Date();
            auto time = machine_->clock().Time();
            when.date = {date.weekday, date.month, date.day, date.year};
            when.time = {time.hour, time.minute, time.second, time.hundredths};
            return when;
        }
        // The C library counts months from 0 and years from 1900, so tm_mon 2 becomes 3 and
        // tm_year 100 becomes 2000. It gives no hundredths, hence the 0.
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        when.date = {local.tm_wday, local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
        when.time = {local.tm_hour, local.tm_min, local.tm_sec, 0};
        return when;
    }

    void EnterCallersWindow() override {
        if (!machine_) return;
        machine_->screen().Window(3, 2, 79, 24);
        machine_->screen().GotoXY(18, 1);
    }

    void DeleteCursorLine() override {
        if (machine_) machine_->screen().DelLine();
    }

  private:
    // A failed open is not remembered, so the next call tries again. The pointer leads into files_
    // and is good for as long as the host lives.
    platform::FileSystem* Files() {
        if (!files_) {
            auto opened = platform::FileSystem::Open();
            if (!opened) return nullptr;
            files_.emplace(std::move(*opened));
        }
        return &*files_;
    }
    // Adds in linear space and splits the sum again, since a sum in the 16-bit offset could wrap:
    // linear 0x12357 becomes 1235:0007. status_ must hold an address.
    platform::FarAddress At(std::size_t offset) const {
        auto linear = status_->Linear() + offset;
        return {static_cast<std::uint16_t>(linear >> 4), static_cast<std::uint16_t>(linear & 0xF)};
    }

    platform::Machine* machine_;
    Console& console_;
    std::optional<platform::FileSystem> files_;
    std::optional<platform::FarAddress> status_;
};

}  // namespace

int RunTervxlt(std::span<const std::string> arguments) {
    auto machine = platform::Machine::AttachToParent();
    if (machine) {
        // The console comes before the host, which keeps a reference to it. In this branch the
        // exit code is what Finish(0) gives, and the result of RunTranslator is dropped.
        ScreenConsole console(*machine);
        ProgramHost host(machine.get(), console);
        RunTranslator(arguments, host);
        return machine->Finish(0);
    }
    StandardConsole console;
    ProgramHost host(nullptr, console);
    return RunTranslator(arguments, host);
}

}  // namespace orvex::translator
