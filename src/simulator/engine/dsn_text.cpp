#include "simulator/engine/dsn_text.h"

#include <algorithm>

namespace orvex::simulator {

bool DsnText::Load(platform::FileSystem& files, std::string_view name) {
    Free();
    auto bytes = files.ReadBytes(name);
    if (!bytes) return false;
    SetText(std::move(*bytes));
    return true;
}

// A line ends at CR LF, at a lone CR or at a lone LF; the text after the last line end is a last
// line, and a text that ends with a line end has one more, empty line.
void DsnText::SetText(std::string text) {
    text_ = std::move(text);
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c != '\r' && c != '\n') continue;
        lines_.push_back({start, i - start});
        if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines_.push_back({start, text_.size() - start});
    loaded_ = true;
}

void DsnText::Free() {
    text_.clear();
    text_.shrink_to_fit();
    lines_.clear();
    loaded_ = false;
}

std::string DsnText::Line(int n) const {
    if (n < 1 || n > LineCount()) return {};
    const Span& span = lines_[static_cast<std::size_t>(n - 1)];
    return text_.substr(span.start, std::min(span.length, kDsnLineWidth));
}

std::string DsnMissingMessage(std::string_view name) {
    return "ERROR! Could not find file \"" + std::string(name) + "\" in the current directory. ";
}

void DsnPage::Layout(int lineCount) {
    remembered_ = std::clamp(remembered_, 1, std::max(1, lineCount));
    top_ = remembered_;
    bottom_ = std::min(lineCount, top_ + windowLines_ - 1);
    firstSlot_ = 0;
}

// The next page starts with the bottom line, so that one line stays in view; a small window starts
// after it, a large one a line earlier.
bool DsnPage::PageDown(int lineCount) {
    if (bottom_ >= lineCount) return false;
    remembered_ = bottom_;
    int start = bottom_;
    if (windowLines_ <= 4) start = bottom_ + 1;
    if (windowLines_ >= 11) start = bottom_ - 1;
    top_ = std::max(1, start);
    bottom_ = std::min(lineCount, top_ + windowLines_ - 1);
    firstSlot_ = 0;
    return true;
}

bool DsnPage::PageUp(int lineCount) {
    if (top_ <= 1 || lineCount == 0) return false;
    bottom_ = windowLines_ <= 4 ? top_ - 1 : top_;
    top_ = std::max(1, bottom_ - windowLines_ + 1);
    firstSlot_ = windowLines_ - (bottom_ - top_ + 1);
    remembered_ = top_;
    return true;
}

}  // namespace orvex::simulator
