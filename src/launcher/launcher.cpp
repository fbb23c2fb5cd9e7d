// The launcher's run: the block, the chain of operation programs, and what it says when one fails.
#include "launcher/launcher.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "common/block/common_block.h"
#include "common/block/defaults.h"
#include "common/graphics/pgm_settings.h"
#include "compiler/block_names.h"
#include "compiler/compile.h"
#include "compiler/files.h"
#include "compiler/fit_stage.h"
#include "launcher/block_rules.h"
#include "platform/core/ascii.h"
#include "platform/files/file_system.h"
#include "platform/host/machine.h"

namespace orvex::launcher {
namespace {

namespace fs = std::filesystem;
using common::CommonBlock;
using common::Operation;
namespace f = common::field;

// Runs the suite as a chain of child programs that share one CommonBlock. The block is filled from
// the start values, the design's header and the saved calibration, then copied into the arena for
// each program, which gets its address as arguments. What the program leaves there is read back,
// and the next operation in it decides how the loop goes on. The chain ends at Quit or at the
// first failure.
constexpr std::string_view kTemplates =
    "ANEW5312.DSN, ANEWX6.DSN, ANEWX12.DSN, ANEWX12B.DSN, ANEWX12P.DSN, ANEWX12L.DSN, ANEWK12.DSN, "
    "ANEW5416.DSN, ANEW5420.DSN, ANEW463.DSN, ANEW6MX6.DSN, ANEWWBLP.DSN, ANEW563.DSN";

// The delay calibration and the calibration constant of the HVN-1, from QVPGM.SAV. A file that does
// not read whole counts as missing and leaves them alone.
void TakeCalibration(CommonBlock& block, platform::FileSystem& files) {
    // The path comes from the block's system directory, so StartBlock must have filled the block
    // before this.
    auto lines = files.ReadText(common::SystemFileName(block.Get(f::kSystemDir), common::kPgmSettingsName));
    // The lines are read into a scratch block, so that a file that fails halfway changes nothing
    // in the real one.
    CommonBlock saved;
    common::PgmSettings settings;
    if (!lines || !common::ApplyPgmSettingsLines(*lines, saved, settings)) return;
    block.Set(f::kDelayCalibration, saved.Get(f::kDelayCalibration));
    block.Set(f::kCalibrationHigh, saved.Get(f::kCalibrationHigh));
    block.Set(f::kCalibrationLow, saved.Get(f::kCalibrationLow));
}

// The device and the names of the design's header, so that any operation can come first.
void ReadDesignHeader(platform::FileSystem& files, CommonBlock& block) {
    compiler::CompileSettings settings;
    settings.designName = block.Get(f::kDesignName);
    settings.reductionOption = block.Get(f::kReduction);
    // The ordinary compiler does the reading, stopped after the parse. A design with errors leaves
    // the block as it was, with the start device, and the run still goes on.
    settings.parseOnly = true;
    compiler::DosFiles access(files);
    compiler::ChildReducer reducer;
    compiler::DeviceFitStage fit({});
    compiler::Progress silent;
    auto result = compiler::CompileDesign(settings, block.Get(f::kDeviceName), access, reducer, fit, silent);
    if (result.ok && !result.diagnostics.Failed()) compiler::TakeDesignIntoBlock(result, block);
}

bool IsGraphical(Operation operation) {
    return operation == Operation::Simulate || operation == Operation::Document ||
           operation == Operation::Program;
}

// A message on the launcher's screen, answered by any key.
void SayAndWait(platform::Machine& machine, std::string_view text) {
    auto& screen = machine.screen();
    screen.SetTextAttr(0x07);
    screen.ClrScr();
    screen.GotoXY(1, 12);
    screen.Print(text);
    screen.Print("\r\n\r\nPress any key to go on.");
    // An extended key arrives as 0 followed by a second code. Left unread, that code would answer
    // the next prompt by itself.
    if (machine.keyboard().ReadKey() == 0) (void)machine.keyboard().ReadKey();  // an extended key
}

std::string Failure(std::string_view program, const platform::ChildResult& result) {
    std::string name = platform::UpperAscii(program);
    if (!result.started) return name + " could not be started: " + result.error;
    // A child ended by a signal carries 128 plus its number: 139 is reported as signal 11.
    if (result.killed) return name + " was ended by signal " + std::to_string(result.exitCode - 128) + ".";
    return name + " ended with exit code " + std::to_string(result.exitCode) + ".";
}

}  // namespace

int RunLauncher(std::span<const std::string> arguments) {
    if (arguments.size() > 1) {
        std::fprintf(stderr, "Usage: orvex [DESIGN]\n");
        return 2;
    }
    auto opened = platform::FileSystem::Open();
    if (!opened) {
        std::fprintf(stderr, "orvex: %s\n", opened.error().message.c_str());
        return 1;
    }
    platform::FileSystem& files = *opened;
    std::optional<std::string> designName;
    if (arguments.size() == 1) {
        // Made absolute because a bare name such as A.DSN has an empty parent path, which could
        // not be entered below.
        fs::path design = fs::absolute(arguments[0]);
        std::error_code error;
        // With the error code passed in, a path that cannot be examined counts as no design
        // instead of throwing.
        if (!fs::is_regular_file(design, error)) {
            std::fprintf(stderr, "orvex: there is no design %s. A new design starts from a template: %.*s.\n",
                         design.string().c_str(), static_cast<int>(kTemplates.size()), kTemplates.data());
            return 1;
        }
        auto directory = files.DosPathOf(design.parent_path(), true);
        // A directory without a DOS path hands its error on as the status, so one check below
        // covers both steps.
        auto entered =
            directory ? files.ChangeDirectory(*directory) : platform::FileStatus(directory.error());
        auto dosName = files.DosPathOf(design);
        if (!entered || !dosName) {
            const auto& failure = !entered ? entered.error() : dosName.error();
            std::fprintf(stderr, "orvex: %s\n", failure.message.c_str());
            return 1;
        }
        // The block gets the bare name, since the design's directory is now the current one:
        // C:\WORK\A.DSN gives A.DSN.
        designName = dosName->substr(dosName->rfind('\\') + 1);
    }

    auto machine = platform::Machine::Start({.title = "ORVEX", .quitKey = platform::key::kEscape});
    auto& arena = machine->arena();
    // Allocated once; every program of the run finds the block at this same address.
    auto address = arena.Allocate(common::kCommonBlockSize);
    if (!address) {
        std::fprintf(stderr, "orvex: no room for the CommonBlock\n");
        return machine->Finish(1);
    }

    auto directories = common::FindSuiteDirectories(files);
    if (!directories) {
        std::fprintf(stderr, "orvex: %s\n", directories.error().message.c_str());
        return machine->Finish(1);
    }
    CommonBlock block = StartBlock(*directories);
    if (designName) {
        // The name has to be in the block first, because ReadDesignHeader takes it from there.
        block.Set(f::kDesignName, *designName);
        ReadDesignHeader(files, block);
    }
    TakeCalibration(block, files);
    // The model of the card is calibrated: nobody is asked for the constant of a card they do not own.
    const auto& environment = machine->environment();
    // An hvn1 setting decides alone when there is one; the socket counts only without it.
    const bool model = environment.hvn1 ? *environment.hvn1 == "model" : environment.socket.has_value();
    if (model) {
        // Comes after TakeCalibration so that these values replace the ones from the file.
        block.Set(f::kDelayCalibration, 5000);
        block.Set(f::kCalibrationHigh, 0);
        block.Set(f::kCalibrationLow, 0);
    }

    std::optional<std::string> lastDesign;
    const std::vector<std::string> noArguments;
    for (;;) {
        Operation operation = block.NextOperation();
        if (operation == Operation::Quit) break;
        if (operation == Operation::Design) {
            SayAndWait(*machine, "The Design operation is not part of ORVEX; the design goes to Compile.");
            // Without a new operation in the block, the next pass would find Design again and show
            // the message forever.
            block.SetNextOperation(Operation::Compile);
            continue;
        }
        auto program = ProgramFor(operation);
        // Quit and Design are dealt with above, so this catches an operation outside the program
        // table, such as a bad value left by a child.
        if (!program) {
            std::fprintf(stderr, "orvex: the block names operation %d, which does not exist\n",
                         static_cast<int>(operation));
            return machine->Finish(1);
        }
        if (IsGraphical(operation) && machine->Display() == platform::DisplayKind::Terminal) {
            SayAndWait(*machine, platform::UpperAscii(*program) + " draws graphics and needs a window.");
            block.SetNextOperation(Operation::Compile);
            continue;
        }
        std::string design = block.Get(f::kDesignName);
        // Remembers the last design seen to exist. When Compile meets a name with no file, it
        // falls back to that one, or to ANEW5312.DSN if there was none; other operations keep the
        // name as it is.
        if (files.FileExists(design)) {
            lastDesign = design;
        } else if (operation == Operation::Compile) {
            block.Set(f::kDesignName, lastDesign ? *lastDesign : "ANEW5312.DSN");
        }
        // Must precede the write to the arena, or the program would see the number meant for the
        // one before it.
        SetDeviceNumberFor(operation, block);

        if (!arena.Write(*address, block.bytes())) return machine->Finish(1);
        auto result =
            machine->Run(platform::InstalledProgram(*program),
                         {"ORVEX", std::to_string(address->segment), std::to_string(address->offset)});
        if (!arena.Read(*address, block.bytes())) return machine->Finish(1);
        if (!result.Succeeded()) {
            std::string message = Failure(*program, result);
            // An exit code that is not positive is passed on as 1, so that a failed start does not
            // look like success.
            int code = machine->Finish(result.exitCode > 0 ? result.exitCode : 1);
            std::fprintf(stderr, "orvex: %s\n", message.c_str());
            return code;
        }
        // Done before the next pass, where SetDeviceNumberFor overwrites the number that QVPGM
        // left. With TERV26MX12 and number 6 in the block, the name becomes TERV26MX12B.
        if (operation == Operation::Program) TakeProgrammerVariant(block);
    }
    return machine->Finish(0);
}

}  // namespace orvex::launcher
