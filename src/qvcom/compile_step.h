// The one door from the compile screen to the compiler: a compile of the design, or only the parse of
// its header and declarations. Until the compiler library is part of the build, the door reports that
// no compiler is there, and the screens say so.
#pragma once

#include <optional>
#include <string>

#include "common/block/common_block.h"
#include "platform/files/file_system.h"

namespace orvex::qvcom {

// The first error of a compile: its number, the line (0 = none) and the token it concerns.
struct CompileError {
    bool set = false;
    int number = 0;
    int line = 0;
    std::string token;
    std::string reducerText;  // the reducer's message, for number 36
};

struct CompileRequest {
    bool parseOnly = false;
    bool keepIntermediateFiles = false;
    int utilization = 100;
    bool inSystemDir = false;  // the design is a template in the system directory
};

struct CompileOutcome {
    bool available = false;  // false: no compiler in this build
    bool ok = false;
    std::string checksum;  // four hex digits
    CompileError error;
};

CompileOutcome CompileDesign(platform::FileSystem& files, common::CommonBlock& block,
                             const CompileRequest& request);

}  // namespace orvex::qvcom
