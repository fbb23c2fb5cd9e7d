// A TAKTO bench for the tests: the engine talks to the HVN-2 model through a line that records
// every byte, on a console that records what is printed.
#pragma once

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hardware/hvn2_chip.h"
#include "hardware/hvn2_programmer.h"
#include "takto/engine/operation.h"
#include "takto/link/command_line.h"
#include "takto/link/devices.h"

namespace orvex::takto::test {

class RecordingConsole final : public Console {
  public:
    void Print(std::string_view text, std::optional<std::uint8_t> attribute) override {
        printed += text;
        if (attribute == 0xF0) marked += text;
    }
    void Clear() override {}
    CursorPosition Cursor() override { return {10, 5}; }
    void MoveTo(CursorPosition) override {}
    void Sound(int) override {}
    void NoSound() override {}
    void Delay(int milliseconds) override { delayed += milliseconds; }
    std::optional<std::string> ReadLine() override {
        if (lines.empty()) return std::nullopt;
        std::string line = lines.front();
        lines.pop_front();
        return line;
    }
    bool KeyPressed() override { return ++polls > 3; }
    bool WaitKey() override { return true; }

    std::string printed;
    std::string marked;
    std::deque<std::string> lines;
    long delayed = 0;
    int polls = 0;
};

// The model at the other end of the line; bytes reach it only at 57600 8N1.
class ModelLine final : public platform::SerialLine {
  public:
    explicit ModelLine(hardware::Hvn2Programmer& programmer) : programmer_(programmer) {}
    bool Configure(const platform::LineSettings& s) override {
        configured = s.baud == 57600 && s.dataBits == 8 && s.stopBits == 1 &&
                     s.parity == platform::Parity::None && !s.hangUpOnClose;
        return true;
    }
    bool ClearToSend() override { return true; }
    bool Send(std::uint8_t byte) override {
        sent.push_back(byte);
        if (configured) programmer_.Take(byte);
        return true;
    }
    std::optional<std::uint8_t> Receive(std::chrono::milliseconds) override {
        if (!programmer_.HasAnswer()) return std::nullopt;
        return programmer_.NextAnswer();
    }
    bool configured = false;
    std::vector<std::uint8_t> sent;

  private:
    hardware::Hvn2Programmer& programmer_;
};

inline const std::string kFirmware = ":0400000001020304F2\r\n:00000001FF\r\n";

struct Bench {
    explicit Bench(std::string_view chip = {})
        : programmer(chip.empty() ? nullptr : hardware::MakeHvn2Chip(chip)), line(programmer) {}

    // Runs one command; the buffer is the fuse buffer, or the vector buffer for DEVICE and VECTOR.
    ResultBytes Run(CommandLine command, std::vector<std::uint8_t>& buffer) {
        line.sent.clear();
        RunCommand(command, {&line, true}, console, {kFirmware, true}, buffer);
        ResultBytes result{};
        std::copy_n(buffer.begin() + kResultOffset, kResultSize, result.begin());
        return result;
    }
    ResultBytes Fuse(Command command, std::string_view device, bool continuity = true) {
        CommandLine c;
        c.command = command;
        c.device = std::string(device);
        c.continuityCheck = continuity;
        if (const DeviceDefaults* d = FindDevice(device))
            c.voltages = {d->vccHigh, kDefaultVccLow, d->vhh1, kDefaultVhh2};
        std::fill_n(fuses.begin() + kResultOffset, kResultSize, 0);
        return Run(c, fuses);
    }
    void Boot() {
        CommandLine c;
        c.command = Command::Device;
        c.device = "TERV26MX12L";
        Run(c, vectors);
    }

    hardware::Hvn2Programmer programmer;
    ModelLine line;
    RecordingConsole console;
    std::vector<std::uint8_t> fuses = std::vector<std::uint8_t>(kBufferSize, 0);
    std::vector<std::uint8_t> vectors = std::vector<std::uint8_t>(kBufferSize, ' ');
};

// A random fuse map of `count` fuses.
inline std::vector<std::uint8_t> RandomFuses(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> fuses(static_cast<std::size_t>(count));
    for (auto& f : fuses)
        f = static_cast<std::uint8_t>(random() & 1);
    return fuses;
}

}  // namespace orvex::takto::test
