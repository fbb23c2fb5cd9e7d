// orvex: the launcher of the suite.
#include <string>
#include <vector>

#include "launcher/launcher.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::launcher::RunLauncher(arguments);
}
