// Compiled example designs through HVN2: each is read at start without a checksum message, saved over
// itself through Save As (the old file kept as .JE) and read again, still without one; the saved file's
// C field is the sum of its own fuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "compile_support.h"
#include "hvn2/jedec.h"
#include "pld/fuse_map.h"
#include "support/support.h"

namespace orvex::hvn2 {
namespace {

namespace fs = std::filesystem;

TEST(Compiled, ReadSaveAsAndReadAgainKeepTheChecksum) {
    struct Case {
        const char* design;
        const char* device;
    };
    for (const Case& c : {Case{"counter.dsn", "TERV26MX12L"}, Case{"vx5312.dsn", "VX5312"},
                          Case{"vx5416.dsn", "VX5416"}, Case{"vx5420.dsn", "VX5420"}}) {
        SCOPED_TRACE(c.design);
        compiler::test::Workspace space;
        auto compiled = space.Compile(test::ReadFile(test::SourceDir() / "examples" / c.design), "-a4");
        ASSERT_TRUE(compiled.result.ok) << compiler::test::ErrorText(compiled);
        ASSERT_TRUE(compiled.fuses && compiled.result.checksum);
        test::ScratchDir dir;
        test::WriteFile(dir / "DESIGN.JED", compiled.jed);
        const std::string sum = pld::HexWord(compiled.result.checksum.value_or(0));
        test::WriteFile(
            dir / "script",
            "expect \"Checksum: " + sum +
                "\"\nreject \"Error!\"\n"
                "key Alt-F\nkey Down\nkey Down\nkey Enter\nexpect \"DESIGN.JED\"\nkey End\nkey Enter\n"
                "reject \"Aborted\"\n"
                "key Alt-F\nkey Enter\nkey End\nkey Enter\nexpect \"Filename: DESIGN.JED\"\n"
                "reject \"Error!\"\nreject \"Aborted\"\nkey Esc\nkey Alt-Q\nkey Y\n");
        auto run = test::RunProgram(
            test::BinDir() / "hvn2", {c.device, ".", "DESIGN.DSN", "COM2"},
            {"ORVEX_DISPLAY=none", "ORVEX_SESSION", "ORVEX_DRIVES", "ORVEX_COM2", "ORVEX_SOCKET",
             "XDG_STATE_HOME=" + (dir / "state").string(), "ORVEX_SCRIPT=" + (dir / "script").string()},
            dir.Path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(test::ReadFile(dir / "design.je"), compiled.jed);

        Hvn2Setup setup;
        ASSERT_TRUE(setup.ChooseDevice(c.device));
        Hvn2Buffers saved;
        JedecState state;
        ASSERT_EQ(ReadHvn2Jedec(test::ReadFile(dir / "DESIGN.JED"), setup, saved, state), ReadOutcome::Read);
        EXPECT_FALSE(state.ChecksumsDiffer()) << state.readChecksum << " " << state.computedChecksum;
        EXPECT_EQ(setup.endVector, static_cast<int>(compiled.vectors.size()));
        // The fuses are those the compiler wrote.
        for (int f = 0; f < setup.fuseCount; ++f)
            ASSERT_EQ(saved.fuses[static_cast<std::size_t>(f)] != 0,
                      compiled.fuses->Get(static_cast<std::size_t>(f)))
                << "fuse " << f;
    }
}

}  // namespace
}  // namespace orvex::hvn2
