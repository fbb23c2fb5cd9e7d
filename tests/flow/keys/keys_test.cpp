// The random scripts and the judge of the files a run leaves, without running a program.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <sstream>

#include "flow/keys/key_run.h"
#include "flow/keys/script_maker.h"
#include "flow/keys/seed_list.h"
#include "platform/host/script.h"
#include "support/support.h"

namespace orvex::keys {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKeys[] = {"Alt-Q", "Ctrl-F5", "F10", "1", "+"};
constexpr std::string_view kWords[] = {"COUNTER.DSN", "say \"hi\" \\ there # not a note"};

// Every script a seed makes is one the programs take, and together they use every kind of step.
TEST(ScriptMaker, ScriptsParseAndUseEveryKindOfStep) {
    std::map<std::string, int> verbs;
    std::set<std::string> keyForms;
    for (bool graphics : {false, true}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            const std::string script = MakeScript({kKeys, kWords, graphics}, seed, 200);
            std::string error;
            const auto steps = platform::ParseScript(script, error);
            ASSERT_TRUE(steps) << "seed " << seed << ": " << error;
            std::istringstream lines(script);
            std::string line;
            int count = 0;
            while (std::getline(lines, line)) {
                ++count;
                const std::string verb = line.substr(0, line.find(' '));
                ++verbs[verb];
                if (verb == "key") {
                    const std::string name = line.substr(4);
                    keyForms.insert(name.starts_with("Ctrl-")                  ? "Ctrl"
                                    : name.starts_with("Alt-")                 ? "Alt"
                                    : name.starts_with("F") && name.size() > 1 ? "F"
                                                                               : "plain");
                }
            }
            EXPECT_GE(count, 200);
        }
    }
    for (const char* verb :
         {"key", "type", "click", "right-click", "middle-click", "press", "move", "release"})
        EXPECT_GT(verbs[verb], 0) << verb;
    EXPECT_EQ(verbs["press"], verbs["release"]);
    EXPECT_EQ(keyForms, (std::set<std::string>{"Alt", "Ctrl", "F", "plain"}));
}

TEST(ScriptMaker, ASeedAlwaysMakesTheSameScript) {
    const Vocabulary vocabulary{kKeys, kWords, true};
    EXPECT_EQ(MakeScript(vocabulary, 7, 100), MakeScript(vocabulary, 7, 100));
    EXPECT_NE(MakeScript(vocabulary, 7, 100), MakeScript(vocabulary, 8, 100));
    // The generator's first outputs, fixed: a replayed seed must mean the script it meant when it
    // was listed.
    Random random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ULL);
}

// Clicks land on the screen, or just beyond its edge where the mouse driver holds them.
TEST(ScriptMaker, PointsStayNearTheScreen) {
    for (bool graphics : {false, true}) {
        std::istringstream lines(MakeScript({{}, {}, graphics}, 99, 3000));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string verb;
            int x = -1, y = -1;
            words >> verb;
            if (verb == "key" || verb == "type") continue;
            ASSERT_TRUE(words >> x >> y) << line;
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LE(x, 648) << line;
            EXPECT_LE(y, 358) << line;
        }
    }
}

TEST(SeedList, ReadsRunsAndRefusesBadLines) {
    std::string error;
    const auto runs =
        ReadSeedList("# note\n\nqvsim 12 300   # found a crash\nterv 18446744073709551615 5\n", error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].program, "qvsim");
    EXPECT_EQ(runs[0].seed, 12u);
    EXPECT_EQ(runs[0].steps, 300);
    EXPECT_EQ(runs[0].line, 3);
    EXPECT_EQ(runs[1].seed, 18446744073709551615u);
    for (std::string_view bad : {"qvsim 12\n", "qvsim x 3\n", "qvsim 1 0\n", "qvsim 1 2 3\n"}) {
        error.clear();
        EXPECT_TRUE(ReadSeedList(bad, error).empty()) << bad;
        EXPECT_EQ(error, "line 1: expected PROGRAM SEED STEPS") << bad;
    }
}

// A JEDEC text with the fuse checksum of its fuses, computed here by the sum's own rule.
std::string Jedec(std::string_view fuses, std::string_view trailer =
                                              "\x03"
                                              "0000") {
    unsigned sum = 0;
    for (std::size_t n = 0; n < fuses.size(); ++n)
        if (fuses[n] == '1') sum = (sum + (1u << (n % 8))) & 0xFFFF;
    std::string checksum;
    for (int shift = 12; shift >= 0; shift -= 4)
        checksum.push_back("0123456789ABCDEF"[(sum >> shift) & 0xF]);
    return "\x02\r\n*QP24*QF" + std::to_string(fuses.size()) + "*L0000 " + std::string(fuses) + "*\r\nC" +
           checksum + "*\r\n" + std::string(trailer);
}

// Which files a run counts as damaged: changed or new files that are not whole, temporary files,
// and a removed design; an unchanged file is never judged, however it looks.
TEST(DamagedFiles, JudgesOnlyWhatTheRunChanged) {
    const std::string whole = Jedec("0110100111010001");
    std::string wrongSum = whole;
    wrongSum.replace(wrongSum.find("L0000 0") + 6, 1, "1");
    struct Case {
        const char* name;
        std::string before;  // empty: the file is new
        std::string after;   // empty: the file is gone
        bool damaged;
    };
    const std::array<Case, 12> cases{{
        {"TYPED.JED", "", "typed over\r\n" + whole + "\x1A", false},
        {"CUT.JED", "", "typed over\r\n" + whole.substr(0, 20), true},
        {"A.JED", "old", whole, false},
        {"A2.JED", "",
         Jedec("0110",
               "\x03"
               "0000\r\n \r\n\x1A"),
         false},
        {"B.JED", "", whole.substr(0, whole.size() / 2), true},
        {"C.JED", "", wrongSum, true},
        {"D.JED", "",
         Jedec("0101",
               "\x03"
               "0000 and more"),
         true},
        {"E.JED", "broken but untouched", "broken but untouched", false},
        {".orvex-Ab12Cd", "", "half", true},
        {"F.DSN", "TITLE 'x'\r\n", "", true},
        {"G.CFG", "", "not a vector file", true},
        {"LPT1.PRN", "", "\x1B@ printed", false},
    }};
    test::ScratchDir before, after;
    for (const Case& c : cases) {
        fs::create_directories(before / "work");
        fs::create_directories(after / "work");
        if (!c.before.empty()) test::WriteFile(before / "work" / c.name, c.before);
        if (!c.after.empty()) test::WriteFile(after / "work" / c.name, c.after);
    }
    const auto damaged = DamagedFiles(before.Path(), after.Path());
    for (const Case& c : cases) {
        const bool found = std::any_of(damaged.begin(), damaged.end(), [&](const std::string& line) {
            return line.starts_with("work/" + std::string(c.name) + ":");
        });
        EXPECT_EQ(found, c.damaged) << c.name;
    }
}

}  // namespace
}  // namespace orvex::keys
