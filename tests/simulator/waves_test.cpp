// Wave rows and cells: default lists, the editing rules and the conversion into simulation vectors.
#include <gtest/gtest.h>

#include "simulator/engine/device_rows.h"
#include "simulator/engine/waves.h"

namespace orvex::simulator {
namespace {

Waves DefaultWaves(std::string_view device) {
    Waves waves;
    ClearWaves(waves);
    DesignNames names;
    for (std::size_t p = 1; p < names.pins.size(); ++p)
        names.pins[p] = "PIN" + std::to_string(p);
    BuildDefaultWaveList(device, names, waves.table, waves.waveLast);
    ResetEditState(waves);
    return waves;
}

TEST(DefaultWaves, RowsAndWaveLastOfEveryList) {
    struct Case {
        const char* device;
        int waveLast;
        int row;
        const char* pin;
        const char* altPin;
    };
    const Case cases[] = {
        {"VX5312", 61, 11, "P13", "P16"},    {"VX5312", 61, 22, "L1A", "L1A"},
        {"VX5312", 61, 41, "L5D", "L5D"},    {"VX5312", 61, 42, "I2", "I3"},
        {"VX5416", 49, 26, "L1A", "L1A"},    {"VX5416", 49, 38, "I15", "I15"},
        {"VX5420", 85, 19, "P24", "P21"},    {"VX5420", 85, 62, "I6", "I5"},
        {"TERV14MX6", 30, 18, "I12", "I12"}, {"TERV461", 30, 17, "P19", "P19"},
        {"26MX6", 30, 22, "I15", "I18"},     {"TERV26W12BL+", 31, 31, "I23", "I27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " row " + std::to_string(c.row));
        const Waves waves = DefaultWaves(c.device);
        EXPECT_EQ(waves.waveLast, c.waveLast);
        EXPECT_EQ(waves.table[static_cast<std::size_t>(c.row)].pin, c.pin);
        EXPECT_EQ(waves.table[static_cast<std::size_t>(c.row)].altPin, c.altPin);
        EXPECT_TRUE(waves.table[99].IsNote());
    }
}

TEST(SimulatedParts, ShortCodesByDeviceName) {
    EXPECT_EQ(SimulatedPartOf("TERV26MX12B").code, "26MX12");
    EXPECT_EQ(SimulatedPartOf("TERV26MX12B+").code, "26MX12L");
    EXPECT_EQ(SimulatedPartOf("TERV26W12BL").code, "26MX12");
    EXPECT_TRUE(SimulatedPartOf("TERV26W12BL+").variantZ);
    EXPECT_EQ(SimulatedPartOf("TERV26W12BL+").code, "26W12BL");
    EXPECT_FALSE(SimulatedPartOf("VX5416").terv);
    EXPECT_TRUE(SimulatedPartOf("TERV563").terv);
}

TEST(Cells, WavesFillFromTheFirstVectorAndSharedPinsStayEqual) {
    Waves waves = DefaultWaves("TERV26MX12");
    waves.table[40] = {"COPY", "P2", "P3"};
    ASSERT_EQ(waves.VectorCount(), 1);
    EXPECT_EQ(SetCell(waves, 1, 1, 'H'), CellEdit::Done);
    EXPECT_EQ(waves.VectorCount(), 2) << "a value in the last vector appends the trailing one";
    EXPECT_EQ(waves.vectors[0].states[40], 'H');
    EXPECT_EQ(SetCell(waves, 2, 5, '1'), CellEdit::Refused) << "vector 1 of that row is blank";
    EXPECT_EQ(waves.vectors[1].states[5], ' ');
    EXPECT_EQ(waves.VectorCount(), 2) << "a refusal appends nothing";
    EXPECT_EQ(SetCell(waves, 9, 1, '1'), CellEdit::Refused);

    waves.vectorLimit = 2;
    EXPECT_EQ(SetCell(waves, 2, 1, '1'), CellEdit::AtLimit);
}

TEST(Cells, NineClicksWalkTheCycle) {
    Waves waves = DefaultWaves("VX5416");
    std::string seen;
    for (int k = 0; k < 9; ++k) {
        ASSERT_EQ(CycleCell(waves, 1, 3), CellEdit::Done);
        seen += waves.vectors[0].states[3];
    }
    EXPECT_EQ(seen, "LHZ01CXPL");
}

TEST(Cells, InsertDeleteMoveNotes) {
    Waves waves = DefaultWaves("TERV26MX12");
    for (int v = 1; v <= 3; ++v)
        ASSERT_EQ(SetCell(waves, v, 0, "01C"[v - 1]), CellEdit::Done);
    ASSERT_TRUE(SetWaveNote(waves, 3, 50, "ABCDEF"));
    EXPECT_EQ(waves.notes.front().last, 5);
    EXPECT_FALSE(SetWaveNote(waves, 3, 0, "pin rows take no notes"));
    ASSERT_TRUE(InsertVector(waves, 2));
    EXPECT_EQ(waves.vectors[1].states[0], '1');
    EXPECT_EQ(waves.notes.front().first, 4);
    ASSERT_TRUE(DeleteVector(waves, 1));
    EXPECT_EQ(waves.vectors[0].states[0], '1');
    EXPECT_EQ(waves.notes.front().first, 3);
    ASSERT_TRUE(SetWaveNote(waves, 4, 50, ""));
    EXPECT_TRUE(waves.notes.empty()) << "an empty text removes the note";
    ASSERT_TRUE(SetWaveNote(waves, 4, 50, ""));
    EXPECT_TRUE(waves.notes.empty()) << "and makes none";

    waves.notes = {{"A", 50, 1, 1}, {"B", 51, 1, 1}};
    UpdateNotesForRows(waves, 50, 51, NoteRowChange::Exchange);
    EXPECT_EQ(waves.notes[0].row, 51);
    EXPECT_EQ(waves.notes[1].row, 50);
    UpdateNotesForRows(waves, 50, 52, NoteRowChange::Copy);
    ASSERT_EQ(waves.notes.size(), 3U);
    EXPECT_EQ(waves.notes[2].row, 52);
    UpdateNotesForRows(waves, 51, 0, NoteRowChange::Delete);
    EXPECT_EQ(waves.notes.size(), 2U);
}

TEST(Conversion, WavesBecomeVectorsWithoutTheTrailingOne) {
    Waves waves = DefaultWaves("VX5420");
    // Row 0 is DIP pin 1 ("P2"), row 19 DIP pin 21.
    for (int v = 1; v <= 9; ++v) {
        ASSERT_EQ(SetCell(waves, v, 0, v % 2 ? '1' : '0'), CellEdit::Done);
        ASSERT_EQ(SetCell(waves, v, 19, 'H'), CellEdit::Done);
    }
    ASSERT_EQ(waves.VectorCount(), 10);
    pld::VectorBuffer buffer(0, 30000);
    ASSERT_EQ(CfgToVectorBuffer(waves, "VX5420", buffer), Conversion::Done);
    EXPECT_EQ(buffer.Count(), 9U);
    EXPECT_EQ(buffer.Width(), 40U);
    EXPECT_EQ(buffer.Vector(1), "1XXXXXXXXXXXXXXXXXXNHXXXXXXXXXXXXXXXXXXN");
    EXPECT_EQ(buffer.Vector(2)[0], '0');

    pld::VectorBuffer small(40, std::size_t{40} * 8);
    ASSERT_TRUE(small.Append(std::string(40, '1')));
    EXPECT_EQ(CfgToVectorBuffer(waves, "VX5420", small), Conversion::TooMany);
    EXPECT_EQ(small.Vector(1), std::string(40, '1')) << "a refusal changes nothing";

    waves.table[19] = NoteRow();
    EXPECT_EQ(CfgToVectorBuffer(waves, "VX5420", buffer), Conversion::MissingPin);
    EXPECT_EQ(buffer.Count(), 9U);
}

TEST(Remap, UserRowsTakeTheirPinsValues) {
    Waves waves = DefaultWaves("TERV26MX12");
    WaveTable defaults = waves.table;
    WaveTable user = defaults;
    std::swap(user[0], user[1]);
    user[0].name = "MINE";
    defaults[1].name = "";  // a stand-alone run knows no names
    user[5] = {"GONE", "P77", "P77"};
    waves.vectors.assign(2, VectorRecord());
    waves.vectors[0].states[0] = '1';
    waves.vectors[0].states[1] = 'L';
    waves.vectors[0].marks[1] = 'H';
    waves.vectors[0].states[5] = '0';
    RemapWavesByPin(waves, user, defaults);
    EXPECT_EQ(waves.table[0].pin, "P2");
    EXPECT_EQ(waves.table[0].name, "MINE") << "an empty name replaces nothing";
    EXPECT_EQ(waves.table[1].name, "PIN1");
    EXPECT_EQ(waves.vectors[0].states[0], 'L');
    EXPECT_EQ(waves.vectors[0].marks[0], 'H');
    EXPECT_EQ(waves.vectors[0].states[1], '1');
    EXPECT_EQ(waves.table[5].name, kNoteName);
    EXPECT_EQ(waves.vectors[0].states[5], ' ');
}

}  // namespace
}  // namespace orvex::simulator
