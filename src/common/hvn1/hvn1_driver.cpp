// The HVN-1 card driver: register writes, latch states, read-back, DACs and timing.
#include "common/hvn1/hvn1_driver.h"

#include <cmath>

namespace orvex::common {
namespace {

// The socket wiring, one entry per pin 1..40: the latch register, the bit numbers of the level and
// enable bits, whether the pin has a second entry (always the same register and bits) and the
// sense code of its comparator.
struct PinWiring {
    std::uint8_t reg;
    std::uint8_t levelBit;
    std::uint8_t enableBit;
    // When false, Latch2 ignores the pin; this holds for pins 13, 14 and 40.
    bool second;
    std::uint8_t sense;
};

// Entry 0 is a filler so that the pin number is the index. Pins can share bits: 13, 16, 19 and 40
// all use bits 6 and 7 of register 15, so latching one of them changes the state of the others.
constexpr std::array<PinWiring, 41> kWiring{{
    {0, 0, 0, false, 0},     {13, 4, 5, true, 0x5F},  {13, 2, 3, true, 0x1F},  {13, 0, 1, true, 0x4F},
    {12, 6, 7, true, 0x0F},  {12, 4, 5, true, 0x5B},  {12, 2, 3, true, 0x1B},  {12, 0, 1, true, 0x4B},
    {11, 6, 7, true, 0x0B},  {11, 4, 5, true, 0x0A},  {11, 2, 3, true, 0x09},  {11, 0, 1, true, 0x08},
    {10, 6, 7, true, 0x08},  {15, 6, 7, false, 0x58}, {15, 4, 5, false, 0x18}, {15, 2, 3, true, 0x48},
    {15, 6, 7, true, 0x53},  {15, 4, 5, true, 0x1C},  {15, 4, 5, true, 0x17},  {15, 6, 7, true, 0x57},
    {15, 0, 1, true, 0x0C},  {15, 2, 3, true, 0x4C},  {15, 4, 5, true, 0x13},  {15, 0, 1, true, 0x08},
    {15, 0, 1, true, 0x03},  {13, 6, 7, true, 0x56},  {15, 2, 3, true, 0x43},  {15, 0, 1, true, 0x07},
    {15, 2, 3, true, 0x47},  {10, 4, 5, true, 0x03},  {10, 2, 3, true, 0x02},  {10, 0, 1, true, 0x01},
    {9, 6, 7, true, 0x54},   {9, 4, 5, true, 0x14},   {9, 2, 3, true, 0x44},   {9, 0, 1, true, 0x04},
    {8, 6, 7, true, 0x50},   {8, 4, 5, true, 0x10},   {8, 2, 3, true, 0x40},   {8, 0, 1, true, 0x00},
    {15, 6, 7, false, 0x27},
}};

constexpr int kControlRegister = 16;
constexpr int kDacDataRegister = 17;
constexpr int kReadBackRegister = 14;

std::uint8_t CountOf(double value) {
    long rounded = std::lround(value);
    if (rounded < 0) return 0;
    return static_cast<std::uint8_t>(rounded & 0xFF);
}

// Sign-magnitude trim: bit 7 subtracts, bits 0-6 are the amount in counts.
double Trimmed(double count, std::uint8_t trim) {
    // A trim of 0x05 adds 5 counts and 0x85 takes 5 away; 0x00 and 0x80 both leave the count
    // alone.
    double amount = trim & 0x7F;
    return (trim & 0x80) != 0 ? count - amount : count + amount;
}

bool ValidPin(int pin) {
    return pin >= 1 && pin <= 40;
}

}  // namespace

std::uint8_t VccDacCount(double volts) {
    // For 5.5 V this is 93.885 - 13.2 = 80.685, so the count is 81.
    return CountOf(std::round(volts * 17.07 - 10.2 - 3.0));
}

std::uint8_t Vpp1DacCount(double volts, const Hvn1Settings& settings, const Hvn1Calibration& calibration) {
    // The addend is in volts and goes in before the slope. With the default settings 6.5 V gives
    // 11.6 * 8.8 - 8 = 94.08, so the count is 94.
    double count = std::round((volts + settings.vpp1Addend) * settings.slope + settings.offset);
    return CountOf(volts >= 14.0 ? Trimmed(count, calibration.vpp1Trim) : count);
}

std::uint8_t Vpp2DacCount(double volts, const Hvn1Settings& settings, const Hvn1Calibration& calibration) {
    // Here the fixed 7.0 is in counts, after the slope. With the default settings 5.5 V gives 48.4
    // + 7 - 8 = 47.4, so the count is 47.
    double count = std::round(volts * settings.slope + 7.0 + settings.offset);
    return CountOf(volts >= 14.0 ? Trimmed(count, calibration.vpp2Trim) : count);
}

std::uint8_t VtDacCount(double volts) {
    return CountOf(std::round(volts * 25.6 + 20.5));
}

void Hvn1Driver::WriteRegister(int reg, std::uint8_t value) {
    // The shadow is what later bit changes start from, so register writes have to keep it in step.
    // The array has 18 entries and the index is not checked: reg must be 0 to 17.
    shadow_[reg] = value;
    // The value must stand on the data port before the select, because the select is what latches
    // it.
    ports_.Out(addresses_.data, value);
    ports_.Out(addresses_.select, static_cast<std::uint8_t>(reg));
}

// Works out a pin's two bits from the shadow, so that the other pins in the same register keep
// their state. For pin 1, with level 0x10 and enable 0x20, High gives 0x30, Low 0x20, OffLevel
// 0x10 and Off 0x00.
void Hvn1Driver::Apply(int reg, std::uint8_t level, std::uint8_t enable, PinState state, bool enableOnlyOff) {
    std::uint8_t both = level | enable;
    std::uint8_t value = shadow_[reg];
    switch (state) {
        case PinState::High:
            value |= both;
            break;
        case PinState::Low:
            value = static_cast<std::uint8_t>((value & ~level) | enable);
            break;
        case PinState::OffLevel:
            value = static_cast<std::uint8_t>((value & ~enable) | level);
            break;
        case PinState::Off:
            // With enableOnlyOff the level bit keeps its last value, so an Off after OffLevel
            // leaves the level high with the enable cleared.
            value = static_cast<std::uint8_t>(value & ~(enableOnlyOff ? enable : both));
            break;
    }
    WriteRegister(reg, value);
}

void Hvn1Driver::Latch(int pin, PinState state) {
    // A pin outside 1 to 40 is ignored without a report, which also keeps the table index in
    // range.
    if (!ValidPin(pin)) return;
    const PinWiring& w = kWiring[pin];
    Apply(w.reg, static_cast<std::uint8_t>(1u << w.levelBit), static_cast<std::uint8_t>(1u << w.enableBit),
          state, false);
}

void Hvn1Driver::Latch2(int pin, PinState state) {
    // The bits are the same as in Latch; the two differ only in Off, which here clears the enable
    // bit and leaves the level.
    if (!ValidPin(pin) || !kWiring[pin].second) return;
    const PinWiring& w = kWiring[pin];
    Apply(w.reg, static_cast<std::uint8_t>(1u << w.levelBit), static_cast<std::uint8_t>(1u << w.enableBit),
          state, true);
}

void Hvn1Driver::DriveLow(int pin) {
    // Pins 13 to 28 and pin 40 are in neither branch, so a call for them does nothing.
    if (pin == 1 || pin == 29) {
        Latch2(pin, PinState::Low);
    } else if ((pin >= 2 && pin <= 12) || (pin >= 30 && pin <= 39)) {
        Latch(pin, PinState::Low);
    }
}

void Hvn1Driver::Release(int pin) {
    // Pin 1 goes through Latch2 and so keeps its level bit; the other pins lose both bits.
    if (pin == 1) {
        Latch2(pin, PinState::Off);
    } else if ((pin >= 2 && pin <= 12) || (pin >= 29 && pin <= 39)) {
        Latch(pin, PinState::Off);
    }
}

void Hvn1Driver::VppOn(int pin) {
    // Only pins 1 and 4 respond; any other pin leaves the card untouched.
    if (pin == 1) Latch2(1, PinState::High);
    if (pin == 4) Latch(4, PinState::High);
}

void Hvn1Driver::VppOff(int pin) {
    // OffLevel clears the enable but sets the level bit, so the output is turned off without first
    // being driven low.
    if (pin == 1) Latch2(1, PinState::OffLevel);
    if (pin == 4) Latch(4, PinState::OffLevel);
}

namespace {

template <typename Each>
void ForReleaseOrder(int upperFirst, int upperLast, int lowerLast, int extra, Each each) {
    for (int pin = upperFirst; pin <= upperLast; ++pin)
        each(pin);
    for (int pin = 2; pin <= lowerLast; ++pin)
        each(pin);
    each(1);
    each(extra);
}

}  // namespace

// A part of `pins` pins sits from the bottom of the socket: its upper row from two above the ground
// pin, its lower row up to the pin before ground, the pin after ground, and last the ground itself.
void Hvn1Driver::ReleasePins(int pins) {
    auto release = [this](int pin) {
        // The enable goes off while the level is high, and only then does the level drop. The
        // Latch2 pair raises the level again and leaves it, so pins with a second entry end with
        // level set and enable clear, the others with both clear.
        Latch(pin, PinState::OffLevel);
        Latch(pin, PinState::Off);
        Latch2(pin, PinState::OffLevel);
        Latch2(pin, PinState::Off);
    };
    const int o = socket_.offset;
    const int ground = pins / 2;
    // With 24 pins and offset 16 the order is 30 to 39, 2 to 11, 1, 29 and last ground pin 12.
    // Socket pin 40 is not released here.
    ForReleaseOrder(o + ground + 2, o + pins - 1, ground - 1, o + ground + 1, release);
    // Ground goes through Latch alone, so both its bits end clear, unlike the pins released above.
    Latch(ground, PinState::OffLevel);
    Latch(ground, PinState::Off);
}

void Hvn1Driver::ReleasePins20() {
    ReleasePins(20);
}

void Hvn1Driver::ReleasePins24() {
    ReleasePins(24);
}

void Hvn1Driver::ReleaseDevicePins() {
    // Layouts other than 0, 1, 7 and 8 release nothing.
    if (socket_.layout == 0 || socket_.layout == 1) ReleasePins20();
    if (socket_.layout == 7 || socket_.layout == 8) ReleasePins24();
}

void Hvn1Driver::ClearPinLatches() {
    // The 0 stays on the data port through the loop, so each select is enough to clear a register.
    // The shadow is cleared alongside, or the next latch would bring old bits back.
    ports_.Out(addresses_.data, 0);
    for (int reg = 8; reg <= 15; ++reg) {
        shadow_[reg] = 0;
        ports_.Out(addresses_.select, static_cast<std::uint8_t>(reg));
        ports_.Out(addresses_.select, static_cast<std::uint8_t>(reg));
    }
    WriteRegister(15, 0);
}

bool Hvn1Driver::ReadPinLevel(int pin) {
    if (!ValidPin(pin)) return false;
    std::uint8_t code = kWiring[pin].sense;
    WriteRegister(kReadBackRegister, code);
    // The comparator settles while the driver counts up to SenseDelay; the count itself takes no
    // measurable time on a modern PC, so the second select follows at once.
    WriteRegister(kReadBackRegister, code);
    // Bit 6 is inverted: clear means the pin is above the threshold. A pin number out of range
    // also reads as false, so the result alone cannot tell it from a low pin.
    return (ports_.In(addresses_.readBack) & 0x40) == 0;
}

bool Hvn1Driver::SensePin(int pin) {
    (void)ReadPinLevel(pin);
    // The first reading is thrown away and only this second one counts, after the sense code has
    // been selected twice more.
    return ReadPinLevel(pin);
}

void Hvn1Driver::SelectPullUp(int flag) {
    std::uint8_t value = shadow_[kControlRegister];
    // Bit 5 works inverted: flag 1 clears it, any other value sets it.
    value = flag == 1 ? static_cast<std::uint8_t>(value & ~0x20) : static_cast<std::uint8_t>(value | 0x20);
    WriteRegister(kControlRegister, value);
}

void Hvn1Driver::SetControlBits(std::uint8_t value) {
    // The mask keeps bits 0 and 2 to 5, so value can set those but not clear them; bits 1, 6 and 7
    // come from value alone. A value of 0 therefore clears just these three.
    WriteRegister(kControlRegister, static_cast<std::uint8_t>((shadow_[kControlRegister] & 0x3D) | value));
}

void Hvn1Driver::SetControlBit0(int flag) {
    std::uint8_t value = shadow_[kControlRegister];
    WriteRegister(kControlRegister, flag == 1 ? static_cast<std::uint8_t>(value | 0x01)
                                              : static_cast<std::uint8_t>(value & ~0x01));
}

void Hvn1Driver::SetControlBit2(int flag) {
    std::uint8_t value = shadow_[kControlRegister];
    // Inverted against SetControlBit0: here flag 1 clears the bit.
    WriteRegister(kControlRegister, flag == 1 ? static_cast<std::uint8_t>(value & ~0x04)
                                              : static_cast<std::uint8_t>(value | 0x04));
}

void Hvn1Driver::SetPin4Level(int n) {
    std::uint8_t value = shadow_[12];
    // 0x40 in register 12 is the level bit of pin 4 in the wiring table. Only 10 sets it; the
    // enable bit is not touched.
    WriteRegister(
        12, n == 10 ? static_cast<std::uint8_t>(value | 0x40) : static_cast<std::uint8_t>(value & ~0x40));
}

void Hvn1Driver::LoadDac(Dac dac, std::uint8_t count) {
    int channel = static_cast<int>(dac);
    // The channel sits in bits 3 and 4 and must be selected before the count is written, or the
    // count would go to the DAC chosen last. Vcc, channel 2, gives 0x10.
    std::uint8_t control = static_cast<std::uint8_t>((shadow_[kControlRegister] & ~0x18) | (channel << 3));
    WriteRegister(kControlRegister, control);
    dacs_[channel] = count;
    WriteRegister(kDacDataRegister, count);
}

void Hvn1Driver::SetVcc(double volts) {
    // LoadDac returns at once; the wait after it belongs to the Set functions, so code that loads
    // a DAC directly has to allow its own time.
    LoadDac(Dac::Vcc, VccDacCount(volts));
    time_.Delay(50);
}

void Hvn1Driver::SetVpp1(double volts) {
    LoadDac(Dac::Vpp1, Vpp1Count(volts));
    time_.Delay(50);
}

void Hvn1Driver::SetVpp2(double volts) {
    LoadDac(Dac::Vpp2, Vpp2Count(volts));
    time_.Delay(50);
}

void Hvn1Driver::SetVt(double volts) {
    LoadDac(Dac::Vt, VtDacCount(volts));
    time_.Delay(50);
}

void Hvn1Driver::IdleSocket() {
    // The pins are released before the voltages change. With the default settings and no trim the
    // counts loaded are then 47, 94, 81 and 56.
    ReleaseDevicePins();
    SelectPullUp(1);
    SetVpp2(5.5);
    SetVpp1(6.5);
    SetVcc(5.5);
    SetVt(1.4);
}

void Hvn1Driver::Reset() {
    ClearPinLatches();
    SetControlBits(0);
    // These are raw counts, independent of settings and trims, and no wait follows them. Vpp1
    // comes last, which leaves channel 0 selected.
    LoadDac(Dac::Vpp2, 64);
    LoadDac(Dac::Vcc, 72);
    LoadDac(Dac::Vt, 64);
    LoadDac(Dac::Vpp1, 96);
    SetPin4Level(40);
    SelectPullUp(1);
    SetControlBit2(1);
    // After this step the control register holds 0x01 whatever it held before: the steps above
    // have cleared all its other bits.
    SetControlBit0(1);
}

bool Hvn1Driver::Present() {
    auto selectAndRead = [this] {
        ports_.Out(addresses_.select, kReadBackRegister);
        return ports_.In(addresses_.readBack);
    };
    std::uint8_t value = selectAndRead();
    // Bits 3 and 4 of the control register must read back first as clear and then as set. A port
    // that returns a constant fails one test: 0xFF fails the first, 0x00 the second. The probe
    // overwrites the control register and leaves both bits set.
    WriteRegister(kControlRegister, static_cast<std::uint8_t>(value & ~0x18));
    bool cleared = (selectAndRead() & 0x18) == 0;
    value = selectAndRead();
    WriteRegister(kControlRegister, static_cast<std::uint8_t>(value | 0x18));
    bool set = (selectAndRead() & 0x18) == 0x18;
    return cleared && set;
}

int Hvn1Driver::MsToDelay(int milliseconds) const {
    // With a calibration of 5000 the units equal milliseconds; with 2500, 10 ms become 5 units.
    return static_cast<int>(
        std::lround(std::fabs(milliseconds * double(calibration_.delayCalibration) / 5000.0)));
}

int Hvn1Driver::ScaleLoops(int loops) const {
    // 3000 is the neutral setting: with looping at 6000, 100 loops become 200.
    return static_cast<int>(std::lround(std::fabs(loops * double(settings_.looping) / 3000.0)));
}

void Hvn1Driver::WarbleBeep(int count, int tone) {
    for (int i = 0; i < count; ++i) {
        // One round is a high and a low tone an octave apart, each followed by a pause. ErrorBeep,
        // with count 3 and tone 3, sounds 660 and 330 Hz three times, 12 steps of 30 ms.
        time_.Sound(tone * 220);
        time_.Delay(30);
        time_.NoSound();
        time_.Delay(30);
        time_.Sound(tone * 110);
        time_.Delay(30);
        time_.NoSound();
        time_.Delay(30);
    }
}

void Hvn1Driver::RepeatClick(int count, int tone) {
    for (int i = 0; i < count; ++i) {
        time_.Sound(tone * 110);
        time_.Delay(2);
        // No pause follows, so with a count above 1 the clicks run straight into each other.
        time_.NoSound();
    }
}

}  // namespace orvex::common
