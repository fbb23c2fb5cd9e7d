// The compiler's file access: whole-file reads and writes of the files of one directory, by their
// DOS names. A write replaces the file whole or leaves the old one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace orvex::compiler {

class FileAccess {
  public:
    virtual ~FileAccess() = default;
    virtual std::optional<std::string> Read(std::string_view name) = 0;
    [[nodiscard]] virtual bool Write(std::string_view name, std::string_view contents) = 0;
    virtual bool Exists(std::string_view name) = 0;
    virtual void Remove(std::string_view name) = 0;
    // The name as a child program of this run finds it.
    virtual std::string PathOf(std::string_view name) = 0;
};

// The files as DOS programs see them, relative to the current drive and directory.
class DosFiles : public FileAccess {
  public:
    explicit DosFiles(platform::FileSystem& files) : files_(files) {}
    std::optional<std::string> Read(std::string_view name) override;
    [[nodiscard]] bool Write(std::string_view name, std::string_view contents) override;
    bool Exists(std::string_view name) override { return files_.FileExists(name); }
    void Remove(std::string_view name) override;
    std::string PathOf(std::string_view name) override;

  private:
    platform::FileSystem& files_;
};

// Files held in memory, for runs with no disk.
class MemoryFiles : public FileAccess {
  public:
    std::optional<std::string> Read(std::string_view name) override;
    [[nodiscard]] bool Write(std::string_view name, std::string_view contents) override;
    bool Exists(std::string_view name) override { return files_.contains(Key(name)); }
    void Remove(std::string_view name) override { files_.erase(Key(name)); }
    std::string PathOf(std::string_view name) override { return Key(name); }
    // Writes fail from now on, as on a full disk.
    void FailWrites() { failWrites_ = true; }

  private:
    static std::string Key(std::string_view name);
    std::map<std::string, std::string, std::less<>> files_;
    bool failWrites_ = false;
};

// The name with its extension replaced by `extension` (or added): ("JED", "TEST.DSN") gives "TEST.JED".
std::string ChangeExtension(std::string_view extension, std::string_view name);

}  // namespace orvex::compiler
