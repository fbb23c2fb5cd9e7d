// The HVN-1 service screens: menus in the fixed text-window layouts, the pin tests and the editors
// of the card's settings.
#include "programmer/qvpgm/service_screens.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/core/ascii.h"

namespace orvex::programmer {

namespace {

using engine::PinState;
using format::TextLayout;

// The tested socket pins: 1 to 11 and 29 to 39; the loop test adds pin 12.
std::vector<int> TestedPins(bool loop) {
    // Gives 22 pins without the loop test and 23 with it. The order matters to the output, as the
    // tests work through the pins, and so print them, in this sequence.
    std::vector<int> pins;
    for (int pin = 1; pin <= (loop ? 12 : 11); ++pin)
        pins.push_back(pin);
    for (int pin = 29; pin <= 39; ++pin)
        pins.push_back(pin);
    return pins;
}

// Width is a minimum that pads on the left: with width 5 and 2 decimals, 5.0 becomes " 5.00" and
// 12.75 becomes "12.75", so the columns of the parameter screen stay aligned.
std::string Fixed(double value, int width, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

// Right-justifies with spaces: 7 in width 3 gives "  7". The max with 0 stops a number longer than
// the width from turning into a huge pad count; 1234 in width 3 comes out whole.
std::string Field(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') +
           text;
}

// Prints upper-case digits without prefix or leading zeros, so 255 gives "FF".
std::string Hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}

// Runs the screens on references to the caller's context and driver. Edits to parameters, settings
// and the continuity switch therefore take effect at once and outlast this object; there is no
// copy to commit or discard. The context must outlive the object.
class Service {
  public:
    explicit Service(ServiceContext& c) : c_(c), d_(c.driver) {}

    void Menu();

  private:
    void Colours(const format::TextWindow& window);
    void Layout(TextLayout layout);
    // Ends the text with both CR and LF, so the next output starts at the left of the following
    // row. Write leaves the cursor behind the text, which the prompts rely on.
    void Line(std::string_view text = {}) { c_.text.Print(std::string(text) + "\r\n"); }
    void Write(std::string_view text) { c_.text.Print(text); }
    char Key();
    void ShowServiceMenu();
    void MessageBox(std::string_view title);
    void Sweep(bool rising);
    void Warble();

    void Diagnostics();
    void PinTest(bool single, bool loop);
    void PinDiagnostic();
    void SinglePins();
    void LoopPins();
    void Report(int pin, std::string_view text);

    void AdjustParameters();
    void EditVoltage(std::string_view label, double& volts);
    void EditInteger(std::string_view name, std::string_view label, int& value);

    ServiceContext& c_;
    engine::Hvn1Driver& d_;
    // Both belong to one run and are reset by PinTest: failed_ picks the final verdict, and
    // shortTest_ allows the check for shorts between pins.
    bool failed_ = false, shortTest_ = true;
};

// Makes the window current, and clears it only if it has colours of its own. The colours are set
// before ClrScr so that the clearing uses the new background; a window without colours keeps what
// is on the screen.
void Service::Colours(const format::TextWindow& window) {
    c_.text.Window(window.left, window.top, window.right, window.bottom);
    if (!window.colours) return;
    const auto colours = format::ColoursFor(*window.colours, c_.colourCount);
    c_.text.TextColor(colours.text);
    c_.text.TextBackground(colours.background);
    c_.text.ClrScr();
}

// Applies the windows in order, so the last one stays current and receives the text that follows.
void Service::Layout(TextLayout layout) {
    for (const format::TextWindow& window : format::WindowsOf(layout))
        Colours(window);
}

// The message box with its title on the top row of its frame and no bottom title.
void Service::MessageBox(std::string_view title) {
    // The title has to be written while its own window is current, hence inside the loop. The
    // windows after it are then opened as usual, and the last one takes the menu text of the
    // caller.
    const auto windows = format::WindowsOf(TextLayout::MessageBox);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        Colours(windows[i]);
        if (i != format::kMessageBoxTitleWindow) continue;
        c_.text.GotoXY(format::TitleColumn(title), format::kMessageBoxTitleRows[0]);
        Write(title);
    }
}

// A key, upper-cased, with a click.
char Service::Key() {
    const char k = static_cast<char>(platform::key::Ascii(c_.keyboard.ReadCode()));
    c_.clock.Sound(2000);
    c_.clock.Delay(2);
    c_.clock.NoSound();
    return platform::UpperAscii(k);
}

// Thirteen steps of 10 ms, 100 Hz apart: rising runs from 400 to 1600 Hz, falling from 1600 to 400
// Hz. The speaker sounds until NoSound is called, so that call must follow the loop.
void Service::Sweep(bool rising) {
    for (int i = 0; i <= 12; ++i) {
        c_.clock.Sound(rising ? 400 + 100 * i : 1600 - 100 * i);
        c_.clock.Delay(10);
    }
    c_.clock.NoSound();
}

void Service::Warble() {
    d_.WarbleBeep(3, 3);
}

void Service::ShowServiceMenu() {
    Layout(TextLayout::UpperPane);
    Line("D = Diagnostic");
    Line("A = Adjust_parameter");
    Line("Q = Quit ");
    Line();
}

// Each command ends by redrawing the menu, because the sub-screens change both the current window
// and its contents. Only Q leaves the loop.
void Service::Menu() {
    Layout(TextLayout::LowerPane);
    ShowServiceMenu();
    for (;;) {
        Write("Enter Selection > ");
        const char k = Key();
        switch (k) {
            case 'D':
                Diagnostics();
                Layout(TextLayout::FullScreen);
                ShowServiceMenu();
                break;
            case 'A':
                AdjustParameters();
                Layout(TextLayout::FullScreen);
                ShowServiceMenu();
                break;
            // The '+' and '|' selections work although ShowServiceMenu does not list them. Their
            // figures go to the lower pane, and ShowServiceMenu then makes the upper pane current
            // again for the prompt.
            case '+': {
                const engine::Hvn1Settings& s = d_.Settings();
                Layout(TextLayout::LowerPane);
                Line("   Calibration Test for System Delay (5 sec test)   = " +
                     std::to_string(c_.delayCalibration) + " ms");
                Line("   Calibration Test for System Delay (10ms test)    = " + std::to_string(s.pulseDelay) +
                     " ms");
                Line("   Calibration Test for System Looping              = " + std::to_string(s.looping) +
                     " loops/s");
                Line("   Calibration Test for System Delay Sense (15 lps) = " + std::to_string(s.senseDelay) +
                     " loops");
                Line("   Calibration Test for System Delay Sense (50 lps) = " +
                     std::to_string(s.senseDelay50) + " loops");
                Line("   Calibration Test for Ramp Delay (no. of instr)   = " + std::to_string(s.rampDelay) +
                     " instr");
                ShowServiceMenu();
                break;
            }
            case '|':
                Layout(TextLayout::LowerPane);
                Line("   TERV Data    = " + Hex(d_.Addresses().data) + " HEX");
                Line("   TERV Address = " + Hex(d_.Addresses().select) + " HEX");
                ShowServiceMenu();
                break;
            case 'Q':
                Layout(TextLayout::FullScreen);
                return;
            default:
                Write(" ... invalid selection!");
                Warble();
                c_.clock.Delay(200);
                // Prompt and error text share one row, since neither ends in a line break.
                // Deleting that row and returning to column 1 puts the next prompt in the same
                // place.
                c_.text.DelLine();
                c_.text.GotoXY(1, c_.text.WhereY());
                break;
        }
    }
}

// ---- Diagnostics ----

void Service::Diagnostics() {
    // The work layout is drawn once here, while the message box is rebuilt on each turn. That
    // refreshes the continuity line after K and removes whatever a test has printed.
    Layout(TextLayout::Work);
    for (;;) {
        MessageBox("DIAGNOSTICS");
        Line(c_.continuity.checkOff ? "K = Continuity and bit Check is OFF"
                                    : "K = Continuity and bit Check is ON ");
        Line("P = Pin diagnostic");
        Line("L = Loop diagnostic");
        Line("I = Single Pin diagnostic");
        Line("Q = Quit to last menu");
        Write("Enter Selection > ");
        const char k = Key();
        c_.text.ClrScr();
        if (k == 'P' || k == 'I' || k == 'L') {
            // The pin tests drive the socket pins and set the supplies, so they start only after a
            // Y; any other key goes back to the menu.
            Write("!! Is Device Removed From Socket ? (Y/N)");
            if (Key() == 'Y') {
                if (k == 'P') Layout(TextLayout::Work);
                PinTest(k == 'I', k == 'L');
            }
            c_.text.ClrScr();
        } else if (k == 'K') {
            // Changes the caller's continuity context, so the choice stays in force after the
            // service screens are closed.
            c_.continuity.checkOff = !c_.continuity.checkOff;
        } else if (k == 'Q') {
            break;
        }
    }
    Layout(TextLayout::Work);
}

// Text is appended straight after the pin number and must bring its own leading space. A pin that
// is stuck or cannot be driven would also disturb the short check, so that check is turned off for
// the rest of the run, including later passes.
void Service::Report(int pin, std::string_view text) {
    Line();
    Write("Pin " + std::to_string(pin) + std::string(text));
    failed_ = true;
    shortTest_ = false;
}

void Service::PinDiagnostic() {
    const auto pins = TestedPins(false);
    // The keyboard is looked at only between passes, so a pass that has begun always covers every
    // pin. The key is left for PinTest to read.
    while (!c_.keyboard.KeyPressed()) {
        Write(".");
        for (int pin : pins) {
            // Stuck: the pin must follow the pull-up to +5 V and to 0 V.
            d_.SelectPullUp(1);
            // With the pull-up at +5 V a free pin reads high, so a low reading means stuck low;
            // with the pull-up at 0 V the reverse holds. A stuck pin skips the drive test, whose
            // result would say nothing about the latch.
            const bool stuckLow = !d_.ReadPinLevel(pin);
            if (stuckLow) Report(pin, " is stuck LOW");
            d_.SelectPullUp(0);
            const bool stuckHigh = d_.ReadPinLevel(pin);
            if (stuckHigh) Report(pin, " is stuck HIGH");
            d_.SelectPullUp(1);
            if (stuckLow || stuckHigh) continue;
            // Driven: the latch must pull it against the pull-up both ways.
            d_.SelectPullUp(0);
            // The pull-up is set opposite to the latch each time, so the expected level can come
            // only from the latch. If driving high fails, driving low is not tried, which gives at
            // most one drive report per pin and pass.
            d_.Latch(pin, PinState::High);
            if (!d_.ReadPinLevel(pin)) {
                Report(pin, " V cannot drive HIGH");
            } else {
                d_.SelectPullUp(1);
                d_.Latch(pin, PinState::Low);
                if (d_.ReadPinLevel(pin)) Report(pin, " V cannot drive LOW");
            }
            // Leaves the pin undriven with the pull-up at +5 V, the state from which the short
            // check below starts.
            d_.SelectPullUp(1);
            d_.Latch(pin, PinState::Off);
        }
        // One pin at a time is driven low while the others rest on the +5 V pull-up, so another
        // pin that reads low is joined to it. A short between 3 and 5 is reported twice, once from
        // each side. failed_ is set directly instead of through Report, which would end the check
        // at the first short.
        for (std::size_t i = 0; shortTest_ && i < pins.size(); ++i) {
            d_.DriveLow(pins[i]);
            for (int other : pins) {
                if (other == pins[i] || d_.ReadPinLevel(other)) continue;
                Line();
                Write("Pin " + std::to_string(pins[i]) + " shorted to pin " + std::to_string(other));
                failed_ = true;
            }
            // The pin must be let go before the next one is driven, or it would read low and count
            // as a short.
            d_.Release(pins[i]);
        }
    }
}

void Service::SinglePins() {
    // Every key press moves on by one pin, so a full run takes 25 cycles of 22 pins, or 550 keys.
    for (int cycle = 0; cycle < 25; ++cycle) {
        Write(".");
        for (int pin : TestedPins(false)) {
            Line();
            Write("cycle pin  " + std::to_string(pin) + " high, Z, low, Z");
            // Repeats the four steps on this pin until a key is pressed. The key is then read, as
            // otherwise the loop of the next pin would end at once.
            while (!c_.keyboard.KeyPressed()) {
                d_.DriveLow(pin);
                d_.Release(pin);
                d_.Latch(pin, PinState::High);
                d_.Latch(pin, PinState::OffLevel);
            }
            (void)c_.keyboard.ReadCode();
        }
    }
}

void Service::LoopPins() {
    Write("Looping on all pins.........");
    const auto pins = TestedPins(true);
    while (!c_.keyboard.KeyPressed()) {
        // Ramps the VCC converter from 64 up to 96 and back down to 64. The way down starts at 95,
        // so the peak is loaded once: 65 loads in a round.
        for (int count = 64; count <= 96; ++count)
            d_.LoadDac(engine::Dac::Vcc, static_cast<std::uint8_t>(count));
        for (int count = 95; count >= 64; --count)
            d_.LoadDac(engine::Dac::Vcc, static_cast<std::uint8_t>(count));
        for (int pin : pins) {
            (void)d_.ReadPinLevel(pin);
            d_.DriveLow(pin);
            d_.Release(pin);
            d_.Latch(pin, PinState::High);
            d_.Latch(pin, PinState::OffLevel);
        }
    }
}

// Common frame of the three tests: reset the card, set the supplies, clear the flags of the last
// run, run one test and reset again. Single takes precedence over loop; with neither set, the full
// pin diagnostic runs.
void Service::PinTest(bool single, bool loop) {
    d_.Reset();
    d_.SetVcc(5.0);
    d_.SetVpp2(10.0);
    d_.SetVpp1(10.0);
    failed_ = false;
    shortTest_ = true;
    if (single) {
        SinglePins();
    } else if (loop) {
        LoopPins();
    } else {
        PinDiagnostic();
    }
    d_.Reset();
    // The loop test gives no verdict. The key that stopped it stays unread, and Diagnostics takes
    // it as its next selection.
    if (loop) return;
    (void)c_.keyboard.ReadCode();
    Line();
    if (failed_) {
        Sweep(false);
        Line("pin test fail!");
    } else {
        Sweep(true);
        Line("pin test pass");
    }
    Write("any key to continue....");
    // Only waits for the key without reading it, so this key too reaches the selection prompt of
    // Diagnostics.
    while (!c_.keyboard.KeyPressed()) {
    }
}

// ---- ADJUST PARAMETERS ----

void Service::AdjustParameters() {
    // The screen edits two separate sets in place: the device parameters of the context and the
    // settings held by the driver. The box is redrawn after every command, so it shows the new
    // values.
    engine::DeviceParameters& p = c_.parameters;
    engine::Hvn1Settings& s = d_.Settings();
    Layout(TextLayout::Work);
    for (;;) {
        MessageBox("ADJUST PARAMETERS");
        Line("A - VCCL = " + Fixed(p.vccL, 5, 2) + " V      G - Sense delay = " + Field(s.senseDelay, 3));
        Line("B - VCCH = " + Fixed(p.vccH, 5, 2) + " V      H - slope = " + Fixed(s.slope, 5, 2) + " V");
        Line("C - Vpp1 = " + Fixed(p.vpp1, 5, 2) + " V      I - offset = " + Fixed(s.offset, 5, 2) + " V");
        Line("D - Vpp2 = " + Fixed(p.vpp2, 5, 2) +
             (s.pullUp == 1 ? " V      J - Pull up is +5.0 V" : " V      J - Pull up is  0.0 V"));
        Line("E - Vt   = " + Fixed(p.vt, 5, 2) + " V      R - Ramp_step = " + Fixed(p.rampStep, 5, 2) + " V");
        Line("F - TPP  = " + Field(p.tpp, 3) + "  ms     ");
        Line("Q - quit to last menu");
        Write("Enter Selection > ");
        switch (Key()) {
            case 'A':
                EditVoltage("VCCL", p.vccL);
                break;
            case 'B':
                EditVoltage("VCCH", p.vccH);
                break;
            case 'C':
                EditVoltage("VPP1", p.vpp1);
                break;
            case 'D':
                EditVoltage("VPP2", p.vpp2);
                break;
            case 'R':
                EditVoltage("Ramp_Step_V", p.rampStep);
                break;
            case 'E':
                EditVoltage("Vt", p.vt);
                break;
            case 'H':
                EditVoltage("SLOP", s.slope);
                break;
            case 'I':
                EditVoltage("OFST", s.offset);
                break;
            case 'F':
                // EditInteger prints into the current window, so the caller has to open the lower
                // box first; EditVoltage does this itself.
                Layout(TextLayout::LowerBox);
                EditInteger("time", "TPP", p.tpp);
                // The pulse delay is derived from TPP and has to be recomputed whenever TPP
                // changes, or the driver's setting would still match the old time.
                s.pulseDelay = d_.MsToDelay(p.tpp);
                break;
            case 'G':
                Layout(TextLayout::LowerBox);
                EditInteger("time", "DLY", s.senseDelay);
                s.senseDelay = d_.ScaleLoops(s.senseDelay);
                break;
            case 'J':
                s.pullUp = s.pullUp == 1 ? 0 : 1;
                break;
            case 'Q':
                Layout(TextLayout::Work);
                return;
            default:
                break;
        }
    }
}

void Service::EditVoltage(std::string_view label, double& volts) {
    Layout(TextLayout::LowerBox);
    Line("I - increment voltage by 0.1 ");
    Line("i - increment voltage by 0.01");
    Line("D - decrement voltage by 0.1");
    Line("d - decrement voltage by 0.01");
    Line("Q - quit to last menu ");
    for (;;) {
        // Row 6 lies just below the five lines of instructions and is overwritten on each turn.
        c_.text.GotoXY(1, 6);
        Write("    " + std::string(label) + " = " + Fixed(volts, 5, 2) + " V       enter I/D:   ");
        // Reads the key directly instead of through Key, whose upper-casing would remove the
        // difference between the 0.1 and 0.01 steps.
        const char k = static_cast<char>(platform::key::Ascii(c_.keyboard.ReadCode()));
        if (k == 'I') volts += 0.1;
        if (k == 'i') volts += 0.01;
        if (k == 'D') volts -= 0.1;
        if (k == 'd') volts -= 0.01;
        if (k == 'Q' || k == 'q') return;
    }
}

void Service::EditInteger(std::string_view name, std::string_view label, int& value) {
    Line("I - Increment " + std::string(name));
    Line("D - Decrement " + std::string(name));
    Line("Q - Quit to last menu");
    for (;;) {
        c_.text.GotoXY(1, 5);
        // The four-column field covers the old digits when the number gets shorter, as from 1000
        // to 999.
        Line(std::string(label) + " = " + Field(value, 4));
        c_.text.GotoXY(1, 7);
        Write("Enter selection > ");
        const char k = Key();
        if (k == 'I') ++value;
        // Decrementing stops at 1, so D cannot bring the count to zero.
        if (k == 'D' && value > 1) --value;
        if (k == 'Q') return;
    }
}

}  // namespace

// Returns when the operator quits the main service menu; the screen flags vanish with the
// temporary object, while the edits remain in the context and the driver.
void Hvn1ServiceMenu(ServiceContext& context) {
    Service(context).Menu();
}

}  // namespace orvex::programmer
