// The PC's I/O ports, as a driver talks to a card: a byte out to a port, a byte in from one. The host's
// own ports are one kind; the card models are another, plugged in by the program that builds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orvex::platform {

class IoPorts {
  public:
    virtual ~IoPorts() = default;
    virtual void Out(std::uint16_t port, std::uint8_t value) = 0;
    virtual std::uint8_t In(std::uint16_t port) = 0;
};

// The host's ports `first` to `first + count - 1`, when this process may use them (x86 and root only);
// nullptr with `error` set otherwise.
std::unique_ptr<IoPorts> OpenHostPorts(std::uint16_t first, std::uint16_t count, std::string& error);

}  // namespace orvex::platform
