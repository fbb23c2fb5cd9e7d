// One command of HVN2 on the programmer: the continuity gate, the family's driver, and the result
// in the buffer. A programmer that cannot be reached, a device TAKTO has no driver for, or a
// programmer that stops answering ends with result 6 and leaves the fuses in the buffer alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/serial/serial_line.h"
#include "takto/engine/console.h"
#include "takto/link/command_line.h"

namespace orvex::takto {

// The firmware text for the DEVICE command, and whether it is the installed placeholder, which is
// only ever sent to the programmer model.
struct Firmware {
    std::optional<std::string> text;
    bool placeholder = false;
};

struct Port {
    platform::SerialLine* line = nullptr;  // null: the port did not open
    bool model = false;                    // the line leads to the programmer model
};

// Runs the command on `buffer`, HVN2's fuse or vector buffer (kBufferSize bytes).
void RunCommand(const CommandLine& command, Port port, Console& console, const Firmware& firmware,
                std::span<std::uint8_t> buffer);

// The verdict of a verify for the result bytes: 0 = equal, else 10000 + the number reported.
ResultBytes VerifyResult(int verify);

}  // namespace orvex::takto
