// The file selector over a mixed-case tree of 300 files: paging, directories, drives, cancel, and the
// SaveAs prompts, where only a plain yes or a new valid name gives a name.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/graphics/file_selector.h"
#include "files_fixture.h"
#include "fixture.h"

namespace orvex::common {
namespace {

namespace key = platform::key;
using orvex::test::ReadFile;
using orvex::test::WriteFile;

struct SelectorFixture : test::FilesFixture {
    SelectorFixture(int driver = 9, int mode = 1) : toolkit(driver, mode) {
        for (int i = 1; i <= 300; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, i % 2 ? "Part%03d.Jed" : "pArT%03d.jEd", i);
            WriteFile(Work() / name, "fuses " + std::to_string(i));
        }
        WriteFile(Work() / "notes.txt", "not listed");
        std::filesystem::create_directories(Work() / "Sub");
        std::filesystem::create_directories(Work() / "second");
        std::filesystem::create_directories(Work() / "old.dir");  // has an extension: not listed
        WriteFile(Work() / "Sub" / "Inner.jed", "inner");
        block = PgmBlock();
        request = InitFileRequest(toolkit.ui);
    }

    SelectorOutcome Run(SelectorMode mode, std::initializer_list<platform::KeyCode> keys,
                        SelectorProfile profile = {}) {
        toolkit.Keys(keys);
        auto outcome = RunFileSelector(toolkit.ui, *files, block, mode, request, profile);
        EXPECT_EQ(toolkit.session->Lock()->keys.count, 0) << "keys left over";
        return outcome;
    }
    bool Shows(std::string_view text) { return toolkit.Text().find(text) != std::string::npos; }

    test::ToolkitFixture toolkit;
    CommonBlock block;
    FileRequest request;
};

TEST(FileSelector, PagesThroughTheFirst256SortedNamesAndCancelKeepsEverything) {
    SelectorFixture f;
    auto outcome = f.Run(SelectorMode::Read, {key::kPageDown, key::kPageDown, key::kEscape});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(f.Shows("Page 3 of 8"));
    EXPECT_TRUE(f.Shows("Too many files with this mask!"));
    EXPECT_FALSE(f.Shows("/SECOND"));
    EXPECT_FALSE(f.Shows("NOTES.TXT"));
    EXPECT_EQ(f.request.index, 64);

    f.Run(SelectorMode::Read, {key::kEnd, key::kRight, key::kEscape});  // Right stays on the last column
    EXPECT_TRUE(f.Shows("Page 8 of 8"));
    EXPECT_EQ(f.request.index, 255);
    EXPECT_FALSE(f.Shows("OLD.DIR"));
    // Directories first, then the names in order: entry 255 is the 252nd file.
    EXPECT_TRUE(f.Shows("PART252.JED"));
    EXPECT_FALSE(f.Shows("PART253.JED"));

    // Reopened at the last choice, then Home, arrows within the page.
    f.Run(SelectorMode::Read, {key::kHome, key::kRight, key::kDown, key::kUp, key::kUp, key::kEscape});
    EXPECT_EQ(f.request.index, 7);
    EXPECT_EQ(f.block.Get(field::kWorkingDir), f.workDos);
}

TEST(FileSelector, StepsIntoAndOutOfDirectoriesAndTakesAFile) {
    SelectorFixture f;
    // "/.", "/..", "/SECOND", "/SUB": into SUB, back up with "/..", into SUB again, take its file.
    auto outcome = f.Run(SelectorMode::Read, {key::kDown, key::kDown, key::kDown, key::kEnter, key::kDown,
                                              key::kEnter, key::kDown, key::kDown, key::kDown, key::kEnter,
                                              key::kDown, key::kDown, key::kEnter});
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.name, "INNER.JED");
    EXPECT_EQ(f.block.Get(field::kWorkingDir), f.workDos + "\\SUB");
    EXPECT_EQ(*f.files->CurrentDirectory(), f.workDos + "\\SUB");
    EXPECT_EQ(f.block.Get(field::kDesignName), "ANEW5312.DSN");  // the caller stores the name
}

TEST(FileSelector, CancelInADirectoryGoesBackToTheWorkingDirectory) {
    SelectorFixture f;
    auto outcome = f.Run(SelectorMode::Read, {key::kDown, key::kDown, key::kDown, key::kEnter, key::kEscape});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(outcome.name.empty());
    EXPECT_EQ(f.block.Get(field::kWorkingDir), f.workDos);
    EXPECT_EQ(*f.files->CurrentDirectory(), f.workDos);
}

TEST(FileSelector, EscAtBothSaveAsPromptsChangesNoFile) {
    SelectorFixture f;
    auto before = ReadFile(f.Work() / "Part005.Jed");
    // PART005.JED is entry 8: Overwrite? answered with Esc, then with N; a new name left with Esc and
    // an empty one; then the dialog is cancelled.
    auto outcome =
        f.Run(SelectorMode::SaveAs, {key::kRight, key::kEnter, key::kEscape, key::kEnter, 'n', 'N', 'F', 'R',
                                     'E', 'S', 'H', key::kEscape, 'N', key::kEnter, key::kEscape});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(ReadFile(f.Work() / "Part005.Jed"), before);
    EXPECT_FALSE(std::filesystem::exists(f.Work() / "fresh.jed"));
    EXPECT_FALSE(std::filesystem::exists(f.Work() / ".jed"));

    outcome = f.Run(SelectorMode::SaveAs, {key::kEnter, 'y'});
    EXPECT_EQ(outcome.result, 2);
    EXPECT_EQ(outcome.name, "PART005.JED");
}

TEST(FileSelector, NewNamesAreCheckedAndReservedNamesRefused) {
    SelectorFixture f;
    WriteFile(f.Work() / "anew5312.dsn", "template");
    // Too long with its extension, then the reserved template, then a fresh name.
    auto outcome = f.Run(SelectorMode::SaveAs,
                         {'N',         'A', 'B', 'C',         'D', 'E', 'F', 'G', 'H', 'I', 'J',
                          key::kEnter, 'N', 'A', 'N',         'E', 'W', '5', '3', '1', '2', '.',
                          'D',         'S', 'N', key::kEnter, 'N', 'F', 'R', 'E', 'S', 'H', key::kEnter});
    EXPECT_EQ(outcome.result, 2);
    EXPECT_EQ(outcome.name, "FRESH.JED");
    EXPECT_EQ(ReadFile(f.Work() / "anew5312.dsn"), "template");
    EXPECT_FALSE(std::filesystem::exists(f.Work() / "fresh.jed"));  // only tried, not left

    // Enter on "/." goes to the drive's root; the key N does nothing in Read mode.
    outcome = f.Run(SelectorMode::Read, {key::kHome, key::kEnter, key::kEscape});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(f.Shows("Directory: \\"));
    EXPECT_EQ(*f.files->CurrentDirectory(), f.workDos);
    // The key N does nothing in Read mode.
    outcome = f.Run(SelectorMode::Read, {'N', key::kEscape});
    EXPECT_EQ(outcome.result, 0);
}

TEST(FileSelector, MaskThatMatchesNoFileStillListsDirectoriesAndTheScreenComesBack) {
    for (auto [driver, mode] : {std::pair{9, 1}, {9, 2}, {7, 0}}) {
        SelectorFixture f(driver, mode);
        f.toolkit.Scribble(3);
        auto before = f.toolkit.Screen();
        f.request.mask = "*.XYZ";
        SaveSelectorBackground(f.toolkit.ui, f.request);
        auto outcome = f.Run(SelectorMode::Read, {key::kDown, key::kEscape});
        EXPECT_EQ(outcome.result, 0);
        EXPECT_FALSE(f.Shows("File not found with this mask!"));
        EXPECT_TRUE(f.Shows("/SUB"));
        EXPECT_FALSE(f.Shows("PART001.JED"));
        RestoreSelectorBackground(f.toolkit.ui, f.request);
        EXPECT_EQ(f.toolkit.Screen(), before) << driver << "/" << mode;
    }
}

}  // namespace
}  // namespace orvex::common
