/*
 * Keeps the table that ties drive letters to host directories. Load builds it from C:, the
 * inherited letters and the table file, in that order, and Add ignores a letter already in use, so
 * the earlier source wins. Locate finds the drive for a host path, and Assign gives a directory a
 * letter and records it. Both Load and Assign end by publishing the letters to the process
 * environment.
 */
#include "platform/files/drives.h"

#include <stdlib.h>

#include <algorithm>

#include "platform/core/ascii.h"
#include "platform/files/host.h"

namespace orvex::platform {
namespace {

constexpr char kFirstOwnLetter = 'D';  // A and B are floppies, C is the host's root
constexpr char kLastLetter = 'Z';

bool IsOwnLetter(char letter) {
    return letter >= kFirstOwnLetter && letter <= kLastLetter;
}

// True when `path` is `root` or lies below it, comparing whole components.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// Counts components with the root as one, so "/" has depth 1 and "/srv/work" has depth 3.
std::size_t Depth(const std::filesystem::path& path) {
    return static_cast<std::size_t>(std::distance(path.begin(), path.end()));
}

}  // namespace

FileResult<DriveTable> DriveTable::Load(StateFile file, std::string_view inherited) {
    DriveTable table(std::move(file));
    table.Add('C', "/");
    while (!inherited.empty()) {
        std::size_t end = inherited.find(';');
        std::string_view entry = inherited.substr(0, end);
        inherited = end == std::string_view::npos ? std::string_view() : inherited.substr(end + 1);
        // The size test comes first so that entry[2] exists. "d=/work" gives D: the root /work,
        // while an entry for A, B or C is skipped.
        if (entry.size() > 2 && entry[1] == '=' && entry[2] == '/' && IsOwnLetter(UpperAscii(entry[0]))) {
            table.Add(UpperAscii(entry[0]), UnescapeField(entry.substr(2)));
        }
    }
    FileResult<std::vector<StateRecord>> records = table.file_.Read();
    if (!records) return records.error();
    for (const StateRecord& record : *records) {
        // Letters in the table file must already be in upper case; unlike the inherited ones, they
        // are not converted.
        if (record.size() == 2 && record[0].size() == 1 && IsOwnLetter(record[0][0]) && !record[1].empty() &&
            record[1][0] == '/') {
            table.Add(record[0][0], record[1]);
        }
    }
    table.Publish();
    return table;
}

void DriveTable::Add(char letter, const std::filesystem::path& root) {
    if (Root(letter)) return;
    drives_.emplace_back(letter, NormalHostPath(root));
}

std::optional<std::filesystem::path> DriveTable::Root(char letter) const {
    letter = UpperAscii(letter);
    for (const auto& [drive, root] : drives_) {
        if (drive == letter) return root;
    }
    return std::nullopt;
}

DriveTable::Place DriveTable::Locate(const std::filesystem::path& absolute) const {
    // Load adds C: with the root "/" first, so the front entry holds any absolute path and there
    // is always an answer.
    const std::pair<char, std::filesystem::path>* best = &drives_.front();
    for (const auto& drive : drives_) {
        // With D: at /srv/work, the path /srv/work/a/b has roots of depth 1 and 3 to choose from,
        // so it becomes D: and a/b.
        if (IsWithin(absolute, drive.second) && Depth(drive.second) > Depth(best->second)) best = &drive;
    }
    std::filesystem::path below = absolute.lexically_relative(best->second);
    if (below == ".") below.clear();
    return {best->first, below};
}

FileResult<char> DriveTable::Assign(const std::filesystem::path& directory) {
    std::filesystem::path root = NormalHostPath(directory);
    for (const auto& [letter, known] : drives_) {
        if (known == root) return letter;
    }
    char chosen = 0;
    auto decide = [&](const std::vector<StateRecord>& records) -> std::optional<StateRecord> {
        // A letter in the table counts as given even if this process left that record out because
        // of a clash.
        auto recorded = [&](char letter) {
            return std::any_of(records.begin(), records.end(), [&](const StateRecord& record) {
                return record.size() == 2 && record[0] == std::string(1, letter);
            });
        };
        // The directory may have been recorded since the table was loaded; its letter is reused
        // unless this process has it on another directory.
        for (const StateRecord& record : records) {
            if (record.size() == 2 && record[1] == root.string() && record[0].size() == 1 &&
                IsOwnLetter(record[0][0]) && !Root(record[0][0])) {
                chosen = record[0][0];
                return std::nullopt;
            }
        }
        // Both tests are needed, since an inherited letter may be missing from the table file.
        for (char letter = kFirstOwnLetter; letter <= kLastLetter; ++letter) {
            if (!recorded(letter) && !Root(letter)) {
                chosen = letter;
                return StateRecord{std::string(1, letter), root.string()};
            }
        }
        return std::nullopt;
    };
    FileResult<std::optional<StateRecord>> updated = file_.Update(decide);
    if (!updated) return updated.error();
    if (chosen == 0) {
        return MakeError(
            DosError::kInvalidDrive, "give a drive letter to", root.string(),
            "every letter from D: to Z: is given to another directory (see " + file_.Path().string() + ")");
    }
    Add(chosen, root);
    Publish();
    return chosen;
}

std::vector<char> DriveTable::Letters() const {
    std::vector<char> letters;
    for (const auto& drive : drives_)
        letters.push_back(drive.first);
    std::sort(letters.begin(), letters.end());
    return letters;
}

std::string DriveTable::VariableValue() const {
    std::string value;
    for (const auto& [letter, root] : drives_) {
        // C: is left out because Load adds it without being told. Two other drives give
        // "D=/work;E=/data".
        if (letter == 'C') continue;
        if (!value.empty()) value.push_back(';');
        value.append(1, letter).append("=").append(EscapeField(root.string()));
    }
    return value;
}

void DriveTable::Publish() const {
    setenv(kDrivesVariable, VariableValue().c_str(), 1);
}

}  // namespace orvex::platform
