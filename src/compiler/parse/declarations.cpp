/*
 * Reads the head of a design source into the Design: title, device, options, then pins, cells and
 * clocks. ParseHeader must succeed before ParseDeclarations, because the number and cell checks
 * ask the selected device's layout. All readers share one lexer and hand over by position, so each
 * must leave it on the token the next one tests. The first error makes the context fail, which
 * ends the loops. Accepted statements fill the slots and the clock list, and names and options
 * also go to the map lines.
 */
#include "compiler/parse/declarations.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

#include "compiler/device_rules.h"

namespace orvex::compiler {
namespace {

using Words = std::initializer_list<std::string_view>;

bool OneOf(std::string_view word, Words words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The whole word must be a number that fits an int, so "12A" and an overflow both give nullopt. A
// minus sign is accepted, which leaves the range check to the caller.
std::optional<int> ParseNumber(std::string_view word) {
    int value = 0;
    if (word.empty()) return std::nullopt;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

bool IsPinOrNode(std::string_view word) {
    return word == "PIN" || word == "NODE";
}

// The first character of a name, past a leading "!" or "/", must be a letter, "_" or "~"; the
// characters that the translator reads as operators or prefixes may not stand inside it. Both
// errors show the name, which is the word to mend even where the scanner has moved past it.
bool CheckName(ParseContext& context, const std::string& name) {
    std::string_view body = name;
    // One prefix is removed. In "!!A" the second "!" is then taken as the first character and
    // gives error 37.
    if (!body.empty() && (body[0] == '!' || body[0] == '/')) body.remove_prefix(1);
    char first = body.empty() ? 0 : body[0];
    // Lower-case letters do not pass, and an empty name fails here too, through the 0 put in place
    // of its first character.
    if (!((first >= 'A' && first <= 'Z') || first == '_' || first == '~')) {
        context.Error(37, name);
        return false;
    }
    if (body.find_first_of("@^/!") != std::string_view::npos) {
        context.Error(38, name);
        return false;
    }
    return true;
}

class DeclarationReader {
  public:
    explicit DeclarationReader(ParseContext& context)
        : c_(context), lexer_(context.lexer), design_(context.design) {}

    bool Run();

  private:
    // Tells whether another declaration follows. A pin is recognised by the previous word, as the
    // lexer then stands on its number; the other statements are recognised by the current word.
    bool Continues() const {
        return !lexer_.Done() && !c_.Failed() &&
               (IsPinOrNode(lexer_.PreviousWord()) ||
                OneOf(lexer_.Word(), {"INC", "IOC", "LCC", "GBC", "GLOBAL"}));
    }
    void PinRun();
    void CellRun();
    void LccRun();
    void GlobalStatement();
    void GbcRun();
    void Declare(int slot, const std::string& number, const std::string& name);
    std::optional<int> SlotOfNumber(const std::string& word);
    bool RequireOpen();
    bool StartVxStatement();
    bool QuotedName(int unclosedError, std::optional<std::string>& name);
    bool ConfigureIoc(Slot& slot);
    bool ConfigureLcc(Slot& slot);
    bool ConfigureGbc();

    ParseContext& c_;
    Lexer& lexer_;
    Design& design_;
};

// Turns a number as written into a slot index. On the VX5420 it is a PLCC pin and is converted
// first, so the range check applies to the slot while the error shows the word from the source.
std::optional<int> DeclarationReader::SlotOfNumber(const std::string& word) {
    auto number = ParseNumber(word);
    if (!number) {
        c_.Error(5, word);
        return std::nullopt;
    }
    int slot = *number;
    if (design_.Layout().id == pld::LayoutId::Vx5420) slot = Vx5420SlotOfPlccPin(slot);
    if (slot < 1 || slot > kSlotCount) {
        c_.Error(5, word);
        return std::nullopt;
    }
    return slot;
}

// A leading "/" is stored as "!" at once, so that "/A" and "!A" are one name to the lookups after it.
std::string Stored(const std::string& name) {
    std::string stored = name;
    if (!stored.empty() && stored[0] == '/') stored[0] = '!';
    return stored;
}

// The slot must have passed SlotOfNumber, as it indexes the table unchecked. A name already known
// is error 6. The declared number is kept beside the slot because the two can differ on the
// VX5420.
void DeclarationReader::Declare(int slot, const std::string& number, const std::string& name) {
    if (design_.Lookup(name)) {
        c_.Error(6, name);
        return;
    }
    design_.slots[static_cast<std::size_t>(slot)].pinName = Stored(name);
    design_.slots[static_cast<std::size_t>(slot)].declaredNumber = ParseNumber(number).value_or(0);
    design_.mapLines.push_back("PinNode " + number + " = " + name);
}

// On entry the lexer stands on the number of "A PIN 1", so the keyword is the previous word and
// the name the one before that. The loop restores this position for each further pin.
void DeclarationReader::PinRun() {
    while (IsPinOrNode(lexer_.PreviousWord()) && !c_.Failed()) {
        if (!c_.Tick()) return;
        const std::string number = lexer_.Word();
        auto slot = SlotOfNumber(number);
        if (!slot) return;
        // PIN and NODE have separate sets of numbers, so a node number declared as a PIN is error
        // 5.
        const SlotSet allowed =
            lexer_.PreviousWord() == "PIN" ? PinNumbers(design_.Layout()) : NodeNumbers(design_.Layout());
        if (!allowed.test(static_cast<std::size_t>(*slot))) {
            c_.Error(5, number);
            return;
        }
        const std::string name = lexer_.WordBefore();
        if (!CheckName(c_, name)) return;
        Declare(*slot, number, name);
        // Declare reports a duplicate through the context and returns nothing, so the failure has
        // to be asked for here.
        if (c_.Failed()) return;
        lexer_.NextToken();
        if (lexer_.Done() || OneOf(lexer_.Word(), {"INC", "IOC", "LCC", "EQUATIONS", "DEFINE",
                                                   "STATE_DIAGRAM", "TRUTH_TABLE", "GBC", "GLOBAL"}))
            return;
        // The current word is taken as the next name. In "B PIN 2" two more steps lead from "B" to
        // "2", with PIN as the previous word, as the loop expects.
        lexer_.NextToken();
        lexer_.NextToken();
        if (!IsPinOrNode(lexer_.PreviousWord())) c_.Error(8, lexer_.Word());
    }
}

bool DeclarationReader::RequireOpen() {
    if (lexer_.Flags().openParen) return true;
    c_.Error(9, lexer_.Word());
    return false;
}

// Reads the keyword, a parenthesis, the pin number, a quoted name that may be empty, and the
// configuration words. On VX devices an IOC statement ends with the label of its logic cell.
void DeclarationReader::CellRun() {
    while (OneOf(lexer_.Word(), {"IOC", "INC"}) && !c_.Failed()) {
        if (!c_.Tick()) return;
        const bool isInc = lexer_.Word() == "INC";
        const pld::Layout& layout = design_.Layout();
        // The null test comes first, since a device outside the VX family has no input-cell list
        // to ask.
        if (isInc && (layout.vx == nullptr || layout.vx->inputCells.empty())) {
            c_.Error(47, lexer_.Word());
            return;
        }
        if (!RequireOpen()) return;
        lexer_.NextToken();
        const std::string number = lexer_.Word();
        auto slotNumber = SlotOfNumber(number);
        if (!slotNumber) return;
        if (isInc ? !HasInputCell(layout, *slotNumber) : !HasOutputCell(layout, *slotNumber)) {
            c_.Error(5, number);
            return;
        }
        Slot& slot = design_.slots[static_cast<std::size_t>(*slotNumber)];
        slot.declaredNumber = ParseNumber(number).value_or(0);
        std::optional<std::string> name;
        if (!QuotedName(10, name)) return;
        // Without a name here, one given by an earlier pin declaration stays.
        if (name) {
            if (!CheckName(c_, *name)) return;
            Declare(*slotNumber, number, *name);
            if (c_.Failed()) return;
        }
        if (isInc) {
            lexer_.NextToken();
            if (!lexer_.Flags().closeParen) {
                c_.Error(11, lexer_.Word());
                return;
            }
            // Only these three input-cell words have a meaning; any other would build a latch.
            if (!OneOf(lexer_.Word(), {"COM", "REG", "LAT"})) {
                c_.Error(2, lexer_.Word());
                return;
            }
            slot.inc = lexer_.Word();
        } else {
            if (!ConfigureIoc(slot)) return;
        }
        if (design_.IsVx() && !isInc) {
            lexer_.NextToken();
            const std::string label = lexer_.Word();
            // LccRun finds its slot by this label, so the IOC statement of a cell must come before
            // its LCC statement.
            slot.lccLabel = label;
            const int perGroup = layout.vx->cellsPerGroup;
            // The table is laid out in groups of six, also where a device has fewer cells per
            // group. Label "2C" is cell 2 of group 2 and goes to 6 * 2 + 2 = 14. Another label
            // stays in the slot alone.
            for (int group = 0; group < 4; ++group)
                for (int cell = 1; cell <= perGroup; ++cell)
                    if (label == std::to_string(cell) + static_cast<char>('A' + group))
                        design_
                            .lccPins[6 * static_cast<std::size_t>(group) + static_cast<std::size_t>(cell)] =
                            *slotNumber;
        }
        // A keyword returns to the loop test, which ends the run for anything but IOC and INC. Any
        // other word is taken as a pin name, so PIN or NODE must follow; one more step then puts
        // the lexer on the number, where PinRun starts.
        lexer_.NextToken();
        if (lexer_.Done() || OneOf(lexer_.Word(), {"INC", "IOC", "LCC", "EQUATIONS", "TRUTH_TABLE", "DEFINE",
                                                   "STATE_DIAGRAM", "GBC", "GLOBAL"}))
            continue;
        lexer_.NextToken();
        if (!IsPinOrNode(lexer_.Word())) {
            c_.Error(12, lexer_.Word());
            return;
        }
        lexer_.NextToken();
    }
}

// VX cells take two words and the others three. The slot is changed only after all of them fit, so
// a refused statement leaves its configuration as it was.
bool DeclarationReader::ConfigureIoc(Slot& slot) {
    const bool vx = design_.IsVx();
    const int count = vx ? 2 : 3;
    std::array<std::string, 3> words;
    for (int i = 0; i < count; ++i) {
        lexer_.NextToken();
        words[static_cast<std::size_t>(i)] = lexer_.Word();
    }
    if (!lexer_.Flags().closeParen) {
        c_.Error(11, lexer_.Word());
        return false;
    }
    // The first word that fits its place in the configuration is the one the error shows.
    const std::string* bad = nullptr;
    // Keeps the first misfit, as later calls find the pointer set. It points into words, which
    // outlives the error call.
    auto require = [&bad](const std::string& word, bool fits) {
        if (bad == nullptr && !fits) bad = &word;
    };
    require(words[0], OneOf(words[0], {"POS", "NEG"}));
    if (vx) {
        // The VX5312's I/O cells have no feedback-mode fuse.
        const bool feedbackMode = OneOf(words[1], {"DCOM", "DLAT", "DREG"});
        require(words[1], OneOf(words[1], {"IO", "INCOM", "OUTCOM", "LAT", "INLAT", "OUTLAT", "REG", "INREG",
                                           "OUTREG", "OUT", "DCOM", "DLAT", "DREG"}) &&
                              !(design_.Layout().id == pld::LayoutId::Vx5312 && feedbackMode));
    } else {
        require(words[1], OneOf(words[1], {"COM", "REG", "OUTCOM", "OUTREG", "IN"}));
        require(words[2], OneOf(words[2], {"FEED_PIN", "FEED_OR", "FEED_REG"}));
    }
    if (bad != nullptr) {
        c_.Error(2, *bad);
        return false;
    }
    slot.ioc.assign(words.begin(), words.begin() + count);
    slot.inputFlag = vx && OneOf(words[1], {"INCOM", "INLAT", "INREG"});
    slot.outputFlag = vx && OneOf(words[1], {"OUTCOM", "OUTLAT", "OUTREG"});
    // The TERV fitter reads this flag and does not open the pin's output-enable row.
    slot.inputOnly = !vx && words[1] == "IN";
    return true;
}

// The start of an LCC or GBC statement, which only the VX devices have; false when reading stops.
bool DeclarationReader::StartVxStatement() {
    if (!c_.Tick()) return false;
    if (!design_.IsVx()) {
        c_.Error(47, lexer_.Word());
        return false;
    }
    return RequireOpen();
}

void DeclarationReader::LccRun() {
    while (lexer_.Word() == "LCC" && !c_.Failed()) {
        if (!StartVxStatement()) return;
        lexer_.NextToken();
        const std::string label = lexer_.Word();
        int slotNumber = 0;
        // An empty label is refused because it would match the first slot that has none.
        for (int i = 1; i <= kSlotCount && slotNumber == 0; ++i)
            if (!label.empty() && design_.slots[static_cast<std::size_t>(i)].lccLabel == label)
                slotNumber = i;
        if (slotNumber == 0) {
            c_.Error(13, label);
            return;
        }
        Slot& slot = design_.slots[static_cast<std::size_t>(slotNumber)];
        std::optional<std::string> quoted;
        if (!QuotedName(7, quoted)) return;
        if (quoted) {
            const std::string& name = *quoted;
            if (design_.Lookup(name)) {
                c_.Error(6, name);
                return;
            }
            if (!CheckName(c_, name)) return;
            slot.cellName = Stored(name);
            // Uses the index that CellRun uses for the pins: "3B" goes to 6 * 1 + 3 = 9. The table
            // keeps the name as written, while cellName has a leading "/" turned into "!".
            if (label.size() == 2 && label[0] >= '1' && label[0] <= '6' && label[1] >= 'A' && label[1] <= 'D')
                design_.lccNames[6 * static_cast<std::size_t>(label[1] - 'A') +
                                 static_cast<std::size_t>(label[0] - '0')] = name;
            design_.mapLines.push_back(std::string("LCC ").append(label).append(" = ").append(name));
        }
        if (!ConfigureLcc(slot)) return;
        // After the last LCC a GLOBAL statement is required, and GlobalStatement in turn requires
        // a GBC after it.
        lexer_.NextToken();
        if (!OneOf(lexer_.Word(), {"GLOBAL", "LCC"})) {
            c_.Error(14, lexer_.Word());
            return;
        }
    }
}

// The name that may follow a pin number or a cell label in quotes; a bare pair of quotes leaves it
// out. False after the error that the form broke with.
bool DeclarationReader::QuotedName(int unclosedError, std::optional<std::string>& name) {
    // One quote opens a name and two are an empty pair, which succeeds with name unset. Any other
    // count is error 10.
    const int quotes = lexer_.Flags().quotes;
    if (quotes != 1 && quotes != 2) {
        c_.Error(10, lexer_.Word());
        return false;
    }
    if (quotes == 2) return true;
    lexer_.NextToken();
    // The word read must bring the closing quote with it. The callers choose the number for a
    // missing one: 10 for a pin and 7 for a cell.
    if (lexer_.Flags().quotes != 1) {
        c_.Error(unclosedError, lexer_.Word());
        return false;
    }
    name = lexer_.Word();
    return true;
}

// Four words are read: the register type, the output select and two sources. The slot takes them
// over only when each fits its place.
bool DeclarationReader::ConfigureLcc(Slot& slot) {
    std::array<std::string, 4> words;
    for (std::string& word : words) {
        lexer_.NextToken();
        word = lexer_.Word();
    }
    if (!lexer_.Flags().closeParen) {
        c_.Error(11, lexer_.Word());
        return false;
    }
    auto isSource = [](std::string_view word) { return OneOf(word, {"REG", "SUMA", "SUMB", "SUMC"}); };
    const std::array<bool, 4> fits{OneOf(words[0], {"D", "DT", "DJK", "T", "TD", "JK", "JKD"}),
                                   OneOf(words[1], {"NEG", "POS", "SUMC", "SUMD"}), isSource(words[2]),
                                   isSource(words[3])};
    // The first word that does not fit its place is the one the error shows.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!fits[i]) {
            c_.Error(3, words[i]);
            return false;
        }
    }
    slot.lcc.assign(words.begin(), words.end());
    return true;
}

void DeclarationReader::GlobalStatement() {
    // Run calls this on each pass whether or not the statement is there, so its absence is no
    // error.
    if (lexer_.Word() != "GLOBAL" || c_.Failed()) return;
    if (!c_.Tick()) return;
    if (!design_.IsVx()) {
        c_.Error(47, lexer_.Word());
        return;
    }
    if (!lexer_.Flags().equals) {
        c_.Error(16, lexer_.Word());
        return;
    }
    lexer_.NextToken();
    if (lexer_.Word() != "1" && lexer_.Word() != "2") {
        c_.Error(15, lexer_.Word());
        return;
    }
    // With 1, the VX fitter later copies the A side's global resources to the B side; with 2 it
    // makes no copy.
    design_.global = lexer_.Word()[0] - '0';
    lexer_.NextToken();
    if (lexer_.Word() != "GBC") c_.Error(14, lexer_.Word());
}

// GBC statements close the declarations: after the last one a section such as EQUATIONS must
// follow.
void DeclarationReader::GbcRun() {
    while (lexer_.Word() == "GBC" && !c_.Failed()) {
        if (!StartVxStatement()) return;
        if (!ConfigureGbc()) return;
        lexer_.NextToken();
        if (!OneOf(lexer_.Word(), {"GBC", "EQUATIONS", "TRUTH_TABLE", "DEFINE", "STATE_DIAGRAM"})) {
            c_.Error(14, lexer_.Word());
            return;
        }
    }
}

bool DeclarationReader::ConfigureGbc() {
    std::array<std::string, 3> words;
    for (std::string& word : words) {
        lexer_.NextToken();
        word = lexer_.Word();
    }
    if (!lexer_.Flags().closeParen) {
        c_.Error(11, lexer_.Word());
        return false;
    }
    const pld::LayoutId id = design_.Layout().id;
    const auto& [group, clock, source] = words;
    // Group C exists on the VX5420 alone. The clock word is checked for groups A and B, except on
    // the VX5416, where any word passes. The error shows the last word read, whichever of the
    // three was wrong.
    bool valid = OneOf(group, {"A", "B"}) || (group == "C" && id == pld::LayoutId::Vx5420);
    if (group != "C" && id != pld::LayoutId::Vx5416) valid = valid && OneOf(clock, {"CLK1", "CLK2"});
    valid = valid && OneOf(source, {"!CLK1", "/CLK1", "CLK1", "!CLK2", "/CLK2", "CLK2", "!PCLKA", "/PCLKA",
                                    "!PCLKB", "/PCLKB", "!PCLKC", "/PCLKC", "PCLKA", "PCLKB", "PCLKC"});
    // Three clock cells at most: a fourth statement would land in other fuses.
    valid = valid && design_.gbc.size() < 3;
    if (!valid) {
        c_.Error(4, lexer_.Word());
        return false;
    }
    design_.gbc.push_back({group, clock, source});
    return true;
}

// Skips to the first declaration, then lets the five readers take turns while one of their
// statements is in sight. Success also needs text left over, so a source that ends with its
// declarations fails.
bool DeclarationReader::Run() {
    while (!lexer_.Done() && !c_.Failed() && !IsPinOrNode(lexer_.PreviousWord()) &&
           !OneOf(lexer_.Word(), {"INC", "IOC"}))
        lexer_.NextToken();
    while (Continues()) {
        PinRun();
        CellRun();
        LccRun();
        GlobalStatement();
        GbcRun();
    }
    for (Slot& slot : design_.slots) {
        if (!slot.pinName.empty() && slot.pinName[0] == '/') slot.pinName[0] = '!';
        if (!slot.cellName.empty() && slot.cellName[0] == '/') slot.cellName[0] = '!';
    }
    return !lexer_.Done() && !c_.Failed();
}

// "TITLE", "DESIGNER" and "DATE" take a quoted text, read as it stands up to the closing quote.
std::string ReadQuotedText(Lexer& lexer) {
    std::string text;
    if (lexer.Flags().quotes == 2) return text;
    while (!lexer.AtEnd() && lexer.CurrentRaw() != '\'') {
        text += lexer.CurrentRaw();
        lexer.ReadRawChar();
    }
    lexer.NextToken();
    return text;
}

class OptionReader {
  public:
    explicit OptionReader(ParseContext& context) : c_(context), lexer_(context.lexer) {}
    bool Run();
    // Remembers the line before moving on. The check for a missing declaration comes after the
    // lexer has read ahead, and its error shows this line.
    void NextOptionToken() {
        savedLine_ = lexer_.Line();
        lexer_.NextToken();
    }

  private:
    bool Option(DeviceOption option, bool& given);

    ParseContext& c_;
    Lexer& lexer_;
    int savedLine_ = 0;
};

// An option that the device lacks is error 47 and stops the header. Otherwise the flag is set and
// the lexer moves to the next word.
bool OptionReader::Option(DeviceOption option, bool& given) {
    if (!OptionAvailable(c_.design.Layout(), option)) {
        c_.Error(47, lexer_.Word());
        return false;
    }
    given = true;
    NextOptionToken();
    return true;
}

// Options may come in any order and may repeat; the first word that is none of them ends the loop.
bool OptionReader::Run() {
    DeviceOptions& options = c_.design.options;
    while (!c_.Failed()) {
        const std::string& word = lexer_.Word();
        if (word == "AUTO_SECURE") {
            options.autoSecure = true;
            NextOptionToken();
        } else if (word == "ZERO_POWER") {
            if (!Option(DeviceOption::ZeroPower, options.zeroPower)) return false;
        } else if (word == "INVERTED_CLK") {
            if (!Option(DeviceOption::InvertedClock, options.invertedClock)) return false;
        } else if (word == "P_TERM_CLK") {
            if (!Option(DeviceOption::PTermClock, options.productTermClock)) return false;
        } else if (word == "PULL_UP") {
            if (!Option(DeviceOption::PullUp, options.pullUp)) return false;
        } else if (word == "SIGNATURE") {
            NextOptionToken();
            // The word after SIGNATURE is consumed either way, but a device without signature
            // characters ignores it and reports nothing.
            if (c_.design.Layout().signature.characters > 0) options.signature = lexer_.Word();
            NextOptionToken();
        } else {
            break;
        }
    }
    bool declarationFollows = true;
    // A word that starts no cell or clock statement is taken as a pin name, so PIN or NODE must
    // come next.
    if (!OneOf(lexer_.Word(), {"IOC", "INC", "LCC", "GBC", "GLOBAL"})) {
        lexer_.NextToken();
        declarationFollows = IsPinOrNode(lexer_.Word());
    }
    Design& design = c_.design;
    // Written after the options so that the modes are known, and before the error below so that
    // the map names the design even when no declaration follows.
    design.mapLines.push_back(design.title);
    design.mapLines.push_back("Part Number = " + design.keyword);
    design.mapLines.emplace_back();
    if (options.autoSecure) design.mapLines.emplace_back("AUTO-SECURE");
    if (options.zeroPower) design.mapLines.emplace_back("ZERO POWER MODE");
    if (options.productTermClock) design.mapLines.emplace_back("P-TERM CLOCK MODE");
    if (options.invertedClock) design.mapLines.emplace_back("INVERTED CLOCK MODE");
    if (options.pullUp) design.mapLines.emplace_back("INPUT PULL-UP MODE");
    if (!declarationFollows) {
        c_.diagnostics.Record(savedLine_, 8, lexer_.Word());
        return false;
    }
    return true;
}

}  // namespace

// Advances the progress display, and a refusal from it aborts the compile. A parse-only run skips
// the display but still notices an abort. Callers just return on false, since an abort needs no
// error of its own.
bool ParseContext::Tick() {
    if (!parseOnly && !progress.Step()) diagnostics.Abort();
    return !diagnostics.Aborted();
}

// Reads words until one selects a device. Title, designer, date and description may come before it
// in any order, and the last title counts.
bool ParseHeader(ParseContext& context) {
    Lexer& lexer = context.lexer;
    Design& design = context.design;
    while (!lexer.Done() && !context.Failed()) {
        if (!context.Tick()) break;
        lexer.NextToken();
        const std::string& word = lexer.Word();
        if (word == "TITLE") {
            design.title = ReadQuotedText(lexer);
            // The header loop reads the word after the text itself.
            continue;
        }
        if (word == "DESIGNER" || word == "DATE") {
            (void)ReadQuotedText(lexer);
            continue;
        }
        if (word == "DESCRIPTION") {
            // Without END_DESC the skipping runs to the end of the source, no device is found, and
            // error 1 follows.
            while (!lexer.Done() && lexer.Word() != "END_DESC")
                lexer.NextToken();
            continue;
        }
        if (const pld::Device* device = SelectDevice(word, lexer.Flags().orOp)) {
            design.device = device;
            design.keyword = std::string(device->name);
            break;
        }
        // An unknown word ends the search and gives error 1, while an empty one is passed over.
        if (!word.empty()) break;
    }
    bool ok = false;
    if (design.device != nullptr && !context.Failed()) {
        OptionReader options(context);
        options.NextOptionToken();
        // A parse-only run moves past the device name but reads no options and writes no map
        // heading.
        ok = context.parseOnly || options.Run();
    } else if (!context.Failed()) {
        context.Error(1, lexer.Word());
    }
    // An aborted compile is kept apart from a failed one: it is neither marked as failed nor given
    // the "Abort" text here.
    if (!ok && !context.diagnostics.Aborted()) {
        context.diagnostics.MarkFailed();
        context.progress.Write(11, 1, "Abort");
    }
    return ok && !context.Failed();
}

// Needs the device that ParseHeader selected. On success the lexer stands on the word after the
// last declaration.
bool ParseDeclarations(ParseContext& context) {
    DeclarationReader reader(context);
    bool ok = reader.Run();
    if (!ok && !context.diagnostics.Aborted()) context.progress.Write(11, 1, "Abort");
    return ok;
}

}  // namespace orvex::compiler
