// The DOS view of host files: names in any case, aliases for long names, drive letters for deep
// directories, searches, and replacement that never loses the old file.
#include "platform/files/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files/names.h"
#include "platform/host/file_size_limit.h"
#include "support/support.h"

namespace orvex::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;

class FileSystemTest : public ::testing::Test {
  protected:
    FileSystemTest() : home_(fs::current_path()) { fs::create_directories(scratch_ / "work"); }
    ~FileSystemTest() override { fs::current_path(home_); }

    fs::path Work() const { return scratch_ / "work"; }

    // A run of a program starting in the directory, with the letters a parent hands down.
    FileSystem Start(const fs::path& directory, std::string inherited = "") {
        FileResult<FileSystem> files =
            FileSystem::Open({scratch_ / "state", std::move(inherited), directory});
        EXPECT_TRUE(files) << files.error().message;
        return std::move(*files);
    }

    static std::vector<std::string> Names(FileSystem& files, std::string_view pattern,
                                          std::uint8_t attributes) {
        FileResult<std::vector<DosEntry>> found = files.Find(pattern, attributes);
        EXPECT_TRUE(found) << found.error().message;
        std::vector<std::string> names;
        if (found) {
            for (const DosEntry& entry : *found)
                names.push_back(entry.name);
        }
        return names;
    }

    ScratchDir scratch_;
    fs::path home_;
};

TEST_F(FileSystemTest, LookupIgnoresCaseAndNewFilesAreLowerCase) {
    WriteFile(Work() / "Counter.DSN", "design");
    FileSystem files = Start(Work());
    EXPECT_TRUE(files.FileExists("COUNTER.DSN"));
    EXPECT_TRUE(files.FileExists("counter.dsn"));
    EXPECT_EQ(*files.ReadBytes("cOuNtEr.DsN"), "design");
    ASSERT_TRUE(files.Replace("COUNTER.JED", "fuses"));
    EXPECT_EQ(ReadFile(Work() / "counter.jed"), "fuses");
    ASSERT_TRUE(files.Replace("COUNTER.DSN", "new design"));
    EXPECT_EQ(ReadFile(Work() / "Counter.DSN"), "new design");
    EXPECT_FALSE(fs::exists(Work() / "counter.dsn"));
    EXPECT_EQ(Names(files, "*.*", 0), (std::vector<std::string>{"COUNTER.DSN", "COUNTER.JED"}));
    EXPECT_FALSE(files.FileExists("PRN"));
    EXPECT_FALSE(files.FileExists("MISSING.DSN"));
}

TEST_F(FileSystemTest, LongNamesGetStableAliasesByStem) {
    WriteFile(Work() / "traffic_light.dsn", "lights");
    WriteFile(Work() / "traffic_lamp.dsn", "lamp");
    {
        FileSystem files = Start(Work());
        EXPECT_EQ(Names(files, "*.DSN", 0), (std::vector<std::string>{"TRAFFI~1.DSN", "TRAFFI~2.DSN"}));
        std::string light = *files.FromArgument((Work() / "traffic_light.dsn").string());
        EXPECT_EQ(light.substr(light.size() - 13), "\\TRAFFI~2.DSN");  // byte order: lamp < light
        // The compiler's output takes the design's stem, and its host name keeps the whole stem.
        ASSERT_TRUE(files.Replace("TRAFFI~2.JED", "fuses"));
        EXPECT_EQ(ReadFile(Work() / "traffic_light.jed"), "fuses");
        EXPECT_EQ(Names(files, "TRAFFI~2.*", 0), (std::vector<std::string>{"TRAFFI~2.DSN", "TRAFFI~2.JED"}));
    }
    // A later run, after the other stem has gone, still gives each alias to the same stem.
    fs::remove(Work() / "traffic_lamp.dsn");
    WriteFile(Work() / "traffic_zone.dsn", "zone");
    FileSystem files = Start(Work());
    EXPECT_EQ(Names(files, "*.DSN", 0), (std::vector<std::string>{"TRAFFI~2.DSN", "TRAFFI~3.DSN"}));
    EXPECT_EQ(*files.ReadBytes("traffi~2.dsn"), "lights");
    // A host path in another case names the same file, not a new stem.
    EXPECT_EQ(*files.FromArgument((Work() / "TRAFFIC_LIGHT.DSN").string()),
              *files.FromArgument((Work() / "traffic_light.dsn").string()));
    // A long name given as it is reaches the host name; it is never cut to fit.
    EXPECT_EQ(*files.ReadBytes("Traffic_Zone.DSN"), "zone");
    EXPECT_FALSE(files.FileExists("TRAFFIC_.DSN"));
}

TEST_F(FileSystemTest, DeepWorkingDirectoryGetsItsOwnLetter) {
    // 200 characters of blanks, dots and UTF-8 below the scratch directory.
    std::string part = "d\xc3\xa9sign files v1.2 ";  // 19 bytes
    fs::path deep = Work();
    while (deep.string().size() < Work().string().size() + 200)
        deep /= part;
    fs::create_directories(deep);
    WriteFile(deep / "Traffic Light.dsn", "deep");
    char letter = 0;
    {
        FileSystem files = Start(deep);
        letter = files.CurrentDrive();
        EXPECT_GE(letter, 'D');
        EXPECT_EQ(*files.CurrentDirectory(), std::string(1, letter) + ":\\");
        std::vector<std::string> names = Names(files, "*.DSN", 0);
        ASSERT_EQ(names.size(), 1U);
        ASSERT_TRUE(files.Replace(names[0].substr(0, names[0].find('.')) + ".JED", "fuses"));
        EXPECT_EQ(ReadFile(deep / "Traffic Light.jed"), "fuses");
        std::string full = *files.ExpandName(names[0]);
        EXPECT_LE(full.size(), kMaxDosPath);
        EXPECT_EQ(*files.HostPath(full), deep / "Traffic Light.dsn");
    }
    // A later run, and a child that inherits the letters, see the same drive.
    EXPECT_EQ(Start(deep).CurrentDrive(), letter);
    // A later run that starts elsewhere finds the name a settings file kept in the same directory.
    FileSystem elsewhere = Start(Work());
    EXPECT_EQ(elsewhere.CurrentDrive(), 'C');
    EXPECT_EQ(*elsewhere.HostPath(std::string(1, letter) + ":\\X"), deep / "x");
    std::string inherited = elsewhere.Drives().VariableValue();
    fs::remove_all(scratch_ / "state");
    EXPECT_EQ(Start(deep, inherited).CurrentDrive(), letter);
}

TEST_F(FileSystemTest, SearchesListDotsExceptAtTheRoot) {
    fs::create_directories(Work() / "SUB");
    WriteFile(Work() / "README", "");
    WriteFile(Work() / "a.dsn", "");
    FileSystem files = Start(Work());
    EXPECT_EQ(Names(files, "*.", 0), (std::vector<std::string>{"README"}));
    EXPECT_EQ(Names(files, "*.*", attribute::kDirectory),
              (std::vector<std::string>{".", "..", "A.DSN", "README", "SUB"}));
    ASSERT_TRUE(files.ChangeDirectory("SUB"));
    EXPECT_EQ(fs::current_path(), Work() / "SUB");
    EXPECT_EQ(Names(files, "..\\*.DSN", 0), (std::vector<std::string>{"A.DSN"}));
    ASSERT_TRUE(files.ChangeDirectory(".."));
    std::vector<std::string> atRoot = Names(files, "C:\\*.*", attribute::kDirectory);
    EXPECT_EQ(std::count(atRoot.begin(), atRoot.end(), "."), 0);
    EXPECT_EQ(std::count(atRoot.begin(), atRoot.end(), ".."), 0);
    EXPECT_FALSE(files.ChangeDirectory("NOWHERE"));
    // Hidden host files, names DOS takes for devices and the replacement's own files never show.
    WriteFile(Work() / ".orvex-123456", "");
    WriteFile(Work() / "con.txt", "");
    WriteFile(Work() / "b.jed", "12345");
    fs::permissions(Work() / "b.jed", fs::perms::owner_write, fs::perm_options::remove);
    FileResult<std::vector<DosEntry>> found = files.Find("*.*", 0);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 3u);
    EXPECT_EQ((*found)[1].name, "B.JED");
    EXPECT_EQ((*found)[1].size, 5u);
    EXPECT_EQ((*found)[1].attributes, attribute::kReadOnly | attribute::kArchive);
    EXPECT_EQ((*found)[1].hostPath, Work() / "b.jed");
    EXPECT_EQ(fs::current_path(), Work());
}

TEST_F(FileSystemTest, RenameEraseAttributesAndStamps) {
    WriteFile(Work() / "old.jed", "fuses");
    WriteFile(Work() / "other.jed", "other");
    FileSystem files = Start(Work());
    EXPECT_EQ(files.Rename("OLD.JED", "OTHER.JED").error().code, DosError::kAccessDenied);
    ASSERT_TRUE(files.Rename("OLD.JED", "NEW.JED"));
    EXPECT_EQ(ReadFile(Work() / "new.jed"), "fuses");
    EXPECT_EQ(files.Rename("NEW.JED", "Z:\\NEW.JED").error().code, DosError::kInvalidDrive);
    ASSERT_TRUE(files.SetReadOnly("NEW.JED", true));
    EXPECT_EQ(*files.Attributes("NEW.JED") & attribute::kReadOnly, attribute::kReadOnly);
    EXPECT_EQ(files.Erase("NEW.JED").error().code, DosError::kAccessDenied);
    EXPECT_EQ(files.Replace("NEW.JED", "lost").error().code, DosError::kAccessDenied);
    EXPECT_EQ(ReadFile(Work() / "new.jed"), "fuses");
    ASSERT_TRUE(files.SetReadOnly("NEW.JED", false));
    ASSERT_TRUE(files.Erase("NEW.JED"));
    EXPECT_EQ(files.Erase("NEW.JED").error().code, DosError::kFileNotFound);

    fs::last_write_time(Work() / "other.jed", fs::file_time_type::clock::now() - std::chrono::hours(50));
    WriteFile(Work() / "later.dsn", "");
    EXPECT_LT(*files.TimeStamp("OTHER.JED"), *files.TimeStamp("LATER.DSN"));
    DosTimeStamp now = *files.TimeStamp("LATER.DSN");
    EXPECT_GE(now.date >> 9, 2024 - 1980);
    EXPECT_LE(*files.DiskFree(), 0x7FFFFFFFu);
    EXPECT_GT(*files.DiskFree(), 0u);
}

TEST_F(FileSystemTest, ReplaceKeepsABackupAndLeavesNothingElse) {
    WriteFile(Work() / "x.jed", "first");
    FileSystem files = Start(Work());
    ASSERT_TRUE(files.Replace("X.JED", "second", "X.JE"));
    ASSERT_TRUE(files.Replace("X.JED", "third", "X.JE"));
    EXPECT_EQ(ReadFile(Work() / "x.jed"), "third");
    EXPECT_EQ(ReadFile(Work() / "x.je"), "second");
    ASSERT_TRUE(files.WriteText("NOTES.TXT", {"A", "B"}));
    ASSERT_TRUE(files.Append("notes.TXT", "C\r\n"));
    EXPECT_EQ(ReadFile(Work() / "notes.txt"), "A\r\nB\r\nC\r\n");
    EXPECT_EQ(*files.ReadText("NOTES.TXT"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(Work()), fs::directory_iterator()), 3);
    // Through a link the file it names is replaced, and the link stays.
    fs::create_directories(scratch_ / "elsewhere");
    WriteFile(scratch_ / "elsewhere" / "l.dsn", "linked");
    fs::create_symlink(scratch_ / "elsewhere" / "l.dsn", Work() / "l.dsn");
    ASSERT_TRUE(files.Replace("L.DSN", "replaced"));
    EXPECT_TRUE(fs::is_symlink(Work() / "l.dsn"));
    EXPECT_EQ(ReadFile(scratch_ / "elsewhere" / "l.dsn"), "replaced");
}

TEST_F(FileSystemTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    std::string old(3000, 'o');
    WriteFile(Work() / "big.jed", old);
    WriteFile(Work() / "big.je", "older");
    FileSystem files = Start(Work());
    // The disk fills after 4096 bytes of the new file.
    FileStatus status = test::WithFileSizeLimit(
        4096, [&] { return files.Replace("BIG.JED", std::string(100000, 'n'), "BIG.JE"); });
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, DosError::kDiskFull);
    EXPECT_EQ(ReadFile(Work() / "big.jed"), old);
    EXPECT_EQ(ReadFile(Work() / "big.je"), "older");
    EXPECT_EQ(std::distance(fs::directory_iterator(Work()), fs::directory_iterator()), 2);
    // A working file, which is not flushed, is still replaced whole or not at all.
    status = test::WithFileSizeLimit(
        4096, [&] { return files.ReplaceWorkingFile("BIG.JED", std::string(100000, 'w')); });
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, DosError::kDiskFull);
    EXPECT_EQ(ReadFile(Work() / "big.jed"), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(Work()), fs::directory_iterator()), 2);
    ASSERT_TRUE(files.ReplaceWorkingFile("LEVEL.TMP", "3"));
    ASSERT_TRUE(files.ReplaceWorkingFile("level.tmp", "4"));
    EXPECT_EQ(ReadFile(Work() / "level.tmp"), "4");
    EXPECT_EQ(std::distance(fs::directory_iterator(Work()), fs::directory_iterator()), 3);
    // Into a directory that does not exist nothing is written at all.
    EXPECT_EQ(files.Replace("NOWHERE\\BIG.JED", "x").error().code, DosError::kPathNotFound);
    EXPECT_EQ(files.ReplaceWorkingFile("NOWHERE\\LEVEL.TMP", "x").error().code, DosError::kPathNotFound);
}

}  // namespace
}  // namespace orvex::platform
