// TERV's start, menu loop and commands.
#include "tervutil/terv.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "common/files/system_dir.h"
#include "common/format/time_text.h"
#include "common/hvn1/calibration.h"
#include "platform/core/ascii.h"
#include "platform/core/line_input.h"
#include "platform/devices/printer.h"
#include "platform/files/file_system.h"
#include "platform/host/machine.h"
#include "tervutil/device_setup.h"
#include "tervutil/jedec_listing.h"
#include "tervutil/menus.h"
#include "tervutil/programmer_module.h"
#include "tervutil/screen.h"
#include "tervutil/selector.h"
#include "tervutil/settings.h"

namespace orvex::tervutil {
namespace {

using format::TextLayout;

// The translator program is given this block's address and answers through it. TERV itself touches
// only the last three bytes, offsets 83 to 85, so the size and the offsets must agree with what
// the translator writes.
constexpr std::size_t kStatusSize = 86;
constexpr std::size_t kDiskOkByte = 83, kTranslatedByte = 84, kSoundByte = 85;
// The code of Ctrl-C. MenuPrompt also turns Esc into it, so callers of the menus test one value
// for "go back".
constexpr char kCancel = 3;

// The device that TERV works on and what goes with it; kept together so that a cancelled command
// puts all of it back.
struct CurrentDevice {
    // These values hold until TERV.SAV or a JEDEC file gives others. The fuse count and vector
    // width are not saved; SetUpDevice works them out again from the family, code and maker.
    std::string family = "TERV", code = "14MX6", maker = "KRB";
    bool b = false, bPlus = false;
    std::size_t fuseCount = 2696, vectorWidth = 20;
    DeviceSetUp setUp;
};

// The dashes mean that no file has been chosen. Only the path is saved between runs, so after a
// start the name is still dashes even when a path was read back.
struct JedecChoice {
    std::string path = "----", name = "----";
};

// The state is shared by all commands: device_ and jedec_ say what is being worked on, fuses_ and
// vectors_ hold the last file read, and settings_ gathers what Exit writes to TERV.SAV. The menus
// change device_ directly, so a command that can be cancelled copies it first and puts the copy
// back.
class Terv {
  public:
    // Members are initialized in the order of their declaration, so settings_ reads
    // currentDirectory before startDir_ moves it away. Declaring startDir_ ahead of settings_
    // would leave the directory lines with a moved-from string.
    Terv(platform::Machine& machine, platform::FileSystem& files, ProgrammerModule& module,
         std::string currentDirectory)
        : machine_(machine),
          files_(files),
          module_(module),
          screen_(machine),
          settings_(currentDirectory),
          startDir_(std::move(currentDirectory)),
          fuses_(kMapFuses),
          vectors_(20, kVectorChars) {}

    int Run();

  private:
    // Start-up.
    void SetDefaults();
    void ReadSettings();
    void Initialize();
    void AskSystemType();
    void AskSound();
    void CalibrationDialog();
    void SetUpDevice();
    common::Hvn1Calibration Calibration() const;
    common::Hvn1Ports SettingsPorts() const;

    // The menu.
    void DrawMenu();
    char PromptSelection(int row);
    bool Dispatch(char key);
    void InvalidSelection(char key);

    // Commands.
    void ReadAndTranslate();
    void Optimize();
    void Edit();
    void CheckLoadChecksum();
    void List();
    bool ConfirmQuit();
    void Exit();

    // Translation.
    char ChooseTarget(bool optimization);
    char ChooseSource();
    char MenuPrompt(std::string_view text);
    void ShowInvalidSelection();
    void RunTranslator(const std::string& source, const std::string& target);
    void AdoptTarget(bool rename);
    bool ReadCurrentFile(bool echo);
    bool EchoFile(std::string_view text);
    void ShowResultBox(std::string_view title, std::string_view other);
    void ShowTranslatorExecError(int error);
    void ShowEditorExecError(int error);
    void ListingPause(bool midPage, bool& noPause, bool& quit);

    std::string ShownCode() const { return CodeWithVariant(device_.code, device_.b, device_.bPlus); }
    std::string JedecDriveLetter() const {
        const std::string& dir = settings_.Text(line::kJedecDirectory);
        return dir.empty() ? "C" : std::string(1, platform::UpperAscii(dir[0]));
    }
    // The result of the write is dropped, so a failed write goes unnoticed by the caller.
    void SetStatus(std::size_t offset, std::uint8_t value) {
        const platform::FarAddress at{status_.segment, static_cast<std::uint16_t>(status_.offset + offset)};
        (void)machine_.arena().Write(at, std::span<const std::uint8_t>(&value, 1));
    }
    std::uint8_t Status(std::size_t offset) {
        // Starts at zero, which RunTranslator reads in the translated byte as "nothing was
        // translated".
        std::uint8_t value = 0;
        const platform::FarAddress at{status_.segment, static_cast<std::uint16_t>(status_.offset + offset)};
        (void)machine_.arena().Read(at, std::span<std::uint8_t>(&value, 1));
        return value;
    }
    std::string FileSelect(SelectorPurpose purpose);

    platform::Machine& machine_;
    platform::FileSystem& files_;
    ProgrammerModule& module_;
    TervScreen screen_;
    TervSettings settings_;
    std::string startDir_;
    CurrentDevice device_;
    // The target stays apart from device_, which holds the source while a translation is being
    // chosen. AdoptTarget copies it over once the result is to be used.
    std::string targetCode_ = "14MX6", targetMaker_ = "KRB";
    // FileSelect overwrites jedec_, so each command that calls it first saves the old choice in
    // kept_ and restores it when the user leaves.
    JedecChoice jedec_, kept_;
    // Decides whether the menu shows the JEDEC file's name or dashes, and is passed on to the
    // listing.
    bool fileCurrent_ = false;
    // Four hex digits from the last file read or the last listing, or dashes after a failed or
    // broken-off read. The menu shows it and CheckLoadChecksum compares against it.
    std::string loadChecksum_ = "0000";
    bool diskOk_ = true;
    // key_ is the latest command and previousKey_ the one before it. Commands may overwrite key_
    // while they run, and Run then moves the changed value into previousKey_ on its next pass.
    char key_ = 'N', previousKey_ = 'N';
    // Stays true only when TERV.SAV could not be read, and then Initialize asks its questions.
    bool firstRun_ = true;
    bool quiet_ = false;
    std::string sourceName_;
    long coverage_ = kNoCoverage;
    bool secured_ = false;
    pld::FuseMap fuses_;
    pld::VectorBuffer vectors_;
    platform::FarAddress status_;
};

// ---- Start-up -------------------------------------------------------------------------------

void Terv::SetDefaults() {
    // A start from drive A keeps just the drive, so "A:\TERV" becomes "A:" and Exit saves to
    // "A:TERV.SAV". The directory lines in settings_ were filled by the constructor and keep the
    // full path.
    if (startDir_.size() >= 2 && platform::UpperAscii(startDir_[0]) == 'A') startDir_ = "A:";
    // The probe runs before TERV.SAV is read, so on the card's default ports.
    module_.SetPorts({});
    module_.Idle();
    // The result decides much of what follows: whether calibration is asked for, how L, T, U and V
    // are answered, and which closing text is shown.
    screen_.module = module_.Probe();
    module_.Idle();
}

// The port lines are decimal text, so the default "600" gives port 600, which is 258 in hex.
// Numbers are cut to 16 bits: 65536 would become port 0.
common::Hvn1Ports Terv::SettingsPorts() const {
    auto port = [this](int line) { return static_cast<std::uint16_t>(settings_.Number(line)); };
    return {port(line::kDataPort), port(line::kSelectPort), port(line::kReadPort)};
}

// Must run before Initialize, which depends on firstRun_ and on the sound, colour and counter
// lines. Without a file it returns early and leaves the defaults in settings_ and device_.
void Terv::ReadSettings() {
    auto lines = files_.ReadText("TERV.SAV");
    if (!lines) return;
    settings_.Read(*lines);
    // A file that can be read counts as an earlier run even if a bad number line stopped the
    // reading part way; the remaining lines then have their defaults and no questions are asked.
    firstRun_ = false;
    jedec_.path = settings_.Text(line::kJedecPath);
    device_.family = settings_.Text(line::kFamily);
    // The saved line holds code and variant in one text, while device_ keeps them apart. ShownCode
    // does the reverse when the line is written.
    const DeviceVariant variant = FoldVariant(settings_.Text(line::kDevice));
    device_.code = variant.code;
    device_.b = variant.b;
    device_.bPlus = variant.bPlus;
    device_.maker = settings_.Text(line::kMaker);
}

// Asks until the key is A or B. A changes nothing, because the constructor has already set the
// directory lines to the current directory.
void Terv::AskSystemType() {
    screen_.MessageBox("Initialize", "");
    char key = 0;
    while (key != 'A' && key != 'B') {
        screen_.ClrScr();
        screen_.Line("A - Hard disk system");
        screen_.Line("B - Dual floppy disk system");
        screen_.Line(" ");
        screen_.Write("Please select system type > ");
        key = screen_.ReadKeyClick();
    }
    if (key == 'B') {
        settings_.SetText(line::kJedecDirectory, "B:\\");
        settings_.SetText(line::kEditDirectory, "B:\\");
        // Written without a backslash on purpose of the comparison in ShowEditorExecError, which
        // knows a dual floppy system by exactly this text.
        settings_.SetText(line::kEditorDirectory, "B:");
        // Exit builds the name of TERV.SAV from startDir_, so on a dual floppy system the settings
        // are saved to drive A.
        startDir_ = "A:";
    }
}

void Terv::AskSound() {
    char key = 0;
    while (key != 'Y' && key != 'N') {
        screen_.ClrScr();
        screen_.GotoXY(1, 4);
        screen_.Write("....... sound ON? (Y/N) > ");
        key = screen_.ReadKeyClick();
    }
    // Sets the live flag as well as the line, because Initialize copied the line into
    // screen_.sound before the question was asked and does not copy it again.
    screen_.sound = key == 'Y';
    settings_.SetText(line::kSound, screen_.sound ? "ON" : "OFF");
}

// There is no way out without a confirmed number: a bad number or the answer N leads back to the
// entry row, and only Y stores the value and returns.
void Terv::CalibrationDialog() {
    screen_.WideMessageBox("Calibration", "");
    screen_.GotoXY(25, 1);
    screen_.Write("IMPORTANT!");
    screen_.GotoXY(1, 2);
    screen_.Line("Please check your HVN-1 programmer module for the calibration");
    screen_.Line("constant. If you do not find the constant, contact your sales");
    screen_.Line("representative or KRB.");
    for (;;) {
        screen_.GotoXY(1, 6);
        screen_.ClrEol();
        screen_.Write("Please Enter the Calibration Constant (max 65535) > ");
        const std::string text = platform::ReadLine(screen_.text(), machine_.keyboard(), 6);
        const auto number = ParseNumber(text);
        // ParseNumber gives nothing for empty or non-numeric text, so that case must be tested
        // before the value is used. The limit is the largest 16-bit number, which keeps the cast
        // further down from losing anything.
        if (!number || *number < 0 || *number > 65535) {
            screen_.WarbleBeep(1, 3);
            screen_.GotoXY(1, 6);
            screen_.ClrEol();
            screen_.Write("*** ERROR! Invalid number. Please try again ***");
            screen_.Pause(500);
            continue;
        }
        char key = 0;
        while (key != 'Y' && key != 'N') {
            screen_.GotoXY(1, 7);
            screen_.ClrEol();
            screen_.Write("Calibration Constant = " + std::to_string(*number) +
                          ". Is this value correct? (Y/N) > ");
            key = screen_.ReadKey();
            screen_.GotoXY(1, 7);
            screen_.ClrEol();
        }
        if (key == 'Y') {
            common::Hvn1Calibration calibration;
            common::StoreCalibrationConstant(calibration, static_cast<std::uint16_t>(*number));
            settings_.SetNumber(line::kCalibrationHigh, calibration.vpp1Trim);
            settings_.SetNumber(line::kCalibrationLow, calibration.vpp2Trim);
            return;
        }
    }
}

// The order matters. Sound is taken first so that the first-run dialogs follow it, and colour and
// the counters are taken last so that they include what the first run has just stored.
void Terv::Initialize() {
    screen_.sound = settings_.IsOn(line::kSound);
    quiet_ = settings_.IsOn(line::kQuiet);
    if (firstRun_) {
        screen_.NormalScreen();
        if (screen_.module) CalibrationDialog();
        AskSystemType();
        settings_.SetText(line::kColour, machine_.screen().Monochrome() ? "OFF" : "ON");
        AskSound();
        if (screen_.module) {
            screen_.Window(1, 1, 80, 25);
            screen_.SetTextColors(14, 1);
            screen_.ClrScr();
            screen_.GotoXY(28, 12);
            screen_.Write("Initializing the System");
            screen_.GotoXY(28, 13);
            screen_.Write("Please wait ... ");
            // Measured only on a first run with the module present. Exit saves the number, and
            // later runs use it from TERV.SAV. The ports are still the defaults here, since Run
            // sets those from the settings afterwards.
            settings_.SetNumber(line::kDelayCalibration, module_.MeasureDelay());
        }
    }
    screen_.colour = settings_.IsOn(line::kColour);
    screen_.passCount = settings_.Number(line::kPassCount);
    screen_.failCount = settings_.Number(line::kFailCount);
}

// The fuse count and vector width of a TERV device; another maker's part keeps what it had.
void Terv::SetUpDevice() {
    DeviceGeometry& geometry = device_.setUp.geometry;
    // The geometry is filled with the present values first, so a set-up that leaves them alone
    // gives the same values back when they are copied into device_ below.
    geometry.fuseCount = device_.fuseCount;
    geometry.vectorWidth = device_.vectorWidth;
    const DispatchResult result =
        StartDeviceSetUp({device_.family, device_.code, device_.maker, device_.b, device_.bPlus},
                         device_.setUp, Calibration());
    for (const std::string& text : result.lines)
        screen_.Line(text);
    device_.fuseCount = geometry.fuseCount;
    device_.vectorWidth = geometry.vectorWidth;
}

// Each trim is cut to eight bits, so a line holding 300 would give 44. A line that is not a number
// cannot get this far, as Read would have kept its default.
common::Hvn1Calibration Terv::Calibration() const {
    common::Hvn1Calibration calibration;
    calibration.delayCalibration = static_cast<int>(settings_.Number(line::kDelayCalibration));
    calibration.vpp1Trim = static_cast<std::uint8_t>(settings_.Number(line::kCalibrationHigh));
    calibration.vpp2Trim = static_cast<std::uint8_t>(settings_.Number(line::kCalibrationLow));
    return calibration;
}

// ---- The menu -------------------------------------------------------------------------------

struct MenuItem {
    // Places count from 1 inside the menu's window, not on the whole screen.
    int row, column;
    std::string_view prefix;
    // Drawn highlighted between prefix and suffix, so it serves both as the first letter after the
    // equals sign and as a letter inside the word.
    char key;
    std::string_view suffix;
};

// These rows only draw the menu; Dispatch has its own list of keys, so a new command needs a
// change in both. The K row ends in an open bracket because DrawMenu adds the load checksum and
// closes it.
constexpr std::array<MenuItem, 8> kMenuItems{{
    {4, 30, "D = ", 'D', "isplay/Print"},
    {4, 60, "H = ", 'H', "elp"},
    {5, 30, "R = ", 'R', "ead/Translate file"},
    {5, 60, "E = ", 'E', "dit"},
    {6, 30, "P = o", 'P', "timization"},
    {6, 60, "O = d", 'O', "s shell"},
    {7, 30, "K = c", 'K', "eck sum ["},
    {7, 60, "Q = ", 'Q', "uit"},
}};

void Terv::DrawMenu() {
    if (std::string_view("CDHOZ").find(previousKey_) != std::string_view::npos)
        screen_.Layout(TextLayout::FullScreen);
    screen_.TitleBar();
    screen_.Window(3, 2, 78, 13);
    screen_.SetTextColors(11, 1);
    screen_.ClrScr();
    screen_.SetHighlight(true);
    screen_.GotoXY(3, 2);
    screen_.Write("DEVICE [" + device_.family + ShownCode() + "]     ");
    screen_.GotoXY(30, 2);
    std::string name = fileCurrent_ ? "[" + jedec_.name + "]" : "[--------]";
    // The cut keeps the name clear of the next heading. "JEDEC FILE " takes columns 30 to 40, and
    // 19 characters more end at column 59, just before UTILITIES at 60. A name of twelve
    // characters with its brackets needs only 14.
    screen_.Write("JEDEC FILE " + name.substr(0, 19));
    screen_.GotoXY(60, 2);
    screen_.Write("UTILITIES");
    for (const MenuItem& item : kMenuItems) {
        screen_.GotoXY(item.column, item.row);
        screen_.SetHighlight(false);
        screen_.Write(item.prefix);
        screen_.SetHighlight(true);
        screen_.Write(std::string(1, item.key));
        screen_.SetHighlight(false);
        screen_.Write(item.suffix);
        if (item.key == 'K') screen_.Write(loadChecksum_ + "]");
    }
}

// Reads one key and then switches to the lower pane with the cursor at its top, so the command
// that follows can write there at once.
char Terv::PromptSelection(int row) {
    screen_.GotoXY(4, row);
    screen_.Write("Enter Selection > ");
    const char key = screen_.ReadKey();
    // Control keys are not echoed. The cast matters where char is signed: codes above 127 would be
    // negative and would be taken for control keys.
    if (static_cast<unsigned char>(key) >= ' ') screen_.Write(std::string(1, key));
    screen_.RepeatClick(1, 1);
    screen_.ClrEol();
    screen_.Layout(TextLayout::LowerPane);
    screen_.GotoXY(1, 1);
    return key;
}

void Terv::InvalidSelection(char key) {
    screen_.Line(std::string(1, key) + " ... invalid selection!");
}

// The result tells Run whether to leave the menu loop; only a confirmed Q gives true.
bool Terv::Dispatch(char key) {
    switch (key) {
        case 'L':
        case 'T':
        case 'U':
        case 'V':
            if (screen_.module) {
                InvalidSelection(key);
            } else {
                screen_.FallingSweep();
                screen_.Line("This feature is available in the TERV DEVELOPMENT SYSTEM only. ");
                screen_.Line("For more information, please refer to your TERV DEVELOPMENT KIT");
                screen_.Line("users manual or press \"H\" for help.");
            }
            break;
        case 'D':
            List();
            break;
        case 'E':
            Edit();
            break;
        case 'H': {
            const std::string path =
                common::FindSuiteFile(files_, settings_.Text(line::kEditorDirectory), "TERV.HLP");
            HelpViewer(screen_, files_, path, true);
            break;
        }
        case 'K':
            CheckLoadChecksum();
            break;
        case 'O':
            DosCommandLoop(screen_, files_);
            break;
        case 'P':
            Optimize();
            break;
        case 'Q':
            return ConfirmQuit();
        case 'R':
            ReadAndTranslate();
            break;
        default:
            InvalidSelection(key);
            break;
    }
    return false;
}

// The steps depend on each other: the probe comes before the settings, the settings before the
// first-run questions, and the saved ports and calibration before the device is set up.
int Terv::Run() {
    SetDefaults();
    ReadSettings();
    Initialize();
    module_.SetPorts(SettingsPorts());
    screen_.makerName = "KRB";
    screen_.RunAnimation(true);
    // Dashes in the device line mean that no device is chosen, so there is nothing to set up.
    if (device_.code != "----") SetUpDevice();
    auto status = machine_.arena().Allocate(kStatusSize);
    if (status) status_ = *status;
    SetStatus(kTranslatedByte, 0);
    SetStatus(kDiskOkByte, 1);
    SetStatus(kSoundByte, screen_.sound ? 1 : 0);
    screen_.Layout(TextLayout::FullScreen);
    for (;;) {
        DrawMenu();
        char key = PromptSelection(10);
        // A dollar sign asks for a second key two rows further down. Another key there is carried
        // out as a normal command, while a second dollar sign returns to the menu, with an
        // invalid-selection message when the code is 14MX6.
        if (key == '$') {
            previousKey_ = '$';
            key = PromptSelection(12);
            if (key == '$') {
                if (device_.code == "14MX6") InvalidSelection('$');
                previousKey_ = key_;
                key_ = '$';
                continue;
            }
        }
        previousKey_ = key_;
        // Set before Dispatch because commands may replace it: a broken-off read stores Q and a
        // refused quit stores a question mark.
        key_ = key;
        if (Dispatch(key)) break;
    }
    Exit();
    return 0;
}

// ---- Commands -------------------------------------------------------------------------------

std::string Terv::FileSelect(SelectorPurpose purpose) {
    const bool edit = purpose == SelectorPurpose::Edit;
    SelectorSettings selector{
        .directory = settings_.Text(edit ? line::kEditDirectory : line::kJedecDirectory),
        .mask = settings_.Text(edit ? line::kEditMask : line::kJedecMask),
        .position = settings_.Number(edit ? line::kEditPosition : line::kJedecPosition),
    };
    auto chosen = SelectFile(screen_, files_, purpose, selector);
    // Stored before the test for a choice, so the directory, mask and position the user moved to
    // are remembered even when no file was chosen. The mask is cut to the 12 characters of its
    // line.
    settings_.SetText(edit ? line::kEditDirectory : line::kJedecDirectory, selector.directory);
    settings_.SetText(edit ? line::kEditMask : line::kJedecMask, selector.mask);
    settings_.SetNumber(edit ? line::kEditPosition : line::kJedecPosition, selector.position);
    if (!chosen) return {};
    jedec_.path = chosen->path;
    jedec_.name = chosen->name;
    return chosen->name;
}

// Asks for the file, the target and the source in turn, then either reads the file as it stands or
// runs the translator. Cancelling at any of the menus puts back both the file and the device.
void Terv::ReadAndTranslate() {
    diskOk_ = true;
    kept_ = jedec_;
    if (FileSelect(SelectorPurpose::Read).empty()) {
        jedec_ = kept_;
        return;
    }
    // Taken before the menus, since ChooseTarget already changes the sizes and variant flags in
    // device_ and ChooseSource changes the rest.
    const CurrentDevice before = device_;
    coverage_ = kNoCoverage;
    char key = 0;
    for (;;) {
        key = ChooseTarget(false);
        if (key == kCancel) break;
        screen_.Layout(TextLayout::LowerPane);
        key = ChooseSource();
        // Y means the user wants other devices, and the choice starts over from the target. N goes
        // on, and a cancel leaves the loop to be handled below.
        if (key != 'Y') break;
    }
    if (key == kCancel) {
        device_ = before;
        jedec_ = kept_;
        screen_.Layout(TextLayout::LowerPane);
        return;
    }
    // This is a reference into device_, so it changes as soon as AdoptTarget stores the target's
    // code. The comparison here and the translator's argument list both use it before that
    // happens.
    const std::string& source = device_.code;
    const bool same = (source == "PLS173" && targetCode_ == "463") ||
                      (source == "PLS153" && targetCode_ == "461") ||
                      (source == "22V10" && targetCode_ == "26MX12");
    if (same) {
        // The file is used unchanged under its own name, so there is no renaming. The set-up must
        // follow before the read, because ReadCurrentFile passes the device's vector width to the
        // reader.
        AdoptTarget(false);
        SetUpDevice();
        diskOk_ = true;
        if (!ReadCurrentFile(!quiet_)) {
            screen_.Layout(TextLayout::FullScreen);
            fileCurrent_ = false;
            return;
        }
        ShowResultBox("No Translation Required", "No Translation Required");
        return;
    }
    RunTranslator(source, CodeWithVariant(targetCode_, device_.b, device_.bPlus));
    // Puts back the command's own key, as ReadCurrentFile stores Q when the user breaks it off.
    key_ = 'R';
}

void Terv::Optimize() {
    diskOk_ = true;
    kept_ = jedec_;
    if (FileSelect(SelectorPurpose::Optimize).empty()) {
        jedec_ = kept_;
        return;
    }
    const CurrentDevice before = device_;
    coverage_ = kNoCoverage;
    if (ChooseTarget(true) == kCancel) {
        device_ = before;
        jedec_ = kept_;
        screen_.Layout(TextLayout::LowerPane);
        return;
    }
    // An optimization has no source menu: the same code is passed as source and as target.
    RunTranslator(targetCode_, targetCode_);
}

// The child's exit status tells only whether it ran; what it did is read from the status block.
// There are four outcomes: it could not run, it translated nothing, the disk was full, or the
// result is read in and shown.
void Terv::RunTranslator(const std::string& source, const std::string& target) {
    fileCurrent_ = false;
    // Both bytes are reset before each run so that an answer from an earlier translation is not
    // taken for a new one. The translated byte starts as "no" and the disk byte as "ok".
    SetStatus(kDiskOkByte, 1);
    SetStatus(kTranslatedByte, 0);
    screen_.Layout(TextLayout::Work);
    screen_.Write("please wait .... ");
    // The block's segment and offset are passed as decimal text. The source and target are copied
    // into the list here, before AdoptTarget can change the code that source may refer to.
    const std::vector<std::string> arguments{
        jedec_.path, source, target, "0", std::to_string(status_.segment), std::to_string(status_.offset)};
    const platform::ChildResult result = machine_.Run(platform::InstalledProgram("TERVXLT.EXE"), arguments);
    if (result.DosStatus() != 0) {
        ShowTranslatorExecError(result.DosStatus());
        // The menus have already changed device_, so the set-up is renewed here, and again when
        // nothing was translated, to match it.
        SetUpDevice();
        return;
    }
    if (Status(kTranslatedByte) == 0) {
        screen_.Layout(TextLayout::FullScreen);
        SetUpDevice();
        return;
    }
    screen_.Pause(1000);
    AdoptTarget(true);
    SetUpDevice();
    diskOk_ = Status(kDiskOkByte) != 0;
    // AdoptTarget has just set this to true, but the result is not read yet. With a full disk the
    // read below is skipped, and the menu then shows no file.
    fileCurrent_ = false;
    if (diskOk_ && !ReadCurrentFile(!quiet_)) {
        screen_.Layout(TextLayout::FullScreen);
        return;
    }
    ShowResultBox("Translation Completed", "Translation Aborted");
}

// Makes the chosen target the current device. The variant flags and sizes need no copying, because
// ChooseTarget wrote them into device_ directly.
void Terv::AdoptTarget(bool rename) {
    if (rename) {
        // The translated result is looked for beside the source under the extension JEX, which
        // ReadCurrentFile also tests to tell the reader what kind of file it has.
        jedec_.path = WithExtension(jedec_.path, "JEX");
        jedec_.name = WithExtension(jedec_.name, "JEX");
    }
    fileCurrent_ = true;
    device_.family = "TERV";
    device_.code = targetCode_;
    device_.maker = targetMaker_;
}

// Loads the current file into fuses_ and vectors_ and updates device_ from it. False means that
// nothing was kept: both buffers are emptied and the checksum shows dashes. A wrong checksum is
// reported but still returns true.
bool Terv::ReadCurrentFile(bool echo) {
    screen_.Layout(TextLayout::Work);
    auto text = files_.ReadBytes(jedec_.path);
    loadChecksum_ = "----";
    if (!text) {
        fuses_ = pld::FuseMap(kMapFuses);
        vectors_.Clear();
        screen_.Line();
        screen_.Line("Error reading File");
        screen_.WaitAnyKey(true);
        fileCurrent_ = false;
        return false;
    }
    // The text is echoed in full before any of it is interpreted, so breaking it off leaves no
    // half-read file behind.
    if (echo && !EchoFile(*text)) {
        // Broken off with Ctrl-C: nothing of the file counts.
        fuses_ = pld::FuseMap(kMapFuses);
        vectors_.Clear();
        loadChecksum_ = "----";
        key_ = 'Q';
        fileCurrent_ = false;
        return false;
    }
    if (!echo) {
        screen_.GotoXY(1, 6);
        screen_.Write("Reading file " + jedec_.path + " ........ ");
    }
    const TervJedecFile file =
        ReadTervJedec(*text, Extension(jedec_.name) == "JEX", device_.vectorWidth, fuses_, vectors_);
    for (const std::string& error : file.errors)
        screen_.Line(error);
    // Only what the file states replaces the device's values; anything it leaves out stays as the
    // set-up made it. The names are cut to 20 characters, the capacity of their lines in TERV.SAV.
    if (file.fuseCount) device_.fuseCount = *file.fuseCount;
    if (file.vectorWidth) device_.vectorWidth = *file.vectorWidth;
    if (file.read.deviceFamily) device_.family = file.read.deviceFamily->substr(0, 20);
    if (file.read.deviceName) device_.code = file.read.deviceName->substr(0, 20);
    if (file.read.maker) device_.maker = file.read.maker->substr(0, 20);
    sourceName_ = file.sourceName;
    coverage_ = file.coverage;
    secured_ = file.read.secured;
    loadChecksum_ = file.loadChecksum;
    // A file without a checksum is compared as dashes, so the message shows that none was read.
    const std::string read = file.read.checksumText.value_or("----");
    if (read != loadChecksum_) {
        screen_.Line();
        screen_.Line("ERROR! computed checksum = " + loadChecksum_ + "  read checksum = " + read);
        screen_.FallingSweep();
        screen_.WaitAnyKey(true);
    } else if (echo) {
        screen_.WaitAnyKey(false);
    }
    fileCurrent_ = true;
    return true;
}

// Writes the file as it is read; false when Ctrl-C broke it off. Ctrl-S and Ctrl-Q pause and go on.
bool Terv::EchoFile(std::string_view text) {
    // Characters are gathered until a line feed; carriage returns and the STX and ETX marks are
    // left out. Keys are looked at only between lines.
    std::string line;
    bool paused = false;
    for (char c : text) {
        if (c == '\r' || c == pld::kStx || c == pld::kEtx) continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        screen_.Line(line);
        line.clear();
        // While paused, the loop waits in ReadKey. Ctrl-S and Ctrl-Q both switch the pause over,
        // so pressing Ctrl-S twice stops and goes on, and any other key ends a pause. A key
        // pressed without a pause is simply used up.
        while (paused || machine_.keyboard().KeyWaitingDuringWork()) {
            const char key = machine_.keyboard().ReadKey();
            if (key == 3) return false;
            if (key == 0x13 || key == 0x11)
                paused = !paused;
            else
                paused = false;
        }
    }
    // A last line without a line feed would otherwise not be shown.
    if (!line.empty()) screen_.Line(line);
    return true;
}

// The first text is for success and the second for a full disk, chosen by diskOk_, which the
// caller must set beforehand.
void Terv::ShowResultBox(std::string_view title, std::string_view other) {
    screen_.Layout(TextLayout::FullScreen);
    screen_.Layout(TextLayout::LowerPane);
    screen_.GotoXY(24, 4);
    if (diskOk_) {
        screen_.RisingSweep();
        screen_.Write(title);
    } else {
        screen_.WarbleBeep(3, 3);
        screen_.Write(other);
    }
    screen_.GotoXY(24, 6);
    if (diskOk_) {
        screen_.Write("JEDEC filename = " + jedec_.name.substr(0, 48));
    } else {
        screen_.Write("Disk " + JedecDriveLetter() + " is Full!");
    }
    if (screen_.module && diskOk_) {
        screen_.GotoXY(24, 8);
        screen_.Write("ready to program " + device_.maker + " " + device_.family + ShownCode());
    }
}

// Status 8 is the DOS error for too little memory. Every other status gets the text about the
// missing program.
void Terv::ShowTranslatorExecError(int error) {
    screen_.Layout(TextLayout::LowerPane);
    if (error == 8) {
        screen_.Line("You do not have enough RAM memory to execute the \"TERVXLT.EXE\". Please");
        screen_.Line("make sure you have at least 384 K-bytes of RAM space.");
    } else {
        screen_.Line("Please note that you must have the \"TERVXLT.EXE\" file on Disk");
        screen_.Line("Directory " + startDir_ + ".");
    }
    screen_.Line();
    screen_.FallingSweep();
}

void Terv::ShowEditorExecError(int error) {
    screen_.Layout(TextLayout::LowerPane);
    const std::string& dir = settings_.Text(line::kEditorDirectory);
    if (error == 8) {
        screen_.Line("You do not have enough RAM memory to execute the \"TERVEDIT.COM\". Please");
        screen_.Line("make sure you have at least 384 K-bytes of RAM space.");
    } else if (dir == "B:") {
        screen_.Line("Please note that you have a DUAL FLOPPY system set-up. To load the");
        screen_.Line("editor, you must have the \"TERVEDIT\" files on Disk B. The \"TERVEDIT\"");
        screen_.Line("files are found on the HVN-1 or HVK-1 Applications Disk.");
    } else {
        screen_.Line("Please note that you must have the \"TERVEDIT\" files on Disk");
        screen_.Line("Directory " + dir + ".");
    }
    screen_.Line();
    screen_.FallingSweep();
}

void Terv::Edit() {
    kept_ = jedec_;
    if (FileSelect(SelectorPurpose::Edit).empty()) {
        jedec_ = kept_;
        fileCurrent_ = true;
        return;
    }
    // TERVEDIT gets the colour setting as 1 or 0 after the path.
    const std::vector<std::string> arguments{jedec_.path, settings_.Text(line::kColour) == "ON" ? "1" : "0"};
    const platform::ChildResult result = machine_.Run(platform::InstalledProgram("TERVEDIT"), arguments);
    screen_.Layout(TextLayout::FullScreen);
    // The file chosen for editing has not been read into fuses_, so the menu shows no JEDEC file
    // until one is read.
    fileCurrent_ = false;
    if (result.DosStatus() != 0) ShowEditorExecError(result.DosStatus());
}

void Terv::CheckLoadChecksum() {
    // Counts only the device's own fuses, not the whole map, so the result depends on
    // device_.fuseCount as well as on the fuses. The comparison is between texts, and the dashes
    // of a failed read match no hex value.
    const std::string computed = pld::HexWord(pld::FuseChecksum(fuses_, device_.fuseCount));
    if (computed != loadChecksum_) {
        screen_.Line("WARNING! computed checksum = " + computed + " load checksum = " + loadChecksum_);
        screen_.FallingSweep();
    } else {
        screen_.Line("checksum OK              ");
    }
}

// Both flags belong to List and last for the whole listing: D switches off all later pauses, and Q
// or a cancel ends the listing. A mid-page pause goes on at the same place, while the end of a
// page is scrolled away by 19 empty lines.
void Terv::ListingPause(bool midPage, bool& noPause, bool& quit) {
    if (noPause) return;
    screen_.Line();
    screen_.GotoXY(1, 23);
    screen_.Write("D = Display no pause ... Q = Quit ... any other key to scroll > ");
    const char key = screen_.ReadKeyClick();
    screen_.GotoXY(1, 23);
    // The prompt is 64 characters long, so 65 blanks wipe it and one column more.
    screen_.Write(std::string(65, ' '));
    screen_.GotoXY(1, 23);
    if (key == 'Q' || key == kCancel) {
        quit = true;
        return;
    }
    if (key == 'D') noPause = true;
    if (!midPage)
        for (int i = 0; i < 19; ++i)
            screen_.Line();
}

// Formats the whole listing first and then sends it to the screen or the printer, so both come
// from the same lines.
void Terv::List() {
    screen_.Layout(TextLayout::UpperPane);
    char key = 0;
    while (key != 'D' && key != 'P' && key != 'Q') {
        screen_.ClrScr();
        screen_.Line("D = list JEDEC to Display");
        screen_.Line("P = list JEDEC to Printer");
        screen_.Line("Q = Quit to main menu");
        screen_.Line(" ");
        screen_.Write("Enter Selection > ");
        key = screen_.ReadKeyClick();
        if (key != 'D' && key != 'P' && key != 'Q') {
            screen_.Write(" ... invalid selection!");
            screen_.WarbleBeep(3, 3);
        }
    }
    if (key == 'Q') return;
    screen_.Layout(TextLayout::Work);
    ListingInput input;
    input.family = device_.family;
    input.deviceCode = device_.code;
    input.maker = device_.maker;
    // These names are changed in the copy for the listing only; device_ keeps its own, and
    // shownCode below is still made from them.
    if (device_.code == "22V10") {
        input.family = "PALA";
        input.deviceCode = "26MX12";
    } else if (device_.code == "20G10") {
        input.family = "PALC";
    }
    input.shownCode = ShownCode();
    input.fuseCount = device_.fuseCount;
    input.vectorWidth = device_.vectorWidth;
    input.geometry = device_.setUp.geometry;
    input.jedecName = jedec_.name;
    input.fileCurrent = fileCurrent_;
    input.sourceName = sourceName_;
    input.coverage = coverage_;
    input.secured = secured_;
    const auto date = machine_.clock().Date();
    const auto time = machine_.clock().Time();
    input.date = format::DateText({date.weekday, date.month, date.day, date.year});
    input.time = format::TimeText({time.hour, time.minute, time.second, time.hundredths});
    const Listing listing = ListJedec(input, fuses_, vectors_);
    // The checksum found while listing becomes the load checksum, so from here on the menu shows
    // it and the K command compares against it.
    loadChecksum_ = pld::HexWord(listing.checksum);
    if (key == 'P') {
        screen_.Write("please wait .... ");
        std::string text;
        // The pause marks are signals to the screen loop below and must not reach the printer.
        for (const std::string& l : listing.lines)
            if (l != kMidPagePause && l != kEndOfPagePause) text += l + "\r\n";
        const std::string& port = settings_.Text(line::kPrinter);
        // "LPT1" gives 0 and "LPT3" gives 2. Text of another length or another last character
        // falls back to 0, the first port, which keeps the index into the lpt table within its
        // three entries.
        const int number = port.size() == 4 && port[3] >= '1' && port[3] <= '3' ? port[3] - '1' : 0;
        platform::PrinterPort printer(platform::PrinterTarget(number, machine_.environment().lpt[number]));
        diskOk_ = printer.Write(text).ok();
        printer.Close();
    } else {
        bool noPause = false, quit = false;
        for (const std::string& l : listing.lines) {
            if (l == kMidPagePause || l == kEndOfPagePause) {
                ListingPause(l == kMidPagePause, noPause, quit);
                // Leaves the listing at once and also skips the final wait, as the user has just
                // pressed a key.
                if (quit) break;
                continue;
            }
            std::string shown;
            // STX and ETX are dropped for the display only; the printed text keeps them.
            for (char c : l)
                if (c != pld::kStx && c != pld::kEtx) shown += c;
            screen_.Line(shown);
        }
        if (!quit) screen_.WaitAnyKey(false);
    }
    screen_.Layout(TextLayout::LowerPane);
}

bool Terv::ConfirmQuit() {
    screen_.RisingSweep();
    screen_.Write("Are you sure you want to quit? (Y/N) > ");
    const char key = screen_.ReadKeyClick();
    if (key == 'Y') return true;
    // Replaces the Q that Run stored, so the refused quit is not carried into previousKey_.
    key_ = '?';
    screen_.FallingSweep();
    screen_.Layout(TextLayout::LowerPane);
    return false;
}

// The settings are written to disk only here, so changes made during a run are lost if the program
// ends another way.
void Terv::Exit() {
    screen_.RunAnimation(false);
    screen_.Window(1, 1, 80, 25);
    screen_.SetTextColors(7, 0);
    screen_.ClrScr();
    settings_.SetText(line::kJedecPath, jedec_.path);
    settings_.SetText(line::kFamily, device_.family);
    settings_.SetText(line::kMaker, device_.maker);
    // The variant is added to the code only for the TERV family; other codes are written as they
    // stand. ReadSettings splits the line again at the next start.
    const std::string deviceLine = device_.family == "TERV" ? ShownCode() : device_.code;
    // A bare drive and a path that ends in a backslash take the name directly, other paths need a
    // backslash: "A:" gives "A:TERV.SAV", "C:\" gives "C:\TERV.SAV" and "C:\WORK" gives
    // "C:\WORK\TERV.SAV".
    const std::string name = startDir_.size() <= 2      ? startDir_ + "TERV.SAV"
                             : startDir_.back() == '\\' ? startDir_ + "TERV.SAV"
                                                        : startDir_ + "\\TERV.SAV";
    diskOk_ = files_.WriteText(name, settings_.Lines(deviceLine)).ok();
    if (screen_.module) {
        screen_.Line("exit            THE TERV(tm) DEVELOPMENT SYSTEM - TRANSLATOR");
        screen_.Line("              Please remove device from socket NOW!");
        screen_.Write("              ... press any key when ready .. ");
        (void)machine_.keyboard().KeyPressed();
        screen_.ClrScr();
    } else {
        screen_.Line("exit             THE TERV(tm) TRANSLATOR SOFTWARE ");
    }
    module_.Idle();
    // Reported last, after the screen has been cleared for the closing text, so the warning stays
    // visible.
    if (!diskOk_) {
        screen_.Line();
        screen_.Line("Disk " + startDir_.substr(0, 1) + " is full!");
        screen_.Line("Please free up some disk space prior to running TERV");
    }
}

// ---- Translation menus ----------------------------------------------------------------------

char Terv::MenuPrompt(std::string_view text) {
    screen_.Write(text);
    screen_.Write(" > ");
    char key = screen_.ReadKeyClick();
    if (key == 27) key = kCancel;
    return key;
}

void Terv::ShowInvalidSelection() {
    screen_.Write(" ... invalid selection!");
    screen_.WarbleBeep(3, 3);
    screen_.Pause(200);
    // Returns to the start of the same row and clears it, so the repeated prompt appears in place
    // of the message.
    screen_.GotoXY(1, screen_.text().WhereY());
    screen_.ClrEol();
}

// Returns the menu key or kCancel. The target's sizes and variant go straight into device_, so the
// caller must have saved a copy to restore after a cancel.
char Terv::ChooseTarget(bool optimization) {
    targetCode_ = "????";
    // The target maker is NVT only for a translation while the screen's maker name is NVT; an
    // optimization always uses KRB.
    targetMaker_ = optimization || screen_.makerName != "NVT" ? "KRB" : "NVT";
    settings_.SetText(line::kCharacter, "A");
    const std::string title =
        (optimization ? "Optimization Source File: " : "Translation Source File: ") + jedec_.name;
    screen_.MessageBox(title, "press Esc key to return to main menu");
    if (optimization) {
        for (std::string_view l : {"A = 14MX6       E = 26MX12B", "B = 26MX12L     F = 24NK12B",
                                   "C = 24NK12      G = 26MX12B+", "D = 26MX12", ""})
            screen_.Line(l);
    } else {
        for (std::string_view l :
             {"A = 14MX6       F = 461         K = 26MX12B+", "B = 561         G = 463         L = 26MX6",
              "C = 563         H = 26MX12", "D = 26MX12L     I = 26MX12B", "E = 24NK12      J = 24NK12B", ""})
            screen_.Line(l);
    }
    const auto rows = optimization ? OptimizationMenuRows() : TargetMenuRows();
    for (;;) {
        const char key = MenuPrompt(optimization ? "Select TERV" : "Select target TERV");
        if (key == kCancel) return key;
        const TargetRow* row = FindTarget(rows, key);
        if (!row) {
            ShowInvalidSelection();
            continue;
        }
        targetCode_ = std::string(row->code);
        const TargetSize size = SizeOf(*row);
        device_.vectorWidth = size.vectorWidth;
        device_.fuseCount = size.fuseCount;
        // Keep leaves the variant flags as they are. Otherwise both are set anew: B sets only b,
        // BPlus sets both, and any other value clears both.
        if (row->flags != VariantChange::Keep) {
            device_.b = row->flags == VariantChange::B || row->flags == VariantChange::BPlus;
            device_.bPlus = row->flags == VariantChange::BPlus;
        }
        return key;
    }
}

// The source menu and the confirmation: 'Y' to choose again, kCancel, or another key to go on.
char Terv::ChooseSource() {
    // This copy already includes the target's sizes and variant, so restoring it undoes only the
    // source choice. The caller undoes the rest.
    const CurrentDevice kept = device_;
    const SourceMenu& menu = SourceMenuFor(targetCode_);
    const std::string title = "Translation Source File: " + jedec_.name;
    const bool logic = menu.kind == SourceMenuKind::Logic153 || menu.kind == SourceMenuKind::Logic463 ||
                       menu.kind == SourceMenuKind::Logic563;
    device_.family = logic ? "FPLA" : "PAL";
    device_.maker = logic ? "SIG" : "MMI";
    if (menu.wide)
        screen_.WideMessageBox(title, "press Esc key to return to main menu");
    else
        screen_.MessageBox(title, "press Esc key to return to main menu");
    for (std::string_view l : menu.lines)
        screen_.Line(l);
    for (;;) {
        const char key = MenuPrompt("Select source PLD");
        if (key == kCancel) {
            device_ = kept;
            return kCancel;
        }
        const SourceRow* row = FindSource(menu, key);
        if (!row) {
            // A wrong letter or digit gets the message and the beep; other keys only start a new
            // line. The cast is needed because isalnum must not be given a negative value.
            if (std::isalnum(static_cast<unsigned char>(key)))
                ShowInvalidSelection();
            else
                screen_.Line();
            continue;
        }
        device_.code = std::string(row->code);
        device_.family = std::string(row->family);
        device_.maker = std::string(row->maker);
        break;
    }
    screen_.ClrScr();
    screen_.WideMessageBox("Translation Selection", "press Esc key to return to main menu");
    screen_.Line("Source JEDEC file : " + jedec_.name.substr(0, 40));
    screen_.Line();
    screen_.Line("Source Device                  Target Device");
    // The family is left out for FPLA parts and put before the code for the others.
    screen_.Write((device_.family == "FPLA" ? "" : device_.family) + device_.code);
    screen_.GotoXY(16, 4);
    // C4 hex is the horizontal line in the PC character set, so this draws the shaft of an arrow
    // from source to target.
    screen_.Write(std::string(12, '\xC4') + ">   ");
    screen_.Line("TERV" + CodeWithVariant(targetCode_, device_.b, device_.bPlus));
    screen_.Line(" ");
    screen_.Write("Do you want to change the device type? (Y/N) > ");
    char key = screen_.ReadKeyClick();
    // Esc is tested here because this key is read directly and not through MenuPrompt, which would
    // have turned it into kCancel.
    if (key == 27 || key == kCancel) {
        device_ = kept;
        return kCancel;
    }
    return key == 'Y' ? 'Y' : 'N';
}

}  // namespace

// Terv keeps references to the machine, the files and the module, so these are created before it
// and must outlive it. Without a file system the program ends before the menu is started.
int RunTerv() {
    auto machine = platform::Machine::Start({.title = "TERV"});
    auto files = platform::FileSystem::Open();
    if (!files) return machine->Finish(0);
    // If the current directory cannot be found, the root of drive C stands in, both for the
    // settings' directory lines and for where TERV.SAV is saved.
    const std::string current = ValueOr(files->CurrentDirectory(), "C:\\");
    const auto start = files->HostPath(current);
    const auto module = AttachProgrammerModule(*machine, start ? *start : std::filesystem::path("."));
    Terv terv(*machine, *files, *module, current);
    (void)terv.Run();
    return machine->Finish(0);
}

}  // namespace orvex::tervutil
