// The DOS view of host directories: the DOS name of every visible entry, and the host name a DOS name
// stands for. Host names that fit 8.3 show in upper case; the others show as aliases (TRAFFI~1.DSN)
// that are given out once per directory and stem, recorded in the user's state directory and never
// given to another stem, so that an alias a program or a settings file keeps goes on naming the same
// file however the directory changes.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/result.h"
#include "platform/files/state_file.h"

namespace orvex::platform {

struct NamedEntry {
    std::string hostName;
    std::string dosName;
};

class DirectoryNames {
  public:
    explicit DirectoryNames(StateFile aliasFile) : file_(std::move(aliasFile)) {}

    // The entries of a host directory that DOS programs see, with their DOS names. Hidden host files
    // (".name") and names that would read as devices are left out; where several host names show as one
    // DOS name, the one that is that name in lower case wins, else the first in byte order. With
    // `giveAliases` false, long names without an alias yet are left out.
    FileResult<std::vector<NamedEntry>> List(const std::filesystem::path& directory, bool giveAliases);

    // The host name in the directory that a DOS name (fitting 8.3) stands for: the entry that shows as
    // it, else the name a new file of that DOS name gets (the alias's stem, or the name in lower case).
    FileResult<std::string> HostName(const std::filesystem::path& directory, std::string_view dosName);

    // The DOS name of a host name in the directory, whether or not it exists; gives an alias when needed.
    FileResult<std::string> DosName(const std::filesystem::path& directory, std::string_view hostName);

  private:
    using Key = std::pair<std::string, std::string>;  // directory and alias key, or directory and stem

    // The records of one directory, read when it is first asked about or when the table has changed.
    FileStatus Load(const std::filesystem::path& directory);
    void Remember(const std::vector<StateRecord>& records);
    std::optional<std::string> StemOf(const std::filesystem::path& directory, std::string_view key);
    std::optional<std::string> KeyOf(const std::filesystem::path& directory, std::string_view stem);
    FileResult<std::string> GiveAlias(const std::filesystem::path& directory, std::string_view key,
                                      const std::set<std::string>& taken);

    StateFile file_;
    std::uintmax_t loadedSize_ = 0;
    std::set<std::string> loadedDirectories_;
    std::map<Key, std::string> stems_;
    std::map<Key, std::string> keys_;
};

}  // namespace orvex::platform
