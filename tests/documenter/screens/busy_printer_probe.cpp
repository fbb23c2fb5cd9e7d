// qvdoc with a serial printer that gets busy: COM1 leads where ORVEX_COM1 says, but once BYTES bytes
// have gone out the printer holds clear-to-send off for one send time-out and a part of another, so
// that exactly one "Printer not ready! Retry?" comes up and the retry finds the printer ready.
//   busy_printer_probe BYTES
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "common/serial/com_lines.h"
#include "documenter/screens/qvdoc.h"

namespace {

using namespace orvex;

// How long the printer stays busy, on the driver's own measure: each look waits a millisecond of
// virtual time, and real time passes besides (much of it on a loaded machine or under the
// sanitizers). One time-out and some more, but far less than two, so that however slowly the looks
// come, the first wait times out and the retry does not.
constexpr std::int64_t kBusyMs = common::kHandshakeTimeoutMs + common::kHandshakeTimeoutMs / 2;

class BusyLine final : public platform::SerialLine {
  public:
    BusyLine(std::unique_ptr<platform::SerialLine> line, std::size_t busyAt)
        : line_(std::move(line)), busyAt_(busyAt) {}
    bool Configure(const platform::LineSettings& settings) override { return line_->Configure(settings); }
    bool ClearToSend() override {
        if (sent_ >= busyAt_ && !done_) {
            const auto now = std::chrono::steady_clock::now();
            if (looks_ == 0) busySince_ = now;
            const auto realMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(now - busySince_).count();
            if (looks_ + realMs < kBusyMs) {
                ++looks_;
                return false;
            }
            done_ = true;
        }
        return line_->ClearToSend();
    }
    bool Send(std::uint8_t byte) override {
        ++sent_;
        return line_->Send(byte);
    }
    std::optional<std::uint8_t> Receive(std::chrono::milliseconds timeout) override {
        return line_->Receive(timeout);
    }
    void Drain() override { line_->Drain(); }

  private:
    std::unique_ptr<platform::SerialLine> line_;
    std::size_t busyAt_;
    std::size_t sent_ = 0;
    std::int64_t looks_ = 0;
    std::chrono::steady_clock::time_point busySince_;
    bool done_ = false;
};

class BusyLines final : public common::ComLines {
  public:
    BusyLines(const platform::Environment& environment, std::size_t busyAt)
        : lines_(common::EnvironmentComLines::From(environment)), busyAt_(busyAt) {}
    bool Present(int port) const override { return lines_.Present(port); }
    std::unique_ptr<platform::SerialLine> Open(int port, std::string& error) override {
        auto line = lines_.Open(port, error);
        return line ? std::make_unique<BusyLine>(std::move(line), busyAt_) : nullptr;
    }

  private:
    common::EnvironmentComLines lines_;
    std::size_t busyAt_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::size_t busyAt = std::stoul(argv[1]);
    return documenter::RunQvdoc({}, [busyAt](const platform::Environment& environment) {
        return std::make_unique<BusyLines>(environment, busyAt);
    });
}
