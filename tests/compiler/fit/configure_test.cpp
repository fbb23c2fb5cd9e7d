/*
 * Checks the fitter at two levels. The first tests call the Configure functions and ApplyOptions
 * directly and read the written fuses back by absolute number; the later ones run a small Design
 * and equation text through ConfigureDesign and FitVx together. A returned error is an optional,
 * empty on success. Where several calls share one Configuration their fuses accumulate, so the
 * order of those calls is part of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/fit/configure.h"
#include "compiler/fit/fit.h"

namespace orvex::compiler::fit {
namespace {

// The direct tests need a map built for the layout before the first write. FitVxText starts from a
// plain Configuration instead.
Configuration Fresh(const pld::Layout& layout) {
    Configuration config;
    config.fuses = pld::SelectionMap(layout);
    return config;
}

// The name must be one that FindDevice knows, because its result is dereferenced unchecked.
const pld::Layout& LayoutNamed(std::string_view device) {
    return pld::LayoutOf(*pld::FindDevice(device));
}

// The leftmost character is fuse `first`, and a fuse for which Get is true reads as 1.
std::string Bits(const pld::FuseMap& fuses, std::size_t first, std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k)
        text += fuses.Get(first + k) ? '1' : '0';
    return text;
}

TEST(ConfigureTerv, MacrocellFusesByFamily) {
    struct Case {
        const char* device;
        int pin;
        std::vector<std::string_view> words;
        // First fuse of the pin's cell. Cells are laid out from the highest pin down: on TERV14MX6
        // pin 19 starts at 2664 and pin 12, seven cells of four fuses later, at 2664 + 28 = 2692.
        std::size_t c;
        // Its length sets how many fuses are compared; the TERV26MX12 entry has two because its
        // cells have two: 5808 + 2 * (23 - 14) = 5826.
        const char* bits;
    };
    const Case cases[] = {
        {"TERV14MX6", 19, {"NEG", "REG", "FEED_REG"}, 2664, "1100"},
        {"TERV14MX6", 12, {"POS", "COM", "FEED_OR"}, 2692, "0010"},
        {"TERV24NK12", 23, {"NEG", "REG", "FEED_REG"}, 4048, "0000"},
        {"TERV24NK12", 14, {"POS", "COM", "FEED_OR"}, 4084, "1111"},
        {"TERV26MX12L", 23, {"POS", "REG", "FEED_PIN"}, 5808, "1010"},
        {"TERV26W12BL+", 23, {"POS", "COM", "FEED_REG"}, 5852, "1110"},
        {"TERV26MX12", 14, {"NEG", "REG", "FEED_OR"}, 5826, "00"},
    };
    for (const Case& c : cases) {
        const pld::Layout& layout = LayoutNamed(c.device);
        Configuration config = Fresh(layout);
        ASSERT_FALSE(ConfigureTervIoc(layout, c.pin, c.words[0], c.words[1], c.words[2], config)) << c.device;
        EXPECT_EQ(Bits(config.fuses, c.c, std::string_view(c.bits).size()), c.bits)
            << c.device << " pin " << c.pin;
    }
    const pld::Layout& layout = LayoutNamed("TERV26MX12");
    Configuration config = Fresh(layout);
    EXPECT_FALSE(ConfigureTervIoc(layout, 20, "POS", "IN", "FEED_PIN", config));
    EXPECT_TRUE(config.flags[20].inputOnly);
    // The error is dereferenced at once, so these calls have to fail. POSITIVE and FEED show that
    // a word must match in full, not by its beginning, and that the error carries the offending
    // word as its token.
    EXPECT_EQ(ConfigureTervIoc(layout, 20, "POSITIVE", "IN", "FEED_PIN", config)->number, kBadIocWord);
    EXPECT_EQ(ConfigureTervIoc(layout, 20, "POS", "IN", "FEED", config)->token, "FEED");
    EXPECT_EQ(ConfigureTervIoc(layout, 2, "POS", "COM", "FEED_PIN", config)->number, kBadPinNumber);
}

// Each mode word on a four-fuse cell, from a cell of 0s with POS and from a cell of 1s with NEG, so
// that a fuse the word leaves alone shows as well as one it writes. Bits: polarity fuse first.
TEST(ConfigureVx, EveryIoModeWordWritesItsFusesAndLeavesTheRest) {
    struct Case {
        const char* mode;
        // Read together, the two strings tell written fuses from kept ones. IO gives 1000 and
        // 0001: the middle two are written 0 and the last keeps its starting value. DREG gives
        // 1101 and 0111: there the third is the one kept.
        const char* fromZeros;
        const char* fromOnes;
        // Set by the words that join IN or OUT to a mode; plain OUT sets neither flag.
        bool input;
        bool output;
    };
    const pld::Layout& vx5420 = LayoutNamed("VX5420");
    const pld::Layout& vx5312 = LayoutNamed("VX5312");
    const std::size_t cell = *pld::IocBase(vx5420, 5);
    for (const Case& c :
         {Case{"IO", "1000", "0001", false, false}, Case{"INCOM", "1000", "0001", true, false},
          Case{"OUTCOM", "1000", "0001", false, true}, Case{"LAT", "1010", "0011", false, false},
          Case{"INLAT", "1010", "0011", true, false}, Case{"OUTLAT", "1010", "0011", false, true},
          Case{"REG", "1100", "0101", false, false}, Case{"INREG", "1100", "0101", true, false},
          Case{"OUTREG", "1100", "0101", false, true}, Case{"OUT", "1110", "0111", false, false},
          Case{"DCOM", "1001", "0111", false, false}, Case{"DLAT", "1011", "0111", false, false},
          Case{"DREG", "1101", "0111", false, false}}) {
        for (bool ones : {false, true}) {
            Configuration config = Fresh(vx5420);
            // Preset by hand, so that the result does not depend on how a new map is filled.
            for (std::size_t k = 0; k < 4; ++k)
                config.fuses.Set(cell + k, ones);
            ASSERT_FALSE(ConfigureVxIoc(vx5420, 5, ones ? "NEG" : "POS", c.mode, config)) << c.mode;
            EXPECT_EQ(Bits(config.fuses, cell, 4), ones ? c.fromOnes : c.fromZeros) << c.mode;
            EXPECT_EQ(config.flags[5].input, c.input) << c.mode;
            EXPECT_EQ(config.flags[5].output, c.output) << c.mode;
        }
        Configuration small = Fresh(vx5312);
        // The D words need the fourth fuse, so the VX5312 has to refuse them and accept the
        // others. Testing the first letter is enough because no other mode in the table starts
        // with D.
        const bool dMode = std::string_view(c.mode).front() == 'D';
        const auto error = ConfigureVxIoc(vx5312, 2, "POS", c.mode, small);
        EXPECT_EQ(error.has_value(), dMode) << c.mode << " on a three-fuse cell";
    }
    Configuration config = Fresh(vx5420);
    // Words are case-sensitive, and a plausible combination such as INOUT is refused like the
    // empty word.
    for (const char* word : {"", "io", "DOUT", "INOUT"})
        EXPECT_EQ(ConfigureVxIoc(vx5420, 5, "POS", word, config)->number, kBadIocWord) << word;
}

TEST(ConfigureVx, IoInputLogicAndClockCells) {
    const pld::Layout& vx5312 = LayoutNamed("VX5312");
    Configuration config = Fresh(vx5312);
    ASSERT_FALSE(ConfigureVxIoc(vx5312, 2, "POS", "REG", config));
    EXPECT_EQ(Bits(config.fuses, 13801, 3), "110");
    ASSERT_FALSE(ConfigureVxIoc(vx5312, 3, "NEG", "OUTLAT", config));
    EXPECT_TRUE(config.flags[3].output);
    EXPECT_EQ(ConfigureVxIoc(vx5312, 2, "POS", "DCOM", config)->number, kBadIocWord) << "three-fuse cell";
    EXPECT_EQ(ConfigureVxIoc(vx5312, 12, "POS", "IO", config)->number, kBadPinNumber);
    // The result is read back in three separate places, the last being fuse 13800, just before the
    // I/O cell of pin 2 at 13801.
    ASSERT_FALSE(ConfigureLcc(vx5312, 2, {"JK", "SUMD", "SUMB", "SUMC"}, config));
    EXPECT_EQ(Bits(config.fuses, 13784, 4), "1111");
    EXPECT_EQ(Bits(config.fuses, 13792, 4), "1011");
    EXPECT_TRUE(config.fuses.Get(13800));
    EXPECT_EQ(ConfigureLcc(vx5312, 2, {"JK", "SUMD", "SUMB", "SUM"}, config)->number, kBadLccWord);
    // The number after the words counts the GBC lines from 0, so index 3 below is the fourth.
    ASSERT_FALSE(ConfigureGbc(vx5312, {"B", "CLK2", "PCLKA"}, 0, config));
    EXPECT_EQ(Bits(config.fuses, 13780, 4), "1101");
    // Group C is refused on this part, although the VX5420 accepts it further down.
    EXPECT_EQ(ConfigureGbc(vx5312, {"C", "CLK2", "PCLKA"}, 1, config)->number, kBadGbcWord);
    EXPECT_EQ(ConfigureGbc(vx5312, {"A", "CLK3", "PCLKA"}, 1, config)->number, kBadGbcWord);
    EXPECT_EQ(ConfigureGbc(vx5312, {"A", "CLK1", "PCLKA"}, 3, config)->number, kBadGbcWord) << "a fourth GBC";

    const pld::Layout& vx5420 = LayoutNamed("VX5420");
    Configuration big = Fresh(vx5420);
    ASSERT_FALSE(ConfigureVxIoc(vx5420, 5, "POS", "DREG", big));
    EXPECT_EQ(Bits(big.fuses, 21783, 4), "1101");
    // Both pins go into the same map and their two-fuse cells are adjacent, so one read of four
    // fuses also shows that the second call left the first one's cell alone.
    ASSERT_FALSE(ConfigureInc(vx5420, 2, "REG", big));
    ASSERT_FALSE(ConfigureInc(vx5420, 3, "LAT", big));
    EXPECT_EQ(Bits(big.fuses, 21751, 4), "1001") << "pin 2 register, pin 3 latch";
    EXPECT_EQ(ConfigureInc(vx5420, 3, "LATCH", big)->number, kBadIocWord);
    EXPECT_EQ(ConfigureInc(vx5420, 5, "REG", big)->number, kBadPinNumber);
    ASSERT_FALSE(ConfigureGbc(vx5420, {"C", "ANY", "CLK1"}, 0, big));
    EXPECT_EQ(Bits(big.fuses, 21747, 4), "0001");

    const pld::Layout& vx5416 = LayoutNamed("VX5416");
    Configuration small = Fresh(vx5416);
    ASSERT_FALSE(ConfigureGbc(vx5416, {"A", "CLK1", "CLK2"}, 0, small));
    // Must follow the group A call on the same map: the seven fuses are read as one string, which
    // would show either group overwriting the other.
    ASSERT_FALSE(ConfigureGbc(vx5416, {"B", "CLK2", "!PCLKA"}, 1, small));
    EXPECT_EQ(Bits(small.fuses, 8292, 7), "0011100") << "group B leaves group A's last fuse alone";
    EXPECT_EQ(ConfigureGbc(vx5416, {"C", "CLK1", "CLK1"}, 2, small)->number, kBadGbcWord);
}

TEST(ConfigureOptions, OptionFusesAndSignature) {
    const pld::Layout& l = LayoutNamed("TERV26MX12L");
    Configuration config = Fresh(l);
    DeviceOptions options;
    options.zeroPower = true;
    options.signature = "AB";
    ASSERT_FALSE(ApplyOptions(l, options, config));
    // The option is switched on by a 0 in its fuse, as are pull-up and the two clock options
    // below.
    EXPECT_FALSE(config.fuses.Get(5848));
    // Eight fuses a character, highest bit first: A is 0x41 = 01000001 and B is 0x42 = 01000010.
    // The eight fuses after them read as ones.
    EXPECT_EQ(Bits(config.fuses, 5849, 24), "010000010100001011111111");
    options.signature = "ABCD";
    EXPECT_FALSE(ApplyOptions(l, options, config)) << "characters beyond the map are not written";

    const pld::Layout& mx6 = LayoutNamed("TERV26MX6");
    Configuration pull = Fresh(mx6);
    DeviceOptions pullUp;
    pullUp.pullUp = true;
    ASSERT_FALSE(ApplyOptions(mx6, pullUp, pull));
    EXPECT_FALSE(pull.fuses.Get(3288));
    // The same options that the TERV26MX6 took are an error on a part without pull-up, not
    // silently ignored.
    EXPECT_EQ(ApplyOptions(LayoutNamed("TERV26MX12"), pullUp, pull)->number, kNotOnThisDevice);
    DeviceOptions clock;
    clock.productTermClock = true;
    clock.invertedClock = true;
    const pld::Layout& w12 = LayoutNamed("TERV26W12BL+");
    Configuration plus = Fresh(w12);
    ASSERT_FALSE(ApplyOptions(w12, clock, plus));
    // These two fuses come directly after the last macrocell, pin 14, which starts at 5944 - 4 *
    // 14 = 5888 and takes four.
    EXPECT_EQ(Bits(plus.fuses, 5892, 2), "00");
}

}  // namespace
}  // namespace orvex::compiler::fit

namespace orvex::compiler::fit {
namespace {

// Everything one fit produces, kept together so that a test can look at the fuses, the error or
// the listing.
struct VxRun {
    Configuration config;
    std::optional<FitError> error;
    MapListing listing{true};
    Fitted fitted;
};

VxRun FitVxText(const Design& design, std::string_view red) {
    VxRun run;
    run.error = ConfigureDesign(design, run.config);
    // The fit works on the Configuration that ConfigureDesign filled, so it runs second, and only
    // if that step succeeded; otherwise the first error is the one kept.
    if (!run.error) run.error = FitVx(design, ParseRedFile(red), run.config, run.listing, run.fitted);
    return run;
}

// Inputs A on pin 1 and B on pin 13, and a registered output Q on pin 14. Its cell is also named
// QL, so equations can address either name. The four cell words are left to the caller, as they
// decide which extensions are accepted.
Design Vx5312Design(std::vector<std::string> lcc) {
    Design design;
    design.device = pld::FindDevice("VX5312");
    design.slots[1].pinName = "A";
    design.slots[13].pinName = "B";
    Slot& q = design.slots[14];
    q.pinName = "Q";
    q.ioc = {"POS", "OUTREG"};
    q.lccLabel = "1A";
    q.cellName = "QL";
    q.lcc = std::move(lcc);
    return design;
}

TEST(VxFitRules, LinesOfExtensionsAndTheirRefusals) {
    const Design design = Vx5312Design({"D", "SUMC", "REG", "SUMA"});
    struct Case {
        const char* red;
        // 0 means that the fit must succeed; any other value is the expected error number.
        int error;
        int column;  // OR column connected in row 0, when the fit succeeds
    };
    // Offset of pin 14 among the outputs' groups of four OR columns: 4 * 14 - 56 = 0, so Q.D at
    // base + 42 is column 42. Pin 15 would give 4.
    const int base = 4 * 14 - 56;
    const Case cases[] = {
        {"Q.D = A ;", 0, base + 42},      {"Q.COM = A ;", 0, base + 42},  // W4 the own sum: line A
        {"Q.AR = A ;", 0, base + 44},     {"Q.CLK = A ;", 0, base + 44},  // clocked by sum C
        {"Q.OE = A ;", 0, base + 45},     {"QL.COM = A ;", 21, 0},  // W3 REG: a registered source has no .COM
        {"Q = A ;", kBadExtension, 0},    {"Q.XY = A ;", kBadExtension, 0}, {"R.D = A ;", kUnknownSignal, 0},
        {"Q.D = R ;", kUnknownSignal, 0}, {"RESETA = A ;", 0, 20},          {"A & B ;", kTrailingWord, 0},
    };
    for (const Case& c : cases) {
        const VxRun run = FitVxText(design, c.red);
        if (c.error != 0) {
            ASSERT_TRUE(run.error) << c.red;
            EXPECT_EQ(run.error->number, c.error) << c.red;
            continue;
        }
        ASSERT_FALSE(run.error) << c.red << " " << run.error->number;
        // A row starts with its 84 AND fuses, so OR column 42 of row 0 is fuse 84 + 42 = 126. A
        // connected fuse reads false.
        EXPECT_FALSE(run.config.fuses.Get(84 + static_cast<std::size_t>(c.column))) << c.red;
        EXPECT_FALSE(run.config.fuses.Get(0)) << c.red << ": A connected";
    }
    EXPECT_NE(FitVxText(design, "RESETA = A ;").listing.Text().find("Global RESETA"), std::string::npos);
    const VxRun clock = FitVxText(design, "PCLKA = A & !B ;");
    ASSERT_FALSE(clock.error);
    // Compared as a whole, so spacing and line breaks of the listing count too. Product 80 is the
    // first one after the array's rows 0 to 79.
    EXPECT_EQ(clock.listing.Text(), "\n  Global Product 80 =  Pin1 * !Pin13\n")
        << "column 0 is no global column on this part";

    // With POS in place of SUMC the cell no longer takes its clock from a sum. A term for Q.CLK is
    // refused, but the constant 0 is accepted, so the left side alone is not the error.
    const Design global = Vx5312Design({"D", "POS", "REG", "SUMA"});
    EXPECT_EQ(FitVxText(global, "Q.CLK = A ;").error->number, 20) << "a globally clocked cell";
    EXPECT_FALSE(FitVxText(global, "Q.CLK = 0 ;").error);
    const Design sumD = Vx5312Design({"D", "SUMD", "REG", "SUMA"});
    EXPECT_EQ(FitVxText(sumD, "Q.OE = A ;").error->number, 17) << "the enable would join the clock";
    EXPECT_FALSE(FitVxText(sumD, "Q.OE = 0 ;").error);
}

TEST(VxFitRules, Vx5416HalvesAndVx5420GlobalCopy) {
    Design small;
    small.device = pld::FindDevice("VX5416");
    small.slots[1].pinName = "A";
    small.slots[15].pinName = "Q";
    small.slots[15].ioc = {"POS", "OUTCOM"};
    const VxRun halves = FitVxText(small, "Q.D = A ;");
    ASSERT_FALSE(halves.error);
    EXPECT_TRUE(halves.config.fuses.Get(8487)) << "more than 31 empty rows: the halves are exchanged";
    // Pin 1 enters this part on AND column 6 * 1 + 3 = 9 and a row is 126 fuses wide, so in row 32
    // the signal sits at 4032 + 9 = 4041.
    EXPECT_FALSE(halves.config.fuses.Get(32 * 126 + 9)) << "the term moved to row 32";
    EXPECT_TRUE(halves.config.fuses.Get(9)) << "row 0 is now an open empty row";
    EXPECT_EQ(FitVxText(small, "RTA = A ;").error->number, kUnknownSignal);
    EXPECT_EQ(FitVxText(small, "RTB = A ;").error->number, kUnknownSignal);

    Design big;
    big.device = pld::FindDevice("VX5420");
    big.slots[1].pinName = "A";
    // With this set, the two equations below are expected to serve RESETB and PCLKB as well,
    // though the text names neither.
    big.global = 1;
    const VxRun copy = FitVxText(big, "RESETA = A ;\r\nPCLKA = A ;");
    ASSERT_FALSE(copy.error) << copy.error->number;
    // AND part of row 2, the first row of the first array: 352 - 104 = 248. Row 62, at 10808,
    // opens the second array.
    const std::size_t row2 = 2 * 176 - 104;
    const std::size_t row62 = 62 * 176 - 104;
    EXPECT_FALSE(copy.config.fuses.Get(row2 + 7)) << "A on its pair's other fuse";
    EXPECT_FALSE(copy.config.fuses.Get(2 * 176 + 20 + 0)) << "RESETA";
    EXPECT_FALSE(copy.config.fuses.Get(row62 + 7)) << "the term entered again in the second array";
    // OR columns of the second array count downwards from 123, so column 100 is 23 fuses past 62 *
    // 176.
    EXPECT_FALSE(copy.config.fuses.Get(62 * 176 + 123 - 100)) << "for RESETB";
    EXPECT_FALSE(copy.config.fuses.Get(21368 + 7)) << "PCLKB copies PCLKA";
}

}  // namespace
}  // namespace orvex::compiler::fit
