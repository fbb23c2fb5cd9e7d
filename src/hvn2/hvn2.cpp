// HVN2: start-up, the main screen, its menus and event loop, and TAKTO's runs.
#include "hvn2/hvn2.h"

#include <array>
#include <cstdio>
#include <iostream>

#include "common/text/input.h"
#include "platform/files/names.h"

namespace orvex::hvn2 {

namespace key = platform::key;
using text::InputKind;
using text::Rect;

namespace {

// Longest JEDEC name accepted from the New File dialog, with dot and extension counted.
constexpr std::size_t kJedecNameSize = 16;

// Screen regions, frames included.
constexpr Rect kFileBox{35, 3, 76, 9};
// The frame lies one cell outside kWorkText on each side, which leaves 70 columns by 11 rows for
// text. Both must be moved together.
constexpr Rect kWorkBox{5, 11, 76, 23};
constexpr Rect kWorkText{6, 12, 75, 22};

// Column and row give the top left corner of the frame, not of the caption.
struct ButtonPlace {
    Button button;
    int column, row;
    std::string_view caption;
    int code;
};
// DrawButton uses the Button value as an index, so the rows must stay in the order of that
// enumeration.
constexpr std::array<ButtonPlace, 4> kButtons{{{Button::Program, 5, 3, " Program", 11},
                                               {Button::Verify, 20, 3, " Verify", 12},
                                               {Button::Load, 5, 7, "  Load", 13},
                                               {Button::Test, 20, 7, "  Test", 14}}};
// The frame is included, so 9 columns and one row remain for the caption.
constexpr int kButtonWidth = 11, kButtonHeight = 3;

// Attributes of the colour and the monochrome screen.
struct Palette {
    // The two palettes below are filled by position, so a field added or moved here has to be
    // added or moved in both.
    std::uint8_t background, bar, hotLetter, fileFrame, fileText, workFrame, workText, menu, menuSelected,
        button, buttonActive;
};
constexpr Palette kColour{0x1F, 0x70, 0x74, 0x57, 0x5F, 0x74, 0x70, 0x70, 0x2E, 0x3F, 0x36};
constexpr Palette kMono{0x07, 0x70, 0x7F, 0x07, 0x0F, 0x07, 0x07, 0x07, 0x70, 0x70, 0x0F};

const Palette& PaletteOf(bool colour) {
    return colour ? kColour : kMono;
}

// Right-aligns the number so that values line up in the menu. With two decimals and width 5, 4.5 V
// becomes " 4.50V"; the pulse time uses no decimals and width 2, so 8 becomes " 8mS".
std::string VoltText(double value, std::string_view unit, int decimals, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text + std::string(unit);
}

}  // namespace

// The length decides how the argument is read: five or more characters are the message itself, one
// to four are a code of which only the first character counts, and an empty one gives no lines.
std::vector<std::string> MessageLines(std::string_view codeOrText, const Hvn2Setup& setup,
                                      const JedecState& state) {
    if (codeOrText.size() >= 5) return {std::string(codeOrText)};
    if (codeOrText.empty()) return {};
    std::vector<std::string> checksums{"Error! Computed checksum = " + state.computedChecksum,
                                       "           Read checksum = " + state.readChecksum};
    switch (codeOrText[0]) {
        case '1': {
            std::vector<std::string> lines{
                "Aborted", "Number of Test Vectors exceeded the buffer size.",
                "Maximum number of test vectors = " + std::to_string(setup.MaxVectors()),
                "Test Vectors that are above this number are not loaded."};
            // The vector limit message can hide a checksum error from the same read, so the
            // checksum lines are added when the two sums differ. Code 2 gives them without a test,
            // as its caller has already compared.
            if (state.ChecksumsDiffer()) lines.insert(lines.end(), checksums.begin(), checksums.end());
            return lines;
        }
        case '2':
            return checksums;
        case '5':
            return {"Press [+] to increase or [-] to decrease"};
        case '6':
            return {"Continuity failed. Please check the Device and socket."};
        // An unknown code gives no lines, so ShowMessage then does no more than clear the work
        // area.
        default:
            return {};
    }
}

// Padding comes first so that a short or empty serial can be indexed; this relies on
// kSerialTextSize being at least 16. Up to ten characters are returned, starting at index 15, or
// at 16 when index 15 is blank.
std::string ShownSerial(std::string_view serialText) {
    std::string serial(serialText);
    serial.resize(kSerialTextSize, ' ');
    const std::size_t from = serial[15] == ' ' ? 16 : 15;
    return serial.substr(from, 10);
}

// The extension is added before the length is checked. A name of 12 characters without a dot just
// fits, as 12 + 4 = 16, while one of 13 is refused. A name with a dot anywhere is left as typed.
std::optional<std::string> NewFileName(std::string_view typed) {
    if (typed.empty() || typed == " ") return std::nullopt;
    std::string name(typed);
    if (name.find('.') == std::string::npos) name += ".JED";
    if (name.size() > kJedecNameSize) return std::nullopt;
    return name;
}

std::optional<StartParameters> ParseStartParameters(const std::vector<std::string>& arguments) {
    // Anything but exactly four arguments gives nothing, and Start then goes on with its own
    // defaults instead of stopping. The order is device, working directory, JEDEC name and port.
    if (arguments.size() != 4) return std::nullopt;
    return StartParameters{.deviceName = platform::UpperAscii(arguments[0]),
                           .workingDirectory = arguments[1],
                           .jedecName = JedecNameOfParameter(arguments[2]),
                           .comPort = arguments[3]};
}

// The menu bar is not made here: its colours depend on colour_, which Start sets, so the first
// DrawMainScreen builds it.
Hvn2::Hvn2(platform::Machine& machine, platform::FileSystem& files, std::vector<std::string> arguments)
    : machine_(machine),
      files_(files),
      arguments_(std::move(arguments)),
      operations_(setup_, buffers_, state_, *this, *this),
      windows_(machine.screen(), machine.mouse()),
      devices_{machine.keyboard(), machine.mouse(), machine.clock()},
      selector_(files, {.keepSelection = false, .cutTooMany = true, .directoryMask = "*."}) {}

// ---- TAKTO -----------------------------------------------------------------------------------------

platform::FarAddress Hvn2::Address(BufferKind buffer) const {
    // The addresses mean something only after Start has allocated both buffers.
    return buffer == BufferKind::Fuses ? fuseAddress_ : vectorAddress_;
}

// Lends one buffer to a child program: it is copied into the arena, the child runs with its output
// in the work area, and the arena is copied back. The other buffer is not transferred.
RunStatus Hvn2::Run(const std::vector<std::string>& arguments, BufferKind buffer) {
    (void)files_.ChangeDirectory(startDirectory_);
    auto& bytes = buffer == BufferKind::Fuses ? buffers_.fuses : buffers_.vectors;
    const platform::FarAddress address = buffer == BufferKind::Fuses ? fuseAddress_ : vectorAddress_;
    // If the buffer cannot be placed in the arena, the child is not started and the caller gets
    // execError 8 with normal false.
    if (!machine_.arena().Write(address, bytes)) return {.execError = 8, .normal = false};
    auto& screen = machine_.screen();
    windows_.SetWindow(kWorkText);
    screen.GotoXY(workX_, workY_);
    screen.SetTextAttr(PaletteOf(colour_).workText);
    const platform::ChildResult child =
        machine_.Run(platform::InstalledProgram(takto::kProgramName), arguments);
    // The cursor is read back after the child, so that the next Print goes on below or behind the
    // child's output and does not overwrite it.
    workX_ = screen.WhereX();
    workY_ = screen.WhereY();
    // A child that was killed counts as not normal even though it started.
    RunStatus status{.execError = child.DosStatus(), .normal = child.started && !child.killed};
    // The buffer is taken back only after a normal run, so a child that failed to start or was
    // killed leaves the program's copy unchanged. A failed copy back also makes the run not
    // normal.
    if (status.normal && !machine_.arena().Read(address, bytes)) status.normal = false;
    return status;
}

// ---- The work area and buttons -------------------------------------------------------------------

void Hvn2::OpenWorkArea() {
    windows_.SetWindow(kWorkText);
    // Going back to the stored position lets one piece of output follow another, even when other
    // parts of the screen were drawn in between.
    machine_.screen().GotoXY(workX_, workY_);
}

void Hvn2::ClearWorkArea() {
    machine_.mouse().Hide();
    windows_.SetWindow(kWorkText);
    windows_.FastFillWindow(' ', PaletteOf(colour_).workText);
    // Filling the window does not touch the stored position, so it is set to the top left here;
    // otherwise the next text would start where the old one ended.
    workX_ = workY_ = 1;
    machine_.mouse().Show();
}

void Hvn2::Print(std::string_view text) {
    auto& screen = machine_.screen();
    machine_.mouse().Hide();
    OpenWorkArea();
    screen.SetTextAttr(PaletteOf(colour_).workText);
    std::string out;
    for (char c : text) {
        // Each newline goes out as carriage return and line feed, so "a\nb" puts b at the start of
        // the next line. Callers pass a bare newline, since a carriage return of their own would
        // be sent as well.
        if (c == '\n') out += '\r';
        out += c;
    }
    screen.Print(out);
    // Kept for the next Print or child run, which both start from this position.
    workX_ = screen.WhereX();
    workY_ = screen.WhereY();
    machine_.mouse().Show();
}

void Hvn2::ShowMessage(std::string_view codeOrText) {
    ClearWorkArea();
    const auto lines = MessageLines(codeOrText, setup_, state_);
    // The newline goes in front of every line but the first, so no empty line follows the last
    // one.
    for (std::size_t k = 0; k < lines.size(); ++k)
        Print((k ? "\n" : "") + lines[k]);
}

// Waits for the user's decision: a left press or a key goes on, a right press or Escape stops. A
// '?' is the one key that does neither, and the wait continues.
bool Hvn2::NextStep() {
    while (true) {
        const text::InputEvent event = text::WaitForInput(devices_);
        if (event.kind == InputKind::RightPress) return false;
        if (event.kind == InputKind::LeftPress) return true;
        if (event.kind != InputKind::Key) continue;
        if (event.key == key::kEscape) return false;
        if (key::Ascii(event.key) != '?') return true;
    }
}

std::int64_t Hvn2::Millis() {
    return machine_.clock().Millis();
}

void Hvn2::FusesChanged() {
    // The file box shows the computed checksum, so it has to follow the fuses.
    ShowFileBox();
}

void Hvn2::HighlightButton(Button button, bool on) {
    DrawButton(button, on);
}

void Hvn2::DrawButton(Button button, bool highlighted) {
    const ButtonPlace& place = kButtons[static_cast<std::size_t>(button)];
    const Palette& palette = PaletteOf(colour_);
    const std::uint8_t attr = highlighted ? palette.buttonActive : palette.button;
    // Button coordinates count from the corner of the whole screen, so the window is widened for
    // drawing and the caller's window is put back afterwards. A highlight can thus change in the
    // middle of a run.
    const text::WindowState kept = windows_.SaveState();
    machine_.mouse().Hide();
    windows_.WholeScreen();
    windows_.DrawFrameBox("", text::kSingleFrame, attr, attr, place.column, place.row, kButtonWidth,
                          kButtonHeight, false);
    std::string caption(place.caption);
    // Padded to the inner width so that the whole face of the button takes the new attribute.
    caption.resize(kButtonWidth - 2, ' ');
    windows_.FastWriteText(place.column + 1, place.row + 1, caption, attr);
    windows_.RestoreState(kept);
    machine_.mouse().Show();
}

// ---- The main screen -------------------------------------------------------------------------------

void Hvn2::DrawMainScreen() {
    auto& screen = machine_.screen();
    const Palette& palette = PaletteOf(colour_);
    machine_.mouse().Hide();
    // The stacked windows are dropped and the screen is painted from scratch, so callers take down
    // their menus and dialogs before they come here.
    windows_.ClearStack();
    windows_.SetWindow({1, 2, 80, 24});
    windows_.FastFillWindow(' ', palette.background);
    windows_.WholeScreen();
    windows_.DrawFrameBox("", text::kDoubleFrame, palette.background, palette.background, 1, 1, 80, 25,
                          false);
    windows_.FastFillChar(1, 1, 80, ' ', palette.bar);
    DrawStatusLine();
    // The bar is made once and kept; later redraws only paint its titles again.
    if (!bar_) MakeMenuBar();
    bar_->DrawTitles();
    for (const ButtonPlace& place : kButtons)
        DrawButton(place.button, false);
    windows_.WholeScreen();
    windows_.DrawFrameBox("", text::kSingleFrame, palette.fileFrame, palette.fileFrame, kFileBox.left,
                          kFileBox.top, kFileBox.Width(), kFileBox.Height(), false);
    windows_.WholeScreen();
    windows_.DrawFrameBox(" Work Area ", text::kSingleFrame, palette.workFrame, palette.workFrame,
                          kWorkBox.left, kWorkBox.top, kWorkBox.Width(), kWorkBox.Height(), false);
    ShowFileBox();
    // This also returns the text position to the top left, so a message meant to stay must be
    // printed after DrawMainScreen, not before it.
    ClearWorkArea();
    screen.SetCursorVisible(false);
    machine_.mouse().Show();
}

void Hvn2::DrawStatusLine() {
    const Palette& palette = PaletteOf(colour_);
    windows_.WholeScreen();
    windows_.FastFillChar(1, 25, 80, ' ', palette.bar);
    windows_.FastWriteText(30, 25, "KRB HVN2 PROGRAMMER", palette.bar);
    // The label and ten characters take columns 61 to 78 and so fit the 80-column line. The serial
    // must have been fetched before this is drawn, as Start does.
    windows_.FastWriteText(61, 25, "SERIAL #" + ShownSerial(serialText_), palette.bar);
}

void Hvn2::ShowFileBox() {
    const Palette& palette = PaletteOf(colour_);
    const text::WindowState kept = windows_.SaveState();
    machine_.mouse().Hide();
    // The window is the inside of the frame, so the text positions below count from there and the
    // fill leaves the border alone.
    windows_.SetWindow({kFileBox.left + 1, kFileBox.top + 1, kFileBox.right - 1, kFileBox.bottom - 1});
    windows_.FastFillWindow(' ', palette.fileText);
    windows_.FastWriteText(1, 1, " Filename: " + jedecName_, palette.fileText);
    windows_.FastWriteText(1, 3, " Device  : " + setup_.deviceName, palette.fileText);
    windows_.FastWriteText(1, 5, " Checksum: " + state_.computedChecksum, palette.fileText);
    windows_.RestoreState(kept);
    machine_.mouse().Show();
}

void Hvn2::MakeMenuBar() {
    std::vector<text::MenuItem> devices;
    for (const takto::DeviceDefaults& row : takto::Devices())
        devices.push_back({std::string(row.name), 11 + static_cast<int>(devices.size()), true});
    // Item codes are grouped by menu: 21 on for File, 31 for Setup, 41 for Quit, 51 for the erase
    // group and 61 for the voltages and pulse time. ItemSuffix switches on the same numbers, so a
    // code must be changed in both places.
    std::vector<text::TextMenu> menus{
        {5, 10, "Device", 2, 5, 20, devices},
        {16,
         19,
         "File",
         2,
         16,
         31,
         {{"Read..", 21, true},
          {"Edit..", 22, true},
          {"Save As..", 23, true},
          {"Print..", 24, true},
          {"DosShell..", 25, true}}},
        {27,
         31,
         "Setup",
         2,
         27,
         55,
         {{"Auto Secure = ", 31, true},
          {"Continuity Check = ", 32, true},
          {"Test Mode = ", 33, true},
          {"Begin Vector = ", 34, true},
          {"End Vector = ", 35, true}}},
        {38, 41, "Quit", 2, 38, 47, {{"Yes", 41, true}, {"No ", 42, true}}},
        {0, 0, "", 2, 50, 65, {{"Erase All", 51, true}, {"Write All", 52, true}, {"Secure", 53, true}}},
        {0,
         0,
         "",
         2,
         50,
         68,
         {{"VccL = ", 61, true},
          {"VccH = ", 62, true},
          {"Vhh1 = ", 63, true},
          {"Vhh2 = ", 64, true},
          {"Vt   = ", 65, true},
          {"Tpp  = ", 66, true}}},
    };
    const Palette& palette = PaletteOf(colour_);
    const text::MenuStyle style{.frame = palette.menu,
                                .enabled = palette.menu,
                                .disabled = palette.menu,
                                .highlight = palette.menuSelected,
                                .title = palette.bar,
                                .titleOpen = palette.menuSelected,
                                .hotLetter = palette.hotLetter,
                                .openOnHover = false,
                                .keyboard = true};
    bar_ = std::make_unique<text::MenuBar>(windows_, devices_, std::move(menus), style);
    // The values are fetched through this callback and not stored in the item texts, so the one
    // bar can show the present setup without being rebuilt.
    bar_->itemSuffix = [this](int code) { return ItemSuffix(code); };
}

// Gives the text that follows an item's fixed label: with vccL at 5.0, code 61 turns "VccL = "
// into "VccL =  5.00V". Items without a value get an empty string.
std::string Hvn2::ItemSuffix(int code) const {
    switch (code) {
        case 31:
            return " " + std::string(Text(setup_.autoSecure));
        case 32:
            return " " + std::string(Text(setup_.continuityCheck));
        case 33:
            return " " + std::string(Text(setup_.testMode));
        case 34:
            return " " + std::to_string(setup_.beginVector);
        case 35:
            return " " + std::to_string(setup_.endVector);
        case 61:
            return VoltText(setup_.vccL, "V", 2, 5);
        case 62:
            return VoltText(setup_.vccH, "V", 2, 5);
        case 63:
            return VoltText(setup_.vhh1, "V", 2, 5);
        case 64:
            return VoltText(setup_.vhh2, "V", 2, 5);
        case 65:
            return VoltText(setup_.vt, "V", 2, 5);
        case 66:
            return VoltText(setup_.tpp, "mS", 0, 2);
        default:
            return {};
    }
}

// ---- Start and end ---------------------------------------------------------------------------------

bool Hvn2::Start() {
    auto& screen = machine_.screen();
    // The mode is saved before the row count is changed, so that Finish can restore what was there
    // at the start.
    savedMode_ = screen.SaveMode();
    screen.SetRows(25);
    // Settled before anything is drawn, because the palette and the menu bar depend on it.
    colour_ = !screen.Monochrome();
    // Run changes back to this directory before each child, wherever the file selector has led in
    // the meantime.
    if (auto current = files_.CurrentDirectory()) startDirectory_ = *current;
    // This stands when there are no usable parameters or the given directory cannot be converted.
    workingDirectory_ = startDirectory_;
    if (auto parameters = ParseStartParameters(arguments_)) {
        setup_.deviceName = parameters->deviceName;
        setup_.deviceCode = takto::DeviceCodeOf(parameters->deviceName);
        setup_.comPort = parameters->comPort;
        jedecName_ = parameters->jedecName;
        if (auto dos = files_.FromArgument(parameters->workingDirectory)) workingDirectory_ = *dos;
    }
    // Called after the parameters, so the device name and code are already in the setup when the
    // defaults are applied.
    setup_.ApplyDefaults();
    jedecDirectory_ = workingDirectory_;
    selector_.workingDirectory = workingDirectory_;
    selector_.mask = "*.JE*";

    // Both buffers are allocated before operations_ is first used, since Run and Address depend on
    // their addresses. If either allocation fails, the start is given up.
    auto fuses = machine_.arena().Allocate(kBufferSize);
    auto vectors = machine_.arena().Allocate(kBufferSize);
    if (!fuses || !vectors) {
        std::cerr << "hvn2: no memory for the fuse and vector buffers\n";
        return false;
    }
    fuseAddress_ = *fuses;
    vectorAddress_ = *vectors;
    // Fetched before the first drawing because the status line shows it.
    serialText_ = operations_.FetchSerialText();

    DrawMainScreen();
    machine_.mouse().Reset();
    machine_.mouse().SetHandler(platform::mouse_event::kAll);
    machine_.mouse().DefineTextCursor(0, 0x0000, colour_ ? 28420 : 1796);
    machine_.mouse().Show();
    // Reading the directory back after the change gives the name as the file system reports it. If
    // the change fails, the earlier name is kept.
    if (files_.ChangeDirectory(workingDirectory_).ok())
        if (auto current = files_.CurrentDirectory()) workingDirectory_ = *current;
    // Both were set from the earlier name above and must follow the one just read back.
    jedecDirectory_ = selector_.workingDirectory = workingDirectory_;
    ReadStartFile();
    // Taken after the start file, because reading it may change the vector range in the setup.
    setup_.endVectorMax = setup_.endVector;
    return true;
}

void Hvn2::ReadStartFile() {
    // A name with a path keeps its directory apart, so that later saves go back there.
    if (jedecName_.find_first_of(":\\") != std::string::npos)
        if (auto full = files_.ExpandName(jedecName_)) {
            const std::size_t cut = full->find_last_of('\\');
            // A backslash at index 2 belongs to a drive's root and must stay: "C:\A.JED" gives
            // "C:\", while "C:\WORK\A.JED" is cut at index 7 and gives "C:\WORK".
            jedecDirectory_ = full->substr(0, cut == 2 ? 3 : cut);
            jedecName_ = full->substr(cut + 1);
        }
    // A missing file is no error here: nothing is reported and the name stays in place.
    if (jedecName_.empty() || !files_.FileExists(JedecPath())) return;
    ClearWorkArea();
    Print("Reading Files..");
    const auto text = files_.ReadBytes(JedecPath());
    ReportRead(text ? ReadHvn2Jedec(*text, setup_, buffers_, state_) : ReadOutcome::FileError);
    ShowFileBox();
}

// Reports one result, the most serious first: a file error, then too many vectors, then differing
// checksums. Differing checksums are not lost behind the vector message, because code 1 adds them
// itself.
void Hvn2::ReportRead(ReadOutcome outcome) {
    auto warn = [this] { text::TwoToneBeep(machine_.clock(), 3, 2); };
    if (outcome == ReadOutcome::FileError) {
        warn();
        ShowMessage("Aborted, File reading error!");
    } else if (outcome == ReadOutcome::TooManyVectors) {
        warn();
        ShowMessage("1");
    } else if (state_.ChecksumsDiffer()) {
        warn();
        ShowMessage("2");
    } else {
        // With nothing to report, this removes the "Reading Files.." line.
        ClearWorkArea();
    }
}

void Hvn2::Finish() {
    bar_->Close();
    machine_.mouse().Hide();
    machine_.mouse().Reset();
    // Selects the full screen so that the clearing below is not confined to the last window, and
    // the old mode is restored only after it.
    windows_.WholeScreen();
    machine_.screen().SetTextAttr(0x07);
    machine_.screen().ClrScr();
    machine_.screen().RestoreMode(savedMode_);
    machine_.screen().SetCursorVisible(true);
}

int Hvn2::Run() {
    // A failed start ends with code 1, without the event loop and without Finish, which needs the
    // menu bar that DrawMainScreen makes.
    if (!Start()) return machine_.Finish(1);
    Loop();
    Finish();
    return machine_.Finish(0);
}

int RunHvn2(const std::vector<std::string>& arguments) {
    auto machine = platform::Machine::Start({.title = "ORVEX HVN2", .quitKey = *key::Alt('Q')});
    auto files = platform::FileSystem::Open();
    if (!files) {
        std::cerr << files.error().message << '\n';
        // Code 2 tells a file system that did not open from a failed start, which gives 1.
        return machine->Finish(2);
    }
    // Declared last, so the program is destroyed before the file system and the machine it was
    // built on.
    Hvn2 program(*machine, *files, arguments);
    return program.Run();
}

}  // namespace orvex::hvn2
