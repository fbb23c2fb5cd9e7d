// Start values of the CommonBlock.
#include "common/block/defaults.h"

#include <algorithm>

namespace orvex::common {

std::optional<std::string> SystemDirSetting(std::optional<std::string_view> krborvex) {
    if (!krborvex || krborvex->empty()) return std::nullopt;
    std::string value(*krborvex);
    value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
    return value;
}

void FindSystemDir(CommonBlock& block, std::string_view currentDir,
                   const std::optional<std::string>& systemDir) {
    block.Set(field::kWorkingDir, currentDir);
    block.Set(field::kStartDir, currentDir);
    block.Set(field::kSystemDir, systemDir ? std::string_view(*systemDir) : currentDir);
}

void SetDefaultCellPins(CommonBlock& block) {
    for (int i = 1; i <= 20; ++i)
        block.Set(field::kCellPins[i], static_cast<std::uint8_t>(i <= 10 ? i + 1 : i + 3));
}

void InitPgmDefaults(CommonBlock& block, std::span<const std::string> arguments, std::string_view currentDir,
                     const std::optional<std::string>& systemDir) {
    block.SetNextOperation(Operation::Program);
    block.Set(field::kDeviceName, "5312");
    block.Set(field::kDesignName, arguments.size() == 1 ? std::string_view(arguments[0]) : "ANEW5312.DSN");
    block.Set(field::kDesignNameEnd, 0);
    SetDefaultCellPins(block);
    block.Set(field::kReduction, "");
    FindSystemDir(block, currentDir, systemDir);
    block.Set(field::kGraphicsDriver, 0);
    block.Set(field::kPrinter, "EPSON");
    block.Set(field::kOwnMouseCursor, 1);
    block.Set(field::kProgrammerPort, "COM1");
    block.Set(field::kProgrammerBaud, "4800");
    block.Set(field::kProgrammerDataSize, "8");
    block.Set(field::kProgrammerStopBits, "1");
    block.Set(field::kProgrammerParity, "NONE");
}

}  // namespace orvex::common
