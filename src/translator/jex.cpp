// Reading the source JEDEC file and writing the .JEX.
#include "translator/jex.h"

#include <array>
#include <optional>
#include <vector>

#include "pld/jedec_reader.h"
#include "pld/jedec_writer.h"

namespace orvex::translator {
namespace {

using pld::FuseSpacer;

struct Segment {
    std::size_t first;
    std::size_t end;
    std::size_t width;
};

struct Note {
    std::size_t fuse;
    std::string text;
    bool blankLineBefore = true;
};

struct IdleRule {
    std::size_t width;
    std::size_t limit;      // the last row start that is rewritten
    bool clearsFirstPairs;  // fuses 0-3 := 0 in every idle row
};

struct JexLayout {
    std::vector<Segment> rows;
    std::vector<FuseSpacer> spacers;
    std::vector<Note> notes;
    std::optional<IdleRule> idle;
};

std::vector<Note> OutputPinNotes(std::initializer_list<std::size_t> starts, int firstPin) {
    std::vector<Note> notes;
    int pin = firstPin;
    for (std::size_t start : starts)
        notes.push_back({start, "N Output Pin " + std::to_string(pin--) + "*", start != 0});
    return notes;
}

constexpr std::size_t kAll = static_cast<std::size_t>(-1);

JexLayout LayoutFor(std::string_view target) {
    JexLayout layout;
    auto add = [&](std::vector<Note> more) {
        layout.notes.insert(layout.notes.end(), more.begin(), more.end());
    };
    if (target == "14MX6") {
        layout.rows = {{0, 2664, 36}, {2664, 2696, 36}};
        layout.spacers = {{0, kAll, 4, 3}};
        add(OutputPinNotes({0, 288, 576, 864, 1152, 1440, 1728, 2016}, 19));
        add({{2304, "N Output Enable 19,18,...12*"},
             {2592, "N Sync Preset, Async Clear, Macrocell 19,18,...12*"}});
        layout.idle = IdleRule{36, 2628, true};
    } else if (target == "26MX6") {
        layout.rows = {{0, 3256, 44}, {3256, 3288, 44}, {3288, 3289, 44}};
        layout.spacers = {{0, kAll, 4, 3}};
        add(OutputPinNotes({0, 352, 704, 1056, 1408, 1760, 2112, 2464}, 22));
        add({{2816, "N Output Enable 22, 21,...,15*"},
             {3168, "N Synchronous Preset*"},
             {3212, "N Asynchronous Reset*"},
             {3256, "N Macro Cell Configurations for Output 22,21,...,15*"},
             {3288, "N Input Pull-Up Bit*", false}});
        layout.idle = IdleRule{44, 3212, true};
    } else if (target == "24NK12") {
        layout.rows = {{0, 4048, 44}, {4048, 4088, 44}};
        layout.spacers = {{0, kAll, 4, 3}};
        add({{0, "N Asynchronous Clear*", false}});
        add(OutputPinNotes({44, 440, 836, 1232, 1628, 2024, 2420, 2816, 3212, 3608}, 23));
        add({{4004, "N Synchronous Preset, Macrocell 23,22,...14*"}});
        layout.idle = IdleRule{44, 4004, false};
    } else if (target == "26MX12" || target == "26MX12L") {
        const bool l = target == "26MX12L";
        layout.rows = {{0, 5808, 44}};
        if (l) {
            layout.rows.insert(layout.rows.end(), {{5808, 5848, 44}, {5848, 5849, 44}, {5849, 5873, 44}});
            layout.spacers = {{0, 5847, 4, 3}, {5850, 5864, 8, 0}};
        } else {
            layout.rows.push_back({5808, 5828, 44});
            layout.spacers = {{0, 5807, 4, 3}, {5809, kAll, 2, 1}};
        }
        add({{0, "N Asynchronous Clear*", false}});
        add(OutputPinNotes({44, 440, 924, 1496, 2156, 2904, 3652, 4312, 4884, 5368}, 23));
        add({{5764, "N Synchronous Preset, Macrocell 23,22,...14*"}});
        if (l) add({{5848, "N Zero Power Bit*"}, {5849, "N Signature Word*"}});
        layout.idle = IdleRule{44, 5764, false};
    } else if (target == "563") {
        layout.rows = {{0, 2688, 64}, {2688, 2698, 64}, {2698, 2714, 64}};
        layout.spacers = {{0, kAll, 64, 43}, {2705, 2705, 1, 0}};
        add({{0, "N     AND array (42 P-Terms X 44 Input Lines)      OR array (42 X 20)*", false},
             {2688, "N Polarity 23,22,...14*"},
             {2698, "N Signature Word MSB and LSB*"}});
    } else if (target == "561") {
        layout.rows = {{0, 2352, 56}, {2352, 2362, 56}, {2362, 2378, 56}};
        layout.spacers = {{0, kAll, 56, 35}, {2369, 2369, 1, 0}};
        add({{0, "N     AND array (42 P-T X 36 Input Lines)  OR array (42 X 20)*", false},
             {2352, "N Polarity 19,18,..,11,9*"},
             {2362, "N Signature Word MSB and LSB*"}});
    } else if (target == "463") {
        layout.rows = {{0, 1728, 54}, {1728, 2168, 44}, {2168, 2178, 44}};
        layout.spacers = {{0, 1727, 54, 43}};
        add({{0, "N     AND array (32 P-Terms X 44 Input Lines)      OR array*", false},
             {1728, "N     Output Enables 14,15,...23*"},
             {2168, "N Polarity 23,22,...14*"}});
    }
    return layout;
}

// A row whose first four pairs each hold a 1 is a live term; any other is always false, and is written
// in a fixed form. Where the form keeps fuses 0-3, a row that is false only through pair 2 or 3 would
// come alive, so it loses fuses 0-3 too.
void RewriteIdleRows(pld::FuseMap& map, const IdleRule& rule) {
    for (std::size_t start = 0; start <= rule.limit; start += rule.width) {
        auto pairHasOne = [&](std::size_t p) { return map.Get(start + 2 * p) || map.Get(start + 2 * p + 1); };
        if (pairHasOne(0) && pairHasOne(1) && pairHasOne(2) && pairHasOne(3)) continue;
        const bool falseByFirstPairs = !pairHasOne(0) || !pairHasOne(1);
        if (rule.clearsFirstPairs || !falseByFirstPairs) map.Fill(start, 4, false);
        map.Fill(start + 4, rule.width - 4, true);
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
    const JexLayout layout = LayoutFor(target);
    if (layout.idle) RewriteIdleRows(state.fuses, *layout.idle);
    const bool mx12 = target == "24NK12" || target == "26MX12" || target == "26MX12L";

    pld::JedecLayout jedec;
    std::string& head = jedec.preamble;
    head = "\x02\n";
    if (target != "26MX12" && target != "26MX12L") head += " \n";
    head += "JEDEC TERV file Translated from: " + (state.sourceFamily == "FPLA" ? "" : state.sourceFamily) +
            state.sourceCode + "     " + Stamp(when) + "\n";
    head += std::string(34, ' ') + UpToDot(state.baseName) + "JED\n";
    head += "Target TERV device = " + DeviceCodeWithVariant(state, target) + "\n";
    const std::string qp = std::to_string(state.qp), qf = std::to_string(state.qf);
    if (mx12) {
        head += "*QP" + qp + " *QF" + qf + " *F0" + (state.secured ? " *G1 " : " ");
    } else {
        head += "*QP" + qp + "\n*QF" + qf + "\n*F0\n" + (state.secured ? "*G1\n" : "");
    }
    for (const Segment& segment : layout.rows) {
        pld::FuseField prototype;
        prototype.spacers = layout.spacers;
        prototype.close = "";
        pld::AppendRows(jedec.fields, segment.first, segment.end, segment.width, prototype);
    }
    for (pld::FuseField& field : jedec.fields) {
        field.notes.push_back("*");
        for (const Note& note : layout.notes) {
            if (note.fuse != field.first) continue;
            if (note.blankLineBefore) field.notes.push_back(" ");
            field.notes.push_back(note.text);
        }
    }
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
    head += std::string("*QP20\n*QF2696\n*F0\n") + (state.secured ? "*G1\n" : "");
    static const std::array<FuseSpacer, 1> kEveryFour{{{0, kAll, 4, 3}}};
    for (std::size_t row = 0; row <= 74; ++row) {
        pld::FuseField field;
        field.first = 36 * row;
        field.count = row < 74 ? 36 : 32;
        field.spacers = kEveryFour;
        field.close = "";
        field.notes.push_back(" *");
        if (row % 8 == 0 && row <= 72) {
            if (row != 0) field.notes.push_back(" ");
            field.notes.push_back(row < 64    ? "N Output Pin " + std::to_string(19 - row / 8) + "  *"
                                  : row == 64 ? "N Output Enable 19,18,...12  *"
                                              : "N Sync Preset, Async Clear, Macrocell 19,18,...12  *");
        }
        jedec.fields.push_back(std::move(field));
    }
    jedec.afterFields = " *\n \n";
    jedec.vectorClose = " *\n";
    jedec.checksumClose = " *\n";
    jedec.trailer =
        "\x03"
        "0000\n";
    return pld::WriteJedec(jedec, state.fuses, state.vectors).text;
}

std::string DeviceCodeWithVariant(const XltState& state, std::string_view code) {
    if ((code == "26MX12" || code == "24NK12") && state.bVariant) return std::string(code) + "B";
    if (code == "26MX12L" && state.bPlusVariant) return "26MX12B+";
    return std::string(code);
}

}  // namespace orvex::translator
