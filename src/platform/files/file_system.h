// The files as DOS programs see them: drive letters, a current directory on every drive, backslashes and
// upper-case 8.3 names, mapped onto the host's directories. Lookup ignores case and new files are made
// in lower case; host names that do not fit 8.3 show as aliases, and a directory whose DOS path would be
// too long gets a drive letter of its own. Every change of a file's contents goes through `Replace`,
// which never leaves a half-written file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/aliases.h"
#include "platform/files/drives.h"
#include "platform/files/result.h"

namespace orvex::platform {

// DOS attribute bits.
namespace attribute {
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;
inline constexpr std::uint8_t kSystem = 0x04;
inline constexpr std::uint8_t kDirectory = 0x10;
inline constexpr std::uint8_t kArchive = 0x20;
}  // namespace attribute

// A DOS date and time stamp: date = (year - 1980) << 9 | month << 5 | day, time = hour << 11 |
// minute << 5 | second / 2, in local time. Later stamps compare greater, date first.
struct DosTimeStamp {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    // NOLINTNEXTLINE(modernize-use-nullptr): a false alarm on "= default"
    auto operator<=>(const DosTimeStamp&) const = default;
};

struct DosEntry {
    std::string name;  // the DOS name, as "TRAFFI~1.DSN", "." or ".."
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;
    DosTimeStamp stamp;
    std::filesystem::path hostPath;
};

struct FileSystemSetup {
    std::filesystem::path stateDirectory;  // where the tables of drive letters and aliases are kept
    std::string inheritedDrives;           // the value of ORVEX_DRIVES
    std::filesystem::path startDirectory;  // the host directory the program starts in
};

class FileSystem {
  public:
    // From the process: the user's state directory, the inherited letters and the current directory.
    static FileResult<FileSystem> Open();
    static FileResult<FileSystem> Open(const FileSystemSetup& setup);

    char CurrentDrive() const { return currentDrive_; }
    FileStatus SetCurrentDrive(char letter);
    // The current directory of a drive (0: the current drive) as a full DOS path, "D:\DESIGNS".
    FileResult<std::string> CurrentDirectory(char drive = 0);
    // Changes the current directory of the drive the path names; on the current drive the host's
    // current directory follows, so that programs started now begin there.
    FileStatus ChangeDirectory(std::string_view dosPath);

    // The full DOS name ("C:\DESIGNS\COUNTER.DSN") of a name relative to the current drive and directory.
    FileResult<std::string> ExpandName(std::string_view dosName);
    // The host file a DOS name stands for: the entry that shows as it, else the name a new file gets.
    FileResult<std::filesystem::path> HostPath(std::string_view dosName);
    // The full DOS name of a host path; a directory whose DOS path would be too long gets a letter.
    FileResult<std::string> DosPathOf(const std::filesystem::path& hostPath, bool isDirectory = false);
    // A name from a command line or a setting: a host path (it holds "/") or a DOS name, as a full DOS name.
    FileResult<std::string> FromArgument(std::string_view argument);

    // The entries matching a path whose last part is a mask ("*.DS?", "*." for no extension). Files
    // always; directories, with "." and ".." except at a drive's root, when `attributes` asks for them.
    FileResult<std::vector<DosEntry>> Find(std::string_view pattern, std::uint8_t attributes);

    FileStatus Rename(std::string_view from, std::string_view to);
    FileStatus Erase(std::string_view dosName);
    FileResult<std::uint8_t> Attributes(std::string_view dosName);
    FileStatus SetReadOnly(std::string_view dosName, bool readOnly);
    FileResult<DosTimeStamp> TimeStamp(std::string_view dosName);
    // Free bytes on the drive (0: the current one), capped to 31 bits as DOS programs expect.
    FileResult<std::uint32_t> DiskFree(char drive = 0);

    // True when the name is no device and names a regular file that can be read.
    bool FileExists(std::string_view dosName);
    FileResult<std::string> ReadBytes(std::string_view dosName);
    // The lines of a text file, read with CR LF or LF alone and up to ^Z.
    FileResult<std::vector<std::string>> ReadText(std::string_view dosName);

    // Makes the file hold `bytes`: they are written beside it first, then the old file becomes the
    // backup (when one is named; an older backup goes), then the new one takes the name. On any failure
    // the old file stays whole and nothing else is left.
    FileStatus Replace(std::string_view dosName, std::string_view bytes,
                       std::optional<std::string_view> backupName = std::nullopt);
    // A working file that a run writes again and again and that the next step reads and erases (the
    // reducer's level mark): replaced whole as `Replace` does, but not flushed to the disk, since a
    // power cut loses nothing that the next run would not make again.
    FileStatus ReplaceWorkingFile(std::string_view dosName, std::string_view bytes);
    // Adds the bytes at the end of the file, making it when it is missing (a print file grows page by
    // page). A failed write can leave part of the bytes at the end; what was there stays.
    FileStatus Append(std::string_view dosName, std::string_view bytes);

    // The lines, each ended with CR LF, through `Replace`.
    FileStatus WriteText(std::string_view dosName, const std::vector<std::string>& lines,
                         std::optional<std::string_view> backupName = std::nullopt);

    DriveTable& Drives() { return drives_; }

  private:
    FileSystem(DriveTable drives, DirectoryNames names)
        : drives_(std::move(drives)), names_(std::move(names)) {}

    struct Parsed {
        char drive;
        std::filesystem::path hostDirectory;  // the host directory the path starts from
        std::vector<std::string> parts;       // the DOS components after it
    };
    FileResult<Parsed> Parse(std::string_view dosName);
    FileResult<std::filesystem::path> Resolve(const Parsed& parsed, std::size_t count);
    FileResult<std::filesystem::path> CurrentHostDirectory(char drive);

    DriveTable drives_;
    DirectoryNames names_;
    char currentDrive_ = 'C';
    std::map<char, std::filesystem::path> current_;  // host directory current on each drive
};

// Makes a host file that lies outside the drives (a model's state) hold `bytes` as `Replace` does: they
// are written and flushed beside it, then take its name, and the directory is flushed. On any failure
// the old file stays whole and nothing else is left.
[[nodiscard]] FileStatus ReplaceHostFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace orvex::platform
