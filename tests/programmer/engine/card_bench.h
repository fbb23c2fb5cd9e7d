// A bench for the tests of the programmer engine: the HVN-1 card model with a chip in its socket, its
// driver on a clock that skips the waits, and the engine that runs the device commands on them.
#pragma once

#include <string>

#include "hardware/hvn1_card.h"
#include "programmer/engine/operation.h"

namespace orvex::programmer::engine {

struct CardBench {
    // `b` takes the B variant of the device `code`.
    explicit CardBench(const char* device, const char* code, bool b = false)
        : card(hardware::MakeHvn1Chip(device)),
          driver(card, time),
          parameters(MakeDeviceParameters(code, b)),
          engine(driver, parameters, continuity, log) {
        driver.Reset();
    }
    hardware::SocketChip& Chip() { return *card.Chip(); }
    // Runs the command of `letter` on the data and gives what it printed.
    std::string Run(char letter) {
        log.Clear();
        engine.Command(letter, data);
        return log.Text();
    }

    hardware::Hvn1Card card;
    SkippedTime time;
    Hvn1Driver driver;
    DeviceParameters parameters;
    ContinuityContext continuity;
    OperationLog log;
    Hvn1Engine engine;
    ProgrammerData data;
};

}  // namespace orvex::programmer::engine
