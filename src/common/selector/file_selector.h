// The model of the text-mode file selector: the sorted names of the working directory (directories
// first, written "/" + name), pages of 32 names, the selection and its moves, directory steps and drive
// buttons. It draws nothing; the screens that show it draw its pages and report clicks and keys to it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file_system.h"

namespace orvex::selector {

inline constexpr int kPageSize = 32;  // 4 columns of 8 names
inline constexpr std::size_t kMaxNames = 255;
inline constexpr std::size_t kMaxDirectory = 80;

// What one program's selector does differently.
struct SelectorVariant {
    bool keepSelection = true;  // the selection survives a new listing (cut to the list), else it starts at 0
    bool cutTooMany = false;    // more than maxNames names: keep the first, else show none
    std::size_t maxNames = kMaxNames;
    std::string directoryMask = "*.*";  // "*." lists only directories without an extension
    bool rightPagesOn = true;           // Right on the last column turns the page, else it stays
    bool staysOnFailedStep = false;     // a directory that cannot be entered leaves the list where it is
};

enum class ListState { Names, Empty, TooMany };
// What a move asks of the screen: nothing, a new highlight on the page, or the whole page.
enum class Change { None, Highlight, Page };
enum class Choice { None, Directory, File };

class FileSelectorModel {
  public:
    FileSelectorModel(platform::FileSystem& files, SelectorVariant variant)
        : files_(files), variant_(std::move(variant)) {}

    // Kept between uses: the working directory (a full DOS path), where the selector started, the mask
    // and the selection.
    std::string workingDirectory, startDirectory, mask = "*.DSN";
    int selection = 0;

    // Changes to the working directory (back to the start directory when that fails, the selection going
    // to 0) and lists it.
    ListState Load();
    ListState State() const { return state_; }
    const std::vector<std::string>& Names() const { return names_; }
    int LastIndex() const { return static_cast<int>(names_.size()) - 1; }
    int Page() const { return page_; }
    int PageCount() const { return LastIndex() / kPageSize + 1; }
    // The name shown in cell k (0..31) of the page, or empty.
    std::string NameAt(int cell) const;
    // The highlight's previous index, for redrawing it.
    int Previous() const { return previous_; }

    Change PageUp();
    Change PageDown();
    Change Home();
    Change End();
    Change Right();
    Change Left();
    Change Up();
    Change Down();
    // A click on cell k: Highlight when it moved the selection, None on an empty cell; `again` tells
    // a click on the name that was already selected.
    Change SelectCell(int cell, bool& again);

    // The selected entry: a directory is entered, a file is the choice (in `chosen`). Nothing without a list.
    Choice Choose();
    std::string chosen;

    // One button per existing drive, C first.
    std::vector<char> Drives() const;
    char CurrentDrive() const;
    // Goes to the root of the drive, or back to the start directory when that fails; then lists it.
    bool ChangeDrive(char letter);
    // Changes the mask; true when it differs and the list was made again.
    bool SetMask(std::string_view newMask);

  private:
    Change Moved(int oldPage);
    bool EnterDirectory(const std::string& entry);

    platform::FileSystem& files_;
    SelectorVariant variant_;
    std::vector<std::string> names_;
    ListState state_ = ListState::Empty;
    int page_ = 0;
    int previous_ = 0;
};

}  // namespace orvex::selector
