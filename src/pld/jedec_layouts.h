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
    // The blanks between the fuses of a row, in the files of the programmers, TERV and the translator.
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

// A TERV map as one field a row of the AND array, then the closing fields, each with the spacers.
std::vector<FuseField> TervFuseFields(const Layout& layout, std::span<const FuseSpacer> spacers);

// The compiled files name the 26MX6's closing rows as those of the 14MX6: two notes whose texts
// differ between the compiler's files and the simulator's.
struct Mx6NoteTexts {
    std::string_view outputEnable;
    std::string_view presetAndMacrocells;
};

// The section notes before the AND row `row` of a TERV device (a line holding one blank, then
// the note).
std::vector<std::string> TervRowNotes(const Layout& layout, std::size_t row, const Mx6NoteTexts& mx6);
// The notes before a closing field that starts at `fuse`.
std::vector<std::string> TervTailNotes(std::size_t fuse);

}  // namespace orvex::pld
