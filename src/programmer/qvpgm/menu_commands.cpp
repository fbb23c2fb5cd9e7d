// QVPGM's menu bar and its commands: the device choice, reading, saving and printing the JEDEC
// data, the system information, the editor and the DOS shell, and the context help.
#include <algorithm>

#include "common/editor/jedec_editor.h"
#include "common/files/file_utils.h"
#include "common/format/time_text.h"
#include "common/graphics/boxes.h"
#include "common/graphics/dos_shell.h"
#include "common/graphics/input_field.h"
#include "common/graphics/menus.h"
#include "common/graphics/popup.h"
#include "common/graphics/startup.h"
#include "common/graphics/system_info.h"
#include "platform/core/shared_state.h"
#include "platform/devices/printer.h"
#include "programmer/qvpgm/qvpgm.h"
#include "programmer/qvpgm/service_screens.h"

namespace orvex::programmer {

namespace key = platform::key;
namespace field = common::field;
namespace mouse_event = platform::mouse_event;
using common::Role;
using platform::Rect;

namespace {

// The same numbers serve three uses: the areas that layout_.Hit returns, the cases of MenuCommand
// and the areas of the context help. RunMenuBar tests the range from the first to the last, so the
// three must stay consecutive and in this order.
constexpr int kFileMenu = 1, kOperationMenu = 2, kUtilitiesMenu = 3;
// The last row of the bar. RunMenuBar uses it twice: to choose the argument of the hit test, and
// to close the menu once the pointer is below the bar and outside the open menu.
constexpr int kMenuBarBottom = 11;

}  // namespace

// ---- The menu bar ----

void Qvpgm::RunMenuBar() {
    int area = layout_.Hit(ui_.mousePos, ui_.mousePos.y <= kMenuBarBottom ? 1 : 4);
    if (area < kFileMenu || area > kUtilitiesMenu) return;
    common::PullDownMenus menus(ui_, common::PgmMenuBar(chained_));
    menus.OpenMenu(area);
    // Four things leave this loop without a command: Esc, the right button, a left press outside
    // the menu with no item hot, and a pointer that moves below the bar and off the menu. They
    // share the clean-up after the loop. Keys other than Esc and F1 are ignored.
    for (;;) {
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            const auto code = common::ReadKey(ui_);
            if (code == key::kEscape) break;
            if (code == key::kF1) {
                // The line is 0 because no pop-up is open here. ShowContextHelp clears the context
                // after use, so it has to be filled in again for each F1.
                helpContext_ = {menus.OpenMenuNumber(), menus.HotItem(), 0};
                ShowContextHelp();
            }
            continue;
        }
        if (event.condition & mouse_event::kRightPress) {
            (void)common::ButtonPending(ui_, platform::MouseButton::Right);
            break;
        }
        // The open menu and the hot item are read after this call, so that both belong to the
        // present mouse position and not to the one of the event before.
        menus.Track();
        const int open = menus.OpenMenuNumber();
        const auto p = ui_.mousePos;
        const bool inside = menus.OverOpenMenu(p);
        if (event.condition & mouse_event::kLeftPress) {
            (void)common::ButtonPending(ui_, platform::MouseButton::Left);
            const int item = menus.HotItem();
            // A press inside the menu but on no item is ignored and the menu stays open. Outside,
            // the next line treats the same press as a wish to leave.
            if (item == 0 && inside) continue;
            if (item == 0) break;
            // The menu comes down before the command runs, because commands draw on the screen and
            // open boxes of their own. The return after the command matters too: a break would
            // close the menu a second time.
            menus.CloseMenu();
            menus.DrawTitleSelected(0);
            MenuCommand(open, item);
            return;
        }
        if (!inside && p.y > kMenuBarBottom) break;
    }
    menus.CloseMenu();
    menus.DrawTitleSelected(0);
}

// The item numbers are positions in the pull-down menus, shared with the help texts. File item 7
// has no case and does nothing.
void Qvpgm::MenuCommand(int menu, int item) {
    switch (menu) {
        case kFileMenu:
            switch (item) {
                case 1:
                    (void)RunDeviceTypeMenu(true, true);
                    break;
                case 2:
                    ReadOrSaveAsCommand(common::SelectorMode::Read);
                    break;
                case 3:
                    (void)SaveJedecCommand();
                    break;
                case 4:
                    ReadOrSaveAsCommand(common::SelectorMode::SaveAs);
                    break;
                case 5:
                    PrintJedecCommand();
                    break;
                case 6:
                    ShowSystemInformation();
                    break;
                case 8:
                    // Exit is not carried out here. An Esc is put into the key queue, and leaving
                    // is up to the code that reads it next.
                    common::StuffKeys(ui_, "\x1b");
                    break;
                default:
                    break;
            }
            return;
        case kOperationMenu:
            // Another operation takes over only after the data in memory was saved or given up.
            if (!chained_ || item < 1 || item > 4) return;
            // 27 is the answer of AskSaveOrQuit that lets the command go on; ReadOrSaveAsCommand
            // tests for the same value. Item 5 was turned away above, because it is the Program
            // operation, which is already running.
            if (AskSaveOrQuit(false) == 27) block_.SetNextOperation(static_cast<common::Operation>(item));
            return;
        case kUtilitiesMenu:
            if (item == 1) {
                // An empty context has area 0, which ContextHelpText answers with the general
                // help.
                helpContext_ = {};
                ShowContextHelp();
            } else if (item == 2) {
                FileEditorCommand();
            } else if (item == 3) {
                const common::DosShellHooks hooks{.runShell = [&] { return machine_.Shell("").DosStatus(); },
                                                  .redraw =
                                                      [&] {
                                                          DrawMainScreen();
                                                          DrawFunctionWindow();
                                                      }};
                // A failure here means that the program cannot go on with its screen: the lines
                // are kept for later, the next operation becomes Quit, and the method returns
                // without drawing. ReturnToGraphics handles its own failure in the same way.
                if (auto failure =
                        common::DosShellCommand(ui_, machine_.screen(), files_, block_, savedText_, hooks)) {
                    shellFailure_ = failure->lines;
                    block_.SetNextOperation(common::Operation::Quit);
                    return;
                }
                ShowChecksumField();
            }
            return;
        default:
            return;
    }
}

// ---- Reading and saving ----

// Reads the file of the current JEDEC name. A file that cannot be read leaves memory, names and the
// modified flag as they were.
programmer_jedec::JedecReadOutcome Qvpgm::ReadJedecFile() {
    auto text = files_.ReadBytes(jedecName_);
    // This return stands before the first assignment to a member, which is what keeps the old data
    // whole when the file cannot be read.
    if (!text) return programmer_jedec::JedecReadOutcome::FileError;
    auto read = programmer_jedec::ReadProgrammerJedec(*text, parameters_.qp, data_.fuses, data_.vectors);
    data_.autoSecure = read.autoSecure;
    data_.computedChecksum = read.computedChecksum;
    // A DD field that names a device of the list chooses it, with its voltages and pins; the file's
    // QF and QP stay.
    if (read.deviceCode && DeviceIndex(*read.deviceCode) != device_position::kNone) {
        device_.code = *read.deviceCode;
        block_.Set(field::kDeviceName, device_.code);
        SetDeviceParameters();
    }
    // These two lines must follow SetDeviceParameters, which sets the counts of the chosen device.
    // In the other order a file with its own QP would lose it to the device's value.
    if (read.qf) parameters_.qf = *read.qf;
    if (read.qp) parameters_.qp = *read.qp;
    // The width is set from the final qp, whichever of the file, the device or the earlier setting
    // supplied it.
    data_.vectors.SetWidth(static_cast<std::size_t>(parameters_.qp));
    readChecksum_ = read.readChecksum;
    checksum_ = read.computedChecksum;
    beginVector_ = read.beginVector;
    endVector_ = read.endVector;
    autoSecure_ = read.autoSecure;
    vectorFileName_ = read.vectorFileName.value_or("");
    modified_ = false;
    // A read that found too many vectors also gets this far, so memory, checksums and vector range
    // then describe what was loaded. ReadJedecWindow reports that case but does not set failure_
    // for it.
    return read.outcome;
}

// Date and time are taken at the call, so a listing carries the moment it was made. The values are
// matched to the fields by position; a reordered ListingInput needs the same change here.
programmer_jedec::ListingInput Qvpgm::ListingFacts() const {
    const auto date = machine_.clock().Date();
    const auto time = machine_.clock().Time();
    return {jedecName_,
            device_.code,
            parameters_.qp,
            parameters_.qf,
            autoSecure_,
            format::DateText({date.weekday, date.month, date.day, date.year}),
            format::TimeText({time.hour, time.minute, time.second, time.hundredths})};
}

bool Qvpgm::WriteJedecFile() {
    const auto listing = programmer_jedec::WriteProgrammerJedec(
        ListingFacts(), programmer_jedec::ListingTarget::File, data_.fuses, data_.vectors);
    // The checksum comes out of the listing itself, so what the screen shows is what was written
    // into the text. It is stored before the file is written and therefore changes whatever the
    // result of the write.
    checksum_ = data_.computedChecksum = pld::HexWord(listing.checksum);
    if (listing.outputCount) parameters_.outputCount = *listing.outputCount;
    return common::WriteJedecFile(files_, true, jedecName_, listing.text).ok();
}

// The modified flag is cleared only by a save that succeeded.
bool Qvpgm::SaveJedecCommand() {
    // OperationWindow returns nothing, so failure_ carries the result back: it is cleared here and
    // SaveJedecWindow sets it when the write fails.
    failure_ = false;
    OperationWindow(8);
    if (!failure_) modified_ = false;
    ShowChecksumField();
    return !failure_;
}

void Qvpgm::ReadOrSaveAsCommand(common::SelectorMode mode) {
    // These copies are taken before the selector runs, so that a failed read or save can put the
    // modified flag and both names back.
    const bool keptModified = modified_;
    const std::string keptName = jedecName_;
    const std::string keptDesign = block_.Get(field::kDesignName);
    // Just a read asks first, because it replaces the data in memory; saving under another name
    // loses nothing.
    if (mode == common::SelectorMode::Read && AskSaveOrQuit(false) != 27) return;
    common::SelectorProfile profile;
    profile.fileKind = "JED";
    common::SaveSelectorBackground(ui_, fileRequest_);
    const auto chosen = common::RunFileSelector(ui_, files_, block_, mode, fileRequest_, profile);
    common::RestoreSelectorBackground(ui_, fileRequest_);
    // The selector has to return the mode it was called with and a name. Any other result counts
    // as giving up, before the flag or the JEDEC name has changed.
    if (chosen.result != static_cast<int>(mode) || chosen.name.empty()) return;
    modified_ = false;
    // The name has to be in place before OperationWindow, since ReadJedecFile and WriteJedecFile
    // take it from this member and not as an argument.
    jedecName_ = chosen.name;
    failure_ = false;
    OperationWindow(mode == common::SelectorMode::Read ? 7 : 8);
    if (failure_) {
        // Nothing was read or written: the names still belong to the data in memory.
        modified_ = keptModified;
        jedecName_ = keptName;
        block_.Set(field::kDesignName, keptDesign);
        return;
    }
    // The last three characters are taken as the extension and the dot is kept: "TEST.JED" gives
    // "TEST.", and the design name becomes "TEST.DSN". The size test keeps the unsigned
    // subtraction from wrapping on a shorter name.
    const std::string base =
        jedecName_.size() >= 3 ? jedecName_.substr(0, jedecName_.size() - 3) : jedecName_;
    block_.Set(field::kDesignName, base + "DSN");
    ShowJedecName();
    ShowChecksumField();
    ShowDeviceName();
}

void Qvpgm::PrintJedecCommand() {
    common::Popup popup(ui_);
    const auto lines = common::YesNoLines();
    popup.PlaceAtMouse(14, static_cast<int>(lines.size()));
    popup.Open("Start Print?", lines, true);
    bool yes = false;
    for (bool done = false; !done;) {
        auto event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            if (common::ReadKey(ui_) == key::kEscape) done = true;
            continue;
        }
        if (event.condition & mouse_event::kMove) {
            // Moving up to the menu bar leaves the loop with yes still false, so it counts as a
            // refusal, like Esc and the right button.
            if (ui_.mousePos.y <= 10) break;
            popup.Track();
        }
        if (event.condition & mouse_event::kRightPress) {
            (void)common::ButtonPending(ui_, platform::MouseButton::Right);
            done = true;
        }
        if (event.condition & mouse_event::kLeftPress) {
            (void)common::ButtonPending(ui_, platform::MouseButton::Left);
            yes = popup.Find() == 1;
            done = true;
        }
    }
    popup.Close();
    if (!yes) return;
    // Codes 9, 11 and 12 do not frame the work area, so this method does it around them: active
    // here, and back to normal after the last message.
    DrawWorkArea(true);
    OperationWindow(12, "Printing file " + jedecName_ + "...");
    const auto listing = programmer_jedec::WriteProgrammerJedec(
        ListingFacts(), programmer_jedec::ListingTarget::Printer, data_.fuses, data_.vectors);
    // Making the listing computes the checksum anew, so the members follow it here as they do for
    // a save to disk.
    checksum_ = data_.computedChecksum = pld::HexWord(listing.checksum);
    if (listing.outputCount) parameters_.outputCount = *listing.outputCount;
    platform::PrinterPort printer(platform::PrinterTarget(0, machine_.environment().lpt[0]));
    const bool printed = printer.Write(listing.text).ok();
    // The port is closed before the result is shown, so it is not held while messages are drawn.
    printer.Close();
    if (!printed)
        OperationWindow(11, "Error printing file " + jedecName_ + "...");
    else
        OperationWindow(9);
    DrawWorkArea(false);
    ShowChecksumField();
}

// ---- Information and help ----

// The vector file is the one the last JEDEC read named, shown only when it is a .CF file.
void Qvpgm::ShowSystemInformation() {
    std::string vectorFile = vectorFileName_;
    const auto dot = vectorFile.find('.');
    // The test for npos must come first, because compare throws when its position is past the end.
    // Three characters from the first dot are compared: "TEST.CF" stays and "TEST.VEC" is cleared,
    // which leaves the line on the screen without a name.
    if (dot == std::string::npos || vectorFile.compare(dot, 3, ".CF") != 0) vectorFile.clear();
    const long free = common::FreeProgramMemory(machine_.session().Lock()->arenaUsed);
    const Rect& w = layout_.window;
    common::ShowSystemInformation(
        ui_, {.corner = {w.x1 + 20, w.y1 + 20},
              .directory = block_.Get(field::kWorkingDir),
              .longDirectory = common::LongDirectory::OwnLine,
              .lines = {"JEDEC File  : " + jedecName_, "Vector File : " + vectorFile,
                        "Free Memory : " + common::MemAvailText(free, 0) + " bytes", "EMS Usage   : None"},
              .bottom = 46,
              .shadow = false,
              .titleColour = ui_.Colour(Role::FrameColour),
              .slot = common::BoxSlot::Popup,
              .menuBarEnds = false});
}

void Qvpgm::ShowContextHelp() {
    HelpContext context = helpContext_;
    const auto lines = ContextHelpText(context, {type_ == ProgrammerType::Hvn1, jedecName_, parameters_.qp});
    // The context is used up by one call. A later F1 that sets none gets area 0, and so the
    // general help, rather than the text of an old menu item.
    helpContext_ = {};
    if (lines.empty() || lines.front().empty()) return;
    common::TextBox box =
        common::ShowTextBox(ui_, lines, ui_.CentreX(), ContextHelpTop(context), common::BoxSlot::Popup);
    common::ClickSound(ui_, 1);
    ui_.ShowMouse();
    (void)common::WaitClickOrKey(ui_, false);
    // The cursor is hidden while the box is taken down, so that it is not on the screen while the
    // picture beneath is put back.
    ui_.HideMouse();
    common::CloseTextBox(ui_, box);
    ui_.ShowMouse();
}

void Qvpgm::ShowPopupHelp(int popupNumber, int line) {
    // The help box uses the pop-up slot, whose saved background already belongs to the open
    // pop-up. That image is set aside and put back afterwards; without this, closing the pop-up
    // could not restore the screen under it.
    common::SavedImage under = std::move(ui_.popupImage);
    helpContext_ = {popupNumber, 0, line};
    ShowContextHelp();
    ui_.popupImage = std::move(under);
}

// The text screens (the JEDEC editor, the service screens) run in the text mode of the start.
void Qvpgm::EnterTextMode() {
    ui_.HideMouse();
    // The image saved in graphics mode is dropped, because it has no meaning on a text screen.
    ui_.saveUnder = {};
    ui_.mouse.Reset();
    graphics_.RestoreTextMode();
    machine_.screen().RestoreMode(savedText_);
    ui_.mouse.Reset();
    // The handler is set after the last Reset, because resetting a DOS mouse driver also removes
    // the installed handler.
    ui_.mouse.SetHandler(mouse_event::kAll);
}

// The program screen comes back after a text screen; false when graphics cannot start again.
bool Qvpgm::ReturnToGraphics() {
    (void)common::ButtonPending(ui_, platform::MouseButton::Right);
    if (auto failure = common::ReenterGraphMode(ui_, block_)) {
        shellFailure_ = failure->lines;
        // The caller must stop when this method returns false: the screen is not in graphics mode,
        // and the one thing left to do is quit.
        block_.SetNextOperation(common::Operation::Quit);
        return false;
    }
    ui_.mouse.Reset();
    ui_.mouse.SetHandler(mouse_event::kAll);
    if (block_.Get(field::kOwnMouseCursor) != 0) common::UseOwnMouseCursor(ui_);
    // Background colour and font are set again before the two drawing calls, which rely on them.
    graphics_.SetBkColor(ui_.Colour(Role::Background));
    common::SetUiFont(ui_);
    DrawMainScreen();
    DrawFunctionWindow();
    return true;
}

void Qvpgm::ServiceScreensCommand() {
    // The service screens work on the card itself, so without a driver the command returns before
    // it leaves graphics mode.
    if (!driver_) return;
    EnterTextMode();
    ServiceContext context{machine_.screen(),
                           machine_.keyboard(),
                           machine_.clock(),
                           *driver_,
                           parameters_,
                           continuity_,
                           block_.Get(field::kDelayCalibration),
                           block_.Get(field::kColourCount)};
    Hvn1ServiceMenu(context);
    if (!ReturnToGraphics()) return;
    ShowChecksumField();
    ui_.ShowMouse();
}

// The data in memory as JEDEC text in the editor; a take-over replaces fuses and vectors, and the
// vectors run from the first to the last one again.
void Qvpgm::FileEditorCommand() {
    editor::JedecData text;
    text.deviceCode = device_.code;
    const pld::Device* device =
        pld::FindDeviceByCode(device_.code, device_.variant ? pld::Variant::B : pld::Variant::None);
    // The B part is looked up first when the variant flag is set. If there is none, the plain part
    // of the same code supplies the layout, and if that is unknown too, the editor text keeps its
    // default layout.
    if (device == nullptr) device = pld::FindDeviceByCode(device_.code, pld::Variant::None);
    if (device != nullptr) text.layout = device->layout;
    text.qf = static_cast<std::size_t>(parameters_.qf);
    text.secured = autoSecure_;
    // The editor works on copies. Its changes reach the program's data just in the takenOver
    // branch below, so leaving the editor without taking over keeps the fuses and vectors as they
    // are.
    text.fuses = data_.fuses;
    text.vectors = data_.vectors;
    text.readChecksum = readChecksum_;
    text.computedChecksum = checksum_;

    EnterTextMode();
    text::TextWindows windows{machine_.screen(), ui_.mouse};
    text::Devices devices{machine_.keyboard(), ui_.mouse, machine_.clock()};
    editor::JedecEditorSettings settings;
    settings.threeButtons = block_.Get(field::kMouseButtons) == 3;
    settings.colour = block_.Get(field::kColourCount) > 4;
    platform::PrinterPort printer(platform::PrinterTarget(0, machine_.environment().lpt[0]));
    // The callback holds a reference to the local printer, so the port has to stay open until
    // EditJedecText returns. It sends one byte at a time and reports failure as false.
    settings.print = [&printer](std::uint8_t byte) {
        const char c = static_cast<char>(byte);
        return printer.Write(std::string_view(&c, 1)).ok();
    };
    bool changed = modified_;
    const auto outcome = editor::EditJedecText(windows, devices, files_, settings, jedecName_, text, changed);
    printer.Close();
    if (outcome.takenOver) {
        data_.fuses = text.fuses;
        data_.vectors = text.vectors;
        data_.vectors.SetWidth(static_cast<std::size_t>(parameters_.qp));
        autoSecure_ = data_.autoSecure = text.secured;
        readChecksum_ = text.readChecksum;
        checksum_ = data_.computedChecksum = text.computedChecksum;
        beginVector_ = 1;
        // The count is taken after SetWidth, because the number of vectors depends on how many
        // pins make up one.
        endVector_ = static_cast<int>(data_.vectors.Count());
    }
    modified_ = changed;
    if (!ReturnToGraphics()) return;
    // The two checksums can differ after editing, for example when a fuse was changed but the
    // written checksum was not. Code 6 then shows both.
    if (readChecksum_ != checksum_) OperationWindow(6);
    ShowChecksumField();
    ui_.ShowMouse();
}

}  // namespace orvex::programmer
