// qvpgm: the Program operation of the suite.
#include <string>
#include <vector>

#include "programmer/qvpgm/qvpgm.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::programmer::RunQvpgm(arguments);
}
