// The D listing of each TERV layout read back by a small parser of the test's own, its notes, and the
// reader's header capture.
#include "tervutil/jedec_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orvex::tervutil {
namespace {

struct Case {
    const char* code;
    std::size_t fuses, width;
};

constexpr Case kLayouts[] = {{"14MX6", 2696, 20},  {"26MX6", 3289, 24},   {"24NK12", 4088, 24},
                             {"26MX12", 5828, 24}, {"26MX12L", 5873, 24}, {"461", 1842, 20},
                             {"463", 2178, 24},    {"561", 2378, 20},     {"563", 2714, 24}};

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
    for (const auto& line : listing.lines)
        if (line != kMidPagePause && line != kEndOfPagePause) text += line + "\n";
    std::vector<std::pair<std::size_t, char>> fuses;
    for (std::size_t at = text.find("\nL"); at != std::string::npos; at = text.find("\nL", at + 1)) {
        std::size_t k = at + 2, n = 0;
        while (std::isdigit(static_cast<unsigned char>(text[k])))
            n = n * 10 + (text[k++] - '0');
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
            if ((n * 7 + n / 13) % 5 == 0) {
                map.Set(n, true);
                sum = (sum + (1u << (n % 8))) & 0xFFFF;
            }
        }
        pld::VectorBuffer vectors(c.width, kVectorChars);
        for (int v = 0; v < 25; ++v)
            ASSERT_TRUE(vectors.Append(std::string(c.width, v % 2 ? 'H' : '0')));
        const Listing listing = ListJedec(InputFor(c), map, vectors);
        std::string text;
        const auto fuses = FusesOf(listing, text);
        ASSERT_EQ(fuses.size(), c.fuses) << c.code;
        for (std::size_t n = 0; n < fuses.size(); ++n) {
            ASSERT_EQ(fuses[n].first, n) << c.code;
            ASSERT_EQ(fuses[n].second, map.Get(n) ? '1' : '0') << c.code << " fuse " << n;
        }
        EXPECT_EQ(listing.checksum, sum) << c.code;
        EXPECT_NE(text.find("V0025 "), std::string::npos) << c.code;
        EXPECT_EQ(text.find("V0026"), std::string::npos) << c.code;
        EXPECT_NE(text.find("JEDEC TERV file Translated from: PAL16R8"), std::string::npos);
        const auto pauses =
            std::count(listing.lines.begin(), listing.lines.end(), std::string(kMidPagePause));
        EXPECT_GE(pauses, 2) << c.code;
    }
}

TEST(TervListing, Mx12LNotesAndRows) {
    pld::FuseMap map(kMapFuses);
    pld::VectorBuffer vectors(24, kVectorChars);
    const Listing listing = ListJedec(InputFor(kLayouts[4]), map, vectors);
    auto lineAfter = [&](std::string_view note) {
        auto at = std::find(listing.lines.begin(), listing.lines.end(), note);
        return at == listing.lines.end() || at + 1 == listing.lines.end() ? std::string() : *(at + 1);
    };
    EXPECT_EQ(lineAfter("N Asynchronous Clear*").substr(0, 6), "L0000 ");
    EXPECT_EQ(lineAfter("N Output Pin 23*").substr(0, 6), "L0044 ");
    EXPECT_EQ(lineAfter("N Output Pin 14*").substr(0, 6), "L5368 ");
    EXPECT_EQ(lineAfter("N Zero Power Bit*"), "L5848 0*");
    EXPECT_EQ(lineAfter("N Signature Word*"), "L5849 00000000 00000000 00000000*");
    EXPECT_NE(std::find(listing.lines.begin(), listing.lines.end(), "*QP24 *QF5873 *F0 *"),
              listing.lines.end());
}

TEST(TervReader, CapturesTheSourceNameAndCoverage) {
    pld::FuseMap map;
    pld::VectorBuffer vectors;
    auto jex = ReadTervJedec(
        "\x02\nJEDEC TERV file Translated from: PAL16R8     Tue 1-2-2026  10:11:12\n"
        "*QP20\n*QF2696\n*F0\n*L0000 1*\nC0001*\n\x03",
        true, 24, map, vectors);
    EXPECT_EQ(jex.sourceName, "PAL16R8");
    EXPECT_EQ(jex.fuseCount, 2696u);
    EXPECT_EQ(jex.vectorWidth, 20u);
    EXPECT_EQ(jex.loadChecksum, "0001");
    auto tavis = ReadTervJedec("\x02KRB TAVIS(tm) V2.71  Fault Coverage =  95%\n*QP0*QF40000*L30001 1*\x03",
                               false, 24, map, vectors);
    EXPECT_EQ(tavis.coverage, 95);
    EXPECT_FALSE(tavis.fuseCount);
    EXPECT_FALSE(tavis.vectorWidth);
    EXPECT_EQ(tavis.errors, std::vector<std::string>{"ERROR! *L address not in range"});
}

TEST(TervNames, ExtensionOfTheLastComponentOnly) {
    EXPECT_EQ(WithExtension("C:\\A.DIR\\NAME.JED", "JEX"), "C:\\A.DIR\\NAME.JEX");
    EXPECT_EQ(WithExtension("C:\\A.DIR\\NAME", "JEX"), "C:\\A.DIR\\NAME.JEX");
    EXPECT_EQ(WithExtension("A.B.JED", "JEX"), "A.B.JEX");
    EXPECT_EQ(Extension("C:\\X.JEX\\NAME.jex"), "JEX");
    EXPECT_EQ(Extension("C:\\X.JEX\\NAME"), "");
}

}  // namespace
}  // namespace orvex::tervutil
