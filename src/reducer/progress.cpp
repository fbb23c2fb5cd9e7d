#include "reducer/progress.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/machine.h"
#include "reducer/errors.h"
#include "reducer/reducer.h"

namespace orvex::reducer {

namespace {

extern "C" void OnInterrupt(int) {
    std::_Exit(1);
}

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
            column_ = screen.WhereX() - 1;
            row_ = screen.WhereY();
        }
        static constexpr char kMarks[] = {'|', '/', '-', '\\'};
        screen.GotoXY(column_, row_);
        screen.Print(std::string(1, kMarks[pole_]));
        pole_ = (pole_ + 1) % 4;
        platform::Keyboard& keys = machine_.keyboard();
        if (keys.KeyWaitingDuringWork() && keys.ReadKey() == 27) throw Cancelled{};
    }

  private:
    platform::Machine& machine_;
    std::int64_t lastSecond_ = -1;
    bool first_ = true;
    int column_ = 1, row_ = 1, pole_ = 0;
};

}  // namespace

int ReducerMain(int argc, char** argv) {
    std::signal(SIGINT, OnInterrupt);
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::unique_ptr<platform::Machine> machine = platform::Machine::AttachToParent();
    RunHooks hooks;
    hooks.print = [](const std::string& text) { std::fputs(text.c_str(), stdout); };
    std::unique_ptr<ProgressMark> mark;
    if (machine) {
        mark = std::make_unique<ProgressMark>(*machine);
        hooks.poll = [&mark] { mark->Poll(); };
    }
    int code = Run(arguments, hooks);
    return machine ? machine->Finish(code) : code;
}

}  // namespace orvex::reducer
