#include "common/format/text_layout.h"

#include <array>

namespace orvex::format {
namespace {

constexpr std::array kFullScreen{
    TextWindow{1, 1, 80, 25, WindowColours{11, 1, true}},
    TextWindow{3, 2, 78, 24, WindowColours{11, 1}},
};
constexpr std::array kUpperPane{
    TextWindow{3, 2, 78, 13, WindowColours{11, 1}},
    TextWindow{7, 3, 74, 13, WindowColours{10, 4, true}},
    TextWindow{8, 4, 73, 12, WindowColours{14, 4}},
    TextWindow{10, 5, 73, 12, std::nullopt},
};
constexpr std::array kLowerPane{
    TextWindow{3, 14, 78, 24, WindowColours{14, 1}},
    TextWindow{5, 14, 78, 24, std::nullopt},
};
constexpr std::array kMessageBox{
    TextWindow{3, 13, 78, 24, WindowColours{10, 1}},
    TextWindow{16, 13, 67, 23, WindowColours{11, 1, true}},
    TextWindow{17, 14, 66, 22, WindowColours{14, 2}},
    TextWindow{19, 15, 66, 22, std::nullopt},
};
constexpr std::array kLowerBox{
    TextWindow{3, 13, 78, 24, WindowColours{10, 1}},
    TextWindow{7, 14, 74, 23, WindowColours{10, 4, true}},
    TextWindow{8, 15, 73, 22, WindowColours{14, 4}},
    TextWindow{10, 16, 73, 22, std::nullopt},
};
constexpr std::array kWork{
    TextWindow{2, 2, 79, 24, WindowColours{14, 1}},
    TextWindow{3, 2, 79, 24, std::nullopt},
};

}  // namespace

std::span<const TextWindow> WindowsOf(TextLayout layout) {
    switch (layout) {
        case TextLayout::FullScreen:
            return kFullScreen;
        case TextLayout::UpperPane:
            return kUpperPane;
        case TextLayout::LowerPane:
            return kLowerPane;
        case TextLayout::MessageBox:
            return kMessageBox;
        case TextLayout::LowerBox:
            return kLowerBox;
        case TextLayout::Work:
            return kWork;
    }
    return {};
}

int TitleColumn(std::string_view title) {
    return 25 - static_cast<int>(title.size() / 2);
}

TextColours ColoursFor(const WindowColours& colours, int colourCount) {
    int foreground = colours.foreground;
    int background = colours.background;
    if (colourCount < 5) {
        foreground = 7;
        background = 0;
    }
    return colours.swap ? TextColours{background, foreground} : TextColours{foreground, background};
}

}  // namespace orvex::format
