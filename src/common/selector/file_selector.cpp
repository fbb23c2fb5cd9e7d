// The file selector's list, its moves and directory steps.
#include "common/selector/file_selector.h"

#include <algorithm>

#include "platform/files/names.h"

namespace orvex::selector {

namespace attr = platform::attribute;

// Lists the working directory into one sorted vector and moves a selection over it. Moves work on
// the vector alone, while directory steps, drive changes and new masks set the working directory
// or mask first and then run `Load`, which rebuilds the names. `page_` is kept equal to `selection
// / kPageSize`, and `previous_` holds the index the last move left. A move that returns None
// changes none of the three.
ListState FileSelectorModel::Load() {
    if (workingDirectory.empty() || !files_.ChangeDirectory(workingDirectory)) {
        selection = 0;
        page_ = 0;
        workingDirectory = startDirectory;
        (void)files_.ChangeDirectory(workingDirectory);
    }
    names_.clear();
    std::vector<std::string> directories, found;
    if (auto entries = files_.Find(variant_.directoryMask, attr::kDirectory)) {
        for (const auto& entry : *entries)
            if (entry.attributes & attr::kDirectory) directories.push_back("/" + entry.name);
    }
    if (auto entries = files_.Find(mask, 0)) {
        for (const auto& entry : *entries)
            if (!(entry.attributes & attr::kDirectory)) found.push_back(entry.name);
    }
    names_ = std::move(directories);
    names_.insert(names_.end(), found.begin(), found.end());
    // The "/" sorts before digits and letters, so directories lead names that begin with those.
    // `unique` drops only neighbours, so it needs the sorted order.
    std::sort(names_.begin(), names_.end());
    names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
    // The count is taken after duplicates are gone, and a cut keeps the names that sort first.
    if (names_.size() > variant_.maxNames) {
        if (variant_.cutTooMany) {
            names_.resize(variant_.maxNames);
        } else {
            names_.clear();
            state_ = ListState::TooMany;
            selection = page_ = previous_ = 0;
            return state_;
        }
    }
    state_ = names_.empty() ? ListState::Empty : ListState::Names;
    if (!variant_.keepSelection) selection = 0;
    // An empty list has LastIndex() -1; the inner max keeps the clamp's upper bound from falling
    // below 0.
    selection = std::clamp(selection, 0, std::max(LastIndex(), 0));
    page_ = selection / kPageSize;
    previous_ = selection;
    return state_;
}

std::string FileSelectorModel::NameAt(int cell) const {
    int index = page_ * kPageSize + cell;
    if (cell < 0 || cell >= kPageSize || index > LastIndex()) return {};
    return names_[static_cast<std::size_t>(index)];
}

Change FileSelectorModel::Moved(int oldPage) {
    page_ = selection / kPageSize;
    return page_ != oldPage ? Change::Page : Change::Highlight;
}

Change FileSelectorModel::PageUp() {
    if (selection < kPageSize) return Change::None;
    previous_ = selection;
    selection -= kPageSize;
    page_ -= 1;
    return Change::Page;
}

Change FileSelectorModel::PageDown() {
    // Compares against the first index of the next page. With 40 names and selection 20, 39 is not
    // below 32, so the selection becomes min(52, 39) = 39 on page 1.
    if (LastIndex() < (page_ + 1) * kPageSize) return Change::None;
    previous_ = selection;
    selection = std::min(selection + kPageSize, LastIndex());
    page_ += 1;
    return Change::Page;
}

Change FileSelectorModel::Home() {
    if (selection == 0 || names_.empty()) return Change::None;
    previous_ = selection;
    selection = 0;
    // `page_` still holds the old page here; it is passed by value before `Moved` overwrites it.
    return Moved(page_);
}

Change FileSelectorModel::End() {
    if (selection == LastIndex() || names_.empty()) return Change::None;
    previous_ = selection;
    selection = LastIndex();
    return Moved(page_);
}

Change FileSelectorModel::Right() {
    // A column is 8 names, so a step right adds 8 and may cross to the next page: from 30 to 38
    // with 40 names.
    if (selection + 8 > LastIndex()) return variant_.rightPagesOn ? PageDown() : Change::None;
    previous_ = selection;
    selection += 8;
    return Moved(page_);
}

Change FileSelectorModel::Left() {
    if (selection - 8 < 0) return Change::None;
    previous_ = selection;
    selection -= 8;
    return Moved(page_);
}

Change FileSelectorModel::Up() {
    if (selection <= 0) return Change::None;
    previous_ = selection;
    selection -= 1;
    return Moved(page_);
}

Change FileSelectorModel::Down() {
    if (selection >= LastIndex()) return Change::None;
    previous_ = selection;
    selection += 1;
    return Moved(page_);
}

Change FileSelectorModel::SelectCell(int cell, bool& again) {
    again = false;
    // `NameAt` rejects cells outside 0..31 and past the list's end, so `index` below is valid.
    if (NameAt(cell).empty()) return Change::None;
    int index = page_ * kPageSize + cell;
    if (index == selection) {
        again = true;
        return Change::None;
    }
    previous_ = selection;
    selection = index;
    return Change::Highlight;
}

Choice FileSelectorModel::Choose() {
    if (state_ != ListState::Names || selection < 0 || selection > LastIndex()) return Choice::None;
    // A copy, because entering the directory reloads `names_` while the entry's text is still in
    // use.
    const auto entry = names_[static_cast<std::size_t>(selection)];
    if (entry.starts_with("/")) {
        EnterDirectory(entry);
        return Choice::Directory;
    }
    chosen = entry;
    return Choice::File;
}

bool FileSelectorModel::EnterDirectory(const std::string& entry) {
    std::string next;
    if (entry == "/.") {
        // Keeps the drive and root, such as "C:\".
        next = workingDirectory.substr(0, 3);
    } else if (entry == "/..") {
        auto slash = workingDirectory.find_last_of('\\');
        if (slash == std::string::npos) return false;
        // "C:\A\B" becomes "C:\A"; for "C:\A" the slash is at 2, and 3 characters are kept so the
        // root retains its backslash.
        next = workingDirectory.substr(0, slash <= 2 ? 3 : slash);
    } else {
        // A path of 3 characters is a root that already ends in a backslash.
        next = workingDirectory + (workingDirectory.size() == 3 ? "" : "\\") + entry.substr(1);
    }
    bool entered = next.size() <= kMaxDirectory && files_.ChangeDirectory(next).ok();
    if (entered) {
        workingDirectory = next;
        selection = 0;
        Load();
    } else if (!variant_.staysOnFailedStep) {
        workingDirectory = startDirectory;
        (void)files_.ChangeDirectory(workingDirectory);
    }
    return entered;
}

std::vector<char> FileSelectorModel::Drives() const {
    return files_.Drives().Letters();
}

char FileSelectorModel::CurrentDrive() const {
    return workingDirectory.empty() ? files_.CurrentDrive()
                                    : platform::UpperAscii(workingDirectory.substr(0, 1))[0];
}

bool FileSelectorModel::ChangeDrive(char letter) {
    std::string root = std::string(1, letter) + ":\\";
    bool changed = files_.ChangeDirectory(root).ok();
    workingDirectory = changed ? root : startDirectory;
    if (!changed) (void)files_.ChangeDirectory(workingDirectory);
    // Reset before `Load`, which would otherwise carry the old index into the new drive's list
    // under `keepSelection`.
    selection = 0;
    Load();
    return changed;
}

bool FileSelectorModel::SetMask(std::string_view newMask) {
    // The comparison is exact, so a mask differing only in letter case is listed again.
    if (newMask == mask) return false;
    mask = std::string(newMask);
    selection = 0;
    Load();
    return true;
}

}  // namespace orvex::selector
