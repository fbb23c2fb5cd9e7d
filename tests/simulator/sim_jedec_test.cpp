// The Simulate operation's JEDEC files: what it accepts, what it refuses, and what Append writes.
#include <gtest/gtest.h>

#include <random>

#include "pld/device.h"
#include "pld/jedec_reader.h"
#include "simulator/engine/sim_jedec.h"
#include "support/support.h"

namespace orvex::simulator {
namespace {

// Fuse maps and test vectors are turned into JEDEC text by SimJedecText and parsed back by
// ReadSimJedec into a SimBuffers, which is compared with what went in. SimJedecText may change the
// fuse map it is given, so comparisons use the map as it stands after writing. Hand-written texts
// then cover refusals, missing fields and address limits. The last test goes through files in a
// scratch directory, including the backup made when a file is replaced.
constexpr const char* kDevices[] = {"TERV14MX6",   "TERV26MX6",    "TERV24NK12", "TERV26MX12",
                                    "TERV26MX12L", "TERV26W12BL+", "TERV461",    "TERV563",
                                    "VX5312",      "VX5416",       "VX5420"};

TEST(SimJedec, AppendReadsBackForEveryDevice) {
    // A fixed seed gives the same fuses and vectors on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const char* device : kDevices) {
        for (const bool secured : {false, true}) {
            SCOPED_TRACE(std::string(device) + (secured ? " secured" : ""));
            const pld::Layout& layout = pld::LayoutOf(*pld::FindDevice(device));
            pld::FuseMap fuses(kFuseMapSize);
            // Only the device's own fuses are set, although the map is larger: the whole maps are
            // compared later, and the text holds nothing beyond the device's count.
            for (std::size_t f = 0; f < layout.fuseCount; ++f)
                fuses.Set(f, random() % 3 == 0);
            pld::VectorBuffer vectors(layout.pinCount, kVectorBufferSize);
            for (int n = 0; n < 7; ++n) {
                // The template marks with N the pins that carry no signal; those stay, and the
                // other places get random states.
                std::string v = pld::VectorTemplate(layout);
                for (char& c : v)
                    c = c == 'N' ? 'N' : "01CHLPXZ"[random() % 8];
                ASSERT_TRUE(vectors.Append(v));
            }
            // The writer works on this copy, so the original remains for the VX comparison below.
            pld::FuseMap written = fuses;
            const std::string text =
                SimJedecText(device, {"D.JED", "D.CFG", false}, written, vectors, secured);
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(text.rfind("\x02JEDEC PLD file D.JED\r\n", 0), 0U);
            EXPECT_NE(text.find("               @D.CFG\r\n"), std::string::npos);
            SimBuffers read;
            ASSERT_EQ(ReadSimJedec(text, device, read).outcome, JedecOutcome::Read);
            EXPECT_EQ(read.fuses, written);
            EXPECT_EQ(read.vectors, vectors);
            // The checksum must match the map after writing; taken from the original it could
            // differ wherever an idle row was rewritten.
            EXPECT_EQ(read.checksumText, pld::HexWord(pld::FuseChecksum(written, layout.fuseCount)));
            EXPECT_EQ(read.secured, secured) << "G1 as set";
            if (layout.family == pld::Family::Vx) {
                EXPECT_EQ(written, fuses) << "VX maps are written as they are";
            }
        }
    }
}

TEST(SimJedec, IdleTervRowsBecomeTheEmptyTerm) {
    const pld::Layout& layout = pld::LayoutOf(*pld::FindDevice("TERV26MX12"));
    pld::FuseMap fuses(kFuseMapSize);
    // Rows are 44 fuses long, so row 3 covers fuses 132 to 175 and this one is fuse 133. After
    // writing it is clear, while 136 and the row's last fuse, 175, are set.
    fuses.Set(44 * 3 + 1, true);  // one polarity of an input only: the row is idle
    (void)SimJedecText("TERV26MX12", {"D.JED", "D.CFG"}, fuses, pld::VectorBuffer(24, 100), false);
    EXPECT_FALSE(fuses.Get(44 * 3 + 1));
    EXPECT_TRUE(fuses.Get(44 * 3 + 4));
    EXPECT_TRUE(fuses.Get(44 * 4 - 1));
    (void)layout;
}

TEST(SimJedec, PlccVectorsOfTheVx5420) {
    pld::VectorBuffer vectors(40, kVectorBufferSize);
    std::string dip(40, '0');
    for (int pin = 1; pin <= 40; ++pin)
        dip[static_cast<std::size_t>(pin - 1)] = pin == 20 || pin == 40 ? 'N' : "01HL"[pin % 4];
    ASSERT_TRUE(vectors.Append(dip));
    ASSERT_TRUE(vectors.Append(dip));
    pld::FuseMap fuses(kFuseMapSize);
    const std::string text = SimJedecText("VX5420", {"D.JED", "D.CFG", true}, fuses, vectors, false);
    EXPECT_NE(text.find("*QP44* QF22103*"), std::string::npos);
    const std::size_t v1 = text.find("V0001 ");
    ASSERT_NE(v1, std::string::npos);
    // "V0001 " is six characters long, so the 44 states begin right after it.
    const std::string plcc = text.substr(v1 + 6, 44);
    for (int position = 1; position <= 44; ++position) {
        // Six positions hold N: the two N pins of the 40-pin vector, and the four places left over
        // when 40 pins go into 44 positions.
        const bool n = position == 1 || position == 17 || position == 22 || position == 23 ||
                       position == 39 || position == 44;
        EXPECT_EQ(plcc[static_cast<std::size_t>(position - 1)] == 'N', n) << position;
    }
    SimBuffers read;
    ASSERT_EQ(ReadSimJedec(text, "VX5420", read).outcome, JedecOutcome::Read);
    EXPECT_EQ(read.vectors.Count(), 2U) << "no extra vector";
    // The loop above checks only where N stands; this comparison covers the states, since reading
    // must undo the reordering exactly.
    EXPECT_EQ(read.vectors.Vector(2), dip) << "pins in their places";
}

TEST(SimJedec, RefusesAnotherDevicesFileAndTakesMissingQuantities) {
    const std::string body = "L0000 1111*V0001 01XXXXXXXXXNXXXXXXXXXXXN*C000F*\x03";
    SimBuffers buffers;
    // Fuse 9 is a marker that the body never sets: it must survive each refusal and be gone after
    // the accepted read.
    buffers.fuses.Set(9, true);
    // Each header gives just one quantity, so a single wrong pin or fuse count is enough for a
    // refusal.
    for (const char* head : {"*QP20", "*QF2194", "*QP28"}) {
        SCOPED_TRACE(head);
        SimBuffers before = buffers;
        const std::string text = "\x02 header" + std::string(head) + "*" + body;
        EXPECT_EQ(ReadSimJedec(text, "TERV26MX12", buffers).outcome, JedecOutcome::WrongDevice);
        EXPECT_EQ(buffers.fuses, before.fuses) << "nothing changes";
    }
    ASSERT_EQ(ReadSimJedec("\x02 header*" + body, "TERV26MX12", buffers).outcome, JedecOutcome::Read);
    EXPECT_EQ(buffers.vectors.Width(), 24U) << "the device's QP";
    EXPECT_EQ(buffers.vectors.Count(), 1U);
    EXPECT_FALSE(buffers.fuses.Get(9)) << "buffers are cleared first";
    EXPECT_EQ(buffers.checksumText, "000F");
}

TEST(SimJedec, AddressLimitsAndFields) {
    SimBuffers buffers;
    // Each limit is tried one past the end and then at the end: fuse 22501 then 22500, vector 1251
    // then 1250. Fuse 22500 is accepted although QF says 5828, so the limit is not the device's
    // fuse count.
    const SimJedecRead read = ReadSimJedec(
        "*QP24*QF5828*L22501 1*L22500 1*V1251 010101010101010101010101*V1250 "
        "111111111111111111111111111*C1234*C9999*G1*",
        "TERV26MX12", buffers);
    // An address out of range skips that field and adds a message, but the read as a whole still
    // succeeds.
    ASSERT_EQ(read.outcome, JedecOutcome::Read);
    ASSERT_EQ(read.errors.size(), 2U);
    EXPECT_EQ(read.errors[0], "ERROR! *L address not in range");
    EXPECT_EQ(read.errors[1], "ERROR! *V address not in range");
    EXPECT_TRUE(buffers.fuses.Get(22500));
    EXPECT_EQ(buffers.vectors.Vector(1250), std::string(24, '1')) << "at most QP characters";
    // Cells count from 0, so vector 1250 of 24 pins ends at cell 29999. A blank at 30000 shows
    // that the surplus characters were not stored behind it.
    EXPECT_EQ(buffers.vectors.At(30000), ' ');
    EXPECT_EQ(buffers.checksumText, "1234") << "only the first C field";
    EXPECT_TRUE(buffers.secured);

    // On a 28-pin part vector 1072 would end past the buffer: nothing of it is stored.
    SimBuffers vx;
    const SimJedecRead partial = ReadSimJedec(
        "*QP28*V1071 " + std::string(28, '1') + "*V1072 " + std::string(28, '0') + "*", "VX5416", vx);
    ASSERT_EQ(partial.outcome, JedecOutcome::Read);
    EXPECT_EQ(partial.errors, std::vector<std::string>{"ERROR! *V address not in range"});
    EXPECT_EQ(vx.vectors.Vector(1071), std::string(28, '1'));
    // Vector 1072 would take cells 29988 to 30015. Its first cell is still inside the buffer, yet
    // stays blank.
    EXPECT_EQ(vx.vectors.At(std::size_t{1071} * 28), ' ');
}

TEST(SimJedec, FilesAndAFailedWrite) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "work");
    auto files = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    ASSERT_TRUE(files);
    SimBuffers buffers;
    EXPECT_EQ(ReadSimJedecFile(*files, "D.JED", "VX5416", buffers).outcome, JedecOutcome::NotFound);
    pld::FuseMap fuses(kFuseMapSize);
    pld::VectorBuffer vectors(28, 100);
    std::string message;
    ASSERT_TRUE(WriteSimJedec(*files, "VX5416", {"D.JED", "D.CFG"}, fuses, vectors, false, message));
    const std::string first = test::ReadFile(dir / "work" / "d.jed");
    fuses.Set(5, true);
    ASSERT_TRUE(WriteSimJedec(*files, "VX5416", {"D.JED", "D.CFG"}, fuses, vectors, false, message));
    // Replacing the file keeps the previous one under the same name with the last letter of its
    // extension dropped.
    EXPECT_EQ(test::ReadFile(dir / "work" / "d.je"), first);
    ASSERT_EQ(ReadSimJedecFile(*files, "D.JED", "VX5416", buffers).outcome, JedecOutcome::Read);
    EXPECT_TRUE(buffers.fuses.Get(5));

    // The backup's place is taken by a directory that cannot go, whatever the rights: the write fails.
    std::filesystem::remove(dir / "work" / "d.je");
    std::filesystem::create_directories(dir / "work" / "d.je");
    // A file inside keeps the directory from being removed as an empty one.
    test::WriteFile(dir / "work" / "d.je" / "keep", "taken");
    fuses.Set(6, true);
    EXPECT_FALSE(WriteSimJedec(*files, "VX5416", {"D.JED", "D.CFG"}, fuses, vectors, false, message));
    EXPECT_EQ(message, "Error writing file \"D.JED\". Please make sure disk is not full.");
    // Reading again shows the second write's contents: fuse 5 is set and fuse 6 is not, so the
    // failed write did not cost the user the earlier file.
    ASSERT_EQ(ReadSimJedecFile(*files, "D.JED", "VX5416", buffers).outcome, JedecOutcome::Read);
    EXPECT_FALSE(buffers.fuses.Get(6)) << "the old file stays";
    EXPECT_TRUE(buffers.fuses.Get(5));
}

}  // namespace
}  // namespace orvex::simulator
