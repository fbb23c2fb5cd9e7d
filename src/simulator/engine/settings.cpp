/*
 * Converts the settings to text lines and back by walking one table, kLines, whose order is the
 * order of the file, so writer and reader agree on what each line holds. Parsing works on a copy
 * that replaces the caller's settings only after the last line has passed. The block's system
 * directory decides where the file lies, so it must be set before reading or writing. The other
 * functions prepare the block for a start without a launcher and enter the working directory.
 */
#include "simulator/engine/settings.h"

#include <charconv>
#include <optional>
#include <variant>

#include "common/files/system_dir.h"

namespace orvex::simulator {
namespace {

namespace field = common::field;

// Selects one of the two values that SimSettings holds itself, outside the block.
enum class Extra { One, Two };
// A line whose value is written and never read back.
struct Fixed {
    // Written as it stands. When read, the line must still hold a number, because the parser
    // checks the text before it looks at the kind of line.
    int value;
};

using Line = std::variant<common::ByteField, common::WordField, common::StringField, Extra, Fixed>;

// The lines of the file in order; the simulate-display switch (line 31) is a byte field too, read
// as ON only when the line holds 1.
const std::array<Line, kSimSettingsLines> kLines{{
    field::kColourCount,
    Fixed{0},
    field::kFileMask,
    field::kSelectorPosition,
    field::kWorkingDir,
    field::kPrinter,
    field::kProgrammerType,
    Extra::One,
    Extra::Two,
    field::kGraphicsMode,
    field::kDelayCalibration,
    field::kCalibrationHigh,
    field::kCalibrationLow,
    field::kMouseButtons,
    field::kPrinterPort[1],
    field::kPrinterPort[2],
    field::kPrinterPort[3],
    field::kPrinterPort[4],
    field::kPrinterPort[5],
    field::kProgrammerPort,
    field::kProgrammerBaud,
    field::kProgrammerDataSize,
    field::kProgrammerStopBits,
    field::kProgrammerParity,
    Fixed{0},
    common::ByteField{21},
    common::ByteField{20},
    field::kDeviceNumber,
    Fixed{1},
    field::kCreateMapFile,
    field::kSimulateDisplay,
    field::kVectorPinOrder,
    common::WordField{10},
    common::StringField{4, 5},
    field::kWaveLabelColumn,
}};

// The whole text must be one decimal int. "12" gives 12 and "-5" gives -5, while "12 ", "+5", an
// empty line or a value too large for int gives nothing.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string SettingsName(const common::CommonBlock& block) {
    return common::SystemFileName(block.Get(field::kSystemDir), kSimSettingsName);
}

}  // namespace

// Gives one line for each table entry, the count that ParseSimSettings asks for.
std::vector<std::string> SimSettingsLines(const SimSettings& settings) {
    std::vector<std::string> lines;
    const common::CommonBlock& block = settings.block;
    for (const Line& line : kLines) {
        if (const auto* b = std::get_if<common::ByteField>(&line)) {
            lines.push_back(std::to_string(block.Get(*b)));
        } else if (const auto* w = std::get_if<common::WordField>(&line)) {
            lines.push_back(std::to_string(block.Get(*w)));
        } else if (const auto* s = std::get_if<common::StringField>(&line)) {
            lines.push_back(block.Get(*s));
        } else if (const auto* e = std::get_if<Extra>(&line)) {
            lines.push_back(std::to_string(*e == Extra::One ? settings.extra1 : settings.extra2));
        } else {
            lines.push_back(std::to_string(std::get<Fixed>(line).value));
        }
    }
    return lines;
}

bool ParseSimSettings(const std::vector<std::string>& lines, SimSettings& settings) {
    // Lines beyond the table's length are ignored, so only a shorter file is refused here.
    if (lines.size() < kSimSettingsLines) return false;
    SimSettings next = settings;
    for (std::size_t k = 0; k < kLines.size(); ++k) {
        const Line& line = kLines[k];
        const std::string& text = lines[k];
        // Strings come before the number check, since free text such as a directory would fail it.
        if (const auto* s = std::get_if<common::StringField>(&line)) {
            next.block.Set(*s, text);
            continue;
        }
        const std::optional<int> value = Number(text);
        if (!value) return false;
        if (const auto* b = std::get_if<common::ByteField>(&line)) {
            // The switch has no type of its own in the table, so it is recognised by its offset. A
            // line holding 2 stores 0 here, where another byte field would store 2.
            const bool display = b->offset == field::kSimulateDisplay.offset;
            next.block.Set(*b, static_cast<std::uint8_t>(display ? (*value == 1 ? 1 : 0) : *value));
        } else if (const auto* w = std::get_if<common::WordField>(&line)) {
            next.block.Set(*w, *value);
        } else if (const auto* e = std::get_if<Extra>(&line)) {
            (*e == Extra::One ? next.extra1 : next.extra2) = static_cast<std::uint8_t>(*value);
        }
    }
    settings = next;
    return true;
}

// A missing file and a malformed one both give false, and the settings then keep their earlier
// values.
bool ReadSimSettings(platform::FileSystem& files, SimSettings& settings) {
    const auto lines = files.ReadText(SettingsName(settings.block));
    return lines && ParseSimSettings(*lines, settings);
}

platform::FileStatus WriteSimSettings(platform::FileSystem& files, const SimSettings& settings) {
    return files.WriteText(SettingsName(settings.block), SimSettingsLines(settings));
}

// File mask, selector position, printer, programmer type and display switch also have lines in the
// table. Call this before reading the file, or the defaults replace what was read.
void SimStandaloneDefaults(common::CommonBlock& block) {
    block.Set(field::kFileMask, "*.CF*");
    block.Set(field::kSelectorPosition, 0);
    block.Set(field::kPrinter, "IBM");
    block.Set(field::kProgrammerType, 1);
    block.Set(field::kOwnMouseCursor, 0);
    block.Set(field::kDeviceName, "VX5312");
    block.SetCurrentOperation(common::Operation::Simulate);
    block.SetNextOperation(common::Operation::Simulate);
    block.Set(field::kSimulateDisplay, 1);
}

void EnterWorkingDirectory(platform::FileSystem& files, common::CommonBlock& block) {
    if (files.ChangeDirectory(block.Get(field::kWorkingDir))) return;
    // The block is changed before the second attempt, whose result is dropped, so it names the
    // start directory even if that cannot be entered.
    block.Set(field::kWorkingDir, block.Get(field::kStartDir));
    (void)files.ChangeDirectory(block.Get(field::kStartDir));
}

}  // namespace orvex::simulator
