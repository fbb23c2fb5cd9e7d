// HVN2's setup rules and JEDEC files: device defaults, value steps, start-up parameters, messages, and
// listings that read back to the same buffers with a checksum of their own fuses.
#include <gtest/gtest.h>

#include <random>

#include "hvn2/hvn2.h"
#include "hvn2/jedec.h"
#include "hvn2/setup.h"
#include "pld/device.h"

namespace orvex::hvn2 {
namespace {

TEST(Hvn2Setup, DeviceDefaults) {
    struct Case {
        std::string_view name;
        int pins, fuses;
        double vhh1, vccH;
        int stepWidth;
    };
    for (const Case& c :
         {Case{"TERV14MX6", 20, 2696, 12.0, 5.0, 20}, Case{"TERV26MX12B", 24, 5828, 14.75, 4.5, 24},
          Case{"TERV26MX12B+", 24, 5873, 14.75, 4.5, 24}, Case{"TERV24NK12B", 24, 4088, 14.75, 4.5, 24},
          Case{"VX5312", 24, 14088, 15.0, 5.0, 24}, Case{"VX5416", 28, 8488, 14.75, 5.0, 28},
          Case{"VX5420", 40, 22103, 14.75, 5.0, 40}}) {
        Hvn2Setup setup;
        // These two start away from their defaults to show that choosing a device puts both back,
        // to 5.0 V and 10, for each device in the list.
        setup.vccL = 3.0;
        setup.tpp = 40;
        ASSERT_TRUE(setup.ChooseDevice(c.name)) << c.name;
        EXPECT_EQ(setup.pins, c.pins) << c.name;
        EXPECT_EQ(setup.fuseCount, c.fuses) << c.name;
        EXPECT_DOUBLE_EQ(setup.vhh1, c.vhh1) << c.name;
        EXPECT_DOUBLE_EQ(setup.vccH, c.vccH) << c.name;
        EXPECT_DOUBLE_EQ(setup.vccL, 5.0);
        EXPECT_DOUBLE_EQ(setup.tpp, 10.0);
        EXPECT_EQ(setup.StepWidth(), c.stepWidth) << c.name;
    }
    Hvn2Setup setup;
    // An unknown name is refused and leaves the device that was set, here the default one.
    EXPECT_FALSE(setup.ChooseDevice("TERV461"));
    EXPECT_EQ(setup.deviceName, "TERV26MX12L");
}

TEST(Hvn2Setup, StepsStopAtTheirLimits) {
    Hvn2Setup setup;
    setup.vccL = 0.01;
    // 0.01 reaches 0 at the first step; the next two stay there and still return true, because the
    // result tells whether the number names a value that can be stepped, not whether the value
    // moved.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(StepSetupValue(setup, 61, false));
    EXPECT_DOUBLE_EQ(setup.vccL, 0.0);
    setup.vhh1 = 19.97;
    // 19.97 goes to 19.98 and 19.99 and then holds.
    for (int k = 0; k < 5; ++k)
        (void)StepSetupValue(setup, 63, true);
    EXPECT_NEAR(setup.vhh1, 19.99, 1e-9);
    EXPECT_EQ(setup.Millivolts().vhh1, 19990);
    setup.tpp = 2;
    for (int k = 0; k < 4; ++k)
        (void)StepSetupValue(setup, 66, false);
    EXPECT_DOUBLE_EQ(setup.tpp, 1.0);
    // Two hundred steps up and down land on the grid again.
    setup.vccH = 5.0;
    // 200 steps of 0.01 V take 5.00 to 7.00. Adding 0.01 over and over in a double can drift, so
    // the comparison is on whole millivolts, the unit the TAKTO command line uses.
    for (int k = 0; k < 200; ++k)
        (void)StepSetupValue(setup, 62, true);
    EXPECT_EQ(setup.Millivolts().vccHigh, 7000);
    EXPECT_FALSE(StepSetupValue(setup, 33, true));

    setup.beginVector = 1;
    setup.endVector = 3;
    setup.endVectorMax = 5;
    std::vector<int> begins;
    // With the end at 3 the begin goes to 2, 3 and then back to 1, so it cannot pass the end.
    for (int k = 0; k < 4; ++k) {
        (void)StepSetupValue(setup, 34, true);
        begins.push_back(setup.beginVector);
    }
    EXPECT_EQ(begins, (std::vector<int>{2, 3, 1, 2}));
    (void)StepSetupValue(setup, 35, true);
    (void)StepSetupValue(setup, 35, true);
    (void)StepSetupValue(setup, 35, true);
    EXPECT_EQ(setup.endVector, 5);
    // With begin and end both at 5 a step down would put the end below the begin; it goes to
    // endVectorMax instead, which is also 5 here.
    setup.beginVector = 5;
    (void)StepSetupValue(setup, 35, false);
    EXPECT_EQ(setup.endVector, 5);  // wraps to the file's count
}

TEST(Hvn2Start, ParametersMessagesAndNames) {
    EXPECT_FALSE(ParseStartParameters({"VX5312", "C:\\", "X.JED"}));
    auto p = ParseStartParameters({"vx5312", "C:\\WORK", "COUNTER.DSN", "COM1"});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->deviceName, "VX5312");
    // The JEDEC file is meant even when the design file is named: .DSN becomes .JED, and a name
    // without an extension gets .JED.
    EXPECT_EQ(p->jedecName, "COUNTER.JED");
    EXPECT_EQ(p->comPort, "COM1");
    EXPECT_EQ(ParseStartParameters({"a", "b", "COUNTER", "c"})->jedecName, "COUNTER.JED");

    EXPECT_EQ(NewFileName("TEST"), "TEST.JED");
    EXPECT_EQ(NewFileName("TEST.X"), "TEST.X");
    // 12 letters and .JED make 16 characters, the longest name accepted.
    EXPECT_EQ(NewFileName("ABCDEFGHIJKL"), "ABCDEFGHIJKL.JED");
    EXPECT_FALSE(NewFileName("ABCDEFGHIJKLM"));  // 17 characters with its extension
    EXPECT_FALSE(NewFileName(" "));
    EXPECT_FALSE(NewFileName(""));

    // The digits start at index 15 in the first text and at 16 in the second; both give the ten
    // digits without the character beside them.
    EXPECT_EQ(ShownSerial("ABCDEFGHIJKLMNO0123456789X"), "0123456789");
    EXPECT_EQ(ShownSerial("HVN-2 PROGRAMMR 0012345678"), "0012345678");

    Hvn2Setup setup;
    JedecState state;
    // The dashes mean that no C field was read. They count as different from the computed sum,
    // which adds the two checksum lines to the four of message 1.
    state.readChecksum = "----";
    state.computedChecksum = "1234";
    auto lines = MessageLines("1", setup, state);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], "Maximum number of test vectors = 1250");
    EXPECT_EQ(lines[5], "           Read checksum = ----");
    state.readChecksum = "1234";
    EXPECT_EQ(MessageLines("1", setup, state).size(), 4u);
    EXPECT_EQ(MessageLines("Dos exec error #2", setup, state),
              (std::vector<std::string>{"Dos exec error #2"}));
}

// Frames the fields as a JEDEC file: start byte, fields, end byte and a transmission checksum of
// 0000, which the standard allows for one not calculated. The literal is split after \x03 because
// a hex escape takes in all the hex digits that follow it.
std::string Text(const std::string& body) {
    return "\x02" + body +
           "\x03"
           "0000";
}

TEST(Hvn2Jedec, ReadSetsTheBuffersAndClearsStaleFuses) {
    Hvn2Setup setup;
    setup.ChooseDevice("TERV26MX12L");
    Hvn2Buffers buffers;
    std::fill(buffers.fuses.begin(), buffers.fuses.end(), 1);  // a bigger map read before
    JedecState state;
    const auto outcome = ReadHvn2Jedec(
        Text("*QP20*QF2696*L0000 0101*L0012 1*V0001 01HL0101HLXXXXXXXXNX*V0002 11HH0101HLXXXXXXXXNX*C000F*"),
        setup, buffers, state);
    // The C field says 000F while the fuses sum to 001A, and the file still counts as read;
    // comparing the two is left to ChecksumsDiffer.
    EXPECT_EQ(outcome, ReadOutcome::Read);
    EXPECT_EQ(setup.pins, 20);
    EXPECT_EQ(setup.fuseCount, 2696);
    EXPECT_EQ(setup.endVector, 2);
    EXPECT_EQ(state.readChecksum, "000F");
    // Fuses 1, 3 and 12 are set; 12 % 8 = 4 gives the weight 16, and 2 + 8 + 16 = 26 is 1A in hex.
    EXPECT_EQ(state.computedChecksum, "001A");  // weights 2, 8 and 16
    // Counted over the whole buffer, so ones left beyond fuse 2695 would show up too.
    EXPECT_EQ(std::count(buffers.fuses.begin(), buffers.fuses.end(), 1), 3);
    EXPECT_EQ(std::string(buffers.vectors.begin() + 20, buffers.vectors.begin() + 24), "11HH");

    // No C field: the read checksum stays "----" and differs.
    (void)ReadHvn2Jedec(Text("*QP20*QF2696*L0000 1*"), setup, buffers, state);
    EXPECT_EQ(state.readChecksum, "----");
    EXPECT_TRUE(state.ChecksumsDiffer());
    EXPECT_EQ(setup.endVector, 0);

    // More vectors than fit: those that fit stay.
    std::string many = "*QP24*QF5828";
    for (int n = 1; n <= 1251; ++n)
        many += "*V" + std::to_string(n) + " " + std::string(24, '1');
    EXPECT_EQ(ReadHvn2Jedec(Text(many + "*"), setup, buffers, state), ReadOutcome::TooManyVectors);
    EXPECT_EQ(setup.endVector, 1250);
}

TEST(Hvn2Jedec, PlccVectorsOfTheVx5420LoseTheirUnconnectedPins) {
    Hvn2Setup setup;
    setup.ChooseDevice("VX5420");
    Hvn2Buffers buffers;
    JedecState state;
    std::string plcc(44, 'X');
    for (int k = 1; k <= 44; ++k) {
        // The result is 0 for a pad with no DIP pin; that place keeps 'N'. The others get H for an
        // odd and L for an even DIP pin, so a pin moved by one place would show.
        const int dip = pld::PlccToDipPin(k);
        plcc[static_cast<std::size_t>(k - 1)] = 'N';
        if (dip != 0) plcc[static_cast<std::size_t>(k - 1)] = dip % 2 ? 'H' : 'L';
    }
    (void)ReadHvn2Jedec(Text("*QP44*QF22103*V0001 " + plcc + "*V0002 " + plcc + "*"), setup, buffers, state);
    EXPECT_EQ(setup.pins, 40);
    EXPECT_EQ(setup.endVector, 2);
    for (int v = 0; v < 2; ++v)
        for (int dip = 1; dip <= 40; ++dip)
            EXPECT_EQ(buffers.vectors[static_cast<std::size_t>(v * 40 + dip - 1)], dip % 2 ? 'H' : 'L')
                << dip;
    // Two vectors of 40 fill 0 to 79; a reader that kept 44 places would have run on into 80.
    EXPECT_EQ(buffers.vectors[80], ' ');
}

// For every device: a random map and a few vectors, written and read again, give the same buffers,
// and the C field is the sum of the fuses written, counted here on its own.
TEST(Hvn2Jedec, ListingsReadBackWithTheirOwnChecksum) {
    // A fixed seed, so that each run tests the same maps and a failure can be repeated.
    std::mt19937 random(7);
    for (const takto::DeviceDefaults& row : takto::Devices()) {
        Hvn2Setup setup;
        ASSERT_TRUE(setup.ChooseDevice(row.name));
        Hvn2Buffers buffers;
        std::uint32_t sum = 0;
        for (int f = 0; f < setup.fuseCount; ++f) {
            buffers.fuses[static_cast<std::size_t>(f)] = random() % 2;
            if (buffers.fuses[static_cast<std::size_t>(f)]) sum += 1u << (f % 8);
        }
        // Three vectors of the device's own width, without blanks; only the buffer says how many
        // there are, since endVector is left alone here.
        for (int k = 0; k < setup.pins * 3; ++k)
            buffers.vectors[static_cast<std::size_t>(k)] = "01HLXC"[random() % 6];
        JedecState state;
        state.secured = true;
        const std::string text = Hvn2JedecText("T.JED", setup, buffers, state);
        char expected[5];
        // The sum is cut to 16 bits: 22103 fuses at up to 255 for each eight can go far past FFFF.
        std::snprintf(expected, sizeof expected, "%04X", sum & 0xFFFF);
        EXPECT_EQ(state.computedChecksum, expected) << row.name;
        EXPECT_NE(text.find(std::string("C") + expected + "*"), std::string::npos) << row.name;

        Hvn2Setup again;
        again.ChooseDevice(row.name);
        Hvn2Buffers read;
        JedecState readState;
        EXPECT_EQ(ReadHvn2Jedec(text, again, read, readState), ReadOutcome::Read) << row.name;
        EXPECT_FALSE(readState.ChecksumsDiffer()) << row.name;
        EXPECT_TRUE(readState.secured);
        EXPECT_EQ(again.endVector, 3) << row.name;
        EXPECT_TRUE(std::equal(buffers.fuses.begin(), buffers.fuses.end(), read.fuses.begin())) << row.name;
        EXPECT_TRUE(
            std::equal(buffers.vectors.begin(), buffers.vectors.begin() + kVectorChars, read.vectors.begin()))
            << row.name;
    }
}

TEST(Hvn2Jedec, NoVectorsNoVectorFields) {
    Hvn2Setup setup;
    Hvn2Buffers buffers;
    JedecState state;
    const std::string text = Hvn2JedecText("X.JED", setup, buffers, state);
    EXPECT_EQ(text.find("\nV0"), std::string::npos);
    EXPECT_EQ(text.find("Date:"), std::string::npos) << "HVN2's listings carry no date line";
    EXPECT_NE(text.find("File: X.JED"), std::string::npos);
}

// A fuse listed 1 and later 0 is 0, under the checksum of what the buffer holds.
TEST(Hvn2Jedec, TheLastValueOfAFuseStands) {
    Hvn2Setup setup;
    setup.ChooseDevice("TERV26MX12L");
    Hvn2Buffers buffers;
    JedecState state;
    (void)ReadHvn2Jedec(Text("*QF5873*L0000 1111*N @NAME.VEC*L0002 0*C000B*"), setup, buffers, state);
    // The length is given because the text holds a 0 byte, at which the string would otherwise end
    // after two characters.
    EXPECT_EQ(std::string(buffers.fuses.begin(), buffers.fuses.begin() + 4), std::string("\1\1\0\1", 4));
    EXPECT_EQ(std::count(buffers.fuses.begin(), buffers.fuses.end(), 1), 3);
    EXPECT_EQ(state.computedChecksum, "000B");  // weights 1, 2 and 8
    EXPECT_FALSE(state.ChecksumsDiffer());
}

}  // namespace
}  // namespace orvex::hvn2
