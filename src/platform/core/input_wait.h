// Waiting for input, shared by the keyboard and the mouse: a program that waits lets the script take
// its next step, sleeps without using the processor, and ends when the script has failed.
#pragma once

#include <chrono>

#include "platform/core/session.h"

namespace orvex::platform::detail {

// True when a key or a mouse event is there for the program in front.
bool InputAvailable(const SharedState& state);

// Marks the program as waiting and sleeps until something changes or the timeout passes. A failed
// script ends the program here with exit code 3.
void WaitForChange(Session::Access& access, std::chrono::milliseconds timeout);

// Ends the program with exit code 3 if the script has failed. Call without holding the lock.
void ExitIfScriptFailed(Session& session);

}  // namespace orvex::platform::detail
