// The HVN-2 a run talks to when ORVEX_COM1 or ORVEX_COM2 is "hvn2": the programmer model at the
// other end of a serial line, with the chip that ORVEX_SOCKET names. Every program that opens the
// line finds the programmer as the last one left it: its state is kept in a file beside the chip
// file (or in the user's state directory when the chip has none), its chip's cells in the chip file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hardware/hvn1_model.h"
#include "hardware/hvn2_programmer.h"
#include "platform/serial/serial_line.h"

namespace orvex::hardware {

class ModelledHvn2 : public platform::SerialLine {
  public:
    ModelledHvn2(std::unique_ptr<SocketChip> chip, std::filesystem::path chipFile,
                 std::filesystem::path stateFile);
    ~ModelledHvn2() override;
    ModelledHvn2(const ModelledHvn2&) = delete;
    ModelledHvn2& operator=(const ModelledHvn2&) = delete;

    // Only 57600 baud, 8 data bits, 1 stop bit and no parity reach the programmer; on any other
    // setting its bytes are noise to it and it stays silent.
    bool Configure(const platform::LineSettings& settings) override;
    bool ClearToSend() override { return true; }
    bool Send(std::uint8_t byte) override;
    // The programmer answers at once or not at all.
    std::optional<std::uint8_t> Receive(std::chrono::milliseconds timeout) override;

    Hvn2Programmer& Programmer() { return programmer_; }
    // Writes the state and the chip's cells; empty on success, else the reason.
    [[nodiscard]] std::string Save();

  private:
    Hvn2Programmer programmer_;
    std::filesystem::path chipFile_;
    std::filesystem::path stateFile_;
    bool lineMatches_ = false;
};

struct Hvn2Attachment {
    std::unique_ptr<ModelledHvn2> model;
    std::string error;  // why nothing could be attached
};

// The model with the chip of `socket` (none: an empty socket). `stateDirectory` keeps the state
// when the chip has no file of its own. A chip the model does not know, or a refused chip file, is
// an error.
Hvn2Attachment AttachHvn2(const std::optional<ChipSocket>& socket,
                          const std::filesystem::path& startDirectory,
                          const std::filesystem::path& stateDirectory);

}  // namespace orvex::hardware
