// COM1 or COM2 as the programs drive them: open with line settings, a receive ring that the line fills,
// and sends that wait for clear-to-send with a time-out. The line itself comes from ComLines, so a host
// device, a model or a test peer all look the same here.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/serial/serial_line.h"

namespace orvex::common {

// Where COM1 and COM2 lead.
class ComLines {
  public:
    virtual ~ComLines() = default;
    // True when something is connected at `port` (1 or 2).
    virtual bool Present(int port) const = 0;
    // The line at `port`; nullptr with `error` set when it cannot be opened.
    virtual std::unique_ptr<platform::SerialLine> Open(int port, std::string& error) = 0;
};

// The time the driver waits on: the run's clock in the programs, a quicker one in tests.
class SerialTime {
  public:
    virtual ~SerialTime() = default;
    virtual std::int64_t Millis() = 0;
    virtual void Delay(int milliseconds) = 0;
};

class ClockSerialTime final : public SerialTime {
  public:
    explicit ClockSerialTime(platform::Clock& clock) : clock_(clock) {}
    std::int64_t Millis() override { return clock_.Millis(); }
    void Delay(int milliseconds) override { clock_.Delay(milliseconds); }

  private:
    platform::Clock& clock_;
};

struct ComParameters {
    int port = 1;  // 1 or 2
    int baud = 9600;
    platform::Parity parity = platform::Parity::None;
    int dataBits = 8;  // 7 or 8
    int stopBits = 1;  // 1 or 2
};

// The rates a port runs at; any other rate runs at 9600.
inline constexpr std::array<int, 8> kBaudRates{110, 150, 300, 600, 1200, 2400, 4800, 9600};
int SupportedBaud(int baud);

// How long a send waits for clear-to-send before it gives up.
inline constexpr int kHandshakeTimeoutMs = 250;
// The ring has one slot more than it holds, so that full and empty differ.
inline constexpr std::size_t kReceiveRingSize = 4096;

class SerialPort {
  public:
    SerialPort(ComLines& lines, SerialTime& time) : lines_(lines), time_(time) {}
    ~SerialPort() { Close(); }
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Closes a port still open, then opens `port` (COM2 only when it is connected, else COM1) with the
    // parameters. False, with the reason in `error`, when no line answers or it refuses the settings.
    [[nodiscard]] bool Open(const ComParameters& parameters, std::string& error);
    void Close();
    bool IsOpen() const { return line_ != nullptr; }
    int Port() const { return port_; }

    // Empties the ring and clears its high-water count.
    void ResetState();

    // Moves what the line has received into the ring, as far as it has room: the rest waits on the
    // line, so no byte is dropped however long the program does not read.
    void Collect();
    // Waits up to `wait` of real time for a byte to arrive, collecting it; true when the ring holds one.
    bool AwaitInput(std::chrono::milliseconds wait);
    // The oldest received byte; none when nothing has arrived.
    std::optional<std::uint8_t> GetByte();
    std::size_t Count() const { return count_; }
    std::size_t HighWater() const { return highWater_; }

    // Waits for clear-to-send, then sends. On a time-out nothing is sent, false is returned and the
    // send-ok flag is cleared.
    [[nodiscard]] bool SendByte(std::uint8_t byte);
    // Sends every byte, going on after a time-out; false when any byte failed.
    [[nodiscard]] bool SendString(std::string_view bytes);
    // Sends only when the other end is ready now; no waiting.
    [[nodiscard]] bool SendIfReady(std::uint8_t byte);
    // Whether every send since the flag was last set went out.
    bool SendOk() const { return sendOk_; }
    void SetSendOk() { sendOk_ = true; }

  private:
    void Store(std::uint8_t byte);
    bool Full() const { return (head_ + 1) % kReceiveRingSize == tail_; }
    bool WaitClearToSend();

    ComLines& lines_;
    SerialTime& time_;
    std::unique_ptr<platform::SerialLine> line_;
    int port_ = 0;
    std::array<std::uint8_t, kReceiveRingSize> ring_{};
    std::size_t head_ = 0, tail_ = 0, count_ = 0, highWater_ = 0;
    bool sendOk_ = true;
};

}  // namespace orvex::common
