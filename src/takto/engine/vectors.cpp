// The test-vector engine.
#include "takto/engine/vectors.h"

#include <array>
#include <string>
#include <string_view>

#include "takto/link/devices.h"

namespace orvex::takto {
namespace {

// The register image of one vector, port by port.
struct VectorPorts {
    // In these five rows, bit b of element p stands for socket pin 8 * p + b + 1. A set bit in
    // this one means that the pin is driven.
    PortRow directions{};
    PortRow levels{};
    PortRow clocks{};
    PortRow compare{};
    // Build sets a bit here just where it also sets the one in `compare`. Apply relies on that,
    // since an expected bit outside the mask would count as a difference.
    PortRow expected{};
};

struct Power {
    int ground;
    int vcc;
};

// Gives socket pin numbers, not device pin numbers. A count without a case of its own gets the
// 24-pin wiring.
Power PowerOf(int pins) {
    switch (pins) {
        case 20:
            return {10, 40};
        case 28:
            return {33, 7};
        case 40:
            return {20, 40};
        default:
            return {12, 40};
    }
}

VectorPorts Build(std::string_view vector, int pins) {
    VectorPorts ports;
    for (int p = 1; p <= pins; ++p) {
        // Socket pin 12 gives port 1 and mask 0x08, as 11 / 8 is 1 with remainder 3. The vector
        // must hold at least `pins` characters, because the index below is not checked.
        const int socket = SocketPin(p, pins);
        const auto port = static_cast<std::size_t>((socket - 1) / 8);
        const auto bit = static_cast<std::uint8_t>(1u << ((socket - 1) % 8));
        switch (vector[static_cast<std::size_t>(p - 1)]) {
            case '1':
                // A 1 sets its level and then shares the direction step with 0, whose level bit
                // stays clear.
                ports.levels[port] |= bit;
                [[fallthrough]];
            case '0':
                ports.directions[port] |= bit;
                break;
            case 'C':
            case 'c':
                // The level bit of a clock pin stays clear, so the pin rests low until Apply
                // pulses it.
                ports.directions[port] |= bit;
                ports.clocks[port] |= bit;
                break;
            case 'H':
            case 'h':
                ports.expected[port] |= bit;
                [[fallthrough]];
            case 'L':
            case 'l':
                ports.compare[port] |= bit;
                break;
            default:
                break;
        }
    }
    return ports;
}

// Applies one vector; the socket pins that failed are set in `bad` (index 1 to 40).
bool Apply(Link& link, const VectorPorts& ports, std::array<bool, 41>& bad) {
    bad.fill(false);
    // Directions and levels are set on all five ports before the first clock edge, so that the
    // part sees its new inputs when it is clocked.
    for (int port = 0; port < 5; ++port) {
        link.Directions(port, ports.directions[static_cast<std::size_t>(port)]);
        link.Levels(port, ports.levels[static_cast<std::size_t>(port)]);
    }
    for (int port = 0; port < 5; ++port) {
        // Clock pins on one port rise and fall together; those on different ports are pulsed one
        // port after the other.
        const std::uint8_t clock = ports.clocks[static_cast<std::size_t>(port)];
        if (clock == 0) continue;
        const std::uint8_t level = ports.levels[static_cast<std::size_t>(port)];
        link.Levels(port, static_cast<std::uint8_t>(level | clock));
        link.Levels(port, static_cast<std::uint8_t>(level & ~clock));
    }
    link.LedOn();
    bool passed = true;
    for (int port = 0; port < 5; ++port) {
        const std::uint8_t mask = ports.compare[static_cast<std::size_t>(port)];
        if (mask == 0) continue;
        // With mask 0x06, expected 0x02 and 0x07 read from port 0, the difference is 0x04, which
        // marks bad[3].
        const auto differ = static_cast<std::uint8_t>((link.ReadPort(port) & mask) ^
                                                      ports.expected[static_cast<std::size_t>(port)]);
        for (int bit = 0; bit < 8; ++bit)
            if ((differ >> bit & 1) != 0)
                bad[8 * static_cast<std::size_t>(port) + static_cast<std::size_t>(bit) + 1] = true;
        // The loop goes on after a mismatch, so that `bad` covers the failing pins of the later
        // ports too.
        passed = passed && differ == 0;
    }
    // A link that has stopped answering fails the vector even if the bytes matched; `bad` may then
    // be all false.
    return passed && link.Answering();
}

void PowerUp(Link& link, int pins, int vccLow) {
    const Power power = PowerOf(pins);
    link.Ground(power.ground);
    link.Voltage(power.vcc, vccLow);
}

void PowerDown(Link& link, int pins) {
    // The pins are released while the supply is still on, so that driven inputs do not feed an
    // unpowered part. The ground is opened last.
    link.ReleasePins();
    link.Voltage(PowerOf(pins).vcc, 0);
    link.OpenGrounds();
}

// Writes over the buffer from kResultOffset on without a size check; RunVectors turns short
// buffers away first.
void Store(std::span<std::uint8_t> buffer, bool passed, int vector) {
    const ResultBytes result = EncodeVectorResult(passed, vector);
    std::copy(result.begin(), result.end(), buffer.begin() + static_cast<std::ptrdiff_t>(kResultOffset));
}

// Vectors are numbered from 1 and stored back to back: with 24 pins, vector 3 starts at byte 48.
// The view points into the buffer, and Fits must have accepted `n`.
std::string_view VectorText(std::span<const std::uint8_t> buffer, int n, int pins) {
    const auto* start =
        reinterpret_cast<const char*>(buffer.data()) + static_cast<std::size_t>((n - 1) * pins);
    return {start, static_cast<std::size_t>(pins)};
}

// The vector with its failing pins marked, then a bell.
void ShowFailure(Console& console, std::string_view vector, int pins, const std::array<bool, 41>& bad) {
    for (int p = 1; p <= pins; ++p) {
        // The characters run in device pin order, while `bad` is indexed by socket pin.
        const bool failed = bad[static_cast<std::size_t>(SocketPin(p, pins))];
        console.Print(vector.substr(static_cast<std::size_t>(p - 1), 1),
                      failed ? std::optional<std::uint8_t>(0xF0) : std::nullopt);
    }
    console.Print("\a");
}

bool Fits(int n, int pins) {
    return n >= 1 && n * pins <= static_cast<int>(kVectorCharacters);
}

void RunNormal(Link& link, const Voltages& v, const VectorRequest& r, std::span<std::uint8_t> buffer) {
    // Vectors outside the buffer are refused before anything is applied.
    for (int n = r.first; n <= r.last; ++n) {
        if (!Fits(n, r.pins)) {
            Store(buffer, false, n);
            return;
        }
    }
    PowerUp(link, r.pins, v.vccLow);
    // `failed` can use 0 for "none" because Fits has refused vector numbers below 1. A range whose
    // first is above its last applies nothing and stores a pass.
    std::array<bool, 41> bad{};
    int failed = 0;
    for (int n = r.first; n <= r.last; ++n) {
        if (!Apply(link, Build(VectorText(buffer, n, r.pins), r.pins), bad)) {
            failed = n;
            link.console().Print("\a");
            break;
        }
    }
    PowerDown(link, r.pins);
    Store(buffer, failed == 0, failed);
}

void RunStep(Link& link, const Voltages& v, const VectorRequest& r, std::span<std::uint8_t> buffer) {
    // The power state lives in the hardware between calls, so the caller must have made the run
    // with first vector 0 before it asks for vector 1.
    if (r.first == 0) {
        PowerUp(link, r.pins, v.vccLow);
        return;
    }
    if (r.first > r.last) {
        PowerDown(link, r.pins);
        return;
    }
    // A vector outside the buffer ends the step run: it is stored as failed and the power goes
    // off.
    if (!Fits(r.first, r.pins)) {
        Store(buffer, false, r.first);
        PowerDown(link, r.pins);
        return;
    }
    std::array<bool, 41> bad{};
    const std::string_view vector = VectorText(buffer, r.first, r.pins);
    const bool passed = Apply(link, Build(vector, r.pins), bad);
    if (passed)
        link.console().Print("Passed");
    else
        ShowFailure(link.console(), vector, r.pins, bad);
    Store(buffer, passed, r.first);
    // With last vector 5, a pass on vector 4 leaves the power on, while a pass on 5 or a failure
    // on 4 removes it.
    if (!passed || r.first >= r.last) PowerDown(link, r.pins);
}

// Has to hold 130 vectors of 24 characters, 3120 in all, with no separators, because RunSelfTest
// cuts it by position.
constexpr std::string_view kSelfTestVectors =
#include "takto/engine/self_test_vectors.inc"
    ;

}  // namespace

void RunVectors(Link& link, const Voltages& voltages, const VectorRequest& request,
                std::span<std::uint8_t> buffer) {
    // A short buffer has no sure room for a result, so the call returns without storing one.
    if (buffer.size() < kBufferSize) return;
    if (request.pins == 0) {
        // A device without a vector width: the first vector fails; power runs do nothing.
        const bool vectorRun =
            request.mode == TestMode::Normal || (request.first >= 1 && request.first <= request.last);
        if (vectorRun) Store(buffer, false, request.first);
        return;
    }
    if (request.mode == TestMode::Step)
        RunStep(link, voltages, request, buffer);
    else
        RunNormal(link, voltages, request, buffer);
}

void RunSelfTest(Link& link) {
    constexpr int kPins = 24;
    link.Ground(12);
    // The supply is fixed here, not taken from a Voltages set as in the other runs.
    link.Voltage(40, 5000);
    std::array<bool, 41> bad{};
    for (int n = 1; n <= 130; ++n) {
        const std::string_view vector =
            kSelfTestVectors.substr(static_cast<std::size_t>(n - 1) * kPins, kPins);
        // The first failing vector ends the test, and the power is then removed as after a full
        // pass.
        if (!Apply(link, Build(vector, kPins), bad)) break;
    }
    link.Voltage(40, 0);
    link.OpenGrounds();
}

}  // namespace orvex::takto
