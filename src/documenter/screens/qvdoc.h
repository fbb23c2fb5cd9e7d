// The QVDOC program: started by the launcher with its CommonBlock, or stand-alone with its settings
// file; reads the design and its vector file, runs the Document screen, prints what the user selects,
// and hands the block back, or keeps its settings, at the end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/serial/serial_port.h"
#include "platform/host/environment.h"

namespace orvex::documenter {

// Where the serial printer's port leads, made for each print run; none: COM1 and COM2 as the
// environment connects them.
using ComLinesFor =
    std::function<std::unique_ptr<common::ComLines>(const platform::Environment& environment)>;

int RunQvdoc(const std::vector<std::string>& arguments, ComLinesFor comLines = {});

// The name up to and including its first "." followed by `ext`; a name without "." gives
// `noDotPrefix` + `ext` (the print file of such a name is plain "PN1").
std::string NameWithExtension(std::string_view name, std::string_view ext, std::string_view noDotPrefix);

}  // namespace orvex::documenter
