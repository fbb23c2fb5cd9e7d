// The cell geometries of the chip families and the cell array that stores them.
#include "hardware/chip_cells.h"

#include <array>
#include <string>

#include "platform/core/ascii.h"

namespace orvex::hardware {
namespace {

// Input-row code of each row code of the TERV14MX6 (-1: no row has the code).
constexpr std::array<int, 38> kMx6RowOfCode{-1, 0,  2,  1,  3,  4,  32, 5,  33, 8,  28, 9,  29,
                                            12, 24, 13, 25, 16, 20, 17, 21, 18, 23, 19, 22, 14,
                                            27, 15, 26, 10, 31, 11, 30, 6,  35, 7,  34, 36};

// Builds for each chip family a list that ties a column code, row code and data bit to a fuse
// number, then keeps a chip's cells as bytes in that addressing. The maker functions fill the
// lists through one append helper, and GeometryOf builds them once and picks one by device code. A
// CellArray derives from its list a mask of the bits that exist, and walks the list again to turn
// cells into a fuse map.
void Add(CellGeometry& g, int column, int row, int bit, int fuse, bool inverted = false) {
    g.bits.push_back({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                      static_cast<std::uint8_t>(bit), static_cast<std::uint16_t>(fuse), inverted});
}

CellGeometry MakeMx12() {
    CellGeometry g{CellFamily::Mx12, pld::LayoutId::Terv26Mx12L, 32, 64, {}, CellAddress{27, 44}, 0};
    for (int column = 0; column < 16; ++column) {
        for (int row = 0; row < 44; ++row) {
            // The bit picks one of eight runs of 44 fuses: column 1, row 2, bit 3 is fuse 352 +
            // 132 + 2 = 486.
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
    // Column 27 is passed over because its row 44 is the security cell, which has no fuse number.
    Add(g, 28, 44, 0, 5848);
    for (int column = 29; column <= 31; ++column) {
        // Bit 7 comes first: fuse 5849 is bit 7 of column 29, fuse 5872 bit 0 of column 31.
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
            // Groups 0 to 7 run down columns 8 to 1, while groups 8 and 9 take columns 9 and 10.
            int column = group <= 7 ? 8 - group : group + 1;
            if (row < 36 && group <= 8) {
                // Bits run against the fuse order: group 1, row 2, bit 6 is fuse 288 + 2 + 36 =
                // 326, in column 7.
                for (int bit = 0; bit < 8; ++bit)
                    Add(g, column, code, bit, 288 * group + row + 36 * (7 - bit));
            } else if (row < 36) {
                Add(g, column, code, 1, 2592 + row);
                Add(g, column, code, 0, 2592 + row + 36);
            } else if (group <= 7) {
                // Row 36, reached by code 37, has just four fuses per group, on the odd bits: 2664
                // to 2695 over groups 0 to 7.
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
            // A skipped code does not advance the fuse column, so in the small part code 36 is
            // fuse column 28.
            if (!large && code >= 28 && code < 36) continue;
            for (int k = 0; k < terms; ++k)
                Add(g, section, code, k, row * (8 * section + k) + column);
            ++column;
        }
    }
    for (int section = 8; section <= 10; ++section) {
        // The 20 fuses behind the AND fuses are taken from the row's end backwards: in the large
        // part section 8 has 63 to 56, section 9 has 55 to 48 and section 10 has 47 to 44.
        int top = row - 1 - 8 * (section - 8);
        int width = section == 10 ? 4 : 8;
        for (int term = 0; term < 42; ++term) {
            for (int k = 0; k < width; ++k)
                Add(g, section, term, k, row * term + top - k);
        }
    }
    // Inverted, so that erased cells, which read 1, give 0 in these ten fuses. In the large part
    // they run from 2697 down to 2688, the first fuse after 42 rows of 64.
    for (int k = 0; k < 8; ++k)
        Add(g, 11, 43, k, arch - k, true);
    // Bits 0 and 1 share their cell with the security bit, bit 2, which has no entry in the list.
    Add(g, 11, 44, 0, arch - 8, true);
    Add(g, 11, 44, 1, arch - 9, true);
    for (int k = 0; k < 8; ++k) {
        Add(g, 12, 42, k, last - k);
        Add(g, 13, 42, k, last - 8 - k);
    }
    return g;
}

// VX5312: array A holds the first half of every 168-fuse row (sections 0-9 eight rows each, in the
// order 0, 1, 5, 2, 3, 4, 6..9, section 10 the rest), array B the second half under row codes from
// 128, with sections 11-21 on column codes 6..10, 5..0.
CellGeometry MakeVx5312() {
    CellGeometry g{CellFamily::Vx5312, pld::LayoutId::Vx5312, 16, 256, {}, CellAddress{2, 218}, 0, true};
    constexpr std::array<int, 10> kBlockSection{0, 1, 5, 2, 3, 4, 6, 7, 8, 9};
    constexpr std::array<int, 11> kBColumn{6, 7, 8, 9, 10, 5, 4, 3, 2, 1, 0};
    for (int f = 0; f < 13440; ++f) {
        int q = f / 168, c = f % 168;
        if (c < 84) {
            Add(g, kBlockSection[q / 8], c, q % 8, f);
            continue;
        }
        int j = c - 84;
        // The second half splits at 44: sections 11 to 15 take eight fuses each, section 16 four,
        // and sections 17 to 21 eight each with the bits reversed. Fuse 252 has q 1 and j 0, so it
        // lands in section 11: column 6, row 129, bit 0.
        int section = j < 44 ? 11 + j / 8 : 17 + (j - 44) / 8;
        int i = j < 44 ? j % 8 : (j - 44) % 8;
        int bit = section <= 15 ? i : section == 16 ? std::array<int, 4>{0, 1, 3, 2}[i] : 7 - i;
        Add(g, kBColumn[section - 11], 128 + q, bit, f);
    }
    for (int f = 13440; f < 13776; ++f)
        Add(g, 10, (f - 13440) % 84, (f - 13440) / 84, f);
    for (int k = 0; k < 4; ++k) {
        Add(g, 3, 128 + 85, k, 13776 + k);
        Add(g, 4, 128 + 85, k, 13780 + k);
    }
    constexpr std::array<int, 8> kOrderA{3, 0, 1, 2, 7, 4, 5, 6};  // pins 35, 32, 33, 34, 39, 36, 37, 38
    constexpr std::array<int, 8> kOrderB{1, 0, 2, 3, 5, 4, 6, 7};  // pins 33, 32, 34, 35, 37, 36, 38, 39
    for (int row = 85; row <= 89; ++row) {
        for (int section = 5; section <= 10; ++section) {
            int first = 8 * section + 48 * row + 9664;
            for (int k = 0; k < 8; ++k) {
                // A row adds 48, a multiple of 24, so the order depends on the section alone: 6
                // and 9 use kOrderA, 7 and 10 use kOrderB, 5 and 8 stay plain.
                int bit = (first - 13792) % 24 == 0 ? kOrderA[k] : (first - 13800) % 24 == 0 ? kOrderB[k] : k;
                Add(g, section, 128 + row, bit, first + k);
            }
        }
    }
    constexpr std::array<int, 8> kSignatureColumn{0, 1, 2, 3, 4, 6, 7, 8};
    for (int f = 14024; f < 14088; ++f)
        Add(g, kSignatureColumn[(f - 14024) / 8], 208, 7 - (f - 14024) % 8, f);
    return g;
}

// VX5420 through the adapter: blocks by pins 11 and 10, sections by pins 39, 7, 8, 9, rows on
// pins 32-38. Spare data pins of a cell have no cell behind them.
CellGeometry MakeVx5420() {
    CellGeometry g{CellFamily::Vx5420, pld::LayoutId::Vx5420, 32, 256, {}, CellAddress{16, 15}, 0, true};
    // Folds block, section and row into an address: the section's lowest bit becomes bit 7 of the
    // row code and the rest goes to the column. Section 5, row 70 of block 0 gives column 2 and
    // row code 6 + 64 + 128 = 198.
    auto cell = [&g](int block, int section, int row, std::array<int, 8> fuses, int pins) {
        int column = (section >> 1 & 1) | (section >> 2 & 1) << 1 | (section > 7) << 2;
        column |= block == 0 ? 0 : block <= 2 ? 8 : 16;
        // Blocks 1 and 2 share columns, as do 3 and 4, so bits 5 and 6 must keep them apart. That
        // works because block 1 stays below row 64 and block 3 below row 18.
        int code = (row & 31) | (block == 4 ? 1 : row >> 5 & 1) << 5;
        code |= (block == 2 || block == 4 ? 1 : row >= 64) << 6;
        code |= (section & 1) << 7;
        for (int k = 0; k < 8; ++k) {
            if ((pins >> k & 1) != 0) Add(g, column, code, k, fuses[k]);
        }
    };
    for (int s = 0; s < 16; ++s) {
        for (int r = 0; r < 124; ++r) {
            std::array<int, 8> f{};
            f[0] = s == 0 ? r : 1408 * s - 104 + r;
            // A full fuse row is 176 long: 124 here and 52 in blocks 1 and 2. A step of 124
            // follows a row without that second part, so section 0 starts at 0, 124, 248, 424.
            for (int k = 1; k < 8; ++k)
                f[k] = f[k - 1] + ((s == 0 && k <= 2) || (s == 15 && (k == 3 || k == 4)) ? 124 : 176);
            cell(0, s, r, f, s == 15 ? 0x1F : 0xFF);
        }
    }
    for (int block = 1; block <= 2; ++block) {
        for (int s = 0; s < 7; ++s) {
            for (int r = 0; r < 60; ++r) {
                std::array<int, 8> f{};
                // Block 1 runs down the fuse map, from 10756 at row 0 to 372 at row 59; block 2
                // runs up, from 10932 to 21316.
                f[0] = block == 1 ? 10756 + 8 * s - 176 * r : 10932 + 8 * s + 176 * r;
                for (int k = 1; k < 8; ++k)
                    f[k] = f[0] + k;
                cell(block, s, r, f, s == 6 ? 0x0F : 0xFF);
            }
        }
    }
    for (int r = 0; r < 18; ++r) {
        if (r == 15) continue;  // the security cell
        std::array<int, 8> f{};
        // Rows 0 to 11 hold two fuses each from 21751, rows 12 to 14 hold 21740 to 21750, and rows
        // 16 and 17 hold 22087 to 22102.
        f[0] = r < 12 ? 21751 + 2 * r : r < 16 ? 21692 + 4 * r : 21959 + 8 * r;
        for (int k = 1; k < 8; ++k)
            f[k] = f[0] + k;
        cell(3, 0, r, f, r < 12 ? 0x03 : r == 14 ? 0x07 : r < 15 ? 0x0F : 0xFF);
    }
    for (int s = 0; s < 2; ++s) {
        for (int r = 0; r < 24; ++r) {
            std::array<int, 8> f{};
            f[0] = 21775 + 8 * s + 13 * r;
            for (int k = 1; k < 8; ++k)
                f[k] = f[0] + k;
            cell(4, s, r, f, s == 1 ? 0x1F : 0xFF);
        }
    }
    return g;
}

// VX5416 through the adapter: kind A sections on pin 7 low, kinds B and C on pin 7 high, told
// apart by pin 38; rows on pins 32-38.
CellGeometry MakeVx5416() {
    CellGeometry g{
        CellFamily::Vx5416, pld::LayoutId::Vx5416, 32, 128, {}, CellAddress{1 | 0 << 1, 69 | 64}, 4, true};
    for (int s = 0; s <= 21; ++s) {
        int first = 0, last = 0;
        if (s <= 8) {
            last = 75;
        } else if (s <= 15) {
            last = 63;
        } else {
            first = s == 16 ? 64 : 65;
            last = s == 16 ? 69 : s == 21 ? 67 : 68;
        }
        for (int r = first; r <= last; ++r) {
            int a = s <= 8 ? (s == 8 ? 76 : 126) : 1;
            std::array<int, 8> f{};
            if (s <= 8) {
                f[0] = 1008 * s + r;
            } else if (s <= 15) {
                // Sections 9 and 10 start two fuses late because fuses 76 and 77 of each 126-fuse
                // row are placed inside section 10 below.
                f[0] = 126 * r + 8 * (s - 9) + 76 + (s <= 10 ? 2 : 0);
            } else if (s == 16 && r == 64) {
                f[0] = 8479;
            } else if (s == 16 && r == 69) {
                f[0] = 8296;
            } else {
                f[0] = s == 21 ? 8 * (r - 65) + 8299 : 8 * (r - 65) + 32 * (s - 16) + 8323;
            }
            for (int k = 1; k < 8; ++k)
                f[k] = f[k - 1] + a;
            if (s == 16 && r == 69) f[3] = 8487;
            if (s == 20 && r == 68) {
                // Counting on would reach 8479 to 8482, which section 16 holds at row 64, so the
                // upper four bits take 8292 to 8295.
                for (int k = 4; k < 8; ++k)
                    f[k] = 8288 + k;
            }
            // In row 0 bits 0 to 7 become fuses 86 to 89, 76, 77, 90 and 91.
            if (s == 10) {
                f[6] = f[3] + a;
                f[7] = f[6] + a;
                f[4] = f[0] - 10 * a;
                f[5] = f[4] + a;
            }
            struct Swap {
                int s, r, x, y;
            };
            // Each entry exchanges the fuses of bits x and y in one cell. This has to follow the
            // filling above, where each number is computed from the one before it.
            constexpr std::array<Swap, 10> kSwaps{{{16, 66, 3, 4},
                                                   {16, 68, 0, 1},
                                                   {17, 65, 5, 6},
                                                   {17, 67, 2, 3},
                                                   {18, 66, 4, 5},
                                                   {18, 68, 1, 2},
                                                   {19, 65, 6, 7},
                                                   {19, 67, 3, 4},
                                                   {20, 65, 0, 1},
                                                   {20, 66, 5, 6}}};
            for (const Swap& swap : kSwaps) {
                if (swap.s == s && swap.r == r) std::swap(f[swap.x], f[swap.y]);
            }
            if (s == 20 && r == 68) std::swap(f[2], f[3]);
            // This line and the next exchange fuses 8386 and 8387 between two cells. Changing one
            // alone would give one fuse two cells and the other none.
            if (s == 17 && r == 68) f[7] += 1;
            if (s == 18 && r == 65) f[0] -= 1;
            int pins = s == 15 ? 0x03 : s == 8 ? 0x07 : (s == 16 && r == 69) ? 0x0F : 0xFF;
            // Sections 0 to 8 use the even columns. Sections 9 to 15 and 16 to 21 share odd ones
            // and differ in bit 6 of the row code.
            int column = s <= 8 ? s << 1 : s <= 15 ? 1 | (s - 9) << 1 : 1 | (s - 16) << 1;
            int code = s <= 15 ? r : r == 64 ? 127 : 64 | (r - 64);
            for (int k = 0; k < 8; ++k) {
                if ((pins >> k & 1) != 0) Add(g, column, code, k, f[k]);
            }
        }
    }
    return g;
}

}  // namespace

// Matches on the code of the device found, not on the name passed in. The result is null both for
// an unknown device and for a known one without an entry. The geometries are static, so a
// CellArray can keep the pointer.
const CellGeometry* GeometryOf(std::string_view deviceName) {
    static const CellGeometry mx12 = MakeMx12();
    static const CellGeometry mx6 = MakeMx6();
    static const CellGeometry array561 = MakeLogicArray(false);
    static const CellGeometry array563 = MakeLogicArray(true);
    static const CellGeometry vx5312 = MakeVx5312();
    static const CellGeometry vx5416 = MakeVx5416();
    static const CellGeometry vx5420 = MakeVx5420();
    // The device codes of the table, and the cells of each family.
    struct Family {
        std::string_view code;
        const CellGeometry* geometry;
    };
    static const std::array<Family, 11> kFamilies{{
        {"26MX12", &mx12},
        {"26MX12L", &mx12},
        {"24NK12", &mx12},
        {"14MX6", &mx6},
        {"461", &array561},
        {"561", &array561},
        {"463", &array563},
        {"563", &array563},
        {"5312", &vx5312},
        {"5416", &vx5416},
        {"5420", &vx5420},
    }};
    const pld::Device* device = pld::FindDevice(deviceName);
    if (device == nullptr) return nullptr;
    for (const Family& family : kFamilies)
        if (platform::SameIgnoringCase(device->code, family.code)) return family.geometry;
    return nullptr;
}

// Keeps a pointer to the geometry, which must outlive the array. Cells start erased, as ones.
// Several list entries can share a cell, so their bits are ORed into its mask. values_ must stay
// declared before present_, which takes its size.
CellArray::CellArray(const CellGeometry& geometry)
    : geometry_(&geometry),
      values_(std::size_t(geometry.columnCodes) * geometry.rowCodes, 0xFF),
      present_(values_.size(), 0) {
    for (const CellBit& bit : geometry.bits)
        present_[Index({bit.column, bit.row})] |= std::uint8_t(1u << bit.bit);
}

// With present bits 0x0F and a stored 0x05 the result is 0xF5. An address out of range reads 0xFF,
// like an erased cell.
std::uint8_t CellArray::Read(CellAddress address) const {
    if (address.column >= geometry_->columnCodes || address.row >= geometry_->rowCodes) return 0xFF;
    std::size_t i = Index(address);
    return static_cast<std::uint8_t>((values_[i] & present_[i]) | ~present_[i]);
}

// Can only turn ones into zeros, so repeating a call changes nothing more.
void CellArray::Clear(CellAddress address, std::uint8_t clear) {
    if (address.column >= geometry_->columnCodes || address.row >= geometry_->rowCodes) return;
    std::size_t i = Index(address);
    values_[i] = static_cast<std::uint8_t>(values_[i] & ~(clear & present_[i]));
}

// Unlike Clear, this can bring a bit back to 1. An absent bit gives an empty mask and nothing
// changes.
void CellArray::Force(CellAddress address, int bit, bool value) {
    if (address.column >= geometry_->columnCodes || address.row >= geometry_->rowCodes) return;
    std::size_t i = Index(address);
    auto mask = static_cast<std::uint8_t>((1u << bit) & present_[i]);
    values_[i] = static_cast<std::uint8_t>(value ? values_[i] | mask : values_[i] & ~mask);
}

bool CellArray::Bit(const CellBit& bit) const {
    return (Read({bit.column, bit.row}) & (1u << bit.bit)) != 0;
}

// Absent bits are stored as 0 either way, yet Read still returns them as 1.
void CellArray::SetAll(bool value) {
    for (std::size_t i = 0; i < values_.size(); ++i)
        values_[i] = value ? present_[i] : 0;
}

// An erased cell gives fuse 1, or 0 where the entry is inverted.
pld::FuseMap CellArray::Fuses() const {
    pld::FuseMap fuses(pld::LayoutOf(geometry_->logicLayout).fuseCount);
    for (const CellBit& bit : geometry_->bits)
        fuses.Set(bit.fuse, Bit(bit) != bit.inverted);
    return fuses;
}

// A wrong size is refused before any cell changes; bits the chip does not have are dropped.
bool CellArray::LoadRaw(std::span<const std::uint8_t> raw) {
    if (raw.size() != values_.size()) return false;
    for (std::size_t i = 0; i < raw.size(); ++i)
        values_[i] = raw[i] & present_[i];
    return true;
}

}  // namespace orvex::hardware
