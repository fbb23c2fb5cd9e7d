/*
 * Builds the pieces of the reducer's input as strings. Groupings and InputDeclarations depend on
 * the design and utilization alone, while DeclareOutput appends to the shared outputs_ text and
 * remembers the names in declared_. OutputEnableDefaults returns equations but also declares their
 * outputs, so it has to run before OutputDeclarations is read. The numbers from GroupOf refer to
 * the groups that Groupings writes, so both must change together for a layout.
 */
#include "compiler/translate/eqn_file.h"

#include <array>
#include <utility>
#include <vector>

namespace orvex::compiler {
namespace {

// "Q1.OE" gives "Q1"; a name without a dot is returned whole. The result points into the caller's
// text.
std::string_view BaseName(std::string_view name) {
    return name.substr(0, name.find('.'));
}

// The fuse pair that an LCC source word (W3, W4) sets; the VX5312 names its own sum A, the others B.
int SourceCode(pld::LayoutId id, std::string_view word) {
    const bool own5312 = id == pld::LayoutId::Vx5312;
    if (word == "SUMC") return 3;
    if (word == (own5312 ? "SUMA" : "SUMB")) return 1;
    if (word == (own5312 ? "SUMB" : "SUMA")) return 2;
    // Words that name none of the three sums, such as "REG", share this code and so compare equal
    // in PhaseMayFlip.
    return 0;
}

}  // namespace

std::string EqnWriter::Groupings() const {
    struct Budget {
        int group;
        int terms;
    };
    std::vector<Budget> budgets;
    // The division rounds down: 59 terms at 80 percent give 47. 8 terms at 10 percent give 0,
    // which is raised to 1.
    auto scaled = [&](int terms) {
        int budget = terms * utilization_ / 100;
        // A budget of 0 means no limit to the reducer: only a utilization of 0 may ask for that.
        return (budget == 0 && utilization_ > 0) ? 1 : budget;
    };
    // One-term groups are not scaled, so the utilization leaves them unchanged.
    auto singles = [&](int first, int last) {
        for (int g = first; g <= last; ++g)
            budgets.push_back({g, 1});
    };
    auto equal = [&](int first, int last, int terms) {
        for (int g = first; g <= last; ++g)
            budgets.push_back({g, scaled(terms)});
    };
    switch (design_.Layout().id) {
        case pld::LayoutId::Vx5420:
            singles(0, 4);
            equal(5, 6, 59);
            break;
        case pld::LayoutId::Vx5312:
            equal(0, 0, 79);
            singles(1, 4);
            break;
        case pld::LayoutId::Vx5416:
            equal(0, 0, 63);
            singles(1, 3);
            break;
        case pld::LayoutId::Terv14Mx6:
            equal(0, 7, 8);
            singles(8, 17);
            break;
        case pld::LayoutId::Terv26Mx6:
            equal(0, 7, 8);
            singles(8, 19);
            break;
        case pld::LayoutId::Terv24Nk12:
            equal(0, 9, 8);
            singles(10, 21);
            break;
        default: {
            // The ten output groups differ in size, with the largest in the middle: group 4 is
            // written as "4:0:16;" at 100 percent.
            constexpr std::array<int, 10> kTerms{8, 10, 12, 14, 16, 16, 14, 12, 10, 8};
            for (int g = 0; g < 10; ++g)
                budgets.push_back({g, scaled(kTerms[static_cast<std::size_t>(g)])});
            singles(10, design_.Layout().id == pld::LayoutId::Terv26W12BLPlus ? 22 : 21);
            break;
        }
    }
    std::string text = "Groupings";
    text += kLineEnd;
    for (const Budget& b : budgets) {
        text += std::to_string(b.group) + ":0:" + std::to_string(b.terms) + ";";
        text += kLineEnd;
    }
    return text;
}

std::string EqnWriter::InputDeclarations() const {
    std::string text = "Declarations";
    text += kLineEnd;
    // Slots are numbered from 1. A slot with both a pin and a cell name gives two declarations,
    // one with neither gives none.
    for (int i = 1; i <= kSlotCount; ++i) {
        const Slot& slot = design_.slots[static_cast<std::size_t>(i)];
        for (const std::string* name : {&slot.pinName, &slot.cellName}) {
            if (name->empty()) continue;
            text += *name + ",dir:input;";
            text += kLineEnd;
        }
    }
    return text;
}

bool EqnWriter::PhaseMayFlip(std::string_view name) const {
    if (!design_.IsVx() || name.find(".COM") == std::string_view::npos) return false;
    std::string_view base = BaseName(name);
    auto ref = design_.Lookup(base);
    if (!ref) return false;
    const Slot& slot = design_.slots[static_cast<std::size_t>(ref->slot)];
    // The name must be the slot's pin name; a cell name keeps its phase.
    if (slot.pinName != base) return false;
    const pld::LayoutId id = design_.Layout().id;
    const std::string_view w3 = slot.LccWord(2);
    const std::string_view w4 = slot.LccWord(3);
    // Equal codes mean that both words select the same source or that neither names a sum. "SUMC"
    // with "SUMB" gives 3 and 1 and goes on to the last test.
    if (SourceCode(id, w3) == SourceCode(id, w4)) return false;
    // The pin's sum feeds the register as well: a flipped phase would invert the register's input.
    return !(w3 == "REG" && (w4 == "SUMA" || w4 == "SUMB" || w4 == "SUMC"));
}

int EqnWriter::GroupOf(std::string_view name) const {
    const pld::Layout& layout = design_.Layout();
    std::string_view base = BaseName(name);
    if (design_.IsVx()) {
        // These names are compared whole, extension included, before the rules for cells apply.
        static constexpr std::array<std::pair<std::string_view, int>, 6> kSingle{
            {{"PCLKC", 0}, {"PCLKA", 1}, {"PCLKB", 2}, {"RTA", 3}, {"RTB", 4}, {"RT", 3}}};
        for (const auto& [global, group] : kSingle)
            if (name == global) return group;
        // The other VX layouts keep their remaining outputs in one group.
        if (layout.id != pld::LayoutId::Vx5420) return 0;
        for (std::string_view a : {"PRESETA", "RESETA", "PRELOADA", "UNLOADA"})
            if (name == a) return 5;
        for (std::string_view b : {"PRESETB", "RESETB", "PRELOADB", "UNLOADB"})
            if (name == b) return 6;
        auto ref = design_.Lookup(base);
        // Slots from 17 up belong to the second half; a name that is not found falls into group 5.
        return (ref && ref->slot >= 17) ? 6 : 5;
    }
    auto ref = design_.Lookup(base);
    const int s = ref ? ref->slot : 0;
    const int n = layout.pinCount;
    const bool oe = name.find(".OE") != std::string_view::npos;
    // Slots above the pin count are nodes and come after the pins' groups. With 20 pins on the
    // first layout, pin 19 gives group 0, its ".OE" 8, and slot 21 gives 16. With 24 pins in the
    // default case, pin 23 gives 0, its ".OE" 10, and slot 25 gives 20.
    switch (layout.id) {
        case pld::LayoutId::Terv14Mx6:
            return s > n ? s - 5 : oe ? 27 - s : n - 1 - s;
        case pld::LayoutId::Terv26Mx6:
            return s > n ? s - 7 : oe ? n + 7 - s : n - 2 - s;
        default:
            return s > n ? s - 5 : oe ? n + 9 - s : n - 1 - s;
    }
}

void EqnWriter::DeclareOutput(std::string_view name) {
    // The first declaration stands, so the reduce switch in force at that moment decides about
    // ",red:off" for good.
    if (declared_.contains(name)) return;
    declared_.emplace(name);
    outputs_ += name;
    outputs_ += ",dir:output";
    if (PhaseMayFlip(name)) outputs_ += ",pol:auto";
    outputs_ += ",group:" + std::to_string(GroupOf(name));
    outputs_ += reduce_ ? ";" : ",red:off;";
    outputs_ += kLineEnd;
}

std::string EqnWriter::OutputEnableDefaults() {
    std::string text;
    // All ".OE = 0;" lines come first, for slots with inputFlag, then the ".OE = 1;" lines for
    // slots with outputFlag. Slots without a pin name are passed over.
    for (bool high : {false, true}) {
        for (int i = 1; i <= kSlotCount; ++i) {
            const Slot& slot = design_.slots[static_cast<std::size_t>(i)];
            if (slot.pinName.empty() || (high ? !slot.outputFlag : !slot.inputFlag)) continue;
            text += slot.pinName + (high ? ".OE = 1;" : ".OE = 0;");
            text += kLineEnd;
            DeclareOutput(slot.pinName + ".OE");
        }
    }
    return text;
}

}  // namespace orvex::compiler
