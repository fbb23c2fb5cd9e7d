// The editor's row commands and block tools, checked on small hand-drawn waves: every row is a
// string of its states, so each expectation is the picture a user would see.
#include <gtest/gtest.h>

#include "simulator/engine/wave_edits.h"

namespace orvex::simulator {
namespace {

// Rows 0..4 are pins P1..P5 named A..E; the rest are note rows.
Waves Fixture(const std::vector<std::string>& rows) {
    Waves waves;
    ClearWaves(waves);
    for (int r = 0; r < 5; ++r)
        waves.table[static_cast<std::size_t>(r)] = {std::string(1, static_cast<char>('A' + r)),
                                                    "P" + std::to_string(r + 1), ""};
    std::size_t length = 0;
    for (const auto& row : rows)
        length = std::max(length, row.size());
    waves.vectors.resize(length + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t v = 0; v < rows[r].size(); ++v)
            waves.vectors[v].states[r] = rows[r][v];
    return waves;
}

// A row's states up to its first blank.
std::string Row(const Waves& waves, int row) {
    std::string states;
    for (const VectorRecord& record : waves.vectors) {
        const char c = record.states[static_cast<std::size_t>(row)];
        if (c == ' ') break;
        states += c;
    }
    return states;
}

std::string Names(const Waves& waves, int count) {
    std::string names;
    for (int r = 0; r < count; ++r) {
        const WaveRow& row = waves.table[static_cast<std::size_t>(r)];
        names += row.IsNote() ? "." : row.name;
    }
    return names;
}

bool TrailingVectorBlank(const Waves& waves) {
    const auto& last = waves.vectors.back().states;
    return std::all_of(last.begin(), last.end(), [](char c) { return c == ' '; });
}

TEST(RowCommands, NoteRowsMoveTheRowsBelowWithTheirStatesAndNotes) {
    Waves waves = Fixture({"01", "LH"});
    waves.table[5] = NoteRow();
    ASSERT_TRUE(SetWaveNote(waves, 1, 5, "hi"));
    ASSERT_EQ(InsertNoteRow(waves, 1), EditResult::Done);
    EXPECT_EQ(Names(waves, 7), "A.BCDE.");
    EXPECT_EQ(Row(waves, 2), "LH");
    EXPECT_EQ(Row(waves, 1), "");
    ASSERT_EQ(waves.notes.size(), 1u);
    EXPECT_EQ(waves.notes[0].row, 6);
    // The rows in use grew by one and then gave up the note row that ended them.
    EXPECT_EQ(waves.waveLast, 30);

    waves.waveLast = 98;
    EXPECT_EQ(InsertNoteRow(waves, 1), EditResult::TooManyRows);
}

TEST(RowCommands, DeleteKeepsTheLastRowOfASignal) {
    // Rows: A B C, a second B, a note row with a note; deleting all of B, B and the note row drops
    // the second B and the note, and keeps the only B at the end.
    Waves waves = Fixture({"0", "1", "0", "1", "1"});
    waves.table[3] = waves.table[1];
    waves.table[4] = NoteRow();
    waves.waveLast = 30;
    ASSERT_TRUE(SetWaveNote(waves, 1, 4, "gone"));
    ASSERT_EQ(DeleteRows(waves, 4, 3), EditResult::Done);
    EXPECT_EQ(Names(waves, 5), "ABC..");
    EXPECT_TRUE(waves.notes.empty());

    // A range holding the only row of a signal: it stays at the end of the rows in use.
    Waves single = Fixture({"0", "1"});
    single.waveLast = 31;
    single.table[31] = single.table[1];
    single.table[1] = {"F", "P9", ""};
    ASSERT_EQ(DeleteRows(single, 1, 1), EditResult::Done);
    EXPECT_EQ(single.table[31].name, "F");
    EXPECT_EQ(Row(single, 31), "1");
}

TEST(RowCommands, CopyPutsTheRangeBeforeTheDestination) {
    struct Case {
        int first, last, to;
        EditResult result;
        std::string names;
    };
    const Case cases[] = {
        {0, 1, 3, EditResult::Done, "ABCABDE"},    {1, 2, 0, EditResult::Done, "BCABCDE"},
        {2, 1, 4, EditResult::Done, "ABCDBCE"},    {0, 2, 1, EditResult::Refused, "ABCDE.."},
        {0, 2, 2, EditResult::Refused, "ABCDE.."}, {0, 2, 3, EditResult::Done, "ABCABCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last) + " to " + std::to_string(c.to));
        Waves waves = Fixture({"0", "1", "L", "H", "Z"});
        EXPECT_EQ(CopyRows(waves, c.first, c.last, c.to), c.result);
        EXPECT_EQ(Names(waves, 7), c.names);
        // The copied rows are in use; the note row that ended them is given up.
        EXPECT_EQ(waves.waveLast, c.result == EditResult::Done ? 30 + std::abs(c.last - c.first) : 30);
    }
    // States and notes come along; a copy below its source reads the rows where they moved to.
    Waves waves = Fixture({"0", "1"});
    waves.table[2] = NoteRow();
    ASSERT_TRUE(SetWaveNote(waves, 1, 2, "n"));
    ASSERT_EQ(CopyRows(waves, 1, 2, 0), EditResult::Done);
    EXPECT_EQ(Row(waves, 0), "1");
    EXPECT_EQ(Row(waves, 3), "1");
    ASSERT_EQ(waves.notes.size(), 2u);
    EXPECT_EQ(waves.notes[0].row + waves.notes[1].row, 1 + 4);

    Waves full = Fixture({"0"});
    full.waveLast = 97;
    EXPECT_EQ(CopyRows(full, 0, 1, 5), EditResult::TooManyRows);
}

TEST(RowCommands, MoveKeepsTheOrderOfTheRangeAndSwapExchangesTwoRows) {
    struct Case {
        int first, last, to;
        EditResult result;
        std::string names;
    };
    const Case cases[] = {
        {3, 4, 0, EditResult::Done, "DEABC"},    {0, 1, 4, EditResult::Done, "CDABE"},
        {1, 2, 1, EditResult::Refused, "ABCDE"}, {1, 2, 3, EditResult::Refused, "ABCDE"},
        {2, 1, 5, EditResult::Done, "ADEBC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last) + " to " + std::to_string(c.to));
        Waves waves = Fixture({"0", "1", "L", "H", "Z"});
        EXPECT_EQ(MoveRows(waves, c.first, c.last, c.to), c.result);
        EXPECT_EQ(Names(waves, 5), c.names);
    }
    Waves waves = Fixture({"0", "1"});
    waves.table[2] = NoteRow();
    ASSERT_TRUE(SetWaveNote(waves, 1, 2, "n"));
    ASSERT_EQ(SwapRows(waves, 0, 2), EditResult::Done);
    EXPECT_EQ(Names(waves, 3), ".BA");
    EXPECT_EQ(Row(waves, 2), "0");
    EXPECT_EQ(waves.notes[0].row, 0);
}

TEST(BlockTools, CopyInsertsTheBlockBeforeTheTargetsOldValues) {
    Waves waves = Fixture({"0101", "LLHH", "0000"});
    WaveBlock block;
    ASSERT_TRUE(SetBlockCorner(waves, block, 2, 0, false));
    ASSERT_TRUE(SetBlockCorner(waves, block, 4, 0, true));
    ASSERT_EQ(CopyBlock(waves, block, 2, 2, false), BlockCopyResult::Copied);
    EXPECT_EQ(Row(waves, 2), "0101000");
    EXPECT_EQ(Row(waves, 0), "0101");
    EXPECT_EQ((WaveBlock{2, 4, 2, 2}), block);
    EXPECT_TRUE(TrailingVectorBlank(waves));
    EXPECT_EQ(waves.VectorCount(), 8);
}

TEST(BlockTools, TheWholeBlockIsTakenBeforeAnyTargetRowIsWritten) {
    // Rows 0 and 1 at vectors 3..4 copied to row 1 at vector 1: row 2 gets row 1's old cells.
    Waves waves = Fixture({"0011", "LLHL", "0000"});
    WaveBlock block{3, 4, 0, 1};
    ASSERT_EQ(CopyBlock(waves, block, 1, 1, false), BlockCopyResult::Copied);
    EXPECT_EQ(Row(waves, 1), "11LLHL");
    EXPECT_EQ(Row(waves, 2), "HL0000");
}

TEST(BlockTools, ABlankBlockCellBeforeOldValuesBecomesX) {
    Waves waves = Fixture({"0101", "01", "LLLL", "HHHH"});
    WaveBlock block{1, 4, 0, 1};
    ASSERT_EQ(CopyBlock(waves, block, 2, 2, false), BlockCopyResult::Copied);
    EXPECT_EQ(Row(waves, 2), "L0101LLL");
    EXPECT_EQ(Row(waves, 3), "H01XXHHH");
    // With nothing after it, a short block row ends the target row.
    Waves plain = Fixture({"0101", "01", "L"});
    WaveBlock second{1, 4, 0, 1};
    ASSERT_EQ(CopyBlock(plain, second, 2, 2, false), BlockCopyResult::Copied);
    EXPECT_EQ(Row(plain, 3), "X01");
}

TEST(BlockTools, MoveLeavesXAndRowsOfOnePinStayEqual) {
    Waves waves = Fixture({"0101", "LLHH"});
    waves.table[5] = waves.table[1];  // P2 shown twice
    for (auto& record : waves.vectors)
        record.states[5] = record.states[1];
    WaveBlock block{1, 2, 0, 0};
    ASSERT_EQ(CopyBlock(waves, block, 3, 1, true), BlockCopyResult::Copied);
    EXPECT_EQ(Row(waves, 0), "XX01");
    EXPECT_EQ(Row(waves, 1), "LL01HH");
    EXPECT_EQ(Row(waves, 5), Row(waves, 1));
}

TEST(BlockTools, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        WaveBlock block;
        int vector, row;
        int limit;
        BlockCopyResult result;
    };
    const Case cases[] = {
        {"no block", {}, 1, 1, 2001, BlockCopyResult::Dropped},
        {"inside the block", {1, 2, 0, 1}, 2, 1, 2001, BlockCopyResult::Dropped},
        {"gap before the target", {1, 2, 0, 0}, 4, 2, 2001, BlockCopyResult::Refused},
        {"past the list", {1, 2, 0, 0}, 9, 1, 2001, BlockCopyResult::Refused},
        {"rows past WaveLast", {1, 2, 0, 1}, 1, 30, 2001, BlockCopyResult::Dropped},
        {"vector limit", {1, 2, 0, 0}, 1, 1, 6, BlockCopyResult::AtLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Waves waves = Fixture({"0101", "LLHH", "0"});
        waves.table[30] = waves.table[0];
        waves.vectorLimit = c.limit;
        const Waves before = waves;
        WaveBlock block = c.block;
        EXPECT_EQ(CopyBlock(waves, block, c.vector, c.row, true), c.result);
        EXPECT_EQ(waves.vectors, before.vectors);
        EXPECT_EQ(block, c.block);
    }
}

TEST(BlockTools, DeleteMovesLaterValuesLeftAndEndsInOneTrailingVector) {
    Waves waves = Fixture({"010101", "LLHH", "0"});
    WaveBlock block{2, 3, 0, 1};
    ASSERT_TRUE(DeleteBlock(waves, block));
    EXPECT_EQ(Row(waves, 0), "0101");
    EXPECT_EQ(Row(waves, 1), "LH");
    EXPECT_EQ(Row(waves, 2), "0");
    EXPECT_EQ(waves.VectorCount(), 5);
    EXPECT_FALSE(block.Complete());

    // Its end on the trailing vector deletes up to the vector before it; all rows: whole vectors.
    Waves all = Fixture({"0101", "LLHH"});
    WaveBlock whole{3, 5, 0, all.waveLast};
    ASSERT_TRUE(DeleteBlock(all, whole));
    EXPECT_EQ(Row(all, 0), "01");
    EXPECT_EQ(Row(all, 1), "LL");
    EXPECT_EQ(all.VectorCount(), 3);
    EXPECT_TRUE(TrailingVectorBlank(all));

    WaveBlock none;
    EXPECT_FALSE(DeleteBlock(all, none));
}

TEST(CellTools, RepeatDragAndClearRow) {
    Waves waves = Fixture({"01", "L", ""});
    EXPECT_FALSE(RepeatCell(waves, 2, 0, 1));
    EXPECT_TRUE(RepeatCell(waves, 2, 0, 3));
    EXPECT_EQ(Row(waves, 0), "0111");
    EXPECT_FALSE(RepeatCell(waves, 3, 1, 4));  // no value before it
    EXPECT_TRUE(TrailingVectorBlank(waves));

    waves.table[5] = {"X", "I3", ""};
    EXPECT_EQ(DragFill(waves, 5, 1, 3, '1'), EditResult::Refused);  // not a pin row
    EXPECT_EQ(DragFill(waves, 2, 2, 3, '1'), EditResult::Refused);  // gap before it
    EXPECT_EQ(DragFill(waves, 1, 2, 4, 'H'), EditResult::Done);
    EXPECT_EQ(Row(waves, 1), "LHHH");

    waves.table[6] = waves.table[1];
    for (auto& record : waves.vectors)
        record.states[6] = record.states[1];
    ClearRowStates(waves, 6);
    EXPECT_EQ(Row(waves, 1), "");
}

}  // namespace
}  // namespace orvex::simulator
