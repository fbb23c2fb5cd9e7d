// QVCOM's message windows: the on-line help by item or window, and the system information.
#include <algorithm>
#include <map>

#include "common/files/system_dir.h"
#include "common/format/memory_text.h"
#include "common/text/input.h"
#include "compiler/fit/design_status.h"
#include "compiler/screens/qvcom.h"
#include "platform/devices/printer.h"
#include "platform/files/names.h"

namespace orvex::qvcom {

namespace field = common::field;
using text::InputKind;

namespace {

// The fallback for codes without a text. It is static, so the reference that HelpText passes on
// stays valid.
const std::vector<std::string>& GeneralHelp() {
    static const std::vector<std::string> lines = {
        "To activate the On-Line Help, point the mouse cursor at the desired",
        "  function and press the <F1> key simultaneously. Select the menu",
        "  headers for their general information.",
        "A quick way to run the compiler or enter the editor is to click at",
        "  the title of the Compile or Editor function window.",
        "If a compiler error occurs, the error type will be displayed in the",
        "  Error Message function window."};
    return lines;
}

// Texts by code, built on first use. Codes 61 to 70 are items 3 to 12 of the settings dialog plus
// 58, so the two must be kept in step. ShowHelp takes the window's width from a text's first line
// alone.
const std::map<int, std::vector<std::string>>& HelpTexts() {
    static const std::map<int, std::vector<std::string>> texts = {
        {11, {"Displays the current directory for reading in a DSN file."}},
        {14,
         {"Sends the current DSN file via the parallel port to a ",
          "Epson or IBM printer. For additional printer support,", "select the Document operation."}},
        {15, {"Displays the current system information."}},
        {17, {"Exit the ORVEX software and out to DOS."}},
        {21,
         {"Compiles the current DSN file with the current reduction",
          "level. After the compiler's optomization is completed,",
          "the reduction level is displayed in the Compile window.",
          "This is useful information if the auto-reduction level", "settings are used."}},
        {22,
         {"Allows selection of the reduction level. It is recommended to",
          "use the auto-reduction level setting when compiling a design",
          "for the first time. The default setting is Auto L1-L4. Please",
          "note that the compiling time increases for slower computers",
          "and higher reduction level settings. The Utilization function",
          "is for setting the percentage of product terms to use during ",
          "the equation optimization. Example: If Utilization is set to",
          "60% for the VX5312, the optimizer will use up to a maximum of",
          "48 (0.6 x 80) product terms. The optimizer will fail if the",
          "current design could not be optimized to 48 product terms or",
          "less. The feature is useful in estimating whether a design", "will fit the device."}},
        {23,
         {"Reports the usage of the current DSN design. The utilization is",
          "the number of product terms used out of the total number of", "product terms in the device."}},
        {24,
         {"When this feature is set to ON, a .MAP file is created every",
          "time the DSN file is compiled. This file lists the way each ",
          "output (internal or external) equation is mapped into the ", "device via the JEDEC file."}},
        {25, {"Displays the compiler error messages."}},
        {31, {"Selects the Design operation."}},
        {32, {"Selects the Compile operation."}},
        {33, {"Selects the Simulate operation."}},
        {34, {"Selects the Document operation."}},
        {35, {"Selects the Program operation."}},
        {42,
         {"Enters the text editor, which uses the classic control-key commands;",
          "click the right button (Click-R), or press ^K^Q to return to the Edit Arch mode."}},
        {43, {"Selects the DOS shell mode. Type \"EXIT\" to return", "to the ORVEX software."}},
        {61, {"Translate None-Sum-Of-Product terms to Sum-Of-Product terms"}},
        {62, {"Flatten and simple logic reduction (e.g. A & 1, A & 0)"}},
        {63, {"Flatten and simplify and per-equation reduction"}},
        {64, {"Flatten and simplify and per-group reduction"}},
        {65, {"Flatten and simplify and per-equation reduction with Demorganization"}},
        {66, {"Select Flatten through Simple reduction as needed to fit"}},
        {67, {"Select Flatten through Equation reduction as needed to fit"}},
        {68, {"Select Flatten through Group reduction as needed to fit"}},
        {69, {"Select Flatten through Polarity reduction as needed to fit"}},
        {70, {"Sets the percentage of the total product terms to share"}},
    };
    return texts;
}

}  // namespace

const std::vector<std::string>& HelpText(int code) {
    // Two codes borrow the text of another: 26 shows the compile help, and 28, the number
    // EditDesignSource uses to draw the Editor window, shows the editor help.
    if (code == 26) code = 21;
    if (code == 28) code = 42;
    auto found = HelpTexts().find(code);
    // An unknown code gives the general help, so the caller gets lines in any case.
    return found == HelpTexts().end() ? GeneralHelp() : found->second;
}

// Waits until a message window may close: on a click, on a key, or when the pointer moves onto a
// menu title other than the one open at the start. Resting on that open title does not count, or
// help asked for from a menu would vanish at the first movement.
void Qvcom::WaitCloseClick() {
    int open = bar_->OpenMenu();
    while (true) {
        auto event = text::WaitForInput(devices_);
        if (event.kind == InputKind::Move) {
            int title = bar_->TitleAt(event.x, event.y);
            if (title != 0 && title != open) return;
        } else if (event.kind != InputKind::Release) {
            return;
        }
    }
}

// Shows the text for a code in a window centred on column 40, waits for it to be dismissed and
// takes it away again.
void Qvcom::ShowHelp(int code) {
    const auto& lines = HelpText(code);
    if (lines.empty() || lines[0].empty()) return;
    // Half the first line plus a margin on both sides. A line of 60 characters gives 32, so the
    // window spans columns 8 to 72 and the text columns 10 to 69.
    int d = static_cast<int>(lines[0].size()) / 2 + 2;
    // The text plus a blank row above and below it.
    int n = static_cast<int>(lines.size()) + 2;
    text::Rect box{40 - d, 13, 40 + d, 14 + n};
    // A window too tall for the screen moves up.
    int rows = machine_.screen().Rows();
    // The 12 lines of code 22 give n = 14 and rows 13 to 28. On a screen of 25 rows the top moves
    // up by 3 to row 10, and the bottom becomes row 25. A window taller than the screen starts at
    // row 1 and is cut at the last row.
    if (box.bottom > rows) {
        box.top = std::max(1, box.top - (box.bottom - rows));
        box.bottom = std::min(rows, box.top + n + 1);
    }
    machine_.mouse().Hide();
    windows_.PushWindow(box, " Help Message ", scheme_.messageTitle, scheme_.messageFrame);
    windows_.FastFillWindow(' ', scheme_.messageText);
    for (std::size_t i = 0; i < lines.size(); ++i)
        windows_.FastWriteText(2, static_cast<int>(i) + 2, lines[i], scheme_.messageText);
    machine_.mouse().Show();
    WaitCloseClick();
    windows_.PopWindow();
}

void Qvcom::SystemInfoCommand() {
    bar_->Close();
    auto directory = block_.Get(field::kWorkingDir);
    // A directory of up to 22 characters fits behind its label. A longer one gets a row to itself,
    // which makes six lines instead of five, and the window's bottom moves from 13 to 14 to hold
    // it. Another line of information would need both figures raised.
    bool longDirectory = directory.size() > 22;
    windows_.PushWindow({7, 7, 48, longDirectory ? 14 : 13}, " System Information ", scheme_.messageTitle,
                        scheme_.messageFrame);
    machine_.mouse().Hide();
    windows_.FastFillWindow(' ', scheme_.messageText);
    std::vector<std::string> lines = {"ORVEX       : V2.71"};
    if (longDirectory) {
        lines.push_back("Directory   :");
        lines.push_back("      " + directory);
    } else {
        lines.push_back("Directory   : " + directory);
    }
    lines.push_back("Source File : " + block_.Get(field::kDesignName));
    const long free = format::FreeProgramMemory(machine_.session().Lock()->arenaUsed);
    lines.push_back("Free Memory : " + format::MemAvailText(free, 0) + " bytes");
    lines.push_back("EMS Usage   : None");
    for (std::size_t i = 0; i < lines.size(); ++i)
        windows_.FastWriteText(2, static_cast<int>(i) + 1, lines[i], scheme_.messageText);
    machine_.mouse().Show();
    WaitCloseClick();
    windows_.PopWindow();
}

}  // namespace orvex::qvcom

namespace orvex::qvcom {

// Asks first, then sends the design's source to the printer. Any answer but Y closes the notice
// and prints nothing.
void Qvcom::PrintSourceCommand() {
    bar_->Close();
    // Each call pushes a window and leaves it open, so it needs a PopWindow of its own. After a Y
    // two are open, and the two pops at the end take them away in turn.
    auto note = [&](std::string_view text) {
        windows_.PushWindow({11, 11, 65, 13}, "", scheme_.messageTitle, scheme_.messageFrame);
        windows_.FastFillWindow(' ', scheme_.messageText);
        windows_.FastWriteText(1, 1, text, colour_ ? scheme_.messageText : scheme_.bar);
    };
    note("Only supports IBM or Epson printers");
    char answer = text::ConfirmBox(windows_, devices_, bar_->style(), "Start Print?", bar_.get());
    if (answer == 'Y') {
        note("Printing source file ...");
        bool found = false;
        auto name = DesignFileName(found);
        // Writes over the text in the note window. The row is blanked first so that nothing of a
        // longer text remains, and the one-second delay keeps the message up before the window is
        // popped.
        auto message = [&](std::string_view text) {
            windows_.FastFillChar(1, 1, windows_.Current().Width(), ' ', scheme_.messageText);
            windows_.FastWriteText(1, 1, text, scheme_.messageText);
            text::TwoToneBeep(machine_.clock(), 3, 3);
            machine_.clock().Delay(1000);
        };
        // A missing file is not read; an error result stands in for it. That is why found has to
        // be tested before bytes: otherwise a missing file would be reported as a read error.
        auto bytes =
            found ? files_.ReadBytes(name) : platform::FileResult<std::string>(platform::FileError{});
        if (!found) {
            message("File \"" + block_.Get(field::kDesignName) +
                    "\" cannot be found in the current directory.");
        } else if (!bytes) {
            message("Read Error. File may be bad. Please try again.");
        } else {
            // The bytes go out as they are in the file, without the line-end conversion and the
            // cut at Ctrl-Z that the editor applies when it loads.
            platform::PrinterPort printer(platform::PrinterTarget(0, machine_.environment().lpt[0]));
            (void)printer.Write(*bytes);  // printer errors are not reported
            printer.Close();
        }
        windows_.PopWindow();
    }
    windows_.PopWindow();
}

}  // namespace orvex::qvcom

namespace orvex::qvcom {

// Combines two sources: the figures read from the design's JEDEC file, and the pin and cell names
// held in the CommonBlock. The device name decides which lines are shown.
void Qvcom::DesignStatusCommand() {
    bar_->Close();
    const auto device = block_.Get(field::kDeviceName);
    const bool terv = device.find("TERV") != std::string::npos;
    const auto design = block_.Get(field::kDesignName);
    // ADDER.DSN leads to ADDER.JED. For a template the file is looked up through the system
    // directory; otherwise the bare name is used as it stands.
    const auto jedecName = platform::ChangeExtension(design, "JED");
    std::string full = designIsTemplate_
                           ? common::FindSuiteFile(files_, block_.Get(field::kSystemDir), jedecName)
                           : jedecName;
    auto bytes = files_.FileExists(full) ? files_.ReadBytes(full)
                                         : platform::FileResult<std::string>(platform::FileError{});
    if (!bytes) {
        DrawWindow(27, false, true);
        text::TwoToneBeep(machine_.clock(), 3, 3);
        error_ = {};
        error_.set = true;
        error_.number = 41;
        error_.token = platform::UpperAscii(jedecName);
        ShowErrorWindow();
        return;
    }
    bool vx5420 = device.find("5420") != std::string::npos;
    bool vx5416 = device.find("5416") != std::string::npos;
    // The bottom row is the top row, 6, plus the number of lines plus 1: 5 lines end at 12, 13 at
    // 20 and 11 at 18. The 5416 has 10 lines and leaves one row blank. A line added below needs
    // its figure here raised.
    windows_.PushWindow({20, 6, 62,
                         terv     ? 12
                         : vx5420 ? 20
                                  : 18},
                        " Status ", scheme_.messageTitle, scheme_.messageFrame);
    machine_.mouse().Hide();
    windows_.FastFillWindow(' ', scheme_.messageText);
    windows_.FastWriteText(2, 1, "Please wait...", scheme_.messageText);
    auto status = compiler::fit::ReadDesignStatus(*bytes, terv);
    auto pinName = [&](int pin) { return block_.Get(field::kPinNames[pin]); };
    // A pin counts as used when it has a name in the CommonBlock; the JEDEC file is not asked.
    auto yes = [&](int pin) { return pinName(pin).empty() ? std::string("No") : std::string("Yes"); };
    // Counts the pins without a name. Both ends of a range are included, and the pins in except
    // are passed over: 2 to 27 without 7 and 21 looks at 24 pins.
    auto unusedPins = [&](std::initializer_list<std::pair<int, int>> ranges,
                          std::initializer_list<int> except) {
        int count = 0;
        for (auto [first, last] : ranges)
            for (int pin = first; pin <= last; ++pin)
                if (std::find(except.begin(), except.end(), pin) == except.end() && pinName(pin).empty())
                    ++count;
        return std::to_string(count);
    };
    // The names are stored in four groups, six places apart, whatever the device. With 3 cells to
    // a group the entries are 1 to 3, 7 to 9, 13 to 15 and 19 to 21. More than 6 cells would run
    // into the next group and count names twice.
    auto unusedCells = [&](int cells) {
        int count = 0;
        for (int g = 0; g < 4; ++g)
            for (int j = 1; j <= cells; ++j)
                if (block_.Get(field::kCellNames[6 * g + j]).empty()) ++count;
        return std::to_string(count);
    };
    std::vector<std::string> lines = {"Design File              : " + design,
                                      "Device Type              : " + device};
    const auto& t = status.features;
    if (terv) {
        // The figure is the live rows and one more.
        lines.push_back("Product Terms used       : " + std::to_string(status.productTerms + 1) + " of " +
                        t[0]);
        lines.push_back("Synchronous Preset used  : " + t[1]);
        lines.push_back("Asynchronous Reset used  : " + t[2]);
    } else if (vx5420) {
        // The figure is taken away from the array's 60 terms, so 12 is shown as 48 of 60. The TERV
        // branch does not subtract.
        lines.push_back("Product Terms used on OR1: " + std::to_string(60 - status.orArray1Terms) + " of 60");
        lines.push_back("Product Terms used on OR2: " + std::to_string(60 - status.orArray2Terms) + " of 60");
        lines.push_back("No. of unused LCCs       : " + unusedCells(6));
        // Entries 1 and 21 have lines of their own below, and 20 and 40 are not counted at all.
        lines.push_back("No. of unused pins       : " + unusedPins({{2, 19}, {22, 39}}, {}));
        lines.push_back("Clk or Input Pin 2 used  : " + yes(1));
        lines.push_back("Clk or Input Pin 24 used : " + yes(21));
        lines.push_back("Global PClkA used        : " + t[0]);
        lines.push_back("Global PClkB used        : " + t[1]);
        lines.push_back("Global PClkC used        : " + t[2]);
        lines.push_back("Global RegTypeA used     : " + t[3]);
        lines.push_back("Global RegTypeB used     : " + t[4]);
    } else if (vx5416) {
        lines.push_back("Product Terms used       : " + std::to_string(64 - status.productTerms) + " of 64");
        lines.push_back("No. of unused LCCs       : " + unusedCells(3));
        lines.push_back("No. of unused pins       : " + unusedPins({{2, 27}}, {7, 21}));
        lines.push_back("Clk or Input Pin 1 used  : " + yes(1));
        lines.push_back("Clk or Input Pin 28 used : " + yes(28));
        // PCLKA is global row 66 (the second pair counted), PCLKB global row 65 (the first).
        lines.push_back("Global PClkA used        : " + t[1]);
        lines.push_back("Global PClkB used        : " + t[0]);
        lines.push_back("Global RegType used      : " + t[3]);
    } else {
        // The layout for any device name that matched none of the tests above, with 80 product
        // terms and four groups of five cells.
        lines.push_back("Product Terms used       : " + std::to_string(80 - status.productTerms) + " of 80");
        lines.push_back("No. of unused LCCs       : " + unusedCells(5));
        lines.push_back("No. of unused I/O pins   : " + unusedPins({{2, 11}, {14, 23}}, {}));
        lines.push_back("Clk or Input Pin 1 used  : " + yes(1));
        lines.push_back("Clk or Input Pin 13 used : " + yes(13));
        // The third feature, t[2], is not shown here, so the index goes from 1 to 3.
        lines.push_back("Global PClkA used        : " + t[0]);
        lines.push_back("Global PClkB used        : " + t[1]);
        lines.push_back("Global RegTypeA used     : " + t[3]);
        lines.push_back("Global RegTypeB used     : " + t[4]);
    }
    int width = windows_.Current().Width();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // The text starts in column 2, so one column less than the width is filled. The padding
        // also wipes out "Please wait..." on the first row, and a line that is too long is cut.
        // The max keeps a negative width from turning into a huge size in the cast.
        line.resize(static_cast<std::size_t>(std::max(width - 1, 0)), ' ');
        windows_.FastWriteText(2, static_cast<int>(i) + 1, line, scheme_.messageText);
    }
    machine_.mouse().Show();
    WaitCloseClick();
    windows_.PopWindow();
}

}  // namespace orvex::qvcom
