// The device drivers of TAKTO. Each family is a cell map, the bytes of the device in the order the
// driver walks them with the image bit behind every data bit, and the wire sequences that read and
// write one byte; load, program and verify all walk the same map.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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

class Driver {
  public:
    Driver(Link& link, const Voltages& voltages, DriverFamily family);
    virtual ~Driver() = default;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    DriverFamily Family() const { return family_; }
    int ImageBits() const { return Facts(family_).imageBits; }
    std::size_t ImageBytes() const { return image_bytes_; }
    const std::vector<CellByte>& Cells() const { return cells_; }

    virtual void Erase() = 0;
    virtual void WriteAll() = 0;
    virtual void Secure() = 0;
    virtual Image Load();
    // Erases as the family does, writes the image.
    virtual void Program(const Image& image) = 0;
    // 0 when the device holds the image, else 10000 + the family's number of the difference.
    virtual int Verify(const Image& expected);

    // One byte written as the walk writes it.
    void WriteOne(const CellByte& cell, std::uint8_t data) { WriteCell(cell, data); }

    // The byte programming sends for a cell.
    static std::uint8_t DataOf(const CellByte& cell, const Image& image);

  protected:
    virtual void BeginRead() = 0;
    virtual std::uint8_t ReadCell(const CellByte& cell) = 0;
    virtual void EndRead() = 0;
    virtual void WriteCell(const CellByte& cell, std::uint8_t data) = 0;

    // The walk of the map: every byte read into the image, or the image written.
    void ReadAll(Image& image);
    void WriteEvery(const Image& image);
    // The lowest differing bit of the first (or the last) differing byte, or -1.
    static int Difference(const Image& a, const Image& b, bool last);
    void Progress(const CellByte& cell);

    Link& link_;
    Voltages volts_;
    DriverFamily family_;
    std::size_t image_bytes_ = 0;
    std::vector<CellByte> cells_;
    CursorPosition start_;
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
