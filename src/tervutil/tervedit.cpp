// tervedit: edits one text file for TERV. Arguments: the file and "1" for colour or "0".
#include <string>
#include <vector>

#include "tervutil/tervedit.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvex::tervutil::RunTervEdit(arguments);
}
