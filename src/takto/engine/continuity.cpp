// The continuity test.
#include "takto/engine/continuity.h"

#include "takto/link/devices.h"

namespace orvex::takto {
namespace {

// The 24-pin row serves every name outside the three other families.
constexpr ContinuityMask kDefaultMask{0x00, 0xF8, 0xFF, 0x0F, 0x80};
// A set direction bit makes a pin an output. Ports 0 to 3 drive low, and of port 4 only bit 7 is
// an output, the one high level of phase 2.
constexpr PortRow kPhase2Directions{0xFF, 0xFF, 0xFF, 0xFF, 0x80};
constexpr PortRow kPhase2Levels{0x00, 0x00, 0x00, 0x00, 0x80};

ContinuityMask MaskOf(std::string_view name) {
    const FamilyFacts* facts = FamilyOf(name);
    if (facts == nullptr) return kDefaultMask;
    return facts->continuity;
}

void AllDirections(Link& link, std::uint8_t value) {
    for (int port = 0; port < 5; ++port)
        link.Directions(port, value);
}

}  // namespace

bool ContinuityPasses(Link& link, std::string_view deviceName) {
    link.OpenGrounds();
    const ContinuityMask mask = MaskOf(deviceName);
    for (int tested = 0; tested < 5; ++tested) {
        for (int port = 0; port < 5; ++port) {
            // A set mask bit is an output driven high, a clear one an input. With F8h on port 1,
            // bits 0 to 2 are inputs that must be pulled high from the driven pins.
            const std::uint8_t value = port == tested ? mask[static_cast<std::size_t>(port)] : 0xFF;
            link.Directions(port, value);
            link.Levels(port, value);
        }
        // An unanswered read returns 0, so a silent programmer fails here as well.
        if (link.ReadPort(tested) < 0xFF) {
            AllDirections(link, 0x00);
            return false;
        }
    }
    link.OpenGrounds();
    AllDirections(link, 0xFF);
    for (int port = 0; port < 5; ++port)
        link.Levels(port, 0x00);
    for (int port = 0; port < 5; ++port) {
        link.Directions(port, kPhase2Directions[static_cast<std::size_t>(port)]);
        link.Levels(port, kPhase2Levels[static_cast<std::size_t>(port)]);
    }
    // Port 0 turns to inputs only after its pins were driven low.
    link.Directions(0, 0x00);
    if (link.ReadPort(0) != 0x00) return false;
    AllDirections(link, 0x00);
    return true;
}

}  // namespace orvex::takto
