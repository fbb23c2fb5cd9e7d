// The documenter reads a design with a reader of its own; what it hands to the next program must be
// what a compile of the same source leaves: the device, the pin names, the cell names and the pins
// the cells drive. Every example and template of a device that the documenter knows is compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/block/common_block.h"
#include "compiler/block_names.h"
#include "compiler/compile.h"
#include "compiler/fit_stage.h"
#include "documenter/design/design_reader.h"
#include "documenter/design/hand_over.h"
#include "platform/files/file_system.h"
#include "support/support.h"

namespace orvex::documenter {
namespace {

namespace fs = std::filesystem;
namespace field = common::field;

// The header and declarations as a compile reads them, into a block.
common::CommonBlock CompiledNames(const fs::path& source, const test::ScratchDir& dir) {
    fs::create_directories(dir.Path() / "work");
    fs::copy_file(source, dir.Path() / "work" / "D.DSN", fs::copy_options::overwrite_existing);
    auto system = platform::FileSystem::Open({dir.Path() / "state", "", dir.Path() / "work"});
    if (!system) throw std::runtime_error(system.error().message);
    compiler::DosFiles files(*system);
    compiler::ChildReducer reducer;
    compiler::DeviceFitStage fit({});
    compiler::Progress silent;
    compiler::CompileSettings settings;
    settings.designName = "D.DSN";
    settings.parseOnly = true;
    const compiler::CompileResult result = compiler::CompileDesign(settings, "", files, reducer, fit, silent);
    EXPECT_TRUE(result.ok && !result.diagnostics.Failed()) << source;
    common::CommonBlock block;
    compiler::TakeDesignIntoBlock(result, block);
    return block;
}

TEST(CompilerAgreement, TheHandBackIsWhatACompileLeaves) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(test::SourceDir() / "examples"))
        if (entry.path().extension() == ".dsn") sources.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(test::SourceDir() / "system"))
        if (entry.path().extension() == ".DSN") sources.push_back(entry.path());
    std::set<std::string> devices;
    for (const fs::path& source : sources) {
        SCOPED_TRACE(source.filename().string());
        const ReadResult read = ReadDesignSource(test::ReadFile(source), 1);
        if (read.error) continue;  // the three devices the documenter refuses
        const test::ScratchDir dir;
        const common::CommonBlock compiled = CompiledNames(source, dir);
        common::CommonBlock handed;
        HandBack(read.model, handed);
        devices.insert(handed.Get(field::kDeviceName));
        EXPECT_EQ(handed.Get(field::kDeviceName), compiled.Get(field::kDeviceName));
        // The documenter names the supply pins "Gnd" and "Vcc"; a compile leaves them empty.
        for (int pin = 1; pin <= read.model.device.pinCount; ++pin) {
            if (pin == read.model.device.gndPin || pin == read.model.device.vccPin) continue;
            EXPECT_EQ(handed.Get(field::kPinNames[pin]), compiled.Get(field::kPinNames[pin]))
                << "pin " << pin;
        }
        for (int cell = 1; cell <= 24; ++cell) {
            EXPECT_EQ(handed.Get(field::kCellNames[cell]), compiled.Get(field::kCellNames[cell]))
                << "cell " << cell;
            EXPECT_EQ(handed.Get(field::kCellPins[cell]), compiled.Get(field::kCellPins[cell]))
                << "cell " << cell;
        }
    }
    // Every device the documenter knows.
    EXPECT_EQ(devices.size(), 9U);
}

}  // namespace
}  // namespace orvex::documenter
