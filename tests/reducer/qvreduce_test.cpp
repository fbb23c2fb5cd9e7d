// Runs of the real qvreduce: seeded random EqnFiles whose RedFile must equal them on every
// minterm, exact texts of the RedFile and the message files, and the term counts it reaches.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>
#include <set>

#include "platform/core/keyboard.h"
#include "platform/core/text_screen.h"
#include "redfile.h"

namespace orvex::test {
namespace {

// An expression of the EqnFile with its own evaluation.
struct Expr {
    // The defaults make a fresh Expr the input with number 0, which the generator and the
    // hand-built expressions rely on.
    char op = 'v';  // 'v' input, 'c' constant, '!', '&', '#', '$', '%' (exclusive NOR)
    int var = 0;
    bool value = false;
    std::vector<Expr> kids;

    // m holds the value of input i in bit i: with m = 2 input 0 is false and input 1 true. Equal
    // sets up its named values from the same bits.
    bool Eval(std::uint32_t m) const {
        switch (op) {
            case 'v':
                return (m >> var) & 1U;
            case 'c':
                return value;
            case '!':
                return !kids[0].Eval(m);
            case '&':
                return kids[0].Eval(m) && kids[1].Eval(m);
            case '#':
                return kids[0].Eval(m) || kids[1].Eval(m);
            case '$':
                return kids[0].Eval(m) != kids[1].Eval(m);
            // Reached by '%' among the operators the generator makes.
            default:
                return kids[0].Eval(m) == kids[1].Eval(m);
        }
    }
};

struct Design {
    std::vector<std::string> inputs;  // declared; only the first `used` appear in equations
    // Must not exceed the number of declared inputs, because expressions index `inputs` with
    // numbers below it.
    int used = 0;
    struct Output {
        std::string name;
        std::string attributes;
        // A '!' in the declaration. The equations are written without it, and Equal compares the
        // output with them as they stand.
        bool bang = false;
        // Several equations for one name are ORed together.
        std::vector<Expr> equations;
    };
    std::vector<Output> outputs;
    std::string groupings;
};

// Structure and spelling are drawn from one stream, so the results depend on the seed and on the
// order of the calls. Adding a draw anywhere changes the designs that come after it.
class Generator {
  public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    // Gives 0 to n - 1, so n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    Expr Random(int used, int depth) {
        Expr e;
        // At depth 0 the pick stays below 10, which rules out the two-operand operators. A '!' is
        // still possible there and goes one level deeper, but with a chance of 1 in 10 such a
        // chain soon ends.
        int pick = depth <= 0 ? Below(10) : Below(16);
        if (pick < 8) {
            e.var = Below(used);
        } else if (pick < 9) {
            e.op = 'c';
            e.value = Below(2) == 1;
        } else if (pick < 10) {
            e.op = '!';
            e.kids.push_back(Random(used, depth - 1));
        } else {
            // '&' and '#' stand twice, so each is drawn in 2 of 6 cases and '$' and '%' in 1 of 6.
            static constexpr char kOps[] = {'&', '&', '#', '#', '$', '%'};
            e.op = kOps[Below(6)];
            e.kids.push_back(Random(used, depth - 1));
            e.kids.push_back(Random(used, depth - 1));
        }
        return e;
    }

    // Draws among the spellings of an operator or a constant, so two calls for the same expression
    // may give different texts with the same meaning. The number 10 counts as 1 in an EqnFile.
    std::string Text(const Expr& e, const Design& d) {
        switch (e.op) {
            case 'v':
                return d.inputs[static_cast<std::size_t>(e.var)];
            case 'c':
                return e.value ? (Below(2) ? "1" : "10") : "0";
            case '!':
                return std::string(Below(2) ? "!" : "/") + "(" + Text(e.kids[0], d) + ")";
            default: {
                std::string op = e.op == '&'   ? (Below(2) ? "&" : "*")
                                 : e.op == '#' ? (Below(2) ? "#" : "+")
                                 : e.op == '$' ? "$"
                                               : "!$";
                // The parentheses make the text mean the same tree whatever the strength and
                // grouping of the operators, so Eval needs no knowledge of either.
                return "(" + Text(e.kids[0], d) + " " + op + " " + Text(e.kids[1], d) + ")";
            }
        }
    }

    Design Make(int declared, int used, int groups, int mostOutputs = 4) {
        Design d;
        d.used = used;
        for (int i = 0; i < declared; ++i)
            d.inputs.push_back("I" + std::to_string(i) + (i % 3 == 0 ? ".Q" : ""));
        // A line gives output group, input group and the greatest number of terms, here 0, 4 or 8.
        // Too many terms lead to a message but not to a failed run, so the callers can still ask
        // for exit code 0.
        for (int g = 0; g < groups; ++g)
            d.groupings += std::to_string(g) + ":0:" + std::to_string(Below(3) * 4) + ";\r\n";
        int outputs = 1 + Below(mostOutputs);
        for (int k = 0; k < outputs; ++k) {
            Design::Output o;
            o.name = "O" + std::to_string(k);
            // pol:auto stands twice and is drawn in 2 of 5 cases, which exercises the choice of
            // phase at level 4 more often.
            static constexpr const char* kPol[] = {"", ",pol:pos", ",pol:neg", ",pol:auto", ",pol:auto"};
            o.attributes = kPol[Below(5)];
            // With one group the attribute is left out and the output falls into group 0.
            if (groups > 1) o.attributes += ",group:" + std::to_string(Below(groups));
            if (Below(5) == 0) o.attributes += ",red:off";
            o.bang = Below(4) == 0;
            int equations = 1 + Below(2);
            for (int q = 0; q < equations; ++q)
                o.equations.push_back(Random(used, 3));
            d.outputs.push_back(o);
        }
        return d;
    }

    // The sections must come in this order; the reducer rejects a Groupings line after
    // Declarations. As the text is drawn anew at each call, a caller that compares levels has to
    // keep one text for them.
    std::string EqnFile(const Design& d) {
        std::string text = "Groupings\r\n" + d.groupings + "Declarations\r\n";
        for (const std::string& in : d.inputs)
            text += in + ",dir:input;\r\n";
        for (const auto& o : d.outputs) {
            text += (o.bang ? "!" : "") + o.name + ",dir:output" + o.attributes + ";\r\n";
            // A repeated declaration is a second identifier that no equation reaches.
            if (Below(6) == 0) text += o.name + ",dir:output" + o.attributes + ";\r\n";
        }
        text += "Equations\r\n";
        for (const auto& o : d.outputs)
            for (const Expr& e : o.equations)
                text += o.name + " = " + Text(e, d) + ";\r\n";
        return text;
    }

  private:
    std::mt19937 rng_;
};

// Every output of the design, read back from the RedFile, against its equations on every minterm.
::testing::AssertionResult Equal(const Design& d, const std::string& red) {
    std::vector<Equation> equations;
    if (!ReadEquations(red, equations)) return ::testing::AssertionFailure() << "unreadable RedFile\n" << red;
    for (const auto& o : d.outputs) {
        // An output fed by several input groups is written as one equation for each, so the lines
        // of its name are gathered and ORed below.
        std::vector<const Equation*> mine;
        for (const Equation& e : equations)
            if (e.name == o.name) mine.push_back(&e);
        if (mine.empty()) return ::testing::AssertionFailure() << o.name << " not written\n" << red;
        // Values are given to the used inputs alone. An equation that mentions another name is
        // reported as unknown, even if its result would not depend on that name.
        for (std::uint32_t m = 0; m < (1U << d.used); ++m) {
            std::map<std::string, bool> values;
            for (int i = 0; i < d.used; ++i)
                values[d.inputs[static_cast<std::size_t>(i)]] = (m >> i) & 1U;
            bool expected = false;
            for (const Expr& e : o.equations)
                expected = expected || e.Eval(m);
            // For Y = A # B written as !Y = !A & !B, `actual` is 1 at A = B = 0. The '!' that the
            // declaration lacks turns this into 0, the value of the equation.
            bool actual = false, unknown = false;
            for (const Equation* e : mine) {
                // Parts of a complement cannot be joined by OR: !Y = !A and !Y = !B would together
                // give the complement of A & B. An output in several lines must therefore keep the
                // phase of its declaration.
                if (e->bang != o.bang && mine.size() > 1)
                    return ::testing::AssertionFailure() << o.name << " written in two phases";
                actual = actual || RightSide(*e, values, unknown);
            }
            if (unknown) return ::testing::AssertionFailure() << o.name << " uses an unknown name\n" << red;
            // A '!' that the declaration did not ask for means the equation gives the complement.
            bool value = actual != (mine[0]->bang != o.bang);
            if (value != expected)
                return ::testing::AssertionFailure() << o.name << " differs at minterm " << m << "\n" << red;
        }
    }
    return ::testing::AssertionSuccess();
}

// -r sets the level itself, while -a4 climbs and may stop at a lower one once the group fits its
// limit.
const std::vector<std::vector<std::string>> kLevels = {{"-r0"}, {"-r1"}, {"-r2"}, {"-r3"}, {"-r4"}, {"-a4"}};

TEST(Qvreduce, RandomEqnFilesAreReducedToEqualFunctions) {
    ScratchDir dir;
    Generator gen(20240601);
    for (int round = 0; round < 40; ++round) {
        // Declares 6 to 8 inputs, uses 3 to 6 of them and makes 1 to 3 groups. The most that are
        // used equals the fewest that are declared, so the index into the names stays in range.
        Design d = gen.Make(6 + round % 3, 3 + round % 4, 1 + round % 3);
        std::string eqn = gen.EqnFile(d);
        for (const auto& level : kLevels) {
            // The whole text is part of the trace, so a failing design can be run again by hand.
            SCOPED_TRACE(::testing::Message() << "round " << round << " " << level[0] << "\n" << eqn);
            Reduced r = RunReducer(dir, eqn, level);
            // Messages alone do not fail a run: exceeding a term limit leaves the exit code at 0
            // and the RedFile complete.
            ASSERT_EQ(r.exitCode, 0) << r.err;
            ASSERT_TRUE(Equal(d, r.red));
        }
    }
}

TEST(Qvreduce, InputsAcrossWordBorders) {
    ScratchDir dir;
    Generator gen(77);
    for (int declared : {7, 8, 31, 32, 33, 62}) {
        for (int round = 0; round < 4; ++round) {
            // Five inputs are used however many are declared, so Equal has 32 minterms to try for
            // an output. With up to nine outputs these designs are also wider than those of the
            // previous test.
            Design d = gen.Make(declared, 5, round % 2 + 1, 9);
            // Move the used inputs to the end, so they sit in the last word.
            std::rotate(d.inputs.begin(), d.inputs.begin() + (declared - 5), d.inputs.end());
            std::string eqn = gen.EqnFile(d);
            for (const auto& level : kLevels) {
                SCOPED_TRACE(::testing::Message() << declared << " inputs, " << level[0] << "\n" << eqn);
                Reduced r = RunReducer(dir, eqn, level);
                ASSERT_EQ(r.exitCode, 0) << r.err;
                ASSERT_TRUE(Equal(d, r.red));
            }
        }
    }
}

}  // namespace
}  // namespace orvex::test

namespace orvex::test {
namespace {

std::string Eqn(const std::string& declarations, const std::string& equations,
                const std::string& groupings = "") {
    return "Groupings\r\n" + groupings + "Declarations\r\n" + declarations + "Equations\r\n" + equations;
}

const std::string kAbc = "A,dir:input;\r\nB,dir:input;\r\nC,dir:input;\r\n";

TEST(Qvreduce, EvaluatorCatchesAWrongRedFile) {
    Design d;
    d.inputs = {"A", "B"};
    d.used = 2;
    // `a` keeps the defaults and is input 0, A; `b` becomes input 1, B.
    Expr a, b, both;
    b.var = 1;
    both.op = '&';
    both.kids = {a, b};
    d.outputs.push_back({"Y", "", false, {both}});
    EXPECT_TRUE(Equal(d, "Y = A & B ; \r\n"));
    // Guards the other tests against a checker that accepts everything. This text is 1 at A = 1, B
    // = 0 where the design gives 0, the next one gives the complement, and the last is 1 at that
    // same point.
    EXPECT_FALSE(Equal(d, "Y = A & !B ; \r\n"));
    EXPECT_FALSE(Equal(d, "!Y = A & B ; \r\n"));
    EXPECT_FALSE(Equal(d, "Y = A ; \r\n"));
}

TEST(Qvreduce, ExactRedFileTexts) {
    ScratchDir dir;
    // `red` is compared character by character, including the blanks around the semicolon, the
    // line ends and the order of the terms.
    struct Case {
        std::string eqn;
        std::vector<std::string> options;
        std::string red;
    };
    std::string longNames;
    std::string decl;
    std::string product;
    for (int i = 0; i < 8; ++i) {
        // The names have fifteen characters. After "OUT = " and three names with their operators
        // the line is 6 + 3 * 18 = 60 long, and a fourth name would end at 75, past 72. A
        // continued line starts with four blanks and reaches 58, where a fourth name would end at
        // 73.
        std::string name = "SIGNAL_NUMBER_" + std::to_string(i);
        decl += name + ",dir:input;\r\n";
        product += (i ? " & " : "") + name;
    }
    // Some of the expected texts follow from how equations are read. A $ B # C is A $ (B # C),
    // which gives !A & B # !A & C # A & !B & !C. As '&' binds more strongly than '#', _A & !_A # B
    // leaves B. In (A # 10 & B the 10 counts as 1 and the parenthesis is closed at the semicolon,
    // so the result is A # B.
    const std::vector<Case> cases = {
        {Eqn(kAbc + "Y,dir:output;\r\n", "Y = A & B ;\r\n"), {}, "Y = A & B ; \r\n"},
        {Eqn(kAbc + "Y,dir:output;\r\n", "Y = 1;\r\n"), {"-r3"}, "Y = 1 ; \r\n"},
        {Eqn(kAbc + "Y,dir:output;\r\n", "Y = A & !A;\r\n"), {"-r3"}, "Y = 0 ; \r\n"},
        // Declared with '!': the name keeps it, the constant stays.
        {Eqn(kAbc + "!Y,dir:output;\r\n", "Y = A & !A;\r\n"), {"-r4"}, "!Y = 0 ; \r\n"},
        {Eqn(kAbc + "!Y,dir:output;\r\n", "Y = A & B;\r\n"), {"-r3"}, "!Y = A & B ; \r\n"},
        // pol:neg: the complement is written under '!'; without terms it is the constant 1.
        {Eqn(kAbc + "Y,dir:output,pol:neg;\r\n", "Y = A # B;\r\n"), {"-r3"}, "!Y = !A & !B ; \r\n"},
        {Eqn(kAbc + "Y,dir:output,pol:neg;\r\n", "Y = A # !A;\r\n"), {"-r3"}, "Y = 1 ; \r\n"},
        {Eqn(kAbc + "Y,dir:output,pol:neg;\r\n", "Y = A;\r\nY = B;\r\n"), {"-r3"}, "!Y = !A & !B ; \r\n"},
        // Level 4 realises an auto output from its OFF-set when that is smaller.
        {Eqn("A,dir:input;\r\nB,dir:input;\r\nC,dir:input;\r\nD,dir:input;\r\nX,dir:output,pol:auto;\r\n",
             "X = A # B # C # D;\r\n"),
         {"-r4"},
         "!X = !A & !B & !C & !D ; \r\n"},
        {Eqn(kAbc + "X,dir:output,pol:auto;\r\n", "X = A # !A;\r\n"), {"-r4"}, "X = 1 ; \r\n"},
        {Eqn(kAbc + "!X,dir:output,pol:auto;\r\n", "X = A # !A;\r\n"), {"-r4"}, "!X = 1 ; \r\n"},
        {Eqn(kAbc + "X,dir:output,pol:auto;\r\n", "X = A & !A;\r\n"), {"-r4"}, "X = 0 ; \r\n"},
        // red:off: written first, as flattened.
        {Eqn(kAbc + "Y,dir:output;\r\nR,dir:output,red:off;\r\n",
             "Y = A & B # A & B & C;\r\nR = A & B # A & B & C;\r\n"),
         {"-r3"},
         "R = A & B # A & B & C ; \r\nY = A & B ; \r\n"},
        {Eqn(kAbc + "R,dir:output,red:off;\r\n", "R = A & !A;\r\n"), {"-r3"}, "R = 0 ; \r\n"},
        // Two equations of one output: no line for the second declaration.
        {Eqn(kAbc + "Y,dir:output;\r\nY,dir:output;\r\n", "Y = A;\r\nY = B;\r\n"),
         {"-r0"},
         "Y = A # B ; \r\n"},
        // A name may begin with '_'; operators of equal strength group from the right.
        {Eqn("_A,dir:input;\r\nB,dir:input;\r\nY,dir:output;\r\n", "Y = _A & !_A # B;\r\n"),
         {"-r3"},
         "Y = B ; \r\n"},
        {Eqn(kAbc + "Y,dir:output;\r\n", "Y = A $ B # C;\r\n"),
         {"-r0"},
         "Y = !A & B # !A & C # A & !B & !C ; \r\n"},
        // Wrapping before the name that would pass column 72.
        {Eqn(decl + "OUT,dir:output;\r\n", "OUT = " + product + ";\r\n"),
         {"-r0"},
         "OUT = SIGNAL_NUMBER_0 & SIGNAL_NUMBER_1 & SIGNAL_NUMBER_2 & \r\n"
         "    SIGNAL_NUMBER_3 & SIGNAL_NUMBER_4 & SIGNAL_NUMBER_5 & \r\n"
         "    SIGNAL_NUMBER_6 & SIGNAL_NUMBER_7 ; \r\n"},
        // The scanner: attributes with blanks in any case, names with dots and tildes, skipped
        // characters, comments, constants written as longer numbers, an unclosed parenthesis.
        {"\"a comment line\r\nGroupings\r\nDeclarations\r\nQ1.OE , dir : input;\r\nA~B,DIR:INPUT;\r\n"
         "c,dir:input;\r\nY,dir : output ;\r\nEquations\r\nY = Q1.OE & A~B # .c @ ; \"a comment\r\n",
         {"-r0"},
         "Y = c # Q1.OE & A~B ; \r\n"},
        {Eqn(kAbc + "Y,dir:output;\r\n", "Y = (A # 10 & B;\r\n"), {"-r0"}, "Y = A # B ; \r\n"},
        {Eqn(kAbc + "Y,dir:output;\r\n", "Y = A !$ B;\r\n"), {"-r0"}, "Y = A & B # !A & !B ; \r\n"},
        {Eqn(kAbc + "Y,dir:output;\r\n", "Y = !(A * B) + /C;\r\n"), {"-r0"}, "Y = !A # !B # !C ; \r\n"},
        // An output fed by two input groups has one equation in each, over that group's inputs.
        {Eqn("A,dir:input;\r\nB,dir:input,group:1;\r\nY,dir:output;\r\n", "Y = A # B;\r\n",
             "0:0;\r\n0:1;\r\n"),
         {"-r3"},
         "Y = B ; \r\nY = A ; \r\n"},
        // Fixed polarities come first: auto, auto, pos in slot order are written pos, auto, auto,
        // the two auto outputs exchanged.
        {Eqn("X,dir:input;\r\nY,dir:input;\r\nA,dir:output,pol:auto;\r\nB,dir:output,pol:auto;\r\nC,dir:"
             "output;\r\n",
             "A = X;\r\nB = Y;\r\nC = !X;\r\n"),
         {"-r0"},
         "C = !X ; \r\nB = Y ; \r\nA = X ; \r\n"},
        // No lexeme is too long: a long comment is one comment; a name counts to 31 characters.
        {"\"" + std::string(3000, ';') + "\r\n" +
             Eqn(kAbc + std::string(40, 'L') + ",dir:output;\r\n", std::string(31, 'L') + "X = A;\r\n"),
         {"-r0"},
         std::string(31, 'L') + " = A ; \r\n"},
        // The vectors follow unchanged, from the character after the line end's first one.
        {Eqn(kAbc + "Y,dir:output;\r\n", "Y = A;\r\nTEST_VECTORS\r\n[A] -> [Y];\r\n"),
         {},
         "Y = A ; \r\nTEST_VECTORS\r\n\n[A] -> [Y];\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eqn);
        Reduced r = RunReducer(dir, c.eqn, c.options);
        EXPECT_EQ(r.exitCode, 0);
        // These inputs must pass without a message, so the mere presence of an ErrFile is a
        // failure.
        EXPECT_FALSE(r.hasErr) << r.err;
        EXPECT_EQ(r.red, c.red);
    }
}

TEST(Qvreduce, LevelFileAndBudget) {
    ScratchDir dir;
    // The limit is 2 and the function keeps three terms at each level, so -a4 climbs to the end,
    // leaves 4 in the LevelFile and reports the excess.
    std::string eqn = Eqn(kAbc + "Y,dir:output;\r\n", "Y = A & B # !A & C # !B & !C;\r\n", "0:0:2;\r\n");
    Reduced r = RunReducer(dir, eqn, {"-a4"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.level, "4");
    EXPECT_EQ(
        r.err,
        "Logic error: Logic in input group 0, output group 0 too large\n Uses 3 terms, maximum allowed 2.\n");
    std::vector<Equation> equations;
    ASSERT_TRUE(ReadEquations(r.red, equations));
    ASSERT_EQ(equations.size(), 1U);
    // The terms beyond the limit are still written; the limit decides about climbing and the
    // message, not about the output.
    EXPECT_EQ(equations[0].terms.size(), 3U);
    // The LevelFile holds the level of the first statement's group, which comes last in the list.
    r = RunReducer(dir,
                   Eqn(kAbc + "Y,dir:output;\r\nZ,dir:output,group:1;\r\n",
                       "Y = A;\r\nZ = A & B # A & B & C;\r\n", "0:0:5;\r\n1:0:1;\r\n"),
                   {"-a3"});
    // Y is a single term within its limit of 5 and stays at level 0. Z has to come down to one
    // term for its limit of 1, which the RedFile shows it did, although the LevelFile tells
    // nothing of it.
    EXPECT_EQ(r.level, "0");
    EXPECT_FALSE(r.hasErr);
    EXPECT_EQ(r.red, "Z = A & B ; \r\nY = A ; \r\n");
    // A group that fits stops climbing at level 0, with equal cubes merged.
    r = RunReducer(dir, Eqn(kAbc + "Y,dir:output;\r\n", "Y = A & B # !A & B # A & B;\r\n"), {"-a4"});
    EXPECT_EQ(r.level, "0");
    // The repeated A & B is gone, but A & B # !A & B is not joined to B. That would take a higher
    // level, and without a limit there is no need to climb.
    EXPECT_EQ(r.red, "Y = A & B # !A & B ; \r\n");
}

TEST(Qvreduce, BadInputs) {
    ScratchDir dir;
    std::string many;
    // More names than the identifier table has room for.
    for (int i = 0; i < 1300; ++i)
        many += "N" + std::to_string(i) + ",dir:input;\r\n";
    // Gives n terms joined by '#', used to fill the cover stack to a chosen height.
    auto ored = [](int n) {
        std::string terms = "A";
        for (int i = 1; i < n; ++i)
            terms += " # A";
        return terms;
    };
    // Flattening the product of 17 sums with two terms each gives 2 to the power of 17, that is
    // 131072 terms, which must end in a message about memory.
    std::string wide = "(A0 # B0)";
    std::string wideDecl = "Y,dir:output;\r\n";
    for (int i = 0; i < 17; ++i) {
        wideDecl += "A" + std::to_string(i) + ",dir:input;\r\nB" + std::to_string(i) + ",dir:input;\r\n";
        // The first factor is already in `wide`, but its names are declared in this loop with the
        // others.
        if (i) wide += " & (A" + std::to_string(i) + " # B" + std::to_string(i) + ")";
    }
    struct Case {
        std::string eqn;
        int exitCode;
        std::string err;
    };
    const std::string y = kAbc + "Y,dir:output;\r\n";
    // The two long sums mark the border of the cover stack. Y = A already takes one term; 298 more
    // still pass and 299 overflow. A missing semicolon is reported on the line where the reader
    // notices it, so with TEST_VECTORS after the equation the number is 9 and not 8.
    const std::vector<Case> cases = {
        {Eqn(kAbc, "A = B;\r\n"), 1, "Input file error at line 7: A undefined variable in equation\n\n"},
        {Eqn(y, "Y = B"), 1, "Input file error at line 8: Missing semicolon\n"},
        {Eqn(y, "Y = B\r\nTEST_VECTORS\r\n"), 1, "Input file error at line 9: Missing semicolon\n"},
        {Eqn(y, "Y = ;\r\n"), 1, "Input file error at line 8: Invalid use of operator\n"},
        {Eqn(y, "Y = A & ;\r\n"), 1, "Input file error at line 8: Invalid use of operator\n"},
        {Eqn(y, "Y = A B;\r\n"), 1, "Input file error at line 8: Invalid use of operator\n"},
        {Eqn(y, "1 = A;\r\n"), 1, "Input file error at line 8: Invalid use of operator\n"},
        {Eqn(y, "Y = 2;\r\n"), 1, "Input file error at line 8: Invalid number\n"},
        {Eqn(y, "& Y = A;\r\n"), 1, "Input file error at line 8: Invalid operator in LHS\n"},
        {Eqn(y, "Y = A = B;\r\n"), 1, "Input file error at line 8: Missing semicolon\n"},
        {Eqn(y, "Y = A);\r\n"), 1, "Fatal error: Missing right paranthesis \n"},
        {Eqn(y, "Y = " + std::string(300, '(') + "A;\r\n"), 1, "Fatal error: operator stack overflow \n"},
        {Eqn("A B,dir:input;\r\n", ""), 1, "Input file error at line 3: B incorrect defined variable\n\n"},
        {Eqn("dir:input;\r\n", ""), 1, "Input file error at line 3: Direction not in declaration\n"},
        {Eqn("A,dir:input,group:1;\r\n", ""), 1, "Input file error at line 3: Undefined input group\n"},
        {Eqn("", "", "0:0;\r\n2:0;\r\n"), 1,
         "Input file error at line 4: Output group declaration missing\n"},
        {"A;\r\n", 1, "Input file error at line 1: Id in incorrect section\n"},
        {Eqn(y, "Y = A;\r\nDeclarations\r\n"), 1, "Input file error at line 9: Id in incorrect section\n"},
        {"Declarations\r\nGroupings\r\n", 1, "Input file error at line 2: Id in incorrect section\n"},
        {Eqn(y, "Y = A;\r\n") + "DIR:INPUT\r\n", 1,
         "Input file error at line 9: Direction not in declaration\n"},
        {Eqn(many, ""), 1, "Fatal error: Identifier table full \n"},
        {Eqn(y, "Y = A;\r\nY = " + ored(299) + ";\r\n"), 1, "Fatal error: cover stack overflow \n"},
        {Eqn(y, "Y = A;\r\nY = " + ored(298) + ";\r\n"), 0, ""},
        {Eqn(wideDecl, "Y = " + wide + ";\r\n"), 1, "Out of memory\n"},
        // Logic errors: the run goes on and ends well. Each of the output's two groups finds the term.
        {Eqn("A,dir:input;\r\nB,dir:input,group:1;\r\nY,dir:output;\r\n", "Y = A & B;\r\n",
             "0:0;\r\n0:1;\r\n"),
         0,
         "Logic error: Product term with mixed input group\nLogic error: Product term with mixed input "
         "group\n"},
        {Eqn("A,dir:input;\r\nB,dir:input,group:1;\r\nY,dir:output;\r\n", "Y = B;\r\n", "0:0;\r\n1:1;\r\n"),
         0, "Logic error: Product term with mixed input group\n"},
        // Without an Equations section nothing is written, and all is well.
        {"Groupings\r\nDeclarations\r\nA,dir:input;\r\n", 0, ""},
    };
    for (const Case& c : cases) {
        // Cut to 300 characters, as the text with 1300 declarations would bury the message.
        SCOPED_TRACE(c.eqn.substr(0, 300));
        Reduced r = RunReducer(dir, c.eqn, {"-r3"});
        EXPECT_EQ(r.exitCode, c.exitCode);
        // An empty expected text also means that no ErrFile may exist, not even an empty one.
        EXPECT_EQ(r.hasErr, !c.err.empty());
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(Qvreduce, LogicErrorWithoutErrFileFailsTheRun) {
    ScratchDir dir;
    // A directory with something in it takes the name of the ErrFile, so the file cannot be
    // created and a plain remove does not clear the way.
    std::filesystem::create_directories(dir / "d.err" / "blocked");
    Reduced r = RunReducer(dir, Eqn(kAbc + "Y,dir:output;\r\n", "Y = A # B # C;\r\n", "0:0:1;\r\n"), {"-r3"});
    // Three terms against a limit of 1 are a logic error, which by itself leaves the exit code at
    // 0. The run fails here because the message could not be written, yet the RedFile is complete.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.red, "Y = A # B # C ; \r\n");
}

TEST(Qvreduce, DamagedEqnFilesEndCleanly) {
    ScratchDir dir;
    Generator gen(4242);
    // Separate from the designs' generator, so changing the edits does not change which designs
    // are damaged.
    std::mt19937 rng(17);
    const std::string alphabet = "ABI0123!/*+$#&()=;:,\"._~ \r\nxyzDIR:INPUTPOLNEGAUTORED:OFFGROUP:EQUATIONS";
    for (int round = 0; round < 120; ++round) {
        std::string eqn = gen.EqnFile(gen.Make(6, 4, 2));
        for (int edits = 1 + static_cast<int>(rng() % 6); edits > 0; --edits) {
            // The text cannot become empty, which would make this a division by zero: up to six
            // edits remove at most 8 characters each, 48 in all, and a file with six declared
            // inputs is longer than that.
            std::size_t at = rng() % eqn.size();
            char c = alphabet[rng() % alphabet.size()];
            // Inserts a character, erases one to eight or overwrites one. An erase near the end
            // simply stops at the end of the text.
            switch (rng() % 3) {
                case 0:
                    eqn.insert(eqn.begin() + static_cast<long>(at), c);
                    break;
                case 1:
                    eqn.erase(at, 1 + rng() % 8);
                    break;
                default:
                    eqn[at] = c;
                    break;
            }
        }
        SCOPED_TRACE(eqn);
        Reduced r = RunReducer(dir, eqn, {"-a4"});
        // A damaged file may still be readable, so both codes are accepted. Another value would
        // mean that the program ended in some other way, such as by a crash.
        ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.exitCode;
        // A failed run must say why. The reverse is not asked, since logic errors leave a message
        // with exit code 0.
        if (r.exitCode == 1) {
            EXPECT_TRUE(r.hasErr);
        }
    }
}

TEST(Qvreduce, FailedRedFileWriteFailsTheRun) {
    ScratchDir dir;
    // The same obstacle as for the ErrFile, now at the name of the RedFile.
    std::filesystem::create_directories(dir / "d.red" / "blocked");
    Reduced r = RunReducer(dir, Eqn(kAbc + "Y,dir:output;\r\n", "Y = A;\r\n"), {"-r3"});
    EXPECT_EQ(r.exitCode, 1);
    // Compares the beginning alone, because the text goes on after it.
    EXPECT_EQ(r.err.rfind("Fatal error: Unable to write ", 0), 0U) << r.err;
}

TEST(Qvreduce, CommandLine) {
    ScratchDir dir;
    WriteFile(dir / "d.eqn", Eqn(kAbc + "Y,dir:output;\r\n", "Y = A & B # A & B;\r\n"));
    WriteFile(dir / "d.txt", "");
    auto run = [&](std::vector<std::string> arguments) {
        // Results of an earlier run are removed first; otherwise the reads below could find an old
        // file and pass although the last call wrote nothing.
        std::filesystem::remove(dir / "d.red");
        std::filesystem::remove(dir / "d.tmp");
        return platform::RunProgram(nullptr, BinDir() / "qvreduce", arguments).exitCode;
    };
    std::string d = (dir / "d").string();
    EXPECT_EQ(run({}), 1);
    // The file exists, so it is the extension that is refused.
    EXPECT_EQ(run({(dir / "d.txt").string()}), 1);
    EXPECT_EQ(run({(dir / "missing").string()}), 1);
    // A directory with the right extension must not be taken for an input file.
    std::filesystem::create_directory(dir / "folder.eqn");
    EXPECT_EQ(run({(dir / "folder").string()}), 1);
    // The refused options are a level above 4, a negative level, a capital letter and -a without a
    // number. A refused command line leaves no ErrFile.
    EXPECT_EQ(run({d, "-r5"}), 1);
    EXPECT_EQ(run({d, "-a-1"}), 1);
    EXPECT_EQ(run({d, "-A3"}), 1);
    EXPECT_EQ(run({d, "-a"}), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "d.err"));
    // The extension is accepted in capitals, although the file itself is d.eqn.
    EXPECT_EQ(run({d + ".EQN", "-r2", "-a4"}), 0);
    EXPECT_EQ(ReadFile(dir / "d.red"), "Y = A & B ; \r\n");
    EXPECT_EQ(run({d, "-a4", "-r2"}), 0);
    // With -a4 alone this group would fit at level 0 and the file would hold 0, so the 2 shows
    // that -r2 decides.
    EXPECT_EQ(ReadFile(dir / "d.tmp"), "2");
    // Letters after -a are accepted and end at level 0, unlike -a with nothing after it.
    EXPECT_EQ(run({d, "-ax"}), 0);
    EXPECT_EQ(ReadFile(dir / "d.tmp"), "0");
    // The base name ends at the first '.' of the last path component.
    std::filesystem::create_directory(dir / "sub.dir");
    // The directory's own dot must not end the base name, or the result would not land beside
    // e.eqn.
    WriteFile(dir / "sub.dir" / "e.eqn", ReadFile(dir / "d.eqn"));
    EXPECT_EQ(run({(dir / "sub.dir" / "e").string()}), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "sub.dir" / "e.red"));
}

// A function of `inputs` variables given as its minterms, one output per bit of `f`.
std::string MintermEqn(int inputs, int outputs, const std::function<std::uint32_t(std::uint32_t)>& f) {
    // Each output has to be on for at least one minterm. Otherwise its equation would read "F0 =
    // ;", which the reducer rejects as an invalid use of an operator.
    std::string decl, eqs;
    for (int i = 0; i < inputs; ++i)
        decl += "X" + std::to_string(i) + ",dir:input;\r\n";
    for (int j = 0; j < outputs; ++j) {
        decl += "F" + std::to_string(j) + ",dir:output;\r\n";
        std::string terms;
        for (std::uint32_t m = 0; m < (1U << inputs); ++m) {
            if (!((f(m) >> j) & 1U)) continue;
            // Input i is bit i of m, so with two inputs the minterm 1 is written X0 & !X1.
            std::string term;
            for (int i = 0; i < inputs; ++i)
                term += std::string(i ? " & " : "") + ((m >> i) & 1U ? "" : "!") + "X" + std::to_string(i);
            terms += (terms.empty() ? "" : " # ") + term;
        }
        eqs += "F" + std::to_string(j) + " = " + terms + ";\r\n";
    }
    return Eqn(decl, eqs);
}

TEST(Qvreduce, TermCountsFromMinterms) {
    ScratchDir dir;
    struct Case {
        const char* name;
        int inputs, outputs;
        std::function<std::uint32_t(std::uint32_t)> f;
        std::size_t terms;
    };
    // No two minterms of the parity can be joined, which leaves 8. The majority needs a product
    // for each three of five inputs, 10. Greater-than takes 1 + 2 + 4 products from the highest
    // bit down. The adder needs 2 for the low sum bit, 6 for the next and 3 for the carry.
    const std::vector<Case> cases = {
        {"parity of 4", 4, 1, [](std::uint32_t m) { return std::popcount(m) % 2U; }, 8},
        {"majority of 5", 5, 1, [](std::uint32_t m) { return std::popcount(m) >= 3 ? 1U : 0U; }, 10},
        {"3-bit greater-than", 6, 1, [](std::uint32_t m) { return (m & 7U) > (m >> 3) ? 1U : 0U; }, 7},
        {"2-bit adder", 4, 3, [](std::uint32_t m) { return (m & 3U) + (m >> 2); }, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reduced r = RunReducer(dir, MintermEqn(c.inputs, c.outputs, c.f), {"-r3"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<Equation> equations;
        ASSERT_TRUE(ReadEquations(r.red, equations));
        // Terms shared by several outputs count once.
        std::set<std::vector<std::pair<std::string, bool>>> distinct;
        // The terms are copied because sorting changes them. Sorted, a product compares equal in
        // two outputs even if its literals were written in another order.
        for (const Equation& e : equations)
            for (auto term : e.terms) {
                std::sort(term.begin(), term.end());
                distinct.insert(term);
            }
        EXPECT_EQ(distinct.size(), c.terms) << r.red;
    }
}

TEST(Qvreduce, EscOnTheParentsScreenEndsTheRun) {
    ScratchDir dir;
    // Enough work that the loops poll: a function of nine inputs from its minterms.
    WriteFile(dir / "d.eqn", MintermEqn(9, 2, [](std::uint32_t m) { return (m * 2654435761U) >> 30; }));
    // This run shares a session with the parent, whereas the command line test passes none. The
    // child can therefore find the parent's screen and keys.
    auto session = platform::Session::Create();
    platform::TextScreen screen(*session);
    screen.Print("Reducing");
    platform::Keyboard keys(*session);
    // The key is put in before the child starts and waits there until the child first polls, so
    // the test does not depend on timing.
    ASSERT_TRUE(keys.Stuff(platform::key::kEscape));
    platform::ChildResult r =
        platform::RunProgram(session.get(), BinDir() / "qvreduce", {(dir / "d").string(), "-r3"});
    // Stopping by Esc fails the run but is not an error to be reported, hence no ErrFile.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "d.err"));
    // The mark stands after the text the parent left (a blank, a backspace, then the mark).
    EXPECT_EQ(screen.Text().substr(0, 10), "Reducing|\n");
}

}  // namespace
}  // namespace orvex::test
