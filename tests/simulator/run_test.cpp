// Runs on compiled designs: their own vectors pass, a wrong expectation fails with its mark, and the
// user's waves come back with the simulated states.
#include <gtest/gtest.h>

#include <map>

#include "compiler/fit/fit.h"
#include "compiler/fit/jedec_file.h"
#include "pld/device.h"
#include "pld/logic/chip.h"
#include "simulator/engine/driver.h"
#include "simulator/engine/sim_jedec.h"

namespace orvex::simulator {
namespace {

using compiler::fit::FitDesign;

// Pins are numbered from 1: the numbers index the fitter's slots directly, while in a vector's
// text pin p stands at offset p - 1.
struct Design {
    const char* device;
    int a, b, y;  // two inputs and the decoder output
    int q;        // a toggling register clocked by pin 1, 0 for none
};

// Later tests pick entries by index, [3] for the TERV26MX12 and [7] for the VX5416, so a new
// device belongs at the end.
const Design kDesigns[] = {
    {"TERV14MX6", 2, 3, 19, 18},  {"TERV26MX6", 2, 3, 22, 21},   {"TERV24NK12", 2, 3, 23, 22},
    {"TERV26MX12", 2, 3, 23, 22}, {"TERV26MX12L", 2, 3, 23, 22}, {"TERV26W12BL+", 2, 3, 23, 22},
    {"VX5312", 13, 3, 2, 4},      {"VX5416", 2, 3, 15, 16},      {"VX5420", 2, 3, 5, 6},
};

// The decoder's truth table and the counter's counts as hand-written vectors; the register toggles on
// each pulse of pin 1.
std::string Vectors(const Design& d) {
    std::string text = d.q ? "TEST_VECTORS\r\n( CLK A B Y Q )\r\n" : "TEST_VECTORS\r\n( A B Y )\r\n";
    const char* rows[] = {"0 0 L", "1 0 H", "0 1 H", "1 1 L"};
    // The register toggles from its power-up state and is read after the pulse, so the first count
    // is H and the levels alternate from there.
    const char* counts[] = {"H", "L", "H", "L"};
    for (int k = 0; k < 4; ++k) {
        // With a register, k = 2 gives "C 0 1 H H": clock pulse, A = 0, B = 1, Y high, third count
        // high. Without one the row holds just the A, B and Y columns, and the header above must
        // match.
        text +=
            d.q ? std::string("C ") + rows[k] + " " + counts[k] + " \r\n" : std::string(rows[k]) + " \r\n";
    }
    return text + "END";
}

// Builds the design without source text: the slots get their pin names and macrocell settings by
// hand, then the reduced equations and the vectors go through the fitter and the JEDEC writer. It
// returns a value, so it can use EXPECT but not ASSERT; a fit error is recorded and the function
// still runs on to its return.
std::string CompiledJedec(const Design& d) {
    FitDesign design;
    design.device = pld::FindDevice(d.device);
    // The two families want different settings and equation names for the same logic, so this flag
    // selects them for both Y and Q.
    const bool vx = design.Layout().family == pld::Family::Vx;
    design.slots[static_cast<std::size_t>(d.a)].pinName = "A";
    design.slots[static_cast<std::size_t>(d.b)].pinName = "B";
    if (d.device == std::string("VX5312")) {
        // One dedicated input besides the clock: an I/O pin serves as the other one.
        design.slots[static_cast<std::size_t>(d.b)].ioc = {"POS", "INCOM"};
    }
    auto& y = design.slots[static_cast<std::size_t>(d.y)];
    y.pinName = "Y";
    y.ioc = vx ? std::vector<std::string>{"POS", "OUT"} : std::vector<std::string>{"POS", "COM", "FEED_PIN"};
    if (vx) y.lcc = {"D", "POS", "REG", "SUMA"};
    // Y is A xor B, which is what the L, H, H, L column in Vectors expects. On a VX the
    // combinational signal is written Y.COM.
    std::string red = vx ? "Y.COM = A & !B # !A & B ; \r\n" : "Y = A & !B # !A & B ; \r\n";
    if (d.q) {
        // Pin 1 carries the clock, so its slot needs the name that the CLK column of the vectors
        // refers to. The name is set only when there is a register.
        design.slots[1].pinName = "CLK";
        auto& q = design.slots[static_cast<std::size_t>(d.q)];
        q.pinName = "Q";
        q.ioc =
            vx ? std::vector<std::string>{"POS", "OUT"} : std::vector<std::string>{"POS", "REG", "FEED_REG"};
        if (vx) q.lcc = {"D", "POS", "REG", "REG"};
        red += "Q.D = !Q ; \r\n";
    }
    compiler::fit::MapListing listing;
    const compiler::fit::FitResult fit = compiler::fit::FitReducedDesign(design, red + Vectors(d), listing);
    // The message is read only when an error is present, since the streamed text would otherwise
    // dereference an empty value.
    EXPECT_FALSE(fit.error) << (fit.error ? fit.error->message : "");
    pld::FuseMap fuses = fit.config.fuses;
    return compiler::fit::WriteCompilerJedec(design.Layout(), {"D.JED", "", "", "", false}, fuses,
                                             fit.vectors)
        .text;
}

// Reads the text into fresh buffers on each call, so two runs of the same JEDEC text share no
// state. The vectors come from the file, which is why the waves passed on are empty.
RunResult RunJedec(const std::string& jedec, const char* device, bool compare = true) {
    SimBuffers buffers;
    const SimJedecRead read = ReadSimJedec(jedec, device, buffers);
    EXPECT_EQ(read.outcome, JedecOutcome::Read);
    RunRequest request;
    request.deviceName = device;
    request.compare = compare;
    request.fromJedec = true;
    return RunSimulation(request, buffers, Waves{}, nullptr);
}

// The row of the device's default list that shows a pin.
std::size_t RowOfPin(const char* device, int pin) {
    const std::vector<RowSource> rows = DefaultRows(device);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].signal == RowSignal::Pin && rows[r].number == pin) return r;
    }
    // 99 means that no default row shows the pin.
    return 99;
}

TEST(CompiledRuns, OwnVectorsPassAndAFlippedExpectationFailsWithItsMark) {
    for (const Design& d : kDesigns) {
        SCOPED_TRACE(d.device);
        const std::string jedec = CompiledJedec(d);
        const RunResult good = RunJedec(jedec, d.device);
        ASSERT_EQ(good.outcome, RunOutcome::Ran);
        EXPECT_EQ(good.records.size(), 4U);
        EXPECT_EQ(good.failCount, 0);
        EXPECT_EQ(RunJedec(jedec, d.device).records, good.records)
            << "every run starts from the power-up state";

        // Vector 3 expects Y low instead of high.
        std::string wrong = jedec;
        // A vector starts with its label and a space, six characters, followed by one character
        // per pin. For Y on pin 23 the expectation is at v3 + 6 + 22.
        const std::size_t v3 = wrong.find("V0003");
        ASSERT_NE(v3, std::string::npos);
        const std::size_t at = v3 + 6 + static_cast<std::size_t>(d.y - 1);
        // Vector 3 drives A = 0 and B = 1, so Y must read H here. This proves the offset before
        // the character is overwritten.
        ASSERT_EQ(wrong[at], 'H');
        wrong[at] = 'L';
        const RunResult bad = RunJedec(wrong, d.device);
        // One wrong expectation gives one failure: the run goes on past it and vector 4 still
        // passes.
        EXPECT_EQ(bad.failCount, 1);
        const std::size_t row = RowOfPin(d.device, d.y);
        for (std::size_t v = 0; v < bad.records.size(); ++v) {
            for (std::size_t r = 0; r < kWaveRows; ++r) {
                // A zero mark means no mismatch. v counts from 0, so v == 2 is vector 3, and all
                // the other cells must stay unmarked.
                const char mark = bad.records[v].marks[r];
                EXPECT_EQ(mark != 0, v == 2 && r == row) << "vector " << v + 1 << " row " << r;
                if (v == 2 && r == row) {
                    // The mark holds the simulated level, not the L that the altered vector
                    // expected.
                    EXPECT_EQ(mark, 'H');
                }
            }
        }
    }
}

// Round trip: run with open outputs to capture the levels, write them into a new JEDEC text, read
// that back and run it with comparison on.
TEST(CompiledRuns, CaptureAppendSimulateGivesNoFailureAndTheSameFuses) {
    for (const Design& d : kDesigns) {
        const std::string jedec = CompiledJedec(d);
        for (const auto& [plcc, secured] :
             {std::pair{false, false}, std::pair{false, true}, std::pair{true, true}}) {
            // The PLCC variant is tried on the VX5420 alone; the other devices skip that pair.
            if (plcc && d.device != std::string("VX5420")) continue;
            SCOPED_TRACE(std::string(d.device) + (plcc ? " PLCC" : "") + (secured ? " secured" : ""));
            SimBuffers buffers;
            ASSERT_EQ(ReadSimJedec(jedec, d.device, buffers).outcome, JedecOutcome::Read);
            // Taken before the run, so that the fuses read back at the end are compared with those
            // of the compiled file.
            const pld::FuseMap before = buffers.fuses;
            // Capture with every expectation a don't-care.
            pld::VectorBuffer open = buffers.vectors;
            // Vectors count from 1 but the cells are addressed flat: at a width of 24, column 22
            // of vector 3 is cell 2 * 24 + 22 = 70.
            for (std::size_t n = 1; n <= open.Count(); ++n) {
                for (std::size_t k = 0; k < open.Width(); ++k) {
                    const char c = open.At((n - 1) * open.Width() + k);
                    // Only the output expectations are opened. The input levels and the clock
                    // pulse must stay, or the capture would run other stimuli.
                    if (c == 'H' || c == 'L') (void)open.Store((n - 1) * open.Width() + k, 'X');
                }
            }
            buffers.vectors = open;
            RunRequest request;
            request.deviceName = d.device;
            request.compare = false;
            request.fromJedec = true;
            const RunResult captured = RunSimulation(request, buffers, Waves{}, nullptr);
            ASSERT_EQ(captured.records.size(), 4U);
            pld::FuseMap fuses = buffers.fuses;
            const std::string appended =
                SimJedecText(d.device, {"D.JED", "D.CFG", plcc}, fuses, captured.vectors, secured);
            SimBuffers again;
            ASSERT_EQ(ReadSimJedec(appended, d.device, again).outcome, JedecOutcome::Read);
            EXPECT_EQ(again.secured, secured);
            // The checksum text in the appended file must agree with the fuses that were read back
            // from it, secured or not.
            EXPECT_EQ(again.checksumText, pld::HexWord(pld::FuseChecksum(again.fuses, again.fuses.Size())));
            EXPECT_EQ(again.vectors, captured.vectors);
            // The fuse-by-fuse comparison is made for the VX family only; for the other devices
            // the checksum, the vectors and the rerun are checked.
            if (pld::LayoutOf(*pld::FindDevice(d.device)).family == pld::Family::Vx) {
                EXPECT_EQ(again.fuses, before);
            }
            // Now the captured levels are the expectations, so a run without failures shows that
            // fuses and vectors survived the trip together.
            request.compare = true;
            const RunResult rerun = RunSimulation(request, again, Waves{}, nullptr);
            EXPECT_EQ(rerun.failCount, 0);
            EXPECT_EQ(rerun.records.size(), 4U);
            EXPECT_NE(appended.find("@D.CFG"), std::string::npos);
        }
    }
}

TEST(CompiledRuns, DrawnWavesRunAndComeBackByPin) {
    const Design d = kDesigns[3];  // TERV26MX12
    SimBuffers buffers;
    ASSERT_EQ(ReadSimJedec(CompiledJedec(d), d.device, buffers).outcome, JedecOutcome::Read);
    Waves waves;
    // The waves are prepared in a fixed order: clear, build the rows, change them, then reset the
    // edit state before the first SetCell.
    ClearWaves(waves);
    DesignNames names;
    names.pins[23] = "Y";
    BuildDefaultWaveList(d.device, names, waves.table, waves.waveLast);
    // A copy in the default order, taken before the swap. ApplyRunToWaves needs it to carry the
    // run's rows over to the places the user gave them.
    const WaveTable defaults = waves.table;
    // The user keeps Y on top and moves A and B down.
    std::swap(waves.table[0], waves.table[21]);  // P1 <-> P23 (Y)
    ResetEditState(waves);
    // The default rows of pins 2 and 3 still hold, because the swap touched rows 0 and 21 only.
    const std::size_t a = RowOfPin(d.device, 2), b = RowOfPin(d.device, 3);
    // The characters are A, B and Y. A xor B is high for 01, so the L drawn in vector 3 is the one
    // mismatch.
    const char* drawn[] = {"00L", "10H", "01L", "11L", "00L"};  // vector 3 expects the wrong level
    for (int v = 1; v <= 5; ++v) {
        // SetCell counts vectors from 1 and rows from 0.
        ASSERT_EQ(SetCell(waves, v, static_cast<int>(a), drawn[v - 1][0]), CellEdit::Done);
        ASSERT_EQ(SetCell(waves, v, static_cast<int>(b), drawn[v - 1][1]), CellEdit::Done);
        ASSERT_EQ(SetCell(waves, v, 0, drawn[v - 1][2]), CellEdit::Done);
    }
    // fromJedec is left at its default: the buffers supply the fuses and the waves supply the
    // vectors.
    RunRequest request;
    request.deviceName = d.device;
    const RunResult run = RunSimulation(request, buffers, waves, nullptr);
    ASSERT_EQ(run.outcome, RunOutcome::Ran);
    EXPECT_EQ(run.failCount, 1);
    ApplyRunToWaves(run, defaults, false, waves);
    // Five drawn vectors and the trailing one.
    EXPECT_EQ(waves.VectorCount(), 6);
    EXPECT_EQ(waves.vectors[2].marks[0], 'H') << "the mark is on the user's row of Y";
    // The failing cell keeps the drawn expectation; the simulated level is in the mark.
    EXPECT_EQ(waves.vectors[2].states[0], 'L');
    EXPECT_EQ(waves.vectors[0].states[21], 'X') << "a blank becomes X";
    EXPECT_EQ(waves.table[0].name, "Y");
    EXPECT_TRUE(waves.modified);
}

// A watch that presses Esc before the third vector.
class EscAtThird final : public RunWatch {
  public:
    // True once vector 2 has been reported, so the run stops with two records and vector 3 is not
    // simulated.
    bool EscPressed() override { return done_ == 2; }
    void VectorDone(int number, const VectorRecord&, bool) override { done_ = number; }

  private:
    int done_ = 0;
};

TEST(CompiledRuns, EscKeepsTheLaterVectorsUnmarked) {
    const Design d = kDesigns[3];
    SimBuffers buffers;
    ASSERT_EQ(ReadSimJedec(CompiledJedec(d), d.device, buffers).outcome, JedecOutcome::Read);
    Waves waves;
    ClearWaves(waves);
    BuildDefaultWaveList(d.device, {}, waves.table, waves.waveLast);
    const WaveTable defaults = waves.table;
    ResetEditState(waves);
    // Row 1 gets 1, 0, 1, 0, 1, so the vectors after the stop can be recognised by their levels.
    for (int v = 1; v <= 5; ++v)
        ASSERT_EQ(SetCell(waves, v, 1, v % 2 ? '1' : '0'), CellEdit::Done);
    RunRequest request;
    request.deviceName = d.device;
    EscAtThird watch;
    const RunResult run = RunSimulation(request, buffers, waves, &watch);
    EXPECT_TRUE(run.aborted);
    EXPECT_EQ(run.records.size(), 2U);
    ApplyRunToWaves(run, defaults, false, waves);
    ASSERT_EQ(waves.VectorCount(), 6);
    EXPECT_EQ(waves.vectors[3].states[1], '0') << "the drawn vectors stay behind the results";
    EXPECT_EQ(waves.vectors[4].states[1], '1');
    // Row 0 was never drawn. It turns to X in a simulated vector and stays blank in vector 4,
    // which tells the two apart.
    EXPECT_EQ(waves.vectors[0].states[0], 'X');
    EXPECT_EQ(waves.vectors[3].states[0], ' ');
}

// A VX I/O pin that no logic control cell names writes no node row; the pin a cell names writes its
// node into that cell's row. Row 26 is cell 1 of a VX5416, row 38 the input of pin 15.
TEST(CompiledRuns, NodesGoToTheRowsOfTheirCellsOnly) {
    const Design& d = kDesigns[7];  // VX5416, Y on pin 15
    SimBuffers buffers;
    ASSERT_EQ(ReadSimJedec(CompiledJedec(d), d.device, buffers).outcome, JedecOutcome::Read);
    // A second chip on the same fuses serves as the reference. It has to be stepped once per
    // vector in the same order, because Q depends on the earlier clock pulses.
    auto chip = pld::logic::MakeChip(d.device, buffers.fuses);
    ASSERT_NE(chip, nullptr);
    RunRequest request;
    request.deviceName = d.device;
    request.fromJedec = true;
    // Cell 1 names pin 16, the register Q. Pin 15 carries Y but is named by no cell.
    request.cellPins[1] = 16;
    const RunResult run = RunSimulation(request, buffers, Waves{}, nullptr);
    ASSERT_EQ(run.records.size(), 4U);
    for (std::size_t v = 0; v < run.records.size(); ++v) {
        SCOPED_TRACE(v + 1);
        std::string vector(buffers.vectors.Vector(v + 1));
        (void)chip->Step(vector, pld::logic::StepMode::Compare);
        const VectorRecord& record = run.records[v];
        EXPECT_EQ(record.states[26], chip->Node(16));
        // Rows 27 to 37 belong to cells 2 to 12, which name no pin and so stay blank.
        for (std::size_t r = 27; r <= 37; ++r)
            EXPECT_EQ(record.states[r], ' ') << "row " << r;
        EXPECT_EQ(record.states[38], chip->ArrayInput(15));
        EXPECT_EQ(record.states[38], "0110"[v]) << "pin 15 shows Y";
    }
}

TEST(Runs, EmptyBufferRunsNothing) {
    SimBuffers buffers;
    // The width is set but no vector is stored. An empty run still counts as Ran, with no records.
    buffers.vectors.SetWidth(24);
    RunRequest request;
    request.deviceName = "TERV26MX12";
    request.fromJedec = true;
    const RunResult run = RunSimulation(request, buffers, Waves{}, nullptr);
    EXPECT_EQ(run.outcome, RunOutcome::Ran);
    EXPECT_TRUE(run.records.empty());
}

}  // namespace
}  // namespace orvex::simulator
