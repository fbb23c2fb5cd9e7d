// The TERV14MX6: ten term groups of 36 input lines, a byte a line, and the macrocells on line 37.
// Its image is in JEDEC order; a fuse is programmed by a high data pin, so bytes go out inverted.
#include <memory>

#include "takto/engine/driver.h"

namespace orvex::takto {
namespace {

constexpr std::array<int, 10> kGroupAddress{8, 7, 6, 5, 4, 3, 2, 1, 9, 10};
constexpr std::array<int, 36> kLineAddress{1,  3,  2,  4,  5,  7,  33, 35, 9,  11, 29, 31,
                                           13, 15, 25, 27, 17, 19, 21, 23, 18, 20, 24, 22,
                                           14, 16, 28, 26, 10, 12, 32, 30, 6,  8,  36, 34};
constexpr int kMacroLine = 37;
constexpr int kMacroColumn = 36;  // the column of the macrocell bytes in the map

class Mx6Driver final : public Driver {
  public:
    Mx6Driver(Link& link, const Voltages& v) : Driver(link, v, DriverFamily::Mx6) { cells_ = Mx6Cells(); }

    void Erase() override { EraseCount(300); }

    void WriteAll() override {
        Init();
        link_.Levels(0, 0x04);
        link_.Levels(3, 0x00);
        link_.Levels(0, 0x04);
        link_.Levels(4, 0xFF);
        link_.Levels(3, 0x80);
        RampPin4();
        for (int i = 0; i < 300; ++i)
            link_.Levels(0, 0x0C);
        link_.Voltage(4, 0);
        link_.Levels(0, 0x04);
        PowerOff();
    }

    void Secure() override {
        Init();
        link_.Levels(0, 0x06);
        link_.Levels(3, 0x00);
        link_.Levels(0, 0x06);
        link_.Levels(4, 0x00);
        link_.Levels(3, 0x40);
        link_.Voltage(9, 15000);
        RampPin4();
        for (int i = 0; i < 900; ++i)
            link_.Voltage(4, 15000);
        link_.Voltage(4, 0);
        link_.Voltage(9, 0);
        link_.Levels(2, 0x00);
        ReadSetup();
        Release();
        PowerOff();
    }

    Image Load() override {
        link_.LedOn();
        Image image = Driver::Load();
        link_.LedOff();
        return image;
    }

    void Program(const Image& image) override {
        start_ = link_.console().Cursor();
        link_.LedOn();
        EraseCount(300);
        WriteAll();
        EraseCount(30);
        Init();
        link_.Levels(0, 0x06);
        link_.Levels(3, 0x00);
        WriteEvery(image);
        Release();
        PowerOff();
        link_.LedOff();
    }

  private:
    void ReadSetup() {
        link_.Directions(0, 0xFF);
        link_.Directions(1, 0x01);
        link_.Directions(3, 0x40);
        link_.Directions(4, 0x00);
    }
    void WriteSetup() {
        link_.Directions(3, 0xC0);
        link_.Directions(4, 0x7F);
    }
    void Init() {
        link_.Ground(10);
        link_.Voltage(40, volts_.vccHigh);
        ReadSetup();
        link_.Voltage(1, volts_.vhh1);
        WriteSetup();
    }
    void Release() {
        for (int port = 0; port < 5; ++port)
            link_.Directions(port, 0xFF);
        for (int port = 0; port < 5; ++port)
            link_.Levels(port, 0x00);
        ReadSetup();
    }
    void PowerOff() {
        link_.Voltage(1, 0);
        link_.Voltage(40, 0);
        link_.OpenGrounds();
    }
    void RampPin4() {
        for (int mv = 5000; mv <= volts_.vhh2; mv += 1000)
            link_.Voltage(4, mv);
    }
    void EraseCount(int count) {
        Init();
        link_.Levels(0, 0x00);
        WriteSetup();
        link_.Levels(0, 0x00);
        link_.Levels(4, 0x00);
        link_.Levels(3, 0x00);
        link_.Voltage(31, 15000);
        ReadSetup();
        RampPin4();
        for (int i = 0; i < count; ++i)
            link_.Levels(0, 0x08);
        link_.Voltage(4, 0);
        link_.Levels(0, 0x00);
        link_.Voltage(31, 0);
        link_.Levels(3, 0x00);
        WriteSetup();
        link_.Voltage(1, 0);
        link_.Voltage(40, 0);
        link_.OpenGrounds();
    }

    static std::uint8_t Group(const CellByte& cell) {
        return static_cast<std::uint8_t>(kGroupAddress[static_cast<std::size_t>(cell.row)] << 4);
    }
    static int Line(const CellByte& cell) {
        return cell.column == kMacroColumn ? kMacroLine : kLineAddress[static_cast<std::size_t>(cell.column)];
    }

    void BeginRead() override {
        Init();
        link_.Levels(0, 0x02);
        link_.Levels(3, 0x00);
    }
    std::uint8_t ReadCell(const CellByte& cell) override {
        const int line = Line(cell);
        link_.Levels(0, static_cast<std::uint8_t>(Group(cell) | 0x02));
        WriteSetup();
        link_.WriteData(static_cast<std::uint8_t>(line));
        link_.WriteData(static_cast<std::uint8_t>(line), 0x40);
        ReadSetup();
        link_.Voltage(4, volts_.vhh2);
        // The array needs a moment to settle; the macrocells answer at once.
        if (cell.column != kMacroColumn) link_.Delay(1);
        link_.Levels(3, 0x00);
        const std::uint8_t data = link_.ReadData();
        link_.Voltage(4, 0);
        return data;
    }
    void EndRead() override {
        link_.Voltage(1, 0);
        link_.Voltage(40, 0);
        link_.OpenGrounds();
        Release();
    }
    void WriteCell(const CellByte& cell, std::uint8_t data) override {
        const int line = Line(cell);
        const auto inverted = static_cast<std::uint8_t>(~data);
        link_.Levels(0, static_cast<std::uint8_t>(Group(cell) | 0x06));
        WriteSetup();
        link_.WriteData(static_cast<std::uint8_t>(line));
        link_.WriteData(static_cast<std::uint8_t>(line), 0x40);
        link_.WriteData(inverted, 0x40);
        RampPin4();
        link_.WriteData(inverted, 0x00);
        link_.Levels(0, static_cast<std::uint8_t>(Group(cell) | 0x0E));
        link_.Delay(10);
        link_.Voltage(4, 0);
        link_.Levels(0, static_cast<std::uint8_t>(Group(cell) | 0x06));
        ReadSetup();
    }

  public:
    // The service item that reads one byte again and again until a key is pressed.
    void ReadOneAddress(int group, int line) {
        link_.LedOn();
        Init();
        Console& console = link_.console();
        while (!console.KeyPressed() && link_.Answering()) {
            link_.Levels(
                0, static_cast<std::uint8_t>(kGroupAddress[static_cast<std::size_t>(group)] << 4 | 0x02));
            WriteSetup();
            link_.WriteData(static_cast<std::uint8_t>(kLineAddress[static_cast<std::size_t>(line)]));
            link_.WriteData(static_cast<std::uint8_t>(kLineAddress[static_cast<std::size_t>(line)]), 0x40);
            ReadSetup();
            RampPin4();
            link_.Levels(3, 0x00);
            static constexpr char kHex[] = "0123456789ABCDEF";
            const std::uint8_t data = link_.ReadData();
            link_.Voltage(4, 0);
            console.Print(std::string{' ', kHex[data >> 4], kHex[data & 15]});
        }
        link_.LedOff();
        link_.console().Print("\r\n");
        link_.OpenGrounds();
        link_.Voltage(40, 0);
        link_.Voltage(1, 0);
    }
};

}  // namespace

std::vector<CellByte> Mx6Cells() {
    std::vector<CellByte> cells;
    for (int g = 0; g <= 9; ++g) {
        for (int j = 0; j < 36; ++j) {
            CellByte cell{.row = g, .column = j, .bits = kNoBits, .rule = WriteRule::Always};
            if (g <= 8) {
                for (int b = 0; b < 8; ++b)
                    cell.bits[static_cast<std::size_t>(b)] =
                        static_cast<std::int16_t>(36 * (8 * g + 7 - b) + j);
            } else {
                cell.bits[1] = static_cast<std::int16_t>(36 * 72 + j);
                cell.bits[0] = static_cast<std::int16_t>(36 * 73 + j);
                cell.fill = 0xFC;
            }
            if (j == 0) cell.progress = 288 * g;
            cells.push_back(cell);
        }
    }
    for (int m = 0; m < 8; ++m) {
        CellByte cell{
            .row = m, .column = kMacroColumn, .bits = kNoBits, .fill = 0x00, .rule = WriteRule::Always};
        for (int k = 0; k < 4; ++k)
            cell.bits[static_cast<std::size_t>(1 + 2 * k)] = static_cast<std::int16_t>(2664 + 4 * m + k);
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
