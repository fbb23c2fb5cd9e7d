// The real TAKTO program on a real serial device: a pseudo-terminal whose other end plays the
// HVN-2. The bench menu downloads the firmware and reads the serial text through it.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "hardware/hvn2_chip.h"
#include "hardware/hvn2_programmer.h"
#include "support/support.h"

namespace orvex::takto::test {
namespace {

// The programmer at the master side of a pseudo-terminal, until stopped.
class PtyProgrammer {
  public:
    // If the terminal cannot be set up, the constructor returns with slave_ empty and no thread
    // running, which a caller can tell from Device().
    PtyProgrammer() : programmer_(hardware::MakeHvn2Chip("TERV26MX12L")) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        slave_ = ::ptsname(master_);
        // Keeps the slave side open between the program's runs, so the master never sees a hang-up.
        keep_ = ::open(slave_.c_str(), O_RDWR | O_NOCTTY);
        // Started last, when the descriptors and the members that Serve uses are in place.
        thread_ = std::thread([this] { Serve(); });
    }
    ~PtyProgrammer() {
        stop_ = true;
        // The thread must end before master_ is closed, as it polls and reads it. It may already
        // have been joined by Stop.
        if (thread_.joinable()) thread_.join();
        if (keep_ >= 0) ::close(keep_);
        if (master_ >= 0) ::close(master_);
    }

    const std::string& Device() const { return slave_; }
    // Stops the programmer for good before copying, so received_ needs no lock. Call it once the
    // program has run: nothing answers on the line afterwards.
    std::vector<std::uint8_t> Received() {
        Stop();
        return received_;
    }
    bool Firmware() {
        Stop();
        return programmer_.FirmwareLoaded();
    }

  private:
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void Serve() {
        std::uint8_t bytes[4096];
        while (!stop_) {
            pollfd ready{master_, POLLIN, 0};
            // The 50 ms limit lets the loop see stop_ on a silent line; without it the join could
            // wait forever.
            if (::poll(&ready, 1, 50) <= 0 || (ready.revents & POLLIN) == 0) continue;
            const ssize_t n = ::read(master_, bytes, sizeof bytes);
            for (ssize_t i = 0; i < n; ++i) {
                received_.push_back(bytes[i]);
                programmer_.Take(bytes[i]);
                while (programmer_.HasAnswer()) {
                    const std::uint8_t answer = programmer_.NextAnswer();
                    (void)!::write(master_, &answer, 1);
                }
            }
        }
    }

    hardware::Hvn2Programmer programmer_;
    int master_ = -1;
    int keep_ = -1;
    std::string slave_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<std::uint8_t> received_;
};

bool Contains(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t> part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

TEST(TaktoPty, TheBenchMenuTalksThroughASerialDevice) {
    PtyProgrammer hvn2;
    ASSERT_FALSE(hvn2.Device().empty());
    orvex::test::ScratchDir scratch;
    // An Intel HEX record of four data bytes, then the end record. The checksum brings the sum of
    // the bytes to zero: 04 + 01 + 02 + 03 + 04 = 0E, and 0E + F2 = 100 in hex, whose low byte is
    // 00.
    orvex::test::WriteFile(scratch.Path() / "hvn2xx.hex", ":0400000001020304F2\n:00000001FF\n");
    const auto run = orvex::test::RunProgram(
        orvex::test::BinDir() / "takto", {},
        {"ORVEX_COM2=" + hvn2.Device(), "ORVEX_SESSION", "XDG_STATE_HOME=" + scratch.Path().string()},
        scratch.Path(), "2\n9\n1\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("      2 = initialize hvn2 "), std::string::npos);
    EXPECT_NE(run.out.find(":0400000001020304F2"), std::string::npos) << "the download is echoed";
    const std::vector<std::uint8_t> received = hvn2.Received();
    // F2 closes the first record and the colon opens the next, so this shows CR LF between them on
    // the line, though the file has a bare line feed.
    EXPECT_TRUE(Contains(received, {'F', '2', 0x0D, 0x0A, ':'}));
    EXPECT_TRUE(Contains(received, {0xFF, 0xFF, 0xFF, 0x55, 0xAA, 0x1C}));
}

TEST(TaktoPty, ThePlaceholderFirmwareNeverGoesToARealPort) {
    PtyProgrammer hvn2;
    orvex::test::ScratchDir scratch;
    // The scratch directory holds no hvn2xx.hex this time. Item 2 reports that and the menu goes
    // on to item 1, quit, with exit code 0.
    const auto run = orvex::test::RunProgram(
        orvex::test::BinDir() / "takto", {},
        {"ORVEX_COM2=" + hvn2.Device(), "ORVEX_SESSION", "XDG_STATE_HOME=" + scratch.Path().string()},
        scratch.Path(), "2\n1\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("can't find hvn2xx.hex"), std::string::npos) << run.out;
    EXPECT_FALSE(hvn2.Firmware());
    EXPECT_FALSE(Contains(hvn2.Received(), {0x55, 0xAA, 0x1D}));
}

}  // namespace
}  // namespace orvex::takto::test
