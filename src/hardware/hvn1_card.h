// The HVN-1 card as its I/O ports show it: the data and register-select ports, the pin latches,
// the control register, the four DACs, the comparator read-back and the 40-pin socket with a chip
// in it (or none). The chip is evaluated again after every register write.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "hardware/socket_chip.h"
#include "platform/ports/io_ports.h"

namespace orvex::hardware {

class Hvn1Card : public platform::IoPorts {
  public:
    explicit Hvn1Card(std::unique_ptr<SocketChip> chip = nullptr);

    void Out(std::uint16_t port, std::uint8_t value) override;
    std::uint8_t In(std::uint16_t port) override;

    SocketChip* Chip() { return chip_.get(); }
    // The voltage on a socket pin now, and what the four DACs put out.
    double PinVolts(int pin) const { return volts_.at(pin); }
    double Vcc() const;
    double Vpp1() const;
    double Vpp2() const;
    double Vt() const;
    std::uint8_t Register(int reg) const { return registers_.at(reg); }

  private:
    void Evaluate();

    std::unique_ptr<SocketChip> chip_;
    std::uint8_t data_ = 0;
    std::array<std::uint8_t, 18> registers_{};
    std::array<std::uint8_t, 4> dacs_{};  // Vpp1, Vpp2, Vcc, Vt
    std::array<double, 41> volts_{};
};

}  // namespace orvex::hardware
