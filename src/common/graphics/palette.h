// The colours of the graphical screens: every drawing routine takes its colours from a role, and each
// program keeps its roles in numbered slots of its own, in a colour and a monochrome scheme chosen by
// the colour count. The Program operation's scheme is here; the others bring theirs as data.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace orvex::common {

enum class Role : std::size_t {
    Background,     // paper of the main screen
    ScreenInk,      // screen frame, text of text boxes and selector messages, unselected title bars
    ButtonColour,   // function buttons
    TitleText,      // a menu-bar title after its first letter
    BarFill,        // title bar and status bar
    AccentFill,     // selected menu-bar title, text boxes, the selector's message line
    PanelFill,      // pull-down, pop-up and dialog panels; text of centred labels
    PanelText,      // item texts
    AccentText,     // text of a selected menu-bar title
    HotLetter,      // first letter of a menu-bar title; status-bar texts
    FrameColour,    // double frames
    HighlightFill,  // the highlighted item's bar
    HighlightText,  // text on the highlighted bar
    DisabledText,   // dimmed menu items
    FailureText,    // failure messages on the work area
};
inline constexpr std::size_t kRoleCount = 15;

// A program's palette: the slot (from 1) of each role, and the two schemes slot by slot.
struct PaletteScheme {
    std::array<int, kRoleCount> slotOfRole;
    std::span<const int> colour;
    std::span<const int> monochrome;
};

// The Program operation's twenty slots.
const PaletteScheme& PgmPaletteScheme();

class UiPalette {
  public:
    UiPalette() = default;
    // The colour scheme when the colour count is 5 or more, else the monochrome one.
    UiPalette(const PaletteScheme& scheme, int colourCount);

    int operator[](Role role) const;
    int Slot(int number) const { return slots_.at(static_cast<std::size_t>(number - 1)); }
    std::span<const int> Slots() const { return slots_; }
    // Gives one slot (from 1) another colour.
    void SetSlot(int number, int colour) { slots_.at(static_cast<std::size_t>(number - 1)) = colour; }
    // The Program operation's SetPalette: twenty colours in its argument order.
    void SetFromArguments(std::span<const int, 20> arguments);

  private:
    std::array<int, kRoleCount> slotOfRole_{};
    std::vector<int> slots_;
};

}  // namespace orvex::common
