// The System Information panel: where a long working directory goes in each program's form, that no
// line runs over the frame on any display, and that closing it puts back the screen it covered.
#include <gtest/gtest.h>

#include "common/graphics/system_info.h"
#include "fixture.h"

namespace orvex::common {
namespace {

using test::ToolkitFixture;

// 57 characters, as a deep DOS directory shows.
const std::string kDeep = "C:\\TMP\\QVSIM4~1\\WORK\\A_RATH~1\\WITH_M~1\\INSIDE\\LEVEL_~1\\X";

SystemInfoPanel Panel(LongDirectory style, std::string directory) {
    return {.corner = {40, 30},
            .directory = std::move(directory),
            .longDirectory = style,
            .lines = {"Source File : D.DSN", "Vector File : D.CFG"},
            .bottom = 46};
}

TEST(SystemInfoLayout, TheDirectoryByStyleAndLength) {
    struct Case {
        LongDirectory style;
        std::string directory;
        std::vector<PanelText> directoryTexts;
        int firstLineY;  // the first of the program's lines
    };
    const std::string exact(21, 'D');
    const Case cases[] = {
        {LongDirectory::Continued, exact, {{48, 58, "Directory   : " + exact}}, 68},
        {LongDirectory::OwnLine, exact, {{48, 58, "Directory   : " + exact}}, 68},
        {LongDirectory::Continued, exact + "E", {{48, 58, "Directory   : " + exact}, {56, 68, "E"}}, 78},
        {LongDirectory::OwnLine, exact + "E", {{48, 58, "Directory   :"}, {56, 68, exact + "E"}}, 78},
        // What a line at x + 16 holds inside the frame: (300 - 3 - 16) div 8 = 35 characters.
        {LongDirectory::Continued,
         kDeep,
         {{48, 58, "Directory   : " + kDeep.substr(0, 21)}, {56, 68, kDeep.substr(21, 35)}},
         78},
        {LongDirectory::OwnLine, kDeep, {{48, 58, "Directory   :"}, {56, 68, kDeep.substr(0, 35)}}, 78},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory + (c.style == LongDirectory::Continued ? " continued" : " own line"));
        const SystemInfoLayout layout = LayOutSystemInfo(Panel(c.style, c.directory), 8);
        ASSERT_EQ(layout.texts.size(), 1 + c.directoryTexts.size() + 2);
        EXPECT_EQ(layout.texts[0], (PanelText{48, 38, "ORVEX       : V2.71"}));
        for (std::size_t k = 0; k < c.directoryTexts.size(); ++k)
            EXPECT_EQ(layout.texts[1 + k], c.directoryTexts[k]);
        const PanelText& first = layout.texts[1 + c.directoryTexts.size()];
        EXPECT_EQ(first, (PanelText{48, c.firstLineY, "Source File : D.DSN"}));
        EXPECT_EQ(layout.texts.back().y, c.firstLineY + 10);
        EXPECT_EQ(layout.rect, (platform::Rect{40, 30, 340, c.firstLineY + 46}));
    }
}

struct Mode {
    int driver, mode;
};

class SystemInfoScreen : public ::testing::TestWithParam<Mode> {};

// On every display the lines end inside the frame, the last one above the bottom edge, and a key
// closes the panel with the screen as it was.
TEST_P(SystemInfoScreen, LinesStayInsideAndTheScreenComesBack) {
    ToolkitFixture f(GetParam().driver, GetParam().mode);
    f.Scribble();
    for (const LongDirectory style : {LongDirectory::Continued, LongDirectory::OwnLine}) {
        SystemInfoPanel panel = Panel(style, kDeep);
        panel.lines = {"Source File : A_LONG~1.DSN", "Vector File : A_LONG~1.CFG",
                       "Free Memory : 655360 bytes", "EMS Usage   : None"};
        panel.titleColour = f.ui.Colour(Role::AccentFill);
        const SystemInfoLayout layout = LayOutSystemInfo(panel, f.ui.charWidth);
        for (const PanelText& text : layout.texts) {
            SCOPED_TRACE(text.text);
            EXPECT_LE(text.x + f.graphics.TextWidth(text.text), layout.rect.x2 - 2);
            EXPECT_LE(text.y + f.graphics.TextHeight(text.text), layout.rect.y2 - 2);
        }
        const platform::Image before = f.Screen();
        f.Keys({platform::KeyCode{13}});
        ShowSystemInformation(f.ui, panel);
        EXPECT_EQ(f.Screen(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, SystemInfoScreen, ::testing::Values(Mode{9, 1}, Mode{9, 2}, Mode{7, 0}));

}  // namespace
}  // namespace orvex::common
