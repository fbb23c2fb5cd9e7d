// The HVN-1 a run talks to: the card model with the chip that ORVEX_SOCKET names (its cells kept
// in the chip file), the host's own ports for a real card, or none.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hardware/hvn1_card.h"

namespace orvex::hardware {

// The card model and the file that keeps its chip. The cells are written back by Save, and when
// the attachment ends.
class ModelledHvn1 : public platform::IoPorts {
  public:
    ModelledHvn1(std::unique_ptr<SocketChip> chip, std::filesystem::path chipFile)
        : card_(std::move(chip)), chipFile_(std::move(chipFile)) {}
    ~ModelledHvn1() override;
    ModelledHvn1(const ModelledHvn1&) = delete;
    ModelledHvn1& operator=(const ModelledHvn1&) = delete;

    void Out(std::uint16_t port, std::uint8_t value) override { card_.Out(port, value); }
    std::uint8_t In(std::uint16_t port) override { return card_.In(port); }

    Hvn1Card& Card() { return card_; }
    // Empty on success, else the reason the chip file could not be written.
    [[nodiscard]] std::string Save();

  private:
    Hvn1Card card_;
    std::filesystem::path chipFile_;
};

// The chip in the socket and the file that keeps its cells (empty: none), as ORVEX_SOCKET gives them.
struct ChipSocket {
    std::string device;
    std::filesystem::path cellFile;
};

struct Hvn1Attachment {
    std::unique_ptr<platform::IoPorts> ports;  // null: no card
    ModelledHvn1* model = nullptr;             // the model behind `ports`, when it is one
    std::string error;                         // why nothing could be attached
};

// By ORVEX_HVN1 and ORVEX_SOCKET: "ports" the host's ports 258h-259h, "model" (or a named chip) the
// model; a chip the models do not know, or a refused chip file, is an error.
Hvn1Attachment AttachHvn1(const std::optional<std::string>& hvn1, const std::optional<ChipSocket>& socket,
                          const std::filesystem::path& startDirectory);

}  // namespace orvex::hardware
