// A host serial device, played by a pseudo-terminal.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/serial/serial_line.h"
#include "support/support.h"

namespace orvex::platform {
namespace {

using namespace std::chrono_literals;

// The master end of the pseudo-terminal plays the wire: what the line sends is read from it, and
// what is written to it the line receives.
TEST(SerialDevice, SendsReceivesAndRefusesUnknownRates) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::string error;
    // ptsname gives the path of the slave end, which can be opened only after grantpt and
    // unlockpt.
    auto line = OpenSerialDevice(::ptsname(master), error);
    ASSERT_TRUE(line) << error;

    EXPECT_TRUE(line->Configure({.baud = 57600, .dataBits = 8, .stopBits = 1, .parity = Parity::None}));
    EXPECT_TRUE(line->Configure({.baud = 110, .dataBits = 7, .stopBits = 2, .parity = Parity::Even}));
    EXPECT_FALSE(line->Configure({.baud = 12345}));
    EXPECT_TRUE(line->ClearToSend());

    ASSERT_TRUE(line->Configure({.baud = 9600}));
    // A terminal in its ordinary mode may treat some of these bytes specially, such as 0x0D as
    // carriage return and 0x1A as Ctrl-Z.
    for (std::uint8_t byte : {0x00, 0x0D, 0x1A, 0xFF})
        ASSERT_TRUE(line->Send(byte));
    std::uint8_t got[4] = {};
    std::size_t have = 0;
    // One read may return fewer than four bytes, so reading goes on behind the first `have`; the
    // poll keeps a lost byte from blocking the test forever.
    while (have < 4) {
        pollfd ready{master, POLLIN, 0};
        ASSERT_GT(::poll(&ready, 1, 2000), 0);
        ssize_t n = ::read(master, got + have, 4 - have);
        ASSERT_GT(n, 0);
        have += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(got[0], 0x00);
    EXPECT_EQ(got[1], 0x0D);  // raw: no line-end translation
    EXPECT_EQ(got[3], 0xFF);

    const std::uint8_t reply[2] = {0x55, 0x0A};
    ASSERT_EQ(::write(master, reply, 2), 2);
    EXPECT_EQ(line->Receive(2000ms), 0x55);
    EXPECT_EQ(line->Receive(2000ms), 0x0A);
    // Both reply bytes are used up, so the wait runs out and yields no value.
    EXPECT_EQ(line->Receive(10ms), std::nullopt);
    line.reset();
    ::close(master);
}

TEST(SerialDevice, RefusesWhatIsNoSerialDevice) {
    test::ScratchDir dir;
    test::WriteFile(dir / "plain", "x");
    std::string error;
    EXPECT_FALSE(OpenSerialDevice((dir / "plain").string(), error));
    EXPECT_NE(error.find("not a serial device"), std::string::npos);
    EXPECT_FALSE(OpenSerialDevice((dir / "missing").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace orvex::platform
