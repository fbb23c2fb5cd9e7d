// The VX5420: 16 AND row addresses of 124 columns, two OR planes of seven row addresses, and the
// macrocell, input, global and signature cells in the cell area. Its image is in JEDEC order.
#include <memory>

#include "takto/engine/driver.h"

namespace orvex::takto {
namespace {

constexpr int kOrPlane = 0x20;
constexpr int kCellArea = 0x40;

class Vx5420Driver final : public Driver {
  public:
    Vx5420Driver(Link& link, const Voltages& v) : Driver(link, v, DriverFamily::Vx5420) {
        cells_ = Vx5420Cells();
    }

    void Erase() override {
        Init();
        link_.Levels(0, 0x00);
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x00);
        for (int i = 0; i < 300; ++i)
            link_.Levels(0, 0x08);
        link_.Levels(0, 0x00);
        Release();
    }

    void WriteAll() override {
        Init();
        link_.Levels(0, 0x00);
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x04);
        for (int i = 0; i < 299; ++i)
            link_.Levels(0, 0x0C);
        link_.Levels(0, 0x04);
        Release();
    }

    void Secure() override {
        Init();
        link_.Levels(0, 0x00);
        link_.Levels(2, 0x00);
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x06);
        WriteCell(CellByte{.row = 0, .column = 15, .area = kCellArea}, 0xFE);
        ReadSetup();
        Release();
    }

    Image Load() override {
        link_.LedOn();
        start_ = link_.console().Cursor();
        Image image(image_bytes_);
        Init();
        link_.Levels(0, 0x00);
        link_.Levels(2, 0x00);
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x02);
        link_.Levels(2, 0x00);
        ReadAll(image);
        link_.Flash();
        ReadSetup();
        link_.LedOff();
        Release();
        return image;
    }

    void Program(const Image& image) override {
        link_.LedOn();
        Erase();
        WriteAll();
        Erase();
        Init();
        link_.Levels(0, 0x00);
        link_.Levels(2, 0x00);
        link_.Voltage(1, volts_.vhh1);
        link_.Levels(0, 0x06);
        WriteEvery(image);
        link_.Flash();
        WriteSetup();
        link_.LedOff();
        Release();
    }

    // Rings once for every differing byte and names the last difference.
    int Verify(const Image& expected) override {
        const Image device = Load();
        int result = 0;
        for (std::size_t k = 0; k < device.Bytes(); ++k) {
            const auto diff = static_cast<std::uint8_t>(device.Byte(k) ^ expected.Byte(k));
            if (diff == 0) continue;
            link_.console().Print("\a");
            int bit = 0;
            while ((diff >> bit & 1) == 0)
                ++bit;
            result = 10000 + static_cast<int>(8 * k) + bit;
        }
        link_.LedOff();
        return result;
    }

  private:
    void ReadSetup() {
        link_.Directions(0, 0x3F);
        link_.Directions(1, 0x00);
        link_.Directions(2, 0x77);
        link_.Directions(3, 0x00);
        link_.Directions(4, 0x00);
    }
    void WriteSetup() {
        link_.Directions(0, 0x3F);
        link_.Directions(1, 0xFF);
        link_.Directions(2, 0x77);
        link_.Directions(3, 0x00);
        link_.Directions(4, 0x00);
    }
    void Init() {
        link_.Ground(20);
        link_.Voltage(40, volts_.vccHigh);
        ReadSetup();
        link_.Levels(0, 0x00);
        WriteSetup();
    }
    void Release() {
        link_.Voltage(1, 0);
        link_.Voltage(40, 0);
        link_.OpenGrounds();
    }

    // The column and row bit 0 on port 1, row bits 1 to 3 and the area on port 2, latched by the
    // strobe on port 2 bit 4.
    std::uint8_t Address(const CellByte& cell) {
        const auto port1 = static_cast<std::uint8_t>(cell.column | (cell.row & 1) << 7);
        const auto port2 = static_cast<std::uint8_t>((cell.row >> 1 & 7) | cell.area);
        WriteSetup();
        link_.Levels(1, port1);
        link_.Levels(2, port2);
        link_.Levels(2, static_cast<std::uint8_t>(port2 | 0x10));
        return port2;
    }

    void BeginRead() override {}
    std::uint8_t ReadCell(const CellByte& cell) override {
        const std::uint8_t port2 = Address(cell);
        ReadSetup();
        link_.Levels(0, 0x0A);
        const std::uint8_t data = link_.ReadPort(1);
        link_.Levels(0, 0x02);
        link_.Levels(2, port2);
        return data;
    }
    void EndRead() override {}
    void WriteCell(const CellByte& cell, std::uint8_t data) override {
        const std::uint8_t port2 = Address(cell);
        link_.Levels(1, data);
        for (int i = 0; i < 300; ++i)
            link_.Levels(0, 0x0E);
        link_.Levels(0, 0x06);
        link_.Levels(2, port2);
        ReadSetup();
    }
};

std::int16_t Bit(int n) {
    return static_cast<std::int16_t>(n);
}

CellByte Byte(int row, int column, int area, int fill = 0xFF) {
    return CellByte{
        .row = row, .column = column, .area = area, .bits = kNoBits, .fill = static_cast<std::uint8_t>(fill)};
}

}  // namespace

std::vector<CellByte> Vx5420Cells() {
    std::vector<CellByte> cells;
    for (int r = 0; r < 16; ++r) {
        for (int j = 0; j < 124; ++j) {
            CellByte cell = Byte(r, j, 0, 0x00);
            for (int k = 0; k < (r == 15 ? 5 : 8); ++k) {
                int bit = 1304 + 1408 * (r - 1) + 176 * k + j;
                if (r == 0) bit = k < 2 ? 124 * k + j : 248 + 176 * (k - 2) + j;
                if (r == 15) bit = k < 2 ? 21016 + 176 * k + j : 21368 + 124 * (k - 2) + j;
                cell.bits[static_cast<std::size_t>(k)] = Bit(bit);
            }
            cells.push_back(cell);
        }
    }
    // Both OR planes, with row address 6 for the four columns 172 to 175 of every row.
    for (int i = 0; i <= 6; ++i) {
        for (int j = 0; j < 60; ++j) {
            CellByte cell = Byte(i, j, kOrPlane);
            for (int k = 0; k < (i == 6 ? 4 : 8); ++k)
                cell.bits[static_cast<std::size_t>(k)] = Bit(10756 + 8 * i - 176 * j + k);
            cells.push_back(cell);
        }
    }
    for (int i = 0; i <= 6; ++i) {
        for (int r = 0; r < 60; ++r) {
            CellByte cell = Byte(i, 64 + r, kOrPlane);
            for (int k = 0; k < (i == 6 ? 4 : 8); ++k)
                cell.bits[static_cast<std::size_t>(k)] = Bit(10932 + 8 * i + 176 * r + k);
            cells.push_back(cell);
        }
    }
    for (int r = 0; r < 24; ++r) {
        for (int s = 0; s <= 1; ++s) {
            CellByte cell = Byte(s, 96 + r, kCellArea);
            for (int k = 0; k < (s == 1 ? 5 : 8); ++k)
                cell.bits[static_cast<std::size_t>(k)] = Bit(21775 + 13 * r + 8 * s + k);
            cells.push_back(cell);
        }
    }
    for (int i = 0; i < 12; ++i) {
        CellByte cell = Byte(0, i, kCellArea);
        for (int k = 0; k < 2; ++k)
            cell.bits[static_cast<std::size_t>(k)] = Bit(21751 + 2 * i + k);
        cells.push_back(cell);
    }
    for (int c = 12; c <= 14; ++c) {
        CellByte cell = Byte(0, c, kCellArea);
        for (int k = 0; k < (c == 14 ? 3 : 4); ++k)
            cell.bits[static_cast<std::size_t>(k)] = Bit(21692 + 4 * c + k);
        cells.push_back(cell);
    }
    for (int c = 16; c <= 17; ++c) {
        CellByte cell = Byte(0, c, kCellArea);
        for (int k = 0; k < 8; ++k)
            cell.bits[static_cast<std::size_t>(k)] = Bit(21959 + 8 * c + k);
        cells.push_back(cell);
    }
    return cells;
}

std::unique_ptr<Driver> MakeVx5420Driver(Link& link, const Voltages& voltages) {
    return std::make_unique<Vx5420Driver>(link, voltages);
}

}  // namespace orvex::takto
