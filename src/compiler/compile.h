// One compile of a design source, or a read of its header and declarations only: parse, translate,
// run the reducer, fit, and write the files. The fitting and the files it leaves are the back
// half's (`FitStage`); this driver runs the steps in order and stops at the first error.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/design/design_templates.h"
#include "compiler/design/design.h"
#include "compiler/error.h"
#include "compiler/files.h"
#include "compiler/translate/translator.h"
#include "pld/fuse_map.h"

namespace orvex::compiler {

// What the back half of a compile works on.
struct FitJob {
    const Design& design;
    const std::string& designName;  // "COUNTER.DSN"; the other files are named after it
    FileAccess& files;
    Diagnostics& diagnostics;
    Progress& progress;
    pld::FuseMap& fuses;                 // the selection map with the options applied
    std::vector<std::string>& mapLines;  // the compile listing, to be extended
};

class FitStage {
  public:
    virtual ~FitStage() = default;
    // Fits the reducer's equations (the .RED file) into the fuses and reads the test vectors.
    [[nodiscard]] virtual bool Fit(FitJob& job) = 0;
    // Rewrites the .RED file as a complete reduced design source.
    virtual void WriteReducedSource(FitJob& job) = 0;
    // Writes the JEDEC file (and, for the VX parts, the pin-name file); its fuse checksum, or
    // nullopt when a file could not be written.
    [[nodiscard]] virtual std::optional<std::uint16_t> WriteJedec(FitJob& job) = 0;
};

struct CompileSettings {
    std::string designName;
    std::string reductionOption;
    bool parseOnly = false;
    bool createMap = false;  // "Create .MAP file"
    int utilization = 100;
    bool keepIntermediateFiles = false;
};

struct CompileResult {
    // Compile: the compile succeeded. Parse-only: the design file was there (errors found while
    // reading are in the diagnostics).
    bool ok = false;
    std::string deviceName;  // the DeviceName after the compile ("TERV26MX12B+")
    Design design;           // the header and declarations as read
    Diagnostics diagnostics;
    std::optional<std::uint16_t> checksum;
};

// `previousDevice` is the DeviceName before the compile: it stays when the design names no device.
CompileResult CompileDesign(const CompileSettings& settings, const std::string& previousDevice,
                            FileAccess& files, Reducer& reducer, FitStage& fit, Progress& progress);

// Whether the design is one of the suite's templates, which live in the system directory: the
// caller then hands CompileDesign the files of that directory.
using common::IsDesignTemplate;

// "Time = 1 min 5 sec": the minutes only when there are any.
std::string CompileTimeText(std::chrono::milliseconds elapsed);

}  // namespace orvex::compiler
