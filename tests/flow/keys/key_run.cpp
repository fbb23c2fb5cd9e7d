/*
 * Runs the programs on scripts of generated keys and judges each run by how the process ended and
 * by the files it left. A Fixture prepares a work and a system directory; RunOnce copies them for
 * each run, so that no run sees another's changes, and the untouched fixture then serves as the
 * state before the run. A Target supplies the arguments, environment, opening steps and vocabulary
 * from which the script is made. The checks all return a fault text, where empty text means that
 * nothing is wrong, and RunOnce joins these texts into the verdict.
 */
#include "flow/keys/key_run.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "platform/host/run_kit.h"
#include "pld/jedec_reader.h"
#include "simulator/engine/cfg_file.h"

namespace orvex::keys {
namespace {

namespace fs = std::filesystem;

// The keys of the editors of design and JEDEC text, which several programs open.
constexpr std::string_view kEditorKeys[] = {"Ctrl-Y", "Ctrl-K", "Ctrl-B", "Ctrl-C", "Ctrl-V",
                                            "Ctrl-S", "Ctrl-F", "Ctrl-L", "Ctrl-Q", "Ctrl-T",
                                            "Ctrl-U", "Ctrl-W", "Ctrl-Z"};
constexpr std::string_view kLauncherKeys[] = {"Alt-O",  "Alt-F",  "Alt-C",  "Alt-S", "Alt-D",
                                              "Alt-P",  "Alt-X",  "Alt-Q",  "Alt-M", "Alt-H",
                                              "Ctrl-S", "Ctrl-Y", "Ctrl-K", "F1"};
constexpr std::string_view kWaveKeys[] = {
    "0",      "1",      "C",      "H",      "L",     "P",     "X",     "Z",     "Alt-M", "Ctrl-S",
    "Ctrl-P", "Ctrl-D", "Ctrl-I", "Ctrl-N", "Alt-S", "Alt-F", "Alt-E", "Alt-O", "Alt-V", "Ctrl-Left"};
constexpr std::string_view kProgrammerKeys[] = {"A", "B", "C", "D", "E", "F", "G", "H",
                                                "I", "J", "L", "N", "O", "P", "Q", "R",
                                                "S", "T", "V", "W", "X", "Z", "+", "Alt-M"};
// Case counts in these lists: the letters here are lower case, while kTervKeys holds both T and t
// as separate keys.
constexpr std::string_view kHvn2Keys[] = {"Alt-D", "Alt-T", "Alt-S", "Alt-Q", "Alt-F", "Alt-O", "Alt-E",
                                          "Alt-M", "Alt-H", "1",     "2",     "5",     "6",     "+",
                                          "-",     "p",     "v",     "b",     "r",     "e",     "c"};
constexpr std::string_view kTervKeys[] = {"D", "E", "H", "K", "L", "O", "P", "Q", "R", "T", "U",
                                          "V", "p", "r", "t", "v", "M", "S", "1", "2", "3"};

// Mixes names that the fixture puts in the work directory with a wildcard, a device name, an
// equation, numbers and directory or drive names, so that prompts get answers that fit as well as
// ones that do not.
constexpr std::string_view kDesignWords[] = {"COUNTER", "COUNTER.DSN", "COUNTER.JED", "COUNTER.CFG",
                                             "*.DSN",   "TERV26MX12L", "Q0 = !Q0;",   "1",
                                             "0",       "100",         "A:",          ".."};
constexpr std::string_view kTervWords[] = {"PAL16R8.JED", "*.JED", "16R8", "14MX6",
                                           "26MX12",      "*.XYZ", "..",   "1"};

// A device name and a file name joined by a colon, as ORVEX_SOCKET is given here; the terv target
// names a TERV14MX6 in the same form.
constexpr std::string_view kChip = "TERV26MX12L:chip.bin";

// Hardware is named only for the targets that work with a chip; the others keep the blank values
// from Environment. An opening is played ahead of the generated steps, so for qvsim the random
// keys begin after the display question has been answered.
std::vector<Target> MakeTargets() {
    const std::vector<std::string> design{"COUNTER.DSN"};
    return {
        {"orvex",
         design,
         {{"ORVEX_HVN1", "model"}, {"ORVEX_SOCKET", std::string(kChip)}},
         {kLauncherKeys, kDesignWords, true},
         ""},
        {"qvcom", design, {}, {kEditorKeys, kDesignWords, true}, ""},
        // The first start asks for the display: a VGA screen in colour.
        {"qvsim", design, {}, {kWaveKeys, kDesignWords, true}, "key 1\nkey Enter\n"},
        {"qvdoc", design, {}, {kWaveKeys, kDesignWords, true}, ""},
        {"qvpgm",
         design,
         {{"ORVEX_HVN1", "model"}, {"ORVEX_SOCKET", std::string(kChip)}},
         {kProgrammerKeys, kDesignWords, false},
         ""},
        {"hvn2",
         {"TERV26MX12L", ".", "COUNTER.DSN", "COM1"},
         {{"ORVEX_COM1", "hvn2"}, {"ORVEX_SOCKET", std::string(kChip)}},
         {kHvn2Keys, kDesignWords, false},
         ""},
        {"terv",
         {},
         {{"ORVEX_HVN1", "model"}, {"ORVEX_SOCKET", "TERV14MX6:chip.bin"}},
         {kTervKeys, kTervWords, false},
         ""},
    };
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Four upper-case hex digits, as JEDEC checksums are written.
std::string Hex4(unsigned value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    // Takes the top digit first: 0x1A2F gives 1, A, 2, F at shifts 12, 8, 4 and 0. Bits above the
    // sixteenth are dropped.
    for (int shift = 12; shift >= 0; shift -= 4)
        text.push_back(kDigits[(value >> shift) & 0xF]);
    return text;
}

// A PAL16R8 map with a pattern of fuses, its checksum and a transmission trailer.
std::string Pal16R8Jedec() {
    std::string fuses(2048, '0');
    // Seven and eight share no factor, so the ones fall on every bit position of a byte in turn
    // and each weight of the checksum is used.
    for (std::size_t n = 0; n < fuses.size(); n += 7)
        fuses[n] = '1';
    // Fuses count as bytes with the lowest bit first, summed modulo 65536: fuse 0 adds 1, fuse 7
    // adds 128 and fuse 14 adds 64.
    unsigned sum = 0;
    for (std::size_t n = 0; n < fuses.size(); ++n)
        if (fuses[n] == '1') sum = (sum + (1u << (n % 8))) & 0xFFFF;
    std::string text = "\x02 PAL16R8 pattern\r\n*QP20*QF2048*F0*\r\n";
    for (std::size_t n = 0; n < fuses.size(); n += 32) {
        // Fuse numbers are padded to four digits, so 32 becomes L0032 and the last row is L2016.
        // The padding needs numbers of at most four digits, since the unsigned subtraction would
        // wrap for a longer one.
        const std::string number = std::to_string(n);
        text += "L" + std::string(4 - number.size(), '0') + number + " " + fuses.substr(n, 32) + "*\r\n";
    }
    // The literal is split after \x03 because a hex escape takes in every hex digit that follows
    // it, and the zeros would become part of it.
    return text + "C" + Hex4(sum) + "*\r\n\x03" + "0000";
}

// The environment of every run: no display, no person, no hardware unless the target names it, a
// state directory of the run's own, and a command shell that returns at once, so that a key that
// opens the shell or runs a command typed at random changes nothing.
std::map<std::string, std::string> Environment(const fs::path& run, const Target& target) {
    std::map<std::string, std::string> environment{{"ORVEX_DISPLAY", "none"},
                                                   {"ORVEX_SCRIPT", (run / "script").string()},
                                                   {"KRBORVEX", (run / "system").string()},
                                                   {"XDG_STATE_HOME", (run / "state").string()},
                                                   {"HOME", (run / "home").string()},
                                                   {"COMSPEC", "true"},
                                                   {"SHELL", "true"},
                                                   {"ORVEX_SESSION", ""},
                                                   {"ORVEX_DRIVES", ""},
                                                   {"ORVEX_COM1", ""},
                                                   {"ORVEX_COM2", ""},
                                                   {"ORVEX_HVN1", ""},
                                                   {"ORVEX_SOCKET", ""},
                                                   {"ORVEX_LPT1", ""},
                                                   {"ORVEX_LPT2", ""},
                                                   {"ORVEX_LPT3", ""},
                                                   {"ORVEX_ADAPTER", ""},
                                                   {"ORVEX_MOUSE", ""},
                                                   {"DISPLAY", ""}};
    // The target's own pairs go in last, so that a value such as "model" for ORVEX_HVN1 replaces
    // the blank one above.
    for (const auto& [name, value] : target.environment)
        environment[name] = value;
    return environment;
}

// Steps back one line end at a time and returns the whole text when there are too few. A closing
// line end uses up one of the count, and the result starts with the line end it stopped at: two
// lines of "a\nb\nc\n" give "\nc\n".
std::string Tail(const std::string& text, std::size_t lines) {
    std::size_t at = text.size();
    while (lines > 0 && at > 0) {
        at = text.rfind('\n', at - 1);
        if (at == std::string::npos) return text;
        --lines;
    }
    return text.substr(at);
}

std::string EndOfRun(const test::Exit& exit, const std::string& errors) {
    // Sanitizer reports come first, because a program can print a runtime error and still exit
    // with 0, and because the report says more than the signal or exit code that may follow it.
    for (std::string_view report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        if (errors.find(report) != std::string::npos) return "a sanitizer report";
    if (!exit.exited && !exit.killed) return "no end within the time bound (a hang)";
    if (exit.killed) return "ended by signal " + std::to_string(exit.code);
    if (exit.code == 0) return {};
    // Generated keys seldom match the program's life exactly: it may still wait when the script
    // runs out, or quit before the last step. Both end with code 3 and one of these messages and
    // count as a normal end; code 3 without them is a fault.
    if (exit.code == 3 && (errors.find("waits for input after the last step") != std::string::npos ||
                           errors.find("the program ended before this step") != std::string::npos))
        return {};
    return "exit code " + std::to_string(exit.code);
}

// The files under `dir`, by their path below it.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // A missing directory counts as an empty one. Paths are kept relative to it so that the maps
    // of two copies can be compared key by key.
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), dir).generic_string()] = test::ReadFile(entry.path());
    return files;
}

// A whole JEDEC file: STX, fields up to a fuse checksum that matches the fuses, ETX and at most
// the four characters of the transmission checksum, with blanks, line ends and ^Z. A save of the
// text editor holds whatever was typed, and is whole when it ends with the editor's ^Z.
std::string JedecFault(const std::string& text) {
    if (!text.empty() && text.back() == pld::kEndOfFile) return {};
    const auto stx = text.find(pld::kStx), etx = text.find(pld::kEtx);
    if (stx == std::string::npos || etx == std::string::npos || etx < stx) return "no STX ... ETX frame";
    // Blanks, line ends and ^Z after ETX are not counted, so "0000" and a line end pass while a
    // fifth visible character fails.
    std::size_t after = 0;
    for (std::size_t i = etx + 1; i < text.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i])) && text[i] != pld::kEndOfFile) ++after;
    if (after > 4) return "text after the transmission checksum";
    pld::FuseMap fuses(1 << 17);
    pld::VectorBuffer vectors(20, 1 << 20);
    const auto read = pld::ReadJedec(text, {}, fuses, vectors);
    if (!read.checksumText) return "no fuse checksum";
    const std::string computed = Hex4(read.computedChecksum);
    // Hex4 writes capitals but the file may not, so the case of the digits is ignored.
    if (Lower(*read.checksumText) != Lower(computed))
        return "fuse checksum " + *read.checksumText + " but the fuses sum to " + computed;
    return {};
}

// The waves read are thrown away; only whether the reader accepts the text matters.
std::string CfgFault(const std::string& name, const std::string& text) {
    simulator::Waves waves;
    const auto read = simulator::ReadCfgText(text, name, false, "", waves);
    if (read.outcome != simulator::CfgRead::Read)
        return "the vector file does not read back: " + read.message;
    return {};
}

std::string FileFault(const std::string& path, const std::string& text) {
    const std::string name = fs::path(path).filename().string();
    // Tested before the extension, so a leftover temporary file is reported as such whatever type
    // it has. Files of other types than the two below pass without a look at their contents.
    if (name.starts_with(".orvex-")) return "a temporary file was left behind";
    const std::string extension = Lower(fs::path(path).extension().string());
    if (extension == ".jed") return JedecFault(text);
    if (extension == ".cfg") return CfgFault(name, text);
    return {};
}

}  // namespace

// Built on the first call and kept until the program ends, so the pointers that FindTarget gives
// out stay valid.
std::span<const Target> Targets() {
    static const std::vector<Target> targets = MakeTargets();
    return targets;
}

const Target* FindTarget(std::string_view program) {
    for (const Target& target : Targets())
        if (target.program == program) return &target;
    return nullptr;
}

// Looks only at work and system, so the script, error output and state of a run are never taken
// for damage.
std::vector<std::string> DamagedFiles(const fs::path& before, const fs::path& after) {
    std::vector<std::string> damaged;
    for (const char* part : {"work", "system"}) {
        const auto old = Files(before / part), now = Files(after / part);
        for (const auto& [path, text] : now) {
            auto was = old.find(path);
            // A file with the same text as before is skipped, so a run answers only for what it
            // wrote or changed.
            if (was != old.end() && was->second == text) continue;
            if (std::string fault = FileFault(path, text); !fault.empty())
                damaged.push_back(std::string(part) + "/" + path + ": " + fault);
        }
        // Only the loss of a design is a fault; other files may be deleted. Paths are compared
        // exactly, so a design that was renamed also counts as removed.
        for (const auto& [path, text] : old)
            if (Lower(fs::path(path).extension().string()) == ".dsn" && now.find(path) == now.end())
                damaged.push_back(std::string(part) + "/" + path + ": the design was removed");
    }
    return damaged;
}

Fixture::Fixture() {
    fs::create_directories(Root() / "work");
    fs::copy(test::DataDir(), Root() / "system", fs::copy_options::recursive);
    fs::copy_file(test::SourceDir() / "examples" / "counter.dsn", Root() / "work" / "COUNTER.DSN");
    test::WriteFile(Root() / "work" / "PAL16R8.JED", Pal16R8Jedec());
    // Compile, then keep the design's vectors as its vector file, through the launcher.
    test::ScratchDir run;
    // The expect steps hold each action back until the one before has shown its result, such as
    // "Compilation...OK" before the simulator is opened.
    test::WriteFile(
        run / "script",
        "click \"Compile\" 2\nexpect \"Compilation...OK\"\nmove \"Operation\"\nclick \"Simulate..\"\n"
        "expect \"KRB ORVEX\"\nkey Ctrl-S\nkey Esc\nexpect \"Quit to DOS?\"\nkey Y\n");
    // Written out here and not taken from Targets, so that the compile runs without the chip and
    // programmer settings of the orvex target.
    Target launcher{"orvex", {"COUNTER.DSN"}, {}, {}, ""};
    auto environment = Environment(run.Path(), launcher);
    // Environment points at a system directory inside the scratch run, which has none here, so the
    // fixture's own is put in its place. The program also starts in the fixture's work directory,
    // which is where its output is wanted.
    environment["KRBORVEX"] = (Root() / "system").string();
    test::Program orvex(test::BinDir() / "orvex", launcher.arguments, environment, -1, run / "errors",
                        Root() / "work");
    const test::Exit exit = orvex.Wait(std::chrono::seconds(120));
    const auto made = Files(Root() / "work");
    // Names are compared in lower case, so either spelling of the compiled files is found.
    auto has = [&](std::string_view name) {
        return std::any_of(made.begin(), made.end(),
                           [&](const auto& file) { return Lower(file.first) == name; });
    };
    // An exit code of 0 is not enough: both files must exist, as the vocabularies name them.
    // Throwing stops any run from starting on a half-built fixture.
    if (!exit.exited || exit.code != 0 || !has("counter.jed") || !has("counter.cfg"))
        throw std::runtime_error("the fixture's compile and vector file failed: " +
                                 test::ReadFile(run / "errors"));
}

Verdict RunOnce(const Fixture& fixture, const Target& target, const RunSettings& settings) {
    test::ScratchDir run;
    fs::copy(fixture.Root(), run.Path(), fs::copy_options::recursive);
    test::WriteFile(run / "script", std::string(target.opening) +
                                        MakeScript(target.vocabulary, settings.seed, settings.steps));
    test::Exit exit;
    {
        // The inner scope destroys the program object before the error output and the directories
        // are read.
        test::Program program(test::BinDir() / target.program, target.arguments,
                              Environment(run.Path(), target), -1, run / "errors", run / "work");
        exit = program.Wait(settings.timeout);
    }
    const std::string errors = fs::exists(run / "errors") ? test::ReadFile(run / "errors") : "";
    Verdict verdict;
    verdict.reason = EndOfRun(exit, errors);
    // Damage is added even when the run already ended badly, so a verdict can name both a signal
    // and a broken file, joined by "; ".
    for (const std::string& damage : DamagedFiles(fixture.Root(), run.Path()))
        verdict.reason += (verdict.reason.empty() ? "" : "; ") + damage;
    // Settled before the error output is appended, since passing depends on the reason being
    // empty.
    verdict.passed = verdict.reason.empty();
    if (!verdict.passed) verdict.reason += "\n" + Tail(errors, 30);
    // An empty path keeps nothing. Otherwise the directory is replaced as a whole, for passed runs
    // too, so anything already in it is lost.
    if (!settings.keep.empty()) {
        fs::remove_all(settings.keep);
        fs::copy(run.Path(), settings.keep, fs::copy_options::recursive);
    }
    return verdict;
}

}  // namespace orvex::keys
