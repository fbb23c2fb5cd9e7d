#include "tervutil/screen.h"

#include <vector>

#include "platform/core/ascii.h"
#include "platform/core/line_input.h"

namespace orvex::tervutil {

void TervScreen::SetTextColors(int fg, int bg, bool swap) {
    if (!colour) {
        fg = 7;
        bg = 0;
    }
    fg_ = fg;
    bg_ = bg;
    text().TextColor(swap ? bg : fg);
    text().TextBackground(swap ? fg : bg);
}

void TervScreen::SwapTextColors(bool on) {
    text().TextColor(on ? bg_ : fg_);
    text().TextBackground(on ? fg_ : bg_);
}

void TervScreen::SetHighlight(bool on) {
    int c = fg_;
    if (on) {
        if (c == 7 || c == 15) c = 15;
        if (c == 11 || c == 3) c = 14;
        if (c == 10 || c == 2) c = 2;
    } else {
        if (c == 7 || c == 15) c = 7;
        if (c == 11 || c == 14) c = 11;
        if (c == 10 || c == 2) c = 10;
    }
    text().TextColor(c);
}

void TervScreen::Line(std::string_view s) {
    Write(s);
    Write("\r\n");
}

void TervScreen::Layout(format::TextLayout layout) {
    for (const format::TextWindow& w : format::WindowsOf(layout)) {
        Window(w.left, w.top, w.right, w.bottom);
        if (w.colours) {
            SetTextColors(w.colours->foreground, w.colours->background, w.colours->swap);
            ClrScr();
        }
    }
}

void TervScreen::MessageBox(std::string_view title, std::string_view bottom) {
    const auto windows = format::WindowsOf(format::TextLayout::MessageBox);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const format::TextWindow& w = windows[i];
        Window(w.left, w.top, w.right, w.bottom);
        if (w.colours) {
            SetTextColors(w.colours->foreground, w.colours->background, w.colours->swap);
            ClrScr();
        }
        if (i == format::kMessageBoxTitleWindow) {
            GotoXY(format::TitleColumn(title), format::kMessageBoxTitleRows[0]);
            Write(title);
            GotoXY(format::TitleColumn(bottom), format::kMessageBoxTitleRows[1]);
            Write(bottom);
        }
    }
}

void TervScreen::WideMessageBox(std::string_view title, std::string_view bottom) {
    Window(3, 13, 78, 24);
    SetTextColors(10, 1);
    ClrScr();
    Window(7, 14, 74, 23);
    SetTextColors(11, 1, true);
    ClrScr();
    auto centred = [](std::string_view t) { return std::max(1, 33 - static_cast<int>(t.size()) / 2); };
    GotoXY(centred(title), 1);
    Write(title.substr(0, 68));
    GotoXY(centred(bottom), 10);
    Write(bottom.substr(0, 68));
    Window(8, 15, 73, 22);
    SetTextColors(14, 2);
    ClrScr();
    Window(10, 16, 73, 22);
    ClrScr();
}

void TervScreen::NormalScreen() {
    Window(1, 1, 80, 25);
    text().TextBackground(0);
    text().TextColor(7);
    ClrScr();
}

void TervScreen::TitleBar() {
    Window(1, 1, 80, 25);
    SetTextColors(11, 1, true);
    GotoXY(4, 1);
    Write(std::string(67, ' '));
    GotoXY(4, 1);
    if (module) {
        Write(std::string(22, ' ') + makerName + " TERV TRANSLATOR SOFTWARE");
        GotoXY(3, 25);
        Write(" Space Bar = OFF");
        GotoXY(25, 25);
        Write("Program Counter    Pass = " + std::to_string(passCount) + "   Fail = " +
              std::to_string(failCount) + "   Total = " + std::to_string(passCount + failCount));
    } else {
        Write(std::string(23, ' ') + makerName + " TERV TRANSLATOR SOFTWARE");
    }
    GotoXY(66, 1);
    Write("Version 2.71");
}

void TervScreen::RunAnimation(bool opening) {
    auto step = [&](int hertz) {
        if (sound) machine_.clock().Sound(hertz);
        if (delayFactor_ != 0 && machine_.keyboard().KeyWaitingDuringWork()) delayFactor_ = 0;
        machine_.clock().Delay(20 * delayFactor_);
    };
    SetTextColors(11, 1, true);
    for (int k = 10; k >= 0; --k) {
        step(opening ? 1100 - 110 * k : 1300 + 110 * k);
        Window(3 * k + 1, k + 1, 80 - 3 * k, 25 - k);
        ClrScr();
    }
    SetTextColors(11, 1);
    for (int k = 10; k >= 0; --k) {
        step(opening ? 2300 - 110 * k : 100 + 110 * k);
        Window(3 * k + 3, k + 2, 78 - 3 * k, 24 - k);
        ClrScr();
    }
    machine_.clock().Delay(20 * delayFactor_);
    machine_.clock().NoSound();
}

void TervScreen::Tone(int hertz, int ms) {
    if (!sound) return;
    machine_.clock().Sound(hertz);
    machine_.clock().Delay(ms);
    machine_.clock().NoSound();
}

// The sweep runs as fast as the loop; it is given a few steps of sound and no delay.
void TervScreen::RisingSweep() {
    if (!sound) return;
    for (int i = 10; i <= 2000; i += 10)
        machine_.clock().Sound(2 * i);
    machine_.clock().NoSound();
}

void TervScreen::FallingSweep() {
    if (!sound) return;
    for (int i = 2000; i >= 10; i -= 10)
        machine_.clock().Sound(2 * i);
    machine_.clock().NoSound();
}

void TervScreen::RepeatClick(int count, int tone) {
    for (int i = 0; i < count; ++i)
        Tone(tone * 110, 2);
}

void TervScreen::WarbleBeep(int count, int tone) {
    if (!sound) return;
    for (int i = 0; i < count; ++i) {
        Tone(tone * 220, 30);
        machine_.clock().Delay(30);
        Tone(tone * 110, 30);
        machine_.clock().Delay(30);
    }
}

char TervScreen::ReadKey() {
    char c = machine_.keyboard().ReadKey();
    if (c == 0) {
        (void)machine_.keyboard().ReadKey();
        return 0;
    }
    return platform::UpperAscii(c);
}

char TervScreen::ReadKeyClick() {
    const char c = ReadKey();
    if (static_cast<unsigned char>(c) >= ' ') Write(std::string(1, c));
    RepeatClick(1, 1);
    return c;
}

void TervScreen::WaitAnyKey(bool beep) {
    Line();
    Write("... any key to continue .. ");
    if (beep) WarbleBeep(1, 1);
    (void)ReadKey();
    RepeatClick(1, 1);
}

void HelpViewer(TervScreen& screen, platform::FileSystem& files, const std::string& path, bool ask) {
    char letter = 0;
    if (ask) {
        screen.MessageBox("HELP", "");
        screen.Line("Enter the capital letter for the command");
        screen.Line("(e.g. \"E\" for Edit Help, \"H\" for general");
        screen.Line("Help, etc.)");
        screen.Line(" ");
        screen.Write("Enter Selection > ");
        letter = screen.ReadKeyClick();
    }
    auto lines = files.ReadText(path);
    if (!lines) {
        screen.Line("..Cannot find " + path);
        screen.WarbleBeep(2, 2);
        screen.Pause(1000);
        return;
    }
    screen.Layout(format::TextLayout::Work);
    bool inSection = false, seenMarker = false, noPause = false;
    int shown = 0;
    auto pageEnd = [&]() {
        screen.Write("Q = Quit ... D = Display no pause ... any other key to scroll > ");
        const char key = screen.ReadKeyClick();
        screen.ClrScr();
        shown = 0;
        if (key == 'D') noPause = true;
        return key != 'Q' && key != 3;
    };
    for (const std::string& raw : *lines) {
        const std::string line = raw.substr(0, 80);
        if (!line.empty() && line[0] == '*') {
            seenMarker = true;
            inSection = line.size() > 1 && (line[1] == letter || letter == 'H');
        }
        // Lines before the first section are the file's own notes and are not shown.
        const bool show = letter == 0 ? true : seenMarker && inSection;
        if (!show) continue;
        screen.Write(line);
        if (line.size() < 77) screen.Write("\r\n");
        if (++shown >= 22 && !noPause && !pageEnd()) return;
    }
    (void)pageEnd();
}

namespace {

void ShowVersion(TervScreen& screen) {
    screen.Line();
    screen.Line("DOS Version 6.22");
    screen.Line("Type \"EXIT\" to return to TERV software");
    screen.Line();
}

}  // namespace

void DosCommandLoop(TervScreen& screen, platform::FileSystem& files) {
    screen.NormalScreen();
    ShowVersion(screen);
    for (;;) {
        const std::string directory = ValueOr(files.CurrentDirectory(), "C:\\");
        screen.Write("[TERV] " + directory + ">");
        const auto command = platform::ReadLineUntilEnd(screen.text(), screen.machine().keyboard(), 127);
        if (!command) return;
        std::string trimmed = *command;
        while (!trimmed.empty() && trimmed.back() == ' ')
            trimmed.pop_back();
        while (!trimmed.empty() && trimmed.front() == ' ')
            trimmed.erase(0, 1);
        if (platform::LowerAscii(trimmed) == "exit") return;
        if (trimmed.empty()) {
            ShowVersion(screen);
            continue;
        }
        // The directory the prompt shows is this program's own: a plain "cd" changes it here.
        const std::string lower = platform::LowerAscii(trimmed);
        if (lower.rfind("cd ", 0) == 0 || lower.rfind("chdir ", 0) == 0) {
            std::string target = trimmed.substr(trimmed.find(' ') + 1);
            while (!target.empty() && target.front() == ' ')
                target.erase(0, 1);
            if (!files.ChangeDirectory(target).ok()) screen.Line("Invalid directory");
            screen.Line();
            continue;
        }
        const platform::ChildResult result = screen.machine().Shell(trimmed);
        if (!result.started) screen.Line("Could not execute COMMAND.COM");
        screen.Line();
    }
}

}  // namespace orvex::tervutil
