// qvcom: the Compile operation of the suite.
#include <string>
#include <vector>

#include "compiler/screens/qvcom.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::qvcom::RunQvcom(arguments);
}
