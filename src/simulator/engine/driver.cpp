/*
 * Steps test vectors through a simulated chip and folds the results back into the waves.
 * RunSimulation fills the vector buffer from the waves unless the JEDEC file's own vectors are
 * asked for, then records each completed step in the order of the device's default rows.
 * ApplyRunToWaves later turns those records into the user's row order, so it needs the same
 * default rows that the run used.
 */
#include "simulator/engine/driver.h"

#include <algorithm>
#include <memory>

#include "pld/logic/chip.h"
#include "simulator/engine/device_rows.h"

namespace orvex::simulator {
namespace {

// Passes the chip's settle callbacks on to the screen's watch. A null watch is allowed: it never
// abandons and reports nothing.
class WatchAdapter final : public pld::logic::SettleWatch {
  public:
    explicit WatchAdapter(RunWatch* watch) : watch_(watch) {}
    bool Abandon() override { return watch_ && watch_->EscPressed(); }
    void Waiting() override {
        if (watch_) watch_->Waiting();
    }
    void Settled() override {
        if (watch_) watch_->Settled();
    }

  private:
    RunWatch* watch_;
};

// The record of one vector in the device's default rows.
VectorRecord Record(const pld::logic::Chip& chip, const std::vector<RowSource>& rows, std::string_view vector,
                    bool terv, const std::array<int, 25>& cellPins) {
    VectorRecord record;
    const auto rowOf = [&](RowSignal signal, int number) -> int {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].signal == signal && rows[r].number == number) return static_cast<int>(r);
        }
        return -1;
    };
    for (std::size_t r = 0; r < rows.size() && r < record.states.size(); ++r) {
        const RowSource& source = rows[r];
        const int pin = source.number;
        switch (source.signal) {
            case RowSignal::Pin:
                record.states[r] = static_cast<std::size_t>(pin) <= vector.size()
                                       ? vector[static_cast<std::size_t>(pin - 1)]
                                       : ' ';
                record.marks[r] = chip.Mark(pin);
                break;
            case RowSignal::InputCell: {
                record.states[r] = terv ? chip.Node(pin) : chip.ArrayInput(pin);
                if (terv) break;
                // The node of the pin goes to the row of the first cell that names the pin.
                const auto cell = std::find(cellPins.begin() + 1, cellPins.end(), pin);
                if (cell == cellPins.end()) break;
                const int row = rowOf(RowSignal::Cell, static_cast<int>(cell - cellPins.begin()));
                if (row >= 0) record.states[static_cast<std::size_t>(row)] = chip.Node(pin);
                break;
            }
            case RowSignal::Cell:
                break;
        }
    }
    return record;
}

}  // namespace

RunResult RunSimulation(const RunRequest& request, SimBuffers& buffers, const Waves& waves, RunWatch* watch) {
    RunResult run;
    if (!request.fromJedec) {
        run.conversion = CfgToVectorBuffer(waves, request.deviceName, buffers.vectors);
        if (run.conversion != Conversion::Done) {
            run.outcome = RunOutcome::Conversion;
            return run;
        }
    }
    std::unique_ptr<pld::logic::Chip> chip = pld::logic::MakeChip(request.deviceName, buffers.fuses);
    if (!chip) {
        run.outcome = RunOutcome::NoDevice;
        return run;
    }
    const SimulatedPart part = SimulatedPartOf(request.deviceName);
    const std::vector<RowSource> rows = DefaultRows(request.deviceName);
    const std::size_t width = buffers.vectors.Width();
    // The copy is taken after the conversion. Results are stored in it, while the loop goes on
    // reading its input from `buffers`.
    run.vectors = buffers.vectors;
    WatchAdapter adapter(watch);
    const pld::logic::StepMode mode =
        request.compare ? pld::logic::StepMode::Compare : pld::logic::StepMode::Capture;
    // A blank first character ends the vectors, and a width of 0 must not enter, as the offset
    // would never advance. With 24 pins, offset 48 is vector 48 / 24 + 1 = 3.
    for (std::size_t offset = 0; width > 0 && buffers.vectors.At(offset) != ' '; offset += width) {
        if (watch && watch->EscPressed()) {
            run.aborted = true;
            break;
        }
        std::string vector(buffers.vectors.Vector(offset / width + 1));
        const pld::logic::StepResult step = chip->Step(vector, mode, &adapter);
        // An abandoned vector leaves no record, so it counts as not reached. An unstable one is
        // recorded before the loop ends, which makes the record count its number.
        if (step.abandoned) {
            run.aborted = true;
            break;
        }
        for (std::size_t k = 0; k < vector.size(); ++k)
            (void)run.vectors.Store(offset + k, vector[k]);
        run.records.push_back(Record(*chip, rows, vector, part.terv, request.cellPins));
        if (step.failed) ++run.failCount;
        if (watch) watch->VectorDone(static_cast<int>(run.records.size()), run.records.back(), step.failed);
        if (step.unstable) {
            run.unstable = true;
            run.unstableItems = step.unstableItems;
            break;
        }
    }
    return run;
}

void ApplyRunToWaves(const RunResult& run, const WaveTable& defaultRows, bool fromJedec, Waves& waves) {
    const WaveTable userRows = waves.table;
    std::vector<VectorRecord> later;
    const std::size_t simulated = run.records.size();
    // The trailing vector is left out. With 10 vectors and 4 simulated, indices 4 to 8 are kept
    // and 9 is dropped. Writing `v + 1 <` also holds for an empty list, where `size() - 1` would
    // wrap.
    for (std::size_t v = simulated; !fromJedec && v + 1 < waves.vectors.size(); ++v) {
        VectorRecord record = waves.vectors[v];
        record.marks.fill(0);
        later.push_back(record);
    }
    waves.vectors = run.records;
    // The remap must come before the later vectors are added: the records are in default row
    // order, but those vectors are already in the user's.
    RemapWavesByPin(waves, userRows, defaultRows);
    for (const VectorRecord& record : later) {
        // One place stays free for the trailing vector added below.
        if (waves.VectorCount() >= waves.vectorLimit - 1) break;
        waves.vectors.push_back(record);
    }
    EnsureTrailingVector(waves);
    waves.modified = true;
}

}  // namespace orvex::simulator
