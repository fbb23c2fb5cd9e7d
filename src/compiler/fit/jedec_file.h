// The JEDEC file as a compile writes it: one frame for every device, the fuse fields laid out by
// device family, written through the suite's JEDEC writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pld/device.h"
#include "pld/fuse_map.h"
#include "pld/jedec_layouts.h"
#include "pld/jedec_writer.h"
#include "pld/vectors.h"

namespace orvex::compiler::fit {

struct JedecHeader {
    std::string fileName;  // as the header line names it, "COUNTER.JED"
    std::string date;      // the date and time texts of the moment of writing
    std::string time;
    std::string title;
    bool secured = false;  // AUTO_SECURE; the VX5420 and VX5416 files carry no security field
};

// The layout of the compiler's file for a device; nullopt for the logic arrays, which a design
// cannot name and the compiler writes no file for.
std::optional<pld::JedecLayout> CompilerJedecLayout(const pld::Layout& layout, const JedecHeader& header);

// The extension an existing file of the design is renamed to before the new one is written; empty
// when the new file simply replaces it.
std::string_view BackupExtension(const pld::Layout& layout);

// The whole file; TERV idle rows are normalised in the map first (pld::NormaliseIdleRows). For a
// layout without a compiler's file the text is empty and the map is left as it is.
pld::JedecText WriteCompilerJedec(const pld::Layout& layout, const JedecHeader& header, pld::FuseMap& fuses,
                                  const pld::VectorBuffer& vectors);

}  // namespace orvex::compiler::fit
