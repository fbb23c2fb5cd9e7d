// The documenter's design-source reader; see design_reader.h.
#include "documenter/design/design_reader.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "common/design/signal_range.h"
#include "platform/core/ascii.h"

namespace orvex::documenter {
namespace {

// A longer source line is stored as several entries of at most this length, and each entry is
// interpreted as a line of its own.
constexpr std::size_t kMaxLine = 254;
// Reading goes a little beyond the size that already counts as too big. A source of 65510 bytes is
// read whole and still leads to error 124, unless an earlier error was found.
constexpr std::size_t kReadLimit = 65520;
constexpr std::size_t kTooBig = 65504;
// The rest of a longer word is skipped with it, so it does not turn into a second word.
constexpr std::size_t kMaxWord = 32;
// The limits differ in what happens beyond them: further sets, set members and state diagrams are
// dropped without an error, while an eleventh truth table is error 112.
constexpr std::size_t kMaxSets = 100;
constexpr std::size_t kMaxMembers = 40;
constexpr std::size_t kMaxDiagrams = 10;
constexpr std::size_t kMaxTables = 10;

// The order of this list matters, because a shortened word selects the first place where it
// occurs. "DES" gives DESIGNER and "DESC" gives DESCRIPTION. A name that begins another one, such
// as TERV24NK12 before TERV24NK12B, has to stand first to be reachable.
constexpr std::string_view kHeaderKeywords =
    "TITLE DESIGNER DATE DESCRIPTION VX5312 VX5420 AUTO_SECURE SIGNATURE ZERO_POWER TERV463 TERV563 "
    "TERV14MX6 "
    "TERV24NK12 TERV26MX12 TERV24NK12B TERV26MX12B TERV26MX12L VX5416 TERV26W12BL+ TERV26MX6 INVERTED_CLK "
    "P_TERM_CLK PULL_UP";

// Only upper-case letters count, so a line must be upper-cased before it is split. Quotes and
// polarity marks belong to the word, which keeps "!Q0" in one piece, while "." and "+" are
// separators.
bool IsIdentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '!' || c == '\'' || c == '/' ||
           c == '_' || c == '~';
}

// The keyword of a list at whose start the word first occurs, else empty: a prefix selects its keyword
// unless it occurs earlier in the list.
std::string_view LookUpPrefix(std::string_view list, std::string_view word) {
    if (word.empty()) return {};
    // Only the first occurrence is examined. In "COM REG LAT" the word "R" gives REG, but "O" is
    // first met inside COM and gives nothing.
    const std::size_t at = list.find(word);
    if (at == std::string_view::npos || (at > 0 && list[at - 1] != ' ')) return {};
    const std::size_t end = list.find(' ', at);
    return list.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

// A word together with what led up to it. The parsers read brackets, arrows and range dots from
// the separators, since these never become words.
struct Token {
    std::string word;
    std::string sepsBefore;  // the separator characters passed before the word, outside comments
    std::size_t end = 0;     // index after the word in the line
};

// The separators after the last word are kept apart because no later word on the line could carry
// them. A closing "]" or ")" at the line end is seen only there.
struct LineTokens {
    std::vector<Token> tokens;
    std::string trailingSeps;
    bool bracketBeforeComment = false;
};

// Words of an upper-cased line; a double quote starts a comment that runs to the line end.
LineTokens Tokenize(std::string_view line) {
    LineTokens out;
    std::string seps;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') break;
        if (IsIdentChar(c)) {
            Token token;
            const std::size_t from = i;
            while (i < line.size() && IsIdentChar(line[i]))
                ++i;
            // The scan above has already passed the whole word, so cutting it to 32 characters
            // does not change where the next word begins.
            token.word = std::string(line.substr(from, std::min(kMaxWord, i - from)));
            token.sepsBefore = seps;
            token.end = i;
            seps.clear();
            out.tokens.push_back(std::move(token));
            continue;
        }
        if (c == '[') out.bracketBeforeComment = true;
        // Blanks are left out of the separators, so "Q3 . . Q0" and "Q3..Q0" both give "..".
        if (c != ' ' && c != '\t') seps += c;
        ++i;
    }
    out.trailingSeps = seps;
    return out;
}

// A name without its quotes and polarity mark.
std::string BareName(std::string_view word) {
    std::string name(word);
    // The quotes go first so that a mark inside them becomes the first character: "'!Q0'" turns
    // into "!Q0" and then into "Q0". Only one mark is removed.
    std::erase(name, '\'');
    if (!name.empty() && (name[0] == '!' || name[0] == '/')) name.erase(0, 1);
    return name;
}

std::optional<int> Decimal(std::string_view word) {
    // At most five digits are accepted, so the value stays at or below 99999 and cannot overflow
    // the int.
    if (word.empty() || word.size() > 5) return std::nullopt;
    int value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool Contains(std::span<const std::uint8_t> pins, int pin) {
    return std::find(pins.begin(), pins.end(), pin) != pins.end();
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads one design source in a single pass, line by line, with the state of open constructs kept
// in members between lines. The first error ends the interpretation, but the remaining lines are
// still stored, so the text is there for the caller. Run moves the result out, which makes a
// Reader good for one call.
class Reader {
  public:
    explicit Reader(int deviceNumber) {
        result_.model = InitDesignModel(deviceNumber);
        model().device = DefaultSetup(deviceNumber);
    }

    ReadResult Run(std::string_view bytes) {
        // The size is judged before the text is cut, otherwise the end-of-file character below
        // could hide an oversized source.
        const bool tooBig = bytes.size() >= kTooBig;
        bytes = bytes.substr(0, std::min(bytes.size(), kReadLimit));
        // Character 1A hex is the old end-of-file mark of text files; it and everything after it
        // are ignored.
        if (const std::size_t eof = bytes.find('\x1A'); eof != std::string_view::npos)
            bytes = bytes.substr(0, eof);
        std::size_t at = 0;
        while (at < bytes.size()) {
            std::size_t end = bytes.find('\n', at);
            const bool lineEnd = end != std::string_view::npos;
            if (!lineEnd) end = bytes.size();
            std::string_view line = bytes.substr(at, end - at);
            // A carriage return is dropped only as part of a complete line end, not at the end of
            // a last line without a line feed.
            if (lineEnd && !line.empty() && line.back() == '\r') line.remove_suffix(1);
            at = lineEnd ? end + 1 : end;
            // The test comes after the body so that an empty line is stored too. A line of 600
            // characters becomes pieces of 254, 254 and 92, and one of exactly 254 stays a single
            // entry.
            do {
                StoreLine(line.substr(0, kMaxLine));
                line = line.size() > kMaxLine ? line.substr(kMaxLine) : std::string_view{};
            } while (!line.empty());
        }
        // Without a TEST_VECTORS line the last stored line ends the text. After an error the
        // interpretation is already off and the end mark keeps its value.
        if (interpreting_ && !model().text.empty()) {
            model().textEnd = static_cast<int>(model().text.size()) - 1;
            interpreting_ = false;
        }
        if (!result_.error) FinalChecks(tooBig);
        return std::move(result_);
    }

  private:
    DesignModel& model() { return result_.model; }
    const DeviceSetup& device() { return result_.model.device; }
    bool failed() const { return result_.error.has_value(); }

    // The first error is kept and later ones are ignored, so the order of checks decides what the
    // user reads. Nothing is thrown: callers have to return after a report or test failed() in
    // their loops. The message is built here because it depends on the device known at this
    // moment.
    void Report(int code, std::string_view t1 = {}, std::string_view t2 = {}) {
        if (failed()) return;
        result_.error = ReadError{code, ReadErrorMessage(code, t1, t2, model().device)};
        interpreting_ = false;
    }

    // A statement that occurs twice leaves the line of its last occurrence.
    void Mark(int code) { model().statementLines[static_cast<std::size_t>(code)] = line_; }

    void StoreLine(std::string_view line) {
        model().text.emplace_back(line.empty() ? std::string(" ") : std::string(line));
        // The index is set before any interpretation, since marks, sets and tables all record it
        // as their line.
        line_ = static_cast<int>(model().text.size()) - 1;
        if (!interpreting_) return;
        // The stored text keeps its own case; words, names and quoted texts are taken from the
        // upper-cased copy.
        const std::string upper = platform::UpperAscii(model().text.back());
        LineTokens tokens = Tokenize(upper);
        // A "+" seen between words sticks for the rest of the source, so one that stands before
        // the device keyword counts for it as well.
        for (const Token& t : tokens.tokens)
            plusNote_ = plusNote_ || t.sepsBefore.find('+') != std::string::npos;
        if (part_ == Part::kHeader) {
            HeaderLine(upper, tokens);
        } else if (part_ == Part::kDeclarations) {
            if (!tokens.tokens.empty()) StatementLine(tokens);
        } else if (!tokens.tokens.empty() && tokens.tokens[0].word == "TEST_VECTORS") {
            model().textEnd = line_;
            interpreting_ = false;
        }
        // A "+" after the last word counts from the next line on. When the device keyword is
        // itself that last word, HeaderLine has already looked at these separators.
        if (tokens.trailingSeps.find('+') != std::string::npos) plusNote_ = true;
    }

    // ---- Header ----

    // The text after the word up to the closing quote (an opening quote is skipped), at most `limit`.
    static std::string QuotedText(const std::string& line, std::size_t from, std::size_t limit,
                                  bool& closed) {
        // The single quote counts as a word character, so the skipping stops at an opening quote.
        // It also stops at a double quote, where a comment begins.
        while (from < line.size() && !IsIdentChar(line[from]) && line[from] != '"')
            ++from;
        if (from < line.size() && line[from] == '\'') ++from;
        // Without a closing quote the text runs to the line end, and the caller learns this
        // through `closed`. The limit is applied afterwards, so a cut text still counts as closed.
        const std::size_t close = line.find('\'', from);
        closed = close != std::string::npos;
        const std::string text = line.substr(from, closed ? close - from : std::string::npos);
        return text.substr(0, limit);
    }

    void HeaderLine(const std::string& upper, const LineTokens& line) {
        // A title may run over several lines, of which only the first gives text. The line with
        // the closing quote is used up whole, so a keyword after that quote is not seen.
        if (titleOpen_) {
            titleOpen_ = upper.find('\'') == std::string::npos;
            return;
        }
        if (descriptionOpen_) {
            descriptionOpen_ = upper.find("END_DESC") == std::string::npos;
            return;
        }
        const auto& tokens = line.tokens;
        // SetDeviceType moves `part_` on, which ends this loop. The words after the device keyword
        // on its line are therefore not interpreted.
        for (std::size_t i = 0; i < tokens.size() && part_ == Part::kHeader && !failed(); ++i) {
            const std::string& word = tokens[i].word;
            // A statement word ends the scan of the line, so its operands are not taken for
            // shortened header keywords.
            if (word == "PIN" || word == "IOC" || word == "LCC" || word == "GBC" || word == "NODE") break;
            const std::string_view key = LookUpPrefix(kHeaderKeywords, word);
            if (key.empty()) continue;
            bool closed = false;
            std::size_t consumedTo = tokens[i].end;
            if (key == "TITLE") {
                Mark(statement::kTitle);
                model().title = QuotedText(upper, tokens[i].end, 69, closed);
                titleOpen_ = !closed;
                if (!closed) return;
                // The second quote after the keyword is the closing one. When the opening quote
                // was left out there is only one, and the next line falls back to it.
                consumedTo = upper.find('\'', upper.find('\'', tokens[i].end) + 1);
                if (consumedTo == std::string::npos) consumedTo = upper.find('\'', tokens[i].end);
            } else if (key == "DESIGNER" || key == "DATE") {
                const bool designer = key == "DESIGNER";
                Mark(designer ? statement::kDesigner : statement::kDate);
                (designer ? model().designer : model().date) = QuotedText(upper, tokens[i].end, 47, closed);
                // An unclosed text uses up the whole line. With a closing quote but no opening one
                // the search finds nothing, and the test for npos below then drops the rest of the
                // line.
                consumedTo = closed ? upper.find('\'', upper.find('\'', tokens[i].end) + 1) : upper.size();
            } else if (key == "SIGNATURE") {
                Mark(statement::kSignature);
                model().signature = QuotedText(upper, tokens[i].end, 16, closed);
                consumedTo = closed ? upper.find('\'', upper.find('\'', tokens[i].end) + 1) : upper.size();
            } else if (key == "DESCRIPTION") {
                descriptionSeen_ = true;
                // The rest of this line is skipped even when END_DESC stands on it.
                descriptionOpen_ = upper.find("END_DESC", tokens[i].end) == std::string::npos;
                return;
            } else if (Option(key)) {
                continue;
            } else {
                // The device type also depends on a "+" written directly after the word, which the
                // word itself cannot contain. If the word is the last one, the "+" is in the
                // trailing separators.
                const bool plus =
                    plusNote_ ||
                    (i + 1 < tokens.size() ? tokens[i + 1].sepsBefore : line.trailingSeps).find('+') !=
                        std::string::npos;
                SetDeviceType(key, plus);
                continue;
            }
            if (consumedTo == std::string::npos) return;
            // Words inside the quoted text must not be looked up as keywords: in DESIGNER 'THE
            // DATE CLUB' the word DATE is text. A word that includes the closing quote ends one
            // past it, hence the + 1.
            while (i + 1 < tokens.size() && tokens[i + 1].end <= consumedTo + 1)
                ++i;
        }
        // This runs once, at the end of the line that named the device, because later lines no
        // longer come to HeaderLine.
        if (part_ == Part::kDeclarations) CompleteHeader();
    }

    // Marks the line and sets the flag through a member pointer. HeaderLine passes the completed
    // keyword, so shortened forms work there; StatementLine passes the word as written, so there
    // it must be complete.
    bool Option(std::string_view key) {
        struct Row {
            std::string_view keyword;
            int code;
            bool DesignModel::*flag;
        };
        static constexpr Row kOptions[] = {
            {"AUTO_SECURE", statement::kAutoSecure, &DesignModel::autoSecure},
            {"ZERO_POWER", statement::kZeroPower, &DesignModel::zeroPower},
            {"INVERTED_CLK", statement::kInvertedClock, &DesignModel::invertedClock},
            {"P_TERM_CLK", statement::kPTermClock, &DesignModel::pTermClock},
            {"PULL_UP", statement::kPullUp, &DesignModel::pullUp},
        };
        for (const Row& row : kOptions) {
            if (row.keyword == key) {
                Mark(row.code);
                model().*row.flag = true;
                return true;
            }
        }
        return false;
    }

    void SetDeviceType(std::string_view key, bool plus) {
        // TERV26W12BL written without "+" is reached through the keyword's prefix.
        std::string_view word = key;
        // Both spellings are looked up without the "+", and the separate flag tells them apart.
        if (key == "TERV26W12BL+" && !plus) word = "TERV26W12BL";
        const std::optional<DeviceKeyword> found =
            LookUpDevice(word == "TERV26W12BL+" ? "TERV26W12BL" : word, plus);
        // The reader stays in the header then, so a later word can still name the device.
        if (!found) return;  // devices this reader does not document
        Mark(statement::kDevice);
        model().deviceName = std::string(found->name);
        model().device = found->setup;
        model().deviceKnown = true;
        part_ = Part::kDeclarations;
    }

    void CompleteHeader() {
        DesignModel& m = model();
        // These names are in mixed case, so no upper-cased word of the source can equal them.
        m.pinNames[static_cast<std::size_t>(m.device.gndPin)] = "Gnd";
        m.pinNames[static_cast<std::size_t>(m.device.vccPin)] = "Vcc";
        if (!m.device.IsVx()) return;
        const auto pins = IocPins(m.device.group);
        // By default cell n drives the nth I/O pin of the device, and cells beyond the list drive
        // none. IOC statements replace single entries later.
        for (std::size_t cell = 1; cell <= 24; ++cell)
            m.lccPinMap[cell] = cell <= pins.size() ? pins[cell - 1] : 0;
    }

    // ---- Declarations ----

    static bool IsStatementWord(std::string_view w) {
        return w == "PIN" || w == "INC" || w == "IOC" || w == "LCC" || w == "GBC" || w == "GLOBAL" ||
               w == "NODE";
    }

    // An open truth table or set takes the line before any keyword is considered, because both can
    // run over several lines. Outside them, one PIN, IOC, LCC or similar statement is read from a
    // line.
    void StatementLine(const LineTokens& line) {
        const auto& tokens = line.tokens;
        for (std::size_t i = 0; i < tokens.size() && !failed(); ++i) {
            const std::string& w = tokens[i].word;
            if (table_ != TableState::kNone) {
                TruthTableWords(line, i);
                return;
            }
            if (openSet_) {
                SetMembers(line, i);
                return;
            }
            if (w == "DEFINE") {
                model().defineStart = line_;
                defineMode_ = true;
                return;
            }
            if (w == "EQUATIONS" || w == "STATE_DIAGRAM" || w == "TRUTH_TABLE") {
                defineMode_ = false;
                // The start of the logic is the first of the three section keywords, so later ones
                // leave it alone.
                if (model().logicStart < 0) model().logicStart = line_;
                if (w == "EQUATIONS") {
                    model().equationsStart = line_;
                    part_ = Part::kEquations;
                    // This is the only way from the declarations to the equations, so the
                    // collected sets and tables are completed once.
                    CloseDeclarations();
                    return;
                }
                if (w == "TRUTH_TABLE") {
                    StartTruthTable(line, i);
                    return;
                }
                // A missing name is passed as an empty word, which matches no signal and no set
                // and ends in error 109.
                StateDiagram(i + 1 < tokens.size() ? tokens[i + 1].word : std::string());
                ++i;
                continue;
            }
            if (defineMode_) {
                // A definition without a bracket outside comments is not a set and is passed over.
                if (line.bracketBeforeComment) StartSet(line, i);
                return;
            }
            if (i == 0 && Option(w)) return;
            // The keyword is recognised from the word after it, so a keyword that ends its line
            // has no effect. In "CLK PIN 1" the match comes at "1", with PIN one word back and the
            // name CLK two back.
            if (i >= 1 && IsStatementWord(tokens[i - 1].word)) {
                Statement(tokens, i);
                return;
            }
        }
    }

    std::string NextWord(const std::vector<Token>& tokens, std::size_t i) const {
        // Reading past the end gives an empty word, so a statement that is too short reaches the
        // same error branches as one with a wrong word.
        return i < tokens.size() ? tokens[i].word : std::string();
    }

    void Statement(const std::vector<Token>& tokens, std::size_t i) {
        const std::string& keyword = tokens[i - 1].word;
        const std::string prev2 = i >= 2 ? tokens[i - 2].word : std::string();
        // LCC and GBC take a label instead of a number and must be handled before the number test
        // below would drop them.
        if (keyword == "LCC") return LccStatement(tokens, i);
        if (keyword == "GBC") return GbcStatement(tokens, i);
        const std::optional<int> n = Decimal(tokens[i].word);
        if (!n || *n == 0) return;
        const int number = device().deviceNumber;
        // The names, configuration bytes and statement marks of pins are indexed by this converted
        // number, not by the one written in the source.
        const int dip = PlccToDipPin(number, *n);
        if (keyword == "PIN") {
            if (!Contains(ValidPinNumbers(device().group), *n)) return Report(101, prev2);
            Mark(statement::kPinBase + dip);
            model().pinNames[static_cast<std::size_t>(dip)] = BareName(prev2);
            KeepWrittenName(dip, prev2);
        } else if (keyword == "IOC") {
            if (!Contains(IocPins(device().group), dip)) return;
            device().IsVx() ? VxIoc(tokens, i, dip) : TervIoc(tokens, i, dip);
            // The line is marked only after the configuration was accepted.
            if (!failed()) Mark(statement::kPinBase + dip);
        } else if (keyword == "INC") {
            if ((number != 2 && number != 3) || !Contains(InputCellPins(device().group), dip)) return;
            Inc(tokens, i, dip);
            if (!failed()) Mark(statement::kPinBase + dip);
        } else if (keyword == "GLOBAL") {
            if (!device().IsVx()) return;
            // Zero was already passed over above, so 1 and 2 remain as valid values.
            if (*n > 2) return Report(103);
            Mark(statement::kGlobal);
            model().globalMode = static_cast<std::uint8_t>(*n);
        } else if (keyword == "NODE") {
            Node(prev2, *n);
        }
    }

    std::string& NameSlot(std::array<std::string, 41>& names, int pin) {
        return names[static_cast<std::size_t>(pin)];
    }

    // A pin's name as the source declares it, with its polarity mark written "!" as a compile
    // writes it.
    void KeepWrittenName(int pin, const std::string& word) {
        std::string written = word == "''" ? "" : word;
        // The quotes are removed before the mark is tested, so "'/Q'" is kept as "!Q".
        std::erase(written, '\'');
        if (written.starts_with('/')) written[0] = '!';
        model().writtenPinNames[static_cast<std::size_t>(pin)] = written;
    }

    void TakeName(std::string& slot, const std::string& word) {
        // A missing word or a pair of empty quotes leaves the slot empty, and the signal searches
        // skip empty names.
        slot.clear();
        const std::string name = BareName(word);
        if (word != "''") slot = name;
    }

    void Inc(const std::vector<Token>& tokens, std::size_t i, int pin) {
        std::string& name = NameSlot(model().pinNames, pin);
        TakeName(name, NextWord(tokens, i + 1));
        KeepWrittenName(pin, NextWord(tokens, i + 1));
        const auto p = static_cast<std::size_t>(pin);
        // The mode is 1 for COM, 2 for REG and 3 for LAT. The word may be shortened, as "R" for
        // REG, but a missing one is error 107.
        model().pins.mode[p] = 1;
        const std::string_view mode = LookUpPrefix("COM REG LAT", NextWord(tokens, i + 2));
        if (mode == "COM") return;
        if (mode == "REG")
            model().pins.mode[p] = 2;
        else if (mode == "LAT")
            model().pins.mode[p] = 3;
        else
            Report(107, "INC# " + std::to_string(pin) + ", " + name);
    }

    // The stored value is 1 for NEG and 2 for POS, both of which must be written in full. On false
    // the error is already recorded and the caller just returns.
    bool Polarity(const std::string& word, std::size_t p, const std::string& what) {
        if (word == "NEG")
            model().pins.polarity[p] = 1;
        else if (word == "POS")
            model().pins.polarity[p] = 2;
        else
            Report(107, what);
        return !failed();
    }

    // The words after the pin number are the name, the polarity, the configuration and the label
    // of the cell, in this order.
    void VxIoc(const std::vector<Token>& tokens, std::size_t i, int pin) {
        struct Row {
            std::string_view word;
            std::uint8_t mode, direction, variant;
        };
        static constexpr Row kConfigs[] = {
            {"REG", 2, 1, 1},    {"LAT", 3, 1, 1},    {"IO", 1, 1, 1},     {"OUT", 1, 3, 1},
            {"OUTCOM", 1, 3, 1}, {"OUTREG", 2, 3, 1}, {"OUTLAT", 3, 3, 1}, {"INCOM", 1, 2, 1},
            {"INREG", 2, 2, 1},  {"INLAT", 3, 2, 1},  {"DCOM", 1, 3, 2},   {"DREG", 2, 3, 2},
            {"DLAT", 3, 3, 2},
        };
        DesignModel& m = model();
        const std::string name = StartIoc(tokens, i, pin);
        const auto p = static_cast<std::size_t>(pin);
        const std::string what = "IOC# " + std::to_string(pin) + ", " + name;
        m.pins.variant[p] = 1;
        if (!Polarity(NextWord(tokens, i + 2), p, what)) return;
        // OUT stands before OUTCOM, OUTREG and OUTLAT in this list, so the plain word selects
        // itself and "OUTR" still selects OUTREG.
        const std::string_view config = LookUpPrefix(
            "REG LAT OUT INCOM INREG INLAT OUTCOM OUTREG OUTLAT IO DCOM DREG DLAT", NextWord(tokens, i + 3));
        const Row* row = nullptr;
        for (const Row& r : kConfigs) {
            if (r.word == config) row = &r;
        }
        if (row == nullptr) return Report(107, what);
        const bool dMode = row->variant == 2;
        // On device 1 the DCOM, DREG and DLAT words are accepted but leave the values that were
        // set at the start of the statement: mode 1, direction 1 and variant 1.
        if (!dMode || m.device.deviceNumber != 1) {
            m.pins.mode[p] = row->mode;
            m.pins.direction[p] = row->direction;
            m.pins.variant[p] = row->variant;
        }
        // The label picks the cell whose entry in the pin map is replaced by this pin. A label
        // that fits no cell of the device is error 108.
        const std::string cellWord = NextWord(tokens, i + 4);
        for (int cell = 1; cell <= LccCount(m.device); ++cell) {
            if (LccLabel(m.device, cell) == cellWord) {
                m.lccPinMap[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(pin);
                return;
            }
        }
        Report(108, std::to_string(pin) + ", " + name);
    }

    // The part an IOC statement of either family begins with: the pin takes its name, and its cell
    // the polarity, mode and direction that the statement's words then change. Returns the name.
    std::string StartIoc(const std::vector<Token>& tokens, std::size_t i, int pin) {
        DesignModel& m = model();
        std::string& name = NameSlot(m.pinNames, pin);
        TakeName(name, NextWord(tokens, i + 1));
        KeepWrittenName(pin, NextWord(tokens, i + 1));
        const auto p = static_cast<std::size_t>(pin);
        m.pins.polarity[p] = 2;
        m.pins.mode[p] = 1;
        m.pins.direction[p] = 1;
        return name;
    }

    void TervIoc(const std::vector<Token>& tokens, std::size_t i, int pin) {
        DesignModel& m = model();
        const std::string name = StartIoc(tokens, i, pin);
        const auto p = static_cast<std::size_t>(pin);
        const std::string what = "IOC# " + std::to_string(pin) + ", " + name;
        m.pins.regFlag[p] = 1;
        if (!Polarity(NextWord(tokens, i + 2), p, what)) return;
        // The level limits the choices: below 2 there is no REG, OUTREG or FEED_REG, and below 3
        // no FEED_OR. A level 1 device therefore accepts COM, IN and OUTCOM with FEED_PIN.
        const int level = m.device.iocLevel;
        const std::string configWord = NextWord(tokens, i + 3);
        const std::string_view config = LookUpPrefix("COM REG IN OUTCOM OUTREG", configWord);
        if (config.empty()) return Report(107, what);
        if ((config == "REG" || config == "OUTREG") && level < 2)
            return Report(120, configWord, m.deviceName);
        // The configuration word is split into two values: `regFlag` is 2 for the registered
        // forms, and `direction` is 1 for COM and REG, 2 for the OUT forms and 3 for IN. OUTREG
        // thus gives 2 and 2.
        if (config == "REG") m.pins.regFlag[p] = 2;
        if (config == "IN") m.pins.direction[p] = 3;
        if (config == "OUTCOM" || config == "OUTREG") m.pins.direction[p] = 2;
        if (config == "OUTREG") m.pins.regFlag[p] = 2;
        const std::string feedWord = NextWord(tokens, i + 4);
        const std::string_view feed = LookUpPrefix("FEED_PIN FEED_REG FEED_OR", feedWord);
        if (feed.empty()) return Report(107, what);
        if ((feed == "FEED_REG" && level < 2) || (feed == "FEED_OR" && level < 3)) {
            return Report(120, feedWord, m.deviceName);
        }
        // In this family `mode` holds the feedback choice: 1 for FEED_PIN, 2 for FEED_REG and 3
        // for FEED_OR.
        if (feed == "FEED_REG") m.pins.mode[p] = 2;
        if (feed == "FEED_OR") m.pins.mode[p] = 3;
    }

    void LccStatement(const std::vector<Token>& tokens, std::size_t i) {
        DesignModel& m = model();
        if (!m.device.IsVx()) return;
        int cell = 0;
        for (int c = 1; c <= LccCount(m.device); ++c) {
            if (LccLabel(m.device, c) == tokens[i].word) cell = c;
        }
        // A label that the device does not have is passed over without an error.
        if (cell == 0) return;
        const auto c = static_cast<std::size_t>(cell);
        std::string& name = m.lccNames[c];
        TakeName(name, NextWord(tokens, i + 1));
        const std::string what = "LCC " + tokens[i].word + ", " + name;
        LccConfig& k = m.cells;
        // In these two rows 1 means that the sum is used and 2 that it is not. They are reset
        // first because the words below only ever set them to 1, so a repeated statement would
        // otherwise keep old marks.
        k.usesB[c] = 2;
        k.usesC[c] = 2;
        struct Row {
            std::string_view word;
            std::uint8_t kind, variant;
            bool usesB;
        };
        static constexpr Row kKinds[] = {{"D", 1, 1, false}, {"DT", 1, 2, false}, {"DJK", 2, 2, true},
                                         {"T", 2, 1, false}, {"TD", 3, 2, false}, {"JK", 3, 1, true},
                                         {"JKD", 4, 2, true}};
        const std::string kind = NextWord(tokens, i + 2);
        // The kind must match a whole word of the table. An unknown word is an error only when it
        // begins with D, T or J; another word, or none, leaves the kind as it was.
        const Row* row = nullptr;
        for (const Row& r : kKinds) {
            if (r.word == kind) row = &r;
        }
        if (row != nullptr) {
            k.kind[c] = row->kind;
            k.variant[c] = row->variant;
            if (row->usesB) k.usesB[c] = 1;
        } else if (!kind.empty() && (kind[0] == 'D' || kind[0] == 'T' || kind[0] == 'J')) {
            return Report(107, what);
        }
        // The sum mode is 1 for NEG, 2 for POS, 3 for SUMC and 4 for SUMD. SUMC also marks sum C
        // as used.
        const std::string sum = NextWord(tokens, i + 3);
        if (sum == "NEG")
            k.sumMode[c] = 1;
        else if (sum == "POS")
            k.sumMode[c] = 2;
        else if (sum == "SUMC")
            k.sumMode[c] = 3, k.usesC[c] = 1;
        else if (sum == "SUMD")
            k.sumMode[c] = 4;
        else
            return Report(107, what);
        // The two words after the sum mode choose the sources. A word beginning with S is judged
        // by its last letter, so SUMA gives 2, SUMB 3 and SUMC 4, and the last two mark their sum
        // as used. SUMD is error 107, while a missing word or another first letter gives the plain
        // choice 1.
        for (std::size_t s = 0; s < 2; ++s) {
            const std::string word = NextWord(tokens, i + 4 + s);
            std::uint8_t choice = 1;
            if (!word.empty() && word[0] == 'S') {
                const char last = word.back();
                if (last == 'A')
                    choice = 2;
                else if (last == 'B')
                    choice = 3, k.usesB[c] = 1;
                else if (last == 'C')
                    choice = 4, k.usesC[c] = 1;
                else
                    return Report(107, what);
            }
            (s == 0 ? k.source1 : k.source2)[c] = choice;
        }
        Mark(cell);
    }

    void GbcStatement(const std::vector<Token>& tokens, std::size_t i) {
        DesignModel& m = model();
        if (!m.device.IsVx() || tokens[i].word.empty()) return;
        const char letter = tokens[i].word[0];
        // The record index is 0, 1 or 2 for the global cells A, B and C. On device 3 the letter B
        // belongs to the third record and its statement code, which is also the code that the
        // final checks require for that device.
        std::size_t record = 0;
        if (letter == 'A') {
            Mark(statement::kGbcA);
        } else if (letter == 'B' && m.device.deviceNumber != 3) {
            record = 1;
            Mark(statement::kGbcB);
        } else if (letter == 'C' || letter == 'B') {
            record = 2;
            Mark(statement::kGbcC);
        } else {
            return;
        }
        GlobalCell& g = m.globalCells[record];
        const std::string clock = NextWord(tokens, i + 1);
        // For the letter C the clock word is not looked at. The letter B on device 3 shares the
        // record but still has to name CLK1 or CLK2.
        if (letter == 'C') {
            g.clock = 1;
        } else if (clock == "CLK1" || clock == "CLK2") {
            g.clock = clock == "CLK1" ? 1 : 2;
        } else {
            return Report(107, "GBC " + tokens[i].word);
        }
        std::string source = NextWord(tokens, i + 2);
        g.inverted = 1;
        // The mark is taken off before the comparison, so "!CLK2" gives inverted 2 and source 2. A
        // missing word gives source 3.
        if (!source.empty() && (source[0] == '!' || source[0] == '/')) {
            source.erase(0, 1);
            g.inverted = 2;
        }
        g.source = source == "CLK1" ? 1 : (!source.empty() && source[0] == 'C') ? 2 : 3;
    }

    void Node(const std::string& name, int n) {
        DesignModel& m = model();
        static constexpr int kNodeDevices[] = {4, 6, 7, 8, 9, 10, 18};
        if (std::find(std::begin(kNodeDevices), std::end(kNodeDevices), m.device.deviceNumber) ==
            std::end(kNodeDevices)) {
            return Report(118, name, m.deviceName);
        }
        // Node numbers count from the first node of the device. If that is 25, then 25 is the
        // asynchronous clear and 26 the synchronous preset; a third node exists only on device 9.
        const int first = m.device.firstNode;
        if (n == first) {
            m.acName = BareName(name);
            Mark(statement::kGbcA);
        } else if (n == first + 1) {
            m.spName = BareName(name);
            Mark(statement::kGbcB);
        } else if (n == first + 2 && m.device.deviceNumber == 9) {
            m.thirdNodeName = BareName(name);
            Mark(statement::kGbcC);
        } else {
            Report(119, std::to_string(n), name);
        }
    }

    // ---- Sets, state diagrams, truth tables ----

    std::optional<SignalCode> Signal(const std::string& word) {
        const DesignModel& m = model();
        // Cells are searched before pins, so a name that both carry gives the cell's code. Empty
        // names are skipped, otherwise an empty word would match the first unnamed cell.
        if (m.device.IsVx()) {
            for (int c = 1; c <= LccCount(m.device); ++c) {
                if (!m.lccNames[static_cast<std::size_t>(c)].empty() &&
                    m.lccNames[static_cast<std::size_t>(c)] == word) {
                    return static_cast<SignalCode>(c);
                }
            }
        }
        return PinSignal(word);
    }

    std::optional<SignalCode> PinSignal(const std::string& word) {
        const DesignModel& m = model();
        for (int p = 1; p <= m.device.lastPin; ++p) {
            if (p == m.device.gndPin || p == m.device.vccPin) continue;
            if (!m.pinNames[static_cast<std::size_t>(p)].empty() &&
                m.pinNames[static_cast<std::size_t>(p)] == word) {
                // Pin codes follow the 24 cell codes: pin 7 becomes 31.
                return static_cast<SignalCode>(p + statement::kPinBase);
            }
        }
        return std::nullopt;
    }

    bool NamesPinOrLcc(const std::string& word) { return Signal(word).has_value(); }

    void StartSet(const LineTokens& line, std::size_t i) {
        if (model().sets.size() >= kMaxSets) return;
        model().sets.push_back(
            {.name = line.tokens[i].word, .line = line_, .diagramLine = -1, .members = {}});
        // The set is open before its members are read, because SetMembers closes it again when the
        // "]" is on the same line.
        openSet_ = true;
        SetMembers(line, i + 1);
    }

    // Members up to the "]", on this line and the next ones; a range such as Q3..Q0 gives all its members.
    void SetMembers(const LineTokens& line, std::size_t from) {
        DefinedSet& set = model().sets.back();
        // The previous word is not carried over to the next line, so both ends of a range have to
        // stand on one line.
        std::string previous;
        for (std::size_t i = from; i < line.tokens.size() && !failed(); ++i) {
            const Token& t = line.tokens[i];
            // The bracket came before this word, so the word no longer belongs to the set.
            if (t.sepsBefore.find(']') != std::string::npos) {
                openSet_ = false;
                return;
            }
            const std::string word = BareName(t.word);
            // The range's first member came in as the word before the dots.
            std::optional<common::SignalRange> range;
            if (t.sepsBefore.find("..") != std::string::npos && !previous.empty())
                range = common::SignalRange::Of(previous, word);
            const long count = range ? range->Count() : 1;
            // For Q3..Q0 the count is 4 and the loop adds members 1 to 3, as member 0 is already
            // in the set. Without a range it runs once, for the word itself.
            for (long k = range ? 1 : 0; k < count; ++k) {
                const std::string member = range ? range->Member(k) : word;
                const std::optional<SignalCode> code = Signal(member);
                if (!code) return Report(113, member, set.name);
                // Members beyond the limit are dropped, but only after their names were checked.
                if (set.members.size() < kMaxMembers) set.members.push_back(*code);
            }
            previous = word;
        }
        if (line.trailingSeps.find(']') != std::string::npos) openSet_ = false;
    }

    void StateDiagram(const std::string& word) {
        DesignModel& m = model();
        m.hasStateDiagrams = true;
        // The signal test comes first, so a name that is both a signal and a set gives error 110.
        if (NamesPinOrLcc(word)) return Report(110, word);
        auto set =
            std::find_if(m.sets.begin(), m.sets.end(), [&](const DefinedSet& s) { return s.name == word; });
        if (set == m.sets.end()) return Report(109, word);
        if (diagrams_.size() >= kMaxDiagrams) return;
        set->diagramLine = line_;
        // An index is kept instead of a pointer because the vector of sets may still grow and move
        // its elements.
        diagrams_.push_back(static_cast<std::size_t>(set - m.sets.begin()));
        for (const SignalCode member : set->members) {
            // Codes up to 24 are logic-control cells, which need no check against the input pins.
            if (member <= statement::kPinBase) continue;
            const int pin = member - statement::kPinBase;
            const std::string& name = m.pinNames[static_cast<std::size_t>(pin)];
            if (m.device.IsVx()) {
                static constexpr std::array<std::array<int, 2>, 3> kDedicated{{{1, 13}, {1, 21}, {1, 28}}};
                // The table is indexed by device number minus one, which relies on the VX devices
                // having the numbers 1 to 3.
                const auto& dedicated = kDedicated[static_cast<std::size_t>(m.device.deviceNumber - 1)];
                if (pin == dedicated[0] || pin == dedicated[1]) return Report(114, name, set->name);
            } else if (Contains(ValidPinNumbers(m.device.group), pin)) {
                return Report(121, name, set->name);
            }
        }
    }

    void StartTruthTable(const LineTokens& line, std::size_t i) {
        DesignModel& m = model();
        if (m.truthTables.size() >= kMaxTables) return Report(112);
        m.hasTruthTables = true;
        // A table without a name is called by its position, so the third one becomes T3.
        TruthTable table{.name = "T" + std::to_string(m.truthTables.size() + 1),
                         .line = line_,
                         .inputs = {},
                         .outputs = {}};
        std::size_t next = i + 1;
        // A word that comes before the opening parenthesis is the name of the table. It must not
        // be the name of a signal.
        if (next < line.tokens.size() && line.tokens[next].sepsBefore.find('(') == std::string::npos) {
            table.name = line.tokens[next].word;
            if (PinSignal(table.name) || Signal(table.name)) return Report(122, table.name);
            ++next;
        }
        m.truthTables.push_back(std::move(table));
        table_ = TableState::kBeforeParen;
        // The rest of the line is read with the same routine as the lines that follow, so the
        // header may be broken at any word.
        TruthTableWords(line, next);
    }

    void AddTableSignal(std::vector<SignalCode>& list, const std::string& word) {
        const DesignModel& m = model();
        auto set =
            std::find_if(m.sets.begin(), m.sets.end(), [&](const DefinedSet& s) { return s.name == word; });
        std::vector<SignalCode> codes;
        // A set name stands for all its members. After sets, pins are tried before cells, the
        // reverse of the order in Signal. An unknown word adds nothing and is no error.
        if (set != m.sets.end()) {
            codes = set->members;
        } else if (const auto pin = PinSignal(word)) {
            codes = {*pin};
        } else if (const auto cell = Signal(word)) {
            codes = {*cell};
        }
        for (const SignalCode code : codes) {
            if (list.size() < kMaxMembers) list.push_back(code);
        }
    }

    void TableSeparators(const std::string& seps) {
        // The three tests follow each other without "else", so one run of separators can pass
        // several states. In "([A,B] -> [Y])" the text before A leads to the inputs, the arrow to
        // the outputs and the final parenthesis to the body.
        if (table_ == TableState::kBeforeParen && seps.find('(') != std::string::npos)
            table_ = TableState::kInputs;
        if (table_ == TableState::kInputs && seps.find('>') != std::string::npos)
            table_ = TableState::kOutputs;
        if (table_ == TableState::kOutputs && seps.find(')') != std::string::npos) table_ = TableState::kBody;
    }

    void TruthTableWords(const LineTokens& line, std::size_t from) {
        TruthTable& table = model().truthTables.back();
        for (std::size_t i = from; i < line.tokens.size(); ++i) {
            const Token& t = line.tokens[i];
            // The state has to move before the word is filed, because the separators in front of
            // it decide which side it is on.
            TableSeparators(t.sepsBefore);
            if (table_ == TableState::kInputs) AddTableSignal(table.inputs, BareName(t.word));
            if (table_ == TableState::kOutputs) AddTableSignal(table.outputs, BareName(t.word));
            // The rows of the body are passed over; only END closes the table, and the rest of its
            // line is not read.
            if (table_ == TableState::kBody && t.word == "END") {
                table_ = TableState::kNone;
                return;
            }
        }
        TableSeparators(line.trailingSeps);
    }

    void CloseDeclarations() {
        DesignModel& m = model();
        // The diagram sets are copied from last to first, and the truth tables are turned round in
        // the same way. The copies already hold their diagram lines, since each was written when
        // its diagram was met.
        for (auto it = diagrams_.rbegin(); it != diagrams_.rend(); ++it)
            m.stateDiagramSets.push_back(m.sets[*it]);
        std::reverse(m.truthTables.begin(), m.truthTables.end());
        for (const DefinedSet& set : m.sets) {
            if (NamesPinOrLcc(set.name)) return Report(111, set.name);
        }
    }

    // ---- Final checks ----

    std::optional<int> FirstMissing(std::initializer_list<std::pair<int, int>> ranges) {
        for (const auto& [from, to] : ranges) {
            for (int code = from; code <= to; ++code) {
                // Statement codes serve as error codes too, so a code returned from here can go
                // straight to Report.
                if (model().statementLines[static_cast<std::size_t>(code)] < 0) return code;
            }
        }
        return std::nullopt;
    }

    // The first statement that a device of the number must have and the design lacks.
    std::optional<int> MissingForDevice(int deviceNumber) {
        switch (deviceNumber) {
            case 1:
                return FirstMissing({{65, 67}});
            case 2:
                return FirstMissing({{65, 68}});
            case 3:
                // Code 67 is left out because on device 3 the letter B marks code 68.
                return FirstMissing({{65, 66}, {68, 68}});
            default:
                return std::nullopt;
        }
    }

    // The checks form one chain that ends at the first failure: size, heading, device,
    // description, then the statements the device needs. A later check may rely on the earlier
    // ones; the cell checks, for example, need a known device.
    void FinalChecks(bool tooBig) {
        DesignModel& m = model();
        const int n = m.device.deviceNumber;
        std::optional<int> missing;
        if (tooBig) {
            Report(124);
        } else if (const std::optional<int> heading = FirstMissing({{0, 0}, {69, 70}})) {
            Report(*heading);
        } else if (!m.deviceKnown) {
            Report(71);
        } else if (!descriptionSeen_) {
            Report(104, "DESCRIPTION");
        } else if (descriptionOpen_) {
            // The second search runs only when the first finds nothing, so missing global
            // statements are reported before missing pins and cells.
            Report(100);
        } else if ((missing = MissingForDevice(n)) || (missing = MissingCell())) {
            // A first node of 0 means that the device has no nodes to declare.
            Report(*missing);
        } else if (m.device.firstNode != 0 && m.statementLines[statement::kGbcA] < 0) {
            Report(125, "Asynchronous Clear", std::to_string(m.device.firstNode));
        } else if (m.device.firstNode != 0 && m.statementLines[statement::kGbcB] < 0) {
            Report(125, "Synchronous Preset", std::to_string(m.device.firstNode + 1));
        }
        if (failed()) return;
        SectionChecks();
        // A table that never closed has taken all later lines, the EQUATIONS line among them, so
        // that keyword is reported as missing too. The table error then goes into its own field
        // and both can be shown.
        if (table_ != TableState::kNone) {
            ReadError open{116, ReadErrorMessage(116, {}, {}, m.device)};
            if (failed())
                result_.truthTableError = open;
            else
                result_.error = open;
        }
    }

    std::optional<int> MissingCell() {
        const DesignModel& m = model();
        switch (m.device.deviceNumber) {
            case 1:
                // The ranges are statement codes. 26 to 35 and 38 to 47 are pins 2 to 11 and 14 to
                // 23, and 1 to 20 are the cells. Pins come first, so a missing IOC statement is
                // reported before a missing LCC one.
                return FirstMissing({{26, 35}, {38, 47}, {1, 20}});
            case 2:
                return FirstMissing({{26, 43}, {46, 63}, {1, 24}});
            case 3:
                return FirstMissing({{26, 30}, {32, 44}, {46, 51}, {1, 12}});
            default:
                for (const std::uint8_t pin : IocPins(m.device.group)) {
                    if (m.statementLines[pin + statement::kPinBase] < 0) return pin + statement::kPinBase;
                }
                return std::nullopt;
        }
    }

    void SectionChecks() {
        const DesignModel& m = model();
        // A design that lacks both sections gets the message for EQUATIONS. DEFINE has to be
        // present even when there is nothing to define.
        if (m.logicStart < 0 || m.equationsStart < 0)
            Report(104, "EQUATIONS");
        else if (m.defineStart < 0)
            Report(104, "DEFINE");
        else if (m.textEnd < 0)
            Report(106);
    }

    // The parts only move forward: the device keyword ends the header and EQUATIONS ends the
    // declarations.
    enum class Part { kHeader, kDeclarations, kEquations };
    enum class TableState { kNone, kBeforeParen, kInputs, kOutputs, kBody };

    ReadResult result_;
    Part part_ = Part::kHeader;
    // Once false, lines are only stored. An error or the end of the text turns it off, and nothing
    // turns it on again.
    bool interpreting_ = true;
    int line_ = -1;
    bool plusNote_ = false;
    bool titleOpen_ = false;
    bool descriptionSeen_ = false;
    bool descriptionOpen_ = false;
    bool defineMode_ = false;
    bool openSet_ = false;
    TableState table_ = TableState::kNone;
    // Indices into the sets in the order in which the state diagrams were met.
    std::vector<std::size_t> diagrams_;
};

}  // namespace

DesignModel InitDesignModel(int deviceNumber) {
    DesignModel m;
    // Line indices start at 0, so -1 has to mark a statement that was not found.
    m.statementLines.fill(-1);
    for (auto* row : {&m.pins.regFlag, &m.pins.polarity, &m.pins.mode, &m.pins.direction, &m.pins.variant}) {
        row->fill(1);
    }
    for (auto* row :
         {&m.cells.kind, &m.cells.variant, &m.cells.sumMode, &m.cells.source1, &m.cells.source2}) {
        row->fill(1);
    }
    m.cells.usesB.fill(2);
    m.cells.usesC.fill(2);
    m.globalCells.fill(GlobalCell{});
    m.device = DefaultSetup(deviceNumber);
    return m;
}

std::string ReadErrorMessage(int code, std::string_view t1, std::string_view t2, const DeviceSetup& device) {
    std::string e = "Read File Error! ";
    const std::string a(t1);
    const std::string b(t2);
    // Codes 1 to 24 and 26 to 64 are the statement codes of cells and pins, so one text serves
    // each group. Code 31, for example, names pin 7.
    if (code >= 1 && code <= 24)
        return e + "Missing LCC " + LccLabel(device, code) + " configuration statement.";
    if (code >= 26 && code <= 64) {
        const int pin = code - statement::kPinBase;
        const bool inc = Contains(InputCellPins(device.group), pin);
        return e + "Missing " + (inc ? "INC " : "IOC ") + std::to_string(pin) + " configuration statement.";
    }
    switch (code) {
        case 0:
            return e + "Missing " + Quoted("TITLE") + " command identifier.";
        case 65:
            return e + "Missing " + Quoted("Global = n") + " statement.";
        case 66:
            return e + "Missing Global Cell A " + Quoted("GBC (A ...") + " configuration statement.";
        case 67:
            return e + "Missing Global Cell B " + Quoted("GBC (B ...") + " configuration statement.";
        case 68:
            return e + "Missing Global Cell C " + Quoted("GBC (C ...") + " configuration statement.";
        case 69:
            return e + "Missing " + Quoted("DESIGNER") + " command identifier.";
        case 70:
            return e + "Missing " + Quoted("DATE") + " command identifier.";
        case 71:
            return e + "Missing device type.";
        case 100:
            return e + "Missing " + Quoted("END_DESC") + " identifier for the " + Quoted("DESCRIPTION") +
                   " command.";
        case 101:
            return e + "Invalid pin number for " + Quoted(a) + ".";
        case 103:
            return e + "Invalid Global Cell number.";
        case 104:
            return e + "Missing " + Quoted(a) + " command identifier.";
        case 106:
            return e + "Missing End-of-file marker. Part of the file is not read in.";
        case 107:
            return e + "Incorrect configuration for " + a + ".";
        case 108:
            return e + "Invalid LCC assigned to the IOC# " + Quoted(a) + ".";
        case 109:
            return e + "Missing set assignment for State_diagram " + Quoted(a) + ".";
        case 110:
            return e + "Duplicate labels " + Quoted(a) + " for the State Diagram and LCC\nor pin.";
        case 111:
            return e + "Duplicate labels " + Quoted(a) +
                   " for the set assignment in the\nMacro Defintion and LCC or pin.";
        case 112:
            return e + "Exceeds the maximum number (10) of Truth Table designs\nallowed.";
        case 113:
            return e + "The signal " + Quoted(a) + " defined in the " + Quoted(b) +
                   " macro\ndefinition set is unknown (neither a pin nor a LCC).";
        case 114:
            return e + "The signal " + Quoted(a) + " defined in the state diagram\n" + Quoted(b) +
                   " is a dedicated input pin. Only IOCs and LCCs are allowed.";
        case 116:
            return e + "Missing " + Quoted("END") + " identifier for the " + Quoted("TRUTH_TABLE") +
                   " command.";
        case 118:
            return e + "The NODE " + Quoted(a) + " for the device " + Quoted(b) + " is not valid.";
        case 119:
            return e + "Invalid number (" + a + ") for the NODE " + Quoted(b) + ".";
        case 120:
            return e + "IOC configuration " + Quoted(a) + " invalid for " + b + " device.";
        case 121:
            return e + "The signal " + Quoted(a) + " defined in the state diagram\n" + Quoted(b) +
                   " is an input pin. In TERV devices, only IOCs are allowed.";
        case 122:
            return e + "Duplicate labels " + Quoted(a) + " for the Truth Table and IOC.";
        case 124:
            return e + "File is too big. Part of the file have not been read.";
        case 125:
            return e + "Missing " + a + " statement " + Quoted("node_name NODE " + b) + ".";
        // An unknown code gives the common beginning alone.
        default:
            return e;
    }
}

ReadResult ReadDesignSource(std::string_view bytes, int deviceNumber) {
    // The device number only supplies the setup to start from; a device keyword in the source
    // replaces it.
    Reader reader(deviceNumber);
    return reader.Run(bytes);
}

}  // namespace orvex::documenter
