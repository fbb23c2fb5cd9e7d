/*
 * Converts between stored text, with its CR LF and ^Z, and lines or LF text in memory; both
 * reading functions cut at ^Z before they look at line ends.
 */
#include "platform/files/text.h"

namespace orvex::platform {

std::string_view TextBeforeEnd(std::string_view bytes) {
    // Without a ^Z, find gives npos and substr returns everything.
    return bytes.substr(0, bytes.find(kEndOfText));
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::string_view text = TextBeforeEnd(bytes);
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // One CR at most is removed: "A\r\r\n" yields "A\r".
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        // Nothing is left after a final LF, so "A\r\n" is one line, not two.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

std::string TextWithLineFeeds(std::string_view bytes) {
    std::string_view text = TextBeforeEnd(bytes);
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result.push_back(text[i]);
    }
    return result;
}

std::string TextWithCrLf(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // An LF that already has its CR gets another, so the input should hold bare line feeds.
        if (c == '\n') result.push_back('\r');
        result.push_back(c);
    }
    return result;
}

}  // namespace orvex::platform
