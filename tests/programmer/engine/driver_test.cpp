// The card driver against the card model and against its own laws: DAC counts, trims, latches of
// the shared register, read-back and the presence test.
#include "programmer/engine/hvn1_driver.h"

#include <gtest/gtest.h>

#include "hardware/hvn1_card.h"
#include "programmer/engine/parameters.h"

namespace orvex::programmer::engine {
namespace {

// Checks the engine's arithmetic first, voltages to DAC counts, and then the driver and PowerSteps
// on the card model, where a count or a latch must show up as volts on a pin. Later tests cover
// the presence check, delay conversions, the device parameter table, signature fuses and the
// calibration constant. Several numbers tie the tests together: the counts 172, 87, 72 and 56
// return when a whole set of operation voltages is applied.
TEST(DacLaws, ExactCounts) {
    Hvn1Settings settings;
    Hvn1Calibration none;
    EXPECT_EQ(Vpp1DacCount(15.4, settings, none), 172);
    EXPECT_EQ(Vpp2DacCount(10.0, settings, none), 87);
    EXPECT_EQ(VccDacCount(5.0), 72);
    EXPECT_EQ(VtDacCount(1.4), 56);
}

TEST(DacLaws, TrimFromFourteenVolts) {
    Hvn1Settings settings;
    // The trims act as a sign in the top bit and a size below it: 0x85 takes 5 counts off, 0x05
    // adds 5. They apply from 14.0 V upwards, so 13.99 V gives the untrimmed count.
    Hvn1Calibration trim{5000, 0x85, 0x05};
    Hvn1Calibration none;
    int plain14 = Vpp1DacCount(14.0, settings, none);
    EXPECT_EQ(Vpp1DacCount(14.0, settings, trim), plain14 - 5);
    EXPECT_EQ(Vpp1DacCount(13.99, settings, trim), Vpp1DacCount(13.99, settings, none));
    EXPECT_EQ(Vpp2DacCount(14.0, settings, trim), Vpp2DacCount(14.0, settings, none) + 5);
    EXPECT_EQ(Vpp2DacCount(13.99, settings, trim), Vpp2DacCount(13.99, settings, none));
}

TEST(DacLaws, LowVoltagesGiveZeroAndHighOnesKeepTheLowByte) {
    EXPECT_EQ(VccDacCount(0.7), 0);  // would wrap to 255
    EXPECT_EQ(VccDacCount(0.0), 0);
    Hvn1Settings settings;
    Hvn1Calibration none;
    // 40 V: [(45.1) x 8.8 - 8] = 389, whose low byte is 133.
    EXPECT_EQ(Vpp1DacCount(40.0, settings, none), 389 & 0xFF);
}

// Members are built in the order they are declared, so card and time must stand before the driver
// that is constructed from them.
struct CardFixture : ::testing::Test {
    hardware::Hvn1Card card;
    SkippedTime time;
    Hvn1Driver driver{card, time};
};

TEST_F(CardFixture, SharedRegisterDrivesAGroupOfPins) {
    driver.Reset();
    driver.SetVcc(5.0);
    driver.Latch(13, PinState::High);
    for (int pin : {13, 16, 19})
        EXPECT_GT(card.PinVolts(pin), 4.5) << pin;
    // Pins 13, 16 and 19 hang on the two top bits of register 15. Latch sets or clears both, while
    // Latch2 with Off clears 0x80 and leaves 0x40 standing.
    EXPECT_EQ(driver.Shadow(15) & 0xC0, 0xC0);
    driver.Latch2(16, PinState::Off);  // the enable bit only
    EXPECT_EQ(driver.Shadow(15) & 0xC0, 0x40);
    driver.Latch(16, PinState::Off);
    EXPECT_EQ(driver.Shadow(15) & 0xC0, 0x00);
}

TEST_F(CardFixture, OutOfListPinsAreIgnored) {
    driver.Reset();
    std::uint8_t before15 = driver.Shadow(15);
    driver.Release(40);
    driver.DriveLow(20);
    EXPECT_EQ(driver.Shadow(15), before15);
}

TEST_F(CardFixture, ReadBackFollowsPullAndDrive) {
    driver.Reset();
    driver.SetVt(1.4);
    driver.SelectPullUp(1);
    EXPECT_TRUE(driver.SensePin(33));  // undriven, pulled to +5 V
    driver.SelectPullUp(0);
    EXPECT_FALSE(driver.SensePin(33));
    // From here each drive opposes the selected pull, High against pull-down and Low against
    // pull-up, so the readings show that a latched pin wins over the resistor.
    driver.Latch(33, PinState::High);
    EXPECT_TRUE(driver.SensePin(33));
    driver.Latch(33, PinState::Low);
    driver.SelectPullUp(1);
    EXPECT_FALSE(driver.SensePin(33));
    EXPECT_TRUE(driver.SensePin(40));  // always Vcc
}

TEST_F(CardFixture, DacsReachTheCardAndSetOperationVoltagesUsesTheLaws) {
    driver.Reset();
    EXPECT_TRUE(driver.Present());
    DeviceParameters p = MakeDeviceParameters("26MX12L", false);
    PowerSteps power(driver, p);
    // Only Vcc and Vpp1 are passed in, yet all four DACs must end at their counts. The programming
    // voltage reaches pin 1, this device's vppPin, only with ApplyVpp.
    power.SetOperationVoltages(p.vccH, p.vpp1);
    EXPECT_EQ(driver.DacCount(Dac::Vpp1), 172);
    EXPECT_EQ(driver.DacCount(Dac::Vpp2), 87);
    EXPECT_EQ(driver.DacCount(Dac::Vcc), 72);
    EXPECT_EQ(driver.DacCount(Dac::Vt), 56);
    EXPECT_NEAR(card.Vpp1(), 15.4, 0.1);
    EXPECT_NEAR(card.Vcc(), 5.0, 0.1);
    power.ApplyVpp();
    EXPECT_GT(card.PinVolts(1), 15.0);
    power.RemoveVpp();
    EXPECT_LT(card.PinVolts(1), 0.1);
}

TEST_F(CardFixture, RampsEndAtTheirTargetAndFloor) {
    driver.Reset();
    DeviceParameters p = MakeDeviceParameters("14MX6", false);
    // Adding 0 V per step would never arrive at 15 V, so the ramp cannot use this value as it
    // stands.
    p.rampStep = 0.0;  // an edited step of 0 still ramps
    PowerSteps power(driver, p);
    power.SetOperationVoltages(p.vccH, p.vpp1);
    power.RampVppUp(2);
    EXPECT_EQ(driver.DacCount(Dac::Vpp2), driver.Vpp2Count(15.0));
    EXPECT_NEAR(card.PinVolts(4), 15.0, 0.15);
    power.RampVppDown(2);
    EXPECT_LT(card.PinVolts(4), 0.1);
}

TEST(NoCard, HostWithoutCardIsNotPresent) {
    // Stands for a bus with nothing on it: writes vanish and each read gives 0xFF, which must not
    // pass for a card.
    struct Floating : platform::IoPorts {
        void Out(std::uint16_t, std::uint8_t) override {}
        std::uint8_t In(std::uint16_t) override { return 0xFF; }
    } ports;
    SkippedTime time;
    Hvn1Driver driver(ports, time);
    driver.Reset();
    EXPECT_FALSE(driver.Present());
}

TEST(Timing, DelayConversions) {
    hardware::Hvn1Card card;
    SkippedTime time;
    Hvn1Driver driver(card, time);
    driver.Calibration().delayCalibration = 2500;
    // 10 ms x 2500 / 5000 = 5, where 5000 is the constant that an exact clock measures in the
    // Calibration test.
    EXPECT_EQ(driver.MsToDelay(10), 5);
    driver.Settings().looping = 6000;
    EXPECT_EQ(driver.ScaleLoops(15), 30);
}

TEST(Parameters, TableValues) {
    struct Row {
        const char* code;
        bool b;
        int qf, qp, layout, ground, vppPin;
        double vpp1, vpp2;
    };
    // The 20-pin rows use layout 1 with ground on pin 10; the larger ones, 28 and 44 pins
    // included, use layout 7 with ground on pin 12. The B variant lowers vpp1 of the 26MX12 from
    // 15.4 to 14.8 V and changes nothing else in its row.
    const Row rows[] = {
        {"5312", false, 14088, 24, 7, 12, 1, 14.85, 10.0},  {"5416", false, 8488, 28, 7, 12, 1, 14.85, 10.0},
        {"5420", false, 22103, 44, 7, 12, 1, 14.85, 10.0},  {"14MX6", false, 2696, 20, 1, 10, 4, 12.0, 15.0},
        {"461", false, 1842, 20, 1, 10, 4, 12.0, 15.5},     {"561", false, 2378, 20, 1, 10, 4, 12.0, 15.5},
        {"463", false, 2178, 24, 7, 12, 4, 12.0, 15.5},     {"563", false, 2714, 24, 7, 12, 4, 12.0, 15.5},
        {"26MX12", false, 5828, 24, 7, 12, 1, 15.4, 10.0},  {"26MX12", true, 5828, 24, 7, 12, 1, 14.8, 10.0},
        {"24NK12", false, 4088, 24, 7, 12, 1, 15.4, 10.0},  {"26MX12L", true, 5873, 24, 7, 12, 1, 14.8, 10.0},
        {"26W12BL", false, 5873, 24, 7, 12, 1, 15.4, 10.0}, {"12", false, 5873, 24, 7, 12, 1, 15.4, 10.0},
    };
    for (const Row& row : rows) {
        DeviceParameters p = MakeDeviceParameters(row.code, row.b);
        EXPECT_EQ(p.qf, row.qf) << row.code;
        EXPECT_EQ(p.qp, row.qp) << row.code;
        EXPECT_EQ(p.socketLayout, row.layout) << row.code;
        EXPECT_EQ(p.groundPin, row.ground) << row.code;
        EXPECT_EQ(p.vppPin, row.vppPin) << row.code;
        EXPECT_DOUBLE_EQ(p.vpp1, row.vpp1) << row.code;
        EXPECT_DOUBLE_EQ(p.vpp2, row.vpp2) << row.code;
    }
    EXPECT_EQ(DeviceIndex("12"), 0);
    EXPECT_EQ(DeviceIndex("26MX12L"), 35);
    EXPECT_EQ(DeviceIndex("24NK12"), 43);
}

TEST(Signature, Bytes) {
    pld::FuseMap fuses(2714);
    // Two bytes of eight fuses fill 2698 to 2713, the end of the map, with the top bit of each
    // byte first. The second character therefore starts at 2698 + 8 = 2706.
    StoreSignatureWord(fuses, 2698, 2, "AB");
    EXPECT_EQ(ReadFuseByte(fuses, 2698), 0x41);
    EXPECT_EQ(ReadFuseByte(fuses, 2706), 0x42);
    EXPECT_TRUE(fuses.Get(2699));   // 41h: bit 6
    EXPECT_FALSE(fuses.Get(2698));  // bit 7
    pld::FuseMap vx(14088);
    StoreSignatureWord(vx, 14024, 8, "");
    // Eight bytes from 14024 reach 14024 + 64 = 14088, so the loop covers the last 64 fuses of the
    // map.
    for (int f = 14024; f < 14088; ++f)
        EXPECT_TRUE(vx.Get(f));
}

}  // namespace
}  // namespace orvex::programmer::engine

#include "programmer/engine/calibration.h"

namespace orvex::programmer::engine {
namespace {

TEST(Calibration, ConstantAndDelay) {
    EXPECT_EQ(ParseCalibrationConstant("300"), 300);
    EXPECT_EQ(ParseCalibrationConstant("65535"), 65535);
    // 99999 has as many digits as the largest valid constant, 65535, so a check on length alone
    // would let it through.
    for (const char* bad : {"", "65536", "99999", "12a", "-1"})
        EXPECT_EQ(ParseCalibrationConstant(bad), std::nullopt);
    Hvn1Calibration calibration;
    // The constant packs both trims, high byte for Vpp1 and low byte for Vpp2: 300 is 0x012C,
    // giving 0x01 and 0x2C.
    StoreCalibrationConstant(calibration, 300);
    EXPECT_EQ(calibration.vpp1Trim, 0x01);
    EXPECT_EQ(calibration.vpp2Trim, 0x2C);
    EXPECT_FALSE(Calibrated(0));
    EXPECT_FALSE(Calibrated(9));

    hardware::Hvn1Card card;
    SkippedTime time;
    Hvn1Driver driver(card, time);
    EXPECT_EQ(MeasureDelayCalibration(driver), 5000);  // an exact clock
    // The clock is new and the driver was not reset, so these 5000 ms are all that the
    // construction and the measurement waited.
    EXPECT_EQ(time.Millis(), 5000);
    EXPECT_EQ(driver.Settings().pulseDelay, 10);
}

}  // namespace
}  // namespace orvex::programmer::engine
