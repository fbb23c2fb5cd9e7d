// Seeded random registered designs on every device keyword: D, T and JK flip-flops of the VX cells
// on the global or a product-term clock, TERV registers with their clear and preset rows, and sums
// that read the registers back through the pins and (VX) the cells. The compiled fuse map, and the
// one compiled again from the rewritten .RED, are clocked through random inputs on the chip model
// and must step like the design's own registers, worked out here from the source's terms.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "compile_support.h"
#include "pld/logic/chip.h"
#include "support/support.h"

namespace orvex::compiler::test {
namespace {

// What a literal of a term reads.
enum class Source { Input, Pin, Cell };

// Pin and Cell with the same index read the same register: Cell gives q itself, Pin gives q after
// the output's polarity, so the two are opposite on a neg output.
struct Literal {
    Source source;
    std::size_t index;  // of the input or the output
    bool negated;
};

using Term = std::vector<Literal>;  // an empty term is the constant 1
using Sum = std::vector<Term>;

// ReadTemplate casts a random 0 to 2 to this type, so a new kind needs a wider draw there as well
// as its own case in NextState and in the texts.
enum class Flop { D, T, JK };

struct Output {
    std::string pinName;
    std::string cellName;  // VX
    int pin = 0;           // the DIP pin the chip model counts
    bool neg = false;
    Flop flop = Flop::D;
    bool termClock = false;  // VX: clocked by its sum C, which reads the clock pin
    Sum data;                // D, T or J
    Sum k;                   // JK
};

struct Input {
    std::string name;
    int pin = 0;
};

// Literals hold indices into inputs and outputs, so the order of both must stay fixed once terms
// have been made.
struct Design {
    std::string source;
    int clockPin = 1;
    std::vector<Input> inputs;
    std::vector<Output> outputs;
    std::optional<Term> clear;   // TERV asynchronous clear
    std::optional<Term> preset;  // TERV synchronous preset
};

// The design's registers and pins at one moment.
struct State {
    std::vector<bool> q;
    // Not owned: the outputs must outlive the state. ExpectSteps points it at the design it was
    // given.
    const std::vector<Output>* outputs;
    // The inequality is an exclusive or: q = 1 with neg set reads low, and a neg output reads high
    // while its register is cleared.
    bool Pin(std::size_t k) const { return q[k] != (*outputs)[k].neg; }
};

// One literal that fails makes the term false: a plain one at level 0 or a negated one at level 1.
// An empty term has nothing to fail, so it is true, as TermText's "1" says.
bool TermValue(const Term& term, const std::vector<bool>& inputs, const State& state) {
    for (const Literal& l : term) {
        const bool level = l.source == Source::Input ? inputs[l.index]
                           : l.source == Source::Pin ? state.Pin(l.index)
                                                     : state.q[l.index];
        if (level == l.negated) return false;
    }
    return true;
}

// The sum is true as soon as one term is; with no terms it is false.
bool SumValue(const Sum& sum, const std::vector<bool>& inputs, const State& state) {
    for (const Term& term : sum)
        if (TermValue(term, inputs, state)) return true;
    return false;
}

// One clock edge of every register, from the levels before it.
std::vector<bool> NextState(const Design& d, const std::vector<bool>& inputs, const State& state) {
    // Results go to the copy while each sum reads the old state. Two D registers that read each
    // other therefore swap, instead of the second seeing the first one's new level.
    std::vector<bool> next = state.q;
    for (std::size_t k = 0; k < d.outputs.size(); ++k) {
        const Output& out = d.outputs[k];
        const bool data = SumValue(out.data, inputs, state);
        switch (out.flop) {
            case Flop::D:
                next[k] = data;
                break;
            case Flop::T:
                // A toggle is an exclusive or: q = 1 with data 1 gives 0, and data 0 keeps q.
                next[k] = state.q[k] != data;
                break;
            case Flop::JK: {
                const bool k2 = SumValue(out.k, inputs, state);
                // J and K together toggle, J alone sets, K alone clears, and neither holds the old
                // level.
                next[k] = data && k2 ? !state.q[k] : data ? true : k2 ? false : state.q[k];
                break;
            }
        }
        // The clear comes after the preset, so it wins when both terms are true. Both act on q,
        // not on the pin: a preset neg output shows low. Applying the asynchronous clear at the
        // edge is enough, because its term reads inputs alone, which hold through the row, and it
        // reaches every register.
        if (d.preset && TermValue(*d.preset, inputs, state)) next[k] = true;
        if (d.clear && TermValue(*d.clear, inputs, state)) next[k] = false;
    }
    return next;
}

std::string LiteralText(const Literal& l, const Design& d) {
    // Cell names are filled in for VX designs alone, and RandomSum puts cells in its pool for
    // those alone.
    const std::string& name = l.source == Source::Input ? d.inputs[l.index].name
                              : l.source == Source::Pin ? d.outputs[l.index].pinName
                                                        : d.outputs[l.index].cellName;
    return (l.negated ? "!" : "") + name;
}

std::string TermText(const Term& term, const Design& d) {
    std::string text;
    for (const Literal& l : term)
        text += (text.empty() ? "" : " & ") + LiteralText(l, d);
    return text.empty() ? "1" : text;
}

std::string SumText(const Sum& sum, const Design& d) {
    std::string text;
    for (const Term& term : sum)
        text += (text.empty() ? "" : " # ") + TermText(term, d);
    return text;
}

// Builds one random design from a device's template: the source text and the terms that the
// expected steps are worked out from, kept in agreement. Make adds to the members without clearing
// them, so each design needs a generator of its own.
class Generator {
  public:
    Generator(const DeviceTemplate& c, std::mt19937& random) : c_(c), random_(random) {}

    Design Make() {
        // Set first, because ReadTemplate and RandomSum both branch on it.
        vx_ = std::string_view(c_.device).rfind("VX", 0) == 0;
        // The sums draw on the inputs and outputs, so these must be known before the first
        // RandomSum.
        ReadTemplate();
        for (Output& out : d_.outputs) {
            out.data = RandomSum(1 + Pick(3));
            if (out.flop == Flop::JK) out.k = RandomSum(1 + Pick(2));
        }
        std::string equations = "EQUATIONS\n";
        for (const Output& out : d_.outputs) {
            // TERV outputs keep the default Flop::D, so .D is the one data equation they need.
            if (!vx_) {
                equations += out.pinName + ".D = " + SumText(out.data, d_) + ";\n";
                continue;
            }
            const char* data = out.flop == Flop::D ? ".D" : out.flop == Flop::T ? ".T" : ".J";
            equations += out.pinName + data + " = " + SumText(out.data, d_) + ";\n";
            if (out.flop == Flop::JK) equations += out.pinName + ".K = " + SumText(out.k, d_) + ";\n";
            // Goes with the SUMC that ReadTemplate wrote on the cell's LCC line for the same flag.
            if (out.termClock) equations += out.pinName + ".CLK = " + clockName_ + ";\n";
        }
        // The clear and preset rows hold one term each.
        if (!clearNode_.empty() && Pick(2) == 0) {
            // The term reads no registers, which is what lets NextState apply the clear together
            // with the clock edge.
            d_.clear = InputTerm();
            equations += clearNode_ + " = " + TermText(*d_.clear, d_) + ";\n";
        }
        if (!presetNode_.empty() && Pick(2) == 0) {
            d_.preset = InputTerm();
            equations += presetNode_ + " = " + TermText(*d_.preset, d_) + ";\n";
        }
        d_.source = head_ + equations;
        return d_;
    }

  private:
    // Gives 0 to n - 1, and n must not be 0. Every choice comes from the one engine shared by the
    // whole test, so an added, dropped or reordered draw changes all the designs after it.
    std::size_t Pick(std::size_t n) { return random_() % n; }

    // The VX5420 template numbers its pins by the PLCC package, while the chip model's vectors
    // count DIP pins. The source text keeps the template's own number.
    int Dip(const std::string& number) const {
        const int n = std::stoi(number);
        return std::string_view(c_.device) == "VX5420" ? pld::PlccToDipPin(n) : n;
    }

    void ReadTemplate() {
        const std::string text = orvex::test::ReadFile(orvex::test::SourceDir() / "system" / c_.templateName);
        const std::regex pinLine(R"(^(\w+) PIN (\d+);)");
        const std::regex nodeLine(R"(^(\w+) NODE (\d+);)");
        const std::regex incLine(R"(^INC \((\d+) '(\w+)' COM\))");
        const std::regex iocLine(R"(^IOC \((\d+) '(\w+)' (POS|NEG) (\w+)(.*)$)");
        const std::regex lccLine(R"(^LCC \((\w+) '(\w+)' .*$)");
        // Everything from DEFINE on is dropped, since Make writes its own equations. The lines
        // above it are kept, some of them rewritten.
        std::istringstream lines(text.substr(0, text.find("DEFINE")));
        std::string line;
        std::smatch m;
        std::vector<std::string> labels;  // VX: the cell label of each output
        int vxInputs = 0;
        while (std::getline(lines, line)) {
            // Without this the carriage return would end up in the captured rest of a line and so
            // in the cell labels.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The template's device line gives way to the keyword under test, whichever device the
            // template names.
            if (line.rfind("TERV", 0) == 0 || line.rfind("VX", 0) == 0) line = c_.device;
            if (std::regex_search(line, m, pinLine)) {
                // The pin that maps to DIP pin 1 becomes the clock under a known name. It is no
                // data input, so it does not enter the inputs.
                if (Dip(m[2]) == 1) {
                    clockName_ = "CLOCK";
                    line = "CLOCK PIN " + std::string(m[2]) + ";";
                } else if (d_.inputs.size() < 4) {
                    d_.inputs.push_back({m[1], Dip(m[2])});
                }
            } else if (std::regex_search(line, m, nodeLine)) {
                if (m[1] == "AR") clearNode_ = "AR";
                if (m[1] == "SP") presetNode_ = "SP";
            } else if (std::regex_search(line, m, incLine) && d_.inputs.size() < 4) {
                d_.inputs.push_back({m[2], Dip(m[1])});
            } else if (std::regex_search(line, m, iocLine)) {
                // A copy, because the match refers to the characters of line, which is assigned
                // anew below while rest is still needed.
                const std::string rest = m[5];
                if (vx_ && d_.inputs.size() < 4 && vxInputs < 2) {
                    // The VX5312 has one dedicated input besides the clock: I/O pins serve as more.
                    ++vxInputs;
                    d_.inputs.push_back({m[2], Dip(m[1])});
                    line = "IOC (" + std::string(m[1]) + " '" + std::string(m[2]) + "' POS INCOM" + rest;
                } else if (d_.outputs.size() < 4) {
                    Output out;
                    out.pinName = m[2];
                    out.pin = Dip(m[1]);
                    // A random polarity, written into the line and kept in neg, so that the source
                    // and the expected pin levels agree.
                    out.neg = Pick(2) == 0;
                    const std::string polarity = out.neg ? "NEG" : "POS";
                    if (vx_) {
                        line = "IOC (" + std::string(m[1]) + " '" + out.pinName + "' " + polarity +
                               " OUTCOM" + rest;
                        // The label is what follows the arrow and one space: in ") -> C1" the
                        // arrow is at 2 and the label starts at 5. It is added along with its
                        // output, so labels[k] belongs to outputs[k].
                        labels.push_back(rest.substr(rest.find("->") + 3));
                    } else {
                        // Either feedback reads the pin's level.
                        const char* feedback = Pick(2) == 0 ? "FEED_REG" : "FEED_PIN";
                        line = "IOC (" + std::string(m[1]) + " '" + out.pinName + "' " + polarity + " REG " +
                               feedback + ")";
                    }
                    d_.outputs.push_back(out);
                }
            } else if (std::regex_search(line, m, lccLine)) {
                const std::string label = m[1], cell = m[2];  // the line is rewritten below
                // Just the cells of chosen outputs are rewritten; the others keep the template's
                // line. The labels come from the IOC lines, which must therefore stand above the
                // LCC lines.
                for (std::size_t k = 0; k < labels.size(); ++k) {
                    if (labels[k] != label) continue;
                    Output& out = d_.outputs[k];
                    out.cellName = cell;
                    out.flop = static_cast<Flop>(Pick(3));
                    out.termClock = Pick(4) == 0;
                    const char* type = out.flop == Flop::D ? "D" : out.flop == Flop::T ? "T" : "JK";
                    // Without a term clock, either edge will do: a clock pulse in a test vector
                    // rises and falls once, so each polarity steps the register once.
                    const char* clock = out.termClock ? "SUMC" : Pick(2) == 0 ? "POS" : "NEG";
                    line =
                        "LCC (" + labels[k] + " '" + out.cellName + "' " + type + " " + clock + " REG REG)";
                }
            }
            // Each line goes back in its place, rewritten or not.
            head_ += line + "\n";
        }
    }

    Term InputTerm() {
        Term term;
        for (std::size_t i = 0; i < d_.inputs.size(); ++i)
            if (Pick(2) == 0) term.push_back({Source::Input, i, Pick(2) == 0});
        // An empty term would be the constant 1 and would hold the clear or preset active in every
        // row, so one negated input is put in. This needs at least one input.
        if (term.empty()) term.push_back({Source::Input, Pick(d_.inputs.size()), true});
        return term;
    }

    // Terms over the inputs, the output pins and (VX) the cells, at most four literals each.
    Sum RandomSum(std::size_t terms) {
        std::vector<Literal> pool;
        for (std::size_t i = 0; i < d_.inputs.size(); ++i)
            pool.push_back({Source::Input, i, false});
        for (std::size_t k = 0; k < d_.outputs.size(); ++k) {
            pool.push_back({Source::Pin, k, false});
            if (vx_) pool.push_back({Source::Cell, k, false});
        }
        Sum sum;
        for (std::size_t t = 0; t < terms; ++t) {
            Term term;
            // Taking the first few of a shuffled pool keeps a literal from occurring twice in a
            // term. The pin and the cell of one register may still meet. The standard leaves the
            // algorithm of std::shuffle open, so one seed can give other designs with another
            // library.
            std::shuffle(pool.begin(), pool.end(), random_);
            // One to four literals; the pool must hold at least four, which four outputs alone
            // provide.
            const std::size_t count = 1 + Pick(4);
            for (std::size_t i = 0; i < count; ++i) {
                Literal l = pool[i];
                // Changes the copy, so the pool itself stays free of negations.
                l.negated = Pick(2) == 0;
                term.push_back(l);
            }
            sum.push_back(term);
        }
        return sum;
    }

    const DeviceTemplate& c_;
    std::mt19937& random_;
    bool vx_ = false;
    Design d_;
    std::string head_;
    std::string clockName_;
    // Empty when the template has no AR or SP node; Make then writes no equation for that row.
    std::string clearNode_, presetNode_;
};

// Clocks the chip through the input rows and compares every output pin after each edge.
void ExpectSteps(pld::logic::Chip& chip, const Design& d, const std::vector<std::vector<bool>>& rows,
                 const char* which) {
    // The reset and the all-false state must match: both start with every register low, so the neg
    // outputs start high.
    chip.Reset();
    State state{std::vector<bool>(d.outputs.size(), false), &d.outputs};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Pins that are neither the clock nor an input are left as X, the outputs among them. Pin
        // n stands at position n - 1.
        std::string vector(static_cast<std::size_t>(chip.Pins()), 'X');
        vector[static_cast<std::size_t>(d.clockPin - 1)] = 'C';
        for (std::size_t i = 0; i < d.inputs.size(); ++i)
            vector[static_cast<std::size_t>(d.inputs[i].pin - 1)] = rows[r][i] ? '1' : '0';
        // Worked out from the row and the old state before the chip steps, so nothing read from
        // the chip enters the expected levels.
        state.q = NextState(d, rows[r], state);
        // The vector goes both ways: it holds the levels to drive, and after a capturing step the
        // H or L found at the output pins.
        const pld::logic::StepResult result = chip.Step(vector, pld::logic::StepMode::Capture);
        ASSERT_FALSE(result.unstable) << which << " row " << r;
        for (std::size_t k = 0; k < d.outputs.size(); ++k) {
            const char expected = state.Pin(k) ? 'H' : 'L';
            ASSERT_EQ(vector[static_cast<std::size_t>(d.outputs[k].pin - 1)], expected)
                << d.outputs[k].pinName << " after clock " << r << " (" << which << ")";
        }
    }
}

TEST(RegisteredCompile, RandomRegistersStepLikeTheirSource) {
    // The fixed seed repeats the same designs and rows in each run with the same library.
    std::mt19937 random(20261230);
    Workspace space;
    for (const DeviceTemplate& c : kDeviceTemplates) {
        for (int round = 0; round < 3; ++round) {
            const Design d = Generator(c, random).Make();
            // Checks that the template gave enough to build on. Fewer inputs or outputs would mean
            // that its lines no longer fit ReadTemplate's patterns.
            ASSERT_GE(d.inputs.size(), 3u) << c.device;
            ASSERT_EQ(d.outputs.size(), 4u) << c.device;
            // One of -r0 to -r4, used for both compiles of this design.
            const std::string option = "-r" + std::to_string(random() % 5);
            SCOPED_TRACE(std::string(c.device) + " " + option + "\n" + d.source);
            Compiled compiled = space.Compile(d.source, option);
            ASSERT_TRUE(compiled.result.ok) << ErrorText(compiled);
            ASSERT_TRUE(compiled.fuses);
            ASSERT_EQ(compiled.fileSum, compiled.result.checksum);
            // The reduced text must itself be a source that compiles. Its own name keeps it apart
            // from the first design in the shared workspace.
            Compiled again = space.Compile(compiled.red, option, "AGAIN.DSN");
            ASSERT_TRUE(again.result.ok) << ErrorText(again) << compiled.red;
            ASSERT_TRUE(again.fuses);

            // Forty rows with one level for each input, drawn once, so that both chips run through
            // the same sequence.
            std::vector<std::vector<bool>> rows(40);
            for (auto& row : rows)
                for (std::size_t i = 0; i < d.inputs.size(); ++i)
                    row.push_back(random() % 2 == 0);
            auto chip = pld::logic::MakeChip(c.device, *compiled.fuses);
            auto rewritten = pld::logic::MakeChip(c.device, *again.fuses);
            ASSERT_TRUE(chip && rewritten);
            ExpectSteps(*chip, d, rows, "compiled");
            ExpectSteps(*rewritten, d, rows, "from the .RED");
            // An ASSERT inside ExpectSteps ends just that function, so the failure is asked for
            // here to stop before the next design.
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace orvex::compiler::test
