// The lines of QVPGM.SAV and their fields.
#include "common/graphics/pgm_settings.h"

#include <charconv>

namespace orvex::common {
namespace {

// Says which field of a Line is live. PgmSettingsLines and ApplyPgmSettingsLines both walk kLines
// and branch on it, so one table fixes the order for writing and reading alike.
enum class Kind { Word, Byte, Text, Variant };

// Only the field that kind names is meaningful; the others keep placeholder values. A Variant row
// names no field, because its value lives in PgmSettings rather than in the block.
struct Line {
    Kind kind;
    WordField word{0};
    ByteField byte{0};
    StringField text{0, 0};
};

constexpr Line Word(WordField f) {
    return {Kind::Word, f, {}, {}};
}
constexpr Line Byte(ByteField f) {
    return {Kind::Byte, {}, f, {}};
}
constexpr Line Text(StringField f) {
    return {Kind::Text, {}, {}, f};
}

// The file, line by line.
constexpr std::array<Line, kPgmSettingsLines> kLines{{
    Word(field::kColourCount),
    Word(field::kSelectorPosition),
    Text(field::kWorkingDir),
    Word(field::kGraphicsMode),
    Byte(field::kProgrammerType),
    Word(field::kDelayCalibration),
    Byte(field::kCalibrationHigh),
    Byte(field::kCalibrationLow),
    Text(field::kPrinter),
    Text(field::kProgrammerPort),
    Text(field::kProgrammerBaud),
    Text(field::kProgrammerDataSize),
    Text(field::kProgrammerStopBits),
    Text(field::kProgrammerParity),
    Byte(field::kMouseButtons),
    Text(field::kDeviceName),
    {Kind::Variant, {}, {}, {}},
    Byte(field::kVectorPinOrder),
}};

// Gives a number only when the whole text is one, apart from spaces and tabs around it: " 12 "
// gives 12, while "12x", "+5", an empty line and a value too big for int give nothing.
std::optional<int> Number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> PgmSettingsLines(const CommonBlock& block, const PgmSettings& settings) {
    std::vector<std::string> lines;
    for (const Line& line : kLines) {
        switch (line.kind) {
            case Kind::Word:
                lines.push_back(std::to_string(block.Get(line.word)));
                break;
            case Kind::Byte:
                lines.push_back(std::to_string(block.Get(line.byte)));
                break;
            case Kind::Text:
                lines.push_back(block.Get(line.text));
                break;
            case Kind::Variant:
                lines.push_back(settings.variant ? "1" : "0");
                break;
        }
    }
    return lines;
}

bool ApplyPgmSettingsLines(const std::vector<std::string>& lines, CommonBlock& block, PgmSettings& settings) {
    if (lines.size() < kPgmSettingsLines) return false;
    CommonBlock read = block;
    PgmSettings readSettings = settings;
    for (std::size_t i = 0; i < kPgmSettingsLines; ++i) {
        const Line& line = kLines[i];
        const std::string& text = lines[i];
        if (line.kind == Kind::Word || line.kind == Kind::Byte) {
            auto value = Number(text);
            if (!value) return false;
            if (line.kind == Kind::Word) {
                // Keeps the value within a signed 16-bit word: 32767 passes, 32768 rejects the
                // whole file.
                if (*value < -32768 || *value > 32767) return false;
                read.Set(line.word, *value);
            } else {
                if (*value < 0 || *value > 255) return false;
                read.Set(line.byte, static_cast<std::uint8_t>(*value));
            }
        } else if (line.kind == Kind::Text) {
            read.Set(line.text, text);
        } else {
            // Only the first character counts and no text is an error: "1" and "10" set the flag,
            // "0", " 1" and an empty line clear it.
            readSettings.variant = !text.empty() && text.front() == '1';
        }
    }
    block = read;
    settings = readSettings;
    return true;
}

// Adds a backslash only where one is needed: "C:\" and "A" give "C:\A", and so do "C:" and "A". An
// empty directory leaves the bare name.
std::string JoinDosPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '\\' ? directory + name : directory + "\\" + name;
}

bool EnterWorkingDirectory(platform::FileSystem& files, CommonBlock& block) {
    if (files.ChangeDirectory(block.Get(field::kWorkingDir))) return true;
    // The fallback is stored in the block, so the next WritePgmSettings saves the start directory
    // as the working directory.
    block.Set(field::kWorkingDir, block.Get(field::kStartDir));
    (void)files.ChangeDirectory(block.Get(field::kStartDir));
    return false;
}

bool ReadPgmSettings(platform::FileSystem& files, CommonBlock& block, PgmSettings& settings) {
    // The printer ports are not among the file's lines, so they get their defaults here whether or
    // not the file can be read.
    block.Set(field::kPrinterPort[1], "LPT1:");
    for (int i = 2; i <= 4; ++i)
        block.Set(field::kPrinterPort[i], "");
    auto lines = files.ReadText(JoinDosPath(block.Get(field::kSystemDir), kPgmSettingsName));
    bool read = lines && ApplyPgmSettingsLines(*lines, block, settings);
    // Must follow the reading, which may have replaced the working directory. It also runs when
    // the reading failed, with the directory already in the block, and a fallback does not change
    // the result.
    EnterWorkingDirectory(files, block);
    return read;
}

platform::FileStatus WritePgmSettings(platform::FileSystem& files, CommonBlock& block,
                                      const PgmSettings& settings) {
    auto status = files.WriteText(JoinDosPath(block.Get(field::kSystemDir), kPgmSettingsName),
                                  PgmSettingsLines(block, settings));
    // Runs after the lines are written, so a fallback here is not yet in the file. The returned
    // status speaks of the writing alone.
    EnterWorkingDirectory(files, block);
    return status;
}

}  // namespace orvex::common
