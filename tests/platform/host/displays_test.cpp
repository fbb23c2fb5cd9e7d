// One small text program under a script, on a pseudo-terminal with real key and mouse sequences,
// and in a window: the same screen in all three, with a child that writes on it and takes the
// next key. Also: the terminal is put back after the end and after a signal, a small terminal
// gets a clear message, a script that fails or runs out ends with code 3, and a command-line
// program does not load the window's library.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <optional>
#include <sstream>

#include "png_reader.h"
#include "run_kit.h"
#include "support/support.h"

namespace orvex::test {
namespace {

using namespace std::chrono_literals;

// Asks `done` again every 20 ms until it holds or the time is up; the last answer counts.
template <typename Condition>
bool Eventually(Condition done, std::chrono::seconds limit = 20s) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return done();
}

std::filesystem::path Demo() {
    return BinDir() / "orvex_demo";
}

// What the runs do: as a script, as the bytes a terminal sends, and as what a person does at an X
// desktop ("move C R", "click C R BUTTON", or keys by their X names).
struct Input {
    const char* script;
    std::string_view terminal;
    const char* desktop;
};
const Input kInputs[] = {
    {"move 11 6", "\x1b[<35;11;6M", "move 11 6"},
    {"key Ctrl-J", "\n", "Control_L+j"},
    {"key Enter", "\r", "Return"},
    {"key Backspace", "\x7f", "BackSpace"},
    {"key Ctrl-C", "\x03", "Control_L+c"},
    {"key Ctrl-S", "\x13", "Control_L+s"},
    {"key Ctrl-Q", "\x11", "Control_L+q"},
    {"key Ctrl-Z", "\x1a", "Control_L+z"},
    {"key Ctrl-O", "\x0f", "Control_L+o"},
    {"key Ctrl-V", "\x16", "Control_L+v"},
    {"key F1", "\x1bOP", "F1"},
    {"key F10", "\x1b[21~", "F10"},
    {"key Ctrl-Left", "\x1b[1;5D", "Control_L+Left"},
    {"key Ctrl-PgDn", "\x1b[6;5~", "Control_L+Next"},
    {"key Del", "\x1b[3~", "Delete"},
    {"key Alt-X", "\x1bx", "Alt_L+x"},
    {"key Alt-=", "\x1b=", "Alt_L+equal"},
    {"type \"aZ\"", "aZ", "a Shift_L+z"},
    {"click 20 7", "\x1b[<35;20;7M\x1b[<0;20;7M\x1b[<0;20;7m", "click 20 7 1"},
    {"right-click 30 8", "\x1b[<35;30;8M\x1b[<2;30;8M\x1b[<2;30;8m", "click 30 8 3"},
    {"key c", "c", "c"},
    {"key x", "x", "x"},  // the child's key
    {"key q", "q", "q"},
};

std::string Script() {
    std::string script;
    for (const auto& input : kInputs)
        script += std::string(input.script) + "\n";
    return script;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The run by script is checked on its own: every key's code, the mouse, and the child's line.
void ExpectScreenOfTheInputs(const std::string& dump) {
    auto lines = Lines(dump);
    ASSERT_EQ(lines.size(), 25u) << dump;
    EXPECT_NE(lines[1].find("╔═══"), std::string::npos);
    EXPECT_NE(lines[2].find("☺ ♦ ► ◄ ▲ ▼  │ ║ ─ ═  ┌┐└┘  ╔╗╚╝  ╒╕╘╛"), std::string::npos);
    EXPECT_NE(lines[5].find("Move 30,8"), std::string::npos);
    EXPECT_NE(lines[6].find("Release right 30,8"), std::string::npos);
    const char* log[] = {"Key 2F16",   "Key 3B00",           "Key 4400",  "Key 7300",   "Key 7600",
                         "Key 5300",   "Key 2D00",           "Key 8300",  "Key 1E61 a", "Key 2C5A Z",
                         "Key 2E63 c", "Child ended with 0", "Key 1071 q"};
    // The log window shows its last lines and the cursor's empty one; the first keys have scrolled
    // away. Each line starts after the frame's blank, double bar (three bytes) and blank.
    for (std::size_t i = 0; i < std::size(log); ++i)
        EXPECT_EQ(lines[8 + i].find(log[i]), 5u) << "row " << 9 + i << ": " << lines[8 + i];
    EXPECT_NE(lines[22].find("Child took 2D78"), std::string::npos);
}

class Displays : public ::testing::Test {
  protected:
    ScratchDir dir;

    // The environment of a window's run. The desktop's message bus library keeps a buffer to the
    // end, which a leak checker (in the sanitizer build) must not count as ours.
    std::map<std::string, std::string> WindowEnvironment(const XServer& server, const std::string& script) {
        WriteFile(dir / "leaks.supp", "leak:libdbus-1.so\n");
        return {{"ORVEX_SCRIPT", script},
                {"ORVEX_DISPLAY", "window"},
                {"DISPLAY", server.Display()},
                {"SDL_AUDIODRIVER", "dummy"},
                {"LSAN_OPTIONS", "suppressions=" + (dir / "leaks.supp").string()}};
    }

    // The reference: the program under a script with no display.
    void RunByScript() {
        WriteFile(dir / "inputs.txt", Script());
        Program demo(Demo(), {(dir / "script").string()},
                     {{"ORVEX_SCRIPT", (dir / "inputs.txt").string()}, {"ORVEX_DISPLAY", ""}}, -1,
                     dir / "errors");
        Exit end = demo.Wait(30s);
        ASSERT_TRUE(end.exited) << ReadFile(dir / "errors");
        ASSERT_EQ(end.code, 0) << ReadFile(dir / "errors");
        ExpectScreenOfTheInputs(ReadFile(dir / "script.txt"));
    }

    void ExpectSameScreen(const std::string& name) {
        EXPECT_EQ(ReadFile(dir / (name + ".txt")), ReadFile(dir / "script.txt"));
        auto shot = ReadPng(dir / (name + ".png"));
        auto reference = ReadPng(dir / "script.png");
        ASSERT_TRUE(shot && reference);
        EXPECT_TRUE(shot->pixels == reference->pixels) << name << ": the shots differ";
    }
};

TEST_F(Displays, TerminalWithRealSequencesShowsTheScriptsScreen) {
    RunByScript();
    PseudoTerminal terminal(80, 25);
    termios before{};
    tcgetattr(terminal.Slave(), &before);
    Program demo(Demo(), {(dir / "terminal").string()},
                 {{"ORVEX_DISPLAY", "terminal"}, {"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}},
                 terminal.Slave());
    ASSERT_TRUE(terminal.WaitFor("\x1b[?1006h", 10s)) << "the terminal display did not start";
    for (const auto& input : kInputs) {
        terminal.Write(input.terminal);
        std::this_thread::sleep_for(80ms);
    }
    Exit end = demo.Wait(20s);
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    ExpectSameScreen("terminal");

    // Code page 437 went out as Unicode, and the terminal is as it was.
    std::string output = terminal.Output();
    EXPECT_NE(output.find("╔═"), std::string::npos);
    EXPECT_GT(output.rfind("\x1b[?1003l"), output.rfind("\x1b[?1003h"));
    termios after{};
    tcgetattr(terminal.Slave(), &after);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG | IEXTEN),
              before.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    EXPECT_EQ(after.c_iflag & (IXON | ICRNL), before.c_iflag & (IXON | ICRNL));
}

TEST_F(Displays, TerminalIsPutBackAfterASignal) {
    PseudoTerminal terminal(100, 30);
    termios before{};
    tcgetattr(terminal.Slave(), &before);
    Program demo(Demo(), {}, {{"ORVEX_DISPLAY", "terminal"}, {"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}},
                 terminal.Slave());
    ASSERT_TRUE(terminal.WaitFor("\x1b[?1006h", 10s));
    demo.Signal(SIGTERM);
    Exit end = demo.Wait(10s);
    EXPECT_TRUE(end.killed);
    EXPECT_EQ(end.code, SIGTERM);
    std::string output = terminal.Output();
    EXPECT_GT(output.rfind("\x1b[?1003l"), output.rfind("\x1b[?1003h"));
    termios after{};
    tcgetattr(terminal.Slave(), &after);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG));
}

TEST_F(Displays, SmallTerminalGetsAClearMessage) {
    PseudoTerminal terminal(79, 30);
    Program demo(Demo(), {}, {{"ORVEX_DISPLAY", "terminal"}, {"TERM", "xterm-256color"}}, terminal.Slave());
    Exit end = demo.Wait(10s);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 1);
    ASSERT_TRUE(terminal.WaitFor("80 x 25", 2s)) << terminal.Output();
    EXPECT_NE(terminal.Output().find("79 x 30"), std::string::npos);
}

// Where the window shows the picture on the X screen: its letterbox is black, the demonstration's
// edges are not.
struct Placement {
    int left = 0, top = 0, scale = 0;
};

struct Bounds {
    int left, top, right, bottom;  // inclusive; right < 0 when nothing is shown
};

// The box around what is not black. The pointer, parked in the screen's far corner whenever it is
// not over the window, is left out.
Bounds Shown(int width, int height, const std::vector<std::uint32_t>& screen) {
    constexpr int kPointerCorner = 32;
    Bounds box{width, height, -1, -1};
    for (int y = 0; y < height - kPointerCorner; ++y) {
        for (int x = 0; x < width - kPointerCorner; ++x) {
            if (screen[static_cast<std::size_t>(y * width + x)] == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

std::optional<Placement> FindPicture(int width, int height, const std::vector<std::uint32_t>& screen,
                                     const platform::ScreenImage& picture, std::string& why) {
    Bounds box = Shown(width, height, screen);
    int shownWidth = box.right - box.left + 1, shownHeight = box.bottom - box.top + 1;
    if (box.right < 0 || shownWidth % picture.width != 0 ||
        shownWidth / picture.width * picture.height != shownHeight) {
        why = "the window shows " + std::to_string(shownWidth) + " x " + std::to_string(shownHeight) +
              " pixels";
        return std::nullopt;
    }
    return Placement{box.left, box.top, shownWidth / picture.width};
}

// Waits for the window's first text screen, which tells where the window is and how large it draws.
std::optional<Placement> WaitForTextPicture(const XServer& server, std::string& why) {
    platform::ScreenImage text;
    text.width = 640;
    text.height = 400;
    std::optional<Placement> placement;
    Eventually([&] {
        int width = 0, height = 0;
        std::vector<std::uint32_t> screen;
        if (server.ReadScreen(width, height, screen))
            placement = FindPicture(width, height, screen, text, why);
        return placement.has_value();
    });
    return placement;
}

// True when every screen pixel of the picture's area shows its picture pixel.
bool WindowShows(const XServer& server, const platform::ScreenImage& picture, std::string& why) {
    int width = 0, height = 0;
    std::vector<std::uint32_t> screen;
    if (!server.ReadScreen(width, height, screen)) {
        why = "cannot read the X screen";
        return false;
    }
    auto placement = FindPicture(width, height, screen, picture, why);
    if (!placement) return false;
    int scale = placement->scale;
    for (int y = 0; y < picture.height * scale; ++y) {
        for (int x = 0; x < picture.width * scale; ++x) {
            std::uint32_t shown =
                screen[static_cast<std::size_t>((placement->top + y) * width + placement->left + x)];
            if (shown != picture.At(x / scale, y / scale)) {
                why = "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs at scale " +
                      std::to_string(scale);
                return false;
            }
        }
    }
    return true;
}

// Waits until the window shows the picture: the text cursor and the blinking line come and go.
void ExpectWindowShows(const XServer& server, const std::filesystem::path& shot) {
    auto picture = ReadPng(shot);
    ASSERT_TRUE(picture.has_value());
    std::string why;
    EXPECT_TRUE(Eventually([&] { return WindowShows(server, *picture, why); })) << why;
}

TEST_F(Displays, WindowShowsTheScriptsScreenCrisply) {
    std::string error;
    XServer server(error);
    if (!server.Running()) GTEST_SKIP() << error;
    RunByScript();
    Program demo(Demo(), {(dir / "window").string(), (dir / "shown").string()},
                 WindowEnvironment(server, (dir / "inputs.txt").string()), -1, dir / "errors");
    // The program holds its last screen until the test has seen it in the window.
    Eventually([&] { return std::filesystem::exists(dir / "window.png"); });
    ASSERT_TRUE(std::filesystem::exists(dir / "window.png")) << ReadFile(dir / "errors");
    std::this_thread::sleep_for(100ms);
    ExpectSameScreen("window");
    int width = 0, height = 0;
    std::vector<std::uint32_t> ignored;
    if (server.ReadScreen(width, height, ignored)) ExpectWindowShows(server, dir / "window.png");
    WriteFile(dir / "shown", "");
    Exit end = demo.Wait(20s);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0) << ReadFile(dir / "errors");
}

TEST_F(Displays, WindowTakesADesktopsRealKeysAndMouse) {
    std::string error;
    XServer server(error, true);
    if (!server.Running()) GTEST_SKIP() << error;
    XInput person(server.Display());
    if (!person.Ready())
        GTEST_SKIP() << "libX11 or libXtst is missing: the window's input cannot be given here";
    RunByScript();
    Program demo(Demo(), {(dir / "desktop").string(), (dir / "shown").string()},
                 WindowEnvironment(server, ""), -1, dir / "errors");
    std::string why;
    std::optional<Placement> placement = WaitForTextPicture(server, why);
    ASSERT_TRUE(placement.has_value()) << why << ReadFile(dir / "errors");
    // The middle of a text cell, from 1, on the X screen.
    auto cell = [&](int column, int row) {
        return std::pair{placement->left + ((column - 1) * 8 + 4) * placement->scale,
                         placement->top + ((row - 1) * 16 + 8) * placement->scale};
    };
    for (const auto& input : kInputs) {
        std::istringstream words(input.desktop);
        std::string first;
        words >> first;
        int column = 0, row = 0, button = 0;
        if (first == "move" || first == "click") {
            words >> column >> row >> button;
            auto [x, y] = cell(column, row);
            person.MoveTo(x, y);
            if (first == "click") person.Click(button);
            continue;
        }
        for (std::string chord = first; !chord.empty(); chord.clear(), words >> chord)
            person.Keys(chord);
    }
    Eventually([&] { return std::filesystem::exists(dir / "desktop.png"); });
    ASSERT_TRUE(std::filesystem::exists(dir / "desktop.png")) << ReadFile(dir / "errors");
    std::this_thread::sleep_for(100ms);
    ExpectSameScreen("desktop");
    ExpectWindowShows(server, dir / "desktop.png");
    WriteFile(dir / "shown", "");
    Exit end = demo.Wait(20s);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0) << ReadFile(dir / "errors");
}

TEST_F(Displays, WindowHasTheProgramsTitleAndClosingGivesItsQuitKey) {
    std::string error;
    XServer server(error, true);
    if (!server.Running()) GTEST_SKIP() << error;
    XInput person(server.Display());
    if (!person.Ready()) GTEST_SKIP() << "libX11 or libXtst is missing: the window cannot be closed here";
    Program demo(Demo(), {(dir / "closed").string()}, WindowEnvironment(server, ""), -1, dir / "errors");
    std::string why;
    std::optional<Placement> placement = WaitForTextPicture(server, why);
    ASSERT_TRUE(placement.has_value()) << why << ReadFile(dir / "errors");
    // The window's title is the one the program gave.
    auto titles = person.Titles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "ORVEX demo"), titles.end())
        << testing::PrintToString(titles);
    person.CloseWindows();
    Exit end = demo.Wait(20s);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0) << ReadFile(dir / "errors");
    // The demonstration quits on Esc, the key that closing gives unless the program names another.
    EXPECT_NE(ReadFile(dir / "closed.txt").find("Key 011B"), std::string::npos);
}

TEST_F(Displays, ResizedWindowKeepsThePictureCrispAndInShape) {
    std::string error;
    XServer server(error, true);
    if (!server.Running()) GTEST_SKIP() << error;
    XInput person(server.Display());
    if (!person.Ready()) GTEST_SKIP() << "libX11 or libXtst is missing: the window cannot be resized here";
    WriteFile(dir / "quit.txt", "key q\n");
    Program demo(Demo(), {(dir / "resized").string(), (dir / "shown").string()},
                 WindowEnvironment(server, (dir / "quit.txt").string()), -1, dir / "errors");
    Eventually([&] { return std::filesystem::exists(dir / "resized.png"); });
    ASSERT_TRUE(std::filesystem::exists(dir / "resized.png")) << ReadFile(dir / "errors");
    ExpectWindowShows(server, dir / "resized.png");  // twice the picture at first
    // Larger than the picture but not twice: once, in the middle; smaller: the same shape.
    person.ResizeWindows(1000, 700);
    ExpectWindowShows(server, dir / "resized.png");
    person.MoveTo(1599, 1199);
    person.ResizeWindows(480, 340);
    Bounds box{};
    bool shaped = Eventually([&] {
        int width = 0, height = 0;
        std::vector<std::uint32_t> screen;
        if (!server.ReadScreen(width, height, screen)) return false;
        box = Shown(width, height, screen);
        return box.right - box.left + 1 == 480 && box.bottom - box.top + 1 == 300;
    });
    EXPECT_TRUE(shaped) << "the picture shows as " << box.right - box.left + 1 << " x "
                        << box.bottom - box.top + 1;
    WriteFile(dir / "shown", "");
    Exit end = demo.Wait(20s);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0) << ReadFile(dir / "errors");
}

TEST_F(Displays, ShellGetsTheTerminalAndGivesItBack) {
    PseudoTerminal terminal(80, 25);
    Program demo(Demo(), {(dir / "shell").string()},
                 {{"ORVEX_DISPLAY", "terminal"},
                  {"TERM", "xterm-256color"},
                  {"LANG", "C.UTF-8"},
                  {"COMSPEC", ""},
                  {"SHELL", "/bin/sh"}},
                 terminal.Slave());
    ASSERT_TRUE(terminal.WaitFor("\x1b[?1006h", 10s));
    terminal.Write("s");
    ASSERT_TRUE(terminal.WaitFor("Shell ran here", 10s)) << terminal.Output();
    std::this_thread::sleep_for(300ms);
    terminal.Write("q");
    Exit end = demo.Wait(20s);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    // The mouse reports stop before the shell writes and start again after it; the screen returns.
    std::string output = terminal.Output();
    std::size_t shell = output.find("Shell ran here");
    EXPECT_LT(output.rfind("\x1b[?1003l", shell), shell);
    EXPECT_GT(output.find("\x1b[?1003h", shell), shell);
    EXPECT_NE(output.find("ORVEX display demonstration", shell), std::string::npos);
    std::string dump = ReadFile(dir / "shell.txt");
    EXPECT_NE(dump.find("Shell ended with 0"), std::string::npos) << dump;
}

TEST(Scripts, AFailedExpectAndAScriptThatRunsOutEndWithCode3) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"key a\nexpect \"No such text\"\nkey q\n", "script line 2"},
                          Case{"key a\nkey b\n", "after the last step"},
                          Case{"key c\nkey x\nreject \"Child took 2D78\"\nkey q\n", "script line 3"}}) {
        ScratchDir dir;
        WriteFile(dir / "script.txt", c.script);
        Program demo(Demo(), {}, {{"ORVEX_SCRIPT", (dir / "script.txt").string()}, {"ORVEX_DISPLAY", ""}}, -1,
                     dir / "errors");
        Exit end = demo.Wait(20s);
        std::string errors = ReadFile(dir / "errors");
        EXPECT_TRUE(end.exited) << c.script;
        EXPECT_EQ(end.code, 3) << c.script << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_NE(errors.find("ORVEX display demonstration"), std::string::npos)
            << "the screen's text follows";
    }
}

TEST(CommandLine, ProgramThatOpensNoWindowLoadsNoSdl) {
    ScratchDir dir;
    Program again(std::filesystem::path("/bin/sh"),
                  {"-c", "\"$0\" --maps > \"$1\"", Demo().string(), (dir / "maps").string()}, {});
    EXPECT_EQ(again.Wait(10s).code, 0);
    std::string maps = ReadFile(dir / "maps");
    EXPECT_NE(maps.find("orvex_demo"), std::string::npos);
    EXPECT_EQ(maps.find("SDL2"), std::string::npos);
    EXPECT_EQ(maps.find("orvex-window"), std::string::npos);
    EXPECT_EQ(maps.find("libncursesw"), std::string::npos);
    EXPECT_EQ(maps.find("libpng"), std::string::npos);
}

}  // namespace
}  // namespace orvex::test
