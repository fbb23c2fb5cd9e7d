// The VX5312: 80 rows of 168 fuses split into an AND and an OR plane, each row group under a
// scrambled 4-bit row code and an 8-bit column address, with the global cells, macrocells and
// signature beside them. Its image is in JEDEC order.
#include <memory>

#include "takto/engine/driver.h"

namespace orvex::takto {
namespace {

using namespace steps;

// Resting values of port 0. They use bits 1 and 2, which leaves bit 3 free for the strobe (0x08)
// and bits 6 and 7 for the row code.
constexpr std::uint8_t kVerifyMode = 2, kWriteMode = 6, kWriteAllMode = 4, kEraseMode = 0;
// Indexed by row group. Both planes use the codes 0 to 10 but in different orders, so group 0 is
// code 0 in the AND plane and code 6 in the OR plane.
constexpr std::array<int, 11> kAndRowCode{0, 1, 5, 2, 3, 4, 6, 7, 8, 9, 10};
constexpr std::array<int, 11> kOrRowCode{6, 7, 8, 9, 10, 5, 4, 3, 2, 1, 0};
// Code 5 is left out: signature byte 5 sits under code 6.
constexpr std::array<int, 8> kSignatureRowCode{0, 1, 2, 3, 4, 6, 7, 8};
constexpr std::array<int, 4> kOrGroup5Columns{0, 1, 3, 2};

// Port 3 bit 7 and port 4 bits 0 to 6 are the eight data pins; port 3 bit 4 is pin 29. The read
// setup stops driving the data pins and keeps pin 29 driven.
constexpr Step kWriteSetup[] = {Directions(0, 0xFF), Directions(1, 0x03), Directions(3, 0x90),
                                Directions(4, 0x7F)};
constexpr Step kReadSetup[] = {Directions(0, 0x3F), Directions(1, 0x00), Directions(3, 0x10),
                               Directions(4, 0x00)};
// Ends in the write setup, because the address goes out on the data pins even when a byte is to be
// read.
constexpr Step kInit[] = {Do(Wire::NewAddress),         Ground(12),
                          Voltage(40, Supply::VccHigh), Play(kReadSetup),
                          Voltage(1, Supply::Vhh1),     Play(kWriteSetup)};
constexpr Step kEnd[] = {Do(Wire::ReleasePins), Do(Wire::OpenGrounds), Voltage(40, 0), Voltage(1, 0)};
// Used after the erase and write-all pulses. Pin 1 loses its voltage before the supply goes, and
// the ground is opened last.
constexpr Step kPulseEnd[] = {Do(Wire::ReleasePins), Voltage(1, 0), Voltage(40, 0), Do(Wire::OpenGrounds)};

// The middle step raises the strobe over the mode value, and the steps around it hold the same
// mode with the strobe low.
constexpr Step kErase[] = {Play(kInit), Levels(0, kEraseMode), Levels(0, kEraseMode | 0x08, kAskedPulses),
                           Levels(0, kEraseMode), Play(kPulseEnd)};
constexpr Step kWriteAll[] = {Play(kInit), Levels(0, kWriteAllMode), Levels(0, kWriteAllMode | 0x08, 300),
                              Levels(0, kWriteAllMode), Play(kPulseEnd)};
constexpr Step kSecure[] = {Play(kInit), Levels(0, kWriteMode), Do(Wire::WriteSecurity),
                            Levels(0, kWriteMode), Play(kEnd)};
constexpr Step kLoad[] = {Do(Wire::StartCount), Do(Wire::LedOn), Play(kInit),     Levels(0, kVerifyMode),
                          Do(Wire::ReadWalk),   Play(kEnd),      Do(Wire::LedOff)};
// The erase has to come first: WriteByte skips a byte of 0xFF, which is right only if the erase
// has already left that byte so. Erasing also ends with the power off, hence kInit after it.
constexpr Step kProgram[] = {
    Do(Wire::LedOn),     Erase(),    Do(Wire::StartCount), Play(kInit), Levels(0, kWriteMode),
    Do(Wire::WriteWalk), Play(kEnd), Do(Wire::LedOff)};
// Compares byte by byte as it walks, and names the first fuse of the first differing byte's group.
constexpr Step kVerify[] = {Do(Wire::LedOn),       Play(kInit), Levels(0, kVerifyMode),
                            Do(Wire::CompareWalk), Play(kEnd),  Do(Wire::LedOff)};

// Column 218 is not in the list from Vx5312Cells, so walking the cells does not touch the security
// cell.
constexpr Protocol kProtocol{.erase = kErase,
                             .writeAll = kWriteAll,
                             .secure = kSecure,
                             .load = kLoad,
                             .program = kProgram,
                             .verify = kVerify,
                             .securityCell = {.row = 2, .column = 218}};

// Supplies the pin-level access to one byte; the order of the operations comes from the step lists
// in kProtocol.
class Vx5312Driver final : public Driver {
  public:
    Vx5312Driver(Link& link, const Voltages& v)
        : Driver(link, v, DriverFamily::Vx5312, kProtocol, Vx5312Cells()) {}

    // The service item that writes one AND-plane byte again and again until a key is pressed.
    void WriteOneAddress(int group, int column, const Image& image) {
        // `group` indexes the row code tables unchecked, so it must be 0 to 10. This path sets up
        // power and mode by itself instead of playing the step lists.
        link_.LedOn();
        link_.Ground(12);
        link_.Voltage(40, volts_.vccHigh);
        link_.Levels(0, kWriteMode);
        link_.Voltage(1, volts_.vhh1);
        const int code = column >= 128 ? kOrRowCode[static_cast<std::size_t>(group)]
                                       : kAndRowCode[static_cast<std::size_t>(group)];
        // The row value stays valid for the whole loop, since WriteByte puts port 0 back to it
        // after its pulse.
        const std::uint8_t row = RowValue(code, kWriteMode);
        CellByte cell;
        for (const CellByte& c : cells_)
            if (c.area == 0 && c.row == kAndRowCode[static_cast<std::size_t>(group)] && c.column == column)
                cell = c;
        Console& console = link_.console();
        // Checking the link as well as the keyboard keeps a lost connection from holding the loop
        // forever.
        while (!console.KeyPressed() && link_.Answering()) {
            WriteByte(row, column, DataOf(cell, image));
            console.Print("+");
        }
        link_.LedOff();
        console.Print("\r\n");
        link_.OpenGrounds();
        link_.Voltage(40, 0);
        link_.Voltage(1, 0);
    }

  private:
    // The row code on pins 7 to 10 with the mode on port 0; gives the port 0 value.
    std::uint8_t RowValue(int code, std::uint8_t mode) {
        // Code 6 in write mode gives 0x86 on port 0, as code bit 1 becomes 0x80, and 1 on port 1.
        // Callers keep the result so that they can switch the strobe without disturbing the row
        // bits.
        const auto value =
            static_cast<std::uint8_t>(mode | ((code & 1) != 0 ? 0x40 : 0) | ((code & 2) != 0 ? 0x80 : 0));
        link_.Levels(0, value);
        link_.Levels(1, static_cast<std::uint8_t>(code >> 2 & 3));
        return value;
    }
    // The column address on the data pins, latched by pin 29.
    void LatchColumn(int column) {
        // The previous byte left the data pins undriven, so they have to be driven again before
        // the address goes out.
        link_.Directions(3, 0x90);
        link_.Directions(4, 0x7F);
        link_.WriteData(static_cast<std::uint8_t>(column));
        // The same address is sent again with pin 29 raised, so it is already steady at the
        // latching edge.
        link_.WriteData(static_cast<std::uint8_t>(column), 0x10);
    }
    std::uint8_t ReadByte(std::uint8_t row, int column) {
        LatchColumn(column);
        // The data pins are released before the strobe goes up, since the part drives them from
        // then on. Pin 29 stays high and holds the column.
        link_.Directions(3, 0x10);
        link_.Directions(4, 0x00);
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x08));
        const std::uint8_t data = link_.ReadData();
        link_.Levels(0, row);
        // Pin 29 goes low again, which lets the next LatchColumn give a rising edge.
        link_.Levels(3, 0x00);
        return data;
    }
    void WriteByte(std::uint8_t row, int column, std::uint8_t data) {
        // Data bits of 0 are the ones to be programmed, so a byte of 0xFF needs no pulse.
        if (data == 0xFF) return;
        LatchColumn(column);
        // The data replaces the address on the same pins while pin 29 stays high, so the latched
        // column is kept.
        link_.WriteData(data, 0x10);
        link_.Levels(0, row);
        // The value does not change from pass to pass: the strobe stays up for the length of 30
        // commands, making one long pulse and not 30 short ones.
        for (int i = 0; i < 30; ++i)
            link_.Levels(0, static_cast<std::uint8_t>(row | 0x08));
        link_.Levels(0, row);
        link_.Levels(3, 0x00);
        link_.Directions(3, 0x10);
        link_.Directions(4, 0x00);
    }

    // The row code of a byte comes with each new group of the walk.
    std::uint8_t Row(const CellByte& cell, std::uint8_t mode) {
        // Ports 0 and 1 are set again just when the code or the mode changes. Code that changes
        // these ports in another way must call NewAddress before the next cell.
        if (cell.row != currentCode_ || mode != currentMode_) {
            currentCode_ = cell.row;
            currentMode_ = mode;
            currentRow_ = RowValue(cell.row, mode);
        }
        return currentRow_;
    }

    void NewAddress() override {
        // No row code is -1, so the next call of Row is sure to send its row.
        currentCode_ = -1;
        currentMode_ = 0xFF;
    }
    std::uint8_t ReadCell(const CellByte& cell) override {
        return ReadByte(Row(cell, kVerifyMode), cell.column);
    }
    void WriteCell(const CellByte& cell, std::uint8_t data) override {
        WriteByte(Row(cell, kWriteMode), cell.column, data);
    }

    int currentCode_ = -1;
    std::uint8_t currentMode_ = 0xFF;
    std::uint8_t currentRow_ = 0;
};

}  // namespace

std::vector<CellByte> Vx5312Cells() {
    std::vector<CellByte> cells;
    // Groups 0 to 9 hold eight rows each: the byte for g = 2, j = 5 starts at fuse 2693 and takes
    // every 168th fuse from there. Group 10 holds the four runs of 84 fuses that follow the 80
    // rows, from 13440 on.
    for (int g = 0; g <= 10; ++g) {
        for (int j = 0; j < 84; ++j) {
            CellByte cell{.row = kAndRowCode[static_cast<std::size_t>(g)],
                          .column = j,
                          .bits = g == 10 ? BitRun(13440 + j, 4, 84) : BitRun(1344 * g + j, 8, 168),
                          .report = 1344 * g + j};
            if (j == 0) cell.progress = 1344 * g;
            cells.push_back(cell);
        }
    }
    // Here a byte holds neighbouring fuses of one row, and the column address selects the row. The
    // eleven groups cover positions 84 to 167 of the row, with four fuses in group 5 and eight in
    // the others.
    for (int g = 0; g <= 10; ++g) {
        for (int r = 0; r < 80; ++r) {
            CellByte cell{.row = kOrRowCode[static_cast<std::size_t>(g)],
                          .column = 128 + r,
                          .area = 1,
                          .bits = kNoBits,
                          .report = 168 * r + 84 + 8 * g};
            for (int k = 0; k < 8; ++k) {
                if (g <= 4) cell.bits[static_cast<std::size_t>(k)] = ImageBit(168 * r + 84 + 8 * g + k);
                // Data bits 0 to 3 take positions 124, 125, 127 and 126; bits 4 to 7 have no fuse.
                if (g == 5 && k < 4)
                    cell.bits[static_cast<std::size_t>(k)] =
                        ImageBit(168 * r + 124 + kOrGroup5Columns[static_cast<std::size_t>(k)]);
                // These groups run backwards: in group 6, data bit 0 is position 135 and bit 7 is
                // position 128.
                if (g >= 6) cell.bits[static_cast<std::size_t>(k)] = ImageBit(168 * r + 8 * g + 87 - k);
            }
            if (r == 0) cell.progress = 1344 * g + 84;
            cells.push_back(cell);
        }
    }
    for (int code = 3; code <= 4; ++code) {
        const int first = 13776 + 4 * (code - 3);
        cells.push_back({.row = code, .column = 213, .area = 2, .bits = BitRun(first, 4), .report = first});
    }
    for (int column = 213; column <= 217; ++column) {
        for (int code = 5; code <= 10; ++code) {
            // Code 5 in column 213 gives 8 * 1723 = 13784, right after the two half bytes above;
            // the last byte ends at 14023, just before the signature.
            const int first = 8 * (440 + code + 6 * column);
            CellByte cell{.row = code, .column = column, .area = 2, .bits = kNoBits, .report = first - 0};
            for (int k = 0; k < 8; ++k) {
                const int nibble = k & 4, low = k & 3;
                int image = k;
                // Both halves of the byte are permuted alike. Under codes 6 and 9, data bits 0 to
                // 3 take fuses 1, 2, 3, 0; under 7 and 10 they take 1, 0, 2, 3; codes 5 and 8 are
                // straight.
                if (code == 6 || code == 9) image = nibble | (low + 1) % 4;
                if (code == 7 || code == 10) image = k ^ (low < 2 ? 1 : 0);
                cell.bits[static_cast<std::size_t>(k)] = ImageBit(first + image);
            }
            cells.push_back(cell);
        }
    }
    for (int i = 0; i < 8; ++i) {
        CellByte cell{.row = kSignatureRowCode[static_cast<std::size_t>(i)],
                      .column = 208,
                      .area = 2,
                      .bits = BitRun(14024 + 8 * i, 8),
                      .report = 14024 + 8 * i};
        cells.push_back(cell);
    }
    return cells;
}

std::unique_ptr<Driver> MakeVx5312Driver(Link& link, const Voltages& voltages) {
    return std::make_unique<Vx5312Driver>(link, voltages);
}

void WriteVx5312Address(Link& link, const Voltages& voltages, int group, int column, const Image& image) {
    // The driver lives for this one call, so no cached row is carried into a later operation.
    Vx5312Driver(link, voltages).WriteOneAddress(group, column, image);
}

}  // namespace orvex::takto
