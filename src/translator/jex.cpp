// Reading the source JEDEC file and writing the .JEX.
#include "translator/jex.h"

#include <array>
#include <cstdint>
#include <vector>

#include "pld/device.h"
#include "pld/jedec_layouts.h"
#include "pld/jedec_reader.h"
#include "pld/jedec_writer.h"

namespace orvex::translator {
namespace {

// What the writer does with an idle AND row before it writes the map.
enum class IdleRows : std::uint8_t {
    Kept,
    KeepsFirstPairs,   // fuses 4.. := 1; fuses 0-3 stay where they already make the row false
    ClearsFirstPairs,  // fuses 0-3 := 0, fuses 4.. := 1
};

// A target of the .JEX (the DeviceCode of its layout), written in the layout the suite keeps for it.
struct JexTarget {
    pld::LayoutId layout;
    IdleRows idle;
    bool blankLineFirst = true;  // a line holding one blank after the STX line
};

using enum pld::LayoutId;

constexpr std::array<JexTarget, 8> kJexTargets{{
    {Terv14Mx6, IdleRows::ClearsFirstPairs},
    {Terv26Mx6, IdleRows::ClearsFirstPairs},
    {Terv24Nk12, IdleRows::KeepsFirstPairs},
    {Terv26Mx12, IdleRows::KeepsFirstPairs, false},
    {Terv26Mx12L, IdleRows::KeepsFirstPairs, false},
    {Terv563, IdleRows::Kept},
    {Terv561, IdleRows::Kept},
    {Terv463, IdleRows::Kept},
}};

const JexTarget* TargetOf(std::string_view code) {
    for (const JexTarget& target : kJexTargets) {
        if (pld::LayoutOf(target.layout).code == code) return &target;
    }
    return nullptr;
}

// A row whose first four pairs each hold a 1 is a live term; any other is always false, and is written
// in a fixed form. Where the form keeps fuses 0-3, a row that is false only through pair 2 or 3 would
// come alive, so it loses fuses 0-3 too. The rows rewritten are those of the AND array.
void RewriteIdleRows(pld::FuseMap& map, const JexTarget& target) {
    const pld::Layout& layout = pld::LayoutOf(target.layout);
    const std::size_t width = layout.rowWidth;
    const std::size_t end = std::size_t{layout.terv->andRows} * width;
    for (std::size_t start = 0; start < end; start += width) {
        auto pairHasOne = [&](std::size_t p) { return map.Get(start + 2 * p) || map.Get(start + 2 * p + 1); };
        if (pairHasOne(0) && pairHasOne(1) && pairHasOne(2) && pairHasOne(3)) continue;
        const bool falseByFirstPairs = !pairHasOne(0) || !pairHasOne(1);
        if (target.idle == IdleRows::ClearsFirstPairs || !falseByFirstPairs) map.Fill(start, 4, false);
        map.Fill(start + 4, width - 4, true);
    }
}

// The rows of a layout, each headed by the line `fieldStart` that ends the field before it and by
// its note, whose closing "*" becomes `noteEnd`.
void AppendNotedRows(std::vector<pld::FuseField>& fields, pld::LayoutId id, std::string_view fieldStart,
                     std::string_view noteEnd) {
    const pld::TervRows& rows = *pld::TervRowsOf(id);
    pld::FuseField prototype;
    prototype.spacers = rows.spacers;
    prototype.close = "";
    pld::AppendTervRows(fields, rows, pld::LayoutOf(id).fuseCount, prototype);
    const std::vector<pld::SectionNote> notes = pld::TervNotes(rows);
    for (pld::FuseField& field : fields) {
        field.notes.emplace_back(fieldStart);
        for (const pld::SectionNote& note : notes) {
            if (note.fuse != field.first) continue;
            if (note.fuse != 0 && !note.direct) field.notes.emplace_back(" ");
            field.notes.push_back(note.text.substr(0, note.text.size() - 1).append(noteEnd));
        }
    }
}

std::string UpToDot(std::string_view name) {
    const auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot + 1));
}

std::string Stamp(const WriteTime& when) {
    return format::DateText(when.date) + "  " + format::TimeText(when.time);
}

}  // namespace

void ReadSourceJedec(XltState& state, std::string_view text, Console& console) {
    pld::JedecReadStyle style;
    style.vectorAlphabet = "01BCFHKLNPXZ";
    style.vectorLimit = kVectorChars - 1;
    style.widthFromFile = false;
    style.unknownVectorAs = 'X';
    style.defaultFuseField = true;
    state.vectors.SetWidth(state.qp);
    const pld::JedecReadResult read = pld::ReadJedec(text, style, state.fuses, state.vectors);
    state.secured = read.secured;
    for (const pld::JedecIssue& issue : read.issues)
        console.Line(issue.kind == pld::JedecIssueKind::FuseAddress ? "ERROR! *L address not in range"
                                                                    : "ERROR! *V address not in range");
    const std::string computed = pld::HexWord(read.computedChecksum);
    const std::string given = read.checksumText.value_or("?");
    if (computed != given) {
        console.Line();
        console.Line("ERROR! computed checksum = " + computed + "  read checksum = " + given);
    }
}

std::string JexText(XltState& state, const WriteTime& when) {
    const std::string& target = state.partCode;
    const JexTarget* jex = TargetOf(target);
    if (jex && jex->idle != IdleRows::Kept) RewriteIdleRows(state.fuses, *jex);
    const bool oneLine = jex && pld::TervRowsOf(jex->layout)->quantitiesOnOneLine;

    pld::JedecLayout jedec;
    std::string& head = jedec.preamble;
    head = "\x02\n";
    if (!jex || jex->blankLineFirst) head += " \n";
    head += "JEDEC TERV file Translated from: " + (state.sourceFamily == "FPLA" ? "" : state.sourceFamily) +
            state.sourceCode + "     " + Stamp(when) + "\n";
    head += std::string(34, ' ') + UpToDot(state.baseName) + "JED\n";
    head += "Target TERV device = " + DeviceCodeWithVariant(state, target) + "\n";
    const std::string qp = std::to_string(state.qp), qf = std::to_string(state.qf);
    if (oneLine) {
        head += "*QP" + qp + " *QF" + qf + " *F0" + (state.secured ? " *G1 " : " ");
    } else {
        head += "*QP" + qp + "\n*QF" + qf + "\n*F0\n" + (state.secured ? "*G1\n" : "");
    }
    if (jex) AppendNotedRows(jedec.fields, jex->layout, "*", "*");
    jedec.afterFields = "*\n \n";
    jedec.trailer =
        "\x03"
        "0000\n";
    return pld::WriteJedec(jedec, state.fuses, state.vectors).text;
}

std::string Pal16JexText(const XltState& state, const WriteTime& when) {
    pld::JedecLayout jedec;
    std::string& head = jedec.preamble;
    head = "\x02\n JEDEC TERV file Translated from: " + state.partFamily + state.partCode + "     " +
           Stamp(when) + "\n";
    head += std::string(34, ' ') + state.baseName + "\n";
    const pld::Layout& mx6 = pld::LayoutOf(pld::LayoutId::Terv14Mx6);
    head += "*QP" + std::to_string(mx6.pinCount) + "\n*QF" + std::to_string(mx6.fuseCount) + "\n*F0\n" +
            (state.secured ? "*G1\n" : "");
    // The 14MX6 rows, with a blank before each field's "*" and two before each note's.
    AppendNotedRows(jedec.fields, mx6.id, " *", "  *");
    jedec.afterFields = " *\n \n";
    jedec.vectorClose = " *\n";
    jedec.checksumClose = " *\n";
    jedec.trailer =
        "\x03"
        "0000\n";
    return pld::WriteJedec(jedec, state.fuses, state.vectors).text;
}

std::string DeviceCodeWithVariant(const XltState& state, std::string_view code) {
    return pld::CodeWithVariant(code, state.bVariant, state.bPlusVariant);
}

}  // namespace orvex::translator
