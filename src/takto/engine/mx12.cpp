// The TERV26MX12 family and the TERV24NK12 on the same 132-row array: 17 row groups of 44
// columns, the macrocells, the security cell, the zero-power cell and the signature bytes.
#include <memory>

#include "takto/engine/driver.h"

namespace orvex::takto {
namespace {

constexpr int kZeroPowerBit = 5848;

class Mx12Driver final : public Driver {
  public:
    Mx12Driver(Link& link, const Voltages& v) : Driver(link, v, DriverFamily::Mx12) { cells_ = Mx12Cells(); }

    void Erase() override {
        Init();
        link_.Levels(0, 0x00);
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x08);
        link_.Delay(100);
        link_.Levels(0, 0x00);
        Release();
    }

    void WriteAll() override {
        Init();
        link_.Levels(0, 0x00);
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x04);
        for (int i = 0; i < 300; ++i)
            link_.Levels(0, 0x0C);
        link_.Levels(0, 0x04);
        Release();
    }

    void Secure() override {
        Init();
        link_.Levels(0, 0x00);
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x06);
        WriteCell(CellByte{.row = 27, .column = 44}, 0xFE);
        ReadSetup();
        Release();
    }

    Image Load() override {
        link_.LedOn();
        return Driver::Load();
    }

    void Program(const Image& image) override {
        start_ = link_.console().Cursor();
        link_.LedOn();
        Erase();
        WriteAll();
        Erase();
        Init();
        link_.Levels(0, 0x00);
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x06);
        WriteEvery(image);
        WriteSetup();
        ResetLevels();
        Release();
    }

    int Verify(const Image& expected) override {
        // The zero-power cell is left out of the comparison.
        Image wanted = expected;
        Image device = Load();
        wanted.Set(kZeroPowerBit, true);
        device.Set(kZeroPowerBit, true);
        const int diff = Difference(wanted, device, false);
        if (diff < 0) return 0;
        link_.console().Print("\a");
        return 10000 + diff;
    }

  private:
    void ReadSetup() {
        link_.Directions(0, 0xFF);
        link_.Directions(1, 0x07);
        link_.Directions(2, 0x00);
        link_.Directions(3, 0x00);
        link_.Directions(4, 0x00);
    }
    void WriteSetup() {
        link_.Directions(3, 0x80);
        link_.Directions(4, 0x7F);
    }
    void Init() {
        link_.Ground(12);
        link_.Voltage(40, volts_.vccHigh);
        ReadSetup();
        link_.Voltage(1, volts_.vhh1);
        WriteSetup();
        link_.Levels(4, 0x00);
        link_.Levels(3, 0x00);
    }
    void ResetLevels() {
        for (int port : {0, 1, 3, 4})
            link_.Levels(port, 0x00);
    }
    void Release() {
        for (int port : {0, 1, 3, 4})
            link_.Directions(port, 0xFF);
        ResetLevels();
        ReadSetup();
        link_.Voltage(1, 0);
        link_.Voltage(40, 0);
        link_.OpenGrounds();
    }

    // Row bits 0 and 1 go on port 0 bits 6 and 7, bits 2 to 4 on port 1; column bit 0 on port 3
    // bit 7, bits 1 to 5 on port 4.
    static std::uint8_t RowBits(int row) { return static_cast<std::uint8_t>(row << 6 & 0xFF); }
    void SelectRow(int row, std::uint8_t mode) {
        link_.Levels(0, static_cast<std::uint8_t>(RowBits(row) | mode));
        link_.Levels(1, static_cast<std::uint8_t>(row >> 2 & 7));
    }
    void Column(int column) {
        link_.Levels(3, static_cast<std::uint8_t>((column & 1) << 7));
        link_.Levels(4, static_cast<std::uint8_t>(column >> 1 & 0x1F));
    }

    void BeginRead() override {
        Init();
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x02);
    }
    std::uint8_t ReadCell(const CellByte& cell) override {
        SelectRow(cell.row, 0x02);
        const std::uint8_t row = RowBits(cell.row);
        WriteSetup();
        Column(cell.column);
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x22));
        ReadSetup();
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x2A));
        const std::uint8_t data = link_.ReadData();
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x02));
        return data;
    }
    void EndRead() override {
        WriteSetup();
        link_.LedOff();
        ResetLevels();
        Release();
    }
    void WriteCell(const CellByte& cell, std::uint8_t data) override {
        SelectRow(cell.row, 0x06);
        const std::uint8_t row = RowBits(cell.row);
        WriteSetup();
        Column(cell.column);
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x26));
        link_.WriteData(data);
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x2E));
        link_.Delay(10);
        link_.Levels(0, static_cast<std::uint8_t>(row | 0x06));
        ReadSetup();
    }
};

}  // namespace

std::vector<CellByte> Mx12Cells() {
    std::vector<CellByte> cells;
    for (int r = 0; r <= 16; ++r) {
        for (int c = 0; c < 44; ++c) {
            CellByte cell{.row = r, .column = c, .bits = kNoBits, .fill = 0x00};
            for (int k = 0; k < (r == 16 ? 4 : 8); ++k)
                cell.bits[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(44 * (8 * r + k) + c);
            if (c == 0) cell.progress = 352 * r;
            cells.push_back(cell);
        }
    }
    for (int r = 17; r <= 26; ++r) {
        CellByte cell{.row = r, .column = 44, .bits = kNoBits, .fill = 0x00};
        for (int k = 0; k < 4; ++k)
            cell.bits[static_cast<std::size_t>(2 * k)] = static_cast<std::int16_t>(5808 + 4 * (r - 17) + k);
        cells.push_back(cell);
    }
    for (int r = 29; r <= 31; ++r) {
        CellByte cell{.row = r, .column = 63, .bits = kNoBits};
        for (int k = 0; k < 8; ++k)
            cell.bits[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(5849 + 8 * (r - 29) + k);
        cells.push_back(cell);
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
