// One simulation run: the vectors of the JEDEC file or of the waves are stepped through the chip that
// the fuse map programs, vector by vector, each leaving a record of the device's default wave rows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "simulator/engine/sim_jedec.h"
#include "simulator/engine/waves.h"

namespace orvex::simulator {

// What the screen does during a run: Esc between vectors, progress after each one.
class RunWatch {
  public:
    virtual ~RunWatch() = default;
    // True ends the run; asked before every vector and during a long settle.
    [[nodiscard]] virtual bool EscPressed() = 0;
    virtual void VectorDone(int number, const VectorRecord& record, bool failed) = 0;
    // A vector needs many passes, and when it has settled.
    virtual void Waiting() {}
    virtual void Settled() {}
};

struct RunRequest {
    std::string deviceName;
    bool compare = true;     // Simulate; else Capture
    bool fromJedec = false;  // the JEDEC file's vectors instead of the waves
    // The logic control cell of each I/O pin: cellPins[k] is the pin of cell k (1..24), 0 for none.
    std::array<int, 25> cellPins{};
};

enum class RunOutcome {
    Ran,
    NoDevice,    // no model for the DeviceName: message 74
    Conversion,  // the waves could not become vectors: the command ends, nothing changes
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Ran;
    Conversion conversion = Conversion::Done;
    int failCount = 0;
    bool aborted = false;   // Esc
    bool unstable = false;  // message 85
    std::vector<int> unstableItems;
    // One record a simulated vector, in the rows of the device's default list.
    std::vector<VectorRecord> records;
    // The vectors as simulated; in Capture the expected pins hold the simulated levels.
    pld::VectorBuffer vectors;
};

// Runs the vectors of `buffers` (which the JEDEC read filled); unless `fromJedec` the waves are
// converted into them first.
RunResult RunSimulation(const RunRequest& request, SimBuffers& buffers, const Waves& waves, RunWatch* watch);

// After a run: the user's rows take the simulated states and marks by pin; vectors the run did not
// reach stay behind the results, unmarked (not after a run of the JEDEC file's own vectors); the
// trailing vector follows.
void ApplyRunToWaves(const RunResult& run, const WaveTable& defaultRows, bool fromJedec, Waves& waves);

}  // namespace orvex::simulator
