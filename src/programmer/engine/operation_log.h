// The lines that a device command writes into the operation window, kept as values for the screen
// that shows them: the text of each line, the number at its right end, and whether it is in the
// failure colour.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex::programmer::engine {

struct LogLine {
    std::string text;
    std::string right;  // the fuse count or the progress number at the line's right end
    bool failure = false;
};

class OperationLog {
  public:
    OperationLog() : lines_(1) {}

    void Clear() { lines_.assign(1, {}); }
    void Write(std::string_view text, bool failure = false) {
        lines_.back().text += text;
        lines_.back().failure = lines_.back().failure || failure;
    }
    void NextLine() { lines_.emplace_back(); }
    void SetRight(std::string_view text) { lines_.back().right = text; }
    void SetFirstRight(std::string_view text) { lines_.front().right = text; }

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Every line's text, the lines joined by "\n".
    std::string Text() const {
        std::string all;
        for (const LogLine& line : lines_) {
            if (!all.empty()) all += '\n';
            all += line.text;
        }
        return all;
    }
    bool Contains(std::string_view text) const { return Text().find(text) != std::string::npos; }

  private:
    std::vector<LogLine> lines_;
};

}  // namespace orvex::programmer::engine
