// TVSCONV's reader and converter of TAVIS sources, and the road on: every source converts, and the
// compiler reads what it converts to.
#include "compiler/parse/declarations.h"
#include "compiler/parse/lexer.h"
#include "compiler/translate/translator.h"
#include "fuzz_support.h"
#include "platform/files/text.h"
#include "tvsconv/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::compiler;
    const std::string source = orvex::platform::TextWithLineFeeds(orvex::fuzz::AsText(data, size));
    Lexer lexer{orvex::platform::TextWithCrLf(orvex::tvsconv::ConvertTavisSource(source))};
    Progress progress;
    Design design;
    Diagnostics diagnostics;
    ParseContext context{lexer, design, diagnostics, progress, false};
    if (ParseHeader(context) && !diagnostics.Aborted() && ParseDeclarations(context) &&
        !diagnostics.Aborted())
        (void)TranslateSections(context, 100);
    return 0;
}
