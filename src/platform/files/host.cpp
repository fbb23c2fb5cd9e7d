/*
 * Turns errno values into DOS errors with a readable message, and works out host paths for the
 * program's data and the user's state. `ErrorFromErrno` takes the code from `DosErrorOf` and the
 * text from `strerror`, and `MakeError` joins them. The path functions read the environment,
 * `/proc` and the password database afresh on each call and create no directories.
 */
#include "platform/files/host.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace orvex::platform {

Descriptor::~Descriptor() {
    // 0 is a valid descriptor, so a negative value marks an empty holder.
    if (fd_ >= 0) close(fd_);
}

DosError DosErrorOf(int error) {
    switch (error) {
        case ENOENT:
            return DosError::kFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return DosError::kPathNotFound;
        case EMFILE:
        case ENFILE:
            return DosError::kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EEXIST:
        case ENOTEMPTY:
        case EISDIR:
        case ETXTBSY:
        case EBUSY:
            return DosError::kAccessDenied;
        case EXDEV:
            return DosError::kNotSameDevice;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return DosError::kDiskFull;
        case EIO:
            return DosError::kWriteFault;
        default:
            return DosError::kGeneralFailure;
    }
}

FileError MakeError(DosError code, std::string_view action, std::string_view name, std::string_view reason) {
    std::string message(action);
    // An empty name adds no second space: "find the state directory: neither ...".
    if (!name.empty()) message.append(" ").append(name);
    message.append(": ").append(reason);
    return {code, message};
}

FileError ErrorFromErrno(int error, std::string_view action, std::string_view name) {
    return MakeError(DosErrorOf(error), action, name, std::strerror(error));
}

std::filesystem::path NormalHostPath(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path normal = std::filesystem::absolute(path, ignored).lexically_normal();
    // "/a/b/" has no filename and becomes "/a/b", so both spellings compare equal; "/" has no
    // relative part and stays.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

std::filesystem::path InstalledDataDirectory() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // "/usr/bin/x" gives "/usr/bin", then "/usr/share/orvex"; if the link can't be read, the
    // current directory stands in for "/usr/bin".
    std::filesystem::path bin = error ? std::filesystem::current_path(error) : self.parent_path();
    return (bin.parent_path() / "share" / "orvex").lexically_normal();
}

FileResult<std::filesystem::path> UserStateDirectory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative value is passed over, as it would move with the current directory.
    if (state != nullptr && state[0] == '/') return std::filesystem::path(state) / "orvex";
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr ? home : "";
    if (homeDir.empty() || homeDir[0] != '/') {
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        // `sysconf` gives -1 when it has no limit to report.
        std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
        passwd entry{};
        passwd* found = nullptr;
        // A user without an entry also returns 0, but leaves `found` null.
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr) {
            // Copied here because `pw_dir` points into `buffer`, which ends with this block.
            homeDir = found->pw_dir;
        }
    }
    if (homeDir.empty() || homeDir[0] != '/') {
        return MakeError(DosError::kPathNotFound, "find the state directory", "",
                         "neither XDG_STATE_HOME nor HOME names a directory");
    }
    return std::filesystem::path(homeDir) / ".local" / "state" / "orvex";
}

}  // namespace orvex::platform
