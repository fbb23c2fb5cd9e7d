// The TERV14MX6: ten term groups of 36 input lines, a byte a line, and the macrocells on line 37.
// Its image is in JEDEC order; a fuse is programmed by a high data pin, so bytes go out inverted.
#include <memory>

#include "takto/engine/driver.h"

namespace orvex::takto {
namespace {

using namespace steps;

// Indexed by group 0 to 9. Group() shifts the address into the high nibble of port 0, so group 0
// gives 0x80 and group 9 gives 0xA0.
constexpr std::array<int, 10> kGroupAddress{8, 7, 6, 5, 4, 3, 2, 1, 9, 10};
constexpr std::array<int, 36> kLineAddress{1,  3,  2,  4,  5,  7,  33, 35, 9,  11, 29, 31,
                                           13, 15, 25, 27, 17, 19, 21, 23, 18, 20, 24, 22,
                                           14, 16, 28, 26, 10, 12, 32, 30, 6,  8,  36, 34};
constexpr int kMacroLine = 37;
// One past the last index of kLineAddress, so Line() has to test for it before it uses the table.
constexpr int kMacroColumn = 36;  // the column of the macrocell bytes in the map

constexpr Step kReadSetup[] = {Directions(0, 0xFF), Directions(1, 0x01), Directions(3, 0x40),
                               Directions(4, 0x00)};
// Sets ports 3 and 4 alone and relies on kReadSetup for ports 0 and 1, which kInit plays first.
constexpr Step kWriteSetup[] = {Directions(3, 0xC0), Directions(4, 0x7F)};
constexpr Step kInit[] = {Ground(10), Voltage(40, Supply::VccHigh), Play(kReadSetup),
                          Voltage(1, Supply::Vhh1), Play(kWriteSetup)};
constexpr Step kRelease[] = {Directions(0, 0xFF), Directions(1, 0xFF), Directions(2, 0xFF),
                             Directions(3, 0xFF), Directions(4, 0xFF), Levels(0, 0x00),
                             Levels(1, 0x00),     Levels(2, 0x00),     Levels(3, 0x00),
                             Levels(4, 0x00),     Play(kReadSetup)};
// Drops pins 1 and 40 but not pins 4, 9 or 31; a sequence that raised one of those has to bring it
// down itself, as kErase and kSecure do.
constexpr Step kPowerOff[] = {Voltage(1, 0), Voltage(40, 0), Do(Wire::OpenGrounds)};
constexpr Step kRampPin4[] = {Ramp(4)};

// Pin 31 at 15 V and the second high voltage on pin 4 while the erase pulses.
constexpr Step kErase[] = {
    Play(kInit),     Levels(0, 0x00),    Play(kWriteSetup), Levels(0, 0x00), Levels(4, 0x00),
    Levels(3, 0x00), Voltage(31, 15000), Play(kReadSetup),  Ramp(4),         Levels(0, 0x08, kAskedPulses),
    Voltage(4, 0),   Levels(0, 0x00),    Voltage(31, 0),    Levels(3, 0x00), Play(kWriteSetup),
    Play(kPowerOff)};
// Bit 3 of port 0 makes the pulse, here from 0x04 to 0x0C. It rises after pin 4 has ramped and
// falls after pin 4 is off, as in kErase and WriteCell.
constexpr Step kWriteAll[] = {Play(kInit),     Levels(0, 0x04), Levels(3, 0x00), Levels(0, 0x04),
                              Levels(4, 0xFF), Levels(3, 0x80), Ramp(4),         Levels(0, 0x0C, 300),
                              Voltage(4, 0),   Levels(0, 0x04), Play(kPowerOff)};
constexpr Step kSecure[] = {
    Play(kInit),     Levels(0, 0x06),   Levels(3, 0x00),  Levels(0, 0x06),        Levels(4, 0x00),
    Levels(3, 0x40), Voltage(9, 15000), Ramp(4),          Voltage(4, 15000, 900), Voltage(4, 0),
    Voltage(9, 0),   Levels(2, 0x00),   Play(kReadSetup), Play(kRelease),         Play(kPowerOff)};
constexpr Step kLoad[] = {Do(Wire::LedOn), Do(Wire::StartCount), Play(kInit),
                          Levels(0, 0x02), Levels(3, 0x00),      Do(Wire::ReadWalk),
                          Play(kPowerOff), Play(kRelease),       Do(Wire::LedOff)};
// A full erase, write-all, and a short erase of 30 pulses before the bytes.
constexpr Step kProgram[] = {Do(Wire::StartCount), Do(Wire::LedOn), Erase(300),
                             Do(Wire::WriteAll),   Erase(30),       Play(kInit),
                             Levels(0, 0x06),      Levels(3, 0x00), Do(Wire::WriteWalk),
                             Play(kRelease),       Play(kPowerOff), Do(Wire::LedOff)};
constexpr Step kVerify[] = {Do(Wire::Load), Do(Wire::CompareFirst)};

constexpr Protocol kProtocol{.erase = kErase,
                             .writeAll = kWriteAll,
                             .secure = kSecure,
                             .load = kLoad,
                             .program = kProgram,
                             .verify = kVerify,
                             .securityCell = {}};  // secured by pulses on pins 4 and 9, not through a cell

// The fixed sequences are tables handed to the base class; the overrides cover the single byte,
// where address and data change from cell to cell. Both expect kInit to have been played, since
// they switch pin 4 and no other supply.
class Mx6Driver final : public Driver {
  public:
    Mx6Driver(Link& link, const Voltages& v) : Driver(link, v, DriverFamily::Mx6, kProtocol, Mx6Cells()) {}

    // The service item that reads one byte again and again until a key is pressed.
    void ReadOneAddress(int group, int line) {
        link_.LedOn();
        Play(kInit);
        Console& console = link_.console();
        // The second test ends the loop when the programmer stops answering, without waiting for a
        // key.
        while (!console.KeyPressed() && link_.Answering()) {
            // Both indexes go into the tables unchecked, so the caller must keep group within 0 to
            // 9 and line within 0 to 35. Line is a JEDEC column, not the address sent.
            link_.Levels(
                0, static_cast<std::uint8_t>(kGroupAddress[static_cast<std::size_t>(group)] << 4 | 0x02));
            Play(kWriteSetup);
            link_.WriteData(static_cast<std::uint8_t>(kLineAddress[static_cast<std::size_t>(line)]));
            link_.WriteData(static_cast<std::uint8_t>(kLineAddress[static_cast<std::size_t>(line)]), 0x40);
            Play(kReadSetup);
            Play(kRampPin4);
            link_.Levels(3, 0x00);
            static constexpr char kHex[] = "0123456789ABCDEF";
            const std::uint8_t data = link_.ReadData();
            link_.Voltage(4, 0);
            console.Print(std::string{' ', kHex[data >> 4], kHex[data & 15]});
        }
        // Each pass of the loop has already dropped pin 4, so the grounds and pins 40 and 1 are
        // what remains to be released.
        link_.LedOff();
        link_.console().Print("\r\n");
        link_.OpenGrounds();
        link_.Voltage(40, 0);
        link_.Voltage(1, 0);
    }

  private:
    // The low nibble stays clear for the mode bits. Row 3 gives 0x50; for a macrocell byte the row
    // is the macrocell's number and goes through the same table.
    static std::uint8_t Group(const CellByte& cell) {
        return static_cast<std::uint8_t>(kGroupAddress[static_cast<std::size_t>(cell.row)] << 4);
    }
    static int Line(const CellByte& cell) {
        return cell.column == kMacroColumn ? kMacroLine : kLineAddress[static_cast<std::size_t>(cell.column)];
    }

    std::uint8_t ReadCell(const CellByte& cell) override {
        const int line = Line(cell);
        // Low nibble of port 0: 2 while reading, 6 while a write is set up, E during the write
        // pulse.
        link_.Levels(0, static_cast<std::uint8_t>(Group(cell) | 0x02));
        Play(kWriteSetup);
        link_.WriteData(static_cast<std::uint8_t>(line));
        // The address is sent a second time unchanged with 0x40, so it is already in place when
        // 0x40 takes effect.
        link_.WriteData(static_cast<std::uint8_t>(line), 0x40);
        // The ports were in write setup to send the address; they must be turned back before
        // ReadData.
        Play(kReadSetup);
        link_.Voltage(4, volts_.vhh2);
        // The array needs a moment to settle; the macrocells answer at once.
        if (cell.column != kMacroColumn) link_.Delay(1);
        link_.Levels(3, 0x00);
        // The byte is returned as read; the inversion belongs to WriteCell alone.
        const std::uint8_t data = link_.ReadData();
        link_.Voltage(4, 0);
        return data;
    }
    void WriteCell(const CellByte& cell, std::uint8_t data) override {
        const int line = Line(cell);
        // The cast cuts off the upper bits that ~ sets after promotion to int: 0xFC becomes 0x03.
        const auto inverted = static_cast<std::uint8_t>(~data);
        link_.Levels(0, static_cast<std::uint8_t>(Group(cell) | 0x06));
        Play(kWriteSetup);
        link_.WriteData(static_cast<std::uint8_t>(line));
        link_.WriteData(static_cast<std::uint8_t>(line), 0x40);
        // The data replaces the address while 0x40 is held, and 0x40 is dropped once pin 4 has
        // ramped.
        link_.WriteData(inverted, 0x40);
        Play(kRampPin4);
        link_.WriteData(inverted, 0x00);
        // Only bit 3 changes between 0x06 and 0x0E, so group and mode stay put during the pulse.
        link_.Levels(0, static_cast<std::uint8_t>(Group(cell) | 0x0E));
        link_.Delay(10);
        link_.Voltage(4, 0);
        link_.Levels(0, static_cast<std::uint8_t>(Group(cell) | 0x06));
        Play(kReadSetup);
    }
};

}  // namespace

// Lists 368 bytes: 360 for the array, then 8 for the macrocells. Together they cover fuses 0 to
// 2695, each once.
std::vector<CellByte> Mx6Cells() {
    std::vector<CellByte> cells;
    for (int g = 0; g <= 9; ++g) {
        for (int j = 0; j < 36; ++j) {
            CellByte cell{.row = g, .column = j, .bits = kNoBits, .rule = WriteRule::Always};
            if (g <= 8) {
                // Bit 7 holds the first of the group's eight terms and bit 0 the last. For group
                // 1, column 5, bit 7 is fuse 36 * 8 + 5 = 293 and bit 0 is fuse 36 * 15 + 5 = 545.
                for (int b = 0; b < 8; ++b)
                    cell.bits[static_cast<std::size_t>(b)] =
                        static_cast<std::int16_t>(36 * (8 * g + 7 - b) + j);
            } else {
                // The last group has just two terms, rows 72 and 73, starting at fuse 2592.
                cell.bits[1] = static_cast<std::int16_t>(36 * 72 + j);
                cell.bits[0] = static_cast<std::int16_t>(36 * 73 + j);
                // Ones in the six bits that have no fuse; inverted by WriteCell, they would go out
                // low and program nothing.
                cell.fill = 0xFC;
            }
            // The group's first fuse number, set on its first column: group 2 starts at 576.
            if (j == 0) cell.progress = 288 * g;
            cells.push_back(cell);
        }
    }
    for (int m = 0; m < 8; ++m) {
        CellByte cell{
            .row = m, .column = kMacroColumn, .bits = kNoBits, .fill = 0x00, .rule = WriteRule::Always};
        // The four fuses of a macrocell sit in the odd bits 1, 3, 5 and 7. Macrocell 2 with k = 3
        // puts fuse 2675 in bit 7; the even bits keep kNoBits.
        for (int k = 0; k < 4; ++k)
            cell.bits[1 + 2 * static_cast<std::size_t>(k)] = static_cast<std::int16_t>(2664 + 4 * m + k);
        cells.push_back(cell);
    }
    return cells;
}

std::unique_ptr<Driver> MakeMx6Driver(Link& link, const Voltages& voltages) {
    return std::make_unique<Mx6Driver>(link, voltages);
}

void ReadMx6Address(Link& link, const Voltages& voltages, int group, int line) {
    Mx6Driver(link, voltages).ReadOneAddress(group, line);
}

}  // namespace orvex::takto
