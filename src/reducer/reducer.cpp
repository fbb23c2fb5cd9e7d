/*
 * Turns an equation file into its reduced form: options and input are read, the design is split
 * into groups, each group is minimised, and the result is written to a .red file. Run drives the
 * sequence and shares one Context among the groups, whose geometry ReduceGroup sets anew for each.
 * Messages go to the .err file, or to the print hook once that file fails. The text is built in
 * memory and written at the end, so a run that fails earlier leaves an existing .red untouched.
 */
#include "reducer/reducer.h"

#include <cstdlib>
#include <new>
#include <optional>
#include <sstream>

#include "platform/core/ascii.h"
#include "platform/files/file_system.h"

#include "reducer/design.h"
#include "reducer/errors.h"
#include "reducer/minimize.h"
#include "reducer/writer.h"

namespace orvex::reducer {

namespace {

// The reducer's files, by the names the command line gives (a host path or a DOS name).
class Files {
  public:
    explicit Files(platform::FileSystem& fs) : fs_(fs) {}

    bool Exists(const std::string& name) {
        auto dos = fs_.FromArgument(name);
        return dos && fs_.FileExists(*dos);
    }
    std::optional<std::string> Read(const std::string& name) {
        auto dos = fs_.FromArgument(name);
        if (!dos) return std::nullopt;
        auto bytes = fs_.ReadBytes(*dos);
        if (!bytes) return std::nullopt;
        return std::move(*bytes);
    }
    // The whole file at once: it is never left half-written.
    bool Replace(const std::string& name, std::string_view bytes) {
        auto dos = fs_.FromArgument(name);
        return dos && fs_.Replace(*dos, bytes);
    }
    // A file that the run rewrites often and that its caller erases: not flushed to the disk.
    bool ReplaceWorking(const std::string& name, std::string_view bytes) {
        auto dos = fs_.FromArgument(name);
        return dos && fs_.ReplaceWorkingFile(*dos, bytes);
    }
    bool Append(const std::string& name, std::string_view bytes) {
        auto dos = fs_.FromArgument(name);
        return dos && fs_.Append(*dos, bytes);
    }
    void Erase(const std::string& name) {
        // Checking first makes erasing an absent file a quiet no-op; the result of the erase
        // itself is ignored.
        if (auto dos = fs_.FromArgument(name); dos && fs_.FileExists(*dos)) (void)fs_.Erase(*dos);
    }

  private:
    platform::FileSystem& fs_;
};

// The last path component starts after the last '/' or '\'.
std::size_t ComponentStart(std::string_view name) {
    // For "a.b/prog" this gives 4, so the dot in the directory is not taken for the start of an
    // extension.
    std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// The value of an option's digits, read as a signed long and cut to 16 bits.
int OptionValue(std::string_view text) {
    // strtol needs a terminated string, which a view does not promise. It stops at the first
    // non-digit and gives 0 if there is no number.
    std::string s(text);
    long value = std::strtol(s.c_str(), nullptr, 10);
    // Keeps the low 16 bits with their sign: 65539 becomes 3 and 40000 becomes -25536.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace

// The first argument has to be the file name; options follow it, and a later one overrides an
// earlier one. On false, options may already be partly filled in.
bool ParseCommandLine(const std::vector<std::string>& arguments, Options& options) {
    if (arguments.empty()) return false;
    std::string name = arguments[0];
    std::size_t start = ComponentStart(name);
    // Only the file name is lowered; the directories keep the case that was typed.
    for (std::size_t i = start; i < name.size(); ++i)
        name[i] = platform::LowerAscii(name[i]);
    std::size_t dot = name.find('.', start);
    if (dot != std::string::npos) {
        // The length test comes first because size() - 4 would wrap around for a shorter name.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".eqn") != 0) return false;
    } else {
        // "Prog" becomes "prog.eqn" with dot at 4, so base is "prog".
        name += ".eqn";
        dot = name.size() - 4;
    }
    options.input = name;
    options.base = name.substr(0, dot);
    options.automatic = true;
    options.level = 3;
    options.verbose = 0;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Arguments without a leading dash are passed over, and "--" ends the options.
        if (arg.empty() || arg[0] != '-') continue;
        if (arg == "--") break;
        // An option needs its letter and at least one more character, so "-a" alone is refused.
        if (arg.size() < 3) return false;
        int value = OptionValue(std::string_view(arg).substr(2));
        switch (arg[1]) {
            // "-a4" tries levels 0 to 4 in turn, while "-r2" runs level 2 alone.
            case 'a':
                options.automatic = true;
                options.level = value;
                break;
            case 'r':
                options.automatic = false;
                options.level = value;
                break;
            case 'v':
                options.verbose = value;
                break;
            default:
                return false;
        }
    }
    // Levels outside 0 to 4 are refused here, after the cut to 16 bits; verbose is not checked.
    return options.level >= 0 && options.level <= 4;
}

namespace {

// The ErrFile, created on the first message.
class Messages {
  public:
    Messages(Files& files, std::string name, const RunHooks& hooks)
        : files_(files), name_(std::move(name)), hooks_(hooks) {}

    // The first failed append is remembered for good: that message and all later ones go to the
    // print hook, and the file is not tried again.
    void Write(const std::string& text) {
        if (!failed_ && files_.Append(name_, text)) return;
        if (!failed_) Print("Unable to open error file\n");
        failed_ = true;
        Print(text);
    }
    // Replaces the whole file, so messages written earlier are lost.
    void OutOfMemory() { (void)files_.Replace(name_, "Out of memory\n"); }
    // A message that reached no file cannot fail the compile, so the run must.
    bool Lost() const { return failed_; }

  private:
    void Print(const std::string& text) const {
        if (hooks_.print) hooks_.print(text);
    }
    Files& files_;
    std::string name_;
    // Held by reference, so the hooks have to outlive this object.
    const RunHooks& hooks_;
    bool failed_ = false;
};

// The level is stored as a single digit, which the range check in ParseCommandLine makes possible.
// A failed write is ignored.
void WriteLevel(Files& files, const Options& options, int level) {
    (void)files.ReplaceWorking(options.base + ".tmp", std::string(1, static_cast<char>('0' + level)));
}

void on_share(const Geometry& g, SetFamily& f) {
    // A geometry without an output variable has a negative index here, and f is left alone.
    if (g.output >= 0) f = DistMerge(std::move(f), g.var_mask[static_cast<std::size_t>(g.output)]);
}

// Minimises one group, climbing the levels in automatic mode; answers whether it fits.
bool ReduceGroup(Context& ctx, Group& group, const Options& options, Files& files, Messages& messages) {
    // The steps below read the geometry from the context, so it has to be that of this group
    // before any of them runs.
    ctx.g = group.geometry;
    on_share(ctx.g, group.f);
    // The unminimised cover is the first best, so a level that brings no gain can never make the
    // result larger.
    SetFamily best = group.f;
    std::vector<char> bestPhase;
    std::vector<char> phase;
    // Automatic mode climbs from 0 to the chosen level, and each level goes on from the cover that
    // the one before left. Otherwise start and end are equal and one level runs.
    for (int level = options.automatic ? 0 : options.level; level <= options.level; ++level) {
        WriteLevel(files, options, level);
        // Level 0 needs no complement, so a group that fits at once is spared the cost; later
        // levels reuse the one already built.
        if (level > 0 && !group.hasR) {
            group.r = complement(ctx, cube1list(ctx.g, group.f));
            group.hasR = true;
        }
        switch (level) {
            case 1:
                group.f = simplify(ctx, cube1list(ctx.g, group.f));
                group.f = make_sparse(ctx, std::move(group.f), group.d, group.r);
                break;
            case 2:
                group.f = so_minimize(ctx, group.f, group.d, group.r);
                break;
            case 3:
                group.f = minimize_heuristic(ctx, std::move(group.f), group.d, group.r);
                break;
            case 4:
                // Only outputs from first_pol_out on may change phase. F and R are replaced
                // together, because choosing an output's OFF-set changes both.
                if (group.first_pol_out < group.outcount) {
                    PhasedCover phased =
                        phase_assignment(ctx, group.f, group.d, group.r, group.first_pol_out);
                    group.f = std::move(phased.f);
                    group.r = std::move(phased.r);
                    phase = std::move(phased.positive);
                }
                group.f = minimize_heuristic(ctx, std::move(group.f), group.d, group.r);
                break;
            default:
                break;
        }
        on_share(ctx.g, group.f);
        // A tie keeps the earlier cover. The phases are saved with it, since a cover from level 4
        // has its meaning only under the phases chosen there.
        if (group.f.Count() < best.Count()) {
            best = group.f;
            bestPhase = phase;
        }
        // With maxterm 8 and counts of 12, 9 and 7, the climb stops at the third level.
        if (best.Count() <= group.maxterm) break;
    }
    group.f = std::move(best);
    group.positive = std::move(bestPhase);
    if (group.f.Count() <= group.maxterm) return true;
    std::ostringstream text;
    text << "Logic in input group " << group.ingroup << ", output group " << group.outgroup
         << " too large\n Uses " << group.f.Count() << " terms, maximum allowed " << group.maxterm << ".";
    messages.Write("Logic error: " + text.str() + "\n");
    return false;
}

// The phase of every output: positive unless level 4 chose its OFF-set or it is declared pol:neg,
// inverted for a name declared with '!'.
void CompletePhases(Design& design) {
    for (Group& group : design.groups) {
        // An empty vector means that no phase was chosen, so all outputs start as positive.
        if (group.positive.empty()) group.positive.assign(static_cast<std::size_t>(group.outcount), 1);
        for (int k = 0; k < group.outcount; ++k) {
            Identifier& id = design.ids[group.outputs[static_cast<std::size_t>(k)]];
            char& positive = group.positive[static_cast<std::size_t>(k)];
            if (k < group.first_pol_out && id.pol == Polarity::Neg) positive = 0;
            // Taken before the '!' inversion: an output declared both pol:neg and '!' gets
            // negative true but ends with positive 1.
            id.negative = !positive;
            if (id.bang) positive = !positive;
        }
    }
}

}  // namespace

// Answers 0 when the .red file was written and no message was lost, otherwise 1. Before the input
// has been read, failures give only the code, with no message.
int Run(const std::vector<std::string>& arguments, const RunHooks& hooks) {
    Options options;
    if (!ParseCommandLine(arguments, options)) return 1;
    platform::FileResult<platform::FileSystem> opened = platform::FileSystem::Open();
    if (!opened) return 1;
    Files files(*opened);
    std::optional<std::string> text = files.Exists(options.input) ? files.Read(options.input) : std::nullopt;
    if (!text) return 1;
    // Messages are appended, so an .err file left from an earlier run has to go first.
    files.Erase(options.base + ".err");
    Messages messages(files, options.base + ".err", hooks);
    Context ctx;
    ctx.poll = hooks.poll;
    try {
        Reporter reporter;
        reporter.logicError = [&](const std::string& line) { messages.Write("Logic error: " + line + "\n"); };
        reporter.trace = hooks.print;
        reporter.verbose = options.verbose;
        Design design = ReadEqnFile(ctx, *text, reporter);
        stack_to_pla(ctx, design, reporter);

        std::string out;
        EquationWriter writer(out);
        // Runs before the minimising loop because it takes its entries out of the design, so they
        // are written but not reduced.
        print_and_remove_no_red(design, writer);
        for (Group& group : design.groups)
            ReduceGroup(ctx, group, options, files, messages);
        // Has to follow the minimising, which chooses the phases, and come before print_groups.
        CompletePhases(design);
        print_groups(design, writer);
        if (design.testVectors) {
            out += "TEST_VECTORS\r\n";
            // The vectors are not parsed here: the input text from this offset to its end is
            // copied over.
            std::size_t rest = design.vectorsOffset;
            if (rest < text->size() && ((*text)[rest] == '\r' || (*text)[rest] == '\n')) ++rest;
            out.append(*text, rest, std::string::npos);
        }
        if (!files.Replace(options.base + ".red", out)) Fatal("Unable to write " + options.base + ".red");
        // A group that is still too large does not change the code by itself; its message in the
        // .err file reports it.
        return messages.Lost() ? 1 : 0;
    } catch (const InputError& e) {
        messages.Write("Input file error at line " + std::to_string(e.line) + ": " + e.message + "\n");
    } catch (const FatalError& e) {
        messages.Write("Fatal error: " + e.message + " \n");
    } catch (const OutOfMemory&) {
        messages.OutOfMemory();
    } catch (const std::bad_alloc&) {
        messages.OutOfMemory();
    } catch (const Cancelled&) {
    }
    // All caught failures end here, and so does a cancelled run, which writes no message.
    return 1;
}

}  // namespace orvex::reducer
