/*
 * Converts stored text to line-feed text and back, looks names up without regard to letter case,
 * and swaps a new file in for an old one. Reading decodes by itself, but replacing writes its
 * bytes exactly as given, so a caller with line-feed text encodes it first. The functions share no
 * state.
 */
#include "tvsconv/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace orvex::tvsconv {
namespace fs = std::filesystem;

namespace {

constexpr char kEndOfText = '\x1a';

// Folds A to Z only, whatever the locale; other bytes must match exactly.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// A failed status query counts as no file rather than throwing.
bool IsFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_directory(status);
}

// Creates a file of its own beside PATH, under a name that no other file has.
std::FILE* CreateBeside(const fs::path& path, fs::path& created) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = path.parent_path() /
                  ("." + path.filename().string() + "." + std::to_string(random() % 1000000) + ".new");
        // The "x" mode makes the open fail when the name is taken, so no existing file is
        // truncated.
        if (std::FILE* file = std::fopen(created.c_str(), "wbx")) return file;
        // Only a taken name is worth another try; a missing directory, say, would defeat them all.
        if (errno != EEXIST) break;
    }
    return nullptr;
}

}  // namespace

std::string DecodeText(std::string_view stored) {
    stored = stored.substr(0, stored.find(kEndOfText));
    std::string text;
    text.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Only a CR directly before a line feed goes: "a\r\r\nb" becomes "a\r\nb", and a lone CR
        // stays.
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') continue;
        text += stored[i];
    }
    return text;
}

std::string EncodeText(std::string_view text) {
    std::string stored;
    stored.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Expects bare line feeds: "a\r\n" would come out as "a\r\r\n".
        if (c == '\n') stored += '\r';
        stored += c;
    }
    return stored;
}

std::optional<std::string> ReadTextFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return DecodeText(contents.str());
}

std::optional<fs::path> FindFile(const fs::path& directory, std::string_view name) {
    if (IsFile(directory / name)) return directory / name;
    const std::string wanted = LowerCase(name);
    std::vector<std::string> matches;
    std::error_code error;
    for (fs::directory_iterator entry(directory.empty() ? fs::path(".") : directory, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string entryName = entry->path().filename().string();
        if (LowerCase(entryName) == wanted && IsFile(entry->path())) matches.push_back(entryName);
    }
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified, so the smallest name in byte order wins: "A.TVS" before
    // "a.tvs".
    return directory / *std::min_element(matches.begin(), matches.end());
}

ReplaceResult ReplaceFile(const fs::path& path, std::string_view contents) {
    std::error_code error;
    const fs::file_status old = fs::status(path, error);
    const bool exists = fs::exists(old);
    // Checked here because a rename can replace a read-only file where only the directory's
    // permissions count.
    if (exists &&
        (fs::is_directory(old) || (old.permissions() & fs::perms::owner_write) == fs::perms::none)) {
        return ReplaceResult::kNotCreated;
    }
    fs::path created;
    std::FILE* file = CreateBeside(path, created);
    if (file == nullptr) return ReplaceResult::kNotCreated;
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // Buffered data may fail only at flush or close, so both results count; each call stands
    // before the && so that it runs even after an earlier failure.
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written && exists) fs::permissions(created, old.permissions(), error);
    if (written) {
        fs::rename(created, path, error);
        written = !error;
    }
    if (!written) {
        fs::remove(created, error);
        return ReplaceResult::kNotWritten;
    }
    return ReplaceResult::kReplaced;
}

}  // namespace orvex::tvsconv
