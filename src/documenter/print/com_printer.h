// The serial printer: a HPLaser Ser or PostScript printer on COM1 or COM2. The port opens from the
// printer's port settings for each page or job; every byte first looks for an XOFF from the printer
// and waits for its XON; a byte that cannot go out in time is a "Printer not ready!" fault, which
// SendWithRetry asks about and resumes from.
#pragma once

#include <functional>
#include <string_view>

#include "common/block/common_block.h"
#include "common/serial/com_settings.h"
#include "common/serial/serial_port.h"
#include "documenter/print/channel.h"

namespace orvex::documenter {

// What the serial printer shows and asks while it prints.
class SerialPrinterScreen {
  public:
    virtual ~SerialPrinterScreen() = default;
    // Shows, or removes, kPauseMessage.
    virtual void ShowPause(bool shown) = 0;
    // Shows, or removes, the status box kAwaitingEndOfJob.
    virtual void ShowAwaitingEndOfJob(bool shown) = 0;
    // Esc typed, or the right button pressed.
    virtual bool BreakRequested() = 0;
};

inline constexpr std::string_view kPauseMessage = "Printer issued a PAUSE ... please wait";
inline constexpr std::string_view kAwaitingEndOfJob = "Printing in progress ... ";
// Shown, until a key or click, when the port does not open; the page is not printed.
inline constexpr std::string_view kComOpenFailure = "Could not initialize COM port... ";

inline constexpr std::uint8_t kXon = 0x11;
inline constexpr std::uint8_t kXoff = 0x13;
inline constexpr std::uint8_t kEndOfJob = 0x04;  // ^D

// The printer's port, baud rate, data size, stop bits and parity from the CommonBlock.
common::ComSettingsText PrinterComSettings(const common::CommonBlock& block);

// Opens the printer's port: "COM1" or "COM2", the numbers whole, parity "EVEN", "ODD" or none. False
// for any other port or a setting that is no number, and, after two seconds, when no line answers.
[[nodiscard]] bool OpenPrinterPort(common::SerialPort& port, const common::ComSettingsText& settings,
                                   common::SerialTime& time);

// The open port as a byte sink. A pause that the user breaks off is ChannelFault::kBrokenOff, which
// stops the run; a send time-out is ChannelFault::kNotReady.
class ComChannel final : public PrintChannel {
  public:
    ComChannel(common::SerialPort& port, SerialPrinterScreen& screen) : port_(port), screen_(screen) {}
    WriteOutcome Write(std::string_view bytes) override;

  private:
    // False when the user broke off a pause.
    bool WaitIfPaused();

    common::SerialPort& port_;
    SerialPrinterScreen& screen_;
};

// Before a PostScript job: asks "Printer not ready! Retry?" (after a beep) while the printer cannot
// take a CR at once. False when the user answered No.
[[nodiscard]] bool WaitPrinterReady(common::SerialPort& port, const std::function<void()>& beep,
                                    const std::function<bool(std::string_view question)>& askRetry);

// After a job's ^D, with the handshake option on: waits for the printer to echo the ^D, or for Esc or
// the right button.
void AwaitEndOfJobEcho(common::SerialPort& port, SerialPrinterScreen& screen);

// What a page or job on the COM port works with.
struct SerialPrinter {
    common::ComLines& lines;
    common::SerialTime& time;
    SerialPrinterScreen& screen;
    std::function<void()> beep;
    std::function<bool(std::string_view question)> askRetry;  // true = Yes
};

enum class SerialPrintResult {
    kPrinted,
    kPortFailed,  // the port did not open: show kComOpenFailure; the page is skipped
    kStopped,     // the user gave up or broke off: the run stops
};

// A LaserJet page: the port opens, the bytes go out with retries, the port closes.
[[nodiscard]] SerialPrintResult PrintSerialPage(const SerialPrinter& printer,
                                                const common::ComSettingsText& settings,
                                                std::string_view page);

// A PostScript job, whose text ends with ^D: the port opens, the printer is asked to be ready, the job
// goes out with retries and, with `handshake`, its ^D echo is awaited; the port closes.
[[nodiscard]] SerialPrintResult PrintSerialJob(const SerialPrinter& printer,
                                               const common::ComSettingsText& settings, std::string_view job,
                                               bool handshake);

}  // namespace orvex::documenter
