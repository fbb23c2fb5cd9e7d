// The translator's files: the source JEDEC file, read with the translator's own tolerance, and the .JEX
// that it writes in the suite's JEDEC form with notes naming the target's sections.
#pragma once

#include <string>
#include <string_view>

#include "common/format/time_text.h"
#include "translator/console.h"
#include "translator/xlt_state.h"

namespace orvex::translator {

// Reads the source text into the state's fuse map and vectors and reports bad addresses and a checksum
// that does not match; never stops the run.
void ReadSourceJedec(XltState& state, std::string_view text, Console& console);

struct WriteTime {
    format::CalendarDate date;
    format::ClockTime time;
};

// The .JEX text for the state's target, after rewriting the map's idle rows.
std::string JexText(XltState& state, const WriteTime& when);
// The PAL16 family's own form of the 14MX6 file.
std::string Pal16JexText(const XltState& state, const WriteTime& when);

}  // namespace orvex::translator
