// Text as the suite's files hold it: lines end in CR LF or LF alone, and ^Z ends the text. Text is
// always written with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex::platform {

inline constexpr char kEndOfText = '\x1A';  // ^Z: the editor ends every file it saves with it

// The bytes before the first ^Z.
std::string_view TextBeforeEnd(std::string_view bytes);

// The lines of a text without their line ends. A last line without an end is a line; a CR that does not
// stand before an LF is text.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The lines, each followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

// The text before the first ^Z with every CR LF read as one line feed.
std::string TextWithLineFeeds(std::string_view bytes);

// The text with every line feed written as CR LF.
std::string TextWithCrLf(std::string_view text);

}  // namespace orvex::platform
