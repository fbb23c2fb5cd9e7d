// The text toolkit: clipped output, frames, the window stack, the line editor and the menus.
#include <gtest/gtest.h>

#include "common/text/input.h"
#include "common/text/menus.h"
#include "common/text/windows.h"
#include "text_desk.h"

namespace orvex::text {
namespace {

namespace key = platform::key;

struct Fixture : TextDesk {
    // Takes characters and attributes of the whole screen, so that comparing two snapshots also
    // finds changed colours and trailing blanks, which `Row` drops.
    std::vector<TextCell> All() {
        std::vector<TextCell> cells;
        for (int y = 1; y <= screen.Rows(); ++y)
            for (int x = 1; x <= 80; ++x)
                cells.push_back(screen.Read(x, y));
        return cells;
    }
    // Returns nothing because a fatal assertion needs a void function; a key that is refused ends
    // this helper, not the test that called it.
    void Type(std::initializer_list<platform::KeyCode> codes) {
        for (auto code : codes)
            ASSERT_TRUE(keyboard.Stuff(code));
    }
};

using Windows = Fixture;

TEST_F(Windows, FastOutputIsClippedToTheWindow) {
    windows.SetWindow({11, 5, 30, 8});  // 20 columns, 4 rows
    // Window column 15 is screen column 25, so six of the ten characters fit before the right edge
    // at column 30.
    windows.FastWriteText(15, 1, "0123456789", 0x1E);
    EXPECT_EQ(Row(5), std::string(24, ' ') + "012345");
    windows.FastWriteText(21, 2, "x", 0x1E);  // starts right of the window
    windows.FastWriteText(1, 5, "x", 0x1E);   // starts below it
    // Nine cells from window column 19 would cover screen columns 29 to 37; only 29 and 30 lie in
    // the window.
    windows.FastFillChar(19, 3, 9, '#', 0x1E);
    EXPECT_EQ(Row(6), "");
    EXPECT_EQ(Row(7), std::string(28, ' ') + "##");
    EXPECT_EQ(Row(9), "");
    EXPECT_EQ(screen.Read(31, 7).character, ' ');
}

TEST_F(Windows, FramesCutTheirTitleAndShrinkTheWindow) {
    windows.SetWindow({1, 1, 10, 4});
    // The frame takes the window's outer cells, which leaves 8 of 10 columns for the title and
    // makes the text area one cell smaller on each side.
    windows.FrameWindow("A very long title", kDoubleFrame, 0x3F, 0x1B);
    EXPECT_EQ(Row(1),
              "\xC9"
              "A very l"
              "\xBB");
    EXPECT_EQ(Row(2), "\xBA        \xBA");
    EXPECT_EQ(Row(4), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    EXPECT_EQ(screen.Read(2, 1).attribute, 0x3F);
    EXPECT_EQ(windows.Current(), (Rect{2, 2, 9, 3}));
    windows.UnframeWindow();
    EXPECT_EQ(windows.Current(), (Rect{1, 1, 10, 4}));

    windows.WholeScreen();
    windows.FastFillWindow('x', 0x07);
    // Both boxes pass the same last argument and differ in title, row and width, yet the first is
    // expected to blank its inside and the second to keep the `x` fill. A change to the drawing
    // must keep both results.
    windows.DrawFrameBox(" Compile ", kSingleFrame, 0x3F, 0x1B, 8, 4, 25, 9, true);
    windows.DrawFrameBox(" Editor ", kSingleFrame, 0x3F, 0x1B, 8, 15, 66, 9, true);
    EXPECT_EQ(Row(5).substr(7, 25), "\xB3" + std::string(23, ' ') + "\xB3");
    EXPECT_EQ(Row(16).substr(7, 66), "\xB3" + std::string(64, 'x') + "\xB3");
    // The title is centred: 25 columns less two corners and nine title characters leave 14, seven
    // on each side.
    EXPECT_EQ(Row(4).substr(7, 25),
              "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4 Compile \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
}

TEST_F(Windows, TheStackRestoresCellsStateAndFrames) {
    windows.WholeScreen();
    // Each row gets its own letter and attribute, so a cell put back on the wrong row is noticed.
    for (int y = 1; y <= 25; ++y)
        windows.FastWriteText(1, y, std::string(80, static_cast<char>('a' + y % 26)),
                              static_cast<std::uint8_t>(y));
    // Window, cursor and text attribute are set before the snapshots, so that the pops have to
    // bring back this state and not just a full-screen one.
    windows.SetWindow({3, 3, 70, 20});
    screen.GotoXY(5, 6);
    screen.SetTextAttr(0x4E);
    auto before = All();
    auto state = windows.SaveState();

    windows.PushWindow({10, 5, 40, 15}, " Lower ", 0x3F, 0x1E);
    EXPECT_EQ(screen.Read(10, 5).character, 0xC9);
    EXPECT_EQ(windows.Current(), (Rect{11, 6, 39, 14}));
    windows.FastFillWindow(' ', 0x17);
    // This window overlaps the lower one. The frame's corner shows which is active: 0xC9 is the
    // double frame of the top window, 0xDA the single frame of one beneath it.
    windows.PushWindow({20, 8, 60, 12}, " Upper ", 0x3F, 0x1E);
    EXPECT_EQ(screen.Read(10, 5).character, 0xDA);  // the lower one is inactive
    EXPECT_EQ(screen.Read(20, 8).character, 0xC9);
    windows.PopWindow();
    EXPECT_EQ(screen.Read(10, 5).character, 0xC9);
    EXPECT_EQ(windows.Current(), (Rect{11, 6, 39, 14}));
    windows.PopWindow();
    EXPECT_EQ(All(), before);
    EXPECT_EQ(windows.SaveState(), state);
    EXPECT_EQ(windows.OpenWindows(), 0);
    windows.PopWindow();  // an empty stack is left alone
    EXPECT_EQ(All(), before);
}

using LineInput = Fixture;

TEST_F(LineInput, EditsWithinTheCapacity) {
    struct Case {
        const char* start;
        std::vector<platform::KeyCode> keys;
        EditLineOptions options;
        const char* result;
        EditEnd end;
    };
    // The cursor starts on the first character, so Backspace there does nothing. In the `AB` case
    // the third Right stops after B, `c` is appended, and Left then Backspace removes B. End
    // leaves the cursor at the start, so `x` lands before `ABCD`; that fills the capacity of 5 and
    // `y` is refused. Escape keeps the edits unless `escapeRestores` is set.
    const Case cases[] = {
        {"*.DS*", {key::kBackspace, key::kEnter}, {}, "*.DS*", EditEnd::Accepted},
        {"*.DS*", {key::kDelete, key::kDelete, 'X', key::kEnter}, {}, "XDS*", EditEnd::Accepted},
        {"AB",
         {key::kRight, key::kRight, key::kRight, 'c', key::kLeft, key::kBackspace, key::kEnter},
         {},
         "Ac",
         EditEnd::Accepted},
        {"ABCD", {key::kEnd, 'x', 'y', key::kEnter}, {.capacity = 5}, "xABCD", EditEnd::Accepted},
        {"ABC", {'x', key::kEscape}, {}, "xABC", EditEnd::Cancelled},
        {"ABC", {'x', key::kEscape}, {.escapeRestores = true}, "ABC", EditEnd::Cancelled},
    };
    for (const auto& c : cases) {
        std::string text = c.start;
        for (auto code : c.keys)
            ASSERT_TRUE(keyboard.Stuff(code));
        windows.WholeScreen();
        EXPECT_EQ(EditLine(windows, devices, 13, 5, 12, 0x3F, text, c.options), c.end) << c.start;
        EXPECT_EQ(text, c.result) << c.start;
        // The row is reused by the next case, so this also fails if a longer earlier text, such as
        // `*.DS*` before `XDS*`, is not wiped.
        EXPECT_EQ(Row(5), std::string(12, ' ') + c.result) << c.start;
        // Column 24 is the last of the 12 from column 13: the attribute fills the whole field, not
        // just the text.
        EXPECT_EQ(screen.Read(24, 5).attribute, 0x3F);
    }
}

using Menus = Fixture;

// Hovering and keyboard control exclude each other here; the hit tests and the confirm box use the
// mouse form.
MenuStyle Style(bool keyboard) {
    return {.frame = 0x1B,
            .enabled = 0x1E,
            .disabled = 0x17,
            .highlight = 0x3F,
            .title = 0x17,
            .titleOpen = 0x3F,
            .hotLetter = 0x1F,
            .openOnHover = !keyboard,
            .keyboard = keyboard};
}

// A menu gives its title's first and last column, the title, then the box's top row, left and
// right column, and the items with text, code and enabled flag. `Save..` is disabled so that tests
// can see it skipped.
std::vector<TextMenu> TwoMenus() {
    return {{5, 8, "File", 2, 5, 28, {{"Read..", 11, true}, {"Save..", 12, false}, {"Quit", 17, true}}},
            {17, 23, "Compile", 2, 17, 42, {{"Run..", 21, true}, {"Settings..", 22, true}}}};
}

TEST_F(Menus, HitTestsFollowTheTitlesAndEnabledItems) {
    MenuBar bar(windows, devices, TwoMenus(), Style(false));
    bar.DrawTitles();
    EXPECT_EQ(Row(1), "    File        Compile");
    // Mouse positions are pixels from 0 and cells are 8 pixels counted from 1, so x 24 is column 4
    // and y 4 is row 1. The result is a number from 1, with 0 for no title.
    EXPECT_EQ(bar.TitleAt(3 * 8, 4), 1);  // one cell left of the title
    EXPECT_EQ(bar.TitleAt(8 * 8, 4), 1);  // one cell right of it
    EXPECT_EQ(bar.TitleAt(9 * 8, 4), 0);
    EXPECT_EQ(bar.TitleAt(5 * 8, 12), 0);  // not on row 1
    auto before = All();
    bar.Open(1);
    EXPECT_EQ(Row(3), "    \xBA Read..               \xBA");
    EXPECT_EQ(screen.Read(6, 4).attribute, 0x17);  // dim
    EXPECT_EQ(bar.ItemAt(10 * 8, 2 * 8), 1);       // screen row 3
    EXPECT_EQ(bar.ItemAt(10 * 8, 3 * 8), 0);       // the dim item
    // A dim item still counts in the numbering, so Quit is item 3 and not 2.
    EXPECT_EQ(bar.ItemAt(10 * 8, 4 * 8), 3);
    EXPECT_EQ(bar.ItemAt(4 * 8, 2 * 8), 0);  // on the frame
    bar.Open(2);
    EXPECT_EQ(bar.OpenMenu(), 2);
    EXPECT_EQ(Row(1), "    File        Compile");
    // Columns 1 to 16 lie left of the Compile box, which starts at 17 and covers the rest of the
    // File menu's place.
    EXPECT_EQ(Row(3).substr(0, 16), std::string(16, ' '));  // the File menu's cells are back
    bar.Close();
    EXPECT_EQ(All(), before);
}

TEST_F(Menus, KeyboardMovesThroughMenusAndSkipsDimItems) {
    MenuBar bar(windows, devices, TwoMenus(), Style(true));
    bar.DrawTitles();
    bar.Open(1);
    EXPECT_EQ(bar.Selected(), 1);
    std::vector<int> chosen;
    // Down skips the dim item; Down again wraps to the first; Left wraps to the last menu.
    Type({key::kDown, key::kEnter, key::kDown, key::kEnter, key::kLeft, key::kEnter});
    // The keys are stuffed first because `Track` runs until the callback returns `Close`. Codes 17
    // and 11 keep the menu open, and 21 closes it and becomes the result.
    EXPECT_EQ(bar.Track([&](int code) {
        chosen.push_back(code);
        return code == 21 ? MenuAction::Close : MenuAction::KeepOpen;
    }),
              21);
    EXPECT_EQ(chosen, (std::vector<int>{17, 11, 21}));
    EXPECT_EQ(bar.OpenMenu(), 0);
    EXPECT_EQ(windows.OpenWindows(), 0);
}

TEST_F(Menus, ListBoxStaysOnTheScreen) {
    ListBox box(windows, 0x1B, 0x1E, 0x3F);
    box.Open(79 * 8, 24 * 8, "Do you want twenty?!", {"Yes", "No"});
    // The title's 20 characters, a blank on each side and two frame columns make 24 columns, 56 to
    // 79. The position asked for is cell 80, 25, so the box is moved up and left to fit.
    EXPECT_EQ(box.Box(), (Rect{56, 19, 79, 24}));
    EXPECT_EQ(Row(20).substr(55), "\xBA Do you want twenty?! \xBA");
    EXPECT_EQ(Row(22).substr(55, 6), "\xBA Yes ");
    EXPECT_EQ(box.HitAt(60 * 8, 21 * 8), 1);
    EXPECT_EQ(box.HitAt(60 * 8, 22 * 8), 2);
    // Pixel row 160 is screen row 21, between the title and the first answer, and hits nothing.
    EXPECT_EQ(box.HitAt(60 * 8, 20 * 8), 0);
    box.Close();
    EXPECT_EQ(Row(20), "");

    Type({'n'});
    mouse.SetPosition(0, 0);
    // The answer comes back as a capital though `n` was typed; in the next run F1 is passed over
    // and Escape gives 27.
    EXPECT_EQ(ConfirmBox(windows, devices, Style(false), "Quit?"), 'N');
    Type({key::kF1, key::kEscape});
    EXPECT_EQ(ConfirmBox(windows, devices, Style(false), "Quit?"), 27);
    EXPECT_EQ(windows.OpenWindows(), 0);
}

}  // namespace
}  // namespace orvex::text
