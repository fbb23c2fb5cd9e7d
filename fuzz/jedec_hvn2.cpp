// HVN2's JEDEC reader, for the device in hand that the first byte chooses.
#include "fuzz_support.h"
#include "hvn2/jedec.h"
#include "hvn2/setup.h"
#include "pld/device.h"

// Picks a device with the selector byte, hands the remaining text to the reader and requires both
// buffers to keep kBufferSize entries, whatever the text holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::hvn2;
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    Hvn2Setup setup;
    (void)setup.ChooseDevice(orvex::fuzz::Pick(orvex::pld::Devices(), choice.selector).name);
    // Created anew for each input, so nothing read earlier can influence this result.
    Hvn2Buffers buffers;
    JedecState state;
    (void)ReadHvn2Jedec(choice.rest, setup, buffers, state);
    orvex::fuzz::Require(buffers.fuses.size() == kBufferSize && buffers.vectors.size() == kBufferSize,
                         "the buffers changed their size");
    return 0;
}
