// Test vectors applied to the device in the HVN-1 socket: inputs, clock pulses and the expected
// outputs of every vector, with a result line per vector, failure marks, and in capture mode the
// sensed levels written back into the vectors.
#pragma once

#include <string>
#include <vector>

#include "pld/vectors.h"
#include "programmer/engine/hvn1_driver.h"
#include "programmer/engine/parameters.h"

namespace orvex::programmer::engine {

enum class VectorMode : std::uint8_t { Normal, Capture, Step, Loop };

struct VectorLine {
    int number = 0;
    std::string result;  // 24 characters: the vector's characters and the failure marks
    bool failed = false;
};

// What the screen does between vectors: waits for a click or a key, and says whether the user
// wants a loop to stop.
class VectorPacer {
  public:
    virtual ~VectorPacer() = default;
    // After a vector in single step, or after a failing one shown on the screen: the key given,
    // upper case; 'Q' (a right click or Ctrl-C) ends the run.
    virtual char WaitStep() = 0;
    // Asked before every pass of a loop: a key or a held button ends it.
    virtual bool StopLoop() = 0;
    // Each vector's result as it is run, when the run is shown.
    virtual void ShowVector(const VectorLine& /*line*/) {}
};

struct VectorRun {
    int begin = 1;
    int end = 1250;
    bool reversePinOrder = false;  // positions QP down to 1
    VectorMode mode = VectorMode::Normal;
    bool display = false;  // shown vector by vector: a failing vector pauses unless it goes to a file
    bool toFile = false;
    VectorPacer* pacer = nullptr;
};

struct VectorOutcome {
    bool run = false;       // false: no vector at Begin ("Not found"), or none could run
    bool available = true;  // false: the socket cannot run vectors of this width
    bool failed = false;
    int firstFailed = 0;
    std::vector<VectorLine> lines;
    // The silent form of the result: "Passed ", "Vector n Failed" or "Not found".
    std::string Summary() const;
};

// The result file of a JEDEC file: DEMO.JED gives DEMO.VEC, a name without "." gets ".VEC".
std::string VecFileName(const std::string& jedecName);

// The .VEC line of a vector: "V0003 " + the result line, and the marks' legend when it failed.
std::string VecFileLine(const VectorLine& line);

VectorOutcome RunTestVectors(Hvn1Driver& driver, const DeviceParameters& parameters,
                             pld::VectorBuffer& vectors, const VectorRun& run, double vcc);

}  // namespace orvex::programmer::engine
