// The work in hand of a Simulate run and the commands on it that need no screen: the design's
// names, setting up the waves, a simulation with its messages, Append test-vectors and Status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/block/common_block.h"
#include "platform/files/file_system.h"
#include "simulator/engine/driver.h"
#include "simulator/engine/settings.h"
#include "simulator/engine/sim_jedec.h"
#include "simulator/engine/waves.h"

namespace orvex::simulator {

struct SimSession {
    common::CommonBlock block;
    bool chained = false;
    std::string jedecName;       // <base>.JED
    std::string startJedecName;  // the JEDEC name for which the waves were last set up
    std::string cfgName;         // <base>.CFG
    Waves waves;
    SimBuffers buffers;
    bool pinNamesRead = false;
    bool allowNoPinNames = false;
    bool resultsShown = false;
    int failCount = 0;
    std::string lastRunTime = "0 sec";

    std::string DeviceName() const { return block.Get(common::field::kDeviceName); }
    std::string DesignName() const { return block.Get(common::field::kDesignName); }
};

// A message for the screen: its lines, shown until a key or a click.
using MessageLines = std::vector<std::string>;

MessageLines SimMessage(int number);
// The help of a menu item (item 0: of the menu itself).
MessageLines MenuHelp(int menu, int item);
// Message 85 for the items that still changed in the vector.
MessageLines UnstableMessage(std::string_view deviceName, std::string_view designName, int vector,
                             const std::vector<int>& items);

// The base of the design's files: the name up to its first ".".
std::string BaseName(std::string_view name);
// The JEDEC name of a design parameter: <base>.JED for a .DSN or .CFG name, else the name with
// ".JED" when it has no extension.
std::string JedecNameForParameter(std::string_view parameter);
// Gives the design, JEDEC and vector file names the base of `name`.
void SetDesignBase(SimSession& session, std::string_view name);

// The design's names as the block holds them.
DesignNames NamesOf(const common::CommonBlock& block);
std::array<int, 25> CellPinsOf(const common::CommonBlock& block);

// <base>.INT: pin names, cell names and the pins of the cells. A TERV design needs none.
void ReadPinNameFile(platform::FileSystem& files, SimSession& session);

// Message 50 when the design source is newer than its pin-name file; nothing when either is missing.
MessageLines CheckJedecDate(platform::FileSystem& files, const SimSession& session);

// The set-up after New, Read and start: default rows, then the vector file.
struct SetUpResult {
    MessageLines message;  // a failed read, or the truncation
};
SetUpResult SetUpWaves(platform::FileSystem& files, SimSession& session);
// The set-up of a design at start and after Read: the vector file names the device (unless the
// launcher's device holds), that device's pin-name file is read, and only then are the default rows
// built and the vector file read into them.
SetUpResult SetUpDesign(platform::FileSystem& files, SimSession& session);

struct CommandResult {
    MessageLines message;
    bool ran = false;
    bool aborted = false;  // a run ended early by Esc or an unstable vector
};

// Simulate or Capture, of the waves or (fromJedec) of the JEDEC file's own vectors.
CommandResult SimulateCommand(platform::FileSystem& files, SimSession& session, bool compare, bool fromJedec,
                              RunWatch* watch);
// Simulate from JEDEC with a file the user named: a file of another base brings its own names and
// vector file.
CommandResult SimulateFromJedecCommand(platform::FileSystem& files, SimSession& session,
                                       std::string_view jedecName, bool compare, RunWatch* watch);
// Append test-vectors: the JEDEC file rewritten with the waves' vectors.
CommandResult AppendTestVectors(platform::FileSystem& files, SimSession& session, bool plcc);

// Writes the vector file; the waves count as saved only when it was written. False with the message
// otherwise, and the caller stays where it is.
[[nodiscard]] bool SaveCfgAndClear(platform::FileSystem& files, SimSession& session, MessageLines& message);

// The start of a run without its screen. Chained: the launcher's block, its design's names, the
// working directory. Stand-alone: the defaults, the directories, QVSIM.SAV (a short or bad file
// counts as missing) and the design named by the one parameter, else "ANEW5312". Then the vector
// file names the device, and only then is the pin-name file read.
struct SimStart {
    bool chained = false;
    std::optional<common::CommonBlock> launcherBlock;  // chained: the block as received
    std::string parameter;                             // stand-alone: the one parameter, or empty
    std::optional<std::string_view> systemVariable;    // KRBORVEX
};
struct SimStartResult {
    bool settingsRead = false;  // false: the first-run display questions follow
    MessageLines message;
};
SimStartResult StartSimSession(platform::FileSystem& files, const SimStart& start, SimSession& session);

MessageLines StatusLines(const SimSession& session);

}  // namespace orvex::simulator
