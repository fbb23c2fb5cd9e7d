/*
 * Derives from a slot's LCC and IOC words how a signal is written and read. The functions keep no
 * state and work from the design alone. OutputKind follows the source that feeds an output,
 * whereas MemberKind looks for a register and ignores that source. MakeMember combines MemberKind
 * and ReadsComplement into a Member, whose Literal then hides the polarity from the counter and
 * state diagram code.
 */
#include "compiler/translate/signal_rules.h"

#include "compiler/device_rules.h"

namespace orvex::compiler {
namespace {

const Slot& SlotOf(const Design& design, const SignalRef& ref) {
    return design.slots[static_cast<std::size_t>(ref.slot)];
}

// The register kind that an LCC's first word selects.
std::string RegisterKind(const Slot& slot) {
    const std::string_view type = slot.LccWord(0);
    if (type == "T" || type == "TD") return ".T";
    if (type == "JK" || type == "JKD") return ".J";
    // Other words, an empty one included, count as a D register.
    return ".D";
}

bool TervRegistered(const Slot& slot) {
    return slot.IocWord(1) == "REG" || slot.IocWord(1) == "OUTREG";
}

bool HasFeedbackMode(const Design& design, const Slot& slot) {
    const pld::LayoutId id = design.Layout().id;
    // Only two of the layouts have this feedback; elsewhere the same IOC words do not lead to
    // ".FB".
    return (id == pld::LayoutId::Vx5420 || id == pld::LayoutId::Vx5416) &&
           (slot.IocWord(1) == "DCOM" || slot.IocWord(1) == "DLAT" || slot.IocWord(1) == "DREG");
}

}  // namespace

std::string OutputKind(const Design& design, const SignalRef& ref) {
    const Slot& slot = SlotOf(design, ref);
    if (!design.IsVx()) return TervRegistered(slot) ? ".D" : ".COM";
    // A cell name is judged by the third LCC word, a pin name by the fourth. A pin with "SUMB"
    // there is ".COM"; with "REG" there and "JK" as the first word it is ".J".
    const std::string_view source = ref.cellTable ? slot.LccWord(2) : slot.LccWord(3);
    if (!source.empty() && source != "REG") return ".COM";
    return RegisterKind(slot);
}

std::string MemberKind(const Design& design, const SignalRef& ref) {
    const Slot& slot = SlotOf(design, ref);
    if (!design.IsVx()) return ".D";
    // Tested before the register kind, because the feedback replaces it, but for a pin name only.
    if (!ref.cellTable && HasFeedbackMode(design, slot)) return ".FB";
    return RegisterKind(slot);
}

bool ReadsComplement(const Design& design, const SignalRef& ref, std::string_view kind) {
    if (ref.cellTable || kind == ".FB") return false;
    return SlotOf(design, ref).IocWord(0) == "NEG";
}

// With invert set, Literal(true) gives "!Q" and Literal(false) gives "Q"; without it, the other
// way round.
std::string Member::Literal(bool value) const {
    return (value != invert) ? name : "!" + name;
}

std::optional<Member> MakeMember(const Design& design, const std::string& word, int& error) {
    auto ref = design.Lookup(word);
    if (!ref) {
        error = 23;
        return std::nullopt;
    }
    Member member;
    member.kind = MemberKind(design, *ref);
    const bool complement = ReadsComplement(design, *ref, member.kind);
    // A negated name is accepted only where the pin itself reads inverted.
    if (ref->negated && !complement) {
        error = 43;
        return std::nullopt;
    }
    // The written name reads the flip-flop inverted when exactly one of the pin's polarity and the
    // name's negation inverts it; a negated name on a negative pin reads the flip-flop as it is.
    std::string name = word;
    if (name[0] == '/') name[0] = '!';
    bool written = complement != ref->negated;
    // Dropping the mark inverts what the name reads, so the flag turns with it. On a negative pin
    // "!Q1" starts with false and ends as Q1 with invert true, the same member that plain "Q1"
    // gives.
    if (name[0] == '!') {
        name.erase(0, 1);
        written = !written;
    }
    member.name = name;
    member.invert = written;
    return member;
}

int LeftSideError(const Design& design, const SignalRef& ref, std::string_view extension, bool rightIsZero) {
    const pld::Layout& layout = design.Layout();
    const Slot& slot = SlotOf(design, ref);
    // Slots above the pin count are nodes, which have no output enable; pins must have an output
    // cell.
    const bool node = ref.slot > layout.pinCount;
    if (node && extension == ".OE") return 47;
    if (!node && !HasOutputCell(layout, ref.slot)) return 47;
    if (!design.IsVx()) {
        if (extension == ".AP") return 18;
        if (extension == ".AR") return 19;
        if (extension == ".CLK") return 20;
        // A bare name is legal in this branch.
        if (!extension.empty() && extension != ".D" && extension != ".COM" && extension != ".OE") return 22;
        return 0;
    }
    static constexpr std::string_view kKnown[] = {".FB", ".OE", ".AP", ".K",   ".AR",
                                                  ".D",  ".T",  ".J",  ".CLK", ".COM"};
    bool known = false;
    for (std::string_view k : kKnown)
        known = known || k == extension;
    // An empty extension matches none of these, so a VX left side must carry one.
    if (!known) return 22;
    const std::string_view clock = slot.LccWord(1);
    if (extension == ".COM") {
        const std::string_view source = ref.cellTable ? slot.LccWord(2) : slot.LccWord(3);
        // An empty source counts as "REG", as in OutputKind, so ".COM" is refused exactly where
        // OutputKind would give a register kind.
        if (source.empty() || source == "REG") return 21;
    }
    // A globally clocked cell has no clock sum: its ".CLK" would land in the enable or reset sum.
    if (extension == ".CLK" && clock != "SUMC" && clock != "SUMD" && !rightIsZero) return 20;
    // A cell clocked by sum D has no output-enable sum of its own.
    if (extension == ".OE" && clock == "SUMD" && !rightIsZero) return 17;
    return 0;
}

}  // namespace orvex::compiler
