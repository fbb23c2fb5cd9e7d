// HVN2's device operations over TAKTO.
#include "hvn2/operations.h"

#include <algorithm>

namespace orvex::hvn2 {

namespace {

using takto::FuseResult;

// Carries out the device operations, each as one or more TAKTO runs, and reports through the view.
// Call is the shared path: it lends TAKTO a buffer, takes the result bytes from an area inside
// that buffer and puts the covered data back. The callers then decode the result as a fuse or a
// vector verdict, according to the command. A run that did not end normally yields a result of
// zeros, and its exec error is found in the returned status.
constexpr std::string_view kContinuityMessage = "6";

bool Done(const ResultBytes& result) {
    return takto::DecodeFuseResult(result).code == FuseResult::Done;
}
bool Passed(const ResultBytes& result) {
    return takto::DecodeVectorResult(result).passed;
}
constexpr std::size_t kStepField = 40;

// Returns a reference, because Call has to change the buffer itself and not a copy.
std::vector<std::uint8_t>& BufferFor(Hvn2Buffers& buffers, BufferKind kind) {
    return kind == BufferKind::Fuses ? buffers.fuses : buffers.vectors;
}

}  // namespace

// Bytes 1 to 5 are numbers here, each written in decimal: 0, 1, 2, 0, 7 gives "Failed on 01207".
// Byte 0 is not part of the text.
std::string MismatchText(const ResultBytes& result) {
    std::string text = "Failed on ";
    for (std::size_t k = 1; k <= 5; ++k)
        text += std::to_string(result[k]);
    return text;
}

// Unlike in MismatchText, the bytes are characters already, and one below a blank is shown as 0:
// the bytes 0, 0, 0, '1', '2' give "00012".
std::string FailedVectorText(const ResultBytes& result) {
    std::string text = "Failed on vector number ";
    for (std::size_t k = 1; k <= 5; ++k)
        text += result[k] < ' ' ? '0' : static_cast<char>(result[k]);
    return text;
}

// The result area overlaps buffer data, so its bytes are kept aside, zeroed for the run and put
// back afterwards, also when the run failed. Zeroing keeps old fuses or vectors from being taken
// for a result. The caller's data in that area is therefore the same before and after any call.
RunStatus DeviceOperations::Call(Command command, ResultBytes& result, int beginVector, int endVector) {
    const BufferKind kind = BufferOf(command);
    auto& buffer = BufferFor(buffers_, kind);
    const auto area = buffer.begin() + static_cast<std::ptrdiff_t>(kResultOffset);
    ResultBytes kept;
    std::copy_n(area, kResultSize, kept.begin());
    std::fill_n(area, kResultSize, 0);

    const RunStatus status =
        runner_.Run(TaktoArguments(command, runner_.Address(kind), setup_, beginVector, endVector), kind);

    // Cleared first so that a run that did not end normally cannot leave the caller an earlier
    // verdict.
    result.fill(0);
    if (status.normal) std::copy_n(area, kResultSize, result.begin());
    std::copy(kept.begin(), kept.end(), area);
    return status;
}

// Takes the serial text from the start of the vector buffer after a Device run, then blanks the
// field so that it is not mistaken for test vectors. Vectors standing there are lost, so this
// belongs before a file is read.
std::string DeviceOperations::FetchSerialText() {
    ResultBytes ignored;
    (void)Call(Command::Device, ignored);
    std::string serial(buffers_.vectors.begin(), buffers_.vectors.begin() + kSerialTextSize);
    std::fill_n(buffers_.vectors.begin(), kSerialFieldSize, ' ');
    return serial;
}

void DeviceOperations::Run(OperationCode code) {
    switch (code) {
        case OperationCode::Program:
            ProgramOrVerify(true);
            break;
        case OperationCode::Verify:
            ProgramOrVerify(false);
            break;
        case OperationCode::Load:
            Load();
            break;
        case OperationCode::Test:
            Test();
            break;
        case OperationCode::EraseAll:
        case OperationCode::WriteAll:
        case OperationCode::Secure:
            Plain(code);
            break;
    }
}

// The text is longer than a message code, so ShowMessage prints it as a line of its own; exec
// error 2 ends in "#2".
void DeviceOperations::ShowExecError(const RunStatus& status) {
    view_.ShowMessage("Dos exec error #" + std::string(1, static_cast<char>('0' + status.execError)));
}

void DeviceOperations::ShowTime(std::int64_t start) {
    // Whole seconds, rounded down: 12900 ms is shown as 12.
    const std::int64_t seconds = (view_.Millis() - start) / 1000;
    view_.Print("\nTime taken = " + std::to_string(seconds) + " seconds");
}

// The exec error is tested first, as without a run there is no result to judge. True means done
// with nothing shown, which leaves the success text to the caller; on false the message is already
// out.
bool DeviceOperations::ShowFuseVerdict(const RunStatus& status, const ResultBytes& result) {
    if (status.execError != 0) {
        ShowExecError(status);
        return false;
    }
    switch (takto::DecodeFuseResult(result).code) {
        case FuseResult::Done:
            return true;
        case FuseResult::Mismatch:
            view_.ShowMessage(MismatchText(result));
            return false;
        case FuseResult::NotRun:
        case FuseResult::Continuity:
            view_.ShowMessage(kContinuityMessage);
            return false;
    }
    return false;
}

// The verdict shown at the end is that of the write or verify run, whose status and result are
// kept until the button is released.
void DeviceOperations::ProgramOrVerify(bool program) {
    const Button button = program ? Button::Program : Button::Verify;
    const std::int64_t start = view_.Millis();
    view_.HighlightButton(button, true);
    view_.ClearWorkArea();
    view_.Print(program ? "Programming..." : "Verifying...");
    ResultBytes result;
    const RunStatus status = Call(program ? Command::Write : Command::Verify, result);
    if (Done(result)) {
        view_.Print("\nPassed");
        ShowTime(start);
    }
    if (program && setup_.autoSecure == OnOff::On) {
        view_.Print("\nSecure...");
        // A separate result, so that the security run does not overwrite the one of the write.
        ResultBytes secured;
        (void)Call(Command::Security, secured);
    }
    view_.HighlightButton(button, false);
    (void)ShowFuseVerdict(status, result);
}

void DeviceOperations::Load() {
    const std::int64_t start = view_.Millis();
    view_.HighlightButton(Button::Load, true);
    view_.ClearWorkArea();
    view_.Print("Loading...");
    ResultBytes result;
    const RunStatus status = Call(Command::Load, result);
    if (Done(result)) ShowTime(start);
    view_.HighlightButton(Button::Load, false);
    // Leaves before the checksum and the fuse display are touched, as nothing was loaded.
    if (status.execError != 0) {
        ShowExecError(status);
        return;
    }
    // Computed before FusesChanged, so that whatever the view redraws there finds the new sum. The
    // checksum of the last file read stays as it is.
    state_.computedChecksum = FuseChecksumText(buffers_, setup_.fuseCount);
    view_.FusesChanged();
    if (!Done(result)) view_.ShowMessage(kContinuityMessage);
}

// Checks that there is something to test, then leaves the runs to the chosen mode and judges the
// verdict in one place. When a mode returns false it has shown its error already, so no verdict
// follows.
void DeviceOperations::Test() {
    view_.HighlightButton(Button::Test, true);
    // A file without vectors leaves the range 1 to 0, which the first test catches. Only the first
    // vector of the range is looked up.
    if (setup_.endVector < setup_.beginVector || !buffers_.HasVector(setup_.beginVector, setup_.pins)) {
        view_.HighlightButton(Button::Test, false);
        view_.ShowMessage("Test Vectors ... Not found");
        return;
    }
    ResultBytes verdict{};
    const bool ran = setup_.testMode == TestMode::Normal ? TestNormal(verdict) : TestStep(verdict);
    view_.HighlightButton(Button::Test, false);
    if (!ran) return;
    if (Passed(verdict))
        view_.Print("\nPassed");
    else
        view_.ShowMessage(FailedVectorText(verdict));
}

// A single run covers the whole range, so the verdict is one for all its vectors.
bool DeviceOperations::TestNormal(ResultBytes& verdict) {
    view_.ClearWorkArea();
    view_.Print("Testing...");
    const RunStatus status = Call(Command::Vector, verdict, setup_.beginVector, setup_.endVector);
    if (status.execError == 0) return true;
    ShowExecError(status);
    return false;
}

// Step mode: power up, one run a vector with a wait after each, power down. The first failing vector
// ends the test; the verdict is that of the last vector run.
bool DeviceOperations::TestStep(ResultBytes& verdict) {
    view_.ClearWorkArea();
    view_.Print("Testing...");
    ResultBytes none;
    // The range 0, 0 asks for power up and no vector; the run after the loop asks for power down
    // with a begin one past the end.
    const RunStatus up = Call(Command::Vector, none, 0, 0);
    if (up.execError != 0) {
        ShowExecError(up);
        return false;
    }
    // The shown part is never wider than a vector, and it must fit the 40 characters of the field.
    const std::size_t width = static_cast<std::size_t>(std::min(setup_.StepWidth(), setup_.pins));
    for (int n = setup_.beginVector; n <= setup_.endVector; ++n) {
        // With 24 pins, vector 3 starts at 48. The loop below also stops at the end of the vector
        // characters.
        const std::size_t at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(setup_.pins);
        std::string field(kStepField, ' ');
        for (std::size_t k = 0; k < width && at + k < kVectorChars; ++k)
            field[k] = static_cast<char>(buffers_.vectors[at + k]);
        view_.Print("\nV" + std::to_string(n) + " " + field);
        (void)Call(Command::Vector, verdict, n, setup_.endVector);
        // The wait comes before the verdict is looked at, so a failing vector stays on view too.
        // Both ways out of the loop lead to the power-down run.
        const bool goOn = view_.NextStep();
        if (!goOn || !Passed(verdict)) break;
    }
    (void)Call(Command::Vector, none, setup_.endVector + 1, setup_.endVector);
    return true;
}

// The three operations differ only in command and caption, so a table drives them. Success clears
// the work area again; a failure leaves its message standing.
void DeviceOperations::Plain(OperationCode code) {
    struct Row {
        OperationCode code;
        Command command;
        std::string_view text;
    };
    static constexpr std::array<Row, 3> kRows{{{OperationCode::EraseAll, Command::EraseAll, "Erase All..."},
                                               {OperationCode::WriteAll, Command::WriteAll, "Write All..."},
                                               {OperationCode::Secure, Command::Security, "Secure..."}}};
    // The search result is used unchecked, so each code that Run sends here needs a row in the
    // table.
    const Row& row =
        *std::find_if(kRows.begin(), kRows.end(), [code](const Row& r) { return r.code == code; });
    view_.ClearWorkArea();
    view_.Print(row.text);
    ResultBytes result;
    const RunStatus status = Call(row.command, result);
    if (ShowFuseVerdict(status, result)) view_.ClearWorkArea();
}

}  // namespace orvex::hvn2
