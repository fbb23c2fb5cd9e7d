// The JEDEC editor's text: rendering through the suite's JEDEC writer, reading back through its scanner.
#include "common/editor/jedec_text.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "pld/jedec_reader.h"
#include "pld/jedec_writer.h"

namespace orvex::editor {
namespace {

// One L field of the editor's text: fuses first..last, a line break after every rowLength of them.
struct TextField {
    // Both ends are inclusive, so a field holds last - first + 1 fuses: 0 to 1471 in rows of 46 is
    // 32 full rows.
    std::size_t first;
    std::size_t last;
    std::size_t rowLength;
};

// Each table must run upwards without a gap, every field starting one past the last: 13439 is
// followed by 13440. WriterFields remembers only where the latest field ended, so fuses in a gap
// would be missing from the text.
constexpr std::array<TextField, 5> kVx5312{
    {{0, 13439, 168}, {13440, 13775, 84}, {13776, 13783, 8}, {13784, 14023, 8}, {14024, 14087, 8}}};
constexpr std::array<TextField, 7> kVx5416{{{0, 8063, 126},
                                            {8064, 8291, 76},
                                            {8292, 8298, 7},
                                            {8299, 8322, 24},
                                            {8323, 8478, 13},
                                            {8479, 8486, 8},
                                            {8487, 8487, 1}}};
constexpr std::array<TextField, 7> kVx5420{{{0, 247, 124},
                                            {248, 21367, 176},
                                            {21368, 21739, 124},
                                            {21740, 21750, 11},
                                            {21751, 21774, 24},
                                            {21775, 22086, 13},
                                            {22087, 22102, 8}}};
constexpr std::array<TextField, 3> kTerv461{{{0, 1471, 46}, {1472, 1831, 36}, {1832, 1841, 10}}};
constexpr std::array<TextField, 3> kTerv561{{{0, 2351, 56}, {2352, 2361, 10}, {2362, 2377, 8}}};
constexpr std::array<TextField, 3> kTerv463{{{0, 1727, 54}, {1728, 2167, 44}, {2168, 2177, 10}}};
constexpr std::array<TextField, 3> kTerv563{{{0, 2687, 64}, {2688, 2697, 10}, {2698, 2713, 8}}};
// The product-term rows of the 26MX12 family, one field an output, and what follows them.
constexpr std::array<TextField, 12> kMx12Terms{{{0, 43, 44},
                                                {44, 439, 44},
                                                {440, 923, 44},
                                                {924, 1495, 44},
                                                {1496, 2155, 44},
                                                {2156, 2903, 44},
                                                {2904, 3651, 44},
                                                {3652, 4311, 44},
                                                {4312, 4883, 44},
                                                {4884, 5367, 44},
                                                {5368, 5763, 44},
                                                {5764, 5807, 44}}};
// Twenty fuses in a row length of 44, so they make one short line.
constexpr std::array<TextField, 1> kMx12Tail{{{5808, 5827, 44}}};
constexpr std::array<TextField, 3> kMx12LTail{{{5808, 5847, 44}, {5848, 5848, 1}, {5849, 5872, 8}}};

// Fields of equal length and row: count fields of `length` fuses from `first`.
void AppendEqual(std::vector<TextField>& fields, std::size_t first, std::size_t length, std::size_t count,
                 std::size_t rowLength) {
    // For example 9 fields of 288 from fuse 0 end at fuse 2591, so the field added after them has
    // to start at 2592.
    for (std::size_t i = 0; i < count; ++i)
        fields.push_back({first + i * length, first + i * length + length - 1, rowLength});
}

// The fields of a layout; none for a map without rows of its own.
std::vector<TextField> FieldsOf(pld::LayoutId layout) {
    using enum pld::LayoutId;
    std::vector<TextField> fields;
    auto append = [&fields](std::span<const TextField> part) {
        fields.insert(fields.end(), part.begin(), part.end());
    };
    // A layout that appends nothing gives an empty list, which WriterFields turns into a single
    // field in rows of 44.
    switch (layout) {
        case Vx5312:
            append(kVx5312);
            break;
        case Vx5416:
            append(kVx5416);
            break;
        case Vx5420:
            append(kVx5420);
            break;
        case Terv461:
            append(kTerv461);
            break;
        case Terv561:
            append(kTerv561);
            break;
        case Terv463:
            append(kTerv463);
            break;
        case Terv563:
            append(kTerv563);
            break;
        case Terv14Mx6:
            AppendEqual(fields, 0, 288, 9, 36);
            fields.push_back({2592, 2695, 36});
            break;
        case Terv24Nk12:
            fields.push_back({0, 43, 44});
            AppendEqual(fields, 44, 396, 10, 44);
            fields.push_back({4004, 4047, 44});
            fields.push_back({4048, 4087, 44});
            break;
        case Terv26Mx12:
            append(kMx12Terms);
            append(kMx12Tail);
            break;
        case Terv26Mx12L:
            append(kMx12Terms);
            append(kMx12LTail);
            break;
        case Terv26Mx6:
        case Terv26W12BLPlus:
            break;
    }
    return fields;
}

// Exactly fuses 0 .. qf-1: the layout's fields cut at qf, then one field in rows of 44 for the rest.
std::vector<pld::FuseField> WriterFields(pld::LayoutId layout, std::size_t qf) {
    std::vector<pld::FuseField> fields;
    // One past the last fuse that has a field so far; the closing field starts here.
    std::size_t covered = 0;
    auto add = [&](std::size_t first, std::size_t last, std::size_t rowLength) {
        pld::FuseField field;
        field.first = first;
        field.count = last - first + 1;
        field.afterNumber = "";
        field.perLine = rowLength;
        fields.push_back(field);
        covered = last + 1;
    };
    // With the Terv461 table and a qf of 1500 this gives 0 to 1471 and 1472 to 1499, then stops at
    // 1832. With a qf of 2000 the three fields stay whole and 1842 to 1999 follow in rows of 44. A
    // qf of 0 gives no field, and as the test comes first, qf - 1 is never worked out from 0.
    for (const TextField& field : FieldsOf(layout)) {
        if (field.first >= qf) break;
        add(field.first, std::min(field.last, qf - 1), field.rowLength);
    }
    if (covered < qf) add(covered, qf - 1, 44);
    return fields;
}

std::size_t Digits(std::size_t value) {
    // At least four digits are counted, so vector 7 takes 4 and vector 12345 takes 5.
    return std::max<std::size_t>(4, std::to_string(value).size());
}

// The positions a vector may occupy: the buffer, and never more than 30000 characters.
std::size_t VectorLimit(const pld::VectorBuffer& vectors) {
    // Rendering and parsing share this limit and so cover the same stretch of the buffer; at a
    // width of 24 it is 1250 vectors.
    return std::min<std::size_t>(vectors.Capacity(), 30000);
}

}  // namespace

RenderedJedec RenderJedecText(const JedecData& data, std::size_t capacity) {
    const pld::Layout& layout = pld::LayoutOf(data.layout);
    // Cut to the size of the map, so that no field reaches past the fuses there are. The QF line
    // shows this cut value.
    const std::size_t qf = std::min(data.qf, data.fuses.Size());

    pld::JedecLayout writer;
    writer.preamble = std::string(1, pld::kStx) +
                      "Device: " + (layout.family == pld::Family::Vx ? "VX" : "TERV") + data.deviceCode +
                      "*\n" + "QP" + std::to_string(data.vectors.Width()) + "*\n" + "QF" +
                      std::to_string(qf) + "*\n";
    // These two layouts get no G1 line, even when the data is marked as secured.
    const bool logicArray4 = data.layout == pld::LayoutId::Terv461 || data.layout == pld::LayoutId::Terv463;
    if (data.secured && !logicArray4) writer.preamble += "G1*\n";
    writer.fields = WriterFields(data.layout, qf);
    writer.trailer = std::string(1, pld::kEtx) + "0000\n";

    // Whole vectors up to the first that starts with a blank, as many as the capacity takes.
    const std::size_t width = data.vectors.Width();
    const pld::VectorBuffer none(width, 0);
    // A trial run without vectors measures everything else exactly, so only the vector lines have
    // to be added up below.
    const std::size_t frame = pld::WriteJedec(writer, data.fuses, none).text.size() + 1;  // and the ^Z
    RenderedJedec rendered;
    std::size_t size = frame;
    std::size_t count = 0;
    // A width of 0 would never reach the limit, and the loop would not end by it.
    if (width >= 1) {
        const std::size_t limit = VectorLimit(data.vectors);
        // The limit is tested before the buffer is read, so a vector is looked at only when all of
        // it lies inside. A blank in the first place ends the list, and later vectors are not
        // shown even if they are filled.
        for (std::size_t n = 1; n * width <= limit && data.vectors.At((n - 1) * width) != ' '; ++n) {
            // The V, the number, a blank, the vector itself and three closing bytes: 33 for vector
            // 1 at a width of 24. This must agree with what WriteJedec puts out, or the capacity
            // check is off.
            const std::size_t line = 1 + Digits(n) + 1 + width + 3;
            // A text that fills the capacity exactly still fits. With 59990 bytes, a frame of
            // 26000 and lines of 33 there is room for 1030 vectors; a 1031st sets tooBig.
            if (size + line > capacity) {
                rendered.tooBig = true;
                break;
            }
            size += line;
            count = n;
        }
    }
    // The writer is handed a buffer cut to the counted vectors, so the ones left out cannot get
    // into the text.
    pld::VectorBuffer shown(width, count * width);
    for (std::size_t i = 0; i < count * width; ++i)
        (void)shown.Store(i, data.vectors.At(i));
    rendered.text = pld::WriteJedec(writer, data.fuses, shown).text;
    rendered.vectors = count;
    return rendered;
}

void ParseJedecText(std::string_view text, JedecData& data) {
    pld::JedecReadStyle style;
    style.vectorAlphabet = kEditorVectorAlphabet;
    // Taken from the buffer as it stands, before the read below fills it.
    style.vectorLimit = VectorLimit(data.vectors);
    style.vectorReach = pld::VectorReach::End;
    // The width stays that of the data, so editing the QP line does not change how vectors are
    // cut.
    style.widthFromFile = false;
    // Reads straight into the fuses and vectors of the data, so their old contents are not kept
    // for going back.
    const pld::JedecReadResult read = pld::ReadJedec(text, style, data.fuses, data.vectors);
    data.secured = read.secured;
    data.readChecksum = read.checksumText.value_or("----");
    // Has to follow the read, as it sums the new fuses. The count is the data's own qf, whatever
    // the QF line of the text says.
    data.computedChecksum = pld::HexWord(pld::FuseChecksum(data.fuses, data.qf));
}

}  // namespace orvex::editor
