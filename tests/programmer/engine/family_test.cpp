// The device families on the card model: a random map programmed into the chip lands in the cells
// the chip's own tables give (expected cells computed here from the fuse numbers), loads back and
// verifies; a flipped cell fails; security hides the map until Erase All; the signature programs
// once.
#include <gtest/gtest.h>

#include <random>

#include "card_bench.h"
#include "programmer/engine/conversions.h"

namespace orvex::programmer::engine {
namespace {

struct Cell {
    int column, row, bit;
    bool inverted = false;  // the cell holds the opposite of the fuse
};

// Where the TERV26MX12L chip keeps each fuse of its layout.
Cell Mx12LCellOf(int f) {
    // Eight rows of 44 fuses fill a column, one bit for each row. Fuse 400 gives column 400 / 352
    // = 1, row 400 % 44 = 4 and bit 48 / 44 = 1.
    if (f < 5632) return {f / 352, f % 44, (f % 352) / 44};
    if (f < 5808) return {16, (f - 5632) % 44, (f - 5632) / 44};
    // Forty fuses sit four to a column on the even bits of row 44: fuse 5814 is 6 past the start,
    // so column 17 + 1 = 18 and bit 2 * 2 = 4.
    if (f < 5848) return {17 + (f - 5808) / 4, 44, 2 * ((f - 5808) % 4)};
    if (f == 5848) return {28, 44, 0};
    // The lowest fuse of a byte is its highest bit: 5849 is bit 7 of column 29 and 5856 is bit 0.
    return {29 + (f - 5849) / 8, 63, 7 - (f - 5849) % 8};
}

// Where the logic arrays keep each fuse of the TERV561 or TERV563 layout.
Cell LogicArrayCellOf(int f, bool large) {
    // Both layouts hold 42 terms of `width` fuses, so the rest starts at 42 * 56 = 2352 or 42 * 64
    // = 2688; 26 more fuses make 2378 or 2714.
    int width = large ? 64 : 56, andFuses = large ? 44 : 36;
    int arch = large ? 2688 : 2352;
    int term = f / width, col = f % width;
    // Two bytes of row 42, high bit first: in the small layout 2362 to 2369 are column 13 and 2370
    // to 2377 column 12. This test must come before the one for arch, which these fuses would pass
    // too.
    if (f >= arch + 10) {
        int last = arch + 25;
        return f >= last - 7 ? Cell{12, 42, last - f} : Cell{13, 42, last - 8 - f};
    }
    // Ten inverted fuses: an erased cell, a 1, means a fuse of 0 here. The first two are bits 1
    // and 0 of row 44, the next eight bits 7 to 0 of row 43.
    if (f >= arch) return f >= arch + 2 ? Cell{11, 43, arch + 9 - f, true} : Cell{11, 44, arch + 1 - f, true};
    if (col < andFuses) {
        // The small layout has no fuses for rows 28 to 35, so positions 28 to 35 of its terms go
        // to rows 36 to 43.
        int code = large || col < 28 ? col : col + 8;
        return {term / 8, code, term % 8};
    }
    // The last 20 fuses of a term are counted from its end, and here the term selects the row. In
    // the small layout fuse 100 is term 1, position 44, so j = 55 - 44 = 11 and the cell is column
    // 9, row 1, bit 3.
    int j = width - 1 - col;
    return {8 + j / 8, term, j % 8};
}
Cell La561CellOf(int f) {
    return LogicArrayCellOf(f, false);
}
Cell La563CellOf(int f) {
    return LogicArrayCellOf(f, true);
}

// Where the TERV14MX6 keeps each fuse, with the code of each input row.
Cell Mx6CellOf(int f) {
    static constexpr int kCode[37] = {1,  3,  2,  4,  5,  7,  33, 35, 9,  11, 29, 31, 13,
                                      15, 25, 27, 17, 19, 21, 23, 18, 20, 24, 22, 14, 16,
                                      28, 26, 10, 12, 32, 30, 6,  8,  36, 34, 37};
    if (f < 2592) {
        // Groups 0 to 7 run down from column 8 to column 1, and group 8 goes to column 9. Fuse 300
        // is group 1 with rest 12, so column 7, row kCode[12] = 13, bit 7.
        int group = f / 288, rest = f % 288;
        return {group <= 7 ? 8 - group : 9, kCode[rest % 36], 7 - rest / 36};
    }
    if (f < 2664) return {10, kCode[(f - 2592) % 36], (f - 2592) / 36 == 0 ? 1 : 0};
    // The last 32 fuses lie in row 37, which the fuses above leave free, on the odd bits: 2664 is
    // column 8, bit 1 and 2695 is column 1, bit 7.
    return {8 - (f - 2664) / 4, 37, 1 + 2 * ((f - 2664) % 4)};
}

pld::FuseMap La561(const pld::FuseMap& map) {
    return ExpandLogicArrayMap(map, false);
}
pld::FuseMap La563(const pld::FuseMap& map) {
    return ExpandLogicArrayMap(map, true);
}

// The standard fixes the sequence of mt19937, so a seed gives the same map on any platform and a
// failure can be repeated.
pld::FuseMap RandomMap(std::size_t qf, unsigned seed) {
    std::mt19937 random(seed);
    pld::FuseMap map(30001);
    for (std::size_t f = 0; f < qf; ++f)
        map.Set(f, (random() & 1) != 0);
    return map;
}

// "Verifying Security...OK", or with the VX parts' blanks "Verifying Security ... OK".
bool SecurityResult(const std::string& text, std::string_view result) {
    return text.find("Verifying Security..." + std::string(result)) != std::string::npos ||
           text.find("Verifying Security ... " + std::string(result)) != std::string::npos;
}

// Fuses from qf on are ignored; tests that need the whole buffer untouched use == instead.
bool SameFuses(const pld::FuseMap& a, const pld::FuseMap& b, int qf) {
    for (int f = 0; f < qf; ++f) {
        if (a.Get(f) != b.Get(f)) return false;
    }
    return true;
}

struct FamilyCase {
    const char* device;
    const char* code;
    int chipFuses;                                // fuses of the layout the chip is built in
    pld::FuseMap (*expand)(const pld::FuseMap&);  // the map in that layout
    // Null where no formula is given; ExpectCells then checks nothing, and VxCells covers those
    // parts by sample.
    Cell (*cellOf)(int fuse);
};

pld::FuseMap Same(const pld::FuseMap& map) {
    return map;
}

// Every fuse of the chip's layout against the cell that holds it.
void ExpectCells(hardware::SocketChip& chip, const FamilyCase& c, const pld::FuseMap& map) {
    if (c.cellOf == nullptr) return;
    // The memory holds the map in the device's own layout, while cellOf counts fuses in the
    // chip's, so the map is expanded first.
    pld::FuseMap chipMap = c.expand(map);
    int wrong = 0;
    for (int f = 0; f < c.chipFuses; ++f) {
        Cell cell = c.cellOf(f);
        std::uint8_t value = chip.Cells().Read({std::uint8_t(cell.column), std::uint8_t(cell.row)});
        bool bit = (value >> cell.bit & 1) != 0;
        // The inner != gives the expected cell value: a set fuse in an inverted cell expects 0.
        // The count rises on a mismatch alone, and the first four are named so that a wrong table
        // doesn't flood the output.
        if (bit != (chipMap.Get(f) != cell.inverted) && ++wrong < 5)
            ADD_FAILURE() << c.device << " fuse " << f;
    }
    EXPECT_EQ(wrong, 0);
}

class Families : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(Families, RandomMapProgramsLoadsAndVerifies) {
    const FamilyCase& c = GetParam();
    CardBench bench(c.device, c.code);
    int qf = bench.parameters.qf;
    pld::FuseMap map = RandomMap(qf, 7);
    bench.data.fuses = map;
    std::string programmed = bench.Run('P');
    EXPECT_NE(programmed.find("Checksum OK"), std::string::npos) << programmed;
    EXPECT_FALSE(bench.Chip().Secured());
    EXPECT_TRUE(SameFuses(bench.data.fuses, map, qf));  // programming leaves the map as it was
    ExpectCells(bench.Chip(), c, map);

    // The memory is blanked so that a match after L can come from the chip alone.
    bench.data.fuses = pld::FuseMap(30001);
    bench.Run('L');
    EXPECT_TRUE(SameFuses(bench.data.fuses, map, qf));
    EXPECT_EQ(bench.data.computedChecksum, pld::HexWord(pld::FuseChecksum(map, qf)));
    EXPECT_NE(bench.Run('V').find("Checksum OK"), std::string::npos);
}

TEST_P(Families, OneFlippedCellFailsVerification) {
    const FamilyCase& c = GetParam();
    CardBench bench(c.device, c.code);
    int qf = bench.parameters.qf;
    bench.data.fuses = RandomMap(qf, 11);
    (void)bench.Run('P');
    // The chip keeps the programmed map and the memory changes by one fuse, which to V is the same
    // difference as one flipped cell.
    pld::FuseMap flipped = bench.data.fuses;
    flipped.Set(qf / 2, !flipped.Get(qf / 2));
    bench.data.fuses = flipped;
    std::string text = bench.Run('V');
    EXPECT_NE(text.find("Failed verification"), std::string::npos) << text;
    EXPECT_EQ(text.find("Checksum OK"), std::string::npos);
}

TEST_P(Families, SecurityHidesTheMapUntilEraseAll) {
    const FamilyCase& c = GetParam();
    CardBench bench(c.device, c.code);
    int qf = bench.parameters.qf;
    pld::FuseMap map = RandomMap(qf, 3);
    bench.data.fuses = map;
    bench.data.autoSecure = true;
    std::string programmed = bench.Run('P');
    // TERV461 and TERV463 do not secure after programming; S does it.
    bool autoSecures = std::string_view(c.code) != "461" && std::string_view(c.code) != "463";
    EXPECT_EQ(SecurityResult(programmed, "OK"), autoSecures) << programmed;
    if (!autoSecures) {
        EXPECT_TRUE(SecurityResult(bench.Run('S'), "OK"));
    }
    EXPECT_TRUE(bench.Chip().Secured());
    (void)bench.Run('L');
    EXPECT_FALSE(SameFuses(bench.data.fuses, map, qf));
    // L has overwritten the memory, so the right map goes back in; V must fail because of the
    // security and not because of a wrong reference.
    bench.data.fuses = map;
    EXPECT_NE(bench.Run('V').find("Failed verification"), std::string::npos);
    (void)bench.Run('E');
    EXPECT_FALSE(bench.Chip().Secured());
    (void)bench.Run('L');
    // Erased cells load as 1s, the logic arrays' polarity fuses as 0s: a fresh chip's load.
    CardBench fresh(c.device, c.code);
    (void)fresh.Run('L');
    EXPECT_TRUE(SameFuses(bench.data.fuses, fresh.data.fuses, qf));
    int ones = 0;
    for (int f = 0; f < qf; ++f)
        ones += bench.data.fuses.Get(f) ? 1 : 0;
    // The margin of ten is the number of fuses that LogicArrayCellOf marks as inverted.
    EXPECT_GE(ones, qf - 10);
    bench.data.fuses = map;
    bench.data.autoSecure = false;
    (void)bench.Run('P');
    EXPECT_NE(bench.Run('V').find("Checksum OK"), std::string::npos);

    // A second bench keeps the dead security away from the chip checked above. S has to report the
    // failure.
    CardBench dead(c.device, c.code);
    dead.Chip().Placement().deadSecurity = true;
    dead.data.fuses = RandomMap(qf, 5);
    (void)dead.Run('P');
    std::string text = dead.Run('S');
    EXPECT_TRUE(SecurityResult(text, "Failed")) << text;
}

TEST_P(Families, FailedContinuityLeavesTheMap) {
    const FamilyCase& c = GetParam();
    CardBench bench(c.device, c.code);
    bench.Chip().Placement().liftedPins = {3};
    pld::FuseMap map = RandomMap(bench.parameters.qf, 9);
    bench.data.fuses = map;
    // L would replace the map if it ran on after the failed contact, so the whole buffer is
    // compared, also past qf.
    for (char letter : {'L', 'P', 'V'}) {
        std::string text = bench.Run(letter);
        EXPECT_NE(text.find("Fail continuity test on pin \n3 \n"), std::string::npos) << text;
        EXPECT_EQ(bench.data.fuses, map) << letter;
    }
}

// gtest needs unique test names of letters, digits and underscores, which the device codes give.
// Devices with an expand other than Same are checked in another chip's layout: TERV461 in the 2378
// fuses of TERV561.
INSTANTIATE_TEST_SUITE_P(
    Hvn1, Families,
    ::testing::Values(FamilyCase{"TERV26MX12L", "26MX12L", 5873, Same, Mx12LCellOf},
                      FamilyCase{"TERV26MX12", "26MX12", 5873, ExpandMx12Map, Mx12LCellOf},
                      FamilyCase{"TERV24NK12", "24NK12", 5873, ExpandNk12Map, Mx12LCellOf},
                      FamilyCase{"TERV561", "561", 2378, Same, La561CellOf},
                      FamilyCase{"TERV461", "461", 2378, La561, La561CellOf},
                      FamilyCase{"TERV563", "563", 2714, Same, La563CellOf},
                      FamilyCase{"TERV463", "463", 2714, La563, La563CellOf},
                      FamilyCase{"TERV14MX6", "14MX6", 2696, Same, Mx6CellOf},
                      FamilyCase{"VX5312", "5312", 14088, Same, nullptr},
                      FamilyCase{"VX5416", "5416", 8488, Same, nullptr},
                      FamilyCase{"VX5420", "5420", 22103, Same, nullptr}),
    [](const auto& param) { return std::string(param.param.code); });

// Cells of the VX parts, one by one from their address tables.
struct Spot {
    int fuse, column, row, bit;
};

TEST(VxCells, ProgrammedFusesLandInTheirCells) {
    struct Part {
        const char* device;
        const char* code;
        std::vector<Spot> spots;
    };
    const std::vector<Part> parts{
        {"VX5312",
         "5312",
         {{0, 0, 0, 0},
          {169, 0, 1, 1},
          {1344, 1, 0, 0},
          {2688, 5, 0, 0},
          {84, 6, 128, 0},
          {124, 5, 128, 0},
          {126, 5, 128, 3},
          {128, 4, 128, 7},
          {13440, 10, 0, 0},
          {13524, 10, 0, 1},
          {13776, 3, 213, 0},
          {13784, 5, 213, 0},
          {13792, 6, 213, 3},
          {14024, 0, 208, 7},
          {14087, 8, 208, 0}}},
        {"VX5420",
         "5420",
         {{0, 0, 0, 0},
          {176, 0, 52, 1},
          {300, 0, 52, 2},
          {1304, 0, 128, 0},
          {21016, 7, 128, 0},
          {10756, 8, 0, 0},
          {10932, 8, 64, 0},
          {21751, 16, 0, 0},
          {22087, 16, 16, 0},
          {21775, 16, 96, 0}}},
        {"VX5416",
         "5416",
         {{0, 0, 0, 0},
          {126, 0, 0, 1},
          {1008, 2, 0, 0},
          {78, 1, 0, 0},
          {8479, 1, 127, 0},
          {8299, 11, 65, 0}}},
    };
    for (const Part& part : parts) {
        CardBench bench(part.device, part.code);
        int qf = bench.parameters.qf;
        bench.data.fuses = pld::FuseMap(30001);
        // An erased cell is a 1, so the zeros at the spots are all that programming should change
        // in the cells.
        bench.data.fuses.Fill(0, qf, true);
        for (const Spot& spot : part.spots)
            bench.data.fuses.Set(spot.fuse, false);
        (void)bench.Run('P');
        for (const Spot& spot : part.spots) {
            std::uint8_t value =
                bench.Chip().Cells().Read({std::uint8_t(spot.column), std::uint8_t(spot.row)});
            EXPECT_EQ(value >> spot.bit & 1, 0) << part.device << " fuse " << spot.fuse;
        }
        // The loop above would miss a stray write, so the zeros of the whole geometry are counted
        // too. The spots of a part must therefore be distinct cells.
        int cleared = 0;
        for (const hardware::CellBit& bit : bench.Chip().Cells().Geometry().bits) {
            cleared += bench.Chip().Cells().Bit(bit) ? 0 : 1;
        }
        EXPECT_EQ(cleared, static_cast<int>(part.spots.size())) << part.device;
    }
}

TEST(Signature, ProgramsOnceThenRefuses) {
    struct Row {
        const char* device;
        const char* code;
        int first, characters;
        const char* refusal;
    };
    const Row rows[] = {
        {"TERV26MX12L", "26MX12L", 5849, 3, " Abort\nSignature word has been programmed"},
        {"TERV561", "561", 2362, 2, " Abort\nSignature word has been programmed"},
        {"TERV563", "563", 2698, 2, " Abort\nSignature word has been programmed"},
        {"VX5312", "5312", 14024, 8, "Error! Signature word in the device is used"},
        {"VX5420", "5420", 22087, 2, "Error! Signature word in the device is used"},
        {"VX5416", "5416", 8479, 1, "Error! Signature word in the device is used"},
    };
    for (const Row& row : rows) {
        CardBench bench(row.device, row.code);
        int qf = bench.parameters.qf;
        pld::FuseMap map = RandomMap(qf, 2);
        // The random bits in the signature range would otherwise be programmed with the map, and N
        // could take them for a used signature.
        StoreSignatureWord(map, row.first, row.characters, "");  // a map with a blank signature
        bench.data.fuses = map;
        (void)bench.Run('P');
        bench.data.signature = "A";
        std::string first = bench.Run('N');
        EXPECT_EQ(first.find(row.refusal), std::string::npos) << row.device << "\n" << first;
        // Characters not given stay at FFh: VX5312 with eight gives A and seven FFh, VX5416 with
        // one gives A alone.
        std::string expected = "A" + std::string(row.characters - 1, '\xFF');
        EXPECT_EQ(SignatureText(bench.data.fuses, row.first, row.characters), expected) << row.device;
        bench.data.fuses = pld::FuseMap(30001);
        (void)bench.Run('L');
        EXPECT_EQ(bench.data.signature, expected) << row.device;
        pld::FuseMap loaded = bench.data.fuses;
        for (int f = 0; f < qf; ++f) {
            // N may change the signature fuses and no others: for TERV26MX12L these are 5849 to
            // 5849 + 24 - 1 = 5872.
            bool inSignature = f >= row.first && f < row.first + 8 * row.characters;
            if (!inSignature) {
                ASSERT_EQ(loaded.Get(f), map.Get(f)) << f;
            }
        }

        // Eight characters fill the longest field, that of VX5312. The refusal has to leave memory
        // and chip as they were; the L that follows shows it for the chip.
        bench.data.signature = "ZZZZZZZZ";
        std::string second = bench.Run('N');
        EXPECT_NE(second.find(row.refusal), std::string::npos) << row.device << "\n" << second;
        EXPECT_EQ(bench.data.fuses, loaded) << row.device;
        (void)bench.Run('L');
        EXPECT_EQ(bench.data.signature, expected) << row.device;

        if (std::string_view(row.code).size() == 4) {  // R reads the device's signature, keeping the map's
            bench.data.fuses = map;
            std::string text = bench.Run('R');
            EXPECT_EQ(bench.data.signature, expected) << text;
            EXPECT_EQ(bench.data.fuses, map);
        }
    }
}

TEST(Letters, OtherLettersChangeNothing) {
    for (auto [device, code] : {std::pair{"TERV26MX12", "26MX12"}, std::pair{"TERV14MX6", "14MX6"},
                                std::pair{"TERV461", "461"}, std::pair{"VX5312", "5312"}}) {
        CardBench bench(device, code);
        pld::FuseMap map = RandomMap(bench.parameters.qf, 4);
        bench.data.fuses = map;
        for (char letter : {'X', 'U', 'R', 'N'}) {
            // N and R do act on VX5312, as the Signature test shows, so they are left out for it.
            if (std::string_view(code) == "5312" && (letter == 'R' || letter == 'N')) continue;
            EXPECT_EQ(bench.Run(letter), "") << device << letter;
            EXPECT_EQ(bench.data.fuses, map);
        }
    }
}

}  // namespace
}  // namespace orvex::programmer::engine
