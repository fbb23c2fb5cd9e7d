// The device drivers of TAKTO. Each family is a cell map, the bytes of the device in the order the
// driver walks them with the image bit behind every data bit; the wire sequences that read and
// write one byte; and its protocol, the steps of each command as table rows that one walk plays.
// Load, program and verify all walk the same map.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "takto/engine/image.h"
#include "takto/engine/link.h"
#include "takto/link/command_line.h"
#include "takto/link/devices.h"

namespace orvex::takto {

// When programming sends a byte.
enum class WriteRule : std::uint8_t {
    UnlessOnes,     // skipped when all eight bits are 1
    Always,         // also a byte of all ones
    ZeroWhenClear,  // 00h when its one image bit is 0, else nothing
};

// One byte of the device.
struct CellByte {
    int row = 0;
    int column = 0;
    int area = 0;                        // the family's third address part, if any
    std::array<std::int16_t, 8> bits{};  // image bit of each data bit; -1: none
    std::uint8_t fill = 0xFF;            // the data bits without an image bit, when programming
    WriteRule rule = WriteRule::UnlessOnes;
    int report = 0;     // the number verify reports for a difference here (by-group families)
    int progress = -1;  // shown as "Fuse=" when the walk reaches this byte; -1: nothing
};

inline constexpr std::array<std::int16_t, 8> kNoBits{-1, -1, -1, -1, -1, -1, -1, -1};

// Image bit `n` as a cell's bits hold it.
constexpr std::int16_t ImageBit(int n) {
    return static_cast<std::int16_t>(n);
}

// Data bits 0 .. count - 1 holding the image bits first, first + step, ...; the others hold none.
constexpr std::array<std::int16_t, 8> BitRun(int first, int count, int step = 1) {
    std::array<std::int16_t, 8> bits = kNoBits;
    for (int k = 0; k < count; ++k)
        bits[static_cast<std::size_t>(k)] = ImageBit(first + step * k);
    return bits;
}

// What one step of a protocol does.
enum class Wire : std::uint8_t {
    Levels,         // port `a` driven with `b`
    Directions,     // port `a` set to `b`
    Voltage,        // socket pin `a` at `supply`, or at `b` millivolts when the supply is Fixed
    Ramp,           // socket pin `a` from 5 V up to the second high voltage in 1 V steps
    Ground,         // the ground switch of socket pin `a` closed
    OpenGrounds,    // every ground switch open, the supplies at 0 V
    ReleasePins,    // every socket pin an output driven low
    LedOn,          // the programmer's lamp on
    LedOff,         // the lamp off
    Flash,          // the lamp blinks ten times
    Delay,          // `a` milliseconds
    Play,           // the steps of `steps`
    NewAddress,     // the next byte's whole address is sent again
    Erase,          // the family's erase, its pulses `a` times (0: as a command)
    WriteAll,       // the family's write-all
    StartCount,     // the "Fuse=" count shows at the cursor of this moment
    ReadWalk,       // every byte of the map read into the image
    WriteWalk,      // the image written into every byte of the map
    ReadSecurity,   // the security byte read, with only the `securityKeep` bits kept
    WriteSecurity,  // the security byte written
    Load,           // the family's load, into the image that verify compares
    CompareFirst,   // verify: names the first difference, with one ring
    CompareEach,    // verify: rings for every differing byte and names the last difference
    CompareWalk,    // verify: reads and compares byte by byte, naming the first differing byte's report
};

// Which voltage a Voltage step sets.
enum class Supply : std::uint8_t { Fixed, VccHigh, Vhh1, Vhh2 };

// One step; `repeat` plays it so many times (kAskedPulses: as many as the erase was asked for).
struct Step {
    Wire wire;
    int a = 0;
    int b = 0;
    Supply supply = Supply::Fixed;
    int repeat = 1;
    std::span<const Step> steps{};
};

inline constexpr int kAskedPulses = -1;
inline constexpr int kErasePulses = 300;

// The rows of the protocol tables.
namespace steps {

constexpr Step Levels(int port, int value, int repeat = 1) {
    return {.wire = Wire::Levels, .a = port, .b = value, .repeat = repeat};
}
constexpr Step Directions(int port, int value) {
    return {.wire = Wire::Directions, .a = port, .b = value};
}
constexpr Step Voltage(int pin, Supply supply, int repeat = 1) {
    return {.wire = Wire::Voltage, .a = pin, .supply = supply, .repeat = repeat};
}
constexpr Step Voltage(int pin, int millivolts, int repeat = 1) {
    return {.wire = Wire::Voltage, .a = pin, .b = millivolts, .repeat = repeat};
}
constexpr Step Ground(int pin) {
    return {.wire = Wire::Ground, .a = pin};
}
constexpr Step Delay(int milliseconds) {
    return {.wire = Wire::Delay, .a = milliseconds};
}
constexpr Step Ramp(int pin) {
    return {.wire = Wire::Ramp, .a = pin};
}
constexpr Step Play(std::span<const Step> steps) {
    return {.wire = Wire::Play, .steps = steps};
}
constexpr Step Erase(int pulses = 0) {
    return {.wire = Wire::Erase, .a = pulses};
}
constexpr Step Do(Wire wire) {
    return {.wire = wire};
}

}  // namespace steps

// A family's commands as steps, and the facts they need.
struct Protocol {
    std::span<const Step> erase, writeAll, secure, load, program, verify;
    CellByte securityCell;
    std::uint8_t securityData = 0xFE;  // what WriteSecurity writes, unless ReadSecurity read it
    std::uint8_t securityKeep = 0xFF;  // the bits of the read security byte that stay
    int ignoredBit = -1;               // an image bit that verify leaves out; -1: none
};

class Driver {
  public:
    Driver(Link& link, const Voltages& voltages, DriverFamily family, const Protocol& protocol,
           std::vector<CellByte> cells);
    virtual ~Driver() = default;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    DriverFamily Family() const { return family_; }
    int ImageBits() const { return Facts(family_).imageBits; }
    std::size_t ImageBytes() const { return image_bytes_; }
    const std::vector<CellByte>& Cells() const { return cells_; }

    void Erase() { Play(protocol_.erase); }
    void WriteAll() { Play(protocol_.writeAll); }
    void Secure();
    Image Load();
    // Erases as the family does, writes the image.
    void Program(const Image& image);
    // 0 when the device holds the image, else 10000 + the family's number of the difference.
    int Verify(const Image& expected);

    // One byte written as the walk writes it.
    void WriteOne(const CellByte& cell, std::uint8_t data) { WriteCell(cell, data); }

    // The byte programming sends for a cell.
    static std::uint8_t DataOf(const CellByte& cell, const Image& image);

  protected:
    // The family's wire sequences for one byte.
    virtual std::uint8_t ReadCell(const CellByte& cell) = 0;
    virtual void WriteCell(const CellByte& cell, std::uint8_t data) = 0;
    // Forgets the address part that the family sends only when it changes.
    virtual void NewAddress() {}
    // Plays the steps; an erase among them pulses `pulses` times.
    void Play(std::span<const Step> steps, int pulses = kErasePulses);

    Link& link_;
    Voltages volts_;
    std::vector<CellByte> cells_;

  private:
    void Take(const Step& step, int pulses);
    int Millivolts(const Step& step) const;
    void Progress(const CellByte& cell);
    void ReadAll(Image& image);
    void WriteEvery(const Image& image);
    void CompareFirst();
    void CompareEach();
    void CompareWalk();

    DriverFamily family_;
    const Protocol& protocol_;
    std::size_t image_bytes_ = 0;
    CursorPosition start_;
    // What the steps of the command in hand work on.
    Image image_;                     // read by a walk
    const Image* written_ = nullptr;  // to write or to compare with
    std::uint8_t security_ = 0xFE;
    int verdict_ = 0;
};

std::unique_ptr<Driver> MakeDriver(DriverFamily family, Link& link, const Voltages& voltages);

// The service items that repeat one byte until a key is pressed.
void ReadMx6Address(Link& link, const Voltages& voltages, int group, int line);
void WriteVx5312Address(Link& link, const Voltages& voltages, int group, int column, const Image& image);

// The families' maps, apart from the drivers: the wire sequences never change them.
std::vector<CellByte> Mx6Cells();
std::vector<CellByte> Mx12Cells();
std::vector<CellByte> Vx5312Cells();
std::vector<CellByte> Vx5416Cells();
std::vector<CellByte> Vx5420Cells();

}  // namespace orvex::takto
