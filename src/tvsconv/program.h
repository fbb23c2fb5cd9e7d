// The converter's command line: one source name in, the design source beside it out.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orvex::tvsconv {

enum class Failure {
    kNoInputFile,
    kInvalidExtension,
    kInputMissing,
    kOutputNotCreated,
    kOutputNotWritten,
};

// The text shown after "Error, " for a failure.
std::string_view Message(Failure failure);

// What a source name stands for: the directory as given, the source's file name as given (with
// ".tvs" added when it has no extension), and the design source's name in lower case.
struct SourceNames {
    std::filesystem::path directory;
    std::string source;
    std::string design;
};

// A DOS name or a host path; backslashes separate directories as slashes do.
std::variant<SourceNames, Failure> ResolveNames(std::string_view argument);

// The whole program: converts the one source that ARGUMENTS name and returns the exit code.
// Failures are reported on OUT; nothing is written to the design source unless the whole of it is.
int RunTvsconv(std::span<const std::string> arguments, std::ostream& out);

}  // namespace orvex::tvsconv
