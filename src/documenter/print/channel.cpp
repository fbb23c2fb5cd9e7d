// The printer byte sinks and their retry loop; see channel.h.
#include "documenter/print/channel.h"

namespace orvex::documenter {

WriteOutcome FileChannel::Write(std::string_view bytes) {
    const platform::FileStatus status = started_ ? files_.Append(name_, bytes) : files_.Replace(name_, bytes);
    if (!status) return {.written = 0, .fault = ChannelFault::kDiskWrite};
    started_ = true;
    return {.written = bytes.size(), .fault = ChannelFault::kNone};
}

WriteOutcome PortChannel::Write(std::string_view bytes) {
    namespace status = platform::printer_status;
    const std::uint8_t now = port_.Status();
    if ((now & status::kPaperOut) != 0) return {.written = 0, .fault = ChannelFault::kPaperOut};
    if ((now & status::kSelected) == 0 || (now & status::kIoError) != 0) {
        return {.written = 0, .fault = ChannelFault::kOffLine};
    }
    // A byte a write, as the printer takes them: a printer that fails in the middle of the text has had
    // exactly the bytes before it, and a retry goes on from there. A printer out of paper refuses a
    // write as a full device does.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const platform::FileStatus sent = port_.Write(bytes.substr(i, 1));
        if (sent) continue;
        const bool paperOut = sent.error().code == platform::DosError::kDiskFull;
        return {.written = i, .fault = paperOut ? ChannelFault::kPaperOut : ChannelFault::kOffLine};
    }
    return {.written = bytes.size(), .fault = ChannelFault::kNone};
}

std::string RetryQuestion(ChannelFault fault) {
    switch (fault) {
        case ChannelFault::kPaperOut:
            return "Printer Paper Out! Retry?";
        case ChannelFault::kDiskWrite:
            return "Disk write error! Retry?";
        case ChannelFault::kNotReady:
            return "Printer not ready! Retry?";
        default:
            return "Printer Off Line! Retry?";
    }
}

bool SendWithRetry(PrintChannel& channel, std::string_view bytes,
                   const std::function<bool(std::string_view question)>& askRetry) {
    while (!bytes.empty()) {
        const WriteOutcome outcome = channel.Write(bytes);
        bytes.remove_prefix(std::min(outcome.written, bytes.size()));
        if (outcome.fault == ChannelFault::kNone) continue;
        if (outcome.fault == ChannelFault::kBrokenOff) return false;
        if (!askRetry(RetryQuestion(outcome.fault))) return false;
    }
    return true;
}

}  // namespace orvex::documenter
