// Build-time generator of the text fonts: reads bitmap console fonts (PSF 1 or 2, gzip-compressed)
// and writes a C++ source with one table of 256 glyphs a font, in code page 437 order.
//
//   fontgen OUTPUT NAME=SOURCE[+SOURCE...] ...
//
// A SOURCE is `unicode:FILE`, whose glyphs are found through the font's Unicode table, or
// `codes:FILE[:EXCEPT,...]`, a font laid out in code page order except at the listed hex codes. For
// each code the first source that has it wins; a code that no source has stops the build.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/cp437_table.h"

namespace {

struct PsfFont {
    int width = 0, height = 0, bytesPerGlyph = 0;
    std::vector<std::uint8_t> glyphs;
    std::map<char32_t, int> byCharacter;  // empty when the font has no Unicode table
    int Count() const { return bytesPerGlyph == 0 ? 0 : static_cast<int>(glyphs.size()) / bytesPerGlyph; }
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "fontgen: %s\n", message.c_str());
    std::exit(1);
}

std::vector<std::uint8_t> ReadCompressed(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) Fail("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 65536> buffer{};
    int got = 0;
    while ((got = gzread(file, buffer.data(), buffer.size())) > 0)
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
    gzclose(file);
    if (got < 0) Fail("cannot read " + path);
    return bytes;
}

std::uint32_t Word32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Decodes one UTF-8 sequence of a PSF 2 table; returns its length, 0 on a bad byte.
std::size_t DecodeUtf8(const std::vector<std::uint8_t>& b, std::size_t at, char32_t& c) {
    std::uint8_t lead = b[at];
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + length > b.size()) return 0;
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (b[at + i] & 0x3F);
    return length;
}

// Copies `count` glyphs that start at byte `at`; returns where the table after them starts.
std::size_t TakeGlyphs(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t count, PsfFont& font,
                       const std::string& path) {
    if (font.bytesPerGlyph <= 0) Fail(path + " has no glyph size");
    const std::size_t bytes = count * static_cast<std::size_t>(font.bytesPerGlyph);
    if (at > b.size() || bytes > b.size() - at) Fail(path + " is cut short");
    const auto from = b.begin() + static_cast<std::ptrdiff_t>(at);
    font.glyphs.assign(from, from + static_cast<std::ptrdiff_t>(bytes));
    return at + bytes;
}

PsfFont ReadPsf(const std::string& path) {
    std::vector<std::uint8_t> b = ReadCompressed(path);
    PsfFont font;
    std::size_t tableAt = 0;
    bool hasTable = false, utf8 = false;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        int count = (b[2] & 1) ? 512 : 256;
        hasTable = (b[2] & 2) != 0;
        font.width = 8;
        font.height = font.bytesPerGlyph = b[3];
        tableAt = TakeGlyphs(b, 4, static_cast<std::size_t>(count), font, path);
    } else if (b.size() >= 32 && Word32(b, 0) == 0x864AB572) {
        std::uint32_t header = Word32(b, 8), flags = Word32(b, 12), count = Word32(b, 16);
        font.bytesPerGlyph = static_cast<int>(Word32(b, 20));
        font.height = static_cast<int>(Word32(b, 24));
        font.width = static_cast<int>(Word32(b, 28));
        tableAt = TakeGlyphs(b, header, count, font, path);
        hasTable = (flags & 1) != 0;
        utf8 = true;
    } else {
        Fail(path + " is not a PSF font");
    }
    if (font.width != 8) Fail(path + " is not 8 pixels wide");
    if (!hasTable) return font;
    int glyph = 0;
    for (std::size_t at = tableAt; at < b.size() && glyph < font.Count();) {
        char32_t c = 0;
        if (utf8) {
            if (b[at] == 0xFF) {
                ++glyph;
                ++at;
                continue;
            }
            if (b[at] == 0xFE) {  // sequences of combining characters follow: not needed here
                while (at < b.size() && b[at] != 0xFF)
                    ++at;
                continue;
            }
            std::size_t length = DecodeUtf8(b, at, c);
            if (length == 0) Fail(path + ": bad Unicode table");
            at += length;
        } else {
            if (at + 1 >= b.size()) break;
            c = b[at] | (b[at + 1] << 8);
            at += 2;
            if (c == 0xFFFF) {
                ++glyph;
                continue;
            }
            if (c == 0xFFFE) {
                while (at + 1 < b.size() && (b[at] | (b[at + 1] << 8)) != 0xFFFF)
                    at += 2;
                continue;
            }
        }
        font.byCharacter.emplace(c, glyph);
    }
    return font;
}

struct Source {
    PsfFont font;
    bool byUnicode = true;
    std::vector<int> except;

    std::optional<int> GlyphOf(int code) const {
        if (byUnicode) {
            auto found =
                font.byCharacter.find(orvex::platform::kCp437Unicode[static_cast<std::size_t>(code)]);
            if (found == font.byCharacter.end()) return std::nullopt;
            return found->second;
        }
        for (int skipped : except)
            if (skipped == code) return std::nullopt;
        return code < font.Count() ? std::optional<int>(code) : std::nullopt;
    }
};

Source ParseSource(const std::string& text) {
    Source source;
    std::string path;
    if (text.rfind("unicode:", 0) == 0) {
        path = text.substr(8);
    } else if (text.rfind("codes:", 0) == 0) {
        source.byUnicode = false;
        path = text.substr(6);
        auto colon = path.find(':');
        if (colon != std::string::npos) {
            std::stringstream list(path.substr(colon + 1));
            path.resize(colon);
            for (std::string code; std::getline(list, code, ',');)
                source.except.push_back(std::stoi(code, nullptr, 16));
        }
    } else {
        Fail("a source is unicode:FILE or codes:FILE[:EXCEPT,...], not " + text);
    }
    source.font = ReadPsf(path);
    if (source.byUnicode && source.font.byCharacter.empty()) Fail(path + " has no Unicode table");
    return source;
}

void WriteFont(std::ostream& out, const std::string& name, const std::vector<Source>& sources) {
    int height = sources.front().font.height;
    for (const auto& source : sources)
        if (source.font.height != height) Fail(name + ": its sources differ in height");
    out << "extern const std::array<std::uint8_t, " << 256 * height << "> " << name << ";\n";
    out << "const std::array<std::uint8_t, " << 256 * height << "> " << name << "{{\n";
    for (int code = 0; code < 256; ++code) {
        const Source* from = nullptr;
        int glyph = 0;
        for (const auto& source : sources) {
            if (auto found = source.GlyphOf(code)) {
                from = &source;
                glyph = *found;
                break;
            }
        }
        if (from == nullptr) Fail(name + ": no source has a glyph for code " + std::to_string(code));
        out << "   ";
        for (int row = 0; row < height; ++row) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,",
                          from->font.glyphs[static_cast<std::size_t>(glyph) *
                                                static_cast<std::size_t>(from->font.bytesPerGlyph) +
                                            static_cast<std::size_t>(row)]);
            out << hex;
        }
        out << "  // " << code << "\n";
    }
    out << "}};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) Fail("usage: fontgen OUTPUT NAME=SOURCE[+SOURCE...] ...");
    std::ostringstream out;
    out << "// Generated at build time from the console fonts; do not edit.\n"
           "#include <array>\n#include <cstdint>\n\nnamespace orvex::platform::fonts {\n\n";
    for (int i = 2; i < argc; ++i) {
        std::string argument = argv[i];
        auto equals = argument.find('=');
        if (equals == std::string::npos) Fail("expected NAME=SOURCE, not " + argument);
        std::vector<Source> sources;
        std::stringstream list(argument.substr(equals + 1));
        for (std::string source; std::getline(list, source, '+');)
            sources.push_back(ParseSource(source));
        WriteFont(out, argument.substr(0, equals), sources);
    }
    out << "}  // namespace orvex::platform::fonts\n";
    std::string temporary = std::string(argv[1]) + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file) Fail("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), argv[1]) != 0) Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
