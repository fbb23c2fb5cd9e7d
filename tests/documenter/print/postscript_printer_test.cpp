// A print run of several PostScript jobs into one print file, rendered by a PostScript interpreter.
#include "documenter/print/postscript_printer.h"

#include <gtest/gtest.h>

#include "support/support.h"

namespace orvex::documenter {
namespace {

TEST(PostScriptPrinter, RunOfJobsMakesOnePrintFile) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "work");
    std::filesystem::create_directories(dir / "sys");
    for (const char* name : {"POSTL1.DAT", "POSTP.DAT", "POSTPTXT.DAT"}) {
        std::filesystem::copy_file(test::SourceDir() / "system" / name, dir / "sys" / name);
    }
    // The first job has to replace this file and the listing has to add to it; the checks on the
    // output below tell the two apart.
    test::WriteFile(dir / "work" / "d.pn1", "stale output of an earlier run");
    // The literal is split after \x03, or the digits of the checksum would be read as part of the
    // escape.
    test::WriteFile(dir / "work" / "d.jed",
                    "\x02QF2*\r\nL0 01*\r\n\x03"
                    "0000");
    auto files = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    ASSERT_TRUE(files);
    auto sys = files->DosPathOf(dir / "sys", true);
    ASSERT_TRUE(sys);

    PageImage image{.maxX = 639, .maxY = 349, .ink = [](int x, int y) { return x == y; }};
    PsJob page;
    page.kind = PageKind::kPinBlock;
    page.geometry = *ChoosePsGeometry(3, 0);
    page.titles = {.title = "T", .designer = "D", .date = "1/1/93", .deviceName = "VX5312"};
    // The job holds a pointer, so the image must live until the last print call.
    page.image = &image;
    page.region = FullScreenRegion(image);

    PostScriptPrinter printer(*files, *sys, "D.PN1", [](std::string_view) { return false; });
    // Starts as true, so that the check after Print proves that the call itself clears it.
    bool aborted = true;
    // An empty result means success; a failure comes back as the text of its message.
    EXPECT_FALSE(printer.Print(page, aborted));
    EXPECT_FALSE(aborted);
    // The DOS name in capitals has to find d.jed, which lies on disk in small letters.
    EXPECT_FALSE(printer.PrintListing("D.JED", page, aborted));
    // A listing that fails returns its message, and the output of the two jobs before it must
    // still be there when the file is read below.
    const std::optional<std::string> missing = printer.PrintListing("D.RED", page, aborted);
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, "File \"D.RED\" cannot be found in the current directory.");

    const std::string out = test::ReadFile(dir / "work" / "d.pn1");
    EXPECT_EQ(out.substr(0, 2), "%!");
    EXPECT_EQ(out.find("stale"), std::string::npos);
    EXPECT_NE(out.find("(L0 01*) show"), std::string::npos);
    // The end-of-text byte becomes an octal escape of three digits. PostScript reads no more than
    // three, so the zeros of the checksum stay text.
    EXPECT_NE(out.find("(\\0030000) show"), std::string::npos);

    const std::filesystem::path gs = "/usr/bin/gs";
    // The skip comes after the checks on the raw file, which therefore run on every machine.
    if (!std::filesystem::exists(gs)) GTEST_SKIP() << "no PostScript interpreter";
    const test::RunResult run =
        test::RunProgram(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-o", "-",
                              (dir / "work" / "d.pn1").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Title: T"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("L0 01*"), std::string::npos) << run.out;
}

TEST(PostScriptPrinter, MissingTemplateIsReported) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "work");
    auto files = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    ASSERT_TRUE(files);
    // The work directory stands in as the system directory and holds no templates. The job has no
    // image either, so Print must give up at the template, before it creates the print file.
    auto sys = files->DosPathOf(dir / "work", true);
    ASSERT_TRUE(sys);
    PostScriptPrinter printer(*files, *sys, "D.PN1", [](std::string_view) { return false; });
    PsJob job;
    job.kind = PageKind::kCell;
    bool aborted = false;
    const std::optional<std::string> message = printer.Print(job, aborted);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, "Missing printer driver file POSTP.DAT.");
    EXPECT_FALSE(std::filesystem::exists(dir / "work" / "d.pn1"));
}

}  // namespace
}  // namespace orvex::documenter
