// A four-bit counter written as the fuse map of some of other makers' registered parts, and the
// routes that take it through the translator into the TERV targets: for the tests of the
// translator and for those of the whole road.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "pld/fuse_map.h"

namespace orvex::translator::test {

// A registered source part as the counter uses it: the pin that each column pair senses, the
// output pins in order, and the fuses that make every register active high.
struct CounterPart {
    std::string code;
    int pins;
    std::size_t rowWidth, qf;
    std::vector<int> pairPins;
    std::vector<int> outputs;
    std::function<void(pld::FuseMap&)> activeHigh;
};

// The counter's map: a four-bit counter on the first four outputs with a synchronous reset on pin 2.
pld::FuseMap CounterMap(const CounterPart& part);

// The counter's vectors as V fields: a reset, 18 counts, the outputs switched off by the OE pin, and
// back on; each vector also into `expected` when given.
std::string CounterVectors(const CounterPart& part, std::vector<std::string>* expected = nullptr);

struct Route {
    CounterPart part;
    std::string target;      // TERVXLT's argument
    std::string deviceName;  // the simulator's and the card model's
    std::string code;        // the programmer's DeviceCode; empty: it has no such device
};

// The counter in each source part that a target takes.
std::vector<Route> Routes();

}  // namespace orvex::translator::test
