// The TAVIS source converter: one pass over a source of the earlier logic assembler that writes
// a design source the compiler reads (header, pin and cell declarations, equations, test vectors).
#pragma once

#include <string>
#include <string_view>

namespace orvex::tvsconv {

// Both texts end their lines with a line feed; the source is already decoded (no ^Z, no CR LF).
// Every source converts: what the converter does not know it skips or copies.
std::string ConvertTavisSource(std::string_view source);

}  // namespace orvex::tvsconv
