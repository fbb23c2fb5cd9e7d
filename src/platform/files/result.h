// Outcomes of file operations: a value, or a DOS error code with a message that names what failed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace orvex::platform {

// The codes DOS gives for failed file operations, so that programs can show their own texts for them.
enum class DosError : std::uint16_t {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidDrive = 15,
    kCurrentDirectory = 16,  // a directory that is current on some drive cannot be removed
    kNotSameDevice = 17,
    kNoMoreFiles = 18,
    kWriteFault = 29,
    kReadFault = 30,
    kGeneralFailure = 31,
    kDiskFull = 39,
    kFileExists = 80,
};

struct FileError {
    DosError code = DosError::kGeneralFailure;
    std::string message;  // one line for a person: what was done to which name, and why it failed

    int Code() const { return static_cast<int>(code); }
};

// A value of type T, or the error that kept it from being made. The caller must look at it.
template <class T>
class [[nodiscard]] FileResult {
  public:
    FileResult(T value) : outcome_(std::move(value)) {}          // NOLINT(google-explicit-constructor)
    FileResult(FileError error) : outcome_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

    bool ok() const { return outcome_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(outcome_); }
    const T& value() const& { return std::get<0>(outcome_); }
    T&& value() && { return std::get<0>(std::move(outcome_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const FileError& error() const { return std::get<1>(outcome_); }

  private:
    std::variant<T, FileError> outcome_;
};

template <>
class [[nodiscard]] FileResult<void> {
  public:
    FileResult() = default;
    FileResult(FileError error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const FileError& error() const { return *error_; }

  private:
    std::optional<FileError> error_;
};

using FileStatus = FileResult<void>;

}  // namespace orvex::platform
