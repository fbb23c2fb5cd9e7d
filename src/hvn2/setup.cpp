// HVN2's defaults and value steps over the device table it shares with TAKTO.
#include "hvn2/setup.h"

#include <algorithm>
#include <cmath>

#include "platform/files/names.h"

namespace orvex::hvn2 {

namespace {

// The base values that every device choice starts from.
constexpr double kBaseVcc = 5.0, kBaseVhh = 15.0, kBaseVt = 1.4, kBaseTpp = 10.0;
// Used until a table row is applied, and by StepWidth for a code that has no row.
constexpr int kBasePins = 24;

constexpr double kVoltStep = 0.01, kVtStep = 0.1, kTppStep = 1.0;

// Values move in hundredths of a volt; rounding keeps repeated steps on the grid.
double Snap(double value) {
    // The nearest whole hundredth: 5.014 becomes 5.01. Without it, adding 0.01 over and over would
    // pile up binary rounding errors.
    return std::round(value / kVoltStep) * kVoltStep;
}

// A step up that would pass 19.99 is refused, not cut short: Vt at 19.9 stays there, since 20.0 is
// too high. The half hundredth of slack lets 19.98 + 0.01 through even when the sum lands a hair
// above the limit. A step down stops at 0, so 0.05 less 0.1 gives 0.
void StepVolts(double& value, double step, bool up) {
    if (up && value + step <= kHighestVoltage + kVoltStep / 2) value = Snap(value + step);
    if (!up && value > kVoltStep / 2) value = std::max(0.0, Snap(value - step));
}

}  // namespace

const takto::DeviceDefaults* FindDeviceOfCode(std::string_view code) {
    for (const takto::DeviceDefaults& row : takto::Devices())
        if (row.code == code) return &row;
    return nullptr;
}

std::string_view Text(OnOff value) {
    return value == OnOff::On ? "ON" : "OFF";
}
std::string_view Text(TestMode mode) {
    return mode == TestMode::Step ? "STEP" : "NORMAL";
}

bool Hvn2Setup::ChooseDevice(std::string_view name) {
    const takto::DeviceDefaults* row = takto::FindDevice(name);
    if (!row) return false;
    // Name and code must both be set before ApplyDefaults, which looks its row up by them.
    deviceName = row->name;
    deviceCode = row->code;
    ApplyDefaults();
    return true;
}

// Overwrites voltages the user has stepped. VccL, Vhh2, Vt and Tpp end at the base values, as the
// row supplies only pins, fuses, Vhh1 and VccH. The fuse count has no base value and keeps its old
// one when no row is found.
void Hvn2Setup::ApplyDefaults() {
    vccL = vccH = kBaseVcc;
    vhh1 = vhh2 = kBaseVhh;
    vt = kBaseVt;
    tpp = kBaseTpp;
    pins = kBasePins;
    // The named device's row holds the B variants' lower voltages; a name of no row takes its code's.
    const takto::DeviceDefaults* row = takto::FindDevice(deviceName);
    if (!row) row = FindDeviceOfCode(deviceCode);
    if (row) {
        pins = row->pins;
        fuseCount = row->fuseCount;
        // The table holds millivolts: 12500 becomes 12.5.
        vhh1 = row->vhh1 / 1000.0;
        vccH = row->vccHigh / 1000.0;
    }
}

int Hvn2Setup::StepWidth() const {
    const takto::DeviceDefaults* row = FindDeviceOfCode(deviceCode);
    return row ? row->stepWidth : kBasePins;
}

// The division drops a vector that would fit only in part; a width of 0 gives 0 instead of a
// division by zero.
int Hvn2Setup::MaxVectors() const {
    return pins > 0 ? static_cast<int>(kVectorChars) / pins : 0;
}

takto::Voltages Hvn2Setup::Millivolts() const {
    return {.vccHigh = takto::Millivolts(vccH),
            .vccLow = takto::Millivolts(vccL),
            .vhh1 = takto::Millivolts(vhh1),
            .vhh2 = takto::Millivolts(vhh2)};
}

// True means that the code is a setup item, even when its value was at a limit and did not move.
bool StepSetupValue(Hvn2Setup& setup, int code, bool up) {
    switch (static_cast<SetupItem>(code)) {
        case SetupItem::BeginVector:
            // Up wraps from the end vector to 1, while down stops at 1.
            if (up)
                setup.beginVector = setup.beginVector < setup.endVector ? setup.beginVector + 1 : 1;
            else if (setup.beginVector > 1)
                --setup.beginVector;
            return true;
        case SetupItem::EndVector:
            if (up && setup.endVector < setup.endVectorMax) ++setup.endVector;
            // Down wraps at the begin vector: with begin 3, end 3 and a maximum of 10, the end
            // becomes 10. This keeps the end from stepping below the begin.
            if (!up)
                setup.endVector =
                    setup.endVector > setup.beginVector ? setup.endVector - 1 : setup.endVectorMax;
            return true;
        case SetupItem::VccL:
            StepVolts(setup.vccL, kVoltStep, up);
            return true;
        case SetupItem::VccH:
            StepVolts(setup.vccH, kVoltStep, up);
            return true;
        case SetupItem::Vhh1:
            StepVolts(setup.vhh1, kVoltStep, up);
            return true;
        case SetupItem::Vhh2:
            StepVolts(setup.vhh2, kVoltStep, up);
            return true;
        case SetupItem::Vt:
            StepVolts(setup.vt, kVtStep, up);
            return true;
        case SetupItem::Tpp:
            // Tpp moves by 1 and stops at 1: 2.0 becomes 1.0, and 1.0 fails the test against 1.5.
            if (up)
                setup.tpp += kTppStep;
            else if (setup.tpp > 1.0 + kTppStep / 2)
                setup.tpp -= kTppStep;
            return true;
    }
    return false;
}

std::string JedecNameOfParameter(std::string_view parameter) {
    return platform::ChangeExtension(parameter, "JED");
}

}  // namespace orvex::hvn2
