// The converter's command line: one source name in, the design source beside it out.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/files/file_system.h"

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

// The full DOS names of the source and of the design source written beside it.
struct SourceNames {
    std::string source;
    std::string design;
};

// The argument is a DOS name or a host path, in any case, with or without the extension .tvs; an
// extension is what follows the last dot of the last part of the name.
std::variant<SourceNames, Failure> ResolveNames(platform::FileSystem& files, std::string_view argument);

// The whole program: converts the one source that `arguments` name and returns the exit code.
// Failures are reported on `out`; the design source is replaced only by the whole of the new one.
int RunTvsconv(platform::FileSystem& files, std::span<const std::string> arguments, std::ostream& out);
int RunTvsconv(std::span<const std::string> arguments, std::ostream& out);

}  // namespace orvex::tvsconv
