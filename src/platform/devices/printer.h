// The printer ports LPT1 to LPT3. Each writes to the device or file that ORVEX_LPT1..3 names, else to
// lpt1.prn and so on in the working directory. Output is always added at the end, as paper that has
// been printed stays printed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/result.h"

namespace orvex::platform {

// The BIOS printer status bits.
namespace printer_status {
inline constexpr std::uint8_t kTimeOut = 0x01;
inline constexpr std::uint8_t kIoError = 0x08;
inline constexpr std::uint8_t kSelected = 0x10;
inline constexpr std::uint8_t kPaperOut = 0x20;
inline constexpr std::uint8_t kAcknowledge = 0x40;
inline constexpr std::uint8_t kNotBusy = 0x80;
}  // namespace printer_status

// Where printer `number` (0 to 2) writes: the setting when there is one, else "lptN.prn" in the
// working directory.
std::filesystem::path PrinterTarget(int number, const std::optional<std::string>& setting);

class PrinterPort {
  public:
    explicit PrinterPort(std::filesystem::path target) : target_(std::move(target)) {}
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;

    // Ready (selected, not busy) when the target can be written; an I/O error, off line, when not.
    std::uint8_t Status();
    FileStatus Write(std::string_view bytes);
    void Close();

    const std::filesystem::path& Target() const { return target_; }

  private:
    FileStatus Open();

    std::filesystem::path target_;
    int fd_ = -1;
};

}  // namespace orvex::platform
