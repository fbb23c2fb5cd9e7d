// HVN2 with the real TAKTO and the HVN-2 model behind COM2: a compiled counter is programmed and its
// vectors pass; a spoiled vector fails by its number in normal and in step mode; 200 vectors all run.
#include <gtest/gtest.h>

#include <filesystem>

#include "compile_support.h"
#include "hvn2/jedec.h"
#include "support/support.h"

namespace orvex::hvn2 {
namespace {

namespace fs = std::filesystem;

struct TaktoFlow : ::testing::Test {
    test::ScratchDir dir;
    std::string jed;                   // the compiled counter
    std::vector<std::string> vectors;  // its vectors

    void SetUp() override {
        compiler::test::Workspace space;
        auto compiled = space.Compile(test::ReadFile(test::SourceDir() / "examples" / "counter.dsn"), "-a4");
        ASSERT_TRUE(compiled.result.ok) << compiler::test::ErrorText(compiled);
        jed = compiled.jed;
        vectors = compiled.vectors;
        ASSERT_EQ(vectors.size(), 9u);
    }

    // The compiled file with other vectors in place of its own.
    std::string WithVectors(const std::vector<std::string>& list) const {
        const std::size_t first = jed.find("V0001");
        const std::size_t checksum = jed.find("\nC", first) + 1;
        std::string text = jed.substr(0, first);
        for (std::size_t n = 0; n < list.size(); ++n) {
            char number[32];
            std::snprintf(number, sizeof number, "V%04zu ", n + 1);
            text += number + list[n] + "*\r\n";
        }
        return text + jed.substr(checksum);
    }

    test::RunResult Run(const std::string& file, const std::string& script,
                        const std::string& socket = "ORVEX_SOCKET=TERV26MX12L:chip.bin") {
        test::WriteFile(dir / "COUNTER.JED", file);
        test::WriteFile(dir / "script", script + "key Alt-Q\nkey Y\n");
        return test::RunProgram(
            test::BinDir() / "hvn2", {"TERV26MX12L", ".", "COUNTER.DSN", "COM2"},
            {"ORVEX_DISPLAY=none", "ORVEX_SESSION", "ORVEX_DRIVES", "ORVEX_COM2=hvn2", socket,
             "XDG_STATE_HOME=" + (dir / "state").string(), "ORVEX_SCRIPT=" + (dir / "script").string()},
            dir.Path());
    }
};

// An output expectation turned round.
std::string Spoiled(std::string vector) {
    const std::size_t at = vector.find_first_of("HL");
    vector[at] = vector[at] == 'H' ? 'L' : 'H';
    return vector;
}

constexpr const char* kStepMode =
    "key Alt-S\nkey Down\nkey Down\nkey Enter\nexpect \"Test Mode =  STEP\"\nkey Esc\n";

TEST_F(TaktoFlow, ACompiledCounterIsProgrammedAndPassesItsVectors) {
    auto run = Run(jed,
                   "expect \"SERIAL #\"\nkey p\nexpect \"Passed\"\nexpect \"Time taken = \"\n"
                   "key v\nexpect \"Passed\"\nkey t\nexpect \"Passed\"\nreject \"Failed\"\n");
    EXPECT_EQ(run.exitCode, 0)
        << run.err;  // Three TAKTO runs talk to the model; the run says once that it is one.
    EXPECT_EQ(
        test::CountOf(run.err, "Modelled hardware, no real device: HVN-2 with a TERV26MX12L in its socket\n"),
        1u)
        << run.err;
}

TEST_F(TaktoFlow, ASpoiledSeventhVectorFailsByItsNumberInBothModes) {
    auto spoiled = vectors;
    spoiled[6] = Spoiled(spoiled[6]);
    const std::string file = WithVectors(spoiled);
    auto normal = Run(file, "key p\nexpect \"Passed\"\nkey t\nexpect \"Failed on vector number 00007\"\n");
    EXPECT_EQ(normal.exitCode, 0) << normal.err;
    // Step mode: a key after each vector; the seventh ends the test.
    auto step = Run(file, std::string(kStepMode) + "key t\n" +
                              "key Space\nkey Space\nkey Space\nkey Space\nkey Space\nkey Space\n"
                              "expect \"V7 \"\nkey Space\nexpect \"Failed on vector number 00007\"\n"
                              "reject \"V8 \"\n");
    EXPECT_EQ(step.exitCode, 0) << step.err;
}

TEST_F(TaktoFlow, TwoHundredVectorsOfTwentyFourPinsAllRun) {
    std::vector<std::string> many;
    while (many.size() < 200)
        many.push_back(vectors[many.size() % vectors.size()]);  // each round starts with a load
    auto passed = Run(WithVectors(many), "key p\nexpect \"Passed\"\nkey t\nexpect \"Passed\"\n");
    EXPECT_EQ(passed.exitCode, 0) << passed.err;
    many.back() = Spoiled(many.back());
    auto failed =
        Run(WithVectors(many), "key p\nexpect \"Passed\"\nkey t\nexpect \"Failed on vector number 00200\"\n");
    EXPECT_EQ(failed.exitCode, 0) << failed.err;
}

// Auto Secure runs after the Program run without taking its verdict; the secured chip then loads as
// all 1s, whose checksum is counted here, and still works as programmed.
TEST_F(TaktoFlow, AutoSecureKeepsTheProgramVerdictAndTheChipLoadsAllOnes) {
    unsigned sum = 0;
    for (unsigned f = 0; f < 5873; ++f)
        sum += 1u << (f % 8);
    char allOnes[8];
    std::snprintf(allOnes, sizeof allOnes, "%04X", sum & 0xFFFF);
    auto run = Run(jed,
                   "key Alt-S\nkey Enter\nexpect \"Auto Secure =  ON\"\nkey Esc\nkey p\nexpect \"Passed\"\n"
                   "expect \"Secure...\"\nkey l\nexpect \"Checksum: " +
                       std::string(allOnes) + "\"\nkey t\nexpect \"Passed\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// The programmer's serial text is not a vector: with no file read, a Load saved as a new file has
// no V field, and the file reads back with its own checksum.
TEST_F(TaktoFlow, ALoadSavedWithoutAFileHasNoVectors) {
    test::WriteFile(dir / "script",
                    "expect \"SERIAL #0000004711\"\nkey l\nexpect \"Time taken\"\n"
                    "key Alt-F\nkey Down\nkey Down\nkey Enter\nkey N\ntype \"LOADED\"\nkey Enter\n"
                    "expect \"Filename: LOADED.JED\"\nkey Alt-Q\nkey Y\n");
    auto run =
        test::RunProgram(test::BinDir() / "hvn2", {},
                         {"ORVEX_DISPLAY=none", "ORVEX_SESSION", "ORVEX_DRIVES", "ORVEX_COM2=hvn2",
                          "ORVEX_SOCKET=TERV26MX12L:chip.bin", "XDG_STATE_HOME=" + (dir / "state").string(),
                          "ORVEX_SCRIPT=" + (dir / "script").string()},
                         dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string saved = test::ReadFile(dir / "loaded.jed");
    EXPECT_EQ(saved.find("\nV0"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("4711"), std::string::npos);
    Hvn2Setup setup;
    Hvn2Buffers buffers;
    JedecState state;
    EXPECT_EQ(ReadHvn2Jedec(saved, setup, buffers, state), ReadOutcome::Read);
    EXPECT_FALSE(state.ChecksumsDiffer());
    EXPECT_EQ(setup.endVector, 0);
}

// A chip programmed from one file fails Verify against the same map with one fuse changed, by a bit
// number; programmed from that file it verifies.
TEST_F(TaktoFlow, OneChangedFuseFailsVerifyByItsBitNumber) {
    compiler::test::Workspace space;
    auto compiled = space.Compile(test::ReadFile(test::SourceDir() / "examples" / "vx5312.dsn"), "-a4");
    ASSERT_TRUE(compiled.result.ok) << compiler::test::ErrorText(compiled);
    Hvn2Setup setup;
    ASSERT_TRUE(setup.ChooseDevice("VX5312"));
    Hvn2Buffers buffers;
    JedecState state;
    ASSERT_EQ(ReadHvn2Jedec(compiled.jed, setup, buffers, state), ReadOutcome::Read);
    buffers.fuses[5] ^= 1;
    test::WriteFile(dir / "FLIP.JED", Hvn2JedecText("FLIP.JED", setup, buffers, state));
    test::WriteFile(dir / "DESIGN.JED", compiled.jed);

    auto start = [&](const char* file, const std::string& script) {
        test::WriteFile(dir / "script", script + "key Alt-Q\nkey Y\n");
        return test::RunProgram(test::BinDir() / "hvn2", {"VX5312", ".", file, "COM2"},
                                {"ORVEX_DISPLAY=none", "ORVEX_SESSION", "ORVEX_DRIVES", "ORVEX_COM2=hvn2",
                                 "ORVEX_SOCKET=VX5312:chip.bin", "XDG_STATE_HOME=" + (dir / "state").string(),
                                 "ORVEX_SCRIPT=" + (dir / "script").string()},
                                dir.Path());
    };
    auto programmed = start("DESIGN.JED", "key p\nexpect \"Passed\"\n");
    ASSERT_EQ(programmed.exitCode, 0) << programmed.err;
    auto flipped = start("FLIP.JED", "key v\nexpect \"Failed on \"\nreject \"Passed\"\ndump verify.txt\n");
    ASSERT_EQ(flipped.exitCode, 0) << flipped.err;
    const std::string screen = test::ReadFile(dir / "verify.txt");
    const std::size_t at = screen.find("Failed on ");
    ASSERT_NE(at, std::string::npos);
    const std::string number = screen.substr(at + 10, 5);
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
    auto again = start("FLIP.JED", "key p\nexpect \"Passed\"\nkey v\nexpect \"Passed\"\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

// With an empty socket the continuity test stops every command; switched off, the command runs.
TEST_F(TaktoFlow, AnEmptySocketFailsItsContinuityTestUnlessItIsOff) {
    auto run = Run(jed,
                   "key p\nexpect \"Continuity failed. Please check the Device and socket.\"\n"
                   "key Alt-S\nkey Down\nkey Enter\nexpect \"Continuity Check =  OFF\"\nkey Esc\n"
                   "key p\nreject \"Continuity failed.\"\nreject \"Passed\"\n",
                   "ORVEX_SOCKET");
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace orvex::hvn2
