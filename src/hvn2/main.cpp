// hvn2: the front end of the serial HVN-2 programmer.
#include <string>
#include <vector>

#include "hvn2/hvn2.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::hvn2::RunHvn2(arguments);
}
