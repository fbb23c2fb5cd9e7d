// What the file selector shows, apart from how: the entries of the working directory that match a mask
// (sub-directories first, as "/" and their name), pages of 32 in four columns of eight, steps into and
// out of directories, and the drives. All file access goes through the DOS file layer.
#pragma once

#include <string>
#include <vector>

#include "platform/files/file_system.h"

namespace orvex::common {

inline constexpr int kSelectorColumns = 4;
inline constexpr int kSelectorRows = 8;
inline constexpr int kSelectorPage = kSelectorColumns * kSelectorRows;
inline constexpr std::size_t kSelectorEntries = 256;
inline constexpr std::size_t kSelectorPathLength = 80;

struct Cell {
    int column = 1, row = 1;  // from 1
    bool operator==(const Cell&) const = default;
};

class SelectorModel {
  public:
    SelectorModel(platform::FileSystem& files, std::string directory, std::string mask)
        : files_(files), directory_(std::move(directory)), mask_(std::move(mask)) {}

    // Reads the entries again: at most 256, sorted; the index stays within them.
    void Read();
    const std::vector<std::string>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }
    bool Full() const { return entries_.size() >= kSelectorEntries; }
    int LastIndex() const { return static_cast<int>(entries_.size()) - 1; }
    int LastPage() const { return std::max(LastIndex(), 0) / kSelectorPage; }

    int Index() const { return index_; }
    void SetIndex(int index);
    int Page() const { return index_ / kSelectorPage; }
    Cell CellOf(int index) const;
    // The entry in a cell of the current page, or -1.
    int EntryAt(Cell cell) const;

    // Steps into a "/" entry: "/." the drive's root, "/.." one level up, "/NAME" down. False, with
    // nothing changed, when the path would not fit or the directory cannot be entered.
    bool Enter(const std::string& entry);
    // The root of another drive.
    bool ChangeDrive(char letter);

    const std::string& Directory() const { return directory_; }
    // Changes to the directory; false when it cannot be entered.
    bool ChangeToDirectory();
    void SetDirectory(std::string directory) { directory_ = std::move(directory); }
    const std::string& Mask() const { return mask_; }
    void SetMask(std::string mask) { mask_ = std::move(mask); }
    char Drive() const { return directory_.empty() ? 'C' : directory_[0]; }
    std::vector<char> Drives() { return files_.Drives().Letters(); }
    std::uint32_t FreeKilobytes();

  private:
    platform::FileSystem& files_;
    std::string directory_;
    std::string mask_;
    std::vector<std::string> entries_;
    int index_ = 0;
};

}  // namespace orvex::common
