// The HVN-1 card model: registers, latches, DACs, read-back and the socket.
#include "hardware/hvn1_card.h"

namespace orvex::hardware {
namespace {

constexpr std::uint16_t kDataPort = 0x258;
constexpr std::uint16_t kSelectPort = 0x259;

// Each latch register holds four bit pairs, a level bit and the enable bit above it; the pins that
// each pair drives, from bit pair 0 (bits 0-1) to bit pair 3 (bits 6-7). Register 15 drives four
// pins with every pair.
struct LatchRegister {
    int reg;
    std::array<std::array<int, 4>, 4> pins;  // 0: none
};

constexpr std::array<LatchRegister, 7> kLatches{{
    {8, {{{39, 0, 0, 0}, {38, 0, 0, 0}, {37, 0, 0, 0}, {36, 0, 0, 0}}}},
    {9, {{{35, 0, 0, 0}, {34, 0, 0, 0}, {33, 0, 0, 0}, {32, 0, 0, 0}}}},
    {10, {{{31, 0, 0, 0}, {30, 0, 0, 0}, {29, 0, 0, 0}, {12, 0, 0, 0}}}},
    {11, {{{11, 0, 0, 0}, {10, 0, 0, 0}, {9, 0, 0, 0}, {8, 0, 0, 0}}}},
    {12, {{{7, 0, 0, 0}, {6, 0, 0, 0}, {5, 0, 0, 0}, {4, 0, 0, 0}}}},
    {13, {{{3, 0, 0, 0}, {2, 0, 0, 0}, {1, 0, 0, 0}, {25, 0, 0, 0}}}},
    {15, {{{20, 23, 24, 27}, {15, 21, 26, 28}, {14, 17, 18, 22}, {13, 16, 19, 40}}}},
}};

// The comparator of each sense code. Codes 08h and 03h serve two or three pins; the card reads
// pin 11 and pin 29 for them.
constexpr std::array<std::pair<std::uint8_t, int>, 37> kSense{{
    {0x5F, 1},  {0x1F, 2},  {0x4F, 3},  {0x0F, 4},  {0x5B, 5},  {0x1B, 6},  {0x4B, 7},  {0x0B, 8},
    {0x0A, 9},  {0x09, 10}, {0x08, 11}, {0x58, 13}, {0x18, 14}, {0x48, 15}, {0x53, 16}, {0x1C, 17},
    {0x17, 18}, {0x57, 19}, {0x0C, 20}, {0x4C, 21}, {0x13, 22}, {0x56, 25}, {0x43, 26}, {0x07, 27},
    {0x47, 28}, {0x03, 29}, {0x02, 30}, {0x01, 31}, {0x54, 32}, {0x14, 33}, {0x44, 34}, {0x04, 35},
    {0x50, 36}, {0x10, 37}, {0x40, 38}, {0x00, 39}, {0x27, 40},
}};

constexpr double kSlope = 8.8, kOffset = -8.0, kVpp1Addend = 5.1;

}  // namespace

Hvn1Card::Hvn1Card(std::unique_ptr<SocketChip> chip) : chip_(std::move(chip)) {
    Evaluate();
}

// The DAC outputs: the conversion laws read backwards, without trim.
double Hvn1Card::Vcc() const {
    return (dacs_[2] + 13.2) / 17.07;
}
double Hvn1Card::Vpp1() const {
    return (dacs_[0] - kOffset) / kSlope - kVpp1Addend;
}
double Hvn1Card::Vpp2() const {
    return (dacs_[1] - 7.0 - kOffset) / kSlope;
}
double Hvn1Card::Vt() const {
    return (dacs_[3] - 20.5) / 25.6;
}

void Hvn1Card::Out(std::uint16_t port, std::uint8_t value) {
    if (port == kDataPort) {
        data_ = value;
        return;
    }
    if (port != kSelectPort || value >= registers_.size()) return;
    bool changed = registers_[value] != data_;
    registers_[value] = data_;
    if (value == 17) {
        std::uint8_t& dac = dacs_[registers_[16] >> 3 & 3];
        changed = dac != data_;
        dac = data_;
    }
    // The pins and the chip follow the registers alone, and the read-back select moves no pin:
    // a write that changes nothing leaves everything as it was.
    if (changed && value != 14) Evaluate();
}

std::uint8_t Hvn1Card::In(std::uint16_t port) {
    if (port != kDataPort) return 0xFF;
    std::uint8_t code = registers_[14];
    int pin = 0;
    for (auto [sense, sensePin] : kSense) {
        if (sense == code) pin = sensePin;
    }
    bool above = pin != 0 && volts_[pin] > Vt();
    return static_cast<std::uint8_t>((above ? 0x00 : 0x40) | (registers_[16] & 0x18));
}

void Hvn1Card::Evaluate() {
    double pull = (registers_[16] & 0x20) != 0 ? 0.0 : 5.0;
    std::array<PinInput, 41> in{};
    for (auto& pin : in)
        pin = {false, pull};
    for (const LatchRegister& latch : kLatches) {
        for (int pair = 0; pair < 4; ++pair) {
            bool level = (registers_[latch.reg] >> (2 * pair) & 1) != 0;
            bool enable = (registers_[latch.reg] >> (2 * pair + 1) & 1) != 0;
            if (!enable) continue;
            for (int pin : latch.pins[pair]) {
                if (pin == 0) continue;
                double high = pin == 1 ? Vpp1() : pin == 4 ? Vpp2() : Vcc();
                in[pin] = {true, level ? high : 0.0};
            }
        }
    }
    in[40] = {true, Vcc()};
    std::array<PinOutput, 41> out{};
    if (chip_) chip_->Evaluate(in, out);
    for (int pin = 1; pin <= 40; ++pin) {
        if (in[pin].driven || !out[pin].drives) {
            volts_[pin] = in[pin].volts;
        } else {
            volts_[pin] = out[pin].high ? Vcc() : 0.0;
        }
    }
}

}  // namespace orvex::hardware
