// The cell geometries of the chip families and the cell array that stores them.
#include "hardware/chip_cells.h"

#include <array>
#include <string>

namespace orvex::hardware {
namespace {

// Input-row code of each row code of the TERV14MX6 (-1: no row has the code).
constexpr std::array<int, 38> kMx6RowOfCode{-1, 0,  2,  1,  3,  4,  32, 5,  33, 8,  28, 9,  29,
                                            12, 24, 13, 25, 16, 20, 17, 21, 18, 23, 19, 22, 14,
                                            27, 15, 26, 10, 31, 11, 30, 6,  35, 7,  34, 36};

void Add(CellGeometry& g, int column, int row, int bit, int fuse, bool inverted = false) {
    g.bits.push_back({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                      static_cast<std::uint8_t>(bit), static_cast<std::uint16_t>(fuse), inverted});
}

CellGeometry MakeMx12() {
    CellGeometry g{CellFamily::Mx12, pld::LayoutId::Terv26Mx12L, 32, 64, {}, CellAddress{27, 44}, 0};
    for (int column = 0; column < 16; ++column) {
        for (int row = 0; row < 44; ++row) {
            for (int bit = 0; bit < 8; ++bit)
                Add(g, column, row, bit, 352 * column + 44 * bit + row);
        }
    }
    for (int row = 0; row < 44; ++row) {
        for (int bit = 0; bit < 4; ++bit)
            Add(g, 16, row, bit, 5632 + 44 * bit + row);
    }
    for (int column = 17; column <= 26; ++column) {
        for (int bit = 0; bit < 8; bit += 2)
            Add(g, column, 44, bit, 5740 + 4 * column + bit / 2);
    }
    Add(g, 28, 44, 0, 5848);
    for (int column = 29; column <= 31; ++column) {
        for (int bit = 0; bit < 8; ++bit)
            Add(g, column, 63, bit, 5849 + 8 * (column - 29) + 7 - bit);
    }
    return g;
}

CellGeometry MakeMx6() {
    CellGeometry g{CellFamily::Mx6, pld::LayoutId::Terv14Mx6, 16, 64, {}, std::nullopt, 0};
    for (int code = 1; code < static_cast<int>(kMx6RowOfCode.size()); ++code) {
        int row = kMx6RowOfCode[code];
        for (int group = 0; group <= 9; ++group) {
            int column = group <= 7 ? 8 - group : group + 1;
            if (row < 36 && group <= 8) {
                for (int bit = 0; bit < 8; ++bit)
                    Add(g, column, code, bit, 288 * group + row + 36 * (7 - bit));
            } else if (row < 36) {
                Add(g, column, code, 1, 2592 + row);
                Add(g, column, code, 0, 2592 + row + 36);
            } else if (group <= 7) {
                for (int k = 0; k < 4; ++k)
                    Add(g, column, code, 1 + 2 * k, 2664 + 4 * group + k);
            }
        }
    }
    return g;
}

// The logic arrays in the larger layouts: `row` fuses per term, `andFuses` AND fuses, and the
// AND codes of a 20-pin part skipping 28..35.
CellGeometry MakeLogicArray(bool large) {
    int row = large ? 64 : 56;
    int last = large ? 2713 : 2377;  // last signature fuse
    int arch = large ? 2697 : 2361;  // first architecture fuse from the top
    CellGeometry g{large ? CellFamily::LogicArray563 : CellFamily::LogicArray561,
                   large ? pld::LayoutId::Terv563 : pld::LayoutId::Terv561,
                   16,
                   64,
                   {},
                   CellAddress{11, 44},
                   2};
    for (int section = 0; section <= 5; ++section) {
        int terms = section == 5 ? 2 : 8;
        int column = 0;
        for (int code = 0; code < 44; ++code) {
            if (!large && code >= 28 && code < 36) continue;
            for (int k = 0; k < terms; ++k)
                Add(g, section, code, k, row * (8 * section + k) + column);
            ++column;
        }
    }
    for (int section = 8; section <= 10; ++section) {
        int top = row - 1 - 8 * (section - 8);
        int width = section == 10 ? 4 : 8;
        for (int term = 0; term < 42; ++term) {
            for (int k = 0; k < width; ++k)
                Add(g, section, term, k, row * term + top - k);
        }
    }
    for (int k = 0; k < 8; ++k)
        Add(g, 11, 43, k, arch - k, true);
    Add(g, 11, 44, 0, arch - 8, true);
    Add(g, 11, 44, 1, arch - 9, true);
    for (int k = 0; k < 8; ++k) {
        Add(g, 12, 42, k, last - k);
        Add(g, 13, 42, k, last - 8 - k);
    }
    return g;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

}  // namespace

const CellGeometry* GeometryOf(std::string_view deviceName) {
    static const CellGeometry mx12 = MakeMx12();
    static const CellGeometry mx6 = MakeMx6();
    static const CellGeometry array561 = MakeLogicArray(false);
    static const CellGeometry array563 = MakeLogicArray(true);
    const pld::Device* device = pld::FindDevice(deviceName);
    if (device == nullptr) return nullptr;
    std::string_view code = device->code;
    if (SameText(code, "26MX12") || SameText(code, "26MX12L") || SameText(code, "24NK12")) return &mx12;
    if (SameText(code, "14MX6")) return &mx6;
    if (SameText(code, "461") || SameText(code, "561")) return &array561;
    if (SameText(code, "463") || SameText(code, "563")) return &array563;
    return nullptr;
}

CellArray::CellArray(const CellGeometry& geometry)
    : geometry_(&geometry),
      values_(std::size_t(geometry.columnCodes) * geometry.rowCodes, 0xFF),
      present_(values_.size(), 0) {
    for (const CellBit& bit : geometry.bits)
        present_[Index({bit.column, bit.row})] |= std::uint8_t(1u << bit.bit);
}

std::uint8_t CellArray::Read(CellAddress address) const {
    if (address.column >= geometry_->columnCodes || address.row >= geometry_->rowCodes) return 0xFF;
    std::size_t i = Index(address);
    return static_cast<std::uint8_t>((values_[i] & present_[i]) | ~present_[i]);
}

void CellArray::Clear(CellAddress address, std::uint8_t clear) {
    if (address.column >= geometry_->columnCodes || address.row >= geometry_->rowCodes) return;
    std::size_t i = Index(address);
    values_[i] = static_cast<std::uint8_t>(values_[i] & ~(clear & present_[i]));
}

bool CellArray::Bit(const CellBit& bit) const {
    return (Read({bit.column, bit.row}) & (1u << bit.bit)) != 0;
}

void CellArray::SetAll(bool value) {
    for (std::size_t i = 0; i < values_.size(); ++i)
        values_[i] = value ? present_[i] : 0;
}

pld::FuseMap CellArray::Fuses() const {
    pld::FuseMap fuses(pld::LayoutOf(geometry_->logicLayout).fuseCount);
    for (const CellBit& bit : geometry_->bits)
        fuses.Set(bit.fuse, Bit(bit) != bit.inverted);
    return fuses;
}

bool CellArray::LoadRaw(std::span<const std::uint8_t> raw) {
    if (raw.size() != values_.size()) return false;
    for (std::size_t i = 0; i < raw.size(); ++i)
        values_[i] = raw[i] & present_[i];
    return true;
}

}  // namespace orvex::hardware
