/*
 * Raw terminal bytes become key and mouse events by being gathered in held_ and taken from its
 * front one piece at a time. Feed repeats TakeOne, which hands a leading ESC to TakeEscape, and
 * that hands "ESC [" to TakeCsi. False means the piece is unfinished, so its bytes wait for the
 * next Feed or for Timeout. Each path that returns true must first erase at least one byte, or the
 * loop in Feed would not end.
 */
#include "platform/display/terminal_input.h"

#include <array>
#include <charconv>
#include <optional>

#include "platform/display/display.h"
#include "platform/display/pc_keys.h"

namespace orvex::platform {
namespace {

constexpr char kEsc = '\x1b';
constexpr std::size_t kLongestSequence = 32;

// Control characters that are not Ctrl with a letter.
struct ControlKey {
    unsigned char byte;
    KeyCode code;
};
// LF is Ctrl-J, which a terminal also sends for Ctrl-Enter.
constexpr std::array<ControlKey, 8> kControlKeys{{
    {'\r', key::kEnter},
    {'\t', key::kTab},
    {0x08, key::kBackspace},
    {0x7F, key::kBackspace},
    {0x1C, 0x2B1C},  // Ctrl-backslash
    {0x1D, 0x1B1D},  // Ctrl-]
    {0x1E, 0x071E},  // Ctrl-^
    {0x1F, 0x0C1F},  // Ctrl-_
}};

// "ESC [ n ~" keys by their number.
struct TildeKey {
    int number;
    PcKey key;
};
// Numbers missing here, such as 9, 16 and 22, match nothing, so their sequence is consumed without
// an event.
constexpr std::array<TildeKey, 20> kTildeKeys{{
    {1, PcKey::Home},     {2, PcKey::Insert}, {3, PcKey::Delete}, {4, PcKey::End},  {5, PcKey::PageUp},
    {6, PcKey::PageDown}, {7, PcKey::Home},   {8, PcKey::End},    {11, PcKey::F1},  {12, PcKey::F2},
    {13, PcKey::F3},      {14, PcKey::F4},    {15, PcKey::F5},    {17, PcKey::F6},  {18, PcKey::F7},
    {19, PcKey::F8},      {20, PcKey::F9},    {21, PcKey::F10},   {23, PcKey::F11}, {24, PcKey::F12},
}};

// Keys by the final letter of "ESC [ 1 ; m X" or "ESC O X".
struct LetterKey {
    char letter;
    PcKey key;
};
constexpr std::array<LetterKey, 10> kLetterKeys{{
    {'A', PcKey::Up},
    {'B', PcKey::Down},
    {'C', PcKey::Right},
    {'D', PcKey::Left},
    {'H', PcKey::Home},
    {'F', PcKey::End},
    {'P', PcKey::F1},
    {'Q', PcKey::F2},
    {'R', PcKey::F3},
    {'S', PcKey::F4},
}};

// The parameter is one more than a set of bits: 1 Shift, 2 Alt, 4 Ctrl. So 6 gives 5, Shift with
// Ctrl, while 0 and 1 give no modifiers. The result is filled by position and must follow the
// field order of KeyModifiers.
KeyModifiers ModifiersOf(int parameter) {
    int bits = parameter > 1 ? parameter - 1 : 0;
    return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0};
}

// Gives at least one number, which lets TakeCsi read numbers[0] unchecked: empty text gives {0},
// and ";5" gives {0, 5}. A field that does not parse stays 0.
std::vector<int> Parameters(std::string_view text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        int value = 0;
        std::from_chars(text.data() + start, text.data() + end, value);
        numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}

void AddKey(std::vector<TerminalEvent>& events, std::optional<KeyCode> code) {
    if (code) events.push_back({TerminalEvent::Kind::Key, *code});
}

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

void TerminalInputParser::AddMouse(std::vector<TerminalEvent>& events, int buttonBits, bool released,
                                   int column, int row) {
    if (buttonBits & 64) return;  // the wheel: the PC's mouse has none
    TerminalEvent event;
    event.column = column;
    event.row = row;
    int button = buttonBits & 3;
    // Bit 32 marks motion, with or without a button held. Button 3 means no button, so unless it
    // is a release it can only be a move.
    if ((buttonBits & 32) || (button == 3 && !released)) {
        event.kind = TerminalEvent::Kind::Move;
    } else {
        event.kind = released ? TerminalEvent::Kind::Release : TerminalEvent::Kind::Press;
        // The older form does not say which button went up: the last one pressed.
        event.button = button == 0   ? MouseButton::Left
                       : button == 1 ? MouseButton::Middle
                       : button == 2 ? MouseButton::Right
                                     : lastPressed_;
        // Only presses are remembered: after a right press (bits 2), an older release report (bits
        // 3) still comes out as Right.
        if (!released) lastPressed_ = event.button;
    }
    events.push_back(event);
}

void TerminalInputParser::Feed(std::string_view bytes, std::vector<TerminalEvent>& events) {
    held_.append(bytes);
    while (!held_.empty() && TakeOne(events)) {
    }
}

void TerminalInputParser::Timeout(std::vector<TerminalEvent>& events) {
    // Until this runs, a lone ESC stays held and would combine with the next byte, as Alt with a
    // character for instance.
    if (held_ == std::string(1, kEsc)) AddKey(events, key::kEscape);
    held_.clear();
}

bool TerminalInputParser::TakeOne(std::vector<TerminalEvent>& events) {
    auto lead = static_cast<unsigned char>(held_[0]);
    if (lead == kEsc) return TakeEscape(events);
    if (lead < 0x20 || lead == 0x7F) {
        held_.erase(0, 1);
        // The table goes before the letter rule, since Tab (9) would otherwise come out as Ctrl-I.
        // NUL fits neither and is dropped.
        for (const auto& control : kControlKeys) {
            if (control.byte == lead) {
                AddKey(events, control.code);
                return true;
            }
        }
        if (lead >= 1 && lead <= 26)
            AddKey(events, CharacterKey(static_cast<unsigned char>('a' + lead - 1), {.control = true}));
        return true;
    }
    std::size_t length = Utf8Length(lead);
    if (held_.size() < length) return false;
    // The mask strips the length marker from the lead byte: for C3 A9 it leaves 3, and adding the
    // low six bits of A9 gives E9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(held_[i]) & 0x3F);
    held_.erase(0, length);
    if (c == ' ') {
        AddKey(events, key::ForCharacter(' '));
    } else if (auto code = UnicodeToCp437(c)) {
        AddKey(events, CharacterKey(*code, {}));
    }
    return true;
}

bool TerminalInputParser::TakeEscape(std::vector<TerminalEvent>& events) {
    if (held_.size() < 2) return false;
    char second = held_[1];
    if (second == '[') return TakeCsi(events);
    if (second == 'O') {
        if (held_.size() < 3) return false;
        char letter = held_[2];
        held_.erase(0, 3);
        if (letter == 'M') {
            AddKey(events, key::kEnter);
            return true;
        }
        for (const auto& named : kLetterKeys)
            if (named.letter == letter) AddKey(events, ExtendedKey(named.key, {}));
        return true;
    }
    // ESC and a character: the character with Alt, or Esc and then the character.
    auto c = static_cast<unsigned char>(second);
    // Anything else after ESC, a second ESC included, makes this one the Esc key and stays held
    // for the next TakeOne.
    if (c >= 0x20 && c < 0x7F) {
        if (auto alt = CharacterKey(c, {.alt = true})) {
            held_.erase(0, 2);
            AddKey(events, alt);
            return true;
        }
    }
    held_.erase(0, 1);
    AddKey(events, key::kEscape);
    return true;
}

// The two special forms are tested before the general scan, because 'M' and '[' also count as
// final bytes: the scan would stop there and leave the bytes behind them to be read as typed text.
bool TerminalInputParser::TakeCsi(std::vector<TerminalEvent>& events) {
    // The older mouse report: ESC [ M and three bytes.
    if (held_.size() >= 3 && held_[2] == 'M') {
        if (held_.size() < 6) return false;
        // Each value is sent with 32 added, and positions count from 1, so a left press in the top
        // left corner arrives as 32, 33, 33 and becomes 0, 0, 0.
        int bits = static_cast<unsigned char>(held_[3]) - 32;
        int column = static_cast<unsigned char>(held_[4]) - 33,
            row = static_cast<unsigned char>(held_[5]) - 33;
        held_.erase(0, 6);
        AddMouse(events, bits, (bits & 3) == 3 && !(bits & 32), column, row);
        return true;
    }
    // The Linux console's F1 to F5: ESC [ [ A to E.
    if (held_.size() >= 3 && held_[2] == '[') {
        if (held_.size() < 4) return false;
        char letter = held_[3];
        held_.erase(0, 4);
        // The cast needs F1 to F5 to be the values 0 to 4 of PcKey, in order: 'C' gives 2, F3.
        if (letter >= 'A' && letter <= 'E') AddKey(events, ExtendedKey(static_cast<PcKey>(letter - 'A'), {}));
        return true;
    }
    std::size_t end = 2;
    // Digits, ';' and '<' lie below 0x40, so the scan passes over them to the final byte.
    while (end < held_.size() && !(held_[end] >= 0x40 && held_[end] <= 0x7E))
        ++end;
    if (end == held_.size()) {
        // Without this limit, a sequence that never ends would swallow all later input.
        if (held_.size() > kLongestSequence) held_.clear();
        return false;
    }
    char final = held_[end];
    std::string body = held_.substr(2, end - 2);
    held_.erase(0, end + 1);
    if (!body.empty() && body[0] == '<') {
        auto numbers = Parameters(std::string_view(body).substr(1));
        // "ESC [ < 0 ; 10 ; 5 M" is a left press at column 9, row 4; a final 'm' makes it the
        // release.
        if (numbers.size() == 3 && (final == 'M' || final == 'm'))
            AddMouse(events, numbers[0], final == 'm', numbers[1] - 1, numbers[2] - 1);
        return true;
    }
    auto numbers = Parameters(body);
    // "ESC [ 3 ; 5 ~" has 5 as its second number, so it is Ctrl-Delete.
    KeyModifiers modifiers = ModifiersOf(numbers.size() >= 2 ? numbers[1] : 0);
    if (final == '~') {
        for (const auto& named : kTildeKeys)
            if (named.number == numbers[0]) AddKey(events, ExtendedKey(named.key, modifiers));
        return true;
    }
    if (final == 'Z') {
        AddKey(events, KeyCode{0x0F00});  // Shift-Tab
        return true;
    }
    for (const auto& named : kLetterKeys)
        if (named.letter == final) AddKey(events, ExtendedKey(named.key, modifiers));
    return true;
}

}  // namespace orvex::platform
