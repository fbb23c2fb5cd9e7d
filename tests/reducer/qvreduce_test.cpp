// Runs of the real qvreduce: seeded random EqnFiles whose RedFile must equal them on every
// minterm, exact texts of the RedFile and the message files, and the term counts it reaches.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>

#include "redfile.h"

namespace orvex::test {
namespace {

// An expression of the EqnFile with its own evaluation.
struct Expr {
    char op = 'v';  // 'v' input, 'c' constant, '!', '&', '#', '$', '%' (exclusive NOR)
    int var = 0;
    bool value = false;
    std::vector<Expr> kids;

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
            default:
                return kids[0].Eval(m) == kids[1].Eval(m);
        }
    }
};

struct Design {
    std::vector<std::string> inputs;  // declared; only the first `used` appear in equations
    int used = 0;
    struct Output {
        std::string name;
        std::string attributes;
        bool bang = false;
        std::vector<Expr> equations;
    };
    std::vector<Output> outputs;
    std::string groupings;
};

class Generator {
  public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    Expr Random(int used, int depth) {
        Expr e;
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
            static constexpr char kOps[] = {'&', '&', '#', '#', '$', '%'};
            e.op = kOps[Below(6)];
            e.kids.push_back(Random(used, depth - 1));
            e.kids.push_back(Random(used, depth - 1));
        }
        return e;
    }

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
                return "(" + Text(e.kids[0], d) + " " + op + " " + Text(e.kids[1], d) + ")";
            }
        }
    }

    Design Make(int declared, int used, int groups) {
        Design d;
        d.used = used;
        for (int i = 0; i < declared; ++i)
            d.inputs.push_back("I" + std::to_string(i) + (i % 3 == 0 ? ".Q" : ""));
        for (int g = 0; g < groups; ++g)
            d.groupings += std::to_string(g) + ":0:" + std::to_string(Below(3) * 4) + ";\r\n";
        int outputs = 1 + Below(4);
        for (int k = 0; k < outputs; ++k) {
            Design::Output o;
            o.name = "O" + std::to_string(k);
            static constexpr const char* kPol[] = {"", ",pol:pos", ",pol:neg", ",pol:auto", ",pol:auto"};
            o.attributes = kPol[Below(5)];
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
        std::vector<const Equation*> mine;
        for (const Equation& e : equations)
            if (e.name == o.name) mine.push_back(&e);
        if (mine.empty()) return ::testing::AssertionFailure() << o.name << " not written\n" << red;
        for (std::uint32_t m = 0; m < (1U << d.used); ++m) {
            std::map<std::string, bool> values;
            for (int i = 0; i < d.used; ++i)
                values[d.inputs[static_cast<std::size_t>(i)]] = (m >> i) & 1U;
            bool expected = false;
            for (const Expr& e : o.equations)
                expected = expected || e.Eval(m);
            bool actual = false, unknown = false;
            for (const Equation* e : mine) {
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

const std::vector<std::vector<std::string>> kLevels = {{"-r0"}, {"-r1"}, {"-r2"}, {"-r3"}, {"-r4"}, {"-a4"}};

TEST(Qvreduce, RandomEqnFilesAreReducedToEqualFunctions) {
    ScratchDir dir;
    Generator gen(20240601);
    for (int round = 0; round < 40; ++round) {
        Design d = gen.Make(6 + round % 3, 3 + round % 4, 1 + round % 3);
        std::string eqn = gen.EqnFile(d);
        for (const auto& level : kLevels) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " " << level[0] << "\n" << eqn);
            Reduced r = RunReducer(dir, eqn, level);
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
            Design d = gen.Make(declared, 5, 2);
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
