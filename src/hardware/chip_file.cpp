// The chip file: a short text header, the cells as hexadecimal lines and a sum over them.
#include "hardware/chip_file.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/ascii.h"
#include "platform/files/file_system.h"

namespace orvex::hardware {
namespace {

// Saves a chip as text and reads it back: magic line, device, secured flag, an optional line of
// faults, the cell count, the cells in hexadecimal and a sum. Loading parses into local values in
// that same order and hands them to the chip only after the sum agrees, so a refused file leaves
// the chip as it was. Writer and reader share the constants and the sum, and a format change must
// be made in both.
constexpr const char* kMagic = "ORVEX CHIP 1";
// Counted in bytes, so a full line has 128 digits; the loader refuses longer ones.
constexpr std::size_t kPerLine = 64;

// Depends on the order of the bytes and wraps at 32 bits. The added 1 makes zero bytes count: one
// zero gives 1, two give 32.
std::uint32_t SumOf(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::uint8_t b : bytes)
        sum = sum * 31 + b + 1;
    return sum;
}

// Takes upper-case digits only, the form SaveChipFile writes; -1 marks anything else.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "FAULTS lifted=3,15 reversed dead-security stuck=27.44.0.1": the placement of the chip and the
// cells that keep one value (column, row, bit, value).
bool ParseFaults(const std::string& line, ChipPlacement& placement) {
    // Drops "FAULTS ", which the caller has already checked for.
    std::istringstream words(line.substr(7));
    std::string word;
    auto numbers = [](const std::string& text, char separator) {
        std::vector<int> values;
        std::istringstream parts(text);
        std::string part;
        while (std::getline(parts, part, separator)) {
            // Digits only and at most four of them, so std::stoi cannot throw. One bad part
            // empties the whole list, which the callers take as a refusal.
            if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos ||
                part.size() > 4) {
                return std::vector<int>{};
            }
            values.push_back(std::stoi(part));
        }
        return values;
    };
    while (words >> word) {
        if (word == "reversed") {
            placement.reversed = true;
        } else if (word == "dead-security") {
            placement.deadSecurity = true;
        } else if (word.rfind("lifted=", 0) == 0) {
            std::vector<int> pins = numbers(word.substr(7), ',');
            if (pins.empty()) return false;
            placement.liftedPins.insert(pins.begin(), pins.end());
        } else if (word.rfind("stuck=", 0) == 0) {
            std::vector<int> v = numbers(word.substr(6), '.');
            // Checked before the casts below, which would otherwise cut a column of 256 to 0.
            if (v.size() != 4 || v[0] > 255 || v[1] > 255 || v[2] > 7 || v[3] > 1) return false;
            placement.stuck.push_back({{std::uint8_t(v[0]), std::uint8_t(v[1])}, v[2], v[3] == 1});
        } else {
            return false;
        }
    }
    return true;
}

// Each word brings its own leading space, so the prefix can be joined on directly. Without faults
// the result is empty and no line is written.
std::string FaultsLine(const ChipPlacement& placement) {
    std::string line;
    if (!placement.liftedPins.empty()) {
        line += " lifted=";
        bool first = true;
        for (int pin : placement.liftedPins) {
            line += (first ? "" : ",") + std::to_string(pin);
            first = false;
        }
    }
    if (placement.reversed) line += " reversed";
    if (placement.deadSecurity) line += " dead-security";
    for (const StuckBit& stuck : placement.stuck) {
        line += " stuck=" + std::to_string(stuck.cell.column) + "." + std::to_string(stuck.cell.row) + "." +
                std::to_string(stuck.bit) + "." + (stuck.value ? "1" : "0");
    }
    return line.empty() ? line : "FAULTS" + line;
}

}  // namespace

std::filesystem::path ResolveChipFile(const std::filesystem::path& file,
                                      const std::filesystem::path& startDirectory) {
    return file.is_relative() ? startDirectory / file : file;
}

std::string LoadChipFile(const std::filesystem::path& file, SocketChip& chip) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    // Binary mode leaves line ends as they are, so where a carriage return precedes the line feed
    // the magic line does not match.
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the chip file " + file.string();
    auto damaged = [&file] { return "the chip file " + file.string() + " is damaged"; };
    std::string magic, device, secured, cells;
    if (!std::getline(in, magic) || magic != kMagic) return damaged();
    if (!std::getline(in, device) || device.rfind("DEVICE ", 0) != 0) return damaged();
    device = device.substr(7);
    if (!platform::SameIgnoringCase(device, chip.DeviceName())) {
        return "the chip file " + file.string() + " holds a " + device + ", not a " + chip.DeviceName();
    }
    if (!std::getline(in, secured) || (secured != "SECURED 0" && secured != "SECURED 1")) return damaged();
    ChipPlacement placement;
    if (!std::getline(in, cells)) return damaged();
    // The line just read is either the faults or already the cell count; after faults, one more
    // line is needed.
    if (cells.rfind("FAULTS ", 0) == 0) {
        if (!ParseFaults(cells, placement) || !std::getline(in, cells)) return damaged();
    }
    if (cells.rfind("CELLS ", 0) != 0) return damaged();
    std::size_t count = chip.Cells().Raw().size();
    if (cells != "CELLS " + std::to_string(count)) return damaged();
    std::vector<std::uint8_t> raw;
    raw.reserve(count);
    std::string line;
    // Lines may be shorter than the writer's, since only the total counts. A last line that
    // overshoots is caught by the size check after the loop.
    while (raw.size() < count && std::getline(in, line)) {
        if (line.size() % 2 != 0 || line.size() > 2 * kPerLine) return damaged();
        for (std::size_t i = 0; i < line.size(); i += 2) {
            int high = HexValue(line[i]), low = HexValue(line[i + 1]);
            if (high < 0 || low < 0) return damaged();
            raw.push_back(static_cast<std::uint8_t>(high * 16 + low));
        }
    }
    std::string sum;
    if (raw.size() != count || !std::getline(in, sum)) return damaged();
    std::ostringstream expected;
    // The sum covers the bytes as the file gives them, before LoadRaw drops absent bits.
    expected << "SUM " << std::hex << std::uppercase << SumOf(raw);
    if (sum != expected.str()) return damaged();
    if (!chip.Cells().LoadRaw(raw)) return damaged();
    // From here nothing can be refused. CellsChanged comes last, when cells, secured flag and
    // placement are all in place.
    chip.SetSecured(secured == "SECURED 1");
    chip.Placement() = placement;
    chip.CellsChanged();
    return {};
}

std::string SaveChipFile(const std::filesystem::path& file, const SocketChip& chip) {
    std::span<const std::uint8_t> raw = chip.Cells().Raw();
    std::ostringstream text;
    text << kMagic << '\n'
         << "DEVICE " << chip.DeviceName() << '\n'
         << "SECURED " << (chip.Secured() ? 1 : 0) << '\n';
    std::string faults = FaultsLine(chip.Placement());
    if (!faults.empty()) text << faults << '\n';
    text << "CELLS " << raw.size() << '\n';
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < raw.size(); ++i) {
        text << kHex[raw[i] >> 4] << kHex[raw[i] & 15];
        // Ends a line after 64 bytes and after the last byte, with a single break when both fall
        // together: 2048 cells make 32 lines.
        if (i % kPerLine == kPerLine - 1 || i + 1 == raw.size()) text << '\n';
    }
    // Hexadecimal output is switched on only here, because the cell count above must be decimal
    // for the loader's comparison.
    text << "SUM " << std::hex << std::uppercase << SumOf(raw) << '\n';
    // The text is complete before the file is touched, and a failure comes back as a message.
    if (platform::FileStatus status = platform::ReplaceHostFile(file, text.str()); !status)
        return "the chip file is not saved: " + status.error().message;
    return {};
}

}  // namespace orvex::hardware
