#include "platform/core/screen_text.h"

#include <algorithm>
#include <cstring>

namespace orvex::platform::detail {

std::string ScreenText(const SharedState& state) {
    std::string result;
    const auto& text = state.text;
    for (int y = 0; y < text.rows; ++y) {
        std::string line;
        for (int x = 0; x < kTextColumns; ++x) {
            auto c = text.cells[static_cast<std::size_t>(y * kTextColumns + x)].character;
            line.push_back(c == 0 ? ' ' : static_cast<char>(c));
        }
        line.erase(line.find_last_not_of(' ') + 1);
        result += line;
        result += '\n';
    }
    return result;
}

void RememberPauseText(SharedState& state) {
    if (!state.script.active) return;
    std::string shown = ScreenText(state);
    auto& script = state.script;
    std::size_t room = script.pauseText.size() - script.pauseLength;
    if (shown.size() > room) {
        // Keep the latest screens: drop the oldest to make room.
        std::size_t drop = std::min<std::size_t>(script.pauseLength, shown.size() - room);
        std::memmove(script.pauseText.data(), script.pauseText.data() + drop, script.pauseLength - drop);
        script.pauseLength -= static_cast<std::uint32_t>(drop);
        room = script.pauseText.size() - script.pauseLength;
    }
    std::size_t count = std::min(room, shown.size());
    std::memcpy(script.pauseText.data() + script.pauseLength, shown.data(), count);
    script.pauseLength += static_cast<std::uint32_t>(count);
}

void ForgetPauseText(SharedState& state) {
    state.script.pauseLength = 0;
}

}  // namespace orvex::platform::detail

namespace orvex::platform::detail {

std::optional<ScreenPoint> FindTextTarget(const SharedState& state, std::string_view text, int nth) {
    if (text.empty()) return std::nullopt;
    std::string shown = ScreenText(state);
    int row = 0;
    std::size_t lineStart = 0;
    while (lineStart < shown.size()) {
        std::size_t lineEnd = shown.find('\n', lineStart);
        std::string_view line(shown.data() + lineStart, lineEnd - lineStart);
        for (std::size_t at = line.find(text); at != std::string_view::npos; at = line.find(text, at + 1)) {
            if (--nth > 0) continue;
            int middleColumn = static_cast<int>(at + (text.size() - 1) / 2);
            return ScreenPoint{middleColumn * 8, row * 8};
        }
        ++row;
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

bool TextShown(const SharedState& state, std::string_view text) {
    if (ScreenText(state).find(text) != std::string::npos) return true;
    std::string_view paused(state.script.pauseText.data(), state.script.pauseLength);
    return paused.find(text) != std::string_view::npos;
}

}  // namespace orvex::platform::detail
