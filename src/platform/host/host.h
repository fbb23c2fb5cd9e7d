// The first program of a run hosts the PC: a thread that shows the shared screen on the display, hands
// the user's keys and mouse to the program in front, sounds the speaker and takes the script's steps.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/session.h"
#include "platform/display/display.h"
#include "platform/host/script.h"

namespace orvex::platform {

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
    std::thread thread_;
};

}  // namespace orvex::platform
