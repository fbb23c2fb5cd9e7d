/*
 * Implements the compiler's file access twice, on the platform file system and on a map in memory,
 * and adds the helper that swaps a name's extension. Platform errors shrink to nullopt or false,
 * so a caller learns that a call failed but not why.
 */
#include "compiler/files.h"

#include <utility>

#include "platform/core/ascii.h"

namespace orvex::compiler {

std::string ChangeExtension(std::string_view extension, std::string_view name) {
    // The first dot counts: "A.B.C" with "JED" gives "A.JED". Without a dot, substr takes the
    // whole name.
    auto dot = name.find('.');
    std::string result(name.substr(0, dot));
    return result + "." + std::string(extension);
}

std::optional<std::string> DosFiles::Read(std::string_view name) {
    auto bytes = files_.ReadBytes(name);
    if (!bytes) return std::nullopt;
    return std::move(bytes).value();
}

bool DosFiles::Write(std::string_view name, std::string_view contents) {
    return files_.Replace(name, contents).ok();
}

void DosFiles::Remove(std::string_view name) {
    if (files_.FileExists(name)) (void)files_.Erase(name);
}

std::string DosFiles::PathOf(std::string_view name) {
    auto path = files_.HostPath(name);
    return path ? path->string() : std::string(name);
}

std::string MemoryFiles::Key(std::string_view name) {
    return platform::UpperAscii(name);
}

std::optional<std::string> MemoryFiles::Read(std::string_view name) {
    auto it = files_.find(Key(name));
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryFiles::Write(std::string_view name, std::string_view contents) {
    // Returns before touching the map, so a failed write keeps the old contents.
    if (failWrites_) return false;
    files_[Key(name)] = std::string(contents);
    return true;
}

}  // namespace orvex::compiler
