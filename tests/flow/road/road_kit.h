// The stops of the road for the tests that take a design or a fuse map along it: the real programs
// run under scripts in a scratch directory, and what each one leaves behind (the JEDEC file, the
// chip file of the programmers' socket, the printed pages) is read back and checked against the
// chip model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pld/device.h"
#include "pld/fuse_map.h"
#include "support/support.h"

namespace orvex::road {

// A JEDEC file as the road checks it: its fuses over QF, its vectors and both checksums.
struct JedecFile {
    std::size_t qf = 0;
    std::size_t qp = 0;
    pld::FuseMap fuses;
    std::vector<std::string> vectors;
    std::string checksumText;        // the C field, empty when the file has none
    std::uint16_t fuseChecksum = 0;  // counted here over the fuses read
};

// Reads a .JED or .JEX; the reason in `error` when the file is missing or has no QF or QP.
std::optional<JedecFile> ReadJedecFile(const std::filesystem::path& file, std::string& error);

// The first fuse below `qf` in which two maps differ, a fuse beyond either map counting as 0;
// nullopt when they agree.
std::optional<std::size_t> FirstDifference(const pld::FuseMap& a, const pld::FuseMap& b, std::size_t qf);

// Steps the chip model of a layout, built from the fuses, through the vectors from power-up and
// gives the numbers (from 1) of the vectors that failed; {0} when the model cannot be built.
std::vector<std::size_t> FailingVectors(pld::LayoutId layout, const pld::FuseMap& fuses,
                                        const std::vector<std::string>& vectors);

// What a programmer left in its socket's chip file.
struct SocketContents {
    pld::FuseMap fuses;      // in the layout of the device the chip was named as
    pld::FuseMap chipFuses;  // as the chip's own logic reads them
    pld::LayoutId chipLayout;
    bool secured = false;
};

// The chip file of a modelled chip of `deviceName`, as the HVN-1 (or with `hvn2` the HVN-2) seats it.
std::optional<SocketContents> ReadSocket(const std::filesystem::path& file, std::string_view deviceName,
                                         bool hvn2, std::string& error);

// A scratch directory in which the programs run with settings of their own.
class Bench {
  public:
    const std::filesystem::path& Path() const { return dir_.Path(); }
    std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }

    // The launcher with a design and one of the example scripts, with the HVN-1 model and a chip
    // of `socket` ("DEVICE:FILE"; empty: none).
    test::RunResult Launcher(std::string_view design, std::string_view exampleScript,
                             std::string_view socket = {}) const;
    // The same with a script of its own.
    test::RunResult LauncherScript(std::string_view design, const std::string& script) const;
    // HVN2 with the HVN-2 model on COM1, a chip of `socket` in its socket and a script of its own.
    test::RunResult Hvn2(const std::vector<std::string>& arguments, std::string_view socket,
                         const std::string& script) const;
    // A program of the suite stand-alone, run under a script when one is given.
    test::RunResult Program(std::string_view name, const std::vector<std::string>& arguments,
                            const std::string& script = {}, const std::vector<std::string>& more = {},
                            std::string_view input = {}) const;

  private:
    std::vector<std::string> Environment() const;
    test::RunResult RunLauncher(std::string_view design, const std::filesystem::path& script,
                                std::string_view socket) const;
    test::ScratchDir dir_;
};

// Whether a PostScript file renders whole, every page, in the PostScript interpreter on the PATH;
// its complaint in `error`. Nullopt when there is no interpreter.
std::optional<bool> RendersWhole(const std::filesystem::path& file, std::string& error);

}  // namespace orvex::road
