// Writing a fuse map and its vectors as JEDEC text. The writer knows the frame that every program's
// files share (fuse fields, vectors, the fuse checksum); a program's own style is the JedecLayout it
// hands in: header text, which fuses each L field holds and how they are spread over lines, notes,
// blanks and the trailer. Texts use "\n" for a line end; the layout says what a line end is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pld/fuse_map.h"
#include "pld/vectors.h"

namespace orvex::pld {

// A text written after fuse f when first <= f <= last and f % modulus == remainder.
struct FuseSpacer {
    std::size_t first;
    std::size_t last;
    std::size_t modulus = 1;
    std::size_t remainder = 0;
    std::string_view text = " ";
};

enum class FieldNumber : std::uint8_t {
    Padded,  // four digits at least, with leading zeros: "L0044"
    Plain,   // "L13440"
};

// One L field.
struct FuseField {
    std::size_t first = 0;
    std::size_t count = 0;
    std::vector<std::string> notes;  // lines written before the field ("" is an empty line)
    FieldNumber number = FieldNumber::Padded;
    std::string_view afterNumber = " ";
    std::size_t perLine = 0;  // n: a line end before the first fuse and before every n-th after it
    std::span<const FuseSpacer> spacers;
    bool spaceAtEnd = true;  // false: a spacer never follows the field's last fuse
    std::string_view close = "*\n";
};

struct JedecLayout {
    std::string preamble;  // STX, the header and the QP and QF fields
    std::vector<FuseField> fields;
    std::string afterFields;                  // between the last field and the vectors
    std::string_view vectorSeparator = " ";   // between a V number and its characters
    std::string_view vectorClose = "*\n";     // after a vector's characters
    std::string_view checksumClose = "*\n";   // after the C field's digits
    std::optional<std::string> checksumText;  // the C field's text; by default the written fuses' sum
    std::string trailer;                      // ETX and what follows it
    std::string_view lineEnd = "\r\n";
};

struct JedecText {
    std::string text;
    std::uint16_t checksum = 0;  // of the fuses written as 1
    std::size_t fusesWritten = 0;
};

// Fuses beyond the map are a caller's error and throw std::out_of_range.
JedecText WriteJedec(const JedecLayout& layout, const FuseMap& fuses, const VectorBuffer& vectors);

// "L" + the field number.
std::string FieldLabel(std::size_t first, FieldNumber number);

// Cuts the fuses [first, end) into fields of `width`, each a copy of the prototype.
void AppendRows(std::vector<FuseField>& fields, std::size_t first, std::size_t end, std::size_t width,
                const FuseField& prototype);

}  // namespace orvex::pld
