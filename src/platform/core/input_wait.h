// Waiting for input, shared by the keyboard and the mouse: a program that waits lets the script take
// its next step, sleeps without using the processor, and ends when the script has failed.
#pragma once

#include <chrono>

#include "platform/core/session.h"

namespace orvex::platform::detail {

// What a program waits for: any input, or only a key, as a blocking key read does.
enum class Awaited { Input, Key };

// True when what the program in front last waited for is there: a mouse event does not count
// while it waits for a key, nor once it has waited twice with the event untaken.
bool AwaitedInputAvailable(const SharedState& state);

// Marks the program as waiting and sleeps until something changes or the timeout passes. A failed
// script ends the program here with exit code 3.
void WaitForChange(Session::Access& access, std::chrono::milliseconds timeout,
                   Awaited awaited = Awaited::Input);

// Ends the program with exit code 3 if the script has failed. Call without holding the lock.
void ExitIfScriptFailed(Session& session);

}  // namespace orvex::platform::detail
