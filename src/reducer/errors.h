// The ways a run of the reducer ends early. They travel as exceptions inside the engine, from
// wherever they arise in a recursion, and the driver turns them into the run's outcome.
#pragma once

#include <string>

namespace orvex::reducer {

// An internal inconsistency of the minimiser: "Fatal error: <message> ".
struct FatalError {
    std::string message;
};

// A fault in the EqnFile: "Input file error at line <line>: <message>".
struct InputError {
    int line;
    std::string message;
};

// Lack of memory, or a family beyond the brake on exponential growth.
struct OutOfMemory {};

// Esc, or the user's interrupt.
struct Cancelled {};

[[noreturn]] inline void Fatal(std::string message) {
    throw FatalError{std::move(message)};
}

}  // namespace orvex::reducer
