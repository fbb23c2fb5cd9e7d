// The continuity test.
#include "programmer/engine/continuity.h"

namespace orvex::programmer::engine {

// Leaves its result both in context.ok and in the return value. Without a card or set parameters
// it returns false with nothing logged and no pin driven. Otherwise it raises the ground pin,
// notes the pins that stay low, then looks for a part that is too large or reversed, so one run
// can log several failures.
bool ContinuityTest(Hvn1Driver& driver, const DeviceParameters& parameters, ContinuityContext& context,
                    OperationLog& log) {
    context.ok = false;
    if ((!context.cardPresent && !context.checkOff) || !parameters.set) return false;
    if (context.checkOff) {
        // Switched off, the test neither touches the pins nor fails.
        context.ok = true;
        driver.IdleSocket();
        return true;
    }
    bool ok = true;
    driver.SetVpp2(5.5);
    driver.SetVpp1(6.5);
    driver.SetVcc(5.5);
    driver.SetVt(2.5);
    int ground = parameters.groundPin;
    driver.Latch(ground, PinState::High);
    driver.SelectPullUp(0);
    bool twenty = parameters.socketLayout == 1;
    // The loops pass over the supply pins: with 9 they test 1 to 9 and 11 to 19, leaving out 10
    // and 20; with 11 they test 1 to 11 and 13 to 23, leaving out 12 and 24.
    int lastLower = twenty ? 9 : 11;
    std::string marked;
    auto check = [&](int devicePin, int socketPin) {
        if (!driver.SensePin(socketPin)) {
            ok = false;
            marked += std::to_string(devicePin) + " ";
        }
    };
    for (int pin = 1; pin <= lastLower; ++pin)
        check(pin, pin);
    for (int pin = lastLower + 2; pin <= 2 * lastLower + 1; ++pin)
        check(pin, pin + parameters.upperOffset);
    if (!ok) {
        log.Write("Fail continuity test on pin ", true);
        log.NextLine();
        log.Write(marked, true);
        log.NextLine();
    }
    if (twenty && driver.SensePin(29)) {
        driver.WarbleBeep(3, 16);
        log.Write("Fail Continuity Test ... too many pins", true);
        log.NextLine();
        ok = false;
    }
    // The orientation check needs the ground pin no longer driven high, as a high ground is what
    // lifted pins 1 and 9 in the loop above.
    driver.Latch(ground, PinState::OffLevel);
    if (context.jedecFamily != "GAL" && driver.SensePin(1) && driver.SensePin(9)) {
        driver.WarbleBeep(3, 16);
        log.Write("Fail Continuity Test ... part up side down!", true);
        log.NextLine();
        ok = false;
    }
    if (!ok) {
        driver.WarbleBeep(2, 3);
        log.Write("Check Device for proper socket position", true);
        log.NextLine();
    }
    driver.SelectPullUp(1);
    driver.IdleSocket();
    context.ok = ok;
    return ok;
}

}  // namespace orvex::programmer::engine
