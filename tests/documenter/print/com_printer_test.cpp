// The serial printer: XOFF pauses, send time-outs with "Printer not ready! Retry?", the end-of-job echo,
// and the port settings; against a pseudo-terminal printer and a line the test steers.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/serial/com_lines.h"
#include "common/serial/step_time.h"
#include "documenter/print/com_printer.h"

namespace orvex::documenter {
namespace {

using namespace std::chrono_literals;

// Prints pages and jobs over a serial line and checks the bytes sent, the notices shown and the
// questions asked. One test uses a pseudo-terminal with a thread acting as the printer; the others
// use SteeredLines, whose lines record what is sent and play back answers prepared in a Steering.
// A SerialPrinter ties together the lines, clock, screen, beep and retry question, so a test sets
// up its Steering and screen before printing and reads them afterwards.
const common::ComSettingsText kSettings{"COM1", "9600", "8", "1", "NONE"};

using test::StepTime;

class RecordingScreen final : public SerialPrinterScreen {
  public:
    void ShowPause(bool shown) override { events.push_back(shown ? "pause" : "resume"); }
    void ShowAwaitingEndOfJob(bool shown) override { events.push_back(shown ? "awaiting" : "done"); }
    // With breakAfter at -1 the test short-circuits and no break is ever reported. With 3, the
    // first three checks return false and the fourth returns true.
    bool BreakRequested() override { return breakAfter >= 0 && ++breakChecks > breakAfter; }
    std::vector<std::string> events;
    int breakAfter = -1, breakChecks = 0;
};

// A printer line the test steers: what it answers after so many bytes, and when clear-to-send drops.
struct Steering {
    std::string sent;
    // The key is the total number of bytes sent so far, not the count since the last answer.
    std::map<std::size_t, std::string> answers;  // after that many bytes sent, these arrive
    std::deque<std::uint8_t> incoming;
    std::size_t readyFor = SIZE_MAX;  // bytes until clear-to-send drops
    bool refuseSettings = false;
};

class SteeredLine final : public platform::SerialLine {
  public:
    // The line only refers to the Steering, which belongs to SteeredLines. What was sent therefore
    // outlives the line and can be compared after the port is closed, and a test can change the
    // conditions in the middle of a print.
    explicit SteeredLine(Steering& s) : s_(s) {}
    bool Configure(const platform::LineSettings&) override { return !s_.refuseSettings; }
    // With readyFor at 123 the line is ready while 0 to 122 bytes are out, so exactly 123 get
    // through. 0 means not ready from the start and SIZE_MAX sets no practical limit.
    bool ClearToSend() override { return s_.sent.size() < s_.readyFor; }
    bool Send(std::uint8_t byte) override {
        s_.sent.push_back(static_cast<char>(byte));
        // The lookup comes after the byte is stored, so answers[10] arrives once the tenth byte is
        // out.
        if (auto answer = s_.answers.find(s_.sent.size()); answer != s_.answers.end())
            s_.incoming.insert(s_.incoming.end(), answer->second.begin(), answer->second.end());
        return true;
    }
    // The waiting time is ignored: an empty queue returns at once.
    std::optional<std::uint8_t> Receive(std::chrono::milliseconds) override {
        if (s_.incoming.empty()) return std::nullopt;
        std::uint8_t byte = s_.incoming.front();
        s_.incoming.pop_front();
        return byte;
    }

  private:
    Steering& s_;
};

class SteeredLines final : public common::ComLines {
  public:
    bool Present(int port) const override { return port == 1; }
    std::unique_ptr<platform::SerialLine> Open(int, std::string&) override {
        ++opened;
        return std::make_unique<SteeredLine>(steering);
    }
    Steering steering;
    int opened = 0;
};

// The fixed seed gives the same bytes on every call, so a test may build the page again to
// compare. The bytes cover the whole range from 0 to 255, so a page is not limited to printable
// text.
std::string RandomPage(std::size_t size) {
    std::mt19937 random(11);
    std::string page;
    for (std::size_t i = 0; i < size; ++i)
        page.push_back(static_cast<char>(random() & 0xFF));
    return page;
}

TEST(ComPrinter, PtyPrinterPausesWithXoffAndGetsTheWholePage) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    // The other end of the pseudo-terminal can be opened only after both grantpt and unlockpt, so
    // they precede the print.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    common::EnvironmentComLines lines({std::string(::ptsname(master)), std::nullopt});

    const std::string page = RandomPage(6000);
    std::string got;
    // Both threads use this flag, hence the atomic. The plain string got belongs to the printer
    // thread until join.
    std::atomic<bool> done{false};
    std::thread printer([&] {
        bool paused = false, resumed = false;
        auto pausedAt = std::chrono::steady_clock::now();
        char buffer[1024];
        while (!done) {
            pollfd ready{master, POLLIN, 0};
            // The 5 ms limit lets the loop get round to the pause timing and to done even when no
            // bytes arrive.
            if (::poll(&ready, 1, 5) > 0) {
                ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
            }
            // XOFF goes out once, after at least 2000 of the 6000 bytes, so the pause falls in the
            // middle of the page.
            if (!paused && got.size() >= 2000) {
                const char xoff = static_cast<char>(kXoff);
                ASSERT_EQ(::write(master, &xoff, 1), 1);
                paused = true;
                pausedAt = std::chrono::steady_clock::now();
            }
            if (paused && !resumed && std::chrono::steady_clock::now() - pausedAt > 300ms) {
                // The x ahead of XON is noise: a byte other than XON must not end the pause or
                // disturb the page.
                const char noise_then_xon[2] = {'x', static_cast<char>(kXon)};
                ASSERT_EQ(::write(master, noise_then_xon, 2), 2);
                resumed = true;
            }
        }
    });

    StepTime time;
    RecordingScreen screen;
    int questions = 0;
    SerialPrinter serial{lines, time, screen, [] {}, [&](std::string_view) { return ++questions, false; }};
    EXPECT_EQ(PrintSerialPage(serial, kSettings, page), SerialPrintResult::kPrinted);
    // The last bytes may still be in the terminal's buffer when the print call returns; the
    // printer thread needs this time to read them before it is told to stop.
    std::this_thread::sleep_for(200ms);
    done = true;
    // The join must come before got is read, as the thread appends to it until then.
    printer.join();
    ::close(master);
    EXPECT_EQ(got, page);
    EXPECT_EQ(screen.events, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(questions, 0);
}

TEST(ComPrinter, EscInAPauseStopsTheRunWithoutAQuestion) {
    SteeredLines lines;
    lines.steering.answers[10] = std::string(1, static_cast<char>(kXoff));
    StepTime time;
    RecordingScreen screen;
    screen.breakAfter = 3;
    int questions = 0;
    SerialPrinter serial{lines, time, screen, [] {}, [&](std::string_view) { return ++questions, true; }};
    EXPECT_EQ(PrintSerialPage(serial, kSettings, RandomPage(100)), SerialPrintResult::kStopped);
    // XOFF arrives with the tenth byte and nothing may follow it. The resume event below shows
    // that the pause notice is taken down even when the run is stopped.
    EXPECT_EQ(lines.steering.sent, RandomPage(100).substr(0, 10));
    EXPECT_EQ(screen.events, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(questions, 0);
}

TEST(ComPrinter, TimeOutAsksAndYesResumesAtTheFirstUnsentByte) {
    const std::string page = RandomPage(500);
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        SteeredLines lines;
        lines.steering.readyFor = 123;
        StepTime time;
        RecordingScreen screen;
        std::vector<std::string> questions;
        SerialPrinter serial{lines, time, screen, [] {},
                             [&](std::string_view question) {
                                 questions.emplace_back(question);
                                 // Readiness returns whichever answer is given, so in the No case
                                 // it is the answer that stops the run and not the line.
                                 lines.steering.readyFor = SIZE_MAX;  // the printer is back
                                 return yes;
                             }};
        EXPECT_EQ(PrintSerialPage(serial, kSettings, page),
                  yes ? SerialPrintResult::kPrinted : SerialPrintResult::kStopped);
        EXPECT_EQ(questions, std::vector<std::string>{"Printer not ready! Retry?"});
        EXPECT_EQ(lines.steering.sent, yes ? page : page.substr(0, 123));
        // The question may come only after the full handshake time has passed on the test's clock.
        EXPECT_GE(time.now, common::kHandshakeTimeoutMs);
    }
}

TEST(ComPrinter, PostScriptJobWaitsForReadyAndForTheEndOfJobEcho) {
    const std::string job = "%!\r\nshowpage\r\n  \r\n\x04";
    SteeredLines lines;
    lines.steering.readyFor = 0;  // not ready at first
    // One byte is added because a carriage return is sent ahead of the job, so the echo comes only
    // after the very last byte. The junk before \x04 must be skipped while waiting.
    lines.steering.answers[job.size() + 1] = "junk\x04";
    StepTime time;
    RecordingScreen screen;
    int asked = 0, beeps = 0;
    SerialPrinter serial{lines, time, screen, [&] { ++beeps; },
                         [&](std::string_view question) {
                             EXPECT_EQ(question, "Printer not ready! Retry?");
                             // The first Yes changes nothing, so the printer is found not ready
                             // again; the second brings it back. That accounts for two questions
                             // and two beeps.
                             if (++asked == 2) lines.steering.readyFor = SIZE_MAX;
                             return true;
                         }};
    EXPECT_EQ(PrintSerialJob(serial, kSettings, job, true), SerialPrintResult::kPrinted);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(lines.steering.sent, "\r" + job);
    EXPECT_EQ(screen.events, (std::vector<std::string>{"awaiting", "done"}));
    // An empty queue shows that the wait read everything up to and including the \x04.
    EXPECT_TRUE(lines.steering.incoming.empty());

    // No to the ready question sends nothing; without the handshake nothing is awaited.
    SteeredLines refused;
    refused.steering.readyFor = 0;
    RecordingScreen quiet;
    SerialPrinter no{refused, time, quiet, [] {}, [](std::string_view) { return false; }};
    EXPECT_EQ(PrintSerialJob(no, kSettings, job, true), SerialPrintResult::kStopped);
    EXPECT_EQ(refused.steering.sent, "");
    // The line is ready now and the handshake is off, so the job prints without the awaiting
    // notice; no answer is prepared that could end such a wait.
    refused.steering.readyFor = SIZE_MAX;
    EXPECT_EQ(PrintSerialJob(no, kSettings, job, false), SerialPrintResult::kPrinted);
    EXPECT_TRUE(quiet.events.empty());
}

TEST(ComPrinter, PortSettingsThatDoNotOpen) {
    struct Case {
        common::ComSettingsText settings;
        bool opens;
    };
    // An absent COM2 falls back to COM1, but COM3 and LPT1 are refused. The baud text 96OO is
    // written with letters O, so it is not a number.
    const std::vector<Case> cases{
        {{"COM1", "9600", "8", "1", "EVEN"}, true},
        {{"COM2", "1200", "7", "2", "ODD"}, true},  // COM2 absent: COM1
        {{"COM3", "9600", "8", "1", "NONE"}, false},
        {{"LPT1", "9600", "8", "1", "NONE"}, false},
        {{"COM1", "96OO", "8", "1", "NONE"}, false},
        {{"COM1", "9600", "", "1", "NONE"}, false},
        {{"COM1", "9600", "8", "x", "NONE"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.port + " " + c.settings.baud);
        SteeredLines lines;
        StepTime time;
        common::SerialPort port(lines, time);
        EXPECT_EQ(OpenPrinterPort(port, c.settings, time), c.opens);
        // Bad settings must be rejected before any line is opened, hence a count of 0.
        EXPECT_EQ(lines.opened, c.opens ? 1 : 0);
    }
    SteeredLines refusing;
    refusing.steering.refuseSettings = true;
    StepTime time;
    RecordingScreen screen;
    SerialPrinter serial{refusing, time, screen, [] {}, [](std::string_view) { return true; }};
    EXPECT_EQ(PrintSerialPage(serial, kSettings, "x"), SerialPrintResult::kPortFailed);
    // A line that refuses its settings is reported as failed only after 2000 ms have passed on the
    // clock.
    EXPECT_EQ(time.now, 2000);

    common::CommonBlock block;
    const std::array<std::string, 5> texts{"COM2", "2400", "7", "2", "ODD"};
    // The block's fields count from 1 and the array from 0. Five different texts would reveal two
    // fields read in the wrong order.
    for (int i = 1; i <= 5; ++i)
        block.Set(common::field::kPrinterPort[i], texts[static_cast<std::size_t>(i - 1)]);
    const common::ComSettingsText read = PrinterComSettings(block);
    const std::array<std::string, 5> got{read.port, read.baud, read.dataSize, read.stopBits, read.parity};
    EXPECT_EQ(got, texts);
}

}  // namespace
}  // namespace orvex::documenter
