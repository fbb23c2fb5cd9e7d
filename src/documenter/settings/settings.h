// The documenter's two files: QVDOC.SAV (display and printer settings between stand-alone runs) and a
// print-selection file <name>.PRT (what is to be printed: mode, items, cells and waveform pages).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace orvex::documenter {

inline constexpr std::size_t kSelectableCells = 39;
inline constexpr std::size_t kWavePages = 100;

struct PrintSelections {
    bool batchMode = true;
    bool pinBlock = true;
    bool package = true;
    bool source = true;
    bool reduced = false;
    bool jedec = false;
    std::uint8_t waveform = 4;  // 0 none, 4 All, 5 Select
    std::uint8_t cells = 10;    // 0 none, 8..13
    std::uint8_t global = 15;   // 0 none, 15 with equations, 16 without
    std::array<bool, kSelectableCells> cellFlags{};
    std::array<bool, kWavePages> pageFlags{};
    std::uint8_t singleItem = 0;
};

std::string FormatPrtFile(const PrintSelections& selections);
// Values outside their lists, and missing ones, read as 0.
PrintSelections ParsePrtFile(std::string_view text);

// The selection file's backup: the name with the extension "PR".
std::string PrBackupName(std::string_view name);

// Writes the selections, the old file becoming <name>.PR (unless the name's own extension is .PR).
// On failure the message to show, and the old file stays.
[[nodiscard]] std::optional<std::string> SavePrtFile(platform::FileSystem& files, std::string_view name,
                                                     const PrintSelections& selections);

struct DocSettings {
    int maxColour = 15;
    std::string workingDir;
    bool ownMouseCursor = false;
    std::string printer = "Epson";
    int graphicsMode = 0;
    std::array<std::string, 5> port{"LPT1", "-", "-", "-", "-"};  // port, baud, data size, stop bits, parity
    bool printToFile = false;
    bool comReadyHandshake = false;
};

std::string FormatDocSettings(const DocSettings& settings);
// Nothing when the start or end marker is wrong: the file is bad.
std::optional<DocSettings> ParseDocSettings(std::string_view text);

// The print state of a printer name: its type (0: none of them), the print-format choice and, for the
// serial types, the baud-rate choice.
struct PrintState {
    int printerType = 0;
    int formatChoice = 0;
    int baudChoice = 0;
};
PrintState DerivePrintState(std::string_view printer, std::string_view baud);

}  // namespace orvex::documenter
