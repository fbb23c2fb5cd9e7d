// One byte sink for every printer path: the print file, a printer port or a serial printer. A failed
// write asks whether to retry and then resumes at the first byte not sent, so no output is lost while
// the run looks good.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/devices/printer.h"
#include "platform/files/file_system.h"

namespace orvex::documenter {

// Why a write stopped. kBrokenOff: the user broke off a wait of the printer's, which stops the run.
enum class ChannelFault { kNone, kOffLine, kPaperOut, kDiskWrite, kNotReady, kBrokenOff };

struct WriteOutcome {
    std::size_t written = 0;
    ChannelFault fault = ChannelFault::kNone;
};

class PrintChannel {
  public:
    virtual ~PrintChannel() = default;
    virtual WriteOutcome Write(std::string_view bytes) = 0;
};

// The print file in the working directory: the run's first output replaces it, later ones append.
class FileChannel : public PrintChannel {
  public:
    FileChannel(platform::FileSystem& files, std::string name) : files_(files), name_(std::move(name)) {}
    WriteOutcome Write(std::string_view bytes) override;

  private:
    platform::FileSystem& files_;
    std::string name_;
    bool started_ = false;
};

// A parallel printer: its status is asked before each write.
class PortChannel : public PrintChannel {
  public:
    explicit PortChannel(platform::PrinterPort& port) : port_(port) {}
    WriteOutcome Write(std::string_view bytes) override;

  private:
    platform::PrinterPort& port_;
};

// The question a fault asks, "Printer Paper Out! Retry?" and the like.
std::string RetryQuestion(ChannelFault fault);

// Sends all bytes; on a fault asks `askRetry` (true = Yes) and resumes where the output stopped. False
// when the user gave up or broke off: the run stops.
[[nodiscard]] bool SendWithRetry(PrintChannel& channel, std::string_view bytes,
                                 const std::function<bool(std::string_view question)>& askRetry);

}  // namespace orvex::documenter
