// The order of a translation: arguments, the source file, the family translator, the .JEX and the report.
#include "translator/driver.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/core/ascii.h"
#include "pld/device.h"
#include "translator/converters.h"

namespace orvex::translator {
namespace {

// Carries one translation from arguments to report. Run decodes the target and then the source
// part, reads the source JEDEC into the shared XltState, lets Dispatch call a family translator on
// it, and writes the resulting map as a .JEX file. `matched` and `translated` in that state decide
// between the error report and Finish. With five or more arguments the run is chained: it writes
// in the caller's window and, if a status record opens, leaves its outcome there as bytes, since
// RunTranslator's return value is 0 in every case.
constexpr std::string_view kBanner = "KRB TERV(tm) Translator  Version 2.71  Dec. 1994";

// Offsets in the caller's status record.
constexpr std::size_t kDiskOk = 83;
// Cleared once the record opens and set to 1 after a translation, so a run that stops early leaves
// 0.
constexpr std::size_t kTranslatedFlag = 84;
// Read here and never written: the caller's setting, where 0 keeps Beep silent.
constexpr std::size_t kSound = 85;

// The devices a translation may end in, as the command line names them: the DeviceName without
// "TERV". The device table gives the rest.
constexpr std::array<std::string_view, 11> kTargets{
    "14MX6", "26MX6", "24NK12", "24NK12B", "26MX12", "26MX12B", "26MX12L", "26MX12B+", "463", "561", "563"};

// A part number and the family put before it in the report: "16V8" with "GAL" prints as GAL16V8.
struct SourcePart {
    std::string_view part;
    std::string_view family;
};

// clang-format off
constexpr std::array<SourcePart, 30> k14MX6Sources{{
    {"16L8", "PAL"}, {"16R8", "PAL"}, {"16R6", "PAL"}, {"16R4", "PAL"}, {"10L8", "PAL"}, {"12L6", "PAL"},
    {"14L4", "PAL"}, {"16L2", "PAL"}, {"10H8", "PAL"}, {"12H6", "PAL"}, {"14H4", "PAL"}, {"16H2", "PAL"},
    {"16P8", "PAL"}, {"16RP8", "PAL"}, {"16RP6", "PAL"}, {"16RP4", "PAL"}, {"16H8", "PAL"}, {"16HD8", "PAL"},
    {"16LD8", "PAL"}, {"18P8", "PAL"}, {"18U8", "PAL"}, {"18V8", "PAL"}, {"16V8", "GAL"}, {"16SV8", "PLC"},
    {"310", "EP"}, {"320", "EP"}, {"330", "EP"}, {"5C031", "EP"}, {"5C032", "EP"}, {"85C220", "ITL"},
}};
// clang-format on

// Sources the general writer serves after a translation.
constexpr std::array<std::string_view, 46> kWrittenSources{
    "18P8",    "14MX6",   "310",      "320",    "330",    "85C220", "5C031", "5C032",  "16V8",    "16SV8",
    "18U8",    "PLS173",  "18V8",     "85C224", "22V10",  "PLS153", "20G10", "20R8",   "20R6",    "20R4",
    "20L10",   "20L2",    "18L4",     "16L6",   "14L8",   "12L10",  "20V8",  "24NK12", "24NK12B", "26MX12B",
    "26MX12",  "26MX12L", "26MX12B+", "22AP10", "20RP4",  "20RP6",  "20RP8", "20ARP4", "20ARP6",  "20ARP8",
    "20ARP10", "F473",    "20SV8",    "20C1",   "22VP10", "20L8"};

// Serves the named tables. A braced list cannot deduce N, so such calls take the initializer_list
// overload below. Both compare exactly, which is why codes are upper-cased before they get here.
template <std::size_t N>
bool IsOneOf(std::string_view code, const std::array<std::string_view, N>& codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Accepts plain decimal digits from 0 to 65535. "65535" passes; "65536", "12a", "-1" and an empty
// text give nothing, because the whole text must be used up.
std::optional<std::uint16_t> DecimalWord(std::string_view text) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Where the last component of a path starts: after its last ":", "\" or "/".
std::size_t LastComponent(std::string_view name) {
    // Gives 3 for "b:\r8cntr" and 0 for a name without a separator.
    const auto separator = name.find_last_of(":\\/");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

// The name with its last component's extension (from that component's last dot) replaced.
std::string WithExtension(std::string_view name, std::string_view extension) {
    // A dot before the last component belongs to a directory and is kept: "b:\x.y\cntr" becomes
    // "b:\x.y\cntr.JEX", while "b:\cntr.JED" becomes "b:\cntr.JEX".
    const std::size_t start = LastComponent(name);
    const auto dot = name.find_last_of('.');
    const std::string_view stem = dot == std::string_view::npos || dot < start ? name : name.substr(0, dot);
    return std::string(stem) + "." + std::string(extension);
}

// Serves a single translation: the state fills up step by step and is not reset. The arguments and
// the host are only referred to, so both must outlive the object.
class Run {
  public:
    Run(std::span<const std::string> arguments, XltHost& host)
        : arguments_(arguments), host_(host), console_(host.console()) {}

    // Arguments by position: file, source part, target, zero-power flag, status segment, status
    // offset. Three or four make a run on its own.
    void Go() {
        if (arguments_.size() <= 2) {
            if (arguments_.size() == 1 && arguments_[0] == "/?") {
                ShowCrossReference();
            } else {
                ShowUsage();
            }
            return;
        }
        if (arguments_.size() >= 5) {
            // The window comes first because ParseStatusAddress may already write an error
            // message.
            host_.EnterCallersWindow();
            s_.chained = true;
            ParseStatusAddress();
        }
        s_.jedecName = arguments_[0];
        // The search starts at the last component, so a dot in a directory name does not pass for
        // an extension. "b:\r8cntr" becomes "b:\r8cntr.JED", and the base name taken next includes
        // the extension.
        if (s_.jedecName.find('.', LastComponent(s_.jedecName)) == std::string::npos) s_.jedecName += ".JED";
        s_.baseName = s_.jedecName.substr(LastComponent(s_.jedecName));
        // Compared as typed, before upper-casing: "14mx6 14MX6" does not count as the same device
        // and goes through DecodeSourcePart, which accepts 14MX6 as a source for that reason too.
        s_.sameDevice = arguments_[1] == arguments_[2];
        // The target has to be known first, since DecodeSourcePart chooses its rules by it.
        if (!DecodeTargetDevice()) return;
        if (!s_.sameDevice && !DecodeSourcePart()) return;
        if (s_.sameDevice && IsOneOf(s_.targetCode, {"26MX6", "463", "561", "563"})) {
            // These targets have no rewrite of their own maps.
            ReportInvalidTranslation();
            return;
        }

        auto text = host_.Read(s_.jedecName);
        if (!text) {
            console_.Line("ERROR! Cannot find file " + s_.baseName);
            return;
        }
        // The translators called from Dispatch work on the map that this leaves in the state, so
        // it must come before them.
        ReadSourceJedec(s_, *text, console_);
        s_.jexName = WithExtension(s_.jedecName, "JEX");
        s_.baseJexName = WithExtension(s_.baseName, "JEX");
        host_.DeleteCursorLine();
        console_.Line();
        console_.Line(kBanner);

        // False means that Dispatch has already written and reported the file; Finish would write
        // to the same name again.
        if (!Dispatch()) return;
        if (!s_.matched) ReportInvalidTranslation();
        if (s_.translated) Finish();
    }

  private:
    // False when the run ends here.
    bool Dispatch() {
        const std::string& target = s_.targetCode;
        if (target == "26MX6") {
            // DecodeSourcePart lets every part through for this target, so this list is the real
            // filter; another part gets no translator call.
            if (IsOneOf(s_.partCode, {"20V8", "20R8", "20R6", "20R4", "85C224", "20L8"})) Translate26MX6(s_);
        }
        if (target == "14MX6") {
            Translate14MX6(s_, console_);
            // This family has its own text form, so it is written here instead of in Finish. The
            // translated flag is set even when the write fails; the disk byte tells that case
            // apart.
            if (s_.translated && IsPal16Family(s_.partCode)) {
                s_.diskOk = host_.Write(s_.jexName, Pal16JexText(s_, host_.Now()));
                console_.Line();
                ReportTranslationResult(s_.jexName);
                if (s_.statusValid) host_.SetStatusByte(kTranslatedFlag, 1);
                return false;
            }
        }
        if (IsOneOf(target, {"563", "463", "561"})) TranslateLogicArray(s_, console_);
        // For the same device the map is already in the target's layout and must stay as it was
        // read.
        if (IsOneOf(target, {"26MX12L", "26MX12", "24NK12"}) && !s_.sameDevice) Translate24NK12Family(s_);
        if (s_.sameDevice) {
            // DecodeSourcePart was skipped for the same device, so the part code and family that
            // Finish will copy are filled in here.
            s_.matched = s_.translated = true;
            s_.partCode = s_.sourceCode = target;
            s_.partFamily = "TERV";
        }
        return true;
    }

    void Finish() {
        if (s_.statusValid) host_.SetStatusByte(kTranslatedFlag, 1);
        // Up to this point partCode and partFamily describe the source; afterwards they describe
        // the target. The source values must be saved before they are overwritten below.
        s_.sourceCode = s_.partCode;
        s_.sourceFamily = s_.partFamily;
        s_.jedecName = s_.jexName;
        s_.baseName = s_.baseJexName;
        s_.partFamily = "TERV";
        s_.partCode = s_.targetCode;
        // Tests the saved source code, because partCode is already the target. A 20C1 source is
        // left unfolded.
        if (s_.partCode == "463" && s_.sourceCode != "20C1") ConvertTo463Layout(s_);
        // A source outside the list ends here, with neither the report lines nor a file.
        if (!IsOneOf(s_.sourceCode, kWrittenSources)) return;

        console_.Line();
        // FPLA is no name prefix: the report shows "PLS153", not "FPLAPLS153".
        if (s_.sourceFamily == "FPLA") s_.sourceFamily.clear();
        console_.Line("Source PLD        :  " + s_.sourceFamily + s_.sourceCode);
        console_.Line("Target TERV device:  TERV" + DeviceCodeWithVariant(s_, s_.targetCode));
        if (s_.targetCode == "26MX12L") {
            const std::string_view flag = arguments_.size() > 3 ? std::string_view(arguments_[3]) : "";
            // Without a status record, "0" clears the fuse and asks nothing. "1" leaves the map
            // alone in either mode. Anything else, a missing flag included, leads to the
            // questions, and so does "0" once a status record is open.
            if (!s_.statusValid && flag == "0") {
                s_.fuses.Set(5848, false);
            } else if (flag != "1") {
                AskZeroPowerAndSignature(s_, console_);
            }
        }
        if (s_.targetCode == "26MX6") s_.fuses.Set(3288, false);  // input pull-ups on
        // JexText builds the file from the state, so the fuse changes above must come before it.
        s_.diskOk = host_.Write(s_.jedecName, JexText(s_, host_.Now()));
        console_.Line();
        ReportTranslationResult(s_.jedecName);
    }

    void ParseStatusAddress() {
        auto segment = DecimalWord(arguments_[4]);
        auto offset = segment ? DecimalWord(arguments_[5]) : std::nullopt;
        if (segment && !offset) {
            console_.Line("ERROR! Offset parameter is not valid.");
            console_.Pause(std::chrono::milliseconds(2000));
            return;
        }
        // Also reached when both numbers are valid but the host cannot open the record. The run
        // then goes on without one, since statusValid is not set.
        if (!segment || !host_.OpenStatus(*segment, *offset)) {
            console_.Line("ERROR! Segment parameter is not valid.");
            console_.Pause(std::chrono::milliseconds(2000));
            return;
        }
        // Every later access to the status bytes depends on this flag.
        s_.statusValid = true;
        host_.SetStatusByte(kTranslatedFlag, 0);
    }

    bool DecodeTargetDevice() {
        const std::string code = platform::UpperAscii(arguments_[2]);
        const bool target = std::find(kTargets.begin(), kTargets.end(), code) != kTargets.end();
        // One null covers both a code outside kTargets and one that the device table does not
        // find.
        const pld::Device* device = target ? pld::FindDevice("TERV" + code) : nullptr;
        if (!device) {
            ShowUsage();
            return false;
        }
        const pld::Layout& layout = pld::LayoutOf(*device);
        s_.targetCode = std::string(device->code);
        s_.qp = layout.pinCount;
        s_.qf = layout.fuseCount;
        // The variant is kept in two flags beside the code; DeviceCodeWithVariant gets the state
        // to name the device in the report.
        s_.bVariant = device->variant == pld::Variant::B;
        s_.bPlusVariant = device->variant == pld::Variant::BPlus;
        return true;
    }

    bool DecodeSourcePart() {
        const std::string part = platform::UpperAscii(arguments_[1]);
        // The default is the typed code in upper case, "16rp4" as "16RP4"; DecodeArraySource may
        // replace it with another name.
        s_.partCode = part;
        const std::string& target = s_.targetCode;
        if (target == "14MX6") {
            for (const SourcePart& source : k14MX6Sources)
                if (source.part == part) {
                    s_.partFamily = std::string(source.family);
                    return true;
                }
            if (part == "14MX6") {
                s_.partFamily = "TERV";
                return true;
            }
        } else if (IsOneOf(target, {"563", "463", "561"})) {
            if (DecodeArraySource(part)) return true;
        } else if (target == "26MX6") {
            return true;
        } else {
            if (DecodeNk12Source(part)) return true;
        }
        ShowUsage();
        return false;
    }

    // The logic arrays take FPLAs and some PALs, each named one way for each target.
    bool DecodeArraySource(const std::string& part) {
        const std::string& target = s_.targetCode;
        // FPLA is the default, and the branches below change it to PAL where the target calls for
        // that.
        s_.partFamily = "FPLA";
        if (IsOneOf(part, {"20L10", "461", "PLS153"})) {
            // A 20L10 is no PLS153, and a 461 or PLS153 no 20L10: only the matching pairs.
            if (target == "561" && part != "20L10") {
                s_.partCode = "PLS153";
                return true;
            }
            if (target != "561" && part == "20L10") {
                s_.partFamily = "PAL";
                return true;
            }
            return false;
        }
        if (part == "20L8") {
            // The family depends on the target: PAL for 563 and 463, FPLA for 561.
            if (target != "561") s_.partFamily = "PAL";
            return true;
        }
        if (IsOneOf(part, {"463", "PLS173"})) {
            // Either name becomes PLS173 for a 563 target; for the others the code stays as typed.
            if (target == "563") s_.partCode = "PLS173";
            return true;
        }
        if (part == "22AP10") {
            if (target == "563") s_.partFamily = "PAL";
            return true;
        }
        if (IsOneOf(part, {"F473", "473"})) {
            if (target == "563") s_.partCode = "F473";
            return true;
        }
        if (part == "20C1") {
            if (target == "463") s_.partFamily = "PAL";
            return true;
        }
        return false;
    }

    // Accepts sources for the targets that DecodeSourcePart has not handled by name. The family is
    // set before each test, so a refusal can leave one behind; that does no harm, because the run
    // ends then.
    bool DecodeNk12Source(const std::string& part) {
        const std::string& target = s_.targetCode;
        s_.partFamily = "PAL";
        if (IsOneOf(part,
                    {"20G10", "20R8", "20R6", "20R4", "20L8", "20L10", "20L2", "18L4", "16L6", "14L8",
                     "12L10", "22AP10", "20RP4", "20RP6", "20RP8", "20ARP4", "20ARP6", "20ARP8", "20ARP10"}))
            return true;
        if (part == "20V8") {
            s_.partFamily = "GAL";
            return true;
        }
        if (part == "20SV8") {
            s_.partFamily = "PLC";
            return true;
        }
        if (part == "22VP10") return target == "26MX12L";
        // A 26MX12 target is refused here; the cross reference says that a 22V10 file fits that
        // device without translation.
        if (part == "22V10") return target == "24NK12" || target == "26MX12L";
        s_.partFamily = "TERV";
        // Only the family's own devices are left. Folding lets a variant be judged by its base
        // code, and a 26MX12L source is taken for no target but 26MX12L.
        const std::string code = pld::FoldVariant(part).code;
        if (code == "26MX12L") return target == "26MX12L";
        return code == "24NK12" || code == "26MX12";
    }

    // Each pass sounds a tone and then the one an octave lower: pitch 3 gives 660 and 330 Hz. With
    // the silence after each tone, three passes last about 360 ms.
    void Beep(int count, int pitch) {
        if (!s_.statusValid || host_.StatusByte(kSound) == 0) return;
        using std::chrono::milliseconds;
        for (int i = 0; i < count; ++i) {
            console_.Tone(pitch * 220, milliseconds(30));
            console_.Tone(pitch * 110, milliseconds(30));
        }
    }

    void ReportInvalidTranslation() {
        // Does nothing once the source was matched, so ShowUsage clears `matched` before calling
        // it.
        if (s_.matched) return;
        if (s_.chained) Beep(3, 3);
        console_.Line();
        console_.Write("ERROR! Invalid Translation!");
        // The text is left without a line end; the last branch of the method ends it for a run on
        // its own. A chained run pauses instead, 1 second here and 2 more at the end, so that the
        // message can be read before the caller goes on.
        auto detail = [&](const std::string& text) {
            console_.Line();
            console_.Line();
            console_.Write(text);
            if (s_.chained) console_.Pause(std::chrono::milliseconds(1000));
        };
        const std::string& target = s_.targetCode;
        if ((target == "563" || target == "463") && s_.partCode == "20L8")
            detail(std::to_string(s_.termOverflow) + " Product Terms too many on the PAL20L8");
        if (target == "563" && s_.partCode == "22AP10") detail("Too many Product Terms on the PAL22AP10");
        if (target == "24NK12" && s_.partCode == "22V10") detail("Too many Product Terms on the PAL22V10");
        if (s_.chained) {
            console_.Pause(std::chrono::milliseconds(2000));
        } else {
            console_.Line();
        }
    }

    void ReportTranslationResult(const std::string& name) {
        if (s_.diskOk) {
            console_.Line("Translation Completed");
            console_.Line("Translated file   :  " + name);
            return;
        }
        // Only failure is written: on success the byte keeps the value that the caller gave it.
        if (s_.statusValid) host_.SetStatusByte(kDiskOk, 0);
        console_.Line("***** Disk Error *****");
        console_.Line("Translation Aborted");
        console_.Line("Unable to save Translated file");
    }

    // A chained run gets the short error report instead of the help, which describes the command
    // line.
    void ShowUsage() {
        if (s_.chained) {
            s_.matched = false;
            console_.Line();
            ReportInvalidTranslation();
            return;
        }
        console_.Line();
        console_.Line(kBanner);
        console_.Line();
        for (std::string_view line : {
                 "   format      =  TERVXLT  filename  source_PLD  target_TERV",
                 "   filename    =  source PLD filename.JED",
                 "   source_PLD  =  source PLD number (e.g. 16L8, 16rp4, etc.)",
                 "   target      =  target TERV device number (e.g. 14mx6, 463, etc.)",
                 "",
                 "   Example:  TERVXLT b:\\r8cntr 16R8 14MX6",
                 "",
                 "   Notes: (1)  Filename is assumed to have extension \".JED\".",
                 "          (2)  Translated file will be saved as \"filename.JEX\".",
                 "          (3)  Do not specify device family (e.g. PAL, TERV, etc.)",
                 "               or manufacturer (e.g. MMI, KRB, etc.) for source PLD",
                 "               and target TERV device number",
                 "          (4)  For TERV26MX12L you can add option flag \"0\" for zero-power",
                 "               \"1\" for not zero power",
                 "   Example:  TERVXLT b:\\shif20v8 20V8 26MX12L 0",
                 "",
                 "",
                 "   TERVXLT /? : TERV Device Cross Reference.",
             })
            console_.Line(line);
    }

    // Plain text, not built from the source tables: a part added to the decoders must be added
    // here by hand.
    void ShowCrossReference() {
        for (std::string_view line : {
                 "",
                 "   KRB TERV(tm) Device Cross Reference",
                 "",
                 "",
                 "   Target Device           Source Device",
                 "   -------------------------------------------------------------------",
                 "   TERV14MX6           PAL16L8  PAL16RP8  PAL16L2  PAL10L8  GAL16V8",
                 "                       PAL16R8  PAL16RP6  PAL16H2  PAL10H8  PAL18U8",
                 "                       PAL16R6  PAL16RP4  PAL14L4  EP310    PAL16SV8",
                 "                       PAL16R4  PAL16LD8  PAL14H4  EP320    PAL18V8",
                 "                       PAL16H8  PAL16HD8  PAL12L6  5C031    85C220",
                 "                       PAL16P8  PAL18P8   PAL12H6  5C032 ",
                 "",
                 "   TERV26MX6           GAL20L8  GAL20R8   GAL20R6  GAL20R4  GAL20V8",
                 "",
                 "   TERV24NK12          PAL20L8  PAL20L2   PAL20G10  PAL20RP6  PAL20ARP4",
                 "   TERV24NK12B         PAL20R8  PAL18L4   GAL20V8   PAL20RP4  PAL22VP10",
                 "   TERV26MX12          PAL20R6  PAL16L6   PAL22V10  PAL20ARP10",
                 "   TERV26MX12B         PAL20R4  PAL14L8   PAL22AP10 PAL20ARP8",
                 "   TERV26MX12L         PAL20L10 PAL12L10  PAL20RP8  PAL20ARP6",
                 "   TERV26MX12B+",
                 "",
                 "   Note: PAL22V10 is JEDEC-file compatible with TERV26MX12.",
                 "         No translation is required.",
             })
            console_.Line(line);
    }

    std::span<const std::string> arguments_;
    XltHost& host_;
    Console& console_;
    XltState s_;
};

}  // namespace

int RunTranslator(std::span<const std::string> arguments, XltHost& host) {
    Run(arguments, host).Go();
    return 0;
}

}  // namespace orvex::translator
