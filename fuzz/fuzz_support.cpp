// The shared part of the fuzz targets.
#include "fuzz_support.h"

#include <cstdlib>
#include <iostream>

#include "platform/files/text.h"

namespace orvex::fuzz {

std::vector<std::string> TextLines(std::string_view bytes) {
    return platform::SplitTextLines(platform::TextBeforeEnd(bytes));
}

void Fail(std::string_view what) {
    std::cerr << "property failed: " << what << '\n';
    std::abort();
}

}  // namespace orvex::fuzz
