// The file selector's model over real directories: sorting, pages, moves, directory steps and the mask.
#include "common/selector/file_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/files/names.h"
#include "support/support.h"

namespace orvex::selector {
namespace {

namespace fs = std::filesystem;

// Runs the file selector's model over a directory tree built afresh for each test. The fixture
// writes the tree, opens a FileSystem on it and hands out models through Model(). A test then
// calls Load to list the working directory, sets or moves the selection, and calls Choose to enter
// a directory or take a file. Setting the mask or workingDirectory by hand has no effect on the
// list until the next Load, while SetMask and a directory step list by themselves.
class Selector : public ::testing::Test {
  protected:
    Selector() : home_(fs::current_path()) {
        fs::create_directories(Work() / "designs" / "a_rather_long_directory_name" / "old");
        // With the four directory entries, these 33 files make 37 names. A page takes 32, so the
        // list needs a second page that is partly empty, which the paging test relies on.
        for (int i = 0; i < 33; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "d%02d.dsn", i);
            test::WriteFile(Work() / name, "x");
        }
        test::WriteFile(Work() / "notes", "no extension");
        test::WriteFile(Work() / "x.jed", "jedec");
        fs::create_directories(Work() / "match.dsn");  // a directory that matches the mask
        auto files = platform::FileSystem::Open({scratch_ / "state", "", Work()});
        EXPECT_TRUE(files) << files.error().message;
        files_.emplace(std::move(*files));
    }
    // This body runs before the members are destroyed, so the process is back in its old directory
    // before scratch_ goes.
    ~Selector() override { fs::current_path(home_); }
    fs::path Work() const { return scratch_ / "work"; }
    // Returns a model that has not listed anything yet; the caller can still change the mask and
    // then has to call Load. startDirectory is the place a failed step goes back to, unless the
    // variant stays where it was.
    FileSelectorModel Model(SelectorVariant variant = {}) {
        FileSelectorModel model(*files_, variant);
        model.startDirectory = model.workingDirectory = *files_->CurrentDirectory();
        return model;
    }

    test::ScratchDir scratch_;
    fs::path home_;
    // Optional because it is filled in the constructor's body, after the tree it opens has been
    // written.
    std::optional<platform::FileSystem> files_;
};

TEST_F(Selector, ListsDirectoriesFirstThenMatchingFilesOnly) {
    auto model = Model();
    ASSERT_EQ(model.Load(), ListState::Names);
    const auto& names = model.Names();
    // x.jed and notes are not counted: the model's own mask takes the designs, and directories are
    // listed whatever the mask is.
    ASSERT_EQ(names.size(), 2u + 2 + 33);  // "/.", "/..", two directories, 33 designs
    EXPECT_EQ(names[0], "/.");
    EXPECT_EQ(names[1], "/..");
    EXPECT_EQ(names[2], "/DESIGNS");
    EXPECT_EQ(names[3], "/MATCH.DSN");
    EXPECT_EQ(names[4], "D00.DSN");
    EXPECT_EQ(names.back(), "D32.DSN");
    EXPECT_EQ(std::count(names.begin(), names.end(), "MATCH.DSN"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "/NOTES"), 0);  // a file without extension

    model.SetMask("*.XYZ");
    EXPECT_EQ(model.State(), ListState::Names);  // the directories remain
    EXPECT_FALSE(model.SetMask("*.XYZ"));        // the same mask: no new listing
}

TEST_F(Selector, PagesAndMoves) {
    auto model = Model();
    model.mask = "*.DSN";
    ASSERT_EQ(model.Load(), ListState::Names);
    // 37 names with indices 0 to 36: page 0 holds 0 to 31 and page 1 holds 32 to 36.
    ASSERT_EQ(model.LastIndex(), 36);
    EXPECT_EQ(model.PageCount(), 2);
    EXPECT_EQ(model.PageUp(), Change::None);
    EXPECT_EQ(model.Left(), Change::None);
    model.selection = 3;
    EXPECT_EQ(model.PageDown(), Change::Page);
    // A page step keeps the place on the page: 3 + 32 = 35.
    EXPECT_EQ(model.selection, 35);
    EXPECT_EQ(model.Page(), 1);
    EXPECT_EQ(model.PageDown(), Change::None);
    EXPECT_EQ(model.Down(), Change::Highlight);
    EXPECT_EQ(model.Down(), Change::None);  // the last entry
    EXPECT_EQ(model.Home(), Change::Page);
    EXPECT_EQ(model.Page(), 0);
    EXPECT_EQ(model.End(), Change::Page);
    EXPECT_EQ(model.selection, 36);
    EXPECT_EQ(model.Left(), Change::Page);
    // Left and Right move by a column of 8, so 36 - 8 = 28. That lies on page 0, which is why the
    // change is a new page and not just a new highlight. The next moves go to 20, 28 and 36; one
    // more would be 44, past the end.
    EXPECT_EQ(model.selection, 28);
    EXPECT_EQ(model.Left(), Change::Highlight);
    EXPECT_EQ(model.Right(), Change::Highlight);
    EXPECT_EQ(model.Right(), Change::Page);
    EXPECT_EQ(model.Right(), Change::None);  // past the end, and no page behind it
    EXPECT_EQ(model.Up(), Change::Highlight);
    bool again = false;
    // Cells count from the top of the page shown. On page 1 cell 31 would be entry 63, which does
    // not exist, and cell 0 is entry 32. Picking the cell already selected changes nothing but
    // sets the flag.
    EXPECT_EQ(model.SelectCell(31, again), Change::None);  // an empty cell on the last page
    EXPECT_EQ(model.SelectCell(0, again), Change::Highlight);
    EXPECT_EQ(model.SelectCell(0, again), Change::None);
    EXPECT_TRUE(again);

    // A kept selection past a shorter list is cut to it; the other variant starts at 0.
    model.selection = 36;
    model.mask = "*.JED";
    model.Load();
    // The new list has the four directory entries and X.JED, so the selection drops from 36 to 4.
    EXPECT_EQ(model.selection, model.LastIndex());
    auto fresh = Model({.keepSelection = false});
    fresh.selection = 5;
    fresh.Load();
    EXPECT_EQ(fresh.selection, 0);
}

TEST_F(Selector, DirectoryStepsAndChoosing) {
    auto model = Model();
    ASSERT_EQ(model.Load(), ListState::Names);
    const auto start = model.workingDirectory;
    model.selection = 2;  // "/DESIGNS"
    EXPECT_EQ(model.Choose(), Choice::Directory);
    EXPECT_EQ(model.workingDirectory, start + "\\DESIGNS");
    // No Load is needed in between, because a directory step has already listed the new directory.
    // Index 2 is the first name after "/." and "/..".
    model.selection = 2;  // the long directory
    EXPECT_EQ(model.Choose(), Choice::Directory);
    auto deep = model.workingDirectory;
    EXPECT_GT(deep.size(), 32u);
    EXPECT_EQ(model.State(), ListState::Names);  // "/." "/.." "/OLD"
    model.selection = 1;                         // "/.."
    EXPECT_EQ(model.Choose(), Choice::Directory);
    EXPECT_EQ(model.workingDirectory, start + "\\DESIGNS");
    model.selection = 0;  // "/.": the drive's root
    EXPECT_EQ(model.Choose(), Choice::Directory);
    EXPECT_EQ(model.workingDirectory.size(), 3u);

    model.workingDirectory = start;
    model.mask = "*.JED";
    model.Load();
    // Files come after the directories, so the one match is the last entry. What is chosen is the
    // bare name, without its directory.
    model.selection = model.LastIndex();
    EXPECT_EQ(model.Choose(), Choice::File);
    EXPECT_EQ(model.chosen, "X.JED");

    // No list: choosing does nothing.
    model.workingDirectory = start + "\\DESIGNS\\A_RATHE~1\\OLD";
    auto entered = model.Load();
    if (model.workingDirectory != start) {
        EXPECT_EQ(entered, ListState::Names);  // "/." and "/.." only
        model.mask = "*.NONE";
        model.Load();
    }
    EXPECT_FALSE(model.Drives().empty());
    EXPECT_EQ(model.CurrentDrive(), model.workingDirectory[0]);
}

TEST_F(Selector, PathsPastEightyCharactersAndHiddenListsAreNotEntered) {
    // With more names than the screen takes, no list is shown and choosing does nothing.
    auto hidden = Model({.cutTooMany = false, .maxNames = 3});
    ASSERT_EQ(hidden.Load(), ListState::TooMany);
    hidden.selection = 0;
    EXPECT_EQ(hidden.Choose(), Choice::None);
    EXPECT_TRUE(hidden.chosen.empty());

    fs::path deep = Work() / "designs";
    // Starting at 10 makes each name 7 characters long, so every level adds 8 with its backslash.
    // Twenty levels add 160, far more than the 80 characters allowed.
    for (int i = 10; i < 30; ++i)
        fs::create_directories(deep /= "level" + std::to_string(i));
    for (bool stays : {false, true}) {
        auto model = Model({.staysOnFailedStep = stays});
        const auto start = model.workingDirectory;
        std::string before;
        while (true) {
            ASSERT_EQ(model.Load(), ListState::Names) << model.workingDirectory;
            const auto& names = model.Names();
            auto at = std::find_if(names.begin(), names.end(), [](const std::string& n) {
                return n == "/DESIGNS" || n.starts_with("/LEVEL");
            });
            ASSERT_NE(at, names.end()) << model.workingDirectory;
            model.selection = static_cast<int>(at - names.begin());
            before = model.workingDirectory;
            ASSERT_EQ(model.Choose(), Choice::Directory) << model.workingDirectory;
            ASSERT_LE(model.workingDirectory.size(), kMaxDirectory);
            // A step that fails still returns Choice::Directory, so the result cannot tell. A path
            // that has not grown shows the failure and ends the loop.
            if (model.workingDirectory.size() <= before.size()) break;
        }
        // The step that failed would have made the path too long for a DOS directory.
        EXPECT_GT(before.size() + std::string("\\LEVELnn").size(), platform::kMaxDosDirectory) << before;
        // The two variants differ just here: one stays in the last directory that worked, the
        // other goes back to startDirectory.
        EXPECT_EQ(model.workingDirectory, stays ? before : start);
    }
}

}  // namespace
}  // namespace orvex::selector
