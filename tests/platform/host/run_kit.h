// Runs the suite's programs for tests: with their own environment, on a pseudo-terminal whose
// output is collected, and under an X server of the test's own when there is no desktop.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orvex::test {

struct Exit {
    bool exited = false;
    int code = -1;  // the exit code, or the signal's number when killed
    bool killed = false;
};

// A program started with extra environment variables (an empty value removes the variable), in
// `directory` when one is given. It leads a process group of its own, so that a timeout ends the
// programs it started too.
class Program {
  public:
    Program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            const std::map<std::string, std::string>& environment, int terminal = -1,
            const std::filesystem::path& errors = {}, const std::filesystem::path& directory = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits for the end; a program still running after the timeout is killed with everything it
    // started and counts as failed.
    Exit Wait(std::chrono::seconds timeout);
    void Signal(int signal);

  private:
    pid_t pid_ = -1;
    std::optional<Exit> exit_;
};

// A pseudo-terminal of a given size; everything the program writes to it is collected.
class PseudoTerminal {
  public:
    PseudoTerminal(int columns, int rows);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int Slave() const { return slave_; }
    void Write(std::string_view bytes);
    std::string Output();
    // Waits until the output holds `text`, up to the timeout.
    bool WaitFor(std::string_view text, std::chrono::milliseconds timeout);

  private:
    void Collect();
    int master_ = -1, slave_ = -1;
    std::mutex lock_;
    std::string output_;
    bool stop_ = false;
    std::thread reader_;
};

// An X server for the test, or the desktop that is already there.
class XServer {
  public:
    // Starts Xvfb on a free display when DISPLAY is not set, or always when `own`; `error` says why
    // there is none.
    explicit XServer(std::string& error, bool own = false);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Running() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }
    // The screen's pixels as 0xRRGGBB, when the server is the test's own.
    bool ReadScreen(int& width, int& height, std::vector<std::uint32_t>& pixels) const;

  private:
    std::string display_;
    std::filesystem::path frameDir_;
    pid_t pid_ = -1;
};

// Real keys and mouse through the X server's test extension, as a person at the desktop would give
// them. Loaded at run time; `Ready` is false where the libraries are missing.
class XInput {
  public:
    explicit XInput(const std::string& display);
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool Ready() const { return display_ != nullptr; }
    // Keys by their X names, held together: "Control_L+j", "Return", "Shift_L+z".
    void Keys(const std::string& chord);
    void MoveTo(int x, int y);
    void Click(int button);
    // Asks every top-level window to close, as a window manager's close button does.
    void CloseWindows();
    // The titles of the top-level windows.
    std::vector<std::string> Titles();
    // Gives every top-level window a new size, as a person dragging its edge does.
    void ResizeWindows(int width, int height);

  private:
    std::vector<unsigned long> TopWindows();
    void* x11_ = nullptr;
    void* xtest_ = nullptr;
    void* display_ = nullptr;
};

}  // namespace orvex::test
