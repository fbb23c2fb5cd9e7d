// TERV.SAV: the 35 lines of TERV's settings, their defaults, and the reading and writing rules. Lines
// that TERV itself never uses are kept and written back, so that other programs' values survive.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pld/device.h"

namespace orvex::tervutil {

inline constexpr std::size_t kSettingsLines = 35;

enum class SettingKind { Number, Text, Character };

// One line of the file: its kind, the longest text it holds, and its default ("" for a directory
// line, whose default is the current directory).
struct SettingLine {
    SettingKind kind;
    std::size_t capacity;
    std::string_view fallback;
};

// Line numbers (from 1) of the values TERV uses.
namespace line {
inline constexpr int kCalibrationHigh = 1, kCalibrationLow = 2, kDataPort = 3, kSelectPort = 4, kReadPort = 5,
                     kDelayCalibration = 6, kJedecPath = 7, kFamily = 9, kDevice = 10, kCharacter = 11,
                     kMaker = 12, kColour = 13, kSound = 14, kQuiet = 15, kSort = 16, kJedecPosition = 20,
                     kEditPosition = 21, kJedecMask = 22, kEditMask = 23, kJedecDirectory = 24,
                     kEditDirectory = 25, kEditorDirectory = 26, kPassCount = 27, kFailCount = 28,
                     kPrinter = 29, kTimeOut = 35;
}  // namespace line

const std::array<SettingLine, kSettingsLines>& SettingsTable();

// The values as text, one per line, in file order.
class TervSettings {
  public:
    // The defaults; the directory lines take `currentDirectory`.
    explicit TervSettings(std::string_view currentDirectory);

    const std::string& Text(int lineNumber) const { return values_.at(lineNumber - 1); }
    void SetText(int lineNumber, std::string_view value);
    long Number(int lineNumber) const;
    void SetNumber(int lineNumber, long value);
    bool IsOn(int lineNumber) const { return Text(lineNumber) == "ON"; }

    // Reads the file's lines over the defaults. A number line that is not a number stops the reading:
    // it and the lines after it keep their defaults. Texts are cut to their line's capacity.
    void Read(const std::vector<std::string>& lines);
    // The 35 lines; the caller gives line 10 as it is to be written.
    std::vector<std::string> Lines(std::string_view deviceLine) const;

  private:
    std::array<std::string, kSettingsLines> values_;
};

// Line 10 holds a device code with its variant, which TERV keeps as the code and the variant flags.
using DeviceVariant = pld::VariantCode;
using pld::CodeWithVariant;
using pld::FoldVariant;

// Whole decimal number as Val reads it (leading blanks allowed), or nullopt.
std::optional<long> ParseNumber(std::string_view text);

}  // namespace orvex::tervutil
