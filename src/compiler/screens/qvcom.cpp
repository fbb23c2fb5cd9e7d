// QVCOM: start-up, the compile screen, its menus and event loop, and the hand-back.
#include "compiler/screens/qvcom.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "common/design/design_templates.h"
#include "common/files/file_utils.h"
#include "common/files/system_dir.h"
#include "common/text/input.h"
#include "platform/files/names.h"

namespace orvex::qvcom {

namespace key = platform::key;
namespace field = common::field;
using text::InputKind;
using text::MenuAction;

namespace {

// Texts of the compiler's error numbers; "=> " texts take the token behind them.
struct ErrorText {
    // The compiler reports errors by this number. ErrorLines looks the number up and does not use
    // the position in the table, so rows can be added in any order.
    int number;
    std::vector<std::string_view> lines;
};
// The table is built on the first call and shared afterwards. ErrorLines treats three rows in its
// own way: a text ending in "=> " gets the token, 36 is followed by the reducer's text, and the
// first line of 41 is put together with the token in quotes. A number without a row, such as 39,
// gives one blank line.
const std::vector<ErrorText>& ErrorTexts() {
    static const std::vector<ErrorText> texts = {
        {1, {"Valid Part number expected"}},
        {2, {"Invalid symbol for IOC => "}},
        {3, {"Invalid symbol for LCC => "}},
        {4, {"Invalid symbol for GBC => "}},
        {5, {"Invalid pin or node number => "}},
        {6, {"Duplicate signal name => "}},
        {7, {"Pin number expected"}},
        {8, {"Keyword \"Pin\" expected"}},
        {9, {"\"(\" expected "}},
        {10, {"Pin name expected"}},
        {11, {"\")\" expected"}},
        {12, {"Keyword IOC or LCC expected"}},
        {13, {"No IOC declared for this LCC"}},
        {14, {"Keyword GBC or EQUATIONS.. expected"}},
        {15, {"Invalid Global number"}},
        {16, {"\"=\" expected "}},
        {17, {".OE are not allowed => "}},
        {18, {".AP are not allowed => "}},
        {19, {".AR are not allowed => "}},
        {20, {".CLK are not allowed => "}},
        {21, {".COM are not allowed => "}},
        {22, {"Unknown dot operator => "}},
        {23, {"Unknown signal => "}},
        {24, {"Too many product terms"}},
        {25, {"Unknown state found => "}},
        {26, {"State variable expected => "}},
        {27, {"Keyword \"THEN\" expected => "}},
        {28, {"Syntax error => "}},
        {29, {"Unknown vector state => "}},
        {30, {"Out of state range"}},
        {31, {"Keyword \"EQUATIONS...\" expected"}},
        {32, {"Keyword \" END\" expected..."}},
        {33, {"Parenthesis number not match..."}},
        {34, {"Unknown signal => "}},
        {35, {"Could not find ORVEX system file", "\"QVREDUCE.EXE\""}},
        {36, {"Optomization error!", ""}},
        {37, {"Illegal leading char => "}},
        {38, {"Illegal char found => "}},
        {40,
         {"Execute Swap error!", "Please make sure you have at least", "1 MB of hard disk space or 540 KB of",
          "system RAM prior to running ORVEX."}},
        {41, {"Could not find \"", "Please compile the source file", "before checking the design's status."}},
        {42, {"No state machine allowed on this device"}},
        {43, {"Polarity error => "}},
        {44, {"Disk write error"}},
        {45, {"Unknown directive => "}},
        {46, {"Fuse mapping error"}},
        {47, {"Invalid symbol for this device => "}},
    };
    return texts;
}

// Longer tokens are cut to this length, which keeps a long word from the source from filling the
// narrow Error Message window.
constexpr std::size_t kShownToken = 20;

}  // namespace

// With 25 rows the upper windows take rows 4 to 12 and the editor rows 15 to 23. Taller screens
// give the spare rows to the editor: 50 rows make it 50 - 21 = 29 high, rows 19 to 47, and 43 rows
// make it 22 high, rows 19 to 40.
ScreenLayout ScreenLayout::For(int rows) {
    if (rows == 25) return {25, 4, 9, 15, 9, 6};
    return {rows, 4, 13, 19, rows - 21, 0};
}

// The name is put in upper case first, so a design typed in small letters is matched like one in
// capitals.
bool IsTemplateDesign(std::string_view designName) {
    return common::IsDesignTemplate(platform::UpperAscii(designName));
}

// Items 3 to 7 become "-r0" to "-r4" and items 8 to 11 become "-a1" to "-a4". Item 9, for example,
// gives '1' + 9 - 8, so "-a2". Any other item gives an empty string.
std::string OptionForItem(int item) {
    if (item >= 3 && item <= 7) return std::string("-r") + static_cast<char>('0' + item - 3);
    if (item >= 8 && item <= 11) return std::string("-a") + static_cast<char>('1' + item - 8);
    return {};
}

// The reverse of OptionForItem: "-r4" gives 4 + 3 = 7 and "-a2" gives 2 + 7 = 9. The -a group
// starts at 1, so "-a0" has no item and gives 0, as does text that is not three characters long.
int ItemForOption(std::string_view option) {
    if (option.size() != 3 || option[2] < '0' || option[2] > '4') return 0;
    int digit = option[2] - '0';
    if (option[1] == 'r' || option[1] == 'R') return digit + 3;
    return digit >= 1 ? digit + 7 : 0;
}

// The blank at a break stays at the end of its line, so joining the lines gives the text back.
// With a blank as the 30th of 40 characters, the lines are 30 and 10 long. A text of 36 or fewer,
// even an empty one, comes back as a single line.
std::vector<std::string> WrapReducerText(std::string_view text) {
    std::vector<std::string> lines;
    std::string rest(text);
    while (rest.size() > 36) {
        std::size_t column = 0;
        // The search runs backwards to find the last blank that fits. It stops at the second
        // character, so a leading blank never becomes a line of its own, and the unsigned counter
        // cannot wrap below zero.
        for (std::size_t c = 36; c >= 2; --c)
            if (rest[c - 1] == ' ') {
                column = c;
                break;
            }
        if (column == 0) column = 36;  // one word longer than the line
        lines.push_back(rest.substr(0, column));
        rest.erase(0, column);
    }
    lines.push_back(rest);
    return lines;
}

LineSpan ErrorLineSpan(std::string_view text, int line) {
    LineSpan span;
    for (int n = 1; n < line; ++n) {
        auto next = text.find("\r\n", span.begin);
        if (next == std::string_view::npos || next + 2 >= text.size()) break;
        span.begin = next + 2;
    }
    auto end = text.find("\r\n", span.begin);
    span.end = end == std::string_view::npos ? text.size() : end + 2;
    return span;
}

std::vector<std::string> ErrorLines(const CompileError& error) {
    std::vector<std::string> lines;
    std::string token = error.token.substr(0, kShownToken);
    auto found = std::find_if(ErrorTexts().begin(), ErrorTexts().end(),
                              [&](const ErrorText& t) { return t.number == error.number; });
    // An unknown number still yields a line, so the position line below is shown even when there
    // is no text for the error.
    if (found == ErrorTexts().end()) {
        lines.emplace_back();
    } else if (error.number == 41) {
        lines.push_back("Could not find \"" + token + "\".");
        lines.emplace_back(found->lines[1]);
        lines.emplace_back(found->lines[2]);
    } else {
        for (auto line : found->lines) {
            std::string l(line);
            // The test is made on each line by its ending, so a new row in the table takes the
            // token simply by ending in "=> ".
            if (l.ends_with("=> ")) l += token;
            lines.push_back(l);
        }
        if (error.number == 36)
            for (auto& l : WrapReducerText(error.reducerText))
                lines.push_back(l);
    }
    // A line number of 0 means that the error has no place in the source, and no position line is
    // added.
    if (error.line > 0) lines.push_back("Error on line " + std::to_string(error.line));
    return lines;
}

// The machine and the file system are held by reference and must outlive this object. RunQvcom
// creates both before it.
Qvcom::Qvcom(platform::Machine& machine, platform::FileSystem& files, std::vector<std::string> arguments)
    : machine_(machine),
      files_(files),
      arguments_(std::move(arguments)),
      windows_(machine.screen(), machine.mouse()),
      devices_{machine.keyboard(), machine.mouse(), machine.clock()},
      selector_(files, {.keepSelection = true, .cutTooMany = false}) {}

// Ends the program on a start-up error, before or after the compile screen is drawn. The screen is
// cleared before the lines are printed so that they stay visible, and the start directory is
// restored before the program finishes with code 1.
int Qvcom::Fail(const std::vector<std::string>& lines) {
    machine_.mouse().Reset();
    HandBack();
    auto& screen = machine_.screen();
    windows_.WholeScreen();
    screen.SetTextAttr(0x07);
    screen.ClrScr();
    for (const auto& line : lines)
        screen.Print(line + "\r\n");
    (void)files_.ChangeDirectory(block_.Get(field::kStartDir));
    return machine_.Finish(1);
}

// Always asks for Quit, so it is for the failure path only. A normal end in Run passes the block
// on through link_ directly, which keeps the next operation that the user chose.
void Qvcom::HandBack() {
    block_.SetNextOperation(common::Operation::Quit);
    if (chained_) (void)link_.HandBack(machine_.arena(), block_);
}

// Fills block_ from the calling program when there is one. If the arguments name a link but the
// block cannot be received, chained_ becomes false and the program starts as if it were alone.
bool Qvcom::Start() {
    link_ = common::OperationLink::FromArguments(arguments_, !machine_.IsFirstProgram());
    chained_ = link_.chained() && link_.Receive(machine_.arena(), block_);
    if (chained_) {
        colour_ = block_.Get(field::kColourCount) > 4;
        scheme_ = text::ColourScheme::For(colour_);
    } else {
        StartStandAlone();
    }
    block_.SetCurrentOperation(common::Operation::Compile);
    // The name is completed and stored before the template test, so that the test and the status
    // line work on the same full name.
    auto design = platform::AddDefaultExt("DSN", block_.Get(field::kDesignName));
    block_.Set(field::kDesignName, design);
    designIsTemplate_ = IsTemplateDesign(design);
    (void)files_.ChangeDirectory(block_.Get(field::kWorkingDir));
    return true;
}

// The defaults go in first so that saved settings can replace them. ParseDesign comes last because
// it needs the directories, the design name and the template flag.
void Qvcom::StartStandAlone() {
    block_.Set(field::kDesignName, "ANEW5312.DSN");
    block_.Set(field::kFileMask, "*.DS*");
    block_.Set(field::kSelectorPosition, 0);
    block_.Set(field::kMouseButtons, 2);
    if (auto dirs = common::FindSuiteDirectories(files_)) {
        block_.Set(field::kWorkingDir, dirs->working);
        block_.Set(field::kStartDir, dirs->start);
        block_.Set(field::kSystemDir, dirs->system);
    }
    // The rows must be set before the setup questions, because AskSetupQuestions skips the colour
    // question on a screen with fewer than 43 rows.
    SetTextRows();
    if (ReadSettings())
        scheme_ = text::ColourScheme::For(colour_);
    else
        AskSetupQuestions();
    block_.Set(field::kDeviceName, "VX5312");
    block_.Set(field::kCreateMapFile, "OFF");
    // Start sets this flag again later, but ParseDesign on the next line already needs it to find
    // the design's directory.
    designIsTemplate_ = IsTemplateDesign(block_.Get(field::kDesignName));
    ParseDesign();
}

// The settings of the last stand-alone run; false when there is no QVCOM.SAV to read.
bool Qvcom::ReadSettings() {
    block_.Set(field::kCreateMapFile, "ON");
    auto bytes = files_.ReadBytes(common::SystemFileName(block_.Get(field::kSystemDir), "QVCOM.SAV"));
    // Nothing has been read at this point, so colour_ and scheme_ are left for the setup questions
    // to decide.
    if (!bytes) return false;
    const CompileSettings s = ParseCompileSettings(*bytes, CurrentSettings());
    block_.Set(field::kColourCount, s.colourCount);
    block_.Set(field::kFileMask, s.fileMask);
    block_.Set(field::kSelectorPosition, s.selectorPosition);
    block_.Set(field::kWorkingDir, s.workingDir);
    // These bytes are carried along unchanged, so that CurrentSettings can put them back when the
    // file is written again.
    keptBytes_ = s.keptBytes;
    block_.Set(field::kMouseButtons, static_cast<std::uint8_t>(s.mouseButtons));
    block_.Set(field::kCreateMapFile, s.createMapFile);
    // WriteSettings stores 16 or 1, so 1 means no colour. Start's test for more than 4 gives the
    // same answer for both values.
    colour_ = s.colourCount != 1;
    return true;
}

// The colour count comes from colour_ and not from the block, so colour_ is the value that decides
// what is saved.
CompileSettings Qvcom::CurrentSettings() const {
    return {.colourCount = colour_ ? 16 : 1,
            .fileMask = block_.Get(field::kFileMask),
            .selectorPosition = block_.Get(field::kSelectorPosition),
            .workingDir = block_.Get(field::kWorkingDir),
            .keptBytes = keptBytes_,
            .mouseButtons = block_.Get(field::kMouseButtons),
            .createMapFile = block_.Get(field::kCreateMapFile)};
}

void Qvcom::WriteSettings() {
    // The block gets the same count as the file, so the two agree after a save.
    block_.Set(field::kColourCount, colour_ ? 16 : 1);
    (void)files_.Replace(common::SystemFileName(block_.Get(field::kSystemDir), "QVCOM.SAV"),
                         FormatCompileSettings(CurrentSettings()));
}

// Runs when there are no saved settings. Enter takes the answer shown in brackets, which is yes
// for colour and no for the third mouse button.
void Qvcom::AskSetupQuestions() {
    auto& screen = machine_.screen();
    auto& keyboard = machine_.keyboard();
    auto ask = [&](std::string_view question) {
        screen.Print(question);
        while (true) {
            // Other keys are ignored without an echo. Enter is returned as 13 and not turned into
            // Y or N, because each question has its own default.
            char c = text::UpperKey(keyboard.ReadCode());
            if (c == 13 || c == 'N' || c == 'Y') {
                if (c != 13) screen.Print(std::string(1, c));
                return c;
            }
        }
    };
    screen.SetTextAttr(0x07);
    if (screen.Rows() < 43) {
        colour_ = false;
    } else {
        char c = ask("Do you want color? [Y] > ");
        colour_ = c == 13 || c == 'Y';
    }
    scheme_ = text::ColourScheme::For(colour_);
    screen.Print("\r\n\r\n");
    block_.Set(field::kMouseButtons, 2);
    screen.Print("Mouse: 2 or 3-button option\r\n");
    if (ask("Do you have a 3-button mouse? [N] > ") == 'Y') block_.Set(field::kMouseButtons, 3);
    screen.Print("\r\n");
}

// A template is looked up through the system directory, and any other design by its name as it
// stands, which relies on the current directory. The name is returned even when the file does not
// exist, so callers that care must check found.
std::string Qvcom::DesignFileName(bool& found) {
    auto name = block_.Get(field::kDesignName);
    std::string full =
        designIsTemplate_ ? common::FindSuiteFile(files_, block_.Get(field::kSystemDir), name) : name;
    found = files_.FileExists(full);
    return full;
}

// The screen ------------------------------------------------------------------------------------------

// The 8x8 font gives 50 rows on a VGA and 43 on an EGA, chained or not.
void Qvcom::SetTextRows() {
    auto adapter = static_cast<platform::Adapter>(machine_.session().Lock()->adapter);
    machine_.screen().SetRows(adapter == platform::Adapter::Vga   ? 50
                              : adapter == platform::Adapter::Ega ? 43
                                                                  : 25);
}

void Qvcom::DrawCompileScreen() {
    // A redrawn screen has an empty Error Message window, so the recorded error is dropped as well
    // and a click on the title reports "No Error found".
    error_.set = false;
    auto& screen = machine_.screen();
    SetTextRows();
    // The layout is taken from the rows the screen reports after the change. The windows and
    // TitleHit use it, so it must be settled before anything is drawn.
    layout_ = ScreenLayout::For(screen.Rows());
    int rows = layout_.rows;
    machine_.mouse().Hide();
    // Windows saved from the previous screen are discarded, since restoring one later would put
    // old cells over the new drawing.
    windows_.ClearStack();
    windows_.SetWindow({1, 2, 80, rows - 1});
    windows_.FastFillWindow(' ', scheme_.background);
    windows_.WholeScreen();
    windows_.DrawFrameBox("", text::kSingleFrame, 0, colour_ ? 0x77 : 0x07, 1, 1, 80, rows, true);
    // The two bars are drawn after the frame and cover its top and bottom rows, so only its sides
    // stay visible.
    windows_.FastFillChar(1, 1, 80, ' ', scheme_.bar);
    windows_.FastFillChar(1, rows, 80, ' ', scheme_.bar);
    ShowDesignStatusLine();
    if (!bar_) MakeMenuBar();
    bar_->DrawTitles();
    DrawWindow(26, false, true);
    DrawWindow(27, false, true);
    DrawWindow(28, false, true);
    screen.SetCursorVisible(false);
    machine_.mouse().Show();
}

// The menu bar lives as long as the program: a command run from an open menu may redraw the screen.
void Qvcom::MakeMenuBar() {
    std::vector<text::TextMenu> menus = {
        {5,
         8,
         "File",
         2,
         5,
         28,
         {{"Read..", 11, true},
          {"Save..            ^S", 12, false},
          {"SaveAs..", 13, false},
          {"Print Source..", 14, true},
          {"Sys Info..", 15, true},
          {"Quit to DOS..    ESC", 17, true}}},
        {17,
         23,
         "Compile",
         2,
         17,
         42,
         {{"Run.. ", 21, true},
          {"Settings..", 22, true},
          {"Status..", 23, true},
          {"Create .MAP file = ", 24, true}}},
        {31,
         39,
         "Operation",
         2,
         31,
         47,
         {{"Design.. ", 31, chained_},
          {"Compile..", 32, chained_},
          {"Simulate..", 33, chained_},
          {"Document..", 34, chained_},
          {"Program..", 35, chained_}}},
        {48,
         56,
         "Utilities",
         2,
         48,
         68,
         {{"Help..         F1", 41, true}, {"File Editor..", 42, true}, {"DOS Shell..", 43, true}}},
    };
    text::MenuStyle style{.frame = scheme_.window,
                          .enabled = scheme_.activeFrame,
                          .disabled = scheme_.menuText,
                          .highlight = scheme_.highlight,
                          .title = colour_ ? scheme_.menuText : scheme_.bar,
                          .titleOpen = colour_ ? scheme_.highlight : scheme_.menuText,
                          .hotLetter = scheme_.bar,
                          .openOnHover = true,
                          .keyboard = false};
    // The Operation items were enabled or disabled from chained_ when the list above was built, so
    // Start must have run before the bar is made.
    bar_ = std::make_unique<text::MenuBar>(windows_, devices_, std::move(menus), style);
    // The ON or OFF is read from the block when the bar asks for it, so ToggleMapFile can change
    // the value without building the menus again.
    bar_->itemSuffix = [this](int code) {
        return code == 24 ? block_.Get(field::kCreateMapFile) : std::string();
    };
}

void Qvcom::ShowDesignStatusLine() {
    auto& screen = machine_.screen();
    int row = screen.Rows();
    machine_.mouse().Hide();
    // Both fields are blanked to their full 12 columns first, so a shorter name leaves nothing of
    // the longer one before it.
    screen.WriteText(2, row, std::string(12, ' '), scheme_.bar);
    screen.WriteText(2, row, block_.Get(field::kDesignName), scheme_.bar);
    screen.WriteText(68, row, std::string(12, ' '), scheme_.bar);
    auto device = block_.Get(field::kDeviceName).substr(0, 12);
    // The device name is set flush right, ending in column 79: "VX5312" has 6 characters and
    // starts in column 74. The cut to 12 characters keeps the start at column 68 or later, inside
    // the blanked field.
    screen.WriteText(80 - static_cast<int>(device.size()), row, device, scheme_.bar);
    machine_.mouse().Show();
}

// An active window has a double frame and an inactive one a single frame. With fill off, only the
// frame changes and the text inside stays, which is how a window is made inactive after its
// output. The whole screen is current on return, so a caller sets its text window after this call.
void Qvcom::DrawWindow(int code, bool active, bool fill) {
    struct Frame {
        int column, width;
        std::string_view title;
    };
    Frame frame = code == 26   ? Frame{8, 25, " Compile "}
                  : code == 27 ? Frame{35, 39, " Error Message "}
                               : Frame{8, 66, " Editor "};
    // Codes other than 26 and 28 share the upper row, and any code other than 26 and 27 gets the
    // editor's columns and title above.
    int top = code == 28 ? layout_.editorTop : layout_.top;
    int height = code == 28 ? layout_.editorHeight : layout_.height;
    windows_.WholeScreen();
    machine_.mouse().Hide();
    windows_.DrawFrameBox(frame.title, active ? text::kDoubleFrame : text::kSingleFrame, scheme_.highlight,
                          active ? scheme_.activeFrame : scheme_.window, frame.column, top, frame.width,
                          height, fill);
    machine_.mouse().Show();
}

void Qvcom::WriteInWindow(int code, const std::vector<std::string>& lines) {
    // These are the columns just inside the frames: 8 to 32 for Compile and 35 to 73 for Error
    // Message. The latter leaves 37 columns, so a reducer line of 36 characters fits without
    // wrapping.
    int left = code == 26 ? 9 : 36, right = code == 26 ? 31 : 72;
    auto& screen = machine_.screen();
    windows_.SetWindow({left, layout_.top + 1, right, layout_.top + layout_.height - 2});
    screen.SetTextAttr(scheme_.menuText);
    for (const auto& line : lines)
        screen.Print(line + "\r\n");
    // Later drawing counts from the corner of the screen, so the text window must not stay
    // narrowed.
    windows_.WholeScreen();
}

// Mouse positions are in pixels, 8 to a cell and counted from 0, while windows count cells from 1.
// Row 4 is therefore y / 8 == 3, and x from 120 to 184 covers columns 16 to 24, where the nine
// characters of " Compile " stand centred.
int Qvcom::TitleHit(int x, int y) const {
    if (y / 8 == 3 && x >= 120 && x <= 184) return 26;
    // The Error Message title returns 25, although DrawWindow knows this window as 27. In Dispatch
    // 27 is the code of the Escape key, so returning it here would ask to quit.
    if (y / 8 == 3 && x >= 368 && x <= 480) return 25;
    if (y / 8 == layout_.editorTop - 1 && x >= 288 && x <= 344) return 28;
    return 0;
}

// The loop --------------------------------------------------------------------------------------------

int Qvcom::Run() {
    if (!Start()) return machine_.Finish(1);
    bool found = false;
    (void)DesignFileName(found);
    // The design is checked before the compile screen is drawn, since the editor window needs a
    // file to show.
    if (!found) {
        return Fail({"",
                     "The " + block_.Get(field::kDesignName) + " is missing in the " +
                         block_.Get(field::kSystemDir) + ".",
                     "This file is required for ORVEX to function properly.", ""});
    }
    DrawCompileScreen();
    auto& mouse = machine_.mouse();
    auto status = mouse.Reset();
    mouse.SetHandler(platform::mouse_event::kAll);
    mouse.SetEventCondition(0);
    mouse.DefineTextCursor(0, 0x0000, colour_ ? 0x6F04 : 0x0704);
    if (!status.present) {
        return Fail({"", "Mouse device driver has not been loaded!",
                     "Please make sure to install the mouse driver prior to running ORVEX.", ""});
    }
    ShowDesignInEditor();
    // A chained start puts the pointer back where the previous operation left it.
    if (chained_) mouse.SetPosition(block_.Get(field::kMouseX), block_.Get(field::kMouseY));
    mouse.Show();
    Loop();
    mouse.Hide();
    // The last position is read before the mouse is reset and stored before the block is handed
    // back, so that the next operation can pick it up.
    auto last = mouse.Event();
    block_.Set(field::kMouseX, last.x);
    block_.Set(field::kMouseY, last.y);
    mouse.Reset();
    if (chained_) {
        (void)link_.HandBack(machine_.arena(), block_);
    } else {
        WriteSettings();
        (void)files_.ChangeDirectory(block_.Get(field::kStartDir));
    }
    // The screen is cleared only on the way to DOS. When another operation follows, the picture
    // stays until that program draws its own.
    if (block_.NextOperation() == common::Operation::Quit) {
        auto& screen = machine_.screen();
        windows_.WholeScreen();
        screen.SetTextAttr(0x07);
        screen.SetCursorVisible(true);
        screen.ClrScr();
    }
    return machine_.Finish(0);
}

// Each pass takes one input and turns it into at most one code in pending_, which Dispatch carries
// out at the end. Opening a menu runs its own tracking loop, and control returns here only when
// that is over.
void Qvcom::Loop() {
    while (!done_) {
        auto event = text::WaitForInput(devices_);
        // A code left from the last pass would run its command again on the next input.
        pending_ = 0;
        switch (event.kind) {
            case InputKind::Move:
                // Moving the pointer onto a title is enough to open its menu. Movement elsewhere
                // changes nothing and also leaves the shell's window up.
                if (int menu = bar_->TitleAt(event.x, event.y)) {
                    CloseShellWindow();
                    RunMenuBar(menu);
                }
                break;
            case InputKind::LeftPress:
                CloseShellWindow();
                pending_ = TitleHit(event.x, event.y);
                break;
            case InputKind::Key:
                CloseShellWindow();
                if (event.key == key::kEscape) pending_ = 27;
                // F1 gives help for the window title under the pointer, or the general help when
                // TitleHit returns 0.
                if (event.key == key::kF1) ShowHelp(TitleHit(event.x, event.y));
                // Switches keepIntermediate_, which the next compile passes on in its request. A
                // "d" in the top left corner shows that it is on.
                if (event.key == key::Alt('=')) {
                    keepIntermediate_ = !keepIntermediate_;
                    machine_.screen().WriteText(1, 1, keepIntermediate_ ? "d" : " ", scheme_.menuText);
                }
                if (event.key == key::Alt('m')) {
                    auto& mouse = machine_.mouse();
                    (void)mouse.Reset();
                    // A reset drops the handler and the pointer's shape, so both are set again
                    // each time.
                    mouse.SetHandler(platform::mouse_event::kAll);
                    mouse.DefineTextCursor(0, 0x0000, colour_ ? 0x6F04 : 0x0704);
                    mouse.Show();
                }
                break;
            default:
                break;
        }
        if (pending_ != 0) Dispatch(pending_);
    }
}

void Qvcom::RunMenuBar(int menu) {
    bar_->Open(menu);
    bar_->Track([this](int code) { return MenuCommand(code); }, [this](int code) { ShowHelp(code); });
}

// Commands for dialogs and tools run right here, inside the menu's tracking. The others, such as
// 21 for Run, only go into pending_ and are carried out by Dispatch once tracking has ended.
MenuAction Qvcom::MenuCommand(int code) {
    if (code == 24) {
        ToggleMapFile();
        // The menu stays open so that the user sees the new ON or OFF.
        return MenuAction::KeepOpen;
    }
    // The menu is taken down first, so that a command's own windows do not open on top of it.
    bar_->Close();
    switch (code) {
        case 11:
            ReadDesignCommand();
            break;
        case 14:
            PrintSourceCommand();
            break;
        case 15:
            SystemInfoCommand();
            break;
        case 22:
            SettingsDialog();
            break;
        case 23:
            DesignStatusCommand();
            break;
        case 41:
            ShowHelp(41);
            break;
        case 42:
            EditDesignSource(2, false);
            break;
        case 43:
            DosShell();
            break;
        default:
            pending_ = code;
            break;
    }
    return MenuAction::Close;
}

// A command can arrive under two codes: 17 from the menu or 27 from Escape for quitting, 21 from
// the menu or 26 from the window title for compiling. Codes without a case, such as 32 for the
// Compile operation already running, do nothing.
void Qvcom::Dispatch(int code) {
    switch (code) {
        case 17:
        case 27:
            QuitCommand();
            break;
        case 21:
        case 26:
            RunCompileCommand();
            break;
        case 25:
            ShowErrorWindow();
            break;
        case 28:
            EditDesignSource(2, true);
            break;
        case 31:
            Operation(common::Operation::Design);
            break;
        case 33:
            Operation(common::Operation::Simulate);
            break;
        case 34:
            Operation(common::Operation::Document);
            break;
        case 35:
            Operation(common::Operation::Program);
            break;
        default:
            break;
    }
}

void Qvcom::Operation(common::Operation next) {
    // Without a calling program there is nobody to start the next operation, so the request is
    // ignored.
    if (!chained_) return;
    block_.SetNextOperation(next);
    // This only ends the loop. Run then stores the mouse position and hands the block back.
    done_ = true;
}

void Qvcom::QuitCommand() {
    // Any answer but Y returns to the compile screen with the loop still running.
    if (text::ConfirmBox(windows_, devices_, bar_->style(), "Quit to DOS?", bar_.get()) == 'Y') {
        block_.SetNextOperation(common::Operation::Quit);
        done_ = true;
    }
}

void Qvcom::ToggleMapFile() {
    // A value other than "ON" counts as off and becomes "ON".
    block_.Set(field::kCreateMapFile, block_.Get(field::kCreateMapFile) == "ON" ? "OFF" : "ON");
}

// The row count and pointer position are noted first because the shell may change both. The whole
// screen is then pushed as a window, and must be, before it is cleared, since the saved cells are
// the only copy of the compile screen.
void Qvcom::DosShell() {
    auto& screen = machine_.screen();
    auto& mouse = machine_.mouse();
    const int rows = screen.Rows();
    const auto at = mouse.GetState();
    mouse.Hide();
    windows_.PushWindow({1, 1, text::Rect{}.right, rows}, "", 0, 0);
    (void)mouse.Reset();
    screen.SetTextAttr(0x07);
    screen.ClrScr();
    screen.SetCursorVisible(true);
    screen.Print("Type \"EXIT\" to return to ORVEX software.\r\n");
    // When the shell cannot start, the message waits for a key, as the screen is reset right
    // afterwards.
    if (!machine_.Shell("").started) {
        screen.Print("\r\n");
        text::TwoToneBeep(machine_.clock(), 3, 3);
        screen.Print(
            "Execute Swap error!\r\n"
            "Please make sure you have at least 1 MB of hard disk space or 540 KB of\r\n"
            "system RAM prior to running ORVEX.\r\n"
            "Press any key to continue ... ");
        (void)machine_.keyboard().ReadCode();
    }
    // Back in the compile screen's text mode, which starts empty: the next input closes the shell's
    // window and brings the compile screen back from its cells.
    screen.SetRows(rows);
    screen.SetCursorVisible(false);
    (void)mouse.Reset();
    mouse.SetHandler(platform::mouse_event::kAll);
    mouse.DefineTextCursor(0, 0x0000, colour_ ? 0x6F04 : 0x0704);
    mouse.SetPosition(at.x, at.y);
    mouse.Show();
    // The window is not popped here. This flag leaves that to CloseShellWindow.
    shellWindowOpen_ = true;
    (void)files_.ChangeDirectory(block_.Get(field::kWorkingDir));
}

// May be called on any input. The flag is cleared with the pop, so the window is taken off the
// stack just once.
void Qvcom::CloseShellWindow() {
    if (!shellWindowOpen_) return;
    shellWindowOpen_ = false;
    windows_.PopWindow();
}

// Compile and errors -----------------------------------------------------------------------------------

namespace {

// The compile's messages in the Compile window, whose inside is the current text window.
class WindowProgress : public compiler::Progress {
  public:
    explicit WindowProgress(platform::TextScreen& screen) : screen_(screen) {}
    void Write(int column, int row, std::string_view text) override {
        screen_.GotoXY(column, row);
        screen_.Print(text);
    }
    void WriteLine(std::string_view text) override {
        // A positioned Write can leave the cursor in the middle of a row. A new row is then
        // started first, so that the line does not run on behind that text.
        if (screen_.WhereX() != 1) screen_.Print("\r\n");
        screen_.Print(std::string(text) + "\r\n");
    }

  private:
    platform::TextScreen& screen_;
};

}  // namespace

// Runs the compile step in parse-only mode before the screen exists, so it uses a plain Progress
// and writes no messages to the Compile window. The outcome is dropped, and an error in the design
// is reported only when the user compiles.
void Qvcom::ParseDesign() {
    bool found = false;
    CompileRequest request;
    request.parseOnly = true;
    request.designFile = DesignFileName(found);
    compiler::Progress quiet;
    (void)CompileDesign(files_, block_, request, quiet);
}

// Clears the last error and both windows, compiles with messages going to the Compile window, then
// shows any error and opens the editor on it.
void Qvcom::RunCompileCommand() {
    machine_.mouse().Hide();
    DrawWindow(27, false, true);
    DrawWindow(26, true, true);
    error_ = {};
    bool found = false;
    CompileRequest request;
    request.keepIntermediateFiles = keepIntermediate_;
    request.utilization = utilization_;
    request.designFile = DesignFileName(found);
    request.session = &machine_.session();
    // This must follow the DrawWindow calls, which make the whole screen current again.
    // WindowProgress prints into this area, columns 9 to 31, until the compile is over.
    windows_.SetWindow({9, layout_.top + 1, 31, layout_.top + layout_.height - 2});
    machine_.screen().SetTextAttr(scheme_.menuText);
    WindowProgress progress(machine_.screen());
    auto outcome = CompileDesign(files_, block_, request, progress);
    windows_.WholeScreen();
    error_ = outcome.error;
    // Only the frame is redrawn, so the compile's messages stay readable.
    DrawWindow(26, false, false);
    // The compile step was given block_, from which this line is drawn, so it is shown afresh.
    ShowDesignStatusLine();
    machine_.mouse().Show();
    if (error_.set) {
        text::TwoToneBeep(machine_.clock(), 3, 3);
        ShowErrorWindow();
        int n = error_.number;
        // Too many product terms, a missing reducer, a failed reduction and a disk write error are
        // not tied to one spot in the source, so the editor stays closed for them. Other errors
        // open it in mode 1, where the user's own commands use mode 2.
        if (n != 24 && n != 35 && n != 36 && n != 44) EditDesignSource(1, true);
    }
}

// Used after a failed compile and when the window's title is clicked, which shows the recorded
// error again. The frame is active while the text is written, then becomes inactive without a fill
// so that the text remains.
void Qvcom::ShowErrorWindow() {
    bar_->Close();
    machine_.mouse().Hide();
    DrawWindow(27, true, true);
    WriteInWindow(27, error_.set ? ErrorLines(error_) : std::vector<std::string>{"No Error found"});
    DrawWindow(27, false, false);
    machine_.mouse().Show();
}

// Code 2 means that the file system could not be opened, while failures inside Run finish with 1.
// The message goes to the error stream because there is no compile screen yet.
int RunQvcom(const std::vector<std::string>& arguments) {
    auto machine = platform::Machine::Start({.title = "ORVEX QVCOM", .quitKey = key::kEscape});
    auto files = platform::FileSystem::Open();
    if (!files) {
        std::cerr << files.error().message << '\n';
        return machine->Finish(2);
    }
    Qvcom program(*machine, *files, arguments);
    return program.Run();
}

}  // namespace orvex::qvcom
