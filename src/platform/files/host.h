// Small pieces of the host system shared by the file layer: descriptors, errors from errno, and the
// user's state directory where the tables of drive letters and aliases are kept.
#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/files/result.h"

namespace orvex::platform {

// An open file descriptor that closes itself.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor over: it is no longer closed here.
    int Release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

DosError DosErrorOf(int error);

// "ACTION NAME: REASON" with the DOS code that errno value maps to.
FileError ErrorFromErrno(int error, std::string_view action, std::string_view name);

FileError MakeError(DosError code, std::string_view action, std::string_view name, std::string_view reason);

// The absolute, lexically normal form of a host path, without a trailing separator.
std::filesystem::path NormalHostPath(const std::filesystem::path& path);

// The suite's installed data: share/orvex beside the directory of the running program (../share/orvex
// from bin).
std::filesystem::path InstalledDataDirectory();

// $XDG_STATE_HOME/orvex, else ~/.local/state/orvex.
FileResult<std::filesystem::path> UserStateDirectory();

}  // namespace orvex::platform
