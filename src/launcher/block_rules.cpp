// The launcher's rules for the CommonBlock.
#include "launcher/block_rules.h"

#include <array>

#include "common/block/defaults.h"

namespace orvex::launcher {
namespace {

using common::field::kDeviceName;
using common::field::kDeviceNumber;

struct NumberedDevice {
    std::string_view name;
    std::uint8_t number;
};

constexpr std::array<NumberedDevice, 11> kDeviceNumbers{{
    {"VX5312", 1},
    {"VX5420", 2},
    {"VX5416", 3},
    {"TERV14MX6", 4},
    {"TERV24NK12B", 5},
    {"TERV26MX12B", 6},
    {"TERV26MX12B+", 7},
    {"TERV26W12BL", 8},
    {"TERV26W12BL+", 9},
    {"TERV26MX6", 10},
    {"TERV26MX12L", 18},
}};

// The plain devices whose B variant QVPGM reports by number.
struct Variant {
    std::uint8_t number;
    std::string_view plain;
    std::string_view variant;
};

constexpr std::array<Variant, 3> kVariants{{
    {5, "TERV24NK12", "TERV24NK12B"},
    {6, "TERV26MX12", "TERV26MX12B"},
    {7, "TERV26MX12L", "TERV26MX12B+"},
}};

constexpr std::array<std::string_view, 6> kPrograms{"", "", "qvcom", "qvsim", "qvdoc", "qvpgm"};

}  // namespace

std::optional<std::string_view> ProgramFor(common::Operation operation) {
    auto index = static_cast<std::size_t>(operation);
    if (index >= kPrograms.size() || kPrograms[index].empty()) return std::nullopt;
    return kPrograms[index];
}

common::CommonBlock StartBlock(const common::SuiteDirectories& directories) {
    namespace f = common::field;
    common::CommonBlock block;
    block.SetNextOperation(common::Operation::Compile);
    block.Set(f::kSimulateDisplay, 1);
    block.Set(f::kCreateMapFile, "OFF");
    block.Set(f::kDeviceNumber, 1);
    block.Set(f::kMouseX, 320);
    block.Set(f::kMouseY, 175);  // the centre of the 640 x 350 start mode
    block.Set(f::kDesignName, "ANEW5312.DSN");
    common::SetDefaultCellPins(block);
    block.Set(f::kDeviceName, "VX5312");
    block.Set(f::kReduction, "-a3");
    block.Set(f::kColourCount, 15);
    block.Set(f::kFileMask, "*.DS*");
    common::FindSystemDir(block, directories);
    block.Set(f::kGraphicsDriver, 9);
    block.Set(f::kGraphicsMode, 1);
    block.Set(f::kPrinter, "Epson");
    block.Set(f::kPrinterPort[1], "LPT1");
    for (int i = 2; i <= 5; ++i)
        block.Set(f::kPrinterPort[i], "-");
    block.Set(f::kProgrammerType, 1);
    block.Set(f::kProgrammerPort, "COM1");
    block.Set(f::kProgrammerBaud, "4800");
    block.Set(f::kProgrammerDataSize, "8");
    block.Set(f::kProgrammerStopBits, "1");
    block.Set(f::kProgrammerParity, "NONE");
    block.Set(f::kOwnMouseCursor, 1);
    block.Set(f::kDelayCalibration, 9);
    block.Set(f::kMouseButtons, 2);
    return block;
}

std::uint8_t DeviceNumberFor(std::string_view deviceName) {
    for (const auto& device : kDeviceNumbers)
        if (device.name == deviceName) return device.number;
    return 0;
}

void SetDeviceNumberFor(common::Operation operation, common::CommonBlock& block) {
    std::string name = block.Get(kDeviceName);
    std::uint8_t number = DeviceNumberFor(name);
    if (operation == common::Operation::Document) {
        if (name == "TERV26MX12") number = 6;
        if (name == "TERV24NK12") number = 5;
    }
    block.Set(kDeviceNumber, number);
}

void TakeProgrammerVariant(common::CommonBlock& block) {
    std::uint8_t number = block.Get(kDeviceNumber);
    std::string name = block.Get(kDeviceName);
    for (const auto& v : kVariants)
        if (v.number == number && v.plain == name) block.Set(kDeviceName, v.variant);
}

}  // namespace orvex::launcher
