// hvn-3: stands in for the HVN-3 programmer program, which is not part of the suite. It programs nothing:
// it shows the switches it was given and the lines of hvn-3.ini that HVN3CFG writes, and fails.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/file_system.h"

int main(int argc, char** argv) {
    std::printf("HVN-3 stand-in: the HVN-3 programmer program is not installed; nothing is programmed.\n");
    std::string switches;
    for (int i = 1; i < argc; ++i)
        switches += std::string(i > 1 ? " " : "") + argv[i];
    std::printf("Switches: %s\n", switches.c_str());
    auto files = orvex::platform::FileSystem::Open();
    auto lines = files ? files->ReadText("HVN-3.INI") : decltype(files->ReadText("")){files.error()};
    if (!lines) {
        std::printf("hvn-3.ini: %s\n", lines.error().message.c_str());
        return 1;
    }
    for (std::size_t line : {2u, 4u, 7u, 9u})
        if (line <= lines->size()) std::printf("Line %zu: %s\n", line, (*lines)[line - 1].c_str());
    return 1;
}
