/*
 * Turns the words of a design's declarations into fuse writes and pin flags. ConfigureDesign
 * starts a fresh fuse map, applies the options, then hands each slot's I/O and input words, the
 * logic control words and the global clock statements to the matching cell function. Each cell
 * function checks its words before its first write, and the first error ends the run with the
 * earlier writes still in the Configuration. Several words write nothing and rely on the value the
 * fresh map already holds, so the cell functions expect a map that came from pld::SelectionMap.
 */
#include "compiler/fit/configure.h"

#include <string>

namespace orvex::compiler::fit {
namespace {

using pld::FeedbackRule;

// The token is copied into the error, because callers pass views of temporaries such as
// std::to_string(pin).
FitError Error(int number, std::string_view token) {
    return FitError{number, std::string(token), 0, {}};
}

bool OneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (word == w) return true;
    }
    return false;
}

// Writes the values to consecutive fuses: first = c + 2 with two values sets c + 2 and c + 3.
void Put(pld::FuseMap& fuses, std::size_t first, std::initializer_list<bool> values) {
    for (bool value : values)
        fuses.Set(first++, value);
}

// A fuse of a VX I/O cell, counted from the cell's polarity fuse, and the value a mode gives it.
struct CellFuse {
    std::size_t offset;
    bool value;
};

// What each mode word of a VX I/O cell writes into the cell. The fuses after the polarity fuse
// choose combinatorial, latched or registered; the D modes need the fourth fuse of the larger cells.
// An IN mode makes the pin an input, an OUT mode other than OUT itself an output.
struct VxIocMode {
    std::string_view word;
    // Only the first writeCount entries count. DCOM has one write, and its unused second entry is
    // zeroed, which would name the polarity fuse at offset 0.
    std::array<CellFuse, 2> writes;
    std::size_t writeCount;
    bool fourFusesOnly = false;
    bool input = false;
    bool output = false;
};

// Modes of one kind, such as LAT, INLAT and OUTLAT, write the same fuses and differ only in the
// pin flags. The D modes leave some fuses as they are: DCOM writes only offset 3, and DLAT does
// not touch offset 1.
constexpr std::array<VxIocMode, 13> kVxIocModes{{
    {"IO", {{{1, false}, {2, false}}}, 2},
    {"INCOM", {{{1, false}, {2, false}}}, 2, false, true, false},
    {"OUTCOM", {{{1, false}, {2, false}}}, 2, false, false, true},
    {"LAT", {{{1, false}, {2, true}}}, 2},
    {"INLAT", {{{1, false}, {2, true}}}, 2, false, true, false},
    {"OUTLAT", {{{1, false}, {2, true}}}, 2, false, false, true},
    {"REG", {{{1, true}, {2, false}}}, 2},
    {"INREG", {{{1, true}, {2, false}}}, 2, false, true, false},
    {"OUTREG", {{{1, true}, {2, false}}}, 2, false, false, true},
    {"OUT", {{{1, true}, {2, true}}}, 2},
    {"DCOM", {{{3, true}}}, 1, true},
    {"DLAT", {{{2, true}, {3, true}}}, 2, true},
    {"DREG", {{{1, true}, {3, true}}}, 2, true},
}};

}  // namespace

// A layout without a TERV array and a pin without a macrocell both end as a pin number error.
// Types COM, OUTCOM and IN write no type fuse; IN differs from the other two only by the inputOnly
// flag.
std::optional<FitError> ConfigureTervIoc(const pld::Layout& layout, int pin, std::string_view polarity,
                                         std::string_view type, std::string_view feedback,
                                         Configuration& config) {
    const pld::TervArray* terv = layout.terv;
    const auto cell = terv ? pld::CellOfPin(*terv, pin) : std::nullopt;
    if (!cell) return Error(kBadPinNumber, std::to_string(pin));
    if (!OneOf(polarity, {"NEG", "POS"})) return Error(kBadIocWord, polarity);
    if (!OneOf(type, {"COM", "REG", "OUTCOM", "OUTREG", "IN"})) return Error(kBadIocWord, type);
    if (!OneOf(feedback, {"FEED_PIN", "FEED_OR", "FEED_REG"})) return Error(kBadIocWord, feedback);

    pld::FuseMap& fuses = config.fuses;
    const std::size_t c = pld::ConfigFuse(*terv, *cell);
    const bool neg = polarity == "NEG";
    const bool reg = type == "REG" || type == "OUTREG";
    config.flags[static_cast<std::size_t>(pin)].inputOnly = type == "IN";
    // The polarity and type fuses have opposite senses here: NEG and REG set them under Mx6 but
    // clear them under FourFuse and Mx12. POS and the non-registered types write nothing.
    switch (terv->feedback) {
        case FeedbackRule::Mx6:
            if (neg) fuses.Set(c, true);
            if (reg) fuses.Set(c + 1, true);
            // FEED_REG clears both c + 2 and c + 3, FEED_OR clears only c + 3, and FEED_PIN leaves
            // both alone.
            if (feedback == "FEED_REG") fuses.Set(c + 2, false);
            if (feedback != "FEED_PIN") fuses.Set(c + 3, false);
            break;
        case FeedbackRule::FourFuse:
            if (neg) fuses.Set(c, false);
            if (reg) fuses.Set(c + 1, false);
            // The feedback choice reads back the type fuse, so the type must be written first. REG
            // with FEED_PIN finds c + 1 cleared and sets c + 2, while REG with FEED_REG leaves c +
            // 2 alone.
            if (feedback == "FEED_PIN" && !fuses.Get(c + 1)) fuses.Set(c + 2, true);
            if (feedback == "FEED_OR") Put(fuses, c + 2, {true, true});
            if (feedback == "FEED_REG" && fuses.Get(c + 1)) fuses.Set(c + 2, true);
            break;
        case FeedbackRule::Mx12:
            // The feedback word has been checked by now but sets no fuse under this rule.
            if (neg) fuses.Set(c, false);
            if (reg) fuses.Set(c + 1, false);
            break;
    }
    return std::nullopt;
}

// At a cell base a, NEG with OUTREG writes 0 to a, 1 to a + 1 and 0 to a + 2, and raises the
// output flag.
std::optional<FitError> ConfigureVxIoc(const pld::Layout& layout, int pin, std::string_view polarity,
                                       std::string_view mode, Configuration& config) {
    const auto base = pld::IocBase(layout, pin);
    if (!base) return Error(kBadPinNumber, std::to_string(pin));
    if (!OneOf(polarity, {"POS", "NEG"})) return Error(kBadIocWord, polarity);
    const VxIocMode* row = nullptr;
    for (const VxIocMode& m : kVxIocModes) {
        if (m.word == mode) row = &m;
    }
    // The VX5312's I/O cell has three fuses: the D modes would reach into the next cell.
    const bool fourFuses = layout.vx->registerOffset != 0;
    if (!row || (row->fourFusesOnly && !fourFuses)) return Error(kBadIocWord, mode);
    const std::size_t a = *base;
    for (std::size_t k = 0; k < row->writeCount; ++k)
        config.fuses.Set(a + row->writes[k].offset, row->writes[k].value);
    config.fuses.Set(a, polarity == "POS");
    PinFlags& flags = config.flags[static_cast<std::size_t>(pin)];
    // Both flags are assigned even when false, so the latest mode decides and no earlier flag
    // survives.
    flags.input = row->input;
    flags.output = row->output;
    return std::nullopt;
}

// layout.vx may be null here; no group is found then, and the statement ends as a pin number
// error.
std::optional<FitError> ConfigureInc(const pld::Layout& layout, int pin, std::string_view word,
                                     Configuration& config) {
    const pld::InputCellGroup* group = nullptr;
    if (layout.vx) {
        for (const pld::InputCellGroup& g : layout.vx->inputCells) {
            if (pin >= g.firstPin && pin <= g.lastPin) group = &g;
        }
    }
    if (!group) return Error(kBadPinNumber, std::to_string(pin));
    if (!OneOf(word, {"COM", "REG", "LAT"})) return Error(kBadIocWord, word);
    // Each pin has two fuses, counted from pin 0 and not from the group's first pin: for pin 5,
    // REG sets base + 10 and LAT sets base + 11. COM writes nothing.
    if (word != "COM")
        config.fuses.Set(group->base + 2u * static_cast<unsigned>(pin) + (word == "REG" ? 0 : 1), true);
    return std::nullopt;
}

namespace {

// The third value is used for register types only; the output words leave it false.
struct LccWord {
    std::string_view word;
    bool first;
    bool second;
    bool third;
};

// D and DT, T and TD, and JK and JKD share their first two fuses and are told apart by the third
// alone, which ConfigureLcc writes to a separate place.
constexpr LccWord kRegisterTypes[] = {
    {"D", false, false, true},  {"DT", false, false, false}, {"DJK", false, true, false},
    {"T", true, false, true},   {"TD", true, false, false},  {"JK", true, true, true},
    {"JKD", true, true, false},
};
constexpr LccWord kOutputWords[] = {{"NEG", false, false, false},
                                    {"POS", false, true, false},
                                    {"SUMC", true, false, false},
                                    {"SUMD", true, true, false}};

const LccWord* Find(std::span<const LccWord> table, std::string_view word) {
    for (const LccWord& entry : table) {
        if (entry.word == word) return &entry;
    }
    return nullptr;
}

// W3 and W4: the register, the device's own sum, the other sum, or sum C.
std::optional<std::pair<bool, bool>> SumWord(const pld::Layout& layout, std::string_view word) {
    // SUMA and SUMB swap codes with the device: SUMA gives {false, true} on the VX5312 and {true,
    // false} elsewhere. REG and SUMC are the same on all layouts.
    const bool vx5312 = layout.id == pld::LayoutId::Vx5312;
    if (word == "REG") return std::pair{false, false};
    if (word == (vx5312 ? "SUMA" : "SUMB")) return std::pair{false, true};
    if (word == (vx5312 ? "SUMB" : "SUMA")) return std::pair{true, false};
    if (word == "SUMC") return std::pair{true, true};
    return std::nullopt;
}

}  // namespace

// All four words are resolved before the first write, so a bad fourth word leaves the cell
// untouched.
std::optional<FitError> ConfigureLcc(const pld::Layout& layout, int slot,
                                     const std::array<std::string_view, 4>& words, Configuration& config) {
    const auto base = pld::LccBase(layout, slot);
    if (!base) return Error(kBadPinNumber, std::to_string(slot));
    const std::size_t a = *base;
    const std::size_t r = layout.vx->registerOffset;
    const LccWord* type = Find(kRegisterTypes, words[0]);
    if (!type) return Error(kBadLccWord, words[0]);
    const LccWord* output = Find(kOutputWords, words[1]);
    if (!output) return Error(kBadLccWord, words[1]);
    const auto third = SumWord(layout, words[2]);
    if (!third) return Error(kBadLccWord, words[2]);
    const auto fourth = SumWord(layout, words[3]);
    if (!fourth) return Error(kBadLccWord, words[3]);

    pld::FuseMap& fuses = config.fuses;
    // The type and output pairs sit at a to a + 3, while the rest is counted from a - r. With r =
    // 0 the cell's fuses are a to a + 3, a + 8 to a + 11 and a + 16; a larger r moves the last two
    // sets down by r.
    Put(fuses, a, {type->first, type->second});
    fuses.Set(a - r + 16, type->third);
    Put(fuses, a + 2, {output->first, output->second});
    Put(fuses, a - r + 8, {third->first, third->second});
    Put(fuses, a - r + 10, {fourth->first, fourth->second});
    return std::nullopt;
}

std::optional<FitError> ConfigureGbc(const pld::Layout& layout, const GbcStatement& statement,
                                     std::size_t index, Configuration& config) {
    const pld::VxArray* vx = layout.vx;
    if (!vx) return Error(kNotOnThisDevice, "GBC");
    // The index counts statements, not groups, so a fourth statement is refused whichever group it
    // names.
    if (index >= 3) return Error(kBadGbcWord, statement.group);
    std::size_t g = vx->gbcBase;
    if (statement.group == "B") {
        g += vx->gbcGroupB;
    } else if (statement.group == "C" && vx->gbcGroupC) {
        g += *vx->gbcGroupC;
    } else if (statement.group != "A") {
        // Group C also ends here on a device without gbcGroupC, since the branch above needs both.
        return Error(kBadGbcWord, statement.group);
    }
    const bool vx5416 = layout.id == pld::LayoutId::Vx5416;
    struct Source {
        std::string_view word;
        std::array<bool, 3> fuses;
    };
    // "!" and "/" are two spellings of one inversion, and the third fuse is true for the plain
    // form. PCLKA, PCLKB and PCLKC share their patterns; the statement's group alone decides which
    // cell receives them.
    static constexpr Source kSources[] = {
        {"!CLK1", {false, false, false}}, {"/CLK1", {false, false, false}}, {"CLK1", {false, false, true}},
        {"!CLK2", {false, true, false}},  {"/CLK2", {false, true, false}},  {"CLK2", {false, true, true}},
        {"!PCLKA", {true, false, false}}, {"/PCLKA", {true, false, false}}, {"!PCLKB", {true, false, false}},
        {"/PCLKB", {true, false, false}}, {"!PCLKC", {true, false, false}}, {"/PCLKC", {true, false, false}},
        {"PCLKA", {true, false, true}},   {"PCLKB", {true, false, true}},   {"PCLKC", {true, false, true}},
    };
    const Source* source = nullptr;
    for (const Source& s : kSources) {
        if (s.word == statement.source) source = &s;
    }
    // The VX5416's group B cell has no clock fuse of its own: the fuse before its source is group A's.
    const bool clockFuse = statement.group != "C" && !(vx5416 && statement.group == "B");
    const bool clock1 = statement.clock == "CLK1";
    const bool clock2 = statement.clock == "CLK2";
    // The clock word is required only for groups A and B outside the VX5416. It is checked before
    // the source, so a statement with both wrong reports the clock.
    if (statement.group != "C" && !vx5416 && !clock1 && !clock2) return Error(kBadGbcWord, statement.clock);
    if (!source) return Error(kBadGbcWord, statement.source);
    // CLK1 clears the fuse and CLK2 sets it. On the VX5416, group A with another clock word keeps
    // the fuse as it was.
    if (clockFuse && (clock1 || clock2)) config.fuses.Set(g, clock2);
    Put(config.fuses, g + 1, {source->fuses[0], source->fuses[1], source->fuses[2]});
    return std::nullopt;
}

// Options are checked and written one at a time, so a refused option leaves the ones before it
// applied.
std::optional<FitError> ApplyOptions(const pld::Layout& layout, const DeviceOptions& options,
                                     Configuration& config) {
    const pld::TervArray* terv = layout.terv;
    struct Option {
        bool given;
        std::optional<std::uint16_t> fuse;
        std::string_view word;
    };
    const Option table[] = {
        {options.zeroPower, terv ? terv->zeroPowerFuse : std::nullopt, "ZERO_POWER"},
        {options.productTermClock, terv ? terv->clockSelectionFuse : std::nullopt, "P_TERM_CLK"},
        {options.invertedClock, terv ? terv->clockPolarityFuse : std::nullopt, "INVERTED_CLK"},
        {options.pullUp, terv ? terv->pullUpFuse : std::nullopt, "PULL_UP"},
    };
    for (const Option& option : table) {
        if (!option.given) continue;
        // Without a TERV array all four fuses are empty, so any option given there is an error.
        if (!option.fuse) return Error(kNotOnThisDevice, option.word);
        config.fuses.Set(*option.fuse, false);
    }
    // The compiler writes signatures into these devices only.
    const bool signature = layout.signature.characters != 0 && layout.id != pld::LayoutId::Vx5416;
    if (!signature) return std::nullopt;
    std::size_t fuse = layout.signature.firstFuse;
    for (unsigned char c : options.signature) {
        // Each character goes out highest bit first: "A" (65) writes 0, 1, 0, 0, 0, 0, 0, 1. Bits
        // past the layout's last fuse are dropped, and a short signature leaves the remaining
        // fuses unchanged.
        for (int bit = 7; bit >= 0; --bit, ++fuse) {
            if (fuse < layout.fuseCount) config.fuses.Set(fuse, ((c >> bit) & 1) != 0);
        }
    }
    return std::nullopt;
}

std::optional<FitError> ConfigureDesign(const Design& design, Configuration& config) {
    // Has to come before design.Layout(), and reports the keyword the design gave.
    if (!design.device) return Error(kNoDevice, design.keyword);
    const pld::Layout& layout = design.Layout();
    // Map and flags are both replaced, so nothing from an earlier run remains in a reused
    // Configuration.
    config.fuses = pld::SelectionMap(layout);
    config.flags = {};
    if (auto error = ApplyOptions(layout, design.options, config)) return error;
    for (int i = 1; i <= kSlotCount; ++i) {
        const Slot& slot = design.slots[static_cast<std::size_t>(i)];
        if (!slot.ioc.empty()) {
            const auto word = [&](std::size_t k) {
                // Guards against reading past the end of a statement with fewer words than its
                // cell takes; the cell function then judges the substitute like any other word.
                return k < slot.ioc.size() ? std::string_view(slot.ioc[k]) : "";
            };
            auto error = layout.terv ? ConfigureTervIoc(layout, i, word(0), word(1), word(2), config)
                                     : ConfigureVxIoc(layout, i, word(0), word(1), config);
            if (error) return error;
        }
        if (!slot.inc.empty()) {
            if (auto error = ConfigureInc(layout, i, slot.inc, config)) return error;
        }
    }
    // A second pass over the slots: a bad I/O word in slot 10 is reported before a bad logic
    // control word in slot 2.
    for (int i = 1; i <= kSlotCount; ++i) {
        const Slot& slot = design.slots[static_cast<std::size_t>(i)];
        if (slot.lcc.empty()) continue;
        // Words the statement lacks stay empty views, which match no table entry, so ConfigureLcc
        // returns kBadLccWord. Words after the fourth are ignored.
        std::array<std::string_view, 4> words{};
        for (std::size_t k = 0; k < words.size() && k < slot.lcc.size(); ++k)
            words[k] = slot.lcc[k];
        if (auto error = ConfigureLcc(layout, i, words, config)) return error;
    }
    for (std::size_t k = 0; k < design.gbc.size(); ++k) {
        if (auto error = ConfigureGbc(layout, design.gbc[k], k, config)) return error;
    }
    return std::nullopt;
}

}  // namespace orvex::compiler::fit
