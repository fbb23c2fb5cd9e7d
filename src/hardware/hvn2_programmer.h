// The HVN-2 programmer as its serial line shows it. Once its firmware is downloaded it obeys
// register writes (a value byte, then a register byte): the levels and directions of the socket's
// five ports, read requests, the LED, seven programmable voltage channels and the ground switches.
// The escape 55h AAh starts an exchange at any point of the stream: 1Dh a firmware download up to
// 55h AAh 13h, 1Ch the 26-character serial text. The chip in the socket is evaluated again after
// every write that changes a pin.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/socket_chip.h"

namespace orvex::hardware {

class Hvn2Programmer {
  public:
    explicit Hvn2Programmer(std::unique_ptr<SocketChip> chip = nullptr);

    // A byte from the computer.
    void Take(std::uint8_t byte);
    // The next byte the programmer sends, if any.
    bool HasAnswer() const { return !answers_.empty(); }
    std::uint8_t NextAnswer();

    SocketChip* Chip() { return chip_.get(); }
    bool FirmwareLoaded() const { return firmware_; }
    bool LedOn() const { return led_; }
    std::uint8_t VoltageCode(int socketPin) const {
        return codes_.at(static_cast<std::size_t>(socketPin - 1));
    }
    bool Grounded(int socketPin) const;
    // True when every voltage channel is at 0 V and every ground switch is open.
    bool Unpowered() const;

    static constexpr std::string_view kSerialText = "HVN-2 MODEL    0000004711 ";

    // The state that outlives a run of the computer's program: firmware, registers, voltages,
    // switches, and the pin levels seen since the chip was last powered up, which bring its
    // registers back when replayed.
    std::string SaveState() const;
    [[nodiscard]] bool LoadState(std::string_view text);

  private:
    enum class Mode : std::uint8_t { Registers, Download };

    void Apply(std::uint8_t value, std::uint8_t reg);
    void EndDownload();
    std::array<PinInput, 41> Inputs() const;
    bool ChipPowered() const;
    void Evaluate();
    void Present(const std::array<PinInput, 41>& in);
    std::uint8_t PortLevels(int port) const;

    std::unique_ptr<SocketChip> chip_;
    const ChipPinMap* pins_ = nullptr;
    Mode mode_ = Mode::Registers;
    bool havePending_ = false;
    std::uint8_t pending_ = 0;
    std::uint8_t previous_ = 0;  // the byte before, for the escape
    bool escaped_ = false;       // 55h AAh came: the next byte names the exchange
    std::string download_;
    bool firmware_ = false;
    bool led_ = false;
    std::array<std::uint8_t, 5> data_{};
    std::array<std::uint8_t, 5> directions_{};
    std::array<std::uint8_t, 40> codes_{};
    std::uint8_t channel_ = 0;
    std::uint8_t group_ = 0;
    std::array<std::uint8_t, 3> switches_{};  // groups 01h, 02h, 04h
    std::array<bool, 41> high_{};
    std::deque<std::uint8_t> answers_;
    std::vector<std::string> history_;  // pin states since power-up, one character a pin
};

// Whether a firmware text is Intel HEX: records ":" + count + address + type + data + checksum,
// lines ended by CR LF, and an end record.
bool ValidIntelHex(std::string_view text);

}  // namespace orvex::hardware
