// A small text program for the display tests: a framed screen with the named glyphs, colours and a
// blinking line; it logs every key and mouse event, runs itself as a child that writes on the same
// screen and takes one key (c), runs a shell command (s), and on q or Esc writes its screen as text
// and as a picture.
//
//   orvex_demo [OUT [HOLD]]   the full-screen program; q writes OUT.txt and OUT.png, then waits
//                             until the file HOLD exists (at most 30 s) before it ends
//   orvex_demo --child        the child
//   orvex_demo --echo TEXT    a command-line program: prints TEXT
//   orvex_demo --maps         a command-line program: prints the libraries it has loaded
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "platform/core/snapshot.h"
#include "platform/display/display.h"
#include "platform/host/machine.h"

namespace orvex::platform {
namespace {

// Attribute bytes hold the background in the high half and the foreground in the low half, so 0x1F
// is white on blue and 0x1E is yellow on blue.
constexpr std::uint8_t kPaper = 0x1F;
constexpr std::uint8_t kFrame = 0x1E;

// The width in %04X is a minimum: 0x11B gives "011B". The buffer holds seven digits and the
// terminator, and snprintf cuts anything longer.
std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Positions count from 1 on a screen of 80 by 25. ShowMouse later writes to rows 6 and 7, outside
// the window set here at the end, so it counts on WriteText taking whole-screen positions.
void DrawScreen(TextScreen& screen) {
    screen.SetTextAttr(kPaper);
    screen.ClrScr();
    std::string bar(80, ' ');
    std::string title = "ORVEX display demonstration";
    // Replacing as many spaces as the title has letters keeps the bar 80 wide. The title's 27
    // letters start at offset (80 - 27) / 2 = 26, which is column 27.
    bar.replace((80 - title.size()) / 2, title.size(), title);
    screen.WriteText(1, 1, bar, 0x70);
    // One corner, 76 line cells and the other corner make 78 cells, from column 2 to column 79.
    std::string top = "\xC9" + std::string(76, '\xCD') + "\xBB";
    std::string bottom = "\xC8" + std::string(76, '\xCD') + "\xBC";
    screen.WriteText(2, 2, top, kFrame);
    for (int row = 3; row < 24; ++row) {
        screen.WriteText(2, row, "\xBA", kFrame);
        screen.WriteText(79, row, "\xBA", kFrame);
    }
    screen.WriteText(2, 24, bottom, kFrame);
    screen.WriteText(4, 3,
                     "Glyphs: \x01 \x04 \x10 \x11 \x1E \x1F  \xB3 \xBA \xC4 \xCD  \xDA\xBF\xC0\xD9  "
                     "\xC9\xBB\xC8\xBC  \xD5\xB8\xD4\xBE",
                     kPaper);
    screen.WriteText(4, 4, "Colours:", kPaper);
    // The background keeps three bits, so bit 7, the blink bit, stays clear while the foreground
    // runs from 15 down to 0. Colour 9 gives 0x16 at column 40.
    for (int colour = 0; colour < 16; ++colour)
        screen.WriteText(13 + 3 * colour, 4, "Ab",
                         static_cast<std::uint8_t>(((colour & 7) << 4) | (15 - colour)));
    // 0x9E is 0x1E with the blink bit set.
    screen.WriteText(4, 5, "Blinking text", 0x9E);
    screen.WriteText(4, 6, "Mouse:", kPaper);
    screen.WriteText(4, 7, "Button:", kPaper);
    // The hint is 44 characters long, so 36 spaces fill the row to its full 80 and colour it to
    // the edge.
    screen.WriteText(
        1, 25, std::string(" q quits   c runs the child   s runs a shell") + std::string(36, ' '), 0x70);
    // The window leaves a blank column on each side inside the frame. It ends at row 22, so that
    // row 23 stays free for the line RunChild writes.
    screen.Window(4, 9, 77, 22);
    screen.SetTextAttr(kPaper);
}

// Left is tested first, so a condition with both left and right bits is named "left". Whatever has
// neither falls through to "middle", which is why ShowMouse deals with a plain move before it
// asks.
std::string ButtonName(std::uint16_t condition) {
    if (condition & (mouse_event::kLeftPress | mouse_event::kLeftRelease)) return "left";
    if (condition & (mouse_event::kRightPress | mouse_event::kRightRelease)) return "right";
    return "middle";
}

void ShowMouse(TextScreen& screen, const MouseEvent& event) {
    // Mouse units are eight to a cell in both directions and count from 0: x = 83 is column 11.
    std::string where = std::to_string(event.x / 8 + 1) + "," + std::to_string(event.y / 8 + 1);
    // This compares the whole condition, not one bit. A move that comes together with a button bit
    // goes on to the button line.
    if (event.condition == mouse_event::kMove) {
        // Padding and cutting to 14 characters wipes what a longer position left behind. The
        // shortest text, "Move 1,1", reaches exactly 14 with its six spaces.
        screen.WriteText(12, 6, ("Move " + where + "      ").substr(0, 14), kPaper);
        return;
    }
    // A condition with both press and release bits is shown as a press.
    bool press = (event.condition &
                  (mouse_event::kLeftPress | mouse_event::kRightPress | mouse_event::kMiddlePress)) != 0;
    std::string line = std::string(press ? "Press " : "Release ") + ButtonName(event.condition) + " " + where;
    screen.WriteText(12, 7, (line + std::string(24, ' ')).substr(0, 24), kPaper);
}

void SaveScreen(Machine& machine, const std::string& out) {
    {
        // The inner block closes the stream, so the text is written out before the picture is
        // begun.
        std::ofstream text(out + ".txt", std::ios::binary | std::ios::trunc);
        text << Cp437ToUtf8(machine.screen().Text());
    }
    ScreenSnapshot snapshot;
    {
        // The session is locked only while its state is copied. Drawing and writing the PNG then
        // work on the copy and don't hold up others who need the lock.
        auto access = machine.session().Lock();
        TakeSnapshot(*access, snapshot);
    }
    std::string error;
    // A failed picture is reported on stderr only; RunDemo still ends with code 0.
    if (!SaveScreenShot(snapshot, out + ".png", error)) std::fprintf(stderr, "shot: %s\n", error.c_str());
}

// DrawScreen isn't called here, because the child writes on the screen its parent has already
// drawn.
int RunChild() {
    auto machine = Machine::Start({"ORVEX demo child", key::kEscape});
    TextScreen& screen = machine->screen();
    screen.WriteText(4, 23, "Child waits for a key", 0x1A);
    KeyCode code = machine->keyboard().ReadCode();
    // The nine spaces make this text 24 characters long for a four-digit code, enough to cover the
    // 21 of the waiting message.
    screen.WriteText(4, 23, "Child took " + Hex(code) + "         ", 0x1A);
    return machine->Finish(0);
}

// One loop polls the keyboard and then the mouse. The keyboard is asked with KeyPressed first, so
// that ReadCode isn't called with no key there and mouse events still get their turn.
int RunDemo(const std::string& out, const std::string& hold) {
    auto machine = Machine::Start({"ORVEX demo", key::kEscape});
    TextScreen& screen = machine->screen();
    Mouse& mouse = machine->mouse();
    DrawScreen(screen);
    mouse.Reset();
    mouse.SetHandler(mouse_event::kAll);
    mouse.Show();
    for (;;) {
        if (machine->keyboard().KeyPressed()) {
            KeyCode code = machine->keyboard().ReadCode();
            auto ascii = key::Ascii(code);
            std::string line = "Key " + Hex(code);
            // Only printable ASCII is added to the line; control characters would otherwise act on
            // the screen or show as glyphs.
            if (ascii >= 0x20 && ascii < 0x7F) line += std::string(" ") + static_cast<char>(ascii);
            screen.Print(line + "\r\n");
            // The key is printed before the loop ends, so the saved screen also shows the key that
            // quit. A capital Q doesn't quit.
            if (code == key::kEscape || ascii == 'q') break;
            if (ascii == 's') {
                ChildResult shell = machine->Shell("/C echo Shell ran here");
                screen.Print("Shell ended with " + std::to_string(shell.exitCode) + "\r\n");
            }
            if (ascii == 'c') {
                // The program starts itself again; main sees --child and goes to RunChild.
                ChildResult child = machine->Run(InstalledProgram("ORVEX_DEMO.EXE"), {"--child"});
                screen.Print("Child ended with " + std::to_string(child.exitCode) + "\r\n");
            }
        }
        MouseEvent event = mouse.Event();
        if (event.condition != 0) {
            // A condition of zero means nothing new. Without this reset the same event would be
            // shown again on each pass.
            mouse.SetEventCondition(0);
            ShowMouse(screen, event);
        }
    }
    // The files are written before the wait, so whoever creates HOLD can look at them while the
    // program is still running.
    if (!out.empty()) SaveScreen(*machine, out);
    if (!hold.empty()) {
        // The steady clock keeps the limit at 30 seconds even if the system time is changed
        // meanwhile.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(hold) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return machine->Finish(0);
}

}  // namespace
}  // namespace orvex::platform

int main(int argc, char** argv) {
    using namespace orvex::platform;
    std::string first = argc > 1 ? argv[1] : "";
    // Only the three switches are recognised. Any other first argument is taken as OUT and starts
    // the full-screen program.
    if (first == "--child") return RunChild();
    if (first == "--echo" || first == "--maps") {
        // The machine is held in a named variable so that it lives until the output has been
        // written.
        auto machine = Machine::AttachToParent();
        if (first == "--echo") {
            std::cout << (argc > 2 ? argv[2] : "") << '\n';
        } else {
            // This is Linux's list of all the process's mappings, so the libraries appear in it
            // among the heap, the stack and the rest.
            std::ifstream maps("/proc/self/maps");
            std::cout << maps.rdbuf();
        }
        return 0;
    }
    return RunDemo(first, argc > 2 ? argv[2] : "");
}
