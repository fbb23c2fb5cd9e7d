// The letter menus before a translation: the TERV targets, the optimization targets and, for each
// target family, the other makers' parts, as tables of key, code, family and maker.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace orvex::tervutil {

enum class VariantChange { Keep, Clear, B, BPlus };

// A target by its plain DeviceCode; the device table gives its vector width and fuse count.
struct TargetRow {
    char key;
    std::string_view code;
    VariantChange flags;
};

struct SourceRow {
    char key;
    std::string_view code;
    std::string_view family;
    std::string_view maker;
};

enum class SourceMenuKind { Mx6, Pal16, Logic153, Logic463, Logic563, Mx12 };

struct SourceMenu {
    SourceMenuKind kind;
    bool wide;
    std::vector<std::string_view> lines;
    std::span<const SourceRow> rows;
};

std::span<const TargetRow> TargetMenuRows();
std::span<const TargetRow> OptimizationMenuRows();
const TargetRow* FindTarget(std::span<const TargetRow> rows, char key);

// The vector width and fuse count of a target.
struct TargetSize {
    std::size_t vectorWidth;
    std::size_t fuseCount;
};
TargetSize SizeOf(const TargetRow& row);
const SourceMenu& SourceMenuFor(std::string_view targetCode);
const SourceRow* FindSource(const SourceMenu& menu, char key);

}  // namespace orvex::tervutil
