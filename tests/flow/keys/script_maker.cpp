/*
 * Turns a seed into a script by drawing every choice from one Random: first the kind of step, then
 * its key, text or point. Each draw moves the generator on, so the tables, their order, the shares
 * and the number of draws all belong to what a seed means. Changing any of them can give the
 * listed seeds other scripts.
 */
#include "flow/keys/script_maker.h"

#include <array>

namespace orvex::keys {
namespace {

// The keys of every screen: moving, choosing, leaving, editing, and the function keys.
constexpr std::array<std::string_view, 36> kCommonKeys{
    "Enter",      "Enter",     "Esc",      "Tab",       "Backspace",  "Space",
    "Up",         "Down",      "Left",     "Right",     "Up",         "Down",
    "Home",       "End",       "PgUp",     "PgDn",      "Ins",        "Del",
    "F1",         "F2",        "F3",       "F4",        "F5",         "F6",
    "F7",         "F8",        "F9",       "F10",       "Ctrl-Enter", "Ctrl-Left",
    "Ctrl-Right", "Ctrl-Home", "Ctrl-End", "Ctrl-PgUp", "Ctrl-PgDn",  "Ctrl-Backspace"};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Holds the quote and the backslash too, so text drawn from here must pass through Quoted before
// it goes into a script.
constexpr std::string_view kCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:*?/\\!'\"()[]{}<>=+-_#&|@$%~^`";

// How often each kind of step comes, in parts of 100.
enum class Step { OwnKey, CommonKey, Modified, Character, Text, Click, RightClick, Drag, Move };
struct Share {
    Step step;
    int parts;
};
// The parts must add up to 100, the range of the roll in Pick. To make one kind more frequent,
// take the parts from another.
constexpr std::array<Share, 9> kShares{{{Step::OwnKey, 30},
                                        {Step::CommonKey, 27},
                                        {Step::Modified, 12},
                                        {Step::Character, 10},
                                        {Step::Text, 5},
                                        {Step::Click, 10},
                                        {Step::RightClick, 2},
                                        {Step::Drag, 3},
                                        {Step::Move, 1}}};

// Walks the shares, taking each one's parts off the roll until the rest falls inside a share. A
// roll of 60 leaves 30 after OwnKey and 3 after CommonKey, which is below 12, so it picks
// Modified.
Step Pick(Random& random) {
    int roll = static_cast<int>(random.Below(100));
    for (const Share& share : kShares) {
        if (roll < share.parts) return share.step;
        roll -= share.parts;
    }
    return Step::CommonKey;
}

// Ctrl- and Alt- with a letter, or with a function key.
std::string ModifiedKey(Random& random) {
    const char* modifier = random.Below(2) == 0 ? "Ctrl-" : "Alt-";
    // The inner parentheses make a std::string first, because two character pointers cannot be
    // added.
    if (random.Below(4) == 0) return modifier + ("F" + std::to_string(random.Between(1, 10)));
    return modifier + std::string(1, kLetters[random.Below(kLetters.size())]);
}

std::string RandomText(Random& random) {
    std::string text;
    const int length = random.Between(1, 12);
    for (int i = 0; i < length; ++i)
        text.push_back(kCharacters[random.Below(kCharacters.size())]);
    return text;
}

// A point anywhere on the screen, now and then just beyond its edge. Most are in the program's own
// units; some in the other's, since a graphics program may show a text screen and back.
std::string Point(const Vocabulary& vocabulary, Random& random) {
    // One draw in five flips the unit: a graphics program then gets cells, and a text program gets
    // pixels on a 640 x 200 screen.
    const bool pixels = vocabulary.graphics != (random.Below(5) == 0);
    const int width = pixels ? 640 : 80, height = pixels ? (vocabulary.graphics ? 350 : 200) : 25;
    // Slack only widens the range, so such a point may still land on the screen. The largest is
    // 648 358, for a graphics program.
    const int slack = random.Below(20) == 0 ? 8 : 0;
    // Cells count from 1, pixels from 0.
    const int low = pixels ? 0 : 1;
    return std::to_string(random.Between(low, width + slack)) + " " +
           std::to_string(random.Between(low, height + slack));
}

}  // namespace

// The state moves by an odd constant and wraps at 64 bits, so it takes every value once before it
// repeats; the shifts and products then mix it. A test pins the first outputs of seed 0.
std::uint64_t Random::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The text a"b comes out as "a\"b", with the outer quotes included.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

// Counts steps, not lines: a drag writes three to five lines, so a script can be longer than
// `steps`. Zero steps give an empty script.
std::string MakeScript(const Vocabulary& vocabulary, std::uint64_t seed, int steps) {
    Random random(seed);
    std::string script;
    for (int n = 0; n < steps; ++n) {
        Step step = Pick(random);
        // Without keys of its own a program gets common ones instead, since Below(0) would divide
        // by zero.
        if (step == Step::OwnKey && vocabulary.keys.empty()) step = Step::CommonKey;
        // With no words to type, half of the text steps become single characters and the rest use
        // RandomText. The extra draw is made only in that case.
        if (step == Step::Text && vocabulary.words.empty() && random.Below(2) == 0) step = Step::Character;
        switch (step) {
            case Step::OwnKey:
                script += "key " + std::string(vocabulary.keys[random.Below(vocabulary.keys.size())]) + "\n";
                break;
            case Step::CommonKey:
                script += "key " + std::string(kCommonKeys[random.Below(kCommonKeys.size())]) + "\n";
                break;
            case Step::Modified:
                script += "key " + ModifiedKey(random) + "\n";
                break;
            case Step::Character:
                script +=
                    "type " + Quoted(std::string(1, kCharacters[random.Below(kCharacters.size())])) + "\n";
                break;
            case Step::Text:
                // Two in three texts come from the word list when there is one. The check for an
                // empty list stands first to keep Below from getting 0.
                script += "type " +
                          Quoted(!vocabulary.words.empty() && random.Below(3) != 0
                                     ? vocabulary.words[random.Below(vocabulary.words.size())]
                                     : RandomText(random)) +
                          "\n";
                break;
            case Step::Click:
                script += "click " + Point(vocabulary, random) + "\n";
                break;
            case Step::RightClick:
                script += (random.Below(3) == 0 ? "middle-click " : "right-click ") +
                          Point(vocabulary, random) + "\n";
                break;
            // Press and release are written in the same step, so no later step starts with the
            // button still held by a drag.
            case Step::Drag:
                script += "press " + Point(vocabulary, random) + "\n";
                for (int moves = random.Between(1, 3); moves > 0; --moves)
                    script += "move " + Point(vocabulary, random) + "\n";
                script += "release " + Point(vocabulary, random) + "\n";
                break;
            case Step::Move:
                script += "move " + Point(vocabulary, random) + "\n";
                break;
        }
    }
    return script;
}

}  // namespace orvex::keys
