/*
 * Checks JEDEC text in both directions: layouts, fuse maps and vectors go through WriteJedec, and
 * the text either returns through ReadJedec or is compared with strings spelled out by hand.
 * RowLayout and RandomVectors build input for the round trip, while ReadText gives the reader
 * tests a map and a vector buffer that are dirty beforehand, so that clearing is tested too. The
 * later tests walk the device layouts and hold the row tables, section notes, quantities header
 * and idle-row rewriting to the sizes in each Layout. Fuse maps are written and read as 0 for a
 * connected fuse and 1 for an open one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "pld/device.h"
#include "pld/jedec_layouts.h"
#include "pld/jedec_reader.h"
#include "pld/jedec_writer.h"

namespace orvex::pld {
namespace {

// The layout loops below run over this list, so a layout that is absent here goes untested by
// them. The Vx entries have no TervRows, and the loops that need such rows skip them or expect
// null. The order matters to the random tests: one generator runs through the whole list, so
// moving an entry changes the data of those after it.
constexpr std::array kAllLayouts{
    LayoutId::Terv14Mx6,   LayoutId::Terv26Mx6,       LayoutId::Terv24Nk12, LayoutId::Terv26Mx12,
    LayoutId::Terv26Mx12L, LayoutId::Terv26W12BLPlus, LayoutId::Terv461,    LayoutId::Terv463,
    LayoutId::Terv561,     LayoutId::Terv563,         LayoutId::Vx5312,     LayoutId::Vx5416,
    LayoutId::Vx5420,
};

// A spacer holds first fuse, last fuse, modulus, remainder and text: the text follows each fuse in
// the range whose number leaves that remainder. {4, 3} therefore puts a blank after fuses 3, 7, 11
// and so on, and {64, 63} a line end after 63, 127 and so on.
constexpr std::array<FuseSpacer, 2> kQuads{{{0, 99999, 4, 3, " "}, {0, 99999, 64, 63, "\n"}}};

// A layout in the shape of the suite's files: the header, rows of the row width with a blank after
// every fourth fuse and notes between them, the rest of the map as one field in lines of 13.
JedecLayout RowLayout(const Layout& layout, const std::string& device, bool secured) {
    JedecLayout out;
    // The reader's header ends at the first star, so the text before "*DD" is what comes back as
    // the header. G1 appears only for a secured device, and the closing star opens the way for the
    // first fuse field.
    out.preamble = std::string(1, kStx) + "JEDEC file for " + device + "\n*DD " + device + "*QP" +
                   std::to_string(layout.pinCount) + " *QF" + std::to_string(layout.fuseCount) + " *F0" +
                   (secured ? " *G1 " : " ") + "*\n";
    // Integer division leaves the fuses that fill no whole row to the last field. With 5828 fuses
    // in rows of 44, 132 rows cover fuses 0 to 5807 and the last field takes the remaining 20.
    const std::size_t rows = layout.fuseCount / layout.rowWidth;
    FuseField row;
    row.spacers = kQuads;
    AppendRows(out.fields, 0, rows * layout.rowWidth, layout.rowWidth, row);
    for (std::size_t i = 0; i < out.fields.size(); i += 8) {
        // Each note becomes a line of its own ahead of its field, here a blank line and an N
        // field. The reader has to pass over both without taking the digits in the note for fuses.
        out.fields[i].notes = {" ", "N Rows " + std::to_string(i) + "*"};
    }
    FuseField rest;
    rest.first = rows * layout.rowWidth;
    rest.count = layout.fuseCount - rest.first;
    rest.number = FieldNumber::Plain;
    rest.perLine = 13;
    // Rows that cover the whole map leave nothing over, and then no field without fuses is
    // written.
    if (rest.count != 0) out.fields.push_back(rest);
    out.afterFields = " \n";
    out.trailer = std::string(1, kEtx) + "0000\n";
    return out;
}

VectorBuffer RandomVectors(std::mt19937& random, std::size_t width, std::size_t count) {
    // The capacity counts characters, not vectors: 16000 leaves ample room for the 40 vectors at
    // most that the round trip asks for.
    VectorBuffer vectors(width, 16000);
    std::uniform_int_distribution<std::size_t> pick(0, kVectorAlphabet.size() - 1);
    for (std::size_t n = 0; n < count; ++n) {
        std::string vector(width, 'X');
        for (char& c : vector)
            c = kVectorAlphabet[pick(random)];
        EXPECT_TRUE(vectors.Append(vector));
    }
    return vectors;
}

TEST(JedecRoundTrip, EveryLayoutReadsBackAsWritten) {
    // The fixed seed repeats the same run with a given standard library. The distributions are not
    // specified bit for bit, so another library may draw other maps from the same seed.
    std::mt19937 random(1994);
    for (LayoutId id : kAllLayouts) {
        const Layout& layout = LayoutOf(id);
        SCOPED_TRACE(std::string(layout.code));
        // The map is larger than the device. Fuses past fuseCount stay 0 here and must come back
        // as 0, which lets the whole maps be compared below.
        FuseMap fuses(30001);
        std::bernoulli_distribution one(0.4);
        for (std::size_t f = 0; f < layout.fuseCount; ++f)
            fuses.Set(f, one(random));
        const VectorBuffer vectors = RandomVectors(random, layout.pinCount, 1 + random() % 40);
        const bool secured = (random() & 1) != 0;

        const JedecText written =
            WriteJedec(RowLayout(layout, std::string(layout.code), secured), fuses, vectors);
        EXPECT_EQ(written.fusesWritten, layout.fuseCount);
        EXPECT_EQ(written.checksum, FuseChecksum(fuses, layout.fuseCount));

        FuseMap readFuses(30001);
        // Starting from all ones shows that the reader clears the map itself: without that, the
        // fuses past the device would still be 1 and the comparison would fail.
        readFuses.Fill(true);
        // Width 0 leaves it to the reader to take the vector width from the QP field.
        VectorBuffer readVectors(0, 16000);
        const JedecReadResult read = ReadJedec(written.text, JedecReadStyle{}, readFuses, readVectors);
        EXPECT_EQ(readFuses, fuses);
        EXPECT_EQ(readVectors, vectors);
        EXPECT_EQ(read.qp, layout.pinCount);
        EXPECT_EQ(read.qf, layout.fuseCount);
        EXPECT_EQ(read.deviceName, std::string(layout.code));
        EXPECT_EQ(read.secured, secured);
        EXPECT_EQ(read.checksumText, HexWord(written.checksum));
        // The reader sums its whole map and the writer only the device's fuses. The two agree
        // because fuses that are 0 add nothing.
        EXPECT_EQ(read.computedChecksum, written.checksum);
        EXPECT_EQ(read.vectorIndex, vectors.Count() * layout.pinCount);
        EXPECT_TRUE(read.issues.empty());
        // The leading STX is not part of the header, and the layout's "\n" has been written as
        // "\r\n", the default line end.
        EXPECT_EQ(read.header, "JEDEC file for " + std::string(layout.code) + "\r\n");
    }
}

TEST(JedecWriter, AllOnesChecksumsOfTheDeviceSizes) {
    struct Case {
        std::size_t fuses;
        const char* text;
    };
    // The checksum adds the map's bytes modulo 65536, the lowest fuse in bit 0. For 2696 fuses
    // that is 337 * 255 = 85935, less 65536 = 20399 = 4FAF. For 5828 the half byte at the end
    // counts as 0F: 728 * 255 + 15 = 185655, which leaves D537.
    for (const Case& c : {Case{2696, "4FAF"}, Case{5828, "D537"}, Case{14088, "DA1F"}, Case{22103, "BFB5"}}) {
        FuseMap fuses(c.fuses);
        fuses.Fill(true);
        JedecLayout layout;
        layout.preamble = "*QF" + std::to_string(c.fuses) + "*\n";
        // The sizes need not be multiples of 44: 2696 is 61 rows and 12 fuses, and the checksum
        // matches only if those 12 are covered as well.
        AppendRows(layout.fields, 0, c.fuses, 44, FuseField{});
        const JedecText written = WriteJedec(layout, fuses, VectorBuffer{});
        EXPECT_NE(written.text.find(std::string("C") + c.text + "*\r\n"), std::string::npos) << c.fuses;
        FuseMap read(c.fuses);
        VectorBuffer vectors;
        // The computed checksum comes from the fuses that were read, not from the C field, so this
        // tests the L fields apart from the number the writer printed.
        EXPECT_EQ(HexWord(ReadJedec(written.text, {}, read, vectors).computedChecksum), c.text);
    }
}

TEST(JedecWriter, FieldsLinesSpacersAndVectors) {
    FuseMap fuses(12);
    for (std::size_t f : {0u, 3u, 4u, 11u})
        fuses.Set(f, true);
    // Both ends of the range count. Blanks follow fuses 7, 9 and 11, which is why the expected
    // text has one before the closing star.
    static constexpr std::array<FuseSpacer, 1> kPairs{{{6, 11, 2, 1, " "}}};
    JedecLayout layout;
    layout.preamble = "*QP2*\n";
    FuseField six;
    six.count = 6;
    six.notes = {"", "N Six*"};
    // With perLine set, a line end stands before each group of fuses, the first included: six
    // fuses in fours give "L0000 ", then "1001", then "10*".
    six.perLine = 4;
    FuseField pairs;
    pairs.first = 6;
    pairs.count = 6;
    pairs.number = FieldNumber::Plain;
    pairs.afterNumber = "    ";
    pairs.spacers = kPairs;
    pairs.close = "* \n";
    layout.fields = {six, pairs};
    layout.afterFields = " \n";
    // The literal is split because a hex escape takes every hex digit after it: "\x030000" would
    // be one escape rather than ETX and four zeros.
    layout.trailer =
        "\x03"
        "0000\n";
    VectorBuffer vectors(2, 10);
    ASSERT_TRUE(vectors.Append("1H"));
    ASSERT_TRUE(vectors.Append("0L"));
    const JedecText written = WriteJedec(layout, fuses, vectors);
    EXPECT_EQ(written.text,
              "*QP2*\r\n\r\nN Six*\r\nL0000 \r\n1001\r\n10*\r\nL6    00 00 01 * \r\n \r\n"
              "V0001 1H*\r\nV0002 0L*\r\nC0021*\r\n\x03"
              "0000\r\n");
    // Fuses 0, 3 and 4 make the first byte 1 + 8 + 16 = 0x19, and fuse 11 is bit 3 of the second,
    // 0x08. Their sum is 0x21.
    EXPECT_EQ(written.checksum, 0x0021);

    layout.lineEnd = "\r";
    // A checksum text in the layout is printed in place of the computed sum.
    layout.checksumText = "----";
    EXPECT_NE(WriteJedec(layout, fuses, vectors).text.find("V0002 0L*\rC----*\r"), std::string::npos);
}

// A style with other line ends, separators and line lengths: one field of a whole map, a line end
// after every fuse whose number is a multiple of 40.
TEST(JedecWriter, SerialFormOfAWholeMap) {
    static constexpr std::array<FuseSpacer, 1> kForties{{{0, 99999, 40, 0, "\n"}}};
    FuseMap fuses(5828);
    JedecLayout layout;
    layout.preamble = std::string(1, kStx) + "HVN-1 JEDEC File *\nQP24*\nQF5828*\n";
    FuseField all;
    all.count = 5828;
    all.afterNumber = "\n";
    all.spacers = kForties;
    layout.fields = {all};
    layout.vectorSeparator = "  ";
    layout.trailer = std::string(1, kEtx) + "0000";
    layout.lineEnd = "\r";
    VectorBuffer vectors(2, 4);
    ASSERT_TRUE(vectors.Append("1L"));
    const std::string text = WriteJedec(layout, fuses, vectors).text;
    const std::size_t start = text.find("L0000\r");
    const std::size_t end = text.find('*', start);
    ASSERT_NE(end, std::string::npos);
    std::vector<std::size_t> lines;
    std::size_t from = start + 6;
    // Measures the stretches between line ends up to the star that closes the field. A failed find
    // returns npos, which is not below end, so the loop stops there too; the last stretch has no
    // line end and is added after the loop.
    for (std::size_t cr = text.find('\r', from); cr < end; cr = text.find('\r', from)) {
        lines.push_back(cr - from);
        from = cr + 1;
    }
    lines.push_back(end - from);
    // The multiples of 40 from 0 to 5800 give 146 line ends and so 147 stretches: fuse 0 alone,
    // 145 of 40 fuses, and fuses 5801 to 5827, which are 27.
    ASSERT_EQ(lines.size(), 147u);
    EXPECT_EQ(lines.front(), 1u) << "fuse 0 stands alone";
    EXPECT_EQ(lines[1], 40u);
    EXPECT_EQ(lines.back(), 27u);
    EXPECT_NE(text.find("*\rV0001  1L*\rC0000*\r\x03"
                        "0000"),
              std::string::npos);
    // Line ends inside the preamble, the spacers and the field text are all translated to lineEnd,
    // so no "\n" is left over.
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

struct Read {
    FuseMap fuses{64};
    // Four columns and 40 characters make ten vectors. Vector n starts at character (n - 1) * 4.
    VectorBuffer vectors{4, 40};
    JedecReadResult result;
};

Read ReadText(std::string_view text, const JedecReadStyle& style = {}) {
    Read read;
    read.fuses.Fill(true);
    // Marks the last character of the buffer so that a test can see the reader clear it to the
    // very end.
    EXPECT_TRUE(read.vectors.Store(39, 'Z'));
    read.result = ReadJedec(text, style, read.fuses, read.vectors);
    return read;
}

TEST(JedecReader, FieldsOpenAfterBlanksAndAtAStarThatEndsANumber) {
    const Read read = ReadText(
        "\x02title 0101\r\n*  \r\n L0002 1 1*QP4*QF64*\r\nG1*C0012*C9999*\r\n"
        "V1 01HL*N V2 1111*DD TERV26MX12 *DFfamily\r\n*");
    EXPECT_EQ(read.result.header, "title 0101\r\n");
    EXPECT_TRUE(read.fuses.Get(2));
    EXPECT_TRUE(read.fuses.Get(3));
    EXPECT_FALSE(read.fuses.Get(0)) << "the whole map is cleared first";
    EXPECT_FALSE(read.fuses.Get(4));
    EXPECT_EQ(read.result.qp, 4u);
    EXPECT_EQ(read.result.qf, 64u);
    EXPECT_TRUE(read.result.secured);
    EXPECT_EQ(read.result.checksumText, "0012") << "only the first C field counts";
    // Fuses 2 and 3 give 4 + 8 = 12. The file's own "0012" is kept as text beside it and does not
    // replace the sum.
    EXPECT_EQ(read.result.computedChecksum, 12);
    EXPECT_EQ(read.vectors.Vector(1), "01HL");
    EXPECT_EQ(read.vectors.Vector(2), "    ") << "a note's text is no vector";
    EXPECT_EQ(read.vectors.At(39), ' ') << "the buffer is cleared first";
    EXPECT_EQ(read.result.deviceName, "TERV26MX12 ");
    // One character after the field's two letters is dropped as the separator, whatever it is. "DD
    // TERV26MX12 " loses its blank and keeps the one at the end, while "DFfamily" loses its f.
    EXPECT_EQ(read.result.deviceFamily, "amily");
}

TEST(JedecReader, StopsAtEtxAndAtEndOfFile) {
    for (const char* end : {"\x03", "\x1A"}) {
        // The mark falls inside an L field. The fuse before it is kept; the 1 behind it and the
        // whole L0010 field are not read.
        const Read read = ReadText(std::string("*L0000 1") + end + "1*L0010 1*");
        EXPECT_TRUE(read.fuses.Get(0));
        EXPECT_FALSE(read.fuses.Get(1));
        EXPECT_FALSE(read.fuses.Get(10));
    }
}

TEST(JedecReader, VectorFieldsKeepToTheirOwnVector) {
    JedecReadStyle style;
    style.vectorAlphabet = "01HL";
    // Blanks in a vector are skipped and take no column. V1 fills its four columns with 0, 1, the
    // unknown C and H; the L and the ones after it must not run on into vector 2.
    const Read read = ReadText("*V1 0 1 C H L 1 1*V3 0B1*V2 1*", style);
    EXPECT_EQ(read.vectors.Vector(1), "01 H")
        << "an unknown letter keeps its column, a field stops at its vector";
    EXPECT_EQ(read.vectors.Vector(2), "1   ");
    EXPECT_EQ(read.vectors.Vector(3), "0 1 ");
    // V2 comes last in the text and starts at character 4, so its single character leaves the
    // index at 5, although V3 reached further before.
    EXPECT_EQ(read.result.vectorIndex, 5u) << "after the last character of the last V field";
}

TEST(JedecReader, AddressesOutsideTheMapOrTheLimitAreDropped) {
    JedecReadStyle style;
    style.vectorLimit = 8;
    const Read read =
        ReadText("*L64 1*L99999999999999999999 1*L0063 111*V0 1111*V3 1111*V4 HHHH*V2 LLLL*\n", style);
    EXPECT_TRUE(read.fuses.Get(63));
    // These are the second and third fuse of L0063, at 64 and 65. They are counted without an
    // issue, whereas a field whose own address lies outside the map raises one and is dropped
    // whole.
    EXPECT_EQ(read.result.fusesBeyondMap, 2u);
    EXPECT_EQ(read.result.computedChecksum, 0x80);
    ASSERT_EQ(read.result.issues.size(), 4u);
    EXPECT_EQ(read.result.issues[0].kind, JedecIssueKind::FuseAddress);
    EXPECT_EQ(read.result.issues[1].kind, JedecIssueKind::FuseAddress);
    EXPECT_EQ(read.result.issues[2].kind, JedecIssueKind::VectorAddress);
    EXPECT_EQ(read.result.issues[3].kind, JedecIssueKind::VectorAddress) << "V4 starts at 12, beyond 8";
    // By default the limit is held against a vector's start: V3 starts at character 8, which still
    // passes a limit of 8. V0 raises an issue because numbering begins at 1.
    EXPECT_EQ(read.vectors.Vector(3), "1111");
    EXPECT_EQ(read.vectors.Vector(2), "LLLL");

    // With End the whole vector must fit. V2 ends at 8 and stays; V3 would end at 12 and is
    // dropped, which sets a flag instead of adding an issue.
    style.vectorReach = VectorReach::End;
    style.vectorLimit = 8;
    const Read whole = ReadText("*V2 1111*V3 1111*", style);
    EXPECT_EQ(whole.vectors.Vector(2), "1111");
    EXPECT_EQ(whole.vectors.Vector(3), "    ");
    EXPECT_TRUE(whole.result.vectorsBeyondLimit);
    EXPECT_TRUE(whole.result.issues.empty());
}

TEST(JedecReader, LinesOfIssuesVectorFileAndPlccWidth) {
    JedecReadStyle style;
    style.vectorFileMark = true;
    style.plccVectorsAsDip = true;
    Read read;
    VectorBuffer vectors(0, 200);
    const JedecReadResult result =
        ReadJedec("\x02head @DESIGN.CFG\r\n*QP44*\r\n\r\n*L9999 1*\r\nV1 11*", style, read.fuses, vectors);
    EXPECT_EQ(result.vectorFileName, "DESIGN.CFG");
    // QP44 would make the vectors 44 wide; the style stores them 40 wide.
    EXPECT_EQ(vectors.Width(), 40u);
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(result.issues[0].line, 4u);
}

}  // namespace
}  // namespace orvex::pld

namespace orvex::pld {
namespace {

TEST(JedecReader, DefaultFuseFieldFillsTheUnlistedFusesBelowQf) {
    JedecReadStyle style;
    style.defaultFuseField = true;
    FuseMap fuses(16);
    VectorBuffer vectors(4, 40);
    // Fuses 0-9 by QF, 2 and 3 listed as 0; 10 and beyond are past QF and stay 0.
    auto result = ReadJedec("\x02*QF10*F1*L2 00*\x03", style, fuses, vectors);
    for (std::size_t f = 0; f < 16; ++f)
        EXPECT_EQ(fuses.Get(f), f < 10 && f != 2 && f != 3) << f;
    // The sum includes the filled fuses, so the fill has to be done before the checksum is taken.
    EXPECT_EQ(result.computedChecksum, FuseChecksum(fuses, 16));

    // Without the style, F1 is ignored; F0 never fills.
    ReadJedec("\x02*QF10*F1*L2 00*\x03", {}, fuses, vectors);
    // The map still holds the ones of the read before, so this shows both that it was cleared and
    // that F1 did not fill it.
    EXPECT_FALSE(fuses.Get(0));
    ReadJedec("\x02*QF10*F0*\x03", style, fuses, vectors);
    EXPECT_FALSE(fuses.Get(0));
}

TEST(JedecReader, UnknownVectorLettersCanStandAsDontCare) {
    JedecReadStyle style;
    // Without this setting an unknown letter leaves its column blank, as the C does in the vector
    // field test above.
    style.unknownVectorAs = 'X';
    FuseMap fuses(8);
    VectorBuffer vectors(4, 40);
    ReadJedec("\x02*V1 1Q0-*\x03", style, fuses, vectors);
    EXPECT_EQ(vectors.Vector(1), "1X0 ");  // a letter stands as X, punctuation keeps its column blank
}

// A note that does not fall on a row start would never be written, and a gap in the rows would
// drop fuses from every file.
TEST(TervRows, RowsCoverTheMapAndEveryNoteHeadsOne) {
    for (LayoutId id : kAllLayouts) {
        const Layout& layout = LayoutOf(id);
        const TervRows* rows = TervRowsOf(id);
        if (layout.family == Family::Vx) {
            EXPECT_EQ(rows, nullptr);
            continue;
        }
        ASSERT_NE(rows, nullptr) << layout.code;
        EXPECT_EQ(rows->runs.front().width, layout.rowWidth) << layout.code;
        std::vector<FuseField> fields;
        AppendTervRows(fields, *rows, layout.fuseCount, FuseField{});
        std::vector<std::size_t> starts;
        std::size_t next = 0;
        for (const FuseField& field : fields) {
            // Equality rules out a gap and an overlap at once: each field must start on the fuse
            // after the last one of the field before.
            EXPECT_EQ(field.first, next) << layout.code;
            next = field.first + field.count;
            starts.push_back(field.first);
        }
        EXPECT_EQ(next, layout.fuseCount) << layout.code;
        if (layout.terv) {
            // The AND array has to end on a field boundary, or one field would mix product rows
            // with the fuses that follow them.
            const std::size_t andEnd = std::size_t{layout.terv->andRows} * layout.rowWidth;
            EXPECT_NE(std::find(starts.begin(), starts.end(), andEnd), starts.end()) << layout.code;
        }
        std::size_t previous = 0;
        const std::vector<SectionNote> notes = TervNotes(*rows);
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front().fuse, 0u) << layout.code;
        for (const SectionNote& note : notes) {
            EXPECT_NE(std::find(starts.begin(), starts.end(), note.fuse), starts.end())
                << layout.code << " " << note.text;
            EXPECT_TRUE(note.fuse == 0 || note.fuse > previous)
                << layout.code << " two notes at " << note.fuse;
            EXPECT_EQ(note.text.substr(0, 2), "N ");
            EXPECT_EQ(note.text.back(), '*');
            previous = note.fuse;
        }
    }
}

// The quantities header reads back as the device's pins, fuses and security, on one line only
// where the device's rows say so.
TEST(TervQuantities, ReadBackAsTheDevicesSizesOnOneLineOrAFieldALine) {
    for (LayoutId id : kAllLayouts) {
        const Layout& layout = LayoutOf(id);
        if (layout.family == Family::Vx) continue;
        for (bool secured : {false, true}) {
            SCOPED_TRACE(std::string(layout.code) + (secured ? " secured" : ""));
            const std::string header = TervQuantities(layout, secured);
            FuseMap fuses(layout.fuseCount);
            VectorBuffer vectors(layout.pinCount, 100);
            const JedecReadResult read = ReadJedec(std::string(1, kStx) + "\n" + header, {}, fuses, vectors);
            EXPECT_EQ(read.qp, layout.pinCount);
            EXPECT_EQ(read.qf, layout.fuseCount);
            EXPECT_EQ(read.secured, secured);
            EXPECT_EQ(read.defaultFuse, false);
            const auto lines = static_cast<std::size_t>(std::count(header.begin(), header.end(), '\n'));
            // Spread out, QP, QF, F0 and the closing star take a line each, which makes four, and
            // G1 adds the fifth.
            EXPECT_EQ(lines, TervRowsOf(id)->quantitiesOnOneLine ? 1u : (secured ? 5u : 4u));
        }
    }
    EXPECT_EQ(TervQuantities(LayoutOf(LayoutId::Terv24Nk12), true), "*QP24 *QF4088 *F0 *G1 *\n");
    EXPECT_EQ(TervQuantities(LayoutOf(LayoutId::Terv14Mx6), false), "*QP20\n*QF2696\n*F0\n*\n");
}

// Whether a row can ever be true, by its first two inputs: a row that connects (0) both
// polarities of one of them is always false.
bool CanBeTrue(const FuseMap& fuses, std::size_t start) {
    // An open fuse is 1, so a pair is harmless if either of its fuses is 1. The pattern 0011
    // connects both polarities of the first input and can never be true; 0110 can.
    const bool firstInputOpen = fuses.Get(start) || fuses.Get(start + 1);
    const bool secondInputOpen = fuses.Get(start + 2) || fuses.Get(start + 3);
    return firstInputOpen && secondInputOpen;
}

TEST(IdleRows, ARowThatIsAlwaysFalseBecomesTheEmptyTermAndNothingElseChanges) {
    std::mt19937 random(29);
    for (LayoutId id : kAllLayouts) {
        const Layout& layout = LayoutOf(id);
        SCOPED_TRACE(std::string(layout.code));
        FuseMap before(layout.fuseCount);
        for (std::size_t f = 0; f < layout.fuseCount; ++f)
            before.Set(f, random() % 2 != 0);
        // A layout without this part gets an empty range, and then the whole map must come through
        // unchanged.
        const std::size_t andEnd = layout.terv ? std::size_t{layout.terv->andRows} * layout.rowWidth : 0;
        // Every pattern of the first four fuses, row after row.
        for (std::size_t start = 0, k = 0; start < andEnd; start += layout.rowWidth, ++k) {
            // The low four bits of the row number become the first four fuses, so 16 rows in turn
            // show all patterns: nine that can be true and seven that cannot.
            for (std::size_t b = 0; b < 4; ++b)
                before.Set(start + b, ((k >> b) & 1) != 0);
        }
        FuseMap after = before;
        NormaliseIdleRows(layout, after);
        for (std::size_t start = 0; start < andEnd; start += layout.rowWidth) {
            for (std::size_t f = start; f < start + layout.rowWidth; ++f) {
                // The empty term is 0 in the first four fuses and 1 in the rest of the row. A row
                // that can be true keeps its own fuses.
                const bool expected = CanBeTrue(before, start) ? before.Get(f) : f >= start + 4;
                ASSERT_EQ(after.Get(f), expected) << "row at " << start << ", fuse " << f;
            }
        }
        for (std::size_t f = andEnd; f < layout.fuseCount; ++f)
            ASSERT_EQ(after.Get(f), before.Get(f)) << "fuse " << f << " lies outside the AND array";
    }
}

// The compiled files' fields cover the map once, one a row of the AND array, and a device listed
// with spacers of its own takes those in place of its rows' blanks.
TEST(TervNotedFields, CoverTheMapOnceAndTakeAProgramsOwnSpacers) {
    static constexpr std::array<FuseSpacer, 1> kEveryFuse{{{0, 99999, 1, 0, "."}}};
    static constexpr std::array<OwnSpacers, 1> kOwn{{{LayoutId::Terv26Mx12, kEveryFuse}}};
    const CompiledTervStyle style{kOwn, {"N OE*", "N PRESET*"}};
    for (LayoutId id : kAllLayouts) {
        const Layout& layout = LayoutOf(id);
        SCOPED_TRACE(std::string(layout.code));
        const std::vector<FuseField> fields = TervNotedFields(layout, style);
        if (!layout.terv) {
            EXPECT_TRUE(fields.empty());
            continue;
        }
        std::size_t next = 0;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            EXPECT_EQ(fields[k].first, next);
            if (k < layout.terv->andRows) {
                EXPECT_EQ(fields[k].count, layout.rowWidth);
            }
            next += fields[k].count;
            const std::span<const FuseSpacer> expected = id == LayoutId::Terv26Mx12
                                                             ? std::span<const FuseSpacer>(kEveryFuse)
                                                             : TervRowsOf(id)->spacers;
            // Compares addresses, not contents: a field refers to the spacer array it was given,
            // so that array must outlive the fields.
            EXPECT_EQ(fields[k].spacers.data(), expected.data());
        }
        EXPECT_EQ(next, layout.fuseCount);
        EXPECT_GT(fields.size(), layout.terv->andRows) << "closing fields follow the AND array";
    }
    const std::vector<FuseField> mx6 = TervNotedFields(LayoutOf(LayoutId::Terv26Mx6), style);
    const auto oe = std::find_if(mx6.begin(), mx6.end(), [](const FuseField& f) { return f.first == 2816; });
    ASSERT_NE(oe, mx6.end());
    EXPECT_EQ(oe->notes, (std::vector<std::string>{" ", "N OE*"}));
}

}  // namespace
}  // namespace orvex::pld
