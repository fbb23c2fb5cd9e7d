/*
 * Turns the text of a script into a list of steps and plays them against the shared state in time
 * with the program's waits for input. ParseScript splits each line into words and expands it, so a
 * click or a typed text becomes several steps. The runner walks the list with `next_`, which only
 * moves forward: Advance hands over at most one input for each wait, and Finish uses up what is
 * left once the program has ended. Steps that look read the screen out of the state, while input
 * steps write to its key queue or its mouse. The first failure goes through Fail, and after it no
 * further step is taken.
 */
#include "platform/host/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>

#include "platform/core/ascii.h"
#include "platform/core/input_wait.h"
#include "platform/core/mouse.h"
#include "platform/core/screen_text.h"
#include "platform/core/snapshot.h"
#include "platform/display/display.h"

namespace orvex::platform {
namespace {

struct NamedKey {
    std::string_view name;
    KeyCode plain, control, alt;
};

// Keys by name: plain, with Ctrl and with Alt (0 where the PC has no such key).
constexpr std::array<NamedKey, 17> kNamedKeys{{
    {"Enter", key::kEnter, key::kCtrlEnter, 0},
    {"Esc", key::kEscape, 0, 0},
    {"Tab", key::kTab, 0, 0},
    {"Backspace", key::kBackspace, 0x0E7F, 0},
    {"Space", 0x3920, 0x3920, 0},
    {"Up", key::kUp, 0x8D00, 0},
    {"Down", key::kDown, 0x9100, 0},
    {"Left", key::kLeft, key::kCtrlLeft, 0},
    {"Right", key::kRight, key::kCtrlRight, 0},
    {"Home", key::kHome, key::kCtrlHome, 0},
    {"End", key::kEnd, key::kCtrlEnd, 0},
    {"PgUp", key::kPageUp, key::kCtrlPageUp, 0},
    {"PgDn", key::kPageDown, key::kCtrlPageDown, 0},
    {"Ins", key::kInsert, 0, 0},
    {"Del", key::kDelete, 0, 0},
    {"Insert", key::kInsert, 0, 0},
    {"Delete", key::kDelete, 0, 0},
}};

// Both line-end characters count as Enter. The cast keeps characters above 127 from turning
// negative on their way to the key lookup.
KeyCode CharacterKey(char c) {
    if (c == '\r' || c == '\n') return key::kEnter;
    return key::ForCharacter(static_cast<unsigned char>(c));
}

// Splits a line into words; a quoted word keeps its blanks and '#', and \" inside it is a quote.
std::optional<std::vector<std::pair<std::string, bool>>> Words(std::string_view line, std::string& error) {
    // The flag beside each word says whether it was quoted. The parser needs it to tell the screen
    // text "12" from the number 12, and an empty pair of quotes still counts as a word.
    std::vector<std::pair<std::string, bool>> words;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // A carriage return counts as a blank, so scripts with CR LF line ends parse like the
        // others.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A comment may start right after a word: `key a#b` presses a. The key # itself has to
            // be written in quotes.
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word.push_back(line[i + 1]);
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word.push_back(line[i++]);
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return std::nullopt;
            }
            words.emplace_back(std::move(word), true);
        } else {
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                ++i;
            words.emplace_back(std::string(line.substr(start, i - start)), false);
        }
    }
    return words;
}

std::optional<int> Number(const std::string& word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: "12x" stops short of the end, and a value too large for an
    // int sets `ec`. A leading plus sign is refused too.
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<KeyCode> ParseKeyName(std::string_view name) {
    enum class Modifier { None, Control, Alt } modifier = Modifier::None;
    // The size test leaves at least one character after the prefix, so "Ctrl-" alone is not
    // stripped and ends up as an unknown name.
    if (name.size() > 5 && SameIgnoringCase(name.substr(0, 5), "Ctrl-")) {
        modifier = Modifier::Control;
        name.remove_prefix(5);
    } else if (name.size() > 4 && SameIgnoringCase(name.substr(0, 4), "Alt-")) {
        modifier = Modifier::Alt;
        name.remove_prefix(4);
    }
    if (name.size() == 1) {
        char c = name[0];
        switch (modifier) {
            case Modifier::None:
                return CharacterKey(c);
            case Modifier::Control:
                if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
                // The letter's scan code goes into the high byte and its control character into
                // the low one. Digits and signs are refused with Ctrl.
                return static_cast<KeyCode>(
                    (key::Scan(key::ForCharacter(static_cast<unsigned char>(c))) << 8) | key::Control(c));
            case Modifier::Alt:
                return key::Alt(c);
        }
    }
    // A lone F was taken as a character above. No name in the table starts with F, so returning
    // early here, as for F11, hides no other key.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        if (auto n = Number(std::string(name.substr(1))); n && *n >= 1 && *n <= 10) {
            // Ctrl-F1 is scan 5E, Alt-F1 scan 68, up to F10.
            int base = modifier == Modifier::None ? 0x3A : modifier == Modifier::Control ? 0x5D : 0x67;
            // The number is added to a base one below F1's scan code: plain F1 gives 0x3B00 and
            // Ctrl-F3 gives 0x6000.
            return static_cast<KeyCode>((base + *n) << 8);
        }
        return std::nullopt;
    }
    for (const auto& named : kNamedKeys) {
        if (!SameIgnoringCase(named.name, name)) continue;
        KeyCode code = modifier == Modifier::None      ? named.plain
                       : modifier == Modifier::Control ? named.control
                                                       : named.alt;
        // A 0 in the table makes the combination an unknown key, so Ctrl-Esc fails while the
        // script is parsed and not during the run.
        if (code == 0) return std::nullopt;
        return code;
    }
    return std::nullopt;
}

std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string& error) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count as well, so the number in a message matches the line in
        // the file.
        ++lineNumber;
        std::string wordError;
        auto words = Words(line, wordError);
        auto fail = [&](const std::string& message) {
            error = "line " + std::to_string(lineNumber) + ": " + message;
            return std::nullopt;
        };
        if (!words) return fail(wordError);
        if (words->empty()) {
            if (end == text.size()) break;
            continue;
        }
        std::string verb = (*words)[0].first;
        std::vector<std::pair<std::string, bool>> args(words->begin() + 1, words->end());
        ScriptStep step;
        step.line = lineNumber;

        // The outer optional is empty for a malformed target, the inner one when no target was
        // given, which means the mouse's present place. `click "OK" 2` sets the text and `nth` to
        // 2, while `click 10 5` sets `x` and `y`, always both together.
        auto parseTarget = [&](std::size_t from) -> std::optional<std::optional<ScriptTarget>> {
            if (args.size() <= from) return std::optional<ScriptTarget>{};
            ScriptTarget target;
            if (args[from].second) {
                target.text = args[from].first;
                if (args.size() == from + 2) {
                    auto n = Number(args[from + 1].first);
                    if (!n || *n < 1) return std::nullopt;
                    target.nth = *n;
                } else if (args.size() > from + 2) {
                    return std::nullopt;
                }
                return std::optional<ScriptTarget>(target);
            }
            if (args.size() != from + 2) return std::nullopt;
            auto x = Number(args[from].first);
            auto y = Number(args[from + 1].first);
            if (!x || !y || *x < 0 || *y < 0) return std::nullopt;
            target.x = *x;
            target.y = *y;
            return std::optional<ScriptTarget>(target);
        };

        // `right-click` leaves "click" in `action` and Right in `button`. `verb` keeps the full
        // word for messages and for steps without a button, so `right-key` is an unknown step.
        std::string action = verb;
        MouseButton button = MouseButton::Left;
        if (action.starts_with("right-")) {
            button = MouseButton::Right;
            action.erase(0, 6);
        } else if (action.starts_with("middle-")) {
            button = MouseButton::Middle;
            action.erase(0, 7);
        }

        if (verb == "key") {
            if (args.size() != 1) return fail("key wants one key name");
            auto code = ParseKeyName(args[0].first);
            if (!code) return fail("unknown key \"" + args[0].first + "\"");
            step.kind = StepKind::Key;
            step.key = *code;
            steps.push_back(step);
        } else if (verb == "type") {
            if (args.size() != 1 || !args[0].second) return fail("type wants one quoted text");
            // Each character becomes a step of its own and so waits for its own request for input;
            // an empty text adds no step.
            for (char c : args[0].first) {
                step.kind = StepKind::Key;
                step.key = CharacterKey(c);
                steps.push_back(step);
            }
        } else if (action == "move" || action == "click" || action == "press" || action == "release") {
            if (action == "move" && button != MouseButton::Left) return fail("unknown step \"" + verb + "\"");
            auto target = parseTarget(0);
            if (!target) return fail("a target is \"text\" [number] or X Y");
            step.target = *target;
            step.button = button;
            // `click "OK"` becomes a move to the text, then a press and a release without a
            // target. Dropping the target makes these two act where the mouse stands, even if the
            // program redraws the text after the move. A bare `click` keeps its move, unlike a
            // bare `press`.
            if (action == "click") {
                step.kind = StepKind::Move;
                steps.push_back(step);
                step.target.reset();
                step.kind = StepKind::Press;
                steps.push_back(step);
                step.kind = StepKind::Release;
                steps.push_back(step);
            } else {
                if (action == "press" || action == "release") {
                    // A press or release at a target moves there first, at its own wait.
                    if (step.target) {
                        ScriptStep move = step;
                        move.kind = StepKind::Move;
                        steps.push_back(move);
                        step.target.reset();
                    }
                    step.kind = action == "press" ? StepKind::Press : StepKind::Release;
                } else {
                    step.kind = StepKind::Move;
                }
                steps.push_back(step);
            }
        } else if (verb == "expect" || verb == "reject") {
            if (args.size() != 1 || !args[0].second) return fail(verb + " wants one quoted text");
            step.kind = verb == "expect" ? StepKind::Expect : StepKind::Reject;
            step.text = args[0].first;
            steps.push_back(step);
        } else if (verb == "dump" || verb == "shot") {
            if (args.size() != 1) return fail(verb + " wants one file name");
            step.kind = verb == "dump" ? StepKind::Dump : StepKind::Shot;
            step.text = args[0].first;
            steps.push_back(step);
        } else {
            return fail("unknown step \"" + verb + "\"");
        }
        if (end == text.size()) break;
    }
    return steps;
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, std::filesystem::path baseDirectory)
    : steps_(std::move(steps)), base_(std::move(baseDirectory)) {}

// `message_` keeps the full text; the copy in the shared state is cut to leave room for the
// closing zero. Setting `failed_` is what stops Advance and Finish from taking more steps.
void ScriptRunner::Fail(detail::SharedState& state, int line, const std::string& message) {
    failed_ = true;
    message_ = "script line " + std::to_string(line) + ": " + message;
    state.script.failed = 1;
    state.script.line = line;
    std::size_t count = std::min(message_.size(), state.script.message.size() - 1);
    std::copy_n(message_.begin(), count, state.script.message.begin());
    state.script.message[count] = '\0';
}

// Returns false only after Fail has recorded why, so callers need not report anything themselves.
bool ScriptRunner::TakeLookStep(const ScriptStep& step, detail::SharedState& state) {
    switch (step.kind) {
        case StepKind::Expect:
            if (!detail::TextShown(state, step.text)) {
                Fail(state, step.line, "expected \"" + step.text + "\" on the screen");
                return false;
            }
            return true;
        case StepKind::Reject:
            if (detail::ScreenText(state).find(step.text) != std::string::npos) {
                Fail(state, step.line, "did not expect \"" + step.text + "\" on the screen");
                return false;
            }
            return true;
        case StepKind::Dump: {
            // An absolute file name replaces `base_` under the rules of path joining. An existing
            // file is overwritten.
            std::ofstream out(base_ / step.text, std::ios::binary | std::ios::trunc);
            out << Cp437ToUtf8(detail::ScreenText(state));
            // Also catches a file that did not open, since the output above then fails too.
            if (!out) {
                Fail(state, step.line, "cannot write " + step.text);
                return false;
            }
            return true;
        }
        case StepKind::Shot: {
            ScreenSnapshot snapshot;
            TakeSnapshot(state, snapshot);
            std::string error;
            if (!SaveScreenShot(snapshot, base_ / step.text, error)) {
                Fail(state, step.line, "cannot write " + step.text + ": " + error);
                return false;
            }
            return true;
        }
        // Not reached by input steps in practice: Advance and Finish both test IsInput() before
        // they call this.
        default:
            return true;
    }
}

bool ScriptRunner::DeliverInput(const ScriptStep& step, detail::SharedState& state) {
    if (step.kind == StepKind::Key) {
        auto& keys = state.keys;
        if (keys.count >= detail::kKeyQueueSize) return false;
        // The queue is a ring, and the new key goes behind the newest one. With `head` on the last
        // slot and one key waiting, it lands in slot 0.
        keys.queue[(keys.head + keys.count) % detail::kKeyQueueSize] = step.key;
        ++keys.count;
    } else {
        // A step without a target keeps the present position, which is how the press and release
        // of a click stay where its move went.
        int x = state.mouse.x, y = state.mouse.y;
        if (step.target) {
            const auto& target = *step.target;
            if (target.text) {
                auto point = detail::FindTextTarget(state, *target.text, target.nth);
                if (!point) {
                    Fail(state, step.line, "\"" + *target.text + "\" is not on the screen");
                    return false;
                }
                x = point->x;
                y = point->y;
            } else if (state.graphics.active) {
                x = *target.x;
                y = *target.y;
            } else {
                // On a text screen the target is a cell counted from 1, and the mouse counts 8
                // units to a cell: column 10, row 5 becomes 72, 32.
                x = (*target.x - 1) * 8;
                y = (*target.y - 1) * 8;
            }
        }
        // Each button has a pair of bits, press below release, two bits further up for each button
        // value. For a button of value 1, a press gives 8 and a release 16.
        auto bit = [&](int shift) {
            return static_cast<std::uint16_t>(shift << (2 * static_cast<int>(step.button)));
        };
        std::uint16_t condition = step.kind == StepKind::Move    ? mouse_event::kMove
                                  : step.kind == StepKind::Press ? bit(2)
                                                                 : bit(4);
        detail::DeliverMouse(state, condition, x, y);
    }
    // Reached only when the input was handed over; a target that is not on the screen has returned
    // before, leaving `stepSerial` as it was.
    detail::ForgetPauseText(state);
    ++state.script.stepSerial;
    state.script.line = step.line;
    return true;
}

// `waitSerial` tells one wait from the next: after a turn at serial 5, further calls do nothing
// until it changes. While awaited input is still available the serial is not noted, so the same
// wait can be answered once that input is gone.
bool ScriptRunner::Advance(detail::SharedState& state) {
    if (failed_ || state.script.waitSerial == lastWait_ || detail::AwaitedInputAvailable(state)) return false;
    lastWait_ = state.script.waitSerial;
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        if (!step.IsInput()) {
            // Counted before it is taken. A failed look returns true because Fail has changed the
            // state.
            ++next_;
            if (!TakeLookStep(step, state)) return true;
            continue;
        }
        ++next_;
        DeliverInput(step, state);
        // One input ends the turn, so the steps behind it see the screen as it is at the program's
        // next wait.
        return true;
    }
    state.script.finished = 1;
    Fail(state, steps_.empty() ? 0 : steps_.back().line, "the program waits for input after the last step");
    return true;
}

// The loop ends at the first failure, so its message is not replaced by a later one. That is also
// why the result of TakeLookStep can be ignored here.
void ScriptRunner::Finish(detail::SharedState& state) {
    while (!failed_ && next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_++];
        if (step.IsInput()) {
            Fail(state, step.line, "the program ended before this step");
            return;
        }
        TakeLookStep(step, state);
    }
}

}  // namespace orvex::platform
