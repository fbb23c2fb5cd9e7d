// The files of the converter: text as the suite keeps it, case-blind lookup, and safe replacement.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::tvsconv {

// Text as stored (CR LF or LF line ends, ^Z ends it) into text with line feeds, and back with CR LF.
std::string DecodeText(std::string_view stored);
std::string EncodeText(std::string_view text);

// The whole file, decoded; nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// The file NAME in DIRECTORY (empty: the working directory): NAME itself when it exists, else the
// entry whose name differs from it only in the case of its letters. Nothing when neither exists.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& directory, std::string_view name);

enum class ReplaceResult { kReplaced, kNotCreated, kNotWritten };

// Puts CONTENTS in place of the file at PATH, or makes it: written beside it and renamed over it,
// so that a failure leaves the old file whole and no part of the new one. A file without write
// permission is not replaced.
[[nodiscard]] ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace orvex::tvsconv
