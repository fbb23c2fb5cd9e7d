/*
 * Vectors are renumbered one character at a time between two buffers of different widths; a pin
 * map result of 0 means no counterpart, and that position is skipped.
 */
#include "pld/packages.h"

#include <string>
#include <string_view>

#include "pld/device.h"

namespace orvex::pld {
namespace {

constexpr std::size_t kPlccPins = 44;
constexpr std::size_t kDipPins = 40;

}  // namespace

VectorBuffer PlccVectorsAsDip(const VectorBuffer& plcc, std::size_t count, std::size_t capacity) {
    VectorBuffer dip(kDipPins, capacity);
    for (std::size_t n = 0; n < count; ++n) {
        for (std::size_t k = 0; k < kPlccPins; ++k) {
            const int pin = PlccToDipPin(static_cast<int>(k) + 1);
            if (pin != 0)
                (void)dip.Store(n * kDipPins + static_cast<std::size_t>(pin - 1), plcc.At(n * kPlccPins + k));
        }
    }
    return dip;
}

VectorBuffer DipVectorsAsPlcc(const VectorBuffer& dip) {
    const std::size_t count = dip.Count();
    // One vector's worth of blanks remains after the last one copied.
    VectorBuffer plcc(kPlccPins, (count + 1) * kPlccPins);
    for (std::size_t n = 1; n <= count; ++n) {
        const std::string_view vector = dip.Vector(n);
        std::string out(kPlccPins, 'N');
        for (std::size_t k = 0; k < vector.size(); ++k) {
            if (const int pin = DipToPlccPin(static_cast<int>(k) + 1); pin != 0)
                out[static_cast<std::size_t>(pin - 1)] = vector[k];
        }
        (void)plcc.Append(out);
    }
    return plcc;
}

// A corner pin ahead of every six DIP pins.
int DipToPlcc28Pin(int dipPin) {
    // Pin 6 gives 6 + 1 + 0 = 7, while pin 7 gives 7 + 1 + 1 = 9, stepping over corner 8.
    return dipPin + 1 + (dipPin - 1) / 6;
}

int Plcc28ToDipPin(int plccPin) {
    if (plccPin % 7 == 1) return 0;
    // Subtracts the corners passed so far: 9 - 15 / 7 = 7 in integer division.
    return plccPin - (plccPin + 6) / 7;
}

}  // namespace orvex::pld
