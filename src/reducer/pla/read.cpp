/*
 * Turns PLA text into the covers F, D and R and sets the workspace geometry that gives their cubes
 * a meaning. Parse picks a path from the first character of each line: comment, keyword or product
 * term, and the size keywords must come before the first term, since a cube cannot be built
 * without part numbers. State table and type keywords change how later terms are sorted into
 * covers. After parsing, read_pla folds the state variables of a state table into the outputs,
 * then Complete derives covers the text left out and applies phase, pairs and symbolic mappings in
 * that order.
 */
#include "reducer/pla/read.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "reducer/errors.h"
#include "reducer/minimize.h"
#include "reducer/pla/hack.h"
#include "reducer/pla/pair.h"
#include "reducer/pla/write.h"

namespace orvex::reducer::pla {

namespace {

// Index cast for the int based geometry. A negative value wraps to a huge index, so g.output is
// usable here only when the cover has an output variable.
constexpr std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

struct TypeName {
    const char* word;
    int value;
};

// The values are bit sums: f is 1, d is 2, r is 4, and a c adds 256. So fdr is 1 + 2 + 4 = 7 and
// fdc is 256 + 3 = 259. The order of letters carries no meaning, only the listed spellings are
// accepted.
constexpr std::array<TypeName, 20> kPlaTypes{{
    {"f", 1},     {"r", 4},          {"d", 2},          {"fd", 3},     {"fr", 5},
    {"dr", 6},    {"fdr", 7},        {"fc", 257},       {"rc", 260},   {"dc", 258},
    {"fdc", 259}, {"frc", 261},      {"drc", 262},      {"fdrc", 263}, {"fold", 8},
    {"eqn", 16},  {"equations", 16}, {"statetab", 128}, {"cons", 256}, {"scons", 512},
}};

// More variables than any cover could hold in memory.
constexpr int kMaxVariables = 1 << 20;

// The newline is left out on purpose: Parse has to count it, and ReadInt has to stop at it so that
// a number is taken from the current line only.
bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\r';
}

// A whole decimal word as a number, none for anything else.
std::optional<int> Number(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" leaves ptr short of the
    // end and is refused, and a value too big for int sets ec. A leading minus is accepted, a
    // leading plus is not, which is why ReadInt removes it.
    if (word.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

class Reader {
  public:
    Reader(Workspace& ws, std::istream& in, Pla& pla) : ws_(ws), in_(in), pla_(pla) {}

    // 0 after .e or .end, -1 at the end of input. Either way the terms read so far are in the Pla.
    int Parse();
    bool SawTerm() const { return sawTerm_; }
    bool Statetab() const { return statetab_; }

  private:
    const Geometry& G() const { return ws_.g(); }
    bool HaveGeometry() const { return haveGeometry_; }
    std::string Word();
    void SkipLine(bool echo);
    std::optional<int> ReadInt();
    void Setup(int numVars, int numBinaryVars, const std::vector<int>& sizes);
    void Keyword(const std::string& word);
    void Mv();
    void Labels(const std::string& word);
    void Phase();
    void ReadPair();
    bool ReadSymbolic(bool output, Symbolic& result);
    void ReadCube();
    // One character of a term, blanks, bars and line ends skipped.
    int TermChar();
    // Does not return: the BadTerm it throws is caught in ReadCube.
    [[noreturn]] void BadCharacter();
    int SymbolicPart(int v, const std::string& word);

    Workspace& ws_;
    std::istream& in_;
    Pla& pla_;
    // Goes up wherever a newline is consumed: in Parse, Word, SkipLine and TermChar. Code that
    // puts a newline back must not count it.
    int lineno_ = 1;
    // Set after the first warning about a term running over a line end, so a file written that way
    // gives one warning, not one per term.
    bool lineLengthError_ = false;
    bool statetab_ = false;
    // Set by .i. It lets .o go on and forbids .mv, since the two ways of giving sizes exclude each
    // other.
    bool haveI_ = false;
    bool haveGeometry_ = false;
    bool sawTerm_ = false;
    // Holds the .i count until .o supplies the last size and the geometry can be built.
    int numBinary_ = 0;
    std::vector<int> declared_;  // sizes as given, negative for symbolic variables
};

// Unwinds from any depth of term parsing back to ReadCube. The covers are only added to after the
// whole term has been read, so a dropped term leaves no cube behind, though names that
// SymbolicPart has already entered stay.
struct BadTerm {};

// Leading white space includes newlines, so the next word may sit on a later line. An empty result
// therefore means the end of input, and callers test for just that.
std::string Reader::Word() {
    int c = in_.get();
    while (c != EOF && std::isspace(c)) {
        if (c == '\n') ++lineno_;
        c = in_.get();
    }
    std::string word;
    while (c != EOF && !std::isspace(c)) {
        word += static_cast<char>(c);
        c = in_.get();
    }
    // The delimiter goes back so that a newline is still there for SkipLine or Parse. Without
    // this, skipping the rest of an unknown command without arguments would swallow the following
    // line.
    if (c != EOF) in_.unget();
    return word;
}

// Consumes up to and including the newline. With echo, a newline is written even when the input
// ends without one.
void Reader::SkipLine(bool echo) {
    int c = in_.get();
    while (c != EOF && c != '\n') {
        if (echo) ws_.out << static_cast<char>(c);
        c = in_.get();
    }
    if (echo) ws_.out << '\n';
    if (c == '\n') ++lineno_;
}

// Looks for an optional sign and digits on the current line and puts back the character that ended
// them. None when no digits follow or the value overflows, with the text already consumed.
std::optional<int> Reader::ReadInt() {
    int c = in_.get();
    while (c != EOF && IsBlank(c))
        c = in_.get();
    std::string text;
    if (c == '-' || c == '+') {
        text += static_cast<char>(c);
        c = in_.get();
    }
    while (c != EOF && std::isdigit(c)) {
        text += static_cast<char>(c);
        c = in_.get();
    }
    if (c != EOF) in_.unget();
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    return Number(text);
}

// Runs once per reader, as .o and .mv are ignored when a geometry exists. The sizes are kept with
// their signs because ReadCube needs the sign to tell a symbolic variable from a positional one.
// The labels come last since they are laid out for the new geometry.
void Reader::Setup(int numVars, int numBinaryVars, const std::vector<int>& sizes) {
    declared_ = sizes;
    ws_.ctx.g = SetupGeometry(numVars, numBinaryVars, sizes);
    haveGeometry_ = true;
    PLA_labels(G(), pla_);
}

int Reader::Parse() {
    for (;;) {
        int c = in_.get();
        if (c == EOF) return -1;
        if (IsBlank(c)) continue;
        if (c == '\n') {
            ++lineno_;
            continue;
        }
        if (c == '#') {
            if (ws_.settings.echo_comments) ws_.out << '#';
            SkipLine(ws_.settings.echo_comments);
            continue;
        }
        if (c == '.') {
            std::string word = Word();
            // Whatever follows the end keyword stays unread in the stream.
            if (word == "e" || word == "end") return 0;
            Keyword(word);
            continue;
        }
        // This character is already the first one of the term, so it goes back for ReadCube.
        in_.unget();
        // Text ahead of the size keywords cannot be a term. It is treated as a comment and, when
        // comments are echoed, printed with a '#' in front.
        if (!HaveGeometry()) {
            if (ws_.settings.echo_comments) ws_.out << '#';
            SkipLine(ws_.settings.echo_comments);
            continue;
        }
        // The covers can be created only now, when the cube size is known. The flag is set before
        // the term is parsed, so a file whose single term is malformed still counts as having had
        // one, and read_pla goes on with empty covers.
        if (!sawTerm_) {
            pla_.F = pla_.D = pla_.R = SetFamily(G().size, 10);
            sawTerm_ = true;
        }
        ReadCube();
    }
}

// Handles one dot command, the dot and the word already consumed. The count of .p is read and
// dropped, as terms are taken until the end of the text.
void Reader::Keyword(const std::string& word) {
    if (word == "i") {
        // Once cubes have a layout it must not change. Before that, a second .i simply replaces
        // the first count.
        if (HaveGeometry()) {
            ws_.err << "extra .i ignored\n";
            return SkipLine(false);
        }
        std::optional<int> n = ReadInt();
        if (!n || *n < 0) Fatal("error reading .i");
        if (*n > kMaxVariables) throw OutOfMemory{};
        numBinary_ = *n;
        haveI_ = true;
    } else if (word == "o") {
        if (HaveGeometry()) {
            ws_.err << "extra .o ignored\n";
            return SkipLine(false);
        }
        if (!haveI_) Fatal(".o cannot appear before .i");
        std::optional<int> n = ReadInt();
        if (!n || *n < 1) Fatal("error reading .o");
        // The outputs form one more variable after the binary ones. With .i 3 and .o 4 the sizes
        // are 2, 2, 2, 4: four variables, three of them binary, the inputs on parts 0 to 5 and the
        // outputs on 6 to 9.
        std::vector<int> sizes(U(numBinary_), 2);
        sizes.push_back(*n);
        Setup(numBinary_ + 1, numBinary_, sizes);
    } else if (word == "mv") {
        Mv();
    } else if (word == "p") {
        (void)ReadInt();
    } else if (word == "statetab") {
        // ReadCube and SymbolicPart look at this for each term, so it affects only terms that come
        // after it.
        statetab_ = true;
    } else if (word == "type") {
        std::string name = Word();
        for (const TypeName& t : kPlaTypes)
            if (name == t.word) {
                // ReadCube reads the type afresh for each term. Terms already sorted into covers
                // are not sorted again, while Complete judges the covers by the last type given.
                pla_.pla_type = static_cast<std::uint16_t>(t.value);
                return;
            }
        Fatal("unknown type in .type command");
    } else if (word == "ilb" || word == "ob" || word == "label") {
        Labels(word);
    } else if (word == "symbolic" || word == "symbolic-output") {
        bool output = word == "symbolic-output";
        Symbolic s;
        if (!ReadSymbolic(output, s))
            Fatal(output ? "error reading .symbolic-output" : "error reading .symbolic");
        (output ? pla_.symbolic_output : pla_.symbolic).push_back(std::move(s));
    } else if (word == "phase") {
        Phase();
    } else if (word == "pair") {
        ReadPair();
    } else {
        bool echo = ws_.settings.echo_unknown_commands;
        if (echo) ws_.out << '.' << word << ' ';
        SkipLine(echo);
    }
}

// Reads the total number of variables, the number of binary ones and a size for each of the
// others, all on one line. ".mv 4 2 3 -5" gives the sizes 2, 2, 3, -5: two binary variables, one
// with 3 positional values and one written as names, with room for 5.
void Reader::Mv() {
    if (haveI_) Fatal("cannot mix .i and .mv");
    if (HaveGeometry()) {
        ws_.err << "extra .mv ignored\n";
        return SkipLine(false);
    }
    std::optional<int> numVars = ReadInt();
    std::optional<int> numBinary = numVars ? ReadInt() : std::nullopt;
    if (!numVars || !numBinary) Fatal("error reading .mv");
    if (*numBinary < 0) Fatal("num_binary_vars (second field of .mv) cannot be negative");
    if (*numVars <= *numBinary)
        Fatal("num_vars (1st field of .mv) must exceed num_binary_vars (2nd field of .mv)");
    if (*numVars > kMaxVariables) throw OutOfMemory{};
    std::vector<int> sizes(U(*numBinary), 2);
    for (int v = *numBinary; v < *numVars; ++v) {
        std::optional<int> size = ReadInt();
        // Zero is refused, but a negative size passes: it marks a symbolic variable.
        if (!size || *size == 0) Fatal("error reading .mv");
        sizes.push_back(*size);
    }
    Setup(*numVars, *numBinary, sizes);
}

// Names the parts of the inputs, the outputs or one given variable. Names are read with Word, so a
// list may run over several lines.
void Reader::Labels(const std::string& word) {
    if (!HaveGeometry())
        Fatal(word == "label" ? "PLA size must be declared before .label"
                              : "PLA size must be declared before .ilb or .ob");
    const Geometry& g = G();
    if (pla_.label.size() != U(g.size)) PLA_labels(g, pla_);
    auto set = [&](int part, std::string name) {
        // An empty name means the input has ended, in which case the label already there is kept.
        if (!name.empty()) pla_.label[U(part)] = std::move(name);
    };
    if (word == "ilb") {
        for (int v = 0; v < g.num_binary_vars; ++v) {
            std::string name = Word();
            if (name.empty()) return;
            set(2 * v + 1, name);
            set(2 * v, name + ".bar");
        }
        return;
    }
    int var = g.output;
    if (word == "label") {
        std::string field = Word();
        // rfind with position 0 is a prefix test. "var=3" gives 3, and anything but a whole number
        // after the equals sign ends in the fatal error below.
        std::optional<int> n = field.rfind("var=", 0) == 0 ? Number(field.substr(4)) : std::nullopt;
        if (!n || *n < 0 || *n >= g.num_vars) Fatal("Error reading labels");
        var = *n;
    }
    if (var < 0) return;
    for (int i = g.first_part[U(var)]; i <= g.last_part[U(var)]; ++i)
        set(i, Word());
}

// Takes one 0 or 1 per output, with no blanks between them, and stores the result as a set. Only
// the first .phase counts.
void Reader::Phase() {
    if (!HaveGeometry()) Fatal("PLA size must be declared before .phase");
    if (pla_.phase) {
        ws_.err << "extra .phase ignored\n";
        return SkipLine(false);
    }
    const Geometry& g = G();
    int c = in_.get();
    while (c == ' ' || c == '\t')
        c = in_.get();
    // Starting from the full set leaves all inputs present, so only outputs marked 0 have to be
    // removed. "101" erases just the middle one of three outputs.
    Set phase = g.fullset;
    if (g.output >= 0) {
        for (int i = g.first_part[U(g.output)]; i <= g.last_part[U(g.output)]; ++i) {
            if (c == '0')
                phase.Erase(i);
            else if (c != '1')
                Fatal("only 0 or 1 allowed in phase description");
            c = in_.get();
        }
    }
    if (c != EOF) in_.unget();
    pla_.phase = std::move(phase);
}

// Reads a count and then that many pairs written as "(a b)". The parentheses are stripped from the
// words, so they must touch the names.
void Reader::ReadPair() {
    if (pla_.pair) {
        ws_.err << "extra .pair ignored\n";
        return SkipLine(false);
    }
    std::optional<int> count = ReadInt();
    if (!count || *count < 0) Fatal("syntax error in .pair");
    Pair pair;
    const Geometry& g = G();
    for (int k = 0; k < *count; ++k) {
        std::string first = Word(), second = Word();
        if (!first.empty() && first.front() == '(') first.erase(0, 1);
        if (!second.empty() && second.back() == ')') second.pop_back();
        int v1 = 0, v2 = 0, pos = 0;
        // Without labels, label_index hands back any number that is not negative, so the range has
        // to be checked here. The position is not needed, as a pair concerns whole variables.
        if (!label_index(g, pla_, first, v1, pos) || !label_index(g, pla_, second, v2, pos) ||
            v1 >= g.num_vars || v2 >= g.num_vars)
            Fatal("syntax error in .pair");
        // Stored counting from 1, while label_index counts from 0: variable 2 is kept as 3.
        pair.var1.push_back(v1 + 1);
        pair.var2.push_back(v2 + 1);
    }
    pla_.pair = std::move(pair);
}

// Reads two lists, each closed by a ";" standing as a word of its own: first the members, then the
// labels. False on the end of input or an unknown or out of range member, which Keyword turns into
// a fatal error.
bool Reader::ReadSymbolic(bool output, Symbolic& result) {
    const Geometry& g = G();
    for (;;) {
        std::string word = Word();
        if (word.empty()) return false;
        if (word == ";") break;
        SymbolicEntry e;
        if (!label_index(g, pla_, word, e.variable, e.pos)) return false;
        // An output member is identified by its position among the outputs, an input member by its
        // variable. Only the number that counts is checked, because without labels both hold the
        // same unchecked number.
        bool inRange =
            output ? e.pos < (g.output < 0 ? 0 : g.part_size[U(g.output)]) : e.variable < g.num_vars;
        if (!inRange) return false;
        result.list.push_back(e);
    }
    for (;;) {
        std::string word = Word();
        if (word.empty()) return false;
        if (word == ";") return true;
        result.labels.push_back(std::move(word));
    }
}

// Returns the end of input like any other character. Since no caller accepts it, a term cut short
// ends in BadCharacter.
int Reader::TermChar() {
    for (;;) {
        int c = in_.get();
        if (c == ' ' || c == '\t' || c == '|' || c == '\r') continue;
        if (c != '\n') return c;
        if (!lineLengthError_) {
            ws_.err << "product term(s) span more than one line (warning only)\n";
            lineLengthError_ = true;
        }
        ++lineno_;
    }
}

// The offending character is already consumed, so the echo shows only what follows it on the line.
void Reader::BadCharacter() {
    ws_.err << "(warning): input line #" << lineno_ << " ignored\n";
    SkipLine(true);
    throw BadTerm{};
}

// Turns a value name into a part number. Names get the slots of the variable in order of first
// appearance, so the numbering depends on the order of the terms, unless labels were given
// beforehand.
int Reader::SymbolicPart(int v, const std::string& word) {
    const Geometry& g = G();
    int labelVar = v, offset = 0;
    // In a state table the second to last variable shares the names of the one before it, so that
    // a state has the same index in both. With those two on parts 4 to 6 and 7 to 9, a state named
    // in slot 5 yields 5 + 3 = 8 for the second of them.
    if (statetab_ && v == g.num_vars - 2 && v > 0) {
        labelVar = v - 1;
        offset = g.part_size[U(labelVar)];
    }
    for (int i = g.first_part[U(labelVar)]; i <= g.last_part[U(labelVar)]; ++i) {
        std::string& l = pla_.label[U(i)];
        if (l.empty()) {
            l = word;
            return i + offset;
        }
        if (l == word) return i + offset;
    }
    // Every slot holds another name, so the declared size does not suffice and reading stops
    // altogether.
    ws_.err << "declared size of variable " << v << " (counting from variable 0) is too small\n";
    throw ReadAbort{255};
}

// Reads one term in three stretches: binary inputs, the variables between them and the last one,
// then the last one as outputs. The inputs are built once and copied for D and R, and only the
// outputs decide which of the three cubes are added.
void Reader::ReadCube() {
    const Geometry& g = G();
    Set cf(g.size);
    try {
        for (int v = 0; v < g.num_binary_vars; ++v) {
            // Each binary variable has two parts, 2v for value 0 and 2v + 1 for value 1. A dash
            // sets both, and a question mark sets neither. "1" for v = 3 inserts part 7.
            switch (TermChar()) {
                case '0':
                    cf.Insert(2 * v);
                    break;
                case '1':
                    cf.Insert(2 * v + 1);
                    break;
                case '-':
                case '2':
                    cf.Insert(2 * v);
                    cf.Insert(2 * v + 1);
                    break;
                case '?':
                    break;
                default:
                    BadCharacter();
            }
        }
        for (int v = g.num_binary_vars; v < g.num_vars - 1; ++v) {
            const auto vi = U(v);
            // A negative declared size means that the value is written as a word instead of one
            // digit per part.
            if (declared_[vi] < 0) {
                std::string word = Word();
                if (word == "-" || word == "ANY") {
                    // A dash admits all values, except for the next state of a state table, which
                    // is left empty, just as "~" leaves any symbolic variable.
                    if (!(statetab_ && v == g.num_vars - 2)) cf |= g.var_mask[vi];
                } else if (word != "~") {
                    if (word.empty()) BadCharacter();
                    cf.Insert(SymbolicPart(v, word));
                }
                continue;
            }
            for (int i = g.first_part[vi]; i <= g.last_part[vi]; ++i) {
                int c = TermChar();
                if (c == '1')
                    cf.Insert(i);
                else if (c != '0')
                    BadCharacter();
            }
        }
        Set cr = cf;
        // Toggling the next state's parts makes the R cube hold every state other than the one
        // given: 010 becomes 101.
        if (statetab_ && g.num_vars >= 2) cr ^= g.var_mask[U(g.num_vars - 2)];
        Set cd = cf;
        bool setF = false, setR = false, setD = false;
        // A mark counts only when the type includes its cover. With type fd the outputs "1-0" put
        // the first output into the F cube and the second into the D cube, and the 0 is ignored,
        // since R is not part of the type.
        int type = pla_.pla_type;
        const auto vo = U(g.num_vars - 1);
        for (int i = g.first_part[vo]; i <= g.last_part[vo]; ++i) {
            int c = TermChar();
            if (c == '1' || c == '4') {
                if (type & kOnSet) {
                    cf.Insert(i);
                    setF = true;
                }
            } else if (c == '0' || c == '3') {
                if (type & kOffSet) {
                    cr.Insert(i);
                    setR = true;
                }
            } else if (c == '-' || c == '2') {
                if (type & kDcSet) {
                    cd.Insert(i);
                    setD = true;
                }
            } else if (c != '~') {
                BadCharacter();
            }
        }
        // A cube without any output in a cover says nothing and is left out. State table terms are
        // added to F and R regardless, because their next state becomes part of the outputs later.
        if (setF || statetab_) pla_.F.Add(std::move(cf));
        if (setD) pla_.D.Add(std::move(cd));
        if (setR || statetab_) pla_.R.Add(std::move(cr));
    } catch (const BadTerm&) {
    }
}

// R as the complement of F and D.
void Offset(Workspace& ws, Pla& pla) {
    pla.R = complement(ws.ctx, cube2list(ws.g(), pla.F, pla.D));
}

// Derives the cover that the type left out, then applies the transformations. Type fdr matches
// none of the branches, as all three covers were given. The derivation must come first, since
// swapping for pos needs a finished R.
void Complete(Workspace& ws, Pla& pla, bool needs_dcset, bool needs_offset) {
    const Geometry& g = ws.g();
    // Declared output symbolics force the OFF-set, so R is built here and again after the outputs
    // have been mapped.
    needs_offset = needs_offset || ws.settings.pos || pla.phase || !pla.symbolic_output.empty();
    int type = pla.pla_type;
    if (needs_offset && (type == kOnSet || type == (kOnSet | kDcSet))) {
        Offset(ws, pla);
    } else if (needs_dcset && type == (kOnSet | kOffSet)) {
        SetFamily both = DistMerge(Join(pla.F, pla.R), g.var_mask[U(g.output)]);
        pla.D = complement(ws.ctx, cube1list(g, both));
    } else if (type == kOffSet || type == (kDcSet | kOffSet)) {
        pla.F = complement(ws.ctx, cube2list(g, pla.D, pla.R));
    }
    if (ws.settings.pos) {
        std::swap(pla.F, pla.R);
        // All outputs are marked 0 to record that F now holds the former OFF-set. This replaces
        // any phase read from the text.
        Set phase = g.fullset;
        phase.Subtract(g.var_mask[U(g.output)]);
        pla.phase = std::move(phase);
    } else if (pla.phase) {
        set_phase(g, static_cast<reducer::Pla&>(pla));
    }
    if (pla.pair) set_pair(ws, pla);
    if (!pla.symbolic.empty()) {
        map_symbolic(ws, pla);
        if (ws.settings.trace) ws.out << "# MAP-INPUT  " << print_cost(ws.g(), pla.F) << '\n';
    }
    if (!pla.symbolic_output.empty()) {
        map_output_symbolic(ws, pla);
        if (needs_offset) Offset(ws, pla);
        if (ws.settings.trace) ws.out << "# MAP-OUTPUT " << print_cost(ws.g(), pla.F) << '\n';
    }
}

// Present and next state of a state table become one variable with the outputs.
bool MergeStatetab(Workspace& ws, Pla& pla) {
    const Geometry g = ws.g();
    int n = g.num_vars;
    // The count is tested first, since with fewer variables the index n - 3 could be negative.
    if (g.num_mv_vars < 3 || g.part_size[U(n - 3)] != g.part_size[U(n - 2)]) {
        ws.err << " with .statetab option, third to last and second\n"
               << "to last variables must be the same size.\n";
        return false;
    }
    int states = g.part_size[U(n - 3)];
    for (int i = 0; i < states; ++i)
        pla.label[U(g.first_part[U(n - 2)] + i)] = pla.label[U(g.first_part[U(n - 3)] + i)];
    std::vector<int> sizes = g.part_size;
    // Sizes 2, 2, 3, 3, 4 become 2, 2, 3, 7. The total stays 14 and no part moves, so cubes
    // already read remain valid under the new geometry.
    sizes[U(n - 2)] += sizes[U(n - 1)];
    sizes.pop_back();
    ws.ctx.g = SetupGeometry(n - 1, g.num_binary_vars, sizes);
    return true;
}

}  // namespace

bool label_index(const Geometry& g, const Pla& pla, const std::string& word, int& var, int& pos) {
    // With no names to search, a plain number stands for both variable and position, and its upper
    // bound is left to the caller.
    if (!pla.HasLabels()) {
        std::optional<int> n = Number(word);
        if (!n || *n < 0) return false;
        var = pos = *n;
        return true;
    }
    for (std::size_t i = 0; i < pla.label.size() && i < U(g.size); ++i) {
        // Unnamed parts are passed over, so an empty word matches nothing. If a name occurs twice,
        // the lowest part wins.
        if (pla.label[i].empty() || pla.label[i] != word) continue;
        int part = static_cast<int>(i);
        for (int v = 0; v < g.num_vars; ++v)
            if (part >= g.first_part[U(v)] && part <= g.last_part[U(v)]) {
                var = v;
                // With variable 2 on parts 4 to 6, a name found on part 5 gives var 2 and pos 1.
                pos = part - g.first_part[U(v)];
                return true;
            }
    }
    return false;
}

int read_pla(Workspace& ws, std::istream& in, bool needs_dcset, bool needs_offset, int type, Pla& result) {
    result = new_PLA(type);
    Reader reader(ws, in, result);
    (void)reader.Parse();
    // The outcome of Parse does not matter here: a missing .e is accepted, and what counts is
    // whether a term was seen.
    if (!reader.SawTerm()) return -1;
    // Must run before Complete, which works on the output variable of the merged geometry.
    if (reader.Statetab() && !MergeStatetab(ws, result)) return -1;
    Complete(ws, result, needs_dcset, needs_offset);
    return 1;
}

// Each line starts with '#', so the summary reads as comments when it precedes a PLA on the same
// stream.
void PLA_summary(Workspace& ws, const Pla& pla) {
    const Geometry& g = ws.g();
    std::ostream& os = ws.out;
    os << "# PLA is " << pla.filename;
    // The output counts as a multi-valued variable, so one at most means that all inputs are
    // binary and the short form fits.
    if (g.num_mv_vars <= 1) {
        os << " with " << g.num_binary_vars << " inputs and " << (g.output < 0 ? 0 : g.part_size[U(g.output)])
           << " outputs\n";
    } else {
        os << " with " << g.num_vars << " variables (" << g.num_binary_vars << " binary, mv sizes";
        for (int v = g.num_binary_vars; v < g.num_vars; ++v)
            os << ' ' << g.part_size[U(v)];
        os << ")\n";
    }
    auto cost = [&](const SetFamily& f) { return print_cost(g, f); };
    os << "# ON-set cost is  " << cost(pla.F) << '\n';
    os << "# OFF-set cost is " << cost(pla.R) << '\n';
    os << "# DC-set cost is  " << cost(pla.D) << '\n';
    if (pla.phase) os << "# phase is " << fmt_cube(g, *pla.phase, kMapPlain) << '\n';
    if (pla.pair) {
        os << "# two-bit decoders:";
        for (int k = 0; k < pla.pair->cnt(); ++k)
            os << " (" << pla.pair->var1[U(k)] << ' ' << pla.pair->var2[U(k)] << ')';
        os << '\n';
    }
    for (const Symbolic& s : pla.symbolic) {
        os << "# symbolic: ";
        for (const SymbolicEntry& e : s.list)
            os << ' ' << e.variable;
        os << '\n';
    }
    for (const Symbolic& s : pla.symbolic_output) {
        os << "# output symbolic: ";
        for (const SymbolicEntry& e : s.list)
            os << ' ' << e.pos;
        os << '\n';
    }
    os.flush();
}

}  // namespace orvex::reducer::pla
