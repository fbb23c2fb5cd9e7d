// Attaching the HVN-2 model and keeping its state between runs.
#include "hardware/hvn2_model.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "hardware/chip_file.h"
#include "hardware/hvn2_chip.h"
#include "platform/files/file_system.h"

namespace orvex::hardware {
namespace {

// A file that cannot be opened gives an empty text. LoadState refuses that for want of its first
// line, so a missing state and a damaged one end the same way.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WriteState(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    // The error code is left unread; what the caller learns comes from the write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (platform::FileStatus status = platform::ReplaceHostFile(file, text); !status)
        return "the HVN-2 state is not saved: " + status.error().message;
    return {};
}

}  // namespace

// The chip must come with its cells already loaded, because LoadState replays the saved pin levels
// on it.
ModelledHvn2::ModelledHvn2(std::unique_ptr<SocketChip> chip, std::filesystem::path chipFile,
                           std::filesystem::path stateFile)
    : programmer_(std::move(chip)), chipFile_(std::move(chipFile)), stateFile_(std::move(stateFile)) {
    // A damaged or missing state leaves the programmer as just switched on.
    (void)programmer_.LoadState(ReadWhole(stateFile_));
}

ModelledHvn2::~ModelledHvn2() {
    // A failed write at the end cannot be reported any more; the files stay as they were.
    (void)Save();
}

bool ModelledHvn2::Configure(const platform::LineSettings& settings) {
    lineMatches_ = settings.baud == 57600 && settings.dataBits == 8 && settings.stopBits == 1 &&
                   settings.parity == platform::Parity::None;
    return true;
}

bool ModelledHvn2::Send(std::uint8_t byte) {
    // On a wrong setting the byte is dropped but still reported as sent, as the sending end of a
    // line cannot tell.
    if (lineMatches_) programmer_.Take(byte);
    return true;
}

std::optional<std::uint8_t> ModelledHvn2::Receive(std::chrono::milliseconds) {
    // Answers are queued while Send runs, so waiting for the timeout could bring nothing more.
    if (!programmer_.HasAnswer()) return std::nullopt;
    return programmer_.NextAnswer();
}

std::string ModelledHvn2::Save() {
    // The state goes first, and the cells are written only when that succeeded; the text returned
    // is the first failure.
    std::string error = WriteState(stateFile_, programmer_.SaveState());
    if (error.empty() && !chipFile_.empty() && programmer_.Chip() != nullptr)
        error = SaveChipFile(chipFile_, *programmer_.Chip());
    return error;
}

Hvn2Attachment AttachHvn2(const std::optional<ChipSocket>& socket,
                          const std::filesystem::path& startDirectory,
                          const std::filesystem::path& stateDirectory) {
    Hvn2Attachment result;
    std::unique_ptr<SocketChip> chip;
    std::filesystem::path chipFile;
    std::filesystem::path stateFile = stateDirectory / "hvn2.state";
    if (socket) {
        chip = MakeHvn2Chip(socket->device);
        if (!chip) {
            result.error = "the HVN-2 model has no chip " + socket->device;
            return result;
        }
        if (!socket->cellFile.empty()) {
            chipFile = ResolveChipFile(socket->cellFile, startDirectory);
            result.error = LoadChipFile(chipFile, *chip);
            // Returning before a model exists matters: its destructor would save, and so write
            // over the chip file that was just refused.
            if (!result.error.empty()) return result;
            stateFile = chipFile;
            // Appends to the whole name, so chip.bin keeps its state in chip.bin.hvn2.
            stateFile += ".hvn2";
        }
    }
    result.model = std::make_unique<ModelledHvn2>(std::move(chip), chipFile, stateFile);
    return result;
}

}  // namespace orvex::hardware
