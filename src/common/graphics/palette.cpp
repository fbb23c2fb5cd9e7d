// The Program operation's palette.
#include "common/graphics/palette.h"

namespace orvex::common {
namespace {

// Holds the Program operation's colours and turns a role into a colour number in two steps, role
// to slot and slot to colour. Slots count from 1, while the arrays behind them count from 0.
constexpr std::array<int, 20> kPgmColour{7,  7,  11, 1, 11, 7, 1,  3,  1, 14,
                                         15, 15, 11, 3, 15, 1, 15, 14, 3, 12};
constexpr std::array<int, 20> kPgmMonochrome{0,  0, 0,  15, 15, 0,  15, 0,  0, 15,
                                             15, 0, 15, 15, 0,  15, 15, 15, 7, 7};

// Slots 1, 3, 16, 17 and 18 are set but no routine reads them.
constexpr PaletteScheme kPgmScheme{
    .slotOfRole = {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20},
    .colour = kPgmColour,
    .monochrome = kPgmMonochrome,
};

// Where each of SetPalette's arguments is kept.
constexpr std::array<int, 20> kArgumentSlot{4, 1,  2,  3,  5,  12, 6,  7,  10, 8,
                                            9, 11, 13, 14, 15, 16, 17, 18, 19, 20};

}  // namespace

const PaletteScheme& PgmPaletteScheme() {
    return kPgmScheme;
}

UiPalette::UiPalette(const PaletteScheme& scheme, int colourCount) : slotOfRole_(scheme.slotOfRole) {
    // Fewer than five colours selects the monochrome table.
    auto chosen = colourCount >= 5 ? scheme.colour : scheme.monochrome;
    slots_.assign(chosen.begin(), chosen.end());
}

// A role mapped to slot 0 has no slot and yields colour 0.
int UiPalette::operator[](Role role) const {
    int slot = slotOfRole_[static_cast<std::size_t>(role)];
    return slot == 0 ? 0 : Slot(slot);
}

// The first argument goes to slot 4 and the sixth to slot 12. kArgumentSlot names each slot from 1
// to 20 once, so no earlier colour survives.
void UiPalette::SetFromArguments(std::span<const int, 20> arguments) {
    slots_.resize(20);
    slotOfRole_ = kPgmScheme.slotOfRole;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        slots_[static_cast<std::size_t>(kArgumentSlot[i] - 1)] = arguments[i];
}

}  // namespace orvex::common
