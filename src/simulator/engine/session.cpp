/*
 * Carries a Simulate session from its start through its commands: it takes names and device from
 * the launcher's block or the command line, loads pin names and waves, runs simulations, writes
 * test vectors into the JEDEC file and saves the vector file. The SimSession is the shared state,
 * with device, design name and pin names in its block and the file names, waves and last buffers
 * beside it. Set-up goes device, pin names, waves, since the later steps use what the earlier ones
 * stored. Commands work on local buffers and hand them to the session once they succeed.
 */
#include "simulator/engine/session.h"

#include <algorithm>
#include <charconv>

#include "common/files/system_dir.h"
#include "platform/core/ascii.h"
#include "platform/files/names.h"
#include "pld/device.h"
#include "simulator/engine/cfg_file.h"
#include "simulator/engine/device_rows.h"

namespace orvex::simulator {
namespace {

namespace field = common::field;

// A name the device table does not know also answers true, because SimulatedPartOf starts from a
// TERV part and changes that for known devices alone.
bool IsTerv(std::string_view deviceName) {
    return SimulatedPartOf(deviceName).terv;
}

// The design's map and vectors for a run or an append; the message says why they could not be read.
MessageLines ReadDesignJedec(platform::FileSystem& files, const SimSession& session, bool namesRequired,
                             SimBuffers& buffers) {
    // The names are checked before the file is opened, so message 73 wins when both the names and
    // the JEDEC file are missing.
    if (!session.pinNamesRead && namesRequired) return SimMessage(73);
    // Any outcome but Read gives message 74, whatever kept the file from being read. An empty
    // answer means that `buffers` are filled.
    if (ReadSimJedecFile(files, session.jedecName, session.DeviceName(), buffers).outcome !=
        JedecOutcome::Read)
        return SimMessage(74);
    return {};
}

// Meant for a conversion that did not end in Done: a result other than MissingPin is reported as
// too many vectors.
MessageLines ConversionMessage(Conversion conversion, std::string_view device) {
    if (conversion == Conversion::MissingPin) return {"Reading cfg error!"};
    // A vector takes one byte a pin, so the maximum is the buffer size divided by the pin count,
    // rounded down. A 20-pin part gets about twice the vectors of a 40-pin one.
    return {"Error! Maxmum " +
            std::to_string(kVectorBufferSize / static_cast<std::size_t>(VectorPins(device))) +
            " vectors only"};
}

}  // namespace

// Looks the number up from the top of the table, so the entries need no order. The answer is never
// empty, which matters because callers take empty lines for success.
MessageLines SimMessage(int number) {
    struct Message {
        int number;
        MessageLines lines;
    };
    static const Message kMessages[] = {
        {50,
         {"Caution! The JEDEC file for this design may not have been updated.",
          "The dates on the JEDEC and DSN design file indicates that a ",
          "modification was made to the DSN file but was not re-compiled."}},
        {73, {"Error! Please re-compile the DSN design file."}},
        {74, {"Error! JEDEC file not found. Please re-compile the DSN file"}},
        {51,
         {"Repeat: This feature allows a signal to be repeated for n number of times.",
          "  Point at a cell, click and enter the length: the cell's state fills",
          "  that many cells from it on."}},
        {52,
         {"BBegin: marks the first vector and row of a block (F7 or ^K ^B).",
          "  A block may cover pin, I/O cell and logic cell rows."}},
        {53,
         {"BEnd: marks the last vector and row of a block (F8 or ^K ^K).",
          "  The block is shown once both corners are marked."}},
        {54,
         {"BCopy: copies the block to the cell clicked (^K ^C). The block is",
          "  inserted there; the row's later values follow it."}},
        {55,
         {"BMove: moves the block to the cell clicked (^K ^V). The block is",
          "  inserted there and its old cells become don't-care (X)."}},
        {56,
         {"BDel: deletes the block (^K ^Y) after a confirmation. The later",
          "  values of its rows move left by the block's width."}},
        {57, {"DelC: deletes the vector clicked in every row (Del or ^G)."}},
        {58, {"DelR: clears every state of the row clicked (^Y)."}},
        {59, {"InsC: inserts a copy of the vector clicked before it (Ins)."}},
        {60,
         {"Drag: click a cell, move the mouse along the row above or below its",
          "  middle line and click again: the cells get 1 or 0 (H or L after ^X).",
          "  Esc abandons the drag."}},
        {67,
         {"Copy: select a range of rows with the left button held, then the row",
          "  before which the copy goes."}},
        {68,
         {"Dele: select a range of rows with the left button held; the rows are",
          "  deleted. The last row of a device signal stays in the list."}},
        {69,
         {"Edit: click a cell of a pin row to step its state, or type 0, 1, C, H,",
          "  L, P, X or Z. A click on a note row writes a note. The tools above",
          "  work on the framed cell. Click-R or Esc ends the mode."}},
        {77,
         {"Move: select a range of rows with the left button held, then the row", "  before which they go."}},
        {78, {"Note: select the position of a new note row; the rows below it move", "  down by one."}},
        {80,
         {"DSN: shows the design file. PgUp and PgDn page it, Up and Down",
          "  change its size, the corner handle moves it. Esc or Click-R ends it."}},
        {83, {"Swap: select a row, then the row it changes places with."}},
        {90,
         {"Zoom: shows 60 vectors and 31 rows at once. Click at the position",
          "  to look at; Click-R returns to the normal view."}},
    };
    // Any other number: the general help.
    static const MessageLines kGeneralHelp = {
        "To activate the On-Line Help, point the mouse cursor at the desired       ",
        "  function and press the <F1> key simultaneously. Select the menu headers",
        "  for their general information.",
        "The grid can be toggle on/off by pressing ^Z. You should not be in any",
        "  mode when implementing this function.",
        "Like all other ORVEX operations, click-R to abort or complete a mode.",
        "Click-LH at the mini-screen on the screen's lower right corner to scroll.",
        "Click and Click-R at the ARROW markers on the screen's right side to ",
        "scroll one vector and one page at a time respectively. Screen paging can",
        "also be done by using PgDn, PgUp, ^Left-Cursor and ^Right-Cursor keys."};
    // The lines are returned as a copy, so a caller may change them without touching the table.
    for (const Message& message : kMessages)
        if (message.number == number) return message.lines;
    return kGeneralHelp;
}

// Finds the help by menu and item together. A new menu entry needs a row here, or it shows the
// general help.
MessageLines MenuHelp(int menu, int item) {
    struct Help {
        int menu, item;
        MessageLines lines;
    };
    // Item 0 is the menu's header.
    static const Help kHelp[] = {
        {1,
         0,
         {"This menu contains basic functions such as file functions (Read,",
          "Save, SaveAs), Print Screen, System information and etc."}},
        {1,
         1,
         {"Starts a new test vector file. A new filename is must be entered ",
          "  after the device type is chosen. The waves start with the default",
          "  signals of the device. When the file exists you are asked whether",
          "  it may be overwritten. The current vectors may be saved first."}},
        {1, 2, {"Displays the current directory for reading in a CFG vector file."}},
        {1,
         3,
         {"Saves the current CFG file to disk. The backup file is      ",
          "  the previous version, kept with the extension CF."}},
        {1,
         4,
         {"Saves the current vectors under a new name: choose a file of the",
          "  list or [New] to type one. The design and JEDEC file names follow", "  the new name."}},
        {1,
         5,
         {"Sends the current screen via the parallel port to a  ",
          "Epson or IBM printer. For additional printer support,", "select the Document operation."}},
        {1, 6, {"Displays the current system information."}},
        {1, 7, {"Leaves the Simulate operation for DOS. Unsaved vectors are", "  offered for saving first."}},
        {2,
         0,
         {"This menu runs the simulation of the JEDEC file with the vectors",
          "  drawn or those of the JEDEC file, and writes the vectors into it."}},
        {2,
         1,
         {"Simulates the JEDEC file with the drawn vectors and compares the",
          "  outputs with the expected levels. A failing output is marked with",
          "  the level simulated: H where L was expected, L where H was",
          "  expected and Z where the output was not driven. The number of", "  failures is shown by Status.",
          "  The waves then show the simulated levels."}},
        {2,
         2,
         {"Simulates the JEDEC file with the drawn vectors and takes the",
          "  simulated outputs as the expected levels."}},
        {2, 3, {"Writes the drawn vectors into the JEDEC file as its test vectors."}},
        {2, 4, {"Display the status of the simulation "}},
        {2,
         5,
         {"Simulates the JEDEC file with its own test vectors, such as the",
          "  vectors a device's outputs were captured with, and compares the",
          "  outputs with the expected levels of those vectors.",
          "  The JEDEC file is named first; one of another design brings that",
          "  design's vector file and source."}},
        {2,
         6,
         {"Simulates the JEDEC file with its own test vectors and takes the",
          "  simulated outputs as the expected levels."}},
        {2,
         7,
         {"Switches the display during a simulation: ON shows the waveforms",
          "  page by page, OFF a line with a \".\" for each vector that passed",
          "  and a \"*\" for each that failed."}},
        {3,
         0,
         {"Operation Selection Menu                                    ",
          "Each operation can actually be individual executed from DOS.",
          "In this case, this operation menu will be disabled."}},
        {3, 1, {"Selects the Design operation."}},
        {3, 2, {"Selects the Compile operation."}},
        {3, 3, {"Selects the Simulate operation."}},
        {3, 4, {"Selects the Document operation."}},
        {3, 5, {"Selects the Program operation."}},
        {4, 0, {"Basic functions which are self-explanatory."}},
        {4, 2, {"Invalid function."}},
        {4, 3, {"Starts a DOS shell. Type EXIT at the DOS prompt to return", "to the Edit Arch mode."}},
    };
    if (menu == 4 && item == 1) return SimMessage(0);
    for (const Help& help : kHelp)
        if (help.menu == menu && help.item == item) return help.lines;
    // No message has the number 0, so this answers the general help.
    return SimMessage(0);
}

MessageLines UnstableMessage(std::string_view deviceName, std::string_view designName, int vector,
                             const std::vector<int>& items) {
    const bool terms = deviceName == "VX5312";
    const std::size_t dot = designName.find('.');
    // The name is cut at its first dot, and a name without one is kept whole: "ADDER.DSN" gives
    // "ADDER.MAP".
    const std::string mapName =
        std::string(dot == std::string_view::npos ? designName : designName.substr(0, dot)) + ".MAP";
    MessageLines lines;
    lines.push_back("Error! vector " + std::to_string(vector) +
                    (terms ? " has unstable product terms. Please refer to"
                           : " has unstable output pins. Please refer to"));
    lines.push_back("\"" + mapName + "\"" +
                    (terms ? " for the product term description." : " for the pin description."));
    lines.push_back(terms ? "Unstable product term (s):" : "Unstable pin(s):");
    std::string line;
    int onLine = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // Terms are printed counting from 0, so item 1 shows as 0. Pins are printed as they are.
        line += std::to_string(terms ? items[k] - 1 : items[k]);
        if (k + 1 < items.size()) line += ",";
        // Terms break after 14 on a line, pins do not break. The comma is already in place, so a
        // full line ends with one. With 15 terms the first line holds 14 and the second holds the
        // last.
        if (terms && ++onLine == 14 && k + 1 < items.size()) {
            lines.push_back(line);
            line.clear();
            onLine = 0;
        }
    }
    // The last item does not flush its line in the loop, so it is added here. An empty item list
    // adds nothing after the heading.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Cuts at the first dot, not the last: "A.B.JED" gives "A". The .JED, .CFG, .DSN and .INT names of
// a design are built on this base, so they must all be cut the same way to belong together.
std::string BaseName(std::string_view name) {
    return std::string(name.substr(0, name.find('.')));
}

// Turns the command line's parameter into the JEDEC file name: "ADDER" and "ADDER.dsn" both give
// the .JED name of ADDER, while "ADDER.JD2" stays as typed.
std::string JedecNameForParameter(std::string_view parameter) {
    const std::optional<std::size_t> dot = platform::FindExtension(parameter);
    if (!dot) return std::string(parameter) + ".JED";
    // Upper case here lets "dsn" and "cfg" match as well.
    const std::string ext = platform::UpperAscii(parameter.substr(*dot + 1));
    if (ext == "DSN" || ext == "CFG") return platform::ChangeExtension(parameter, "JED");
    return std::string(parameter);
}

void SetDesignBase(SimSession& session, std::string_view name) {
    // The base is copied out before anything is assigned, so `name` may view one of the strings
    // replaced below.
    const std::string base = BaseName(name);
    session.jedecName = base + ".JED";
    session.cfgName = base + ".CFG";
    session.block.Set(field::kDesignName, base + ".DSN");
}

// Entries are numbered from 1 like the pins and cells, and entry 0 stays empty. The block's counts
// must not exceed 40 pins and 24 cells, the last places of the arrays.
DesignNames NamesOf(const common::CommonBlock& block) {
    DesignNames names;
    for (int p = 1; p <= field::kPinNames.count; ++p)
        names.pins[static_cast<std::size_t>(p)] = block.Get(field::kPinNames[p]);
    for (int j = 1; j <= field::kCellNames.count; ++j)
        names.cells[static_cast<std::size_t>(j)] = block.Get(field::kCellNames[j]);
    return names;
}

// Entry 0 stays 0, and a cell without a pin also holds 0. The run's record depends on this when it
// looks for the cell of a pin.
std::array<int, 25> CellPinsOf(const common::CommonBlock& block) {
    std::array<int, 25> pins{};
    for (int j = 1; j <= field::kCellPins.count; ++j)
        pins[static_cast<std::size_t>(j)] = block.Get(field::kCellPins[j]);
    return pins;
}

// Fills the block's pin and cell names from the design's .INT file. The device must be settled
// first, because its layout decides how many lines belong to the pins and how many to the cells.
void ReadPinNameFile(platform::FileSystem& files, SimSession& session) {
    const std::string device = session.DeviceName();
    // TERV parts need no .INT file. They count as read, so later commands are not refused with
    // message 73, and the names in the block stay.
    if (IsTerv(device)) {
        session.pinNamesRead = true;
        return;
    }
    // The .INT of a VX design lists its pins' names, then its cells' names and pins.
    const pld::Device* vx = pld::FindDevice(device);
    const auto lines = files.ReadText(BaseName(session.jedecName) + ".INT");
    // When the file cannot be read, the block keeps its names and this flag turns false, which
    // makes a command that requires the names stop with message 73.
    session.pinNamesRead = lines.ok();
    if (!lines || !vx) return;
    const pld::Layout& layout = pld::LayoutOf(*vx);
    const int cells = LogicCellCount(layout);
    std::size_t next = 0;
    // Takes the next line of the file. A "-" stands for an empty name, and a file that ends early
    // gives empty names for the rest instead of an error.
    const auto line = [&]() -> std::string {
        const std::string text = next < lines->size() ? (*lines)[next] : "";
        ++next;
        return text == "-" ? "" : text;
    };
    for (int p = 1; p <= layout.pinCount; ++p)
        session.block.Set(field::kPinNames[p], line());
    for (int j = 1; j <= cells; ++j)
        session.block.Set(field::kCellNames[j], line());
    for (int j = 1; j <= cells; ++j) {
        const std::string text = line();
        // from_chars leaves the value alone when it finds no number or one too large for an int,
        // so an empty or "-" line means 0, no pin.
        int pin = 0;
        (void)std::from_chars(text.data(), text.data() + text.size(), pin);
        // The block keeps a cell's pin in one byte. The clamp comes before the cast so that 300
        // becomes 255 instead of wrapping to 44.
        session.block.Set(field::kCellPins[j], static_cast<std::uint8_t>(std::clamp(pin, 0, 255)));
    }
}

// Answers the caution when the design source is newer than its .INT file. It is the .INT file's
// time that is compared, not the JEDEC file's.
MessageLines CheckJedecDate(platform::FileSystem& files, const SimSession& session) {
    const std::string base = BaseName(session.jedecName);
    const auto pinNames = files.TimeStamp(base + ".INT");
    const auto source = files.TimeStamp(base + ".DSN");
    // Equal times give no caution, and neither does a missing .INT or .DSN file, since there is
    // nothing to compare.
    if (!pinNames || !source || !(*pinNames < *source)) return {};
    return SimMessage(50);
}

namespace {

// The launcher's design reading its own vector file: the design's names and device hold.
bool RemapsToTheDesign(const SimSession& session) {
    // The names are compared whole, extension included, so the same design under another JEDEC
    // extension does not count as the launcher's.
    return session.chained && session.jedecName == session.startJedecName;
}

// Unless the launcher's device holds, the vector file's first line names the device, before
// anything is built for one.
void TakeVectorFileDevice(platform::FileSystem& files, SimSession& session) {
    // In a remap the file's device must not replace the launcher's, or the pin names and default
    // rows would be built for the wrong part.
    if (RemapsToTheDesign(session)) return;
    // When no device can be had from the file, the block keeps the one it has.
    if (const auto device = CfgFileDevice(files, session.cfgName))
        session.block.Set(field::kDeviceName, *device);
}

// Empties the names and cell pins of the design before, so that they do not label the rows of the
// next one. An empty name is stored over the old one, and pin 0 means none.
void ClearPinNames(common::CommonBlock& block) {
    for (int p = 1; p <= field::kPinNames.count; ++p)
        block.Set(field::kPinNames[p], "");
    for (int j = 1; j <= field::kCellNames.count; ++j)
        block.Set(field::kCellNames[j], "");
    for (int j = 1; j <= field::kCellPins.count; ++j)
        block.Set(field::kCellPins[j], std::uint8_t{0});
}

}  // namespace

// The order matters: the device chooses the layout by which the .INT lines are read, and the names
// must be in the block before the default rows are built from them.
SetUpResult SetUpDesign(platform::FileSystem& files, SimSession& session) {
    TakeVectorFileDevice(files, session);
    ReadPinNameFile(files, session);
    return SetUpWaves(files, session);
}

// Replaces the session's waves with those of its vector file. Current edits are lost, so a caller
// that wants them must save them first.
SetUpResult SetUpWaves(platform::FileSystem& files, SimSession& session) {
    SetUpResult result;
    Waves& waves = session.waves;
    // The vector limit belongs to the session, not to the design, so it is carried across the
    // clearing.
    const int limit = waves.vectorLimit;
    ClearWaves(waves);
    waves.vectorLimit = limit;
    // The default rows go in before the file is read. They are the rows that a remap takes its
    // names from, and they remain when there is no vector file.
    BuildDefaultWaveList(session.DeviceName(), NamesOf(session.block), waves.table, waves.waveLast);
    // This must be decided before `startJedecName` is replaced below, as the answer depends on its
    // old value.
    const bool remap = RemapsToTheDesign(session);
    const CfgReadResult read = ReadCfgFile(files, session.cfgName, remap, session.DeviceName(), waves);
    if (read.outcome == CfgRead::Failed) result.message = {read.message};
    if (read.truncated) {
        // The limit includes the trailing vector, so a limit of 100 is reported as vector 99. This
        // text replaces that of a failed read when both apply.
        result.message = {"Error! Not enough memory, truncate to vector " +
                          std::to_string(waves.vectorLimit - 1) + ". "};
    }
    // A missing file leaves the device alone. In a remap the answered name is the session's own,
    // so the launcher's device is kept.
    if (read.outcome != CfgRead::Missing) session.block.Set(field::kDeviceName, read.deviceName);
    session.lastRunTime = "0 sec";
    session.startJedecName = session.jedecName;
    ResetEditState(waves);
    return result;
}

// Runs the design's JEDEC file and puts the results into the waves. When the file cannot be read
// or the run cannot start, the session stays as it was and `ran` is false. A run that became
// unstable has both `ran` and a message.
CommandResult SimulateCommand(platform::FileSystem& files, SimSession& session, bool compare, bool fromJedec,
                              RunWatch* watch) {
    CommandResult result;
    const std::string device = session.DeviceName();
    // The buffers are local until the run is through, so a refused command keeps the session's
    // previous map and vectors.
    SimBuffers buffers;
    result.message = ReadDesignJedec(files, session, !session.allowNoPinNames, buffers);
    if (!result.message.empty()) return result;
    RunRequest request;
    request.deviceName = device;
    request.compare = compare;
    request.fromJedec = fromJedec;
    request.cellPins = CellPinsOf(session.block);
    const RunResult run = RunSimulation(request, buffers, session.waves, watch);
    switch (run.outcome) {
        case RunOutcome::NoDevice:
            result.message = SimMessage(74);
            return result;
        case RunOutcome::Conversion:
            result.message = ConversionMessage(run.conversion, device);
            return result;
        case RunOutcome::Ran:
            break;
    }
    session.buffers = std::move(buffers);
    // The vectors as simulated replace the ones read, so after a Capture the session holds the
    // simulated levels as the expected ones.
    session.buffers.vectors = run.vectors;
    WaveTable defaults;
    // A device without a default list leaves the table as it is, so it must hold note rows
    // beforehand.
    defaults.fill(NoteRow());
    // Building the list also sets a last row. The copy takes that change and the session's own
    // `waveLast` stays as it is.
    int waveLast = session.waves.waveLast;
    BuildDefaultWaveList(device, NamesOf(session.block), defaults, waveLast);
    // With no vectors beyond the trailing one there is no drawn work to keep, so a run of the
    // JEDEC file's vectors shows the device's default rows. Otherwise the user's rows stay and
    // take the results by pin.
    if (fromJedec && session.waves.vectors.size() <= 1) session.waves.table = defaults;
    ApplyRunToWaves(run, defaults, fromJedec, session.waves);
    session.resultsShown = true;
    session.failCount = run.failCount;
    result.ran = true;
    // An unstable vector ends the run early just as Esc does, so both count as aborted.
    result.aborted = run.aborted || run.unstable;
    // The unstable vector was recorded last, so the number of records is also its number, counted
    // from 1.
    if (run.unstable) {
        result.message = UnstableMessage(device, session.DesignName(), static_cast<int>(run.records.size()),
                                         run.unstableItems);
    }
    return result;
}

// Simulates a named JEDEC file with its own vectors. A file with the session's base name is used
// for this run alone; one with another base brings its vector file and device along and stays as
// the session's design.
CommandResult SimulateFromJedecCommand(platform::FileSystem& files, SimSession& session,
                                       std::string_view jedecName, bool compare, RunWatch* watch) {
    const std::string previous = session.jedecName;
    // The base names are compared without extensions: with ADDER.JED in hand, "ADDER.JD2" is the
    // same design and leaves the waves in place.
    const bool otherBase = BaseName(jedecName) != BaseName(previous);
    session.jedecName = platform::AddDefaultExt("JED", jedecName);
    if (otherBase) {
        // SetDesignBase would turn the name into .JED, so the name with its own extension is kept
        // and put back after it.
        const std::string named = session.jedecName;
        SetDesignBase(session, named);
        session.jedecName = named;
        session.resultsShown = false;
        TakeVectorFileDevice(files, session);
        // The old names must go before the waves are set up, because the default rows take their
        // names from the block.
        ClearPinNames(session.block);
        (void)SetUpWaves(files, session);
        const bool vx5312 = session.DeviceName() == "VX5312";
        // The .INT file is checked for presence and its names are not loaded, so the rows stay
        // unnamed. Devices other than the VX5312 count as read without it.
        session.pinNamesRead = !vx5312 || files.FileExists(BaseName(named) + ".INT");
        // Without its .INT file a VX5312 may still run here, where SimulateCommand would otherwise
        // stop with message 73.
        session.allowNoPinNames = vx5312 && !session.pinNamesRead;
    }
    CommandResult result = SimulateCommand(files, session, compare, true, watch);
    // The exception holds for this one run. Left on, it would let later runs pass without pin
    // names.
    session.allowNoPinNames = false;
    // For the same design the earlier JEDEC name returns, even when the run failed. For another
    // design the new name stays, as the waves and block now belong to it.
    if (!otherBase) session.jedecName = previous;
    return result;
}

// Writes the drawn vectors into the JEDEC file. The file is read first because its fuse map and
// secured state are written back along with the new vectors.
CommandResult AppendTestVectors(platform::FileSystem& files, SimSession& session, bool plcc) {
    CommandResult result;
    const std::string device = session.DeviceName();
    SimBuffers buffers;
    // Pin names are required here without exception, unlike in a simulation.
    result.message = ReadDesignJedec(files, session, true, buffers);
    if (!result.message.empty()) return result;
    // The conversion puts the drawn vectors into the buffer that the read has just filled, while
    // the fuses beside it stay as read.
    const Conversion conversion = CfgToVectorBuffer(session.waves, device, buffers.vectors);
    if (conversion != Conversion::Done) {
        result.message = ConversionMessage(conversion, device);
        return result;
    }
    std::string message;
    if (!WriteSimJedec(files, device, {session.jedecName, session.cfgName, plcc}, buffers.fuses,
                       buffers.vectors, buffers.secured, message)) {
        result.message = {message};
        return result;
    }
    // The session takes the buffers once the file is written, so a failed write keeps the old
    // ones.
    session.buffers = std::move(buffers);
    result.ran = true;
    return result;
}

bool SaveCfgAndClear(platform::FileSystem& files, SimSession& session, MessageLines& message) {
    std::string text;
    if (!WriteCfgFile(files, session.cfgName, session.waves, session.DeviceName(), text)) {
        message = {text};
        return false;
    }
    // The mark is cleared after a successful write alone. A failed save leaves the waves marked as
    // modified, so the changes still count as unsaved.
    session.waves.modified = false;
    return true;
}

// Starts a session in one of two ways: from the launcher's block, or alone from default settings
// and the command line. Both paths must leave the block, the file names and the device set before
// the common part below opens the design.
SimStartResult StartSimSession(platform::FileSystem& files, const SimStart& start, SimSession& session) {
    SimStartResult result;
    // Both the flag and a block are needed. A start marked as chained that has no block runs as a
    // standalone one.
    session.chained = start.chained && start.launcherBlock.has_value();
    if (session.chained) {
        session.block = *start.launcherBlock;
        // The name is copied because SetDesignBase rewrites it with .DSN. The launcher's own
        // spelling goes back into the block afterwards.
        const std::string design = session.DesignName();
        SetDesignBase(session, design);
        session.block.Set(field::kDesignName, design);
    } else {
        SimSettings settings;
        SimStandaloneDefaults(settings.block);
        const auto dirs = common::FindSuiteDirectories(files, start.systemVariable);
        if (dirs) {
            settings.block.Set(field::kWorkingDir, dirs->working);
            settings.block.Set(field::kStartDir, dirs->start);
            settings.block.Set(field::kSystemDir, dirs->system);
        }
        result.settingsRead = ReadSimSettings(files, settings);
        session.block = settings.block;
        // This comes after the block is copied, so a device held in the settings does not count.
        // The vector file may still name another one during set-up.
        session.block.Set(field::kDeviceName, "VX5312");
        session.block.SetCurrentOperation(common::Operation::Simulate);
        session.block.SetNextOperation(common::Operation::Simulate);
        const std::string parameter = start.parameter.empty() ? "ANEW5312" : start.parameter;
        SetDesignBase(session, JedecNameForParameter(parameter));
        // SetDesignBase forces .JED, so the name is set again to keep an extension the user typed:
        // "ADDER.JD2" runs with ADDER.JD2 and ADDER.CFG.
        session.jedecName = JedecNameForParameter(parameter);
        session.block.Set(field::kDesignName, platform::AddDefaultExt("DSN", parameter));
    }
    session.block.SetCurrentOperation(common::Operation::Simulate);
    // The design's file names may have no directory, so the working directory must be entered
    // before set-up looks for them.
    EnterWorkingDirectory(files, session.block);
    // With both names equal, a chained session remaps its first vector file to the launcher's
    // names and device.
    session.startJedecName = session.jedecName;
    result.message = SetUpDesign(files, session).message;
    return result;
}

MessageLines StatusLines(const SimSession& session) {
    // The trailing vector is taken off both the maximum and the number used; the lower bound of 0
    // covers an empty list.
    MessageLines lines{
        "Maxmum vectors available: " + std::to_string(session.waves.vectorLimit - 1) + "   ",
        "Total vector used       : " + std::to_string(std::max(0, session.waves.VectorCount() - 1)),
        "Number of failures      : " + std::to_string(session.failCount),
        "Previous simulation time: " + session.lastRunTime,
    };
    // Keeps the first line at least two characters longer than the time line. With "0 sec" the
    // time line has 31 characters, so a first line of 32 is padded to 33.
    if (lines[0].size() < lines[3].size() + 2) lines[0].resize(lines[3].size() + 2, ' ');
    return lines;
}

}  // namespace orvex::simulator
