// QVPGM: start-up, the program screen, its event loop and the shut-down.
#include "programmer/qvpgm/qvpgm.h"

#include <iostream>

#include "common/block/defaults.h"
#include "common/files/system_dir.h"
#include "common/graphics/boxes.h"
#include "common/graphics/menus.h"
#include "common/graphics/popup.h"
#include "common/graphics/startup.h"
#include "common/text/input.h"
#include "hardware/model_notice.h"
#include "programmer/engine/calibration.h"

namespace orvex::programmer {

namespace key = platform::key;
namespace field = common::field;
using common::Role;
using platform::Point;
using platform::Rect;

namespace {

// The captions and key letters are parallel tables: index i belongs to screen area 4 + i, so entry
// 2 of the HVN-1 set is "Verify" with key 'V' on area 6. Reordering one table means reordering its
// partner, and PressButton, which picks its action by area number.
constexpr std::array<const char*, 5> kHvn1Captions{"Load", "Program", "Verify", "Test", "Auxiliary"};
constexpr std::array<const char*, 5> kComCaptions{"Transmit", "Receive", "VT Mode", "Settings", "Auxiliary"};
constexpr std::array<char, 5> kHvn1Keys{'L', 'P', 'V', 'T', 'A'};
constexpr std::array<char, 5> kComKeys{'T', 'R', 'V', 'S', 'A'};

// Held as an int so that the event loop can compare it with the block's next-operation field.
constexpr int kProgramOperation = static_cast<int>(common::Operation::Program);

}  // namespace

// Computes every clickable rectangle from the largest screen coordinates. A maxX of 719 gives
// scaleX 9 and 639 gives 8; a maxY of 479 gives scaleY 10 and 349 gives 7. Both scales must be set
// before the first ScaleX or ScaleY call below.
ScreenLayout ScreenLayout::For(int maxX, int maxY) {
    ScreenLayout layout;
    layout.scaleX = maxX >= 700 && maxX <= 740 ? 9 : 8;
    layout.scaleY = maxY >= 460 && maxY <= 500 ? 10 : 7;
    int cx = maxX / 2, cy = maxY / 2 + 12;
    Rect& w = layout.window;
    // The window is 600 units wide and 300 high. It reaches 160 units above and 140 below a point
    // that lies 12 pixels under the screen's centre.
    w = {cx - layout.ScaleX(300), cy - layout.ScaleY(160), cx + layout.ScaleX(300), cy + layout.ScaleY(140)};
    layout.workTop = w.y1 + layout.ScaleY(107);
    // Areas 1 to 3 lie in the top bar at fixed pixel positions, unaffected by the scales. Area 0
    // is left alone, because Hit returns 0 for "nothing there".
    layout.areas[1] = {30, 0, 66, 12};
    layout.areas[2] = {238, 0, 314, 12};
    layout.areas[3] = {374, 0, 450, 12};
    constexpr std::array<int, 3> kColumns{46, 240, 434};
    // Three buttons go in the upper row and two in the lower. For i = 4 the column is 4 % 3 = 1
    // and the row 60, so area 8 spans 240 to 320 units across and 60 to 91 down from the window's
    // corner.
    for (int i = 0; i < 5; ++i) {
        int column = kColumns[static_cast<std::size_t>(i % 3)];
        int row = i < 3 ? 16 : 60;
        layout.areas[4 + static_cast<std::size_t>(i)] = {
            w.x1 + layout.ScaleX(column), w.y1 + layout.ScaleY(row), w.x1 + layout.ScaleX(column + 80),
            w.y1 + layout.ScaleY(row + 31)};
    }
    int middle = (w.x1 + w.x2) / 2;
    // Area 9 is the title on the window's upper edge, where a click switches the programmer type.
    // Its size is in plain pixels.
    layout.areas[9] = {middle - 104, w.y1 - 3, middle + 104, w.y1 + 8};
    return layout;
}

// Returns the lowest-numbered area from first to 9 that contains the point, or 0. The left, right
// and bottom edges do not count as inside, but the top one does. Passing 4 as first leaves out the
// three areas in the top bar.
int ScreenLayout::Hit(Point p, int first) const {
    for (int i = first; i <= 9; ++i) {
        const Rect& a = areas[static_cast<std::size_t>(i)];
        if (p.x > a.x1 && p.x < a.x2 && p.y >= a.y1 && p.y < a.y2) return i;
    }
    return 0;
}

std::array<std::string, 5> FunctionCaptions(ProgrammerType type) {
    const auto& source = type == ProgrammerType::Hvn1 ? kHvn1Captions : kComCaptions;
    std::array<std::string, 5> captions;
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i] = source[i];
    return captions;
}

Qvpgm::Qvpgm(platform::Machine& machine, platform::FileSystem& files, std::vector<std::string> arguments)
    : machine_(machine),
      files_(files),
      arguments_(std::move(arguments)),
      graphics_(machine.session()),
      ui_(graphics_, machine.mouse(), machine.keyboard(), machine.clock()),
      time_(machine.clock()) {}

// Fills the block in one of two ways: received from the launching program through the arena, or
// built from defaults and the arguments. It fails only in the second case, when the suite's
// directories cannot be found.
bool Qvpgm::StartBlock() {
    link_ = common::OperationLink::FromArguments(arguments_, !machine_.IsFirstProgram());
    // A link that is announced but whose block cannot be received leaves chained_ false, so the
    // program carries on as if started by itself.
    chained_ = link_.chained() && link_.Receive(machine_.arena(), block_);
    if (chained_) {
        type_ = block_.Get(field::kProgrammerType) == 1 ? ProgrammerType::Hvn1 : ProgrammerType::PcCom;
        if (!common::EnterWorkingDirectory(files_, block_)) return true;
        device_ = DecodeChainedDevice(block_.Get(field::kDeviceName), block_.Get(field::kDeviceNumber),
                                      settings_.variant);
    } else {
        auto directories = common::FindSuiteDirectories(files_);
        if (!directories) return false;
        common::InitPgmDefaults(block_, arguments_, *directories);
        block_.Set(field::kVectorPinOrder, 0);
        // Both ends of the reserved range are cleared. A received block keeps its own bytes there.
        for (std::uint16_t i = field::kReservedFirst; i <= field::kReservedLast; ++i)
            block_.bytes()[i] = 0;
    }
    return true;
}

// Needs the block from StartBlock for the start directory, with "." as the fallback when that has
// no host path. Without ports it returns before a driver is made, so code that uses driver_ has to
// depend on cardPresent_; the program screen ensures this by leaving HVN-1 mode when no card is
// present.
void Qvpgm::AttachCard() {
    const auto& environment = machine_.environment();
    std::optional<hardware::ChipSocket> socket;
    if (environment.socket)
        socket = hardware::ChipSocket{environment.socket->device, environment.socket->cellFile};
    auto start = files_.HostPath(block_.Get(field::kStartDir));
    card_ = hardware::AttachHvn1(environment.hvn1, socket, start ? *start : std::filesystem::path("."));
    if (!card_.ports) return;
    if (card_.model != nullptr) hardware::AnnounceModel(&machine_, "HVN-1 card", socket);
    driver_ = std::make_unique<engine::Hvn1Driver>(*card_.ports, time_);
    cardPresent_ = driver_->Present();
    continuity_.cardPresent = cardPresent_;
}

// The device's working values; the vectors in memory stay and are read at the device's width.
void Qvpgm::SetDeviceParameters() {
    // The program screen calls this before the first JEDEC read and again after each switch to
    // HVN-1.
    parameters_ = engine::MakeDeviceParameters(device_.code, device_.variant);
    data_.vectors.SetWidth(static_cast<std::size_t>(parameters_.qp));
}

// Must run after graphics start, since the layout needs the real screen size, and after the
// settings are read, since the variant and the COM values come from them.
void Qvpgm::InitScreenState() {
    // A chained start already has its device decoded by StartBlock. Otherwise the name comes from
    // the block without its prefix, and the variant from the settings.
    device_.code = chained_ ? device_.code : StripDevicePrefix(block_.Get(field::kDeviceName));
    if (!chained_) device_.variant = settings_.variant;
    block_.Set(field::kDeviceName, device_.code);
    block_.SetCurrentOperation(common::Operation::Program);
    layout_ = ScreenLayout::For(graphics_.MaxX(), graphics_.MaxY());
    com_ = NormaliseComSettings({block_.Get(field::kProgrammerPort), block_.Get(field::kProgrammerBaud),
                                 block_.Get(field::kProgrammerParity), block_.Get(field::kProgrammerStopBits),
                                 block_.Get(field::kProgrammerDataSize)});
    // The normalised values go back into the block, so com_ and the block agree and later writes
    // of the block carry the corrected settings.
    block_.Set(field::kProgrammerPort, com_.port);
    block_.Set(field::kProgrammerBaud, com_.baud);
    block_.Set(field::kProgrammerParity, com_.parity);
    block_.Set(field::kProgrammerStopBits, com_.stopBits);
    block_.Set(field::kProgrammerDataSize, com_.dataSize);
    // Only a standalone start still holding the default design name gets the template for its
    // device. If there is no template, the default name stays.
    if (!chained_ && block_.Get(field::kDesignName) == "ANEW5312.DSN") {
        auto design = DesignTemplateFor(device_);
        if (!design.empty()) block_.Set(field::kDesignName, design);
    }
    // Has to follow the template choice above, because the JEDEC name is derived from the final
    // design name.
    jedecName_ = JedecNameFor(block_.Get(field::kDesignName));
    ui_.mousePos = {ui_.CentreX(), ui_.CentreY()};
    fileRequest_ = common::InitFileRequest(ui_);
}

// Returns the exit code: 0 after a normal end, 1 when the directories are missing, graphics cannot
// start or a shell failure was recorded. The order matters: the block comes first, then graphics
// and settings, then the state that depends on both.
int Qvpgm::Run() {
    if (!StartBlock()) {
        std::cerr << "QVPGM: the suite's directories cannot be found\n";
        return machine_.Finish(1);
    }
    ui_.palette = common::UiPalette(common::PgmPaletteScheme(), 16);
    common::GraphicsStartup startup{chained_,
                                    [&] { return common::ReadPgmSettings(files_, block_, settings_); },
                                    common::PgmFirstRunQuestions(), "QVPGM"};
    common::GraphicsSetup setup;
    if (auto failure = common::StartGraphics(ui_, machine_.screen(), block_, startup, setup))
        return Fail(failure->lines);
    // The palette is chosen again now that the real colour count is known. A MaxColor of 15 gives
    // 16 colours and the full palette; 3 gives 4 colours, which is below 5, and selects the one
    // for 1.
    ui_.palette = common::UiPalette(common::PgmPaletteScheme(), graphics_.MaxColor() + 1 >= 5 ? 16 : 1);
    // Standalone, the type is known only after the settings have been read through the callback
    // given to StartGraphics. A chained start took it from the received block.
    if (!chained_)
        type_ = block_.Get(field::kProgrammerType) == 1 ? ProgrammerType::Hvn1 : ProgrammerType::PcCom;
    InitScreenState();
    AttachCard();
    savedText_ = machine_.screen().SaveMode();
    ProgramScreenLoop();
    // A recorded shell failure ends the run through Fail, with its lines as the message, in place
    // of the normal shut-down.
    if (!shellFailure_.empty()) return Fail(shellFailure_);
    ShutDown();
    return machine_.Finish(0);
}

// Graphics must be closed before the text screen is used. The block goes back to a launcher even
// on failure, and each line is both printed and kept for the exit message.
int Qvpgm::Fail(const std::vector<std::string>& lines) {
    graphics_.Close();
    HandBack();
    auto& screen = machine_.screen();
    screen.SetTextAttr(0x07);
    screen.ClrScr();
    for (const auto& line : lines) {
        screen.Print(line + "\r\n");
        machine_.SayOnExit(line);
    }
    return machine_.Finish(1);
}

// Does nothing in a standalone run. Otherwise it turns the device back into the name and number
// form that StartBlock decoded, because InitScreenState replaced the block's name with the bare
// code.
void Qvpgm::HandBack() {
    if (!chained_) return;
    auto handed = EncodeDeviceNumber(device_, block_.Get(field::kDeviceNumber));
    block_.Set(field::kDeviceName, handed.name);
    block_.Set(field::kDeviceNumber, static_cast<std::uint8_t>(handed.number));
    (void)link_.HandBack(machine_.arena(), block_);
}

// Everything worth keeping is put into the block before the block is handed back or written to the
// settings. The card is reset while graphics are still open, since its operation window has to be
// drawn.
void Qvpgm::ShutDown() {
    block_.Set(field::kMouseX, ui_.mousePos.x);
    block_.Set(field::kMouseY, ui_.mousePos.y);
    if (type_ == ProgrammerType::Hvn1 && cardPresent_) {
        OperationWindow(13);
        driver_->Reset();
    }
    block_.Set(field::kProgrammerType, static_cast<std::uint8_t>(type_));
    ui_.mouse.Reset();
    graphics_.Close();
    if (chained_) {
        HandBack();
    } else {
        // A standalone run saves the settings itself and returns to the directory it was started
        // from. A chained run leaves both to the block it hands back.
        block_.Set(field::kDeviceName, device_.code);
        (void)common::WritePgmSettings(files_, block_, settings_);
        (void)files_.ChangeDirectory(block_.Get(field::kStartDir));
    }
}

// ---- The screen ----

void Qvpgm::ClearScreenBody() {
    common::HiddenMouse hidden(ui_);
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::Background));
    // Stops one pixel inside the side frame lines and spares the bars, which occupy rows 0 to 11
    // and maxY - 11 to maxY.
    graphics_.Bar(1, 12, graphics_.MaxX() - 1, graphics_.MaxY() - 12);
}

void Qvpgm::ShowJedecName() {
    common::HiddenMouse hidden(ui_);
    int maxY = graphics_.MaxY();
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::BarFill));
    // This bar reaches x = 150 and so wipes the left part of the checksum field, which starts at
    // 111. Whoever calls this must draw the checksum field afterwards.
    graphics_.Bar(0, maxY - 11, 150, maxY);
    graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    graphics_.SetColor(ui_.Colour(Role::HotLetter));
    graphics_.OutTextXY(8, maxY - 9, jedecName_);
}

// Draws over the right end of the JEDEC name's bar, so it comes after ShowJedecName both in
// DrawMainScreen and after the first read.
void Qvpgm::ShowChecksumField() {
    common::HiddenMouse hidden(ui_);
    int maxY = graphics_.MaxY();
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::BarFill));
    graphics_.Bar(111, maxY - 11, 180, maxY - 1);
    graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    graphics_.SetColor(ui_.Colour(Role::HotLetter));
    graphics_.OutTextXY(113, maxY - 9, "[" + checksum_ + "]");
}

void Qvpgm::ShowDeviceName() {
    common::HiddenMouse hidden(ui_);
    int maxX = graphics_.MaxX(), maxY = graphics_.MaxY();
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::BarFill));
    graphics_.Bar(maxX - 150, maxY - 11, maxX, maxY);
    graphics_.SetTextJustify(platform::HorizontalJustify::Right, platform::VerticalJustify::Top);
    graphics_.SetColor(ui_.Colour(Role::HotLetter));
    graphics_.OutTextXY(maxX - 8, maxY - 9, DeviceDisplayName(device_));
    // Justification is state shared by all drawing through graphics_, so it is put back to left
    // and top for the next text.
    graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
}

void Qvpgm::DrawMainScreen() {
    common::HiddenMouse hidden(ui_);
    int maxX = graphics_.MaxX(), maxY = graphics_.MaxY();
    graphics_.SetViewport({0, 0, maxX, maxY}, true);
    graphics_.SetBkColor(ui_.Colour(Role::Background));
    graphics_.ClearViewport();
    graphics_.SetColor(ui_.Colour(Role::ScreenInk));
    graphics_.Rectangle(0, 0, maxX, maxY);
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::BarFill));
    graphics_.Bar(0, 0, maxX, 11);
    graphics_.Bar(0, maxY - 11, maxX, maxY);
    graphics_.SetColor(ui_.Colour(Role::HotLetter));
    graphics_.SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Top);
    graphics_.OutTextXY(maxX / 2, maxY - 9, "KRB ORVEX ");
    ShowJedecName();
    ShowChecksumField();
    ShowDeviceName();
    // The menu bar depends on whether the program was chained, and is drawn last, over the top bar
    // filled above.
    common::PullDownMenus menus(ui_, common::PgmMenuBar(chained_));
    menus.DrawMenuBar();
}

// The frame of the work area. Its top lies 107 units below the window's top, clear of the lower
// button row, which ends at 91.
platform::Rect Qvpgm::WorkArea() const {
    const Rect& w = layout_.window;
    return {w.x1 + 24, layout_.workTop, w.x2 - 24, w.y2 - 12};
}

// Lies inside the work area by 8 pixels at the sides, 10 at the top and 3 at the bottom, so
// clearing it leaves the frame and the title intact.
platform::Rect Qvpgm::MessageArea() const {
    const Rect& w = layout_.window;
    return {w.x1 + 32, layout_.workTop + 10, w.x2 - 32, w.y2 - 15};
}

void Qvpgm::DrawWorkArea(bool active) {
    common::HiddenMouse hidden(ui_);
    Rect work = WorkArea();
    int colour = ui_.Colour(active ? Role::FrameColour : Role::DisabledText);
    graphics_.SetColor(colour);
    graphics_.Rectangle(work.x1, work.y1, work.x2, work.y2);
    const std::string title = " WorkArea ";
    int middle = (work.x1 + work.x2) / 2, half = graphics_.TextWidth(title) / 2;
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
    // Blanks the frame line behind the title, whose strip reaches 4 pixels above and below that
    // line.
    graphics_.Bar(middle - half, work.y1 - 4, middle + half, work.y1 + 4);
    graphics_.SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Centre);
    graphics_.OutTextXY(middle, work.y1, title);
    graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
}

void Qvpgm::DrawFunctionWindow() {
    common::HiddenMouse hidden(ui_);
    const Rect& w = layout_.window;
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
    graphics_.Bar(w.x1, w.y1, w.x2, w.y2);
    graphics_.SetColor(ui_.Colour(Role::FrameColour));
    graphics_.Rectangle(w.x1, w.y1, w.x2, w.y2);
    graphics_.Rectangle(w.x1 + 2, w.y1 + 2, w.x2 - 2, w.y2 - 2);
    // Both type names take six characters, so the title is 25 characters long in either mode and a
    // redraw covers the previous one.
    std::string title =
        std::string(" Programmer Type: ") + (type_ == ProgrammerType::Hvn1 ? "HVN-1 " : "PC Com") + " ";
    int middle = (w.x1 + w.x2) / 2, half = graphics_.TextWidth(title) / 2;
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
    graphics_.Bar(middle - half, w.y1 - 3, middle + half, w.y1 + 8);
    // White on the panel in either scheme: the status bar's ink is the panel's own colour in monochrome.
    graphics_.SetColor(ui_.Colour(Role::AccentText));
    graphics_.SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Top);
    graphics_.OutTextXY(middle, w.y1 - 1, title);
    graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    // The button matching highlighted_ is drawn highlighted, so highlighted_ must be set before
    // this window is drawn.
    for (int area = 4; area <= 8; ++area)
        DrawFunctionButton(area == highlighted_, area);
    DrawWorkArea(false);
}

// The area must be 4 to 8, because area - 4 is the index into the captions.
void Qvpgm::DrawFunctionButton(bool highlighted, int area) {
    const Rect& a = layout_.areas[static_cast<std::size_t>(area)];
    DrawRoundButton(a.x1, a.y1, FunctionCaptions(type_)[static_cast<std::size_t>(area - 4)], highlighted);
}

void Qvpgm::DrawRoundButton(int x, int y, const std::string& caption, bool highlighted) {
    common::HiddenMouse hidden(ui_);
    common::DrawRoundButton(graphics_, x, y, caption, highlighted,
                            {.background = ui_.Colour(Role::PanelFill),
                             .outline = ui_.Colour(Role::ButtonColour),
                             .caption = ui_.Colour(Role::ButtonColour)});
}

// Redraws just the old and the new button, and nothing when the highlight stays put. It relies on
// highlighted_ naming a button that is on the screen.
void Qvpgm::HighlightFunctionButton(int area) {
    if (area == highlighted_) return;
    DrawFunctionButton(false, highlighted_);
    DrawFunctionButton(true, area);
    highlighted_ = area;
}

// Moves the highlight to the first button without drawing, so callers redraw the function window
// afterwards.
void Qvpgm::ResetMenuState() {
    highlighted_ = 4;
}

// Changes the type and the screen only. The caller sets the repeat key and, when the new type is
// HVN-1, starts the card.
void Qvpgm::ToggleProgrammerType() {
    type_ = type_ == ProgrammerType::Hvn1 ? ProgrammerType::PcCom : ProgrammerType::Hvn1;
    ResetMenuState();
    ClearScreenBody();
    DrawFunctionWindow();
}

void Qvpgm::ClearMessageArea() {
    common::HiddenMouse hidden(ui_);
    Rect area = MessageArea();
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
    graphics_.Bar(area.x1, area.y1, area.x2, area.y2);
}

// ---- The loop ----

// A function button's action in the current programmer type.
void Qvpgm::PressButton(int area) {
    HighlightFunctionButton(area);
    const bool hvn1 = type_ == ProgrammerType::Hvn1;
    char letter = (hvn1 ? kHvn1Keys : kComKeys)[static_cast<std::size_t>(area - 4)];
    // Recorded before the command runs, so that the space bar can repeat a command started with
    // the mouse as well as one typed.
    previousKey_ = letter;
    if (area == 8) {
        RunFunctionsMenu();
    } else if (hvn1 && area == 7) {
        RunTestOptionsMenu();
    } else if (hvn1) {
        // Areas 4 to 6 become operations 1 to 3: Program, on area 5, runs operation 2.
        OperationWindow(area - 3);
    } else {
        ComCommand(letter);
    }
}

// The card is measured when it has never been: on the first run with it, or on the first switch to it.
void Qvpgm::StartHvn1() {
    // The constant is stored as two bytes in the block and joined here: high 2 and low 88 give 2 *
    // 256 + 88 = 600. The driver has it before either calibration path runs.
    engine::StoreCalibrationConstant(driver_->Calibration(),
                                     static_cast<std::uint16_t>(block_.Get(field::kCalibrationHigh) << 8 |
                                                                block_.Get(field::kCalibrationLow)));
    if (engine::Calibrated(block_.Get(field::kDelayCalibration)))
        CalibrateHvn1Timing(false);
    else
        OperationWindow(0);
}

// The card that the settings or the launcher asked for is not there, and the COM port serves instead;
// the note stays in the work area below a checksum error of the first read, until the next command.
void Qvpgm::ReportMissingCard(bool belowChecksumError) {
    if (belowChecksumError) {
        NextTextLine();
        NextTextLine();
    } else {
        HomeText();
    }
    Say("Programmer not present ");
}

// A key of the program screen; returns the command it ran ('?' for none, 27 to quit).
char Qvpgm::ProgramScreenKey(platform::KeyCode code) {
    const bool hvn1 = type_ == ProgrammerType::Hvn1;
    char k = text::UpperKey(code);
    // With the repeat option on, a space stands for the last command's letter. Only the letter
    // search at the end sees this; the special keys are tested on the raw code.
    if (k == ' ' && spaceBarRepeat_ == "ON") k = previousKey_;
    // A refused quit becomes 'X', which neither ends the loop nor becomes the repeat key.
    if (code == key::kEscape) return AskSaveOrQuit(true) == 27 ? 27 : 'X';
    if (code == key::kF1) {
        // The search starts at area 1 here, so help also covers the top bar areas.
        helpContext_ = {layout_.Hit(ui_.mousePos, 1), 0, 0};
        ShowContextHelp();
        return '?';
    }
    if (code == key::Function(2) || key::Ascii(code) == key::Control('S')) {
        (void)SaveJedecCommand();
        return '?';
    }
    if (code == key::Alt('M')) {
        ui_.mouse.Reset();
        ui_.ShowMouse();
        return '?';
    }
    if (key::Ascii(code) == key::Control('U')) {
        ServiceScreensCommand();
        return '?';
    }
    const auto& keys = hvn1 ? kHvn1Keys : kComKeys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The index leads back to the button: 'V' is entry 2 and presses area 6. In PC Com mode
        // 'A' is not accepted as a key, and that button is reached with the mouse.
        if (keys[i] == k && (hvn1 || k != 'A')) {
            PressButton(static_cast<int>(i) + 4);
            return k;
        }
    }
    return '?';
}

void Qvpgm::ProgramScreenLoop() {
    DrawMainScreen();
    // Must be noted before type_ is overwritten below, or the message about the missing card would
    // never appear.
    const bool cardMissing = !cardPresent_ && type_ == ProgrammerType::Hvn1;
    // Without a card only PC Com mode is possible. The highlight is reset before the window is
    // drawn, so the first button shows as selected.
    if (!cardPresent_) {
        type_ = ProgrammerType::PcCom;
        ResetMenuState();
    }
    DrawFunctionWindow();
    if (chained_)
        ui_.mouse.SetPosition(block_.Get(field::kMouseX), block_.Get(field::kMouseY));
    else
        ui_.mouse.SetPosition(ui_.CentreX(), ui_.CentreY());
    ui_.ShowMouse();
    if (type_ == ProgrammerType::Hvn1) StartHvn1();
    SetDeviceParameters();
    bool checksumError = false;
    // A JEDEC file is read at once when a launcher started the program or when exactly one
    // argument was given.
    if (chained_ || arguments_.size() == 1) {
        OperationWindow(10);
        (void)ReadJedecFile();
        checksumError = readChecksum_ != checksum_;
        // Differing checksums after the read show window 6, matching ones window 9. The result
        // also decides where the note about a missing card goes.
        OperationWindow(checksumError ? 6 : 9);
        ShowJedecName();
        ShowDeviceName();
    }
    if (cardMissing) ReportMissingCard(checksumError);
    ShowChecksumField();
    // Until a first command has run, the space bar repeats the first button of the current type.
    previousKey_ = type_ == ProgrammerType::Hvn1 ? 'L' : 'T';

    char command = '?';
    // The loop ends on a confirmed quit, or as soon as a command sets the block's next operation
    // to something other than Program. One event may carry several conditions, so they are tested
    // one after another and not as alternatives.
    do {
        command = '?';
        auto event = common::WaitInput(ui_);
        if (event.condition & platform::mouse_event::kMove) RunMenuBar();
        if (event.condition & platform::mouse_event::kLeftPress) {
            (void)common::ButtonPending(ui_, platform::MouseButton::Left);
            int area = layout_.Hit(ui_.mousePos, 4);
            if (area >= 4 && area <= 8) {
                // The first click on a button only highlights it; a click on the button already
                // highlighted runs it.
                if (area != highlighted_)
                    HighlightFunctionButton(area);
                else
                    PressButton(area), command = previousKey_;
            } else if (area == 9 && cardPresent_) {
                // Reached only with a card present, so StartHvn1 can count on the driver.
                // Switching to PC Com needs no more than the new repeat key.
                ToggleProgrammerType();
                previousKey_ = type_ == ProgrammerType::Hvn1 ? 'L' : 'T';
                if (type_ == ProgrammerType::Hvn1) {
                    StartHvn1();
                    SetDeviceParameters();
                }
            }
        }
        if (event.condition & platform::mouse_event::kRightPress)
            (void)common::ButtonPending(ui_, platform::MouseButton::Right);
        if (event.keyWaiting) {
            command = ProgramScreenKey(common::ReadKey(ui_));
            // '?', 27 and 'X' are results, not commands, and must not replace the letter that the
            // space bar repeats.
            if (command != '?' && command != 27 && command != 'X') previousKey_ = command;
        }
    } while (command != 27 && block_.Get(field::kNextOperation) == kProgramOperation);
    // When the loop ended because another operation was chosen, that choice stays in the block.
    if (command == 27) block_.SetNextOperation(common::Operation::Quit);
}

// Returns 27 when the caller may go on and 'X' or 'Q' when the user backed out. Unsaved changes
// bring up the save question whatever askQuit says; with nothing to save and no quit question
// wanted, it agrees without a popup.
char Qvpgm::AskSaveOrQuit(bool askQuit) {
    int mode = modified_ ? 1 : askQuit ? 2 : 0;
    if (mode == 0) return 27;
    common::Popup popup(ui_);
    auto lines = mode == 1 ? common::YesNoCancelLines() : common::YesNoLines();
    popup.PlaceAtMouse(14, static_cast<int>(lines.size()));
    popup.Open(mode == 1 ? "Save File?" : "Quit to DOS?", lines, true);
    char answer = 0;
    // Keeps apart the two answers that both allow leaving in the save question: 1 is "Yes, save",
    // 2 is "No, discard".
    int line = 0;
    while (answer == 0) {
        auto event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            char k = text::UpperKey(common::ReadKey(ui_));
            // "No" allows leaving when the question was about saving, but stays when it was about
            // quitting. Other keys leave answer at 0, and the popup waits on.
            if (k == 'Y')
                answer = 'Y', line = 1;
            else if (k == 'N')
                answer = mode == 1 ? 'Y' : 'X', line = 2;
            else if (k == 27 || k == 'C')
                answer = 'X';
            // An event that brought a key is finished here; its mouse conditions are not looked
            // at.
            continue;
        }
        if (event.condition & platform::mouse_event::kMove) {
            // Moving the pointer up into the top rows dismisses the popup as a refusal.
            if (ui_.mousePos.y <= 10)
                answer = 'Q';
            else
                popup.Track();
        }
        if (event.condition & platform::mouse_event::kLeftPress) {
            (void)common::ButtonPending(ui_, platform::MouseButton::Left);
            // Anything but the first two lines, "Cancel" included, counts as a refusal.
            line = popup.Find();
            if (line == 1)
                answer = 'Y';
            else if (line == 2)
                answer = mode == 1 ? 'Y' : 'X';
            else
                answer = 'X';
        }
        // Tested last, so a right press overrides an answer given by the same event.
        if (event.condition & platform::mouse_event::kRightPress) {
            (void)common::ButtonPending(ui_, platform::MouseButton::Right);
            answer = 'X';
        }
    }
    // The popup is closed before a save starts, so the save does not run with the question still
    // on the screen.
    popup.Close();
    if (answer != 'Y') return answer;
    // "Yes" quits only when the save succeeded; a failed save keeps the program and its data.
    if (mode == 1 && line == 1 && !SaveJedecCommand()) return 'X';
    return 27;
}

// Exit code 2 means that the file system could not be opened; the other codes come from Run.
int RunQvpgm(const std::vector<std::string>& arguments) {
    auto machine = platform::Machine::Start({.title = "ORVEX QVPGM", .quitKey = key::kEscape});
    auto files = platform::FileSystem::Open();
    if (!files) {
        std::cerr << files.error().message << '\n';
        return machine->Finish(2);
    }
    // Declared after machine and files, so it is destroyed before them and its use of both stays
    // valid to the end.
    Qvpgm program(*machine, *files, arguments);
    return program.Run();
}

}  // namespace orvex::programmer
