// What HVN2 and TAKTO agree on for one device operation: the argument list HVN2 starts TAKTO with,
// the two buffers in the shared arena that TAKTO reads and writes, and the result TAKTO leaves in
// the buffer it was given. Both programs build and read these only through this header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/arena.h"

namespace orvex::takto {

// The program HVN2 starts for every device operation.
inline constexpr std::string_view kProgramName = "TAKTO.EXE";

// Both buffers are this long. HVN2 clears the first kBufferCleared bytes: fuses to 0, vectors to
// blanks. Fuse buffer byte n is JEDEC fuse n (0 or 1); vector n (from 1) of a device of `pins` pins
// lies at (n - 1) * pins, one character a pin.
inline constexpr std::size_t kBufferSize = 30001;
inline constexpr std::size_t kBufferCleared = 30000;
inline constexpr std::size_t kVectorCharacters = 30000;

// The result area inside the buffer TAKTO was given.
inline constexpr std::size_t kResultOffset = 25000;
inline constexpr std::size_t kResultSize = 10;

// The DEVICE command leaves the programmer's serial text at the start of the vector buffer: a field
// of kSerialFieldSize blanks that starts with the kSerialTextSize characters of the text.
inline constexpr std::size_t kSerialTextSize = 26;
inline constexpr std::size_t kSerialFieldSize = 30;
inline constexpr std::string_view kSerialTextError = "ERROR!!";

// The largest voltage the programmer can set: the code (v + 48) * 837 / 65536 still fits a byte.
inline constexpr int kMaxMillivolts = 19996;

enum class Command : std::uint8_t { Device, Load, Verify, EraseAll, WriteAll, Security, Write, Vector };

// The command word on the argument list ("DEVICE", "LOAD", ...).
std::string_view CommandWord(Command command);
// The command of a word, compared whole and case-sensitive.
std::optional<Command> CommandOfWord(std::string_view word);

enum class TestMode : std::uint8_t { Normal, Step };

struct Voltages {
    int vccHigh = 5000;  // millivolts: supply while programming
    int vccLow = 5000;   // supply while testing vectors
    int vhh1 = 12000;    // programming voltage
    int vhh2 = 15000;    // second high voltage
    bool operator==(const Voltages&) const = default;
};

// A voltage set in volts as a whole number of millivolts.
int Millivolts(double volts);
// True when every voltage lies in 0 .. kMaxMillivolts.
bool VoltagesInRange(const Voltages& voltages);

// One operation as HVN2 asks for it.
struct CommandLine {
    Command command = Command::Device;
    std::string device;  // DeviceName, such as "TERV26MX12L"
    std::string port = "COM2";
    platform::FarAddress buffer;  // the fuse buffer, or the vector buffer for DEVICE and VECTOR
    bool continuityCheck = true;
    Voltages voltages;                 // not passed with DEVICE
    TestMode mode = TestMode::Normal;  // VECTOR only
    int firstVector = 1;               // VECTOR only
    int lastVector = 1;                // VECTOR only
};

// "segment:offset" in decimal.
std::string AddressText(platform::FarAddress address);
// Decimal digits before the first ":" make the segment (other characters are skipped), the digits
// after it up to the first blank or control character the offset. nullopt without the ":" or a digit
// on either side of it, when a part does not fit 16 bits, or when a character after the ":" is not a
// digit.
std::optional<platform::FarAddress> ParseAddressText(std::string_view text);

// The arguments TAKTO is started with (after the program name).
std::vector<std::string> BuildArguments(const CommandLine& line);

enum class ParseError : std::uint8_t {
    None,
    TooShort,
    UnknownCommand,
    BadAddress,
    BadNumber,
    VoltageOutOfRange
};

struct ParsedCommandLine {
    CommandLine line;
    ParseError error = ParseError::None;
    bool ok() const { return error == ParseError::None; }
};

// TAKTO's reading of its arguments: the port is COM1 when its word contains "1", else COM2; the
// continuity switch is off only when its word contains "OF" and not "ON"; the mode is step when its
// word contains "STE". Fewer arguments than the command needs, or a voltage outside the
// programmer's range, is an error: TAKTO then does nothing.
ParsedCommandLine ParseArguments(std::span<const std::string> arguments);

// The result byte 0 of a fuse command (all but DEVICE and VECTOR).
enum class FuseResult : std::uint8_t {
    NotRun = 0,      // HVN2 clears it before the run: TAKTO did not get to the operation
    Done = 1,        // done, or verified equal
    Mismatch = 3,    // bytes 1 to 5: the failing bit number, one decimal digit (0 to 9) a byte
    Continuity = 6,  // the device failed its continuity test, or the programmer did not answer
};

// The result byte 0 of VECTOR: the character "1" when every vector passed, else 0 with the failing
// vector's number in bytes 1 to 5 as ASCII digits.
inline constexpr std::uint8_t kVectorsPassed = '1';
inline constexpr std::uint8_t kVectorFailed = 0;

using ResultBytes = std::array<std::uint8_t, kResultSize>;

ResultBytes EncodeFuseResult(FuseResult code, int failingBit = 0);
ResultBytes EncodeVectorResult(bool passed, int failingVector = 0);

struct DecodedFuseResult {
    FuseResult code = FuseResult::NotRun;  // an unknown byte reads as NotRun
    int failingBit = 0;                    // after Mismatch
};
DecodedFuseResult DecodeFuseResult(std::span<const std::uint8_t, kResultSize> bytes);

struct DecodedVectorResult {
    bool passed = false;
    int failingVector = 0;
};
DecodedVectorResult DecodeVectorResult(std::span<const std::uint8_t, kResultSize> bytes);

}  // namespace orvex::takto
