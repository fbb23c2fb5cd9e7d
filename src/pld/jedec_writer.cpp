/*
 * Builds the JEDEC text in one string: preamble, fuse fields, vectors, C field, trailer. One
 * running sum passes through the fuse fields, so the C field can be written only after them.
 * Everything is composed with "\n", and the layout's line end is put in as the last step.
 */
#include "pld/jedec_writer.h"

#include <algorithm>

namespace orvex::pld {
namespace {

// Pads but never cuts: 44 becomes "0044", while 13440 keeps its five digits.
std::string Padded(std::size_t value, std::size_t digits) {
    std::string text = std::to_string(value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

void WriteField(std::string& out, const FuseField& field, const FuseMap& fuses, ChecksumSum& sum) {
    for (const std::string& note : field.notes)
        out.append(note).push_back('\n');
    out.append(FieldLabel(field.first, field.number)).append(field.afterNumber);
    for (std::size_t i = 0; i < field.count; ++i) {
        const std::size_t fuse = field.first + i;
        // Lines are counted from the field's own first fuse, whereas spacers go by the fuse's
        // number in the map.
        if (field.perLine != 0 && i % field.perLine == 0) out.push_back('\n');
        const bool one = fuses.Get(fuse);
        out.push_back(one ? '1' : '0');
        // The sum follows what is written: a fuse in two fields counts twice, one in no field not
        // at all.
        if (one) sum.Add(fuse);
        if (!field.spaceAtEnd && i + 1 == field.count) break;
        for (const FuseSpacer& spacer : field.spacers) {
            // Every matching spacer adds its text, in list order. Modulus 4 with remainder 3 puts
            // a blank after fuses 3, 7 and 11. The modulus must not be 0.
            if (fuse >= spacer.first && fuse <= spacer.last && fuse % spacer.modulus == spacer.remainder) {
                out.append(spacer.text);
            }
        }
    }
    out.append(field.close);
}

// Each "\n" is replaced without a look at what precedes it, so layout texts must not hold "\r\n"
// themselves when the line end is "\r\n".
std::string WithLineEnds(std::string text, std::string_view lineEnd) {
    if (lineEnd == "\n") return text;
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            out.append(lineEnd);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string FieldLabel(std::size_t first, FieldNumber number) {
    return "L" + (number == FieldNumber::Padded ? Padded(first, 4) : std::to_string(first));
}

void AppendRows(std::vector<FuseField>& fields, std::size_t first, std::size_t end, std::size_t width,
                const FuseField& prototype) {
    // The width must be above 0, or start never advances. Fuses 0 to 69 at width 32 give rows of
    // 32, 32 and 6. The prototype's notes are repeated on each row.
    for (std::size_t start = first; start < end; start += width) {
        FuseField field = prototype;
        field.first = start;
        field.count = std::min(width, end - start);
        fields.push_back(std::move(field));
    }
}

JedecText WriteJedec(const JedecLayout& layout, const FuseMap& fuses, const VectorBuffer& vectors) {
    JedecText result;
    std::string out = layout.preamble;
    ChecksumSum sum;
    for (const FuseField& field : layout.fields) {
        WriteField(out, field, fuses, sum);
        result.fusesWritten += field.count;
    }
    out.append(layout.afterFields);
    const std::size_t count = vectors.Count();
    for (std::size_t n = 1; n <= count; ++n) {
        out.append("V").append(Padded(n, 4)).append(layout.vectorSeparator);
        out.append(vectors.Vector(n)).append(layout.vectorClose);
    }
    result.checksum = sum.Value();
    out.append("C")
        .append(layout.checksumText.value_or(HexWord(result.checksum)))
        .append(layout.checksumClose);
    out.append(layout.trailer);
    result.text = WithLineEnds(std::move(out), layout.lineEnd);
    return result;
}

}  // namespace orvex::pld
