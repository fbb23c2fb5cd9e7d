// A programmed chip as seen at its pins, computed from its fuse map alone.
//
// The simulator steps a chip through test vectors; the programmer models put one into their
// sockets and drive its pins level by level. Both meet the same engine: the outside values are
// applied to the pins, the array and the cells are evaluated pass after pass until nothing
// changes, and only then do the registers take their clock edges, so that a clock sees the
// logic settled. A register takes at most one edge per vector.
//
// Values are characters of the vector alphabet (see levels.h). Registers start at '0' and every
// other node at 'X', previous clock levels too, so that in the first vector after a reset only
// a pulse ('C') is a clock edge.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pld/device.h"
#include "pld/fuse_map.h"

namespace orvex::pld::logic {

enum class StepMode {
    Compare,  // expected pins are checked against the simulated levels
    Capture,  // expected pins take the simulated levels
};

struct StepResult {
    bool failed = false;
    // The watcher abandoned the vector: nothing was compared or captured, and the run ends.
    bool abandoned = false;
    // The circuit still changed after the pass limit; the vector fails and a run should stop.
    bool unstable = false;
    // What still changed in the last pass: product-term numbers from 1 on the VX parts, output
    // pins on the TERV parts and logic arrays.
    std::vector<int> unstableItems;
};

// Watches a long settle: a simulator shows a wait message and lets the user abandon the run.
class SettleWatch {
  public:
    virtual ~SettleWatch() = default;
    // Asked before every pass; true abandons the vector.
    [[nodiscard]] virtual bool Abandon() = 0;
    // The vector has needed more than kQuietPasses passes; Settled follows when it ends.
    virtual void Waiting() = 0;
    virtual void Settled() = 0;
    static constexpr int kQuietPasses = 20;
};

// What the outside world does to one pin of a chip in a socket.
struct PinDrive {
    char level = '0';     // '0' or '1'
    bool forced = false;  // a driver that overrides the chip's own output; else a pull resistor
};

class Chip {
  public:
    virtual ~Chip() = default;
    Chip(const Chip&) = delete;
    Chip& operator=(const Chip&) = delete;

    int Pins() const { return pins_; }

    // The power-up state, also the start of every simulation run: registers '0', all else 'X'.
    void Reset();

    // Simulates one test vector: vector[i] is the character of pin i + 1. Expected characters
    // (H, L, X, Z) are compared, or in Capture mode replaced by the simulated level ('H', 'L' or
    // the level itself). A 'P' on a preload pin loads the registers from the pins instead.
    // A vector shorter than the chip leaves the missing pins as they were.
    [[nodiscard]] StepResult Step(std::string& vector, StepMode mode, SettleWatch* watch = nullptr);

    // Settles the chip under the given pin drives (drives[i] for pin i + 1; missing pins keep
    // their last drive). Returns false when the circuit did not settle.
    [[nodiscard]] bool Settle(std::span<const PinDrive> drives);

    // The level on a pin after the last step: '0', '1', 'X', 'C', 'Z' or 'P'.
    char Pin(int pin) const { return pinValue_.at(pin); }
    // The mark of the last vector: 0, 'C' for a pin driven both by the chip and by the vector,
    // or the simulated value ('H', 'L', 'Z', 'X', ...) of a pin that failed its expectation.
    char Mark(int pin) const { return mark_.at(pin); }
    // Whether the chip drives the pin, and with what.
    bool Drives(int pin) const { return driven_.at(pin); }
    char Output(int pin) const { return output_.at(pin); }

    // The node-side array input that a cell pin feeds back, or ' ' for a pin without one.
    virtual char Node(int pin) const = 0;
    // The pin-side array input of a pin (after its input register, where it has one).
    virtual char ArrayInput(int pin) const = 0;
    // The register behind a pin, or ' ' when it has none.
    virtual char Register(int pin) const = 0;

  protected:
    Chip(int pins, int passLimit);

    // The hooks of one engine, called in this order for every vector.
    virtual void ResetState() = 0;
    // A dedicated input takes the preload marker 'P' as its level.
    virtual bool DedicatedInput(int pin) const = 0;
    virtual bool IsPreload() const = 0;
    virtual void Preload() = 0;
    virtual void BeginVector() = 0;  // no register has taken its edge yet
    virtual void SaveRegisters() = 0;
    virtual void RouteInputs() = 0;  // array inputs from the pins, nodes and registers
    // Evaluates every product term; true when one differs from its previous value. With
    // `unstable` given, what changed is added to it.
    virtual bool EvaluateTerms(std::vector<int>* unstable) = 0;
    virtual void EvaluateCells() = 0;   // sums, outputs and the asynchronous controls
    virtual bool ClockRegisters() = 0;  // false when a latch or register moved
    virtual bool RegistersChanged() const = 0;
    // After settling: which output pins the vector expects while they are off ('Z'), and which
    // ones it drives against the chip (mark 'C').
    virtual void MarkOutputs() = 0;

    // For the engines: the outside value of a pin, and the pin levels.
    char Outside(int pin) const { return outside_[pin]; }
    bool FirstVector() const { return firstVector_; }
    // Applies the outside value of a pin as its level: '0', '1', 'X' and 'C' take effect, and on
    // a dedicated input 'P' too; anything else leaves the level as it was.
    void ApplyOutside(int pin);
    // The chip drives the pin with `value` (a forced outside level still wins on the pin).
    void DriveOutput(int pin, char value);
    // The chip does not drive the pin: the outside value applies.
    void ReleaseOutput(int pin);
    void SetPin(int pin, char value) { pinValue_[pin] = value; }
    void SetMark(int pin, char mark) { mark_[pin] = mark; }

  private:
    // Applies the outside values to every pin at the start of a vector.
    void ApplyAll(bool socket);
    // False when the watch abandoned the vector.
    bool SettleLoop(std::vector<int>& unstable, SettleWatch* watch);
    void CompareOrCapture(std::string& vector, StepMode mode, StepResult& result);

    int pins_;
    int passLimit_;
    bool firstVector_ = true;
    // Indexed by pin number; entry 0 is unused.
    std::vector<char> outside_, pinValue_, output_, mark_;
    std::vector<bool> forced_, driven_;
};

// Builds the chip of a layout from its fuse map. Null when the map is shorter than the layout.
std::unique_ptr<Chip> MakeChip(LayoutId layout, const FuseMap& fuses);
// Null also when no device has the DeviceName ("VX5312", "TERV26MX12B+", "TERV563"...).
std::unique_ptr<Chip> MakeChip(std::string_view deviceName, const FuseMap& fuses);

}  // namespace orvex::pld::logic
