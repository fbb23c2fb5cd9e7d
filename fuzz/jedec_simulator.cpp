// The simulator's JEDEC reader, for the device in hand that the first byte chooses among the table's.
#include "fuzz_support.h"
#include "pld/device.h"
#include "simulator/engine/sim_jedec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    const orvex::pld::Device& device = orvex::fuzz::Pick(orvex::pld::Devices(), choice.selector);
    orvex::simulator::SimBuffers buffers;
    (void)orvex::simulator::ReadSimJedec(choice.rest, device.name, buffers);
    return 0;
}
