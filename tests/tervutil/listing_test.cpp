// The D listing of each TERV layout read back by a small parser of the test's own, its notes, and the
// reader's header capture.
#include "tervutil/jedec_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orvex::tervutil {
namespace {

// Expected size of one TERV layout. The fuse count comes before the vector width, and InputFor
// passes both on to the listing.
struct Case {
    const char* code;
    std::size_t fuses, width;
};

// The order matters: Mx12LNotesAndRows takes entry 4, the 26MX12L, by its index, so a new layout
// belongs at the end.
constexpr Case kLayouts[] = {{"14MX6", 2696, 20},  {"26MX6", 3289, 24},   {"24NK12", 4088, 24},
                             {"26MX12", 5828, 24}, {"26MX12L", 5873, 24}, {"461", 1842, 20},
                             {"463", 2178, 24},    {"561", 2378, 20},     {"563", 2714, 24}};

// Input for a TERV part. The geometry member keeps its default here, unlike in ForeignInput, so
// the listing has only the family, the code and the two sizes to go by.
ListingInput InputFor(const Case& c) {
    ListingInput in;
    in.family = "TERV";
    in.deviceCode = c.code;
    in.shownCode = c.code;
    in.maker = "KRB";
    in.fuseCount = c.fuses;
    in.vectorWidth = c.width;
    in.jedecName = "DESIGN.JEX";
    in.fileCurrent = true;
    in.sourceName = "PAL16R8";
    in.date = "Tue 12-29-2026";
    in.time = "4:00:00";
    return in;
}

// Fuse numbers and values from the L fields, in the order written.
std::vector<std::pair<std::size_t, char>> FusesOf(const Listing& listing, std::string& text) {
    // The lines are appended to the caller's text, so the string must come in empty. Leaving out
    // the pause lines keeps page breaks out of the text that is parsed. Every kept line ends in a
    // newline, which also stops the scan of a row that has no "*".
    for (const auto& line : listing.lines)
        if (line != kMidPagePause && line != kEndOfPagePause) text += line + "\n";
    std::vector<std::pair<std::size_t, char>> fuses;
    // An L counts only straight after a newline, so the L of a device name or a note is not taken
    // for a field. An L field on the very first line of the text would be missed.
    for (std::size_t at = text.find("\nL"); at != std::string::npos; at = text.find("\nL", at + 1)) {
        std::size_t k = at + 2, n = 0;
        while (std::isdigit(static_cast<unsigned char>(text[k])))
            n = n * 10 + (text[k++] - '0');
        // The address at the head of the row numbers its first fuse and the count runs on from
        // there; blanks between groups are skipped without counting. "L0044 10*" gives (44, '1')
        // and (45, '0').
        for (; text[k] != '*' && text[k] != '\n'; ++k)
            if (text[k] == '0' || text[k] == '1') fuses.emplace_back(n++, text[k]);
    }
    return fuses;
}

TEST(TervListing, EveryLayoutListsEachFuseOnceInOrderWithItsChecksum) {
    for (const Case& c : kLayouts) {
        pld::FuseMap map(kMapFuses);
        unsigned sum = 0;
        for (std::size_t n = 0; n < c.fuses; ++n) {
            // The n / 13 term shifts the pattern every 13 fuses so that it does not line up with
            // the rows: 0, 5 and 10 are set, then 17 and 22, then 29. A row listed at the wrong
            // address would therefore show wrong values.
            if ((n * 7 + n / 13) % 5 == 0) {
                map.Set(n, true);
                // A fuse weighs as its bit in a byte whose lowest bit comes first, and the sum is
                // kept to 16 bits. Fuses 0, 5 and 10 add 1 + 32 + 4 = 37.
                sum = (sum + (1u << (n % 8))) & 0xFFFF;
            }
        }
        // The buffer has to be made at the part's own width, since the vectors appended below are
        // c.width characters long.
        pld::VectorBuffer vectors(c.width, kVectorChars);
        for (int v = 0; v < 25; ++v)
            ASSERT_TRUE(vectors.Append(std::string(c.width, v % 2 ? 'H' : '0')));
        const Listing listing = ListJedec(InputFor(c), map, vectors);
        std::string text;
        const auto fuses = FusesOf(listing, text);
        ASSERT_EQ(fuses.size(), c.fuses) << c.code;
        // The parser numbers fuses from each row's own address, so a gap, an overlap or a repeated
        // row breaks first == n even when the total count is right.
        for (std::size_t n = 0; n < fuses.size(); ++n) {
            ASSERT_EQ(fuses[n].first, n) << c.code;
            ASSERT_EQ(fuses[n].second, map.Get(n) ? '1' : '0') << c.code << " fuse " << n;
        }
        EXPECT_EQ(listing.checksum, sum) << c.code;
        // Vectors are numbered from 1 in four digits. With 25 appended, V0025 is the last one, and
        // V0026 would mean that the listing ran past the end of the buffer.
        EXPECT_NE(text.find("V0025 "), std::string::npos) << c.code;
        EXPECT_EQ(text.find("V0026"), std::string::npos) << c.code;
        EXPECT_NE(text.find("JEDEC TERV file Translated from: PAL16R8"), std::string::npos);
        const auto pauses =
            std::count(listing.lines.begin(), listing.lines.end(), std::string(kMidPagePause));
        EXPECT_GE(pauses, 2) << c.code;
    }
}

// Works on a blank map and an empty vector buffer, so only the fixed notes, the row addresses and
// the header fields are at stake.
TEST(TervListing, Mx12LNotesAndRows) {
    pld::FuseMap map(kMapFuses);
    pld::VectorBuffer vectors(24, kVectorChars);
    const Listing listing = ListJedec(InputFor(kLayouts[4]), map, vectors);
    auto lineAfter = [&](std::string_view note) {
        auto at = std::find(listing.lines.begin(), listing.lines.end(), note);
        // A missing note, or one on the last line, gives an empty string. The comparison then
        // fails with a readable message instead of reading past the end of the lines.
        return at == listing.lines.end() || at + 1 == listing.lines.end() ? std::string() : *(at + 1);
    };
    // Six characters take in the blank after the address, so this also fixes the address at four
    // digits. The clear term fills one row of 44, which is why pin 23 starts at 44.
    EXPECT_EQ(lineAfter("N Asynchronous Clear*").substr(0, 6), "L0000 ");
    EXPECT_EQ(lineAfter("N Output Pin 23*").substr(0, 6), "L0044 ");
    EXPECT_EQ(lineAfter("N Output Pin 14*").substr(0, 6), "L5368 ");
    EXPECT_EQ(lineAfter("N Zero Power Bit*"), "L5848 0*");
    // The signature is the tail of the map: 5849 + 24 bits = 5873, the part's fuse count. The
    // single power bit at 5848 sits just before it.
    EXPECT_EQ(lineAfter("N Signature Word*"), "L5849 00000000 00000000 00000000*");
    EXPECT_NE(std::find(listing.lines.begin(), listing.lines.end(), "*QP24 *QF5873 *F0 *"),
              listing.lines.end());
}

// Another maker's part, set up through the geometry table as TERV does after a refused translation.
ListingInput ForeignInput(std::string family, std::string code, std::string maker) {
    ListingInput in;
    in.family = std::move(family);
    in.deviceCode = std::move(code);
    in.maker = std::move(maker);
    // Copied from the member because code has already been moved from; the set-up call below reads
    // the members for the same reason.
    in.shownCode = in.deviceCode;
    in.jedecName = "PART.JED";
    DeviceSetUp setUp;
    (void)StartDeviceSetUp({in.family, in.deviceCode, in.maker}, setUp, {});
    // The result of the set-up is dropped, so a device it refuses would show up only through the
    // sizes and notes that the tests compare. Fuse count and vector width must come from this same
    // geometry to agree with the rows.
    in.geometry = setUp.geometry;
    in.fuseCount = setUp.geometry.fuseCount;
    in.vectorWidth = setUp.geometry.vectorWidth;
    return in;
}

// A listing taken apart for comparison. The rows hold every line that begins with L, those of
// polarity and configuration bits included.
struct Lines {
    std::vector<std::string> all;
    // The notes in order, each with the L field that follows it.
    std::vector<std::pair<std::string, std::string>> notes;
    std::vector<std::string> rows;
};

// rfind with position 0 is a test for a prefix. Order is kept in all three lists, so tests can
// compare the notes as a sequence and take the last row with back().
Lines Split(const Listing& listing) {
    Lines out;
    for (std::size_t i = 0; i < listing.lines.size(); ++i) {
        const std::string& line = listing.lines[i];
        out.all.push_back(line);
        if (line.rfind("L", 0) == 0) out.rows.push_back(line);
        if (line.rfind("N ", 0) != 0) continue;
        std::string next;
        // Looks ahead past other lines to the next L field and keeps its first five characters,
        // such as "L0096". Two notes ahead of one row get the same address, and a note with no row
        // after it gets an empty string.
        for (std::size_t k = i + 1; k < listing.lines.size() && next.empty(); ++k)
            if (listing.lines[k].rfind("L", 0) == 0) next = listing.lines[k].substr(0, 5);
        out.notes.emplace_back(line, next);
    }
    return out;
}

// Each output's first row carries its pin; the small PALs whose outputs differ in size still count
// down one pin per output.
TEST(TervListing, ForeignPartsNameEachOutputAtItsFirstRow) {
    struct Expected {
        const char* family;
        const char* code;
        const char* maker;
        std::vector<std::pair<std::string, std::string>> notes;
    };
    // The distance between two addresses is the size of an output's block. The 12L6 gives pin 18 a
    // block of 96 fuses and pin 17 one of 48, while the 20RP4 steps evenly by 320, so that its
    // polarity bits start at 8 x 320 = 2560.
    const std::vector<Expected> cases = {
        {"PAL",
         "12L6",
         "MMI",
         {{"N Output Pin 18*", "L0000"},
          {"N Output Pin 17*", "L0096"},
          {"N Output Pin 16*", "L0144"},
          {"N Output Pin 15*", "L0192"},
          {"N Output Pin 14*", "L0240"},
          {"N Output Pin 13*", "L0288"}}},
        {"PAL",
         "16L6",
         "MMI",
         {{"N Output Pin 21*", "L0000"},
          {"N Output Pin 20*", "L0128"},
          {"N Output Pin 19*", "L0256"},
          {"N Output Pin 18*", "L0320"},
          {"N Output Pin 17*", "L0384"},
          {"N Output Pin 16*", "L0512"}}},
        {"PAL",
         "18L4",
         "MMI",
         {{"N Output Pin 20*", "L0000"},
          {"N Output Pin 19*", "L0216"},
          {"N Output Pin 18*", "L0360"},
          {"N Output Pin 17*", "L0504"}}},
        {"PAL",
         "20RP4",
         "MMI",
         {{"N Output Pin 22*", "L0000"},
          {"N Output Pin 21*", "L0320"},
          {"N Output Pin 20*", "L0640"},
          {"N Output Pin 19*", "L0960"},
          {"N Output Pin 18*", "L1280"},
          {"N Output Pin 17*", "L1600"},
          {"N Output Pin 16*", "L1920"},
          {"N Output Pin 15*", "L2240"},
          {"N Polarity Bits*", "L2560"}}},
        {"GAL",
         "20V8",
         "LAT",
         {{"N Output Pin 22*", "L0000"},
          {"N Output Pin 21*", "L0320"},
          {"N Output Pin 20*", "L0640"},
          {"N Output Pin 19*", "L0960"},
          {"N Output Pin 18*", "L1280"},
          {"N Output Pin 17*", "L1600"},
          {"N Output Pin 16*", "L1920"},
          {"N Output Pin 15*", "L2240"},
          {"N Configuration Bits*", "L2560"}}},
        {"PAL",
         "20G10",
         "CYP",
         {{"N Output Pin 23*", "L0000"},
          {"N Output Pin 22*", "L0396"},
          {"N Output Pin 21*", "L0792"},
          {"N Output Pin 20*", "L1188"},
          {"N Output Pin 19*", "L1584"},
          {"N Output Pin 18*", "L1980"},
          {"N Output Pin 17*", "L2376"},
          {"N Output Pin 16*", "L2772"},
          {"N Output Pin 15*", "L3168"},
          {"N Output Pin 14*", "L3564"},
          {"N Configuration Bits*", "L3960"}}},
    };
    for (const Expected& c : cases) {
        ListingInput in = ForeignInput(c.family, c.code, c.maker);
        // The family changes only after the set-up: the geometry is looked up under PAL, but the
        // listing is written as for PALC. Setting it earlier would change the lookup as well.
        if (std::string(c.code) == "20G10") in.family = "PALC";
        pld::FuseMap map(kMapFuses);
        // With every fuse at 1 no row is blank, so the count below holds even for a listing that
        // leaves out rows of zeros.
        for (std::size_t n = 0; n < in.fuseCount; ++n)
            map.Set(n, true);
        pld::VectorBuffer vectors(in.vectorWidth, kVectorChars);
        const Listing listing = ListJedec(in, map, vectors);
        EXPECT_EQ(Split(listing).notes, c.notes) << c.code;
        std::string text;
        const auto fuses = FusesOf(listing, text);
        ASSERT_EQ(fuses.size(), in.fuseCount) << c.code;
        for (std::size_t n = 0; n < fuses.size(); ++n)
            ASSERT_EQ(fuses[n].first, n) << c.code;
    }
}

TEST(TervListing, ForeignRowsNarrowAndSpaceAsTheirFamilyWrites) {
    pld::FuseMap map(kMapFuses);
    // Every third fuse is 1, so the digits of a row depend on its address modulo 3. 2560 leaves 1,
    // which makes fuse 2562 the first 1 and the row begin "0010"; 3960 leaves 0, so its groups
    // read "100".
    for (std::size_t n = 0; n < kMapFuses; ++n)
        map.Set(n, n % 3 == 0);
    // Takes the input by value and lists it with no vectors; the buffer is still made at the
    // part's width.
    const auto rows = [&](ListingInput in) {
        pld::VectorBuffer vectors(in.vectorWidth, kVectorChars);
        return Split(ListJedec(in, map, vectors)).rows;
    };
    // A 16L8's rows of 32, a blank after every four fuses but none before the row's "*".
    const auto pal = rows(ForeignInput("PAL", "16L8", "MMI"));
    // 2048 fuses in rows of 32 make 64 rows, and this part has no bits after the array to add
    // another.
    ASSERT_EQ(pal.size(), 64u);
    EXPECT_EQ(pal[0], "L0000 1001 0010 0100 1001 0010 0100 1001 0010*");
    // The 20RP8's polarity bits in a row of eight, the 20ARP10's configuration in rows of ten.
    EXPECT_EQ(rows(ForeignInput("PAL", "20RP8", "MMI")).back(), "L2560 0010 0100*");
    const auto arp = rows(ForeignInput("PAL", "20ARP10", "MMI"));
    EXPECT_EQ(arp.back(), "L3200 0100 1001 00*");
    // The 20G10's configuration bits go in threes.
    ListingInput g10 = ForeignInput("PAL", "20G10", "CYP");
    g10.family = "PALC";
    EXPECT_EQ(rows(g10).back(), "L3960 100 100 100 100 100 100 100 100 100 100*");
    // A part of no listed family: rows only where a fuse is 1, without "*" ends or blanks.
    pld::FuseMap sparse(kMapFuses);
    // Fuse 100 falls in the row that starts at 3 x 32 = 96, as its fifth digit. One row in the
    // listing thus proves that the blank ones were dropped.
    sparse.Set(100, true);
    ListingInput fpla = ForeignInput("FPLA", "PLS100", "SIG");
    pld::VectorBuffer vectors(fpla.vectorWidth, kVectorChars);
    const Lines plain = Split(ListJedec(fpla, sparse, vectors));
    ASSERT_EQ(plain.rows.size(), 1u);
    EXPECT_EQ(plain.rows[0], "L0096 00001000000000000000000000000000");
    EXPECT_TRUE(plain.notes.empty());
}

// Checks the geometry by family, code and maker together, then the refusals and the programming
// voltages.
TEST(TervSetUp, TervDevicesAndTheGeometryTable) {
    struct Expected {
        DeviceIdentity device;
        std::size_t fuses, rowWidth, vectorWidth;
        int firstOutput, terms;
        bool known;
    };
    // The terms value is one less than the rows of an output. For the 16R8, 8 outputs x (7 + 1)
    // rows x 32 = 2048; for the 20G10, 10 x (8 + 1) x 44 = 3960, and 30 configuration bits make
    // 3990. The maker counts too: the EP 320 is known under ALTERA but not under ALT, which gets
    // other sizes.
    const std::vector<Expected> cases = {
        {{"TERV", "14MX6", "KRB"}, 2696, 36, 20, 19, 7, false},
        {{"TERV", "26MX12L", "KRB"}, 5873, 44, 24, 23, 8, false},
        {{"TERV", "26MX12", "KRB"}, 5828, 44, 24, 23, 8, false},
        {{"TERV", "24NK12", "KRB"}, 4088, 44, 24, 23, 8, false},
        {{"TERV", "461", "KRB"}, 1842, 56, 20, 19, 7, false},
        {{"TERV", "463", "KRB"}, 2178, 64, 24, 23, 8, false},
        {{"TERV", "561", "KRB"}, 2378, 56, 20, 19, 7, false},
        {{"TERV", "563", "KRB"}, 2714, 64, 24, 23, 8, false},
        {{"TERV", "26MX6", "KRB"}, 3289, 44, 24, 19, 7, false},
        {{"PAL", "16R8", "MMI"}, 2048, 32, 20, 19, 7, true},
        {{"PAL", "10H8", "AMD"}, 320, 32, 20, 19, 1, true},
        {{"PAL", "12L10", "TI"}, 480, 24, 24, 23, 1, true},
        {{"PAL", "20ARP6", "NSC"}, 3370, 40, 24, 23, 7, true},
        {{"PAL", "20L10", "MMI"}, 1600, 40, 24, 23, 3, true},
        {{"PAL", "22V10", "AMD"}, 5828, 44, 24, 23, 15, true},
        {{"PAL", "22V10", "TI"}, 5828, 44, 24, 23, 15, true},
        {{"PAL", "20G10", "CYP"}, 3990, 44, 24, 23, 8, true},
        {{"GAL", "16V8", "LAT"}, 2194, 32, 20, 19, 7, true},
        {{"GAL", "20V8", "LAT"}, 2706, 40, 24, 22, 7, true},
        {{"EP", "320", "ALTERA"}, 2916, 36, 20, 19, 8, true},
        {{"EP", "320", "ALT"}, 2696, 32, 20, 19, 7, false},
        {{"FPLA", "PLS173", "SIG"}, 2178, 54, 24, 19, 7, true},
    };
    for (const Expected& c : cases) {
        // A fresh set-up for each device keeps values of the one before from hiding a field that
        // was not filled.
        DeviceSetUp setUp;
        const DispatchResult result = StartDeviceSetUp(c.device, setUp, {});
        const DeviceGeometry& g = setUp.geometry;
        // A part with known == false is still set up without a message; only the refusals further
        // down return lines.
        EXPECT_TRUE(result.lines.empty()) << c.device.code;
        EXPECT_EQ(g.fuseCount, c.fuses) << c.device.code;
        EXPECT_EQ(g.rowWidth, c.rowWidth) << c.device.code;
        EXPECT_EQ(g.vectorWidth, c.vectorWidth) << c.device.code;
        EXPECT_EQ(g.firstOutputPin, c.firstOutput) << c.device.code;
        EXPECT_EQ(g.termsPerOutput, c.terms) << c.device.code;
        EXPECT_EQ(g.known, c.known) << c.device.code;
    }
    // One set-up serves all the calls from here on, so each check of a parameter must directly
    // follow the call that sets it.
    DeviceSetUp setUp;
    EXPECT_EQ(StartDeviceSetUp({"PLC", "16SV8", "PLC"}, setUp, {}).lines,
              std::vector<std::string>{"... device not in library!"});
    EXPECT_EQ(DispatchDeviceCommand('$', {"TERV", "14MX6", "KRB"}, setUp, {}).lines,
              std::vector<std::string>{"$ ... invalid selection!"});
    EXPECT_EQ(DispatchDeviceCommand('N', {"PAL", "16R8", "MMI"}, setUp, {}).lines,
              std::vector<std::string>{"N ... invalid selection!"});
    // The high-voltage variants program at 14.9 V and 5.3 V; the ramp step is the DACs' own difference.
    (void)StartDeviceSetUp({"TERV", "26MX12L", "KRB", false, true}, setUp, {});
    EXPECT_DOUBLE_EQ(setUp.parameters.vhh1, 14.9);
    EXPECT_DOUBLE_EQ(setUp.parameters.programVcc, 5.3);
    EXPECT_EQ(setUp.parameters.rampStepCount, 4);
    (void)StartDeviceSetUp({"TERV", "26MX12L", "KRB", true, false}, setUp, {});
    // With the two flags the other way round the same part gets 15.4 V instead of 14.9 V, so their
    // order in the identity matters.
    EXPECT_DOUBLE_EQ(setUp.parameters.vhh1, 15.4);
    (void)StartDeviceSetUp({"TERV", "563", "KRB"}, setUp, {});
    EXPECT_DOUBLE_EQ(setUp.parameters.vhh2, 15.5);
}

TEST(TervReader, CapturesTheSourceNameAndCoverage) {
    pld::FuseMap map;
    pld::VectorBuffer vectors;
    // The blanks between the name and the date must not end up in the source name. Fuse 0 alone is
    // 1 and weighs 1, which agrees with the C0001 field, and *QP20 wins over the width of 24
    // passed in.
    auto jex = ReadTervJedec(
        "\x02\nJEDEC TERV file Translated from: PAL16R8     Tue 1-2-2026  10:11:12\n"
        "*QP20\n*QF2696\n*F0\n*L0000 1*\nC0001*\n\x03",
        true, 24, map, vectors);
    EXPECT_EQ(jex.sourceName, "PAL16R8");
    EXPECT_EQ(jex.fuseCount, 2696u);
    EXPECT_EQ(jex.vectorWidth, 20u);
    EXPECT_EQ(jex.loadChecksum, "0001");
    // A hex escape takes in every hex digit after it, so \x02 can stand directly before the K, but
    // a header starting with a digit or A to F would need a split string.
    auto tavis = ReadTervJedec("\x02KRB TAVIS(tm) V2.71  Fault Coverage =  95%\n*QP0*QF40000*L30001 1*\x03",
                               false, 24, map, vectors);
    EXPECT_EQ(tavis.coverage, 95);
    // QF40000 and QP0 leave both values unset rather than storing them, and the L field at 30001
    // is reported as an error.
    EXPECT_FALSE(tavis.fuseCount);
    EXPECT_FALSE(tavis.vectorWidth);
    EXPECT_EQ(tavis.errors, std::vector<std::string>{"ERROR! *L address not in range"});
}

// A dot in a directory name must not count as the start of an extension, and of several dots in
// the name only the last one does. Extension also gives its result in upper case, as "NAME.jex"
// shows, and an empty string where there is none.
TEST(TervNames, ExtensionOfTheLastComponentOnly) {
    EXPECT_EQ(WithExtension("C:\\A.DIR\\NAME.JED", "JEX"), "C:\\A.DIR\\NAME.JEX");
    EXPECT_EQ(WithExtension("C:\\A.DIR\\NAME", "JEX"), "C:\\A.DIR\\NAME.JEX");
    EXPECT_EQ(WithExtension("A.B.JED", "JEX"), "A.B.JEX");
    EXPECT_EQ(Extension("C:\\X.JEX\\NAME.jex"), "JEX");
    EXPECT_EQ(Extension("C:\\X.JEX\\NAME"), "");
}

}  // namespace
}  // namespace orvex::tervutil
