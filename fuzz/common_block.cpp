// The CommonBlock as a program receives it from the launcher: any bytes at all. Every text field reads
// as at most its room and writes back to the same text, and what the launcher, the simulator and the
// documenter take from a block does not go beyond it.
#include <algorithm>
#include <array>

#include "common/block/common_block.h"
#include "documenter/design/device_setup.h"
#include "fuzz_support.h"
#include "launcher/block_rules.h"
#include "simulator/engine/session.h"

namespace orvex::common {
namespace {

constexpr std::array kTexts{
    field::kCreateMapFile,    field::kDesignName,     field::kDeviceName,         field::kTitle,
    field::kDesigner,         field::kDate,           field::kReduction,          field::kFileMask,
    field::kWorkingDir,       field::kSystemDir,      field::kStartDir,           field::kPrinter,
    field::kProgrammerPort,   field::kProgrammerBaud, field::kProgrammerDataSize, field::kProgrammerStopBits,
    field::kProgrammerParity,
};
constexpr std::array kTextLists{field::kPinNames, field::kCellNames, field::kPrinterPort};

void CheckText(CommonBlock& block, StringField f) {
    const std::string text = block.Get(f);
    fuzz::Require(text.size() <= f.capacity, "a text longer than its field");
    block.Set(f, text);
    fuzz::Require(block.Get(f) == text, "a text does not write back to itself");
}

}  // namespace
}  // namespace orvex::common

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::common;
    CommonBlock::Bytes bytes{};
    std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
    const CommonBlock received(bytes);

    CommonBlock block = received;
    for (StringField f : kTexts)
        CheckText(block, f);
    for (StringListField list : kTextLists)
        for (int n = 1; n <= list.count; ++n)
            CheckText(block, list[n]);

    (void)orvex::simulator::NamesOf(received);
    (void)orvex::simulator::CellPinsOf(received);
    (void)orvex::documenter::DefaultSetup(received.Get(field::kDeviceNumber));
    for (int op = 0; op <= static_cast<int>(Operation::Program); ++op) {
        CommonBlock next = received;
        orvex::launcher::SetDeviceNumberFor(static_cast<Operation>(op), next);
        orvex::launcher::TakeProgrammerVariant(next);
    }
    return 0;
}
