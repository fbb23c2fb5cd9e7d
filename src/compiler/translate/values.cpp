#include "compiler/translate/values.h"

#include "compiler/translate/translation.h"

namespace orvex::compiler {
namespace {

bool IsDecimal(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    return true;
}

// The bits of the digits after a radix prefix, `bitsPerDigit` for each.
std::optional<std::string> DigitBits(Translation& t, std::string_view digits, int bitsPerDigit) {
    std::string bits;
    const int radix = 1 << bitsPerDigit;
    for (char c : digits) {
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
        if (value < 0 || value >= radix) {
            t.Error(25, std::string(1, c));
            return std::nullopt;
        }
        for (int bit = bitsPerDigit - 1; bit >= 0; --bit)
            bits += ((value >> bit) & 1) ? '1' : '0';
    }
    return bits;
}

// A decimal number in `width` bits: the remainders of repeated halving, the first one last.
std::string DecimalBits(std::string_view digits, std::size_t width) {
    std::string number(digits);
    std::string bits(width, '0');
    for (std::size_t i = 0; i < width; ++i) {
        // Halve the decimal digit string; the remainder is the next bit from the right.
        int carry = 0;
        std::string half;
        for (char c : number) {
            int value = carry * 10 + (c - '0');
            half += static_cast<char>('0' + value / 2);
            carry = value % 2;
        }
        bits[width - 1 - i] = carry ? '1' : '0';
        auto first = half.find_first_not_of('0');
        number = first == std::string::npos ? "0" : half.substr(first);
    }
    return bits;
}

std::optional<std::string> RawBits(Translation& t, const std::string& word, std::size_t width, int depth) {
    if (auto at = word.find("^B"); at != std::string::npos) return word.substr(at + 2);
    if (auto at = word.find("^H"); at != std::string::npos) return DigitBits(t, word.substr(at + 2), 4);
    if (auto at = word.find("^O"); at != std::string::npos) return DigitBits(t, word.substr(at + 2), 3);
    if (IsDecimal(word)) return DecimalBits(word, width);
    const Define* define = t.FindDefine(word);
    // A definition whose first element names another definition is followed once, never in a circle.
    if (define == nullptr || define->elements.empty() || depth > 8) {
        t.Error(23, word);
        return std::nullopt;
    }
    return RawBits(t, define->elements.front().name, width, depth + 1);
}

}  // namespace

std::optional<std::string> ValueToBits(Translation& t, const std::string& word, std::size_t width) {
    auto bits = RawBits(t, word, width, 0);
    if (!bits) return std::nullopt;
    if (bits->size() < width) return std::string(width - bits->size(), '0') + *bits;
    return bits->substr(bits->size() - width);
}

std::optional<std::vector<bool>> BitsToArray(Translation& t, const std::string& bits) {
    std::vector<bool> values;
    for (char c : bits) {
        if (c != '0' && c != '1') {
            t.Error(25, std::string(1, c));
            return std::nullopt;
        }
        values.push_back(c == '1');
    }
    return values;
}

}  // namespace orvex::compiler
