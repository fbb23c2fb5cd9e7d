// The register protocol of the HVN-2 and the primitives every driver is built on: pin levels and
// directions by port, read requests, the LED, the voltage channels and the ground switches, the
// firmware download and the serial text. A programmer that stops answering is noted: every later
// read returns at once, and the operation reports it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial/serial_line.h"
#include "takto/engine/console.h"

namespace orvex::takto {

// The programmer's registers.
namespace reg {
inline constexpr std::uint8_t kLevels = 0x00;      // + port
inline constexpr std::uint8_t kDirections = 0x40;  // + port
inline constexpr std::uint8_t kReadRequest = 0x80;
inline constexpr std::uint8_t kLed = 0x81;
inline constexpr std::uint8_t kChannel = 0x82;
inline constexpr std::uint8_t kVoltage = 0x83;
inline constexpr std::uint8_t kGroundGroup = 0x85;
inline constexpr std::uint8_t kGroundMask = 0x86;
}  // namespace reg

// The voltage code of a channel: ((mv + 48) * 837) / 65536, its low byte.
std::uint8_t VoltageCode(int millivolts);

// Five port values, one per socket port 0 to 4.
using PortRow = std::array<std::uint8_t, 5>;

class Link {
  public:
    Link(platform::SerialLine& line, Console& console) : line_(line), console_(console) {}

    // The UART: 57600 baud, 8 data bits, 1 stop bit, no parity; the line stays up afterwards.
    [[nodiscard]] bool Setup();

    void Send(std::uint8_t byte);
    void Write(std::uint8_t value, std::uint8_t reg);
    void Levels(int port, std::uint8_t value) {
        Write(value, static_cast<std::uint8_t>(reg::kLevels + port));
    }
    void Directions(int port, std::uint8_t value) {
        Write(value, static_cast<std::uint8_t>(reg::kDirections + port));
    }
    // The levels of a port's pins. The programmer answers each request; the first answer is
    // dropped and a second request's answer counts.
    std::uint8_t ReadPort(int port);
    // The data byte of the TERV parts: bit 0 on socket pin 32, bits 1 to 7 on pins 33 to 39.
    std::uint8_t ReadData();
    // The same eight pins driven with a byte (port 3 bit 7 and port 4 bits 0 to 6); `port3` gives
    // the other bits of port 3.
    void WriteData(std::uint8_t data, std::uint8_t port3 = 0);

    void LedOn() { Write(0x00, reg::kLed); }
    void LedOff() { Write(0x80, reg::kLed); }
    void Flash();
    // A voltage on one of the socket pins 1, 4, 6, 7, 9, 31 and 40.
    void Voltage(int socketPin, int millivolts);
    // Closes the ground switch of socket pin 10, 12, 14, 16, 20 or 33.
    void Ground(int socketPin);
    // Every ground switch open and the supply channels at 0 V.
    void OpenGrounds();
    // Every socket pin an output driven low.
    void ReleasePins();
    // A delay on the run's clock, after the bytes sent so far have left.
    void Delay(int milliseconds);
    void Drain() { line_.Drain(); }

    // Sends the firmware text (each line ended by CR LF, then the end mark FFh) between the
    // download escapes; with `echo` it is shown as it goes.
    void Download(std::string_view text, bool echo);
    // The programmer's 26-character serial text, or "ERROR!!" when it does not send it.
    std::string SerialText();
    static constexpr std::size_t kSerialTextLength = 26;

    // False once a read went unanswered.
    bool Answering() const { return answering_; }
    Console& console() { return console_; }

  private:
    std::uint8_t Receive();

    platform::SerialLine& line_;
    Console& console_;
    bool answering_ = true;
};

}  // namespace orvex::takto
