// The compile error record and the failure state that every step of a compile shares.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvex::compiler {

// One compile error: its number (1..47, the texts live with the screens), the source line (0 when the
// error concerns no line of the design source) and the token it concerns, kept whole.
struct CompileError {
    int number = 0;
    int line = 0;
    std::string token;

    bool operator==(const CompileError&) const = default;
};

// What a compile step reports as it goes: the first recorded error, and whether the compile failed
// (also without an error number) or was aborted (an error, or Esc at the busy spinner).
class Diagnostics {
  public:
    // Records an error; the first one stays, since parsing stops at the next check anyway.
    void Record(int line, int number, std::string_view token);
    // Fails the compile without an error number (the screen shows only "Abort").
    void MarkFailed() { failed_ = true; }
    // Esc at the busy spinner: the compile stops like an error, without a record.
    void Abort() {
        failed_ = true;
        aborted_ = true;
    }

    // A text that belongs to the error: the reducer's messages for error 36.
    void SetDetail(std::string detail) { detail_ = std::move(detail); }
    const std::string& Detail() const { return detail_; }

    bool Failed() const { return failed_; }
    bool Aborted() const { return aborted_; }
    const std::optional<CompileError>& Error() const { return error_; }

  private:
    bool failed_ = false;
    bool aborted_ = false;
    std::optional<CompileError> error_;
    std::string detail_;
};

inline void Diagnostics::Record(int line, int number, std::string_view token) {
    if (!error_) error_ = CompileError{number, line, std::string(token)};
    failed_ = true;
    aborted_ = true;
}

// The busy spinner and the compile window, as the engine sees them.
class Progress {
  public:
    virtual ~Progress() = default;
    // One step of the busy spinner; false when the user asked to stop (Esc).
    virtual bool Step() { return true; }
    // A text at a column and row (from 1) of the compile window.
    virtual void Write(int /*column*/, int /*row*/, std::string_view /*text*/) {}
    // A line of its own in the compile window, after the texts before it.
    virtual void WriteLine(std::string_view /*text*/) {}
};

}  // namespace orvex::compiler
