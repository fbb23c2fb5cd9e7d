/*
 * Maps names between host directories and their DOS view, backed by a table of aliases on disk.
 * List reads the directory and gives each visible entry a DOS name; HostName and DosName translate
 * single names on top of the same lookups. Load must run before StemOf or KeyOf, since those two
 * look only in the maps it fills. GiveAlias is the one place that adds a record to the table, and
 * it enters the result in the maps as well.
 */
#include "platform/files/aliases.h"

#include <algorithm>
#include <system_error>

#include "platform/files/host.h"
#include "platform/files/names.h"

namespace orvex::platform {
namespace {

constexpr int kMaxAliasNumber = 999999;  // "~999999" still leaves one character of the stem

// A record of the alias table: directory, stem (the alias key) and alias stem.
bool IsAliasRecord(const StateRecord& record) {
    return record.size() == 3 && !record[1].empty();
}

// A host name, and whether it is valid as a DOS name just as it stands; one that fits needs no
// alias.
struct HostEntry {
    std::string name;
    bool fits;
};

FileResult<std::vector<HostEntry>> ReadHostDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error)
        return MakeError(DosError::kPathNotFound, "read the directory", directory.string(), error.message());
    std::vector<HostEntry> entries;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::string name = it->path().filename().string();
        // Names with a leading dot stay out, which also hides the temporary files that a
        // replacement writes beside its target.
        if (name.empty() || name[0] == '.' || IsDosDeviceName(name)) continue;
        entries.push_back({name, FitsDosName(name)});
    }
    // A failed increment turns the iterator into the end iterator, so the loop can stop without
    // reaching the break; the error code alone tells a full listing from a broken one.
    if (error)
        return MakeError(DosError::kReadFault, "read the directory", directory.string(), error.message());
    // The host returns entries in no fixed order. Sorting makes the numbers of new aliases, and
    // the winner among clashing names, depend on the names alone.
    std::sort(entries.begin(), entries.end(),
              [](const HostEntry& a, const HostEntry& b) { return a.name < b.name; });
    return entries;
}

std::string JoinDosName(std::string_view stem, std::string_view extension) {
    std::string name(stem);
    if (!extension.empty()) name.append(".").append(extension);
    return name;
}

}  // namespace

// The size of the table file serves as its version. If it was 120 bytes at the last load and is
// 160 now, the set of loaded directories is emptied and this directory is read again. A file whose
// size can't be read counts as 0.
FileStatus DirectoryNames::Load(const std::filesystem::path& directory) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file_.Path(), error);
    if (error) size = 0;
    if (size != loadedSize_) loadedDirectories_.clear();
    const std::string dir = directory.string();
    if (loadedDirectories_.count(dir) != 0) return {};
    // The table holds every directory a user has listed, so only this one's records are taken.
    FileResult<std::vector<StateRecord>> records = file_.Read(dir);
    if (!records) return records.error();
    Remember(*records);
    loadedDirectories_.insert(dir);
    // This is the size measured before the read, so a record added in between shows up as a new
    // size on the next call.
    loadedSize_ = size;
    return {};
}

void DirectoryNames::Remember(const std::vector<StateRecord>& records) {
    for (const StateRecord& record : records) {
        if (!IsAliasRecord(record)) continue;
        // The first record of an alias or a stem holds; a later one could only come from a damaged table.
        stems_.try_emplace({record[0], record[2]}, record[1]);
        keys_.try_emplace({record[0], record[1]}, record[2]);
    }
}

// Takes an alias stem, in either case, and returns the alias key it was given to.
std::optional<std::string> DirectoryNames::StemOf(const std::filesystem::path& directory,
                                                  std::string_view key) {
    auto found = stems_.find({directory.string(), UpperAscii(key)});
    if (found == stems_.end()) return std::nullopt;
    return found->second;
}

// The opposite lookup: takes an alias key, matched exactly, and returns the alias stem.
std::optional<std::string> DirectoryNames::KeyOf(const std::filesystem::path& directory,
                                                 std::string_view stem) {
    auto found = keys_.find({directory.string(), std::string(stem)});
    if (found == keys_.end()) return std::nullopt;
    return found->second;
}

FileResult<std::string> DirectoryNames::GiveAlias(const std::filesystem::path& directory,
                                                  std::string_view key, const std::set<std::string>& taken) {
    std::string dir = directory.string();
    std::string chosen;
    // The choice is made from the records that Update hands over, not from the maps, which may
    // lack an alias recorded since the last load.
    auto decide = [&](const std::vector<StateRecord>& records) -> std::optional<StateRecord> {
        std::set<std::string> used = taken;
        for (const StateRecord& record : records) {
            if (!IsAliasRecord(record) || record[0] != dir) continue;
            // The key already has an alias, so that one is used and nothing is written.
            if (record[1] == key) {
                chosen = record[2];
                return std::nullopt;
            }
            used.insert(record[2]);
        }
        // The lowest free number wins: if TRAFFI~1 is in use, the loop goes on to number 2.
        for (int number = 1; number <= kMaxAliasNumber; ++number) {
            std::string stem = AliasStem(key, number);
            if (used.count(stem) == 0) {
                chosen = stem;
                return StateRecord{dir, std::string(key), stem};
            }
        }
        return std::nullopt;
    };
    FileResult<std::optional<StateRecord>> updated = file_.Update(decide);
    if (!updated) return updated.error();
    // decide returns nullopt both for a reused alias and for a failed search; only the failed
    // search leaves chosen empty.
    if (chosen.empty()) {
        return MakeError(DosError::kAccessDenied, "give a DOS name to", std::string(key), "no alias is left");
    }
    stems_.try_emplace({dir, chosen}, std::string(key));
    keys_.try_emplace({dir, std::string(key)}, chosen);
    return chosen;
}

FileResult<std::vector<NamedEntry>> DirectoryNames::List(const std::filesystem::path& directory,
                                                         bool giveAliases) {
    if (FileStatus loaded = Load(directory); !loaded) return loaded.error();
    FileResult<std::vector<HostEntry>> host = ReadHostDirectory(directory);
    if (!host) return host.error();
    // The stems of all fitting names are gathered before any alias is given. With a real file
    // traffi~1.txt in the directory, TRAFFI~1 is taken even if a long name sorts before it.
    std::set<std::string> taken;
    for (const HostEntry& entry : *host) {
        if (entry.fits) taken.insert(UpperAscii(entry.name.substr(0, entry.name.find('.'))));
    }
    std::map<std::string, std::string> shown;  // DOS name -> host name
    for (const HostEntry& entry : *host) {
        std::string dosName;
        if (entry.fits) {
            dosName = UpperAscii(entry.name);
        } else {
            AliasParts parts = AliasPartsOf(entry.name);
            std::optional<std::string> stem = KeyOf(directory, parts.key);
            if (!stem && giveAliases) {
                FileResult<std::string> given = GiveAlias(directory, parts.key, taken);
                if (!given) return given.error();
                stem = *given;
            }
            if (!stem) continue;
            dosName = JoinDosName(*stem, parts.dosExtension);
        }
        auto [it, fresh] = shown.try_emplace(dosName, entry.name);
        // With README.TXT and readme.txt both present, README.TXT sorts first and is entered, then
        // readme.txt replaces it.
        if (!fresh && entry.name == LowerAscii(dosName)) it->second = entry.name;
    }
    std::vector<NamedEntry> entries;
    entries.reserve(shown.size());
    for (auto& [dosName, hostName] : shown)
        entries.push_back({hostName, dosName});
    return entries;
}

FileResult<std::string> DirectoryNames::HostName(const std::filesystem::path& directory,
                                                 std::string_view dosName) {
    // Looking up a name gives out no aliases. A failed listing is not an error here: the name is
    // then worked out below without it.
    FileResult<std::vector<NamedEntry>> entries = List(directory, false);
    std::string wanted = UpperAscii(dosName);
    if (entries) {
        for (const NamedEntry& entry : *entries) {
            if (entry.dosName == wanted) return entry.hostName;
        }
    }
    std::size_t dot = wanted.find('.');
    std::string stem = wanted.substr(0, dot);
    std::string extension = dot == std::string::npos ? std::string() : wanted.substr(dot + 1);
    // A known alias whose file is gone still leads to its long name, so a file made again under
    // the alias gets that name back.
    if (std::optional<std::string> key = StemOf(directory, stem)) return HostNameFor(*key, extension);
    return LowerAscii(dosName);
}

FileResult<std::string> DirectoryNames::DosName(const std::filesystem::path& directory,
                                                std::string_view hostName) {
    if (FitsDosName(hostName)) return UpperAscii(hostName);
    if (FileStatus loaded = Load(directory); !loaded) return loaded.error();
    AliasParts parts = AliasPartsOf(hostName);
    std::optional<std::string> stem = KeyOf(directory, parts.key);
    if (!stem) {
        std::set<std::string> taken;
        // If the directory can't be read, taken stays empty and the alias is checked against the
        // recorded ones only.
        if (FileResult<std::vector<HostEntry>> host = ReadHostDirectory(directory)) {
            for (const HostEntry& entry : *host) {
                if (entry.fits) taken.insert(UpperAscii(entry.name.substr(0, entry.name.find('.'))));
            }
        }
        FileResult<std::string> given = GiveAlias(directory, parts.key, taken);
        if (!given) return given.error();
        stem = *given;
    }
    return JoinDosName(*stem, parts.dosExtension);
}

}  // namespace orvex::platform
