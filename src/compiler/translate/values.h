// Values of state diagrams, truth tables and test vectors as bit strings: binary, hexadecimal,
// octal and decimal numbers, and DEFINE names that stand for one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::compiler {

class Translation;

// The value of a word as exactly `width` bit characters, most significant first: shorter values
// are padded with "0", longer ones keep their low bits. Errors 25 (a digit outside its radix) and
// 23 (a name that no definition gives) are recorded; nullopt then.
std::optional<std::string> ValueToBits(Translation& t, const std::string& word, std::size_t width);

// "0" and "1" as 0 and 1; any other character is error 25.
std::optional<std::vector<bool>> BitsToArray(Translation& t, const std::string& bits);

}  // namespace orvex::compiler
