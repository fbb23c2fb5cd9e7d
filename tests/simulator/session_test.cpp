// The commands on a design's files: names, pin-name files, a run with its messages, Append and Status.
#include <gtest/gtest.h>

#include <chrono>

#include "simulator/engine/cfg_file.h"
#include "simulator/engine/session.h"
#include "support/support.h"
#include "xor_design.h"

namespace orvex::simulator {
namespace {

namespace field = common::field;

// Gives each test its own scratch directory and an open file system on it. Files are written to
// disk under lower-case names such as d.jed, while the sessions refer to them in upper case as
// D.JED.
class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The work directory is made before Open, which is given it as the third path.
        std::filesystem::create_directories(dir_ / "work");
        auto opened = platform::FileSystem::Open({dir_ / "state", "", dir_ / "work"});
        // A fatal failure in SetUp skips the test body, so the tests can use files_ without
        // checking it.
        ASSERT_TRUE(opened);
        files_.emplace(std::move(*opened));
    }

    // The xor design's JEDEC file, with the ring when asked.
    void Compile(std::string_view vectors, bool ring = false) {
        WriteXorJedec(dir_ / "work" / "d.jed", vectors, ring);
    }

    // The default rows of `device`, as a new vector file holds them.
    static Waves DefaultWaves(const char* device) {
        Waves waves;
        ClearWaves(waves);
        BuildDefaultWaveList(device, {}, waves.table, waves.waveLast);
        ResetEditState(waves);
        return waves;
    }

    // A vector file of the device's default rows and its one trailing vector.
    void WriteDefaultCfg(std::string_view name, const char* device) {
        // An ASSERT in a helper ends only the helper. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        const Waves waves = DefaultWaves(device);
        std::string message;
        ASSERT_TRUE(WriteCfgFile(*files_, name, waves, device, message));
    }

    // Opens design D as a session. The device is set first, because the pin-name file and the
    // default rows both depend on it, and the waves come last. Each call reads the disk again, so
    // a second session shows what was really saved.
    SimSession Session(std::string_view device = "TERV26MX12") {
        SimSession session;
        session.block.Set(field::kDeviceName, device);
        SetDesignBase(session, "D.DSN");
        ReadPinNameFile(*files_, session);
        (void)SetUpWaves(*files_, session);
        return session;
    }

    // Declared before files_, so the file system is destroyed before the directory it works in.
    test::ScratchDir dir_;
    std::optional<platform::FileSystem> files_;
};

// A design or vector file extension is replaced by .JED and a missing one is added, but another
// extension such as .JEX is kept. The base name keeps its case.
TEST_F(SessionTest, NamesOfTheDesignsFiles) {
    EXPECT_EQ(JedecNameForParameter("FOO.DSN"), "FOO.JED");
    EXPECT_EQ(JedecNameForParameter("foo.cfg"), "foo.JED");
    EXPECT_EQ(JedecNameForParameter("FOO"), "FOO.JED");
    EXPECT_EQ(JedecNameForParameter("FOO.JEX"), "FOO.JEX");
    const SimSession session = Session();
    EXPECT_EQ(session.jedecName, "D.JED");
    EXPECT_EQ(session.cfgName, "D.CFG");
    EXPECT_EQ(session.DesignName(), "D.DSN");
}

TEST_F(SessionTest, StandAloneStartTakesTheDeviceFromTheVectorFileBeforeThePinNames) {
    ASSERT_NO_FATAL_FAILURE(WriteDefaultCfg("FOO.CFG", "TERV26MX12"));
    SimStart start;
    start.parameter = "FOO.DSN";
    start.systemVariable = "";  // the start directory
    SimSession session;
    const SimStartResult started = StartSimSession(*files_, start, session);
    // No settings file has been written yet; the second half of the test writes one and expects
    // true.
    EXPECT_FALSE(started.settingsRead);
    EXPECT_EQ(session.jedecName, "FOO.JED") << "a .DSN parameter names the design, not the JEDEC file";
    EXPECT_EQ(session.cfgName, "FOO.CFG");
    EXPECT_EQ(session.DesignName(), "FOO.DSN");
    EXPECT_EQ(session.DeviceName(), "TERV26MX12");
    EXPECT_TRUE(session.pinNamesRead) << "a TERV design has no .INT";
    // Row 21 shows P23 because the rows are those of the TERV26MX12 named in the vector file.
    EXPECT_EQ(session.waves.table[21].pin, "P23");

    SimSettings settings;
    settings.block = session.block;
    const platform::FileStatus wrote = WriteSimSettings(*files_, settings);
    ASSERT_TRUE(wrote) << wrote.error().message << " sys=" << session.block.Get(field::kSystemDir);
    SimSession next;
    // Without a parameter the start falls back to the default design and its device. The settings
    // are read, yet the design and device of the saved block do not come back with them.
    start.parameter.clear();
    EXPECT_TRUE(StartSimSession(*files_, start, next).settingsRead);
    EXPECT_EQ(next.jedecName, "ANEW5312.JED");
    EXPECT_EQ(next.DeviceName(), "VX5312");
    // The default device is a VX and has no pin-name file in this directory.
    EXPECT_FALSE(next.pinNamesRead);
}

// A stand-alone start begins with the default VX5312: the device the vector file names must come
// first, then its pin-name file, and only then the default rows with their names and alternatives.
TEST_F(SessionTest, StandAloneRowsAreBuiltForTheDeviceAndNamesOfTheDesign) {
    // Writes one name per pin, then two lines per cell: first the block of cell names, then the
    // block of cell pins. For 28 pins and 12 cells that is 28 + 24 = 52 lines.
    const auto pinNameFile = [&](const char* name, int pins, int cells) {
        std::string lines;
        for (int p = 1; p <= pins; ++p)
            lines += "N" + std::to_string(p) + "\r\n";
        for (int j = 1; j <= 2 * cells; ++j)
            lines += "0\r\n";
        test::WriteFile(dir_ / "work" / name, lines);
    };
    // Only FOO has a vector file. BAR therefore stays on the default VX5312, and its pin-name file
    // has the 24 pins and 20 cells of that device.
    ASSERT_NO_FATAL_FAILURE(WriteDefaultCfg("FOO.CFG", "VX5416"));
    pinNameFile("foo.int", 28, 12);
    pinNameFile("bar.int", 24, 20);
    struct Case {
        const char* parameter;
        const char* device;
        std::size_t row;
        const char* pin;
        const char* altPin;
        const char* name;
    };
    const Case cases[] = {
        {"FOO.DSN", "VX5416", 38, "I15", "I15", ""},  // the file's names: none
        {"BAR.DSN", "VX5312", 11, "P13", "P16", "N13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        SimStart start;
        start.parameter = c.parameter;
        start.systemVariable = "";
        SimSession session;
        (void)StartSimSession(*files_, start, session);
        EXPECT_EQ(session.DeviceName(), c.device);
        EXPECT_TRUE(session.pinNamesRead);
        const WaveRow& row = session.waves.table[c.row];
        EXPECT_EQ(row.pin, c.pin);
        EXPECT_EQ(row.altPin, c.altPin);
        EXPECT_EQ(row.name, c.name);
    }
}

// The vector file was saved for one device and the launcher hands over another. The launcher's
// device wins, the rows of the file stay in place, and their names are looked up again in the
// launcher's block.
TEST_F(SessionTest, ChainedStartKeepsTheLaunchersDevice) {
    Waves waves;
    ClearWaves(waves);
    BuildDefaultWaveList("TERV14MX6", {}, waves.table, waves.waveLast);
    std::string message;
    ASSERT_TRUE(WriteCfgFile(*files_, "D.CFG", waves, "TERV14MX6", message));
    common::CommonBlock block;
    block.Set(field::kDeviceName, "TERV26MX12");
    block.Set(field::kDesignName, "D.DSN");
    // The vector file has no names, so COUNT in the table can only come from this block.
    block.Set(field::kPinNames[19], "COUNT");
    auto dir = files_->CurrentDirectory();
    ASSERT_TRUE(dir);
    // The block carries the current directory as its working directory, so D.CFG is found where it
    // was just written.
    block.Set(field::kWorkingDir, *dir);
    SimStart start;
    start.chained = true;
    start.launcherBlock = block;
    SimSession session;
    (void)StartSimSession(*files_, start, session);
    EXPECT_EQ(session.jedecName, "D.JED");
    EXPECT_EQ(session.DeviceName(), "TERV26MX12") << "the design moved to another device";
    EXPECT_EQ(session.waves.table[17].pin, "P19");
    EXPECT_EQ(session.waves.table[17].name, "COUNT") << "the design's name for the pin";
    EXPECT_EQ(session.waves.table[18].pin, "I12");
    EXPECT_EQ(session.waves.table[18].name, kNoteName) << "the design has no I/O cell on pin 12";
}

TEST_F(SessionTest, TervDesignsNeedNoPinNameFileVxDesignsDo) {
    Compile("TEST_VECTORS\r\n( A B Y )\r\n0 0 L \r\n1 0 H \r\n");
    SimSession terv = Session();
    EXPECT_TRUE(terv.pinNamesRead);
    // The last flag takes the vectors from the JEDEC file; with false they come from the session's
    // waves.
    const CommandResult ran = SimulateCommand(*files_, terv, true, true, nullptr);
    EXPECT_TRUE(ran.ran);
    EXPECT_TRUE(ran.message.empty());
    EXPECT_EQ(terv.failCount, 0);

    SimSession vx = Session("VX5416");
    EXPECT_FALSE(vx.pinNamesRead);
    // Without its pin-name file a VX design stops here, before the JEDEC file's device becomes the
    // reported problem.
    EXPECT_EQ(SimulateCommand(*files_, vx, true, true, nullptr).message, SimMessage(73));
    // The first 40 lines are names: k = 14 is pin 15, and k = 30 is cell 3, since 30 - 28 = 2
    // counted from 0. The "-" there stands for no name. Twelve lines of cell pins follow, with
    // cell 1 on pin 15.
    std::string lines;
    for (int k = 0; k < 28 + 12; ++k)
        lines += (k == 14 ? "OUT" : k == 30 ? "-" : "N" + std::to_string(k)) + std::string("\r\n");
    for (int j = 1; j <= 12; ++j)
        lines += std::to_string(j == 1 ? 15 : 0) + "\r\n";
    test::WriteFile(dir_ / "work" / "d.int", lines);
    // The file was written after the session was set up, so it has to be read again.
    ReadPinNameFile(*files_, vx);
    EXPECT_TRUE(vx.pinNamesRead);
    EXPECT_EQ(vx.block.Get(field::kPinNames[15]), "OUT");
    EXPECT_EQ(vx.block.Get(field::kCellNames[3]), "");
    EXPECT_EQ(vx.block.Get(field::kCellPins[1]), 15);
    // With the names read, the command gets past message 73 and reaches the device check.
    EXPECT_EQ(SimulateCommand(*files_, vx, true, true, nullptr).message, SimMessage(74))
        << "a TERV26MX12 file is no VX5416 file";
}

// For this VX design the date of the .INT file is compared with that of the .DSN file; no JEDEC
// file exists in the test.
TEST_F(SessionTest, ADesignSavedAfterItsCompileIsReported) {
    const SimSession session = Session("VX5312");
    EXPECT_TRUE(CheckJedecDate(*files_, session).empty()) << "no files: nothing";
    test::WriteFile(dir_ / "work" / "d.int", "x\r\n");
    test::WriteFile(dir_ / "work" / "d.dsn", "x\r\n");
    // The times are set explicitly, an hour apart, because two files written in a row may get the
    // same time stamp.
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(dir_ / "work" / "d.int", now - std::chrono::hours(1));
    std::filesystem::last_write_time(dir_ / "work" / "d.dsn", now);
    EXPECT_EQ(CheckJedecDate(*files_, session), SimMessage(50));
    std::filesystem::last_write_time(dir_ / "work" / "d.int", now + std::chrono::hours(1));
    EXPECT_TRUE(CheckJedecDate(*files_, session).empty());
}

TEST_F(SessionTest, RingOscillatorGivesMessage85AndLaterVectorsStay) {
    Compile("TEST_VECTORS\r\n( A B Y )\r\n0 0 L \r\n", true);
    SimSession session = Session();
    // A reference into the session, so the results of the command are visible through it.
    Waves& waves = session.waves;
    // Finds a row by its label rather than a fixed index, and gives -1 when no row has it.
    const auto rowOf = [&](std::string_view pin) {
        for (int r = 0; r < kWaveRows; ++r) {
            if (waves.table[static_cast<std::size_t>(r)].pin == pin) return r;
        }
        return -1;
    };
    // A goes high in vector 3 and low again in vector 4, so the fourth vector shows that the run
    // stopped and did not just recover.
    const char* drawn = "0010";  // A: the ring starts in vector 3
    for (int v = 1; v <= 4; ++v)
        ASSERT_EQ(SetCell(waves, v, rowOf("P2"), drawn[v - 1]), CellEdit::Done);
    const CommandResult run = SimulateCommand(*files_, session, true, false, nullptr);
    // An unstable vector still counts as a run: the results up to it are shown together with the
    // message.
    ASSERT_TRUE(run.ran);
    ASSERT_EQ(run.message.size(), 4U);
    EXPECT_EQ(run.message[0], "Error! vector 3 has unstable output pins. Please refer to");
    EXPECT_EQ(run.message[1], "\"D.MAP\" for the pin description.");
    EXPECT_EQ(run.message[2], "Unstable pin(s):");
    EXPECT_EQ(run.message[3], "22");
    // Four drawn vectors and the trailing one; stopping early removes none of them.
    ASSERT_EQ(waves.VectorCount(), 5);
    EXPECT_EQ(waves.vectors[3].states[static_cast<std::size_t>(rowOf("P2"))], '0') << "vector 4 stays";
    EXPECT_EQ(waves.vectors[3].states[static_cast<std::size_t>(rowOf("P3"))], ' ') << "unsimulated";
    // P3 was left blank. Vector 3 was still simulated, so the blank became X there, unlike in
    // vector 4.
    EXPECT_EQ(waves.vectors[2].states[static_cast<std::size_t>(rowOf("P3"))], 'X');
}

TEST_F(SessionTest, MessageEightyFiveOfTheVx5312ListsTermsFourteenALine) {
    std::vector<int> items;
    // The items are 2 to 17 and the message lists 1 to 16: on the VX5312 the number printed is one
    // below the item.
    for (int k = 1; k <= 16; ++k)
        items.push_back(k + 1);
    const MessageLines lines = UnstableMessage("VX5312", "D.DSN", 7, items);
    // Three heading lines, then fourteen numbers and the remaining two. A full line ends with a
    // comma when more numbers follow.
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0], "Error! vector 7 has unstable product terms. Please refer to");
    EXPECT_EQ(lines[1], "\"D.MAP\" for the product term description.");
    EXPECT_EQ(lines[3], "1,2,3,4,5,6,7,8,9,10,11,12,13,14,");
    EXPECT_EQ(lines[4], "15,16");
}

TEST_F(SessionTest, AppendThenSimulateFromTheFileAndSaveTheWaves) {
    Compile("TEST_VECTORS\r\n( A B Y )\r\n0 0 L \r\n");
    SimSession session = Session();
    Waves& waves = session.waves;
    // P2 gets 1, 0, 1, 0 and P3 gets 0, 0, 1, 1, while Y is expected low throughout. The xor is
    // high in vectors 1 and 4, which gives the two failures.
    for (int v = 1; v <= 4; ++v) {
        ASSERT_EQ(SetCell(waves, v, 1, v % 2 ? '1' : '0'), CellEdit::Done);  // P2
        ASSERT_EQ(SetCell(waves, v, 2, v > 2 ? '1' : '0'), CellEdit::Done);  // P3
        ASSERT_EQ(SetCell(waves, v, 21, 'L'), CellEdit::Done);
    }
    ASSERT_TRUE(AppendTestVectors(*files_, session, false).ran);
    EXPECT_NE(test::ReadFile(dir_ / "work" / "d.jed").find("@D.CFG"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "work" / "d.je"));

    // The vectors now come from the file Append wrote, so the failures also show that the drawn
    // expectations reached it.
    const CommandResult run = SimulateCommand(*files_, session, true, true, nullptr);
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(session.failCount, 2) << "vectors 1 and 4 expect the wrong level";
    EXPECT_EQ(waves.vectors[0].marks[21], 'H');
    EXPECT_EQ(waves.vectors[1].marks[21], 0);

    MessageLines message;
    // Showing the results changes the waves, so they count as unsaved until the vector file is
    // written.
    ASSERT_TRUE(waves.modified);
    ASSERT_TRUE(SaveCfgAndClear(*files_, session, message));
    EXPECT_FALSE(waves.modified);
    // Reads D.CFG from disk again, which proves the saved vectors and not just the copy in memory.
    SimSession again = Session();
    EXPECT_EQ(again.waves.vectors, waves.vectors);

    // A vector file that cannot be written keeps the old one and the unsaved state.
    const std::string saved = test::ReadFile(dir_ / "work" / "d.cfg");
    // An edit after the save makes the waves modified again, so a failed save has something to
    // keep.
    ASSERT_EQ(SetCell(waves, 1, 1, '0'), CellEdit::Done);
    std::filesystem::remove(dir_ / "work" / "d.cf");
    // A directory with a file in it cannot be replaced by a rename or removed by a plain delete,
    // so the save fails on any system.
    std::filesystem::create_directories(dir_ / "work" / "d.cf");
    test::WriteFile(dir_ / "work" / "d.cf" / "keep", "the backup's place is taken");
    EXPECT_FALSE(SaveCfgAndClear(*files_, session, message));
    EXPECT_TRUE(waves.modified);
    EXPECT_EQ(message, MessageLines{"Error writing file \"D.CFG\". Please make sure disk is not full."});
    EXPECT_EQ(test::ReadFile(dir_ / "work" / "d.cfg"), saved);
    const MessageLines status = StatusLines(session);
    // The trailing vector is not counted: the waves hold five, of which four are used.
    EXPECT_EQ(status[1], "Total vector used       : 4");
    // The count is that of the last run; editing a cell afterwards does not change it.
    EXPECT_EQ(status[2], "Number of failures      : 2");
    EXPECT_EQ(status[0].size(), status[3].size() + 2);
}

// Append reads the file into cleared buffers: fuses that the file does not list are 0, whatever an
// earlier run left. Without the pin-name file of a VX design it stops at message 73.
TEST_F(SessionTest, AppendReadsIntoClearedBuffersAndStopsAtMessage73) {
    // The file lists fuses 0 to 3 only. Its stated checksum 0004 is not the sum of these, so the
    // 000F found later must have been computed anew.
    const std::string jedec = "\x02 D\r\n*QP28*L0000 1111*C0004*\x03";
    test::WriteFile(dir_ / "work" / "d.jed", jedec);
    SimSession session = Session("VX5416");
    ASSERT_FALSE(session.pinNamesRead);
    EXPECT_EQ(AppendTestVectors(*files_, session, false).message, SimMessage(73));
    EXPECT_EQ(test::ReadFile(dir_ / "work" / "d.jed"), jedec) << "nothing written";

    // Set by hand to pass the check for message 73 without writing a pin-name file.
    session.pinNamesRead = true;
    // Fills the buffer with ones, as an earlier run might leave it. If Append did not clear it
    // first, fuses 4 and 8000 would read as set below.
    session.buffers.fuses.Fill(0, session.buffers.fuses.Size(), true);
    ASSERT_TRUE(AppendTestVectors(*files_, session, false).ran);
    SimBuffers appended;
    ASSERT_EQ(ReadSimJedecFile(*files_, "D.JED", "VX5416", appended).outcome, JedecOutcome::Read);
    EXPECT_TRUE(appended.fuses.Get(3));
    EXPECT_FALSE(appended.fuses.Get(4));
    EXPECT_FALSE(appended.fuses.Get(8000));
    EXPECT_EQ(appended.checksumText, "000F") << "the sum of what was written";
}

// Simulate from JEDEC with a file of another design, while results are shown: that design's names
// and vector file come with it, and no name of the old design is left behind.
TEST_F(SessionTest, AJedecFileOfAnotherDesignBringsItsOwnVectorFile) {
    Compile("TEST_VECTORS\r\n( A B Y )\r\n0 0 L \r\n1 0 H \r\n");
    // The same JEDEC contents under another name, so any difference after the switch comes from
    // the design's other files.
    std::filesystem::copy_file(dir_ / "work" / "d.jed", dir_ / "work" / "e.jed");
    Waves other = DefaultWaves("TERV26MX12");
    ASSERT_TRUE(SetWaveNote(other, 1, 40, "FROM E"));
    std::string message;
    ASSERT_TRUE(WriteCfgFile(*files_, "E.CFG", other, "TERV26MX12", message));

    SimSession session = Session();
    // A name and a note that belong to D only; both have to be gone after the switch to E.
    session.block.Set(field::kPinNames[2], "OLDNAME");
    ASSERT_TRUE(SetWaveNote(session.waves, 1, 41, "FROM D"));
    // A first run puts the session into the state where results are shown, which the switch must
    // handle.
    ASSERT_TRUE(SimulateCommand(*files_, session, true, true, nullptr).ran);
    ASSERT_TRUE(session.resultsShown);

    // The name is given without an extension, and the JEDEC, vector and design names are all
    // derived from it.
    const CommandResult run = SimulateFromJedecCommand(*files_, session, "E", true, nullptr);
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(session.jedecName, "E.JED");
    EXPECT_EQ(session.cfgName, "E.CFG");
    EXPECT_EQ(session.DesignName(), "E.DSN");
    // Exactly one note, so the vector file of E replaced the waves of D and was not merged into
    // them.
    ASSERT_EQ(session.waves.notes.size(), 1U);
    EXPECT_EQ(session.waves.notes[0].text, "FROM E");
    EXPECT_EQ(session.block.Get(field::kPinNames[2]), "") << "the pin-name tables are reset";
    EXPECT_EQ(session.failCount, 0);
    // The two vectors of the JEDEC file and the trailing one.
    EXPECT_EQ(session.waves.VectorCount(), 3);
}

TEST_F(SessionTest, WavesBeyondTheBufferEndTheCommand) {
    Compile("TEST_VECTORS\r\n( A B Y )\r\n0 0 L \r\n");
    SimSession session = Session();
    // The waves' own limit is raised above 1250; otherwise the editor's limit and not the vector
    // buffer could stop the 1260 vectors.
    session.waves.vectorLimit = 1300;
    for (int v = 1; v <= 1260; ++v)
        ASSERT_EQ(SetCell(session.waves, v, 1, '0'), CellEdit::Done);
    // A full copy, because the command works on the session's own waves.
    const Waves before = session.waves;
    const CommandResult run = SimulateCommand(*files_, session, true, false, nullptr);
    EXPECT_FALSE(run.ran);
    ASSERT_EQ(run.message.size(), 1U);
    EXPECT_EQ(run.message[0], "Error! Maxmum 1250 vectors only");
    EXPECT_EQ(session.waves.vectors, before.vectors);
    EXPECT_FALSE(session.resultsShown);
}

// Waves that cannot become the vectors end Simulate and Append with the message: a pin with no row,
// or more vectors than the buffer holds. The waves and the JEDEC file stay as they were.
TEST_F(SessionTest, WavesThatCannotBecomeVectorsEndTheCommand) {
    Compile("TEST_VECTORS\r\n( A B Y )\r\n0 0 L \r\n");
    // Read once before the cases, so every case is compared with the file as it was compiled.
    const std::string jedec = test::ReadFile(dir_ / "work" / "d.jed");
    struct Case {
        const char* what;
        bool append;
        bool missingPin;
        const char* message;
    };
    const Case cases[] = {
        {"simulate, no row for P2", false, true, "Reading cfg error!"},
        {"append, no row for P2", true, true, "Reading cfg error!"},
        {"simulate, beyond the buffer", false, false, "Error! Maxmum 1250 vectors only"},
        {"append, beyond the buffer", true, false, "Error! Maxmum 1250 vectors only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session per case, so changed rows and limits do not carry over to the next.
        SimSession session = Session();
        session.waves.vectorLimit = 1300;
        // Three vectors are well inside the buffer, so in those cases the missing row is the one
        // reason left for the failure.
        const int vectors = c.missingPin ? 3 : 1260;
        for (int v = 1; v <= vectors; ++v)
            ASSERT_EQ(SetCell(session.waves, v, 1, '0'), CellEdit::Done);
        // Row 1 loses P2 after the cells are drawn, because the loop above draws into that row
        // while it still shows the pin.
        if (c.missingPin) session.waves.table[1] = NoteRow();
        // Copied after the row was replaced, so the comparison below expects the note row to stay
        // in the table.
        const Waves before = session.waves;
        const CommandResult run = c.append ? AppendTestVectors(*files_, session, false)
                                           : SimulateCommand(*files_, session, true, false, nullptr);
        EXPECT_FALSE(run.ran);
        EXPECT_EQ(run.message, MessageLines{c.message});
        EXPECT_EQ(session.waves.vectors, before.vectors);
        EXPECT_EQ(session.waves.table, before.table);
        EXPECT_FALSE(session.resultsShown);
        // For Append this shows that the waves are checked before anything is written to the JEDEC
        // file.
        EXPECT_EQ(test::ReadFile(dir_ / "work" / "d.jed"), jedec);
    }
}

}  // namespace
}  // namespace orvex::simulator
