// QVPGM's VT Mode: the screen becomes a dumb terminal on the programmer's COM port until Esc or the
// right button.
#include <chrono>
#include <cstdlib>
#include <string>

#include "common/graphics/startup.h"
#include "common/serial/com_lines.h"
#include "common/serial/com_settings.h"
#include "common/serial/serial_port.h"
#include "programmer/qvpgm/qvpgm.h"

namespace orvex::programmer {

namespace field = common::field;
using common::Role;

namespace {

constexpr std::uint8_t kPlain = 0x07;
constexpr std::uint8_t kBanner = 0xB1;  // blue on light cyan

void DrawTerminalScreen(platform::TextScreen& text) {
    const int rows = text.Rows();
    text.SetTextAttr(kPlain);
    text.Window(1, 1, platform::TextScreen::kColumns, rows);
    text.ClrScr();
    text.SetTextAttr(kBanner);
    text.GotoXY(1, 1);
    text.InsLine();
    text.GotoXY(4, 1);
    text.Print("                           ORVEX (tm) SOFTWARE");
    text.GotoXY(1, rows);
    text.InsLine();
    text.GotoXY(11, rows);
    text.Print("Terminal Emulation ... press Right Button or Esc key to abort");
    text.SetTextAttr(kPlain);
    text.Window(1, 2, platform::TextScreen::kColumns, rows - 1);
    text.GotoXY(1, 1);
}

// A received byte on the terminal: form feed clears, CR starts a new line, NUL and LF are dropped.
void ShowReceived(platform::TextScreen& text, std::uint8_t byte) {
    switch (byte) {
        case 0x0C:
            text.ClrScr();
            break;
        case '\r':
            text.Print("\r\n");
            break;
        case 0x00:
        case '\n':
            break;
        default:
            text.Print(std::string(1, static_cast<char>(byte)));
            break;
    }
}

}  // namespace

void Qvpgm::TerminalModeCommand() {
    const platform::Point kept = ui_.mousePos;
    auto& text = machine_.screen();
    ui_.HideMouse();
    ui_.saveUnder = {};
    ui_.mouse.Reset();
    graphics_.RestoreTextMode();
    text.SetRows(graphics_.Driver() == platform::graphics_driver::kVga ? 50 : 43);
    ui_.mouse.Reset();
    ui_.mouse.SetHandler(platform::mouse_event::kAll);
    ui_.mouse.DefineTextCursor(0, 0x0000, graphics_.MaxColor() < 4 ? 0x0F04 : 0x6E04);
    common::SetTextMouseRange(ui_);
    ui_.ShowMouse();
    (void)common::ButtonPending(ui_, platform::MouseButton::Right);

    RunTerminal();

    ui_.HideMouse();
    text.SetRows(25);
    // Graphics worked a moment ago; if it cannot come back, the fatal path ends the program.
    if (auto failure = common::ReenterGraphMode(ui_, block_)) std::exit(Fail(failure->lines));
    ui_.mouse.Reset();
    ui_.mouse.SetHandler(platform::mouse_event::kAll);
    if (block_.Get(field::kOwnMouseCursor) != 0) common::UseOwnMouseCursor(ui_);
    graphics_.SetBkColor(ui_.Colour(Role::Background));
    common::SetUiFont(ui_);
    DrawMainScreen();
    highlighted_ = 6;
    DrawFunctionWindow();
    ShowChecksumField();
    ui_.mouse.SetPosition(kept.x, kept.y);
    ui_.ShowMouse();
}

void Qvpgm::RunTerminal() {
    auto& text = machine_.screen();
    auto lines = common::EnvironmentComLines::From(machine_.environment());
    common::ClockSerialTime time(machine_.clock());
    common::SerialPort port(lines, time);
    const common::ComSettingsText settings{
        block_.Get(field::kProgrammerPort), block_.Get(field::kProgrammerBaud),
        block_.Get(field::kProgrammerDataSize), block_.Get(field::kProgrammerStopBits),
        block_.Get(field::kProgrammerParity)};
    if (auto opened = common::OpenComFromSettings(port, settings); !opened) {
        machine_.clock().Beep();
        text.Print(opened.message + "\r\n" + std::string(common::kPressAnyKey));
        (void)common::ReadKey(ui_);
        return;
    }
    DrawTerminalScreen(text);
    // While bytes come, and a moment after a key went out, the keyboard is only glanced at; once the
    // line has been quiet that long, the loop waits for input.
    constexpr int kQuietLooks = 10;
    constexpr std::chrono::milliseconds kLook{10};
    int quiet = 0;
    for (;;) {
        if ((ui_.mouse.GetState().status & 2) != 0) break;
        if (auto byte = port.GetByte()) {
            common::HiddenMouse hidden(ui_);
            ShowReceived(text, *byte);
            quiet = 0;
            continue;
        }
        bool keyWaiting = false;
        if (quiet < kQuietLooks) {
            (void)port.AwaitInput(kLook);
            ++quiet;
            keyWaiting = ui_.keyboard.KeyWaitingDuringWork();
        } else {
            keyWaiting = ui_.keyboard.KeyPressed();
        }
        if (!keyWaiting) continue;
        const platform::KeyCode code = ui_.keyboard.ReadCode();
        if (code == platform::key::kEscape) break;
        const std::uint8_t ascii = platform::key::Ascii(code);
        const std::string bytes = ascii != 0
                                      ? std::string(1, static_cast<char>(ascii))
                                      : std::string{'\0', static_cast<char>(platform::key::Scan(code))};
        for (char c : bytes) {
            if (!port.SendByte(static_cast<std::uint8_t>(c))) text.Print("<<<TIMEOUT>>>\r\n");
        }
        quiet = 0;
    }
    port.Close();
}

}  // namespace orvex::programmer
