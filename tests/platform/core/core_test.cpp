// The shared PC: arena bounds, the text screen's windows, the keyboard queue and the mouse driver.
#include <gtest/gtest.h>

#include "platform/core/arena.h"
#include "platform/core/keyboard.h"
#include "platform/core/line_input.h"
#include "platform/core/mouse.h"
#include "platform/core/screen_text.h"
#include "platform/core/text_screen.h"

namespace orvex::platform {
namespace {

TEST(FarAddress, ParsesOnlyWholeDecimalWordsInRange) {
    struct Case {
        const char* segment;
        const char* offset;
        bool valid;
    };
    // Both words must be plain decimal numbers that fit in 16 bits: 65535 is the last one taken. A
    // sign, a blank, a trailing letter, a 0x or an empty word makes the whole address invalid.
    const Case cases[] = {{"4096", "0", true}, {"65535", "65535", true}, {"65536", "0", false},
                          {"12a", "0", false}, {"", "0", false},         {"-1", "0", false},
                          {"1", " 2", false},  {"0x10", "0", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseFarAddress(c.segment, c.offset).has_value(), c.valid) << c.segment;
    // A segment counts 16 bytes, so 4096:16 is 65536 + 16 = 65552.
    EXPECT_EQ(ParseFarAddress("4096", "16")->Linear(), 4096u * 16 + 16);
}

TEST(Arena, RefusesEveryAccessThatLeavesIt) {
    auto session = Session::Create();
    Arena arena(*session);
    auto block = arena.Allocate(1529);
    ASSERT_TRUE(block.has_value());
    EXPECT_NE(block->segment, 0);
    // `back` starts as zeros, so the comparison fails if Read reports success without copying.
    std::vector<std::uint8_t> bytes(1529, 0xA5), back(1529);
    ASSERT_TRUE(arena.Write(*block, bytes));
    ASSERT_TRUE(arena.Read(*block, back));
    EXPECT_EQ(bytes, back);

    // The last byte of the arena is reachable; one past it is not, nor is a block that wraps over it.
    FarAddress last{0xFFFF, 0x000F};
    // FFFF:000F is 1048560 + 15 = 1048575, the last byte below 1 MB.
    std::uint8_t one = 7;
    EXPECT_TRUE(arena.Write(last, std::span(&one, 1)));
    std::uint8_t two[2] = {1, 2};
    EXPECT_FALSE(arena.Write(last, two));
    EXPECT_FALSE(arena.Read(FarAddress{0xFFFF, 0xFFFF}, std::span(&one, 1)));
    // A request for the full 1 MB gets an empty optional and no address.
    EXPECT_FALSE(arena.Allocate(std::size_t{1} << 20).has_value());
}

TEST(TextScreen, WindowWrapsScrollsAndClears) {
    auto session = Session::Create();
    TextScreen screen(*session);
    // The corners are screen positions counted from 1, left and top first. WhereX, WhereY and
    // GotoXY count from the window's own corner, while Read keeps to the screen.
    screen.Window(11, 3, 15, 4);  // five columns, two rows
    // The text wraps after "abcde", and "fgh" fills three columns of the second row, which leaves
    // the cursor at 4, 2.
    screen.Print("abcdefgh");
    EXPECT_EQ(screen.WhereX(), 4);
    EXPECT_EQ(screen.WhereY(), 2);
    // The i completes "fghi"; the line feed on the window's last row then moves that row up and
    // frees the lower one for "kl".
    screen.Print("i\r\nkl");  // scrolls: "abcde" leaves the window
    std::string text = screen.Text();
    std::vector<std::string> rows;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(text.substr(start, end - start));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[2], "          fghi");
    EXPECT_EQ(rows[3], "          kl");
    EXPECT_EQ(rows[4], "");

    // Window column 2 is screen column 12, so ClrEol clears from there and the f in column 11
    // stays.
    screen.GotoXY(2, 1);
    screen.ClrEol();
    EXPECT_EQ(screen.Read(11, 3).character, 'f');
    EXPECT_EQ(screen.Read(12, 3).character, ' ');
    screen.GotoXY(1, 1);
    // The inserted row pushes the f down to screen row 4 and "kl" out of the window. DelLine then
    // brings the f back up.
    screen.InsLine();
    EXPECT_EQ(screen.Read(11, 4).character, 'f');
    EXPECT_EQ(screen.Read(11, 3).character, ' ');
    screen.DelLine();
    EXPECT_EQ(screen.Read(11, 3).character, 'f');

    // Cells outside the window are untouched by all of it.
    EXPECT_EQ(screen.Read(10, 3).character, ' ');
    EXPECT_EQ(screen.Read(16, 3).character, ' ');
}

TEST(TextScreen, ModesAndDirectCells) {
    auto session = Session::Create();
    TextScreen screen(*session);
    for (int rows : {25, 43, 50}) {
        screen.SetRows(rows);
        EXPECT_EQ(screen.Rows(), rows);
        // Column 80 of the last row is the far corner of each mode; column 81 is outside and reads
        // as a default cell.
        screen.Write(80, rows, {0xBC, 0x1E});
        EXPECT_EQ(screen.Read(80, rows), (TextCell{0xBC, 0x1E}));
        EXPECT_EQ(screen.Read(81, rows), TextCell{});
    }
    screen.SetRows(40);  // never chosen: falls back to 25
    EXPECT_EQ(screen.Rows(), 25);
    // The 16 added to a colour asks for blinking and becomes bit 0x80; background 1 becomes 0x10.
    // With 14 that makes 0x9E.
    screen.TextColor(14 + 16);
    screen.TextBackground(1);
    EXPECT_EQ(screen.TextAttr(), 0x80 | 0x10 | 14);
}

TEST(Keyboard, StuffKeepsOrderAndHoldsFifteen) {
    auto session = Session::Create();
    Keyboard keyboard(*session);
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(keyboard.Stuff(static_cast<KeyCode>('a' + i)));
    // The sixteenth key is refused and does not push out the oldest, as the loop after it shows.
    EXPECT_FALSE(keyboard.Stuff('z'));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(keyboard.ReadKey(), 'a' + i);
    EXPECT_FALSE(keyboard.KeyWaitingDuringWork());

    ASSERT_TRUE(keyboard.Stuff(key::kF1));
    ASSERT_TRUE(keyboard.Stuff(key::Control('C')));
    // F1 has no character, so it takes two reads: a zero first, then its scan code 0x3B. Between
    // them KeyPressed must still say yes, or a caller would miss the second half. Control-C is a
    // character and takes one read.
    EXPECT_EQ(keyboard.ReadKey(), '\0');
    EXPECT_TRUE(keyboard.KeyPressed());
    EXPECT_EQ(keyboard.ReadKey(), static_cast<char>(0x3B));
    EXPECT_EQ(keyboard.ReadKey(), '\x03');
    ASSERT_TRUE(keyboard.Stuff('x'));
    keyboard.Flush();
    EXPECT_FALSE(keyboard.KeyWaitingDuringWork());
    // A key without a character has its scan code in the high byte and zero in the low one.
    EXPECT_EQ(key::Alt('q'), KeyCode{0x1000});
    EXPECT_EQ(key::Alt('='), KeyCode{0x8300});
    EXPECT_EQ(key::Function(10), KeyCode{0x4400});
}

TEST(LineInput, EchoesEditsAndTakesStuffedKeys) {
    auto session = Session::Create();
    TextScreen screen(*session);
    Keyboard keyboard(*session);
    screen.GotoXY(1, 3);
    // A text offered for editing, one character taken back, an extended key ignored, then Enter.
    for (KeyCode code :
         {KeyCode{'C'}, KeyCode{':'}, KeyCode{'X'}, KeyCode{'\b'}, key::kF1, KeyCode{'\\'}, KeyCode{'\r'}})
        ASSERT_TRUE(keyboard.Stuff(code));
    // The backspace takes the X away, F1 adds nothing, and the backslash goes into the X's place
    // in column 3. Enter ends the line and is not part of the result.
    EXPECT_EQ(ReadLine(screen, keyboard), "C:\\");
    EXPECT_EQ(screen.Read(1, 3).character, 'C');
    EXPECT_EQ(screen.Read(3, 3).character, '\\');
    EXPECT_EQ(screen.Read(4, 3).character, ' ');
    EXPECT_EQ(screen.WhereY(), 4);

    for (char c : std::string("1234567\r"))
        ASSERT_TRUE(keyboard.Stuff(static_cast<KeyCode>(c)));
    // Enter is still taken after the refused digit, so a full line can be ended.
    EXPECT_EQ(ReadLine(screen, keyboard, 6), "123456");  // the seventh is refused
}

TEST(Mouse, DriverCountsAndEvents) {
    auto session = Session::Create();
    Mouse mouse(*session);
    auto status = mouse.Reset();
    EXPECT_TRUE(status.present);
    // Reset leaves the count at -1, which is hidden. Show adds one and Hide takes one away, so the
    // three calls below give 0, -1 and 0.
    EXPECT_EQ(mouse.ShowCount(), -1);
    mouse.Show();
    mouse.Hide();
    mouse.Show();
    EXPECT_EQ(mouse.ShowCount(), 0);

    mouse.SetHandler(mouse_event::kAll & ~mouse_event::kMove);
    {
        // The lock is held only to the end of this inner block and is released before the Mouse
        // methods are called again.
        auto access = session->Lock();
        detail::DeliverMouse(*access, mouse_event::kMove, 100, 50);
        EXPECT_EQ(access->mouse.eventCondition, 0);  // not in the mask
        // Two presses before a reading: the count adds up to 2, but the position is that of the
        // later one, 8 and 16.
        detail::DeliverMouse(*access, mouse_event::kRightPress, 2000, 50);
        detail::DeliverMouse(*access, mouse_event::kRightPress, 8, 16);
    }
    EXPECT_EQ(mouse.Event().condition, mouse_event::kRightPress);
    auto press = mouse.ButtonPress(MouseButton::Right);
    EXPECT_EQ(press.count, 2);
    EXPECT_EQ(press.x, 8);
    EXPECT_EQ(press.status, 2);                                 // right button held
    EXPECT_EQ(mouse.ButtonPress(MouseButton::Right).count, 0);  // cleared on reading
    EXPECT_EQ(mouse.ButtonPress(MouseButton::Left).count, 0);

    // The position is logical and clamped to the range; a set position holds.
    mouse.SetXRange(600, 16);
    // The range was given with its larger end first and still means 16 to 600, so 700 becomes 600
    // and, further down, 0 becomes 16.
    mouse.SetPosition(700, 5);
    EXPECT_EQ(mouse.GetState().x, 600);
    mouse.SetPosition(0, 5);
    EXPECT_EQ(mouse.GetState().x, 16);
}

TEST(ScreenText, TargetsAreTheMiddleOfTheNthMatch) {
    auto session = Session::Create();
    TextScreen screen(*session);
    screen.WriteText(5, 2, "Compile", 0x07);
    screen.WriteText(30, 9, "Compile", 0x07);
    auto access = session->Lock();
    // Matches are counted from the top of the screen, so the one in row 2 is first and the one in
    // row 9 second.
    auto first = detail::FindTextTarget(*access, "Compile", 1);
    ASSERT_TRUE(first);
    // Column 5 is 4 counted from 0, the middle of seven letters is 3 further on, and a cell is 8
    // units wide, which gives 56.
    EXPECT_EQ(first->x, (4 + 3) * 8);
    EXPECT_EQ(first->y, 1 * 8);
    auto second = detail::FindTextTarget(*access, "Compile", 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->y, 8 * 8);
    EXPECT_FALSE(detail::FindTextTarget(*access, "Compile", 3));
}

// A message shown for a moment and followed by a long beep on an unchanging screen is still found.
TEST(ScreenText, APauseKeepsItsScreenThroughManyLaterPauses) {
    auto session = Session::Create();
    TextScreen screen(*session);
    screen.SetRows(50);
    // Each call takes the lock and lets it go again before the next WriteText. The script is
    // marked active first, as it would be during a scripted pause.
    auto remember = [&] {
        auto access = session->Lock();
        access->script.active = 1;
        detail::RememberPauseText(*access);
    };
    screen.WriteText(1, 50, "New File", 0x07);
    remember();
    screen.WriteText(1, 50, "        ", 0x07);
    // Forty pauses on the same screen must not use up the room for remembered ones, or "New File"
    // would be lost.
    for (int i = 0; i < 40; ++i)
        remember();
    screen.WriteText(1, 49, "Counter", 0x07);
    remember();
    auto access = session->Lock();
    // "New File" was blanked out long ago, so it can only be found among the remembered screens.
    EXPECT_TRUE(detail::TextShown(*access, "New File"));
    EXPECT_TRUE(detail::TextShown(*access, "Counter"));
    detail::ForgetPauseText(*access);
    EXPECT_FALSE(detail::TextShown(*access, "New File"));
}

}  // namespace
}  // namespace orvex::platform
