/*
 * Runs programs for the display tests and gives them a screen, a keyboard and a mouse. A program
 * is started with a changed environment, on a pseudo-terminal or without one, and its end is
 * collected once and remembered. On a terminal, a background thread gathers the output under a
 * lock while the test types and searches what has come. For windows, a private Xvfb keeps its
 * screen in a file that is decoded into plain pixels, and input is faked through X libraries
 * loaded at run time. Each faked action is flushed and followed by a short pause, since flushing
 * alone does not wait for an effect.
 */
#include "run_kit.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace orvex::test {
namespace fs = std::filesystem;

namespace {

// Starts from this process's own environment, with the names in `changes` taken out and then added
// anew. An empty value therefore unsets a variable: {"ORVEX_DISPLAY", ""} leaves the child without
// it, even when the test itself runs with one.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        if (changes.find(name) == changes.end()) entries.push_back(text);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into the strings' own buffers, so `strings` must outlive them and stay
// unchanged until the spawn is done. The null at the end is how posix_spawn finds the end of the
// list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

// With `terminal` at 0 or above, that descriptor becomes input, output and errors; below 0, input
// is /dev/null and output stays the test's own. A program that cannot be started throws.
Program::Program(const fs::path& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment, int terminal, const fs::path& errors,
                 const fs::path& directory) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto env = Environment(environment);
    auto argvPointers = Pointers(argv);
    auto envPointers = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (terminal >= 0) {
        // The terminal becomes the program's controlling terminal, as a shell's would be.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        for (int fd : {0, 1, 2})
            posix_spawn_file_actions_adddup2(&actions, terminal, fd);
    } else {
        // Group 0 means a new group numbered like the child. SETSID above has the same effect, so
        // in both cases Wait can kill the program together with its children by the negative pid.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    // File actions run in the order they were added, so this one must come after the terminal's:
    // it then replaces descriptor 2 alone.
    if (!errors.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    int status =
        posix_spawn(&pid_, program.c_str(), &actions, &attributes, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (status != 0)
        throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(status));
}

// A program still running here is killed and reaped, because a wait of zero seconds looks once and
// then takes the time-out path.
Program::~Program() {
    if (!exit_) Wait(std::chrono::seconds(0));
}

// After the end has been collected the pid may belong to another process, so nothing is sent. The
// signal goes to the program alone, not to its group.
void Program::Signal(int signal) {
    if (!exit_) kill(pid_, signal);
}

// The end can be collected from the system only once, so it is kept in `exit_` and later calls
// return it at once, whatever their timeout.
Exit Program::Wait(std::chrono::seconds timeout) {
    if (exit_) return *exit_;
    auto until = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        // Asked before the clock is read, so a program that has already ended gives its real
        // result even with a timeout of zero.
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (std::chrono::steady_clock::now() >= until) {
            // Kills the whole group, so a child such as a shell does not live on. SIGKILL cannot
            // be caught, which is why the wait after it may block. The caller gets an Exit with
            // nothing filled in.
            kill(-pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            exit_ = Exit{};
            return *exit_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Exit result;
    // `code` is read together with the flag: an exit status when `exited`, a signal's number when
    // `killed`. A program that dies of SIGTERM gives `killed` and 15.
    if (WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.killed = true;
        result.code = WTERMSIG(status);
    }
    exit_ = result;
    return result;
}

PseudoTerminal::PseudoTerminal(int columns, int rows) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    // The test keeps this side open too, so the terminal and its settings outlast the program and
    // can be compared afterwards. O_NOCTTY keeps it from becoming the test's own controlling
    // terminal.
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) throw std::runtime_error("cannot open the pseudo-terminal's other side");
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // Set before a program can be started on the terminal, so its first question about the size
    // gets this answer.
    ioctl(master_, TIOCSWINSZ, &size);
    reader_ = std::thread([this] { Collect(); });
}

// The thread must have ended before the descriptors are closed, or it could poll a closed or
// reused number.
PseudoTerminal::~PseudoTerminal() {
    {
        std::lock_guard guard(lock_);
        stop_ = true;
    }
    reader_.join();
    close(slave_);
    close(master_);
}

// Reads all the time, not just when a test asks, so that a program with much to draw does not
// block on a full terminal. The 20 ms poll bounds how long a stop goes unnoticed, and the lock is
// not held while waiting or reading.
void PseudoTerminal::Collect() {
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (stop_) return;
        }
        pollfd watch{master_, POLLIN, 0};
        if (poll(&watch, 1, 20) <= 0 || !(watch.revents & POLLIN)) continue;
        char bytes[4096];
        ssize_t got = read(master_, bytes, sizeof bytes);
        if (got <= 0) continue;
        std::lock_guard guard(lock_);
        output_.append(bytes, static_cast<std::size_t>(got));
    }
}

// A short write goes on with the rest; an error ends the call with the remaining bytes unsent.
void PseudoTerminal::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string PseudoTerminal::Output() {
    std::lock_guard guard(lock_);
    return output_;
}

// Searches everything written since the start, so text that came before the call counts as well.
// The last look catches what arrived during the final sleep.
bool PseudoTerminal::WaitFor(std::string_view text, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (Output().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Output().find(text) != std::string::npos;
}

// Uses the display of the environment unless `own` asks for a private server. A borrowed display
// has no frame directory, so ReadScreen gives false for it. When no server can be had, `error`
// says why.
XServer::XServer(std::string& error, bool own) {
    if (const char* display = std::getenv("DISPLAY"); !own && display != nullptr && *display != '\0') {
        display_ = display;
        return;
    }
    std::string server;
    for (const char* candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (fs::exists(candidate)) server = candidate;
    if (server.empty()) {
        error = "Xvfb is not installed: the window cannot be tested here";
        return;
    }
    frameDir_ = fs::temp_directory_path() / ("orvex-xvfb-" + std::to_string(getpid()));
    fs::create_directories(frameDir_);
    // Starting from the pid keeps test processes that run side by side mostly apart: pid 12345
    // begins at 70 + 145 = 215 and tries up to 234.
    for (int number = 70 + getpid() % 200, tries = 0; tries < 20; ++number, ++tries) {
        if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
        std::string name = ":" + std::to_string(number);
        // With -fbdir the server keeps its screen in a file in that directory, which ReadScreen
        // reads.
        std::vector<std::string> argv{
            server, name, "-screen", "0", "1600x1200x24", "-fbdir", frameDir_.string(), "-nolisten", "tcp"};
        auto argvPointers = Pointers(argv);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int status = posix_spawn(&pid_, server.c_str(), &actions, nullptr, argvPointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (status != 0) break;
        fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
        // Waits up to 200 times 25 ms, five seconds, and stops early if the server ends.
        for (int wait = 0; wait < 200 && !fs::exists(socket); ++wait) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // The socket alone is not enough: another server may have taken the number after the lock
        // file was checked. Zero from waitpid means that ours is still running.
        if (fs::exists(socket) && waitpid(pid_, nullptr, WNOHANG) == 0) {
            display_ = name;
            return;
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    error = "Xvfb did not start";
}

XServer::~XServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    // Removed only after the server has ended and no longer uses the file; the error code form
    // does not throw from a destructor.
    if (!frameDir_.empty()) fs::remove_all(frameDir_, ignored);
}

// Gives the pixels row by row as 0xRRGGBB. On false, `width` and `height` may already have been
// changed.
bool XServer::ReadScreen(int& width, int& height, std::vector<std::uint32_t>& pixels) const {
    if (frameDir_.empty()) return false;
    std::ifstream in(frameDir_ / "Xvfb_screen0", std::ios::binary | std::ios::ate);
    // A file that did not open reports position -1, which becomes an empty buffer and fails the
    // size check below.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (bytes.size() < 100) return false;
    // The dump's header: 25 big-endian words, then the name, the colour map and the pixels.
    auto word = [&](std::size_t index) {
        std::size_t at = 4 * index;
        return (std::uint32_t{bytes[at]} << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
               bytes[at + 3];
    };
    std::uint32_t header = word(0), bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
    width = static_cast<int>(word(4));
    height = static_cast<int>(word(5));
    bool littleEndian = word(7) == 0;
    // The header's length includes the name, and each colour map entry takes 12 bytes: a header of
    // 160 with 256 colours puts the pixels at 160 + 3072 = 3232.
    std::size_t at = header + colours * 12;
    if (bitsPerPixel != 32 || bytes.size() < at + static_cast<std::size_t>(bytesPerLine) * height)
        return false;
    pixels.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stepped by the dump's own line length, which may be more than four bytes
            // times the width.
            const unsigned char* p = &bytes[at + static_cast<std::size_t>(y) * bytesPerLine + 4 * x];
            // Both byte orders give the same number: 56 34 12 00 in little-endian and 00 12 34 56
            // in big-endian are both 0x123456.
            std::uint32_t value =
                littleEndian ? (p[0] | (p[1] << 8) | (p[2] << 16)) : ((p[1] << 16) | (p[2] << 8) | p[3]);
            pixels[static_cast<std::size_t>(y * width + x)] = value & 0xFFFFFF;
        }
    }
    return true;
}

namespace {

// Gives null when the library or the name is missing. The function types are written by hand, with
// void* for the display, so no X headers are needed; they must match Xlib's. The methods below
// call the result unchecked and need an open display.
template <typename Function>
Function* Symbol(void* library, const char* name) {
    return library == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(library, name));
}

void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
}

}  // namespace

XInput::XInput(const std::string& display) {
    x11_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    xtest_ = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    auto* open = Symbol<void*(const char*)>(x11_, "XOpenDisplay");
    // Opened only when both libraries have loaded, so an open display also means that XTest's
    // library is there.
    if (open != nullptr && xtest_ != nullptr) display_ = open(display.c_str());
}

XInput::~XInput() {
    // The connection is closed while Xlib's code is still loaded.
    if (display_ != nullptr) Symbol<int(void*)>(x11_, "XCloseDisplay")(display_);
    if (xtest_ != nullptr) dlclose(xtest_);
    if (x11_ != nullptr) dlclose(x11_);
}

// Keys go down in the order named and up in reverse, so a modifier is held around its key:
// "Control_L+j" is Control down, j down, j up, Control up. Names stand for keys, not characters,
// so a capital Z needs "Shift_L+z".
void XInput::Keys(const std::string& chord) {
    auto* keysym = Symbol<unsigned long(const char*)>(x11_, "XStringToKeysym");
    auto* keycode = Symbol<unsigned char(void*, unsigned long)>(x11_, "XKeysymToKeycode");
    auto* fake = Symbol<int(void*, unsigned, int, unsigned long)>(xtest_, "XTestFakeKeyEvent");
    auto* flush = Symbol<int(void*)>(x11_, "XFlush");
    std::vector<unsigned> codes;
    std::istringstream names(chord);
    for (std::string name; std::getline(names, name, '+');)
        codes.push_back(keycode(display_, keysym(name.c_str())));
    for (unsigned code : codes)
        fake(display_, code, 1, 0);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        fake(display_, *code, 0, 0);
    flush(display_);
    Settle();
}

void XInput::MoveTo(int x, int y) {
    // Screen -1 means the one the pointer is on; the position is absolute on that screen, not
    // within a window.
    Symbol<int(void*, int, int, int, unsigned long)>(xtest_, "XTestFakeMotionEvent")(display_, -1, x, y, 0);
    Symbol<int(void*)>(x11_, "XFlush")(display_);
    Settle();
}

// Clicks where the pointer is, so MoveTo comes first. Buttons have X's numbers, 1 for left and 3
// for right. The pause in between holds the button down long enough to be seen as pressed.
void XInput::Click(int button) {
    auto* fake = Symbol<int(void*, unsigned, int, unsigned long)>(xtest_, "XTestFakeButtonEvent");
    auto* flush = Symbol<int(void*)>(x11_, "XFlush");
    fake(display_, static_cast<unsigned>(button), 1, 0);
    flush(display_);
    Settle();
    fake(display_, static_cast<unsigned>(button), 0, 0);
    flush(display_);
    Settle();
}

// Asks each window to close, as a title bar's button does, so the program can answer in its own
// way instead of losing its window.
void XInput::CloseWindows() {
    // The client message of the window manager's protocol, laid out as Xlib's on a 64-bit machine.
    struct ClientMessage {
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
        unsigned long window;
        unsigned long messageType;
        int format;
        long data[5];
    };
    // The padding makes the event as large as Xlib's own, 24 longs.
    union Event {
        ClientMessage message;
        long padding[24];
    };
    constexpr int kClientMessage = 33;
    auto* atom = Symbol<unsigned long(void*, const char*, int)>(x11_, "XInternAtom");
    auto* send = Symbol<int(void*, unsigned long, int, long, Event*)>(x11_, "XSendEvent");
    for (unsigned long window : TopWindows()) {
        Event event{};
        event.message = {kClientMessage,
                         0,
                         1,
                         display_,
                         window,
                         atom(display_, "WM_PROTOCOLS", 0),
                         32,
                         {static_cast<long>(atom(display_, "WM_DELETE_WINDOW", 0)), 0, 0, 0, 0}};
        // With an empty event mask, X delivers the event to the client that created the window.
        send(display_, window, 0, 0, &event);
    }
    Symbol<int(void*)>(x11_, "XFlush")(display_);
    Settle();
}

// Lists the root's direct children, which are the programs' own windows when no window manager
// puts frames around them. Xlib allocates the list, so it is copied and released; without children
// the result is empty.
std::vector<unsigned long> XInput::TopWindows() {
    auto* root = Symbol<unsigned long(void*)>(x11_, "XDefaultRootWindow");
    auto* tree =
        Symbol<int(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*)>(
            x11_, "XQueryTree");
    auto* release = Symbol<int(void*)>(x11_, "XFree");
    unsigned long rootReturn = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    tree(display_, root(display_), &rootReturn, &parent, &children, &count);
    std::vector<unsigned long> windows(children, children + count);
    if (children != nullptr) release(children);
    return windows;
}

// Windows without a name are left out, so there may be fewer titles than windows.
std::vector<std::string> XInput::Titles() {
    auto* fetch = Symbol<int(void*, unsigned long, char**)>(x11_, "XFetchName");
    auto* release = Symbol<int(void*)>(x11_, "XFree");
    std::vector<std::string> titles;
    for (unsigned long window : TopWindows()) {
        char* name = nullptr;
        if (fetch(display_, window, &name) != 0 && name != nullptr) {
            titles.emplace_back(name);
            release(name);
        }
    }
    return titles;
}

void XInput::ResizeWindows(int width, int height) {
    auto* resize = Symbol<int(void*, unsigned long, unsigned, unsigned)>(x11_, "XResizeWindow");
    for (unsigned long window : TopWindows())
        resize(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    Symbol<int(void*)>(x11_, "XFlush")(display_);
    Settle();
}

}  // namespace orvex::test
