// How the translator writes a signal: the dot extension of an output by the configuration of its
// cell, how a state-register member reads its flip-flop, and which left sides a device accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compiler/design/design.h"

namespace orvex::compiler {

// The extension that an output of a state diagram or truth table is written with: on the TERV
// parts ".D" for a registered cell, else ".COM"; on the VX parts ".COM" where the pin (or, for a
// cell name, the cell) takes a sum, else the register kind of the cell: ".D", ".T" or ".J".
std::string OutputKind(const Design& design, const SignalRef& ref);

// The extension of a state-register or counter member: the register kind of its cell, ".FB" for
// a VX pin whose I/O cell feeds the register back (DCOM, DLAT, DREG), ".D" on the TERV parts.
std::string MemberKind(const Design& design, const SignalRef& ref);

// Whether the name reads the complement of its flip-flop: a pin name on a negative-polarity pin.
// Cell names and ".FB" members read their register as it stands.
bool ReadsComplement(const Design& design, const SignalRef& ref, std::string_view kind);

// A state-register member as the translator writes it, with the flip-flop behind it.
struct Member {
    std::string name;     // the base name for left sides, without a leading "!"
    std::string kind;     // ".D", ".T", ".J" or ".FB"
    bool invert = false;  // the written name is the complement of the flip-flop
    // The literal that is true when the flip-flop holds `value`.
    std::string Literal(bool value) const;
};

// The member for a set element; error 43 (returned as nullopt, with `error` set) for a negated
// name that does not undo a negative pin, 23 for a name that is no signal.
std::optional<Member> MakeMember(const Design& design, const std::string& word, int& error);

// The number of a left-side error of an equation, 0 when the left side is legal. `rightIsZero`
// tells that the right side is the constant 0.
int LeftSideError(const Design& design, const SignalRef& ref, std::string_view extension, bool rightIsZero);

}  // namespace orvex::compiler
