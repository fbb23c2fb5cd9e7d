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
std::uint64_t Digest(const Bytes& bytes) {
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

// Taken from the drivers as they programmed and read the model's chips correctly.
const Case kCases[] = {
    {"TERV14MX6",
     {47030, 0xa2d1ccebe00b6ea0, 4040, 1, 0, 0xba6f53219e74104d},
     {15090, 0xc3695356ddf478b4, 360, 1, 0, 0xb278dc306338b5a1},
     {15090, 0xc3695356ddf478b4, 360, 3, 1348, 0x7c13cc38995ca912},
     {15090, 0xc3695356ddf478b4, 360, 1, 0, 0xb278dc306338b5a1},
     {1018, 0xf1b48d7bd6a019df, 0, 1, 0, 0xcbf29ce484222325},
     {994, 0x19b22671f1d59a68, 0, 1, 0, 0xcbf29ce484222325},
     {4038, 0xf3a21b4c1925e516, 0, 1, 0, 0xcbf29ce484222325}},
    {"TERV26MX12",
     {53000, 0x18b0788432fe72e0, 7750, 1, 0, 0xb9f9c639dc9ba05},
     {27820, 0xb185b503c5e6346c, 0, 1, 0, 0x5f814ca4638c3dc2},
     {27820, 0xb185b503c5e6346c, 0, 3, 2914, 0xd4f30055274cf5bf},
     {27820, 0xb185b503c5e6346c, 0, 1, 0, 0x5f814ca4638c3dc2},
     {376, 0x8fe32cfc2c6f5de9, 100, 1, 0, 0xcbf29ce484222325},
     {976, 0xf36ebc06b4f46201, 0, 1, 0, 0xcbf29ce484222325},
     {416, 0x947fcee055e1f815, 10, 1, 0, 0xcbf29ce484222325}},
    {"TERV26MX12L",
     {53096, 0x7b9893f5120aca66, 7780, 1, 0, 0xb9f9c639dc9ba05},
     {27820, 0xb185b503c5e6346c, 0, 1, 0, 0x5f814ca4638c3dc2},
     {27820, 0xb185b503c5e6346c, 0, 3, 2936, 0xd4f30055274cf5bf},
     {27820, 0xb185b503c5e6346c, 0, 1, 0, 0x5f814ca4638c3dc2},
     {376, 0x8fe32cfc2c6f5de9, 100, 1, 0, 0xcbf29ce484222325},
     {976, 0xf36ebc06b4f46201, 0, 1, 0, 0xcbf29ce484222325},
     {416, 0x947fcee055e1f815, 10, 1, 0, 0xcbf29ce484222325}},
    {"TERV24NK12",
     {53096, 0xcb14f628730d2a63, 7780, 1, 0, 0xb9f9c639dc9ba05},
     {27820, 0xb185b503c5e6346c, 0, 1, 0, 0x5f814ca4638c3dc2},
     {27820, 0xb185b503c5e6346c, 0, 3, 2924, 0xd4f30055274cf5bf},
     {27820, 0xb185b503c5e6346c, 0, 1, 0, 0x5f814ca4638c3dc2},
     {376, 0x8fe32cfc2c6f5de9, 100, 1, 0, 0xcbf29ce484222325},
     {976, 0xf36ebc06b4f46201, 0, 1, 0, 0xcbf29ce484222325},
     {416, 0x947fcee055e1f815, 10, 1, 0, 0xcbf29ce484222325}},
    {"VX5312",
     {214592, 0x12be021dc1e637d0, 0, 1, 0, 0x62d28fecab6704e4},
     {55932, 0x989d72c688932505, 0, 1, 0, 0xcbf29ce484222325},
     {51028, 0x3abe9a10536120cd, 0, 3, 7044, 0xcbf29ce484222325},
     {55932, 0x989d72c688932505, 0, 1, 0, 0x62d28fecab6704e4},
     {962, 0x78b12556ec3d4e8a, 0, 1, 0, 0xcbf29ce484222325},
     {962, 0x21267261b0a3a2ea, 0, 1, 0, 0xcbf29ce484222325},
     {452, 0x416fedd6ff9751f, 0, 1, 0, 0xcbf29ce484222325}},
    {"VX5416",
     {827702, 0xbc5c1bdcb53dc01a, 0, 1, 0, 0xcbf29ce484222325},
     {71042, 0x3a05d2ab45aac4c7, 0, 1, 0, 0xcbf29ce484222325},
     {71042, 0x3a05d2ab45aac4c7, 0, 3, 4244, 0xaf63ba4c8601b2c6},
     {71040, 0xfa5db5f6a1d583f4, 0, 1, 0, 0xcbf29ce484222325},
     {954, 0x859f7466fbffcd6b, 0, 1, 0, 0xcbf29ce484222325},
     {954, 0x44e762dd33b7354b, 0, 1, 0, 0xcbf29ce484222325},
     {25444, 0x7320772f268307ec, 0, 1, 0, 0xcbf29ce484222325}},
    {"VX5420",
     {1967232, 0xd843df3d339b4d35, 0, 1, 0, 0xcbf29ce484222325},
     {128772, 0xd190803d33dfd484, 0, 1, 0, 0xcbf29ce484222325},
     {128772, 0xd190803d33dfd484, 0, 3, 11051, 0xaf63ba4c8601b2c6},
     {128770, 0x54de6c1af6f7375f, 0, 1, 0, 0xcbf29ce484222325},
     {950, 0x6c7330a42f784e95, 0, 1, 0, 0xcbf29ce484222325},
     {948, 0x640ae8163196bd49, 0, 1, 0, 0xcbf29ce484222325},
     {992, 0x92e18518f8f8e35b, 0, 1, 0, 0xcbf29ce484222325}},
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
