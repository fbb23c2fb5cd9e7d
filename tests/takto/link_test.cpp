// The argument list, result bytes and device table that HVN2 and TAKTO share.
#include <gtest/gtest.h>

#include <set>

#include "takto/link/command_line.h"
#include "takto/link/devices.h"

namespace orvex::takto {
namespace {

using Args = std::vector<std::string>;

// Fixes the order of the words, since the reader takes them by place: command, device, port,
// buffer address, continuity word, then four voltages in millivolts.
TEST(TaktoArguments, FuseAndVectorCommandsAreTheWordsHvn2Passes) {
    CommandLine write;
    write.command = Command::Write;
    write.device = "TERV26MX12B";
    write.port = "COM1";
    write.buffer = {12345, 8};
    write.continuityCheck = false;
    write.voltages = {4500, 5000, 14750, 15000};
    EXPECT_EQ(BuildArguments(write),
              (Args{"WRITE", "TERV26MX12B", "COM1", "12345:8", "OFF", "4500", "5000", "14750", "15000"}));

    // VECTOR puts three more words, mode, first and last vector, between the port and the address,
    // so everything after the port moves three places: the address is word 4 in WRITE and word 7
    // here.
    CommandLine vector = write;
    vector.command = Command::Vector;
    vector.mode = TestMode::Step;
    vector.firstVector = 3;
    vector.lastVector = 17;
    EXPECT_EQ(BuildArguments(vector), (Args{"VECTOR", "TERV26MX12B", "COM1", "STEP", "3", "17", "12345:8",
                                            "OFF", "4500", "5000", "14750", "15000"}));

    CommandLine device = write;
    device.command = Command::Device;
    EXPECT_EQ(BuildArguments(device), (Args{"DEVICE", "TERV26MX12B", "COM1", "12345:8", "OFF"}));
}

TEST(TaktoArguments, EveryCommandReadsBackAsBuilt) {
    for (Command command : {Command::Device, Command::Load, Command::Verify, Command::EraseAll,
                            Command::WriteAll, Command::Security, Command::Write, Command::Vector}) {
        CommandLine line;
        line.command = command;
        line.device = "VX5420";
        line.buffer = {4096, 17};
        line.continuityCheck = command == Command::Load;
        // DEVICE sends no voltages, so its line must hold the default ones to match after parsing.
        // For the others 19996 is the highest value taken: 19997 is refused further down.
        line.voltages = command == Command::Device ? Voltages{} : Voltages{4500, 5000, 14750, 19996};
        line.mode = TestMode::Step;
        line.firstVector = 0;
        line.lastVector = 200;
        const Args args = BuildArguments(line);
        const ParsedCommandLine parsed = ParseArguments(args);
        ASSERT_TRUE(parsed.ok()) << CommandWord(command);
        EXPECT_EQ(parsed.line.command, command);
        EXPECT_EQ(parsed.line.device, "VX5420");
        EXPECT_EQ(parsed.line.port, "COM2");
        EXPECT_EQ(parsed.line.buffer, line.buffer);
        EXPECT_EQ(parsed.line.continuityCheck, line.continuityCheck);
        EXPECT_EQ(parsed.line.voltages, line.voltages);
        if (command == Command::Vector) {
            EXPECT_EQ(parsed.line.mode, TestMode::Step);
            EXPECT_EQ(parsed.line.firstVector, 0);
            EXPECT_EQ(parsed.line.lastVector, 200);
        }
        // One argument short is refused whole.
        Args shorter(args.begin(), args.end() - 1);
        // The length needed depends on the command: 5 words for DEVICE, 9 for the fuse commands
        // and 12 for VECTOR. So 11 words fail for VECTOR though they would be more than LOAD
        // needs.
        EXPECT_EQ(ParseArguments(shorter).error, ParseError::TooShort) << CommandWord(command);
    }
}

TEST(TaktoArguments, WordsAreReadByWhatTheyContain) {
    // The port xx1 reads as COM1 and zOFz turns the continuity test off, so neither word has to
    // match whole. Blanks in front of a voltage are skipped: two blanks and 5000 give 5000.
    const ParsedCommandLine p = ParseArguments(
        Args{"VERIFY", "TERV14MX6", "xx1", "1:2", "zOFz", "  5000", "  5000", " 12000", " 15000"});
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.line.port, "COM1");
    EXPECT_FALSE(p.line.continuityCheck);
    EXPECT_EQ(p.line.voltages, (Voltages{5000, 5000, 12000, 15000}));

    const ParsedCommandLine q = ParseArguments(Args{"LOAD", "X", "PORT", "1:2", "??", "0", "0", "0", "0"});
    ASSERT_TRUE(q.ok());
    EXPECT_EQ(q.line.port, "COM2");
    EXPECT_TRUE(q.line.continuityCheck);

    EXPECT_EQ(ParseArguments(Args{"write", "X", "COM2", "1:2", "ON", "0", "0", "0", "0"}).error,
              ParseError::UnknownCommand);
    EXPECT_EQ(ParseArguments(Args{}).error, ParseError::TooShort);
    EXPECT_EQ(ParseArguments(Args{"LOAD", "X", "COM2", "1:2", "ON", "0", "0", "0", "19997"}).error,
              ParseError::VoltageOutOfRange);
    EXPECT_EQ(ParseArguments(Args{"LOAD", "X", "COM2", "1:2", "ON", "-1", "0", "0", "0"}).error,
              ParseError::VoltageOutOfRange);
    EXPECT_EQ(ParseArguments(Args{"LOAD", "X", "COM2", "1:2", "ON", "5V", "0", "0", "0"}).error,
              ParseError::BadNumber);
}

TEST(TaktoArguments, AddressText) {
    struct Case {
        std::string_view text;
        std::optional<platform::FarAddress> address;
    };
    // Each half must have a digit and fit in 16 bits. A stray letter is skipped in the first half,
    // so 1x2 is 12, but refused in the second, where a blank ends the number and the 7 after it is
    // ignored. An overlong number is refused, not wrapped round.
    const Case cases[] = {
        {"12345:8", platform::FarAddress{12345, 8}},
        {"1234:56 7", platform::FarAddress{1234, 56}},
        {"0:0", platform::FarAddress{0, 0}},
        {"65535:65535", platform::FarAddress{65535, 65535}},
        {"1x2:3", platform::FarAddress{12, 3}},
        {"65536:0", std::nullopt},
        {"1:65536", std::nullopt},
        {"1:2x", std::nullopt},
        {"99999999999999999999:1", std::nullopt},
        {"", std::nullopt},
        {"12345", std::nullopt},
        {":5", std::nullopt},
        {"5:", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseAddressText(c.text), c.address) << c.text;
    EXPECT_EQ(AddressText({4096, 0}), "4096:0");
}

TEST(TaktoVoltages, MillivoltsAndRange) {
    EXPECT_EQ(Millivolts(14.75), 14750);
    EXPECT_EQ(Millivolts(4.5), 4500);
    EXPECT_EQ(Millivolts(19.99), 19990);
    EXPECT_TRUE(VoltagesInRange({0, 0, 0, kMaxMillivolts}));
    EXPECT_FALSE(VoltagesInRange({0, 20000, 0, 0}));
}

TEST(TaktoResult, BytesOfEachVerdict) {
    EXPECT_EQ(EncodeFuseResult(FuseResult::Done), (ResultBytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(EncodeFuseResult(FuseResult::Continuity), (ResultBytes{6, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The failing fuse follows the verdict byte as five digit values, highest first and padded
    // with zeros: 5848 becomes 0, 5, 8, 4, 8.
    EXPECT_EQ(EncodeFuseResult(FuseResult::Mismatch, 5848), (ResultBytes{3, 0, 5, 8, 4, 8, 0, 0, 0, 0}));
    // Vector results use characters where fuse results use plain values: a pass is '1' (49), a
    // failure is 0 followed by the vector number as five characters, 7 as 00007.
    EXPECT_EQ(EncodeVectorResult(true), (ResultBytes{'1', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(EncodeVectorResult(false, 7), (ResultBytes{0, '0', '0', '0', '0', '7', 0, 0, 0, 0}));

    const ResultBytes mismatch{3, 2, 2, 1, 0, 2, 0, 0, 0, 0};
    EXPECT_EQ(DecodeFuseResult(mismatch).code, FuseResult::Mismatch);
    EXPECT_EQ(DecodeFuseResult(mismatch).failingBit, 22102);
    // These bytes are a vector pass. Read as a fuse result, 49 is no known verdict and must give
    // NotRun, not Done.
    const ResultBytes stale{'1', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(DecodeFuseResult(stale).code, FuseResult::NotRun);
    const ResultBytes failed{0, '0', '0', '1', '2', '3', 0, 0, 0, 0};
    EXPECT_FALSE(DecodeVectorResult(failed).passed);
    EXPECT_EQ(DecodeVectorResult(failed).failingVector, 123);
    EXPECT_TRUE(DecodeVectorResult(stale).passed);
}

// The socket pins that a mask leaves out of the continuity test.
std::set<int> Untested(const ContinuityMask& mask) {
    std::set<int> pins;
    // Five ports of eight bits cover the 40 socket pins, port 0 bit 0 being pin 1. Bit 1 of port 1
    // is 1 * 8 + 1 + 1 = pin 10. The shift binds tighter than the &, so a single bit is tested.
    for (int port = 0; port < 5; ++port)
        for (int bit = 0; bit < 8; ++bit)
            if (mask[port] >> bit & 1) pins.insert(port * 8 + bit + 1);
    return pins;
}

std::set<int> Range(int first, int last, std::set<int> more = {}) {
    for (int pin = first; pin <= last; ++pin)
        more.insert(pin);
    return more;
}

TEST(TaktoDevices, FamiliesByNameAndTheirPins) {
    struct Case {
        std::string_view name;
        DriverFamily family;
        int vectorPins;
        std::set<int> untested;
    };
    // A chip sits at both sides of one end of the 40-pin socket, so a 24-pin one leaves socket
    // pins 13 to 28 empty. The mask leaves those out, and the chip's own pin 12 with them.
    const Case cases[] = {
        {"TERV14MX6", DriverFamily::Mx6, 20, Range(10, 30, {40})},
        {"TERV26MX12L", DriverFamily::Mx12, 24, Range(12, 28, {40})},
        {"TERV24NK12B", DriverFamily::Mx12, 24, Range(12, 28, {40})},
        {"VX5312", DriverFamily::Vx5312, 24, Range(12, 28, {40})},
        {"VX5416", DriverFamily::Vx5416, 28, Range(15, 26, {7, 33})},
        {"VX5420", DriverFamily::Vx5420, 40, {20, 40}},
    };
    for (const Case& c : cases) {
        const FamilyFacts* facts = FamilyOf(c.name);
        ASSERT_NE(facts, nullptr) << c.name;
        EXPECT_EQ(facts->family, c.family) << c.name;
        EXPECT_EQ(facts->vectorPins, c.vectorPins) << c.name;
        EXPECT_EQ(Untested(facts->continuity), c.untested) << c.name;
        // Vcc is never tested: pin 40 drives high in the second phase.
        EXPECT_TRUE(c.untested.count(facts->vccPin)) << c.name;
    }
    EXPECT_EQ(FamilyOf("TERV26MX6"), nullptr);
    EXPECT_EQ(FamilyOf("TERV563"), nullptr);
}

TEST(TaktoDevices, DefaultsAndCodes) {
    ASSERT_EQ(Devices().size(), 10u);
    for (const DeviceDefaults& device : Devices()) {
        // Compares addresses, so FindDevice must return the table's own entry, and two entries of
        // one name would fail here.
        EXPECT_EQ(FindDevice(device.name), &device);
        EXPECT_EQ(DeviceCodeOf(device.name), device.code) << device.name;
        EXPECT_EQ(FamilyOf(device.name)->family, device.family) << device.name;
        EXPECT_LE(device.fuseCount, FamilyOf(device.name)->imageBits);
        // The map takes one byte per fuse from the start of the buffer and the verdict is stored
        // at kResultOffset in the same buffer, so a longer map would be overwritten by it.
        EXPECT_LE(device.fuseCount, static_cast<int>(kResultOffset));
    }
    const DeviceDefaults* b = FindDevice("terv26mx12b+");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->vhh1, 14750);
    EXPECT_EQ(b->vccHigh, 4500);
    EXPECT_EQ(FindDevice("VX5420")->pins, 40);
    EXPECT_EQ(FindDevice("TERV14MX6")->vhh1, 12000);
    EXPECT_EQ(DeviceCodeOf("TERV26MX6"), "26MX6");
    EXPECT_EQ(FindDevice("TERV26MX6"), nullptr);
    // Pins in the first half keep their number, those in the second move up by 40 minus the pin
    // count: 13 of 24 becomes 13 + 16 = 29, and 11 of 20 becomes 31. With 40 pins nothing moves.
    EXPECT_EQ(SocketPin(13, 24), 29);
    EXPECT_EQ(SocketPin(11, 20), 31);
    EXPECT_EQ(SocketPin(14, 28), 14);
    EXPECT_EQ(SocketPin(33, 40), 33);
}

// Only the B parts that share a plain sibling's map take its code: TERV26W12B has no TERV26W12,
// and TERV26W12BL+ has a map of its own.
TEST(TaktoDevices, CodesOfNamesOutsideTheMenu) {
    EXPECT_EQ(DeviceCodeOf("TERV26W12B"), "26W12B");
    EXPECT_EQ(DeviceCodeOf("terv26w12bl+"), "26W12BL+");
    EXPECT_EQ(DeviceCodeOf("vx5420"), "5420");
}

}  // namespace
}  // namespace orvex::takto
