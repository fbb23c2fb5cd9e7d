// The models' files survive a save that fails part way (a full disk): the old chip cells and the old
// HVN-2 state stay whole, the save says it failed, and nothing is left beside them.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "hardware/chip_file.h"
#include "hardware/hvn1_model.h"
#include "hardware/hvn2_model.h"
#include "support/support.h"

namespace orvex::hardware {
namespace {

namespace fs = std::filesystem;

// While it lives, no file of the process grows past `bytes`: a write beyond fails as on a full disk.
class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &signal_);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        sigaction(SIGXFSZ, &signal_, nullptr);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit saved_{};
    struct sigaction signal_ {};
};

std::ptrdiff_t Entries(const fs::path& directory) {
    return std::distance(fs::directory_iterator(directory), fs::directory_iterator());
}

TEST(StateSave, AFailedChipSaveKeepsTheOldCells) {
    test::ScratchDir dir;
    Hvn1Attachment attached = AttachHvn1(std::nullopt, ChipSocket{"TERV26MX12L", "chip.bin"}, dir.Path());
    ASSERT_TRUE(attached.error.empty()) << attached.error;
    SocketChip& chip = *attached.model->Card().Chip();
    chip.Cells().Clear({3, 7}, 0x81);
    ASSERT_TRUE(attached.model->Save().empty());
    const std::string old = test::ReadFile(dir / "chip.bin");
    ASSERT_GT(old.size(), 64u);
    chip.Cells().Clear({5, 1}, 0xFF);
    std::string error;
    {
        FullDisk full(64);
        error = attached.model->Save();
    }
    EXPECT_NE(error, "");
    EXPECT_EQ(test::ReadFile(dir / "chip.bin"), old);
    EXPECT_EQ(Entries(dir.Path()), 1);
    // With room again the change is kept.
    EXPECT_EQ(attached.model->Save(), "");
    EXPECT_NE(test::ReadFile(dir / "chip.bin"), old);
}

TEST(StateSave, AFailedHvn2SaveKeepsTheOldState) {
    test::ScratchDir dir;
    const ChipSocket socket{"TERV26MX12L", dir / "chip.txt"};
    auto attached = AttachHvn2(socket, dir.Path(), dir.Path());
    ASSERT_TRUE(attached.model) << attached.error;
    ASSERT_EQ(attached.model->Save(), "");
    const std::string oldState = test::ReadFile(dir / "chip.txt.hvn2");
    const std::string oldCells = test::ReadFile(dir / "chip.txt");
    ASSERT_FALSE(oldState.empty());
    attached.model->Programmer().Chip()->Cells().Clear({3, 7}, 0x0F);
    std::string error;
    {
        FullDisk full(1);
        error = attached.model->Save();
    }
    EXPECT_NE(error, "");
    EXPECT_EQ(test::ReadFile(dir / "chip.txt.hvn2"), oldState);
    EXPECT_EQ(test::ReadFile(dir / "chip.txt"), oldCells);
    EXPECT_EQ(Entries(dir.Path()), 2);
}

}  // namespace
}  // namespace orvex::hardware
