// The design status read from the JEDEC file.
#include "qvcom/status.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace orvex::qvcom {
namespace {

constexpr std::size_t kFuseBuffer = 30000;
constexpr std::size_t kVectorBuffer = 16000;

// A pair of fuses that shows whether a global feature is used.
struct GlobalPair {
    std::size_t fuse;
    int text;  // index into DesignStatus::texts
};

// The product-term rows and global fields of a VX device.
struct VxLayout {
    std::string_view code;
    int fuses;
    std::size_t firstRow, rowLength;
    int rows;
    std::vector<GlobalPair> globals;
};

const std::vector<VxLayout>& VxLayouts() {
    static const std::vector<VxLayout> layouts = {
        // PCLKA is global row 66 (fuse 8216), PCLKB row 65 (fuse 8140), the register type row 64.
        {"5416", 8488, 0, 126, 64, {{8216, 0}, {8140, 1}, {8064, 3}}},
        {"5312", 14088, 0, 168, 80, {{13440, 0}, {13524, 1}, {13608, 3}, {13692, 4}}},
        {"5420", 22103, 248, 176, 120, {{0, 0}, {21368, 1}, {21616, 2}, {124, 3}, {21492, 4}}},
    };
    return layouts;
}

// TERV rows tested for the product-term figure, and the preset and clear rows.
struct TervLayout {
    std::string_view name;
    std::size_t first, stride, width;
    int rows;
    std::size_t preset, clear;
};

const TervLayout& TervLayoutFor(std::string_view device) {
    static const std::vector<TervLayout> layouts = {
        {"14MX6", 0, 36, 36, 72, 2592, 2628}, {"26MX6", 0, 44, 44, 72, 3168, 3212},
        {"24NK12", 44, 44, 44, 90, 4004, 0},  {"W12BL+", 44, 44, 44, 130, 5764, 0},
        {"26MX12", 44, 44, 44, 130, 5764, 0},
    };
    for (const auto& layout : layouts)
        if (device.find(layout.name) != std::string_view::npos) return layout;
    return layouts.back();
}

std::optional<long> Number(std::string_view text, std::size_t& at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    long value = 0;
    std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value < 1'000'000)
        value = value * 10 + (text[at++] - '0');
    if (at == start) return std::nullopt;
    return value;
}

}  // namespace

bool LiveTermRow(const std::vector<char>& fuses, std::size_t first, std::size_t length) {
    bool one = false;
    for (std::size_t i = first; i + 1 < first + length && i + 1 < fuses.size(); i += 2) {
        bool a = fuses[i] == 0, b = fuses[i + 1] == 0;
        if (a && b) return false;
        if (a != b) one = true;
    }
    return one;
}

DesignStatus ReadDesignStatus(std::string_view jedec, std::string_view deviceName) {
    DesignStatus status;
    std::vector<char> fuses(kFuseBuffer + 1, 0);
    std::string vectors(kVectorBuffer + 1, ' ');
    bool checksumRead = false;
    for (std::size_t at = 0; at < jedec.size(); ++at) {
        if (jedec[at] != '*') continue;
        ++at;
        while (at < jedec.size() && std::isspace(static_cast<unsigned char>(jedec[at])))
            ++at;
        if (at >= jedec.size()) break;
        char field = jedec[at++];
        auto toEnd = [&] {
            std::size_t end = jedec.find_first_of("\r\n*", at);
            std::string text(
                jedec.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
            at = end == std::string_view::npos ? jedec.size() : end;
            return text;
        };
        if (field == 'C' && !checksumRead) {
            status.checksum = toEnd();
            checksumRead = true;
        } else if (field == 'D' && at < jedec.size() && jedec[at] == 'D') {
            ++at;
            auto name = toEnd();
            status.device = name.empty() ? name : name.substr(1);
        } else if (field == 'Q' && at < jedec.size() && (jedec[at] == 'P' || jedec[at] == 'F')) {
            char which = jedec[at++];
            auto value = Number(jedec, at);
            (which == 'P' ? status.pins : status.fuses) = value ? static_cast<int>(*value) : 0;
        } else if (field == 'L') {
            auto number = Number(jedec, at);
            std::size_t fuse = 0;
            if (!number || *number > static_cast<long>(kFuseBuffer))
                status.problems.push_back("ERROR! *L address not in range");
            else
                fuse = static_cast<std::size_t>(*number);
            for (; at < jedec.size() && jedec[at] != '*'; ++at)
                if ((jedec[at] == '0' || jedec[at] == '1') && fuse <= kFuseBuffer)
                    fuses[fuse++] = jedec[at] == '1';
        } else if (field == 'V') {
            auto number = Number(jedec, at);
            long position = number && *number >= 1 ? (*number - 1) * status.pins : -1;
            std::size_t slot = 0;
            if (position < 0 || position > static_cast<long>(kVectorBuffer))
                status.problems.push_back("ERROR! *V address not in range");
            else
                slot = static_cast<std::size_t>(position);
            for (; at < jedec.size() && jedec[at] != '*'; ++at)
                if (std::string_view("01CHLNPXZ").find(jedec[at]) != std::string_view::npos &&
                    slot <= kVectorBuffer)
                    vectors[slot++] = jedec[at];
        }
        if (at < jedec.size() && jedec[at] == '*') --at;  // the next field starts here
    }
    if (deviceName.find("TERV") != std::string_view::npos) {
        const auto& layout = TervLayoutFor(deviceName);
        int live = 0;
        for (int r = 0; r < layout.rows; ++r)
            live +=
                LiveTermRow(fuses, layout.first + static_cast<std::size_t>(r) * layout.stride, layout.width);
        status.count = live + 1;
        status.texts[0] = std::to_string(layout.rows);
        status.texts[1] = LiveTermRow(fuses, layout.preset, layout.width) ? "Yes" : "No";
        status.texts[2] = LiveTermRow(fuses, layout.clear, layout.width) ? "Yes" : "No";
        return status;
    }
    for (const auto& layout : VxLayouts()) {
        if (deviceName.find(layout.code) == std::string_view::npos) continue;
        for (int r = 0; r < layout.rows; ++r) {
            std::size_t row = layout.firstRow + static_cast<std::size_t>(r) * layout.rowLength;
            bool empty = fuses[row] == 0 && fuses[row + 1] == 0;
            if (!empty) continue;
            if (layout.code == "5420")
                ++(row < 10808 ? status.orArray1 : status.orArray2);
            else
                ++status.count;
        }
        for (const auto& pair : layout.globals)
            status.texts[static_cast<std::size_t>(pair.text)] =
                fuses[pair.fuse] == 1 || fuses[pair.fuse + 1] == 1 ? "Yes" : "No";
    }
    return status;
}

}  // namespace orvex::qvcom
