// A chip seated in a programmer's socket: its cells, the programming modes, the address latch, the
// strobe, erase, write all, program and security, and in normal mode the logic of its cells. The
// chip sees only the levels on its pins; a pin map names the socket pins of its signals, so that
// each programmer model seats the same chip through its own wiring.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/chip_cells.h"
#include "pld/logic/chip.h"

namespace orvex::hardware {

// The socket pins of a chip's programming signals on one programmer.
struct ChipPinMap {
    int seatedPins = 24;  // the chip's pins sit on socket 1.. and ..40, as a part of this many pins
    int groundPin = 12;   // device pin
    int vppPin = 1;       // programming mode while this socket pin is above 9 V
    int modePinA = 2, modePinB = 3;
    int latchPin = 6;
    int strobePin = 4;
    bool strobeAboveVpp = false;  // the strobe needs more than 9 V, not a logic high
    std::vector<int> columnPins;  // bit 0 first
    std::vector<int> rowPins;     // bit 0 first
    std::array<int, 8> dataPins{32, 33, 34, 35, 36, 37, 38, 39};
    bool programByHighPin = false;
    int securePin = 0;  // a pin that secures while high under a program strobe at column code 0
    // The block pins of the VX5420 adapter: with pin 11 high the chip does not look at pin 10.
    bool pin11MasksPin10 = false;
};

// The HVN-1's pin map of a geometry.
const ChipPinMap& Hvn1PinMap(CellFamily family);

// What the card puts on one socket pin.
struct PinInput {
    bool driven = false;
    double volts = 0.0;  // the driven voltage, or the pull level of an undriven pin
};

struct PinOutput {
    bool drives = false;
    bool high = false;
};

// Faults and placement that a test or the state of a model gives the chip.
struct StuckBit {
    CellAddress cell;
    int bit = 0;
    bool value = false;
};

struct ChipPlacement {
    std::set<int> liftedPins;  // device pins without contact
    bool reversed = false;
    bool deadSecurity = false;    // the security cell never takes
    std::vector<StuckBit> stuck;  // cells that keep one value whatever is done to them
};

class SocketChip {
  public:
    SocketChip(std::string deviceName, const CellGeometry& geometry, const ChipPinMap& pins);

    const std::string& DeviceName() const { return deviceName_; }
    CellArray& Cells() { return cells_; }
    const CellArray& Cells() const { return cells_; }
    bool Secured() const { return secured_; }
    void SetSecured(bool secured) { secured_ = secured; }
    ChipPlacement& Placement() { return placement_; }
    const ChipPlacement& Placement() const { return placement_; }
    // After the cells were changed from outside: stuck cells keep their value, the logic follows.
    void CellsChanged();

    // The chip's answer to the levels on the socket pins 1..40 (index 0 unused).
    void Evaluate(const std::array<PinInput, 41>& inputs, std::array<PinOutput, 41>& outputs);

    int SocketPinOf(int devicePin) const;

  private:
    bool Contacted(int socketPin) const;
    bool High(const std::array<PinInput, 41>& in, int socketPin) const;
    CellAddress Address(const std::array<PinInput, 41>& in) const;
    void Programming(const std::array<PinInput, 41>& in, std::array<PinOutput, 41>& out);
    void Normal(const std::array<PinInput, 41>& in, std::array<PinOutput, 41>& out);

    std::string deviceName_;
    const ChipPinMap* pins_;
    CellArray cells_;
    bool secured_ = false;
    ChipPlacement placement_;
    bool powered_ = false;
    bool latchHigh_ = false;
    CellAddress latched_{0, 0};
    std::unique_ptr<pld::logic::Chip> logic_;
    bool logicStale_ = true;
};

}  // namespace orvex::hardware

namespace orvex::hardware {

// The chip of a device as the HVN-1 seats it, erased and unsecured; nullptr for a device without a
// cell model.
std::unique_ptr<SocketChip> MakeHvn1Chip(std::string_view deviceName);

}  // namespace orvex::hardware
