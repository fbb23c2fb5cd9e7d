/*
 * Joins the session inherited from a parent, or builds a new one and fills its shared state before
 * a Host takes over the display and the script. Only a program that built its session has `host_`
 * set, and both Finish and the destructor test it before they settle the run. `gExitHost` reaches
 * that same host when the process leaves through exit(), and is cleared wherever the host is
 * finished. The title in the shared state doubles as the record, for all programs of the run, of
 * which models have been announced.
 */
#include "platform/host/machine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/display/display.h"
#include "platform/host/host.h"

namespace orvex::platform {
namespace {

// What stands between a program's title and the models that the run uses.
constexpr std::string_view kModelMark = " - modelled: ";

// The first program's host must settle the script even when the program ends through exit().
Host* gExitHost = nullptr;

// Runs inside exit(), where calling exit() again is undefined, so a failed script forces its code
// through _Exit. Finish gets 0 because a handler cannot know the code that exit() was given; a
// result of 0 lets that code stand.
void SettleAtExit() {
    if (gExitHost != nullptr) {
        Host* host = gExitHost;
        gExitHost = nullptr;
        int code = host->Finish(0);
        if (code != 0) std::_Exit(code);
    }
}

[[noreturn]] void Refuse(const std::string& line, int code) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::exit(code);
}

Environment CheckedEnvironment() {
    std::string error;
    auto environment = ReadEnvironment(error);
    if (!environment) Refuse(error, 2);
    return *environment;
}

std::optional<ScriptRunner> LoadScript(const Environment& environment) {
    if (!environment.script) return std::nullopt;
    std::ifstream in(*environment.script, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open has failed without reaching its end. An empty file passes, as the
    // failed insertion marks `text` and not `in`, and gives a script without steps.
    if (!in && !in.eof()) Refuse("ORVEX_SCRIPT=" + environment.script->string() + ": cannot read it", 2);
    std::string error;
    auto steps = ParseScript(text.str(), error);
    if (!steps) Refuse("ORVEX_SCRIPT=" + environment.script->string() + ": " + error, 2);
    std::error_code ec;
    // The directory is fixed now, so a program that changes directory later does not move the
    // files of dump and shot.
    return ScriptRunner(std::move(*steps), std::filesystem::current_path(ec));
}

DisplayKind ChooseDisplay(const Environment& environment) {
    if (environment.display) return *environment.display;
    if (environment.script) return DisplayKind::None;
    if (DesktopAvailable()) return DisplayKind::Window;
    return DisplayKind::Terminal;
}

}  // namespace

// The devices are built from `session_`, not from the parameter, which has been moved from;
// `session_` must therefore stay declared before them.
Machine::Machine(std::unique_ptr<Session> session, Environment environment)
    : session_(std::move(session)),
      environment_(std::move(environment)),
      screen_(*session_),
      keyboard_(*session_),
      mouse_(*session_),
      clock_(*session_),
      arena_(*session_) {}

Machine::~Machine() {
    if (host_) {
        if (gExitHost == host_.get()) gExitHost = nullptr;
        host_->Finish(0);
    }
}

std::unique_ptr<Machine> Machine::Start(const ProgramInfo& program) {
    Environment environment = CheckedEnvironment();
    if (auto inherited = Session::AttachInherited()) {
        auto machine = std::unique_ptr<Machine>(new Machine(std::move(inherited), std::move(environment)));
        // An attached program sets nothing but its quit key: display, adapter, mouse and clock
        // were settled by the run's first program.
        machine->keyboard_.SetQuitKey(program.quitKey);
        return machine;
    }
    // Parsed before the display opens, so a bad script ends the program while the screen is still
    // untouched.
    auto script = LoadScript(environment);
    DisplayKind kind = ChooseDisplay(environment);
    std::string error;
    auto display = OpenDisplay(kind, error);
    if (!display) Refuse(error, 1);

    auto machine = std::unique_ptr<Machine>(new Machine(Session::Create(), std::move(environment)));
    {
        auto access = machine->session_->Lock();
        access->displayKind = static_cast<std::uint8_t>(kind);
        // A terminal too short for the 50 rows of a VGA text screen poses as an adapter whose text
        // screens it can show whole.
        if (!machine->environment_.adapterChosen && display->Rows() > 0) {
            // A display of 45 rows gives Ega and one of 24 gives Cga; one that reports 0 rows
            // keeps the environment's adapter.
            const int rows = display->Rows();
            machine->environment_.adapter = rows >= 50   ? Adapter::Vga
                                            : rows >= 43 ? Adapter::Ega
                                                         : Adapter::Cga;
        }
        access->adapter = static_cast<std::uint8_t>(machine->environment_.adapter);
        access->mouse.present = machine->environment_.mouse ? 1 : 0;
        // `script` is moved into the Host further down, so these tests must come before that.
        access->clock.isVirtual = (script || kind == DisplayKind::None) ? 1 : 0;
        access->script.active = script ? 1 : 0;
        access->quitKey = program.quitKey;
        std::string title(program.title);
        title.resize(std::min(title.size(), access->title.size() - 1));
        std::copy(title.begin(), title.end(), access->title.begin());
    }
    machine->host_ = std::make_unique<Host>(*machine->session_, std::move(display), kind, std::move(script));
    gExitHost = machine->host_.get();
    static bool registered = false;
    // One registration serves the whole process, since the handler looks up `gExitHost` only when
    // it runs.
    if (!registered) {
        std::atexit(SettleAtExit);
        registered = true;
    }
    return machine;
}

std::unique_ptr<Machine> Machine::AttachToParent() {
    auto inherited = Session::AttachInherited();
    if (!inherited) return nullptr;
    return std::unique_ptr<Machine>(new Machine(std::move(inherited), CheckedEnvironment()));
}

DisplayKind Machine::Display() {
    return static_cast<DisplayKind>(session_->Lock()->displayKind);
}

ChildResult Machine::Run(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    return RunProgram(session_.get(), program, arguments);
}

ChildResult Machine::Shell(std::string_view command) {
    return RunShell(session_.get(), command);
}

std::string ModelInUseLine(std::string_view what) {
    return "Modelled hardware, no real device: " + std::string(what);
}

// With the title "Edit", a first call with "sound" gives "Edit - modelled: sound" and a second
// with "mouse" appends "; mouse". The lock is released before Display(), which takes it again.
void Machine::SayModelInUse(std::string_view what) {
    {
        auto access = session_->Lock();
        std::string title(access->title.data(), strnlen(access->title.data(), access->title.size()));
        if (title.find(what) != std::string::npos) return;
        title += title.find(kModelMark) == std::string::npos ? kModelMark : std::string_view("; ");
        title += what;
        title.resize(std::min(title.size(), access->title.size() - 1));
        access->title.fill(0);
        std::copy(title.begin(), title.end(), access->title.begin());
    }
    if (Display() == DisplayKind::None) std::fprintf(stderr, "%s\n", ModelInUseLine(what).c_str());
}

int Machine::Finish(int exitCode) {
    // The run's first program shows on a terminal what the title held, now that the screen is gone.
    std::string models;
    // The models are read before the host finishes but printed after it; the lock ends with this
    // block, ahead of the host's Finish.
    if (host_ && Display() == DisplayKind::Terminal) {
        auto access = session_->Lock();
        std::string title(access->title.data(), strnlen(access->title.data(), access->title.size()));
        if (auto at = title.find(kModelMark); at != std::string::npos)
            models = title.substr(at + kModelMark.size());
    }
    if (host_) {
        if (gExitHost == host_.get()) gExitHost = nullptr;
        exitCode = host_->Finish(exitCode);
    }
    if (!models.empty()) std::fprintf(stderr, "%s\n", ModelInUseLine(models).c_str());
    for (const std::string& line : exitLines_)
        std::fprintf(stderr, "%s\n", line.c_str());
    // Emptied so that a second call does not print the lines again.
    exitLines_.clear();
    return exitCode;
}

}  // namespace orvex::platform
