#include "tvsconv/program.h"

#include <algorithm>

#include "tvsconv/convert.h"
#include "tvsconv/files.h"

namespace orvex::tvsconv {
namespace fs = std::filesystem;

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
            break;
    }
    return "cannot write output file";
}

std::variant<SourceNames, Failure> ResolveNames(std::string_view argument) {
    std::string path(argument);
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    SourceNames names{.directory = path.substr(0, nameStart), .source = path.substr(nameStart), .design = {}};

    std::string lower = names.source;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const std::size_t dot = lower.rfind('.');
    if (dot == std::string::npos) {
        names.source += ".tvs";
        names.design = lower + ".dsn";
    } else if (lower.substr(dot + 1) == "tvs") {
        names.design = lower.substr(0, dot) + ".dsn";
    } else {
        return Failure::kInvalidExtension;
    }
    return names;
}

namespace {

int Fail(std::ostream& out, Failure failure) {
    out << "Error, " << Message(failure) << '\n';
    return 1;
}

}  // namespace

int RunTvsconv(std::span<const std::string> arguments, std::ostream& out) {
    if (arguments.size() != 1) return Fail(out, Failure::kNoInputFile);
    const auto resolved = ResolveNames(arguments.front());
    if (const auto* failure = std::get_if<Failure>(&resolved)) return Fail(out, *failure);
    const auto& names = std::get<SourceNames>(resolved);

    const std::optional<fs::path> source = FindFile(names.directory, names.source);
    if (!source) return Fail(out, Failure::kInputMissing);
    const std::optional<std::string> text = ReadTextFile(*source);
    if (!text) return Fail(out, Failure::kInputMissing);

    const std::string design = EncodeText(ConvertTavisSource(*text));
    // A design source that exists under another case is the one to replace, not a second one.
    const fs::path target = FindFile(names.directory, names.design).value_or(names.directory / names.design);
    switch (ReplaceFile(target, design)) {
        case ReplaceResult::kReplaced:
            return 0;
        case ReplaceResult::kNotCreated:
            return Fail(out, Failure::kOutputNotCreated);
        case ReplaceResult::kNotWritten:
            break;
    }
    return Fail(out, Failure::kOutputNotWritten);
}

}  // namespace orvex::tvsconv
