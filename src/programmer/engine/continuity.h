// The continuity test that opens every device command on the HVN-1: every signal pin of a seated
// device must follow its ground pin up, no pin of a larger part may sit above a 20-pin device, and
// the part may not be in the wrong way round.
#pragma once

#include <string>

#include "programmer/engine/hvn1_driver.h"
#include "programmer/engine/operation_log.h"
#include "programmer/engine/parameters.h"

namespace orvex::programmer::engine {

struct ContinuityContext {
    bool cardPresent = true;
    bool checkOff = false;
    std::string jedecFamily = "TERV";
    bool ok = false;  // the last test's result
};

// True when the command may go on; the failures are written to the log.
[[nodiscard]] bool ContinuityTest(Hvn1Driver& driver, const DeviceParameters& parameters,
                                  ContinuityContext& context, OperationLog& log);

}  // namespace orvex::programmer::engine
