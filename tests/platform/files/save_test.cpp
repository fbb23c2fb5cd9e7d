// A save that cannot finish leaves the old file whole: a process killed while it writes, and a
// directory that takes no new file. (The full disk is in file_system_test.cpp.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/files/file_system.h"
#include "support/support.h"

namespace orvex::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;

std::set<std::string> Entries(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

class SaveTest : public ::testing::Test {
  protected:
    SaveTest() : home_(fs::current_path()) {
        fs::create_directories(Work());
        WriteFile(Work() / "x.jed", kOld);
        WriteFile(Work() / "x.je", kOlder);
    }
    ~SaveTest() override {
        fs::current_path(home_);
        fs::permissions(Work(), fs::perms::owner_all);
    }

    fs::path Work() const { return scratch_ / "work"; }
    FileSystem Start() {
        FileResult<FileSystem> files = FileSystem::Open({scratch_ / "state", "", Work()});
        EXPECT_TRUE(files) << files.error().message;
        return std::move(*files);
    }

    static constexpr std::string_view kOld = "the old fuse map";
    static constexpr std::string_view kOlder = "the backup before it";
    ScratchDir scratch_;
    fs::path home_;
};

TEST_F(SaveTest, AKillDuringTheWriteLeavesTheOldFileWhole) {
    FileSystem files = Start();
    // Large enough that writing and flushing it takes a while, so that the kill lands inside.
    const std::string fresh(64 << 20, 'n');
    int killedInside = 0;
    for (int attempt = 0; attempt < 10 && killedInside < 2; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            (void)files.Replace("X.JED", fresh, "X.JE");
            _exit(0);
        }
        // The save has begun once anything new stands in the directory.
        bool begun = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!begun && std::chrono::steady_clock::now() < deadline) {
            begun = Entries(Work()).size() > 2;
            if (!begun) std::this_thread::yield();
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const std::string file = ReadFile(Work() / "x.jed");
        const bool old = file == kOld;
        ASSERT_TRUE(old || file.size() == fresh.size())
            << "a half-written file of " << file.size() << " bytes";
        if (old) {
            // The backup is the file before it, or the old file once its second name was made.
            const std::string backup = ReadFile(Work() / "x.je");
            EXPECT_TRUE(backup == kOlder || backup == kOld || !fs::exists(Work() / "x.je")) << backup;
            if (begun && WIFSIGNALED(status)) ++killedInside;
        }
        // Back to the start: what the killed process left behind goes.
        for (const std::string& name : Entries(Work()))
            if (name != "x.jed" && name != "x.je") fs::remove(Work() / name);
        WriteFile(Work() / "x.jed", kOld);
        WriteFile(Work() / "x.je", kOlder);
    }
    EXPECT_GE(killedInside, 1) << "no kill landed inside a save";
}

TEST_F(SaveTest, AReadOnlyDirectoryRefusesTheSaveAndKeepsTheFiles) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
    FileSystem files = Start();
    const std::set<std::string> before = Entries(Work());
    fs::permissions(Work(), fs::perms::owner_read | fs::perms::owner_exec);
    const FileStatus replaced = files.Replace("X.JED", "new fuses", "X.JE");
    const FileStatus created = files.Replace("NEW.JED", "new fuses");
    const FileStatus text = files.WriteText("X.JED", {"new", "lines"});
    fs::permissions(Work(), fs::perms::owner_all);
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(created);
    EXPECT_FALSE(text);
    EXPECT_EQ(ReadFile(Work() / "x.jed"), kOld);
    EXPECT_EQ(ReadFile(Work() / "x.je"), kOlder);
    EXPECT_EQ(Entries(Work()), before);
}

}  // namespace
}  // namespace orvex::platform
