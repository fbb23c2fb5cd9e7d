// The reader of a design's header, device options and declarations: title, device keyword, options,
// and the PIN, NODE, IOC, INC, LCC, GLOBAL and GBC statements that name and configure every signal.
#pragma once

#include "compiler/design/design.h"
#include "compiler/error.h"
#include "compiler/parse/lexer.h"

namespace orvex::compiler {

// One compile's front end: the design is read from the lexer into `design`; errors go to
// `diagnostics`, the busy spinner and window texts to `progress`.
struct ParseContext {
    Lexer& lexer;
    Design& design;
    Diagnostics& diagnostics;
    Progress& progress;
    bool parseOnly = false;

    // One tick of the busy spinner (compile mode only); false once the compile is aborted.
    bool Tick();
    void Error(int number, std::string_view token) { diagnostics.Record(lexer.TokenLine(), number, token); }
    bool Failed() const { return diagnostics.Failed(); }
};

// The header loop, the device keyword and, unless parse-only, the options. False when the header
// failed ("header failed").
[[nodiscard]] bool ParseHeader(ParseContext& context);

// The declarations up to the first section keyword. False when they failed or the source ended.
[[nodiscard]] bool ParseDeclarations(ParseContext& context);

}  // namespace orvex::compiler
