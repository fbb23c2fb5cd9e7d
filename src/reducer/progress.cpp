/*
 * Runs the reducer as a console program and shows that it is still working. ReducerMain picks one
 * of two marks, on the attached parent's screen or on its own terminal, and hands it to Run
 * through the poll hook; with neither, no mark is drawn. Each mark paces itself by a clock and
 * also looks for Esc, throwing Cancelled, which Run turns into exit code 1. SIGINT takes none of
 * this path and ends the process at once.
 */
#include "reducer/progress.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/standard_input.h"
#include "platform/host/machine.h"
#include "reducer/errors.h"
#include "reducer/reducer.h"

namespace orvex::reducer {

namespace {

// _Exit runs no destructors, so the terminal has to be restored by hand first.
extern "C" void OnInterrupt(int) {
    platform::RestoreTerminal();
    std::_Exit(1);
}

constexpr char kMarks[] = {'|', '/', '-', '\\'};

// Run from a shell on a terminal: the mark turns in place on standard output, and Esc typed on the
// terminal ends the run.
class TerminalMark {
  public:
    TerminalMark() = default;

    void Poll() {
        auto now = std::chrono::steady_clock::now();
        // After Clear, shown_ is false, so the next call redraws without waiting out the second.
        if (shown_ && now - last_ < std::chrono::seconds(1)) return;
        last_ = now;
        std::fputs(shown_ ? "\b" : " ", stdout);
        std::fputc(kMarks[pole_], stdout);
        std::fflush(stdout);
        shown_ = true;
        pole_ = (pole_ + 1) % 4;
        if (keys_.Poll() == '\x1b') throw Cancelled{};
    }

    // Takes the mark away again, so that the program's own lines start clean.
    void Clear() {
        // Two columns go, the leading space and the mark: back two, blank both, back two again.
        if (shown_) std::fputs("\b\b  \b\b", stdout);
        shown_ = false;
    }

  private:
    platform::TerminalKeys keys_;
    std::chrono::steady_clock::time_point last_;
    bool shown_ = false;
    int pole_ = 0;
};

// Once a second the next of the four mark characters on the parent's screen; Esc ends the run.
class ProgressMark {
  public:
    explicit ProgressMark(platform::Machine& machine) : machine_(machine) {}

    void Poll() {
        std::int64_t second = machine_.clock().Millis() / 1000;
        if (second == lastSecond_) return;
        lastSecond_ = second;
        platform::TextScreen& screen = machine_.screen();
        if (first_) {
            first_ = false;
            screen.Print(" ");
            // The cell of the space just printed is kept, so that later marks land there wherever
            // the cursor has moved.
            column_ = screen.WhereX() - 1;
            row_ = screen.WhereY();
        }
        screen.GotoXY(column_, row_);
        screen.Print(std::string(1, kMarks[pole_]));
        pole_ = (pole_ + 1) % 4;
        platform::Keyboard& keys = machine_.keyboard();
        if (keys.KeyWaitingDuringWork() && keys.ReadKey() == 27) throw Cancelled{};
    }

  private:
    platform::Machine& machine_;
    // No second counted from zero equals -1, so the first Poll draws.
    std::int64_t lastSecond_ = -1;
    bool first_ = true;
    int column_ = 1, row_ = 1, pole_ = 0;
};

}  // namespace

int ReducerMain(int argc, char** argv) {
    std::signal(SIGINT, OnInterrupt);
    // With argc 0 both ends are argv and the list is empty; otherwise the program name is dropped.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::unique_ptr<platform::Machine> machine = platform::Machine::AttachToParent();
    RunHooks hooks;
    hooks.print = [](const std::string& text) { std::fputs(text.c_str(), stdout); };
    std::unique_ptr<ProgressMark> mark;
    std::unique_ptr<TerminalMark> terminal;
    if (machine) {
        mark = std::make_unique<ProgressMark>(*machine);
        // The hook holds a reference to mark, so mark has to live until Run returns.
        hooks.poll = [&mark] { mark->Poll(); };
    } else if (platform::StandardOutputIsTerminal()) {
        terminal = std::make_unique<TerminalMark>();
        hooks.poll = [&terminal] { terminal->Poll(); };
        hooks.print = [&terminal](const std::string& text) {
            terminal->Clear();
            std::fputs(text.c_str(), stdout);
        };
    }
    int code = Run(arguments, hooks);
    if (terminal) terminal->Clear();
    return machine ? machine->Finish(code) : code;
}

}  // namespace orvex::reducer
