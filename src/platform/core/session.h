// One run's shared PC: created by the first program, inherited by every child it starts.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/shared_state.h"

namespace orvex::platform {

enum class DisplayKind : std::uint8_t { None, Terminal, Window };

// The video adapter that the programs see. Tests may pose as another one.
enum class Adapter : std::uint8_t { Vga, Ega, Hercules, Cga };

class Session {
  public:
    // A fresh PC for the first program of a run.
    static std::unique_ptr<Session> Create();
    // The PC of the parent that started this program, or nullptr when it was started from a shell.
    static std::unique_ptr<Session> AttachInherited();

    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Exclusive access to the shared state. Hold it briefly: every program of the run waits on it.
    class Access {
      public:
        explicit Access(Session& session);
        ~Access();
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;

        detail::SharedState& operator*() const { return *state_; }
        detail::SharedState* operator->() const { return state_; }
        // Tells every waiter (display, script, other programs) that something changed.
        void Notify() const;
        // Releases the lock until notified or until the timeout passes.
        void WaitFor(std::chrono::milliseconds timeout) const;

      private:
        detail::SharedState* state_;
    };

    Access Lock() { return Access(*this); }
    bool IsOwner() const { return owner_; }
    // The environment entry that hands this session to a child, "ORVEX_SESSION=<fd>".
    std::string EnvironmentEntry() const;
    int Descriptor() const { return fd_; }

  private:
    Session(int fd, detail::SharedState* state, bool owner);
    int fd_;
    detail::SharedState* state_;
    bool owner_;
};

// The environment variable that carries the session to children.
inline constexpr const char* kSessionVariable = "ORVEX_SESSION";

}  // namespace orvex::platform
