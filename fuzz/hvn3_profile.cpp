// HVN3CFG's rewriting of the HVN-3 settings file: the first three lines of the input are the request
// (device, directory, design), the rest the file. A pointed file keeps every line but the four it
// points, and pointing it again changes nothing.
#include <string>

#include "fuzz_support.h"
#include "hvn3cfg/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::hvn3cfg;
    std::vector<std::string> lines = orvex::fuzz::TextLines(orvex::fuzz::AsText(data, size));
    Request request;
    std::string* fields[] = {&request.device, &request.directory, &request.design};
    for (std::string* field : fields) {
        if (lines.empty()) break;
        *field = lines.front();
        lines.erase(lines.begin());
    }
    const auto pointed = PointProfile(lines, request);
    if (!pointed) return 0;
    orvex::fuzz::Require(pointed->size() == lines.size(), "the file changed its length");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool pointedLine = i == 1 || i == 3 || i == 6 || i == 8;
        orvex::fuzz::Require(pointedLine || (*pointed)[i] == lines[i], "a line that is not pointed changed");
    }
    const auto again = PointProfile(*pointed, request);
    orvex::fuzz::Require(again && *again == *pointed, "pointing the file twice differs");
    return 0;
}
