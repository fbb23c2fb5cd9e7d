#include "tvsconv/convert.h"

#include <algorithm>
#include <array>
#include <optional>

#include "tvsconv/reader.h"

namespace orvex::tvsconv {
namespace {

// TAVIS device codes and the device names written for them. A source may also give the name itself.
struct DeviceCode {
    std::string_view tavis;
    std::string_view name;
};
constexpr std::array<DeviceCode, 10> kDeviceCodes{{
    {"P14MX6", "TERV14MX6"},
    {"P24NK12", "TERV24NK12"},
    {"P26W12", "TERV26MX12"},
    {"P24NK12B", "TERV24NK12B"},
    {"P26MX12B", "TERV26MX12B"},
    {"P26MX12L", "TERV26MX12L"},
    {"F461", "TERV461"},
    {"F561", "TERV561"},
    {"F463", "TERV463"},
    {"F563", "TERV563"},
}};

// Where a device's pins end, which of them are plain inputs and which one is ground. Keys are the
// device names without a final variant letter B.
struct PinLayout {
    std::string_view key;
    int pinCount;
    int inputLimit;  // pins up to this one are inputs, the ones above it I/O cells
    int groundPin;
};
constexpr std::array<PinLayout, 3> kPinLayouts{{
    {"TERV14MX6", 19, 11, 10},
    {"TERV461", 19, 8, 10},
    {"TERV561", 19, 8, 10},
}};
constexpr PinLayout kWideLayout{"", 23, 13, 12};

// The asynchronous-clear and synchronous-preset nodes a device has, declared unless the source
// names them itself.
struct NodeDefaults {
    std::string_view key;
    std::string_view clear;
    std::string_view preset;
};
constexpr std::array<NodeDefaults, 4> kNodeDefaults{{
    {"TERV26MX12", "AC NODE 25;", "SP NODE 26;"},
    {"TERV26MX12L", "AC NODE 25;", "SP NODE 26;"},
    {"TERV24NK12", "AC NODE 25;", "SP NODE 26;"},
    {"TERV14MX6", "AC NODE 21;", "SP NODE 22;"},
}};
constexpr std::array<int, 2> kClearNodeNumbers{21, 25};

// The first table entry stands for every declaration whose pin number is not a pin; it is never written.
constexpr int kHighestPin = 23;

enum class Feedback { kPin, kRegister, kOr };

struct PinEntry {
    std::string name;
    bool used = false;
    bool negative = false;
    bool registered = false;
    Feedback feedback = Feedback::kPin;
    bool hasEquation = false;
    bool hasEnable = false;
};

// A node declaration line; the device's own default is left out when a pin already bears its name.
struct NodeLine {
    std::string text;
    std::string defaultName;  // empty once the source declares the node itself
};

bool Contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

// The value of the leading digits of a word, 0 when it starts with none. Large values stay large.
long LeadingNumber(std::string_view word) {
    constexpr long kCeiling = 1'000'000;
    long value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') break;
        value = std::min(kCeiling, value * 10 + (c - '0'));
    }
    return value;
}

// A name without its one leading negation mark.
std::string_view WithoutNegation(std::string_view name) {
    if (!name.empty() && (name.front() == '/' || name.front() == '!')) name.remove_prefix(1);
    return name;
}

const char* PolarityWord(const PinEntry& pin) {
    return pin.negative ? "NEG" : "POS";
}
const char* TypeWord(const PinEntry& pin) {
    return pin.registered ? "REG" : "COM";
}
const char* FeedbackWord(const PinEntry& pin) {
    switch (pin.feedback) {
        case Feedback::kRegister:
            return "FEED_REG";
        case Feedback::kOr:
            return "FEED_OR";
        case Feedback::kPin:
            break;
    }
    return "FEED_PIN";
}

class Converter {
  public:
    explicit Converter(std::string_view source) : reader_(source) {}

    std::string Run() {
        reader_.SkipToWord();
        HeaderPass();
        if (Word() == "PIN" || (!device_.empty() && Word() == "NODE")) PinPass();
        if (Word() == "EQUATIONS") EquationsPass();
        while (!reader_.AtEnd()) {
            reader_.ReadPair();
            out_ += Word();
            out_ += reader_.Separator();
        }
        out_ += " \n ";
        return std::move(out_);
    }

  private:
    const std::string& Word() const { return reader_.Word(); }

    // Header words up to the first declaration; only the title and the device count.
    void HeaderPass() {
        while (!reader_.AtEnd() && Word() != "PIN" && !(!device_.empty() && Word() == "NODE")) {
            reader_.ReadPair();
            if (Word() == "TITLE") CollectTitle();
            NoteDevice();
        }
        if (!device_.empty()) WriteHeader();
    }

    // The title runs from the first word character after its opening quote to the closing quote.
    // When both quotes stand in the separator after TITLE, nothing of a title is left between them.
    void CollectTitle() {
        if (std::count(reader_.Separator().begin(), reader_.Separator().end(), '\'') >= 2) {
            title_ = std::string();
            return;
        }
        constexpr std::size_t kLongestTitle = 255;
        std::string title;
        while (!reader_.AtEnd() && reader_.Current() != '\'' && title.size() < kLongestTitle) {
            title += reader_.Current();
            reader_.Advance();
        }
        title_ = std::move(title);
    }

    void NoteDevice() {
        std::string_view name = Word();
        for (const DeviceCode& code : kDeviceCodes) {
            if (name == code.tavis) name = code.name;
        }
        const bool known = std::any_of(kDeviceCodes.begin(), kDeviceCodes.end(),
                                       [&](const DeviceCode& code) { return code.name == name; });
        if (!known) return;
        device_ = name;
        deviceSeparator_ = reader_.Separator();
        deviceKey_ = device_;
        if (deviceKey_.back() == 'B') deviceKey_.pop_back();
    }

    void WriteHeader() {
        out_ += "TITLE ";
        out_ += title_ ? "'" + *title_ + "'" : "' '";
        out_ += "\n\nDesigner ' '\nDate ' '\nDescription\n\nEnd_Desc;\n";
        out_ += "\n" + device_ + deviceSeparator_;
    }

    // Declarations NAME PIN NUMBER [= ATTRIBUTES] and NAME NODE NUMBER, up to the equations.
    void PinPass() {
        for (const NodeDefaults& nodes : kNodeDefaults) {
            if (nodes.key != deviceKey_) continue;
            clearNode_ = DefaultNode(nodes.clear);
            presetNode_ = DefaultNode(nodes.preset);
        }
        while (Word() == "PIN" || Word() == "NODE") {
            reader_.ReadPair();
            const long number = LeadingNumber(Word());
            if (reader_.PreviousWord() == "NODE") {
                NodeLine& node = std::find(kClearNodeNumbers.begin(), kClearNodeNumbers.end(), number) !=
                                         kClearNodeNumbers.end()
                                     ? clearNode_
                                     : presetNode_;
                node = {reader_.WordBefore() + " NODE " + Word(), ""};
                reader_.ReadPair();
            } else {
                PinEntry& pin = pins_[number >= 1 && number <= kHighestPin ? number : 0];
                pin.name = reader_.WordBefore();
                pin.used = true;
                const bool hasAttributes = Contains(reader_.Separator(), '=');
                reader_.ReadPair();
                while (hasAttributes && ApplyAttribute(pin))
                    reader_.ReadPair();
            }
            if (Word() != "EQUATIONS") reader_.ReadWord();
            reader_.ReadSeparator();
        }
        for (const PinLayout& layout : kPinLayouts) {
            if (layout.key == deviceKey_) layout_ = layout;
        }
        WritePins();
    }

    static NodeLine DefaultNode(std::string_view line) {
        return {std::string(line), std::string(line.substr(0, line.find(' ')))};
    }

    // Applies the current word as a pin attribute; false when it is none. Later words override earlier ones.
    bool ApplyAttribute(PinEntry& pin) {
        const std::string& word = Word();
        if (word == "POS") {
            pin.negative = false;
        } else if (word == "NEG") {
            pin.negative = true;
        } else if (word == "COM") {
            pin.registered = false;
        } else if (word == "REG") {
            pin.registered = true;
            // The TERV26MX12 feeds a registered cell back from its register.
            if (deviceKey_ == "TERV26MX12") pin.feedback = Feedback::kRegister;
        } else if (word == "FEED_PIN") {
            pin.feedback = Feedback::kPin;
        } else if (word == "FEED_REG") {
            pin.feedback = Feedback::kRegister;
        } else if (word == "FEED_OR") {
            pin.feedback = Feedback::kOr;
        } else {
            return false;
        }
        return true;
    }

    bool IsWrittenPin(int number) const {
        return number >= 1 && number <= layout_.pinCount && number != layout_.groundPin && pins_[number].used;
    }

    void WritePins() {
        for (int number = 1; number <= layout_.pinCount; ++number) {
            if (number == layout_.groundPin) continue;
            const PinEntry& pin = pins_[number];
            const std::string numberText = std::to_string(number);
            if (number <= layout_.inputLimit) {
                if (pin.used) out_ += pin.name + " pin " + numberText + ";\n";
            } else if (pin.used) {
                out_ += "IOC(" + numberText + " '" + pin.name + "' " + PolarityWord(pin) + " " +
                        TypeWord(pin) + " " + FeedbackWord(pin) + ");\n";
            } else {
                out_ += "IOC(" + numberText + " '' POS COM FEED_PIN);\n";
            }
        }
        out_ += "\n" + NodeText(clearNode_) + "\n" + NodeText(presetNode_) + "\n";
    }

    // A default node whose name a pin already has would declare that name twice.
    std::string NodeText(const NodeLine& node) const {
        if (node.defaultName.empty()) return node.text;
        for (int number = 1; number <= layout_.pinCount; ++number) {
            if (IsWrittenPin(number) && pins_[number].name == node.defaultName) return "";
        }
        return node.text;
    }

    // Equations up to TEST_VECTORS, each left side given the suffix its cell needs.
    void EquationsPass() {
        out_ += "\nDefine\n\nEQUATIONS\n\n";
        reader_.ReadPair();
        TakeEnable();
        while (!reader_.AtEnd() && Word() != "TEST_VECTORS" && reader_.SawEquals() && !Word().empty()) {
            reader_.ReadPair();
            WriteLeftSide();
            WriteRightSide();
        }
        WriteDefaultEquations();
        out_ += "\n\n" + Word() + reader_.Separator();
    }

    // ENABLE before an equation makes it the output enable of its pin.
    void TakeEnable() {
        if (Word() != "ENABLE") return;
        reader_.ReadPair();
        reader_.DropPrevious();
        enable_ = true;
    }

    // A left side names its pin with or without one negation mark; the pin's declared polarity rules.
    PinEntry* FindPin(std::string_view name) {
        for (int number = 1; number <= layout_.pinCount; ++number) {
            PinEntry& pin = pins_[number];
            if (pin.used && WithoutNegation(pin.name) == WithoutNegation(name)) return &pin;
        }
        return nullptr;
    }

    void WriteLeftSide() {
        std::string left = reader_.PreviousWord();
        PinEntry* pin = FindPin(left);
        if (pin != nullptr) left = pin->name;
        if (enable_) {
            if (pin != nullptr) pin->hasEnable = true;
            left += ".OE";
            enable_ = false;
        } else if (pin != nullptr) {
            pin->hasEquation = true;
            left += pin->registered ? ".D" : ".COM";
        }
        out_ += left + reader_.PreviousSeparator();
    }

    // The right side word by word. Each term after an OR starts a new line; the last separator
    // gives up its semicolons and line feeds to the one semicolon that closes the equation.
    void WriteRightSide() {
        while (!reader_.SawEquals() && Word() != "TEST_VECTORS" && !Word().empty()) {
            reader_.ReadPair();
            TakeEnable();
            out_ += reader_.PreviousWord();
            const std::string& separator = reader_.PreviousSeparator();
            const bool equationGoesOn = !reader_.SawEquals() && Word() != "TEST_VECTORS" && !Word().empty();
            if (equationGoesOn) {
                out_ += separator;
                if ((Contains(separator, '#') || Contains(separator, '+')) && !Contains(separator, '\n')) {
                    out_ += "\n ";
                }
            } else {
                std::copy_if(separator.begin(), separator.end(), std::back_inserter(out_),
                             [](char c) { return c != ';' && c != '\n'; });
                out_ += ";\n";
            }
        }
    }

    // An I/O cell without an equation drives nothing; one without an enable equation drives when it has
    // logic.
    void WriteDefaultEquations() {
        for (int number = layout_.inputLimit + 1; number <= layout_.pinCount; ++number) {
            if (!IsWrittenPin(number)) continue;
            const PinEntry& pin = pins_[number];
            if (!pin.hasEquation) out_ += "\n" + pin.name + ".SumB = 0;";
            if (!pin.hasEnable) out_ += "\n" + pin.name + (pin.hasEquation ? ".OE = 1;" : ".OE = 0;");
        }
    }

    TavisReader reader_;
    std::string out_;
    std::optional<std::string> title_;
    std::string device_;
    std::string deviceSeparator_;
    std::string deviceKey_;
    std::array<PinEntry, kHighestPin + 1> pins_;
    PinLayout layout_ = kWideLayout;
    NodeLine clearNode_;
    NodeLine presetNode_;
    bool enable_ = false;
};

}  // namespace

std::string ConvertTavisSource(std::string_view source) {
    return Converter(source).Run();
}

}  // namespace orvex::tvsconv
