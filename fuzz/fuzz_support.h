// What every fuzz target shares: the input as text and as lines, a check that ends the run loudly when a
// property does not hold, and the choice of a row of a table by the input's first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::fuzz {

// The bytes a target is handed, as the readers take them.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The lines a file of these bytes reads as (CR LF or LF, up to ^Z), as the programs' settings readers get
// them.
std::vector<std::string> TextLines(std::string_view bytes);

// Ends the process with the property that failed, so that the fuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what);
inline void Require(bool holds, std::string_view what) {
    if (!holds) Fail(what);
}

// Splits the first byte off the input: it chooses among a target's variants, the rest is the file.
struct Choice {
    std::uint8_t selector = 0;
    std::string_view rest;
};
inline Choice SplitChoice(std::string_view bytes) {
    if (bytes.empty()) return {};
    return {static_cast<std::uint8_t>(bytes.front()), bytes.substr(1)};
}

template <typename T>
const T& Pick(std::span<const T> rows, std::uint8_t selector) {
    return rows[selector % rows.size()];
}

}  // namespace orvex::fuzz

// The entry libFuzzer calls, and the corpus replay with it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
