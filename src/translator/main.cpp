// tervxlt: other makers' JEDEC files into TERV devices.
#include <string>
#include <vector>

#include "translator/program.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::translator::RunTervxlt(arguments);
}
