// The first program of a run hosts the PC: a thread that shows the shared screen on the display, hands
// the user's keys and mouse to the program in front, sounds the speaker and takes the script's steps.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/session.h"
#include "platform/display/display.h"
#include "platform/host/script.h"

namespace orvex::platform {

// A mouse event from the display that waits for the program to take the one before it.
struct PendingMouse {
    std::uint16_t condition = 0;
    int x = 0, y = 0;
};

class Host {
  public:
    Host(Session& session, std::unique_ptr<Display> display, DisplayKind kind,
         std::optional<ScriptRunner> script);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The run is over: settles the script (steps that only look use the last screen), stops the thread
    // and says why a script failed. Returns the exit code to end with.
    int Finish(int exitCode);

  private:
    void Run();
    void Step();
    void DeliverPendingMouse(detail::SharedState& state);

    Session& session_;
    std::unique_ptr<Display> display_;
    DisplayKind kind_;
    std::optional<ScriptRunner> script_;
    std::atomic<bool> stop_{false};
    std::uint32_t shownSerial_ = ~0u;
    int toneHz_ = 0;
    bool released_ = false;
    bool finished_ = false;
    ScreenSnapshot snapshot_;
    std::deque<PendingMouse> mouse_;
    std::chrono::steady_clock::time_point lastMouse_;
    std::thread thread_;
};

}  // namespace orvex::platform
