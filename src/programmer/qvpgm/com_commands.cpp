// QVPGM's PC COM buttons: Transmit, Receive, VT Mode and Settings on the program screen.
#include <array>
#include <string>
#include <string_view>

#include "common/graphics/popup.h"
#include "common/graphics/startup.h"
#include "common/serial/com_lines.h"
#include "common/serial/com_settings.h"
#include "common/serial/serial_port.h"
#include "programmer/qvpgm/com_transfer.h"
#include "programmer/qvpgm/qvpgm.h"

namespace orvex::programmer {

namespace field = common::field;
using common::Role;

namespace {

// The two-tone warning of a transfer: `count` times a high and a low note of `tone`.
void Warble(platform::Clock& clock, int count, int tone) {
    // The call blocks until the last note is over. A tone of 4 gives 880 Hz and then 440 Hz, each
    // followed by a pause as long as the note.
    for (int i = 0; i < count; ++i) {
        for (int hertz : {tone * 220, tone * 110}) {
            clock.Sound(hertz);
            clock.Delay(30);
            clock.NoSound();
            clock.Delay(30);
        }
    }
}

// Esc typed (other keys are dropped), or the right button held.
bool TransferBreak(common::Ui& ui) {
    // Returns at the first Esc and leaves whatever was typed after it in the queue.
    while (ui.keyboard.KeyWaitingDuringWork()) {
        if (ui.keyboard.ReadCode() == platform::key::kEscape) return true;
    }
    return (ui.mouse.GetState().status & 2) != 0;
}

// The spokes of the busy spinner, directions 1..8 clockwise from the top.
constexpr std::array<platform::Point, 8> kSpokes{
    {{0, -4}, {3, -3}, {4, 0}, {3, 3}, {0, 4}, {-3, 3}, {-4, 0}, {-3, -3}}};

// A transfer's messages in the work area, from its top left corner.
class WorkAreaPanel final : public TransferPanel {
  public:
    WorkAreaPanel(common::Ui& ui, platform::Point start) : ui_(ui), start_(start) {
        // Puts the drawing position at the start, where a spinner begun before any message will
        // appear.
        ui_.graphics.MoveTo(start.x, start.y);
    }

    void Show(int dy, std::string_view text) override {
        common::HiddenMouse hidden(ui_);
        auto& g = ui_.graphics;
        g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
        g.SetColor(ui_.Colour(Role::PanelText));
        g.OutTextXY(start_.x, start_.y + dy, text);
        // The top line alone moves the drawing position, to just past its text. StartSpinner takes
        // its place from there, so the spinner stands beside that message and lower lines don't
        // shift it.
        if (dy == 0) g.MoveTo(start_.x + g.TextWidth(text), start_.y);
    }
    // Clears the top line alone, as wide as the text given, so it needs the same text that was
    // shown. The drawing position returns to the start for the next message.
    void Erase(std::string_view text) override {
        common::HiddenMouse hidden(ui_);
        auto& g = ui_.graphics;
        g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
        g.Bar(start_.x, start_.y, start_.x + g.TextWidth(text), start_.y + ui_.charHeight);
        g.MoveTo(start_.x, start_.y);
    }
    void StartSpinner() override {
        common::HiddenMouse hidden(ui_);
        auto& g = ui_.graphics;
        // The place is remembered here because later drawing may move the current position before
        // StepSpinner or StopSpinner runs.
        spinner_ = {g.GetX(), g.GetY()};
        previous_ = current_ = 1;
        g.SetColor(ui_.Colour(Role::PanelText));
        g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelText));
        g.FillCircle(spinner_.x + 4, spinner_.y + 4, 5);
        spinning_ = true;
    }
    void StepSpinner() override {
        if (!spinning_) return;
        common::HiddenMouse hidden(ui_);
        // The old spoke is painted over first: both lines meet in the centre, which would
        // otherwise be left in the fill colour.
        DrawSpoke(previous_, ui_.Colour(Role::PanelFill));
        DrawSpoke(current_, ui_.Colour(Role::PanelText));
        previous_ = current_;
        // Runs 1 to 8 and back to 1, as 8 % 8 + 1 is 1.
        current_ = current_ % 8 + 1;
    }
    void StopSpinner() override {
        if (!spinning_) return;
        common::HiddenMouse hidden(ui_);
        auto& g = ui_.graphics;
        g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(Role::PanelFill));
        // The disc has radius 5 about (+4, +4), so it spans -1 to +9 both ways, and the bar covers
        // exactly that square.
        g.Bar(spinner_.x - 1, spinner_.y - 1, spinner_.x + 9, spinner_.y + 9);
        // Puts the drawing position back where the spinner stood, so another one can start in the
        // same place.
        g.MoveTo(spinner_.x, spinner_.y);
        spinning_ = false;
    }
    bool AbortRequested() override { return TransferBreak(ui_); }
    void Warble(int count, int tone) override { programmer::Warble(ui_.clock, count, tone); }
    // Holds the transfer until a key is given, so the message can be read before the work area is
    // redrawn.
    void ShowOpenFailure(std::string_view message) override {
        ui_.clock.Beep();
        Show(0, message);
        Show(12, common::kPressAnyKey);
        (void)common::ReadKey(ui_);
    }

  private:
    void DrawSpoke(int direction, int colour) {
        // Directions count from 1, the table from 0.
        const platform::Point& d = kSpokes[static_cast<std::size_t>(direction - 1)];
        ui_.graphics.SetColor(colour);
        ui_.graphics.Line(spinner_.x + 4, spinner_.y + 4, spinner_.x + 4 + d.x, spinner_.y + 4 + d.y);
    }

    common::Ui& ui_;
    platform::Point start_;
    // Top left corner of the spinner's square; its centre is 4 further right and down.
    platform::Point spinner_;
    int previous_ = 1, current_ = 1;
    bool spinning_ = false;
};

common::ComSettingsText ComSettingsOf(const common::CommonBlock& block) {
    // The values are matched by position, so this order has to follow the members of
    // ComSettingsText.
    return {block.Get(field::kProgrammerPort), block.Get(field::kProgrammerBaud),
            block.Get(field::kProgrammerDataSize), block.Get(field::kProgrammerStopBits),
            block.Get(field::kProgrammerParity)};
}

}  // namespace

// The COM transfer, the terminal and the COM settings.
void Qvpgm::ComCommand(char letter) {
    // Expects a capital letter; one without a case does nothing.
    switch (letter) {
        case 'T':
        case 'R':
            ComTransfer(letter == 'T');
            break;
        case 'V':
            TerminalModeCommand();
            break;
        case 'S':
            ComSettingsMenu();
            break;
        default:
            break;
    }
}

// Sends the fuses and vectors in memory or receives a file into them, between two redraws of the
// work area. The panel shows the messages and passes on the user's wish to break off.
void Qvpgm::ComTransfer(bool transmit) {
    DrawWorkArea(true);
    ClearMessageArea();
    (void)common::ButtonPending(ui_, platform::MouseButton::Right);
    const platform::Rect area = MessageArea();
    WorkAreaPanel panel(ui_, {area.x1, area.y1});
    // The lines and the time source are declared ahead of the port built on them, so they are
    // destroyed after it.
    auto lines = common::EnvironmentComLines::From(machine_.environment());
    common::ClockSerialTime time(machine_.clock());
    common::SerialPort port(lines, time);
    const common::ComSettingsText settings = ComSettingsOf(block_);
    if (transmit) {
        (void)TransmitJedec(port, settings, data_.fuses, parameters_.qf, data_.vectors, panel, time);
    } else {
        ReceivedJedec received = ReceiveJedec(port, settings, data_, parameters_.qp, panel, time);
        // With no text received, the parameters, vector range and name stay as they were.
        if (!received.text.empty()) {
            // Whatever arrived is in memory now, and unsaved.
            const programmer_jedec::JedecFileRead& read = received.read;
            // A count missing from the received file leaves the current value in place.
            if (read.qf) parameters_.qf = *read.qf;
            if (read.qp) parameters_.qp = *read.qp;
            beginVector_ = 1;
            endVector_ = read.endVector;
            checksum_ = read.computedChecksum;
            readChecksum_ = read.readChecksum;
            modified_ = true;
            // A transfer that was cut short still marks the data as modified, but the old file
            // name stays; COM.JED is given to a complete one.
            if (received.end == TransferEnd::Completed) {
                jedecName_ = "COM.JED";
                ShowJedecName();
            }
        }
        // Redrawn after any receive, even one that brought nothing.
        ShowChecksumField();
    }
    DrawWorkArea(false);
}

}  // namespace orvex::programmer
