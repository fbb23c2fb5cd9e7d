// Rewriting hvn-3.ini.
#include "hvn3cfg/profile.h"

#include <array>

#include "platform/core/ascii.h"

namespace orvex::hvn3cfg {
namespace {

// Computes new contents for the HVN-3 settings from a request, without touching any file. The
// request is checked first, its device is then looked up in a fixed table, and the lines are
// changed in a copy only after every check has passed, so a refusal never yields half-changed
// lines.
struct Hvn3Device {
    std::string_view name;
    std::string_view number;
};

// The devices the HVN-3 program knows, and its numbers for them.
constexpr std::array<Hvn3Device, 11> kDevices{{
    {"TERV14MX6", "432"},
    {"TERV24NK12", "433"},
    {"TERV24NK12B", "1040"},
    {"TERV26MX12", "434"},
    {"TERV26MX12B", "435"},
    {"TERV26MX12B+", "436"},
    {"VX5312", "427"},
    {"VX5416", "428"},
    {"VX5420", "429"},
    {"TERV26W12BL+", "1168"},
    {"TERV26MX6", "1106"},
}};

// How much of each the HVN-3 program takes.
constexpr std::size_t kDeviceRoom = 14;
constexpr std::size_t kPathRoom = 49;
// The highest line written below is index 8, so nine lines must exist.
constexpr std::size_t kProfileLines = 9;

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// DESIGN.DSN gives DESIGN.JED, A.B.DSN gives A.B.JED, and a name without a dot gets ".JED".
std::string JedecName(std::string_view design) {
    // Without a dot rfind gives npos, and substr then keeps the whole name.
    auto dot = design.rfind('.');
    return std::string(design.substr(0, dot)) + ".JED";
}

}  // namespace

std::optional<std::string_view> Hvn3DeviceNumber(std::string_view device) {
    for (const auto& known : kDevices)
        if (platform::SameIgnoringCase(known.name, device)) return known.number;
    return std::nullopt;
}

std::optional<std::vector<std::string>> PointProfile(const std::vector<std::string>& lines,
                                                     const Request& request) {
    if (lines.size() < kProfileLines) return std::nullopt;
    // A break inside a value would split its line in two and shift the lines after it.
    if (HasLineBreak(request.device) || HasLineBreak(request.directory) || HasLineBreak(request.design))
        return std::nullopt;
    // Directory and name can each fit while the joined path does not: 40 characters, the backslash
    // and DESIGN12.JED make 53, over the 49 allowed.
    std::string jedecPath = request.directory + "\\" + JedecName(request.design);
    if (request.device.size() > kDeviceRoom || request.directory.size() > kPathRoom ||
        request.design.size() > kPathRoom || jedecPath.size() > kPathRoom)
        return std::nullopt;
    auto number = Hvn3DeviceNumber(request.device);
    if (!number) return std::nullopt;
    // The old number ends at the first blank; the text after it is kept, so "432 REST" becomes
    // "434 REST" for TERV26MX12.
    auto blank = lines[3].find(' ');
    if (blank == std::string::npos) return std::nullopt;

    std::vector<std::string> out = lines;
    out[1] = "Device: KRB " + request.device;
    out[3] = std::string(*number) + " " + lines[3].substr(blank + 1);
    out[6] = request.directory + "\\*.je*";
    out[8] = jedecPath;
    return out;
}

}  // namespace orvex::hvn3cfg
