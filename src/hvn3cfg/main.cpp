// hvn3cfg DEVICE DIRECTORY DESIGN: points the HVN-3 programmer program at a JEDEC file and starts it.
#include <string>
#include <vector>

#include "hvn3cfg/run.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::hvn3cfg::RunHvn3Cfg(arguments);
}
