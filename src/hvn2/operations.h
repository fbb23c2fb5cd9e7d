// HVN2's device operations: each runs TAKTO with one command on one of the buffers and turns the
// result it leaves into the lines of the work area. The screen and the child program are the caller's,
// behind two small interfaces, so that the sequences run in a test with no screen and no TAKTO.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hvn2/jedec.h"
#include "hvn2/setup.h"
#include "hvn2/takto_call.h"

namespace orvex::hvn2 {

// Device operation codes: menu number x 10 + item.
enum class OperationCode : int {
    Program = 11,
    Verify = 12,
    Load = 13,
    Test = 14,
    EraseAll = 15,
    WriteAll = 16,
    Secure = 17,
};

enum class Button : std::uint8_t { Program, Verify, Load, Test };

// How a TAKTO run ended, as far as HVN2 can tell.
struct RunStatus {
    int execError = 0;    // the DOS error of the EXEC, 0 when TAKTO started
    bool normal = false;  // TAKTO started and ended by itself
};

// Runs TAKTO with the arguments on the buffer (its address is already among them) and waits.
class TaktoRunner {
  public:
    virtual ~TaktoRunner() = default;
    virtual RunStatus Run(const std::vector<std::string>& arguments, BufferKind buffer) = 0;
    // Where the buffer lies in the arena that TAKTO shares.
    virtual platform::FarAddress Address(BufferKind buffer) const = 0;
};

// The work area and buttons, and the wait between two vectors of step mode.
class OperationView {
  public:
    virtual ~OperationView() = default;
    virtual void HighlightButton(Button button, bool on) = 0;
    virtual void ClearWorkArea() = 0;
    // Writes at the work area's cursor; "\n" starts a new line.
    virtual void Print(std::string_view text) = 0;
    // Clears the work area and shows message "1" to "6", or the lines of a text.
    virtual void ShowMessage(std::string_view codeOrText) = 0;
    // After a vector of step mode: false when the user ends the test (Esc, right click).
    virtual bool NextStep() = 0;
    virtual std::int64_t Millis() = 0;
    // After a Load: the file box shows the new checksum.
    virtual void FusesChanged() = 0;
};

// The texts that messages "3" and "4" show.
std::string MismatchText(const ResultBytes& result);
std::string FailedVectorText(const ResultBytes& result);

class DeviceOperations {
  public:
    DeviceOperations(Hvn2Setup& setup, Hvn2Buffers& buffers, JedecState& state, TaktoRunner& runner,
                     OperationView& view)
        : setup_(setup), buffers_(buffers), state_(state), runner_(runner), view_(view) {}

    // The DEVICE run of the start-up: the programmer's serial text, blanked in the vector buffer.
    std::string FetchSerialText();
    void Run(OperationCode code);

  private:
    // One TAKTO run: the ten bytes at offset 25000 of the buffer are kept, zeroed for the result,
    // copied out after the run and put back.
    RunStatus Call(Command command, ResultBytes& result, int beginVector = 0, int endVector = 0);

    void ProgramOrVerify(bool program);
    void Load();
    void Test();
    // False when TAKTO did not start; its error is then shown.
    bool TestNormal(ResultBytes& verdict);
    bool TestStep(ResultBytes& verdict);
    void Plain(OperationCode code);
    void ShowTime(std::int64_t start);
    // The verdict of a fuse command; false when it was shown as a failure.
    bool ShowFuseVerdict(const RunStatus& status, const ResultBytes& result);
    void ShowExecError(const RunStatus& status);

    Hvn2Setup& setup_;
    Hvn2Buffers& buffers_;
    JedecState& state_;
    TaktoRunner& runner_;
    OperationView& view_;
};

}  // namespace orvex::hvn2
