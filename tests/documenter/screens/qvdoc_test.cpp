// The qvdoc program driven by scripts as a person drives it: the example script takes a template design
// through Compile, Simulate and Document and prints every page as PostScript, which an interpreter
// renders page by page inside the paper; leaving with a changed selection asks to save it, a save that
// fails keeps the selection and the program; a bad settings file stops a stand-alone start; a serial
// printer on a pseudo-terminal pauses and gets what the print file gets.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <sstream>
#include <thread>

#include "support/support.h"

namespace orvex::documenter {
namespace {

namespace fs = std::filesystem;
using orvex::test::ReadFile;
using orvex::test::WriteFile;

const fs::path kGhostscript = "/usr/bin/gs";

// The first stand-alone start: the VGA mode list (640 x 350) and the colour question.
constexpr const char* kFirstRun = R"(
expect "Enter Selection >"
key 1
expect "Do you want color? [Y] >"
key Enter
expect "Print Mode:"
)";

// Leaves without saving the selection.
const std::string kLeave = R"(
key Esc
expect "Save File?"
key N
)";

// Prints the pages chosen to the print file as well, then leaves without saving the selection.
const std::string kPrintToFileAndLeave = R"(
click "Options"
click "Print to file = OFF"
key Esc
click "Print" 3
expect "Print Mode:"
)" + kLeave;

class QvdocScript : public ::testing::Test {
  protected:
    fs::path Work() const { return run_.Work(); }
    fs::path Dir() const { return run_.Dir().Path(); }

    // A working directory holding only the system's design template `templ` as ANEW5312.DSN.
    void FreshWork(const char* templ = "ANEW5312.DSN") const {
        run_.ClearWork();
        fs::copy_file(test::SourceDir() / "system" / templ, Work() / "ANEW5312.DSN");
    }
    // A run of QVDOC under `script`. By default its first printer port writes lpt1.prn in the working
    // directory.
    test::RunResult RunQvdoc(const std::string& script,
                             const std::vector<std::string>& environment = {"ORVEX_LPT1"}) const {
        return run_.Run(test::BinDir() / "qvdoc", script, {}, environment);
    }
    // The first start, the pages that `choice` selects printed to the print file, and what the file holds.
    void PrintToFile(std::string& printed, const std::string& choice) const {
        const auto result = RunQvdoc(kFirstRun + choice + kPrintToFileAndLeave);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        printed = ReadFile(Work() / "anew5312.pn1");
    }
    // The first start, `setup` and a print on the printer on COM1 at `device` through `during`; then the same
    // pages printed to the print file as well, and what that file holds.
    void PrintOnCom1(const std::string& device, const std::string& busyAt, const std::string& setup,
                     const std::string& during, std::string& file) const {
        const auto result =
            RunOnCom1(kFirstRun + setup + "click \"Print\" 3\n" + during +
                          "expect \"Print Mode:\"\nreject \"Retry?\"\n" + kPrintToFileAndLeave,
                      device, busyAt);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        file = ReadFile(Work() / "anew5312.pn1");
    }
    // A run with a printer on COM1 at `device`; with `busyAt`, the probe whose printer gets busy there.
    test::RunResult RunOnCom1(const std::string& script, const std::string& device,
                              const std::string& busyAt = "") const {
        if (busyAt.empty()) return RunQvdoc(script, {"ORVEX_COM1=" + device});
        return run_.Run(test::BinDir() / "documenter_busy_printer_probe", script, {busyAt},
                        {"ORVEX_COM1=" + device});
    }

    test::ScriptedRun run_;
};

// The pages of a PostScript file as the interpreter's bounding boxes, one a page.
std::vector<std::array<int, 4>> PageBoxes(const fs::path& file) {
    const test::RunResult run = test::RunProgram(
        kGhostscript, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::array<int, 4>> boxes;
    const std::regex line(R"(%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+))");
    const std::string text = run.out + run.err;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
        boxes.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
    return boxes;
}

// Bands of wave rows: a new one starts after each 21 rows while rows remain beyond it.
int WaveBands(int waveLast) {
    int bands = 1;
    for (int r = 0; r + 21 < waveLast; r += 21)
        ++bands;
    return bands;
}

TEST_F(QvdocScript, ExampleScriptPrintsEveryPageOfATemplateDesign) {
    struct Case {
        const char* templ;
        int cellPages;  // cell pages and input-cell thumbnail screens
    };
    for (const Case& c : {Case{"ANEW5312.DSN", 20}, Case{"ANEW5420.DSN", 24 + 2}}) {
        SCOPED_TRACE(c.templ);
        run_.ClearWork();
        fs::copy_file(test::SourceDir() / "system" / c.templ, Work() / "D.DSN");
        const auto result = run_.RunFile(test::BinDir() / "orvex",
                                         test::SourceDir() / "examples" / "scripts" / "document.txt",
                                         {"D.DSN"}, {"ORVEX_LPT1"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string printed = ReadFile(Work() / "d.pn1");
        ASSERT_EQ(printed.substr(0, 2), "%!");
        // The vector file that Simulate saved gives the waveform pages: one vector page per band.
        std::istringstream cfg(ReadFile(Work() / "d.cfg"));
        std::string device, count, waveLast;
        std::getline(cfg, device);
        std::getline(cfg, count);
        std::getline(cfg, waveLast);
        ASSERT_LE(std::stoi(count), 33);
        const int framed = 3 + c.cellPages + WaveBands(std::stoi(waveLast));
        if (!fs::exists(kGhostscript)) GTEST_SKIP() << "no PostScript interpreter";
        const auto boxes = PageBoxes(Work() / "d.pn1");
        // Each screen page is framed by its border; the three listings follow on pages of their own.
        int borders = 0;
        for (const auto& box : boxes) {
            EXPECT_GE(box[0], 0);
            EXPECT_GE(box[1], 0);
            EXPECT_LE(box[2], 612);
            EXPECT_LE(box[3], 792);
            if (box[0] < 35 && box[3] > 750) ++borders;
        }
        EXPECT_EQ(borders, framed);
        EXPECT_GE(static_cast<int>(boxes.size()), framed + 3);
    }
}

TEST_F(QvdocScript, LeavingWithAChangedSelectionAsksAndAFailedSaveKeepsIt) {
    FreshWork();
    // A read-only selection file cannot be replaced.
    WriteFile(Work() / "ANEW5312.PRT", "1\r\n");
    fs::permissions(Work() / "ANEW5312.PRT", fs::perms::owner_read);
    auto result = RunQvdoc(std::string(kFirstRun) + R"(
click "Single"
key Esc
expect "Save File?"
key Y
expect "Error! Could not open file ANEW5312.PRT"
key Enter
expect "Print Mode:"
)" + kLeave);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    fs::permissions(Work() / "ANEW5312.PRT", fs::perms::owner_all);
    EXPECT_EQ(ReadFile(Work() / "ANEW5312.PRT"), "1\r\n");
}

TEST_F(QvdocScript, QuitAsksUnlessNothingChangedAndSaveWritesTheSelection) {
    FreshWork();
    auto result = RunQvdoc(std::string(kFirstRun) + R"(
key Esc
expect "Quit to DOS?"
key N
expect "Print Mode:"
click "Single"
key Esc
expect "Save File?"
key Y
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string prt = ReadFile(Work() / "anew5312.prt");
    EXPECT_EQ(prt.substr(0, 3), "0\r\n");  // Single mode
    // The settings of the stand-alone run are kept for the next one, which asks nothing.
    EXPECT_TRUE(fs::exists(Work() / "qvdoc.sav"));
    result = RunQvdoc(R"(
expect "Print Mode:"
key Esc
expect "Quit to DOS?"
key Y
)");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(QvdocScript, BadSettingsFileStopsTheStart) {
    WriteFile(Work() / "QVDOC.SAV",
              "\x10\r\n15\r\nC:\\\r\n0\r\nEpson\r\n1\r\nLPT1\r\n-\r\n-\r\n-\r\n-\r\n0\r\n0\r\nX\r\n");
    const auto result = RunQvdoc("");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Error reading the QVDOC.SAV file. Please re-initialize software."),
              std::string::npos)
        << result.err;
}

// After a print run the mouse works as before.
TEST_F(QvdocScript, ReleasedTextStillPrintsAndQuits) {
    FreshWork("ANEW5420.DSN");
    auto result = RunQvdoc(std::string(kFirstRun) + R"(
key Alt-=
click "Options"
click "Print to file = OFF"
key Esc
click "Print" 3
expect "Print Mode:"
move "File"
click "Sys Info.."
expect "System Information"
key Enter
click "Single"
)" + kLeave);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::exists(Work() / "anew5312.pn1"));
}

// A cell clicked on the pin block is the one cell page that the selected-cells choice prints, with
// the equation of that cell.
TEST_F(QvdocScript, TheClickedCellIsTheCellPagePrinted) {
    FreshWork();
    // On 640 x 350 the box of cell 1 (pin 2) spans cx - 90 .. cx - 65 and cy - 105 .. cy - 80, with
    // cx = 320 and cy = 187; the selected-cells box with equations is at (cB + 80, y7).
    std::string printed;
    ASSERT_NO_FATAL_FAILURE(PrintToFile(printed, R"(
click "Select" 2
expect "Select the LCC/IOC cells for printing."
click 242 94
key Esc
click "Single"
click 394 167
)"));
    EXPECT_NE(printed.find("LCC & IOC Screen  Page: 1 "), std::string::npos);
    EXPECT_EQ(printed.find("Page: 2 "), std::string::npos);
    EXPECT_NE(printed.find("O2.COM = SEL;"), std::string::npos);
}

// All cells of a VX5420 design: the two screens of input-cell pictures are pages 1 and 2, without
// equations, and the 24 cells pages 3 to 26, each followed by its equations.
TEST_F(QvdocScript, InputCellPicturesComeBeforeTheCellPages) {
    FreshWork("ANEW5420.DSN");
    std::string printed;
    ASSERT_NO_FATAL_FAILURE(PrintToFile(printed, R"(
expect "VX5420"
click "Single"
click 394 135
)"));
    auto page = [&](int n) { return printed.find("LCC & IOC Screen  Page: " + std::to_string(n) + " "); };
    for (int n = 1; n <= 26; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(page(n), std::string::npos);
        const std::size_t end = n < 26 ? page(n + 1) : printed.size();
        ASSERT_GT(end, page(n));
        const bool equations = printed.substr(page(n), end - page(n)).find("Sum A:") != std::string::npos;
        EXPECT_EQ(equations, n > 2);
    }
    EXPECT_EQ(page(27), std::string::npos);
}

// A printer that is off line asks whether to retry; No stops the run and the screen comes back. A
// printer that works receives the same page as the print file.
TEST_F(QvdocScript, AnOffLinePrinterAsksAndNoStopsTheRun) {
    FreshWork();
    const std::string pinBlockOnly = R"(
click "Single"
click 254 100
click "Print" 3
)";
    auto result = RunQvdoc(std::string(kFirstRun) + pinBlockOnly + R"(
expect "Printer Off Line! Retry?"
key N
expect "Print Mode:"
)" + kLeave,
                           {"ORVEX_LPT1=" + (Dir() / "no such directory" / "printer").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;

    // The settings of the first run are kept: the second asks nothing.
    result = RunQvdoc("expect \"Print Mode:\"\n" + pinBlockOnly + R"(
expect "Print Mode:"
)" + kPrintToFileAndLeave,
                      {"ORVEX_LPT1=" + (Dir() / "printer").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string port = ReadFile(Dir() / "printer");
    EXPECT_NE(port.find("Pin Block Screen  Page: 1 "), std::string::npos);
    EXPECT_EQ(port, ReadFile(Work() / "anew5312.pn1"));
}

// The default design need not be in the working directory: the system's template is read, counts as
// there and is listed.
TEST_F(QvdocScript, TheTemplateOfTheSystemIsTheDefaultDesign) {
    std::string printed;
    ASSERT_NO_FATAL_FAILURE(PrintToFile(printed, R"(
expect "VX5312"
click "Single"
click 374 210
)"));
    EXPECT_NE(printed.find("TITLE 'New design'"), std::string::npos);
    EXPECT_NE(printed.find("ANEW5312.DSN"), std::string::npos);
}

// A vector file as the Simulate operation writes it: rows named ROWA, ROWB, ... on pins P1.., every
// state 1, no marks; `device` on line 1.
std::string CfgFile(const std::string& device, int vectors, int waveLast) {
    std::string text = device + "\r\n" + std::to_string(vectors) + "\r\n" + std::to_string(waveLast) + "\r\n";
    for (int r = 0; r < 100; ++r) {
        const std::string name = r <= waveLast ? "ROW" + std::string(1, static_cast<char>('A' + r % 26)) +
                                                     (r >= 26 ? std::to_string(r / 26) : "")
                                               : "";
        text += name + "\r\n" + (r <= waveLast ? "P" + std::to_string(r + 1) : "") + "\r\n";
    }
    for (int v = 1; v <= vectors; ++v)
        text += std::string(100, '1') + std::string(100, '\0') + std::to_string(v) + "\r\n";
    return text;
}

// The page marked on the Waveform Select screen is the page printed: pages run vector page by vector
// page within a band of rows, band after band, and an exact multiple of 33 vectors has no empty page.
TEST_F(QvdocScript, TheMarkedWaveformPageIsThePagePrinted) {
    struct Case {
        int vectors;
        const char* shownOnPage2;  // the first vector number, or a row name of the second band
    };
    for (const Case& c : {Case{40, "34"}, Case{33, "ROWV"}, Case{66, "34"}}) {
        SCOPED_TRACE(c.vectors);
        FreshWork();
        WriteFile(Work() / "ANEW5312.CFG", CfgFile("TERV14MX6", c.vectors, 30));
        std::string printed;
        ASSERT_NO_FATAL_FAILURE(PrintToFile(printed, R"(
reject "TERV14MX6"
click "Single"
click 254 151
click "Select"
expect "Page   1"
key Right
expect "Page   2"
expect ")" + std::string(c.shownOnPage2) + R"("
key Space
key Esc
)"));
        EXPECT_NE(printed.find("Device: VX5312    Waveform Screen  Page: 2 "), std::string::npos);
        EXPECT_EQ(printed.find("Page: 1 "), std::string::npos);
        EXPECT_EQ(printed.find("Page: 3 "), std::string::npos);
    }
}

// A printer on the far end of a pseudo-terminal: it reads all it is sent and, after `pauseAt` bytes,
// sends XOFF and, when it `resumes`, a noise byte and XON in the same breath, so that the pause ends
// before the program looks for a key. With `echo` it answers the end of a job, ^D, with ^D.
class PtyPrinter {
  public:
    PtyPrinter(std::size_t pauseAt, bool resumes, bool echo = false)
        : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        device_ = ::ptsname(master_);
        reader_ = std::thread([this, pauseAt, resumes, echo] { Read(pauseAt, resumes, echo); });
    }
    ~PtyPrinter() {
        done_ = true;
        if (reader_.joinable()) reader_.join();
        if (master_ >= 0) ::close(master_);
    }
    const std::string& Device() const { return device_; }
    // What arrived; call once the program has ended.
    std::string Received() {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        done_ = true;
        if (reader_.joinable()) reader_.join();
        return got_;
    }

  private:
    void Read(std::size_t pauseAt, bool resumes, bool echo) {
        bool paused = false;
        char buffer[4096];
        while (!done_) {
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, 5) > 0) {
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0) got_.append(buffer, static_cast<std::size_t>(n));
                if (n > 0 && echo &&
                    std::string_view(buffer, static_cast<std::size_t>(n)).find('\x04') !=
                        std::string_view::npos &&
                    ::write(master_, "\x04", 1) != 1)
                    return;
            }
            if (!paused && got_.size() >= pauseAt) {
                paused = true;
                const std::string answer = resumes ? "\x13x\x11" : "\x13";
                if (::write(master_, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size()))
                    return;
            }
        }
    }

    int master_;
    std::string device_;
    std::thread reader_;
    std::atomic<bool> done_{false};
    std::string got_;
};

// HPLaser Ser on COM1, and the pin block chosen alone.
constexpr const char* kSerialPinBlock = R"(
click "Epson, "
click "Type" 2
click "HPLaser Ser"
key Esc
key Esc
expect "HPLaser Ser, "
click "Single"
click 254 100
)";

// The serial printer gets the page byte for byte as the print file gets it: through an XOFF pause,
// and through a time-out of a busy printer that the user answers with Yes.
TEST_F(QvdocScript, ASerialPrinterGetsWhatThePrintFileGets) {
    struct Case {
        const char* name;
        std::size_t pauseAt;  // the printer sends XOFF, then XON
        const char* busyAt;   // the printer gets busy for one time-out; empty: never
        const char* during;
    };
    const std::vector<Case> cases{
        {"an XOFF pause", 3000, "", ""},
        {"a busy printer", std::string::npos, "20000", "expect \"Printer not ready! Retry?\"\nkey Y\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWork();
        PtyPrinter printer(c.pauseAt, true);
        ASSERT_FALSE(printer.Device().empty());
        std::string file;
        ASSERT_NO_FATAL_FAILURE(PrintOnCom1(printer.Device(), c.busyAt, kSerialPinBlock, c.during, file));
        EXPECT_NE(file.find("Pin Block Screen  Page: 1 "), std::string::npos);
        EXPECT_GT(file.size(), 30000U);
        const std::string port = printer.Received();
        EXPECT_EQ(port.size(), file.size());
        EXPECT_TRUE(port == file);
    }
}

std::string WithoutLineEnds(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 2);
    return text;
}

// PostScript on COM1, and the pin block chosen alone.
constexpr const char* kSerialPostScript = R"(
click "Epson, "
click "Type" 2
click "PostScript"
key Esc
key Esc
expect "PostScript, "
click "Single"
click 254 100
)";

// Esc while the printer holds its pause stops the run: the port has only a beginning of the page and
// neither the end of the LaserJet batch nor the end of the PostScript job follows.
TEST_F(QvdocScript, EscInAPrinterPauseStopsTheRun) {
    struct Case {
        const char* printer;
        std::string end;  // what only a finished run sends
    };
    const std::vector<Case> cases{{kSerialPinBlock,
                                   "\x1b"
                                   "E\r\n"},
                                  {kSerialPostScript, "\x04"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        FreshWork();
        PtyPrinter printer(3000, false);
        ASSERT_FALSE(printer.Device().empty());
        auto result = RunOnCom1(std::string(kFirstRun) + c.printer + R"(
click "Print" 3
expect "Printer issued a PAUSE ... please wait"
key Esc
expect "Print Mode:"
reject "Printer issued a PAUSE"
)" + kLeave,
                                printer.Device());
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string port = printer.Received();
        EXPECT_GE(port.size(), 3000U);
        EXPECT_LT(port.size(), 30000U);
        EXPECT_EQ(port.find(c.end, 10), std::string::npos);
    }
}

// A PostScript printer on COM1 gets the job that the print file gets, through an XOFF pause, through
// a time-out that the user answers with Yes (the job goes on at the first byte that was not sent),
// and with the ready handshake, which waits for the printer to echo the job's end or for Esc. On the port the
// job starts with the CR that finds the printer ready; the print file ends with the line that follows each of
// its jobs.
TEST_F(QvdocScript, APostScriptPrinterOnComGetsWhatThePrintFileGets) {
    struct Case {
        const char* name;
        std::size_t pauseAt;  // the printer sends XOFF, then XON
        const char* busyAt;   // the printer gets busy for one time-out; empty: never
        const char* during;   // what the run shows, and the answer
        bool handshake = false;
        bool echo = false;
    };
    const std::vector<Case> cases{
        {"an XOFF pause", 3000, "", "reject \"Retry?\"\n"},
        {"a busy printer", std::string::npos, "20000", "expect \"Printer not ready! Retry?\"\nkey Y\n"},
        {"the end of the job echoed", std::string::npos, "", "", true, true},
        {"no echo", std::string::npos, "", "expect \"Printing in progress ...\"\nkey Esc\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWork();
        PtyPrinter printer(c.pauseAt, true, c.echo);
        ASSERT_FALSE(printer.Device().empty());
        const std::string handshake =
            c.handshake ? "click \"Options\"\nclick \"COM Rdy Handshake = OFF\"\nkey Esc\n" : "";
        std::string file;
        ASSERT_NO_FATAL_FAILURE(PrintOnCom1(printer.Device(), c.busyAt, kSerialPostScript + handshake,
                                            std::string(c.during) + "reject \"Printing in progress\"\n",
                                            file));
        ASSERT_EQ(file.substr(0, 2), "%!");
        const std::string port = printer.Received();
        ASSERT_EQ(port.substr(0, 3), "\r%!");
        ASSERT_EQ(file.substr(file.size() - 3), " \r\n");
        // The file breaks the image data after each of the 640 columns; the port sends it as one.
        EXPECT_EQ(port.size(), 1 + file.size() - 3 - 2 * 640);
        EXPECT_TRUE(WithoutLineEnds(port) == WithoutLineEnds("\r" + file.substr(0, file.size() - 3)));
    }
}

// A port that does not open is reported for the page and for the end of the batch, each opening the
// port anew; the program stays.
TEST_F(QvdocScript, ASerialPortThatDoesNotOpenIsReported) {
    FreshWork();
    auto result = RunQvdoc(std::string(kFirstRun) + kSerialPinBlock + R"(
click "Print" 3
expect "Could not initialize COM port..."
key Space
expect "Could not initialize COM port..."
key Space
expect "Print Mode:"
reject "Could not initialize"
)" + kLeave,
                           {"ORVEX_COM1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(fs::exists(Work() / "anew5312.pn1"));
}

}  // namespace
}  // namespace orvex::documenter
