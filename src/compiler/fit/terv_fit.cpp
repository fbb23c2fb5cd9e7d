// The TERV fitter: each equation's terms into the rows of its output's macrocell, an output-enable,
// preset, clear or clock equation into its own row.
#include <string>

#include "compiler/fit/fit.h"

namespace orvex::compiler::fit {
namespace {

// Data rows belong to an output pin and can hold several terms. The other four kinds each stand
// for a single row, so an equation that lands there may have one term.
enum class RowKind { Data, Enable, Preset, Clear, Clock };

// Maps a left side to array rows. Because rows defaults to 1, TargetOf gives the enable, preset,
// clear and clock kinds just their first row, and sets a larger limit for Data alone.
struct Target {
    RowKind kind = RowKind::Data;
    std::size_t firstRow = 0;
    std::size_t rows = 1;  // the rows the equation may fill
};

// Number 0 marks an error that carries its own text. The fit stage prints such a message as it
// stands, while any other number is recorded as a diagnostic.
FitError Failure(std::string message) {
    return FitError{0, {}, 0, std::move(message)};
}

// Good for one fit: the row counters start at zero with the object and are not reset. The
// constructor dereferences the layout's terv pointer, so the caller must have checked it.
class TervFitter {
  public:
    TervFitter(const Design& design, Configuration& config, MapListing& listing, Fitted& fitted)
        : design_(design),
          layout_(design.Layout()),
          terv_(*layout_.terv),
          config_(config),
          listing_(listing),
          fitted_(fitted) {}

    // The equations read before a syntax problem are fitted first, so the listing shows them ahead
    // of the error text. A fitting error in one of them therefore wins over the syntax problem.
    std::optional<FitError> Fit(const RedFile& red) {
        fitted_.equations = "Equations\n\n";
        for (const RedEquation& equation : red.equations) {
            if (auto error = Equation(equation)) return error;
        }
        if (red.problem == RedProblem::MissingEquals) {
            listing_.WriteLn();
            const std::string message = "ERROR! Expected \"=\" after " + red.problemWord;
            listing_.WriteLn(message);
            return Failure(message);
        }
        if (red.problem == RedProblem::NotSumOfProducts) return NotSumOfProducts();
        // This runs last because it judges rows by their final fuses.
        if (layout_.id == pld::LayoutId::Terv26Mx12L) ClearFalseRows();
        return std::nullopt;
    }

  private:
    std::optional<FitError> NotSumOfProducts() {
        listing_.WriteLn();
        listing_.WriteLn();
        listing_.WriteLn("ERROR! Equation must be in Sum-of-Products form.");
        return Failure("ERROR! Equation must be in Sum-of-Products form.");
    }

    // Splits the left side at its first dot, so "Q.OE" gives the name "Q" and the extension ".OE",
    // and a name without a dot gives an empty extension. The checks run in the order name,
    // extension, row, and nothing is written to the listing until all three pass.
    std::optional<FitError> Equation(const RedEquation& equation) {
        const std::string& left = equation.left;
        const std::size_t dot = left.find('.');
        const std::string name = left.substr(0, dot);
        const std::string extension = dot == std::string::npos ? "" : left.substr(dot);
        const auto signal = design_.Lookup(name);
        if (!signal) return Failure(UndefinedVariableText(name));
        if (auto error = CheckExtension(extension, name)) return error;
        const int slot = signal->slot;
        const auto target = TargetOf(slot, extension == ".OE");
        if (!target) return FitError{kNotOnThisDevice, left, equation.line, {}};

        fitted_.equations += left + " = ";
        listing_.WriteLn();
        listing_.WriteLn(Caption(*target, name, slot));
        const auto cell = pld::CellOfPin(terv_, slot);
        const bool inputOnly = config_.flags[static_cast<std::size_t>(slot)].inputOnly;
        // An enable row whose first fuse pair is clear is false and holds the output off, so a
        // data equation opens the whole row to let the pin drive. A row that an earlier .OE
        // equation wrote normally has one of the pair set, even for a constant 0, and is kept.
        if (target->kind == RowKind::Data && cell && !inputOnly) {
            const std::size_t enable = terv_.cells[*cell].enableRow;
            if (!Fuse(enable, 0) && !Fuse(enable, 1)) SetRow(enable, true);
        }

        // The data equations of one pin share its rows; any other equation has its row to itself.
        std::size_t single = 0;
        // The reference lets the count outlive this call for data rows. If a pin's rows start at
        // 10, an equation of three terms takes 10 to 12 and a second equation for that pin goes on
        // at 13.
        std::size_t& used =
            target->kind == RowKind::Data ? dataRowsUsed_[static_cast<std::size_t>(slot)] : single;
        // An equation without terms becomes the constant 0. It still takes a row, which is written
        // as false instead of keeping its old fuses.
        const std::vector<Term> terms = equation.terms.empty() ? std::vector<Term>{{"0"}} : equation.terms;
        for (std::size_t t = 0; t < terms.size(); ++t) {
            // Tested before the row is written, so a term cannot spill into the next macrocell.
            // With 8 rows the ninth term fails, counted over all equations of the pin.
            if (used >= target->rows) {
                listing_.WriteLn();
                listing_.WriteLn();
                const std::string message =
                    "ERROR! Product Term total exceeds " + std::to_string(target->rows) + ".";
                listing_.WriteLn(message);
                return Failure(message);
            }
            const std::size_t row = target->firstRow + used++;
            // For an input-only pin the enable row is not opened first. Literals can then only
            // clear fuses, so a row that starts out cleared stays false and the pin is not driven.
            const bool skipOnes = target->kind == RowKind::Enable && inputOnly;
            if (auto error = ProductTerm(terms[t], row, !skipOnes)) return error;
            fitted_.equations += t + 1 < terms.size() ? " # \n     " : ";\n";
        }
        return std::nullopt;
    }

    // Preset, clear and clock equations are written here on the name of their own node, so the
    // extensions .AP, .AR and .CLK are refused, each with its own number.
    std::optional<FitError> CheckExtension(const std::string& extension, const std::string& name) const {
        if (extension.empty() || extension == ".D" || extension == ".COM" || extension == ".OE")
            return std::nullopt;
        const int number = extension == ".AP"    ? 18
                           : extension == ".AR"  ? 19
                           : extension == ".CLK" ? 20
                                                 : kBadExtension;
        return FitError{number, name + extension, 0, {}};
    }

    // The node slots are compared before the macrocell lookup. An .OE on one of these nodes has no
    // row and yields nullopt, which the caller reports as not on this device. The clock row is
    // optional and is tested before it is dereferenced.
    std::optional<Target> TargetOf(int slot, bool enable) const {
        if (slot == terv_.presetNode)
            return enable ? std::nullopt : std::optional(Target{RowKind::Preset, terv_.presetRow});
        if (slot == terv_.clearNode)
            return enable ? std::nullopt : std::optional(Target{RowKind::Clear, terv_.clearRow});
        if (terv_.clockRow && slot == terv_.clockNode) {
            return enable ? std::nullopt : std::optional(Target{RowKind::Clock, *terv_.clockRow});
        }
        const auto cell = pld::CellOfPin(terv_, slot);
        if (!cell) return std::nullopt;
        const pld::MacroCell& macro = terv_.cells[*cell];
        if (enable) return Target{RowKind::Enable, macro.enableRow};
        return Target{RowKind::Data, macro.firstTermRow, macro.terms};
    }

    static std::string Caption(const Target& target, const std::string& name, int slot) {
        switch (target.kind) {
            case RowKind::Enable:
                return "Output Enable " + name + " on Pin " + std::to_string(slot);
            case RowKind::Preset:
                return "Synchronous Preset ";
            case RowKind::Clear:
                return "Asynchronous Clear ";
            case RowKind::Clock:
                return "Product Term Clock ";
            case RowKind::Data:
                break;
        }
        return name + " on Pin" + std::to_string(slot);
    }

    // A set fuse is open and a clear one connects its column. The row is opened completely, which
    // makes it true, and then each literal clears one fuse. For literals in columns 4 and 7, fuses
    // 4 and 7 of the row end up clear and the rest set.
    std::optional<FitError> ProductTerm(const Term& term, std::size_t row, bool setOnes) {
        if (setOnes) SetRow(row, true);
        listing_.Write("  Product " + std::to_string(row) + " = ");
        const Term literals = term.empty() ? Term{"0"} : term;
        for (std::size_t k = 0; k < literals.size(); ++k) {
            const std::string& literal = literals[k];
            if (k != 0) fitted_.equations += " & ";
            fitted_.equations += literal;
            // Clearing the row connects both polarities of the inputs, which makes it false. The
            // first fuse is then set again; the other pairs still hold the row false, but Equation
            // can now tell an explicit 0 from an untouched enable row.
            if (literal == "0") {
                SetRow(row, false);
                config_.fuses.Set(row * layout_.rowWidth, true);
                continue;
            }
            // The opened row is already true, so a 1 needs no fuse.
            if (literal == "1") continue;
            const auto signal = design_.Lookup(literal);
            if (!signal) return Failure(UndefinedVariableText(literal));
            if (signal->slot > layout_.pinCount) return FitError{kNotOnThisDevice, literal, 0, {}};
            bool negated = signal->negated;
            // A macrocell may feed its signal back inverted, and the two inversions cancel. With
            // inverted feedback "!Q" takes the true column and "Q" the complemented one. The
            // answer is read from the fuse map, so the cell's configuration must be in it before
            // the fit.
            if (const auto cell = pld::CellOfPin(terv_, signal->slot)) {
                negated = negated != pld::FeedbackInverted(terv_, *cell, config_.fuses);
            }
            const auto column = pld::AndColumn(layout_, signal->slot, negated);
            if (!column) return FitError{kUnknownSignal, literal, 0, {}};
            config_.fuses.Set(row * layout_.rowWidth + static_cast<std::size_t>(*column), false);
            if (k != 0) listing_.Write(" * ");
            listing_.Write((*column % 2 != 0 ? "!" : " ") + std::string("Pin") +
                           std::to_string(signal->slot));
        }
        listing_.WriteLn();
        return std::nullopt;
    }

    bool Fuse(std::size_t row, std::size_t offset) const {
        return config_.fuses.Get(row * layout_.rowWidth + offset);
    }
    // True disconnects all inputs and makes the row constantly true; false connects them all and
    // makes it constantly false.
    void SetRow(std::size_t row, bool value) {
        config_.fuses.Fill(row * layout_.rowWidth, layout_.rowWidth, value);
    }

    // A row that connects both polarities of one of its first two inputs is always false; on this
    // layout such a row is cleared entirely.
    void ClearFalseRows() {
        // The preset row is included. A row written for "0" has fuse 0 set but fuses 2 and 3
        // clear, so the second test catches it and clears the leftover fuse.
        for (std::size_t row = 0; row <= terv_.presetRow; ++row) {
            if ((!Fuse(row, 0) && !Fuse(row, 1)) || (!Fuse(row, 2) && !Fuse(row, 3))) SetRow(row, false);
        }
    }

    const Design& design_;
    const pld::Layout& layout_;
    const pld::TervArray& terv_;
    Configuration& config_;
    MapListing& listing_;
    Fitted& fitted_;
    // Data rows filled so far, indexed by slot number. Slots count from 1, hence the extra
    // element.
    std::array<std::size_t, kSlotCount + 1> dataRowsUsed_{};
};

}  // namespace

// The device is tested before Layout() is asked for, and the terv pointer before the fitter is
// built on it.
std::optional<FitError> FitTerv(const Design& design, const RedFile& red, Configuration& config,
                                MapListing& listing, Fitted& fitted) {
    if (!design.device || !design.Layout().terv) return FitError{kNotOnThisDevice, design.keyword, 0, {}};
    return TervFitter(design, config, listing, fitted).Fit(red);
}

}  // namespace orvex::compiler::fit
