/*
 * Turns a set of waves into line-based text and back, and saves and loads that text as a file.
 * Writing builds the whole text first and hands it over in one replacement. Reading goes line by
 * line through one LineSource, in the order device, counts, rows, vectors, notes, so a skipped or
 * added line shifts what follows. The header and the rows are checked before the caller's waves
 * change; vectors and notes are stored as far as they were read.
 */
#include "common/waves/cfg_file.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/files/names.h"

namespace orvex::common {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kVectorTextLength = std::size_t{2} * kWaveRows;

// The whole text has to be a number: "12 " and "+5" give nothing, and neither does a value too
// large for int. "-3" passes, so a caller that needs a range has to test it.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The lines of the text, each ended by CR LF or LF alone; the raw mark bytes may hold anything else.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // A last line without LF still counts, while a final LF adds no empty line: "a" LF "b"
        // gives two lines with or without another LF.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Holds views, so the text has to outlive it.
class LineSource {
  public:
    explicit LineSource(std::string_view text) : lines_(SplitLines(text)) {}
    bool AtEnd() const { return next_ >= lines_.size(); }
    std::optional<std::string_view> Next() {
        if (AtEnd()) return std::nullopt;
        return lines_[next_++];
    }
    // The line is used up even when it is no number; the end of the text and a bad line both give
    // nothing.
    std::optional<int> NextNumber() {
        const auto line = Next();
        return line ? Number(*line) : std::nullopt;
    }

  private:
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
};

std::string Cut(std::string_view text, std::size_t length) {
    return std::string(text.substr(0, length));
}

// The older form begins with the vector count, and such a file belongs to a VX5312; the bare code
// "5312" is a device name.
bool IsOlderForm(std::string_view firstLine) {
    return Number(firstLine).has_value() && firstLine != "5312";
}

std::string DeviceOfFirstLine(std::string_view firstLine) {
    return IsOlderForm(firstLine) ? std::string("VX5312") : Cut(firstLine, 20);
}

// The vectors and the notes after the rows; false at the first incomplete record.
bool ReadRecords(LineSource& source, int count, Waves& waves) {
    waves.vectors.clear();
    waves.notes.clear();
    // Surplus vectors are still read and checked, because the notes start behind them: with a
    // limit of 100 and 150 in the file, 99 are kept and 51 passed over.
    const int keep = std::min(count, waves.vectorLimit - 1);
    for (int j = 1; j <= count; ++j) {
        const auto line = source.Next();
        // The length test keeps both copies below within the line. What follows the marks, such as
        // the number CfgText writes there, is ignored.
        if (!line || line->size() < kVectorTextLength) return false;
        if (j > keep) continue;
        VectorRecord record;
        std::copy_n(line->begin(), kWaveRows, record.states.begin());
        std::copy_n(line->begin() + kWaveRows, kWaveRows, record.marks.begin());
        waves.vectors.push_back(record);
    }
    // The file lists the oldest note first.
    std::vector<WaveNote> notes;
    while (!source.AtEnd()) {
        const auto noteText = source.Next();
        const auto row = source.NextNumber();
        const auto firstVector = source.NextNumber();
        const auto lastVector = source.NextNumber();
        // One bad or missing line ends the reading, but the notes before it are kept.
        if (!row || !firstVector || !lastVector || *row < 0 || *row >= kWaveRows) {
            waves.notes = std::move(notes);
            return false;
        }
        notes.insert(notes.begin(),
                     WaveNote{Cut(*noteText, kNoteTextLength), *row, *firstVector, *lastVector});
    }
    waves.notes = std::move(notes);
    return true;
}

}  // namespace

std::string CfgText(const Waves& waves, std::string_view deviceName) {
    std::string text;
    const auto line = [&](std::string_view s) {
        text += s;
        text += kLineEnd;
    };
    line(deviceName);
    // ReadRecords takes this number of lines as vectors, so it must match the records written
    // below.
    line(std::to_string(waves.VectorCount()));
    line(std::to_string(waves.waveLast));
    for (const WaveRow& row : waves.table) {
        line(Cut(row.name, 8));
        line(Cut(row.pin, 4));
    }
    for (std::size_t v = 0; v < waves.vectors.size(); ++v) {
        const VectorRecord& record = waves.vectors[v];
        text.append(record.states.begin(), record.states.end());
        text.append(record.marks.begin(), record.marks.end());
        line(std::to_string(v + 1));
    }
    for (const WaveNote& note : waves.notes) {
        line(Cut(note.text, kNoteTextLength));
        line(std::to_string(note.row));
        line(std::to_string(note.first));
        line(std::to_string(note.last));
    }
    return text;
}

std::optional<std::string> CfgBackupName(std::string_view name) {
    const std::optional<std::size_t> dot = platform::FindExtension(name);
    const std::string_view ext = dot ? name.substr(*dot + 1) : std::string_view();
    // A file with this extension would be its own backup, so it gets none; "A.CFG" gives "A.CF".
    if (ext == "CF" || ext == "cf") return std::nullopt;
    return platform::ChangeExtension(name, "CF");
}

platform::FileStatus SaveCfgFile(platform::FileSystem& files, std::string_view name, const Waves& waves,
                                 std::string_view deviceName) {
    const std::optional<std::string> backup = CfgBackupName(name);
    return files.Replace(name, CfgText(waves, deviceName),
                         backup ? std::optional<std::string_view>(*backup) : std::nullopt);
}

CfgParse ParseCfgText(std::string_view text, Waves& waves) {
    CfgParse result;
    // Set at the start so that the early returns below report a failure.
    result.outcome = CfgRead::Failed;
    LineSource source(text);

    const auto first = source.Next();
    if (!first) return result;
    // A device name that would be written back as the older form's vector count is no device.
    if (!IsOlderForm(*first) && IsOlderForm(DeviceOfFirstLine(*first))) return result;
    // "5312" also parses as a number here, but the count on the next line replaces it, as it does
    // after a device name.
    std::optional<int> count = Number(*first);
    if (!IsOlderForm(*first)) count = source.NextNumber();
    const std::optional<int> waveLast = source.NextNumber();
    if (!count || *count < 0 || !waveLast || *waveLast < 0 || *waveLast >= kWaveRows) return result;

    // Rows go into a copy first, so a file that ends among them leaves waves as it was.
    WaveTable table = waves.table;
    for (WaveRow& row : table) {
        const auto name = source.Next();
        const auto pin = source.Next();
        if (!name || !pin) return result;
        row.name = Cut(*name, 8);
        row.pin = Cut(*pin, 4);
    }
    waves.table = table;
    waves.waveLast = *waveLast;
    result.rowsRead = true;
    result.deviceName = DeviceOfFirstLine(*first);

    // One place below the limit stays free for the vector appended below: at a limit of 100, 99
    // vectors fit and 100 count as truncated.
    result.truncated = *count > waves.vectorLimit - 1;
    if (!ReadRecords(source, *count, waves)) return result;
    if (result.truncated) (void)AppendVector(waves);
    result.outcome = CfgRead::Read;
    return result;
}

CfgParse LoadCfgFile(platform::FileSystem& files, std::string_view name, Waves& waves) {
    // A missing or unreadable file gives a default CfgParse and leaves waves alone.
    if (!files.FileExists(name)) return {};
    const platform::FileResult<std::string> bytes = files.ReadBytes(name);
    if (!bytes) return {};
    return ParseCfgText(*bytes, waves);
}

std::optional<std::string> CfgFileDevice(platform::FileSystem& files, std::string_view name) {
    if (!files.FileExists(name)) return std::nullopt;
    const platform::FileResult<std::string> bytes = files.ReadBytes(name);
    if (!bytes) return std::nullopt;
    // Only the first line is looked at, so a device is returned even if the rest would not load.
    LineSource source(*bytes);
    const auto first = source.Next();
    if (!first) return std::nullopt;
    return DeviceOfFirstLine(*first);
}

}  // namespace orvex::common
