// The cells of a chip in a programmer's socket, stored as the chip holds them: by column code, row
// code and data bit, whatever fuse numbers a file gives them. One family's geometry says which
// cells exist and which fuse of the layout its logic reads each one as; every programmer model
// addresses the same cells through its own pin map.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "pld/device.h"
#include "pld/fuse_map.h"

namespace orvex::hardware {

enum class CellFamily : std::uint8_t { LogicArray561, LogicArray563, Mx12, Mx6, Vx5312, Vx5416, Vx5420 };

struct CellBit {
    std::uint8_t column;
    std::uint8_t row;
    std::uint8_t bit;
    std::uint16_t fuse;  // in the layout the chip's logic reads
    bool inverted;       // stored as the opposite of the fuse (erased reads as 0)
};

struct CellAddress {
    std::uint8_t column;
    std::uint8_t row;
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

struct CellGeometry {
    CellFamily family;
    pld::LayoutId logicLayout;
    int columnCodes;  // column codes 0 .. columnCodes - 1
    int rowCodes;
    std::vector<CellBit> bits;
    // The cell whose programming secures the chip, and the data bit that must be low for it; a
    // family that secures by another pin has none.
    std::optional<CellAddress> securityCell;
    int securityBit = 0;
    // The security cell reads its bit low until the chip is secured (the VX parts).
    bool securityReadsLow = false;
};

// The geometry of the chip that a device is built as (TERV461 as TERV561, TERV26MX12 and
// TERV24NK12 as TERV26MX12L); nullptr for a device that has no cell model.
const CellGeometry* GeometryOf(std::string_view deviceName);

class CellArray {
  public:
    explicit CellArray(const CellGeometry& geometry);

    const CellGeometry& Geometry() const { return *geometry_; }
    // The eight data bits of a cell, absent bits as 1.
    std::uint8_t Read(CellAddress address) const;
    // Clears the present bits that `clear` has set.
    void Clear(CellAddress address, std::uint8_t clear);
    std::uint8_t Present(CellAddress address) const { return present_[Index(address)]; }
    bool Bit(const CellBit& bit) const;
    void SetAll(bool value);
    // Sets or clears one present bit, whatever it held.
    void Force(CellAddress address, int bit, bool value);
    // The chip's contents as its logic reads them.
    pld::FuseMap Fuses() const;
    // Raw storage for the chip file: one byte per cell.
    std::span<const std::uint8_t> Raw() const { return values_; }
    [[nodiscard]] bool LoadRaw(std::span<const std::uint8_t> raw);

  private:
    std::size_t Index(CellAddress a) const { return std::size_t(a.column) * geometry_->rowCodes + a.row; }

    const CellGeometry* geometry_;
    std::vector<std::uint8_t> values_;
    std::vector<std::uint8_t> present_;
};

}  // namespace orvex::hardware
