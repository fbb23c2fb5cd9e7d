// The fuse fields in which the suite's files lay out each device's map: the VX parts' fields, and
// the rows, blanks and section notes of the TERV devices and logic arrays. Each program takes what
// its files show of them and adds its own line ends, blank lines and pauses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pld/device.h"
#include "pld/fuse_map.h"
#include "pld/jedec_writer.h"

namespace orvex::pld {

// The VX fields with the array notes that every file carries.
std::vector<FuseField> VxFuseFields(const Layout& layout);

// ---- TERV rows --------------------------------------------------------------------------------

// From `first` on, rows are `width` fuses long, up to the next run.
struct RowRun {
    std::uint16_t first;
    std::uint16_t width;
};

// A line written before the row that starts at `fuse`. In the files that list a device's rows
// every note but one at fuse 0 follows a line holding one blank, unless it is `direct`.
struct SectionNote {
    std::size_t fuse;
    std::string text;
    bool direct = false;
};

// A note that a device's table states; the output-pin notes come from its macrocells.
struct FixedNote {
    std::uint16_t fuse;
    std::string_view text;
    bool direct = false;
};

// How the files lay out a TERV device or logic array.
struct TervRows {
    LayoutId id;
    // Where the row width changes, from fuse 0. A macrocell device's closing fields start where its
    // AND array ends and at each later run.
    std::span<const RowRun> runs;
    // The blanks between the fuses of a row, in the files of the programmers, TERV and the translator,
    // and in the compiled files but where they space a device otherwise.
    std::span<const FuseSpacer> spacers;
    std::span<const FixedNote> notes;
    bool quantitiesOnOneLine;  // QP, QF and F0 share a line, which the first row's "*" ends
};

// nullptr for the VX parts.
const TervRows* TervRowsOf(LayoutId id);

// The rows [0, end) cut at the runs (the last run goes on to `end`), each a copy of the prototype.
void AppendTervRows(std::vector<FuseField>& fields, const TervRows& rows, std::size_t end,
                    const FuseField& prototype);

// Every note of the device in the order of its fuses: the fixed ones and "N Output Pin p*" before
// the first row of each output cell.
std::vector<SectionNote> TervNotes(const TervRows& rows);

// ---- The compiled files' TERV fields ----------------------------------------------------------

// The compiled files (the compiler's and the simulator's) name the 26MX6's closing rows as those of
// the 14MX6: two notes whose texts differ between the two programs.
struct Mx6NoteTexts {
    std::string_view outputEnable;
    std::string_view presetAndMacrocells;
};

// The blanks of a device whose compiled file spaces its rows otherwise than its TERV rows.
struct OwnSpacers {
    LayoutId id;
    std::span<const FuseSpacer> spacers;
};

// What a program's compiled files lay out otherwise than the TERV rows.
struct CompiledTervStyle {
    std::span<const OwnSpacers> spacers;
    Mx6NoteTexts mx6;
};

// A TERV map as one field a row of the AND array, then the closing fields, each with its blanks
// and headed by its section notes (a line holding one blank, then the note). Empty for a device
// without macrocells.
std::vector<FuseField> TervNotedFields(const Layout& layout, const CompiledTervStyle& style);

// The QP, QF and F0 fields, with G1 for a secured map: on one line where the device's rows say so,
// else one field a line.
std::string TervQuantities(const Layout& layout, bool secured);

// A row that connects both polarities of an input is always false; the chip draws less current
// when its other fuses are open. An AND row counts as in use when one of its first two fuses and
// one of the next two are open; any other becomes the empty term: fuses 0..3 connected, the rest
// open. A device without macrocells is left as it is.
void NormaliseIdleRows(const Layout& layout, FuseMap& fuses);

}  // namespace orvex::pld
