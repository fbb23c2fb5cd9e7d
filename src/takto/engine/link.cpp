// The HVN-2 link primitives.
#include "takto/engine/link.h"

namespace orvex::takto {
namespace {

// How long a read waits for the programmer's answer; a programmer that misses it is taken as gone.
constexpr std::chrono::milliseconds kAnswerTime{500};

// One switch as the two bytes that close it: Ground sends the group first, then the mask.
struct GroundSwitch {
    int pin;
    std::uint8_t group;
    std::uint8_t mask;
};

constexpr std::array<GroundSwitch, 6> kGroundSwitches{{
    {10, 0x01, 0x02},
    {12, 0x01, 0x08},
    {14, 0x01, 0x20},
    {16, 0x01, 0x80},
    {20, 0x02, 0x08},
    {33, 0x04, 0x01},
}};

// The supply channels that `OpenGrounds` returns to 0 V.
constexpr std::array<int, 6> kSupplyPins{1, 4, 6, 7, 31, 40};

constexpr std::array<std::uint8_t, 3> kDownloadStart{0x55, 0xAA, 0x1D};
// Closes the download and the serial text request alike, even when the text did not arrive.
constexpr std::array<std::uint8_t, 3> kExchangeEnd{0x55, 0xAA, 0x13};
constexpr std::array<std::uint8_t, 6> kSerialRequest{0xFF, 0xFF, 0xFF, 0x55, 0xAA, 0x1C};

}  // namespace

std::uint8_t VoltageCode(int millivolts) {
    // 5000 mV gives 5048 * 837 / 65536 = 64, and 0 mV gives 0. From 19997 mV the quotient reaches
    // 256 and the low byte starts again at 0, so callers must stay below that.
    const std::int32_t code = (static_cast<std::int32_t>(millivolts) + 48) * 837 / 65536;
    return static_cast<std::uint8_t>(code & 0xFF);
}

bool Link::Setup() {
    platform::LineSettings settings;
    settings.baud = 57600;
    settings.hangUpOnClose = false;
    return line_.Configure(settings);
}

void Link::Send(std::uint8_t byte) {
    (void)line_.Send(byte);
}

void Link::Write(std::uint8_t value, std::uint8_t reg) {
    // The value goes out before the register it is meant for.
    Send(value);
    Send(reg);
}

std::uint8_t Link::Receive() {
    // Once an answer is missed, later reads skip the wait; otherwise each ReadData, with its four
    // requests, could cost two seconds. The 0 returned is also a valid byte, so only Answering()
    // tells the two apart.
    if (!answering_) return 0;
    if (auto byte = line_.Receive(kAnswerTime)) return *byte;
    answering_ = false;
    return 0;
}

std::uint8_t Link::ReadPort(int port) {
    Write(static_cast<std::uint8_t>(port), reg::kReadRequest);
    (void)Receive();
    Write(static_cast<std::uint8_t>(port), reg::kReadRequest);
    return Receive();
}

std::uint8_t Link::ReadData() {
    const std::uint8_t port3 = ReadPort(3);
    const std::uint8_t port4 = ReadPort(4);
    // Port 3 at 80h and port 4 at 05h give 01h | 0Ah = 0Bh. WriteData splits a byte the same way.
    return static_cast<std::uint8_t>((port3 >> 7 & 1) | (port4 & 0x7F) << 1);
}

void Link::WriteData(std::uint8_t data, std::uint8_t port3) {
    Levels(4, static_cast<std::uint8_t>(data >> 1));
    Levels(3, static_cast<std::uint8_t>((port3 & 0x7F) | (data & 1) << 7));
}

void Link::Flash() {
    for (int i = 0; i < 10; ++i) {
        // The blink is timed by the line itself: 720 writes of two bytes at 57600 baud last about
        // 0.25 s, and the 500 below about 0.17 s.
        for (int n = 0; n < 720; ++n)
            LedOn();
        for (int n = 0; n < 500; ++n)
            LedOff();
    }
}

void Link::Voltage(int socketPin, int millivolts) {
    // Socket pins count from 1 and channels from 0, so pin 40 is channel 39. The channel must be
    // selected before its code is sent.
    Write(static_cast<std::uint8_t>(socketPin - 1), reg::kChannel);
    Write(VoltageCode(millivolts), reg::kVoltage);
}

void Link::Ground(int socketPin) {
    for (const GroundSwitch& s : kGroundSwitches) {
        // A pin without a switch in the table sends nothing.
        if (s.pin != socketPin) continue;
        Write(s.group, reg::kGroundGroup);
        Write(s.mask, reg::kGroundMask);
    }
}

void Link::OpenGrounds() {
    Write(0x80, reg::kGroundGroup);
    Write(0x00, reg::kGroundMask);
    for (int pin : kSupplyPins)
        Voltage(pin, 0);
}

void Link::ReleasePins() {
    for (int port = 0; port < 5; ++port)
        Directions(port, 0xFF);
    for (int port = 0; port < 5; ++port)
        Levels(port, 0x00);
}

void Link::Delay(int milliseconds) {
    // Without the drain, bytes still queued would eat into the wait and shorten a programming
    // pulse.
    line_.Drain();
    console_.Delay(milliseconds);
}

void Link::Download(std::string_view text, bool echo) {
    for (std::uint8_t byte : kDownloadStart)
        Send(byte);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF pair is skipped here and sent again with its LF below. A CR without an
        // LF goes out alone.
        const char c = text[i];
        // Every line end goes out as CR LF, whichever the file holds.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (echo) console_.Print(std::string_view(&c, 1));
        if (c == '\n') {
            if (echo) console_.Print("\r");
            Send(0x0D);
        }
        Send(static_cast<std::uint8_t>(c));
    }
    Send(0xFF);  // the end mark of the file
    for (std::uint8_t byte : kExchangeEnd)
        Send(byte);
}

std::string Link::SerialText() {
    for (std::uint8_t byte : kSerialRequest)
        Send(byte);
    std::string text;
    for (std::size_t i = 0; i < kSerialTextLength; ++i) {
        const std::uint8_t byte = Receive();
        // Checked after each byte, since a returned 0 alone does not show a missed answer. A
        // partial text is discarded.
        if (!answering_) {
            text = "ERROR!!";
            break;
        }
        text.push_back(static_cast<char>(byte));
    }
    for (std::uint8_t byte : kExchangeEnd)
        Send(byte);
    return text;
}

}  // namespace orvex::takto
