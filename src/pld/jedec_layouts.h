// The fuse fields in which the suite's files lay out each device's map: the VX parts' fields, and
// the rows and closing fields of the TERV devices. Programs add their own notes and blanks.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pld/device.h"
#include "pld/jedec_writer.h"

namespace orvex::pld {

// The VX fields with the array notes that every file carries.
std::vector<FuseField> VxFuseFields(const Layout& layout);

// The fields after a TERV device's AND array, by their first fuses; each runs to the next or to QF.
std::span<const std::size_t> TervTailFields(LayoutId id);

// A TERV map as one field a row of the AND array, then the closing fields, each with the spacers.
std::vector<FuseField> TervFuseFields(const Layout& layout, std::span<const FuseSpacer> spacers);

// The two 26MX6 notes, whose texts differ between the compiler's files and the simulator's.
struct Mx6NoteTexts {
    std::string_view outputEnable;
    std::string_view presetAndMacrocells;
};

// The section notes before the AND row `row` of a TERV device (an empty line, then the note).
std::vector<std::string> TervRowNotes(const Layout& layout, std::size_t row, const Mx6NoteTexts& mx6);
// The notes before a closing field that starts at `fuse`.
std::vector<std::string> TervTailNotes(std::size_t fuse);

}  // namespace orvex::pld
