// Scripts: one step a line, taken one at a time whenever the program in front waits for input, so a
// script never sleeps and never races. A failed step, or a wait after the last step, ends the run with
// exit code 3.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keyboard.h"
#include "platform/core/mouse.h"
#include "platform/core/shared_state.h"

namespace orvex::platform {

enum class StepKind { Key, Move, Press, Release, Expect, Reject, Dump, Shot };

struct ScriptTarget {
    std::optional<std::string> text;  // "text" on the screen
    int nth = 1;                      // which match from the top
    std::optional<int> x, y;          // column and row from 1, or pixels in graphics
};

struct ScriptStep {
    int line = 0;
    StepKind kind = StepKind::Key;
    KeyCode key = 0;
    MouseButton button = MouseButton::Left;
    std::optional<ScriptTarget> target;
    std::string text;  // what expect and reject look for; the file of dump and shot
    bool IsInput() const {
        return kind == StepKind::Key || kind == StepKind::Move || kind == StepKind::Press ||
               kind == StepKind::Release;
    }
};

// Parses a script; a click becomes a move, a press and a release, and `type` one key a character.
// On a bad line returns nullopt with `error` naming the line.
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string& error);

// A key name as scripts write it: a character, Enter, Esc, Tab, Backspace, Space, Up, Down, Left, Right,
// Home, End, PgUp, PgDn, Ins, Del, F1..F10; with Ctrl- or Alt-.
std::optional<KeyCode> ParseKeyName(std::string_view name);

// Takes the steps of a script against the shared state. The host calls `Advance` under the lock.
class ScriptRunner {
  public:
    ScriptRunner(std::vector<ScriptStep> steps, std::filesystem::path baseDirectory);

    // Takes the next steps when the program in front waits for input: any number of steps that only
    // look, then at most one input. Returns true when it changed the state.
    bool Advance(detail::SharedState& state);
    // The last program has ended: steps that only look use its last screen; an input step fails.
    void Finish(detail::SharedState& state);
    bool Failed() const { return failed_; }
    const std::string& FailureMessage() const { return message_; }

  private:
    bool TakeLookStep(const ScriptStep& step, detail::SharedState& state);
    bool DeliverInput(const ScriptStep& step, detail::SharedState& state);
    void Fail(detail::SharedState& state, int line, const std::string& message);

    std::vector<ScriptStep> steps_;
    std::filesystem::path base_;
    std::size_t next_ = 0;
    std::uint32_t lastWait_ = 0;
    bool failed_ = false;
    std::string message_;
};

}  // namespace orvex::platform
