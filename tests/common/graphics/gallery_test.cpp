// The toolkit's screens drawn as a program shows them. With ORVEX_SHOTS naming a directory the
// pictures are written there to be looked at; the test itself checks that nothing drawn is clipped
// and that the texts read back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/graphics/boxes.h"
#include "common/graphics/file_selector.h"
#include "common/graphics/menus.h"
#include "common/graphics/popup.h"
#include "files_fixture.h"
#include "fixture.h"
#include "png.h"

namespace orvex::common {
namespace {

namespace key = platform::key;

// Does nothing when ORVEX_SHOTS is unset. The directory must already exist, since it is not
// created here.
void Shot(test::ToolkitFixture& f, const std::string& name) {
    if (const char* directory = std::getenv("ORVEX_SHOTS"))
        test::WritePng(*f.session, std::filesystem::path(directory) / name);
}

// The Program operation's frame: title bar with the menu bar, body, status bar.
void DrawFrame(test::ToolkitFixture& f, PullDownMenus& menus) {
    auto& g = f.graphics;
    auto& ui = f.ui;
    g.SetBkColor(ui.Colour(Role::Background));
    g.SetColor(ui.Colour(Role::ScreenInk));
    g.Rectangle(0, 0, g.MaxX(), g.MaxY());
    g.SetFillStyle(platform::FillPattern::Solid, ui.Colour(Role::BarFill));
    g.Bar(0, 0, g.MaxX(), 11);
    // The bars are filled after the outline and cover its top and bottom edges, 12 rows each.
    g.Bar(0, g.MaxY() - 11, g.MaxX(), g.MaxY());
    g.SetColor(ui.Colour(Role::HotLetter));
    g.SetTextJustify(platform::HorizontalJustify::Centre, platform::VerticalJustify::Top);
    g.OutTextXY(ui.CentreX(), g.MaxY() - 9, "KRB ORVEX \x13");
    g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    g.OutTextXY(8, g.MaxY() - 9, "ANEW5312.JED");
    g.SetTextJustify(platform::HorizontalJustify::Right, platform::VerticalJustify::Top);
    g.OutTextXY(g.MaxX() - 8, g.MaxY() - 9, "VX5312");
    // Justification stays set in the graphics state, so it goes back to left before the menu bar
    // draws its own texts.
    g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    menus.DrawMenuBar();
}

TEST(Gallery, ScreensOfTheProgramOperation) {
    for (auto [driver, mode] : {std::pair{9, 1}, {9, 2}, {7, 0}}) {
        test::FilesFixture files;
        test::ToolkitFixture f(driver, mode);
        // The screen height tells the pictures of the modes apart: a MaxY of 479 gives "-480.png".
        std::string suffix = "-" + std::to_string(f.graphics.MaxY() + 1) + ".png";
        PullDownMenus menus(f.ui, PgmMenuBar(false));
        DrawFrame(f, menus);
        EXPECT_NE(f.Text().find("    File        Program       Operation        Utilities"),
                  std::string::npos);
        EXPECT_NE(f.Text().find("KRB ORVEX \x13"), std::string::npos);
        menus.OpenMenu(1);
        // Four pixels below the item's top puts the mouse inside item 4, and Track then takes up
        // the new position.
        f.MoveMouse(100, ItemTop(4) + 4);
        menus.Track();
        Shot(f, "menu" + suffix);
        EXPECT_NE(f.Text().find("Quit to DOS..   Esc"), std::string::npos);
        menus.CloseMenu();

        Popup popup(f.ui);
        // The mouse moves first because the popup takes its place from it.
        f.MoveMouse(300, 60);
        popup.PlaceAtMouse(18, 5);
        popup.Open("COM Settings", ComSettingsLines(files.PgmBlock()), true);
        f.MoveMouse(320, popup.LineY(3) + 4);
        popup.Track();
        std::vector<std::string> help{"F1 Help", "Read..  reads a JEDEC file into the buffers",
                                      "Save..  writes them back"};
        // The text box is opened over the popup's screen and closed before it, so the two come off
        // in reverse order.
        auto box = ShowTextBox(f.ui, help, f.ui.CentreX() + 80, f.ui.CentreY() + 20, BoxSlot::Dialog);
        Shot(f, "popup" + suffix);
        EXPECT_NE(f.Text().find("Date size : 8"), std::string::npos);
        EXPECT_NE(f.Text().find("reads a JEDEC file into the buffers"), std::string::npos);
        CloseTextBox(f.ui, box);
        popup.Close();
        // A line too long for its panel stops at the panel's edge: beside it nothing changes.
        auto beside = f.graphics.GetImage(150, 100, 300, 250);
        popup.SetGeometry(100, 100, 6);
        popup.Open("Device Type", PgmDeviceLines(), true);
        // Compared while the popup is still open; after Close a line that ran over the edge could
        // have been wiped away again.
        EXPECT_EQ(f.graphics.GetImage(150, 100, 300, 250), beside);
        popup.Close();

        CommonBlock block = files.PgmBlock();
        // Forty files are more than one page holds, which gives the "Page 1 of 2" looked for
        // below.
        for (int i = 0; i < 40; ++i)
            orvex::test::WriteFile(files.Work() / ("Design" + std::to_string(i) + ".jed"), "");
        auto request = InitFileRequest(f.ui);
        SaveSelectorBackground(f.ui, request);
        // The keys are queued before the call because the selector keeps control until it ends.
        // Escape has to come last, as it is what ends it.
        f.Keys({key::kRight, key::kDown, key::kEscape});
        RunFileSelector(f.ui, *files.files, block, SelectorMode::SaveAs, request);
        // The selector is still on the screen after it returns, so picture and texts are taken
        // before the background is restored.
        Shot(f, "selector" + suffix);
        EXPECT_NE(f.Text().find("PgUp   PgDn   Home    End     OK     New"), std::string::npos) << f.Text();
        EXPECT_NE(f.Text().find("Page 1 of 2"), std::string::npos);
        RestoreSelectorBackground(f.ui, request);
    }
}

}  // namespace
}  // namespace orvex::common
