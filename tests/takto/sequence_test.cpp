// Every fuse command of every device, byte for byte as it goes to the HVN-2 model: the length and a
// digest of the whole stream, with the delays asked for and what the console printed, so that a change to a
// driver's walk or its wire sequences shows here even when the chip still ends up right. A verify of a map
// that differs from the chip's is here too, as the families stop or go on after a difference.
#include <gtest/gtest.h>

#include "bench.h"

namespace orvex::takto::test {
namespace {

// What a command sent and asked for, its verdict (the first result byte and the failing fuse), and
// what it printed: the "Fuse=" count and the rings.
struct Stream {
    std::size_t bytes = 0;
    std::uint64_t digest = 0;
    long delayed = 0;
    int result = 0;
    int failing = 0;
    std::uint64_t printed = 0;
    bool operator==(const Stream&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stream& s) {
    return out << "{" << s.bytes << ", 0x" << std::hex << s.digest << std::dec << ", " << s.delayed << ", "
               << s.result << ", " << s.failing << ", 0x" << std::hex << s.printed << std::dec << "}";
}

// FNV-1a.
template <typename Bytes>
constexpr std::uint64_t Digest(const Bytes& bytes) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (auto byte : bytes)
        hash = (hash ^ static_cast<std::uint8_t>(byte)) * 0x100000001B3u;
    return hash;
}

Stream Recorded(const Bench& bench, const ResultBytes& result) {
    return {bench.line.sent.size(),
            Digest(bench.line.sent),
            bench.console.delayed,
            result[0],
            DecodeFuseResult(result).failingBit,
            Digest(bench.console.printed)};
}

struct Case {
    std::string_view device;
    Stream write, verify, differing, load, erase, writeAll, security;
};

// What a command that printed nothing leaves.
constexpr std::uint64_t kSilent = Digest(std::string_view{});

// A command that ended well: result byte 1 and no failing fuse.
constexpr Stream Passed(std::size_t bytes, std::uint64_t digest, long delayed = 0,
                        std::uint64_t printed = kSilent) {
    return {bytes, digest, delayed, 1, 0, printed};
}

// A verify that met a difference: result byte 3 and the first fuse that differed.
constexpr Stream Differed(std::size_t bytes, std::uint64_t digest, long delayed, int failing,
                          std::uint64_t printed) {
    return {bytes, digest, delayed, 3, failing, printed};
}

// The three members of the 26MX12 family read, erase and secure their chips with the same bytes; only
// writing and the place of a difference tell them apart.
constexpr std::uint64_t kMx12Written = 0xb9f9c639dc9ba05;
constexpr std::uint64_t kMx12Differed = 0xd4f30055274cf5bf;
constexpr Stream kMx12Read = Passed(27820, 0xb185b503c5e6346c, 0, 0x5f814ca4638c3dc2);
constexpr Stream kMx12Erase = Passed(376, 0x8fe32cfc2c6f5de9, 100);
constexpr Stream kMx12WriteAll = Passed(976, 0xf36ebc06b4f46201);
constexpr Stream kMx12Security = Passed(416, 0x947fcee055e1f815, 10);

constexpr Case Mx12(std::string_view device, const Stream& write, int failing) {
    const Stream differing = Differed(kMx12Read.bytes, kMx12Read.digest, 0, failing, kMx12Differed);
    return {device, write, kMx12Read, differing, kMx12Read, kMx12Erase, kMx12WriteAll, kMx12Security};
}

// Taken from the drivers as they programmed and read the model's chips correctly.
constexpr Case kCases[] = {
    {"TERV14MX6", Passed(47030, 0xa2d1ccebe00b6ea0, 4040, 0xba6f53219e74104d),
     Passed(15090, 0xc3695356ddf478b4, 360, 0xb278dc306338b5a1),
     Differed(15090, 0xc3695356ddf478b4, 360, 1348, 0x7c13cc38995ca912),
     Passed(15090, 0xc3695356ddf478b4, 360, 0xb278dc306338b5a1), Passed(1018, 0xf1b48d7bd6a019df),
     Passed(994, 0x19b22671f1d59a68), Passed(4038, 0xf3a21b4c1925e516)},
    Mx12("TERV26MX12", Passed(53000, 0x18b0788432fe72e0, 7750, kMx12Written), 2914),
    Mx12("TERV26MX12L", Passed(53096, 0x7b9893f5120aca66, 7780, kMx12Written), 2936),
    Mx12("TERV24NK12", Passed(53096, 0xcb14f628730d2a63, 7780, kMx12Written), 2924),
    {"VX5312", Passed(214592, 0x12be021dc1e637d0, 0, 0x62d28fecab6704e4), Passed(55932, 0x989d72c688932505),
     Differed(51028, 0x3abe9a10536120cd, 0, 7044, kSilent),
     Passed(55932, 0x989d72c688932505, 0, 0x62d28fecab6704e4), Passed(962, 0x78b12556ec3d4e8a),
     Passed(962, 0x21267261b0a3a2ea), Passed(452, 0x416fedd6ff9751f)},
    {"VX5416", Passed(827702, 0xbc5c1bdcb53dc01a), Passed(71042, 0x3a05d2ab45aac4c7),
     Differed(71042, 0x3a05d2ab45aac4c7, 0, 4244, 0xaf63ba4c8601b2c6), Passed(71040, 0xfa5db5f6a1d583f4),
     Passed(954, 0x859f7466fbffcd6b), Passed(954, 0x44e762dd33b7354b), Passed(25444, 0x7320772f268307ec)},
    {"VX5420", Passed(1967232, 0xd843df3d339b4d35), Passed(128772, 0xd190803d33dfd484),
     Differed(128772, 0xd190803d33dfd484, 0, 11051, 0xaf63ba4c8601b2c6), Passed(128770, 0x54de6c1af6f7375f),
     Passed(950, 0x6c7330a42f784e95), Passed(948, 0x640ae8163196bd49), Passed(992, 0x92e18518f8f8e35b)},
};

class TaktoSequence : public ::testing::TestWithParam<Case> {};

TEST_P(TaktoSequence, EveryCommandSendsTheSameBytes) {
    const Case& c = GetParam();
    const DeviceDefaults* device = FindDevice(c.device);
    ASSERT_NE(device, nullptr);
    Bench bench(c.device);
    bench.Boot();
    ASSERT_TRUE(bench.programmer.FirmwareLoaded());
    const std::vector<std::uint8_t> map = RandomFuses(device->fuseCount, 11);

    auto run = [&](Command command) {
        bench.console.delayed = 0;
        bench.console.printed.clear();
        const ResultBytes result = bench.Fuse(command, c.device);
        return Recorded(bench, result);
    };
    std::copy(map.begin(), map.end(), bench.fuses.begin());
    EXPECT_EQ(run(Command::Write), c.write) << "WRITE";
    EXPECT_EQ(run(Command::Verify), c.verify) << "VERIFY";
    bench.fuses[static_cast<std::size_t>(device->fuseCount / 2)] ^= 1;
    EXPECT_EQ(run(Command::Verify), c.differing) << "VERIFY of another map";
    EXPECT_EQ(run(Command::Load), c.load) << "LOAD";
    EXPECT_EQ(run(Command::EraseAll), c.erase) << "ERASEALL";
    EXPECT_EQ(run(Command::WriteAll), c.writeAll) << "WRITEALL";
    EXPECT_EQ(run(Command::Security), c.security) << "SECURITY";
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, TaktoSequence, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             return std::string(row.param.device);
                         });

}  // namespace
}  // namespace orvex::takto::test
