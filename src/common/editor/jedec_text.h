// The JEDEC data in memory as the text that the JEDEC editor shows, and that text read back. The text
// lists fuses 0 .. QF-1 in the rows of the device's fuse map, then the vectors, the fuse checksum and
// the end of transmission; reading it back takes the fuses, the vectors, the security flag and the
// checksum field, never QP or QF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pld/device.h"
#include "pld/fuse_map.h"
#include "pld/vectors.h"

namespace orvex::editor {

// What a programmer keeps of a JEDEC file. The vector width is QP.
struct JedecData {
    std::string deviceCode;                            // "26MX12L", "5420"
    pld::LayoutId layout = pld::LayoutId::Terv26Mx12;  // how the fuses are cut into rows
    std::size_t qf = 0;
    bool secured = false;  // the G1 field
    pld::FuseMap fuses{30001};
    pld::VectorBuffer vectors{24, 30000};
    std::string readChecksum = "----";  // the file's C field
    std::string computedChecksum = "0000";
};

// The vector characters the editor keeps; any other character of a V field is dropped and its pin
// left unset, so that the characters behind it stay on their pins.
inline constexpr std::string_view kEditorVectorAlphabet = "01BCFHKLNPXZ";

struct RenderedJedec {
    std::string text;     // CR LF line ends, without the closing ^Z
    bool tooBig = false;  // vectors were left out to fit the capacity
    std::size_t vectors = 0;
};

// The text of the data, at most `capacity` bytes with the closing ^Z. Only whole vectors are listed;
// when they do not all fit the rest are left out and the closing lines still written.
RenderedJedec RenderJedecText(const JedecData& data, std::size_t capacity);

// Reads an edited text back: fuses, vectors, security flag and read checksum are replaced, and the
// computed checksum is that of the fuses 0 .. QF-1 now in the map.
void ParseJedecText(std::string_view text, JedecData& data);

}  // namespace orvex::editor
