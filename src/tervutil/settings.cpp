#include "tervutil/settings.h"

#include <charconv>

namespace orvex::tervutil {
namespace {

using K = SettingKind;

constexpr std::array<SettingLine, kSettingsLines> kTable{{
    {K::Number, 5, "0"},      // 1 calibration constant, high byte
    {K::Number, 5, "0"},      // 2 calibration constant, low byte
    {K::Number, 5, "600"},    // 3 module data port
    {K::Number, 5, "601"},    // 4 module register-select port
    {K::Number, 5, "600"},    // 5 module read-back port
    {K::Number, 10, "5000"},  // 6 delay calibration
    {K::Text, 44, "----"},    // 7 JEDEC path
    {K::Text, 44, "----"},    // 8 second path
    {K::Text, 20, "TERV"},    // 9 family
    {K::Text, 20, "14MX6"},   // 10 device code
    {K::Character, 1, "A"},   // 11
    {K::Text, 20, "KRB"},     // 12 maker code
    {K::Text, 3, "OFF"},      // 13 colour
    {K::Text, 3, "ON"},       // 14 sound
    {K::Text, 3, "OFF"},      // 15 quiet reading
    {K::Text, 3, "ON"},       // 16 sorted selector
    {K::Text, 3, "ON"},       // 17
    {K::Text, 3, "OFF"},      // 18
    {K::Text, 3, "ON"},       // 19
    {K::Number, 5, "0"},      // 20 JEDEC list position
    {K::Number, 5, "0"},      // 21 edit list position
    {K::Text, 12, "*.JE*"},   // 22 JEDEC mask
    {K::Text, 12, "*.A*"},    // 23 edit mask
    {K::Text, 0, ""},         // 24 JEDEC directory
    {K::Text, 0, ""},         // 25 edit directory
    {K::Text, 0, ""},         // 26 editor directory
    {K::Number, 10, "0"},     // 27 pass count
    {K::Number, 10, "0"},     // 28 fail count
    {K::Text, 4, "LPT1"},     // 29 printer port
    {K::Text, 4, "COM1"},     // 30 serial port
    {K::Text, 4, "4800"},     // 31 baud rate
    {K::Text, 4, "NONE"},     // 32 parity
    {K::Text, 1, "1"},        // 33 stop bits
    {K::Text, 1, "8"},        // 34 data bits
    {K::Text, 5, "30"},       // 35 time-out
}};

// Directory lines hold whole paths: a capacity of 0 means no cut.
std::string Cut(const SettingLine& line, std::string_view value) {
    if (line.capacity == 0 || value.size() <= line.capacity) return std::string(value);
    return std::string(value.substr(0, line.capacity));
}

}  // namespace

const std::array<SettingLine, kSettingsLines>& SettingsTable() {
    return kTable;
}

TervSettings::TervSettings(std::string_view currentDirectory) {
    for (std::size_t i = 0; i < kSettingsLines; ++i)
        values_[i] =
            kTable[i].fallback.empty() ? std::string(currentDirectory) : std::string(kTable[i].fallback);
}

void TervSettings::SetText(int lineNumber, std::string_view value) {
    values_.at(lineNumber - 1) = Cut(kTable.at(lineNumber - 1), value);
}

long TervSettings::Number(int lineNumber) const {
    return ParseNumber(Text(lineNumber)).value_or(0);
}

void TervSettings::SetNumber(int lineNumber, long value) {
    values_.at(lineNumber - 1) = std::to_string(value);
}

void TervSettings::Read(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < kSettingsLines && i < lines.size(); ++i) {
        const auto& row = kTable[i];
        std::string_view value = lines[i];
        if (row.kind == K::Number) {
            auto number = ParseNumber(value);
            if (!number) return;
            values_[i] = std::to_string(*number);
        } else if (row.kind == K::Character) {
            values_[i] = value.empty() ? std::string(" ") : std::string(value.substr(0, 1));
        } else {
            values_[i] = Cut(row, value);
        }
    }
}

std::vector<std::string> TervSettings::Lines(std::string_view deviceLine) const {
    std::vector<std::string> lines(values_.begin(), values_.end());
    lines[line::kDevice - 1] = std::string(deviceLine);
    return lines;
}

std::optional<long> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace orvex::tervutil
