// The device's names across the hand-over, on the status bar, and the names derived at start-up.
#include <gtest/gtest.h>

#include "programmer/qvpgm/device_identity.h"

namespace orvex::programmer {
namespace {

// Feeds literal inputs to the functions that name devices and files and tidy the COM settings. A
// device is held as a bare code plus a variant flag. DecodeChainedDevice builds that pair from a
// name and number and EncodeDeviceNumber turns it back, so the tables check both directions. The
// tests share no state and can run in any order.
TEST(DeviceIndex, WholeCodesOnlyAtTheirListPositions) {
    struct Case {
        const char* code;
        int position;
    };
    // Positions count from 1, which leaves 0 to mean not listed. The whole code must match: "12"
    // is the tail of 5312 and 26W12BL+ merely extends a listed code, yet both give 0.
    for (auto [code, position] : std::initializer_list<Case>{{"5312", 1},
                                                             {"14MX6", 6},
                                                             {"461", 12},
                                                             {"561", 16},
                                                             {"463", 20},
                                                             {"563", 24},
                                                             {"26MX12", 28},
                                                             {"26MX12L", 35},
                                                             {"24NK12", 43},
                                                             {"5420", 50},
                                                             {"5416", 55},
                                                             {"26W12BL", 60},
                                                             {"12", 0},
                                                             {"26MX6", 0},
                                                             {"26W12BL+", 0},
                                                             {"", 0}})
        EXPECT_EQ(DeviceIndex(code), position) << code;
}

// The number can override the name and also decides the variant flag: TERV14MX6 with 6 becomes a
// 26MX12 variant, with 4 it stays a plain 14MX6. Handing back normalises instead of echoing, so
// the name's B is dropped and VX5420 with 9 returns with 2.
TEST(ChainedDevice, NameAndNumberDecodeAndHandBack) {
    struct Case {
        const char* name;
        int number;
        const char* code;
        bool variant;
        const char* backName;
        int backNumber;
    };
    for (const auto& c : std::initializer_list<Case>{
             {"TERV26MX12B", 6, "26MX12", true, "TERV26MX12", 6},
             {"TERV14MX6", 6, "26MX12", true, "TERV26MX12", 6},  // the number wins
             {"TERV14MX6", 4, "14MX6", false, "TERV14MX6", 4},
             {"TERV26MX12L", 18, "26MX12L", false, "TERV26MX12L", 18},
             {"TERV26MX12L", 7, "26MX12L", true, "TERV26MX12L", 7},
             {"TERV24NK12", 5, "24NK12", true, "TERV24NK12", 5},
             {"VX5312", 1, "5312", false, "VX5312", 1},
             {"VX5420", 9, "5420", false, "VX5420", 2},
             {"VX5416", 3, "5416", false, "VX5416", 3},
             {"TERV26W12BL", 8, "26W12BL", false, "TERV26W12BL", 8},
             {"TERV561", 11, "561", false, "TERV561", 11},  // logic arrays keep their number
             {"TERV26MX6", 12, "26MX6", false, "TERV26MX6", 12},
         }) {
        DeviceIdentity device = DecodeChainedDevice(c.name, c.number, false);
        EXPECT_EQ(device.code, c.code) << c.name;
        EXPECT_EQ(device.variant, c.variant) << c.name;
        // The incoming number goes along because some codes must return it unchanged: 561 arrives
        // with 11 and leaves with 11.
        auto back = EncodeDeviceNumber(device, c.number);
        EXPECT_EQ(back.name, c.backName) << c.name;
        EXPECT_EQ(back.number, c.backNumber) << c.name;
    }
}

TEST(ChainedDevice, PlainPartsReturnAsPlainParts) {
    for (const char* code : {"26MX12", "24NK12", "26MX12L"}) {
        DeviceIdentity plain{code, false};
        // With 0 there is no earlier number to lean on, so the encoder's own choice must tell
        // plain from variant. The table above returns the 26MX12 variant as TERV26MX12 without a
        // B, so there the number alone carries the flag.
        auto back = EncodeDeviceNumber(plain, 0);
        DeviceIdentity again = DecodeChainedDevice(back.name, back.number, false);
        EXPECT_EQ(again.code, code);
        EXPECT_FALSE(again.variant) << code;
        DeviceIdentity variant{code, true};
        auto backB = EncodeDeviceNumber(variant, 0);
        DeviceIdentity againB = DecodeChainedDevice(backB.name, backB.number, false);
        EXPECT_EQ(againB.code, code);
        EXPECT_TRUE(againB.variant) << code;
    }
}

TEST(DeviceNames, StatusBarTemplateAndJedecName) {
    EXPECT_EQ(DeviceDisplayName({"5312", false}), "VX5312");
    // The variant suffix depends on the code: 26MX12L swaps its L for B+, 24NK12 gains a B, and
    // 14MX6 shows no change.
    EXPECT_EQ(DeviceDisplayName({"26MX12L", true}), "TERV26MX12B+");
    EXPECT_EQ(DeviceDisplayName({"26MX12L", false}), "TERV26MX12L");
    EXPECT_EQ(DeviceDisplayName({"24NK12", true}), "TERV24NK12B");
    EXPECT_EQ(DeviceDisplayName({"14MX6", true}), "TERV14MX6");
    EXPECT_EQ(DesignTemplateFor({"26MX12L", true}), "ANEWX12P.DSN");
    EXPECT_EQ(DesignTemplateFor({"26MX12", false}), "ANEWX12.DSN");
    EXPECT_EQ(DesignTemplateFor({"5312", false}), "");
    EXPECT_EQ(JedecNameFor("COUNTER.DSN"), "COUNTER.JED");
    // The base name is cut to eight characters; in A.B.C below it ends at the first dot, not the
    // last.
    EXPECT_EQ(JedecNameFor("LONGDESIGNNAME"), "LONGDESI.JED");
    EXPECT_EQ(JedecNameFor("A.B.C"), "A.JED");
    EXPECT_EQ(StripDevicePrefix("VX5312"), "5312");
    EXPECT_EQ(StripDevicePrefix("TERV561"), "561");
    EXPECT_EQ(StripDevicePrefix("561"), "561");
}

TEST(ComSettings, WholeRatesAndKnownValuesOnly) {
    struct Case {
        const char* baud;
        const char* kept;
        int index;
    };
    // "1" begins both 110 and 1200, so a prefix search would accept it. An unknown rate must
    // become 4800 together with index 7, keeping text and index in step.
    for (auto [baud, kept, index] : std::initializer_list<Case>{{"110", "110", 1},
                                                                {"1200", "1200", 5},
                                                                {"9600", "9600", 8},
                                                                {"1", "4800", 7},
                                                                {"", "4800", 7}}) {
        auto s = NormaliseComSettings({"COM2", baud, "ODD", "2", "7"});
        EXPECT_EQ(s.baud, kept);
        EXPECT_EQ(s.baudIndex, index);
        EXPECT_EQ(s.port, "COM2");
        EXPECT_EQ(s.parity, "ODD");
    }
    // Each field falls back by itself: the valid 4800 does not save the other four from being
    // replaced by their defaults.
    auto s = NormaliseComSettings({"COM3", "4800", "MARK", "3", "9"});
    EXPECT_EQ(s.port, "COM1");
    EXPECT_EQ(s.parity, "NONE");
    EXPECT_EQ(s.stopBits, "1");
    EXPECT_EQ(s.dataSize, "8");
}

}  // namespace
}  // namespace orvex::programmer
