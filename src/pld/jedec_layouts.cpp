#include "pld/jedec_layouts.h"

#include <array>
#include <string>
#include <string_view>

namespace orvex::pld {
namespace {

FuseField Field(std::size_t first, std::size_t last, std::string_view afterNumber, std::size_t perLine,
                std::string_view close = "*\n", std::span<const FuseSpacer> spacers = {}) {
    FuseField field;
    field.first = first;
    field.count = last - first + 1;
    field.number = FieldNumber::Padded;
    field.afterNumber = afterNumber;
    field.perLine = perLine;
    field.close = close;
    field.spacers = spacers;
    return field;
}

constexpr std::array<FuseSpacer, 1> kHalves5312{{{13776, 13783, 8, 3}}};
constexpr std::array<FuseSpacer, 1> kCells5312{{{13784, 14023, 8, 3, "    "}}};
constexpr std::array<FuseSpacer, 2> kRows5420{{{248, 21367, 176, 19}, {10807, 10807, 1, 0, "\n"}}};
constexpr std::array<FuseSpacer, 1> kPairs5420{{{21751, 21774, 2, 0}}};
constexpr std::array<FuseSpacer, 1> kRows5416{{{0, 8063, 126, 75}}};
constexpr std::array<FuseSpacer, 1> kPairs5416{{{8299, 8321, 2, 0}}};

const std::string kArrayNote5312 = "N    AND/OR Array(Fuse Number 0 to 13439)*";

void Vx5312(std::vector<FuseField>& fields) {
    fields.push_back(Field(0, 13439, "", 168, "*\n\n"));
    fields.back().notes = {kArrayNote5312};
    for (std::size_t i = 0; i < 4; ++i) {
        fields.push_back(Field(13440 + 84 * i, 13440 + 84 * i + 83, "", 84, i == 3 ? "*\n\n" : "*\n"));
    }
    fields.push_back(Field(13776, 13783, "    ", 0, "*\n\n", kHalves5312));
    for (std::size_t first = 13784; first < 14024; first += 8) {
        fields.push_back(
            Field(first, first + 7, "    ", 0, first + 8 == 14024 ? "* \n\n" : "* \n", kCells5312));
    }
    for (std::size_t first = 14024; first < 14088; first += 8)
        fields.push_back(Field(first, first + 7, "    ", 0));
}

void Vx5420(std::vector<FuseField>& fields) {
    fields.push_back(Field(0, 247, "", 124));
    fields.push_back(Field(248, 21367, "", 176, "*\n", kRows5420));
    fields.push_back(Field(21368, 21739, "", 124));
    fields.push_back(Field(21740, 21750, " ", 0));
    fields.push_back(Field(21751, 21774, " ", 0, "*\n", kPairs5420));
    fields.push_back(Field(21775, 22086, " ", 13));
    fields.push_back(Field(22087, 22102, " ", 8));
}

void Vx5416(std::vector<FuseField>& fields) {
    fields.push_back(Field(0, 8063, "", 126, "*\n", kRows5416));
    fields.back().notes = {"N    AND/OR Array(Fuse Number 0 to 8063)*"};
    fields.push_back(Field(8064, 8291, "", 76));
    fields.push_back(Field(8292, 8298, " ", 0));
    fields.push_back(Field(8299, 8322, " ", 0, "*\n", kPairs5416));
    fields.push_back(Field(8323, 8478, " ", 13));
    fields.push_back(Field(8479, 8486, " ", 0));
    fields.push_back(Field(8487, 8487, " ", 0));
}

constexpr std::array<std::size_t, 1> kTail14Mx6{2664};
constexpr std::array<std::size_t, 2> kTail26Mx6{3256, 3288};
constexpr std::array<std::size_t, 1> kTail24Nk12{4048};
constexpr std::array<std::size_t, 1> kTailMx12{5808};
constexpr std::array<std::size_t, 3> kTailMx12L{5808, 5848, 5849};
constexpr std::array<std::size_t, 4> kTailW12{5852, 5892, 5893, 5894};

}  // namespace

std::vector<FuseField> VxFuseFields(const Layout& layout) {
    std::vector<FuseField> fields;
    switch (layout.id) {
        case LayoutId::Vx5312:
            Vx5312(fields);
            break;
        case LayoutId::Vx5420:
            Vx5420(fields);
            break;
        case LayoutId::Vx5416:
            Vx5416(fields);
            break;
        default:
            break;
    }
    return fields;
}

std::span<const std::size_t> TervTailFields(LayoutId id) {
    switch (id) {
        case LayoutId::Terv14Mx6:
            return kTail14Mx6;
        case LayoutId::Terv26Mx6:
            return kTail26Mx6;
        case LayoutId::Terv24Nk12:
            return kTail24Nk12;
        case LayoutId::Terv26Mx12:
            return kTailMx12;
        case LayoutId::Terv26Mx12L:
            return kTailMx12L;
        case LayoutId::Terv26W12BLPlus:
            return kTailW12;
        default:
            return {};
    }
}

std::vector<FuseField> TervFuseFields(const Layout& layout, std::span<const FuseSpacer> spacers) {
    std::vector<FuseField> fields;
    if (!layout.terv) return fields;
    FuseField prototype;
    prototype.spacers = spacers;
    AppendRows(fields, 0, std::size_t{layout.terv->andRows} * layout.rowWidth, layout.rowWidth, prototype);
    const auto tails = TervTailFields(layout.id);
    for (std::size_t k = 0; k < tails.size(); ++k) {
        FuseField field = prototype;
        field.first = tails[k];
        field.count = (k + 1 < tails.size() ? tails[k + 1] : layout.fuseCount) - tails[k];
        fields.push_back(std::move(field));
    }
    return fields;
}

namespace {

std::vector<std::string> After(std::string note) {
    return {" ", std::move(note)};
}

}  // namespace

std::vector<std::string> TervRowNotes(const Layout& layout, std::size_t row, const Mx6NoteTexts& mx6) {
    const TervArray& terv = *layout.terv;
    const auto pinNote = [&](int pin) {
        std::string note = "N Output Pin " + std::to_string(pin) + "*";
        return row == 0 ? std::vector<std::string>{note} : After(note);
    };
    switch (layout.id) {
        case LayoutId::Terv14Mx6:
            if (row % 8 != 0) return {};
            if (row == 64) return After("N Output Enable 19,18,...12*");
            if (row == 72) return After("N Sync Preset, Async Clear, Macrocell 19,18,...12*");
            return pinNote(19 - static_cast<int>(row / 8));
        case LayoutId::Terv26Mx6:
            if (row % 8 != 0) return {};
            if (row == 64) return After(std::string(mx6.outputEnable));
            if (row == 72) return After(std::string(mx6.presetAndMacrocells));
            return pinNote(22 - static_cast<int>(row / 8));
        default:
            break;
    }
    if (row == 0) return {"N Asynchronous Clear*"};
    for (const MacroCell& cell : terv.cells) {
        if (cell.enableRow == row) return pinNote(cell.pin);
    }
    if (row == terv.presetRow) {
        return After(terv.clockRow ? "N Synchronous Preset*"
                                   : "N Synchronous Preset, Macrocell 23,22,...14*");
    }
    if (terv.clockRow && row == *terv.clockRow) return After("N Product Term Clock, Macrocell 23,22,...14*");
    return {};
}

std::vector<std::string> TervTailNotes(std::size_t fuse) {
    switch (fuse) {
        case 3288:
            return After("N Input Pull-Up Bit*");
        case 5848:
            return After("N Zero Power Bit*");
        case 5892:
            return After("N Clock Selection Bit*");
        case 5893:
            return After("N Clock Polarity Bit*");
        case 5849:
        case 5894:
            return After("N Signature Word*");
        default:
            return {};
    }
}

}  // namespace orvex::pld
