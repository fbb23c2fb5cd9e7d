// The HVN-1 card driver: the card's register file behind two I/O ports, the latch state of every
// socket pin, the comparator read-back, the four voltage DACs with their conversion laws, the
// timing conversions for the PC's speed, and the beeps and clicks of the programmer.
#pragma once

#include <array>
#include <cstdint>

#include "common/hvn1/timebase.h"
#include "platform/ports/io_ports.h"

namespace orvex::common {

// The card's three I/O ports: values go out on the data port, the register number that latches them
// on the select port, and the read-back comes in on the read-back port. A program that keeps them in
// its settings passes its own.
struct Hvn1Ports {
    std::uint16_t data = 0x258;
    std::uint16_t select = 0x259;
    std::uint16_t readBack = 0x258;
};

enum class PinState : std::uint8_t { High, Low, OffLevel, Off };

enum class Dac : std::uint8_t { Vpp1 = 0, Vpp2 = 1, Vcc = 2, Vt = 3 };

// The driver's timing and DAC-law settings, changed on the service screens.
struct Hvn1Settings {
    int pulseDelay = 10;
    int senseDelay = 15;
    int senseDelay50 = 50;
    int rampDelay = 0;
    int looping = 3000;
    double slope = 8.8;
    double offset = -8.0;
    double vpp1Addend = 5.1;
    int pullUp = 0;  // 1: undriven pins at +5.0 V during test vectors, 0: at 0.0 V
};

// What the card's calibration constant and the Delay calibration give the laws and the timing.
struct Hvn1Calibration {
    int delayCalibration = 5000;  // ms of nominal Delay counted in five real seconds
    std::uint8_t vpp1Trim = 0;    // high byte of the constant
    std::uint8_t vpp2Trim = 0;    // low byte
};

// The DAC conversion laws: the count a voltage needs, as the low byte of the rounded value (a
// negative value gives 0). The Vpp laws apply the sign-magnitude trim from 14.0 V on.
std::uint8_t VccDacCount(double volts);
std::uint8_t Vpp1DacCount(double volts, const Hvn1Settings& settings, const Hvn1Calibration& calibration);
std::uint8_t Vpp2DacCount(double volts, const Hvn1Settings& settings, const Hvn1Calibration& calibration);
std::uint8_t VtDacCount(double volts);

// The socket geometry that the release steps choose by: layout 7 (24-pin), 1 (20-pin).
struct SocketGeometry {
    int layout = 7;
    int offset = 16;
};

class Hvn1Driver {
  public:
    Hvn1Driver(platform::IoPorts& ports, Timebase& time, Hvn1Ports addresses = {})
        : ports_(ports), time_(time), addresses_(addresses) {}

    const Hvn1Ports& Addresses() const { return addresses_; }
    void SetAddresses(Hvn1Ports addresses) { addresses_ = addresses; }

    Hvn1Settings& Settings() { return settings_; }
    Hvn1Calibration& Calibration() { return calibration_; }
    void SetSocket(SocketGeometry socket) { socket_ = socket; }
    const SocketGeometry& Socket() const { return socket_; }
    Timebase& Time() { return time_; }

    // Pin latches through the first or the second entry of the socket wiring.
    void Latch(int pin, PinState state);
    void Latch2(int pin, PinState state);
    void DriveLow(int pin);
    void Release(int pin);
    void VppOn(int pin);
    void VppOff(int pin);
    void ReleasePins20();
    void ReleasePins24();
    void ReleaseDevicePins();
    void ClearPinLatches();

    // Read-back: true when the pin is above the sense threshold.
    bool ReadPinLevel(int pin);
    bool SensePin(int pin);

    void SelectPullUp(int flag);
    void SetControlBits(std::uint8_t value);
    void SetControlBit0(int flag);
    void SetControlBit2(int flag);
    void SetPin4Level(int n);

    void LoadDac(Dac dac, std::uint8_t count);
    std::uint8_t DacCount(Dac dac) const { return dacs_[static_cast<int>(dac)]; }
    std::uint8_t Vpp1Count(double volts) const { return Vpp1DacCount(volts, settings_, calibration_); }
    std::uint8_t Vpp2Count(double volts) const { return Vpp2DacCount(volts, settings_, calibration_); }
    void SetVcc(double volts);
    void SetVpp1(double volts);
    void SetVpp2(double volts);
    void SetVt(double volts);
    void IdleSocket();

    void Reset();
    [[nodiscard]] bool Present();

    int MsToDelay(int milliseconds) const;
    int ScaleLoops(int loops) const;
    // A wait in Delay units, as the pulses of the algorithms give it.
    void Delay(int units) { time_.Delay(units); }

    void WarbleBeep(int count, int tone);
    void RepeatClick(int count, int tone);
    void ErrorBeep() { WarbleBeep(3, 3); }
    void DoneClick() { RepeatClick(1, 1); }

    std::uint8_t Shadow(int reg) const { return shadow_.at(reg); }

  private:
    void ReleasePins(int pins);
    void WriteRegister(int reg, std::uint8_t value);
    void Apply(int reg, std::uint8_t level, std::uint8_t enable, PinState state, bool enableOnlyOff);

    platform::IoPorts& ports_;
    Timebase& time_;
    Hvn1Ports addresses_;
    Hvn1Settings settings_;
    Hvn1Calibration calibration_;
    SocketGeometry socket_;
    std::array<std::uint8_t, 18> shadow_{};
    std::array<std::uint8_t, 4> dacs_{};
};

}  // namespace orvex::common
