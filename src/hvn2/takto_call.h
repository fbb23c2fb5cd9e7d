// The hand-over to TAKTO: the argument list of each command, the ten result bytes TAKTO leaves at
// offset 25000 of the buffer it was given, and what HVN2 makes of them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hvn2/setup.h"

namespace orvex::hvn2 {

enum class TaktoCommand : std::uint8_t { Device, Write, Verify, Load, Vector, EraseAll, WriteAll, Security };

std::string_view CommandWord(TaktoCommand command);

// Which of HVN2's two buffers a command works on.
enum class BufferKind : std::uint8_t { Fuses, Vectors };
BufferKind BufferOf(TaktoCommand command);

struct TaktoRequest {
    TaktoCommand command = TaktoCommand::Device;
    std::string address;                 // "segment:offset" of the buffer, decimal
    int beginVector = 0, endVector = 0;  // VECTOR only
};

// TAKTO's arguments: the command word, device, port, (VECTOR: mode, first and last vector), the buffer
// address, the continuity switch and, for every command but DEVICE, VccH, VccL, Vhh1 and Vhh2 in mV.
std::vector<std::string> TaktoArguments(const TaktoRequest& request, const Hvn2Setup& setup);

using ResultBytes = std::array<std::uint8_t, kResultSize>;

inline constexpr std::uint8_t kDone = 1;
inline constexpr std::uint8_t kMismatch = 3;
inline constexpr std::uint8_t kContinuity = 6;
inline constexpr std::uint8_t kVectorsPassed = '1';

}  // namespace orvex::hvn2
