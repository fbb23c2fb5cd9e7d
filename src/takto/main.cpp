// takto COMMAND DEVICE PORT ...: one device operation of HVN2 on the HVN-2 programmer; with fewer
// than three arguments, the service menu.
#include <string>
#include <vector>

#include "takto/program/run.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::takto::RunTakto(arguments);
}
