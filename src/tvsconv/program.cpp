/*
 * Resolves one argument to a source and a design name, converts the source in memory, and only
 * then touches the output. Each failure ends the run with one line on the stream and exit code 1;
 * success prints nothing and returns 0.
 */
#include "tvsconv/program.h"

#include "platform/files/names.h"
#include "platform/files/text.h"
#include "tvsconv/convert.h"

namespace orvex::tvsconv {
namespace {

int Fail(std::ostream& out, std::string_view message) {
    out << "Error, " << message << '\n';
    return 1;
}

}  // namespace

std::string_view Message(Failure failure) {
    switch (failure) {
        case Failure::kNoInputFile:
            return "No input file specified";
        case Failure::kInvalidExtension:
            return "Invalid inputfile extention";
        case Failure::kInputMissing:
            return "Input file nonexistent";
        case Failure::kOutputNotCreated:
            return "cant not open output file";
        case Failure::kOutputNotWritten:
            // Leaves the switch for the shared return, which also gives any value outside the
            // enumeration a text.
            break;
    }
    return "cannot write output file";
}

std::variant<SourceNames, Failure> ResolveNames(platform::FileSystem& files, std::string_view argument) {
    // Cutting at the last separator first keeps a dot in a directory from passing as an extension:
    // "A.B\COUNT" has none and gets ".tvs".
    std::size_t nameStart = argument.find_last_of("\\/:");
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::string lower = platform::LowerAscii(argument.substr(nameStart));
    std::size_t dot = lower.rfind('.');
    std::string sourceName(argument);
    if (dot == std::string::npos) {
        sourceName += ".tvs";
    } else if (lower.substr(dot + 1) != "tvs") {
        return Failure::kInvalidExtension;
    }
    platform::FileResult<std::string> source = files.FromArgument(sourceName);
    if (!source) return Failure::kInputMissing;
    return SourceNames{*source, platform::ChangeExtension(*source, "DSN")};
}

int RunTvsconv(platform::FileSystem& files, std::span<const std::string> arguments, std::ostream& out) {
    // No argument and too many give the same message.
    if (arguments.size() != 1) return Fail(out, Message(Failure::kNoInputFile));
    const auto resolved = ResolveNames(files, arguments.front());
    if (const auto* failure = std::get_if<Failure>(&resolved)) return Fail(out, Message(*failure));
    const auto& names = std::get<SourceNames>(resolved);

    if (!files.FileExists(names.source)) return Fail(out, Message(Failure::kInputMissing));
    platform::FileResult<std::string> source = files.ReadBytes(names.source);
    if (!source) return Fail(out, Message(Failure::kInputMissing));

    // Works from the inside out: line feeds for the converter, then CR LF for the stored design.
    const std::string design =
        platform::TextWithCrLf(ConvertTavisSource(platform::TextWithLineFeeds(*source)));
    platform::FileStatus written = files.Replace(names.design, design);
    if (written) return 0;
    const platform::DosError code = written.error().code;
    // These two codes mean that writing had begun; every other code is reported as a file that
    // could not be made.
    const bool partWritten = code == platform::DosError::kDiskFull || code == platform::DosError::kWriteFault;
    return Fail(out, Message(partWritten ? Failure::kOutputNotWritten : Failure::kOutputNotCreated));
}

// Opens the file system and hands over to the overload above; if opening fails, the platform's own
// message is shown instead of a Failure text.
int RunTvsconv(std::span<const std::string> arguments, std::ostream& out) {
    platform::FileResult<platform::FileSystem> files = platform::FileSystem::Open();
    if (!files) return Fail(out, files.error().message);
    return RunTvsconv(*files, arguments, out);
}

}  // namespace orvex::tvsconv
