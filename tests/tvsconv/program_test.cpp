// The converter's command line: the names it takes, its messages and exit codes, and that the design
// source is written whole or not at all.
#include "tvsconv/program.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/host/file_size_limit.h"
#include "support/support.h"

namespace orvex::tvsconv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// It has CR LF line ends and a closing 0x1A, the DOS end-of-text mark.
const char* const kSource = "TITLE 'T'\r\nP26W12\r\nA PIN 1\r\nQ PIN 14\r\nEQUATIONS\r\nQ = A;\r\n\x1a";

// Gives each test its own work directory and runs the converter inside the test process. The
// destructor's body runs before the members are destroyed, so the process is back in its first
// directory before scratch_ goes.
class TvsconvProgramTest : public ::testing::Test {
  protected:
    TvsconvProgramTest() : home_(fs::current_path()) { fs::create_directories(Work()); }
    ~TvsconvProgramTest() override { fs::current_path(home_); }

    // The state directory lies beside this one and not in it, so a test can count the files that a
    // run leaves here.
    fs::path Work() const { return scratch_ / "work"; }

    // Runs the program in the working directory; gives its exit code, and its output in `out_`.
    int Run(std::vector<std::string> arguments) {
        auto files = platform::FileSystem::Open({scratch_ / "state", "", Work()});
        EXPECT_TRUE(files) << files.error().message;
        std::ostringstream out;
        int code = RunTvsconv(*files, arguments, out);
        // Replaced on each run, so out_ holds the output of the last run only.
        out_ = out.str();
        return code;
    }

    test::ScratchDir scratch_;
    fs::path home_;
    std::string out_;
};

TEST_F(TvsconvProgramTest, NamesInAnyCaseAndFormWriteTheDesignBeside) {
    WriteFile(Work() / "Counter.TVS", kSource);
    for (const char* argument : {"counter", "COUNTER.TVS", "Counter.tvs"}) {
        // Without this, the second and third rounds could pass on the file written by the first.
        fs::remove(Work() / "counter.dsn");
        ASSERT_EQ(Run({argument}), 0) << argument << ": " << out_;
        EXPECT_EQ(out_, "");
        // The output name is in lower case although the source is Counter.TVS; a host path, tested
        // below, keeps the case of the source file instead.
        std::string design = ReadFile(Work() / "counter.dsn");
        EXPECT_TRUE(design.starts_with("TITLE 'T'\r\n\r\nDesigner")) << design;
        EXPECT_NE(design.find("\r\nQ.COM = A;\r\n"), std::string::npos);
    }
    // A design source that exists under another case is the one replaced.
    fs::rename(Work() / "counter.dsn", Work() / "COUNTER.DSN");
    ASSERT_EQ(Run({"counter"}), 0);
    EXPECT_FALSE(fs::exists(Work() / "counter.dsn"));
    EXPECT_TRUE(ReadFile(Work() / "COUNTER.DSN").starts_with("TITLE 'T'"));
}

TEST_F(TvsconvProgramTest, HostPathsWithLongMixedCaseNames) {
    // The path has blanks, a dot and a two-byte UTF-8 letter, none of which fits a DOS 8.3 name.
    fs::path dir = Work() / "My Designs v1.2" / "caf\xc3\xa9";
    fs::create_directories(dir);
    WriteFile(dir / "Traffic_Light.TVS", kSource);
    ASSERT_EQ(Run({(dir / "Traffic_Light").string()}), 0) << out_;
    EXPECT_TRUE(ReadFile(dir / "Traffic_Light.dsn").starts_with("TITLE 'T'"));
    // Lower case does not lose the file either.
    fs::remove(dir / "Traffic_Light.dsn");
    ASSERT_EQ(Run({(dir / "traffic_light.tvs").string()}), 0) << out_;
    EXPECT_TRUE(fs::exists(dir / "Traffic_Light.dsn"));
    // A dot in a directory is no extension.
    WriteFile(Work() / "My Designs v1.2" / "plain.tvs", kSource);
    // If the last dot of the whole path counted, the extension here would be ".2/plain" and the
    // run would end with the message for a wrong extension.
    ASSERT_EQ(Run({(Work() / "My Designs v1.2" / "plain").string()}), 0) << out_;
    EXPECT_TRUE(fs::exists(Work() / "My Designs v1.2" / "plain.dsn"));
}

TEST_F(TvsconvProgramTest, TheFourMessages) {
    // The source exists, so x.abc and x.atvs can fail only on their extension; x.atvs also shows
    // that ending in "tvs" is not enough. Two arguments give the same message as none, and the DOS
    // device name CON counts as a file that is not there.
    WriteFile(Work() / "x.tvs", kSource);
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    for (const Case& c :
         {Case{{}, "No input file specified"}, Case{{"x", "y"}, "No input file specified"},
          Case{{"x.abc"}, "Invalid inputfile extention"}, Case{{"x.atvs"}, "Invalid inputfile extention"},
          Case{{"missing"}, "Input file nonexistent"}, Case{{"CON"}, "Input file nonexistent"}}) {
        EXPECT_EQ(Run(c.arguments), 1) << c.message;
        // The comparison is exact, so the spelling of the messages is part of what is tested.
        EXPECT_EQ(out_, std::string("Error, ") + c.message + "\n");
    }
    WriteFile(Work() / "x.dsn", "kept");
    // Only the write permissions go; the file stays readable for the check of its old content.
    fs::permissions(Work() / "x.dsn",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(Run({"x"}), 1);
    EXPECT_EQ(out_, "Error, cant not open output file\n");
    EXPECT_EQ(ReadFile(Work() / "x.dsn"), "kept");
}

TEST_F(TvsconvProgramTest, AFailedWriteLeavesTheOldDesignWhole) {
    // Drops the closing 0x1A, so that the equations added below do not stand behind the end mark.
    std::string big = std::string(kSource).substr(0, std::string(kSource).size() - 1);
    // Each line is 12 bytes, so the source grows by 24,000 bytes and its design goes well past the
    // 8192 allowed below.
    for (int i = 0; i < 2000; ++i)
        big += "Q = A # B;\r\n";
    WriteFile(Work() / "x.tvs", big);
    WriteFile(Work() / "x.dsn", "the old design");
    // The limit covers the run alone; the source, itself larger than 8192 bytes, has to be written
    // before it.
    int code = test::WithFileSizeLimit(8192, [&] { return Run({"x"}); });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out_, "Error, cannot write output file\n");
    EXPECT_EQ(ReadFile(Work() / "x.dsn"), "the old design");
    // The two entries are x.tvs and x.dsn, so a partial or temporary file left behind would fail
    // here.
    EXPECT_EQ(std::distance(fs::directory_iterator(Work()), fs::directory_iterator()), 2);
}

TEST_F(TvsconvProgramTest, TheInstalledProgram) {
    WriteFile(Work() / "x.tvs", kSource);
    // The state directory is set through the environment because a separate process does not share
    // the paths that Run passes in.
    test::RunResult run = test::RunProgram(test::BinDir() / "tvsconv", {"X"},
                                           {"XDG_STATE_HOME=" + (scratch_ / "state").string()}, Work());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(ReadFile(Work() / "x.dsn").ends_with(" \r\n "));
    run = test::RunProgram(test::BinDir() / "tvsconv", {},
                           {"XDG_STATE_HOME=" + (scratch_ / "state").string()}, Work());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Error, No input file specified\n");
}

TEST_F(TvsconvProgramTest, TheExample) {
    // The design is written beside its source, so the example is copied to keep the result out of
    // the source tree.
    fs::copy_file(test::SourceDir() / "examples" / "counter2.tvs", Work() / "counter2.tvs");
    ASSERT_EQ(Run({"counter2"}), 0) << out_;
    const std::string design = ReadFile(Work() / "counter2.dsn");
    for (const char* line :
         {"TITLE ''\r\n", "\r\nTERV26MX12B\r\n", "\r\nCLK pin 1;\r\n",
          "\r\nIOC(14 'Q0' POS REG FEED_REG);\r\n", "\r\nIOC(16 '/AQ' POS COM FEED_PIN);\r\n",
          "\r\nQ0.D = !Q0 & EN # \r\n Q0 & !EN;\r\n", "\r\n/AQ.COM = !(Q0 & Q1);\r\n",
          "\r\nQ.OE = OE;\r\nQ.COM = Q0 & Q1;\r\n", "\r\nTEST_VECTORS\r\n(CLK EN OE -> Q0 Q1 Q)"}) {
        EXPECT_NE(design.find(line), std::string::npos) << line << "\n" << design;
    }
    // Words of the source come out in upper case, so the phrase is searched for in that form.
    EXPECT_EQ(design.find("LOW WHILE"), std::string::npos);
}

}  // namespace
}  // namespace orvex::tvsconv
