// HVN2's event loop: the menus by key and mouse, the hot keys and buttons, and the setup values that
// + and - change.
#include "common/text/input.h"
#include "hvn2/hvn2.h"

namespace orvex::hvn2 {

namespace key = platform::key;
using text::InputKind;

namespace {

// The bar's menus; the last two have no title: Alt-A opens the one of Erase All, Write All and
// Secure, Alt-T the voltages.
constexpr int kDeviceMenu = 1, kFileMenu = 2, kSetupMenu = 3, kQuitMenu = 4, kAllMenu = 5, kVoltageMenu = 6;

struct AltKey {
    char letter;
    int menu;
};
// The letters are matched together with Alt, so they don't clash with the plain hot keys: Alt-T
// opens the voltages, T alone starts the test.
constexpr std::array<AltKey, 6> kAltKeys{{{'D', kDeviceMenu},
                                          {'F', kFileMenu},
                                          {'S', kSetupMenu},
                                          {'Q', kQuitMenu},
                                          {'A', kAllMenu},
                                          {'T', kVoltageMenu}}};

struct HotKey {
    char letter;
    int code;
};
// These codes are meant for RunOperation. Choose reads 11 to 20 as devices, so a hot key must not
// go through it.
constexpr std::array<HotKey, 4> kHotKeys{{{'P', 11}, {'V', 12}, {'L', 13}, {'T', 14}}};

// The button under a mouse cell: its top two rows, the columns of its caption.
int ButtonCodeAt(int column, int row) {
    // The row gives the left button's code and the right one is that plus 1: row 7, column 22
    // gives 13 + 1 = 14, the code of hot key T. The result 0 means no button.
    const int top = row == 3 || row == 4 ? 11 : row == 7 || row == 8 ? 13 : 0;
    if (top == 0) return 0;
    if (column >= 5 && column <= 14) return top;
    if (column >= 20 && column <= 29) return top + 1;
    return 0;
}

}  // namespace

// The quit flag is looked at only between events, so the action an event started is finished
// before the loop ends.
void Hvn2::Loop() {
    while (!quit_) {
        const text::InputEvent event = text::WaitForInput(devices_);
        switch (event.kind) {
            case InputKind::Key:
                HandleKey(event.key);
                break;
            case InputKind::LeftPress:
                HandleLeftPress(event.x, event.y);
                break;
            case InputKind::RightPress:
                bar_->Close();
                break;
            default:
                break;
        }
    }
}

// The work area is cleared before message 5 is shown, as the clearing would otherwise wipe it out.
void Hvn2::OpenMenu(int menu) {
    bar_->Close();
    ClearWorkArea();
    if (menu == kVoltageMenu) ShowMessage("5");
    bar_->Open(menu);
}

// Keys are tried in a fixed order. The Alt keys work whether or not a menu is open; after them, a
// closed bar leaves only Escape and the hot keys, and an open menu takes the rest, so P or V
// starts nothing while one is open.
void Hvn2::HandleKey(platform::KeyCode code) {
    const int open = bar_->OpenMenu();
    for (const AltKey& alt : kAltKeys)
        if (code == key::Alt(alt.letter)) return OpenMenu(alt.menu);
    if (code == key::Alt('M')) {
        // The handler, cursor and visibility are set again after the reset, in that order. An open
        // menu stays open.
        machine_.mouse().Reset();
        machine_.mouse().SetHandler(platform::mouse_event::kAll);
        machine_.mouse().DefineTextCursor(0, 0x0000, colour_ ? 28420 : 1796);
        machine_.mouse().Show();
        return;
    }
    const char c = text::UpperKey(code);
    if (open == 0) {
        if (code == key::kEscape) return ClearWorkArea();
        for (const HotKey& hot : kHotKeys)
            if (c == hot.letter) return RunOperation(hot.code);
        return;
    }
    if (code == key::kEscape) return bar_->Close();
    if (code == key::kUp) return bar_->Step(-1);
    if (code == key::kDown) return bar_->Step(1);
    // Left and right move only among the four titled menus; the two opened by Alt-A and Alt-T have
    // no neighbours to go to.
    if ((code == key::kLeft || code == key::kRight) && open <= kQuitMenu)
        return OpenMenu(bar_->Neighbour(code == key::kLeft ? -1 : 1));
    if (open == kQuitMenu && (c == 'Y' || c == 'N')) return Choose(c == 'Y' ? 41 : 42);
    // Menus and items count from 1, hence the - 1 in the indexes. Leaving on 0 keeps the item
    // index from going below zero.
    const int selected = bar_->Selected();
    if (selected == 0) return;
    const int itemCode =
        bar_->menus()[static_cast<std::size_t>(open - 1)].items[static_cast<std::size_t>(selected - 1)].code;
    if ((c == '+' || c == '-') && (open == kSetupMenu || open == kVoltageMenu)) {
        // Deselecting and selecting the same item draws it again with its new value; a value that
        // did not change needs no redraw.
        if (StepSetupValue(setup_, itemCode, c == '+')) {
            bar_->Select(0);
            bar_->Select(selected);
        }
        return;
    }
    if (code == key::kEnter) Choose(itemCode);
}

// An item of the open menu is tried first, then a title, and the buttons last and only with no
// menu open. A press that hits none of them leaves the menu as it is.
void Hvn2::HandleLeftPress(int x, int y) {
    if (bar_->OpenMenu() != 0) {
        if (const int item = bar_->ItemAt(x, y)) {
            bar_->Select(item);
            const int open = bar_->OpenMenu();
            return Choose(bar_->menus()[static_cast<std::size_t>(open - 1)]
                              .items[static_cast<std::size_t>(item - 1)]
                              .code);
        }
    }
    if (const int title = bar_->TitleAt(x, y)) return OpenMenu(title);
    // Mouse positions count 8 to a cell from 0, the cells from 1: x = 160, y = 48 is column 21,
    // row 7, which is code 14.
    if (bar_->OpenMenu() == 0)
        if (const int code = ButtonCodeAt(x / 8 + 1, y / 8 + 1)) RunOperation(code);
}

// The code's range decides what happens: 11 to 20 choose a device, 21 to 25 are File actions, 31
// to 33 flip a setting and keep the menu open, 41 and 42 answer the quit question, 51 to 53 are
// device operations.
void Hvn2::Choose(int code) {
    // Remembered up front because redraw first selects 0, after which the bar no longer knows the
    // item.
    const int selected = bar_->Selected();
    auto redraw = [&] {
        bar_->Select(0);
        bar_->Select(selected);
    };
    // Code 11 is the first entry of TAKTO's device table, 13 the one at index 2. The table must
    // have an entry for each device code the menu holds.
    if (code >= 11 && code <= 20) {
        bar_->Close();
        (void)setup_.ChooseDevice(takto::Devices()[static_cast<std::size_t>(code - 11)].name);
        ShowFileBox();
        return;
    }
    switch (code) {
        case 31:
            setup_.autoSecure = setup_.autoSecure == OnOff::On ? OnOff::Off : OnOff::On;
            return redraw();
        case 32:
            setup_.continuityCheck = setup_.continuityCheck == OnOff::On ? OnOff::Off : OnOff::On;
            return redraw();
        case 33:
            setup_.testMode = setup_.testMode == TestMode::Normal ? TestMode::Step : TestMode::Normal;
            return redraw();
        case 41:
            quit_ = true;
            return;
        case 42:
            bar_->Close();
            return;
        case 51:
        case 52:
        case 53:
            bar_->Close();
            // 51 to 53 become 15 to 17. They go straight to RunOperation, as in this method those
            // numbers mean devices.
            return RunOperation(code - 36);
        default:
            break;
    }
    if (code >= 21 && code <= 25) {
        bar_->Close();
        RunOperation(code);
    }
}

void Hvn2::RunOperation(int code) {
    bar_->Close();
    // These numbers are cast directly, so they must stay equal to the OperationCode values. The
    // start directory is made current again after each such operation.
    if (code >= 11 && code <= 17) {
        operations_.Run(static_cast<OperationCode>(code));
        (void)files_.ChangeDirectory(startDirectory_);
        return;
    }
    switch (code) {
        case 21:
            FileAction(true);
            // Has to follow FileAction, since reading a file sets endVector to the number of
            // vectors read.
            setup_.endVectorMax = setup_.endVector;
            ShowFileBox();
            bar_->Open(kFileMenu);
            return;
        case 22:
            return EditJedec();
        case 23:
            FileAction(false);
            ShowFileBox();
            return;
        case 24:
            return PrintFuses();
        case 25:
            return DosShell();
        default:
            return;
    }
}

}  // namespace orvex::hvn2
