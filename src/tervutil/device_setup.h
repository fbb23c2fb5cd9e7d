// Setting up the current device: the geometry that the lister, the checksum and the programmer's
// device procedures work by, and the programming parameters of TERV's own devices. The maker's
// devices answer the set-up command of their device procedure; another maker's part is looked up in
// a table of known geometries.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/hvn1/hvn1_driver.h"

namespace orvex::tervutil {

struct DeviceGeometry {
    std::size_t fuseCount = 2696;
    std::size_t rowWidth = 36;
    std::size_t vectorWidth = 20;
    int firstOutputPin = 19;
    int termsPerOutput = 7;  // product terms of an output, less one
    char palCode = 't';      // fixes the row width of the small PAL parts in the listing
    int inputCount = 20;
    int groundPin = 10;
    int socketLayout = 1;
    int pinOffset = 0;
    int vppPin = 4;
    bool known = false;  // another maker's part that the table names
};

struct ProgrammingParameters {
    double rampStart = 4.5;
    double programVcc = 5.0;
    double vectorVcc = 5.0;
    double vhh1 = 15.4;
    double vhh2 = 10.0;
    double senseThreshold = 1.4;
    double rampStep = 0.5;
    int pulseMs = 10;
    int rampStepCount = 0;  // Vpp2 DAC counts between 4.5 V and 5.0 V
};

// The current device as the set-up sees it.
struct DeviceIdentity {
    std::string family, code, maker;
    bool b = false, bPlus = false;
};

struct DeviceSetUp {
    DeviceGeometry geometry;
    ProgrammingParameters parameters;
    bool autoSecure = false;
};

// What a dispatched command changed and said.
struct DispatchResult {
    std::vector<std::string> lines;  // each on a line of its own
    bool handled = false;            // a device procedure or the geometry table answered
};

// Runs `key` for the current device: 'N' sets a TERV device up, 'P' another maker's part, "$"
// reaches the device procedure and any other key is an invalid selection there. Devices without a
// procedure (the 26MX6) are left as they are.
DispatchResult DispatchDeviceCommand(char key, const DeviceIdentity& device, DeviceSetUp& setUp,
                                     const common::Hvn1Calibration& calibration);

// The set-up that TERV runs when the current device changes: 'N' for the family "TERV", else 'P'.
DispatchResult StartDeviceSetUp(const DeviceIdentity& device, DeviceSetUp& setUp,
                                const common::Hvn1Calibration& calibration);

// Another maker's part: the defaults, then every row of the table that names it, later rows
// overriding earlier ones. A part no row names keeps the defaults and the fuse count it had.
void SetForeignGeometry(const DeviceIdentity& device, DeviceGeometry& geometry);

}  // namespace orvex::tervutil
