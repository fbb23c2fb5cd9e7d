// The start-up of the graphical screen and its first-run dialogs.
#include "common/graphics/startup.h"

#include <array>

#include "platform/core/ascii.h"

namespace orvex::common {
namespace {

using platform::GraphResult;
namespace graphics_driver = platform::graphics_driver;
namespace key = platform::key;

constexpr std::array<std::uint16_t, 32> kOwnCursor{2303,  127,   63,    31,    15,    7,     32771, 49153,
                                                   57344, 61440, 63608, 64632, 65277, 65535, 65535, 65535,
                                                   0,     30464, 26752, 28736, 22560, 23568, 5640,  6140,
                                                   1534,  1282,  258,   258,   0,     0,     0,     0};

// The shared failure for a mode that cannot be set, and for a chained start whose driver and mode
// are refused.
StartFailure InitialiseError() {
    return {{"", "Initialize Graphics error. Please re-initialize ORVEX by typing \"INIT\"."}};
}

// Lets the questions take either case of a letter. Enter comes back as a carriage return, which
// AskFirstRunQuestions tests for.
char ReadUpperKey(Ui& ui) {
    auto code = ReadKey(ui);
    return platform::UpperAscii(static_cast<char>(platform::key::Ascii(code)));
}

// Must run before text is printed. Whoever calls it has to set a graphics mode again before going
// on; the two mode dialogs do so through SwitchGraphMode, the questions through SetMode.
void LeaveForText(Ui& ui, platform::TextScreen& text) {
    ui.graphics.RestoreTextMode();
    text.RestoreMode(text.SaveMode());
    text.Print("\r\n");
}

// Stays on the current row, so that asking again after a wrong key overwrites the prompt instead
// of scrolling the screen.
void Prompt(platform::TextScreen& text, const char* prompt) {
    text.ClrEol();
    text.GotoXY(1, text.WhereY());
    text.Print(prompt);
}

// The adapter was found in a mode the programs do not run in.
struct LowMode {
    int driver;
    const char* driverText;
    const char* currentText;
    const char* requiredText;
};
// StartGraphics looks for its driver here only when the detected mode is 0, the low resolution of
// both adapters.
constexpr std::array<LowMode, 2> kLowModes{{
    {graphics_driver::kEga, "EGA", "EGALo (640x200)", "EGAHi (640x350)"},
    {graphics_driver::kEga64, "EGA64", "EGA64Lo (640x200)", "EGA64Hi (640x350)"},
}};

// Waits for Enter or Esc and ignores other keys. An empty result means the high mode is set; Esc
// gives a failure, which ends the start with the screen still in text mode.
std::optional<StartFailure> ConfirmDisplayMode(Ui& ui, platform::TextScreen& text, CommonBlock& block,
                                               const LowMode& low) {
    LeaveForText(ui, text);
    text.Print(std::string("ORVEX sensed that your display driver is ") + low.driverText + " with " +
               low.currentText + " mode.\r\n");
    text.Print(std::string("ORVEX software will only run on ") + low.requiredText + " mode.\r\n");
    text.Print(std::string("Press the [ENTER] key if you want to set to ") + low.requiredText +
               "mode, or\r\n");
    text.Print("press [ESC] to abort. ");
    for (;;) {
        auto code = ReadKey(ui);
        if (code == key::kEnter) return SwitchGraphMode(ui, block, 1);
        if (code == key::kEscape) return StartFailure{{""}};
    }
}

std::optional<StartFailure> ChooseVgaMode(Ui& ui, platform::TextScreen& text, CommonBlock& block) {
    LeaveForText(ui, text);
    for (const char* line :
         {"Below is a list of the VGA driver modes which are supported by ORVEX.",
          "Please select one of these modes or press the [ESC] key to abort.", "",
          "1  -  VGA Med (640 x 350)   <= Recommended by KRB", "2  -  VGA Hi  (640 x 480)", ""})
        text.Print(std::string(line) + "\r\n");
    for (;;) {
        Prompt(text, "Enter Selection > ");
        auto code = ReadKey(ui);
        if (code == key::kEscape) return StartFailure{{""}};
        char c = static_cast<char>(key::Ascii(code));
        // The digit is the driver's own mode number: "1" gives mode 1, 640 x 350, and "2" gives
        // mode 2, 640 x 480. Other keys bring the prompt back.
        if (c == '1' || c == '2') return SwitchGraphMode(ui, block, c - '0');
    }
}

// Applies each question once, in order. Enter takes the default, Y or N decides, and other keys,
// Esc included, ask the same question again, so there is no way to abort from here.
void AskFirstRunQuestions(Ui& ui, platform::TextScreen& text, CommonBlock& block,
                          const std::vector<FirstRunQuestion>& questions) {
    LeaveForText(ui, text);
    for (const auto& question : questions) {
        bool yes = question.defaultYes;
        for (;;) {
            Prompt(text, question.prompt);
            char c = ReadUpperKey(ui);
            if (c == '\r') break;
            if (c == 'Y' || c == 'N') {
                yes = c == 'Y';
                break;
            }
        }
        question.apply(block, yes);
        for (int i = 0; i < question.lineEndsAfter; ++i)
            text.Print("\r\n");
    }
    // The mode is set again as it stands; it was accepted before.
    (void)ui.graphics.SetMode(ui.graphics.Mode());
}

}  // namespace

std::vector<FirstRunQuestion> PgmFirstRunQuestions() {
    return {
        {"Do you want color? [Y] > ", true, 2,
         [](CommonBlock& block, bool yes) {
             // Only a "no" writes. After a "yes" the colour count that StartGraphics took from the
             // driver stands, while 1 lies below the 5 that UiPalette needs for its colour scheme.
             if (!yes) block.Set(field::kColourCount, 1);
         }},
        {"Do you have a 3-button mouse? [N] > ", false, 2,
         [](CommonBlock& block, bool yes) { block.Set(field::kMouseButtons, yes ? 3 : 2); }},
        // The timing counts as not calibrated after either answer, so that a later switch to the
        // HVN-1 calibrates before its first pulse.
        {"Are you using HVN-1 programmer? [Y] > ", true, 0,
         [](CommonBlock& block, bool yes) {
             block.Set(field::kProgrammerType, yes ? 1 : 0);
             block.Set(field::kDelayCalibration, 9);
         }},
    };
}

// Stores the mode before trying it, so after a failure the block holds the refused mode. It does
// not apply the Hercules mouse fix; StartGraphics does that later for its own calls.
std::optional<StartFailure> SwitchGraphMode(Ui& ui, CommonBlock& block, int mode) {
    block.Set(field::kGraphicsMode, mode);
    if (ui.graphics.SetMode(mode) != GraphResult::Ok) return InitialiseError();
    return std::nullopt;
}

// Returns to the mode kept in the block, so SwitchGraphMode or StartGraphics must have stored a
// usable one before.
std::optional<StartFailure> ReenterGraphMode(Ui& ui, CommonBlock& block) {
    if (ui.graphics.SetMode(block.Get(field::kGraphicsMode)) != GraphResult::Ok) return InitialiseError();
    HerculesMouseFix(ui);
    return std::nullopt;
}

void HerculesMouseFix(Ui& ui) {
    if (ui.graphics.Driver() == graphics_driver::kHercules) ui.mouse.Reset();
}

// The pointer is hidden while its shape changes and shown afterwards, so calling this also leaves
// it visible.
void UseOwnMouseCursor(Ui& ui) {
    ui.mouse.Hide();
    ui.mouse.DefineGraphicsCursor(1, 1, kOwnCursor);
    ui.mouse.Show();
}

// Unlike the range StartGraphics sets, the lower limit is fixed by the driver instead of taken
// from MaxY; every driver other than VGA, Hercules included, gets 340.
void SetTextMouseRange(Ui& ui) {
    ui.mouse.SetXRange(0, ui.graphics.MaxX());
    ui.mouse.SetYRange(0, ui.graphics.Driver() == graphics_driver::kVga ? 396 : 340);
}

bool EmsDriverLoaded() {
    return false;
}

EmsPages GetEmsPages() {
    return {};
}

// An empty result means that graphics, mouse and font are ready; otherwise the failure holds the
// lines to show. A chained start takes driver and mode from the block and asks nothing. Any other
// start detects them, then reads the settings or goes through the first-run dialogs. `setup` is
// filled in only when the start succeeds.
std::optional<StartFailure> StartGraphics(Ui& ui, platform::TextScreen& text, CommonBlock& block,
                                          const GraphicsStartup& startup, GraphicsSetup& setup) {
    // Checked before Init, so a terminal gets this message instead of a driver error.
    if (ui.graphics.TerminalOnly())
        return StartFailure{
            {startup.programName + " needs a window: the terminal cannot show its graphics."}};
    if (startup.chained) {
        // The launcher's driver and mode are tested too: a bad pair ends the start here.
        if (ui.graphics.Init(block.Get(field::kGraphicsDriver), block.Get(field::kGraphicsMode)) !=
            GraphResult::Ok)
            return InitialiseError();
    } else {
        if (ui.graphics.Init(graphics_driver::kDetect, 0) != GraphResult::Ok) {
            return StartFailure{
                {"", "Error! Currently, ORVEX only supports EGA, VGA and Hercules Graphic Driver.",
                 "Future graphics support include IBM8514, PC3270, MCGA and ATT400 High",
                 "Resolution. Please call KRB for more information."}};
        }
        block.Set(field::kGraphicsDriver, ui.graphics.Driver());
        // The detected mode goes into the block before the settings are read, because readSettings
        // may replace it with a saved one, which is then set below.
        block.Set(field::kGraphicsMode, ui.graphics.Mode());
        std::optional<StartFailure> failure;
        // A start without a readSettings function is treated like one whose settings could not be
        // read: both get the first-run dialogs.
        if (startup.readSettings && startup.readSettings()) {
            failure = SwitchGraphMode(ui, block, block.Get(field::kGraphicsMode));
        } else {
            for (const auto& low : kLowModes)
                if (ui.graphics.Driver() == low.driver && ui.graphics.Mode() == 0)
                    failure = ConfirmDisplayMode(ui, text, block, low);
            if (ui.graphics.Driver() == graphics_driver::kVga) failure = ChooseVgaMode(ui, text, block);
            // Leaves before the questions when a mode was refused or failed, so the user is not
            // asked about a screen that will not start.
            if (failure) return failure;
            // Read after the dialogs, because the count belongs to the mode finally chosen, and
            // before the questions, because the colour question may lower it to 1.
            block.Set(field::kColourCount, ui.graphics.MaxColor());
            AskFirstRunQuestions(ui, text, block, startup.questions);
        }
        // Catches a saved mode that could not be set; failures of the first-run dialogs have
        // already returned.
        if (failure) return failure;
    }
    HerculesMouseFix(ui);
    // Comes before the handler, cursor and ranges are set, since resetting a mouse driver brings
    // back its defaults. Its status also tells whether there is a mouse at all.
    auto status = ui.mouse.Reset();
    if (!status.present) {
        return StartFailure{{"", "Mouse device driver has not been loaded!",
                             "Please make sure to install the mouse driver prior to running ORVEX."}};
    }
    ui.mouse.SetHandler(platform::mouse_event::kAll);
    if (block.Get(field::kOwnMouseCursor) != 0) UseOwnMouseCursor(ui);
    ui.mouse.SetXRange(0, ui.graphics.MaxX());
    ui.mouse.SetYRange(0, ui.graphics.MaxY());
    int driver = ui.graphics.Driver();
    // Depends on the driver alone, not on the mode: a VGA gets 50 rows even when 640 x 350 was
    // chosen.
    setup.textRows = driver == graphics_driver::kVga ? 50 : driver == graphics_driver::kHercules ? 25 : 43;
    SetUiFont(ui);
    return std::nullopt;
}

}  // namespace orvex::common
