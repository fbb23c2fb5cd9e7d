// Building and reading TAKTO's argument list, and the result it leaves for HVN2.
#include "takto/link/command_line.h"

#include <charconv>
#include <cmath>

namespace orvex::takto {
namespace {

// Turns one device operation into TAKTO's argument list and back, and packs its outcome into the
// ten result bytes and unpacks it again. BuildArguments appends the arguments at the positions
// that ColumnsOf gives ParseArguments, so a change of layout has to be made in both. Parsing stops
// at the first error and returns the part of the line filled in so far, so the line counts only
// when ok() is true. The fuse and vector results share PutDigits and GetDigits and differ in the
// base added to each digit.
struct CommandName {
    Command command;
    std::string_view word;
};

constexpr std::array<CommandName, 8> kCommandWords{{
    {Command::Device, "DEVICE"},
    {Command::Load, "LOAD"},
    {Command::Verify, "VERIFY"},
    {Command::EraseAll, "ERASEALL"},
    {Command::WriteAll, "WRITEALL"},
    {Command::Security, "SECURITY"},
    {Command::Write, "WRITE"},
    {Command::Vector, "VECTOR"},
}};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A decimal number, with blanks around it allowed (a DOS tail aligns the voltages in six columns).
std::optional<int> Decimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // from_chars takes a leading minus but no plus, and the end test refuses trailing text: "
    // 5000" gives 5000, "50x" gives nothing. A negative number passes here; for voltages
    // VoltagesInRange refuses it later.
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Argument positions (from 0) of the two argument columns.
struct Columns {
    // One more than the highest index ParseArguments reads: DEVICE reads up to 4 and needs 5,
    // VECTOR reads up to 8 + 3 = 11 and needs 12.
    std::size_t needed;
    std::size_t address;
    std::size_t continuity;
    std::size_t voltages;  // the first of four; 0 for none
};

// Word, device and port take positions 0 to 2 for each command. VECTOR puts its mode and two
// vector numbers at 3 to 5, which moves its address from 3 to 6.
Columns ColumnsOf(Command command) {
    switch (command) {
        case Command::Device:
            return {5, 3, 4, 0};
        case Command::Vector:
            return {12, 6, 7, 8};
        default:
            return {9, 3, 4, 5};
    }
}

}  // namespace

std::string_view CommandWord(Command command) {
    for (const auto& name : kCommandWords)
        if (name.command == command) return name.word;
    return {};
}

std::optional<Command> CommandOfWord(std::string_view word) {
    for (const auto& name : kCommandWords)
        if (name.word == word) return name.command;
    return std::nullopt;
}

int Millivolts(double volts) {
    // Rounds to the nearest millivolt, so a product that lands a hair below a whole number,
    // because the volts have no exact binary form, is not cut to the millivolt beneath.
    return static_cast<int>(std::lround(volts * 1000.0));
}

bool VoltagesInRange(const Voltages& v) {
    for (int mv : {v.vccHigh, v.vccLow, v.vhh1, v.vhh2})
        if (mv < 0 || mv > kMaxMillivolts) return false;
    return true;
}

std::string AddressText(platform::FarAddress address) {
    return std::to_string(address.segment) + ":" + std::to_string(address.offset);
}

std::optional<platform::FarAddress> ParseAddressText(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // Gathered in 32 bits and tested after each digit, so it cannot overflow before the test: the
    // largest value reached is 65535 * 10 + 9 = 655359.
    std::uint32_t segment = 0;
    bool segmentDigits = false;
    for (char c : text.substr(0, colon)) {
        if (c < '0' || c > '9') continue;
        segment = segment * 10 + static_cast<std::uint32_t>(c - '0');
        segmentDigits = true;
        if (segment > 0xFFFF) return std::nullopt;
    }
    std::uint32_t offset = 0;
    bool offsetDigits = false;
    for (char c : text.substr(colon + 1)) {
        // Text after a blank is ignored: "100:25 x" gives offset 25. In "100: 25" the blank comes
        // before any digit, so the address is refused below.
        if (static_cast<unsigned char>(c) <= ' ') break;
        if (c < '0' || c > '9') return std::nullopt;
        offset = offset * 10 + static_cast<std::uint32_t>(c - '0');
        offsetDigits = true;
        if (offset > 0xFFFF) return std::nullopt;
    }
    // An argument without both numbers names no buffer: TAKTO must not take it for 0:0.
    if (!segmentDigits || !offsetDigits) return std::nullopt;
    return platform::FarAddress{static_cast<std::uint16_t>(segment), static_cast<std::uint16_t>(offset)};
}

std::vector<std::string> BuildArguments(const CommandLine& line) {
    std::vector<std::string> args{std::string(CommandWord(line.command)), line.device, line.port};
    if (line.command == Command::Vector) {
        args.emplace_back(line.mode == TestMode::Step ? "STEP" : "NORMAL");
        args.push_back(std::to_string(line.firstVector));
        args.push_back(std::to_string(line.lastVector));
    }
    args.push_back(AddressText(line.buffer));
    args.emplace_back(line.continuityCheck ? "ON" : "OFF");
    // The order vccHigh, vccLow, vhh1, vhh2 is the one in which ParseArguments puts mv[0] to mv[3]
    // back into Voltages.
    if (line.command != Command::Device)
        for (int mv : {line.voltages.vccHigh, line.voltages.vccLow, line.voltages.vhh1, line.voltages.vhh2})
            args.push_back(std::to_string(mv));
    return args;
}

ParsedCommandLine ParseArguments(std::span<const std::string> args) {
    ParsedCommandLine parsed;
    CommandLine& line = parsed.line;
    // Has to come before args[0] is read, just as the size test below has to come before the other
    // positions are.
    if (args.empty()) return {line, ParseError::TooShort};
    const auto command = CommandOfWord(args[0]);
    if (!command) return {line, ParseError::UnknownCommand};
    line.command = *command;
    const Columns columns = ColumnsOf(*command);
    // A minimum only: arguments beyond the needed ones are ignored.
    if (args.size() < columns.needed) return {line, ParseError::TooShort};

    line.device = args[1];
    if (Contains(args[2], "1"))
        line.port = "COM1";
    else
        line.port = "COM2";

    const auto address = ParseAddressText(args[columns.address]);
    if (!address) return {line, ParseError::BadAddress};
    line.buffer = *address;
    // Case counts, and a word with neither part leaves the test on: "OFF" switches it off, while
    // "off" or an empty word does not.
    line.continuityCheck =
        Contains(args[columns.continuity], "ON") || !Contains(args[columns.continuity], "OF");

    if (*command == Command::Vector) {
        line.mode = Contains(args[3], "STE") ? TestMode::Step : TestMode::Normal;
        const auto first = Decimal(args[4]);
        const auto last = Decimal(args[5]);
        if (!first || !last) return {line, ParseError::BadNumber};
        line.firstVector = *first;
        line.lastVector = *last;
    }
    if (columns.voltages != 0) {
        std::array<int, 4> mv{};
        for (std::size_t i = 0; i < mv.size(); ++i) {
            const auto value = Decimal(args[columns.voltages + i]);
            if (!value) return {line, ParseError::BadNumber};
            mv[i] = *value;
        }
        line.voltages = {mv[0], mv[1], mv[2], mv[3]};
        if (!VoltagesInRange(line.voltages)) return {line, ParseError::VoltageOutOfRange};
    }
    return parsed;
}

namespace {

// Five decimal digits, most significant first, each the digit's value plus `base`.
void PutDigits(ResultBytes& bytes, int number, std::uint8_t base) {
    // Only five digits fit: a negative number is stored as 0, and 123456 keeps its last five
    // digits, 23456.
    int rest = number < 0 ? 0 : number % 100000;
    // Filled from byte 5 back to byte 1 because % 10 yields the lowest digit first: 2047 with base
    // 0 becomes 0, 2, 0, 4, 7. Byte 0 is left to the result code.
    for (int i = 5; i >= 1; --i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(base + rest % 10);
        rest /= 10;
    }
}

int GetDigits(std::span<const std::uint8_t, kResultSize> bytes, std::uint8_t base) {
    int number = 0;
    for (std::size_t i = 1; i <= 5; ++i) {
        const int digit = bytes[i] - base;
        // One byte that is no digit makes the whole number 0 instead of a partial one.
        if (digit < 0 || digit > 9) return 0;
        number = number * 10 + digit;
    }
    return number;
}

}  // namespace

ResultBytes EncodeFuseResult(FuseResult code, int failingBit) {
    ResultBytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(code);
    // For the other codes bytes 1 to 5 stay zero, whatever failingBit was passed.
    if (code == FuseResult::Mismatch) PutDigits(bytes, failingBit, 0);
    return bytes;
}

ResultBytes EncodeVectorResult(bool passed, int failingVector) {
    ResultBytes bytes{};
    bytes[0] = passed ? kVectorsPassed : kVectorFailed;
    if (!passed) PutDigits(bytes, failingVector, '0');
    return bytes;
}

DecodedFuseResult DecodeFuseResult(std::span<const std::uint8_t, kResultSize> bytes) {
    DecodedFuseResult result;
    // The case numbers repeat the values of FuseResult and have to change with them.
    switch (bytes[0]) {
        case 1:
            result.code = FuseResult::Done;
            break;
        case 3:
            result.code = FuseResult::Mismatch;
            result.failingBit = GetDigits(bytes, 0);
            break;
        case 6:
            result.code = FuseResult::Continuity;
            break;
        default:
            result.code = FuseResult::NotRun;
            break;
    }
    return result;
}

DecodedVectorResult DecodeVectorResult(std::span<const std::uint8_t, kResultSize> bytes) {
    DecodedVectorResult result;
    // Everything but the character "1" counts as a failure. An area still full of blanks therefore
    // reads as failed with vector 0, since a blank lies below '0' and GetDigits gives up.
    result.passed = bytes[0] == kVectorsPassed;
    if (!result.passed) result.failingVector = GetDigits(bytes, '0');
    return result;
}

}  // namespace orvex::takto
