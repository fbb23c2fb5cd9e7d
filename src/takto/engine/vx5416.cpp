// The VX5416: 64 rows of 126 fuses, the second AND array, the OR plane in seven types, and the
// global, input and macrocell cells, the signature and the gate. Its image is in JEDEC order.
#include <memory>

#include "takto/engine/driver.h"

namespace orvex::takto {
namespace {

using namespace steps;

// Offsets from position 76 for data bits 0 to 7. They are the places that type 0, at offsets 2 to
// 9, leaves free among the first sixteen.
constexpr std::array<int, 8> kOrType1Columns{10, 11, 12, 13, 0, 1, 14, 15};
constexpr int kSecurityBit = 4;

// Port 0 bit 6 and port 4 bit 0 stay undriven because they are pins 7 and 33, the supply and the
// ground. The read setup also frees the address and data pins on ports 3 and 4.
constexpr Step kWriteSetup[] = {Directions(0, 0xBF), Directions(1, 0x3F), Directions(2, 0x00),
                                Directions(3, 0xF0), Directions(4, 0x1E)};
constexpr Step kReadSetup[] = {Directions(0, 0xBF), Directions(1, 0x3F), Directions(2, 0x00),
                               Directions(3, 0x00), Directions(4, 0x00)};
// Finishes in the write setup, so that the address pins are driven when the first cell is
// addressed.
constexpr Step kInit[] = {Ground(33), Voltage(7, Supply::VccHigh), Play(kReadSetup), Voltage(1, Supply::Vhh1),
                          Play(kWriteSetup)};
// Pin 1 loses its voltage before the supply goes, and the ground is opened last.
constexpr Step kRelease[] = {Voltage(1, 0), Voltage(7, 0), Do(Wire::OpenGrounds)};
// Ready to program: both address ports low, the programming voltage on, write mode.
constexpr Step kWriteMode[] = {Play(kInit), Levels(0, 0x00), Levels(1, 0x00), Voltage(1, Supply::Vhh1),
                               Levels(0, 0x06)};

// Port 0 is 0x00 as the erase mode, and bit 3 (0x08) is the strobe on top of it. The write-all
// sequence does the same over mode 0x04.
constexpr Step kErase[] = {Play(kInit),     Levels(0, 0x00),
                           Levels(1, 0x00), Voltage(1, Supply::Vhh1),
                           Levels(0, 0x00), Levels(0, 0x08, kAskedPulses),
                           Levels(0, 0x00), Play(kRelease)};
constexpr Step kWriteAll[] = {
    Play(kInit),     Levels(0, 0x00),      Levels(1, 0x00), Voltage(1, Supply::Vhh1),
    Levels(0, 0x04), Levels(0, 0x0C, 300), Levels(0, 0x04), Play(kRelease)};
// The security cell is bit 4 of row 32, column 69: programming it (a low data bit) secures.
constexpr Step kSecure[] = {Do(Wire::LedOn),
                            Play(kInit),
                            Levels(0, 0x00),
                            Levels(1, 0x00),
                            Levels(0, 0x02),
                            Do(Wire::ReadSecurity),
                            Voltage(1, Supply::Vhh1),
                            Levels(0, 0x06),
                            Do(Wire::WriteSecurity),
                            Do(Wire::Flash),
                            Play(kWriteSetup),
                            Do(Wire::LedOff),
                            Play(kRelease)};
// The LED is left on here; kVerify, which runs this list first, turns it off after its comparison.
constexpr Step kLoad[] = {Do(Wire::LedOn),  Do(Wire::StartCount), Play(kInit),        Levels(0, 0x00),
                          Levels(1, 0x00),  Levels(0, 0x02),      Do(Wire::ReadWalk), Do(Wire::Flash),
                          Play(kReadSetup), Play(kRelease)};
// The array is erased, written completely and erased again before the image goes in. The erase
// ends with the power off, so kWriteMode has to power the part up anew.
constexpr Step kProgram[] = {
    Do(Wire::LedOn),     Erase(),         Do(Wire::WriteAll), Erase(),          Play(kWriteMode),
    Do(Wire::WriteWalk), Do(Wire::Flash), Play(kWriteSetup),  Do(Wire::LedOff), Play(kRelease)};
constexpr Step kVerify[] = {Do(Wire::Load), Do(Wire::CompareFirst), Do(Wire::LedOff)};

// The keep mask is 0xEF. Securing clears bit 4 alone, because the same byte also holds fuses 8296
// to 8298 and 8487, which must survive.
constexpr Protocol kProtocol{.erase = kErase,
                             .writeAll = kWriteAll,
                             .secure = kSecure,
                             .load = kLoad,
                             .program = kProgram,
                             .verify = kVerify,
                             .securityCell = {.row = 32, .column = 69},
                             .securityKeep = static_cast<std::uint8_t>(~(1u << kSecurityBit))};

class Vx5416Driver final : public Driver {
  public:
    Vx5416Driver(Link& link, const Voltages& v)
        : Driver(link, v, DriverFamily::Vx5416, kProtocol, Vx5416Cells()) {}

  private:
    // Column bits 0 to 3 on port 3 bits 4 to 7, bits 4 to 6 on port 4 bits 1 to 3; data bits 0 to
    // 3 on port 3 bits 4 to 7, bits 4 to 7 on port 4 bits 1 to 4.
    void Address(const CellByte& cell) {
        // A read or write ends with the read setup, so the shared pins must be driven again first.
        // Column 69 (0x45) then goes out as 0x50 on port 3 and 0x08 on port 4.
        Play(kWriteSetup);
        link_.Levels(1, static_cast<std::uint8_t>(cell.row));
        link_.Levels(3, static_cast<std::uint8_t>((cell.column & 0x0F) << 4));
        link_.Levels(4, static_cast<std::uint8_t>((cell.column >> 4 & 7) << 1));
    }

    std::uint8_t ReadCell(const CellByte& cell) override {
        Address(cell);
        // Bit 5 (0x20) goes up while the address is still driven and stays up while the same pins
        // turn into data pins, so the part must hold the address from this step on.
        link_.Levels(0, 0x22);
        Play(kReadSetup);
        // The strobe is raised after the pins have been released, because the part now drives
        // them.
        link_.Levels(0, 0x2A);
        const std::uint8_t port3 = link_.ReadPort(3);
        const std::uint8_t port4 = link_.ReadPort(4);
        link_.Levels(0, 0x02);
        // Port 3 at 0xA0 and port 4 at 0x0A give 0x5A: the low half comes from port 3, the high
        // half from port 4 shifted down by one.
        return static_cast<std::uint8_t>((port3 >> 4 & 0x0F) | (port4 >> 1 & 0x0F) << 4);
    }
    void WriteCell(const CellByte& cell, std::uint8_t data) override {
        Address(cell);
        // As in ReadCell, bit 5 goes up before the data takes the place of the address on ports 3
        // and 4.
        link_.Levels(0, 0x26);
        link_.Levels(4, static_cast<std::uint8_t>((data >> 4 & 0x0F) << 1));
        link_.Levels(3, static_cast<std::uint8_t>((data & 0x0F) << 4));
        // The same value is sent 300 times, which holds the strobe up as one long pulse.
        for (int i = 0; i < 300; ++i)
            link_.Levels(0, 0x2E);
        // The strobe falls first, then bit 5, and the data pins are released last, so the data is
        // steady for the whole pulse.
        link_.Levels(0, 0x26);
        link_.Levels(0, 0x06);
        Play(kReadSetup);
    }
};

// The read order of the macrocells crosses the 12th and 13th bit of every 13.
int MacroBit(int n) {
    // 11 and 12 change places, and so do 24 and 25. Called with 0 to 155, twelve full runs of 13,
    // it stays within that range.
    const int inRun = n % 13;
    if (inRun == 11) return n + 1;
    if (inRun == 12) return n - 1;
    return n;
}

}  // namespace

std::vector<CellByte> Vx5416Cells() {
    std::vector<CellByte> cells;
    // A byte holds one column of eight rows: g = 1, j = 0 starts at fuse 1008 and takes every
    // 126th fuse up to 1890.
    for (int g = 0; g < 8; ++g) {
        for (int j = 0; j < 76; ++j) {
            cells.push_back({.row = g, .column = j, .bits = BitRun(1008 * g + j, 8, 126)});
        }
    }
    // Three rows of 76 fuses follow the 64 full rows, from 64 * 126 = 8064 to 8291, so data bits 3
    // to 7 have no fuse.
    for (int j = 0; j < 76; ++j) {
        cells.push_back({.row = 8, .column = j, .bits = BitRun(8064 + j, 3, 76)});
    }
    for (int t = 0; t <= 6; ++t) {
        for (int r = 0; r < 64; ++r) {
            CellByte cell{.row = 32 + t, .column = r, .bits = kNoBits};
            for (int k = 0; k < 8; ++k) {
                // Types 2 to 5 are straight runs: type 2 covers positions 92 to 99 and type 5 ends
                // at 123. Types 0 and 1 share 76 to 91, and type 6 has the last two, 124 and 125.
                int column = 76 + 8 * t + k;
                if (t == 0) column = 78 + k;
                if (t == 1) column = 76 + kOrType1Columns[static_cast<std::size_t>(k)];
                if (t == 6) column = k < 2 ? 124 + k : -1;
                if (column >= 0) cell.bits[static_cast<std::size_t>(k)] = ImageBit(126 * r + column);
            }
            // Bits 2 to 7 have no fuse in type 6, so its bytes set their own fill value.
            if (t == 6) cell.fill = 0x00;
            cells.push_back(cell);
        }
    }
    for (int i = 0; i <= 4; ++i) {
        // Fuses 8479 to 8486 come right after the 156 macrocell fuses in the image, but the walk
        // visits them first.
        if (i == 0) {
            cells.push_back({.row = 32, .column = 127, .bits = BitRun(8479, 8)});
        }
        for (int j = 0; j < 4; ++j) {
            CellByte cell{.row = 32 + i, .column = 65 + j, .bits = kNoBits};
            // The macrocell fuses end half way through the twentieth byte: its low half takes the
            // last four, and its high half takes fuses 8292 to 8295.
            const bool last = i == 4 && j == 3;
            for (int k = 0; k < 8; ++k) {
                if (last && k >= 4) {
                    cell.bits[static_cast<std::size_t>(k)] = ImageBit(8292 + k - 4);  // global cells
                } else {
                    cell.bits[static_cast<std::size_t>(k)] = ImageBit(8323 + MacroBit(32 * i + 8 * j + k));
                }
            }
            cells.push_back(cell);
        }
        if (i == 0) {
            // Global cells, the gate, and the security cell in bit 4, which programming never sets.
            CellByte gate{.row = 32, .column = 69, .bits = BitRun(8296, 3)};
            // Fuse 8487 is the last one of the image, though its data bit lies next to those of
            // 8296 to 8298.
            gate.bits[3] = ImageBit(8487);
            cells.push_back(gate);
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Three bytes cover fuses 8299 to 8322, the gap between the gate byte's run and the
        // macrocells at 8323.
        cells.push_back({.row = 37, .column = 65 + i, .bits = BitRun(8299 + 8 * i, 8)});
    }
    return cells;
}

std::unique_ptr<Driver> MakeVx5416Driver(Link& link, const Voltages& voltages) {
    return std::make_unique<Vx5416Driver>(link, voltages);
}

}  // namespace orvex::takto
