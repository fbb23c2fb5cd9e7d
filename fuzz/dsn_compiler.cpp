// The compiler's reader of design sources: the header and declarations, then the sections translated
// into the reducer's input, in both the read-only (header) and the compiling mode.
#include "compiler/parse/declarations.h"
#include "compiler/parse/lexer.h"
#include "compiler/translate/translator.h"
#include "fuzz_support.h"

namespace orvex::compiler {
namespace {

void ReadOnce(std::string_view text, bool parseOnly) {
    Lexer lexer{std::string(text)};
    Progress progress;
    Design design;
    Diagnostics diagnostics;
    ParseContext context{lexer, design, diagnostics, progress, parseOnly};
    if (!ParseHeader(context) || diagnostics.Aborted()) return;
    if (!ParseDeclarations(context) || diagnostics.Aborted() || parseOnly) return;
    (void)TranslateSections(context, 100);
}

}  // namespace
}  // namespace orvex::compiler

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = orvex::fuzz::AsText(data, size);
    orvex::compiler::ReadOnce(text, true);
    orvex::compiler::ReadOnce(text, false);
    return 0;
}
