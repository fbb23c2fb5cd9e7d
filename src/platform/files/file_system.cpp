/*
 * Carries out DOS file operations on host files. Parse splits a DOS name into a drive, a starting
 * host directory and parts; Resolve walks the parts to a host path, and DosPathOf goes the other
 * way, giving out aliases and drive letters as it needs them. The current drive and a current host
 * directory per drive are shared by all of these. Whole-file writes are staged in a temporary file
 * and then renamed into place, while Append writes to the file itself. Operations on a single file
 * turn device names away before they look for a host path.
 */
#include "platform/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/core/ascii.h"
#include "platform/files/host.h"
#include "platform/files/names.h"
#include "platform/files/text.h"

namespace orvex::platform {
namespace {

constexpr std::uint32_t kDiskFreeCap = 0x7FFFFFFF;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool HasWildcard(std::string_view part) {
    return part.find_first_of("*?") != std::string_view::npos;
}

// Follows links, so a link to nothing gives nullopt. Callers such as Attributes read errno right
// after a nullopt, so no call that may change errno can be added between the failing stat and the
// return.
std::optional<struct stat> StatOf(const std::filesystem::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return info;
}

// Packs local time the DOS way. The date holds years since 1980 from bit 9, the month from bit 5
// and the day below; the time holds hours from bit 11, minutes from bit 5 and units of two
// seconds. 13:45:31 gives 13 * 2048 + 45 * 32 + 15 = 28079.
DosTimeStamp StampOf(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900, so 80 is the first year DOS can express; anything earlier becomes
    // the first day of that year at midnight.
    if (local.tm_year < 80) return {static_cast<std::uint16_t>((1 << 5) | 1), 0};
    auto date =
        static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    auto time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return {date, time};
}

std::uint8_t AttributesOf(const struct stat& info) {
    std::uint8_t bits = S_ISDIR(info.st_mode) ? attribute::kDirectory : attribute::kArchive;
    // Only the owner's write bit decides, the same bit that Replace, Append and Erase test before
    // they change a file.
    if ((info.st_mode & S_IWUSR) == 0) bits |= attribute::kReadOnly;
    return bits;
}

DosEntry EntryOf(std::string name, const std::filesystem::path& host, const struct stat& info) {
    DosEntry entry;
    entry.name = std::move(name);
    entry.attributes = AttributesOf(info);
    // The size is cut off at the 32-bit maximum instead of wrapping: a file of 5 GiB shows as
    // 4294967295 bytes, not as 1 GiB.
    entry.size = S_ISDIR(info.st_mode) ? 0
                                       : static_cast<std::uint32_t>(std::min<std::uintmax_t>(
                                             static_cast<std::uintmax_t>(info.st_size), 0xFFFFFFFFu));
    entry.stamp = StampOf(info.st_mtime);
    entry.hostPath = host;
    return entry;
}

FileError DeviceError(std::string_view action, std::string_view name) {
    return MakeError(DosError::kAccessDenied, action, name, "it is a device");
}

FileResult<std::string> ReadHostFile(const std::filesystem::path& path, std::string_view dosName) {
    Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return ErrorFromErrno(errno, "open", dosName);
    std::string bytes;
    char buffer[16384];
    // Reads until end of file and never asks for the size first, so a file that grows or shrinks
    // meanwhile is still read to its end.
    while (true) {
        ssize_t got = read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // The host lets a directory be opened for reading, so it is the first read that finds
            // it out.
            if (errno == EISDIR)
                return MakeError(DosError::kAccessDenied, "read", dosName, "it is a directory");
            // The file opened, so what failed is the reading itself.
            return MakeError(DosError::kReadFault, "read", dosName, std::strerror(errno));
        }
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

FileStatus WriteAll(int fd, std::string_view bytes, std::string_view dosName) {
    // One write may take only part of the bytes; the rest goes round again, and an interrupted
    // call is simply repeated.
    while (!bytes.empty()) {
        ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        // A write that takes nothing without an error is reported as a full disk, as going on
        // could loop forever.
        if (put <= 0) return ErrorFromErrno(put < 0 ? errno : ENOSPC, "write", dosName);
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return {};
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
// gives new files the mode 0644.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Whether a replacement is flushed to the disk before and after it takes the name.
enum class Flush : std::uint8_t { Yes, No };

// Writes the bytes to a new hidden file in the directory and returns its path; nothing is left on failure.
FileResult<std::filesystem::path> WriteBeside(const std::filesystem::path& directory, std::string_view bytes,
                                              mode_t mode, std::string_view dosName, Flush flush) {
    // mkostemp fills in the X's within this string, which holds the real path afterwards. The file
    // lies in the target's own directory because a rename can't cross file systems.
    std::string pattern = (directory / ".orvex-XXXXXX").string();
    Descriptor fd(mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0) return ErrorFromErrno(errno, "write", dosName);
    std::filesystem::path temporary = pattern;
    FileStatus status = WriteAll(fd.get(), bytes, dosName);
    // mkostemp creates the file for its owner alone, so the wanted mode has to be set. fchmod
    // ignores the mask, which NewFileMode has already applied.
    if (status && fchmod(fd.get(), mode) != 0) status = ErrorFromErrno(errno, "write", dosName);
    // The contents must reach the disk before the rename; otherwise a power cut could leave the
    // name on a file with its data missing.
    if (status && flush == Flush::Yes && fsync(fd.get()) != 0)
        status = ErrorFromErrno(errno, "write", dosName);
    // The result of close is checked because some file systems report a failed write only there.
    if (status && close(fd.Release()) != 0) status = ErrorFromErrno(errno, "write", dosName);
    if (!status) {
        unlink(temporary.c_str());
        return status.error();
    }
    return temporary;
}

// The host path with each part that does not exist as written replaced by the entry of its directory
// that differs from it only in case, so that a name typed in another case still finds its file.
std::filesystem::path CaseBlindHostPath(const std::filesystem::path& absolute) {
    std::filesystem::path found = absolute.root_path();
    bool searching = true;
    for (const std::filesystem::path& part : absolute.relative_path()) {
        std::error_code error;
        // A part that exists as written is taken as it is, whatever other spellings lie beside it.
        // symlink_status lets a link to nothing count as existing.
        if (searching && !std::filesystem::exists(std::filesystem::symlink_status(found / part, error))) {
            std::string wanted = LowerAscii(part.string());
            std::optional<std::string> match;
            for (const auto& entry : std::filesystem::directory_iterator(found, error)) {
                std::string name = entry.path().filename().string();
                // Among several spellings the first in byte order wins, so the result does not
                // depend on the order in which the host lists them.
                if (LowerAscii(name) == wanted && (!match || name < *match)) match = name;
            }
            // Below a part that does not exist nothing can be found, so the remaining parts are
            // added as typed.
            if (!match) searching = false;
            found /= match ? std::filesystem::path(*match) : part;
            continue;
        }
        found /= part;
    }
    return found;
}

// A failure here goes unreported, since the rename has already taken place by the time this runs.
void SyncDirectory(const std::filesystem::path& directory) {
    Descriptor fd(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) fsync(fd.get());
}

// A replacement written beside its file and not yet in its place.
struct StagedFile {
    std::filesystem::path target;   // where the file lies (a link is followed)
    std::filesystem::path written;  // the new contents
    bool existed = false;
    Flush flush = Flush::Yes;
};

FileResult<StagedFile> StageReplacement(std::filesystem::path target, std::string_view bytes,
                                        std::string_view name, Flush flush = Flush::Yes) {
    // A linked file is replaced where it lies, so that the link goes on naming it.
    std::error_code linkError;
    if (std::filesystem::is_symlink(target, linkError)) {
        // canonical fails for a link to nothing; the target then stays the link itself.
        std::filesystem::path lies = std::filesystem::canonical(target, linkError);
        if (!linkError) target = lies;
    }
    std::optional<struct stat> old = StatOf(target);
    if (old && S_ISDIR(old->st_mode))
        return MakeError(DosError::kAccessDenied, "write", name, "it is a directory");
    // This has to be tested by hand: a rename needs write permission on the directory only and
    // would replace a read-only file without complaint.
    if (old && (old->st_mode & S_IWUSR) == 0)
        return MakeError(DosError::kAccessDenied, "write", name, "it is read-only");
    std::optional<struct stat> parent = StatOf(target.parent_path());
    if (!parent || !S_ISDIR(parent->st_mode)) {
        return MakeError(DosError::kPathNotFound, "write", name, "no such directory");
    }
    // A replacement is a new file, so the old permission bits are carried over to it.
    mode_t mode = old ? (old->st_mode & 07777) : NewFileMode();
    FileResult<std::filesystem::path> written = WriteBeside(target.parent_path(), bytes, mode, name, flush);
    if (!written) return written.error();
    return StagedFile{std::move(target), std::move(*written), old.has_value(), flush};
}

// The new file takes the name, and the directory is flushed so that the rename outlives a power cut.
FileStatus CommitReplacement(const StagedFile& staged, std::string_view name) {
    // The rename swaps the file in one step, so another program opening the name gets either the
    // whole old contents or the whole new ones.
    if (rename(staged.written.c_str(), staged.target.c_str()) != 0) {
        // errno is kept first because the unlink may overwrite it.
        int error = errno;
        unlink(staged.written.c_str());
        return ErrorFromErrno(error, "write", name);
    }
    if (staged.flush == Flush::Yes) SyncDirectory(staged.target.parent_path());
    return {};
}

}  // namespace

FileResult<FileSystem> FileSystem::Open() {
    FileResult<std::filesystem::path> state = UserStateDirectory();
    if (!state) return state.error();
    const char* inherited = std::getenv(kDrivesVariable);
    std::error_code error;
    std::filesystem::path start = std::filesystem::current_path(error);
    if (error) return MakeError(DosError::kPathNotFound, "find the current directory", "", error.message());
    return Open({*state, inherited != nullptr ? inherited : "", start});
}

FileResult<FileSystem> FileSystem::Open(const FileSystemSetup& setup) {
    FileResult<DriveTable> drives =
        DriveTable::Load(StateFile(setup.stateDirectory / "drives"), setup.inheritedDrives);
    if (!drives) return drives.error();
    FileSystem files(std::move(*drives), DirectoryNames(StateFile(setup.stateDirectory / "aliases")));
    std::filesystem::path start = NormalHostPath(setup.startDirectory);
    // A start directory whose DOS path is too long gets a drive of its own here, so the current
    // drive is read from the name that comes back.
    FileResult<std::string> startName = files.DosPathOf(start, true);
    if (!startName) return startName.error();
    files.currentDrive_ = (*startName)[0];
    files.current_[files.currentDrive_] = start;
    return files;
}

FileStatus FileSystem::SetCurrentDrive(char letter) {
    letter = UpperAscii(letter);
    if (!drives_.Root(letter))
        return MakeError(DosError::kInvalidDrive, "change to drive", {&letter, 1}, "no such drive");
    currentDrive_ = letter;
    FileResult<std::filesystem::path> host = CurrentHostDirectory(letter);
    if (!host) return host.error();
    // The process's own directory follows the current drive, because FromArgument and the programs
    // started from here resolve relative host paths against it.
    if (chdir(host->c_str()) != 0) return ErrorFromErrno(errno, "change to", host->string());
    return {};
}

FileResult<std::filesystem::path> FileSystem::CurrentHostDirectory(char drive) {
    // Drive 0 stands for the current drive.
    drive = drive == 0 ? currentDrive_ : UpperAscii(drive);
    std::optional<std::filesystem::path> root = drives_.Root(drive);
    if (!root) return MakeError(DosError::kInvalidDrive, "use drive", {&drive, 1}, "no such drive");
    auto found = current_.find(drive);
    // A drive whose directory was never changed has no entry and is at its root.
    return found == current_.end() ? *root : found->second;
}

FileResult<std::string> FileSystem::CurrentDirectory(char drive) {
    FileResult<std::filesystem::path> host = CurrentHostDirectory(drive);
    if (!host) return host.error();
    return DosPathOf(*host, true);
}

// "C:DOCS\A.TXT" starts from the current directory of C: and gives the parts DOCS and A.TXT;
// "C:\DOCS\A.TXT" has the same parts but starts from the root. No part is checked against the disk
// here.
FileResult<FileSystem::Parsed> FileSystem::Parse(std::string_view dosName) {
    Parsed parsed{currentDrive_, {}, {}};
    if (dosName.size() >= 2 && dosName[1] == ':') {
        parsed.drive = UpperAscii(dosName[0]);
        dosName.remove_prefix(2);
    }
    std::optional<std::filesystem::path> root = drives_.Root(parsed.drive);
    if (!root) return MakeError(DosError::kInvalidDrive, "find", dosName, "no such drive");
    if (!dosName.empty() && IsSeparator(dosName[0])) {
        parsed.hostDirectory = *root;
    } else {
        FileResult<std::filesystem::path> current = CurrentHostDirectory(parsed.drive);
        if (!current) return current.error();
        parsed.hostDirectory = *current;
    }
    while (!dosName.empty()) {
        std::size_t end = 0;
        while (end < dosName.size() && !IsSeparator(dosName[end]))
            ++end;
        // Empty pieces are dropped, so doubled and trailing separators change nothing: "\DOCS\\"
        // has the single part DOCS.
        if (end > 0) parsed.parts.emplace_back(dosName.substr(0, end));
        // The last part has no separator after it, so the step is limited to what is left.
        dosName.remove_prefix(std::min(end + 1, dosName.size()));
    }
    return parsed;
}

// Turns the first count parts into a host path; callers leave off the last one when it is a search
// mask. The result need not exist, as a missing name resolves to the one a new file would get.
FileResult<std::filesystem::path> FileSystem::Resolve(const Parsed& parsed, std::size_t count) {
    std::filesystem::path host = parsed.hostDirectory;
    // The dereference relies on Parse having found this drive.
    std::filesystem::path root = *drives_.Root(parsed.drive);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& part = parsed.parts[i];
        if (part == ".") continue;
        if (part == "..") {
            // ".." stops at the root of the drive, not of the host: with D: at /srv/work, "D:\.."
            // is still /srv/work.
            if (host != root && host.has_relative_path()) host = host.parent_path();
            continue;
        }
        if (HasWildcard(part))
            return MakeError(DosError::kPathNotFound, "find", part, "a wildcard names no file");
        if (FitsDosName(part)) {
            FileResult<std::string> name = names_.HostName(host, part);
            if (!name) return name.error();
            host /= *name;
            continue;
        }
        // A longer name is a host name: found whatever its case, made in lower case, never cut.
        std::string wanted = LowerAscii(part);
        std::string chosen = wanted;
        std::error_code error;
        // A directory that can't be opened makes this loop empty, and the lower-case name stands.
        for (const auto& entry : std::filesystem::directory_iterator(host, error)) {
            std::string name = entry.path().filename().string();
            if (name == part) {
                chosen = name;
                break;
            }
            if (LowerAscii(name) == wanted) chosen = name;
        }
        host /= chosen;
    }
    return host;
}

FileResult<std::filesystem::path> FileSystem::HostPath(std::string_view dosName) {
    FileResult<Parsed> parsed = Parse(dosName);
    if (!parsed) return parsed.error();
    return Resolve(*parsed, parsed->parts.size());
}

FileResult<std::string> FileSystem::ExpandName(std::string_view dosName) {
    FileResult<Parsed> parsed = Parse(dosName);
    if (!parsed) return parsed.error();
    // The mask of a search stays as it was given; everything before it is named as DOS shows it.
    bool keepLast = !parsed->parts.empty() && HasWildcard(parsed->parts.back());
    std::size_t count = parsed->parts.size() - (keepLast ? 1 : 0);
    FileResult<std::filesystem::path> host = Resolve(*parsed, count);
    if (!host) return host.error();
    // Without a mask the last part is named as a file, even if it is a directory.
    if (!keepLast) return DosPathOf(*host);
    FileResult<std::string> directory = DosPathOf(*host, true);
    if (!directory) return directory.error();
    std::string name = *directory;
    // The root of a drive already ends in a backslash. "*.txt" becomes "C:\*.TXT" there and
    // "C:\DOCS\*.TXT" one level down.
    if (name.back() != '\\') name.push_back('\\');
    return name + UpperAscii(parsed->parts.back());
}

// Builds the DOS path from the deepest drive root that holds the directory. This can write to the
// state files, as each long name on the way may get an alias and a directory too deep for DOS gets
// a drive letter.
FileResult<std::string> FileSystem::DosPathOf(const std::filesystem::path& hostPath, bool isDirectory) {
    std::filesystem::path host = NormalHostPath(hostPath);
    // For a file only its directory is measured against the limit, and only a directory can get a
    // letter.
    std::filesystem::path directory = isDirectory ? host : host.parent_path();
    for (int attempt = 0; attempt < 2; ++attempt) {
        DriveTable::Place place = drives_.Locate(directory);
        std::string name{place.letter, ':', '\\'};
        std::filesystem::path at = *drives_.Root(place.letter);
        for (const std::filesystem::path& part : place.below) {
            // Aliases belong to one directory, so at must be the host directory that holds this
            // part; it moves down only after the part is named.
            FileResult<std::string> dos = names_.DosName(at, part.string());
            if (!dos) return dos.error();
            if (name.back() != '\\') name.push_back('\\');
            name += *dos;
            at /= part;
        }
        // When the path is too long, the directory gets its own letter and the second pass starts
        // from there. Locate then picks the new drive as the deepest root, and the name shrinks to
        // something like "D:\".
        if (name.size() > kMaxDosDirectory && attempt == 0) {
            FileResult<char> letter = drives_.Assign(directory);
            if (!letter) return letter.error();
            continue;
        }
        if (isDirectory) return name;
        FileResult<std::string> dos = names_.DosName(directory, host.filename().string());
        if (!dos) return dos.error();
        if (name.back() != '\\') name.push_back('\\');
        return name + *dos;
    }
    return MakeError(DosError::kPathNotFound, "name", host.string(), "its DOS path is too long");
}

FileResult<std::string> FileSystem::FromArgument(std::string_view argument) {
    // A slash marks a host path, so "sub/a.txt" is looked up on the host, while "SUB\A.TXT" and
    // "A.TXT" are DOS names.
    if (argument.find('/') == std::string_view::npos) return ExpandName(argument);
    std::error_code error;
    std::filesystem::path host = std::filesystem::absolute(std::filesystem::path(argument), error);
    if (error) return MakeError(DosError::kPathNotFound, "find", argument, error.message());
    host = CaseBlindHostPath(host.lexically_normal());
    std::optional<struct stat> info = StatOf(host);
    // A path that does not exist is named as a file, so its last part is not counted as a
    // directory.
    return DosPathOf(host, info && S_ISDIR(info->st_mode));
}

FileStatus FileSystem::ChangeDirectory(std::string_view dosPath) {
    FileResult<Parsed> parsed = Parse(dosPath);
    if (!parsed) return parsed.error();
    FileResult<std::filesystem::path> host = Resolve(*parsed, parsed->parts.size());
    if (!host) return host.error();
    std::optional<struct stat> info = StatOf(*host);
    if (!info || !S_ISDIR(info->st_mode)) {
        return MakeError(DosError::kPathNotFound, "change to", dosPath, "no such directory");
    }
    FileResult<std::string> name = DosPathOf(*host, true);
    if (!name) return name.error();
    // The letter can differ from the one asked for: a deep directory on C: may have been given a
    // drive of its own.
    char letter = (*name)[0];
    current_[letter] = NormalHostPath(*host);
    // Only a change on the current drive moves the process. Changing the directory of E: while C:
    // is current just records where E: stands.
    if (parsed->drive == currentDrive_) {
        currentDrive_ = letter;
        if (chdir(host->c_str()) != 0) return ErrorFromErrno(errno, "change to", dosPath);
    }
    return {};
}

FileResult<std::vector<DosEntry>> FileSystem::Find(std::string_view pattern, std::uint8_t attributes) {
    FileResult<Parsed> parsed = Parse(pattern);
    if (!parsed) return parsed.error();
    std::string mask = "*.*";
    std::size_t count = parsed->parts.size();
    // A last part with a wildcard, or one that fits 8.3, is the mask: "SRC\*.C" searches SRC for
    // *.C, and "SRC" alone finds the entry SRC, not its contents. A longer host name is taken as a
    // directory and listed whole, as is an empty path.
    if (count > 0 && (HasWildcard(parsed->parts.back()) || FitsDosName(parsed->parts.back()))) {
        mask = parsed->parts.back();
        --count;
    }
    FileResult<std::filesystem::path> directory = Resolve(*parsed, count);
    if (!directory) return directory.error();
    std::optional<struct stat> here = StatOf(*directory);
    if (!here || !S_ISDIR(here->st_mode))
        return MakeError(DosError::kPathNotFound, "search", pattern, "no such directory");
    bool wantDirectories = (attributes & attribute::kDirectory) != 0;
    std::vector<DosEntry> found;
    std::filesystem::path root = *drives_.Root(parsed->drive);
    // The root of a drive has no "." and "..", even when the host directory behind it has a
    // parent.
    if (wantDirectories && NormalHostPath(*directory) != root) {
        for (std::string_view dots : {".", ".."}) {
            if (!MatchesMask(dots, mask)) continue;
            std::filesystem::path host = dots == "." ? *directory : directory->parent_path();
            if (std::optional<struct stat> info = StatOf(host))
                found.push_back(EntryOf(std::string(dots), host, *info));
        }
    }
    // A search gives every long name its alias, so whatever it returns can be opened by that name
    // afterwards. The entries come in order of their DOS names.
    FileResult<std::vector<NamedEntry>> entries = names_.List(*directory, true);
    if (!entries) return entries.error();
    for (const NamedEntry& entry : *entries) {
        if (!MatchesMask(entry.dosName, mask)) continue;
        std::filesystem::path host = *directory / entry.hostName;
        std::optional<struct stat> info = StatOf(host);
        if (!info) continue;  // a link to nothing
        // Directories appear only when asked for, and ordinary files in every search; sockets,
        // pipes and device nodes never do.
        if (S_ISDIR(info->st_mode) ? !wantDirectories : !S_ISREG(info->st_mode)) continue;
        found.push_back(EntryOf(entry.dosName, host, *info));
    }
    return found;
}

FileStatus FileSystem::Rename(std::string_view from, std::string_view to) {
    if (IsDosDeviceName(from) || IsDosDeviceName(to)) return DeviceError("rename", from);
    FileResult<Parsed> source = Parse(from);
    if (!source) return source.error();
    FileResult<Parsed> target = Parse(to);
    if (!target) return target.error();
    // Drive letters are compared, not host file systems. Two directories under one letter can
    // still lie on different file systems, and then the host's rename reports the error.
    if (source->drive != target->drive) {
        return MakeError(DosError::kNotSameDevice, "rename", from, "the new name is on another drive");
    }
    FileResult<std::filesystem::path> oldHost = Resolve(*source, source->parts.size());
    if (!oldHost) return oldHost.error();
    FileResult<std::filesystem::path> newHost = Resolve(*target, target->parts.size());
    if (!newHost) return newHost.error();
    struct stat info {};
    // lstat looks at a link itself, so a link to nothing can be renamed too.
    if (lstat(oldHost->c_str(), &info) != 0) return ErrorFromErrno(errno, "rename", from);
    // The host's rename would replace an existing file silently, so it is refused here. Both names
    // may lead to the same file, as when a.txt is renamed to A.TXT, and that passes.
    if (lstat(newHost->c_str(), &info) == 0 && NormalHostPath(*oldHost) != NormalHostPath(*newHost)) {
        return MakeError(DosError::kAccessDenied, "rename", from, std::string(to) + " exists");
    }
    if (rename(oldHost->c_str(), newHost->c_str()) != 0) return ErrorFromErrno(errno, "rename", from);
    return {};
}

FileStatus FileSystem::Erase(std::string_view dosName) {
    if (IsDosDeviceName(dosName)) return DeviceError("erase", dosName);
    FileResult<std::filesystem::path> host = HostPath(dosName);
    if (!host) return host.error();
    struct stat info {};
    // lstat makes a link to a directory count as a link, so it is removed and the directory stays.
    if (lstat(host->c_str(), &info) != 0) return ErrorFromErrno(errno, "erase", dosName);
    if (S_ISDIR(info.st_mode))
        return MakeError(DosError::kAccessDenied, "erase", dosName, "it is a directory");
    // Removing a file takes write permission on its directory only, so the read-only bit must be
    // checked here. The mode of a link says nothing about its file, so links are exempt.
    if (!S_ISLNK(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
        return MakeError(DosError::kAccessDenied, "erase", dosName, "it is read-only");
    }
    if (unlink(host->c_str()) != 0) return ErrorFromErrno(errno, "erase", dosName);
    return {};
}

FileResult<std::uint8_t> FileSystem::Attributes(std::string_view dosName) {
    if (IsDosDeviceName(dosName)) return DeviceError("read the attributes of", dosName);
    FileResult<std::filesystem::path> host = HostPath(dosName);
    if (!host) return host.error();
    std::optional<struct stat> info = StatOf(*host);
    if (!info) return ErrorFromErrno(errno, "read the attributes of", dosName);
    return AttributesOf(*info);
}

FileStatus FileSystem::SetReadOnly(std::string_view dosName, bool readOnly) {
    if (IsDosDeviceName(dosName)) return DeviceError("set the attributes of", dosName);
    FileResult<std::filesystem::path> host = HostPath(dosName);
    if (!host) return host.error();
    std::optional<struct stat> info = StatOf(*host);
    if (!info) return ErrorFromErrno(errno, "set the attributes of", dosName);
    mode_t mode = info->st_mode & 07777;
    // Read-only takes the write bit from everyone, but only the owner gets it back: 0664 becomes
    // 0444 and then 0644.
    mode = readOnly ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    if (chmod(host->c_str(), mode) != 0) return ErrorFromErrno(errno, "set the attributes of", dosName);
    return {};
}

FileResult<DosTimeStamp> FileSystem::TimeStamp(std::string_view dosName) {
    if (IsDosDeviceName(dosName)) return DeviceError("read the time of", dosName);
    FileResult<std::filesystem::path> host = HostPath(dosName);
    if (!host) return host.error();
    std::optional<struct stat> info = StatOf(*host);
    if (!info) return ErrorFromErrno(errno, "read the time of", dosName);
    return StampOf(info->st_mtime);
}

FileResult<std::uint32_t> FileSystem::DiskFree(char drive) {
    FileResult<std::filesystem::path> host = CurrentHostDirectory(drive);
    if (!host) return host.error();
    struct statvfs info {};
    if (statvfs(host->c_str(), &info) != 0)
        return ErrorFromErrno(errno, "read the free space of", host->string());
    // f_bavail counts the blocks open to ordinary users in units of f_frsize. The product is made
    // in 64 bits and then capped, so 10 GiB free is reported as 2147483647 bytes.
    unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    return static_cast<std::uint32_t>(std::min<unsigned long long>(bytes, kDiskFreeCap));
}

bool FileSystem::FileExists(std::string_view dosName) {
    if (IsDosDeviceName(dosName)) return false;
    FileResult<std::filesystem::path> host = HostPath(dosName);
    if (!host) return false;
    std::optional<struct stat> info = StatOf(*host);
    if (!info || !S_ISREG(info->st_mode)) return false;
    // The file must also open for reading; one this user may not read counts as absent.
    Descriptor fd(open(host->c_str(), O_RDONLY | O_CLOEXEC));
    return fd.get() >= 0;
}

FileResult<std::string> FileSystem::ReadBytes(std::string_view dosName) {
    if (IsDosDeviceName(dosName)) return DeviceError("read", dosName);
    FileResult<std::filesystem::path> host = HostPath(dosName);
    if (!host) return host.error();
    return ReadHostFile(*host, dosName);
}

FileResult<std::vector<std::string>> FileSystem::ReadText(std::string_view dosName) {
    FileResult<std::string> bytes = ReadBytes(dosName);
    if (!bytes) return bytes.error();
    return SplitTextLines(*bytes);
}

FileStatus FileSystem::ReplaceWorkingFile(std::string_view dosName, std::string_view bytes) {
    if (IsDosDeviceName(dosName)) return DeviceError("write", dosName);
    FileResult<std::filesystem::path> target = HostPath(dosName);
    if (!target) return target.error();
    // The new contents still take the name in one step, but nothing is forced to the disk, so a
    // power cut may lose them.
    FileResult<StagedFile> staged = StageReplacement(*target, bytes, dosName, Flush::No);
    if (!staged) return staged.error();
    return CommitReplacement(*staged, dosName);
}

FileStatus FileSystem::Replace(std::string_view dosName, std::string_view bytes,
                               std::optional<std::string_view> backupName) {
    if (IsDosDeviceName(dosName)) return DeviceError("write", dosName);
    FileResult<std::filesystem::path> target = HostPath(dosName);
    if (!target) return target.error();
    std::optional<std::filesystem::path> backup;
    if (backupName) {
        if (IsDosDeviceName(*backupName)) return DeviceError("write", *backupName);
        FileResult<std::filesystem::path> host = HostPath(*backupName);
        if (!host) return host.error();
        // A backup that names the target itself is dropped. Otherwise the unlink below would
        // remove the very file being kept.
        if (NormalHostPath(*host) != NormalHostPath(*target)) backup = *host;
    }
    // The new contents are written in full before the backup is touched, so a full disk leaves
    // both the old file and the old backup as they were.
    FileResult<StagedFile> staged = StageReplacement(*target, bytes, dosName);
    if (!staged) return staged.error();
    if (staged->existed && backup) {
        // The old file keeps its name until the new one takes it: the backup is a second link to it.
        unlink(backup->c_str());
        // link fails if the name exists, hence the unlink before it. On a file system without hard
        // links the old file is copied instead.
        if (link(staged->target.c_str(), backup->c_str()) != 0) {
            std::error_code error;
            std::filesystem::copy_file(staged->target, *backup,
                                       std::filesystem::copy_options::overwrite_existing, error);
            if (error) {
                // CommitReplacement is not reached on this path, so the staged file must be
                // removed here.
                unlink(staged->written.c_str());
                return MakeError(DosError::kAccessDenied, "make the backup", *backupName, error.message());
            }
        }
    }
    return CommitReplacement(*staged, dosName);
}

FileStatus ReplaceHostFile(const std::filesystem::path& file, std::string_view bytes) {
    const std::string name = file.string();
    std::error_code error;
    // StageReplacement looks up the parent directory, which would be empty for a bare name such as
    // "a.txt".
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) return MakeError(DosError::kPathNotFound, "write", name, error.message());
    FileResult<StagedFile> staged = StageReplacement(std::move(absolute), bytes, name);
    if (!staged) return staged.error();
    return CommitReplacement(*staged, name);
}

// Writes to the file in place, so a failure part way can leave some of the bytes added, unlike
// Replace. A missing file is created, and O_APPEND puts each write at the end the file has at that
// moment.
FileStatus FileSystem::Append(std::string_view dosName, std::string_view bytes) {
    if (IsDosDeviceName(dosName)) return DeviceError("write", dosName);
    FileResult<std::filesystem::path> target = HostPath(dosName);
    if (!target) return target.error();
    std::optional<struct stat> old = StatOf(*target);
    if (old && (S_ISDIR(old->st_mode) || (old->st_mode & S_IWUSR) == 0)) {
        return MakeError(DosError::kAccessDenied, "write", dosName, "it is read-only");
    }
    Descriptor fd(open(target->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (fd.get() < 0) return ErrorFromErrno(errno, "write", dosName);
    if (FileStatus status = WriteAll(fd.get(), bytes, dosName); !status) return status;
    if (close(fd.Release()) != 0) return ErrorFromErrno(errno, "write", dosName);
    return {};
}

// Goes through Replace, so the old text stays whole until the new lines have all been written.
FileStatus FileSystem::WriteText(std::string_view dosName, const std::vector<std::string>& lines,
                                 std::optional<std::string_view> backupName) {
    return Replace(dosName, JoinTextLines(lines), backupName);
}

}  // namespace orvex::platform
