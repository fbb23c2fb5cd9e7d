/*
 * Keeps a table as lines of escaped fields separated by tabs, in one file that several processes
 * share. Read parses it under a shared lock. Update holds an exclusive lock while it parses the
 * table, asks the caller's decision and appends the answer, so no other updater can come between
 * decision and write. Both leave the unlocking to Descriptor, whose closing of the file ends the
 * lock on every way out.
 */
#include "platform/files/state_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/host.h"

namespace orvex::platform {
namespace {

// "%" must be in the set for escaping to be reversible: the text "%41" is stored as "%2541" and
// comes back as "%41", not as "A".
constexpr std::string_view kEscaped = "%\t\r\n;";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::vector<StateRecord> ParseRecords(std::string_view text, std::string_view firstField = {}) {
    std::vector<StateRecord> records;
    // The filter compares escaped text with the tab included, so that "C" does not also select
    // records whose first field is "CD".
    const std::string prefix = firstField.empty() ? std::string() : EscapeField(firstField) + '\t';
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A line without its end was cut short by a crash while being written: it is not a record.
        if (end == std::string_view::npos || line.empty()) continue;
        if (!prefix.empty() && !line.starts_with(prefix)) continue;
        StateRecord record;
        while (true) {
            std::size_t tab = line.find('\t');
            // Splitting comes before unescaping; the other way round, a tab inside a field would
            // count as a separator.
            record.push_back(UnescapeField(line.substr(0, tab)));
            if (tab == std::string_view::npos) break;
            line = line.substr(tab + 1);
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string FormatRecord(const StateRecord& record) {
    std::string line;
    for (const std::string& field : record) {
        if (!line.empty()) line.push_back('\t');
        line += EscapeField(field);
    }
    return line + "\n";
}

// Reads from the descriptor's current position until read reports the end, since one call may
// deliver less than the whole file. A call interrupted by a signal is repeated.
FileResult<std::string> ReadAll(int fd, const std::filesystem::path& path) {
    std::string text;
    char buffer[8192];
    while (true) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return ErrorFromErrno(errno, "read", path.string());
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::string EscapeField(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (char c : text) {
        if (kEscaped.find(c) == std::string_view::npos) {
            result.push_back(c);
            continue;
        }
        auto byte = static_cast<unsigned char>(c);
        // Tab, byte 9, becomes "%09": the upper four bits give 0 and the lower four give 9.
        result.push_back('%');
        result.push_back(kHex[byte >> 4]);
        result.push_back(kHex[byte & 15]);
    }
    return result;
}

std::string UnescapeField(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it is kept as plain text, so "50%" comes back
        // unchanged while "%3B" becomes ";".
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

FileResult<std::vector<StateRecord>> StateFile::Read(std::string_view firstField) const {
    Descriptor fd(open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // This tests the errno of open, so no other system call may come between the two.
        if (errno == ENOENT) return std::vector<StateRecord>{};
        return ErrorFromErrno(errno, "open", path_.string());
    }
    while (flock(fd.get(), LOCK_SH) != 0) {
        if (errno != EINTR) return ErrorFromErrno(errno, "lock", path_.string());
    }
    FileResult<std::string> text = ReadAll(fd.get(), path_);
    if (!text) return text.error();
    return ParseRecords(*text, firstField);
}

// The decision runs while the lock is held and must not call Read or Update for the same file:
// flock treats a second opening as a rival even within one process, and the call would wait for
// itself.
FileResult<std::optional<StateRecord>> StateFile::Update(const Decision& decide) const {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error)
        return MakeError(DosError::kAccessDenied, "make", path_.parent_path().string(), error.message());
    // O_APPEND sends each write to the end of the file wherever reading has left the position. A
    // newly made file is open to its owner alone.
    Descriptor fd(open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    if (fd.get() < 0) return ErrorFromErrno(errno, "open", path_.string());
    while (flock(fd.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return ErrorFromErrno(errno, "lock", path_.string());
    }
    FileResult<std::string> text = ReadAll(fd.get(), path_);
    if (!text) return text.error();
    std::optional<StateRecord> record = decide(ParseRecords(*text));
    if (!record) return std::optional<StateRecord>();
    std::string line = FormatRecord(*record);
    // A line cut short by an earlier crash is ended first, so that it cannot swallow the new record.
    if (!text->empty() && text->back() != '\n') line.insert(line.begin(), '\n');
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t put = write(fd.get(), rest.data(), rest.size());
        if (put < 0 && errno == EINTR) continue;
        // A write that accepts nothing is reported as a full disk; repeating it could loop for
        // ever.
        if (put <= 0) return ErrorFromErrno(put < 0 ? errno : ENOSPC, "write", path_.string());
        rest.remove_prefix(static_cast<std::size_t>(put));
    }
    // The record is forced to disk before the caller learns of it, so that a value given out is
    // not forgotten in a crash. When this fails, the line may already be in the file.
    if (fsync(fd.get()) != 0) return ErrorFromErrno(errno, "write", path_.string());
    return record;
}

}  // namespace orvex::platform
