// Code page 437 as Unicode: the terminal shows these, and text dumps are written in them. The low codes
// are the PC's glyphs, not control characters.
#include <array>
#include <optional>
#include <string>

#include "platform/display/cp437_table.h"
#include "platform/display/display.h"

namespace orvex::platform {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char c) {
    return kCp437Unicode[c];
}

std::optional<unsigned char> UnicodeToCp437(char32_t c) {
    // Code 0 shows as a blank too; a typed blank is code 20h.
    for (int code = 1; code < 256; ++code) {
        if (kCp437Unicode[static_cast<std::size_t>(code)] == c) return static_cast<unsigned char>(code);
    }
    return std::nullopt;
}

// Line ends stay line ends, so that a dump of the screen reads as lines of text.
std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += '\n';
        } else {
            AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

}  // namespace orvex::platform
