// QVCOM.SAV: the settings a stand-alone compile keeps between runs, eight text lines in the system
// directory. The program opens and writes the file; this is its text.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvex::qvcom {

struct CompileSettings {
    int colourCount = 16;  // 16 with the colour scheme, 1 without
    std::string fileMask;  // at most 12 characters
    int selectorPosition = 0;
    std::string workingDir;              // at most 80 characters; an empty line leaves it
    std::array<int, 2> keptBytes{0, 0};  // two numbers that only travel through the file
    int mouseButtons = 2;
    std::string createMapFile = "ON";  // "ON" or "OFF"

    bool operator==(const CompileSettings&) const = default;
};

// The settings of a file's text (CR LF or LF, up to ^Z), starting from `start`. The lines are read in
// order as far as they go: a missing line, or a number that is not one or lies outside its field's
// range, ends the reading and leaves that field and the ones after it as they were.
CompileSettings ParseCompileSettings(std::string_view text, CompileSettings start);

// The eight lines of the file, each ended with CR LF.
std::string FormatCompileSettings(const CompileSettings& settings);

}  // namespace orvex::qvcom
