// QVPGM's PC COM buttons run whole under a script, with a peer on a pseudo-terminal as COM1.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "support/support.h"

namespace orvex::programmer {
namespace {

struct Reply {
    std::string bytes;
    std::chrono::milliseconds delay{0};
};

// The programmer at the other end: collects what arrives and answers as `answer` says.
class Peer {
  public:
    using Answer = std::function<Reply(const std::string& received)>;
    // device_ stays empty if the pseudo-terminal can't be set up, which the test checks before it
    // goes on. The thread starts last, since Serve uses fd_ from its first pass.
    explicit Peer(Answer answer) : answer_(std::move(answer)) {
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0) device_ = ::ptsname(fd_);
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread has to end before the descriptor is closed, or it could poll a closed or reused
    // one. An idle Serve sees stop_ after a poll of at most about 5 ms.
    ~Peer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    const std::string& Device() const { return device_; }
    std::string Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

  private:
    void Serve() {
        char buffer[4096];
        while (!stop_) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 5) <= 0) continue;
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            // On Linux a read from the master fails once the other end has been closed; that
            // counts as nothing received, so the peer keeps serving if the port is opened again.
            if (n <= 0) continue;
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                received_.append(buffer, static_cast<std::size_t>(n));
                // The answer sees the whole text so far, so a trailer split over two reads is
                // still recognised. It runs with the mutex held and must not call Received(),
                // which would deadlock.
                reply = answer_(received_);
            }
            std::this_thread::sleep_for(reply.delay);
            // The descriptor is non-blocking: a write may take part of the bytes or fail on a full
            // buffer, and what is left is tried again.
            for (std::string_view rest = reply.bytes; !rest.empty();) {
                ssize_t w = ::write(fd_, rest.data(), rest.size());
                if (w > 0) rest.remove_prefix(static_cast<std::size_t>(w));
            }
        }
    }

    Answer answer_;
    int fd_ = -1;
    std::string device_;
    std::mutex mutex_;
    std::string received_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The first-run answers (VGA mode 1, colour, no 3-button mouse, no card), then `steps`.
test::RunResult RunQvpgm(const test::ScratchDir& dir, const std::string& steps, const std::string& com1) {
    test::WriteFile(dir / "script.txt", "key 1\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n" + steps);
    // The paths handed over all lie in dir, so a test can read there what its run saved. An empty
    // com1 passes the bare name ORVEX_COM1.
    return test::RunProgram(
        test::BinDir() / "qvpgm", {},
        {"KRBORVEX=" + dir.Path().string(), "ORVEX_SCRIPT=" + (dir / "script.txt").string(),
         com1.empty() ? "ORVEX_COM1" : "ORVEX_COM1=" + com1, "ORVEX_SOCKET", "ORVEX_HVN1",
         "XDG_STATE_HOME=" + (dir / "state").string()},
        dir.Path());
}

TEST(QvpgmComRun, TransmitReceiveAndTerminalAgainstAPeer) {
    // A text for Receive: fuses 0, 2 .. 14 set, so the checksum is 0055h + 0055h.
    const std::string jedec = std::string("\0\x02", 2) +
                              "HVN-1 JEDEC File *\rQP24*\rQF16*\rL0000\r1\r010101010101010*\r"
                              "V0001  0011HHLLXXXXXXXXXXXXXXXX*\rC00AA*\r\x03"
                              "0000";
    // Declared before peer, as is jedec, because the peer's thread uses both by reference until
    // ~Peer joins it.
    bool answered = false;
    // It answers a transmission with a text of its own, once Receive had time to start.
    Peer peer([&](const std::string& received) -> Reply {
        // The literal is in two parts because \x030000 would be read as one long hex escape.
        if (received.ends_with("\x03"
                               "0000") &&
            !answered) {
            answered = true;
            return {jedec, std::chrono::milliseconds(700)};
        }
        // The length is given because a plain C string would end at the NUL: 5 + 2 + 1 + 2 + 1 =
        // 11 bytes.
        if (received.ends_with("?")) return {std::string("READY\r\n\0OK\r", 11)};
        if (received.ends_with("!")) return {"\fCLEARED\r"};
        return {};
    });
    ASSERT_FALSE(peer.Device().empty());
    test::ScratchDir dir;
    auto result =
        RunQvpgm(dir,
                 "expect \"Programmer Type: PC Com\"\n"
                 "key T\nexpect \"Data Transmission Completed!\"\n"
                 "key R\nexpect \"Data Reception Completed!\"\nexpect \"Checksum = 00AA\"\n"
                 "expect \"COM.JED\"\nexpect \"[00AA]\"\n"
                 "key V\nexpect \"Terminal Emulation\"\ntype \"?\"\nexpect \"READY\"\nexpect \"OK\"\n"
                 "type \"!\"\nexpect \"CLEARED\"\nreject \"READY\"\n"
                 "key Esc\nexpect \"Programmer Type: PC Com\"\n"
                 "key Esc\nexpect \"Save File?\"\nkey N\n",
                 peer.Device());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string received = peer.Received();
    // The memory of a fresh VX5312: its 14088 fuses at 0, no vectors.
    std::string fuses = "0\r";
    // Fuse 0 stands alone, 352 lines of 40 make 14080, and the last line of 7 completes 1 + 14080
    // + 7 = 14088.
    for (int line = 0; line < 352; ++line)
        fuses += std::string(40, '0') + "\r";
    const std::string wire = "\x02HVN-1 JEDEC File *\rQP24*\rQF14088*\rL0000\r" + fuses +
                             "0000000*\rC0000*\r\x03"
                             "0000";
    EXPECT_EQ(received.substr(0, wire.size()), wire);
    // After the transmission nothing but the two characters typed in the terminal may arrive. The
    // min keeps substr from throwing when less than the wire text came.
    EXPECT_EQ(received.substr(std::min(wire.size(), received.size())), "?!");
}

TEST(QvpgmComRun, ReceiveWithNothingConnectedChangesNothing) {
    test::ScratchDir dir;
    // ANEW5312.JED still showing, instead of the COM.JED of a finished reception, tells that the
    // failed R left the file name alone.
    auto result = RunQvpgm(dir,
                           "key R\nexpect \"***** ERROR! Unable to open COM port *****\"\n"
                           "expect \"press any key to continue ...\"\nkey Enter\n"
                           "expect \"ANEW5312.JED\"\nkey Esc\nexpect \"Quit to DOS?\"\nkey Y\n",
                           "");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(QvpgmComRun, SettingsChangeTheCommonBlocksComTextsAndAreKept) {
    test::ScratchDir dir;
    auto result = RunQvpgm(dir,
                           "key S\nexpect \"Settings Type\"\n"
                           "click \"Com port\"\nexpect \"COM2\"\n"
                           "click \"Baud rate\"\nexpect \"Baud Rate\"\nclick \"9600\"\nkey Esc\n"
                           "expect \"Baud rate : 9600\"\n"
                           "click \"Date size\"\nexpect \"Date size : 7\"\n"
                           "click \"Stop bits\"\nexpect \"Stop bits : 2\"\n"
                           "click \"Parity\"\nclick \"Parity\"\nexpect \"Parity    : EVEN\"\n"
                           "key F1\nexpect \"Toggles the Parity type selections.\"\nkey Enter\n"
                           "key Esc\nreject \"Settings Type\"\n"
                           "key Esc\nexpect \"Quit to DOS?\"\nkey Y\n",
                           "");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The screen alone would not show that the settings outlast the run, so they are looked for in
    // the file it left behind.
    const std::string saved = test::ReadFile(dir / "qvpgm.sav");
    for (const char* text : {"COM2", "9600", "EVEN"})
        EXPECT_NE(saved.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace orvex::programmer
