/*
 * Turns a parsed design into the reducer's input file, runs the reducer and judges the outcome
 * from its exit code and the files it left. TranslateDesign drives this: TranslateSections builds
 * the text in memory, the files are written, and a Reducer runs on the EQN file. Errors gather in
 * the context's diagnostics, which are tested after each stage before the next one starts. The
 * ERR, RED and TMP files are read or looked for after the run, so their order after Reducer::Run
 * matters.
 */
#include "compiler/translate/translator.h"

#include <charconv>

#include "compiler/translate/translation.h"
#include "platform/core/process.h"

namespace orvex::compiler {
namespace {

// The default output enables of VX cells: an output-only cell clocked by sum D would get its
// enable ORed into the clock.
bool CheckDefaultEnables(ParseContext& context) {
    // Slots are numbered from 1 up to and including kSlotCount; entry 0 is not examined.
    for (int i = 1; i <= kSlotCount; ++i) {
        const Slot& slot = context.design.slots[static_cast<std::size_t>(i)];
        if (!slot.pinName.empty() && slot.outputFlag && slot.LccWord(1) == "SUMD") {
            context.diagnostics.Record(0, 17, slot.pinName + ".OE");
            return false;
        }
    }
    return true;
}

// The reducer's messages, one text with ". " for every line end; error 36 when there are any.
void ReadReducerErrors(ParseContext& context, FileAccess& files, const std::string& errName) {
    // No file means no messages and leaves the diagnostics untouched. A file that exists, even an
    // empty one, counts as an error.
    auto text = files.Read(errName);
    if (!text) return;
    std::string message;
    for (char c : *text) {
        // Dropping the line feed keeps a CR LF pair from counting twice: "bad\r\nworse\r\n"
        // becomes "bad. worse. ".
        if (c == '\r') {
            message += ". ";
        } else if (c != '\n') {
            message += c;
        }
    }
    context.diagnostics.Record(0, 36, "");
    context.diagnostics.SetDetail(message);
}

}  // namespace

Translated TranslateSections(ParseContext& context, int utilization) {
    EqnWriter eqn(context.design, utilization);
    Translation t(context, eqn);
    t.Write("Equations");
    t.EndLine();
    if (context.design.IsVx()) {
        if (!CheckDefaultEnables(context)) return {};
        t.Write(eqn.OutputEnableDefaults());
    }
    Lexer& lexer = context.lexer;
    // The inner loops follow a fixed order, but the outer loop accepts sections in any order:
    // DEFINE after EQUATIONS is picked up on the next pass. The first TEST_VECTORS ends the loop,
    // which places the vectors behind the equations.
    while (lexer.Word() != "TEST_VECTORS" && !lexer.Done() && !t.Failed()) {
        const std::string before = lexer.Word();
        const int line = lexer.TokenLine();
        while (lexer.Word() == "DEFINE" && !t.Failed())
            TranslateDefine(t);
        while (lexer.Word() == "STATE_DIAGRAM" && !t.Failed())
            TranslateStateDiagram(t);
        while (lexer.Word() == "TRUTH_TABLE" && !t.Failed())
            TranslateTruthTable(t);
        while (lexer.Word() == "EQUATIONS" && !t.Failed())
            TranslateEquations(t);
        if (context.diagnostics.Aborted()) break;
        // A word that starts no section would stand here for ever.
        if (!t.Failed() && lexer.Word() == before && lexer.TokenLine() == line && !lexer.Done()) {
            t.Error(47, lexer.Word());
        }
    }
    if (lexer.Word() == "TEST_VECTORS" && !t.Failed()) TranslateTestVectors(t);
    Translated result;
    // The declarations are collected last, since translating the sections is what declares outputs
    // to the writer. After an error the texts may be partial, so the caller must check the
    // diagnostics first.
    result.eqnHead = eqn.Groupings() + eqn.InputDeclarations() + eqn.OutputDeclarations();
    result.equ = std::move(t.equ);
    return result;
}

ReducerRun ChildReducer::Run(const std::string& eqnPath, const std::string& option) {
    ReducerRun run;
    const auto program = platform::InstalledProgram("QVREDUCE.EXE");
    // With an error code, exists does not throw; a path that cannot be examined counts as not
    // found.
    std::error_code error;
    if (!std::filesystem::exists(program, error)) {
        run.found = false;
        return run;
    }
    std::vector<std::string> arguments{eqnPath};
    // An empty option is left out, so the program does not receive an empty argument.
    if (!option.empty()) arguments.push_back(option);
    platform::ChildResult result = platform::RunProgram(session_, program, arguments);
    run.started = result.started;
    run.exitCode = result.exitCode;
    return run;
}

TranslateOutcome TranslateDesign(ParseContext& context, FileAccess& files, Reducer& reducer,
                                 const TranslateSettings& settings) {
    TranslateOutcome outcome;
    Diagnostics& diagnostics = context.diagnostics;
    const std::string eqnName = ChangeExtension("EQN", settings.designName);
    const std::string equName = ChangeExtension("EQU", settings.designName);
    Translated translated = TranslateSections(context, settings.utilization);
    if (diagnostics.Failed()) {
        if (!diagnostics.Aborted()) context.progress.Write(11, 1, "Abort");
        // Both names are removed so that files from an earlier run cannot pass for the result of
        // this one.
        files.Remove(eqnName);
        files.Remove(equName);
        return outcome;
    }
    bool written = files.Write(eqnName, translated.EqnFile());
    if (written && settings.keepIntermediateFiles) written = files.Write(equName, translated.equ);
    if (!written) {
        files.Remove(eqnName);
        files.Remove(equName);
        diagnostics.Record(0, 44, "");
        return outcome;
    }
    // An EQU file may remain from a run that kept its intermediate files.
    if (!settings.keepIntermediateFiles) files.Remove(equName);
    context.progress.Write(11, 1, "OK");
    context.progress.Write(1, 2, "Optimizing...");

    const std::string errName = ChangeExtension("ERR", settings.designName);
    ReducerRun run = reducer.Run(files.PathOf(eqnName), settings.reductionOption);
    if (!run.found) {
        diagnostics.Record(0, 35, "");
    } else if (!run.started) {
        diagnostics.Record(0, 40, "");
    } else if (run.exitCode != 0) {
        // A nonzero exit code aborts even when the reducer left no messages to read.
        diagnostics.Abort();
        ReadReducerErrors(context, files, errName);
        context.progress.Write(14, 2, "    ");
    }
    if (!diagnostics.Failed()) {
        // The EQN file is removed after a run with exit code 0; when the reducer is missing, does
        // not start or fails, it stays.
        if (!settings.keepIntermediateFiles) files.Remove(eqnName);
        // Exit code 0 is not enough: messages in the ERR file still fail the run, and so does a
        // missing RED file, which is marked without an error number.
        ReadReducerErrors(context, files, errName);
        if (!diagnostics.Failed() && !files.Exists(ChangeExtension("RED", settings.designName)))
            diagnostics.MarkFailed();
    }
    if (diagnostics.Failed()) {
        // A reducer that ended with an error code has left its own mark on the screen.
        if (!run.found || !run.started || run.exitCode == 0) context.progress.Write(14, 2, "Abort");
        return outcome;
    }
    const std::string levelName = ChangeExtension("TMP", settings.designName);
    if (auto text = files.Read(levelName)) {
        // from_chars does not skip white space, so the start is found first. " 3\r\n" gives level
        // 3, while blank or unreadable text leaves 6.
        auto start = text->find_first_not_of(" \t\r\n");
        int level = 6;
        if (start != std::string::npos) {
            auto [end, error] = std::from_chars(text->data() + start, text->data() + text->size(), level);
            if (error != std::errc{}) level = 6;
        }
        outcome.level = level;
        files.Remove(levelName);
    }
    if (outcome.level == 6) {
        context.progress.Write(14, 2, "OK");
    } else {
        std::string reached = "L";
        // Levels count from 0 but are shown from 1, so level 3 appears as "L4 OK".
        reached += std::to_string(outcome.level + 1);
        context.progress.Write(14, 2, reached + " OK");
    }
    context.progress.Write(1, 3, "Fusemap...");
    // Set at this one point, so each earlier return reports failure.
    outcome.ok = true;
    return outcome;
}

}  // namespace orvex::compiler
