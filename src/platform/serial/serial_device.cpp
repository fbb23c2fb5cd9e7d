// A host serial device in raw mode, 8 data bits unless asked otherwise, no flow control by the kernel:
// the programs look at clear-to-send themselves.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/serial/serial_line.h"

namespace orvex::platform {
namespace {

struct BaudRate {
    int baud;
    speed_t speed;
};

constexpr std::array<BaudRate, 12> kBaudRates{{
    {110, B110},
    {150, B150},
    {300, B300},
    {600, B600},
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
}};

class SerialDevice final : public SerialLine {
  public:
    explicit SerialDevice(int fd) : fd_(fd) {}
    ~SerialDevice() override { ::close(fd_); }
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    bool Configure(const LineSettings& settings) override {
        termios tio{};
        if (::tcgetattr(fd_, &tio) != 0) return false;
        ::cfmakeraw(&tio);
        speed_t speed = 0;
        for (const auto& rate : kBaudRates)
            if (rate.baud == settings.baud) speed = rate.speed;
        if (speed == 0) return false;
        ::cfsetispeed(&tio, speed);
        ::cfsetospeed(&tio, speed);
        tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS | HUPCL);
        if (settings.hangUpOnClose) tio.c_cflag |= HUPCL;
        tio.c_cflag |= CLOCAL | CREAD | (settings.dataBits == 7 ? CS7 : CS8);
        if (settings.stopBits == 2) tio.c_cflag |= CSTOPB;
        if (settings.parity != Parity::None) tio.c_cflag |= PARENB;
        if (settings.parity == Parity::Odd) tio.c_cflag |= PARODD;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return false;
        RaiseModemLines();
        return true;
    }

    bool ClearToSend() override {
        int status = 0;
        // A line without modem signals (a pseudo-terminal) is always ready.
        if (::ioctl(fd_, TIOCMGET, &status) != 0) return true;
        return (status & TIOCM_CTS) != 0;
    }

    bool Send(std::uint8_t byte) override {
        for (;;) {
            ssize_t written = ::write(fd_, &byte, 1);
            if (written == 1) return true;
            if (written < 0 && errno == EINTR) continue;
            if (written < 0 && errno == EAGAIN) {
                pollfd ready{fd_, POLLOUT, 0};
                if (::poll(&ready, 1, 1000) <= 0) return false;
                continue;
            }
            return false;
        }
    }

    void Drain() override {
        while (::tcdrain(fd_) != 0 && errno == EINTR) {
        }
    }

    std::optional<std::uint8_t> Receive(std::chrono::milliseconds timeout) override {
        pollfd ready{fd_, POLLIN, 0};
        int waited = ::poll(&ready, 1, static_cast<int>(timeout.count()));
        if (waited <= 0) return std::nullopt;
        std::uint8_t byte = 0;
        if (::read(fd_, &byte, 1) != 1) return std::nullopt;
        return byte;
    }

  private:
    // DTR and RTS tell the other end that this one is there and ready to send; the programs keep
    // them up while the line is open. A line without modem signals (a pseudo-terminal) has none
    // to raise.
    void RaiseModemLines() {
        int lines = TIOCM_DTR | TIOCM_RTS;
        (void)::ioctl(fd_, TIOCMBIS, &lines);
    }

    int fd_;
};

}  // namespace

std::unique_ptr<SerialLine> OpenSerialDevice(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (!::isatty(fd)) {
        ::close(fd);
        error = path + ": not a serial device";
        return nullptr;
    }
    auto line = std::make_unique<SerialDevice>(fd);
    if (!line->Configure(LineSettings{})) {
        error = path + ": cannot set the line";
        return nullptr;
    }
    return line;
}

}  // namespace orvex::platform
