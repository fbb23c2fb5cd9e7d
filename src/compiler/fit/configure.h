// The configuration fuses that a design's declarations set: the TERV macrocells, the VX I/O, input,
// logic control and global clock cells, and the device options. Work fuse values: 0 connects an
// AND-array input, 1 leaves it open.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "compiler/design/design.h"
#include "compiler/fit/fit_error.h"
#include "pld/fuse_map.h"

namespace orvex::compiler::fit {

struct PinFlags {
    bool inputOnly = false;  // TERV: IOC type IN
    bool input = false;      // VX: IOC modes INCOM, INLAT, INREG
    bool output = false;     // VX: IOC modes OUTCOM, OUTLAT, OUTREG
};

struct Configuration {
    pld::FuseMap fuses;
    std::array<PinFlags, kSlotCount + 1> flags{};
};

// Error numbers of the configuration words.
inline constexpr int kNoDevice = 1;
inline constexpr int kBadPinNumber = 5;
inline constexpr int kBadIocWord = 2;
inline constexpr int kBadLccWord = 3;
inline constexpr int kBadGbcWord = 4;
inline constexpr int kNotOnThisDevice = 47;

// TERV: the macrocell of an output pin from its polarity, type and feedback words.
[[nodiscard]] std::optional<FitError> ConfigureTervIoc(const pld::Layout& layout, int pin,
                                                       std::string_view polarity, std::string_view type,
                                                       std::string_view feedback, Configuration& config);
// VX: the I/O cell of a pin from its polarity and mode words.
[[nodiscard]] std::optional<FitError> ConfigureVxIoc(const pld::Layout& layout, int pin,
                                                     std::string_view polarity, std::string_view mode,
                                                     Configuration& config);
// VX5420, VX5416: the input cell of a pin: COM, REG or LAT.
[[nodiscard]] std::optional<FitError> ConfigureInc(const pld::Layout& layout, int pin, std::string_view word,
                                                   Configuration& config);
// VX: the logic control cell of a slot from its four words.
[[nodiscard]] std::optional<FitError> ConfigureLcc(const pld::Layout& layout, int slot,
                                                   const std::array<std::string_view, 4>& words,
                                                   Configuration& config);
// VX: one global clock cell statement; `index` counts the statements from 0.
[[nodiscard]] std::optional<FitError> ConfigureGbc(const pld::Layout& layout, const GbcStatement& statement,
                                                   std::size_t index, Configuration& config);
// The options' fuses and the signature word.
[[nodiscard]] std::optional<FitError> ApplyOptions(const pld::Layout& layout, const DeviceOptions& options,
                                                   Configuration& config);

// The fresh map of the device with every declaration and option of the design applied, in the order
// the declarations are read: I/O and input cells, logic control cells, global clock cells, options.
[[nodiscard]] std::optional<FitError> ConfigureDesign(const Design& design, Configuration& config);

}  // namespace orvex::compiler::fit
