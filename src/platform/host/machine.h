// The PC a program runs on. A full-screen program attaches to its parent's PC, or, when it is the first
// program of a run, sets one up with the display and script that the environment asks for. A
// command-line program attaches when a parent shares its screen, and otherwise uses standard streams.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/arena.h"
#include "platform/core/clock.h"
#include "platform/core/keyboard.h"
#include "platform/core/mouse.h"
#include "platform/core/process.h"
#include "platform/core/session.h"
#include "platform/core/text_screen.h"
#include "platform/host/environment.h"

namespace orvex::platform {

class Host;

// The line on standard error that says a model stands in for hardware.
std::string ModelInUseLine(std::string_view what);

struct ProgramInfo {
    std::string_view title;          // the window title
    KeyCode quitKey = key::kEscape;  // what closing the window gives the program
};

class Machine {
  public:
    // For a full-screen program. A bad environment, or a display that cannot open, ends the program
    // with one line on standard error (exit code 2, or 1 for a display).
    static std::unique_ptr<Machine> Start(const ProgramInfo& program);
    // For a command-line program: the parent's PC, or nullptr when started from a shell.
    static std::unique_ptr<Machine> AttachToParent();

    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Session& session() { return *session_; }
    TextScreen& screen() { return screen_; }
    Keyboard& keyboard() { return keyboard_; }
    Mouse& mouse() { return mouse_; }
    Clock& clock() { return clock_; }
    Arena& arena() { return arena_; }
    const Environment& environment() const { return environment_; }
    bool IsFirstProgram() const { return session_->IsOwner(); }
    DisplayKind Display();

    // Starts a child that shares this PC.
    ChildResult Run(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ChildResult Shell(std::string_view command);

    // A line for standard error at the program's end, once the display is put back: written while a
    // terminal shows the screen, it would vanish with the screen.
    void SayOnExit(std::string line) { exitLines_.push_back(std::move(line)); }

    // Says, once for the whole run, that a model stands in for hardware: the window's title carries
    // `what`, and where no window shows a title, one line on standard error does (at once without a
    // display, at the run's end on a terminal, where a line written now would vanish with the screen).
    void SayModelInUse(std::string_view what);

    // The program's end: settles the script of the run, puts the display back, writes the exit lines
    // and gives the exit code to end with.
    int Finish(int exitCode);

  private:
    Machine(std::unique_ptr<Session> session, Environment environment);
    std::unique_ptr<Session> session_;
    Environment environment_;
    TextScreen screen_;
    Keyboard keyboard_;
    Mouse mouse_;
    Clock clock_;
    Arena arena_;
    std::unique_ptr<Host> host_;
    std::vector<std::string> exitLines_;
};

}  // namespace orvex::platform
