// The VX5420: 16 AND row addresses of 124 columns, two OR planes of seven row addresses, and the
// macrocell, input, global and signature cells in the cell area. Its image is in JEDEC order.
#include <memory>

#include "takto/engine/driver.h"

namespace orvex::takto {
namespace {

using namespace steps;

// The area values are ORed into port 2 above the row bits 0 to 2 and clear of the strobe at bit 4.
// The AND array is area 0.
constexpr int kOrPlane = 0x20;
constexpr int kCellArea = 0x40;

// The two setups differ in port 1 alone, which carries the column address, the data written and
// the data read. Port 2 bit 3 stays undriven because it is pin 20, the ground.
constexpr Step kReadSetup[] = {Directions(0, 0x3F), Directions(1, 0x00), Directions(2, 0x77),
                               Directions(3, 0x00), Directions(4, 0x00)};
constexpr Step kWriteSetup[] = {Directions(0, 0x3F), Directions(1, 0xFF), Directions(2, 0x77),
                                Directions(3, 0x00), Directions(4, 0x00)};
// Puts no voltage on pin 1; the sequences that play this list switch it on themselves.
constexpr Step kInit[] = {Ground(20), Voltage(40, Supply::VccHigh), Play(kReadSetup), Levels(0, 0x00),
                          Play(kWriteSetup)};
constexpr Step kRelease[] = {Voltage(1, 0), Voltage(40, 0), Do(Wire::OpenGrounds)};

// Bit 3 of port 0 is the strobe, raised over mode 0x00 here and over 0x04 for write-all, and
// lowered again before the voltages are removed.
constexpr Step kErase[] = {Play(kInit),
                           Levels(0, 0x00),
                           Voltage(1, Supply::Vhh1),
                           Levels(0, 0x00),
                           Levels(0, 0x08, kAskedPulses),
                           Levels(0, 0x00),
                           Play(kRelease)};
constexpr Step kWriteAll[] = {Play(kInit),     Levels(0, 0x00),      Voltage(1, Supply::Vhh1),
                              Levels(0, 0x04), Levels(0, 0x0C, 299), Levels(0, 0x04),
                              Play(kRelease)};
constexpr Step kSecure[] = {
    Play(kInit),     Levels(0, 0x00),         Levels(2, 0x00),  Voltage(1, Supply::Vhh1),
    Levels(0, 0x06), Do(Wire::WriteSecurity), Play(kReadSetup), Play(kRelease)};
// Pin 1 gets its high voltage for reading too; what tells reading from writing is the mode on port
// 0, 0x02 here and 0x06 in kProgram.
constexpr Step kLoad[] = {Do(Wire::LedOn),    Do(Wire::StartCount),     Play(kInit),      Levels(0, 0x00),
                          Levels(2, 0x00),    Voltage(1, Supply::Vhh1), Levels(0, 0x02),  Levels(2, 0x00),
                          Do(Wire::ReadWalk), Do(Wire::Flash),          Play(kReadSetup), Do(Wire::LedOff),
                          Play(kRelease)};
// The second erase ends in kRelease, so the power and the mode have to be set up again before the
// cells are written.
constexpr Step kProgram[] = {
    Do(Wire::LedOn), Erase(),           Do(Wire::WriteAll),       Erase(),         Play(kInit),
    Levels(0, 0x00), Levels(2, 0x00),   Voltage(1, Supply::Vhh1), Levels(0, 0x06), Do(Wire::WriteWalk),
    Do(Wire::Flash), Play(kWriteSetup), Do(Wire::LedOff),         Play(kRelease)};
// Rings once for every differing byte and names the last difference.
constexpr Step kVerify[] = {Do(Wire::Load), Do(Wire::CompareEach), Do(Wire::LedOff)};

// In the cell area, Vx5420Cells lists columns 14 and 16 but not 15, so walking the cells leaves
// the security cell alone.
constexpr Protocol kProtocol{.erase = kErase,
                             .writeAll = kWriteAll,
                             .secure = kSecure,
                             .load = kLoad,
                             .program = kProgram,
                             .verify = kVerify,
                             .securityCell = {.row = 0, .column = 15, .area = kCellArea}};

class Vx5420Driver final : public Driver {
  public:
    Vx5420Driver(Link& link, const Voltages& v)
        : Driver(link, v, DriverFamily::Vx5420, kProtocol, Vx5420Cells()) {}

  private:
    // The column and row bit 0 on port 1, row bits 1 to 3 and the area on port 2, latched by the
    // strobe on port 2 bit 4.
    std::uint8_t Address(const CellByte& cell) {
        // Row 5, column 10 in the OR plane gives 0x8A on port 1 and 0x22 on port 2, then 0x32 with
        // the strobe. The column must stay below 128, as bit 7 belongs to the row.
        const auto port1 = static_cast<std::uint8_t>(cell.column | (cell.row & 1) << 7);
        const auto port2 = static_cast<std::uint8_t>((cell.row >> 1 & 7) | cell.area);
        Play(kWriteSetup);
        link_.Levels(1, port1);
        link_.Levels(2, port2);
        link_.Levels(2, static_cast<std::uint8_t>(port2 | 0x10));
        // The strobe is still up on return, since port 1 is needed for data next. The caller gets
        // the port 2 value without it and uses that to lower the strobe when done.
        return port2;
    }

    std::uint8_t ReadCell(const CellByte& cell) override {
        const std::uint8_t port2 = Address(cell);
        // Port 1 must stop being driven before port 0 bit 3 goes up, because the part then puts
        // its data there.
        Play(kReadSetup);
        link_.Levels(0, 0x0A);
        const std::uint8_t data = link_.ReadPort(1);
        link_.Levels(0, 0x02);
        link_.Levels(2, port2);
        return data;
    }
    void WriteCell(const CellByte& cell, std::uint8_t data) override {
        const std::uint8_t port2 = Address(cell);
        // The data takes the place of the column on port 1, which the strobe allows while it is
        // up.
        link_.Levels(1, data);
        // The value stays the same through the 300 commands, so the part sees one long pulse.
        for (int i = 0; i < 300; ++i)
            link_.Levels(0, 0x0E);
        link_.Levels(0, 0x06);
        link_.Levels(2, port2);
        Play(kReadSetup);
    }
};
// Without further arguments the byte has no image bits and a fill of 0xFF.
CellByte Byte(int row, int column, int area, std::array<std::int16_t, 8> bits = kNoBits, int fill = 0xFF) {
    return CellByte{
        .row = row, .column = column, .area = area, .bits = bits, .fill = static_cast<std::uint8_t>(fill)};
}

}  // namespace

std::vector<CellByte> Vx5420Cells() {
    std::vector<CellByte> cells;
    for (int r = 0; r < 16; ++r) {
        for (int j = 0; j < 124; ++j) {
            CellByte cell = Byte(r, j, 0, kNoBits, 0x00);
            // Row address 15 has just five fuse rows left, so its data bits 5 to 7 keep the zero
            // fill.
            for (int k = 0; k < (r == 15 ? 5 : 8); ++k) {
                // The image starts with two rows of 124 fuses, goes on with 120 rows of 176 and
                // ends with three of 124. Row address 0 takes the first two and six long rows,
                // which puts address 1 at 248 + 6 * 176 = 1304.
                int bit = 1304 + 1408 * (r - 1) + 176 * k + j;
                if (r == 0) bit = k < 2 ? 124 * k + j : 248 + 176 * (k - 2) + j;
                // Two long rows remain at 1304 + 14 * 1408 = 21016, and the three short ones start
                // at 21368.
                if (r == 15) bit = k < 2 ? 21016 + 176 * k + j : 21368 + 124 * (k - 2) + j;
                cell.bits[static_cast<std::size_t>(k)] = ImageBit(bit);
            }
            cells.push_back(cell);
        }
    }
    // Both OR planes, with row address 6 for the four columns 172 to 175 of every row.
    for (int i = 0; i <= 6; ++i) {
        for (int j = 0; j < 60; ++j) {
            // This plane runs backwards: j = 0 is the 60th long row, with its OR part at 10756,
            // and j = 59 is the first, at 372.
            cells.push_back(Byte(i, j, kOrPlane, BitRun(10756 + 8 * i - 176 * j, i == 6 ? 4 : 8)));
        }
    }
    for (int i = 0; i <= 6; ++i) {
        for (int r = 0; r < 60; ++r) {
            // The second plane runs forwards from the 61st long row, at 10932. Its columns start
            // at 64, clear of the first plane's 0 to 59.
            cells.push_back(Byte(i, 64 + r, kOrPlane, BitRun(10932 + 8 * i + 176 * r, i == 6 ? 4 : 8)));
        }
    }
    for (int r = 0; r < 24; ++r) {
        for (int s = 0; s <= 1; ++s) {
            // A macrocell has 13 fuses, split into eight and five: for r = 2 they are 21801 to
            // 21808 and 21809 to 21813.
            cells.push_back(Byte(s, 96 + r, kCellArea, BitRun(21775 + 13 * r + 8 * s, s == 1 ? 5 : 8)));
        }
    }
    for (int i = 0; i < 12; ++i) {
        // Two fuses a byte, 21751 to 21774, which ends just before the macrocells.
        cells.push_back(Byte(0, i, kCellArea, BitRun(21751 + 2 * i, 2)));
    }
    for (int c = 12; c <= 14; ++c) {
        // The formula gives 21740 for column 12, right after the last AND row; the three bytes end
        // at 21750.
        cells.push_back(Byte(0, c, kCellArea, BitRun(21692 + 4 * c, c == 14 ? 3 : 4)));
    }
    for (int c = 16; c <= 17; ++c) {
        // Column 16 starts at 21959 + 128 = 22087, the first fuse after the macrocells, and column
        // 17 ends at 22102.
        cells.push_back(Byte(0, c, kCellArea, BitRun(21959 + 8 * c, 8)));
    }
    return cells;
}

std::unique_ptr<Driver> MakeVx5420Driver(Link& link, const Voltages& voltages) {
    return std::make_unique<Vx5420Driver>(link, voltages);
}

}  // namespace orvex::takto
