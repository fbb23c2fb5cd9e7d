// The vector file reader that QVSIM and QVDOC share, in both of its modes; a file that reads whole is
// written out and read again, and must give the same text.
#include <string>

#include "fuzz_support.h"
#include "pld/device.h"
#include "simulator/engine/cfg_file.h"
#include "simulator/engine/waves.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::simulator;
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    const bool remap = (choice.selector & 1) != 0;
    const std::string device{orvex::fuzz::Pick(orvex::pld::Devices(), choice.selector >> 1).name};
    Waves waves;
    ClearWaves(waves);
    const CfgReadResult read = ReadCfgText(choice.rest, "D.CFG", remap, device, waves);
    if (read.outcome != CfgRead::Read || read.truncated) return 0;

    const std::string written = CfgText(waves, read.deviceName);
    Waves again;
    ClearWaves(again);
    const CfgReadResult reread = ReadCfgText(written, "D.CFG", false, "", again);
    orvex::fuzz::Require(reread.outcome == CfgRead::Read && !reread.truncated,
                         "a written vector file fails to read");
    orvex::fuzz::Require(reread.deviceName == read.deviceName, "the device changed in a write and read");
    orvex::fuzz::Require(CfgText(again, reread.deviceName) == written,
                         "a written vector file reads differently");
    return 0;
}
