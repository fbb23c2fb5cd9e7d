// Device parameters, signature bytes and the programming voltage steps.
#include "programmer/engine/parameters.h"

#include <algorithm>
#include <array>

#include "platform/core/ascii.h"

namespace orvex::programmer::engine {
namespace {

// Turns a device code into the parameters of a command and carries out the voltage steps they
// describe. MakeDeviceParameters finds the kind through KindOfCode, and FamilyOf sorts that kind
// into the family whose passes will run. The fuse byte helpers move signature characters in and
// out of a fuse map. PowerSteps keeps its DAC counts in counts_, and SetOperationVoltages must
// fill them before a ramp, because RampVppUp and RampVppDown take their start and target from
// there.
constexpr std::string_view kDeviceList = "5312 14MX6 461 561 463 563 26MX12 26MX12L 24NK12 5420 5416 26W12BL";

// KindOfCode pairs these with the words of kDeviceList by position, twelve in each. A new device
// has to go in at the same place in both, or the codes after it get a neighbour's kind.
constexpr std::array<DeviceKind, 12> kListKinds{
    DeviceKind::Vx5312,     DeviceKind::Terv14Mx6, DeviceKind::Terv461,    DeviceKind::Terv561,
    DeviceKind::Terv463,    DeviceKind::Terv563,   DeviceKind::Terv26Mx12, DeviceKind::Terv26Mx12L,
    DeviceKind::Terv24Nk12, DeviceKind::Vx5420,    DeviceKind::Vx5416,     DeviceKind::Terv26W12BL,
};

}  // namespace

// Returns the 1-based character position of the code in the list, not its ordinal, and 0 when it
// is absent. "14MX6" follows the five characters of "5312 ", so it gives 6. Whole words are
// compared, so "26MX12" does not match "26MX12L".
int DeviceIndex(std::string_view code) {
    std::size_t start = 0;
    while (start < kDeviceList.size()) {
        std::size_t end = kDeviceList.find(' ', start);
        if (end == std::string_view::npos) end = kDeviceList.size();
        if (platform::SameIgnoringCase(kDeviceList.substr(start, end - start), code))
            return static_cast<int>(start) + 1;
        start = end + 1;
    }
    return 0;
}

DeviceKind KindOfCode(std::string_view code) {
    std::size_t start = 0;
    for (DeviceKind kind : kListKinds) {
        std::size_t end = kDeviceList.find(' ', start);
        if (end == std::string_view::npos) end = kDeviceList.size();
        if (platform::SameIgnoringCase(kDeviceList.substr(start, end - start), code)) return kind;
        start = end + 1;
    }
    return DeviceKind::Other;
}

Family FamilyOf(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Terv461:
        case DeviceKind::Terv561:
        case DeviceKind::Terv463:
        case DeviceKind::Terv563:
            return Family::LogicArray;
        case DeviceKind::Terv26Mx12:
        case DeviceKind::Terv26Mx12L:
        case DeviceKind::Terv24Nk12:
            return Family::Mx12;
        case DeviceKind::Terv14Mx6:
            return Family::Mx6;
        case DeviceKind::Vx5312:
        case DeviceKind::Vx5420:
        case DeviceKind::Vx5416:
            return Family::Vx;
        default:
            return Family::None;
    }
}

DeviceParameters MakeDeviceParameters(std::string_view code, bool bFlag) {
    DeviceParameters p;  // the defaults are those of the 24-pin TERV parts
    p.kind = KindOfCode(code);
    p.bFlag = bFlag;
    p.set = true;
    auto twentyPin = [&p] {
        p.socketLayout = 1;
        p.upperOffset = 20;
        p.groundPin = 10;
        p.outputCount = 7;
        p.startSection = 19;
        p.qp = 20;
    };
    switch (p.kind) {
        case DeviceKind::Terv14Mx6:
            twentyPin();
            p.vpp1 = 12.0;
            p.vpp2 = 15.0;
            // One more than 2695, the highest fuse that the 14MX6 passes address. The checksum and
            // the displayed count both use it.
            p.qf = 2696;
            p.rowLength = 36;
            p.vppPin = 4;
            break;
        case DeviceKind::Terv461:
        case DeviceKind::Terv561:
            twentyPin();
            p.vpp1 = 12.0;
            p.vpp2 = 15.5;
            p.vppPin = 4;
            p.qf = p.kind == DeviceKind::Terv461 ? 1842 : 2378;
            p.rowLength = 56;
            break;
        case DeviceKind::Terv463:
        case DeviceKind::Terv563:
            p.vpp1 = 12.0;
            p.vpp2 = 15.5;
            p.vppPin = 4;
            p.qf = p.kind == DeviceKind::Terv463 ? 2178 : 2714;
            p.rowLength = 64;
            break;
        case DeviceKind::Vx5312:
        case DeviceKind::Vx5416:
        case DeviceKind::Vx5420:
            p.vpp1 = 14.85;
            p.qf = p.kind == DeviceKind::Vx5312 ? 14088 : p.kind == DeviceKind::Vx5416 ? 8488 : 22103;
            p.qp = p.kind == DeviceKind::Vx5312 ? 24 : p.kind == DeviceKind::Vx5416 ? 28 : 44;
            break;
        case DeviceKind::Terv26Mx12:
        case DeviceKind::Terv24Nk12:
        case DeviceKind::Terv26Mx12L:
            if (bFlag) p.vpp1 = 14.8;
            if (p.kind == DeviceKind::Terv26Mx12) p.qf = 5828;
            if (p.kind == DeviceKind::Terv24Nk12) p.qf = 4088;
            break;
        // An unknown code also ends here and still returns with set true and the default values;
        // only its kind, Other, tells it apart.
        default:
            break;
    }
    return p;
}

// The fuse at first carries the top bit, 0x80. Fuses 0, 1, 0, 0, 0, 0, 0, 1 read as 0x41, the
// letter A. WriteFuseByte uses the same order, so the two must change together.
std::uint8_t ReadFuseByte(const pld::FuseMap& fuses, std::size_t first) {
    std::uint8_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (fuses.Get(first + i)) value = static_cast<std::uint8_t>(value | (0x80 >> i));
    }
    return value;
}

void WriteFuseByte(pld::FuseMap& fuses, std::uint8_t value, std::size_t first) {
    for (std::size_t i = 0; i < 8; ++i)
        fuses.Set(first + i, (value & (0x80 >> i)) != 0);
}

void FillSignatureBytes(pld::FuseMap& fuses, std::size_t first, std::uint8_t value, int count) {
    for (int k = 0; k < count; ++k)
        WriteFuseByte(fuses, value, first + 8 * static_cast<std::size_t>(k));
}

void StoreSignatureWord(pld::FuseMap& fuses, std::size_t first, int count, std::string_view text) {
    // Clearing the field to 0xFF first keeps the end of a longer, older text from surviving behind
    // a shorter one.
    FillSignatureBytes(fuses, first, 0xFF, count);
    for (int k = 0; k < count && k < static_cast<int>(text.size()); ++k) {
        WriteFuseByte(fuses, static_cast<std::uint8_t>(text[k]), first + 8 * static_cast<std::size_t>(k));
    }
}

// The result has count characters even when the field is partly unused; 0xFF bytes are kept and
// not trimmed.
std::string SignatureText(const pld::FuseMap& fuses, std::size_t first, int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        text += static_cast<char>(ReadFuseByte(fuses, first + 8 * static_cast<std::size_t>(k)));
    }
    return text;
}

std::uint8_t PowerSteps::Law(int channel, double volts) const {
    return channel == 1 ? driver_.Vpp1Count(volts) : driver_.Vpp2Count(volts);
}

void PowerSteps::SetOperationVoltages(double vcc, double vpp1) {
    counts_.vcc = VccDacCount(vcc);
    counts_.vpp1 = driver_.Vpp1Count(vpp1);
    // Vpp2 comes from the parameters and not from an argument, so a caller that wants another
    // level must change it there before this call.
    counts_.vpp2 = driver_.Vpp2Count(parameters_.vpp2);
    counts_.rampTarget = counts_.vpp1;
    driver_.LoadDac(Dac::Vcc, counts_.vcc);
    driver_.SetVt(parameters_.vt);
    driver_.SelectPullUp(1);
    driver_.DriveLow(parameters_.groundPin);
    driver_.SelectPullUp(0);
    Family family = FamilyOf(parameters_.kind);
    // These families ramp Vpp2 and hold Vpp1 steady; for the others resting and rampTarget are
    // Vpp1 counts. counts_ has room for one start and one target, so the channel given to the
    // ramps must agree with this choice.
    if (family == Family::Mx6 || family == Family::LogicArray) {
        counts_.resting = driver_.Vpp2Count(parameters_.restingVpp);
        driver_.LoadDac(Dac::Vpp1, counts_.vpp1);
        driver_.LoadDac(Dac::Vpp2, counts_.resting);
        counts_.rampTarget = counts_.vpp2;
    } else {
        counts_.resting = driver_.Vpp1Count(parameters_.restingVpp);
        driver_.LoadDac(Dac::Vpp2, counts_.vpp2);
        driver_.LoadDac(Dac::Vpp1, parameters_.kind == DeviceKind::Vx5312 ? counts_.resting : counts_.vpp1);
    }
}

int PowerSteps::StepCount(int channel) const {
    // rampStep is a voltage; its size in counts is measured at the resting voltage. If the law
    // gives 60 there and 64 one step higher, the ramp moves by 4.
    int step = static_cast<std::uint8_t>(Law(channel, parameters_.restingVpp + parameters_.rampStep) -
                                         Law(channel, parameters_.restingVpp));
    // A step of 0 would never reach the target.
    return std::max(step, 1);
}

void PowerSteps::LoadChannel(int channel, int level) {
    // The first step down can fall below 0 when the step is larger than the target. Unclamped, -3
    // would become 253 as a byte, close to full scale.
    auto count = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
    driver_.LoadDac(channel == 1 ? Dac::Vpp1 : Dac::Vpp2, count);
}

void PowerSteps::RampVppUp(int channel) {
    int step = StepCount(channel);
    // The pin is released before Vpp reaches it, because RampVppDown leaves it driven low.
    driver_.Release(parameters_.vppPin);
    driver_.VppOn(parameters_.vppPin);
    int target = counts_.rampTarget;
    int level = counts_.resting;
    // With resting 40, target 100 and step 25 this loads 40, 65 and 90, and the line after the
    // loop loads 100. That last load makes the ramp end exactly on target when the steps do not
    // divide evenly.
    do {
        LoadChannel(channel, std::min(level, target));
        level += step;
    } while (level < target);
    LoadChannel(channel, target);
}

void PowerSteps::RampVppDown(int channel) {
    int step = StepCount(channel);
    int floor = Law(channel, 4.0);
    int level = counts_.rampTarget - step;
    // With target 100, step 25 and a floor of 30 this loads 75 and 50 and stops before 25. At
    // least one step is made, even if it is already under the floor.
    do {
        LoadChannel(channel, level);
        level -= step;
    } while (level >= floor);
    driver_.Delay(1);
    // Vpp is switched off before the pin is driven low, so the low driver does not work against
    // the supply.
    driver_.VppOff(parameters_.vppPin);
    driver_.DriveLow(parameters_.vppPin);
}

// Switches Vpp on without a ramp, at whatever level the DAC was last loaded with.
void PowerSteps::ApplyVpp() {
    driver_.Release(parameters_.vppPin);
    driver_.VppOn(parameters_.vppPin);
}

void PowerSteps::RemoveVpp() {
    driver_.VppOff(parameters_.vppPin);
    driver_.DriveLow(parameters_.vppPin);
}

// The data pins depend on the socket layout: 32 to 39 in layout 1, and 33 to 39 plus one more in
// layout 7, pin 31 for the 463 and 563 and pin 32 for the rest. Under another layout nothing is
// released.
void PowerSteps::ReleaseDataPins() {
    if (parameters_.socketLayout == 7) {
        for (int pin = 39; pin >= 33; --pin)
            driver_.Latch(pin, PinState::Off);
        bool arrays63 = parameters_.kind == DeviceKind::Terv463 || parameters_.kind == DeviceKind::Terv563;
        driver_.Latch(arrays63 ? 31 : 32, PinState::Off);
    } else if (parameters_.socketLayout == 1) {
        for (int pin = 39; pin >= 32; --pin)
            driver_.Latch(pin, PinState::Off);
    }
}

void PowerSteps::PutDataByte(std::uint8_t value) {
    ReleaseDataPins();
    for (int k = 0; k < 8; ++k) {
        // Only zero bits are driven; one bits stay released. For 0xFA, bits 0 and 2 are clear, so
        // pins 32 and 34 go low.
        if ((value & (1u << k)) == 0) driver_.Latch(32 + k, PinState::Low);
    }
}

}  // namespace orvex::programmer::engine
