/*
 * Runs the documenter from start to exit: the settings, the event loop, and the commands behind
 * the menus, screen items and dialogs. Start fills the settings block from the launching program
 * or from defaults and QVDOC.SAV, then opens the graphics and reads the print selection. MainLoop
 * loads the design and waves and passes input on until Quit sets a next operation; Shutdown then
 * hands the block back or writes QVDOC.SAV. Dialogs change the block first and the screen is then
 * redrawn from a new View, so the two agree. selectionChanged_ decides whether leaving or
 * replacing the selection asks for a save.
 */
#include "documenter/screens/qvdoc.h"
#include "documenter/screens/qvdoc_program.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

#include "common/block/operation_link.h"
#include "common/files/system_dir.h"
#include "common/graphics/boxes.h"
#include "common/graphics/dos_shell.h"
#include "common/graphics/file_selector.h"
#include "common/graphics/input_field.h"
#include "common/graphics/menus.h"
#include "common/graphics/popup.h"
#include "common/graphics/startup.h"
#include "common/graphics/system_info.h"
#include "documenter/design/design_reader.h"
#include "documenter/design/hand_over.h"
#include "documenter/screens/architecture.h"
#include "documenter/screens/doc_help.h"
#include "documenter/screens/doc_screen.h"
#include "documenter/screens/doc_ui.h"
#include "documenter/screens/layout.h"
#include "documenter/screens/print_run.h"
#include "documenter/screens/wave_view.h"
#include "documenter/settings/settings.h"
#include "documenter/waves/wave_pages.h"
#include "platform/core/shared_state.h"
#include "platform/files/file_system.h"
#include "platform/graphics/graphics.h"
#include "platform/host/machine.h"

namespace orvex::documenter {

// Cuts at the first dot and keeps it: "ABC.DSN" with "CFG" gives "ABC.CFG". A name without a dot
// is dropped altogether and noDotPrefix stands in its place, so a caller that wants the name kept
// passes it with a dot, "ABC.", while an empty prefix gives the extension alone.
std::string NameWithExtension(std::string_view name, std::string_view ext, std::string_view noDotPrefix) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return std::string(noDotPrefix) + std::string(ext);
    return std::string(name.substr(0, dot + 1)) + std::string(ext);
}

namespace {

namespace field = common::field;
namespace key = platform::key;
namespace mouse_event = platform::mouse_event;
using common::Operation;
using platform::FillPattern;
using platform::HorizontalJustify;
using platform::Rect;
using platform::VerticalJustify;

// Extended key codes: the scan code is in the high byte and the character byte is zero, so they
// cannot collide with typed characters.
constexpr platform::KeyCode kAltZ = 0x2C00;
constexpr platform::KeyCode kAltM = 0x3200;
constexpr platform::KeyCode kAltEquals = 0x8300;
constexpr const char* kSettingsName = "QVDOC.SAV";
constexpr const char* kDefaultDesign = "ANEW5312.DSN";
constexpr const char* kDefaultPrt = "ANEW5312.PRT";

// The index is the printer type number used by PrinterTypeDialog and the print run. The strings
// themselves are stored in the block and in QVDOC.SAV, so changing one changes what saved settings
// mean.
constexpr std::array<const char*, 6> kPrinterNames{"Filename",    "IBM",         "Epson",
                                                   "HPLaser Lpt", "HPLaser Ser", "PostScript"};
// Names by format choice when printing to a file; entry 0 stands for no format.
constexpr std::array<const char*, 5> kFormatNames{"", "IBM", "Epson", "HPLaser", "PostScript"};
// From format choice to printer type. Choice 4, PostScript, is type 5: type 4, the serial
// LaserJet, is passed over because in a file both LaserJet types write the same.
constexpr std::array<int, 5> kFormatType{0, 1, 2, 3, 5};
constexpr std::array<const char*, 8> kBaudRates{"110", "150", "300", "600", "1200", "2400", "4800", "9600"};

}  // namespace

int Qvdoc::Run() {
    if (!Start()) return machine_.Finish(failed_ ? 1 : 2);
    MainLoop();
    // A DOS shell that cannot bring the graphics back sets failed_ inside the loop and has closed
    // the graphics already. Shutdown is skipped then, so neither the settings file nor the block
    // of the launcher is written.
    if (failed_) return machine_.Finish(1);
    Shutdown();
    return machine_.Finish(0);
}

// QVDOC.SAV into the block; false when the file is there but its markers are wrong.
bool Qvdoc::ReadSettings(bool& found) {
    found = false;
    const std::string name = common::SystemFileName(block_.Get(field::kSystemDir), kSettingsName);
    // No settings file is not an error: the block keeps its defaults, and found stays false so
    // that the graphics start knows the mode did not come from a file.
    if (!files_.FileExists(name)) return true;
    found = true;
    const auto bytes = files_.ReadBytes(name);
    const std::optional<DocSettings> settings = bytes ? ParseDocSettings(*bytes) : std::nullopt;
    if (!settings) return false;
    block_.Set(field::kColourCount, settings->maxColour);
    block_.Set(field::kWorkingDir, settings->workingDir);
    block_.Set(field::kOwnMouseCursor, settings->ownMouseCursor ? 1 : 0);
    block_.Set(field::kPrinter, settings->printer);
    block_.Set(field::kGraphicsMode, settings->graphicsMode);
    // The block numbers the port fields from 1, the settings array from 0: port, baud rate, data
    // size, stop bits and parity in this order, as in PrinterSetupDialog.
    for (std::size_t i = 0; i < 5; ++i)
        block_.Set(field::kPrinterPort[i + 1], settings->port[i]);
    block_.Set(field::kPrintToFile, settings->printToFile ? 1 : 0);
    // This setting lives in a member and not in the block. A chained start does not come through
    // here, so there it keeps its initial value.
    comHandshake_ = settings->comReadyHandshake;
    return true;
}

bool Qvdoc::Start() {
    link_ = common::OperationLink::FromArguments(arguments_, !machine_.IsFirstProgram());
    common::CommonBlock launcher;
    // Both must hold: a link named in the arguments and a block that could be received. If the
    // block does not arrive, the program starts as if it stood alone.
    chained_ = link_.chained() && link_.Receive(machine_.arena(), launcher);
    bool settingsFound = false;
    if (chained_) {
        block_ = launcher;
        (void)files_.ChangeDirectory(block_.Get(field::kWorkingDir));
    } else {
        // A stand-alone start: the defaults, then QVDOC.SAV from the system directory.
        block_.Set(field::kPrinterPort[1], "LPT1");
        for (std::size_t i = 2; i <= 5; ++i)
            block_.Set(field::kPrinterPort[i], "-");
        block_.Set(field::kPrinter, "Epson");
        block_.Set(field::kColourCount, 15);
        // The directories must be in the block before ReadSettings, which builds the path of
        // QVDOC.SAV from the system directory. A working directory in that file then replaces the
        // one found here.
        if (const auto dirs = common::FindSuiteDirectories(files_)) {
            block_.Set(field::kWorkingDir, dirs->working);
            block_.Set(field::kStartDir, dirs->start);
            block_.Set(field::kSystemDir, dirs->system);
        }
        if (!ReadSettings(settingsFound)) {
            machine_.SayOnExit("Error reading the QVDOC.SAV file. Please re-initialize software.");
            (void)files_.ChangeDirectory(block_.Get(field::kStartDir));
            failed_ = true;
            return false;
        }
        // The saved working directory may be gone. The start directory then takes its place in the
        // block as well, so that the block names the directory the program is really in.
        if (!files_.ChangeDirectory(block_.Get(field::kWorkingDir))) {
            block_.Set(field::kWorkingDir, block_.Get(field::kStartDir));
            (void)files_.ChangeDirectory(block_.Get(field::kStartDir));
        }
        block_.Set(field::kDesignName, kDefaultDesign);
        block_.Set(field::kDeviceName, "VX5312");
        block_.Set(field::kDeviceNumber, 1);
        // MainLoop runs only while the next operation is Document, so a stand-alone start has to
        // set it. In a chained start it comes with the block of the launcher.
        block_.SetNextOperation(Operation::Document);
    }
    block_.SetCurrentOperation(Operation::Document);
    // The design name is settled by now in both kinds of start. For ANEW5312.DSN this gives
    // ANEW5312.CFG, and the next line ANEW5312.PN1.
    cfgName_ = NameWithExtension(DesignName(), "CFG", DesignName() + ".");
    printFileName_ = NameWithExtension(DesignName(), "PN1", "");

    // Copied before the graphics start, because the hook below puts this value back into the
    // block; reading the block again at that point could give a changed mode.
    const int savedMode = block_.Get(field::kGraphicsMode);
    common::GraphicsStartup startup{chained_,
                                    [&] {
                                        block_.Set(field::kGraphicsMode, savedMode);
                                        return settingsFound;
                                    },
                                    {{"Do you want color? [Y] > ", true, 2,
                                      [](common::CommonBlock& block, bool yes) {
                                          if (!yes) block.Set(field::kColourCount, 1);
                                      }}},
                                    "QVDOC"};
    common::GraphicsSetup setup;
    // Taken while the screen is still in text mode; RunDosShell passes it on for the time the
    // shell is shown.
    savedText_ = machine_.screen().SaveMode();
    // The graphics are closed before the messages are queued, and nothing after this point may
    // run: menus_, screen_ and the file requests do not exist yet.
    if (auto failure = common::StartGraphics(ui_, machine_.screen(), block_, startup, setup)) {
        graphics_.Close();
        for (const auto& line : failure->lines)
            machine_.SayOnExit(line);
        failed_ = true;
        return false;
    }
    // The palette has to follow StartGraphics, because answering no to the colour question sets
    // the colour count to 1, and the palette is built from that count.
    ui_.palette = common::UiPalette(DocPaletteScheme(), block_.Get(field::kColourCount));
    graphics_.SetBkColor(ui_.Colour(common::Role::Background));
    menus_.emplace(ui_, DocMenuBar(chained_));
    screen_.emplace(ui_);
    dsnRequest_ = common::InitFileRequest(ui_, "*.DS*");
    cfgRequest_ = common::InitFileRequest(ui_, "*.CF*");
    prtRequest_ = common::InitFileRequest(ui_, "*.PR*");
    prtName_ = NameWithExtension(DesignName(), "PRT", DesignName() + ".");
    // A missing PRT file for the design is no failure: ReadPrt changes prtName_ to the default and
    // starts with an empty selection.
    ReadPrt(prtName_);
    selectionChanged_ = false;
    return true;
}

void Qvdoc::Shutdown() {
    // The position must be read before the mouse is reset. It goes into the block, and a chained
    // program such as this one puts the cursor back there in MainLoop.
    common::RefreshMousePosition(ui_);
    block_.Set(field::kMouseX, ui_.mousePos.x);
    block_.Set(field::kMouseY, ui_.mousePos.y);
    ui_.mouse.Reset();
    graphics_.Close();
    // In a chained run the settings travel in the block, so QVDOC.SAV is not written and the
    // directory is left as it is.
    if (chained_) {
        (void)link_.HandBack(machine_.arena(), block_);
        return;
    }
    DocSettings settings;
    settings.maxColour = block_.Get(field::kColourCount);
    settings.workingDir = block_.Get(field::kWorkingDir);
    settings.ownMouseCursor = block_.Get(field::kOwnMouseCursor) != 0;
    settings.printer = block_.Get(field::kPrinter);
    settings.graphicsMode = block_.Get(field::kGraphicsMode);
    for (std::size_t i = 0; i < 5; ++i)
        settings.port[i] = block_.Get(field::kPrinterPort[i + 1]);
    settings.printToFile = PrintToFile();
    settings.comReadyHandshake = comHandshake_;
    const std::string name = common::SystemFileName(block_.Get(field::kSystemDir), kSettingsName);
    // A failed write is reported on exit but does not change the exit status; Run still finishes
    // with 0.
    if (!files_.Replace(name, FormatDocSettings(settings))) machine_.SayOnExit("Error writing file " + name);
    (void)files_.ChangeDirectory(block_.Get(field::kStartDir));
}

// The design from the working directory, a template from the system directory; empty when neither
// has it.
std::string Qvdoc::DesignPath() {
    std::string name = DesignName();
    if (files_.FileExists(name)) return name;
    const std::string path = common::FindSuiteFile(files_, block_.Get(field::kSystemDir), name);
    return files_.FileExists(path) ? path : std::string();
}

void Qvdoc::LoadDesign() {
    const std::string name = DesignName();
    const std::string path = DesignPath();
    // Read before HandBack is given the block, so the parser and the fallback below use the same
    // number, the one in force before this design.
    const int deviceNumber = block_.Get(field::kDeviceNumber);
    std::optional<std::string> bytes;
    if (!path.empty())
        if (auto read = files_.ReadBytes(path)) bytes = std::move(*read);
    designRead_ = bytes.has_value();
    // Without a readable file the parser gets an empty source. That still replaces the old model,
    // so nothing of the previous design stays on the screen.
    ReadResult result = ReadDesignSource(bytes ? *bytes : std::string(), deviceNumber);
    model_ = std::move(result.model);
    // Only a design that was read goes back into the block; a missing file leaves the block as it
    // was.
    if (designRead_) HandBack(model_, block_);
    // A source that does not tell its device falls back to the device number of the block, and
    // number 0, which stands for none, to device 1.
    if (!model_.deviceKnown) model_.device = DefaultSetup(deviceNumber == 0 ? 1 : deviceNumber);
    if (model_.deviceName.empty()) model_.deviceName = block_.Get(field::kDeviceName);
    if (model_.device.group == 5 || !model_.device.IsVx()) model_.globalMode = 1;
    // The layout depends on the device, so this must come after the fallback above; otherwise
    // drawing and hit tests would use the boxes of another device.
    ComputePages();
    loadMessages_.clear();
    // Messages are only collected here, because the "Reading" box is still open during the load.
    // ShowLoadMessages shows them after the redraw.
    for (const auto& error : {result.error, result.truthTableError}) {
        if (!error || !designRead_) continue;
        Lines lines;
        std::string text = error->message;
        // Splits the message at its line feeds: "A\nB" gives the line "A" here, and the rest, "B",
        // is added after the loop.
        for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
            lines.push_back(text.substr(0, at));
        lines.push_back(text);
        loadMessages_.push_back(std::move(lines));
    }
    // Each load sets the print file name back to that of the design, so a name typed in
    // PrintFileDialog lasts until the next load.
    printFileName_ = NameWithExtension(name, "PN1", "");
}

void Qvdoc::ShowLoadMessages() {
    for (const Lines& lines : loadMessages_)
        ShowLines(lines);
    loadMessages_.clear();
}

void Qvdoc::LoadWaves() {
    ReadVectorFile(files_, cfgName_, waves_);
}

// Must run again whenever model_.device changes, since clicks are tested against these boxes as
// well.
void Qvdoc::ComputePages() {
    layout_ = ComputeLayout(model_.device, graphics_.MaxX(), graphics_.MaxY());
}

ArchitectureDrawer Qvdoc::Drawer() {
    const ArchColours colours{.ink = ui_.palette.Slot(slot::kInk),
                              .paper = ui_.palette.Slot(slot::kBackground),
                              .highlight = ui_.palette.Slot(slot::kHighlight),
                              .name = ui_.palette.Slot(slot::kWaveName)};
    return ArchitectureDrawer(graphics_, model_, layout_, colours);
}

std::string Qvdoc::PrinterText() const {
    // When printing to a file, format choice 2 and the default design give "Epson, ANEW5312.PN1";
    // otherwise the text is the printer and its port, such as "Epson, LPT1". The clamp keeps the
    // index within the five names.
    const PrintState state =
        DerivePrintState(block_.Get(field::kPrinter), block_.Get(field::kPrinterPort[2]));
    if (PrintToFile())
        return std::string(kFormatNames[static_cast<std::size_t>(std::clamp(state.formatChoice, 0, 4))]) +
               ", " + printFileName_;
    return block_.Get(field::kPrinter) + ", " + block_.Get(field::kPrinterPort[1]);
}

DocView Qvdoc::View() {
    // Built anew on each call, including the two file tests, so a file made or deleted since the
    // last drawing shows correctly. Keep one View for a whole action, as ItemAction does, when its
    // steps must agree.
    DocView view;
    view.hasGlobalCells = model_.device.IsVx();
    view.packageView = layout_.packageView;
    view.deviceNumber = model_.device.deviceNumber;
    view.designName = DesignName();
    view.cfgName = cfgName_;
    view.designExists = !DesignPath().empty();
    view.cfgExists = files_.FileExists(cfgName_);
    view.printerText = PrinterText();
    return view;
}

void Qvdoc::DrawStatusBar() {
    auto& g = graphics_;
    common::HiddenMouse hidden(ui_);
    const int maxX = g.MaxX(), maxY = g.MaxY();
    g.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBarFill));
    g.Bar(0, maxY - 11, maxX, maxY);
    g.SetColor(ui_.palette.Slot(slot::kBarText));
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    g.OutTextXY(maxX / 2, maxY - 9, std::string("KRB ORVEX ") + '\x13');
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.OutTextXY(8, maxY - 9, prtName_);
    g.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kPopupPanel));
    g.Bar(maxX - 112, maxY - 10, maxX - 1, maxY - 1);
    g.SetColor(ui_.palette.Slot(slot::kPopupText));
    g.SetTextJustify(HorizontalJustify::Right, VerticalJustify::Top);
    // The text ends at maxX - 8 and the panel starts at maxX - 112, which leaves 104 pixels: 13
    // characters of 8 pixels.
    g.OutTextXY(maxX - 8, maxY - 9, model_.deviceName.substr(0, 13));
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
}

void Qvdoc::DrawZoomMark() {
    common::HiddenMouse hidden(ui_);
    // Switched off, the letter is written again in the colour of the bar, which wipes it out
    // without redrawing the menu bar.
    graphics_.SetColor(ui_.palette.Slot(zoom_ ? slot::kHighlight : slot::kBarFill));
    graphics_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    graphics_.OutTextXY(4, 2, "z");
}

void Qvdoc::DrawMainScreen() {
    auto& g = graphics_;
    common::HiddenMouse hidden(ui_);
    // The full viewport is set first because ClearViewport clears only the current one, and an
    // earlier drawing may have left a smaller one. The document items are not drawn here;
    // RedrawDocument adds them.
    g.SetViewport({0, 0, g.MaxX(), g.MaxY()}, true);
    g.SetBkColor(ui_.Colour(common::Role::Background));
    g.ClearViewport();
    g.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBarFill));
    g.Bar(0, 0, g.MaxX(), 11);
    menus_->DrawMenuBar();
    DrawStatusBar();
    if (zoom_) DrawZoomMark();
}

void Qvdoc::RedrawDocument() {
    DrawMainScreen();
    screen_->Draw(selections_, View(), false);
}

void Qvdoc::MainLoop() {
    // Drawn once before the load, so that the screen stands behind the "Reading" box, and again
    // after it, because the device, the file marks and the printer text can change with the
    // design.
    DrawMainScreen();
    screen_->Draw(selections_, View(), false);
    if (chained_)
        ui_.mouse.SetPosition(block_.Get(field::kMouseX), block_.Get(field::kMouseY));
    else
        ui_.mouse.SetPosition(ui_.CentreX(), ui_.CentreY());
    {
        const Lines reading{"Reading " + DesignName() + " from disk ... "};
        common::TextBox box =
            common::ShowTextBox(ui_, reading, ui_.CentreX(), graphics_.MaxY() - 50, common::BoxSlot::Popup);
        LoadDesign();
        LoadWaves();
        common::CloseTextBox(ui_, box);
    }
    RedrawDocument();
    ShowLoadMessages();
    ui_.ShowMouse();
    // Quit sets both conditions. A block received with another next operation ends the loop before
    // the first event.
    while (!quit_ && block_.NextOperation() == Operation::Document) {
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            OnKey(ui_.keyboard.ReadCode());
        } else if (event.condition == mouse_event::kLeftPress) {
            OnLeftClick();
        } else if (event.condition == mouse_event::kMove) {
            OnMove();
        }
    }
}

void Qvdoc::OnKey(platform::KeyCode code) {
    if (code == key::kEscape) {
        // Quit is called only on GoOn. On a failed save or a cancelled question the program stays
        // in the loop.
        if (AskSaveOrQuit(true) == Answer::GoOn) Quit(Operation::Quit);
        return;
    }
    if (code == key::kF1) {
        // The help of the item under the mouse, 10 pixels below it; the introduction elsewhere.
        common::RefreshMousePosition(ui_);
        const int i = screen_->ItemAt(ui_.mousePos.x, ui_.mousePos.y, View());
        if (i == 0) {
            ShowHelp(IntroductionHelp(), MenuHelpTop(kUtilitiesMenu));
        } else if (const HelpLines lines = ItemHelp(i); !lines.empty()) {
            ShowHelp(lines, i == item::kOptions ? ui_.CentreY() - 30 : screen_->ItemRect(i).y2 + 10);
        }
        return;
    }
    if (code == kAltZ) {
        zoom_ = !zoom_;
        DrawZoomMark();
        return;
    }
    if (code == kAltM) {
        ResetMouse();
        return;
    }
    if (code == kAltEquals) {
        // The text and the waves are released; what stays is an empty design of the same device,
        // safe to print and to quit from.
        const DeviceSetup device = model_.device;
        const std::string name = model_.deviceName;
        // The device and its name are put back over the new model, so layout_, computed for this
        // device, still fits and needs no ComputePages.
        model_ = InitDesignModel(device.deviceNumber);
        model_.device = device;
        model_.deviceName = name;
        common::ClearWaves(waves_);
        waves_.waveLast = 0;
        return;
    }
}

void Qvdoc::OnMove() {
    if (ui_.mousePos.y > kMenuBarBottom) return;
    // Resting the mouse on a title is enough to open its menu; a click on the bar comes here too.
    // Menu numbers start at 1, the list of menus at 0.
    for (int m = 1; m <= static_cast<int>(menus_->Layout().menus.size()); ++m) {
        const auto& title = menus_->Layout().menus[static_cast<std::size_t>(m - 1)].title;
        if (ui_.mousePos.x > title.hotLeft && ui_.mousePos.x < title.hotRight) {
            RunMenu(m);
            return;
        }
    }
}

void Qvdoc::OnLeftClick() {
    if (ui_.mousePos.y <= kMenuBarBottom) {
        OnMove();
        return;
    }
    const int i = screen_->ItemAt(ui_.mousePos.x, ui_.mousePos.y, View());
    if (i > 0) ItemAction(i);
}

void Qvdoc::ItemAction(int i) {
    // Taken before the click is applied, so the hit is judged and redrawn against one state of the
    // files and the device.
    const DocView view = View();
    switch (i) {
        case item::kWaveScreen:
            // Set before the selection screen opens, whether or not anything is changed there, so
            // leaving later asks for a save.
            selectionChanged_ = true;
            WaveformSelectScreen();
            return;
        case item::kCellScreen:
            selectionChanged_ = true;
            CellSelectionScreen();
            return;
        case item::kOptions:
            PrintOptionsDialog();
            return;
        case item::kPrint:
            BatchPrint();
            return;
        case item::kPrinterBox:
            PrinterBoxDialog();
            return;
        default:
            break;
    }
    // A click that changes nothing returns false; then nothing is redrawn and no save is asked
    // for.
    if (ApplyItemClick(selections_, i, view)) {
        selectionChanged_ = true;
        screen_->ShowSelections(selections_, view);
    }
}

// Items that never act are written in the disabled colour: Print Screen and File Editor.
void Qvdoc::DimInactiveItems() {
    const int open = menus_->OpenMenuNumber();
    // File item 6 and Utilities item 2 are the numbers for which Dispatch has no action, so the
    // three places must change together. Item 6 is written over itself at row 10 * 6 + 10 = 70.
    const int dimmed = open == kFileMenu ? 6 : open == kUtilitiesMenu ? 2 : 0;
    if (dimmed == 0) return;
    const common::PullDownMenu& menu = menus_->Layout().menus[static_cast<std::size_t>(open - 1)];
    common::HiddenMouse hidden(ui_);
    graphics_.SetColor(ui_.Colour(common::Role::DisabledText));
    graphics_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    graphics_.OutTextXY(menu.textX, 10 * dimmed + 10, menu.items[static_cast<std::size_t>(dimmed - 1)]);
}

// Holds the input until the menu closes: keys other than Esc and F1 are read and dropped here, so
// they do not reach OnKey afterwards.
void Qvdoc::RunMenu(int menu) {
    menus_->OpenMenu(menu);
    DimInactiveItems();
    for (;;) {
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            const platform::KeyCode code = ui_.keyboard.ReadCode();
            if (code == key::kEscape) break;
            if (code == key::kF1) {
                const int open = menus_->OpenMenuNumber();
                ShowHelp(MenuHelp(open, menus_->HotItem()), MenuHelpTop(open));
            }
            continue;
        }
        if (event.condition == mouse_event::kRightPress) break;
        const int before = menus_->OpenMenuNumber();
        // Moving along the bar can open another menu, which is drawn with its items in the normal
        // colour, so the dimming has to be done again.
        if (menus_->Track() != before) DimInactiveItems();
        if (event.condition == mouse_event::kLeftPress) {
            const int open = menus_->OpenMenuNumber(), hot = menus_->HotItem();
            // Hot item 0 means the mouse is on no item. Such a click closes the menu below the
            // bar, but on the bar itself the menu stays open.
            if (hot == 0 && ui_.mousePos.y > kMenuBarBottom) break;
            if (hot == 0) continue;
            // The menu is taken off the screen before the command runs; open and hot were copied
            // above because closing may clear them.
            menus_->CloseMenu();
            menus_->DrawTitleSelected(0);
            Dispatch(open, hot);
            return;
        }
        if (!menus_->OverOpenMenu(ui_.mousePos) && ui_.mousePos.y > kMenuBarBottom) break;
    }
    menus_->CloseMenu();
    menus_->DrawTitleSelected(0);
}

void Qvdoc::Dispatch(int menu, int i) {
    switch (menu) {
        case kFileMenu:
            switch (i) {
                case 1:
                    ReadDesignCommand();
                    return;
                case 2:
                    ReadVectorCommand();
                    return;
                case 3:
                    ReadSelectionCommand();
                    return;
                case 4:
                    SaveSelectionCommand();
                    return;
                case 5:
                    SaveSelectionAsCommand();
                    return;
                case 7:
                    ShowSystemInformation();
                    return;
                case 8:
                    // The menu item takes the same path as the Esc key, with the same save and
                    // quit questions.
                    OnKey(key::kEscape);
                    return;
                default:
                    return;
            }
        case kOperationMenu: {
            constexpr std::array<Operation, 5> kOperations{Operation::Design, Operation::Compile,
                                                           Operation::Simulate, Operation::Document,
                                                           Operation::Program};
            // The other programs can be reached only through the launcher, so a stand-alone run
            // ignores this menu. Item 4 is the documenter itself. The range test protects the
            // index: item 3 gives entry 2, Simulate.
            if (!chained_ || i == 4 || i < 1 || i > 5) return;
            if (AskSaveOrQuit(false) == Answer::GoOn) Quit(kOperations[static_cast<std::size_t>(i - 1)]);
            return;
        }
        case kUtilitiesMenu:
            if (i == 1) ShowHelp(IntroductionHelp(), MenuHelpTop(kUtilitiesMenu));
            if (i == 3) RunDosShell();
            return;
        default:
            return;
    }
}

std::optional<std::string> Qvdoc::SelectFile(const std::string& kind, common::SelectorMode mode,
                                             const std::string& initial) {
    // Each kind of file has its own request, made in Start with its own file pattern. A kind other
    // than DSN or CFG is taken as PRT.
    common::FileRequest& request = kind == "DSN" ? *dsnRequest_ : kind == "CFG" ? *cfgRequest_ : *prtRequest_;
    const common::SelectorProfile profile{.fileKind = kind,
                                          .defaultExtension = kind,
                                          .reservedName = "",
                                          .initialNewName = initial,
                                          .escapeMessage = "",
                                          .splitBackground = false};
    common::SaveSelectorBackground(ui_, request, false);
    const common::SelectorOutcome outcome =
        common::RunFileSelector(ui_, files_, block_, mode, request, profile);
    // The pending clicks of all three buttons are read and dropped after this, so that a click
    // made in the selector does not act on the screen below it.
    common::RestoreSelectorBackground(ui_, request);
    (void)common::ButtonPending(ui_, platform::MouseButton::Left);
    (void)common::ButtonPending(ui_, platform::MouseButton::Right);
    (void)common::ButtonPending(ui_, platform::MouseButton::Middle);
    // A cancelled selector and an empty name look the same to the callers, which then leave names
    // and data unchanged.
    if (outcome.result == 0 || outcome.name.empty()) return std::nullopt;
    return outcome.name;
}

void Qvdoc::ReloadDesign() {
    // Both are copied before LoadDesign replaces the model; the comparisons below need the old
    // device.
    const int oldDevice = model_.device.deviceNumber;
    const bool oldGlobal = model_.device.IsVx();
    {
        const Lines reading{"Reading " + DesignName() + " from disk ... "};
        common::TextBox box =
            common::ShowTextBox(ui_, reading, ui_.CentreX(), graphics_.MaxY() - 50, common::BoxSlot::Popup);
        LoadDesign();
        LoadWaves();
        common::CloseTextBox(ui_, box);
    }
    // The cells chosen belong to a device: another device starts with none.
    if (model_.device.deviceNumber != oldDevice) selections_.cellFlags.fill(false);
    // The single item is dropped only when the design changes between VX and other devices,
    // because global cells are offered for VX alone.
    if (model_.device.IsVx() != oldGlobal) selections_.singleItem = 0;
    RedrawDocument();
    ShowLoadMessages();
}

void Qvdoc::ReadDesignCommand() {
    const auto name = SelectFile("DSN", common::SelectorMode::Read, DesignName());
    if (!name) return;
    // Both names must be set before ReloadDesign, which reads the design name from the block and
    // the vector file from cfgName_.
    block_.Set(field::kDesignName, *name);
    cfgName_ = NameWithExtension(*name, "CFG", *name + ".");
    ReloadDesign();
}

void Qvdoc::ReadVectorCommand() {
    const auto name = SelectFile("CFG", common::SelectorMode::Read, cfgName_);
    if (!name) return;
    cfgName_ = *name;
    const std::string base = name->substr(0, name->find('.'));
    const std::string designBase = DesignName().substr(0, DesignName().find('.'));
    // A vector file belongs to the design of the same base name. With XYZ.DSN loaded, choosing
    // ABC.CFG sets ABC.DSN and loads both; with ABC.DSN loaded, only the waves are read again and
    // the selection stays.
    if (base != designBase) {
        block_.Set(field::kDesignName, base + ".DSN");
        ReloadDesign();
        return;
    }
    const Lines reading{"Reading " + cfgName_ + " from disk ... "};
    common::TextBox box =
        common::ShowTextBox(ui_, reading, ui_.CentreX(), graphics_.MaxY() - 50, common::BoxSlot::Popup);
    LoadWaves();
    common::CloseTextBox(ui_, box);
    screen_->DrawFileNames(View(), true);
}

void Qvdoc::ReadPrt(const std::string& name) {
    // Cleared first, so that pages chosen with the previous selection do not stay when the new
    // file is missing.
    pages_.Clear();
    std::optional<std::string> bytes;
    if (files_.FileExists(name))
        if (auto read = files_.ReadBytes(name)) bytes = std::move(*read);
    if (!bytes) {
        prtName_ = kDefaultPrt;
        selections_ = PrintSelections{};
        return;
    }
    prtName_ = name;
    selections_ = ParsePrtFile(*bytes);
    // The page flags exist twice: selections_ holds them as in the file, pages_ holds the ones
    // being edited. They are copied here on reading and back again just before a save.
    pages_.Load(selections_.pageFlags);
}

void Qvdoc::ShowPrtName() {
    common::HiddenMouse hidden(ui_);
    const int maxY = graphics_.MaxY();
    graphics_.SetFillStyle(FillPattern::Solid, ui_.palette.Slot(slot::kBarFill));
    graphics_.Bar(0, maxY - 11, 100, maxY);
    graphics_.SetColor(ui_.palette.Slot(slot::kBarText));
    graphics_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    // Twelve characters hold a full DOS name: eight, the dot and three.
    graphics_.OutTextXY(8, maxY - 9, prtName_.substr(0, 12));
}

void Qvdoc::ReadSelectionCommand() {
    // Asked before the selector opens, because reading a file replaces the current selection.
    // Without changes there is no question.
    if (AskSaveOrQuit(false) == Answer::Stay) return;
    const auto name = SelectFile("PRT", common::SelectorMode::Read, prtName_);
    if (!name) return;
    ReadPrt(*name);
    // ReadPrt may have fallen back to the default name; the chosen name is put back, so a later
    // save goes to the file the user asked for.
    prtName_ = *name;
    selectionChanged_ = false;
    RedrawDocument();
    ShowPrtName();
}

void Qvdoc::SaveSelectionCommand() {
    const Lines saving{"Saving " + prtName_ + " to disk ... "};
    common::TextBox box =
        common::ShowTextBox(ui_, saving, ui_.CentreX(), graphics_.MaxY() - 50, common::BoxSlot::Popup);
    // The pages being edited must be copied first, or the file would get the flags from the last
    // read or save.
    selections_.pageFlags = pages_.Flags();
    const std::optional<std::string> failure = SavePrtFile(files_, prtName_, selections_);
    common::CloseTextBox(ui_, box);
    if (failure) {
        // The change mark is left set on failure, so leaving the program still asks for a save.
        ShowLines({*failure});
        return;
    }
    selectionChanged_ = false;
}

void Qvdoc::SaveSelectionAsCommand() {
    const auto name = SelectFile("PRT", common::SelectorMode::SaveAs, prtName_);
    if (!name) return;
    // SaveSelectionCommand writes to prtName_, so the new name must be in place before the call.
    prtName_ = *name;
    SaveSelectionCommand();
    ShowPrtName();
}

// A panel 20 pixels right of and below the File menu's corner, 300 pixels wide; a working directory
// longer than 21 characters has a line of its own, cut to what the panel holds.
// 20 pixels right of and below the File menu's corner; a working directory longer than 21 characters
// stands on a line of its own.
void Qvdoc::ShowSystemInformation() {
    // The lock is held only for this statement, so it is released before the panel is drawn.
    const long free = common::FreeProgramMemory(machine_.session().Lock()->arenaUsed);
    common::ShowSystemInformation(
        ui_, {.corner = {50, 32},
              .directory = block_.Get(field::kWorkingDir),
              .longDirectory = common::LongDirectory::OwnLine,
              .lines = {"Source File : " + DesignName(), "Vector File : " + cfgName_,
                        "Free Memory : " + common::MemAvailText(free, 0) + " bytes", "EMS Usage   : None"},
              .bottom = 66,
              .shadow = true,
              .titleColour = ui_.Colour(common::Role::AccentFill),
              .slot = common::BoxSlot::SaveUnder,
              .menuBarEnds = false});
}

void Qvdoc::ShowHelp(const Lines& lines, int top) {
    common::TextBox box = common::ShowTextBox(ui_, lines, ui_.CentreX(), top, common::BoxSlot::SaveUnder);
    (void)common::WaitClickOrKey(ui_, false);
    common::CloseTextBox(ui_, box);
}

// Stays until a click or a key, with a beep; TimedMessage closes by itself, and ShowHelp waits
// without a beep.
void Qvdoc::ShowLines(const Lines& lines) {
    common::TextBox box =
        common::ShowTextBox(ui_, lines, ui_.CentreX(), ui_.CentreY() - 24, common::BoxSlot::SaveUnder);
    ui_.clock.Beep();
    (void)common::WaitClickOrKey(ui_, false);
    common::CloseTextBox(ui_, box);
}

void Qvdoc::TimedMessage(const std::string& text, int milliseconds, int top) {
    const Lines lines{text};
    common::TextBox box = common::ShowTextBox(ui_, lines, ui_.CentreX(), top, common::BoxSlot::Popup);
    ui_.clock.Beep();
    // Input is not read during the delay, so the box cannot be closed early.
    ui_.clock.Delay(milliseconds);
    common::CloseTextBox(ui_, box);
}

void Qvdoc::RunDosShell() {
    const common::DosShellHooks hooks{.runShell = [&] { return machine_.Shell("").DosStatus(); },
                                      .redraw = [&] { RedrawDocument(); },
                                      .protectTemplate = true};
    // A failure means the screen could not be restored after the shell. failed_ gives exit status
    // 1, and Quit is needed as well, since the event loop does not look at failed_.
    if (auto failure = common::DosShellCommand(ui_, machine_.screen(), files_, block_, savedText_, hooks)) {
        graphics_.Close();
        for (const auto& line : failure->lines)
            machine_.SayOnExit(line);
        failed_ = true;
        Quit(Operation::Quit);
    }
}

// The answer is the number of the button from 1, in the order of buttons and letters alike: with
// "YNC", C gives 3. No answer means the pop-up was left without a choice.
std::optional<int> Qvdoc::AskButtons(const std::string& title, Lines buttons, const std::string& letters) {
    // A pop-up's title holds 16 characters; a longer question stands whole in a box above the buttons.
    constexpr std::size_t kTitleRoom = 16;
    // "Overwrite ANEW5312.PN1? (Y/N) > " has 32 characters, so it goes into the box and the pop-up
    // gets an empty title.
    const bool longTitle = title.size() > kTitleRoom;
    common::Popup popup(ui_);
    popup.PlaceAtMouse(16, static_cast<int>(buttons.size()));
    common::TextBox question;
    if (longTitle) {
        const Lines lines{title};
        // The box stands 24 pixels above the buttons but not higher than row 14. With the pop-up
        // at 30, top is 14 and the buttons move down to 38, so that the two do not overlap.
        const int top = std::max(14, popup.Top() - 24);
        question = common::ShowTextBox(ui_, lines,
                                       std::clamp(ui_.mousePos.x + 64, 8 * 20, graphics_.MaxX() - 8 * 20),
                                       top, common::BoxSlot::SaveUnder);
        if (popup.Top() < top + 24) popup.SetGeometry(popup.Left(), top + 24, 16);
    }
    popup.Open(longTitle ? "" : title, std::move(buttons), true);
    const std::optional<int> answer = popup.Choose(letters, kMenuBarBottom);
    // Closed in the reverse order of opening, because each puts back the screen it covered.
    popup.Close();
    common::CloseTextBox(ui_, question);
    return answer;
}

Qvdoc::Answer Qvdoc::AskSaveOrQuit(bool quitting) {
    if (selectionChanged_) {
        const auto answer = AskButtons("Save File?", common::YesNoCancelLines(), "YNC");
        // Leaving the question without an answer counts as Cancel, so a stray Esc loses nothing.
        if (!answer || *answer == 3) return Answer::Stay;
        // The change mark stays set after No; the caller clears it if it goes on to replace the
        // selection, and on cancelling a selector the question comes again later.
        if (*answer == 2) return Answer::GoOn;
        selections_.pageFlags = pages_.Flags();
        if (const auto failure = SavePrtFile(files_, prtName_, selections_)) {
            // The selection stays changed and the program stays, so that nothing is lost.
            ShowLines({*failure});
            return Answer::Stay;
        }
        // A saved selection goes on at once, without the second question about quitting.
        selectionChanged_ = false;
        return Answer::GoOn;
    }
    if (!quitting) return Answer::GoOn;
    // An empty answer does not equal 1, so Esc means staying, like No.
    return AskButtons("Quit to DOS?", common::YesNoLines(), "YN") == 1 ? Answer::GoOn : Answer::Stay;
}

// A list that stays open: a click on a line gives it; Esc, a right click, a click outside or the menu
// bar closes it.
std::optional<int> Qvdoc::ListDialog(const std::string& title, const Lines& lines, int current, int width) {
    // The current line gets the marker and the others a blank, which keeps the texts aligned.
    // current counts from 1, so 0 marks none.
    Lines shown;
    for (std::size_t i = 0; i < lines.size(); ++i)
        shown.push_back((static_cast<int>(i) + 1 == current ? "\x10" : " ") + lines[i]);
    // The panel is at least as wide as its longest line and the margins beside it.
    for (const std::string& line : shown)
        width = std::max(width, static_cast<int>(line.size()) + 2);
    // The width is now settled: "COM Rdy Handshake = OFF" has 23 characters, 24 with the marker,
    // and needs 26, more than the 24 its caller asks for.
    common::Popup popup(ui_);
    popup.PlaceAtMouse(width, static_cast<int>(shown.size()));
    popup.Open(title, shown, true);
    // Gives one choice for each call. The callers loop and call again, so the lines show the
    // values just changed.
    const std::optional<int> answer = popup.Choose("", kMenuBarBottom, true);
    popup.Close();
    return answer;
}

void Qvdoc::PrinterBoxDialog() {
    // Read once, because none of the dialogs opened below changes the print-to-file setting.
    const bool toFile = PrintToFile();
    for (;;) {
        const auto chosen =
            ListDialog("Print", toFile ? Lines{"Format", "Filename"} : Lines{"Type", "Set-up"}, 0, 16);
        if (!chosen) break;
        if (*chosen == 1)
            PrinterTypeDialog();
        else if (toFile)
            PrintFileDialog();
        else
            PrinterSetupDialog();
    }
    screen_->DrawPrinterBox(View());
}

void Qvdoc::PrinterTypeDialog() {
    for (;;) {
        const PrintState state = DerivePrintState(block_.Get(field::kPrinter), "");
        std::optional<int> chosen;
        int type = 0;
        if (PrintToFile()) {
            chosen =
                ListDialog("Print Format", {"IBM", "Epson", "HPLaser", "PostScript"}, state.formatChoice, 16);
            if (chosen) type = kFormatType[static_cast<std::size_t>(*chosen)];
        } else {
            chosen = ListDialog("Printer Type", {"IBM", "Epson", "HPLaser Lpt", "HPLaser Ser", "PostScript"},
                                state.printerType, 16);
            if (chosen) type = *chosen;
        }
        if (!chosen) return;
        // Choosing the type already in use changes nothing and opens the list again, so port
        // settings made by hand are kept.
        if (type == state.printerType) continue;
        block_.Set(field::kPrinter, kPrinterNames[static_cast<std::size_t>(type)]);
        // The port settings follow the kind of printer.
        const bool serial = type == 4 || type == 5;
        const bool wasSerial = state.printerType == 4 || state.printerType == 5;
        // Only a change between parallel and serial resets the port: from Epson to IBM, LPT2
        // stays; from Epson to PostScript the settings become COM1, 9600, 8, 1, NONE. Without this
        // a serial printer would keep an LPT port.
        if (serial != wasSerial) {
            const std::array<const char*, 5> values =
                serial ? std::array<const char*, 5>{"COM1", "9600", "8", "1", "NONE"}
                       : std::array<const char*, 5>{"LPT1", "-", "-", "-", "-"};
            for (std::size_t i = 0; i < 5; ++i)
                block_.Set(field::kPrinterPort[i + 1], values[i]);
        }
        screen_->DrawPrinterBox(View());
    }
}

void Qvdoc::PrinterSetupDialog() {
    const int type = PrinterType();
    const bool serial = type == 4 || type == 5;
    for (;;) {
        Lines lines;
        if (serial) {
            const std::array<const char*, 5> labels{
                "Port: ", "Baud: ", "Data Size: ", "Stop Bits: ", "Parity: "};
            for (std::size_t i = 0; i < 5; ++i)
                lines.push_back(labels[i] + block_.Get(field::kPrinterPort[i + 1]));
        } else {
            const std::array<const char*, 3> labels{"Port: ", "Density: ", "Speed: "};
            for (std::size_t i = 0; i < 3; ++i)
                lines.push_back(labels[i] + block_.Get(field::kPrinterPort[i + 1]));
        }
        const auto chosen = ListDialog("Printer Setup", lines, 0, 18);
        if (!chosen) break;
        // Moves to the next value and from the last back to the first: LPT3 has index 2, and (2 +
        // 1) % 3 gives LPT1. A value that is not in the list, such as "-", becomes the first one.
        auto cycle = [&](std::size_t index, std::initializer_list<const char*> values) {
            const std::string now = block_.Get(field::kPrinterPort[index]);
            std::vector<const char*> list(values);
            std::string next = list.front();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (now == list[i]) next = list[(i + 1) % list.size()];
            block_.Set(field::kPrinterPort[index], next);
        };
        if (!serial) {
            // Density and speed are shown for a parallel printer but cannot be changed here.
            if (*chosen == 1) cycle(1, {"LPT1", "LPT2", "LPT3"});
            continue;
        }
        switch (*chosen) {
            case 1:
                cycle(1, {"COM1", "COM2"});
                break;
            case 2:
                // With eight rates, a list is quicker to use than stepping through them one click
                // at a time.
                BaudRateDialog();
                break;
            case 3:
                cycle(3, {"8", "7"});
                break;
            case 4:
                cycle(4, {"2", "1"});
                break;
            default:
                cycle(5, {"NONE", "EVEN", "ODD"});
                break;
        }
    }
    screen_->DrawPrinterBox(View());
}

void Qvdoc::BaudRateDialog() {
    const std::string now = block_.Get(field::kPrinterPort[2]);
    // Stays 0 when the stored rate is not in the table, and then no line is marked; "9600" gives
    // 8.
    int current = 0;
    for (std::size_t i = 0; i < kBaudRates.size(); ++i)
        if (now == kBaudRates[i]) current = static_cast<int>(i) + 1;
    const auto chosen = ListDialog("Baud Rate", Lines(kBaudRates.begin(), kBaudRates.end()), current, 12);
    if (chosen) block_.Set(field::kPrinterPort[2], kBaudRates[static_cast<std::size_t>(*chosen - 1)]);
}

void Qvdoc::PrintFileDialog() {
    common::RefreshMousePosition(ui_);
    int x = ui_.mousePos.x;
    // Keeps the box on the screen: with MaxX 639, a mouse at 400 moves it to 639 - 292 = 347, so
    // its right edge is at 635.
    if (x + 288 > graphics_.MaxX()) x = graphics_.MaxX() - 292;
    // At least 32 puts the top edge at 12 or lower, just under the menu bar, which fills rows 0 to
    // 11.
    const int y2 = std::max(ui_.mousePos.y, 32);
    const Rect rect{x, y2 - 20, x + 288, y2};
    std::string name = printFileName_;
    platform::KeyCode last;
    {
        common::HiddenMouse hidden(ui_);
        graphics_.SetFillStyle(FillPattern::Solid, ui_.Colour(common::Role::PanelFill));
        // The background must be saved before the bar is drawn over it; RestoreUnder puts it back
        // after the editing.
        common::SaveUnder(ui_, rect);
        graphics_.Bar(rect.x1, rect.y1, rect.x2, rect.y2);
        common::DrawDoubleFrame(ui_, rect);
        graphics_.SetColor(ui_.Colour(common::Role::PanelText));
        graphics_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
        graphics_.OutTextXY(rect.x1 + 8, rect.y1 + 7, "Print File: ");
        const int fieldX = rect.x1 + 8 + 12 * ui_.charWidth;
        graphics_.MoveTo(fieldX, rect.y1 + 7);
        last = common::EditTextField(ui_, name, fieldX, 12, ui_.Colour(common::Role::PanelText),
                                     ui_.Colour(common::Role::PanelFill));
    }
    common::RestoreUnder(ui_);
    // Trailing blanks are cut before the empty test, so a field of blanks counts as no name and
    // the old one stays.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (last == key::kEscape || name.empty()) return;
    // "REPORT" becomes "REPORT.PN1" before the file test, so the question about overwriting is
    // about the file that would really be written.
    if (name.find('.') == std::string::npos) name += ".PN1";
    // An existing file needs a clear Yes, and its name is not checked further. A new name is
    // checked on a copy, so the check cannot alter what is stored.
    if (files_.FileExists(name)) {
        if (AskButtons("Overwrite " + name + "? (Y/N) > ", common::YesNoLines(), "YN") != 1) return;
    } else if (std::string full = name; !common::ValidFileName(files_, full)) {
        ui_.clock.Beep();
        TimedMessage("ERROR! Invalid File Name", 500, ui_.CentreY());
        return;
    }
    printFileName_ = name;
}

void Qvdoc::PrintOptionsDialog() {
    for (;;) {
        auto onOff = [](bool on) { return std::string(on ? "ON" : "OFF"); };
        // Built inside the loop, so each pass shows the states after the last choice.
        const Lines lines{"Waveform Zoom = " + onOff(zoom_), "Print to file = " + onOff(PrintToFile()),
                          "COM Rdy Handshake = " + onOff(comHandshake_)};
        const auto chosen = ListDialog("Print Options", lines, 0, 24);
        if (!chosen) break;
        if (*chosen == 1) {
            zoom_ = !zoom_;
            DrawZoomMark();
        } else if (*chosen == 2) {
            block_.Set(field::kPrintToFile, PrintToFile() ? 0 : 1);
            // The printer box shows either the print file or the port, so it must follow this
            // switch at once.
            screen_->DrawPrinterBox(View());
        } else {
            comHandshake_ = !comHandshake_;
        }
    }
}

// The mouse driver reset, then set up again as at the start: the event handler, the suite's cursor when
// asked for, the ranges of the screen, the cursor shown.
void Qvdoc::ResetMouse() {
    ui_.mouse.Reset();
    ui_.mouse.SetHandler(mouse_event::kAll);
    if (block_.Get(field::kOwnMouseCursor) != 0) common::UseOwnMouseCursor(ui_);
    ui_.mouse.SetXRange(0, graphics_.MaxX());
    ui_.mouse.SetYRange(0, graphics_.MaxY());
    ui_.ShowMouse();
}

// Only records the wish: the running command returns first, then MainLoop ends. In a chained run
// Shutdown hands the next operation to the launcher in the block.
void Qvdoc::Quit(Operation next) {
    block_.SetNextOperation(next);
    quit_ = true;
}

int RunQvdoc(const std::vector<std::string>& arguments, ComLinesFor comLines) {
    // The machine comes first, because a failure to open the file system is reported through it,
    // and the program object, which holds references to both, must be destroyed before them.
    auto machine = platform::Machine::Start({.title = "ORVEX QVDOC", .quitKey = key::kEscape});
    auto files = platform::FileSystem::Open();
    if (!files) {
        machine->SayOnExit(files.error().message);
        return machine->Finish(2);
    }
    Qvdoc program(*machine, *files, arguments, std::move(comLines));
    return program.Run();
}

}  // namespace orvex::documenter
