// The reducer's files seen from outside: running the real qvreduce, and an evaluator of the
// RedFile's equations with its own reading of the text.
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/process.h"
#include "support/support.h"

namespace orvex::test {

struct Reduced {
    int exitCode = -1;
    std::string red, err, level;
    bool hasErr = false;
};

inline Reduced RunReducer(const ScratchDir& dir, const std::string& eqn,
                          const std::vector<std::string>& options) {
    WriteFile(dir / "d.eqn", eqn);
    std::error_code ignored;  // a test may block a name with a directory
    std::filesystem::remove(dir / "d.red", ignored);
    std::filesystem::remove(dir / "d.tmp", ignored);
    std::vector<std::string> arguments{(dir / "d").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    platform::ChildResult child = platform::RunProgram(nullptr, BinDir() / "qvreduce", arguments);
    Reduced r;
    r.exitCode = child.exitCode;
    if (std::filesystem::is_regular_file(dir / "d.red")) r.red = ReadFile(dir / "d.red");
    r.hasErr = std::filesystem::is_regular_file(dir / "d.err");
    if (r.hasErr) r.err = ReadFile(dir / "d.err");
    if (std::filesystem::exists(dir / "d.tmp")) r.level = ReadFile(dir / "d.tmp");
    return r;
}

// One equation of the RedFile: a name with its '!', and terms of (literal name, positive) pairs.
struct Equation {
    std::string name;
    bool bang = false;
    std::vector<std::vector<std::pair<std::string, bool>>> terms;
};

// Reads the equations up to TEST_VECTORS; answers false on text that is not an equation.
inline bool ReadEquations(const std::string& red, std::vector<Equation>& equations) {
    std::string body = red.substr(0, red.find("TEST_VECTORS"));
    std::istringstream in(body);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    std::size_t i = 0;
    auto literal = [&](std::string w) {
        bool positive = w[0] != '!';
        if (!positive) w.erase(0, 1);
        return std::pair{w, positive};
    };
    while (i < words.size()) {
        Equation e;
        auto [name, positive] = literal(words[i++]);
        e.name = name;
        e.bang = !positive;
        if (i >= words.size() || words[i++] != "=") return false;
        std::vector<std::pair<std::string, bool>> term;
        for (;;) {
            if (i >= words.size()) return false;
            std::string w = words[i++];
            if (w == ";" || w == "#") {
                if (term.empty()) return false;
                e.terms.push_back(term);
                term.clear();
                if (w == ";") break;
            } else if (w != "&") {
                term.push_back(literal(w));
            }
        }
        equations.push_back(e);
    }
    return true;
}

// The value of one equation's right side under the input values.
inline bool RightSide(const Equation& e, const std::map<std::string, bool>& values, bool& unknown) {
    for (const auto& term : e.terms) {
        bool all = true;
        for (const auto& [name, positive] : term) {
            bool v;
            if (name == "1") {
                v = true;
            } else if (name == "0") {
                v = false;
            } else {
                auto it = values.find(name);
                if (it == values.end()) {
                    unknown = true;
                    return false;
                }
                v = it->second;
            }
            if (v != positive) all = false;
        }
        if (all) return true;
    }
    return false;
}

}  // namespace orvex::test
