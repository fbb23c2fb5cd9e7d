// QVPGM's operation window: the work area that every command reports in, the device commands by
// device, the Functions, Test Options and Device Type pop-ups, the signature word, the checksum,
// the JEDEC read and save, and the calibration of the card.
#include <array>
#include <optional>

#include "common/format/time_text.h"
#include "common/graphics/input_field.h"
#include "common/graphics/popup.h"
#include "common/text/input.h"
#include "programmer/engine/calibration.h"
#include "programmer/qvpgm/qvpgm.h"

namespace orvex::programmer {

namespace key = platform::key;
namespace field = common::field;
namespace mouse_event = platform::mouse_event;
using common::Role;
using platform::Rect;

namespace {

// The Device Type pop-up's lines: the DeviceCode and B flag each one chooses.
struct DeviceChoice {
    // The code alone does not identify a choice: "24NK12" and two other codes stand in the table
    // twice, and the flag tells the pair apart.
    const char* code;
    bool variant;
};
constexpr std::array<DeviceChoice, 10> kDeviceChoices{{
    {"5312", false},
    {"5420", false},
    {"5416", false},
    {"14MX6", false},
    {"24NK12", false},
    {"24NK12", true},
    {"26MX12", false},
    {"26MX12", true},
    {"26MX12L", false},
    {"26MX12L", true},
}};

// The devices whose signature word the Functions pop-up reads and writes.
bool HasSignatureCommands(std::string_view code) {
    // The same six devices appear in SignatureLayout and SignatureDispatch. A new device with a
    // signature word has to be added to all three, or it is refused here, gets no fuse position,
    // or is not sent to the card.
    return code == "5312" || code == "26MX12L" || code == "563" || code == "561" || code == "5420" ||
           code == "5416";
}

// Codes that frame the work area, and those that time the command.
bool Framed(int code) {
    // Code 13 is the note at exit. The codes left out, such as 6, 9, 11 and 12, clear the message
    // area and write in it but leave the frame to the caller, as PrintJedecCommand does.
    return code == 0 || (code >= 1 && code <= 5) || code == 7 || code == 8 || code == 13;
}

}  // namespace

// ---- Text in the message area ----

void Qvpgm::HomeText() {
    Rect area = MessageArea();
    textX_ = area.x1;
    textY_ = area.y1;
}

void Qvpgm::Say(const std::string& text, bool failure) {
    common::HiddenMouse hidden(ui_);
    graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    graphics_.SetColor(ui_.Colour(failure ? Role::FailureText : Role::PanelText));
    graphics_.OutTextXY(textX_, textY_, text);
    // The position moves on by the width of the text, so that the next call continues on the same
    // line: "Completed" follows the file name this way. A new line needs NextTextLine or SayAt.
    textX_ += graphics_.TextWidth(text);
}

void Qvpgm::NextTextLine() {
    textX_ = MessageArea().x1;
    textY_ += 12;
}

// The offset counts from the top of the message area and not from the current line. Callers that
// want a distance from the current line add textY_ - MessageArea().y1 to it.
void Qvpgm::SayAt(int dy, const std::string& text) {
    textX_ = MessageArea().x1;
    textY_ = MessageArea().y1 + dy;
    Say(text);
}

// The text is edited in place, and the returned key tells how the input ended; WriteSignature uses
// it to recognise Esc.
platform::KeyCode Qvpgm::EditField(std::string& text, std::size_t length) {
    graphics_.MoveTo(textX_, textY_);
    return common::EditTextField(ui_, text, textX_, length, ui_.Colour(Role::PanelText),
                                 ui_.Colour(Role::PanelFill));
}

void Qvpgm::ShowFeatureNotAvailable() {
    ui_.clock.Beep();
    Say("Feature currently not available ...");
}

void Qvpgm::ShowTimeTaken() {
    auto now = ui_.clock.Time();
    // The start is the stopwatch_ that OperationWindow sets for codes 1 to 3, so this method has a
    // meaning just after one of those.
    auto elapsed =
        format::ElapsedTime({stopwatch_.hour, stopwatch_.minute, stopwatch_.second, stopwatch_.hundredths},
                            {now.hour, now.minute, now.second, now.hundredths});
    NextTextLine();
    Say(format::TimeTakenText(elapsed));
}

// ---- The frame ----

void Qvpgm::OperationWindow(int code, const std::string& message) {
    // Code 911 shows help and returns before anything is cleared, so the messages in the work area
    // stay.
    if (code == 911) {
        ShowContextHelp();
        return;
    }
    const bool framed = Framed(code);
    if (framed) DrawWorkArea(true);
    // The clock starts after the frame is drawn and before the device command, so that the time
    // shown is that of the command.
    if (code >= 1 && code <= 3) stopwatch_ = ui_.clock.Time();
    ClearMessageArea();
    HomeText();
    switch (code) {
        case 0:
            CalibrateHvn1Timing(true);
            break;
        case 1:
        case 2:
        case 3:
            // The code picks the engine's letter out of the literal: 1 gives L for load, 2 gives P
            // for program and 3 gives V for verify.
            DeviceCommand("LPV"[code - 1]);
            break;
        case 4:
            // The chosen line comes through popupHot_, because this method has no parameter for
            // it. The menus set it just before they call with code 4 or 5.
            TestOptionsFunction(popupHot_);
            break;
        case 5:
            AuxiliaryFunction(popupHot_);
            break;
        case 6:
            FallingSweep();
            Say("Error! Computed checksum = " + checksum_);
            NextTextLine();
            Say("           Read checksum = " + readChecksum_);
            break;
        case 7:
            ReadJedecWindow();
            break;
        case 8:
            SaveJedecWindow();
            break;
        case 10:
            Say("Initializing...Please wait");
            break;
        case 11:
            ui_.clock.Beep();
            [[fallthrough]];
        case 12:
            // Up to 65 characters go on one line. A longer message is cut after 64, and the second
            // line takes at most 16 more: one of 80 characters is shown whole, while one of 90
            // loses its last 10.
            if (message.size() <= 65) {
                Say(message);
            } else {
                Say(message.substr(0, 64));
                NextTextLine();
                Say(message.substr(64, 16));
            }
            break;
        case 13:
            ExitNote();
            break;
        // Code 9 ends here on purpose of its callers: the message area has been cleared above and
        // nothing new is written.
        default:
            break;
    }
    if (!framed) return;
    // DeviceCommand clears continuity_.ok at its start, so a refused device or a failed continuity
    // test shows no time.
    if (code >= 1 && code <= 3 && continuity_.ok) ShowTimeTaken();
    DrawWorkArea(false);
}

void Qvpgm::ExitNote() {
    RisingSweep();
    // The top is kept because SayAt moves textY_. Both later lines are placed from this fixed
    // point, 12 and 36 below the heading, whatever was written in between.
    const int top = textY_;
    Say("IMPORTANT NOTE!");
    SayAt(top - MessageArea().y1 + 12, "Please remove the device from the programmer socket now");
    SayAt(top - MessageArea().y1 + 36, "Press any key or mouse button to continue ... ");
    (void)common::WaitClickOrKey(ui_, false);
}

void Qvpgm::RisingSweep() {
    // Thirteen tones from 400 to 1600, each held for a Delay of 10. NoSound has to follow, as the
    // last tone would otherwise go on. The rising sweep announces a question or a note;
    // FallingSweep, its mirror, goes with checksum errors.
    for (int hertz = 400; hertz <= 1600; hertz += 100) {
        ui_.clock.Sound(hertz);
        ui_.clock.Delay(10);
    }
    ui_.clock.NoSound();
}

void Qvpgm::FallingSweep() {
    for (int hertz = 1600; hertz >= 400; hertz -= 100) {
        ui_.clock.Sound(hertz);
        ui_.clock.Delay(10);
    }
    ui_.clock.NoSound();
}

// ---- The busy spinner ----

platform::Point SpinnerSpoke(platform::Point centre, int direction) {
    // The ends of the spokes run clockwise from the top, since y grows downwards: {0, -4} points
    // up and {4, 0} to the right. They stay within 4 of the centre, inside the disc of radius 5.
    constexpr std::array<platform::Point, 8> kSpokes{
        {{0, -4}, {3, -3}, {4, 0}, {3, 3}, {0, 4}, {-3, 3}, {-4, 0}, {-3, -3}}};
    // Directions count from 1 and the table from 0. The mask keeps the index in range for any
    // number: 1 gives 0, 8 gives 7 and 9 is back at 0.
    const platform::Point step = kSpokes[static_cast<std::size_t>((direction - 1) & 7)];
    return {centre.x + step.x, centre.y + step.y};
}

void Qvpgm::StartSpinner(int x, int y) {
    // The point given is the corner, and the centre lies 4 further each way. The text position is
    // saved along with it, so that StopSpinner can return to it. Both directions start at 1, the
    // spoke pointing up.
    spinner_ = {{x + 4, y + 4}, {textX_, textY_}, 1, 1};
    common::HiddenMouse hidden(ui_);
    // The disc in the panel colour with its rim in the text colour, so that each spoke shows on it.
    graphics_.SetColor(ui_.Colour(Role::PanelText));
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
    graphics_.FillCircle(spinner_.centre.x, spinner_.centre.y, 5);
}

void Qvpgm::StepSpinner() {
    common::HiddenMouse hidden(ui_);
    auto spoke = [&](int direction, Role role) {
        const platform::Point end = SpinnerSpoke(spinner_.centre, direction);
        graphics_.SetColor(ui_.Colour(role));
        graphics_.Line(spinner_.centre.x, spinner_.centre.y, end.x, end.y);
    };
    // The old spoke is erased before the new one is drawn. At the first step both have direction
    // 1, and the other order would wipe out the spoke just drawn.
    spoke(spinner_.previous, Role::PanelFill);
    spoke(spinner_.direction, Role::PanelText);
    spinner_.previous = spinner_.direction;
    // Steps round the circle from 1 to 8: 3 becomes 4, and 8 becomes 8 % 8 + 1 = 1.
    spinner_.direction = spinner_.direction % 8 + 1;
}

void Qvpgm::StopSpinner() {
    common::HiddenMouse hidden(ui_);
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
    // The square reaches 5 from the centre each way, enough to cover the disc and its rim.
    graphics_.Bar(spinner_.centre.x - 5, spinner_.centre.y - 5, spinner_.centre.x + 5, spinner_.centre.y + 5);
    textX_ = spinner_.text.x;
    textY_ = spinner_.text.y;
}

// ---- Device commands ----

// A device command in the work area: the engine's lines as it wrote them, failures in their colour.
void Qvpgm::DeviceCommand(char letter) {
    // The flag goes down before the device is checked, so that an early return cannot leave the
    // success of an earlier command standing. The code below and OperationWindow both take it as
    // the sign of success.
    continuity_.ok = false;
    const int position = DeviceIndex(device_.code);
    if (position == device_position::kNone || position == device_position::k26W12Bl) {
        ShowFeatureNotAvailable();
        return;
    }
    // A load reads the device's own map, with the device's fuse count and vector width.
    if (letter == 'L') {
        const auto own = engine::MakeDeviceParameters(device_.code, device_.variant);
        parameters_.qf = own.qf;
        parameters_.qp = own.qp;
        data_.vectors.SetWidth(static_cast<std::size_t>(own.qp));
    }
    // The vector settings are copied at each command, because the pop-ups change the members and
    // the configuration block, not data_.vectorRun itself.
    data_.vectorRun.begin = beginVector_;
    data_.vectorRun.end = endVector_;
    data_.vectorRun.reversePinOrder = block_.Get(field::kVectorPinOrder) != 0;
    data_.vectorRun.toFile = toFile_;
    log_.Clear();
    // Without a driver no engine runs: the log stays empty and continuity_.ok stays false, so
    // nothing further on takes the command for a success.
    if (driver_) {
        engine::Hvn1Engine engine(*driver_, parameters_, continuity_, log_);
        engine.Command(letter, data_);
    }
    // Shown vectors stand from the top of the area: the result follows the last of them.
    if (lastVectorY_ >= 0) {
        textX_ = MessageArea().x1;
        textY_ = lastVectorY_ + 12;
        lastVectorY_ = -1;
    }
    ShowLog();
    if (letter == 'L' && continuity_.ok) {
        // Data loaded from a device has no checksum written in a file, so the computed one serves
        // as both and no mismatch is reported. The names are replaced as well, and the data counts
        // as modified because no file holds it yet.
        readChecksum_ = checksum_ = data_.computedChecksum;
        jedecName_ = "DEVICE.JED";
        block_.Set(field::kDesignName, "DEVICE.DSN");
        modified_ = true;
        ShowJedecName();
        ShowChecksumField();
        ShowDeviceName();
    }
    if (letter == 'N' && continuity_.ok) checksum_ = data_.computedChecksum;
    // The model is saved after the command whether it succeeded or not. An empty text from Save
    // means success; otherwise the log is cleared before the error goes in, because ShowLog writes
    // the whole log and would repeat the lines already shown.
    if (card_.model) {
        auto error = card_.model->Save();
        if (!error.empty()) {
            log_.Clear();
            log_.Write(error, true);
            ShowLog();
        }
    }
}

void Qvpgm::ShowLog() {
    common::HiddenMouse hidden(ui_);
    Rect area = MessageArea();
    bool first = true;
    for (const auto& line : log_.Lines()) {
        if (!first) NextTextLine();
        first = false;
        // A line needs 8 units of height. The first one that would pass the lower edge ends the
        // output, so a long log is cut off rather than drawn over the frame.
        if (textY_ + 8 > area.y2) break;
        Say(line.text, line.failure);
        // The right-hand text is drawn on the same row, ending at the edge of the area, in the
        // colour that Say has just set. The justification goes back to the left for the text that
        // follows.
        if (!line.right.empty()) {
            graphics_.SetTextJustify(platform::HorizontalJustify::Right, platform::VerticalJustify::Top);
            graphics_.OutTextXY(area.x2, textY_, line.right);
            graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
        }
    }
}

// ---- Test Options ----

void Qvpgm::TestOptionsFunction(int item) {
    // The socket runs vectors of its 20 or 24 pins only; the adapter parts run none.
    const bool adapter =
        device_.code == "5420" || device_.code == "5416" || (parameters_.qp != 20 && parameters_.qp != 24);
    switch (item) {
        case 1:
        case 3:
        case 4:
            if (adapter) {
                ShowFeatureNotAvailable();
            } else {
                RunShownVectors(item == 1 ? 'T' : item == 3 ? 'I' : 'C');
                // Captured levels are new data.
                if (item == 4 && data_.lastVectors.run) modified_ = true;
            }
            break;
        case 2:
            ShowFeatureNotAvailable();
            break;
        case 5:
            // The edited numbers go straight into the members that DeviceCommand copies into the
            // run, so they hold for the next command.
            beginVector_ = EditVectorNumber("Begin Vector = ", beginVector_);
            NextTextLine();
            endVector_ = EditVectorNumber("End Vector = ", endVector_);
            break;
        default:
            break;
    }
}

// The vectors page by page in the message area as they run; in a normal run to file, each one's
// line in the .VEC file of the JEDEC name.
void Qvpgm::RunShownVectors(char letter) {
    vecLines_.clear();
    lastVectorY_ = -1;
    data_.vectorRun.display = true;
    // While the vectors run, this object is the one that shows them and waits between steps,
    // through ShowVector and WaitStep. Both settings are undone after the command, because the
    // same data_.vectorRun goes along with later commands that show no vectors.
    data_.vectorRun.pacer = this;
    DeviceCommand(letter);
    data_.vectorRun.pacer = nullptr;
    data_.vectorRun.display = false;
    // ShowVector collects lines whenever toFile_ is on, also while stepping or capturing. Just a
    // normal run writes them out; the lines of the others are dropped when the next run clears the
    // list.
    if (letter == 'T' && toFile_ && !vecLines_.empty()) {
        if (!files_.WriteText(engine::VecFileName(jedecName_), vecLines_).ok()) {
            NextTextLine();
            Say("Error writing file " + engine::VecFileName(jedecName_), true);
        }
    }
}

void Qvpgm::ShowVector(const engine::VectorLine& line) {
    const Rect area = MessageArea();
    // Twelve vectors make a page, 12 units apart. With a begin vector of 5, vector 5 is in row 0,
    // vector 16 in row 11, and vector 17 is in row 0 again, which clears the page. The first
    // vector is left out of that test because the area is already empty then.
    const int y = ((line.number - beginVector_) % 12) * 12 + area.y1;
    if (y == area.y1 && line.number != beginVector_) ClearMessageArea();
    common::HiddenMouse hidden(ui_);
    graphics_.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    graphics_.SetColor(ui_.Colour(line.failed ? Role::FailureText : Role::PanelText));
    graphics_.OutTextXY(area.x1, y, "V" + std::to_string(line.number));
    graphics_.OutTextXY(area.x1 + 40, y, line.result);
    if (line.failed) graphics_.OutTextXY(area.x1 + 240, y, "! expects H,? expects L,# expects Z");
    // The row is kept for DeviceCommand, which places the result of the run below it.
    lastVectorY_ = y;
    if (toFile_) vecLines_.push_back(engine::VecFileLine(line));
}

// The wait reads the press itself, so the right button is told from the event it gives.
char Qvpgm::WaitStep() {
    for (;;) {
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            const auto code = ui_.keyboard.ReadCode();
            // Ctrl-C, Esc and the right button all become Q, so the caller has one letter for
            // stopping. Other keys come back in upper case, and mouse movement alone keeps the
            // loop waiting.
            if (key::Ascii(code) == key::Control('C') || code == key::kEscape) return 'Q';
            return text::UpperKey(code);
        }
        if ((event.condition & platform::mouse_event::kRightPress) != 0) return 'Q';
        if ((event.condition & (platform::mouse_event::kLeftPress | platform::mouse_event::kMiddlePress)) !=
            0)
            return text::UpperKey(0);
    }
}

// "I" and "D" step the number (not below 1); "Q" or Enter ends.
int Qvpgm::EditVectorNumber(const std::string& caption, int value) {
    const int start = textX_;
    Say(caption);
    // The place of the number is kept, because the hint to the right and each redraw must leave it
    // where it is.
    const int x = textX_, y = textY_;
    {
        common::HiddenMouse hidden(ui_);
        graphics_.SetColor(ui_.Colour(Role::PanelText));
        graphics_.OutTextXY(start + 200, y, "I=Increase, D=Decrease, Q=Quit");
    }
    auto draw = [&](int number, Role role) {
        common::HiddenMouse hidden(ui_);
        graphics_.SetColor(ui_.Colour(role));
        graphics_.OutTextXY(x, y, std::to_string(number));
    };
    draw(value, Role::PanelText);
    for (;;) {
        char k = text::UpperKey(common::ReadKey(ui_));
        if (k == 'Q' || k == '\r') break;
        int next = k == 'I' ? value + 1 : k == 'D' ? std::max(1, value - 1) : value;
        // D at 1 gives max(1, 0) = 1, which is the old value, so nothing is redrawn. Other keys
        // end up here in the same way.
        if (next == value) continue;
        // The old number is drawn once more in the colour of the panel, which erases it. Without
        // this, the digits of 10 would show through the 9 that replaces it.
        draw(value, Role::PanelFill);
        value = next;
        draw(value, Role::PanelText);
    }
    return value;
}

// The mouse over an open pop-up: the hot line follows it. A move above `top` (onto the menu bar) or a
// right press closes the pop-up (0), and a left press picks the line under the mouse (0: none).
std::optional<int> Qvpgm::PopupMouse(common::Popup& popup, const common::InputEvent& event, int top) {
    if (event.condition & mouse_event::kMove) {
        if (ui_.mousePos.y < top) return 0;
        popup.Track();
    }
    if (event.condition & mouse_event::kRightPress) {
        (void)common::ButtonPending(ui_, platform::MouseButton::Right);
        return 0;
    }
    if (event.condition & mouse_event::kLeftPress) {
        (void)common::ButtonPending(ui_, platform::MouseButton::Left);
        return popup.Find();
    }
    // An empty result means that nothing was decided and the pop-up stays open. It must be kept
    // apart from 0, which makes both menus close.
    return std::nullopt;
}

void Qvpgm::RunTestOptionsMenu() {
    const Rect& button = layout_.areas[7];
    common::Popup popup(ui_);
    // The lines are built anew at each call from the current settings, so reopening the pop-up
    // after a toggle shows the new state.
    auto lines = [&] {
        return common::TestModeLines(toFile_ ? "YES" : "NO", block_.Get(field::kVectorPinOrder) != 0,
                                     parameters_.qp);
    };
    popup.SetGeometry(button.x1 + 50, 25, 22);
    popup.Open("Test Options", lines(), true);
    auto run = [&](int line) {
        // OperationWindow(4) reads the line from popupHot_, so it has to be set first.
        popupHot_ = line;
        OperationWindow(4);
    };
    auto toggle = [&](int line) {
        if (line == 6) toFile_ = !toFile_;
        if (line == 7) block_.Set(field::kVectorPinOrder, block_.Get(field::kVectorPinOrder) == 0 ? 1 : 0);
        popup.Close();
        popup.Open("Test Options", lines(), true);
    };
    for (;;) {
        auto event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            auto code = common::ReadKey(ui_);
            if (code == key::kEscape) break;
            if (code == key::kF1) {
                popupHot_ = popup.Hot();
                ShowPopupHelp(7, popupHot_);
                continue;
            }
            constexpr std::string_view kKeys = "NLSCB";
            char k = text::UpperKey(code);
            if (auto at = kKeys.find(k); at != std::string_view::npos && k != 0)
                run(static_cast<int>(at) + 1);
            if (k == 'T') toggle(6);
            if (k == 'A') toggle(7);
            continue;
        }
        if (const std::optional<int> line = PopupMouse(popup, event, 20)) {
            if (*line == 0) break;
            if (*line <= 5) run(*line);
            if (*line >= 6) toggle(*line);
        }
    }
    popup.Close();
    popupHot_ = 0;
}

// ---- Functions ----

void Qvpgm::RunFunctionsMenu() {
    const Rect& button = layout_.areas[8];
    const bool hvn1 = type_ == ProgrammerType::Hvn1;
    common::Popup popup(ui_);
    auto lines = [&] {
        auto all = common::AuxiliaryLines(spaceBarRepeat_, autoSecure_ ? "ON" : "OFF");
        all.resize(hvn1 ? 8 : 5);
        return all;
    };
    popup.SetGeometry(button.x1 + 70, 35, 19);
    popup.Open("Functions", lines(), true);
    for (;;) {
        auto event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            auto code = common::ReadKey(ui_);
            if (code == key::kEscape) break;
            if (code == key::kF1) {
                ShowPopupHelp(8, popup.Hot());
            }
            continue;
        }
        if (const std::optional<int> picked = PopupMouse(popup, event, 11)) {
            const int line = *picked;
            if (line == 0) break;
            if (line == 1) spaceBarRepeat_ = spaceBarRepeat_ == "ON" ? "OFF" : "ON";
            // Both copies change together: the member supplies the ON or OFF of the pop-up and the
            // listing, and the one in data_ goes to the engine.
            if (line == 2) autoSecure_ = data_.autoSecure = !autoSecure_;
            // The pop-up is closed before the function draws in the work area, and opened again
            // afterwards with fresh lines, which also makes the two toggles visible.
            popup.Close();
            if (line >= 3) {
                popupHot_ = line;
                OperationWindow(5);
            }
            popup.Open("Functions", lines(), true);
        }
    }
    popup.Close();
    popupHot_ = 0;
}

void Qvpgm::AuxiliaryFunction(int item) {
    const bool hvn1 = type_ == ProgrammerType::Hvn1;
    switch (item) {
        case 3:
            if (!HasSignatureCommands(device_.code)) break;
            if (hvn1) {
                SignatureDispatch('R');
            } else {
                // Without the HVN-1 there is no device to ask, so the word is taken from the fuse
                // map in memory.
                auto layout = SignatureLayout();
                data_.signature = engine::SignatureText(data_.fuses, layout.firstFuse, layout.characters);
                Say("Signature word in memory = " + data_.signature);
            }
            break;
        case 4:
            WriteSignature();
            break;
        case 5:
            ComputeChecksum();
            break;
        case 6:
            if (hvn1) SecureDispatch();
            break;
        case 7:
        case 8:
            if (hvn1) DeviceCommand(item == 7 ? 'E' : 'W');
            break;
        default:
            break;
    }
}

// Gives the first fuse of the signature word and its length in characters, at 8 fuses each. For
// the 5312 the first character starts at 14024, the second at 14032, and the word ends at 14087. A
// length of 0 means that the device has none.
pld::SignatureField Qvpgm::SignatureLayout() const {
    switch (DeviceIndex(device_.code)) {
        case device_position::kVx5312:
            return {14024, 8};
        case device_position::k561:
            return {2362, 2};
        case device_position::k563:
            return {2698, 2};
        case device_position::k26Mx12L:
            return {5849, 3};
        case device_position::kVx5420:
            return {22087, 2};
        case device_position::kVx5416:
            return {8479, 1};
        default:
            return {0, 0};
    }
}

void Qvpgm::SignatureDispatch(char letter) {
    switch (DeviceIndex(device_.code)) {
        case device_position::kVx5312:
        case device_position::kVx5420:
        case device_position::kVx5416:
        case device_position::k561:
        case device_position::k563:
        case device_position::k26Mx12L:
            DeviceCommand(letter);
            break;
        default:
            break;
    }
}

// More devices can be secured than have a signature word, so this list is longer than the one in
// SignatureDispatch. The two are kept by hand and do not follow from each other.
void Qvpgm::SecureDispatch() {
    switch (DeviceIndex(device_.code)) {
        case device_position::kVx5312:
        case device_position::kVx5420:
        case device_position::kVx5416:
        case device_position::k14Mx6:
        case device_position::k561:
        case device_position::k563:
        case device_position::k26Mx12:
        case device_position::k26Mx12L:
        case device_position::k24Nk12:
            DeviceCommand('S');
            break;
        default:
            ui_.clock.Beep();
            Say("Secure feature not available for this device");
            break;
    }
}

bool Qvpgm::ConfirmSignatureChange() {
    const auto layout = SignatureLayout();
    bool blank = true;
    // The word counts as blank when each of its bytes reads 0xFF, the state with its fuses at 1.
    // There is then nothing to lose, so the question is skipped. Once a byte differs, the short
    // circuit skips the remaining reads.
    for (int k = 0; k < layout.characters; ++k)
        blank = blank &&
                engine::ReadFuseByte(data_.fuses, layout.firstFuse + 8u * static_cast<unsigned>(k)) == 0xFF;
    if (blank) return true;
    RisingSweep();
    data_.signature = engine::SignatureText(data_.fuses, layout.firstFuse, layout.characters);
    Say("Signature word currently in memory = " + data_.signature);
    textY_ += 10;
    textX_ = MessageArea().x1;
    Say("Do you want to change it? (Y/N) ");
    char answer = 0;
    while (answer != 'Y' && answer != 'N') {
        auto code = common::ReadKey(ui_);
        answer = code == key::kEscape ? 'N' : text::UpperKey(code);
    }
    Say(std::string(1, answer));
    // The empty text draws nothing; the call just moves the position below the question, where
    // WriteSignature puts its prompt.
    SayAt(20, "");
    return answer == 'Y';
}

void Qvpgm::WriteSignature() {
    if (!HasSignatureCommands(device_.code)) {
        ui_.clock.Beep();
        Say("Signature feature not available for this device");
        return;
    }
    if (!ConfirmSignatureChange()) return;
    const auto layout = SignatureLayout();
    std::string text;
    Say("Enter Signature (max. " + std::to_string(layout.characters) + " characters) > ");
    auto last = EditField(text, static_cast<std::size_t>(layout.characters));
    // Esc leaves the memory and the device as they were.
    if (last == key::kEscape) return;
    // The text has to be in data_ before the N command, because the data is what the engine
    // receives.
    data_.signature = text;
    if (type_ == ProgrammerType::Hvn1) {
        common::HiddenMouse hidden(ui_);
        Rect area = MessageArea();
        graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
        // Clears the question and the prompt, which lie within the top 30 units, so that the
        // result of the command starts on an empty area.
        graphics_.Bar(area.x1, area.y1, area.x2, area.y1 + 30);
        HomeText();
        SignatureDispatch('N');
    }
    engine::StoreSignatureWord(data_.fuses, layout.firstFuse, layout.characters, text);
    // The signature is part of the fuse map, so the checksum changes with it. It is computed over
    // the first qf fuses, and has to come after the word is stored.
    checksum_ = data_.computedChecksum =
        pld::HexWord(pld::FuseChecksum(data_.fuses, static_cast<std::size_t>(parameters_.qf)));
    modified_ = true;
    ShowChecksumField();
}

void Qvpgm::ComputeChecksum() {
    const std::string now =
        pld::HexWord(pld::FuseChecksum(data_.fuses, static_cast<std::size_t>(parameters_.qf)));
    if (now != checksum_) {
        FallingSweep();
        Say("Error! Computed checksum = " + now);
        NextTextLine();
        Say("       Current checksum  = " + checksum_);
        // The new value replaces the old one after both were shown, so running the function a
        // second time on the same data reports OK.
        checksum_ = data_.computedChecksum = now;
    } else {
        common::ClickSound(ui_, 1);
        Say("Checksum = " + checksum_ + " ... OK");
    }
    ShowChecksumField();
}

// ---- Device Type ----

bool Qvpgm::RunDeviceTypeMenu(bool closable, bool atMouse) {
    common::Popup popup(ui_);
    const auto lines = common::PgmDeviceLines();
    if (atMouse)
        popup.PlaceAtMouse(15, static_cast<int>(lines.size()));
    else
        popup.SetGeometry(ui_.CentreX() + 40, ui_.CentreY() - 100, 15);
    popup.Open("Device Type", lines, true);
    int choice = 0;
    for (bool done = false; !done;) {
        auto event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            if (common::ReadKey(ui_) == key::kEscape) done = true;
            continue;
        }
        if (event.condition & mouse_event::kMove) {
            // This is all that closable governs: with false, moving onto the menu bar does not
            // close the pop-up, but Esc and the right button still do.
            if (closable && ui_.mousePos.y < 12) break;
            popup.Track();
        }
        if (event.condition & mouse_event::kRightPress) {
            (void)common::ButtonPending(ui_, platform::MouseButton::Right);
            done = true;
        }
        if (event.condition & mouse_event::kLeftPress) {
            (void)common::ButtonPending(ui_, platform::MouseButton::Left);
            choice = popup.Find();
            done = true;
        }
    }
    popup.Close();
    // A choice of 0, left by Esc, the right button or a press beside the lines, returns here with
    // the device unchanged.
    if (choice < 1 || choice > static_cast<int>(kDeviceChoices.size())) return false;
    const DeviceChoice& chosen = kDeviceChoices[static_cast<std::size_t>(choice - 1)];
    // The width is taken now because SetDeviceParameters replaces it with that of the chosen
    // device, and the check for vectors in memory below needs the earlier one.
    const int fileQp = parameters_.qp;
    device_ = {chosen.code, chosen.variant};
    block_.Set(field::kDeviceName, device_.code);
    ShowDeviceName();
    SetDeviceParameters();
    // QVCOM writes VX5420 vectors 40 wide: while vectors are in memory they keep their width.
    if (device_.code == "5420" && data_.vectors.Count() > 0 && (fileQp == 40 || fileQp == 44)) {
        parameters_.qp = fileQp;
        data_.vectors.SetWidth(static_cast<std::size_t>(fileQp));
    }
    // Clears the message area after a choice made from the File menu. After a file was read it is
    // left alone, since the result of the read is shown there.
    if (atMouse) OperationWindow(9);
    return true;
}

// ---- JEDEC read and save ----

void Qvpgm::ReadJedecWindow() {
    Say("Reading file \"" + jedecName_ + "\"...");
    const programmer_jedec::JedecReadOutcome outcome = ReadJedecFile();
    if (outcome == programmer_jedec::JedecReadOutcome::FileError) {
        ui_.clock.Beep();
        Say("Aborted");
        NextTextLine();
        Say("File reading error!");
        // Tells ReadOrSaveAsCommand to bring back the old names and the modified flag.
        failure_ = true;
        return;
    }
    const bool same = readChecksum_ == checksum_;
    if (outcome == programmer_jedec::JedecReadOutcome::TooManyVectors) {
        ui_.clock.Beep();
        Say("Aborted");
        const int top = textY_ - MessageArea().y1;
        SayAt(top + 12, "Number of Test Vectors exceeded the buffer size.");
        // The limit is 30000 pin characters, so the number of vectors depends on the width: 1250
        // at 24 pins and 1500 at 20. The max guards the division against a width of 0.
        SayAt(top + 24,
              "Maximum number of test vectors = " + std::to_string(30000 / std::max(1, parameters_.qp)));
        SayAt(top + 36, "Test Vectors that are above this number are not loaded.");
        if (!same) {
            SayAt(top + 48, "Error! Computed checksum = " + checksum_);
            SayAt(top + 60, "           Read checksum = " + readChecksum_);
            SayAt(top + 84, "Click mouse button or press any key to continue ...");
        } else {
            SayAt(top + 48, "Checksum = " + checksum_);
            SayAt(top + 72, "Click mouse button or press any key to continue ...");
        }
        (void)common::WaitClickOrKey(ui_, false);
    } else {
        Say("Completed");
        NextTextLine();
        if (!same) {
            FallingSweep();
            Say("Error! Computed checksum = " + checksum_);
            SayAt(textY_ - MessageArea().y1 + 24, "           Read checksum = " + readChecksum_);
        } else {
            common::ClickSound(ui_, 1);
            Say("Checksum = " + checksum_);
        }
    }
    // The mouse is shown just for the device menu and hidden again afterwards, because
    // OperationWindow goes on to draw the frame.
    ui_.ShowMouse();
    (void)RunDeviceTypeMenu(false, false);
    ui_.HideMouse();
}

void Qvpgm::SaveJedecWindow() {
    Say("Saving file \"" + jedecName_ + "\"...");
    if (!WriteJedecFile()) {
        ui_.clock.Beep();
        Say("Aborted");
        NextTextLine();
        Say("Disk write error!");
        failure_ = true;
        return;
    }
    common::ClickSound(ui_, 1);
    Say("Completed");
    // WriteJedecFile has set checksum_ from the listing, so this is the checksum in the file just
    // written.
    SayAt(textY_ - MessageArea().y1 + 12, "Checksum = " + checksum_);
}

// ---- Calibration of the card ----

void Qvpgm::CalibrateHvn1Timing(bool ask) {
    // Asking means entering the constant and measuring the delay, and needs a driver. With ask
    // false, the method just hands the stored value to the driver, provided that Calibrated
    // accepts it.
    if (ask && driver_) {
        EnterCalibrationConstant();
        SayAt(96, "Initializing the System...Please wait");
        // The measurement comes after the constant has been entered and stored, and its result
        // goes into the block, from which the step below passes it on to the driver.
        block_.Set(field::kDelayCalibration, engine::MeasureDelayCalibration(*driver_));
        ClearMessageArea();
    }
    if (driver_ && engine::Calibrated(block_.Get(field::kDelayCalibration)))
        driver_->Calibration().delayCalibration = block_.Get(field::kDelayCalibration);
}

void Qvpgm::ClearCalibrationEntry() {
    common::HiddenMouse hidden(ui_);
    Rect area = MessageArea();
    graphics_.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
    // The strip from 60 to 94 covers the prompt at 60, the question at 72 and the error at 84, and
    // leaves the note above them standing.
    graphics_.Bar(area.x1, area.y1 + 60, area.x2, area.y1 + 94);
}

void Qvpgm::EnterCalibrationConstant() {
    Say("IMPORTANT!");
    SayAt(12, "Please check your HVN-1 programmer module for the calibration");
    SayAt(24, "constant. If you do not find the constant, contact your local");
    SayAt(36, "sales representative or KRB.");
    // The loop ends just with a valid number confirmed by Y. An invalid one or an N clears the
    // entry and asks again.
    for (;;) {
        std::string text;
        SayAt(60, "Enter the Calibration Constant (max 65535) > ");
        (void)EditField(text, 5);
        auto value = engine::ParseCalibrationConstant(text);
        if (!value) {
            WarbleBeep();
            SayAt(84, "*** ERROR! Invalid number. Please try again ***");
            ui_.clock.Delay(500);
            ClearCalibrationEntry();
            continue;
        }
        SayAt(72, "Is this value (" + text + ") correct? (Y/N) >  ");
        char answer = 0;
        while (answer != 'Y' && answer != 'N')
            answer = text::UpperKey(common::ReadKey(ui_));
        if (answer == 'Y') {
            // The value is stored as two bytes: 4660, which is 0x1234, gives 0x12 in the high
            // field and 0x34 in the low one. The driver gets the whole number at once, so that it
            // holds without a restart.
            block_.Set(field::kCalibrationHigh, static_cast<std::uint8_t>(*value >> 8));
            block_.Set(field::kCalibrationLow, static_cast<std::uint8_t>(*value & 0xFF));
            if (driver_) engine::StoreCalibrationConstant(driver_->Calibration(), *value);
            return;
        }
        ClearCalibrationEntry();
    }
}

void Qvpgm::WarbleBeep() {
    for (int i = 0; i < 3; ++i) {
        ui_.clock.Sound(1000);
        ui_.clock.Delay(30);
        ui_.clock.Sound(700);
        ui_.clock.Delay(30);
    }
    ui_.clock.NoSound();
}

}  // namespace orvex::programmer
