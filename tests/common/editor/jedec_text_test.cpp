// The JEDEC editor's text: what it shows of each device, and the data it gives back after editing.
#include "common/editor/jedec_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "common/editor/editor_text.h"

namespace orvex::editor {
namespace {

using pld::LayoutId;

JedecData Data(LayoutId layout, std::size_t qp, std::size_t qf = 0) {
    JedecData data;
    data.layout = layout;
    data.deviceCode = std::string(pld::LayoutOf(layout).code);
    data.qf = qf != 0 ? qf : pld::LayoutOf(layout).fuseCount;
    data.vectors = pld::VectorBuffer(qp, 30001);
    return data;
}

// The checksum by its definition: the map as bytes, fuse 0 the low bit of the first.
std::string Checksum(const pld::FuseMap& fuses, std::size_t qf) {
    unsigned sum = 0;
    for (std::size_t f = 0; f < qf; ++f)
        if (fuses.Get(f)) sum += 1u << (f % 8);
    char text[8];
    std::snprintf(text, sizeof text, "%04X", sum & 0xFFFFu);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Every layout: random fuses and a vector buffer filled to its end come back as they were.
TEST(JedecText, RandomFusesAndFullVectorBufferSurviveRenderAndParse) {
    const LayoutId layouts[] = {LayoutId::Terv14Mx6,  LayoutId::Terv26Mx6,   LayoutId::Terv24Nk12,
                                LayoutId::Terv26Mx12, LayoutId::Terv26Mx12L, LayoutId::Terv26W12BLPlus,
                                LayoutId::Terv461,    LayoutId::Terv463,     LayoutId::Terv561,
                                LayoutId::Terv563,    LayoutId::Vx5312,      LayoutId::Vx5416,
                                LayoutId::Vx5420};
    std::mt19937 random(1234);
    const std::string alphabet(kEditorVectorAlphabet);
    for (LayoutId layout : layouts) {
        const std::size_t qp = pld::LayoutOf(layout).pinCount;
        JedecData data = Data(layout, qp);
        for (std::size_t f = 0; f < data.fuses.Size(); ++f)
            data.fuses.Set(f, f < data.qf && random() % 2 == 1);
        // Every whole vector that 30000 characters hold.
        for (std::size_t i = 0; i < 30000 / qp * qp; ++i)
            ASSERT_TRUE(data.vectors.Store(i, alphabet[random() % alphabet.size()]));
        data.secured = layout != LayoutId::Terv461 && layout != LayoutId::Terv463;

        const RenderedJedec rendered = RenderJedecText(data, kEditorCapacity);
        SCOPED_TRACE(data.deviceCode);
        ASSERT_LT(rendered.text.size(), kEditorCapacity);
        JedecData back = Data(layout, qp);
        back.fuses.Fill(true);  // what the parse must clear
        ParseJedecText(rendered.text, back);
        EXPECT_EQ(back.fuses, data.fuses);
        EXPECT_EQ(back.secured, data.secured);
        EXPECT_EQ(back.readChecksum, Checksum(data.fuses, data.qf));
        EXPECT_EQ(back.computedChecksum, Checksum(data.fuses, data.qf));
        EXPECT_FALSE(rendered.tooBig);
        EXPECT_EQ(rendered.vectors, 30000 / qp);
        EXPECT_EQ(back.vectors, data.vectors);
    }
}

// A full buffer of 1250 vectors of 24 pins, in an editor large enough to hold them: every one of them,
// and the C field and the fields after the vectors are still read.
TEST(JedecText, AFullBufferKeepsTheFieldsBehindIt) {
    JedecData data = Data(LayoutId::Terv26Mx12, 24);
    for (std::size_t i = 0; i < 30000; ++i)
        ASSERT_TRUE(data.vectors.Store(i, "01HL"[i % 4]));
    data.fuses.Set(5827, true);
    const RenderedJedec rendered = RenderJedecText(data, 100000);
    EXPECT_FALSE(rendered.tooBig);
    EXPECT_EQ(rendered.vectors, 1250u);
    JedecData back = Data(LayoutId::Terv26Mx12, 24);
    ParseJedecText(rendered.text + "L0005\r\n1*\r\n", back);
    EXPECT_EQ(back.vectors, data.vectors);
    EXPECT_EQ(back.readChecksum, "0008");
    EXPECT_TRUE(back.fuses.Get(5827));
}

TEST(JedecText, TooManyVectorsForTheEditorLeaveTheRestOutButCloseTheText) {
    JedecData data = Data(LayoutId::Terv26Mx12, 24);
    for (std::size_t i = 0; i < 30000; ++i)
        ASSERT_TRUE(data.vectors.Store(i, 'X'));
    constexpr std::size_t kCapacity = 20000;
    const RenderedJedec rendered = RenderJedecText(data, kCapacity);
    EXPECT_TRUE(rendered.tooBig);
    EXPECT_LE(rendered.text.size() + 1, kCapacity);
    const std::size_t withOneMore = rendered.text.size() + 1 + (1 + 4 + 1 + 24 + 3);
    EXPECT_GT(withOneMore, kCapacity);
    const auto lines = Lines(rendered.text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "C0000*");
    EXPECT_EQ(lines.back(),
              "\x03"
              "0000");
    EXPECT_EQ(lines[lines.size() - 3],
              "V0" + std::to_string(rendered.vectors) + " " + std::string(24, 'X') + "*");
}

TEST(JedecText, An26Mx12WithoutFusesOrVectors) {
    JedecData data = Data(LayoutId::Terv26Mx12, 24);
    data.qf = 5828;
    const auto lines = Lines(RenderJedecText(data, kEditorCapacity).text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "\x02"
              "Device: TERV26MX12*");
    EXPECT_EQ(lines[1], "QP24*");
    EXPECT_EQ(lines[2], "QF5828*");
    std::vector<std::string> labels;
    for (const auto& line : lines)
        if (line.starts_with("L")) labels.push_back(line);
    EXPECT_EQ(labels, (std::vector<std::string>{"L0000", "L0044", "L0440", "L0924", "L1496", "L2156", "L2904",
                                                "L3652", "L4312", "L4884", "L5368", "L5764", "L5808"}));
    EXPECT_EQ(lines[lines.size() - 2], "C0000*");
    EXPECT_EQ(lines.back(),
              "\x03"
              "0000");
    EXPECT_EQ(lines[3], "L0000");
    EXPECT_EQ(lines[4], std::string(44, '0') + "*");
}

// Field labels, row lengths and the field's last row, by layout.
TEST(JedecText, RowsFollowTheDeviceLayout) {
    struct Case {
        LayoutId layout;
        std::string label;
        std::vector<std::size_t> rows;  // lengths of the field's rows; the last ends in "*"
    };
    const Case cases[] = {
        {LayoutId::Vx5312, "L13776", {8}},
        {LayoutId::Vx5312, "L13440", std::vector<std::size_t>(4, 84)},
        {LayoutId::Vx5416, "L8487", {1}},
        {LayoutId::Vx5416, "L8292", {7}},
        {LayoutId::Vx5420, "L21740", {11}},
        {LayoutId::Vx5420, "L21775", std::vector<std::size_t>(24, 13)},
        {LayoutId::Terv14Mx6, "L2592", {36, 36, 32}},
        {LayoutId::Terv461, "L1832", {10}},
        {LayoutId::Terv563, "L2698", {8, 8}},
        {LayoutId::Terv26Mx12L, "L5848", {1}},
        {LayoutId::Terv26Mx12L, "L5849", {8, 8, 8}},
        {LayoutId::Terv24Nk12, "L4048", {40}},
        {LayoutId::Terv24Nk12, "L3608", std::vector<std::size_t>(9, 44)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto lines = Lines(RenderJedecText(Data(c.layout, 24), kEditorCapacity).text);
        auto at = std::find(lines.begin(), lines.end(), c.label);
        ASSERT_NE(at, lines.end());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const std::string& row = *(at + 1 + static_cast<std::ptrdiff_t>(i));
            const bool last = i + 1 == c.rows.size();
            EXPECT_EQ(row, std::string(c.rows[i], '0') + (last ? "*" : "")) << i;
        }
    }
}

// Devices without rows of their own, and a QF other than the layout's: exactly fuses 0..QF-1 are shown,
// so taking the text over keeps every one of them.
TEST(JedecText, EveryFuseBelowQfIsShownAndNoOther) {
    struct Case {
        LayoutId layout;
        std::size_t qf;
    };
    for (const Case c : {Case{LayoutId::Terv26Mx6, 3289}, Case{LayoutId::Terv26W12BLPlus, 5958},
                         Case{LayoutId::Terv26Mx12, 5873}, Case{LayoutId::Terv26Mx12L, 100},
                         Case{LayoutId::Vx5312, 14088}}) {
        JedecData data = Data(c.layout, 24, c.qf);
        data.fuses.Fill(true);
        const std::string text = RenderJedecText(data, kEditorCapacity).text;
        JedecData back = Data(c.layout, 24, c.qf);
        ParseJedecText(text, back);
        for (std::size_t f = 0; f < back.fuses.Size(); ++f)
            ASSERT_EQ(back.fuses.Get(f), f < c.qf) << c.qf << " fuse " << f;
        EXPECT_EQ(back.computedChecksum, Checksum(data.fuses, c.qf));
        EXPECT_EQ(back.readChecksum, back.computedChecksum);
    }
}

// Edits of the text and what they do to the data.
TEST(JedecText, EditedTextsReadBack) {
    JedecData before = Data(LayoutId::Terv26Mx12L, 24);
    before.secured = true;
    before.fuses.Set(3, true);
    ASSERT_TRUE(before.vectors.Append(std::string(24, 'H')));
    const std::string text = RenderJedecText(before, kEditorCapacity).text;
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string edited = text;
        const std::size_t at = edited.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) edited.replace(at, from.size(), to);
        JedecData back = Data(LayoutId::Terv26Mx12L, 24);
        ParseJedecText(edited, back);
        return back;
    };
    EXPECT_TRUE(edit("", "").secured);
    EXPECT_FALSE(edit("G1*\r\n", "").secured);
    // A fuse changed from 0 to 1: the map and the computed checksum follow, the read checksum stays.
    auto back = edit("L0000\r\n0001", "L0000\r\n0101");
    EXPECT_TRUE(back.fuses.Get(1));
    EXPECT_EQ(back.computedChecksum, "000A");
    EXPECT_EQ(back.readChecksum, "0008");
    // A second C field is ignored.
    EXPECT_EQ(edit("C0008*", "C1234*\r\nC5678*").readChecksum, "1234");
    // Vector 3 before vector 1; lower-case letters are not stored, and the rest keep their pins.
    back = edit("V0001 HHHHHHHHHHHHHHHHHHHHHHHH*", "V0003 0101*\r\nV0001 hL1*");
    EXPECT_EQ(back.vectors.At(48), '0');
    EXPECT_EQ(back.vectors.At(51), '1');
    EXPECT_EQ(back.vectors.At(0), ' ');
    EXPECT_EQ(back.vectors.At(1), 'L');
    EXPECT_EQ(back.vectors.At(2), '1');
    // B, F and K are vector characters.
    EXPECT_EQ(edit("V0001 HHH", "V0001 BFK").vectors.Vector(1).substr(0, 3), "BFK");
    // Fields beyond the map, vector 0 and vectors beyond the buffer store nothing.
    back = edit("C0008*", "L30001\r\n111*\r\nV0000 111*\r\nV1251 111*\r\nL29999 1111*\r\nC0008*");
    EXPECT_EQ(back.vectors.At(0), 'H');
    EXPECT_EQ(back.vectors.At(30000), ' ');
    EXPECT_TRUE(back.fuses.Get(29999));
    EXPECT_TRUE(back.fuses.Get(30000));
    // A vector number so large that its position wraps around stores nothing.
    back = edit("C0008*", "V768614336404564652 0*\r\nC0008*");
    EXPECT_EQ(back.vectors.At(8), 'H');
    // A repeated fuse counts once; a fuse beyond QF not at all.
    back = edit("C0008*", "L0003 1*\r\nL6000 1*\r\nC0008*");
    EXPECT_EQ(back.computedChecksum, "0008");
    // QP and QF are never taken from the text.
    back = edit("QP24*", "QP20*");
    EXPECT_EQ(back.vectors.Width(), 24u);
    EXPECT_EQ(back.vectors.Vector(1), std::string(24, 'H'));
}

TEST(JedecText, NoVectorsWithoutWidthAndOnlyWholeOnes) {
    JedecData data = Data(LayoutId::Terv26Mx12, 0);
    EXPECT_EQ(RenderJedecText(data, kEditorCapacity).vectors, 0u);
    data = Data(LayoutId::Terv26Mx12, 24);
    data.vectors = pld::VectorBuffer(24, 30);
    ASSERT_TRUE(data.vectors.Append(std::string(24, '1')));
    ASSERT_TRUE(data.vectors.Store(24, '0'));  // a vector cut by the buffer's end
    EXPECT_EQ(RenderJedecText(data, kEditorCapacity).vectors, 1u);
}

}  // namespace
}  // namespace orvex::editor
