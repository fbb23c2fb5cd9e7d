// What hosts send, as the PC's keys and mouse: terminal bytes and escape sequences, SDL's keys,
// and the extended keys with their modifiers.
#include <gtest/gtest.h>

#include "platform/display/pc_keys.h"
#include "platform/display/terminal_input.h"
#include "platform/display/window_keys.h"

namespace orvex::platform {
namespace {

using Kind = TerminalEvent::Kind;

// A key code has the scan code in its high byte and the character in its low byte: 0x1E61 is the A
// key with 'a'. Keys without a character have 0 in the low byte.
TerminalEvent Key(KeyCode code) {
    return {Kind::Key, code};
}
// Columns and rows count from 0, while terminals count from 1. The key is 0 because the comparison
// looks at that field for mouse events too.
TerminalEvent Mouse(Kind kind, MouseButton button, int column, int row) {
    return {kind, 0, button, column, row};
}

// Timeout is called at the end because an ESC with nothing after it becomes the Escape key only
// then.
std::vector<TerminalEvent> Parse(std::string_view bytes, bool oneAtATime) {
    TerminalInputParser parser;
    std::vector<TerminalEvent> events;
    if (oneAtATime) {
        // The variable c is a fresh copy on each pass, so the view is good only during this call
        // and the parser has to keep its own copy of an unfinished sequence.
        for (char c : bytes)
            parser.Feed(std::string_view(&c, 1), events);
    } else {
        parser.Feed(bytes, events);
    }
    parser.Timeout(events);
    return events;
}

TEST(TerminalInput, BytesAndSequencesGiveThePcsKeysWholeOrByteByByte) {
    struct Case {
        // The view is made from a plain literal, so a zero byte within a case would cut it short.
        std::string_view bytes;
        // In the SGR mouse form the button number carries flags: 32 means motion and 64 the wheel.
        // So 35 is motion with no button (32 + 3), and 32 is motion with the left one held. The
        // older form adds 32 to each value: 0x2A is column 10, which is 9 counted from 0.
        std::vector<TerminalEvent> events;
    };
    // A modifier parameter is 1 plus Shift 1, Alt 2 and Control 4. So "1;5P" is Ctrl-F1, "1;3P"
    // Alt-F1 and "1;2P" Shift-F1. The Alt literals are split after \x1b because a hex escape takes
    // in every hex digit that follows: "\x1ba" would be read as one number.
    const Case cases[] = {
        // Control keys arrive raw; LF is Ctrl-J, not Enter.
        {"\x03\x13\x11\x1a\x0f\x16",
         {Key(0x2E03), Key(0x1F13), Key(0x1011), Key(0x2C1A), Key(0x180F), Key(0x2F16)}},
        {"\r\n\t", {Key(key::kEnter), Key(0x240A), Key(key::kTab)}},
        {"\x7f\x08", {Key(key::kBackspace), Key(key::kBackspace)}},
        {"aZ5 ", {Key(0x1E61), Key(0x2C5A), Key(0x0635), Key(0x3920)}},
        // UTF-8 text becomes code page 437; what it lacks is dropped.
        {"\xc3\xa9\xe2\x82\xac\xe2\x95\x94", {Key(0x0082), Key(0x00C9)}},
        {"\x1bOP\x1b[21~\x1bOS\x1b[15~",
         {Key(key::Function(1)), Key(key::Function(10)), Key(key::Function(4)), Key(key::Function(5))}},
        {"\x1b[[A\x1b[[E", {Key(key::Function(1)), Key(key::Function(5))}},
        {"\x1b[1;5P\x1b[1;3P\x1b[1;2P", {Key(0x5E00), Key(0x6800), Key(0x5400)}},
        {"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA",
         {Key(key::kUp), Key(key::kDown), Key(key::kRight), Key(key::kLeft), Key(key::kUp)}},
        {"\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
         {Key(key::kCtrlLeft), Key(key::kCtrlRight), Key(key::kCtrlHome), Key(key::kCtrlEnd),
          Key(key::kCtrlPageUp), Key(key::kCtrlPageDown)}},
        {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1bOH\x1bOF",
         {Key(key::kHome), Key(key::kEnd), Key(key::kHome), Key(key::kEnd), Key(key::kHome), Key(key::kEnd),
          Key(key::kHome), Key(key::kEnd)}},
        {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
         {Key(key::kPageUp), Key(key::kPageDown), Key(key::kInsert), Key(key::kDelete)}},
        // Alt is ESC before the key.
        {"\x1b"
         "a\x1b"
         "d\x1b"
         "x\x1b=\x1b-",
         {Key(0x1E00), Key(0x2000), Key(0x2D00), Key(0x8300), Key(0x8200)}},
        {"\x1b", {Key(key::kEscape)}},
        {"\x1b\x1b[A", {Key(key::kEscape), Key(key::kUp)}},
        {"\x1b[Z", {Key(0x0F00)}},
        // Unknown sequences, such as focus reports, are dropped whole.
        {"\x1b[I\x1b[?1;2cq", {Key(0x1071)}},
        // SGR mouse: motion with no button, presses and releases of three buttons.
        {"\x1b[<35;11;6M", {Mouse(Kind::Move, MouseButton::Left, 10, 5)}},
        {"\x1b[<0;20;7M\x1b[<0;20;7m\x1b[<2;3;4M\x1b[<2;3;4m\x1b[<1;1;1M",
         {Mouse(Kind::Press, MouseButton::Left, 19, 6), Mouse(Kind::Release, MouseButton::Left, 19, 6),
          Mouse(Kind::Press, MouseButton::Right, 2, 3), Mouse(Kind::Release, MouseButton::Right, 2, 3),
          Mouse(Kind::Press, MouseButton::Middle, 0, 0)}},
        {"\x1b[<32;5;5M\x1b[<64;5;5M", {Mouse(Kind::Move, MouseButton::Left, 4, 4)}},  // drag; wheel ignored
        // The older byte form: button, column and row offset by 32.
        {"\x1b[M\x20\x2a\x26\x1b[M\x23\x2a\x26\x1b[M\x43\x2b\x26",
         {Mouse(Kind::Press, MouseButton::Left, 9, 5), Mouse(Kind::Release, MouseButton::Left, 9, 5),
          Mouse(Kind::Move, MouseButton::Left, 10, 5)}},
    };
    for (const auto& c : cases) {
        // Input can be cut anywhere between two reads, so each case must give the same events
        // whole and byte by byte.
        for (bool oneAtATime : {false, true}) {
            auto events = Parse(c.bytes, oneAtATime);
            // This has to stop the test on a mismatch, because the loop below uses the same index
            // for both lists.
            ASSERT_EQ(events.size(), c.events.size()) << testing::PrintToString(c.bytes) << " " << oneAtATime;
            for (std::size_t i = 0; i < events.size(); ++i) {
                EXPECT_EQ(events[i].kind, c.events[i].kind) << testing::PrintToString(c.bytes) << " " << i;
                EXPECT_EQ(events[i].key, c.events[i].key) << testing::PrintToString(c.bytes) << " " << i;
                // The mouse fields mean nothing for a key.
                if (events[i].kind == Kind::Key) continue;
                EXPECT_EQ(events[i].column, c.events[i].column) << testing::PrintToString(c.bytes);
                EXPECT_EQ(events[i].row, c.events[i].row) << testing::PrintToString(c.bytes);
                // The button of a move isn't compared, since a move may come with no button held;
                // the Left in those cases is only there to fill the field.
                if (events[i].kind != Kind::Move) {
                    EXPECT_EQ(events[i].button, c.events[i].button) << testing::PrintToString(c.bytes);
                }
            }
        }
    }
}

// ESC alone may be the Escape key or the start of a sequence, so the parser holds it back and says
// so through Pending. The caller decides with Timeout when to stop waiting.
TEST(TerminalInput, AnEscapeWaitsForWhatFollowsUntilTheTimeout) {
    TerminalInputParser parser;
    std::vector<TerminalEvent> events;
    parser.Feed("\x1b", events);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(parser.Pending());
    // The sequence arrives in three pieces, and no event may appear before its final letter.
    parser.Feed("[1;5", events);
    EXPECT_TRUE(events.empty());
    parser.Feed("A", events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, 0x8D00);  // Ctrl-Up
    EXPECT_FALSE(parser.Pending());
    // A sequence that never ends is dropped, and what follows it still counts.
    parser.Feed("\x1b[" + std::string(40, '1'), events);
    parser.Feed("x", events);
    // Only the parser's state is checked after this: nothing may be left waiting that would
    // swallow later keys.
    parser.Timeout(events);
    EXPECT_FALSE(parser.Pending());
}

// Function keys have a run of consecutive scan codes for each modifier. Control starts at 0x5E, so
// F10 is 0x5E + 9 = 0x67; Alt starts at 0x68, so F2 is 0x69.
TEST(PcKeys, ExtendedKeysWithTheirModifiers) {
    EXPECT_EQ(ExtendedKey(PcKey::F1, {}), key::kF1);
    EXPECT_EQ(ExtendedKey(PcKey::F10, {}), key::Function(10));
    EXPECT_EQ(ExtendedKey(PcKey::F10, {.control = true}), KeyCode{0x6700});
    EXPECT_EQ(ExtendedKey(PcKey::F2, {.alt = true}), KeyCode{0x6900});
    EXPECT_EQ(ExtendedKey(PcKey::Home, {.control = true}), key::kCtrlHome);
    EXPECT_EQ(ExtendedKey(PcKey::End, {.control = true}), key::kCtrlEnd);
    EXPECT_EQ(ExtendedKey(PcKey::PageUp, {.control = true}), key::kCtrlPageUp);
    EXPECT_EQ(ExtendedKey(PcKey::PageDown, {.control = true}), key::kCtrlPageDown);
    // Shift makes no difference to the arrow keys.
    EXPECT_EQ(ExtendedKey(PcKey::Left, {.shift = true}), key::kLeft);
    EXPECT_EQ(ExtendedKey(PcKey::Delete, {}), key::kDelete);
    // Alt with a letter keeps the scan code and clears the character, whichever case the letter
    // has.
    EXPECT_EQ(CharacterKey('q', {.alt = true}), KeyCode{0x1000});
    EXPECT_EQ(CharacterKey('Z', {.alt = true}), KeyCode{0x2C00});
    EXPECT_EQ(CharacterKey('1', {.alt = true}), std::nullopt);
    // Control turns a letter into its place in the alphabet: v is the 22nd, so the low byte is
    // 0x16. Characters with no such code give nothing.
    EXPECT_EQ(CharacterKey('v', {.control = true}), KeyCode{0x2F16});
    EXPECT_EQ(CharacterKey('%', {.control = true}), std::nullopt);
}

TEST(WindowKeys, SdlKeysBecomeThePcsKeys) {
    struct Case {
        SDL_Keycode key;
        std::uint16_t modifiers;
        // An empty result means that the key gives no code itself and its character, if any, is
        // left to SDL's text input.
        std::optional<KeyCode> code;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, key::kEnter},
        {SDLK_RETURN, KMOD_LCTRL, key::kCtrlEnter},
        {SDLK_KP_ENTER, KMOD_NONE, key::kEnter},
        {SDLK_j, KMOD_LCTRL, KeyCode{0x240A}},
        {SDLK_c, KMOD_RCTRL, KeyCode{0x2E03}},
        {SDLK_s, KMOD_LCTRL, KeyCode{0x1F13}},
        {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, KeyCode{0x2C1A}},
        {SDLK_BACKSPACE, KMOD_NONE, key::kBackspace},
        {SDLK_ESCAPE, KMOD_NONE, key::kEscape},
        {SDLK_TAB, KMOD_NONE, key::kTab},
        {SDLK_F1, KMOD_NONE, key::kF1},
        {SDLK_F10, KMOD_LALT, KeyCode{0x7100}},
        {SDLK_LEFT, KMOD_LCTRL, key::kCtrlLeft},
        {SDLK_PAGEDOWN, KMOD_RCTRL, key::kCtrlPageDown},
        {SDLK_INSERT, KMOD_NONE, key::kInsert},
        {SDLK_x, KMOD_LALT, KeyCode{0x2D00}},
        {SDLK_EQUALS, KMOD_LALT, KeyCode{0x8300}},
        {SDLK_MINUS, KMOD_LALT, KeyCode{0x8200}},
        // Plain characters come as text; the right Alt may be AltGr, which makes characters too.
        {SDLK_a, KMOD_NONE, std::nullopt},
        {SDLK_a, KMOD_LSHIFT, std::nullopt},
        {SDLK_q, KMOD_RALT, std::nullopt},
        {SDLK_SPACE, KMOD_NONE, std::nullopt},
    };
    // Letters with Control give the same codes here as the raw control bytes do in the terminal
    // cases: Ctrl-J is 0x240A in both.
    for (const auto& c : cases)
        EXPECT_EQ(WindowKey(c.key, c.modifiers), c.code) << SDL_Keycode(c.key) << " " << c.modifiers;
    // This is the other half of WindowKey's rule. Where Control or the left Alt already made a
    // code, the text must be dropped or the key would count twice. With the right Alt or Shift no
    // code was made, so the text has to come through.
    EXPECT_TRUE(TextTakenByKey(KMOD_LCTRL));
    EXPECT_TRUE(TextTakenByKey(KMOD_LALT));
    EXPECT_FALSE(TextTakenByKey(KMOD_RALT));
    EXPECT_FALSE(TextTakenByKey(KMOD_LSHIFT));
}

}  // namespace
}  // namespace orvex::platform
