// Every program's save, on a full disk and into a read-only directory: the save reports its failure, the
// old file stays whole and nothing else is left in the directory. The same save then succeeds, which
// shows that each row really writes the file it names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <sstream>

#include "common/block/common_block.h"
#include "common/files/file_utils.h"
#include "common/graphics/pgm_settings.h"
#include "compiler/files.h"
#include "documenter/settings/settings.h"
#include "platform/files/file_system.h"
#include "platform/host/file_size_limit.h"
#include "simulator/engine/cfg_file.h"
#include "simulator/engine/device_rows.h"
#include "simulator/engine/settings.h"
#include "simulator/engine/sim_jedec.h"
#include "simulator/engine/waves.h"
#include "support/support.h"
#include "tvsconv/program.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScratchDir;
using test::WriteFile;

constexpr std::string_view kOld = "the file as it was before the save\r\n";

struct Save {
    const char* name;  // of the test
    const char* what;
    const char* file;  // the host file the save replaces
    std::function<bool(platform::FileSystem&)> run;
};

simulator::Waves SomeWaves() {
    simulator::Waves waves;
    simulator::ClearWaves(waves);
    simulator::BuildDefaultWaveList("VX5312", {}, waves.table, waves.waveLast);
    for (int v = 1; v <= 3; ++v) {
        (void)simulator::AppendVector(waves);
        (void)simulator::SetCell(waves, v, 0, v % 2 ? 'H' : 'L');
    }
    return waves;
}

const Save kSaves[] = {
    {"VectorFile", "the vector file", "d.cfg",
     [](platform::FileSystem& files) {
         std::string message;
         return simulator::WriteCfgFile(files, "D.CFG", SomeWaves(), "VX5312", message);
     }},
    {"SimulatorJedec", "the simulator's JEDEC file", "d.jed",
     [](platform::FileSystem& files) {
         simulator::SimBuffers buffers;
         std::string message;
         return simulator::WriteSimJedec(files, "VX5312", {.jedecName = "D.JED", .cfgName = "D.CFG"},
                                         buffers.fuses, buffers.vectors, false, message);
     }},
    {"QvsimSav", "QVSIM.SAV", "qvsim.sav",
     [](platform::FileSystem& files) {
         simulator::SimSettings settings;
         simulator::SimStandaloneDefaults(settings.block);
         settings.block.Set(common::field::kSystemDir, "");
         return simulator::WriteSimSettings(files, settings).ok();
     }},
    {"PrintSelections", "the print selections", "d.prt",
     [](platform::FileSystem& files) { return !documenter::SavePrtFile(files, "D.PRT", {}).has_value(); }},
    {"QvpgmSav", "QVPGM.SAV", "qvpgm.sav",
     [](platform::FileSystem& files) {
         common::CommonBlock block;
         return common::WritePgmSettings(files, block, {}).ok();
     }},
    {"JedecWithBackup", "a JEDEC file with its backup", "d.jed",
     [](platform::FileSystem& files) {
         return common::WriteJedecFile(files, true, "D.JED", "\x02*QF10*L0 0101010101*\x03").ok();
     }},
    {"CompilerFiles", "the compiler's files", "d.red",
     [](platform::FileSystem& files) {
         compiler::DosFiles access(files);
         return access.Write("D.RED", "Y = A & B;\r\n");
     }},
    {"TavisConversion", "the converted TAVIS source", "d.dsn",
     [](platform::FileSystem& files) {
         std::ostringstream out;
         const std::string arguments[] = {"D.TVS"};
         return tvsconv::RunTvsconv(files, arguments, out) == 0;
     }},
};

class SavesTest : public ::testing::TestWithParam<Save> {
  protected:
    SavesTest() : home_(fs::current_path()) {
        fs::create_directories(Work());
        WriteFile(Work() / GetParam().file, kOld);
        WriteFile(Work() / "d.tvs", "TITLE 'T'\nPIN 1 = A;\nPIN 2 = Y;\nEQUATIONS\nY = A;\n");
    }
    ~SavesTest() override {
        fs::permissions(Work(), fs::perms::owner_all);
        fs::current_path(home_);
    }

    fs::path Work() const { return scratch_ / "work"; }
    platform::FileSystem Start() {
        auto files = platform::FileSystem::Open({scratch_ / "state", "", Work()});
        EXPECT_TRUE(files) << files.error().message;
        return std::move(*files);
    }
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Work()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The failed save changed nothing; the same save with room to write replaces the file.
    void ExpectNothingChangedThenASave(platform::FileSystem& files, const std::set<std::string>& before) {
        EXPECT_EQ(ReadFile(Work() / GetParam().file), kOld);
        EXPECT_EQ(Entries(), before);
        ASSERT_TRUE(GetParam().run(files)) << "the save fails with room to write";
        EXPECT_NE(ReadFile(Work() / GetParam().file), kOld);
    }

    ScratchDir scratch_;
    fs::path home_;
};

TEST_P(SavesTest, AFullDiskFailsTheSave) {
    platform::FileSystem files = Start();
    const std::set<std::string> before = Entries();
    // Every file the suite saves is longer than 8 bytes.
    const bool reported = test::WithFileSizeLimit(8, [&] { return GetParam().run(files); });
    EXPECT_FALSE(reported) << GetParam().what << " reports success on a full disk";
    ExpectNothingChangedThenASave(files, before);
}

TEST_P(SavesTest, AReadOnlyDirectoryFailsTheSave) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
    platform::FileSystem files = Start();
    const std::set<std::string> before = Entries();
    fs::permissions(Work(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool reported = GetParam().run(files);
    fs::permissions(Work(), fs::perms::owner_all);
    EXPECT_FALSE(reported) << GetParam().what << " reports success in a read-only directory";
    ExpectNothingChangedThenASave(files, before);
}

INSTANTIATE_TEST_SUITE_P(EverySave, SavesTest, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<Save>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace orvex
