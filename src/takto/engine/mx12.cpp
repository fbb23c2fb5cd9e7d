// The TERV26MX12 family and the TERV24NK12 on the same 132-row array: 17 row groups of 44
// columns, the macrocells, the security cell, the zero-power cell and the signature bytes.
#include <memory>

#include "takto/engine/driver.h"

namespace orvex::takto {
namespace {

using namespace steps;

// Follows the macrocell bits 5808 to 5847 and precedes the signature at 5849. The map and the
// comparison both use it.
constexpr int kZeroPowerBit = 5848;

// Ports 3 and 4 become inputs so that ReadData sees the part's levels; port 0 and the low three
// bits of port 1 stay outputs for row and mode.
constexpr Step kReadSetup[] = {Directions(0, 0xFF), Directions(1, 0x07), Directions(2, 0x00),
                               Directions(3, 0x00), Directions(4, 0x00)};
// Turns just the eight data pins into outputs. They carry the column first and the data
// afterwards, so the cell sequences switch between this and kReadSetup.
constexpr Step kWriteSetup[] = {Directions(3, 0x80), Directions(4, 0x7F)};
// Pin 40 has its supply before pin 1 gets the high voltage; kRelease takes them away in the
// reverse order.
constexpr Step kInit[] = {Ground(12),        Voltage(40, Supply::VccHigh),
                          Play(kReadSetup),  Voltage(1, Supply::Vhh1),
                          Play(kWriteSetup), Levels(4, 0x00),
                          Levels(3, 0x00)};
constexpr Step kResetLevels[] = {Levels(0, 0x00), Levels(1, 0x00), Levels(3, 0x00), Levels(4, 0x00)};
constexpr Step kRelease[] = {Directions(0, 0xFF), Directions(1, 0xFF), Directions(3, 0xFF),
                             Directions(4, 0xFF), Play(kResetLevels),  Play(kReadSetup),
                             Voltage(1, 0),       Voltage(40, 0),      Do(Wire::OpenGrounds)};

// The array erases in one pulse of 100 ms.
constexpr Step kErase[] = {Play(kInit),     Levels(0, 0x00), Voltage(1, Supply::Vhh1),
                           Levels(0, 0x08), Delay(100),      Levels(0, 0x00),
                           Play(kRelease)};
// The pulse has no Delay: its length is that of 300 repeated writes, 600 bytes at 57600 baud or
// about 104 ms.
constexpr Step kWriteAll[] = {Play(kInit),     Levels(0, 0x00),      Voltage(1, Supply::Vhh1),
                              Levels(0, 0x04), Levels(0, 0x0C, 300), Levels(0, 0x04),
                              Play(kRelease)};
constexpr Step kSecure[] = {Play(kInit),     Levels(0, 0x00),         Voltage(1, Supply::Vhh1),
                            Levels(0, 0x06), Do(Wire::WriteSecurity), Play(kReadSetup),
                            Play(kRelease)};
constexpr Step kLoad[] = {
    Do(Wire::LedOn),    Do(Wire::StartCount), Play(kInit),      Voltage(1, Supply::Vhh1), Levels(0, 0x02),
    Do(Wire::ReadWalk), Play(kWriteSetup),    Do(Wire::LedOff), Play(kResetLevels),       Play(kRelease)};
// The erases and the write-all each end with kRelease, which drops the voltages, so kInit has to
// be played again before the write walk.
constexpr Step kProgram[] = {Do(Wire::StartCount),
                             Do(Wire::LedOn),
                             Erase(),
                             Do(Wire::WriteAll),
                             Erase(),
                             Play(kInit),
                             Levels(0, 0x00),
                             Voltage(1, Supply::Vhh1),
                             Levels(0, 0x06),
                             Do(Wire::WriteWalk),
                             Play(kWriteSetup),
                             Play(kResetLevels),
                             Play(kRelease)};
// The zero-power cell is left out of the comparison.
constexpr Step kVerify[] = {Do(Wire::Load), Do(Wire::CompareFirst)};

// The driver keeps a reference to this table, which its static storage allows. Row 27, the
// security cell, is not in Mx12Cells, so loading and programming leave it alone and only Secure
// writes it.
constexpr Protocol kProtocol{.erase = kErase,
                             .writeAll = kWriteAll,
                             .secure = kSecure,
                             .load = kLoad,
                             .program = kProgram,
                             .verify = kVerify,
                             .securityCell = {.row = 27, .column = 44},
                             .ignoredBit = kZeroPowerBit};

class Mx12Driver final : public Driver {
  public:
    Mx12Driver(Link& link, const Voltages& v) : Driver(link, v, DriverFamily::Mx12, kProtocol, Mx12Cells()) {}

  private:
    // Row bits 0 and 1 go on port 0 bits 6 and 7, bits 2 to 4 on port 1; column bit 0 on port 3
    // bit 7, bits 1 to 5 on port 4.
    static std::uint8_t RowBits(int row) { return static_cast<std::uint8_t>(row << 6 & 0xFF); }
    // Row 27 in mode 06h puts C6h on port 0 and 6 on port 1. The mode must stay within the low six
    // bits, or it would alter the row.
    void SelectRow(int row, std::uint8_t mode) {
        link_.Levels(0, static_cast<std::uint8_t>(RowBits(row) | mode));
        link_.Levels(1, static_cast<std::uint8_t>(row >> 2 & 7));
    }
    // Column 43 puts 80h on port 3 and 15h on port 4.
    void Column(int column) {
        link_.Levels(3, static_cast<std::uint8_t>((column & 1) << 7));
        link_.Levels(4, static_cast<std::uint8_t>(column >> 1 & 0x1F));
    }

    std::uint8_t ReadCell(const CellByte& cell) override {
        SelectRow(cell.row, 0x02);
        const std::uint8_t row = RowBits(cell.row);
        Play(kWriteSetup);
        Column(cell.column);
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x22));
        // The pins that just carried the column must be inputs before bit 3 of port 0 goes up;
        // otherwise ReadData would see the driven column and not the cell.
        Play(kReadSetup);
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x2A));
        const std::uint8_t data = link_.ReadData();
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x02));
        return data;
    }
    void WriteCell(const CellByte& cell, std::uint8_t data) override {
        SelectRow(cell.row, 0x06);
        const std::uint8_t row = RowBits(cell.row);
        Play(kWriteSetup);
        Column(cell.column);
        // Bit 5 of port 0 goes up while the column is on the pins; only then does the data take
        // its place on the same pins.
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x26));
        link_.WriteData(data);
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x2E));
        // Bit 3 is high for this time, which is the write pulse. The data is already in place when
        // it rises and stays until it has fallen.
        link_.Delay(10);
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x06));
        Play(kReadSetup);
    }
};

}  // namespace

// The image is sized from the family's facts and its access is unchecked, so those must cover the
// highest bit used here, 5872.
std::vector<CellByte> Mx12Cells() {
    std::vector<CellByte> cells;
    for (int r = 0; r <= 16; ++r) {
        for (int c = 0; c < 44; ++c) {
            // Data bit k holds image bit 352r + c + 44k: row 2, column 3 starts at 707, then 751.
            // Rows 0 to 15 take 352 bits each and row 16 takes 176, which ends the array at 5807.
            CellByte cell{
                .row = r, .column = c, .bits = BitRun(352 * r + c, r == 16 ? 4 : 8, 44), .fill = 0x00};
            // Only the first column of a row shows the count, so it runs 0, 352, 704 up to 5632.
            if (c == 0) cell.progress = 352 * r;
            cells.push_back(cell);
        }
    }
    // Four image bits sit on data bits 0, 2, 4 and 6; row 18 holds 5812 to 5815. The odd bits are
    // filled with 0, so the byte is never FFh and each of these rows is written.
    for (int r = 17; r <= 26; ++r) {
        CellByte cell{.row = r, .column = 44, .bits = kNoBits, .fill = 0x00};
        for (int k = 0; k < 4; ++k)
            cell.bits[2 * static_cast<std::size_t>(k)] = static_cast<std::int16_t>(5808 + 4 * (r - 17) + k);
        cells.push_back(cell);
    }
    // Three whole bytes, starting at image bits 5849, 5857 and 5865. A byte of all ones is skipped
    // when programming.
    for (int r = 29; r <= 31; ++r) {
        cells.push_back({.row = r, .column = 63, .bits = BitRun(5849 + 8 * (r - 29), 8)});
    }
    // The zero-power cell: programmed when its fuse is 0, the fuse's programmed state.
    CellByte zeroPower{.row = 28, .column = 44, .bits = kNoBits, .rule = WriteRule::ZeroWhenClear};
    zeroPower.bits[0] = kZeroPowerBit;
    cells.push_back(zeroPower);
    return cells;
}

std::unique_ptr<Driver> MakeMx12Driver(Link& link, const Voltages& voltages) {
    return std::make_unique<Mx12Driver>(link, voltages);
}

}  // namespace orvex::takto
