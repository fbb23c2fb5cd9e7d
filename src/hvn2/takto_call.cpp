// HVN2's TAKTO argument lists.
#include "hvn2/takto_call.h"

namespace orvex::hvn2 {

// Picks the buffer for a TAKTO command and translates the setup into TAKTO's own types for the
// argument list. No state is kept. TaktoArguments does not consult BufferOf, so the caller has to
// pass the address of the matching buffer.
BufferKind BufferOf(Command command) {
    return command == Command::Device || command == Command::Vector ? BufferKind::Vectors : BufferKind::Fuses;
}

std::vector<std::string> TaktoArguments(Command command, platform::FarAddress address, const Hvn2Setup& setup,
                                        int first, int last) {
    return takto::BuildArguments(
        {.command = command,
         .device = setup.deviceName,
         .port = setup.comPort,
         .buffer = address,
         .continuityCheck = setup.continuityCheck == OnOff::On,
         .voltages = setup.Millivolts(),
         .mode = setup.testMode == TestMode::Step ? takto::TestMode::Step : takto::TestMode::Normal,
         .firstVector = first,
         .lastVector = last});
}

}  // namespace orvex::hvn2
