// HVN2's side of the hand-over to TAKTO: which buffer each command works on and the argument list
// built from the setup, over the command line and result that both programs share.
#pragma once

#include <string>
#include <vector>

#include "hvn2/setup.h"
#include "platform/core/arena.h"
#include "takto/link/command_line.h"

namespace orvex::hvn2 {

using takto::Command;
using takto::ResultBytes;

enum class BufferKind : std::uint8_t { Fuses, Vectors };
// DEVICE and VECTOR get the vector buffer, every other command the fuse buffer.
BufferKind BufferOf(Command command);

// TAKTO's arguments for the command on the buffer at `address`; `first` and `last` are VECTOR's range.
std::vector<std::string> TaktoArguments(Command command, platform::FarAddress address, const Hvn2Setup& setup,
                                        int first = 0, int last = 0);

}  // namespace orvex::hvn2
