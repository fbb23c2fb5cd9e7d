// The PC speaker's sound: a square wave at the tone's frequency, made one buffer at a time.
#pragma once

#include <cstdint>
#include <span>

namespace orvex::platform {

struct SquareWave {
    int sampleRate = 44100;
    // Where in the period the next sample lies, in periods / sampleRate: high in the first half.
    std::int64_t position = 0;

    // Fills `samples` at `hertz` (silence at 0) and moves on, so that buffers join without clicks.
    void Fill(std::span<std::int16_t> samples, int hertz, std::int16_t amplitude);
};

}  // namespace orvex::platform
