// The printer byte sinks: the print file starts with the run's first output, a printer that fails and is
// retried receives exactly the bytes the print file gets, and No stops the run.
#include "documenter/print/channel.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>

#include <vector>

#include "support/support.h"

namespace orvex::documenter {
namespace {

// A printer that runs out of paper after `capacity` bytes until it is refilled.
class PaperOutPrinter : public PrintChannel {
  public:
    explicit PaperOutPrinter(std::size_t capacity) : capacity_(capacity) {}
    WriteOutcome Write(std::string_view bytes) override {
        const std::size_t room = capacity_ - std::min(capacity_, received.size());
        const std::size_t n = std::min(room, bytes.size());
        received.append(bytes.substr(0, n));
        if (n < bytes.size()) return {.written = n, .fault = ChannelFault::kPaperOut};
        return {.written = n, .fault = ChannelFault::kNone};
    }
    void Refill() { capacity_ += 1000; }
    std::string received;

  private:
    std::size_t capacity_;
};

TEST(PrintChannel, PrintFileIsReplacedByTheFirstOutputOnly) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "work");
    test::WriteFile(dir / "work" / "d.pn1", "old pages");
    auto files = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    ASSERT_TRUE(files);
    FileChannel file(*files, "D.PN1");
    const auto never = [](std::string_view) { return false; };
    ASSERT_TRUE(SendWithRetry(file, "%!PS page 1\r\n", never));
    ASSERT_TRUE(SendWithRetry(file, "page 2\r\n", never));
    EXPECT_EQ(test::ReadFile(dir / "work" / "d.pn1"), "%!PS page 1\r\npage 2\r\n");
}

TEST(PrintChannel, RetryResumesAtTheFirstUnsentByte) {
    std::string page;
    for (int i = 0; i < 2500; ++i)
        page += static_cast<char>(i % 251);
    PaperOutPrinter printer(700);
    std::vector<std::string> questions;
    const bool done = SendWithRetry(printer, page, [&](std::string_view question) {
        questions.emplace_back(question);
        printer.Refill();
        return true;
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(printer.received, page);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Printer Paper Out! Retry?");

    PaperOutPrinter stuck(10);
    EXPECT_FALSE(SendWithRetry(stuck, page, [](std::string_view) { return false; }));
    EXPECT_EQ(stuck.received, page.substr(0, 10));
}

TEST(PrintChannel, ParallelPortOffLineThenRetry) {
    test::ScratchDir dir;
    const std::filesystem::path target = dir / "missing" / "lpt1.prn";
    platform::PrinterPort port(target);
    PortChannel channel(port);
    int asked = 0;
    const bool done = SendWithRetry(channel, "\x1B*b80W page", [&](std::string_view question) {
        EXPECT_EQ(question, "Printer Off Line! Retry?");
        ++asked;
        std::filesystem::create_directories(dir / "missing");
        return true;
    });
    port.Close();
    EXPECT_TRUE(done);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(test::ReadFile(target), "\x1B*b80W page");
}

// A parallel printer that runs out of paper in the middle of a page (its device refuses a write as a
// full one does; here the limit on the size of a file the test may write): "Printer Paper Out!
// Retry?", and once it is refilled the page goes on at the byte that was refused, so the printer
// has the page exactly once.
TEST(PrintChannel, ParallelPortPaperOutInTheMiddleThenRetry) {
    test::ScratchDir dir;
    const std::filesystem::path target = dir / "lpt1.prn";
    std::string page;
    for (int row = 0; row < 200; ++row)
        page += "\x1B*b80W" + std::string(80, static_cast<char>('A' + row % 26));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit paper = saved;
    paper.rlim_cur = 5000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &paper), 0);
    platform::PrinterPort port(target);
    PortChannel channel(port);
    std::vector<std::string> asked;
    const bool done = SendWithRetry(channel, page, [&](std::string_view question) {
        asked.emplace_back(question);
        EXPECT_EQ(std::filesystem::file_size(target), 5000U);
        (void)::setrlimit(RLIMIT_FSIZE, &saved);
        return true;
    });
    port.Close();
    (void)::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(done);
    EXPECT_EQ(asked, std::vector<std::string>{"Printer Paper Out! Retry?"});
    EXPECT_TRUE(test::ReadFile(target) == page);
}

}  // namespace
}  // namespace orvex::documenter
