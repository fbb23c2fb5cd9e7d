// tvsconv SOURCE: converts a TAVIS source into a design source.
#include <iostream>
#include <string>
#include <vector>

#include "tvsconv/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::tvsconv::RunTvsconv(arguments, std::cout);
}
