// The far end of a serial line for tests: the master side of a pseudo-terminal, whose slave device a
// driver under test opens as its COM port.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orvex::test {

class PtyPeer {
  public:
    PtyPeer() : fd_(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0) device_ = ::ptsname(fd_);
    }
    ~PtyPeer() {
        if (fd_ >= 0) ::close(fd_);
    }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    // The slave device; empty when the host gave no pseudo-terminal.
    const std::string& Device() const { return device_; }

    // Writes while the other side reads: the write waits for room.
    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            pollfd ready{fd_, POLLOUT, 0};
            ASSERT_GT(::poll(&ready, 1, 2000), 0);
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // What arrives until the line has been quiet for a moment.
    std::string ReadAll() {
        std::string got;
        char buffer[4096];
        pollfd ready{fd_, POLLIN, 0};
        while (::poll(&ready, 1, 300) > 0) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

  private:
    int fd_ = -1;
    std::string device_;
};

}  // namespace orvex::test
