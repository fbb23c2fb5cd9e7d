// The text selector screen in the second program's layout: list rows 5 to 12, a [New] button and
// letter keys.
#include "common/text/text_selector.h"

#include <gtest/gtest.h>

#include "support/support.h"
#include "text_desk.h"

namespace orvex::text {
namespace {

namespace fs = std::filesystem;
namespace key = platform::key;

// `home` is read while the members are built, before the constructor body opens the file system,
// and the destructor makes it the current directory again before the member `scratch` is
// destroyed. `files` is optional because it is opened only once the body has made the work
// directory and its three files.
struct SelectorScreen : TextDesk {
    test::ScratchDir scratch;
    fs::path home = fs::current_path();
    std::optional<platform::FileSystem> files;

    SelectorScreen() {
        fs::create_directories(scratch / "work");
        test::WriteFile(scratch / "work" / "a.jed", "x");
        test::WriteFile(scratch / "work" / "b.jed", "x");
        test::WriteFile(scratch / "work" / "c.dsn", "x");
        auto opened = platform::FileSystem::Open({scratch / "state", "", scratch / "work"});
        EXPECT_TRUE(opened) << opened.error().message;
        files.emplace(std::move(*opened));
    }
    ~SelectorScreen() override { fs::current_path(home); }
};

TEST_F(SelectorScreen, SecondLayoutWithNewAndLetterKeys) {
    selector::FileSelectorModel model(*files, {.keepSelection = false, .cutTooMany = true});
    model.startDirectory = model.workingDirectory = *files->CurrentDirectory();
    model.mask = "*.JE*";
    // A left-over selection that the run must drop because `keepSelection` is false: two Downs
    // from entry 0 reach entry 2, A.JED.
    model.selection = 7;
    TextSelectorLayout layout{.window = {11, 3, 69, 18},
                              .firstListRow = 5,
                              .buttonRow = 14,
                              .showFreeSpace = false,
                              .allowNew = true,
                              .letterKeys = true};
    windows.PushWindow(layout.window, " Read File ", 0x1B, 0x1B);
    for (auto code : {key::kDown, key::kDown, key::kEnter})
        ASSERT_TRUE(keyboard.Stuff(code));
    EXPECT_EQ(RunTextSelector(windows, devices, *files, model, layout), SelectorEnd::Chosen);
    EXPECT_EQ(model.chosen, "A.JED");            // "/.", "/..", then the files; the selection started at 0
    // Layout rows count from the window's top frame: 3 plus list row 5 is screen row 8, and 3 plus
    // button row 14 is row 17. Offset 10 in the string is column 11, the left frame.
    EXPECT_EQ(Row(8).substr(10, 4), "\xBA /.");  // list row 5 inside the dialog
    EXPECT_EQ(Row(10).substr(10, 9), "\xBA A.JED  ");  // row 7
    EXPECT_NE(Row(17).find("[PgUp] [PgDn] [Home] [End] [Ok] [New]"), std::string::npos) << Row(17);
    // If listed, C.DSN would be entry 4, on list row 9 and screen row 12, so this row shows
    // whether the mask let it in.
    EXPECT_EQ(Row(12).find("C.DSN"), std::string::npos);

    ASSERT_TRUE(keyboard.Stuff('n'));
    EXPECT_EQ(RunTextSelector(windows, devices, *files, model, layout), SelectorEnd::NewFile);
    // M edits the mask; the new mask lists the design too.
    for (auto code :
         {platform::KeyCode('m'), key::kDelete, key::kDelete, key::kDelete, key::kDelete, key::kDelete,
          platform::KeyCode('*'), platform::KeyCode('.'), platform::KeyCode('*'), key::kEnter, key::kEscape})
        ASSERT_TRUE(keyboard.Stuff(code));
    // The keys stuffed above act in turn: `m` edits the mask from its first character, five
    // Deletes clear `*.JE*`, Enter accepts the typed mask, and Escape then leaves the list.
    EXPECT_EQ(RunTextSelector(windows, devices, *files, model, layout), SelectorEnd::Left);
    EXPECT_EQ(model.mask, "*.*");
    EXPECT_NE(Row(12).find("C.DSN"), std::string::npos);
    windows.PopWindow();
}

}  // namespace
}  // namespace orvex::text
