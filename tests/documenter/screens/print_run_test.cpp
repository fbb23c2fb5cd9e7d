// A print run of PostScript jobs into one print file: the run's first job replaces the file, listings
// follow as jobs of their own, a missing file is reported and the run goes on, and the templates come
// from the system directory first. A PostScript interpreter reads the file where one is installed.
#include "documenter/screens/print_run.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/serial/step_time.h"
#include "support/support.h"

namespace orvex::documenter {
namespace {

struct RunSetup {
    explicit RunSetup(bool withTemplates) {
        std::filesystem::create_directories(dir / "work");
        std::filesystem::create_directories(dir / "sys");
        if (withTemplates)
            for (const char* name : {"POSTL1.DAT", "POSTP.DAT", "POSTPTXT.DAT"})
                std::filesystem::copy_file(test::SourceDir() / "system" / name, dir / "sys" / name);
        files.emplace(std::move(*platform::FileSystem::Open({dir / "state", "", dir / "work"})));
        config.printerType = 5;
        config.toFile = true;
        config.printFileName = "D.PN1";
        config.systemDir = *files->DosPathOf(dir / "sys", true);
        config.driver = 3;
        config.mode = 0;
    }
    PrintRun Start() {
        return PrintRun(*files, config,
                        {.askRetry = [](std::string_view) { return false; },
                         .show = [this](const std::string& message) { shown.push_back(message); }});
    }
    test::ScratchDir dir;
    std::optional<platform::FileSystem> files;
    PrintConfig config;
    std::vector<std::string> shown;
};

PageSetup PinBlock(const PageImage& image) {
    PageSetup page;
    page.kind = PageKind::kPinBlock;
    page.titles = {.title = "T", .designer = "D", .date = "1/1/93", .deviceName = "VX5312"};
    page.region = FullScreenRegion(image);
    return page;
}

TEST(PrintRun, PostScriptJobsMakeOnePrintFile) {
    RunSetup r(true);
    test::WriteFile(r.dir / "work" / "d.pn1", "stale output of an earlier run");
    test::WriteFile(r.dir / "work" / "d.jed",
                    "\x02QF2*\r\nL0 01*\r\n\x03"
                    "0000");
    const PageImage image{.maxX = 639, .maxY = 349, .ink = [](int x, int y) { return x == y; }};
    PrintRun run = r.Start();
    ASSERT_TRUE(run.Open());
    EXPECT_TRUE(run.Page(image, PinBlock(image), false, {}));
    EXPECT_TRUE(run.Listing("D.JED", "VX5312"));
    EXPECT_TRUE(run.Listing("D.RED", "VX5312"));
    EXPECT_EQ(r.shown, std::vector<std::string>{"File \"D.RED\" cannot be found in the current directory."});

    const std::string out = test::ReadFile(r.dir / "work" / "d.pn1");
    EXPECT_EQ(out.substr(0, 2), "%!");
    EXPECT_EQ(out.find("stale"), std::string::npos);
    EXPECT_NE(out.find("(L0 01*) show"), std::string::npos);
    EXPECT_NE(out.find("(\\0030000) show"), std::string::npos);
    // Two jobs, each ending with ^D and the blank line of the file.
    EXPECT_EQ(out.substr(out.size() - 4), "\x04 \r\n");

    const std::filesystem::path gs = "/usr/bin/gs";
    if (!std::filesystem::exists(gs)) GTEST_SKIP() << "no PostScript interpreter";
    const test::RunResult rendered =
        test::RunProgram(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-o", "-",
                              (r.dir / "work" / "d.pn1").string()});
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
    EXPECT_NE(rendered.out.find("Title: T"), std::string::npos) << rendered.out;
    EXPECT_NE(rendered.out.find("L0 01*"), std::string::npos) << rendered.out;
}

// The system directory's template is the one copied, before the installed one.
TEST(PrintRun, TheSystemDirectorysTemplateComesFirst) {
    RunSetup r(false);
    test::WriteFile(r.dir / "sys" / "POSTP.DAT", "%!\r\n% the design office's own page\r\nshowpage\r\n");
    const PageImage image{.maxX = 639, .maxY = 349, .ink = [](int, int) { return false; }};
    PageSetup page = PinBlock(image);
    page.kind = PageKind::kCell;
    PrintRun run = r.Start();
    ASSERT_TRUE(run.Open());
    EXPECT_TRUE(run.Page(image, page, false, {}));
    EXPECT_TRUE(r.shown.empty());
    const std::string out = test::ReadFile(r.dir / "work" / "d.pn1");
    EXPECT_NE(out.find("% the design office's own page"), std::string::npos);
    EXPECT_EQ(out.find("imagemask"), std::string::npos);
}

// COM ports that never open, and a printer screen that nobody looks at.
class NoLines final : public common::ComLines {
  public:
    bool Present(int) const override { return false; }
    std::unique_ptr<platform::SerialLine> Open(int, std::string& error) override {
        ++opened;
        error = "nothing is connected";
        return nullptr;
    }
    int opened = 0;
};

class QuietScreen final : public SerialPrinterScreen {
  public:
    void ShowPause(bool) override {}
    void ShowAwaitingEndOfJob(bool) override {}
    bool BreakRequested() override { return false; }
};

// A serial LaserJet opens its port for a listing and for the end of the batch as for a page: a port
// that does not open is reported each time, and the run goes on.
TEST(PrintRun, ASerialLaserJetOpensItsPortForListingsAndTheEndOfTheBatch) {
    RunSetup r(false);
    test::WriteFile(r.dir / "work" / "d.jed", "\x02QF2*\r\n\x03");
    r.config.printerType = 4;
    r.config.toFile = false;
    r.config.com = {"COM1", "9600", "8", "1", "NONE"};
    NoLines lines;
    test::StepTime time;
    QuietScreen screen;
    const SerialPrinter serial{.lines = lines,
                               .time = time,
                               .screen = screen,
                               .beep = [] {},
                               .askRetry = [](std::string_view) { return false; }};
    PrintRun run(*r.files, r.config,
                 {.askRetry = [](std::string_view) { return false; },
                  .show = [&](const std::string& message) { r.shown.push_back(message); },
                  .serial = &serial});
    ASSERT_TRUE(run.Open());
    EXPECT_TRUE(run.Listing("D.JED", "VX5312"));
    EXPECT_TRUE(run.EndOfBatch());
    EXPECT_EQ(lines.opened, 2);
    EXPECT_EQ(r.shown,
              (std::vector<std::string>{std::string(kComOpenFailure), std::string(kComOpenFailure)}));
}

}  // namespace
}  // namespace orvex::documenter
