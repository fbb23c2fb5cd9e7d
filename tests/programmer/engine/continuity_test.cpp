// The continuity test on the card model with a chip that is seated well, lifted, reversed, too
// large for the job, or missing.
#include "programmer/engine/continuity.h"

#include <gtest/gtest.h>

#include "hardware/hvn1_card.h"

namespace orvex::programmer::engine {
namespace {

// Seats a chip model on a fresh card model, runs ContinuityTest for a job code that may belong to
// another device, and compares the verdict and the printed text. Check builds card, clock, driver,
// context and log anew on each call, so nothing carries over between cases, and it expects the
// returned verdict to equal the one left in the context. The last test sets up its own card
// because it needs switches in the context and unset parameters.
struct Outcome {
    bool result;
    std::string text;
};

Outcome Check(const char* chipDevice, const char* jobCode, const std::set<int>& lifted = {},
              bool reversed = false, std::string family = "TERV") {
    auto chip = chipDevice ? hardware::MakeHvn1Chip(chipDevice) : nullptr;
    if (chip) {
        // Placement has to be set while the chip is still held here, since the card takes it over
        // by move.
        chip->Placement().liftedPins = lifted;
        chip->Placement().reversed = reversed;
    }
    hardware::Hvn1Card card(std::move(chip));
    SkippedTime time;
    Hvn1Driver driver(card, time);
    driver.Reset();
    DeviceParameters p = MakeDeviceParameters(jobCode, false);
    // The socket follows the job's parameters and not the chip, which is how a part that does not
    // match the job can be tried.
    driver.SetSocket({p.socketLayout, p.upperOffset});
    ContinuityContext context;
    context.jedecFamily = family;
    OperationLog log;
    bool result = ContinuityTest(driver, p, context, log);
    EXPECT_EQ(result, context.ok);
    return {result, log.Text()};
}

TEST(Continuity, SeatedChipPassesSilently) {
    for (const char* device : {"TERV561", "TERV14MX6", "TERV26MX12L", "TERV563"}) {
        Outcome run = Check(device, std::string(pld::FindDevice(device)->code).c_str());
        EXPECT_TRUE(run.result) << device;
        EXPECT_EQ(run.text, "") << device;
    }
}

TEST(Continuity, LiftedPinsAreListed) {
    Outcome run = Check("TERV561", "561", {3, 15});
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.text, "Fail continuity test on pin \n3 15 \nCheck Device for proper socket position\n");
}

TEST(Continuity, ReversedPartIsUpsideDownUnlessTheFileIsGal) {
    Outcome run = Check("TERV26MX12L", "26MX12L", {}, true);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.text,
              "Fail Continuity Test ... part up side down!\nCheck Device for proper socket position\n");
    EXPECT_TRUE(Check("TERV26MX12L", "26MX12L", {}, true, "GAL").result);
}

TEST(Continuity, LargerPartInTwentyPinJobHasTooManyPins) {
    Outcome run = Check("TERV26MX12L", "561");
    EXPECT_FALSE(run.result);
    // A search and not an equality, so the log may hold other lines too.
    EXPECT_NE(run.text.find("Fail Continuity Test ... too many pins\n"), std::string::npos);
}

TEST(Continuity, EmptySocketFailsEveryPin) {
    Outcome run = Check(nullptr, "26MX12L");
    EXPECT_FALSE(run.result);
    // Pins 12 and 24 are not in the list; 12 is the ground pin of this job.
    EXPECT_EQ(run.text,
              "Fail continuity test on pin \n1 2 3 4 5 6 7 8 9 10 11 13 14 15 16 17 18 19 20 21 22 23 \n"
              "Check Device for proper socket position\n");
}

TEST(Continuity, SwitchedOffOrNoParameters) {
    hardware::Hvn1Card card;
    SkippedTime time;
    Hvn1Driver driver(card, time);
    DeviceParameters p = MakeDeviceParameters("26MX12L", false);
    ContinuityContext context;
    context.checkOff = true;
    context.cardPresent = false;
    OperationLog log;
    EXPECT_TRUE(ContinuityTest(driver, p, context, log));
    EXPECT_EQ(log.Text(), "");
    DeviceParameters unset;
    context.checkOff = false;
    context.cardPresent = true;
    EXPECT_FALSE(ContinuityTest(driver, unset, context, log));
}

}  // namespace
}  // namespace orvex::programmer::engine
