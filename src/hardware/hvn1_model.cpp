// Choosing the HVN-1 of a run and keeping the modelled chip's cells.
#include "hardware/hvn1_model.h"

#include "hardware/chip_file.h"

namespace orvex::hardware {

ModelledHvn1::~ModelledHvn1() {
    // A failed write at the end cannot be reported any more; the file stays as it was.
    (void)Save();
}

std::string ModelledHvn1::Save() {
    if (chipFile_.empty() || card_.Chip() == nullptr) return {};
    return SaveChipFile(chipFile_, *card_.Chip());
}

Hvn1Attachment AttachHvn1(const std::optional<std::string>& hvn1, const std::optional<ChipSocket>& socket,
                          const std::filesystem::path& startDirectory) {
    Hvn1Attachment result;
    if (hvn1 && *hvn1 == "ports") {
        result.ports = platform::OpenHostPorts(0x258, 2, result.error);
        return result;
    }
    if (!hvn1 && !socket) return result;
    std::unique_ptr<SocketChip> chip;
    std::filesystem::path file;
    if (socket) {
        chip = MakeHvn1Chip(socket->device);
        if (!chip) {
            result.error = "the HVN-1 model has no chip " + socket->device;
            return result;
        }
        if (!socket->cellFile.empty()) {
            file = ResolveChipFile(socket->cellFile, startDirectory);
            result.error = LoadChipFile(file, *chip);
            if (!result.error.empty()) return result;
        }
    }
    auto model = std::make_unique<ModelledHvn1>(std::move(chip), file);
    result.model = model.get();
    result.ports = std::move(model);
    return result;
}

}  // namespace orvex::hardware
