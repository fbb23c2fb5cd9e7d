// The serial driver; see serial_port.h.
#include "common/serial/serial_port.h"

#include <algorithm>

namespace orvex::common {

// Drives one line at a time behind a receive ring. Open takes a line over only once it is
// configured and drained; Collect and AwaitInput then put its bytes in at head_, and GetByte takes
// them out at tail_, with count_ following both. Sends bypass the ring. SendByte and SendString
// wait for clear-to-send, while SendIfReady makes one attempt and leaves the send-ok flag alone.
int SupportedBaud(int baud) {
    return std::ranges::find(kBaudRates, baud) != kBaudRates.end() ? baud : kBaudRates.back();
}

bool SerialPort::Open(const ComParameters& parameters, std::string& error) {
    Close();
    const int port = parameters.port == 2 && lines_.Present(2) ? 2 : 1;
    auto line = lines_.Open(port, error);
    if (!line) return false;
    const platform::LineSettings settings{.baud = SupportedBaud(parameters.baud),
                                          .dataBits = parameters.dataBits == 7 ? 7 : 8,
                                          .stopBits = parameters.stopBits == 2 ? 2 : 1,
                                          .parity = parameters.parity};
    if (!line->Configure(settings)) {
        error = "COM" + std::to_string(port) + ": the line refuses its settings";
        return false;
    }
    // A port starts with nothing received: what waited on the line before it was opened is stale. A
    // line that never falls quiet is left alone after a ring's worth.
    for (std::size_t stale = 0; stale < kReceiveRingSize && line->Receive(std::chrono::milliseconds(0));
         ++stale) {
    }
    // Only a line that took its settings is kept; after a failure above, line_ is still null from
    // Close.
    line_ = std::move(line);
    port_ = port;
    // The high-water count lives on through a reopening; ResetState clears it.
    head_ = tail_ = count_ = 0;
    return true;
}

void SerialPort::Close() {
    line_.reset();
    port_ = 0;
}

void SerialPort::ResetState() {
    head_ = tail_ = count_ = highWater_ = 0;
}

// Needs a free slot: on a full ring head_ would step onto tail_, and the ring would read as empty.
// From slot 4095 head_ goes back to 0.
void SerialPort::Store(std::uint8_t byte) {
    ring_[head_] = byte;
    head_ = (head_ + 1) % kReceiveRingSize;
    ++count_;
    highWater_ = std::max(highWater_, count_);
}

void SerialPort::Collect() {
    if (!line_) return;
    while (!Full()) {
        auto byte = line_->Receive(std::chrono::milliseconds(0));
        if (!byte) return;
        Store(*byte);
    }
}

bool SerialPort::AwaitInput(std::chrono::milliseconds wait) {
    if (count_ == 0 && line_) {  // an empty ring has room
        if (auto byte = line_->Receive(wait)) Store(*byte);
    }
    Collect();
    return count_ > 0;
}

std::optional<std::uint8_t> SerialPort::GetByte() {
    if (count_ == 0) Collect();
    if (head_ == tail_) return std::nullopt;
    const std::uint8_t byte = ring_[tail_];
    tail_ = (tail_ + 1) % kReceiveRingSize;
    --count_;
    return byte;
}

// Needs line_ set, which SendByte checks first. Readiness is tested before the time, so a ready
// line costs no delay here.
bool SerialPort::WaitClearToSend() {
    const std::int64_t start = time_.Millis();
    while (!line_->ClearToSend()) {
        if (time_.Millis() - start >= kHandshakeTimeoutMs) return false;
        time_.Delay(1);
    }
    return true;
}

bool SerialPort::SendByte(std::uint8_t byte) {
    bool sent = line_ && WaitClearToSend();
    if (sent) {
        // The other end gets a moment between bytes, as a slow printer or programmer needs.
        time_.Delay(1);
        sent = line_->Send(byte);
    }
    if (!sent) sendOk_ = false;
    return sent;
}

bool SerialPort::SendString(std::string_view bytes) {
    bool all = true;
    // SendByte stands left of && so that it still runs after an earlier byte failed.
    for (char c : bytes)
        all = SendByte(static_cast<std::uint8_t>(c)) && all;
    return all;
}

bool SerialPort::SendIfReady(std::uint8_t byte) {
    return line_ && line_->ClearToSend() && line_->Send(byte);
}

}  // namespace orvex::common
