#include "compiler/files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace orvex::compiler {
namespace fs = std::filesystem;

namespace {

std::string Upper(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

}  // namespace

std::string ChangeExtension(std::string_view extension, std::string_view name) {
    auto dot = name.find('.');
    std::string result(name.substr(0, dot));
    return result + "." + std::string(extension);
}

fs::path DirectoryFiles::Find(std::string_view name) const {
    // DOS names know no case: an existing file of any case is the one meant; a new one is upper case.
    std::error_code error;
    const std::string wanted = Upper(name);
    for (const auto& entry : fs::directory_iterator(directory_, error))
        if (Upper(entry.path().filename().string()) == wanted) return entry.path();
    return directory_ / wanted;
}

std::optional<std::string> DirectoryFiles::Read(std::string_view name) {
    std::ifstream in(Find(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return contents;
}

bool DirectoryFiles::Write(std::string_view name, std::string_view contents) {
    const fs::path target = Find(name);
    fs::path temporary = target;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (!error) return true;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}

bool DirectoryFiles::Exists(std::string_view name) {
    std::error_code error;
    return fs::is_regular_file(Find(name), error);
}

void DirectoryFiles::Remove(std::string_view name) {
    std::error_code error;
    fs::remove(Find(name), error);
}

std::string DirectoryFiles::PathOf(std::string_view name) {
    return Find(name).string();
}

std::string MemoryFiles::Key(std::string_view name) {
    return Upper(name);
}

std::optional<std::string> MemoryFiles::Read(std::string_view name) {
    auto it = files_.find(Key(name));
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryFiles::Write(std::string_view name, std::string_view contents) {
    if (failWrites_) return false;
    files_[Key(name)] = std::string(contents);
    return true;
}

}  // namespace orvex::compiler
