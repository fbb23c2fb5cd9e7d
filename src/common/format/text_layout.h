// The fixed layouts of nested text windows that the service and terminal screens open, and the
// colour rule of those windows on screens with few colours.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvex::format {

struct WindowColours {
    int foreground;
    int background;
    bool swap = false;
};

// A window in 80 x 25 coordinates from 1. A window with colours is cleared in them; one without is
// only made current. The last window of a layout stays current.
struct TextWindow {
    int left;
    int top;
    int right;
    int bottom;
    std::optional<WindowColours> colours;
};

enum class TextLayout : std::uint8_t { FullScreen, UpperPane, LowerPane, MessageBox, LowerBox, Work };

std::span<const TextWindow> WindowsOf(TextLayout layout);

// The message box's titles stand on rows 1 and 11 of its second window.
inline constexpr std::size_t kMessageBoxTitleWindow = 1;
inline constexpr int kMessageBoxTitleRows[2] = {1, 11};
// The column of a title centred in the message box.
int TitleColumn(std::string_view title);

struct TextColours {
    int text;
    int background;
};

// Below five colours every window is white on black, and a swapped one inverse.
TextColours ColoursFor(const WindowColours& colours, int colourCount);

}  // namespace orvex::format
