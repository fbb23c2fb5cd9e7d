// The device operation framework of the HVN-1: one entry per family takes a command letter (L
// load, V verify, P program, E erase all, W write all, S secure, N program the signature; T, I, C
// and O run the test vectors normally, step by step, capturing and in a loop) and runs
// it with the continuity test, the voltages of the device parameters, the passes of the family
// and the result lines in the operation log.
#pragma once

#include <string>

#include "pld/fuse_map.h"
#include "programmer/engine/continuity.h"
#include "programmer/engine/family.h"
#include "programmer/engine/hvn1_driver.h"
#include "programmer/engine/operation_log.h"
#include "programmer/engine/parameters.h"
#include "programmer/engine/test_vectors.h"

namespace orvex::programmer::engine {

// What a command reads and changes besides the card.
struct ProgrammerData {
    pld::FuseMap fuses{30001};
    std::string signature;  // the entered signature text; a load puts the device's there
    bool autoSecure = false;
    std::string computedChecksum = "0000";
    pld::VectorBuffer vectors{24, 30001};
    VectorRun vectorRun;
    VectorOutcome lastVectors;  // the last run of the test vectors
};

// The working state of one device command.
struct OperationState {
    char letter = 0;
    int pulseNow = 10;
    bool verifyFailed = false;
};

class Hvn1Engine {
  public:
    Hvn1Engine(Hvn1Driver& driver, DeviceParameters& parameters, ContinuityContext& continuity,
               OperationLog& log)
        : driver_(driver),
          parameters_(parameters),
          continuity_(continuity),
          log_(log),
          power_(driver, parameters) {}

    // Runs one command on the device of the parameters; a letter the family does not serve does
    // nothing.
    void Command(char letter, ProgrammerData& data);
    const OperationState& State() const { return state_; }

    // For the family passes.
    Hvn1Driver& Driver() { return driver_; }
    PowerSteps& Power() { return power_; }
    const DeviceParameters& Parameters() const { return parameters_; }
    DeviceParameters& MutableParameters() { return parameters_; }
    OperationState& MutableState() { return state_; }

    // A pass between the device voltages and the idle socket.
    template <typename Pass>
    void Wrapped(double vpp1, Pass pass) {
        power_.SetOperationVoltages(parameters_.vccH, vpp1);
        pass();
        driver_.IdleSocket();
    }

    void ShowFuseCount();

  private:
    void ResultPart(ProgrammerData& data);
    void VxCommand(char letter, ProgrammerData& data, FamilyPasses& family);
    void SecureAndCheck(FamilyPasses& family);
    void TestVectors(char letter, ProgrammerData& data);

    Hvn1Driver& driver_;
    DeviceParameters& parameters_;
    ContinuityContext& continuity_;
    OperationLog& log_;
    PowerSteps power_;
    OperationState state_;
};

}  // namespace orvex::programmer::engine
