#include "platform/display/square_wave.h"

#include <algorithm>

namespace orvex::platform {

void SquareWave::Fill(std::span<std::int16_t> samples, int hertz, std::int16_t amplitude) {
    if (hertz <= 0 || hertz * 2 > sampleRate) {
        std::fill(samples.begin(), samples.end(), std::int16_t{0});
        position = 0;
        return;
    }
    for (auto& sample : samples) {
        sample = 2 * position < sampleRate ? amplitude : static_cast<std::int16_t>(-amplitude);
        position += hertz;
        if (position >= sampleRate) position -= sampleRate;
    }
}

}  // namespace orvex::platform
