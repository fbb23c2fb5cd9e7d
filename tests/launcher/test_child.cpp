// A stand-in operation program for the launcher's tests. The test installs it as qvcom, qvsim and so on.
// It appends the block it received to NAME.in in the working directory, then carries out NAME.N.do for its
// Nth run, or else NAME.do: lines
// "byte OFFSET VALUE", "text OFFSET TEXT" (a length byte and the text) and "kill", and hands the block back.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/block/common_block.h"
#include "common/block/operation_link.h"
#include "platform/host/machine.h"

int main(int argc, char** argv) {
    using namespace orvex;
    std::string name = std::filesystem::path(argv[0]).filename().string();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto machine = platform::Machine::Start({.title = name});
    auto link = common::OperationLink::FromArguments(arguments, !machine->IsFirstProgram());
    common::CommonBlock block;
    if (!link.Receive(machine->arena(), block)) return machine->Finish(9);
    std::error_code error;
    auto earlier = std::filesystem::file_size(name + ".in", error);
    int run = error ? 1 : static_cast<int>(earlier / common::kCommonBlockSize) + 1;
    {
        std::ofstream in(name + ".in", std::ios::binary | std::ios::app);
        in.write(reinterpret_cast<const char*>(block.bytes().data()), common::kCommonBlockSize);
    }
    std::string numbered = name + "." + std::to_string(run) + ".do";
    std::ifstream todo(std::filesystem::exists(numbered) ? numbered : name + ".do");
    for (std::string line; std::getline(todo, line);) {
        std::istringstream words(line);
        std::string verb;
        int offset = 0;
        words >> verb >> offset;
        if (verb == "byte") {
            int value = 0;
            words >> value;
            block.bytes()[offset] = static_cast<std::uint8_t>(value);
        } else if (verb == "text") {
            std::string text;
            words >> text;
            block.bytes()[offset] = static_cast<std::uint8_t>(text.size());
            for (std::size_t i = 0; i < text.size(); ++i)
                block.bytes()[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
        } else if (verb == "kill") {
            std::raise(SIGKILL);
        }
    }
    if (!link.HandBack(machine->arena(), block)) return machine->Finish(8);
    return machine->Finish(0);
}
