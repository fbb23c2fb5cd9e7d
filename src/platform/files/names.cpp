/*
 * Tests, splits and builds file names from text alone, keeping no state. Masks are compared after
 * ToFields has turned both sides into blank-padded fields of fixed width. For a host name that
 * needs an alias, AliasPartsOf yields a key and a DOS extension, AliasStem shortens the key to a
 * numbered stem, and HostNameFor leads back from key and extension to a host name. The two
 * directions must stay in step: HostNameFor calls AliasPartsOf to recognise a key that is a whole
 * name.
 */
#include "platform/files/names.h"

#include <algorithm>
#include <array>

namespace orvex::platform {
namespace {

// A dot, a blank, "*" and "?" are refused, and so is every byte above 127, so a name with UTF-8
// letters outside ASCII does not fit.
bool IsDosNameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

bool AllDosNameChars(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDosNameChar);
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// A name or mask as the 11 characters of its two blank-padded fields.
using Fields = std::array<char, 11>;

void FillField(std::string_view part, char* field, std::size_t width) {
    std::size_t i = 0;
    for (char c : part) {
        if (i == width) break;
        if (c == '*') {
            while (i < width)
                field[i++] = '?';
            break;
        }
        field[i++] = UpperAscii(c);
    }
}

Fields ToFields(std::string_view name) {
    Fields fields;
    fields.fill(' ');
    // The dots are the name itself here; splitting at the first one would leave the name field
    // blank.
    if (name == "." || name == "..") {
        FillField(name, fields.data(), 8);
        return fields;
    }
    std::size_t dot = name.find('.');
    FillField(name.substr(0, dot), fields.data(), 8);
    if (dot != std::string_view::npos) FillField(name.substr(dot + 1), fields.data() + 8, 3);
    return fields;
}

std::string_view LastComponent(std::string_view name) {
    std::size_t cut = name.find_last_of("\\/:");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

}  // namespace

bool FitsDosName(std::string_view name) {
    std::size_t dot = name.find('.');
    std::string_view stem = name.substr(0, dot);
    if (stem.empty() || stem.size() > 8 || !AllDosNameChars(stem)) return false;
    if (dot == std::string_view::npos) return true;
    std::string_view extension = name.substr(dot + 1);
    // A second dot falls into the extension and is refused there. A name that ends in its first
    // dot is refused too, since its extension is empty.
    return !extension.empty() && extension.size() <= 3 && AllDosNameChars(extension);
}

bool MatchesMask(std::string_view dosName, std::string_view mask) {
    Fields name = ToFields(dosName);
    Fields pattern = ToFields(mask);
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A blank in the pattern has to meet a blank: "*.D?" accepts A.DS but not A.DSN, whose N
        // meets the blank third place.
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

bool IsDosDeviceName(std::string_view name) {
    std::string_view last = name;
    // Closing colons go first, because LastComponent cuts after the last colon and would leave
    // nothing of "LPT1:".
    while (!last.empty() && last.back() == ':')
        last.remove_suffix(1);
    last = LastComponent(last);
    last = last.substr(0, last.find('.'));
    static constexpr std::array<std::string_view, 8> kDevices{"LPT1", "LPT2", "LPT3", "PRN",
                                                              "COM1", "COM2", "CON",  "NUL"};
    std::string upper = UpperAscii(last);
    return std::find(kDevices.begin(), kDevices.end(), upper) != kDevices.end();
}

std::optional<std::size_t> FindExtension(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    if (std::any_of(name.begin() + static_cast<std::ptrdiff_t>(dot), name.end(), IsSeparator)) {
        return std::nullopt;
    }
    return dot;
}

std::string AddDefaultExt(std::string_view extension, std::string_view name) {
    std::string result(name);
    // "NAME." counts as having an extension, an empty one, and stays as it is.
    if (!FindExtension(name)) result.append(".").append(extension);
    return result;
}

std::string ChangeExtension(std::string_view name, std::string_view extension) {
    std::optional<std::size_t> dot = FindExtension(name);
    std::string result(name.substr(0, dot.value_or(name.size())));
    return result.append(".").append(extension);
}

std::string_view ExtensionOf(std::string_view name) {
    std::optional<std::size_t> dot = FindExtension(name);
    return dot ? name.substr(*dot + 1) : std::string_view();
}

AliasParts AliasPartsOf(std::string_view hostName) {
    std::size_t dot = hostName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {std::string(hostName), ""};
    std::string_view extension = hostName.substr(dot + 1);
    if (!extension.empty() && extension.size() <= 3 && AllDosNameChars(extension)) {
        return {std::string(hostName.substr(0, dot)), UpperAscii(extension)};
    }
    // "archive.json" arrives here: the whole name becomes the key and "JSO" is shown.
    std::string shown;
    for (char c : extension) {
        if (shown.size() == 3) break;
        if (IsDosNameChar(c)) shown.push_back(UpperAscii(c));
    }
    return {std::string(hostName), shown};
}

std::string AliasStem(std::string_view key, int number) {
    std::string tail = "~" + std::to_string(number);
    std::string stem;
    for (char c : key) {
        // The tail is measured first: number 12 takes 3 characters, so "traffic_light" gives
        // TRAFF~12. A "~" in the key is skipped, which leaves the one before the number as the
        // only one.
        if (stem.size() + tail.size() >= 8) break;
        if (IsDosNameChar(c) && c != '~') stem.push_back(UpperAscii(c));
    }
    if (stem.empty()) stem = "_";
    return stem + tail;
}

std::string HostNameFor(std::string_view key, std::string_view dosExtension) {
    // A key that is a whole name shows its own extension cut to three characters; that DOS extension
    // stands for the key itself.
    std::size_t dot = key.rfind('.');
    if (dot != std::string_view::npos && dot != 0 && AliasPartsOf(key).key == key &&
        AliasPartsOf(key).dosExtension == dosExtension) {
        return std::string(key);
    }
    std::string name(key);
    // "traffic_light" and "DSN" give "traffic_light.dsn". The case of the host's extension is not
    // part of the key, so lower case is used.
    if (!dosExtension.empty()) name.append(".").append(LowerAscii(dosExtension));
    return name;
}

}  // namespace orvex::platform
