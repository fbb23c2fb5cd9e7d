// A table that every ORVEX process of a user shares, kept in a file of the state directory. Records are
// only ever added, under a lock, so that what one run has given out (a drive letter, an alias) means the
// same to every later run and to the programs it starts.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/result.h"

namespace orvex::platform {

using StateRecord = std::vector<std::string>;

// Fields travel through files and the environment with %, tab, CR, LF and ; written as %XX.
std::string EscapeField(std::string_view text);
std::string UnescapeField(std::string_view text);

class StateFile {
  public:
    explicit StateFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }

    // Every record, or with `firstField` only the records whose first field it is (the others are not
    // even split); a missing file is an empty table.
    FileResult<std::vector<StateRecord>> Read(std::string_view firstField = {}) const;

    // Reads the table under an exclusive lock and appends the record that `decide` returns, if any;
    // the answer is that record (or nothing when `decide` added none).
    using Decision = std::function<std::optional<StateRecord>(const std::vector<StateRecord>&)>;
    FileResult<std::optional<StateRecord>> Update(const Decision& decide) const;

  private:
    std::filesystem::path path_;
};

}  // namespace orvex::platform
