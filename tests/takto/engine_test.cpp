// TAKTO's drivers against the HVN-2 model: every device's map comes back as it was written, one
// spoiled cell is found and named, SECURITY and ERASEALL act on the chip, and the continuity gate
// keeps an empty socket free of programming voltage.
#include <gtest/gtest.h>

#include "bench.h"
#include "takto/engine/link.h"

namespace orvex::takto::test {
namespace {

void ExpectIdle(Bench& bench, std::string_view what) {
    EXPECT_TRUE(bench.programmer.Unpowered()) << what << ": a voltage or a ground was left on";
}

std::vector<std::uint8_t> Head(const std::vector<std::uint8_t>& buffer, int count) {
    return {buffer.begin(), buffer.begin() + count};
}

// Writes the map, checks the verdict, loads it into a cleared buffer and gives that back.
std::vector<std::uint8_t> WriteThenLoad(Bench& bench, std::string_view device,
                                        const std::vector<std::uint8_t>& map) {
    std::fill(bench.fuses.begin(), bench.fuses.end(), 0);
    std::copy(map.begin(), map.end(), bench.fuses.begin());
    const ResultBytes written = bench.Fuse(Command::Write, device);
    EXPECT_EQ(written[0], 1) << device << " WRITE gave " << int(written[0]) << " at "
                             << DecodeFuseResult(written).failingBit;
    ExpectIdle(bench, "WRITE");
    std::fill(bench.fuses.begin(), bench.fuses.end(), 0);
    EXPECT_EQ(bench.Fuse(Command::Load, device)[0], 1) << device;
    ExpectIdle(bench, "LOAD");
    return Head(bench.fuses, static_cast<int>(map.size()));
}

TEST(TaktoLink, VoltageCodes) {
    EXPECT_EQ(VoltageCode(5000), 64);
    EXPECT_EQ(VoltageCode(14750), 188);
    EXPECT_EQ(VoltageCode(15000), 192);
    EXPECT_EQ(VoltageCode(0), 0);
    EXPECT_EQ(VoltageCode(kMaxMillivolts), 255);
}

TEST(TaktoDrivers, EveryDeviceGivesBackWhatWasWritten) {
    for (const DeviceDefaults& device : Devices()) {
        SCOPED_TRACE(device.name);
        Bench bench(device.name);
        bench.Boot();
        ASSERT_TRUE(bench.programmer.FirmwareLoaded());
        std::vector<std::uint8_t> map = RandomFuses(device.fuseCount, 7);
        EXPECT_EQ(WriteThenLoad(bench, device.name, map), map);
        if (device.fuseCount == 5873) {
            // The zero-power fuse both ways.
            for (std::uint8_t zeroPower : {0, 1}) {
                map[5848] = zeroPower;
                EXPECT_EQ(WriteThenLoad(bench, device.name, map), map) << "fuse 5848 = " << int(zeroPower);
            }
        }
    }
}

TEST(TaktoDrivers, VerifyNamesTheSpoiledCellByTheFamilysNumber) {
    struct Case {
        std::string_view device;
        int fuse;      // in the chip's own layout
        int reported;  // the number the family reports for it
    };
    const Case cases[] = {
        {"TERV14MX6", 1234, 1234},
        {"TERV26MX12L", 4000, 4000},
        {"TERV26MX12", 100, 100},
        {"VX5312", 168 * 17 + 30, 1344 * 2 + 30},  // the first fuse of the byte's group
        {"VX5416", 5000, 5000},
        {"VX5420", 10932 + 176 * 3 + 8 * 6 + 2, 10932 + 176 * 3 + 8 * 6 + 2},  // OR plane 2, row address 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Bench bench(c.device);
        bench.Boot();
        const int count = FindDevice(c.device)->fuseCount;
        const std::vector<std::uint8_t> map = RandomFuses(count, 11);
        std::copy(map.begin(), map.end(), bench.fuses.begin());
        ASSERT_EQ(bench.Fuse(Command::Write, c.device)[0], 1);
        hardware::SocketChip& chip = *bench.programmer.Chip();
        bool flipped = false;
        for (const hardware::CellBit& bit : chip.Cells().Geometry().bits) {
            if (bit.fuse != c.fuse) continue;
            chip.Cells().Force({bit.column, bit.row}, bit.bit, !chip.Cells().Bit(bit));
            flipped = true;
        }
        ASSERT_TRUE(flipped);
        const ResultBytes verified = bench.Fuse(Command::Verify, c.device);
        EXPECT_EQ(verified[0], 3);
        EXPECT_EQ(DecodeFuseResult(verified).failingBit, c.reported);
        ExpectIdle(bench, "VERIFY");
    }
}

TEST(TaktoDrivers, SecurityHidesTheMapAndEraseAllRestoresTheChip) {
    for (const DeviceDefaults& device : Devices()) {
        SCOPED_TRACE(device.name);
        Bench bench(device.name);
        bench.Boot();
        const std::vector<std::uint8_t> map = RandomFuses(device.fuseCount, 3);
        ASSERT_EQ(WriteThenLoad(bench, device.name, map), map);
        EXPECT_EQ(bench.Fuse(Command::Security, device.name)[0], 1);
        ExpectIdle(bench, "SECURITY");
        EXPECT_TRUE(bench.programmer.Chip()->Secured());
        std::fill(bench.fuses.begin(), bench.fuses.end(), 0);
        ASSERT_EQ(bench.Fuse(Command::Load, device.name)[0], 1);
        std::vector<std::uint8_t> ones(static_cast<std::size_t>(device.fuseCount), 1);
        if (device.code == "26MX12")
            std::fill(ones.begin() + 5808 + 20, ones.end(), 0);  // no such fuses in its map
        EXPECT_EQ(Head(bench.fuses, device.fuseCount), ones);

        EXPECT_EQ(bench.Fuse(Command::EraseAll, device.name)[0], 1);
        ExpectIdle(bench, "ERASEALL");
        EXPECT_FALSE(bench.programmer.Chip()->Secured());
        EXPECT_EQ(WriteThenLoad(bench, device.name, map), map);

        // Write All programs every cell: every fuse loads as 0.
        EXPECT_EQ(bench.Fuse(Command::WriteAll, device.name)[0], 1);
        ExpectIdle(bench, "WRITEALL");
        std::fill(bench.fuses.begin(), bench.fuses.end(), 1);
        ASSERT_EQ(bench.Fuse(Command::Load, device.name)[0], 1);
        EXPECT_EQ(Head(bench.fuses, device.fuseCount),
                  std::vector<std::uint8_t>(static_cast<std::size_t>(device.fuseCount), 0));
    }
}

TEST(TaktoDrivers, TheFamiliesOddities) {
    // TERV24NK12: an all-zero term in the middle of an output block comes back at its end.
    {
        Bench bench("TERV24NK12");
        bench.Boot();
        std::vector<std::uint8_t> map = RandomFuses(4088, 13);
        std::fill_n(map.begin() + 12 * 44, 44, 0);  // block 1 holds JEDEC term rows 11 to 18
        std::vector<std::uint8_t> expected = map;
        std::copy(map.begin() + 13 * 44, map.begin() + 19 * 44, expected.begin() + 12 * 44);
        std::fill_n(expected.begin() + 18 * 44, 44, 0);
        EXPECT_EQ(WriteThenLoad(bench, "TERV24NK12", map), expected);
    }
    // TERV14MX6: the transfer's last byte carries no fuses.
    {
        Bench bench("TERV14MX6");
        bench.Boot();
        std::fill(bench.fuses.begin(), bench.fuses.end(), 1);
        ASSERT_EQ(bench.Fuse(Command::Load, "TERV14MX6")[0], 1);
        EXPECT_EQ(std::vector<std::uint8_t>(bench.fuses.begin() + 2696, bench.fuses.begin() + 2704),
                  std::vector<std::uint8_t>(8, 0));
    }
    // Buffer bytes past the last fuse never reach the image, so leftovers there spoil no verify.
    for (auto [device, last] : {std::pair<std::string_view, int>{"TERV14MX6", 2696}, {"VX5420", 22103}}) {
        Bench bench(device);
        bench.Boot();
        const std::vector<std::uint8_t> map = RandomFuses(last, 19);
        std::copy(map.begin(), map.end(), bench.fuses.begin());
        std::fill_n(bench.fuses.begin() + last, 8, 1);
        EXPECT_EQ(bench.Fuse(Command::Write, device)[0], 1) << device;
    }
    // TERV26MX12L: verify does not look at the zero-power cell.
    {
        Bench bench("TERV26MX12L");
        bench.Boot();
        std::vector<std::uint8_t> map = RandomFuses(5873, 17);
        map[5848] = 1;
        std::copy(map.begin(), map.end(), bench.fuses.begin());
        ASSERT_EQ(bench.Fuse(Command::Write, "TERV26MX12L")[0], 1);
        bench.programmer.Chip()->Cells().Clear({28, 44}, 0x01);
        EXPECT_EQ(bench.Fuse(Command::Verify, "TERV26MX12L")[0], 1);
    }
}

TEST(TaktoDispatcher, EmptySocketFailsTheGateAndNeverSeesVpp) {
    Bench bench;
    bench.Boot();
    EXPECT_EQ(bench.Fuse(Command::Write, "TERV26MX12L")[0], 6);
    // A voltage on pin 1 is channel 0: the pair (00h, 82h) followed by a non-zero code.
    for (std::size_t i = 0; i + 3 < bench.line.sent.size(); i += 2) {
        const bool channel0 = bench.line.sent[i] == 0 && bench.line.sent[i + 1] == reg::kChannel;
        EXPECT_FALSE(channel0 && bench.line.sent[i + 2] != 0 && bench.line.sent[i + 3] == reg::kVoltage) << i;
    }
    ExpectIdle(bench, "refused WRITE");
    // With the gate off the command runs: a load from an empty socket reads every fuse low.
    std::fill(bench.fuses.begin(), bench.fuses.end(), 1);
    EXPECT_EQ(bench.Fuse(Command::Load, "TERV26MX12L", false)[0], 1);
    EXPECT_EQ(Head(bench.fuses, 5873), std::vector<std::uint8_t>(5873, 0));
    ExpectIdle(bench, "LOAD");
}

TEST(TaktoDispatcher, NoProgrammerIsNeverAPass) {
    // Without firmware the programmer answers nothing.
    Bench silent("TERV26MX12L");
    const std::vector<std::uint8_t> map = RandomFuses(5873, 5);
    std::copy(map.begin(), map.end(), silent.fuses.begin());
    EXPECT_EQ(silent.Fuse(Command::Load, "TERV26MX12L", false)[0], 6);
    EXPECT_EQ(Head(silent.fuses, 5873), map) << "a failed load must leave the fuses alone";
    EXPECT_EQ(silent.Fuse(Command::Write, "TERV26MX12L", false)[0], 6);
    // The vector that finds the programmer silent fails, whatever it expects.
    const std::string vectors = std::string(48, 'X') + "XXXXXXXXXXXXXXXXXXXXXXXL";
    std::copy(vectors.begin(), vectors.end(), silent.vectors.begin());
    CommandLine test;
    test.command = Command::Vector;
    test.device = "TERV26MX12L";
    test.firstVector = 1;
    test.lastVector = 3;
    const DecodedVectorResult tested = DecodeVectorResult(silent.Run(test, silent.vectors));
    EXPECT_FALSE(tested.passed);
    EXPECT_EQ(tested.failingVector, 3);

    // An unknown device, and a port that does not open.
    Bench bench("TERV26MX12L");
    bench.Boot();
    EXPECT_EQ(bench.Fuse(Command::Write, "TERV26MX6", false)[0], 6);
    CommandLine load;
    load.command = Command::Load;
    load.device = "TERV26MX12L";
    std::fill_n(bench.fuses.begin() + kResultOffset, kResultSize, 0);
    RunCommand(load, {nullptr, false}, bench.console, {}, bench.fuses);
    EXPECT_EQ(bench.fuses[kResultOffset], 6);

    CommandLine device;
    device.command = Command::Device;
    RunCommand(device, {nullptr, false}, bench.console, {}, bench.vectors);
    EXPECT_EQ(std::string(bench.vectors.begin(), bench.vectors.begin() + 30),
              std::string("ERROR!!") + std::string(23, ' '));
}

TEST(TaktoDispatcher, TheDeviceCommandsByteStream) {
    Bench bench("TERV26MX12L");
    bench.Boot();
    std::vector<std::uint8_t> expected{0x55, 0xAA, 0x1D};
    for (char c : std::string(":0400000001020304F2\r\n:00000001FF\r\n"))
        expected.push_back(static_cast<std::uint8_t>(c));
    for (std::uint8_t b : {0xFF, 0x55, 0xAA, 0x13, 0xFF, 0xFF, 0xFF, 0x55, 0xAA, 0x1C, 0x55, 0xAA, 0x13})
        expected.push_back(b);
    for (int i = 0; i < 10; ++i) {
        for (int n = 0; n < 720; ++n)
            expected.insert(expected.end(), {0x00, 0x81});
        for (int n = 0; n < 500; ++n)
            expected.insert(expected.end(), {0x80, 0x81});
    }
    for (std::uint8_t r : {0x40, 0x41, 0x42, 0x43, 0x44})
        expected.insert(expected.end(), {0xFF, r});
    for (std::uint8_t r : {0x00, 0x01, 0x02, 0x03, 0x04})
        expected.insert(expected.end(), {0x00, r});
    expected.insert(expected.end(), {0x80, 0x81});
    EXPECT_EQ(bench.line.sent, expected);
    EXPECT_TRUE(bench.line.configured);
    const std::string field(bench.vectors.begin(), bench.vectors.begin() + 30);
    EXPECT_EQ(field, std::string(hardware::Hvn2Programmer::kSerialText) + "    ");
    EXPECT_EQ(bench.vectors[kResultOffset], ' ') << "DEVICE writes no result";
    EXPECT_NE(bench.console.printed.find("Please wait..."), std::string::npos);
}

TEST(TaktoDispatcher, LineEndsOfTheFirmwareGoOutAsCrLf) {
    for (std::string_view text : {":00000001FF\n", ":00000001FF\r\n"}) {
        hardware::Hvn2Programmer programmer;
        ModelLine line(programmer);
        RecordingConsole console;
        Link link(line, console);
        ASSERT_TRUE(link.Setup());
        link.Download(text, false);
        const std::vector<std::uint8_t> expected{0x55, 0xAA, 0x1D, ':', '0',  '0',  '0',  '0',  '0',  '0',
                                                 '0',  '1',  'F',  'F', 0x0D, 0x0A, 0xFF, 0x55, 0xAA, 0x13};
        EXPECT_EQ(line.sent, expected);
        EXPECT_TRUE(programmer.FirmwareLoaded());
    }
}

}  // namespace
}  // namespace orvex::takto::test
