// Test-vector execution on the HVN-1 card.
#include "programmer/engine/test_vectors.h"

#include <cstdio>

#include "platform/core/ascii.h"

namespace orvex::programmer::engine {
namespace {

// Runs stored test vectors against the device in the socket and records a result line for each one
// run. RunTestVectors sets the supplies, finds the first vector's offset in the buffer and hands
// the pin work to Runner, whose base marks the current vector. A vector goes through three passes
// over its positions in a fixed order: inputs, clock pulses, then checks, so that clocks meet
// settled inputs and outputs are sensed after the clocks. Capture mode writes sensed levels into
// the caller's buffer. The 'Q' key from the pacer ends the vector loop and the pass loop alike.
constexpr std::size_t kBufferEnd = 30000;

struct Runner {
    Hvn1Driver& d;
    const DeviceParameters& p;
    pld::VectorBuffer& vectors;
    const VectorRun& run;
    std::size_t base = 0;
    std::string result = std::string(24, ' ');
    bool failedThis = false;

    // The upper half of the package sits at the far end of the socket: with qp 24 and upperOffset
    // 16, position 12 stays pin 12, position 13 becomes pin 29 and position 24 becomes pin 40.
    int SocketPin(int position) const { return position <= p.qp / 2 ? position : position + p.upperOffset; }
    // Positions count from 1 and the buffer from 0, hence the - 1. Folding to upper case here lets
    // the comparisons below test capitals alone.
    char At(int position) const { return platform::UpperAscii(vectors.At(base + position - 1)); }
    // The ground and Vcc positions are the socket's own.
    bool Power(int position) const { return position == p.qp / 2 || position == p.qp; }
    bool PullHigh() const { return d.Settings().pullUp == 1; }

    template <typename Each>
    void ForPositions(Each each) {
        // The power positions are skipped, so their places in the result line keep the blanks it
        // was built with.
        for (int i = 1; i <= p.qp; ++i) {
            int position = run.reversePinOrder ? p.qp + 1 - i : i;
            if (!Power(position)) each(position);
        }
    }

    void Input(int position) {
        char c = At(position);
        int pin = SocketPin(position);
        // 'C' is left to Clock, which runs once the other inputs are in place; 'N' is not driven
        // at all.
        if (c == 'C' || c == 'N') return;
        // Without the pull-up a '1' has to be driven and the rest, expected outputs included, go
        // to OffLevel. With it the roles turn round: '0' is driven low and the rest are released,
        // a '1' getting its level from the pull-up.
        if (!PullHigh()) {
            d.Latch(pin, c == '1' ? PinState::High : PinState::OffLevel);
        } else if (c == '0') {
            d.DriveLow(pin);
        } else {
            d.Release(pin);
        }
    }

    void Clock(int position) {
        if (At(position) != 'C') return;
        int pin = SocketPin(position);
        // Both branches go low side first and finish high, and the pin stays there, so the next
        // vector's 'C' starts again from the high level.
        if (!PullHigh()) {
            d.Latch(pin, PinState::OffLevel);
            d.Latch(pin, PinState::High);
        } else {
            d.DriveLow(pin);
            d.Release(pin);
        }
    }

    void Capture(int position) {
        // The level goes to the result line and to the vector itself, replacing the expected
        // character.
        char level = d.SensePin(SocketPin(position)) ? 'H' : 'L';
        (void)vectors.Store(base + position - 1, level);
        result[position - 1] = level;
    }

    void Check(int position) {
        char c = At(position);
        // The plain character goes in first, so a mark set below overwrites it and a passing
        // position shows what was expected.
        if (position <= 24) result[position - 1] = c;
        bool capture = run.mode == VectorMode::Capture;
        bool high = false;
        switch (c) {
            case 'L':
            case 'H':
                if (capture) {
                    Capture(position);
                } else if (d.SensePin(SocketPin(position)) != (c == 'H')) {
                    result[position - 1] = c == 'H' ? '!' : '?';
                    failedThis = true;
                }
                break;
            case 'Z':
                // A floating pin follows the selected pull, so a level opposite to the pull means
                // the device is driving it. Capture then stores that driven level, 'L' under a
                // pull-up and 'H' otherwise, and the vector still counts as failed.
                high = d.SensePin(SocketPin(position));
                if (high != PullHigh()) {
                    result[position - 1] = '#';
                    if (capture) (void)vectors.Store(base + position - 1, PullHigh() ? 'L' : 'H');
                    failedThis = true;
                }
                break;
            case 'X':
                if (capture) Capture(position);
                break;
            default:
                break;
        }
    }

    void PrepareSocket() {
        d.SelectPullUp(1);
        d.Release(p.groundPin);
        d.SelectPullUp(d.Settings().pullUp);
        // Pins 13 to 28 are passed over; with qp 24 and upperOffset 16 no position maps to them.
        for (int pin = 1; pin <= 39; ++pin) {
            if (pin > 12 && pin < 29) continue;
            d.Latch(pin, PinState::High);
            d.Latch(pin, PinState::OffLevel);
        }
        // This has to follow the loop, which also latches the ground pin when it lies in the
        // range, as pin 12 does.
        d.Latch(p.groundPin, PinState::Low);
    }

    // The 26MX12 family powers up once more at 4.5 V so that its registers start cleared.
    void PowerOnReset() {
        // The raw DAC count is kept so that the supply returns to exactly the setting in force
        // before the 4.5 V step.
        std::uint8_t vcc = d.DacCount(Dac::Vcc);
        d.SelectPullUp(0);
        d.SetVcc(4.5);
        d.SelectPullUp(1);
        d.Latch(p.groundPin, PinState::Off);
        d.Latch(p.groundPin, PinState::Low);
        d.LoadDac(Dac::Vcc, vcc);
        d.SelectPullUp(d.Settings().pullUp);
    }
};

}  // namespace

std::string VectorOutcome::Summary() const {
    if (!run) return "Not found";
    return failed ? "Vector " + std::to_string(firstFailed) + " Failed" : "Passed ";
}

std::string VecFileName(const std::string& jedecName) {
    std::size_t dot = jedecName.find('.');
    // The first dot counts, so A.B.JED gives A.VEC.
    return dot == std::string::npos ? jedecName + ".VEC" : jedecName.substr(0, dot + 1) + "VEC";
}

std::string VecFileLine(const VectorLine& line) {
    char number[16];
    std::snprintf(number, sizeof number, "V%04d ", line.number);
    return number + line.result + (line.failed ? "   ! expects H,? expects L,# expects Z" : "");
}

VectorOutcome RunTestVectors(Hvn1Driver& driver, const DeviceParameters& parameters,
                             pld::VectorBuffer& vectors, const VectorRun& run, double vcc) {
    VectorOutcome outcome;
    // Other widths return before the driver is touched.
    if (parameters.qp != 20 && parameters.qp != 24) {
        outcome.available = false;
        return outcome;
    }
    Runner r{driver, parameters, vectors, run};
    driver.IdleSocket();
    driver.SetVcc(vcc);
    driver.SetVpp1(vcc);
    driver.SetVpp2(vcc);
    driver.SetVt(parameters.vt);
    std::size_t qp = static_cast<std::size_t>(parameters.qp);
    // A Begin below 1 gets the end-of-buffer offset, which avoids wrapping the unsigned
    // subtraction.
    r.base = run.begin >= 1 ? (static_cast<std::size_t>(run.begin) - 1) * qp : kBufferEnd;
    // Nothing at Begin, Begin beyond the buffer, or End before Begin: no vector to run.
    if (run.begin < 1 || run.end < run.begin || r.base >= kBufferEnd || vectors.At(r.base) == ' ') {
        driver.DoneClick();
        driver.IdleSocket();
        return outcome;
    }
    outcome.run = true;
    bool mx12 = FamilyOf(parameters.kind) == Family::Mx12;
    char key = '?';
    bool firstPass = true;
    // Without a pacer the key keeps its '?', so nothing waits and a loop makes a single pass.
    auto wait = [&run, &key] {
        if (run.pacer != nullptr) key = run.pacer->WaitStep();
    };
    // A loop runs the vectors again until it is stopped; every other mode runs them once.
    while (key != 'Q' &&
           (firstPass || (run.mode == VectorMode::Loop && run.pacer && !run.pacer->StopLoop()))) {
        firstPass = false;
        r.base = (static_cast<std::size_t>(run.begin) - 1) * qp;
        r.PrepareSocket();
        if (mx12) r.PowerOnReset();
        // The lines describe the latest pass, while failed and firstFailed carry over from earlier
        // ones.
        if (run.mode == VectorMode::Loop) outcome.lines.clear();
        // End is inclusive: with qp 24, Begin 3 and End 4, the offsets 48 and 72 run and 96 stops.
        // A blank first character ends the run sooner.
        while (key != 'Q' && vectors.At(r.base) != ' ' && r.base < kBufferEnd &&
               r.base < qp * static_cast<std::size_t>(run.end)) {
            r.failedThis = false;
            r.ForPositions([&r](int position) { r.Input(position); });
            r.ForPositions([&r](int position) { r.Clock(position); });
            r.ForPositions([&r](int position) { r.Check(position); });
            r.base += qp;
            // Taken after the advance, the quotient is the 1-based number: offset 48 moves to 72,
            // and 72 / 24 gives vector 3.
            int n = static_cast<int>(r.base / qp);
            outcome.lines.push_back({n, r.result, r.failedThis});
            if (r.failedThis && !outcome.failed) {
                outcome.failed = true;
                outcome.firstFailed = n;
            }
            if (run.display && run.pacer != nullptr) run.pacer->ShowVector(outcome.lines.back());
            if (r.failedThis && run.display && run.mode == VectorMode::Normal && !run.toFile) wait();
            if (run.mode == VectorMode::Step) wait();
        }
        driver.ReleaseDevicePins();
    }
    if (outcome.failed) {
        driver.ErrorBeep();
    } else {
        driver.DoneClick();
    }
    driver.IdleSocket();
    return outcome;
}

}  // namespace orvex::programmer::engine
