// A graphical program in the window under an X server, driven by a desktop's real mouse and keys: the
// pull-down menu opens on the pointer, a click runs the DOS shell, and the screen comes back intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/host/run_kit.h"
#include "support/support.h"

namespace orvex::common {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

template <typename Condition>
bool Eventually(Condition done, std::chrono::seconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return done();
}

struct Screen {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Screen&) const = default;
};

// Where the picture lies on the X screen: the box of what is not black (the probe frames its screen).
struct Placement {
    int left = 0, top = 0, scale = 0, height = 0;  // height in the program's pixels
};

std::optional<Placement> GraphicsPicture(const Screen& screen) {
    int left = screen.width, top = screen.height, right = -1, bottom = -1;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.pixels[static_cast<std::size_t>(y * screen.width + x)] == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    const int width = right - left + 1, height = bottom - top + 1;
    if (right < 0 || width % 640 != 0) return std::nullopt;
    const int scale = width / 640;
    if (height != 350 * scale && height != 480 * scale) return std::nullopt;
    return Placement{left, top, scale, height / scale};
}

TEST(GraphicsWindow, RealEventsOpenTheMenuAndTheShellComesBackToAnIntactScreen) {
    std::string error;
    test::XServer server(error, true);
    if (!server.Running()) GTEST_SKIP() << error;
    test::XInput person(server.Display());
    if (!person.Ready())
        GTEST_SKIP() << "libX11 or libXtst is missing: the window's input cannot be given here";
    test::ScratchDir dir;
    test::WriteFile(dir / "shell.sh", "#!/bin/sh\necho ran > \"" + (dir / "mark").string() + "\"\n");
    fs::permissions(dir / "shell.sh", fs::perms::owner_all);
    test::WriteFile(dir / "leaks.supp", "leak:libdbus-1.so\n");
    test::Program probe(test::BinDir() / "graphics_selector_probe", {"shell"},
                        {{"ORVEX_DISPLAY", "window"},
                         {"ORVEX_SCRIPT", ""},
                         {"ORVEX_SESSION", ""},
                         {"DISPLAY", server.Display()},
                         {"SDL_AUDIODRIVER", "dummy"},
                         {"COMSPEC", (dir / "shell.sh").string()},
                         {"KRBORVEX", dir.Path().string()},
                         {"HOME", (dir / "home").string()},
                         {"LSAN_OPTIONS", "suppressions=" + (dir / "leaks.supp").string()}},
                        -1, dir / "errors");
    auto read = [&] {
        Screen screen;
        EXPECT_TRUE(server.ReadScreen(screen.width, screen.height, screen.pixels));
        return screen;
    };
    // The first-run questions: the graphics mode, colour, and the two that follow.
    std::this_thread::sleep_for(1s);
    for (const char* key : {"1", "Return", "Return", "Return"}) {
        person.Keys(key);
        std::this_thread::sleep_for(200ms);
    }
    std::optional<Placement> at;
    ASSERT_TRUE(Eventually([&] { return (at = GraphicsPicture(read())).has_value(); }))
        << "no graphics screen in the window: " << test::ReadFile(dir / "errors");
    auto point = [&](int x, int y) {
        person.MoveTo(at->left + x * at->scale + at->scale / 2, at->top + y * at->scale + at->scale / 2);
    };
    // The screen as it settles with the pointer parked in an empty part of it.
    auto settled = [&] {
        point(600, at->height - 40);
        Screen last = read();
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(100ms);
            Screen now = read();
            if (now == last) return now;
            last = now;
        }
        return last;
    };
    const Screen before = settled();

    point(410, 5);  // the Utilities title opens its menu
    ASSERT_TRUE(Eventually([&] { return read() != before; })) << "the menu did not open";
    point(420, 45);  // "DOS Shell.."
    std::this_thread::sleep_for(300ms);
    person.Click(1);
    ASSERT_TRUE(Eventually([&] { return fs::exists(dir / "mark"); })) << test::ReadFile(dir / "errors");
    ASSERT_TRUE(Eventually([&] { return GraphicsPicture(read()).has_value(); }));
    EXPECT_TRUE(settled() == before) << "the screen after the shell differs from the one before it";

    person.Keys("q");
    const test::Exit end = probe.Wait(20s);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0) << test::ReadFile(dir / "errors");
}

}  // namespace
}  // namespace orvex::common
