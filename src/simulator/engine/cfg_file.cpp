/*
 * Puts the Simulate operation's results and messages around the common vector file code. Both
 * readers copy the wave table before parsing, because the parse fills the same waves, and pass
 * that copy to one shared last step that settles names, device and error text.
 */
#include "simulator/engine/cfg_file.h"

#include <algorithm>

namespace orvex::simulator {
namespace {

// Each row takes, from the first saved row showing its pin, the design's name and alternative.
void RemapRows(WaveTable& table, const WaveTable& saved) {
    // The row's `pin` stays as the file gave it and serves as the key; name and alternative alone
    // are replaced. A pin without a saved row keeps its states under the note name.
    for (WaveRow& row : table) {
        const auto found =
            std::find_if(saved.begin(), saved.end(), [&](const WaveRow& s) { return s.pin == row.pin; });
        if (found == saved.end()) {
            row.name = std::string(kNoteName);
            row.altPin = "    ";
        } else {
            row.name = found->name;
            row.altPin = found->altPin;
        }
    }
}

// The result of a read, given the rows the waves held before it.
CfgReadResult Finish(const common::CfgParse& parse, std::string_view fileName, bool remap,
                     std::string_view currentDevice, const WaveTable& saved, Waves& waves) {
    CfgReadResult result;
    result.outcome = parse.outcome;
    result.deviceName = std::string(currentDevice);
    result.truncated = parse.truncated;
    // Without rows from the file, the table and the current device hold. With rows, a remap still
    // answers the current device, even when the file names another.
    if (parse.rowsRead) {
        if (remap)
            RemapRows(waves.table, saved);
        else
            result.deviceName = parse.deviceName;
    }
    // A missing file gets no text here; callers tell it by the outcome.
    if (parse.outcome == CfgRead::Failed)
        result.message = "Error reading file \"" + std::string(fileName) + "\".";
    return result;
}

}  // namespace

bool WriteCfgFile(platform::FileSystem& files, std::string_view name, const Waves& waves,
                  std::string_view deviceName, std::string& message) {
    if (common::SaveCfgFile(files, name, waves, deviceName)) return true;
    message = "Error writing file \"" + std::string(name) + "\". Please make sure disk is not full.";
    return false;
}

CfgReadResult ReadCfgText(std::string_view text, std::string_view fileName, bool remap,
                          std::string_view currentDevice, Waves& waves) {
    const WaveTable saved = waves.table;
    const common::CfgParse parse = common::ParseCfgText(text, waves);
    return Finish(parse, fileName, remap, currentDevice, saved, waves);
}

CfgReadResult ReadCfgFile(platform::FileSystem& files, std::string_view name, bool remap,
                          std::string_view currentDevice, Waves& waves) {
    const WaveTable saved = waves.table;
    const common::CfgParse parse = common::LoadCfgFile(files, name, waves);
    return Finish(parse, name, remap, currentDevice, saved, waves);
}

std::string CfgFileNameFor(std::string_view jedecName, std::string_view ext) {
    // Without a dot, `npos` makes substr take the whole name. "A.B.JED" with "CFG" gives "A.CFG".
    const std::size_t dot = jedecName.find('.');
    return std::string(jedecName.substr(0, dot)) + "." + std::string(ext);
}

}  // namespace orvex::simulator
