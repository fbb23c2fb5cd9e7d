// qvdoc with a serial printer that gets busy: COM1 leads where ORVEX_COM1 says, but once BYTES bytes
// have gone out the printer holds clear-to-send off for one send time-out and a little more, so that
// exactly one "Printer not ready! Retry?" comes up and the byte after it finds the printer ready.
//   busy_printer_probe BYTES
#include <memory>
#include <string>

#include "common/serial/com_lines.h"
#include "documenter/screens/qvdoc.h"

namespace {

using namespace orvex;

// Looks at clear-to-send that stay unanswered: one time-out of the driver's, which looks once a
// millisecond, and a few more for the retry to wait out.
constexpr int kBusyLooks = common::kHandshakeTimeoutMs + 10;

class BusyLine final : public platform::SerialLine {
  public:
    BusyLine(std::unique_ptr<platform::SerialLine> line, std::size_t busyAt)
        : line_(std::move(line)), busyAt_(busyAt) {}
    bool Configure(const platform::LineSettings& settings) override { return line_->Configure(settings); }
    bool ClearToSend() override {
        if (sent_ >= busyAt_ && looks_ < kBusyLooks) {
            ++looks_;
            return false;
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
    int looks_ = 0;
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
