// The chip file keeps the cells and the security of a modelled chip across runs, and refuses
// (leaving it alone) a file of another device or a damaged one.
#include "hardware/chip_file.h"

#include <gtest/gtest.h>

#include "hardware/hvn1_model.h"
#include "support/support.h"

namespace orvex::hardware {
namespace {

TEST(ChipFile, CellsAndSecurityOutliveTheRun) {
    test::ScratchDir dir;
    {
        Hvn1Attachment first = AttachHvn1(std::nullopt, ChipSocket{"TERV26MX12L", "chip.bin"}, dir.Path());
        ASSERT_TRUE(first.error.empty()) << first.error;
        SocketChip& chip = *first.model->Card().Chip();
        chip.Cells().Clear({3, 7}, 0x81);
        chip.SetSecured(true);
        EXPECT_TRUE(first.model->Save().empty());
    }
    Hvn1Attachment second =
        AttachHvn1(std::string("model"), ChipSocket{"terv26mx12l", "chip.bin"}, dir.Path());
    ASSERT_TRUE(second.error.empty()) << second.error;
    SocketChip& chip = *second.model->Card().Chip();
    EXPECT_EQ(chip.Cells().Read({3, 7}), 0x7E);
    EXPECT_EQ(chip.Cells().Read({3, 8}), 0xFF);
    EXPECT_TRUE(chip.Secured());
}

TEST(ChipFile, AnotherDeviceOrDamageIsRefusedAndLeftAlone) {
    test::ScratchDir dir;
    {
        Hvn1Attachment first = AttachHvn1(std::nullopt, ChipSocket{"TERV561", dir / "chip.bin"}, dir.Path());
        ASSERT_TRUE(first.error.empty());
    }
    std::string saved = test::ReadFile(dir / "chip.bin");
    Hvn1Attachment other = AttachHvn1(std::nullopt, ChipSocket{"TERV563", dir / "chip.bin"}, dir.Path());
    EXPECT_EQ(other.ports, nullptr);
    EXPECT_NE(other.error.find("holds a TERV561"), std::string::npos) << other.error;
    EXPECT_EQ(test::ReadFile(dir / "chip.bin"), saved);

    std::string damaged = saved;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == '0' ? '1' : '0';
    for (const std::string& text :
         {damaged, saved.substr(0, saved.size() / 2), std::string("ORVEX CHIP 1\n")}) {
        test::WriteFile(dir / "chip.bin", text);
        Hvn1Attachment bad = AttachHvn1(std::nullopt, ChipSocket{"TERV561", dir / "chip.bin"}, dir.Path());
        EXPECT_EQ(bad.ports, nullptr);
        EXPECT_NE(bad.error.find("damaged"), std::string::npos) << bad.error;
        EXPECT_EQ(test::ReadFile(dir / "chip.bin"), text);
    }
}

TEST(ChipFile, WhichCardARunGets) {
    test::ScratchDir dir;
    EXPECT_EQ(AttachHvn1(std::nullopt, std::nullopt, dir.Path()).ports, nullptr);  // no card
    Hvn1Attachment empty = AttachHvn1(std::string("model"), std::nullopt, dir.Path());
    ASSERT_NE(empty.model, nullptr);
    EXPECT_EQ(empty.model->Card().Chip(), nullptr);
    Hvn1Attachment unknown = AttachHvn1(std::nullopt, ChipSocket{"TERV26W12BL", ""}, dir.Path());
    EXPECT_EQ(unknown.ports, nullptr);
    EXPECT_FALSE(unknown.error.empty());
    EXPECT_EQ(ResolveChipFile("a/chip.bin", "/start"), std::filesystem::path("/start/a/chip.bin"));
    EXPECT_EQ(ResolveChipFile("/abs/chip.bin", "/start"), std::filesystem::path("/abs/chip.bin"));
}

}  // namespace
}  // namespace orvex::hardware

namespace orvex::hardware {
namespace {

TEST(ChipFile, FaultsOfTheModelAreKept) {
    test::ScratchDir dir;
    test::WriteFile(dir / "chip.bin", "");
    {
        auto chip = MakeHvn1Chip("TERV26MX12L");
        chip->Placement().liftedPins = {3, 15};
        chip->Placement().reversed = true;
        chip->Placement().deadSecurity = true;
        chip->Placement().stuck.push_back({{2, 5}, 1, false});
        chip->CellsChanged();
        ASSERT_TRUE(SaveChipFile(dir / "chip.bin", *chip).empty());
    }
    auto chip = MakeHvn1Chip("TERV26MX12L");
    ASSERT_TRUE(LoadChipFile(dir / "chip.bin", *chip).empty());
    EXPECT_EQ(chip->Placement().liftedPins, (std::set<int>{3, 15}));
    EXPECT_TRUE(chip->Placement().reversed);
    EXPECT_TRUE(chip->Placement().deadSecurity);
    ASSERT_EQ(chip->Placement().stuck.size(), 1u);
    chip->Cells().SetAll(true);
    chip->CellsChanged();
    EXPECT_EQ(chip->Cells().Read({2, 5}), 0xFD);  // the stuck bit stays low through an erase
    test::WriteFile(dir / "bad.bin",
                    "ORVEX CHIP 1\nDEVICE TERV26MX12L\nSECURED 0\nFAULTS upside\nCELLS 2048\n");
    auto other = MakeHvn1Chip("TERV26MX12L");
    EXPECT_NE(LoadChipFile(dir / "bad.bin", *other).find("damaged"), std::string::npos);
}

}  // namespace
}  // namespace orvex::hardware
