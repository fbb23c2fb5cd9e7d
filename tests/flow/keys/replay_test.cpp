// Replays the listed seeds of random keys and clicks against each full-screen program: every run
// must end by its script's end or the program's own quit, in time, with no crash and no damaged file.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/keys/key_run.h"
#include "flow/keys/seed_list.h"
#include "support/support.h"

namespace orvex::keys {
namespace {

std::vector<SeedRun> ListedRuns() {
    std::string error;
    auto runs =
        ReadSeedList(test::ReadFile(test::SourceDir() / "tests" / "flow" / "keys" / "seeds.txt"), error);
    EXPECT_EQ(error, "");
    return runs;
}

class Replay : public ::testing::TestWithParam<std::string_view> {};

TEST_P(Replay, ListedSeedsPass) {
    const Target* target = FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    Fixture fixture;
    int replayed = 0;
    for (const SeedRun& run : ListedRuns()) {
        if (run.program != GetParam()) continue;
        ++replayed;
        const Verdict verdict =
            RunOnce(fixture, *target,
                    {.seed = run.seed, .steps = run.steps, .timeout = std::chrono::seconds(120), .keep = {}});
        EXPECT_TRUE(verdict.passed) << run.program << " seed " << run.seed << " steps " << run.steps << ": "
                                    << verdict.reason;
    }
    EXPECT_GT(replayed, 0) << "no seeds listed for " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Programs, Replay,
                         ::testing::Values("orvex", "qvcom", "qvsim", "qvdoc", "qvpgm", "hvn2", "terv"),
                         [](const auto& program) { return std::string(program.param); });

// Every listed run names a program under test, and every program has runs.
TEST(SeedList, NamesOnlyProgramsUnderTest) {
    const auto runs = ListedRuns();
    for (const SeedRun& run : runs)
        EXPECT_NE(FindTarget(run.program), nullptr) << "line " << run.line << ": " << run.program;
    for (const Target& target : Targets())
        EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [&](const SeedRun& run) {
            return run.program == target.program;
        })) << target.program;
}

}  // namespace
}  // namespace orvex::keys
