// The step between the declarations and the fitting: the design's sections translated into the
// reducer's input file, the reducer run as a child program, and what it left read back.
#pragma once

#include <string>

#include "compiler/files.h"
#include "compiler/parse/declarations.h"
#include "platform/core/session.h"

namespace orvex::compiler {

struct TranslateSettings {
    std::string designName;       // "COUNTER.DSN"
    std::string reductionOption;  // handed to the reducer as it stands
    int utilization = 100;        // percent of each group's product-term budget
    bool keepIntermediateFiles = false;
};

// The two texts of a translation: the reducer's input file up to its equations, and the
// equations with the test vectors.
struct Translated {
    std::string eqnHead;  // groupings, input and output declarations
    std::string equ;      // "Equations", the equations, the vector part
    std::string EqnFile() const { return eqnHead + equ; }
};

// Translates the sections from the current word on. The lexer stands on the first section
// keyword, as the declarations leave it. Errors go to the context's diagnostics.
Translated TranslateSections(ParseContext& context, int utilization);

// How the reducer ran.
struct ReducerRun {
    bool found = true;    // the program is installed
    bool started = true;  // it could be started
    int exitCode = 0;
};

class Reducer {
  public:
    virtual ~Reducer() = default;
    // Runs the reducer on the named input file with the reduction option.
    virtual ReducerRun Run(const std::string& eqnPath, const std::string& option) = 0;
};

// The installed reducer program, run as a child of this one; with a session it shares the screen
// and keys, where it shows its progress and takes Esc.
class ChildReducer : public Reducer {
  public:
    explicit ChildReducer(platform::Session* session = nullptr) : session_(session) {}
    ReducerRun Run(const std::string& eqnPath, const std::string& option) override;

  private:
    platform::Session* session_;
};

struct TranslateOutcome {
    bool ok = false;
    int level = 6;  // the reduction level reached (0..4), 6 when the reducer told none
};

// Translates, writes the EqnFile (and, kept, the EquFile), runs the reducer and reads its
// messages and level. True when the reduced equations are ready for the fitters.
TranslateOutcome TranslateDesign(ParseContext& context, FileAccess& files, Reducer& reducer,
                                 const TranslateSettings& settings);

}  // namespace orvex::compiler
