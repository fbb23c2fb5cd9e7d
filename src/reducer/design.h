// What the reducer reads from an EqnFile: the identifier table, the output groups with their
// covers, and where the test vectors begin.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reducer/context.h"

namespace orvex::reducer {

enum class Direction : std::int8_t { Undefined = -1, Input = 0, Output = 1 };
enum class Polarity : std::int8_t { Neg = 0, Pos = 1, Auto = 2 };

struct Identifier {
    std::string name;  // at most 31 characters
    Direction dir = Direction::Undefined;
    Polarity pol = Polarity::Pos;
    bool bang = false;  // declared with '!' before the name: the written phase is inverted
    int group = 0;
    bool reduce = true;
    int inorder = -1;
    int outorder = -1;
    bool unwritten = false;  // an equation reached it and nothing has been written for it yet
    bool negative = false;   // realised from the complement of its equation
};

inline constexpr int kHashSlots = 1024;
inline constexpr int kIdSlots = 1024 + 110;
inline constexpr int kNameLength = 31;

// Slot 0 is a real slot; "no identifier" is -1.
class IdTable {
  public:
    static int Hash(std::string_view name);
    // A new record for the name: its hash slot, or the first free overflow slot.
    int New(std::string_view name);
    int Find(std::string_view name, Direction dir) const;
    Identifier& operator[](int slot) { return *slots_[static_cast<std::size_t>(slot)]; }
    const Identifier& operator[](int slot) const { return *slots_[static_cast<std::size_t>(slot)]; }
    bool Used(int slot) const { return slots_[static_cast<std::size_t>(slot)].has_value(); }

  private:
    std::array<std::optional<Identifier>, kIdSlots> slots_;
};

inline constexpr int kDefaultTerms = 30000;

struct Group {
    int ingroup = 0;
    int outgroup = 0;
    int maxterm = kDefaultTerms;
    int incount = 0;
    int outcount = 0;
    int first_pol_out = 0;
    Geometry geometry;
    std::vector<int> inputs;       // slot per input position, -1 for none
    std::vector<int> outputs;      // slot per output position
    std::vector<SetFamily> stack;  // the cover stack; stack[0] is the group's cover
    SetFamily f, d, r;
    bool hasR = false;
    std::vector<char> positive;  // phase per output; empty until made
};

struct Design {
    IdTable ids;
    std::vector<Group> groups;  // in list order: the reverse of the Groupings statements
    bool testVectors = false;
    std::size_t vectorsOffset = 0;  // the character after the keyword TEST_VECTORS
};

// The reporting side the reader and the driver write through.
struct Reporter {
    std::function<void(const std::string&)> logicError;
    std::function<void(const std::string&)> trace;  // standard output, for verbosity above 2
    int verbose = 0;
};

// Scans and parses the whole EqnFile and flattens its equations. Throws InputError or FatalError.
Design ReadEqnFile(Context& ctx, std::string_view text, const Reporter& reporter);

// The first group in list order that holds the output slot, or -1.
int group_of_outid(const Design& design, int slot);

// After reading: shares outputs between groups and keeps each group's own inputs.
void stack_to_pla(Context& ctx, Design& design, const Reporter& reporter);

}  // namespace orvex::reducer
