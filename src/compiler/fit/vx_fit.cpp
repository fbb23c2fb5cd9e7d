// The VX fitter: each term into the next free row of the OR array its column belongs to, equal terms
// shared, global products in their own fields; then the Global = 1 copies, the idle rows and the
// VX5416's half exchange.
#include <string>
#include <vector>

#include "compiler/fit/fit.h"

namespace orvex::compiler::fit {
namespace {

using pld::LayoutId;

// The numbers matter: they are passed to the OR column lookup as plain integers.
enum class Line { A = 0, B = 1, C = 2, D = 3 };

// When globalField is set, the term goes into that field and the column is not used for placing
// it. Otherwise the column selects the OR array and the fuse. The global flag affects just the
// listing.
struct Destination {
    std::optional<std::size_t> globalField;  // first fuse of a global product's field
    std::size_t globalRow = 0;
    int column = 0;  // OR column of ordinary terms
    bool global = false;
};

constexpr int kBadLine = 21;
constexpr int kGlobalClock = 20;
constexpr int kEnableInClock = 17;

// Works directly on the configuration's fuse map, so a failed fit leaves it partly filled. The
// cell fuses must already be configured, because the destinations and the clock and enable checks
// are read from them.
class VxFitter {
  public:
    VxFitter(const Design& design, Configuration& config, MapListing& listing, Fitted& fitted)
        : design_(design),
          layout_(design.Layout()),
          vx_(*layout_.vx),
          fuses_(config.fuses),
          listing_(listing),
          fitted_(fitted) {
        // Each OR array starts empty, with its first row as the next free one.
        for (const pld::OrArray& array : vx_.orArrays)
            nextRow_.push_back(array.firstRow);
    }

    // The order counts. CopyASide reads the rows the equations filled and may add more, and
    // FinishRows may then exchange rows, after which nextRow_ no longer describes the map.
    std::optional<FitError> Fit(const RedFile& red) {
        fitted_.equations = "Equations\n\n";
        for (const RedEquation& equation : red.equations) {
            if (auto error = Equation(equation)) return error;
        }
        if (red.problem == RedProblem::NotSumOfProducts) return FitError{kUnknownSignal, "(", 0, {}};
        if (red.problem != RedProblem::None) return FitError{kTrailingWord, red.problemWord, 0, {}};
        if (design_.global == 1) {
            if (auto error = CopyASide()) return error;
        }
        FinishRows();
        fitted_.equations += "\n";
        return std::nullopt;
    }

  private:
    // DestinationOf writes the left side to both texts and may flip a polarity fuse, so it is
    // called once per equation and before its terms.
    std::optional<FitError> Equation(const RedEquation& equation) {
        listing_.WriteLn();
        auto destination = DestinationOf(equation);
        if (!destination) return destination.error;
        const Destination& to = destination.value;
        if (to.global) listing_.WriteLn("Global " + equation.left);
        const std::vector<Term> terms = equation.terms.empty() ? std::vector<Term>{{"0"}} : equation.terms;
        // A global product's field has room for a single term, so a sum is refused before any of
        // its fuses are written.
        if (to.globalField && terms.size() > 1) return FitError{kTooManyTerms, equation.left, 0, {}};
        for (std::size_t t = 0; t < terms.size(); ++t) {
            auto error =
                to.globalField ? GlobalTerm(terms[t], to) : OrdinaryTerm(terms[t], to.column, equation.left);
            if (error) return error;
            fitted_.equations += t + 1 < terms.size() ? " # \n     " : ";\n";
        }
        return std::nullopt;
    }

    // Converts to true when there is no error; value then holds the destination. After an error it
    // is just a default one.
    struct Resolved {
        Destination value;
        std::optional<FitError> error;
        explicit operator bool() const { return !error; }
    };

    // No terms at all, or the single literal "0". Such an equation is let through where the cell's
    // fuses rule out a real clock or enable term.
    static bool IsConstantZero(const RedEquation& equation) {
        return equation.terms.empty() || (equation.terms.size() == 1 && equation.terms[0] == Term{"0"});
    }

    // The whole left side, extension included, is compared with the global controls before it is
    // split at the dot, so a control's name wins over a declared signal.
    Resolved DestinationOf(const RedEquation& equation) {
        const std::string& left = equation.left;
        for (const pld::GlobalControl& control : vx_.globalControls) {
            if (left != control.name) continue;
            fitted_.equations += left + " = ";
            Destination to;
            // A control is reached either through a product row of its own, whose fuses start
            // where the globalRows table says, or through an OR column like an ordinary signal.
            if (control.globalRow) {
                for (const pld::GlobalRow& row : vx_.globalRows) {
                    if (row.row == *control.globalRow) to.globalField = row.firstFuse;
                }
                to.globalRow = *control.globalRow;
            } else {
                to.column = *control.orColumn;
            }
            // The listing names the global resource when its column is one of the global ones; a
            // global product counts as column 0.
            for (std::uint16_t global : vx_.globalColumns)
                to.global = to.global || global == to.column;
            return {to, std::nullopt};
        }
        const std::size_t dot = left.find('.');
        const std::string name = left.substr(0, dot);
        const std::string extension = dot == std::string::npos ? "" : left.substr(dot);
        const auto signal = design_.Lookup(name);
        if (!signal) return {{}, FitError{kUnknownSignal, name, 0, {}}};
        const int slot = signal->slot;
        const Slot& declared = design_.slots[static_cast<std::size_t>(slot)];
        // The reduced equations get the name as declared, from the cell or the pin depending on
        // which table the lookup matched.
        fitted_.equations += (signal->cellTable ? declared.cellName : declared.pinName) + extension + " = ";
        // Slots of the VX5420 follow the DIP numbering, while the listing shows the PLCC pin.
        const int shownPin = layout_.id == LayoutId::Vx5420 ? pld::DipToPlccPin(slot) : slot;
        listing_.WriteLn(left + (signal->cellTable ? " on LCC " + declared.lccLabel
                                                   : " on Pin " + std::to_string(shownPin)));

        const auto lcc = pld::LccBase(layout_, slot);
        if (!lcc) return {{}, FitError{kNotOnThisDevice, left, 0, {}}};
        const auto line = LineOf(extension, *lcc, signal->cellTable);
        if (!line) return {{}, FitError{line.error, left, 0, {}}};
        // With this cell fuse clear, a .CLK equation other than 0 is an error.
        if (extension == ".CLK" && !fuses_.Get(*lcc + 2) && !IsConstantZero(equation)) {
            return {{}, FitError{kGlobalClock, left, 0, {}}};
        }
        // With both cell fuses set, an .OE equation other than 0 is an error. In that state LineOf
        // sends .CLK to line D as well, the line .OE uses, so the two would collide.
        if (extension == ".OE" && fuses_.Get(*lcc + 2) && fuses_.Get(*lcc + 3) && !IsConstantZero(equation)) {
            return {{}, FitError{kEnableInClock, left, 0, {}}};
        }
        // A negated combinational output is fitted by inverting the pin's polarity fuse, and the
        // terms stay as written. The fuse and the flag are toggled together, so the flag tells
        // whether the fuse now differs from its configured state. The slot must have an I/O cell,
        // as the lookup is dereferenced.
        if (signal->negated && extension == ".COM") {
            const std::size_t polarity = *pld::IocBase(layout_, slot);
            fuses_.Set(polarity, !fuses_.Get(polarity));
            fitted_.polarityFlipped[static_cast<std::size_t>(slot)] =
                !fitted_.polarityFlipped[static_cast<std::size_t>(slot)];
        }
        const auto column = pld::OrColumn(layout_, slot, static_cast<int>(line.value));
        if (!column) return {{}, FitError{kNotOnThisDevice, left, 0, {}}};
        Destination to;
        to.column = *column;
        for (std::uint16_t global : vx_.globalColumns)
            to.global = to.global || global == *column;
        return {to, std::nullopt};
    }

    // An error of 0 means success, so a result built from a line alone converts to true.
    struct LineResult {
        Line value = Line::A;
        int error = 0;
        explicit operator bool() const { return error == 0; }
    };

    // The line of the cell that an extension feeds.
    LineResult LineOf(const std::string& extension, std::size_t lcc, bool cellTable) const {
        if (extension == ".FB" || extension == ".OE") return {Line::D};
        if (extension == ".AP" || extension == ".K") return {Line::B};
        if (extension == ".AR") return {Line::C};
        if (extension == ".D" || extension == ".T" || extension == ".J") return {Line::A};
        if (extension == ".CLK") return {fuses_.Get(lcc + 3) ? Line::D : Line::C};
        if (extension != ".COM") return {Line::A, kBadExtension};
        // A name from the cell table reads its fuse pair two places earlier. With a register
        // offset of 0 that is fuses 8 and 9 of the cell instead of 10 and 11.
        const std::size_t shift = (cellTable ? 2 : 0) + vx_.registerOffset;
        const bool x = fuses_.Get(lcc + 10 - shift);
        const bool y = fuses_.Get(lcc + 11 - shift);
        const bool vx5312 = layout_.id == LayoutId::Vx5312;
        // Both fuses clear is an error and both set is line C. With one set, the VX5312 and the
        // other layouts read the pair in opposite ways: x clear and y set means A on the VX5312
        // and B elsewhere.
        if (!x && !y) return {Line::A, kBadLine};
        if (x && y) return {Line::C};
        return {(!x) == vx5312 ? Line::A : Line::B};
    }

    // The AND fuse of a literal within its row, or an error.
    std::optional<FitError> LiteralFuse(const std::string& literal, std::size_t& offset) const {
        const auto signal = design_.Lookup(literal);
        const auto column =
            signal ? pld::AndColumn(layout_, signal->slot, signal->negated, signal->cellTable) : std::nullopt;
        if (!column) return FitError{kUnknownSignal, literal, 0, {}};
        // The VX5420's array takes each input pair the other way round.
        offset = static_cast<std::size_t>(layout_.id == LayoutId::Vx5420 ? *column ^ 1 : *column);
        // The listing marks the complemented column; the VX5416, whose true columns are often the odd
        // ones, marks the complemented name.
        const bool complement = layout_.id == LayoutId::Vx5416
                                    ? signal->negated
                                    : (*column % 2 != 0) != (layout_.id == LayoutId::Vx5420);
        listing_.Write((complement ? "!" : " ") + std::string(signal->cellTable ? "LCC" : "Pin") +
                       std::to_string(signal->slot));
        return std::nullopt;
    }

    // The AND part of a term: true where the input stays open.
    std::optional<FitError> BuildTerm(const Term& term, std::vector<bool>& andPart) {
        andPart.assign(vx_.andLength, true);
        bool first = true;
        for (const std::string& literal : term.empty() ? Term{"0"} : term) {
            // A prefix standing alone is skipped before the separator is written, so it leaves no
            // stray "&" behind.
            if (literal == "!" || literal == "/") continue;
            if (!first) {
                fitted_.equations += " & ";
                listing_.Write(" * ");
            }
            first = false;
            fitted_.equations += literal;
            // One 0 decides the product, so all fuses are connected and the rest of the term is
            // dropped: "A & 0 & B" is written as "A & 0".
            if (literal == "0") {
                andPart.assign(vx_.andLength, false);
                break;
            }
            if (literal == "1") continue;
            std::size_t offset = 0;
            if (auto error = LiteralFuse(literal, offset)) return error;
            andPart[offset] = false;
        }
        listing_.WriteLn();
        return std::nullopt;
    }

    // Overwrites the field's whole AND part, so a later equation for the same control replaces the
    // earlier one.
    std::optional<FitError> GlobalTerm(const Term& term, const Destination& to) {
        listing_.Write("  Global Product " + std::to_string(to.globalRow) + " = ");
        std::vector<bool> andPart;
        if (auto error = BuildTerm(term, andPart)) return error;
        for (std::size_t k = 0; k < andPart.size(); ++k)
            fuses_.Set(*to.globalField + k, andPart[k]);
        return std::nullopt;
    }

    // A column outside the listed ranges falls back to the first array.
    std::size_t ArrayOf(int column) const {
        for (std::size_t k = 0; k < vx_.orArrays.size(); ++k) {
            if (column >= vx_.orArrays[k].firstColumn && column <= vx_.orArrays[k].lastColumn) return k;
        }
        return 0;
    }

    // The OR fuse that connects a row to a column. The second OR array of the VX5420 counts its
    // columns from the other end of the row.
    std::size_t OrFuse(std::size_t array, std::size_t row, int column) const {
        const pld::OrArray& a = vx_.orArrays[array];
        const int offset = array == 0 ? column - a.firstColumn : a.lastColumn - column;
        return pld::RowStart(layout_, row) + vx_.andLength + static_cast<std::size_t>(offset);
    }

    // Compares fuses, not text, so "A & B" and "B & A" count as the same term.
    bool SameAnd(std::size_t row, const std::vector<bool>& andPart) const {
        const std::size_t start = pld::RowStart(layout_, row);
        for (std::size_t k = 0; k < andPart.size(); ++k) {
            if (fuses_.Get(start + k) != andPart[k]) return false;
        }
        return true;
    }

    // The listing shows the next free row before it is known whether the term needs it. If an
    // equal row turns up, Place adds a line that says where the term went.
    std::optional<FitError> OrdinaryTerm(const Term& term, int column, const std::string& name) {
        const std::size_t array = ArrayOf(column);
        listing_.Write("  Product " + std::to_string(nextRow_[array]) + " = ");
        std::vector<bool> andPart;
        if (auto error = BuildTerm(term, andPart)) return error;
        return Place(andPart, array, column, name);
    }

    // Suppose rows up to 4 are filled and a new term for column 3 equals row 2: clearing the OR
    // fuse of row 2 and column 3 is enough, and row 5 stays free. The search covers the filled
    // rows of this array alone, because a row cannot feed another array's columns.
    std::optional<FitError> Place(const std::vector<bool>& andPart, std::size_t array, int column,
                                  const std::string& name) {
        const pld::OrArray& a = vx_.orArrays[array];
        std::size_t& next = nextRow_[array];
        for (std::size_t row = a.firstRow; row < next; ++row) {
            if (!SameAnd(row, andPart)) continue;
            fuses_.Set(OrFuse(array, row, column), false);
            listing_.WriteLn("  Redundant Product " + std::to_string(next) + " move to " +
                             std::to_string(row) + (layout_.id == LayoutId::Vx5420 ? " symbol=" + name : ""));
            return std::nullopt;
        }
        // Tested after the search, so a full array still accepts a term it already holds. The last
        // row is usable.
        if (next > a.lastRow) return FitError{kTooManyTerms, name, 0, {}};
        const std::size_t start = pld::RowStart(layout_, next);
        for (std::size_t k = 0; k < andPart.size(); ++k)
            fuses_.Set(start + k, andPart[k]);
        fuses_.Set(OrFuse(array, next, column), false);
        // next refers to the element of nextRow_, so this also moves the row number shown for the
        // array's next term.
        ++next;
        return std::nullopt;
    }

    void Copy(std::size_t to, std::size_t from, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k)
            fuses_.Set(to + k, fuses_.Get(from + k));
    }

    // With Global = 1 the B side's global resources follow the A side.
    std::optional<FitError> CopyASide() {
        if (layout_.id == LayoutId::Vx5312) {
            Copy(13524, 13440, 84);
            Copy(13692, 13608, 84);
            // Two fuses move within each row: in row 1, fuses 272 and 273 are copied to 334 and
            // 335.
            for (std::size_t row = 0; row <= 79; ++row)
                Copy(row * 168 + 166, row * 168 + 104, 2);
            Copy(13780, 13776, 4);
        } else if (layout_.id == LayoutId::Vx5420) {
            Copy(21744, 21740, 4);
            Copy(21368, 0, 124);
            Copy(21492, 124, 124);
            const std::size_t filled = nextRow_[0];
            // The filled rows of the first array are placed again in the second one, whose
            // matching columns are numbered 100 higher. A row connected to columns 0 and 2 is
            // placed for 100 and then for 102, and the second call finds the row of the first and
            // shares it.
            for (std::size_t row = vx_.orArrays[0].firstRow; row < filled; ++row) {
                // The AND part is copied out first because Place takes a vector and writes to the
                // same fuse map.
                std::vector<bool> andPart(vx_.andLength);
                const std::size_t start = pld::RowStart(layout_, row);
                for (std::size_t k = 0; k < andPart.size(); ++k)
                    andPart[k] = fuses_.Get(start + k);
                for (int column = 0; column <= 3; ++column) {
                    // A set OR fuse means that the row does not feed this column.
                    if (fuses_.Get(OrFuse(0, row, column))) continue;
                    if (auto error = Place(andPart, 1, column + 100, "Global")) return error;
                }
            }
        }
        return std::nullopt;
    }

    // Both polarities of the first input connected make a row false. That covers untouched,
    // cleared rows as well as terms written as 0.
    bool RowEmpty(std::size_t start) const { return !fuses_.Get(start) && !fuses_.Get(start + 1); }

    // Fuses are adjusted here without changing the logic: first the exchange of halves on the
    // VX5416, then the idle rows.
    void FinishRows() {
        const std::size_t andLength = vx_.andLength;
        if (layout_.id == LayoutId::Vx5416) {
            std::size_t empty = 0;
            for (std::size_t row = 0; row <= 63; ++row)
                empty += RowEmpty(pld::RowStart(layout_, row)) ? 1 : 0;
            // The exchange needs at least 32 empty rows among the 64. Row 0 then trades places
            // with row 32, row 1 with row 33 and so on, OR part included, and the swap fuse
            // records it.
            if (empty > 31) {
                fuses_.Set(*vx_.rowSwapFuse, true);
                for (std::size_t row = 0; row < 32; ++row) {
                    for (std::size_t k = 0; k < layout_.rowWidth; ++k) {
                        const std::size_t a = row * layout_.rowWidth + k;
                        const std::size_t b = (row + 32) * layout_.rowWidth + k;
                        const bool value = fuses_.Get(a);
                        fuses_.Set(a, fuses_.Get(b));
                        fuses_.Set(b, value);
                    }
                }
            }
        }
        for (const pld::OrArray& array : vx_.orArrays) {
            for (std::size_t row = array.firstRow; row <= array.lastRow; ++row) {
                const std::size_t start = pld::RowStart(layout_, row);
                // The first pair stays connected and keeps the row false, while the other inputs
                // are opened.
                if (RowEmpty(start)) fuses_.Fill(start + 2, andLength - 2, true);
            }
        }
        // On the VX5416 the global products keep the fuses they have.
        if (layout_.id == LayoutId::Vx5416) return;
        for (const pld::GlobalRow& row : vx_.globalRows) {
            if (RowEmpty(row.firstFuse)) fuses_.Fill(row.firstFuse + 2, andLength - 2, true);
        }
    }

    const Design& design_;
    const pld::Layout& layout_;
    const pld::VxArray& vx_;
    pld::FuseMap& fuses_;
    MapListing& listing_;
    Fitted& fitted_;
    // The next free row of each OR array, in the order of vx_.orArrays. The rows from an array's
    // first row up to this one are filled.
    std::vector<std::size_t> nextRow_;
};

}  // namespace

// Layout() is asked for only once a device is known, and the fitter is built only when the layout
// has a VX array, which its constructor dereferences.
std::optional<FitError> FitVx(const Design& design, const RedFile& red, Configuration& config,
                              MapListing& listing, Fitted& fitted) {
    if (!design.device || !design.Layout().vx) return FitError{kNotOnThisDevice, design.keyword, 0, {}};
    return VxFitter(design, config, listing, fitted).Fit(red);
}

}  // namespace orvex::compiler::fit
