// QVPGM started for the HVN-1 card on a machine without one: the work area says so, and the program
// screen works on with the COM port.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "png_reader.h"
#include "programmer/qvpgm/qvpgm.h"
#include "support/support.h"

namespace orvex::programmer {
namespace {

// QVPGM under `script` with no card, no chip and no COM port, on a VGA or the adapter named.
test::RunResult RunQvpgm(const test::ScratchDir& dir, const std::string& script,
                         const std::vector<std::string>& arguments = {}, const std::string& adapter = "") {
    test::WriteFile(dir / "script.txt", script);
    return test::RunProgram(
        test::BinDir() / "qvpgm", arguments,
        {"KRBORVEX=" + dir.Path().string(), "ORVEX_SCRIPT=" + (dir / "script.txt").string(), "ORVEX_SOCKET",
         "ORVEX_HVN1", "ORVEX_COM1", "ORVEX_ADAPTER" + (adapter.empty() ? "" : "=" + adapter),
         "XDG_STATE_HOME=" + (dir / "state").string()},
        dir.Path());
}

// A first run (VGA mode 1, colour, no 3-button mouse, `hvn1` to the HVN-1 question), then `steps`.
test::RunResult RunWithoutCard(const test::ScratchDir& dir, const std::string& hvn1, const std::string& steps,
                               const std::vector<std::string>& arguments = {}) {
    return RunQvpgm(dir,
                    "key 1\nexpect \"Do you want color?\"\nkey Enter\nexpect \"3-button mouse?\"\nkey Enter\n"
                    "expect \"Are you using HVN-1 programmer?\"\nkey " +
                        hvn1 + "\n" + steps,
                    arguments);
}

constexpr const char* kQuit = "key Esc\nexpect \"Quit to DOS?\"\nkey Y\n";

TEST(QvpgmMissingCard, TheAskedForCardIsReportedAndTheComPortServes) {
    test::ScratchDir dir;
    auto result =
        RunWithoutCard(dir, "Y",
                       "expect \"Programmer not present\"\nexpect \"Programmer Type: PC Com\"\n"
                       "expect \"Transmit\"\nreject \"Calibration Constant\"\n"
                       // The note stays until a command uses the work area.
                       "key R\nexpect \"Unable to open COM port\"\nreject \"Programmer not present\"\n"
                       "key Enter\n" +
                           std::string(kQuit));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The run ends as PC COM: the next start asks for no card and says nothing of one.
    result = RunQvpgm(
        dir, "expect \"Programmer Type: PC Com\"\nreject \"Programmer not present\"\n" + std::string(kQuit));
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(QvpgmMissingCard, APcComStartSaysNothingOfTheCard) {
    test::ScratchDir dir;
    auto result = RunWithoutCard(
        dir, "N",
        "expect \"Programmer Type: PC Com\"\nreject \"Programmer not present\"\n" + std::string(kQuit));
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// The first read of a named file shows its checksum error; the note comes below it, and both stay.
TEST(QvpgmMissingCard, TheNoteStandsBelowAChecksumErrorOfTheFirstRead) {
    test::ScratchDir dir;
    test::WriteFile(dir / "D.JED", "\x02\r\n*QP24*QF5873*L0000 1*C0002*\r\n\x03");
    auto result =
        RunWithoutCard(dir, "Y",
                       "expect \"Error! Computed checksum = 0001\"\nexpect \"Read checksum = 0002\"\n"
                       "expect \"Programmer not present\"\n" +
                           std::string(kQuit),
                       {"D.JED"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Started from the launcher, whose settings name the HVN-1, QVPGM says the same.
TEST(QvpgmMissingCard, AChainedStartReportsTheCardToo) {
    test::ScratchDir dir;
    std::filesystem::copy_file(test::SourceDir() / "system" / "ANEW5312.DSN", dir / "D.DSN");
    test::WriteFile(dir / "script.txt",
                    "move \"Operation\"\nclick \"Program..\"\nexpect \"Programmer not present\"\n"
                    "expect \"Programmer Type: PC Com\"\n" +
                        std::string(kQuit));
    auto result = test::RunProgram(
        test::BinDir() / "orvex", {"D.DSN"},
        {"KRBORVEX=" + dir.Path().string(), "ORVEX_SCRIPT=" + (dir / "script.txt").string(), "ORVEX_SOCKET",
         "ORVEX_HVN1", "ORVEX_COM1", "ORVEX_ADAPTER", "XDG_STATE_HOME=" + (dir / "state").string()},
        dir.Path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// How many colours the rectangle of the picture holds.
std::size_t Colours(const platform::ScreenImage& image, platform::Rect r) {
    std::set<std::uint32_t> seen;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            seen.insert(image.At(x, y));
    return seen.size();
}

// On each display, in colour and on the monochrome Hercules, the type in the window's title and the
// note in the work area stand out from the panel they are written on.
TEST(QvpgmMissingCard, TheTypeAndTheNoteShowOnEveryDisplay) {
    struct Display {
        std::string adapter, modeKey;
        int width, height;
    };
    for (const Display& d : {Display{"vga", "key 1\n", 640, 350}, Display{"vga", "key 2\n", 640, 480},
                             Display{"hercules", "", 720, 348}}) {
        SCOPED_TRACE(d.adapter + " " + std::to_string(d.height));
        test::ScratchDir dir;
        const std::string shot = (dir / "screen.png").string();
        auto result = RunQvpgm(dir,
                               d.modeKey +
                                   "key Enter\nkey Enter\nexpect \"Are you using HVN-1 programmer?\"\nkey Y\n"
                                   "expect \"Programmer not present\"\nshot " +
                                   shot + "\n" + kQuit,
                               {}, d.adapter);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::optional<platform::ScreenImage> image = test::ReadPng(shot);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, d.width);
        ASSERT_EQ(image->height, d.height);
        const ScreenLayout layout = ScreenLayout::For(d.width - 1, d.height - 1);
        const platform::Rect& w = layout.window;
        const int middle = (w.x1 + w.x2) / 2;
        EXPECT_GE(Colours(*image, {middle - 60, w.y1 - 1, middle + 60, w.y1 + 6}), 2u) << "the title";
        EXPECT_GE(Colours(*image, {w.x1 + 33, layout.workTop + 11, w.x1 + 200, layout.workTop + 18}), 2u)
            << "the note";
    }
}

}  // namespace
}  // namespace orvex::programmer
