// QVPGM's JEDEC transfer over a COM port: the bytes on the wire, a reception through a pseudo-terminal,
// a transmission received back, and the ways a transfer fails without passing for a success.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/serial/com_lines.h"
#include "common/serial/step_time.h"
#include "platform/host/pty_peer.h"
#include "pld/fuse_map.h"
#include "programmer/qvpgm/com_transfer.h"

namespace orvex::programmer {
namespace {

using namespace std::chrono_literals;
using test::PtyPeer;

// The COM ports with COM1 wired to `peer`.
common::EnvironmentComLines LinesTo(const PtyPeer& peer) {
    return common::EnvironmentComLines({peer.Device(), std::nullopt});
}

const common::ComSettingsText kSettings{"COM1", "9600", "8", "1", "NONE"};

// Time that passes quickly while the transfer waits, so that a 30-second wait takes a moment.
struct QuickTime : test::StepTime {
    QuickTime() : StepTime(10) {}
};

class RecordingPanel final : public TransferPanel {
  public:
    void Show(int dy, std::string_view text) override {
        shown.push_back(std::to_string(dy) + ":" + std::string(text));
    }
    void Erase(std::string_view text) override { shown.push_back("erase:" + std::string(text)); }
    void StartSpinner() override { ++spinnerStarts; }
    void StepSpinner() override { ++spinnerSteps; }
    void StopSpinner() override { ++spinnerStops; }
    bool AbortRequested() override {
        if (abortIf) return abortIf();
        return abortAfter >= 0 && ++abortChecks > abortAfter;
    }
    void Warble(int count, int tone) override { warbles.push_back(count * 10 + tone); }
    void ShowOpenFailure(std::string_view message) override {
        shown.push_back("open:" + std::string(message));
    }

    bool Showed(std::string_view line) const { return std::ranges::find(shown, line) != shown.end(); }

    std::vector<std::string> shown;
    std::vector<int> warbles;
    int spinnerStarts = 0, spinnerSteps = 0, spinnerStops = 0;
    int abortAfter = -1, abortChecks = 0;
    std::function<bool()> abortIf;
};

// COM1 wired to a peer on a pseudo-terminal, and what a reception from it works on.
struct PeerLine {
    // Receives into `data`, with vectors of `width` pins, while the peer sends `bytes` after a moment.
    ReceivedJedec Receive(std::string_view bytes, int width = 24) {
        std::thread writer([&] {
            std::this_thread::sleep_for(50ms);
            peer.Write(bytes);
        });
        ReceivedJedec received = ReceiveJedec(port, kSettings, data, width, panel, time);
        writer.join();
        return received;
    }

    PtyPeer peer;
    common::EnvironmentComLines lines = LinesTo(peer);
    QuickTime time;
    common::SerialPort port{lines, time};
    engine::ProgrammerData data;
    RecordingPanel panel;
};

// A line whose clear-to-send drops after `bytes` bytes went out.
class TiringLine final : public platform::SerialLine {
  public:
    TiringLine(std::string& sent, int bytes) : sent_(sent), left_(bytes) {}
    bool Configure(const platform::LineSettings&) override { return true; }
    bool ClearToSend() override { return left_ > 0; }
    bool Send(std::uint8_t byte) override {
        sent_.push_back(static_cast<char>(byte));
        --left_;
        return true;
    }
    std::optional<std::uint8_t> Receive(std::chrono::milliseconds) override { return std::nullopt; }

  private:
    std::string& sent_;
    int left_;
};

class TiringLines final : public common::ComLines {
  public:
    explicit TiringLines(int bytes) : bytes_(bytes) {}
    bool Present(int port) const override { return port == 1; }
    std::unique_ptr<platform::SerialLine> Open(int, std::string&) override {
        return std::make_unique<TiringLine>(sent, bytes_);
    }
    std::string sent;

  private:
    int bytes_;
};

struct Memory {
    pld::FuseMap fuses{30001};
    pld::VectorBuffer vectors{24, 30001};
};

// A random map of `qf` fuses and `count` vectors of width `qp`, every vector character used.
Memory RandomMemory(int qf, int qp, int count, unsigned seed) {
    Memory m;
    m.vectors = pld::VectorBuffer(static_cast<std::size_t>(qp), 30001);
    std::mt19937 random(seed);
    for (int f = 0; f < qf; ++f)
        m.fuses.Set(static_cast<std::size_t>(f), random() % 2 != 0);
    constexpr std::string_view kChars = "01BCHLNPXZ";
    for (int n = 0; n < count; ++n) {
        std::string vector;
        for (int i = 0; i < qp; ++i)
            vector.push_back(kChars[random() % kChars.size()]);
        EXPECT_TRUE(m.vectors.Append(vector));
    }
    return m;
}

// The wire form written out by hand: fuse 0 alone, then forty a line; CR line ends, no LF.
std::string ExpectedWire(const Memory& m, int qf, int qp, int count) {
    std::string text =
        "HVN-1 JEDEC File *\rQP" + std::to_string(qp) + "*\rQF" + std::to_string(qf) + "*\rL0000\r";
    for (int f = 0; f < qf; ++f) {
        text += m.fuses.Get(static_cast<std::size_t>(f)) ? '1' : '0';
        if (f % 40 == 0) text += '\r';
    }
    text += "*\r";
    for (int n = 1; n <= count; ++n) {
        std::string number = std::to_string(n);
        number.insert(0, 4 - std::min<std::size_t>(4, number.size()), '0');
        text += "V" + number + "  " + std::string(m.vectors.Vector(static_cast<std::size_t>(n))) + "*\r";
    }
    std::uint16_t sum = 0;  // the fuse checksum: the 16-bit sum of the bytes of eight fuses each
    for (int byte = 0; byte * 8 < qf; ++byte) {
        int value = 0;
        for (int bit = 0; bit < 8 && byte * 8 + bit < qf; ++bit)
            if (m.fuses.Get(static_cast<std::size_t>(byte * 8 + bit))) value |= 1 << bit;
        sum = static_cast<std::uint16_t>(sum + value);
    }
    return text + "C" + pld::HexWord(sum) +
           "*\r\x03"
           "0000";
}

TEST(ComTransfer, WireFormOfQf5828HasFuseZeroAloneThenLinesOfForty) {
    Memory m = RandomMemory(5828, 24, 3, 1);
    const std::string wire = WireJedecText(m.fuses, 5828, m.vectors);
    EXPECT_EQ(wire, ExpectedWire(m, 5828, 24, 3));
    EXPECT_EQ(wire.find('\n'), std::string::npos);

    // 1 + 145 x 40 + 27 fuses between "L0000" and "*".
    const std::size_t start = wire.find("L0000\r") + 6, end = wire.find('*', start);
    std::vector<std::size_t> lines;
    for (std::size_t at = start; at < end;) {
        std::size_t cr = wire.find('\r', at);
        if (cr > end) cr = end;
        lines.push_back(cr - at);
        at = cr + 1;
    }
    ASSERT_EQ(lines.size(), 147u);
    EXPECT_EQ(lines.front(), 1u);
    EXPECT_EQ(std::count(lines.begin() + 1, lines.end() - 1, 40u), 145);
    EXPECT_EQ(lines.back(), 27u);
}

TEST(ComTransfer, TransmissionSendsExactlyTheWireFormAndReceivesBackTheSameMemory) {
    PeerLine line;
    Memory m = RandomMemory(14088, 24, 40, 2);

    RecordingPanel sender;
    {
        common::SerialPort port(line.lines, line.time);
        EXPECT_EQ(TransmitJedec(port, kSettings, m.fuses, 14088, m.vectors, sender, line.time),
                  TransferEnd::Completed);
    }
    const std::string wire = line.peer.ReadAll();
    EXPECT_EQ(wire, "\x02" + ExpectedWire(m, 14088, 24, 40));
    EXPECT_TRUE(sender.Showed("0:Transmitting ... "));
    EXPECT_TRUE(sender.Showed("12:Data Transmission Completed!"));
    EXPECT_EQ(sender.spinnerSteps, static_cast<int>(wire.size() - 1) / 300);

    // The same bytes into Receive, with leading and embedded NULs; the old memory is all 1s and wider.
    engine::ProgrammerData& data = line.data;
    for (std::size_t f = 0; f < data.fuses.Size(); ++f)
        data.fuses.Set(f, true);
    data.vectors = pld::VectorBuffer(44, 30001);
    ASSERT_TRUE(data.vectors.Append(std::string(44, 'X')));
    std::string incoming = std::string(3, '\0') + "\r\n" + wire;
    incoming.insert(600, 1, '\0');

    const RecordingPanel& receiver = line.panel;
    ReceivedJedec received = line.Receive(incoming, 44);
    EXPECT_EQ(received.end, TransferEnd::Completed);
    EXPECT_EQ(received.text, wire.substr(0, wire.size() - 4));  // NULs dropped, nothing after ETX
    const std::string checksum = pld::HexWord(pld::FuseChecksum(m.fuses, 14088));
    EXPECT_TRUE(receiver.Showed("12:Data Reception Completed!"));
    EXPECT_TRUE(receiver.Showed("24:Checksum = " + checksum));
    EXPECT_EQ(receiver.warbles, std::vector<int>{11});
    EXPECT_EQ(received.read.qf, 14088);
    EXPECT_EQ(received.read.qp, 24);
    EXPECT_EQ(received.read.endVector, 40);
    EXPECT_EQ(data.fuses, m.fuses);  // the old 1s beyond QF are gone too
    EXPECT_EQ(data.vectors, m.vectors);
    EXPECT_FALSE(line.port.IsOpen());
}

TEST(ComTransfer, ReceptionWithoutChecksumFieldReportsTheMismatch) {
    PeerLine line;
    // Fuse 2 is sent 1, then 0 again: the last value stands.
    ReceivedJedec received =
        line.Receive("\x02HVN-1 JEDEC File *\rQP24*\rQF16*\rL0000\r1\r010101010101010*\rL0002\r0*\r\x03");
    const engine::ProgrammerData& data = line.data;
    const RecordingPanel& panel = line.panel;
    EXPECT_EQ(received.end, TransferEnd::ChecksumMismatch);
    pld::FuseMap expected(30001);
    for (std::size_t f : {0, 4, 6, 8, 10, 12, 14})
        expected.Set(f, true);
    EXPECT_EQ(data.fuses, expected);
    const std::string computed = pld::HexWord(pld::FuseChecksum(expected, 16));
    EXPECT_TRUE(panel.Showed("12:Error! Computed checksum = " + computed));
    EXPECT_TRUE(panel.Showed("24:           Read checksum = ----"));
    EXPECT_EQ(panel.warbles, std::vector<int>{23});
}

TEST(ComTransfer, AnAbortedReceptionKeepsWhatArrivedAndSaysNothing) {
    PeerLine line;
    // Esc well after the bytes came; the text has no ETX.
    const auto start = std::chrono::steady_clock::now();
    line.panel.abortIf = [&] { return std::chrono::steady_clock::now() - start > 400ms; };
    const std::string partial = "\x02HVN-1 JEDEC File *\rQP24*\rQF16*\rL0000\r1\r0100";
    ReceivedJedec received = line.Receive(partial);
    const engine::ProgrammerData& data = line.data;
    const RecordingPanel& panel = line.panel;
    const common::SerialPort& port = line.port;
    EXPECT_EQ(received.end, TransferEnd::Aborted);
    EXPECT_EQ(received.text, partial);
    EXPECT_EQ(received.read.readChecksum, "----");
    EXPECT_TRUE(data.fuses.Get(0));
    EXPECT_TRUE(data.fuses.Get(2));
    EXPECT_FALSE(data.fuses.Get(1));
    EXPECT_EQ(panel.shown.back(), "0:Receiving...");
    EXPECT_TRUE(panel.warbles.empty());
    EXPECT_FALSE(port.IsOpen());
}

TEST(ComTransfer, NoPartnerIsATimeOutAndChangesNothing) {
    PeerLine line;
    engine::ProgrammerData& data = line.data;
    data.fuses.Set(7, true);
    const pld::FuseMap before = data.fuses;
    ReceivedJedec received = line.Receive("");
    const RecordingPanel& panel = line.panel;
    const QuickTime& time = line.time;
    EXPECT_EQ(received.end, TransferEnd::NotStarted);
    EXPECT_TRUE(received.text.empty());
    EXPECT_TRUE(panel.Showed("0:Waiting...press Right Button or Esc key to abort"));
    EXPECT_TRUE(panel.Showed("10:Timeout"));
    EXPECT_EQ(panel.warbles, std::vector<int>{23});
    EXPECT_GE(time.now, kPartnerTimeoutMs);
    EXPECT_EQ(data.fuses, before);
    EXPECT_FALSE(line.port.IsOpen());

    // A transmitter whose partner never raises clear-to-send gives up the same way, silently.
    TiringLines tired(0);
    common::SerialPort sender(tired, line.time);
    RecordingPanel transmit;
    EXPECT_EQ(TransmitJedec(sender, kSettings, data.fuses, 100, data.vectors, transmit, line.time),
              TransferEnd::NotStarted);
    EXPECT_TRUE(transmit.Showed("0:Waiting ... press Right Button or Esc key to abort"));
    EXPECT_TRUE(transmit.Showed("10:Timeout"));
    EXPECT_TRUE(tired.sent.empty());
}

TEST(ComTransfer, ASendTimeOutAnywhereIsAFailureNeverACompletion) {
    Memory m = RandomMemory(200, 24, 2, 3);
    const std::string wire = "\x02" + WireJedecText(m.fuses, 200, m.vectors);
    // Clear-to-send drops in the header, in the fuses, in the vectors, in the checksum and in the trailer.
    for (std::size_t cut : {std::size_t{5}, std::size_t{60}, wire.find("V0002"),
                            wire.find('C', wire.find("V0002")), wire.size() - 2}) {
        SCOPED_TRACE(cut);
        TiringLines lines(static_cast<int>(cut));
        QuickTime time;
        common::SerialPort port(lines, time);
        RecordingPanel panel;
        EXPECT_EQ(TransmitJedec(port, kSettings, m.fuses, 200, m.vectors, panel, time),
                  TransferEnd::SendFailed);
        EXPECT_EQ(lines.sent, wire.substr(0, cut));
        EXPECT_TRUE(panel.Showed("12:COM configuration is not correctly set"));
        EXPECT_FALSE(panel.Showed("12:Data Transmission Completed!"));
        EXPECT_EQ(panel.warbles, std::vector<int>{23});
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST(ComTransfer, AbortAndBadSettingsStopWithoutMessages) {
    Memory m = RandomMemory(400, 24, 0, 4);
    TiringLines lines(100000);
    QuickTime time;
    common::SerialPort port(lines, time);
    RecordingPanel panel;
    panel.abortAfter = 50;
    EXPECT_EQ(TransmitJedec(port, kSettings, m.fuses, 400, m.vectors, panel, time), TransferEnd::Aborted);
    EXPECT_EQ(lines.sent.size(), 52u);  // STX, then 51 bytes: the abort is seen after the 51st
    EXPECT_EQ(panel.shown, std::vector<std::string>{"0:Transmitting ... "});
    EXPECT_EQ(panel.spinnerStops, 1);
    EXPECT_FALSE(port.IsOpen());

    RecordingPanel bad;
    engine::ProgrammerData data;
    common::ComSettingsText settings = kSettings;
    settings.stopBits = "one";
    EXPECT_EQ(ReceiveJedec(port, settings, data, 24, bad, time).end, TransferEnd::NotStarted);
    EXPECT_EQ(bad.shown, std::vector<std::string>{"open:***** ERROR! Invalid Stop Bit \"one\" *****"});
}

}  // namespace
}  // namespace orvex::programmer
