// Equations of the cell pages; see cell_equations.h.
#include "documenter/design/cell_equations.h"

#include <array>
#include <string>

#include "documenter/design/equation_search.h"

namespace orvex::documenter {
namespace {

using Lines = std::optional<std::vector<std::string>>;

// The first of the suffixes that some name of the cell assigns.
Lines FirstOf(const DesignModel& model, const std::vector<std::string>& names,
              std::initializer_list<std::string_view> suffixes) {
    // The suffixes form the outer loop, so the order of suffixes outranks the order of names. With
    // the suffixes .D and .T, the pin's .D equation is found before the cell's .T equation,
    // although the cell name stands first.
    for (const std::string_view suffix : suffixes) {
        for (const std::string& name : names) {
            // An empty name would turn the search into one for the bare suffix, such as ".D".
            if (name.empty()) continue;
            if (Lines lines = EquationOf(model, name + std::string(suffix))) return lines;
        }
    }
    return std::nullopt;
}

// Source choices 2, 3, 4 name sums A, B, C; the plain choice stays with A.
int SumOfSource(std::uint8_t source) {
    return source >= 2 && source <= 4 ? source - 2 : 0;
}

}  // namespace

std::vector<EquationItem> LccEquations(const DesignModel& model, int cell) {
    const auto c = static_cast<std::size_t>(cell);
    // Pin 0 means that the cell drives no pin. Its name then stays empty and the searches pass
    // over it.
    const int pin = model.lccPinMap[c];
    const std::vector<std::string> names{model.lccNames[c],
                                         pin > 0 ? model.pinNames[static_cast<std::size_t>(pin)] : ""};
    std::array<Lines, 4> sums{
        FirstOf(model, names, {".D", ".T", ".J"}),
        FirstOf(model, names, {".K", ".AP"}),
        FirstOf(model, names, {".AR"}),
        FirstOf(model, names, {".OE", ".FB"}),
    };
    const std::uint8_t sumMode = model.cells.sumMode[c];
    // Sum modes 2 and 4 put the clock equation in sum D, the others in sum C. A .CLK equation
    // fills that sum only when its own suffixes found nothing.
    const std::size_t clockSum = (sumMode == 2 || sumMode == 4) ? 3 : 2;
    if (!sums[clockSum]) sums[clockSum] = FirstOf(model, names, {".CLK"});
    // .COM of the cell name goes to the sum of source 1, of the pin name to the sum of source 2.
    const std::array<std::size_t, 2> comSums{static_cast<std::size_t>(SumOfSource(model.cells.source1[c])),
                                             static_cast<std::size_t>(SumOfSource(model.cells.source2[c]))};
    // When both sources select the same sum, the cell name comes first and the pin's .COM finds
    // the sum filled. With source1 = 1 and source2 = 2 both indices are 0, so both compete for sum
    // A.
    for (std::size_t k = 0; k < 2; ++k) {
        if (!sums[comSums[k]] && !names[k].empty()) sums[comSums[k]] = EquationOf(model, names[k] + ".COM");
    }
    constexpr std::array<std::string_view, 4> kOwn{".SUMA", ".SUMB", ".SUMC", ".SUMD"};
    // The explicit .SUMA to .SUMD names come last and fill only sums that are still empty.
    for (std::size_t s = 0; s < 4; ++s) {
        if (!sums[s]) sums[s] = FirstOf(model, names, {kOwn[s]});
    }
    constexpr std::array<std::string_view, 4> kLabels{"Sum A:", "Sum B:", "Sum C:", "Sum D:"};
    std::vector<EquationItem> items;
    // A sum without an equation still gets its labelled item, so the result holds four items in
    // the order A to D.
    for (std::size_t s = 0; s < 4; ++s)
        items.push_back({.label = std::string(kLabels[s]), .lines = sums[s]});
    return items;
}

std::vector<EquationItem> TervCellEquations(const DesignModel& model, int pin) {
    const std::vector<std::string> names{model.pinNames[static_cast<std::size_t>(pin)]};
    // The empty suffix stands for an equation written to the bare pin name and is tried after .D
    // and .COM.
    Lines data = FirstOf(model, names, {".D", ".COM", ""});
    if (!data) data = FirstOf(model, names, {".SUMB"});
    return {{.label = "And A:", .lines = FirstOf(model, names, {".OE"})}, {.label = "Sum B:", .lines = data}};
}

std::vector<EquationItem> GlobalCellEquations(const DesignModel& model) {
    const bool vx5416 = model.device.deviceNumber == 3;
    // The heading item comes first, then one item for each name in the given order, even when the
    // design has no equation for it.
    auto cell = [&](std::string_view heading, std::initializer_list<std::string_view> names, bool newline) {
        std::vector<EquationItem> items{
            {.label = std::string(heading), .lines = {}, .newlineBefore = newline, .heading = true}};
        for (const std::string_view name : names)
            items.push_back({.label = "", .lines = EquationOf(model, name)});
        return items;
    };
    std::vector<EquationItem> items =
        vx5416 ? cell("Global Cell A", {"PCLKA", "RT", "PRESET", "RESET"}, false)
               : cell("Global Cell A", {"PCLKA", "RTA", "PRESETA", "RESETA"}, false);
    // Device 3 gets no second block, whatever its GLOBAL value is.
    if (model.globalMode == 2 && !vx5416) {
        const std::vector<EquationItem> b =
            cell("Global Cell B", {"PCLKB", "RTB", "PRESETB", "RESETB"}, true);
        items.insert(items.end(), b.begin(), b.end());
    }
    return items;
}

}  // namespace orvex::documenter
