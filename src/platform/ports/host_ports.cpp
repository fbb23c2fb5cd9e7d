// The host's I/O ports through the kernel's port permission, for a real card in the machine.
#include <cerrno>
#include <cstring>

#include "platform/ports/io_ports.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

namespace orvex::platform {
namespace {

#if defined(__x86_64__) || defined(__i386__)
class HostPorts final : public IoPorts {
  public:
    HostPorts(std::uint16_t first, std::uint16_t count) : first_(first), count_(count) {}
    ~HostPorts() override { ::ioperm(first_, count_, 0); }
    HostPorts(const HostPorts&) = delete;
    HostPorts& operator=(const HostPorts&) = delete;
    void Out(std::uint16_t port, std::uint8_t value) override {
        if (Mine(port)) ::outb(value, port);
    }
    std::uint8_t In(std::uint16_t port) override { return Mine(port) ? ::inb(port) : 0xFF; }

  private:
    // Ports outside the granted range would fault; they read as an empty bus.
    bool Mine(std::uint16_t port) const { return port >= first_ && port - first_ < count_; }
    std::uint16_t first_;
    std::uint16_t count_;
};
#endif

}  // namespace

std::unique_ptr<IoPorts> OpenHostPorts(std::uint16_t first, std::uint16_t count, std::string& error) {
#if defined(__x86_64__) || defined(__i386__)
    if (::ioperm(first, count, 1) != 0) {
        error = std::string("cannot use the I/O ports of the card: ") + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<HostPorts>(first, count);
#else
    (void)first;
    (void)count;
    error = "this machine has no PC I/O ports";
    return nullptr;
#endif
}

}  // namespace orvex::platform
