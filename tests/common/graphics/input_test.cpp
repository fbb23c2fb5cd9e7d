// The input field, key stuffing, file-name test and the DOS shell's way out and back.
#include <gtest/gtest.h>

#include <thread>

#include "common/graphics/boxes.h"
#include "common/graphics/dos_shell.h"
#include "common/graphics/input_field.h"
#include "common/graphics/menus.h"
#include "common/graphics/pgm_settings.h"
#include "files_fixture.h"
#include "fixture.h"

namespace orvex::common {
namespace {

namespace key = platform::key;
using orvex::test::ReadFile;
using orvex::test::WriteFile;
using test::FilesFixture;
using test::ToolkitFixture;

// The field's bar as a fresh field with the text would show it.
platform::Image FieldAlone(const std::string& text) {
    // A fixture of its own gives this drawing a separate session, so the expected picture leaves
    // the screen under test alone. Position and colours must match those the tests pass to the
    // field.
    ToolkitFixture fresh;
    fresh.graphics.SetFillStyle(platform::FillPattern::Solid, 1);
    fresh.graphics.Bar(100, 100, 300, 108);
    fresh.graphics.SetColor(14);
    fresh.graphics.OutTextXY(100, 100, text);
    return fresh.graphics.GetImage(100, 100, 300, 107);
}

TEST(EditTextField, EditsInsertsDeletesAndKeepsToItsLength) {
    ToolkitFixture f;
    f.graphics.SetFillStyle(platform::FillPattern::Solid, 1);
    f.graphics.Bar(100, 100, 300, 108);
    // The cursor starts behind the B and the typed c becomes C. Left puts it on the C, Backspace
    // takes the B and Delete the C, leaving "A". With a limit of 3, the digits 1 and 2 fit and 3,
    // 4 and 5 are dropped.
    std::string text = "AB";
    f.Type("c");
    f.Keys({key::kLeft, key::kBackspace, key::kDelete});  // "ABC": the B, then the C go
    f.Type("12345");                                      // only three fit
    f.Keys({key::kEnter});
    f.graphics.MoveTo(100, 100);
    EXPECT_EQ(EditTextField(f.ui, text, 100, 3, 14, 1), key::kEnter);
    EXPECT_EQ(text, "A12");
    // The whole bar is compared, not just the three letters, so a leftover cursor or a deleted
    // character further right would show.
    EXPECT_EQ(f.graphics.GetImage(100, 100, 300, 107).pixels, FieldAlone("A12").pixels);
    EXPECT_NE(f.Text().find("A12"), std::string::npos);

    // Backspace on the first character only moves the mouse onto the cursor.
    std::string two = "XY";
    // Two steps left from behind the Y reach the X, where Backspace has nothing before it to
    // delete.
    f.Keys({key::kLeft, key::kLeft, key::kBackspace, key::kEscape});
    f.graphics.MoveTo(100, 100);
    EXPECT_EQ(EditTextField(f.ui, two, 100, 12, 14, 1), key::kEscape);
    EXPECT_EQ(two, "XY");
}

TEST(EditTextField, ClicksEndTheEditAsEnterAndEsc) {
    for (bool right : {false, true}) {
        ToolkitFixture f;
        std::string text = "NAME";
        // The edit below blocks until input comes, so the click has to come from a second thread.
        // It clicks where the mouse is at that moment, so the pointer does not move.
        std::thread clicker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            auto state = f.mouse.GetState();
            f.Click(state.x, state.y, right);
        });
        f.graphics.MoveTo(50, 50);
        auto last = EditTextField(f.ui, text, 50, 12, 15, 0);
        // The thread uses the fixture by reference and must end before the fixture goes out of
        // scope.
        clicker.join();
        EXPECT_EQ(last, right ? key::kEscape : key::kEnter);
        EXPECT_EQ(text, "NAME");
    }
}

TEST(StuffKeys, ExtendedKeysAndAFullBuffer) {
    ToolkitFixture f;
    // 0xFF marks an extended key: with 0x48 it makes the Up key, and a pair of 0xFF gives the
    // single code 0xFF.
    StuffKeys(f.ui, "a\xFF\x48\xFF\xFF");
    EXPECT_EQ(f.keyboard.ReadCode(), 'a');
    EXPECT_EQ(f.keyboard.ReadCode(), key::kUp);
    EXPECT_EQ(f.keyboard.ReadCode(), 0xFF);
    // The three reads above emptied the queue, so of these 20 keys 15 stay and 5 are dropped
    // without an error.
    StuffKeys(f.ui, std::string(20, 'k'));
    EXPECT_EQ(f.session->Lock()->keys.count, 15);
}

TEST(ValidFileName, LeavesAnExistingFileAloneAndNothingBehind) {
    FilesFixture files;
    WriteFile(files.Work() / "keep.jed", "fuses");
    std::string existing = "KEEP.JED";
    EXPECT_TRUE(ValidFileName(*files.files, existing));
    EXPECT_EQ(ReadFile(files.Work() / "keep.jed"), "fuses");
    // The name is also an output: it comes back as a full DOS path, in the case that was asked for
    // and not the case on disk.
    EXPECT_EQ(existing, JoinDosPath(files.workDos, "KEEP.JED"));
    std::string fresh = "NEW.JED";
    EXPECT_TRUE(ValidFileName(*files.files, fresh));
    std::string missing = "NODIR\\NEW.JED";
    EXPECT_FALSE(ValidFileName(*files.files, missing));
    // One entry means that testing NEW.JED left no file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.Work()), {}), 1);
}

TEST(DosShell, ComesBackToAnIntactScreenInTheWorkingDirectory) {
    FilesFixture files;
    ToolkitFixture f;
    platform::TextScreen text(*f.session);
    auto saved = text.SaveMode();
    CommonBlock block = files.PgmBlock();
    block.Set(field::kGraphicsMode, 1);
    WriteFile(files.Work() / "anew5312.dsn", "template");
    std::filesystem::create_directories(files.Work() / "away");
    PullDownMenus menus(f.ui, PgmMenuBar(false));
    // The fixed seed makes each redraw paint the same picture. Without it the comparison with the
    // screen from before the shell could not hold.
    auto redraw = [&] {
        f.graphics.SetFillStyle(platform::FillPattern::Solid, f.ui.Colour(Role::BarFill));
        f.graphics.Bar(0, 0, f.graphics.MaxX(), 11);
        f.Scribble(7);
        menus.DrawMenuBar();
    };
    redraw();
    auto before = f.Screen();
    for (int result : {0, 1}) {
        bool ran = false;
        // The key must be waiting before the command runs, since a failed shell stops at that
        // prompt. With result 0 no key is queued, so a prompt there would hang the test.
        if (result != 0) f.Keys({'x'});  // answers "Press any key"
        DosShellHooks hooks{[&] {
                                ran = true;
                                EXPECT_FALSE(f.session->Lock()->graphics.active);
                                EXPECT_NE(text.Text().find("Type \"EXIT\" to return to ORVEX software."),
                                          std::string::npos);
                                auto attributes = files.files->Attributes("ANEW5312.DSN");
                                // The template is read-only while the shell runs and writable
                                // again once the command has returned.
                                EXPECT_TRUE(attributes && (*attributes & platform::attribute::kReadOnly));
                                // Leaves the shell in another directory on purpose, so that the
                                // check after the command proves the way back.
                                EXPECT_TRUE(files.files->ChangeDirectory("AWAY"));
                                return result;
                            },
                            redraw, true};
        ASSERT_FALSE(DosShellCommand(f.ui, text, *files.files, block, saved, hooks).has_value());
        EXPECT_TRUE(ran);
        EXPECT_TRUE(f.session->Lock()->graphics.active);
        EXPECT_EQ(f.Screen(), before);
        EXPECT_EQ(*files.files->CurrentDirectory(), files.workDos);
        auto attributes = files.files->Attributes("ANEW5312.DSN");
        EXPECT_TRUE(attributes && !(*attributes & platform::attribute::kReadOnly));
        // Rows are joined without separators, 80 times 25 characters, and the message is found as
        // long as it lies within a row.
        std::string cells;  // the text screen under the graphics
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column)
                cells.push_back(static_cast<char>(text.Read(column, row).character));
        EXPECT_EQ(cells.find("Execute Swap error!") != std::string::npos, result != 0);
    }
}

TEST(DosShell, TextModeProgramsSkipTheGraphicsAndShowTheShortFailure) {
    FilesFixture files;
    ToolkitFixture f;
    // The fixture starts graphics by itself, so they are closed first to stand for a program in
    // text mode.
    f.graphics.Close();
    platform::TextScreen text(*f.session);
    CommonBlock block = files.PgmBlock();
    f.Keys({'x'});
    // There is no picture to bring back, so the redraw hook is null. Any key answers the prompt
    // that the non-zero status leads to.
    DosShellHooks hooks{[] { return 0xFFFB; }, nullptr, false, false,
                        "Type \"EXIT\" to return to HVN2 software."};
    ASSERT_FALSE(DosShell(f.ui, text, *files.files, block, text.SaveMode(), hooks).has_value());
    EXPECT_FALSE(f.session->Lock()->graphics.active);
    std::string shown = text.Text();
    EXPECT_NE(shown.find("Type \"EXIT\" to return to HVN2 software."), std::string::npos);
    EXPECT_NE(shown.find("Execute Swap error!"), std::string::npos);
    EXPECT_NE(shown.find("Press any key to continue ..."), std::string::npos);
    EXPECT_EQ(shown.find("Please make sure"), std::string::npos);
}

}  // namespace
}  // namespace orvex::common
