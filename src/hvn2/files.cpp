// HVN2's File menu: reading and saving JEDEC files through the file selector and the New File dialog,
// printing the listing and the DOS shell.
#include "common/files/file_utils.h"
#include "common/text/input.h"
#include "common/text/text_selector.h"
#include "hvn2/hvn2.h"
#include "platform/devices/printer.h"

namespace orvex::hvn2 {

namespace {

// This is the typing limit, not the limit for a name: NewFileName refuses a result of more than 16
// characters.
constexpr std::size_t kNewNameSize = 32;
constexpr text::Rect kFileDialog{11, 3, 69, 18};
constexpr text::Rect kNewFileDialog{30, 16, 65, 18};

std::uint8_t DialogAttr(bool colour) {
    return colour ? 0x1F : 0x0F;
}

// The four layouts are built once, on the first call, each from an earlier one, so their order of
// definition matters. Saving differs from reading only in allowing a new name, and monochrome only
// in three attributes.
const text::TextSelectorLayout& SelectorLayout(bool save, bool colour) {
    static const text::TextSelectorLayout kColourRead{.window = kFileDialog,
                                                      .driveRow = 1,
                                                      .directoryRow = 2,
                                                      .maskRow = 3,
                                                      .firstListRow = 5,
                                                      .buttonRow = 14,
                                                      .messageColumn = 9,
                                                      .messageRow = 5,
                                                      .pageColumn = 46,
                                                      .showFreeSpace = false,
                                                      .allowNew = false,
                                                      .letterKeys = true};
    static const text::TextSelectorLayout kColourSave = [] {
        auto layout = kColourRead;
        layout.allowNew = true;
        return layout;
    }();
    static const text::TextSelectorLayout kMonoRead = [] {
        auto layout = kColourRead;
        layout.label = 0x07;
        layout.listNormal = 0x07;
        layout.listHighlight = 0x70;
        return layout;
    }();
    static const text::TextSelectorLayout kMonoSave = [] {
        auto layout = kMonoRead;
        layout.allowNew = true;
        return layout;
    }();
    return colour ? (save ? kColourSave : kColourRead) : (save ? kMonoSave : kMonoRead);
}

}  // namespace

// Adds a backslash only where the directory lacks a separator: "C:\WORK" and "A.JED" give
// "C:\WORK\A.JED", while "C:\" gives "C:\A.JED". With no directory the bare name is returned.
std::string Hvn2::JedecPath() const {
    if (jedecDirectory_.empty()) return jedecName_;
    const char last = jedecDirectory_.back();
    return jedecDirectory_ + (last == '\\' || last == ':' ? "" : "\\") + jedecName_;
}

// Returns true only after a name was chosen or typed. On false, jedecName_ and jedecDirectory_
// still describe the previous file.
bool Hvn2::RunSelector(bool save) {
    machine_.mouse().Hide();
    if (auto current = files_.CurrentDirectory()) selector_.startDirectory = *current;
    selector_.mask = "*.JE*";
    machine_.mouse().Show();
    const auto& layout = SelectorLayout(save, colour_);
    const text::SelectorEnd end = text::RunTextSelector(windows_, devices_, files_, selector_, layout);
    std::optional<std::string> chosen;
    if (end == text::SelectorEnd::Chosen) chosen = selector_.chosen;
    if (end == text::SelectorEnd::NewFile) chosen = AskNewFile();
    if (!chosen) return false;
    jedecName_ = *chosen;
    // The directory is asked for again after the selector has run, because the user may have moved
    // to another one in it.
    if (auto current = files_.CurrentDirectory()) jedecDirectory_ = *current;
    return true;
}

// The New File dialog: a name that does not fit is refused with the warning sound and may be typed again.
std::optional<std::string> Hvn2::AskNewFile() {
    windows_.PushWindow(kNewFileDialog, " New File ", DialogAttr(colour_), DialogAttr(colour_));
    windows_.FastFillWindow(' ', colour_ ? 0x1F : 0x07);
    // Declared outside the loop so that a refused name stays in the edit line and can be
    // corrected.
    std::string typed;
    std::optional<std::string> name;
    while (true) {
        const text::EditEnd end = text::EditLine(windows_, devices_, 2, 1, 32, colour_ ? 0x3F : 0x70, typed,
                                                 {.capacity = kNewNameSize, .beepOnEnterKey = false});
        // Cancelling, an empty line and a single space all leave without a name. A refusal by
        // NewFileName below can therefore only mean excess length: "LONGDEVICENAME" grows to 18
        // characters with ".JED" and brings the beep.
        if (end == text::EditEnd::Cancelled || typed.empty() || typed == " ") break;
        name = NewFileName(typed);
        if (name) break;
        text::TwoToneBeep(machine_.clock(), 1, 1);
    }
    windows_.PopWindow();
    return name;
}

// Runs the selector inside its own frame and takes the frame away before printing to the work
// area. Giving up in the selector leaves the work area as it was.
void Hvn2::FileAction(bool read) {
    bar_->Close();
    windows_.PushWindow(kFileDialog, " Read File ", DialogAttr(colour_), DialogAttr(colour_));
    const bool chosen = RunSelector(!read);
    windows_.PopWindow();
    if (!chosen) return;
    ClearWorkArea();
    if (read) {
        Print("Reading Files..");
        const auto text = files_.ReadBytes(JedecPath());
        // A file that cannot be read becomes FileError, so ReportRead handles it together with the
        // outcomes of parsing.
        ReportRead(text ? ReadHvn2Jedec(*text, setup_, buffers_, state_) : ReadOutcome::FileError);
    } else {
        Print("Writing Files..");
        SaveFile();
    }
}

void Hvn2::SaveFile() {
    // The text is made with a copy of the state, which becomes state_ only once the file is
    // written. After a failed write the checksums and security stay as they were before.
    JedecState written = state_;
    const std::string text = Hvn2JedecText(jedecName_, setup_, buffers_, written);
    if (!common::WriteJedecFile(files_, true, JedecPath(), text).ok()) {
        text::TwoToneBeep(machine_.clock(), 3, 2);
        ShowMessage("Aborted, File writing error!");
        return;
    }
    state_ = written;
    // Redrawn because the checksum and the file name may both have changed with the save.
    ShowFileBox();
    ClearWorkArea();
}

void Hvn2::PrintFuses() {
    bar_->Close();
    ClearWorkArea();
    Print("printing fuses..");
    // The listing also works on a copy of the state, but here the copy is dropped, so printing
    // does not change the program's state.
    JedecState printed = state_;
    const std::string text = Hvn2JedecText(jedecName_, setup_, buffers_, printed, true);
    platform::PrinterPort printer(platform::PrinterTarget(0, machine_.environment().lpt[0]));
    const bool ok = printer.Write(text).ok();
    printer.Close();
    // The redraw clears the work area, so it has to come before the error message, which would
    // otherwise be wiped at once.
    DrawMainScreen();
    if (!ok) {
        text::TwoToneBeep(machine_.clock(), 3, 2);
        ShowMessage("Aborted, printing error!");
    }
}

void Hvn2::DosShell() {
    bar_->Close();
    auto& screen = machine_.screen();
    auto& mouse = machine_.mouse();
    // Taken before the reset, so that the pointer returns to the same place after the shell.
    const platform::MouseState at = mouse.GetState();
    (void)mouse.Reset();
    // Without leaving the current window first, only that window would be cleared for the shell.
    windows_.WholeScreen();
    screen.SetTextAttr(0x07);
    screen.ClrScr();
    screen.SetCursorVisible(true);
    screen.Print("Type \"EXIT\" to return to HVN2 software.\r\n");
    const platform::ChildResult result = machine_.Shell("");
    // Only a shell that did not start is reported; its exit code is not looked at. The wait for a
    // key keeps the message readable before the main screen is drawn over it.
    if (!result.started) {
        screen.Print("\r\n");
        text::TwoToneBeep(machine_.clock(), 3, 3);
        screen.Print("Execute Swap error!\r\nPress any key to continue ... ");
        (void)machine_.keyboard().ReadCode();
    }
    (void)mouse.Reset();
    mouse.SetHandler(platform::mouse_event::kAll);
    mouse.DefineTextCursor(0, 0x0000, colour_ ? 28420 : 1796);
    mouse.SetPosition(at.x, at.y);
    // The shell may leave another number of rows, and the main screen is laid out for 25, with the
    // status line on the last one.
    screen.SetRows(25);
    DrawMainScreen();
    mouse.Show();
}

}  // namespace orvex::hvn2
