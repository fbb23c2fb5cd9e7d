// The JEDEC backup, the system directory and the suite's data files.
#include "common/files/file_utils.h"

#include <gtest/gtest.h>

#include "common/files/system_dir.h"
#include "platform/files/host.h"
#include "support/support.h"

namespace orvex::common {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Gives each test a scratch directory with a work folder and runs the backup, creation check and
// directory lookup on real files there. Tests lay out host files in lower case, open the DOS-style
// file system through Start, call the functions with upper-case DOS names and then check the host
// files or the returned paths. The current directory is noted before the test and restored in the
// destructor body, which runs before scratch_ is destroyed.
class SuiteFilesTest : public ::testing::Test {
  protected:
    SuiteFilesTest() : home_(fs::current_path()) { fs::create_directories(Work()); }
    ~SuiteFilesTest() override { fs::current_path(home_); }

    fs::path Work() const { return scratch_ / "work"; }
    platform::FileSystem Start() {
        auto files = platform::FileSystem::Open({scratch_ / "state", "", Work()});
        // EXPECT is used because the ASSERT macros only work in functions that return void.
        EXPECT_TRUE(files) << files.error().message;
        return std::move(*files);
    }

    test::ScratchDir scratch_;
    fs::path home_;
};

TEST_F(SuiteFilesTest, BackupJedecFile) {
    fs::create_directories(Work() / "a.b");
    WriteFile(Work() / "x.jed", "new");
    WriteFile(Work() / "x.je", "old backup");
    WriteFile(Work() / "y.je", "itself");
    WriteFile(Work() / "z.je", "kept");
    WriteFile(Work() / "t.jex", "translated");
    WriteFile(Work() / "a.je", "unrelated");
    WriteFile(Work() / "a.b" / "d", "in a dotted directory");
    platform::FileSystem files = Start();

    // With the flag false the call succeeds and leaves the file where it is; with true x.jed
    // becomes x.je and replaces the older backup.
    ASSERT_TRUE(BackupJedecFile(files, false, "X.JED"));
    EXPECT_TRUE(fs::exists(Work() / "x.jed"));
    ASSERT_TRUE(BackupJedecFile(files, true, "X.JED"));
    EXPECT_FALSE(fs::exists(Work() / "x.jed"));
    EXPECT_EQ(ReadFile(Work() / "x.je"), "new");
    // The backup name would be the file's own name, so there is nothing to move.
    ASSERT_TRUE(BackupJedecFile(files, true, "Y.JE"));  // a .JE file is not erased
    EXPECT_EQ(ReadFile(Work() / "y.je"), "itself");
    ASSERT_TRUE(BackupJedecFile(files, true, "Z.JED"));  // no file: the old backup stays
    EXPECT_EQ(ReadFile(Work() / "z.je"), "kept");
    // The whole extension is replaced, not just its last letter: T.JEX becomes T.JE.
    ASSERT_TRUE(BackupJedecFile(files, true, "T.JEX"));
    EXPECT_EQ(ReadFile(Work() / "t.je"), "translated");
    // Cutting at the last dot of the full path would give A.JE, which is why an unrelated a.je
    // lies beside the directory.
    ASSERT_TRUE(BackupJedecFile(files, true, "A.B\\D"));  // the dot of the directory is no extension
    EXPECT_EQ(ReadFile(Work() / "a.b" / "d.je"), "in a dotted directory");
    EXPECT_EQ(ReadFile(Work() / "a.je"), "unrelated");

    // No t.jed exists yet, so the first write has nothing to back up; the second moves "first" to
    // t.je, over the "translated" left from above.
    ASSERT_TRUE(WriteJedecFile(files, true, "T.JED", "first"));
    ASSERT_TRUE(WriteJedecFile(files, true, "T.JED", "second"));
    EXPECT_EQ(ReadFile(Work() / "t.jed"), "second");
    EXPECT_EQ(ReadFile(Work() / "t.je"), "first");
    EXPECT_EQ(JedecBackupName("D.IR\\NAME"), "D.IR\\NAME.JE");
    EXPECT_EQ(JedecBackupName("NAME.je"), std::nullopt);
}

TEST_F(SuiteFilesTest, CanCreateFileLeavesNoTrace) {
    fs::create_directories(Work() / "sub");
    WriteFile(Work() / "kept.dsn", "design");
    // Read-only on purpose: an existing file counts as creatable even so, and its content must
    // survive the check.
    fs::permissions(Work() / "kept.dsn", fs::perms::owner_read);
    platform::FileSystem files = Start();
    struct Case {
        std::string_view name;
        bool creatable;
    };
    // A directory, a path through a missing directory and DOS device names are refused; LPT1.DSN
    // shows that an extension does not turn a device name into a file name.
    for (const Case& c :
         {Case{"KEPT.DSN", true}, Case{"NEW.DSN", true}, Case{"SUB\\NEW.DSN", true}, Case{"SUB", false},
          Case{"GONE\\NEW.DSN", false}, Case{"PRN", false}, Case{"LPT1.DSN", false}}) {
        EXPECT_EQ(CanCreateFile(files, c.name), c.creatable) << c.name;
    }
    EXPECT_EQ(ReadFile(Work() / "kept.dsn"), "design");
    EXPECT_FALSE(fs::exists(Work() / "new.dsn"));
    EXPECT_FALSE(fs::exists(Work() / "sub" / "new.dsn"));
    EXPECT_FALSE(fs::exists(Work() / "gone"));
    // Some hosts, Windows among them, refuse to delete a read-only file, so the permissions are
    // given back at the end.
    fs::permissions(Work() / "kept.dsn", fs::perms::owner_all);
}

TEST_F(SuiteFilesTest, SystemDirFromTheVariable) {
    fs::create_directories(Work() / "sys");
    platform::FileSystem files = Start();
    std::string here = *files.CurrentDirectory();
    struct Case {
        std::optional<std::string_view> variable;
        std::string system;
    };
    // Blanks are dropped even inside the path, so " C:\OR VEX " gives C:\ORVEX, and the relative
    // "sys" is joined to the current directory in upper case.
    for (const Case& c : {Case{std::nullopt, here}, Case{"", here}, Case{"   ", ""},
                          Case{" C:\\OR VEX ", "C:\\ORVEX"}, Case{"sys", here + "\\SYS"}}) {
        auto directories = FindSuiteDirectories(files, c.variable);
        ASSERT_TRUE(directories) << directories.error().message;
        EXPECT_EQ(directories->system, c.system) << c.variable.value_or("(unset)");
        EXPECT_EQ(directories->working, here);
        EXPECT_EQ(directories->start, here);
    }
    // A host path too deep for DOS gets a drive of its own.
    fs::path deep = Work();
    // Twelve levels, a to l, of 20 characters each add 252 characters with their separators.
    for (char c = 'a'; c < 'm'; ++c)
        deep /= std::string(20, c);
    fs::create_directories(deep);
    auto directories = FindSuiteDirectories(files, deep.string());
    ASSERT_TRUE(directories);
    // Three characters are a bare drive root such as D:\, which already ends in a backslash, so
    // the file name can be appended directly below.
    ASSERT_EQ(directories->system.size(), 3u);
    EXPECT_EQ(*files.HostPath(directories->system + "ANEW5312.DSN"), deep / "anew5312.dsn");
}

TEST_F(SuiteFilesTest, DataFilesComeFromTheSystemDirThenTheInstalledData) {
    fs::create_directories(Work() / "sys");
    WriteFile(Work() / "sys" / "anew5312.dsn", "own template");
    platform::FileSystem files = Start();
    std::string system = *files.CurrentDirectory() + "\\SYS";
    EXPECT_EQ(FindSuiteFile(files, system, "ANEW5312.DSN"), system + "\\ANEW5312.DSN");
    // A file that is not found still yields its path in the system directory rather than an empty
    // result.
    EXPECT_EQ(FindSuiteFile(files, system, "NOSUCH.DAT"), system + "\\NOSUCH.DAT");
    EXPECT_EQ(SystemFileName("", "QVCOM.SAV"), "QVCOM.SAV");
    // A directory that ends in a backslash gets no second one.
    EXPECT_EQ(SystemFileName("D:\\", "QVCOM.SAV"), "D:\\QVCOM.SAV");
    // Both sides are made canonical so that two spellings of one directory compare equal.
    EXPECT_EQ(fs::weakly_canonical(platform::InstalledDataDirectory()),
              fs::weakly_canonical(test::DataDir()));
}

}  // namespace
}  // namespace orvex::common
