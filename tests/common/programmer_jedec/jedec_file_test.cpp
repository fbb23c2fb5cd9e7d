// The programmers' JEDEC files: every device's map and vectors survive a save and a read, the texts
// carry the fields and rows of each layout, and the reader's limits keep a damaged file in bounds.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/programmer_jedec/programmer_jedec.h"
#include "pld/fuse_map.h"
#include "pld/vectors.h"

namespace orvex::programmer_jedec {
namespace {

// Saves fuse maps and test vectors as JEDEC text through WriteProgrammerJedec and reads them back
// through ReadProgrammerJedec. The helpers build the inputs: RandomMap and RandomVectors draw from
// a generator that the caller keeps, Input fills the header data, and Frame wraps hand-written
// fields for texts that the writer would not give. Lines and Bits cut texts and maps into pieces
// that can be compared. The writer takes its map by mutable reference and may fill rows in it, so
// tests that care keep a copy from before the save. The reader changes the map and vectors it is
// given, so several tests fill these with old data first.
struct DeviceCase {
    const char* code;
    // The number of fuses: RandomMap sets fuses 0 to qf - 1, and the checksum is taken over the
    // same range.
    int qf;
    // The pin count, which is also the width in characters of one test vector. It sets apart the
    // two 5420 rows, which share their code and QF.
    int qp;
};

// Every code the programmer reads and writes, with the QF and QP of its files.
constexpr DeviceCase kDevices[] = {
    {"5312", 14088, 24},   {"14MX6", 2696, 20}, {"461", 1842, 20},      {"561", 2378, 20},
    {"463", 2178, 24},     {"563", 2714, 24},   {"26MX12", 5828, 24},   {"26MX12L", 5873, 24},
    {"24NK12", 4088, 24},  {"5420", 22103, 44}, {"5420", 22103, 40},    {"5416", 8488, 28},
    {"26W12BL", 5828, 24}, {"26MX6", 3289, 24}, {"26W12BL+", 5958, 24},
};

// Fuses from qf upward keep the value the constructor gave them. A comparison of whole maps after
// a read therefore also shows that the reader put nothing beyond QF.
pld::FuseMap RandomMap(int qf, std::mt19937& random) {
    pld::FuseMap fuses(kProgrammerBufferSize);
    for (int f = 0; f < qf; ++f)
        fuses.Set(static_cast<std::size_t>(f), random() % 2 == 1);
    return fuses;
}

// Draws one letter per pin, so each vector is exactly qp characters wide. A vector that Append
// refuses is reported here, which keeps a short buffer from passing unseen into the comparison
// after the read.
pld::VectorBuffer RandomVectors(int qp, int count, std::mt19937& random) {
    constexpr std::string_view kLetters = "01BCFHKLNPXZ";
    pld::VectorBuffer vectors(static_cast<std::size_t>(qp), kProgrammerBufferSize);
    for (int n = 0; n < count; ++n) {
        std::string vector;
        for (int i = 0; i < qp; ++i)
            vector.push_back(kLetters[random() % kLetters.size()]);
        EXPECT_TRUE(vectors.Append(vector));
    }
    return vectors;
}

// QP goes before QF here, while DeviceCase lists QF first; both are ints, so the compiler would
// not notice a swap. Name, date and time are constants, so that two saves of one map can be
// compared as whole texts.
ListingInput Input(const DeviceCase& device, bool secure = false) {
    return {"TEST.JED", device.code, device.qp, device.qf, secure, "Tue 12-29-2026", "10:05:07"};
}

// Splits at CR LF pairs and keeps empty lines: "a\r\n\r\nb" gives "a", "" and "b". Tests index
// into the result, so a dropped empty line would shift each later index.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length is checked before the next character is looked at, so a CR that ends the text
        // is kept as an ordinary character.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            // Steps over the LF of the pair. Otherwise the next round would report it as a line
            // end without CR.
            ++i;
        } else {
            EXPECT_NE(text[i], '\n') << "a line end without CR at " << i;
            line.push_back(text[i]);
        }
    }
    // Text after the last CR LF still counts as a line, but a text that ends in CR LF gets no
    // extra empty line. The tail comparison, which counts from the end, relies on this.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Lowest fuse first and without spaces. Layouts that group their fuses get the gaps from the
// caller, as in the cell rows of the VX texts, which join two calls of 4 fuses each.
std::string Bits(const pld::FuseMap& fuses, std::size_t first, std::size_t count) {
    std::string bits;
    for (std::size_t f = first; f < first + count; ++f)
        bits.push_back(fuses.Get(f) ? '1' : '0');
    return bits;
}

TEST(ProgrammerJedec, EveryDeviceSurvivesSaveAndRead) {
    // The constant seed gives the same maps in each run, so a failure can be repeated. One
    // generator serves the whole loop, so adding or moving a device changes the data of those
    // after it.
    std::mt19937 random(20261229);
    for (const DeviceCase& device : kDevices) {
        SCOPED_TRACE(std::string(device.code) + " QP " + std::to_string(device.qp));
        for (bool secure : {false, true}) {
            auto fuses = RandomMap(device.qf, random);
            const auto vectors = RandomVectors(device.qp, 30, random);
            // Copied before the save because the writer may change the map it is given; the later
            // comparisons need the map as it was.
            const auto saved = fuses;
            const Listing listing =
                WriteProgrammerJedec(Input(device, secure), ListingTarget::File, fuses, vectors);
            EXPECT_EQ(fuses, saved) << "a map with no idle row is written as it is";
            const std::uint16_t expected = pld::FuseChecksum(saved, static_cast<std::size_t>(device.qf));
            EXPECT_EQ(listing.checksum, expected);

            // Read over a larger map of 1s and wider vectors: nothing of them may survive.
            pld::FuseMap read(kProgrammerBufferSize);
            read.Fill(true);
            // The buffer starts at 44 characters, the widest QP in the table. The QP field of the
            // file has to bring the width back to the device's own, for example 20, or the vectors
            // would not compare equal.
            pld::VectorBuffer readVectors(44, kProgrammerBufferSize);
            ASSERT_TRUE(readVectors.Append(std::string(44, 'H')));
            const JedecFileRead result = ReadProgrammerJedec(listing.text, 44, read, readVectors);
            EXPECT_EQ(result.outcome, JedecReadOutcome::Read);
            EXPECT_EQ(read, saved);
            EXPECT_EQ(readVectors, vectors);
            EXPECT_EQ(result.readChecksum, pld::HexWord(expected));
            EXPECT_EQ(result.computedChecksum, pld::HexWord(expected));
            EXPECT_EQ(result.qf, device.qf);
            EXPECT_EQ(result.qp, device.qp);
            EXPECT_EQ(result.autoSecure, secure);
            // Vectors are numbered from 1, so the 30 vectors written above run from 1 to 30.
            EXPECT_EQ(result.beginVector, 1);
            EXPECT_EQ(result.endVector, 30);

            // Read, save, read gives the same text but for nothing.
            auto again = read;
            const Listing second =
                WriteProgrammerJedec(Input(device, secure), ListingTarget::File, again, readVectors);
            EXPECT_EQ(second.text, listing.text);
        }
    }
}

// Rows that the compiler leaves idle ("0000" then 1s) are kept; a row of 0s only is left out, and
// the TERV26MX12L writer fills it as the compiler does.
TEST(ProgrammerJedec, IdleAndEmptyRows) {
    for (const char* code : {"26MX12", "26MX12L", "24NK12", "14MX6"}) {
        SCOPED_TRACE(code);
        // The result is dereferenced without a test for the end, so a code added to the loop must
        // also stand in kDevices.
        const DeviceCase device =
            *std::find_if(std::begin(kDevices), std::end(kDevices),
                          [&](const DeviceCase& d) { return std::string(d.code) == code; });
        // An array row has 36 fuses on the 20-pin device and 44 on the 24-pin ones. It gives the
        // addresses below: row 3 starts at fuse 108 or 132, row 1 at 36 or 44.
        const std::size_t row = device.qp == 20 ? 36 : 44;
        pld::FuseMap fuses(kProgrammerBufferSize);
        // The first 4 fuses of row 3 stay 0 and the rest become 1. With rows of 44 this sets fuses
        // 136 to 175 and leaves 132 to 135 at 0.
        fuses.Fill(row * 3 + 4, row - 4, true);  // row 3 idle, rows 1, 2 empty
        const pld::VectorBuffer none(static_cast<std::size_t>(device.qp), kProgrammerBufferSize);
        auto written = fuses;
        const Listing listing = WriteProgrammerJedec(Input(device), ListingTarget::File, written, none);
        // Addresses are padded to four digits, so 132 is searched for as "L0132 ". The space at
        // the end keeps the match to a whole address.
        const std::string idleRow =
            "L" + std::string(row * 3 < 1000 ? "0" : "") + std::to_string(row * 3) + " ";
        EXPECT_NE(listing.text.find(idleRow), std::string::npos);
        const std::string emptyRow = "L00" + std::to_string(row) + " ";
        // The comparison goes through std::string because == on two const char* would compare the
        // pointers.
        if (std::string(code) == "26MX12L") {
            EXPECT_NE(listing.text.find(emptyRow), std::string::npos);
            // The writer has changed the map itself, not just the text: row 1 was all 0s and is
            // now 4 zeros followed by 40 ones.
            EXPECT_EQ(Bits(written, row, row), "0000" + std::string(row - 4, '1'));
        } else {
            EXPECT_EQ(listing.text.find(emptyRow), std::string::npos) << "an empty row is left out";
            EXPECT_EQ(written, fuses);
        }
        pld::FuseMap read(kProgrammerBufferSize);
        pld::VectorBuffer vectors(24, kProgrammerBufferSize);
        const auto result = ReadProgrammerJedec(listing.text, device.qp, read, vectors);
        // Compared with the map after the save. For the 26MX12L the rows that the writer filled
        // are in the text, so the map from before the save would differ.
        EXPECT_EQ(read, written);
        EXPECT_EQ(result.readChecksum, result.computedChecksum);
        EXPECT_EQ(result.endVector, 0);
    }
}

TEST(ProgrammerJedec, TervTextsFollowTheLayout) {
    pld::FuseMap fuses(kProgrammerBufferSize);
    fuses.Fill(0, 2696, true);
    const pld::VectorBuffer none(20, kProgrammerBufferSize);
    const auto lines =
        Lines(WriteProgrammerJedec(Input({"14MX6", 2696, 20}, true), ListingTarget::File, fuses, none).text);
    // Nine groups of four make the 36 fuses of one row. The space after the last group belongs to
    // the layout and stands before the "*".
    const std::string row = "1111 1111 1111 1111 1111 1111 1111 1111 1111 ";
    const std::vector<std::string> head{"\x02",
                                        "File: TEST.JED    Device: TERV14MX6",
                                        "Date: Tue 12-29-2026    Time: 10:05:07",
                                        " ",
                                        "*QP20",
                                        "*QF2696",
                                        "*F0",
                                        "*G1*",
                                        "N Output Pin 19*",
                                        "L0000 " + row + "*",
                                        "L0036 " + row + "*"};
    // Stops the test before the iterator steps below could leave the vector. The tail has 9 lines
    // and the head 11, so this one check covers both.
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);
    // The last row is short because QF ends inside it: substr(0, 40) keeps eight groups of "1111
    // ", or 32 fuses, and 2664 + 32 = 2696. "\x03" is a literal of its own because a hex escape
    // takes in the hex digits that follow it.
    const std::vector<std::string> tail{" ",
                                        "N Sync Preset, Async Clear, Macrocell 19,18,...12*",
                                        "L2592 " + row + "*",
                                        "L2628 " + row + "*",
                                        "L2664 " + row.substr(0, 40) + "*",
                                        " ",
                                        "C" + pld::HexWord(pld::FuseChecksum(fuses, 2696)) + "*",
                                        "\x03"
                                        "0000",
                                        " "};
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);

    // Without date and time the header has no Date line.
    ListingInput undated = Input({"14MX6", 2696, 20});
    undated.date.clear();
    undated.time.clear();
    const auto plain = Lines(WriteProgrammerJedec(undated, ListingTarget::File, fuses, none).text);
    EXPECT_EQ(plain.at(1), "File: TEST.JED    Device: TERV14MX6");
    EXPECT_EQ(plain.at(2), " ");
    EXPECT_EQ(plain.at(3), "*QP20");

    pld::FuseMap mx12(kProgrammerBufferSize);
    mx12.Fill(0, 5873, true);
    const pld::VectorBuffer vectors(24, kProgrammerBufferSize);
    const auto text =
        WriteProgrammerJedec(Input({"26MX12L", 5873, 24}), ListingTarget::File, mx12, vectors).text;
    // The addresses show that the blocks join without a gap: the row at 5808 has 40 fuses, the bit
    // at 5848 is one, and the 24 from 5849 end at 5873, the QF. Unlike the 14MX6 header, this one
    // has QP, QF and F on one line.
    for (const char* expected :
         {"\r\n*QP24 *QF5873 *F0 *\r\nN Asynchronous Clear*\r\nL0000 1111 ",
          "*\r\n \r\nN Output Pin 23*\r\nL0044 ", "*\r\n \r\nN Output Pin 14*\r\nL5368 ",
          "*\r\n \r\nN Synchronous Preset, Macrocell 23,22,...14*\r\nL5764 ",
          "\r\nL5808 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 *\r\n \r\nN Zero Power Bit*\r\nL5848 "
          "1*",
          "\r\n \r\nN Signature Word*\r\nL5849 11111111 11111111 11111111*\r\n \r\nC"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }

    // Left empty on purpose: this layout writes rows of 0s in full, and the checksum of an empty
    // map is 0000.
    pld::FuseMap array(kProgrammerBufferSize);
    const auto logic =
        WriteProgrammerJedec(Input({"463", 2178, 24}), ListingTarget::File, array, vectors).text;
    // A row of the array has 54 fuses, so 32 rows end at 1728, where the output enables start. Ten
    // rows of 44 follow, the last at 2124, and the 10 polarity fuses from 2168 end at QF 2178.
    for (const char* expected :
         {"\r\n*QP24\r\n*QF2178\r\n*F0*\r\nN     AND array (32 P-Terms X 44 Input Lines)      OR "
          "array*\r\nL0000 ",
          "*\r\n \r\nN     Output Enables 14,15,...23*\r\nL1728 "
          "00000000000000000000000000000000000000000000*",
          "*\r\nL2124 ", "*\r\n \r\nN Polarity 23,22,...14*\r\nL2168 0000000000*\r\n \r\nC0000*"}) {
        EXPECT_NE(logic.find(expected), std::string::npos) << expected;
    }
    // The second row starts at 54 and shows how a row is split: 44 input fuses, a space, then 10
    // fuses for the OR array.
    EXPECT_NE(logic.find("\r\nL0054 " + std::string(44, '0') + " " + std::string(10, '0') + "*"),
              std::string::npos);
}

TEST(ProgrammerJedec, VxTextsFollowTheLayout) {
    std::mt19937 random(5312);
    auto fuses = RandomMap(14088, random);
    pld::VectorBuffer vectors = RandomVectors(24, 2, random);
    const auto file =
        Lines(WriteProgrammerJedec(Input({"5312", 14088, 24}), ListingTarget::File, fuses, vectors).text);
    // Guards the fixed indices below, which go up to 85.
    ASSERT_GT(file.size(), 90u);
    EXPECT_EQ(file[0],
              "\x02"
              "File: TEST.JED    Device: VX5312");
    EXPECT_EQ(file[3], "*QP24* QF14088 *");
    EXPECT_EQ(file[4], "N    AND/OR Array(Fuse Number 0 to 13439)*");
    EXPECT_EQ(file[5], "L0000");
    EXPECT_EQ(file[6], Bits(fuses, 0, 168));
    // The array takes 80 lines, file[6] to file[85], of 168 fuses each, which makes fuses 0 to
    // 13439. They form a single L field, so the "*" comes after the last row.
    EXPECT_EQ(file[85], Bits(fuses, 79 * 168, 168) + "*");
    const auto cell = std::find(file.begin(), file.end(),
                                "L13784    " + Bits(fuses, 13784, 4) + "    " + Bits(fuses, 13788, 4) + "*");
    EXPECT_NE(cell, file.end());
    EXPECT_NE(std::find(file.begin(), file.end(), "L14080    " + Bits(fuses, 14080, 8) + "*"), file.end());
    EXPECT_NE(std::find(file.begin(), file.end(), "V0002 " + std::string(vectors.Vector(2)) + "*"),
              file.end());

    // On paper the AND halves of the rows come first, the OR halves after "N OR ARRAY*", with the
    // same checksum as the file.
    const Listing paper =
        WriteProgrammerJedec(Input({"5312", 14088, 24}), ListingTarget::Printer, fuses, vectors);
    const auto printed = Lines(paper.text);
    const auto at = std::find(printed.begin(), printed.end(), "L0000");
    ASSERT_NE(at, printed.end());
    // Each row of 168 is cut into two halves of 84. The AND halves fill the lines at + 1 to at +
    // 80, and the OR halves at + 83 to at + 162, each half again starting 168 fuses after the one
    // before.
    EXPECT_EQ(*(at + 1), Bits(fuses, 0, 84));
    EXPECT_EQ(*(at + 80), Bits(fuses, 79 * 168, 84));
    EXPECT_EQ(*(at + 81), "N OR ARRAY*");
    EXPECT_EQ(*(at + 82), "");
    EXPECT_EQ(*(at + 83), Bits(fuses, 84, 84));
    EXPECT_EQ(*(at + 162), Bits(fuses, 79 * 168 + 84, 84));
    EXPECT_EQ(*(at + 163), "");
    EXPECT_EQ(*(at + 164), "N    PCLKA Product Term*");
    EXPECT_NE(std::find(printed.begin(), printed.end(), "N         Pin11   Pin23*"), printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(),
                        "L13800    " + Bits(fuses, 13800, 4) + "    " + Bits(fuses, 13804, 4) +
                            "*   N   Logic Control Cell L8, I/O Cell (I0 -> I2)*"),
              printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(),
                        "L14080    " + Bits(fuses, 14080, 8) + "*      N   Byte 8*"),
              printed.end());
    EXPECT_EQ(paper.checksum, pld::FuseChecksum(fuses, 14088));
    EXPECT_NE(paper.text.find("\r\nC" + pld::HexWord(paper.checksum) + "*\r\n"), std::string::npos);

    // The VX5420 tail runs to QF: nothing when QF ends before it.
    pld::FuseMap big = RandomMap(22103, random);
    const auto short5420 =
        WriteProgrammerJedec(Input({"5420", 22087, 40}), ListingTarget::File, big, vectors).text;
    // With QF at 22087, the very fuse where the tail starts, the field is still written but holds
    // no fuses. With QF 22103 it holds 16, as two rows of 8.
    EXPECT_NE(short5420.find("\r\nL22087 *\r\n"), std::string::npos);
    EXPECT_NE(short5420.find("*QP40* QF22087 *\r\nN    AND/OR Array(Fuse Number 0 to 21739)*\r\nL0000\r\n"),
              std::string::npos);
    const auto full5420 =
        WriteProgrammerJedec(Input({"5420", 22103, 44}), ListingTarget::File, big, vectors).text;
    EXPECT_NE(full5420.find("\r\nL22087 \r\n" + Bits(big, 22087, 8) + "\r\n" + Bits(big, 22095, 8) + "*\r\n"),
              std::string::npos);
}

// The "*" after the file name ends the header, so the first field passed in is read as a field and
// not as header text. Callers close each field with its own "*".
std::string Frame(const std::string& fields) {
    return "\x02\r\nFile: X.JED\r\n*" + fields +
           "\r\n\x03"
           "0000\r\n";
}

TEST(ProgrammerJedec, ReaderKeepsBadFieldsInBounds) {
    // The map and the vector buffer are used again by each read below, so the checks also depend
    // on a read clearing what the one before it left.
    pld::FuseMap fuses(kProgrammerBufferSize);
    pld::VectorBuffer vectors(24, kProgrammerBufferSize);

    // A QP the programmer cannot use leaves the width; QF beyond the map is ignored.
    auto read = ReadProgrammerJedec(Frame("QP0*QF40000*V0002 1100*V0001 0B1F0K*"), 6, fuses, vectors);
    EXPECT_FALSE(read.qp);
    EXPECT_FALSE(read.qf);
    EXPECT_EQ(vectors.Width(), 6u);
    EXPECT_EQ(vectors.Vector(1), "0B1F0K");
    EXPECT_EQ(vectors.Vector(2).substr(0, 4), "1100");
    EXPECT_EQ(read.endVector, 2) << "End is the highest vector stored, not the last one read";

    // 65560 is 65536 + 24, so cut to 16 bits it would look like a usable 24. QF 30001 is accepted
    // because its last fuse is number 30000, the highest that the map holds.
    read = ReadProgrammerJedec(Frame("QP65560*QP20*QF30001*"), 24, fuses, vectors);
    EXPECT_EQ(read.qp, 20);
    EXPECT_EQ(read.qf, 30001);

    // An L number beyond the map drops its fuses; L30000 stores the last fuse; a later 0 clears.
    read = ReadProgrammerJedec(Frame("L40000 1111*L30000 1*L0000 11*L0001 0*C0000*"), 24, fuses, vectors);
    EXPECT_TRUE(fuses.Get(30000));
    EXPECT_TRUE(fuses.Get(0));
    // The result gives the checksum as it stands in the file, even though the map now has fuses
    // set.
    EXPECT_EQ(read.readChecksum, "0000");

    // The vectors that fit stay; one beyond 30000 characters is reported.
    std::string many = "QP24*";
    // 1250 vectors of 24 characters fill the 30000 exactly, so number 1251 is the first that does
    // not fit. Odd numbers are all H and even ones all L, which shows that 1250 was not
    // overwritten. The numbers are not padded, so V1 must be read like V0001.
    for (int n = 1; n <= 1251; ++n)
        many += "V" + std::to_string(n) + " " + std::string(24, n % 2 ? 'H' : 'L') + "*";
    read = ReadProgrammerJedec(Frame(many), 24, fuses, vectors);
    EXPECT_EQ(read.outcome, JedecReadOutcome::TooManyVectors);
    EXPECT_EQ(read.endVector, 1250);
    EXPECT_EQ(vectors.Vector(1250), std::string(24, 'L'));
    // The text has no C field, and the result shows dashes instead of a number.
    EXPECT_EQ(read.readChecksum, "----");

    // The vector-file mark ends at its field's "*"; the field after it is read.
    read = ReadProgrammerJedec(Frame("N @COUNTER.VECTORS*QP20*"), 24, fuses, vectors);
    // The name in the file has 15 characters and the first 12 are kept. The characters cut off
    // must not be taken for the start of the next field, which the QP check shows.
    EXPECT_EQ(read.vectorFileName, "COUNTER.VECT");
    EXPECT_EQ(read.qp, 20);
    read = ReadProgrammerJedec(Frame("N @A.VEC*QP20*"), 24, fuses, vectors);
    EXPECT_EQ(read.vectorFileName, "A.VEC");
    // A reader that takes no vector-file mark reads "@" as text.
    read = ReadProgrammerJedec(Frame("N @A.VEC*QP20*"), 24, fuses, vectors, VectorFileField::Ignore);
    EXPECT_FALSE(read.vectorFileName);
    EXPECT_EQ(read.qp, 20);
}

// A fuse listed twice keeps the value listed last, and the computed checksum is that of the map the
// read leaves, checked against a sum over the expected fuses.
TEST(ProgrammerJedec, LaterFuseValuesWin) {
    struct Case {
        const char* fields;
        // The fuses that must be 1 after the read. They have to lie below 8, because the expected
        // text covers just the first 8 fuses.
        std::vector<std::size_t> ones;
    };
    const Case cases[] = {
        {"L0000 1111*L0001 0*", {0, 2, 3}},
        {"L0000 1111*L0000 0000*", {}},
        {"L0005 1*L0005 1*", {5}},  // a 1 listed twice counts once
        {"L0003 0*L0003 1*", {3}},
    };
    for (const Case& c : cases) {
        pld::FuseMap fuses(kProgrammerBufferSize);
        fuses.Fill(true);  // whatever the last file left
        pld::VectorBuffer vectors(24, kProgrammerBufferSize);
        const auto read = ReadProgrammerJedec(Frame(c.fields), 24, fuses, vectors);
        std::string expected(8, '0');
        unsigned sum = 0;
        for (std::size_t f : c.ones) {
            expected[f] = '1';
            // A fuse adds the value of its bit within its group of eight. For the first case,
            // fuses 0, 2 and 3 give 1 + 4 + 8 = 13, so the text must be "000D".
            sum += 1u << (f % 8);
        }
        EXPECT_EQ(Bits(fuses, 0, 8), expected) << c.fields;
        // The checksum over 8 fuses equals the one over the whole map, so the 1s filled in before
        // the read are gone from the rest.
        EXPECT_EQ(pld::FuseChecksum(fuses, 8), pld::FuseChecksum(fuses, fuses.Size())) << "nothing beyond";
        EXPECT_EQ(read.computedChecksum, pld::HexWord(static_cast<std::uint16_t>(sum))) << c.fields;
    }
}

// Writing a TERV file sets the output count the device parameters keep; other files leave it.
TEST(ProgrammerJedec, TervWriterGivesTheOutputCount) {
    const std::pair<DeviceCase, std::optional<int>> cases[] = {
        {{"14MX6", 2696, 20}, 7},
        {{"26MX12", 5828, 24}, 6},
        {{"26MX12L", 5873, 24}, 6},
        {{"24NK12", 4088, 24}, 8},
        {{"563", 2714, 24}, std::nullopt},
        {{"5312", 14088, 24}, std::nullopt},
        {{"26MX6", 3289, 24}, std::nullopt},
    };
    // The map and the vectors are empty, so the count cannot come from the fuses; it goes with the
    // device code. Codes that look alike can differ: 26MX12 gives 6, while 26MX6 gives none.
    for (const auto& [device, count] : cases) {
        pld::FuseMap fuses(kProgrammerBufferSize);
        const pld::VectorBuffer vectors(static_cast<std::size_t>(device.qp), kProgrammerBufferSize);
        EXPECT_EQ(WriteProgrammerJedec(Input(device), ListingTarget::File, fuses, vectors).outputCount, count)
            << device.code;
    }
}

}  // namespace
}  // namespace orvex::programmer_jedec
