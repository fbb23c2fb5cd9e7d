// HVN2's device table, defaults and value steps.
#include "hvn2/setup.h"

#include <cmath>
#include <cstdio>

#include "platform/files/names.h"

namespace orvex::hvn2 {

namespace {

// The base values that every device choice starts from.
constexpr double kBaseVcc = 5.0, kBaseVhh = 15.0, kBaseVt = 1.4, kBaseTpp = 10.0;
constexpr int kBasePins = 24;
constexpr double kLowVhh1 = 14.75, kLowVccH = 4.5;

constexpr double kVoltStep = 0.01, kVtStep = 0.1, kTppStep = 1.0;

// Values move in hundredths of a volt; rounding keeps repeated steps on the grid.
double Snap(double value, double step) {
    return std::round(value / step) * step;
}

const DeviceRow* RowOfCode(std::string_view code) {
    for (const DeviceRow& row : kDevices)
        if (row.code == code) return &row;
    return nullptr;
}

}  // namespace

const DeviceRow* FindDeviceRow(std::string_view name) {
    const std::string upper = platform::UpperAscii(name);
    for (const DeviceRow& row : kDevices)
        if (row.name == upper) return &row;
    return nullptr;
}

std::string DeviceCodeOf(std::string_view deviceName) {
    const std::string name = platform::UpperAscii(deviceName);
    const std::size_t from = name.size() > 1 && name[1] == 'E' ? 4 : 2;
    std::string code = from < name.size() ? name.substr(from) : std::string();
    if (code == "26MX12B") return "26MX12";
    if (code == "26MX12B+") return "26MX12L";
    if (code == "24NK12B") return "24NK12";
    return code;
}

std::string_view Text(OnOff value) {
    return value == OnOff::On ? "ON" : "OFF";
}
std::string_view Text(TestMode mode) {
    return mode == TestMode::Step ? "STEP" : "NORMAL";
}

bool Hvn2Setup::ChooseDevice(std::string_view name) {
    const DeviceRow* row = FindDeviceRow(name);
    if (!row) return false;
    deviceName = row->name;
    deviceCode = row->code;
    ApplyDefaults();
    return true;
}

void Hvn2Setup::ApplyDefaults() {
    vccL = vccH = kBaseVcc;
    vhh1 = vhh2 = kBaseVhh;
    vt = kBaseVt;
    tpp = kBaseTpp;
    pins = kBasePins;
    if (const DeviceRow* row = RowOfCode(deviceCode)) {
        pins = row->pins;
        fuseCount = row->fuses;
        vhh1 = row->vhh1;
    }
    if (const DeviceRow* named = FindDeviceRow(deviceName); named && named->lowVoltageVariant) {
        vhh1 = kLowVhh1;
        vccH = kLowVccH;
    }
}

int Hvn2Setup::StepWidth() const {
    if (deviceCode == "14MX6") return 20;
    if (deviceCode == "5416") return 28;
    return 24;
}

int Hvn2Setup::MaxVectors() const {
    return pins > 0 ? static_cast<int>(kVectorChars) / pins : 0;
}

bool StepSetupValue(Hvn2Setup& setup, int code, bool up) {
    auto volts = [up](double& value) {
        if (up && value + kVoltStep <= kHighestVoltage + kVoltStep / 2)
            value = Snap(value + kVoltStep, kVoltStep);
        if (!up && value > kVoltStep / 2) value = Snap(value - kVoltStep, kVoltStep);
    };
    switch (static_cast<SetupItem>(code)) {
        case SetupItem::BeginVector:
            if (up)
                setup.beginVector = setup.beginVector < setup.endVector ? setup.beginVector + 1 : 1;
            else if (setup.beginVector > 1)
                --setup.beginVector;
            return true;
        case SetupItem::EndVector:
            if (up) {
                if (setup.endVector < setup.endVectorMax) ++setup.endVector;
            } else {
                setup.endVector =
                    setup.endVector > setup.beginVector ? setup.endVector - 1 : setup.endVectorMax;
            }
            return true;
        case SetupItem::VccL:
            volts(setup.vccL);
            return true;
        case SetupItem::VccH:
            volts(setup.vccH);
            return true;
        case SetupItem::Vhh1:
            volts(setup.vhh1);
            return true;
        case SetupItem::Vhh2:
            volts(setup.vhh2);
            return true;
        case SetupItem::Vt:
            if (up && setup.vt + kVtStep <= kHighestVoltage + kVoltStep / 2)
                setup.vt = Snap(setup.vt + kVtStep, kVoltStep);
            if (!up && setup.vt > kVoltStep / 2)
                setup.vt = std::max(0.0, Snap(setup.vt - kVtStep, kVoltStep));
            return true;
        case SetupItem::Tpp:
            if (up)
                setup.tpp += kTppStep;
            else if (setup.tpp > 1.0 + kTppStep / 2)
                setup.tpp -= kTppStep;
            return true;
    }
    return false;
}

std::string MillivoltText(double volts) {
    char text[16];
    std::snprintf(text, sizeof text, "%6ld", std::lround(volts * 1000.0));
    return text;
}

std::string JedecNameOfParameter(std::string_view parameter) {
    return platform::ChangeExtension(parameter, "JED");
}

}  // namespace orvex::hvn2
