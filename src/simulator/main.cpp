// qvsim: the Simulate operation of the suite.
#include <string>
#include <vector>

#include "simulator/screens/qvsim.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::simulator::RunQvsim(arguments);
}
