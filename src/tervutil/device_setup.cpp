// Device set-up: TERV's own devices through their procedures' set-up command, other makers' parts
// through the table of known geometries.
#include "tervutil/device_setup.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "pld/device.h"

namespace orvex::tervutil {
namespace {

// Fills in a DeviceSetUp for the chosen device. StartDeviceSetUp picks the set-up key and
// DispatchDeviceCommand routes it by family. Known TERV codes get geometry and programming
// parameters from SetDeviceParameters, then corrected fuse counts for some of them; PAL, EP, FPLA
// and GAL parts get geometry alone, by laying the matching rows of GeometryTable over a set of
// defaults. Later writes override earlier ones throughout, so the order of blocks and rows carries
// meaning. Messages are collected in the DispatchResult, not printed.
bool OneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

std::string InvalidSelection(char key) {
    return std::string(1, key) + " ... invalid selection!";
}

void SetDeviceParameters(const DeviceIdentity& device, DeviceSetUp& setUp,
                         const common::Hvn1Calibration& calibration) {
    DeviceGeometry& g = setUp.geometry;
    ProgrammingParameters& p = setUp.parameters;
    const std::string& code = device.code;
    // Starts from a layout with 24-character vectors; the blocks below replace what differs.
    // palCode and known are carried over from g itself, which works because the new value is
    // complete before the assignment changes g.
    g = DeviceGeometry{.fuseCount = 5873,
                       .rowWidth = 44,
                       .vectorWidth = 24,
                       .firstOutputPin = 23,
                       .termsPerOutput = 8,
                       .palCode = g.palCode,
                       .inputCount = 16,
                       .groundPin = 12,
                       .socketLayout = 7,
                       .pinOffset = 0,
                       .vppPin = 1,
                       .known = g.known};
    p = ProgrammingParameters{};
    const common::Hvn1Settings laws;
    // The distance in DAC counts between 5.0 V and 4.5 V, so it follows the calibration passed in.
    p.rampStepCount =
        common::Vpp2DacCount(5.0, laws, calibration) - common::Vpp2DacCount(4.5, laws, calibration);
    // Only ever cleared here: for the other codes the caller's setting stands.
    if (OneOf(code, {"461", "463"})) setUp.autoSecure = false;
    // 461 and 561 pass through this block and the next. They keep the 20-character vectors and
    // ground pin 10 set here, while the next block replaces 2696 fuses in rows of 36 with 2378 in
    // rows of 56, and vhh2 of 15.4 with 15.5.
    if (OneOf(code, {"14MX6", "461", "561"})) {
        p.vhh1 = 12.0;
        p.vhh2 = 15.4;
        g.socketLayout = 1;
        g.fuseCount = 2696;
        g.rowWidth = 36;
        g.vectorWidth = 20;
        g.inputCount = 20;
        g.groundPin = 10;
        g.termsPerOutput = 7;
        g.firstOutputPin = 19;
        g.vppPin = 4;
    }
    if (OneOf(code, {"461", "463", "561", "563"})) {
        p.vhh1 = 12.0;
        p.vhh2 = 15.5;
        g.vppPin = 4;
        // 463 and 563 skipped the block above, so they keep 24-character vectors and ground pin 12
        // and get 2714 fuses in rows of 64.
        const bool small = OneOf(code, {"461", "561"});
        g.fuseCount = small ? 2378 : 2714;
        g.rowWidth = small ? 56 : 64;
    }
    // A variant is recognised by CodeWithVariant giving back a different code. The test comes last
    // so that its vhh1 replaces whatever the blocks above chose.
    if (pld::CodeWithVariant(code, device.b, device.bPlus) != code) {
        p.vhh1 = 14.9;
        p.programVcc = 5.3;
    }
}

// A device procedure: the set-up key sets the device up; the programmer's own commands are not
// part of the translator software, so every other key is an invalid selection there.
void DeviceProcedure(char key, const DeviceIdentity& device, DeviceSetUp& setUp,
                     const common::Hvn1Calibration& calibration, DispatchResult& result) {
    // Set before the key is looked at, so a refused key counts as handled too. For other makers'
    // parts DispatchDeviceCommand sets it only when the key is accepted.
    result.handled = true;
    if (key == 'N') {
        SetDeviceParameters(device, setUp, calibration);
    } else {
        result.lines.push_back(InvalidSelection(key));
    }
}

// ---- Other makers' parts --------------------------------------------------------------------

// One row of the geometry table: the parts it names and what it sets. Unset items keep their value.
struct GeometryRow {
    std::vector<std::string_view> makers;  // empty: any maker
    std::vector<std::string_view> codes;   // empty: any part
    // Empty braces in a row, and columns left off its end, become nullopt, which Apply passes
    // over. A 0 would be a value and would be applied.
    std::optional<std::size_t> fuseCount{}, rowWidth{}, vectorWidth{};
    std::optional<int> firstOutputPin{}, termsPerOutput{};
    std::optional<char> palCode{};
    std::optional<int> socketLayout{}, inputCount{}, groundPin{}, pinOffset{};
};

// The rows apply in this order, later ones overriding earlier ones: a 24-pin PAL first takes the
// socket of its size, then its own row.
const std::vector<GeometryRow>& GeometryTable() {
    // For MMI 20L8 the pal24 row gives rows of 40, 24-character vectors, socket layout 7, 16
    // inputs and ground pin 12; a later row adds 2560 fuses and first output pin 22. For 14L8 the
    // row width goes from 40 to 28, so its own row has to stay below the pal24 row.
    static const std::vector<std::string_view> pal = {"MMI", "AMD", "TI", "NSC"};
    static const std::vector<std::string_view> pal24 = {
        "12L10", "14L8",  "16L6",  "18L4",  "20L2",    "20C1",   "20L8",   "20R8",   "20R6",
        "20R4",  "20RP8", "20RP6", "20RP4", "20ARP10", "20ARP8", "20ARP6", "20ARP4", "20L10"};
    // makers, codes, fuses, row width, vector width, first output, terms, PAL code, socket layout,
    // inputs, ground, pin offset
    static const std::vector<GeometryRow> table{
        {pal, {"16L8", "16R8", "16R6", "16R4", "16H8", "16LD8", "16HD8"}, 2048},
        {pal, {"10L8", "10H8"}, 320, {}, {}, 19, 1, 10},
        {pal, {"16P8", "16RP8", "16RP6", "16RP4"}, 2056},
        {pal, {"12L6", "12H6"}, 384, {}, {}, 18, 3, 12},
        {pal, {"14L4", "14H4"}, 448, {}, {}, 17, 3, 14},
        {pal, {"16L2", "16H2", "16C1"}, 512, {}, {}, 16, 7},
        {pal, pal24, {}, 40, 24, {}, {}, {}, 7, 16, 12},
        {pal, {"12L10"}, 480, 24, {}, 23, 1, 'p'},
        {pal, {"14L8"}, 560, 28, {}, 22, 3, 'r'},
        {pal, {"16L6"}, 640, 32, {}, 21, 3, 't'},
        {pal, {"18L4"}, 720, 36, {}, 20, 5, 'v'},
        {pal, {"20L2", "20C1"}, 640, {}, {}, 19, {}, 'x'},
        {pal, {"20RP8", "20RP6", "20RP4"}, 2568, {}, {}, 22},
        {pal, {"20ARP4"}, 3450, {}, {}, 23},
        {pal, {"20ARP6"}, 3370, {}, {}, 23},
        {pal, {"20ARP8"}, 3290, {}, {}, 23},
        {pal, {"20ARP10"}, 3210, {}, {}, 23},
        {pal, {"20L8", "20R8", "20R6", "20R4"}, 2560, {}, {}, 22},
        {pal, {"20L10"}, 1600, {}, {}, 23, 3, 'x'},
        {{"CYP"}, {}, {}, 44, 24, 23, {}, {}, 7, 16, 12},
        {{"TI"}, {"22V10"}, {}, 44, 24, 23, {}, {}, 7, 16, 12},
        {{"CYP"}, {"20G10"}, 3990, {}, {}, {}, 8},
        {{"CYP", "TI"}, {"22V10"}, 5828, {}, {}, {}, 15},
        {{"LAT"}, {}, 2194},
        {{"LAT"}, {"20V8"}, 2706, 40, 24, 22, {}, {}, 7, 16, 12},
        {{"ALTERA"}, {}, {}, 36, {}, {}, 8},
        {{"ALTERA"}, {"310"}, 2720},
        {{"ALTERA"}, {"320"}, 2916},
        {{"AMD"}, {"18P8"}, 2600, 36, {}, {}, 8, 'v'},
        {{"AMD"}, {"18U8"}, 2688, 36, {}, {}, 8, 'v'},
        {{"AMD"}, {"22V10"}, 5828, 44, 24, 23, 15, {}, 8, 16, 12, -2},
        {{"AMD"}, {"22AP10"}, 3970, 44, 24, 23, {}, {}, 7, 16, 12},
        {{"SIG"}, {"PLS153"}, 1842, 46, 20, {}, {}, {}, 1, 20, 10},
        {{"SIG"}, {"PLS173"}, 2178, 54, 24, {}, {}, {}, 7, 16, 12},
    };
    return table;
}

bool Contains(const std::vector<std::string_view>& list, std::string_view value) {
    // The empty test makes the general rows work, such as the first CYP one. Otherwise the whole
    // text has to match: "22V10" in a row does not cover a longer code.
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

void Apply(const GeometryRow& row, DeviceGeometry& g) {
    if (row.fuseCount) g.fuseCount = *row.fuseCount;
    if (row.rowWidth) g.rowWidth = *row.rowWidth;
    if (row.vectorWidth) g.vectorWidth = *row.vectorWidth;
    if (row.firstOutputPin) g.firstOutputPin = *row.firstOutputPin;
    if (row.termsPerOutput) g.termsPerOutput = *row.termsPerOutput;
    if (row.palCode) g.palCode = *row.palCode;
    if (row.socketLayout) g.socketLayout = *row.socketLayout;
    if (row.inputCount) g.inputCount = *row.inputCount;
    if (row.groundPin) g.groundPin = *row.groundPin;
    if (row.pinOffset) g.pinOffset = *row.pinOffset;
    // One matching row is enough, even one without a fuse count, such as the general ALTERA row.
    g.known = true;
}

}  // namespace

void SetForeignGeometry(const DeviceIdentity& device, DeviceGeometry& g) {
    // fuseCount and known are not among these defaults: a device that matches no row keeps the
    // caller's values for both.
    g.rowWidth = 32;
    g.vectorWidth = 20;
    g.inputCount = 20;
    g.groundPin = 10;
    g.pinOffset = 0;
    g.firstOutputPin = 19;
    g.termsPerOutput = 7;
    g.palCode = 't';
    g.socketLayout = 0;
    // There is no early exit because several rows may match: LAT 20V8 first gets 2194 fuses from
    // the general LAT row, then 2706 from its own.
    for (const GeometryRow& row : GeometryTable())
        if (Contains(row.makers, device.maker) && Contains(row.codes, device.code)) Apply(row, g);
}

DispatchResult DispatchDeviceCommand(char key, const DeviceIdentity& device, DeviceSetUp& setUp,
                                     const common::Hvn1Calibration& calibration) {
    DispatchResult result;
    const std::string& code = device.code;
    if (device.family == "TERV") {
        if (OneOf(code, {"14MX6", "26MX12L", "561", "563", "461", "463", "26MX12", "24NK12"})) {
            // Has to run before the fuse counts below are set, since SetDeviceParameters writes
            // its own: 26MX12 goes from 5873 to 5828, and 461 from 2378 to 1842. 561 and 563 keep
            // what they were given.
            DeviceProcedure(key, device, setUp, calibration, result);
            // The sister layouts that these devices are programmed through are not their own maps.
            if (code == "461") setUp.geometry.fuseCount = 1842;
            if (code == "463") setUp.geometry.fuseCount = 2178;
            if (code == "26MX12") setUp.geometry.fuseCount = 5828;
            if (code == "24NK12") setUp.geometry.fuseCount = 4088;
        } else if (code == "26MX6") {
            // No procedure programs it, but the lister and the checksum still need its map.
            setUp.geometry.fuseCount = 3289;
            // Only the three map values change, and for any key; ground pin, socket layout and
            // programming parameters stay as the caller had them.
            setUp.geometry.rowWidth = 44;
            setUp.geometry.vectorWidth = 24;
            result.handled = true;
        }
        // A TERV code in neither branch comes back without a message.
        return result;
    }
    if (OneOf(device.family, {"PAL", "EP", "FPLA", "GAL"})) {
        if (key == 'P') {
            SetForeignGeometry(device, setUp.geometry);
            result.handled = true;
        } else {
            result.lines.push_back(InvalidSelection(key));
        }
        return result;
    }
    result.lines.emplace_back("... device not in library!");
    return result;
}

DispatchResult StartDeviceSetUp(const DeviceIdentity& device, DeviceSetUp& setUp,
                                const common::Hvn1Calibration& calibration) {
    // 'P' also goes out for a family the dispatcher does not know, which then answers that the
    // device is not in the library.
    return DispatchDeviceCommand(device.family == "TERV" ? 'N' : 'P', device, setUp, calibration);
}

}  // namespace orvex::tervutil
