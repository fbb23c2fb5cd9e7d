// One chip for both programmers: what TAKTO writes through the HVN-2 is what the HVN-1 reads from
// the same cells, and the reverse. The signatures of the TERV26MX12L and VX5312 lie bit-reversed in
// each byte between the two; the TERV24NK12 places its terms differently and is left out.
#include <gtest/gtest.h>

#include "bench.h"
#include "programmer/engine/conversions.h"

namespace orvex::takto::test {
namespace {

struct Signature {
    int first = 0;
    int count = 0;
};

Signature SignatureOf(std::string_view code) {
    if (code == "26MX12L") return {5849, 24};
    if (code == "5312") return {14024, 64};
    return {};
}

// The fuse the HVN-1 sees for a fuse of TAKTO's map.
int Hvn1Fuse(int fuse, Signature signature) {
    if (fuse < signature.first || fuse >= signature.first + signature.count) return fuse;
    const int byte = (fuse - signature.first) / 8, bit = (fuse - signature.first) % 8;
    return signature.first + 8 * byte + 7 - bit;
}

pld::FuseMap AsFuseMap(const std::vector<std::uint8_t>& fuses) {
    pld::FuseMap map(fuses.size());
    for (std::size_t i = 0; i < fuses.size(); ++i)
        map.Set(i, fuses[i] != 0);
    return map;
}

TEST(TaktoCrossProgrammer, OneChipServesBoth) {
    for (const DeviceDefaults& device : Devices()) {
        if (device.code == "24NK12") continue;
        SCOPED_TRACE(device.name);
        const bool plain = device.code == "26MX12";
        const Signature signature = SignatureOf(device.code);
        const std::vector<std::uint8_t> map = RandomFuses(device.fuseCount, 21);
        // The map in the layout of the chip's cells: the plain TERV26MX12 is spread out first.
        const pld::FuseMap expected =
            plain ? programmer::engine::ExpandMx12Map(AsFuseMap(map)) : AsFuseMap(map);
        const int compared = plain ? 5848 : device.fuseCount;

        Bench bench(device.name);
        bench.Boot();
        std::copy(map.begin(), map.end(), bench.fuses.begin());
        ASSERT_EQ(bench.Fuse(Command::Write, device.name)[0], 1);
        const pld::FuseMap cells = bench.programmer.Chip()->Cells().Fuses();
        int differ = 0;
        for (int f = 0; f < compared; ++f)
            differ += cells.Get(static_cast<std::size_t>(Hvn1Fuse(f, signature))) !=
                      expected.Get(static_cast<std::size_t>(f));
        EXPECT_EQ(differ, 0) << "fuses the HVN-1 would read otherwise";

        // The other way: cells set as the HVN-1 programs them, loaded by TAKTO.
        Bench other(device.name);
        other.Boot();
        const std::vector<std::uint8_t> second = RandomFuses(device.fuseCount, 22);
        const pld::FuseMap secondCells =
            plain ? programmer::engine::ExpandMx12Map(AsFuseMap(second)) : AsFuseMap(second);
        hardware::CellArray& array = other.programmer.Chip()->Cells();
        for (const hardware::CellBit& bit : array.Geometry().bits) {
            int fuse = bit.fuse;
            if (fuse >= signature.first && fuse < signature.first + signature.count)
                fuse = Hvn1Fuse(fuse, signature);
            if (fuse < static_cast<int>(secondCells.Size()))
                array.Force({bit.column, bit.row}, bit.bit,
                            secondCells.Get(static_cast<std::size_t>(fuse)) != bit.inverted);
        }
        other.programmer.Chip()->CellsChanged();
        ASSERT_EQ(other.Fuse(Command::Load, device.name)[0], 1);
        const int loaded = plain ? 5808 + 20 : device.fuseCount;
        EXPECT_EQ(std::vector<std::uint8_t>(other.fuses.begin(), other.fuses.begin() + loaded),
                  std::vector<std::uint8_t>(second.begin(), second.begin() + loaded));
    }
}

// The TERV24NK12 goes one way only: the HVN-1's placement of its terms loads back through TAKTO,
// whose own placement leaves out rows the HVN-1 reads.
TEST(TaktoCrossProgrammer, Terv24Nk12ProgrammedOnTheHvn1LoadsBack) {
    const std::vector<std::uint8_t> map = RandomFuses(4088, 23);
    const pld::FuseMap cells = programmer::engine::ExpandNk12Map(AsFuseMap(map));
    Bench bench("TERV24NK12");
    bench.Boot();
    hardware::CellArray& array = bench.programmer.Chip()->Cells();
    for (const hardware::CellBit& bit : array.Geometry().bits)
        if (bit.fuse < 5849) array.Force({bit.column, bit.row}, bit.bit, cells.Get(bit.fuse));
    bench.programmer.Chip()->CellsChanged();
    ASSERT_EQ(bench.Fuse(Command::Load, "TERV24NK12")[0], 1);
    EXPECT_EQ(std::vector<std::uint8_t>(bench.fuses.begin(), bench.fuses.begin() + 4088), map);
}

}  // namespace
}  // namespace orvex::takto::test
