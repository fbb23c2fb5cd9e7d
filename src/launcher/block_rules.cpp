// The launcher's rules for the CommonBlock.
#include "launcher/block_rules.h"

#include <array>

#include "common/block/defaults.h"
#include "pld/device.h"

namespace orvex::launcher {
namespace {

using common::field::kDeviceName;
using common::field::kDeviceNumber;

// A device by its DeviceName exactly as the block holds it; the device table itself compares without
// regard to case.
const pld::Device* Named(std::string_view name) {
    const pld::Device* device = pld::FindDevice(name);
    return device && device->name == name ? device : nullptr;
}

// The B (or B+) variant of a plain device: the one of its DeviceCode that QVPGM reports by number.
const pld::Device* BVariantOf(const pld::Device& plain) {
    if (plain.variant != pld::Variant::None) return nullptr;
    for (const pld::Device& device : pld::Devices()) {
        const bool b = device.variant == pld::Variant::B || device.variant == pld::Variant::BPlus;
        if (b && device.code == plain.code) return &device;
    }
    return nullptr;
}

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
    const pld::Device* device = Named(deviceName);
    return device ? device->number : 0;
}

void SetDeviceNumberFor(common::Operation operation, common::CommonBlock& block) {
    const std::string name = block.Get(kDeviceName);
    std::uint8_t number = DeviceNumberFor(name);
    // QVDOC knows a plain device that has no number of its own by its B variant's.
    if (const pld::Device* plain = Named(name);
        operation == common::Operation::Document && plain && number == 0) {
        if (const pld::Device* variant = BVariantOf(*plain)) number = variant->number;
    }
    block.Set(kDeviceNumber, number);
}

void TakeProgrammerVariant(common::CommonBlock& block) {
    const std::uint8_t number = block.Get(kDeviceNumber);
    const pld::Device* plain = Named(block.Get(kDeviceName));
    const pld::Device* variant = plain ? BVariantOf(*plain) : nullptr;
    if (variant && variant->number == number) block.Set(kDeviceName, variant->name);
}

}  // namespace orvex::launcher
