// qvdoc: the Document operation of the suite.
#include <string>
#include <vector>

#include "documenter/screens/qvdoc.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::documenter::RunQvdoc(arguments);
}
