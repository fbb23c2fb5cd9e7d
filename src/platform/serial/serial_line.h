// A serial line as the programs see COM1 and COM2: line settings, a clear-to-send signal, bytes out and
// bytes in. A host serial device is one kind of line; the programmer models are another, plugged in by
// the program that builds them.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orvex::platform {

enum class Parity : std::uint8_t { None, Even, Odd };

struct LineSettings {
    int baud = 9600;  // 110 to 57600
    int dataBits = 8;
    int stopBits = 1;
    Parity parity = Parity::None;
    bool hangUpOnClose = true;  // drop the modem lines when the device is closed
};

class SerialLine {
  public:
    virtual ~SerialLine() = default;
    // False when the line cannot take these settings.
    [[nodiscard]] virtual bool Configure(const LineSettings& settings) = 0;
    // True when the other end is ready for a byte.
    virtual bool ClearToSend() = 0;
    [[nodiscard]] virtual bool Send(std::uint8_t byte) = 0;
    // The next received byte, waiting at most `timeout` for it.
    virtual std::optional<std::uint8_t> Receive(std::chrono::milliseconds timeout) = 0;
    // Waits until every byte sent has left; a line that sends at once has nothing to wait for.
    virtual void Drain() {}
};

// The host's serial device at `path` (such as /dev/ttyUSB0) in raw mode; nullptr with `error` set when it
// cannot be opened.
std::unique_ptr<SerialLine> OpenSerialDevice(const std::string& path, std::string& error);

}  // namespace orvex::platform
