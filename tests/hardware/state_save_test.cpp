// The models' files survive a save that fails part way (a full disk): the old chip cells and the old
// HVN-2 state stay whole, the save says it failed, and nothing is left beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "hardware/chip_file.h"
#include "hardware/hvn1_model.h"
#include "hardware/hvn2_model.h"
#include "platform/host/file_size_limit.h"
#include "support/support.h"

namespace orvex::hardware {
namespace {

namespace fs = std::filesystem;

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
    const std::string error = test::WithFileSizeLimit(64, [&] { return attached.model->Save(); });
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
    const std::string error = test::WithFileSizeLimit(1, [&] { return attached.model->Save(); });
    EXPECT_NE(error, "");
    EXPECT_EQ(test::ReadFile(dir / "chip.txt.hvn2"), oldState);
    EXPECT_EQ(test::ReadFile(dir / "chip.txt"), oldCells);
    EXPECT_EQ(Entries(dir.Path()), 2);
}

}  // namespace
}  // namespace orvex::hardware
