// Scripts of random keys and clicks: from a seed, the same steps on every machine, so that a run
// that found a fault can be replayed from its seed alone.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvex::keys {

// What a program understands beyond the keys every screen knows.
struct Vocabulary {
    std::span<const std::string_view> keys;   // its own command keys, by script name
    std::span<const std::string_view> words;  // texts a person would type into its fields
    bool graphics = false;                    // clicks in pixels of a 640 x 350 screen, not in cells
};

// A small generator with a fixed recurrence: the standard distributions may differ between
// libraries, and a seed has to mean the same script everywhere.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // A number from 0 to `count` - 1.
    std::size_t Below(std::size_t count) { return static_cast<std::size_t>(Next() % count); }
    int Between(int low, int high) {
        return low + static_cast<int>(Below(static_cast<std::size_t>(high - low + 1)));
    }

  private:
    std::uint64_t state_;
};

// `steps` random input steps, one a line, in the script language the programs take.
std::string MakeScript(const Vocabulary& vocabulary, std::uint64_t seed, int steps);

// A script's quoted text: quotes and backslashes escaped.
std::string Quoted(std::string_view text);

}  // namespace orvex::keys
