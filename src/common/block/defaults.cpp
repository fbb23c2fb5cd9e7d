// Start values of the CommonBlock.
#include "common/block/defaults.h"

namespace orvex::common {

// Fills a block with the values a run starts from. InitPgmDefaults calls the other two functions
// and sets the remaining fields itself; a field that none of them names keeps the value it had.
void FindSystemDir(CommonBlock& block, const SuiteDirectories& directories) {
    block.Set(field::kWorkingDir, directories.working);
    block.Set(field::kStartDir, directories.start);
    block.Set(field::kSystemDir, directories.system);
}

void SetDefaultCellPins(CommonBlock& block) {
    // Pins 12 and 13 are left out: entry 10 gets pin 11 and entry 11 gets pin 14. Entries 21 to 24
    // are not touched.
    for (int i = 1; i <= 20; ++i)
        block.Set(field::kCellPins[i], static_cast<std::uint8_t>(i <= 10 ? i + 1 : i + 3));
}

void InitPgmDefaults(CommonBlock& block, std::span<const std::string> arguments,
                     const SuiteDirectories& directories) {
    block.SetNextOperation(Operation::Program);
    block.Set(field::kDeviceName, "5312");
    // Two or more arguments count like none and give the template's name.
    block.Set(field::kDesignName, arguments.size() == 1 ? std::string_view(arguments[0]) : "ANEW5312.DSN");
    block.Set(field::kDesignNameEnd, 0);
    SetDefaultCellPins(block);
    block.Set(field::kReduction, "");
    FindSystemDir(block, directories);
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
