/*
 * Cuts a JEDEC text at its "*" marks and hands each field, by its first letter, to a Reader that
 * fills the fuse map, the vector buffer and one result. The map and buffer are cleared first, and
 * the readable body is taken before any field is looked at. Fields act in file order, so a QP
 * field changes the width for the V fields after it but not for those before. Finish comes last:
 * it settles unlisted fuses and the computed checksum, then gives the result away.
 */
#include "pld/jedec_reader.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

namespace orvex::pld {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The readable part of a text: from STX, when there is one, up to ETX or ^Z.
std::string_view Body(std::string_view text) {
    // The end is cut before STX is looked for, so an STX that stands after the first ETX or ^Z is
    // not found and the text before that mark is read.
    const std::size_t end = text.find_first_of(std::string_view("\x03\x1A", 2));
    if (end != std::string_view::npos) text = text.substr(0, end);
    const std::size_t stx = text.find(kStx);
    if (stx != std::string_view::npos) text = text.substr(stx + 1);
    return text;
}

// The number at the start of a text, and what follows it. No digits read as 0; a number too large
// for the counters stays too large, so that it is out of every range.
struct Number {
    std::size_t value;
    std::string_view rest;
};

Number ReadNumber(std::string_view text) {
    // A sixteenth of the range leaves room for one more step: a value at this cap times 10 plus 9
    // still fits, so the loop never wraps however many digits follow.
    constexpr std::size_t kTooLarge = std::numeric_limits<std::size_t>::max() / 16;
    std::size_t value = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = std::min(kTooLarge, value * 10 + static_cast<std::size_t>(text[i] - '0'));
    }
    return {value, text.substr(i)};
}

// The rest of the line of a field, without its line end.
std::string_view LineOf(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

// The empty test matters because substr(1) throws on an empty view.
std::string DropFirst(std::string_view text) {
    return std::string(text.empty() ? text : text.substr(1));
}

// Holds references to the style, map and buffer, which must outlive it. listed_ takes its size
// from the map at construction, so the map must keep that size while fields are read.
class Reader {
  public:
    Reader(const JedecReadStyle& style, FuseMap& fuses, VectorBuffer& vectors)
        : style_(style), fuses_(fuses), vectors_(vectors), listed_(fuses.Size(), false) {}

    void Field(char letter, std::string_view content, std::size_t line) {
        switch (letter) {
            case 'C':
                Checksum(content);
                break;
            case 'D':
                Device(content);
                break;
            case 'F':
                if (!content.empty() && (content.front() == '0' || content.front() == '1'))
                    result_.defaultFuse = content.front() == '1';
                break;
            case 'G':
                // Once a G1 is seen, a later G0 does not clear it.
                result_.secured = result_.secured || content.starts_with('1');
                break;
            case 'L':
                Fuses(content, line);
                break;
            case 'Q':
                Quantity(content);
                break;
            case 'V':
                Vector(content, line);
                break;
            default:
                break;  // notes and fields of other makers
        }
    }

    JedecReadResult Finish() {
        // This waits for the end because the F, QF and L fields may come in any order. With F1, QF
        // 100 and L fields listing fuses 0 to 89, fuses 90 to 99 become 1; a fuse listed as 0
        // stays 0.
        if (style_.defaultFuseField && result_.defaultFuse.value_or(false) && result_.qf) {
            const std::size_t end = std::min(*result_.qf, fuses_.Size());
            for (std::size_t fuse = 0; fuse < end; ++fuse) {
                if (listed_[fuse]) continue;
                fuses_.Set(fuse, true);
                sum_.Add(fuse);
            }
        }
        // sum_ adds a fuse once for each 1 read, so a fuse listed twice counts twice; the sum over
        // the map counts it once and also honours zeros that cleared it.
        result_.computedChecksum = style_.storeZeros ? FuseChecksum(fuses_, fuses_.Size()) : sum_.Value();
        return std::move(result_);
    }

    JedecReadResult& Result() { return result_; }

  private:
    void Checksum(std::string_view content) {
        // Later C fields are ignored, even when the first one is empty.
        if (!result_.checksumText) result_.checksumText = std::string(LineOf(content).substr(0, 4));
    }

    void Device(std::string_view content) {
        if (content.empty()) return;
        // The first character after the two letters is dropped whatever it is: "DD 14MX6" arrives
        // here as "D 14MX6" and gives "14MX6".
        const std::string text = DropFirst(LineOf(content.substr(1)));
        switch (content.front()) {
            case 'F':
                result_.deviceFamily = text;
                break;
            case 'D':
                result_.deviceName = text;
                break;
            case 'M':
                result_.maker = text;
                break;
            default:
                break;
        }
    }

    void Quantity(std::string_view content) {
        if (content.empty()) return;
        // The number must follow the letter directly: "P24" gives 24, but "P 24" gives 0, since a
        // blank ends the digits at once.
        const std::size_t value = ReadNumber(content.substr(1)).value;
        if (content.front() == 'F') result_.qf = value;
        if (content.front() != 'P') return;
        result_.qp = value;
        if (style_.widthFromFile) vectors_.SetWidth(style_.plccVectorsAsDip && value == 44 ? 40 : value);
    }

    void Fuses(std::string_view content, std::size_t line) {
        const Number number = ReadNumber(content);
        // Tested before any fuse is touched, so the index into listed_ starts inside the map. An L
        // without digits reads as fuse 0.
        if (number.value >= fuses_.Size()) {
            result_.issues.push_back({JedecIssueKind::FuseAddress, line});
            return;
        }
        std::size_t fuse = number.value;
        for (char c : number.rest) {
            if (c != '0' && c != '1') continue;
            if (fuse >= fuses_.Size()) {
                // fuse stays at the map's size from here on, so each further 0 or 1 is counted. In
                // a map of 100 fuses, L0098 followed by 1111 stores two fuses and counts two here.
                ++result_.fusesBeyondMap;
                continue;
            }
            if (c == '1') {
                fuses_.Set(fuse, true);
                sum_.Add(fuse);
            } else if (style_.storeZeros) {
                fuses_.Set(fuse, false);
            }
            // Zeros are marked too, even when they are not stored, so that the default in Finish
            // leaves them alone.
            listed_[fuse] = true;
            ++fuse;
        }
    }

    void Vector(std::string_view content, std::size_t line) {
        const Number number = ReadNumber(content);
        const std::size_t width = vectors_.Width();
        // A number whose position would pass every limit stands beyond the limit, so that the
        // product never wraps around to a position inside it.
        const bool beyond = width != 0 && number.value - 1 > style_.vectorLimit / width;
        // Zero is tested first because number.value - 1 wraps for it. With width 20 and limit
        // 30000, V1501 starts at 30000, which VectorReach::Start still accepts; V1502 is beyond
        // and gets 30001, which it refuses.
        const std::size_t start = number.value == 0 ? 0
                                  : beyond          ? style_.vectorLimit + 1
                                                    : (number.value - 1) * width;
        if (number.value == 0 || (style_.vectorReach == VectorReach::Start && start > style_.vectorLimit)) {
            result_.issues.push_back({JedecIssueKind::VectorAddress, line});
            result_.vectorIndex = 0;
            return;
        }
        result_.vectorIndex = start;
        // V1500 of width 20 ends exactly at 30000 and passes; V1501 would end at 30020 and is
        // dropped. No issue is recorded, and vectorIndex keeps the vector's start.
        if (style_.vectorReach == VectorReach::End && start + width > style_.vectorLimit) {
            result_.vectorsBeyondLimit = true;
            return;
        }
        // A character the program does not know keeps its column, so the rest stay in theirs; a
        // field never writes beyond its own vector.
        std::size_t column = 0;
        for (char c : number.rest) {
            if (IsBlank(c)) continue;
            if (column == width) break;
            const bool known = style_.vectorAlphabet.find(c) != std::string_view::npos;
            // Punctuation outside the alphabet is not replaced, though it still uses up a column.
            // The cast is needed because isalnum is undefined for negative char values.
            const bool asUnknown =
                !known && style_.unknownVectorAs != 0 && (std::isalnum(static_cast<unsigned char>(c)) != 0);
            if ((known || asUnknown) && vectors_.Store(start + column, known ? c : style_.unknownVectorAs)) {
                // Moves on only for a stored character, so unknown ones left out at the end of a
                // vector do not advance it.
                result_.vectorIndex = start + column + 1;
            }
            ++column;
        }
    }

    const JedecReadStyle& style_;
    FuseMap& fuses_;
    VectorBuffer& vectors_;
    JedecReadResult result_;
    ChecksumSum sum_;
    std::vector<bool> listed_;  // fuses that an L field gave a value
};

std::size_t LinesIn(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

JedecReadResult ReadJedec(std::string_view text, const JedecReadStyle& style, FuseMap& fuses,
                          VectorBuffer& vectors) {
    // Without storeZeros the reader never writes a 0 to the map, so ones left from an earlier read
    // would survive if it were not emptied here.
    fuses.Fill(false);
    vectors.Clear();
    Reader reader(style, fuses, vectors);

    const std::string_view body = Body(text);
    // body is a view into text, so the pointer difference is the length of what was skipped up to
    // and including STX; its line ends keep issue lines counted from the start of the whole text.
    std::size_t line = 1 + LinesIn(text.substr(0, static_cast<std::size_t>(body.data() - text.data())));
    if (style.vectorFileMark) {
        // The whole body is searched, fields included, and the last "@" wins.
        for (std::size_t at = body.find('@'); at != std::string_view::npos; at = body.find('@', at + 1)) {
            reader.Result().vectorFileName = std::string(LineOf(body.substr(at + 1)));
        }
    }

    std::size_t star = body.find('*');
    reader.Result().header = std::string(body.substr(0, star));
    line += LinesIn(body.substr(0, star == std::string_view::npos ? body.size() : star));
    while (star != std::string_view::npos) {
        const std::size_t next = body.find('*', star + 1);
        // Without a closing "*", the field runs to the end of the body and is still read.
        std::string_view field =
            body.substr(star + 1, next == std::string_view::npos ? next : next - star - 1);
        // find_first_not_of gives npos for a field of blanks alone; min turns that into its full
        // size, which leaves it empty and skipped.
        const std::size_t leading = std::min(field.size(), field.find_first_not_of(" \t\r\n"));
        // Leading line ends are counted before the field is handled and the others after it, so an
        // issue names the line on which the field's letter stands.
        line += LinesIn(field.substr(0, leading));
        field.remove_prefix(leading);
        if (!field.empty()) reader.Field(field.front(), field.substr(1), line);
        line += LinesIn(field);
        star = next;
    }
    return reader.Finish();
}

}  // namespace orvex::pld
