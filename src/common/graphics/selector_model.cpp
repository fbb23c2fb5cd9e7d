// Listing, paging, directory steps and drives of the file selector.
#include "common/graphics/selector_model.h"

#include <algorithm>

#include "common/graphics/pgm_settings.h"

namespace orvex::common {

// Directories are read first and so have first claim on the 256 places; files fill what is left.
void SelectorModel::Read() {
    entries_.clear();
    auto directories = files_.Find(JoinDosPath(directory_, "*."), platform::attribute::kDirectory);
    if (directories) {
        for (const auto& entry : *directories) {
            if (entries_.size() >= kSelectorEntries) break;
            if (entry.attributes & platform::attribute::kDirectory)
                entries_.push_back(("/" + entry.name).substr(0, 12));
        }
    }
    auto matches = files_.Find(JoinDosPath(directory_, mask_), 0);
    if (matches) {
        for (const auto& entry : *matches) {
            if (entries_.size() >= kSelectorEntries) break;
            if (!(entry.attributes & platform::attribute::kDirectory)) entries_.push_back(entry.name);
        }
    }
    // The "/" sorts before digits and letters, which puts directories ahead of files whose names
    // start with either.
    std::sort(entries_.begin(), entries_.end());
    SetIndex(index_);
}

void SelectorModel::SetIndex(int index) {
    // An empty list has a last index of -1; the inner max turns that into 0, so the index is not
    // negative.
    index_ = std::clamp(index, 0, std::max(LastIndex(), 0));
}

// Entries run down the columns. Index 45 is 13 on its page, giving column 2, row 6; on page 1,
// EntryAt turns that back into 32 + 8 + 6 - 1 = 45.
Cell SelectorModel::CellOf(int index) const {
    int onPage = index % kSelectorPage;
    return {onPage / kSelectorRows + 1, onPage % kSelectorRows + 1};
}

int SelectorModel::EntryAt(Cell cell) const {
    int index = Page() * kSelectorPage + (cell.column - 1) * kSelectorRows + cell.row - 1;
    return index <= LastIndex() ? index : -1;
}

bool SelectorModel::Enter(const std::string& entry) {
    std::string next;
    std::string root = directory_.substr(0, 2) + "\\";
    if (entry == "/.") {
        next = root;
    } else if (entry == "/..") {
        auto slash = directory_.find_last_of('\\');
        // From "C:\DOS" the last backslash is at 2, so the step goes to the root "C:\"; from
        // "C:\DOS\SUB" it goes to "C:\DOS".
        next = slash == std::string::npos || slash < 3 ? root : directory_.substr(0, slash);
    } else {
        next = JoinDosPath(directory_, entry.substr(1));
    }
    // The directory and index change only after this succeeds. The entries stay those of the old
    // directory until Read is called.
    if (next.size() > kSelectorPathLength || !files_.ChangeDirectory(next)) return false;
    directory_ = next;
    index_ = 0;
    return true;
}

bool SelectorModel::ChangeDrive(char letter) {
    std::string root = std::string(1, letter) + ":\\";
    if (!files_.ChangeDirectory(root)) return false;
    directory_ = root;
    index_ = 0;
    return true;
}

bool SelectorModel::ChangeToDirectory() {
    return static_cast<bool>(files_.ChangeDirectory(directory_));
}

std::uint32_t SelectorModel::FreeKilobytes() {
    auto free = files_.DiskFree(Drive());
    // A failed query also gives 0, the same as a disk with less than 1024 bytes free.
    return free ? *free / 1024 : 0;
}

}  // namespace orvex::common
