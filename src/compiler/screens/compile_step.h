// The one door from the compile screen to the compiler: a compile of the design, or only the read of
// its header and declarations, with the figures it leaves in the CommonBlock.
#pragma once

#include <optional>
#include <string>

#include "common/block/common_block.h"
#include "compiler/error.h"
#include "platform/core/session.h"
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
    std::string designFile;  // the design's name as it is read (a template: in the system directory)
    platform::Session* session = nullptr;  // the reducer shares the screen and keys
};

struct CompileOutcome {
    bool ok = false;
    std::string checksum;  // four hex digits
    CompileError error;
};

CompileOutcome CompileDesign(platform::FileSystem& files, common::CommonBlock& block,
                             const CompileRequest& request, compiler::Progress& progress);

}  // namespace orvex::qvcom
