// The serial printer; see com_printer.h.
#include "documenter/print/com_printer.h"

#include <chrono>

namespace orvex::documenter {
namespace {

namespace field = common::field;

// How long one look at the line waits while the printer is paused or finishing a job.
constexpr std::chrono::milliseconds kLook{10};
// How long a failed open keeps the user looking at the screen before the message.
constexpr int kOpenFailureWaitMs = 2000;

}  // namespace

// The five texts are matched to the members of ComSettingsText by position, so their order here
// must follow that type.
common::ComSettingsText PrinterComSettings(const common::CommonBlock& block) {
    return {block.Get(field::kPrinterPort[1]), block.Get(field::kPrinterPort[2]),
            block.Get(field::kPrinterPort[3]), block.Get(field::kPrinterPort[4]),
            block.Get(field::kPrinterPort[5])};
}

bool OpenPrinterPort(common::SerialPort& port, const common::ComSettingsText& settings,
                     common::SerialTime& time) {
    // The port name must match exactly; any other text gives 0 and is refused below, before the
    // port is touched.
    const int number = settings.port == "COM1" ? 1 : settings.port == "COM2" ? 2 : 0;
    const auto baud = common::SettingNumber(settings.baud);
    const auto dataBits = common::SettingNumber(settings.dataSize);
    const auto stopBits = common::SettingNumber(settings.stopBits);
    if (number == 0 || !baud || !dataBits || !stopBits) return false;
    port.ResetState();
    port.SetSendOk();
    std::string reason;
    if (port.Open({.port = number,
                   .baud = *baud,
                   .parity = common::ParityOf(settings.parity),
                   .dataBits = *dataBits,
                   .stopBits = *stopBits},
                  reason))
        return true;
    // Only a failed open waits. Settings refused above return at once, and the text in the reason
    // variable is not passed on.
    time.Delay(kOpenFailureWaitMs);
    return false;
}

// Takes at most one waiting byte before each byte sent; one that is not XOFF is dropped and
// sending goes on. After an XOFF, everything up to the XON is read and discarded.
bool ComChannel::WaitIfPaused() {
    auto byte = port_.GetByte();
    if (!byte || *byte != kXoff) return true;
    screen_.ShowPause(true);
    bool resumed = false;
    while (!resumed) {
        if (auto next = port_.GetByte()) {
            resumed = *next == kXon;
            continue;
        }
        // The user's break is looked at only when no input is waiting. Leaving here keeps resumed
        // false, which Write reports as kBrokenOff.
        if (screen_.BreakRequested()) break;
        (void)port_.AwaitInput(kLook);
    }
    // Reached after an XON and after a break alike, so the pause message does not stay on the
    // screen.
    screen_.ShowPause(false);
    return resumed;
}

WriteOutcome ComChannel::Write(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The index i equals the number of bytes already sent, so after a fault SendWithRetry
        // resumes with byte i itself. kBrokenOff makes it stop without asking.
        if (!WaitIfPaused()) return {.written = i, .fault = ChannelFault::kBrokenOff};
        if (!port_.SendByte(static_cast<std::uint8_t>(bytes[i])))
            return {.written = i, .fault = ChannelFault::kNotReady};
    }
    return {.written = bytes.size(), .fault = ChannelFault::kNone};
}

bool WaitPrinterReady(common::SerialPort& port, const std::function<void()>& beep,
                      const std::function<bool(std::string_view question)>& askRetry) {
    while (!port.SendIfReady('\r')) {
        beep();
        if (!askRetry(RetryQuestion(ChannelFault::kNotReady))) return false;
    }
    return true;
}

// There is no time limit: only the printer's ^D or the user's break ends the wait. Other bytes are
// read and dropped. Nothing is returned, so a job broken off here still counts as kPrinted.
void AwaitEndOfJobEcho(common::SerialPort& port, SerialPrinterScreen& screen) {
    screen.ShowAwaitingEndOfJob(true);
    for (;;) {
        if (auto byte = port.GetByte()) {
            if (*byte == kEndOfJob) break;
            continue;
        }
        if (screen.BreakRequested()) break;
        (void)port.AwaitInput(kLook);
    }
    screen.ShowAwaitingEndOfJob(false);
}

SerialPrintResult PrintSerialPage(const SerialPrinter& printer, const common::ComSettingsText& settings,
                                  std::string_view page) {
    // Each page gets its own port object. It is declared before the channel, which holds a
    // reference to it and so must not outlive it.
    common::SerialPort port(printer.lines, printer.time);
    if (!OpenPrinterPort(port, settings, printer.time)) return SerialPrintResult::kPortFailed;
    ComChannel channel(port, printer.screen);
    const bool sent = SendWithRetry(channel, page, printer.askRetry);
    port.Close();
    return sent ? SerialPrintResult::kPrinted : SerialPrintResult::kStopped;
}

SerialPrintResult PrintSerialJob(const SerialPrinter& printer, const common::ComSettingsText& settings,
                                 std::string_view job, bool handshake) {
    common::SerialPort port(printer.lines, printer.time);
    if (!OpenPrinterPort(port, settings, printer.time)) return SerialPrintResult::kPortFailed;
    // Readiness is settled before the first byte of the job goes out, so answering No here leaves
    // no partial job at the printer.
    if (!WaitPrinterReady(port, printer.beep, printer.askRetry)) return SerialPrintResult::kStopped;
    ComChannel channel(port, printer.screen);
    if (!SendWithRetry(channel, job, printer.askRetry)) return SerialPrintResult::kStopped;
    if (handshake) AwaitEndOfJobEcho(port, printer.screen);
    return SerialPrintResult::kPrinted;
}

}  // namespace orvex::documenter
