// The editor's window: key bar, prompts, messages, frame and help.
#include "common/editor/editor_shell.h"

#include <cstdlib>
#include <string>

namespace orvex::editor {

namespace key = platform::key;

// Draws the editor's surroundings on the screen and turns mouse events into control keys for the
// core. The core's hook enters through OnHook, which lets OnIdle take one mouse event and then
// updates the lock keys; clicks leave as characters through core_.QueueKeys, so the shell does not
// move the text cursor itself. Prompts and messages write with ShowKeyBar and then wait in
// ReadKey, which drops mouse events meanwhile. mouseMode_ spans the time a support button is held,
// and lockFlags_ keeps the last lock key state for redrawing.
EditorShell::EditorShell(text::TextWindows& windows, text::Devices& devices, EditorCore& core,
                         ShellLayout layout)
    : windows_(windows), devices_(devices), core_(core), layout_(layout) {
    core_.SetWindow(layout_.core.left, layout_.core.top, layout_.core.right, layout_.core.bottom);
}

// Blanks the full width first, so a shorter text leaves nothing of a longer one, then writes the
// text cut to keyBarWidth. Lock keys on this row come back only if a blank cell stays before them:
// with the bar at column 1 and the lock keys at 60, a text of 58 characters lets them return (59 <
// 60), one of 59 does not. A lockFlags_ of -1 means none were shown yet.
void EditorShell::ShowKeyBar(std::string_view text, std::uint8_t attr) {
    auto& screen = windows_.screen();
    devices_.mouse.Hide();
    screen.WriteText(layout_.keyBarColumn, layout_.keyBarRow,
                     std::string(static_cast<std::size_t>(layout_.keyBarWidth), ' '), layout_.keyBarAttr);
    screen.WriteText(
        layout_.keyBarColumn, layout_.keyBarRow,
        text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(layout_.keyBarWidth))),
        attr);
    // The key bar's blanks cover the lock keys' cells; a text that reaches them keeps them.
    if (layout_.lockKeysRow == layout_.keyBarRow && lockFlags_ >= 0 &&
        layout_.keyBarColumn + static_cast<int>(text.size()) < layout_.lockKeysColumn)
        ShowLockKeys(lockFlags_);
    devices_.mouse.Show();
}

void EditorShell::ShowHint(std::string_view text) {
    auto& screen = windows_.screen();
    screen.WriteText(layout_.keyBarColumn, layout_.hintRow,
                     std::string(static_cast<std::size_t>(layout_.keyBarWidth), ' '), layout_.hintAttr);
    screen.WriteText(layout_.keyBarColumn + 1, layout_.hintRow, text, layout_.hintAttr);
}

// Polls until a key is there. Mouse events that arrive meanwhile are cleared, so a click made
// during a prompt is not acted on by OnIdle afterwards.
platform::KeyCode EditorShell::ReadKey() {
    while (!devices_.keyboard.KeyPressed())
        if (devices_.mouse.Event().condition != 0) devices_.mouse.SetEventCondition(0);
    return devices_.keyboard.ReadCode();
}

namespace {

// The mouse buttons of the hint row: their text, first column (from the key bar's column) and keys.
struct HintButton {
    std::string_view text;
    int column;
    std::string_view keys;
};
// The key strings also identify the buttons: ShowButtons and OnIdle compare them with "\x02" for
// Help and "\x1B" for Exit, so a changed key must be changed there too. Columns count from 1: with
// keyBarColumn 1, " PgUp " starts at screen column 1 + 2 - 1 = 2.
constexpr std::array<HintButton, 5> kHintButtons{{{" PgUp ", 2, "\x12"},
                                                  {" PgDn ", 10, "\x03"},
                                                  {" Save ", 18, "\x0A"},
                                                  {" Help ", 26, "\x02"},
                                                  {" Exit ", 34, "\x1B"}}};

}  // namespace

void EditorShell::ShowMouseHint(bool threeButtons) {
    ShowHint(threeButtons ? "Press and hold middle button for mouse support"
                          : "Press and hold right button for mouse support");
}

void EditorShell::ShowButtons(bool helpAvailable) {
    auto& screen = windows_.screen();
    screen.WriteText(layout_.keyBarColumn, layout_.hintRow,
                     std::string(static_cast<std::size_t>(layout_.keyBarWidth), ' '), layout_.hintAttr);
    for (const auto& button : kHintButtons) {
        // Without help the button stays in place but in the plain hint colours; OnIdle ignores a
        // click on it.
        bool dim = button.keys == "\x02" && !helpAvailable;
        screen.WriteText(layout_.keyBarColumn + button.column - 1, layout_.hintRow, button.text,
                         dim ? layout_.hintAttr : layout_.buttonAttr);
    }
}

void EditorShell::OnIdle(bool threeButtons, bool helpAvailable) {
    auto& mouse = devices_.mouse;
    auto event = mouse.Event();
    if (event.condition == 0) return;
    // Clearing the condition marks the event as taken, so the next idle call does not handle it
    // again.
    mouse.SetEventCondition(0);
    namespace me = platform::mouse_event;
    const auto support = threeButtons ? platform::MouseButton::Middle : platform::MouseButton::Right;
    // Ends mouse mode once; a second call does nothing. That matters when a click on Help or Exit
    // has already ended it and the button is released later.
    auto leave = [&] {
        if (!mouseMode_) return;
        mouseMode_ = false;
        mouse.Hide();
        ShowMouseHint(threeButtons);
    };
    switch (event.condition) {
        case me::kRightPress:
        case me::kMiddlePress:
            // Only the support button starts the mode: with three buttons the middle press gives
            // true == true, with two the right press gives false == false. A middle press on a
            // two-button setup matches neither and is dropped.
            if ((event.condition == me::kMiddlePress) == threeButtons && !mouseMode_) {
                mouseMode_ = true;
                ShowButtons(helpAvailable);
                mouse.Show();
            }
            (void)mouse.ButtonPress(support);
            return;
        case me::kRightRelease:
            if (threeButtons) core_.QueueKeys("\x1B");
            if (!threeButtons) leave();
            return;
        case me::kMiddleRelease:
            if (threeButtons) leave();
            return;
        case me::kLeftPress:
            break;
        case me::kMove:
            ShowMouseCell(event.x, event.y);
            return;
        default:
            return;
    }
    (void)mouse.ButtonPress(platform::MouseButton::Left);
    if (!mouseMode_) return;
    // The driver counts 8 units to a cell from 0, the screen counts cells from 1: x = 79 gives 79
    // / 8 + 1 = column 10.
    int column = event.x / 8 + 1, row = event.y / 8 + 1;
    const auto& w = layout_.core;
    auto repeat = [](char c, int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), c); };
    if (row == layout_.hintRow) {
        for (const auto& button : kHintButtons) {
            int first = layout_.keyBarColumn + button.column - 1;
            if (column < first - 1 || column > first + 4) continue;
            if (button.keys == "\x02" && !helpAvailable) return;
            // The mode ends before the key is queued, so the pointer is hidden and the hint
            // restored before the core acts on Help or Exit.
            if (button.keys == "\x02" || button.keys == "\x1B") leave();
            core_.QueueKeys(button.keys);
            return;
        }
        core_.QueueKeys(repeat('\x17', 6));
    } else if (row > w.top && row <= w.bottom && column >= w.left && column <= w.right) {
        // Sends as many cursor keys as the click is cells away, sideways first. With the cursor at
        // column 10, row 5 and a click at column 13, row 3, dx = 3 and dy = -2 give three "\x04"
        // and two "\x05". A distance of 0 repeats nothing, so its direction does not matter.
        int dx = column - core_.CursorColumn(), dy = row - core_.CursorRow();
        core_.QueueKeys(repeat(dx > 0 ? '\x04' : '\x13', std::abs(dx)) +
                        repeat(dy > 0 ? '\x18' : '\x05', std::abs(dy)));
    } else if (row <= w.top && row >= w.top - 2) {
        // The core's status row and the two rows above it scroll one way, the two rows below the
        // window the other, six keys a click and at whatever column.
        core_.QueueKeys(repeat('\x17', 6));
    } else if (row > w.bottom && row <= w.bottom + 2) {
        core_.QueueKeys(repeat('\x1A', 6));
    }
}

void EditorShell::ShowMouseCell(int x, int y) {
    if (layout_.mouseCellColumn == 0) return;
    const int column = x / 8 - layout_.originColumn, row = y / 8 - 2 - layout_.originRow;
    const auto& w = layout_.core;
    // Starts one row below the window's top to leave out the status row. Outside the text the last
    // shown cell stays on the screen.
    if (layout_.mouseCellOverTextOnly &&
        !text::Rect{w.left, w.top + 1, w.right, w.bottom}.Contains(x / 8 + 1, y / 8 + 1))
        return;
    // Gives exactly two characters, so each display fully covers the one before: 5 becomes " 5"
    // and 123 becomes "23".
    auto twoDigits = [](int value) {
        std::string text = std::to_string(value);
        return text.size() < 2 ? std::string(2 - text.size(), ' ') + text : text.substr(text.size() - 2);
    };
    devices_.mouse.Hide();
    windows_.screen().WriteText(layout_.mouseCellColumn, layout_.hintRow,
                                twoDigits(column) + " " + twoDigits(row), layout_.hintAttr);
    devices_.mouse.Show();
}

void EditorShell::ShowLockKeys(int flags) {
    // Returns before the flags are stored, so without a display lockFlags_ stays -1 and ShowKeyBar
    // does not try to redraw it.
    if (layout_.lockKeysRow == 0) return;
    lockFlags_ = flags;
    // Each key that is off is written as blanks of the same width, which erases its old letters:
    // flags 60h give "CL NL" and three blanks.
    std::string text = (flags & 0x40) != 0 ? "CL" : "  ";
    text += (flags & 0x20) != 0 ? " NL" : "   ";
    text += (flags & 0x10) != 0 ? " SL" : "   ";
    windows_.screen().WriteText(layout_.lockKeysColumn, layout_.lockKeysRow, text, layout_.lockKeysAttr);
}

void EditorShell::OnHook(int event, int flags, bool threeButtons, bool helpAvailable) {
    OnIdle(threeButtons, helpAvailable);
    if (event == 1) ShowLockKeys(flags);
}

// Keys other than Esc are read and dropped. The message stays on the key bar afterwards; the
// caller puts its own line back.
void EditorShell::MessageWaitEsc(std::string_view text) {
    ShowKeyBar(std::string(text) + ". Press Esc", layout_.messageAttr);
    text::TwoToneBeep(devices_.clock, 3, 3);
    while (ReadKey() != key::kEscape) {
    }
}

char EditorShell::AskYesNo(std::string_view question) {
    ShowKeyBar(question, layout_.promptAttr);
    while (true) {
        char c = text::UpperKey(ReadKey());
        if (c == 'Y' || c == 'N' || c == 27) return c;
    }
}

// Enter on an empty line returns an empty string, which callers can tell from the nothing returned
// for Esc. At maxLength further characters are ignored, while Backspace and Enter still work.
std::optional<std::string> EditorShell::ReadName(std::string_view prompt, std::size_t maxLength) {
    ShowKeyBar(prompt, layout_.promptAttr);
    auto& screen = windows_.screen();
    int column = layout_.keyBarColumn + static_cast<int>(prompt.size());
    std::string name;
    while (true) {
        // The blank behind the name wipes the character that Backspace removed: "AB" shortened to
        // "A" is written as "A ".
        screen.WriteText(column, layout_.keyBarRow, name + " ", layout_.promptAttr);
        auto code = ReadKey();
        auto c = static_cast<unsigned char>(key::Ascii(code));
        if (code == key::kEscape) return std::nullopt;
        if (c == 13) return name;
        if (c == 8) {
            if (!name.empty()) name.pop_back();
        } else if (c >= '!' && c <= '~' && name.size() < maxLength) {
            name += static_cast<char>(c);
        }
    }
}

// The frame lies one cell outside the core's window, so the layout must leave that cell free on
// all four sides.
void EditorShell::DrawFrame(std::string_view title, std::uint8_t frameAttr, std::uint8_t titleAttr) {
    auto& screen = windows_.screen();
    const auto& w = layout_.core;
    int left = w.left - 1, top = w.top - 1, right = w.right + 1, bottom = w.bottom + 1;
    screen.Write(left, top, {0xD5, frameAttr});
    screen.Write(right, top, {0xB8, frameAttr});
    screen.Write(left, bottom, {0xD4, frameAttr});
    screen.Write(right, bottom, {0xBE, frameAttr});
    for (int x = left + 1; x < right; ++x) {
        screen.Write(x, top, {0xCD, frameAttr});
        screen.Write(x, bottom, {0xCD, frameAttr});
    }
    for (int y = top + 1; y < bottom; ++y) {
        screen.Write(left, y, {0xB3, frameAttr});
        screen.Write(right, y, {0xB3, frameAttr});
    }
    // These four marks replace cells of the edges just drawn, so they must come after the loops.
    screen.Write(right - 1, top, {0x1E, frameAttr});
    screen.Write(right, top + 2, {0x10, frameAttr});
    screen.Write(left, bottom - 1, {0x11, frameAttr});
    screen.Write(left + 2, bottom, {0x1F, frameAttr});
    // Centres the title over the window: columns 1 to 80 and 10 characters give (81 - 10) / 2 + 1
    // = 36, so it fills 36 to 45.
    int column = (w.left + w.right - static_cast<int>(title.size())) / 2 + 1;
    screen.WriteText(column, top, title, titleAttr);
}

void EditorShell::ShowHelp(const text::Rect& area, std::string_view title, const std::vector<HelpLine>& lines,
                           const std::array<std::uint8_t, 3>& attrs, std::uint8_t frameAttr,
                           std::uint8_t titleAttr) {
    auto& screen = windows_.screen();
    int rows = screen.Rows();
    text::Rect box = area;
    // A help window too tall for the screen moves up.
    if (box.bottom > rows) {
        // An area of rows 5 to 27 on a 25-row screen moves up by two to rows 3 to 25. One higher
        // than the screen starts at row 1 and loses its lower rows.
        box.top = std::max(1, box.top - (box.bottom - rows));
        box.bottom = std::min(rows, box.top + area.Height() - 1);
    }
    // The pointer goes before the window opens and returns after it closes, so it is not among the
    // cells that are saved and restored.
    devices_.mouse.Hide();
    bool cursor = screen.CursorVisible();
    screen.SetCursorVisible(false);
    windows_.PushWindow(box, title, titleAttr, frameAttr);
    windows_.FastFillWindow(' ', attrs[0]);
    int row = 1;
    for (const auto& line : lines) {
        int column = 2;
        for (const auto& part : line) {
            // The style is used directly as an index into the three attributes, so it must be 0, 1
            // or 2. An empty line writes nothing but still takes a row.
            windows_.FastWriteText(column, row, part.text, attrs[static_cast<std::size_t>(part.style)]);
            column += static_cast<int>(part.text.size());
        }
        ++row;
    }
    while (true) {
        auto event = text::WaitForInput(devices_);
        if (event.kind == text::InputKind::Key || event.kind == text::InputKind::LeftPress) break;
    }
    text::ClearMouseButtons(devices_.mouse);
    windows_.PopWindow();
    screen.SetCursorVisible(cursor);
    devices_.mouse.Show();
}

// Both tables are built on the first call and live until the program ends, so the returned
// reference stays valid. The second is a copy of the first plus one line; a help window needs 20
// text rows, or 21 with that line.
const std::vector<HelpLine>& EditorHelpLines(bool withContinueLine) {
    static const std::vector<HelpLine> lines = [] {
        std::vector<HelpLine> l = {
            {{"In this text editor, you can enter the equations, state-diagrams"}},
            {{"or truth-table description for your design. During editing, you"}},
            {{"should not", 2}, {" do the following:"}},
            {{"  - Alter or erase the device-type, LCC, IOC or GBC declarations"}},
            {{"  - Alter or erase the output names of the equations"}},
            {{"  - Erase any equations (even though they maybe unused)"}},
            {},
            {{"The ORVEX editor uses the classic control-key commands (refer to"}},
            {{"the manual for these control commands). Some of the most common"}},
            {{"editor commands (the control key is denoted by \"^\") are:"}},
            {{"   "}, {"Esc", 1}, {"  - Quit editor          "}, {"F2 ", 1}, {"  - Save file to disk"}},
            {{"   "}, {"F3 ", 1}, {"  - Search               "}, {"F4 ", 1}, {"  - Search & Replace"}},
            {{"   "}, {"F5 ", 1}, {"  - Block Delete         "}, {"F6 ", 1}, {"  - Block Move"}},
            {{"   "}, {"F7 ", 1}, {"  - Begin Block          "}, {"F8 ", 1}, {"  - End Block"}},
            {{"   "}, {"^Y ", 1}, {"  - Delete current line"}},
            {},
            {{"For the Search commands ("}, {"F3", 1}, {" and "}, {"F4", 1}, {"), the options are:"}},
            {{"  B (Backward); G (Global); U (Ignore case); and W (Whole words)."}},
            {{"  N# (Repetition with # of times);"}},
            {{"  E.g. Options: uwn20 => Ignore case, whole words, repeat 20 times"}},
        };
        return l;
    }();
    static const std::vector<HelpLine> withContinue = [] {
        auto l = lines;
        l.push_back({{"Press any key to continue ..."}});
        return l;
    }();
    return withContinueLine ? withContinue : lines;
}

}  // namespace orvex::editor
