// The serial driver against a pseudo-terminal peer and against a line whose hand-shake never comes.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/serial/com_lines.h"
#include "common/serial/com_settings.h"
#include "common/serial/serial_port.h"
#include "common/serial/step_time.h"
#include "platform/host/pty_peer.h"

namespace orvex::common {
namespace {

using namespace std::chrono_literals;
using test::PtyPeer;

using test::StepTime;

// A line with switchable clear-to-send that records what it is told.
class RecordingLine final : public platform::SerialLine {
  public:
    // Kept outside the line because the port owns the line it opens and may destroy it. The test
    // can still read what was sent after the port has closed the line.
    struct Record {
        std::vector<platform::LineSettings> settings;
        std::string sent;
        // A test switches this while the port is open; the line looks at it anew at each question.
        bool clearToSend = true;
    };
    explicit RecordingLine(Record& record) : record_(record) {}
    bool Configure(const platform::LineSettings& settings) override {
        // Added to a list instead of overwritten, so a test can also check how often the line was
        // configured.
        record_.settings.push_back(settings);
        return true;
    }
    bool ClearToSend() override { return record_.clearToSend; }
    bool Send(std::uint8_t byte) override {
        record_.sent.push_back(static_cast<char>(byte));
        return true;
    }
    // Returns at once without waiting, so the peer of this line is always silent.
    std::optional<std::uint8_t> Receive(std::chrono::milliseconds) override { return std::nullopt; }

  private:
    Record& record_;
};

// COM1 and, when asked, COM2 as recording lines.
class RecordingLines final : public ComLines {
  public:
    explicit RecordingLines(bool com2) : com2_(com2) {}
    bool Present(int port) const override { return port == 1 || (port == 2 && com2_); }
    // The error is set just when the port is absent. Ports are noted in the order in which they
    // open, and a refused one is not noted. The lines share one record, so what is sent through a
    // second line is added to that of the first.
    std::unique_ptr<platform::SerialLine> Open(int port, std::string& error) override {
        if (!Present(port)) {
            error = "absent";
            return nullptr;
        }
        opened.push_back(port);
        return std::make_unique<RecordingLine>(record);
    }
    RecordingLine::Record record;
    std::vector<int> opened;

  private:
    bool com2_;
};

// Takes what has arrived so far and does not wait for more, so callers repeat it. The loop tests
// whether there is a byte and not its value, so a zero byte does not end it.
std::string Drain(SerialPort& port) {
    std::string got;
    while (auto byte = port.GetByte())
        got.push_back(static_cast<char>(*byte));
    return got;
}

TEST(SerialPort, CarriesBytesBothWaysOverAPty) {
    PtyPeer peer;
    ASSERT_FALSE(peer.Device().empty());
    EnvironmentComLines lines({peer.Device(), std::nullopt});
    StepTime time;
    SerialPort port(lines, time);
    peer.Write("stale");  // before the port opens: not received
    ::usleep(50000);
    std::string error;
    ASSERT_TRUE(port.Open({.port = 2, .baud = 9600}, error)) << error;
    EXPECT_EQ(port.Port(), 1);  // COM2 is not connected: COM1 opens
    (void)peer.ReadAll();       // the echo of a terminal not yet raw

    // Sends each of the 256 byte values once. A terminal that still translated line ends or acted
    // on control characters would change some of them.
    const std::string all_bytes = [] {
        std::string s;
        for (int b = 0; b < 256; ++b)
            s.push_back(static_cast<char>(b));
        return s;
    }();
    EXPECT_TRUE(port.SendString(all_bytes));
    EXPECT_TRUE(port.SendOk());
    EXPECT_EQ(peer.ReadAll(), all_bytes);

    // The length is given because the text holds a zero byte, at which a plain C string would end.
    peer.Write(std::string("\x02QF12*\r\0\x03", 9));
    EXPECT_TRUE(port.AwaitInput(2000ms));
    std::string got;
    // The peer's bytes may arrive in several pieces, so they are gathered until all 9 are there.
    // The limit of 100 tries makes a lost byte fail the test instead of hanging it.
    for (int tries = 0; got.size() < 9 && tries < 100; ++tries) {
        (void)port.AwaitInput(20ms);
        got += Drain(port);
    }
    EXPECT_EQ(got, std::string("\x02QF12*\r\0\x03", 9));
    EXPECT_FALSE(port.GetByte());
}

TEST(SerialPort, RingHoldsOneByteLessThanItsSizeAndTheLineKeepsTheRest) {
    PtyPeer peer;
    EnvironmentComLines lines({peer.Device(), std::nullopt});
    StepTime time;
    SerialPort port(lines, time);
    std::string error;
    ASSERT_TRUE(port.Open({}, error)) << error;

    std::string data;
    // 100 bytes more than the ring's size, in a repeating run of 26 letters, so that a lost or
    // swapped byte shows in the comparison.
    for (std::size_t i = 0; i < kReceiveRingSize + 100; ++i)
        data.push_back(static_cast<char>('A' + i % 26));
    peer.Write(data);
    for (int tries = 0; port.Count() < kReceiveRingSize - 1 && tries < 200; ++tries)
        (void)port.AwaitInput(10ms);
    ::usleep(50000);
    // Asks for more while the ring is already full. The count must stay at one less than the size
    // and nothing may be overwritten; the bytes left over wait in the line.
    port.Collect();
    EXPECT_EQ(port.Count(), kReceiveRingSize - 1);
    EXPECT_EQ(port.HighWater(), kReceiveRingSize - 1);
    // Read as a program reads: every byte arrives once, in order, none dropped.
    std::string got;
    // Each drain makes room, and the next wait brings in more of what the line still holds.
    // Reading just once would give no more than the ring's content.
    for (int tries = 0; got.size() < data.size() && tries < 200; ++tries) {
        got += Drain(port);
        (void)port.AwaitInput(10ms);
    }
    EXPECT_EQ(got, data);

    // Head and tail have wrapped; the ring goes on working.
    peer.Write("after");
    got.clear();
    for (int tries = 0; got.size() < 5 && tries < 100; ++tries) {
        (void)port.AwaitInput(20ms);
        got += Drain(port);
    }
    EXPECT_EQ(got, "after");
    port.ResetState();
    EXPECT_EQ(port.HighWater(), 0u);
}

TEST(SerialPort, SendTimesOutWhenClearToSendNeverComes) {
    RecordingLines lines(false);
    StepTime time;
    SerialPort port(lines, time);
    std::string error;
    ASSERT_TRUE(port.Open({}, error));
    // Switched off after the port has opened, so it is the sending that meets the missing
    // hand-shake.
    lines.record.clearToSend = false;

    EXPECT_FALSE(port.SendByte('A'));
    // Measured on the test's own clock: the port must wait the full limit and give up less than 10
    // ms after it.
    EXPECT_GE(time.now, kHandshakeTimeoutMs);
    EXPECT_LT(time.now, kHandshakeTimeoutMs + 10);
    EXPECT_FALSE(port.SendOk());
    EXPECT_FALSE(port.SendIfReady('B'));
    EXPECT_EQ(lines.record.sent, "");

    // A string is tried to its end, each byte with its own wait.
    lines.record.clearToSend = true;
    // The failure is remembered until it is cleared here. Clear-to-send coming back would not by
    // itself turn SendOk true again.
    port.SetSendOk();
    EXPECT_TRUE(port.SendString("ok"));
    EXPECT_TRUE(port.SendOk());
    EXPECT_TRUE(port.SendIfReady('!'));
    EXPECT_EQ(lines.record.sent, "ok!");

    port.Close();
    EXPECT_FALSE(port.SendByte('x'));  // a closed port sends nothing and says so
    EXPECT_FALSE(port.SendIfReady('x'));
}

TEST(SerialPort, SecondOpenReplacesTheFirst) {
    RecordingLines lines(true);
    StepTime time;
    SerialPort port(lines, time);
    std::string error;
    ASSERT_TRUE(port.Open({.port = 2}, error));
    EXPECT_EQ(port.Port(), 2);
    // Opened again without a Close in between. The port must take the new line, and the list of
    // opened ports shows that both were really opened, 2 first and then 1.
    ASSERT_TRUE(port.Open({.port = 1}, error));
    EXPECT_EQ(port.Port(), 1);
    EXPECT_EQ(lines.opened, (std::vector<int>{2, 1}));

    EnvironmentComLines nothing({std::nullopt, std::nullopt});
    SerialPort unconnected(nothing, time);
    EXPECT_FALSE(unconnected.Open({}, error));
    EXPECT_EQ(error, "COM1: nothing is connected");
    EnvironmentComLines model({std::string(kModelledProgrammer), std::nullopt});
    SerialPort modelled(model, time);
    EXPECT_FALSE(modelled.Open({}, error));  // no model plugged in
}

TEST(ComSettings, ConvertsTheTextsOrSaysWhichIsBad) {
    struct Case {
        ComSettingsText text;
        std::string message;  // empty: opens
        platform::LineSettings line;
        int port;
    };
    using platform::Parity;
    // Numbers that can be read but not used are replaced: 19200 becomes 9600, 5 data bits become
    // 8, 3 stop bits become 1, and COM3 opens port 1. Texts that cannot be taken as numbers are
    // refused, even "8 " with its space; 70000 is refused too. In the row with FAST, x and y just
    // the baud rate is named, as it is checked first.
    const std::vector<Case> cases{
        {{"COM1", "4800", "8", "1", "NONE"}, "", {4800, 8, 1, Parity::None}, 1},
        {{"COM2", "110", "7", "2", "EVEN"}, "", {110, 7, 2, Parity::Even}, 2},
        {{"COM3", "19200", "5", "3", "ODD"}, "", {9600, 8, 1, Parity::Odd}, 1},
        {{"COM1", "9600", "8", "1", "Mark"}, "", {9600, 8, 1, Parity::None}, 1},
        {{"COM1", "FAST", "x", "y", "NONE"}, "***** ERROR! Invalid Baudrate \"FAST\" *****", {}, 0},
        {{"COM1", "", "8", "1", "NONE"}, "***** ERROR! Invalid Baudrate \"\" *****", {}, 0},
        {{"COM1", "70000", "8", "1", "NONE"}, "***** ERROR! Invalid Baudrate \"70000\" *****", {}, 0},
        {{"COM1", "1200", "8 ", "1", "NONE"}, "***** ERROR! Invalid Data Size \"8 \" *****", {}, 0},
        {{"COM1", "1200", "8", "-1", "NONE"}, "***** ERROR! Invalid Stop Bit \"-1\" *****", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.baud + "/" + c.text.dataSize + "/" + c.text.stopBits);
        RecordingLines lines(true);
        StepTime time;
        SerialPort port(lines, time);
        ComOpenResult result = OpenComFromSettings(port, c.text);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.opened, c.message.empty());
        if (!result) {
            // The texts are checked before the port is touched, so a bad one leaves no line open.
            // The expected line and port of such a case are not compared.
            EXPECT_TRUE(lines.opened.empty());
            continue;
        }
        EXPECT_EQ(port.Port(), c.port);
        // One opening configures the line exactly once, with the final values, not first with
        // defaults.
        ASSERT_EQ(lines.record.settings.size(), 1u);
        const platform::LineSettings& got = lines.record.settings[0];
        EXPECT_EQ(got.baud, c.line.baud);
        EXPECT_EQ(got.dataBits, c.line.dataBits);
        EXPECT_EQ(got.stopBits, c.line.stopBits);
        EXPECT_EQ(got.parity, c.line.parity);
    }

    EnvironmentComLines nothing({std::nullopt, std::nullopt});
    StepTime time;
    SerialPort port(nothing, time);
    // The texts are good but no port is connected, so the general message comes instead of one
    // that names a setting.
    EXPECT_EQ(OpenComFromSettings(port, {"COM1", "9600", "8", "1", "NONE"}).message,
              "***** ERROR! Unable to open COM port *****");
}

}  // namespace
}  // namespace orvex::common
