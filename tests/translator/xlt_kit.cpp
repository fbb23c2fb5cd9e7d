/*
 * Turns a fuse map into JEDEC text and reads such text back into a map, with the caller's fuse
 * count setting the size both ways.
 */
#include "xlt_kit.h"

#include "pld/jedec_reader.h"

namespace orvex::translator::test {

std::string SourceJedec(const pld::FuseMap& fuses, std::size_t qf, const std::string& vectors) {
    std::string text = "\x02test source\r\n*QF" + std::to_string(qf) + "*F0*\r\n";
    for (std::size_t row = 0; row < qf; row += 32) {
        text += "L" + std::to_string(row) + " ";
        for (std::size_t f = row; f < std::min(qf, row + 32); ++f)
            text += fuses.Get(f) ? '1' : '0';
        text += "*\r\n";
    }
    text += vectors;
    // The literal is split after \x03 because a hex escape takes in every hex digit that follows
    // it.
    text += "C" + pld::HexWord(pld::FuseChecksum(fuses, qf)) +
            "*\r\n\x03"
            "0000";
    return text;
}

pld::FuseMap JexFuses(const std::string& text, std::size_t qf) {
    pld::FuseMap fuses(qf);
    pld::VectorBuffer vectors(24, 32000);
    (void)pld::ReadJedec(text, {}, fuses, vectors);
    return fuses;
}

}  // namespace orvex::translator::test
