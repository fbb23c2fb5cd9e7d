// The HVN-2 programmer model: its byte stream, registers, socket and saved state.
#include "hardware/hvn2_programmer.h"

#include <charconv>
#include <sstream>

#include "hardware/hvn2_chip.h"

namespace orvex::hardware {
namespace {

constexpr std::uint8_t kEscape1 = 0x55, kEscape2 = 0xAA;
constexpr std::uint8_t kDownload = 0x1D, kSerial = 0x1C, kEnd = 0x13;
constexpr double kLogicHigh = 2.5;
constexpr double kProgrammingVolts = 9.0;
constexpr double kOutputVolts = 5.0;

struct GroundSwitch {
    int pin;
    int group;  // 0, 1, 2 for the groups 01h, 02h, 04h
    std::uint8_t mask;
};

// Each mask is the pin's bit within its block of eight, 1 << (pin - 1) % 8: pin 20 gives 19 % 8 =
// 3, so 08h.
constexpr std::array<GroundSwitch, 6> kGroundSwitches{{
    {10, 0, 0x02},
    {12, 0, 0x08},
    {14, 0, 0x20},
    {16, 0, 0x80},
    {20, 1, 0x08},
    {33, 2, 0x01},
}};

// The voltage a channel puts out for a code: the code is (millivolts + 48) * 837 / 65536.
double VoltsOfCode(std::uint8_t code) {
    // Code 0 is a channel switched off and needs its own case, as the formula would give -0.048 V.
    // Code 40h gives 64 * 65536 / 837 - 48 = 4963 mV, about 4.96 V.
    return code == 0 ? 0.0 : (code * 65536.0 / 837.0 - 48.0) / 1000.0;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The socket pin of Vcc for a part seated with this many pins.
int VccPin(int seatedPins) {
    return seatedPins == 28 ? 7 : 40;
}

}  // namespace

// Takes the text one CR LF line at a time; a last line without its CR LF, or a text without an end
// record, is refused. The shortest record passes as follows: ":00000001FF" has 11 characters and 5
// bytes, its count 0 + 5 matches, and its bytes add up to 256.
bool ValidIntelHex(std::string_view text) {
    bool ended = false;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) return false;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 2);
        // Blank lines are allowed, even after the end record, and must be skipped before line[0]
        // is read.
        if (line.empty()) continue;
        // The colon plus two digits a byte makes the length odd, and count, address, type and
        // checksum need at least 11 characters.
        if (ended || line[0] != ':' || line.size() < 11 || line.size() % 2 == 0) return false;
        std::vector<int> bytes;
        for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
            const int high = Hex(line[i]), low = Hex(line[i + 1]);
            if (high < 0 || low < 0) return false;
            bytes.push_back(high * 16 + low);
        }
        if (static_cast<std::size_t>(bytes[0]) + 5 != bytes.size()) return false;
        int sum = 0;
        for (int b : bytes)
            sum += b;
        if (sum % 256 != 0) return false;
        if (bytes[3] == 1) ended = true;
    }
    return ended;
}

// Without a chip pins_ stays null, so code that uses it must check chip_ first.
Hvn2Programmer::Hvn2Programmer(std::unique_ptr<SocketChip> chip) : chip_(std::move(chip)) {
    if (chip_) pins_ = &Hvn2PinMap(chip_->Cells().Geometry().family);
    Evaluate();
}

// Needs a waiting answer: the caller asks HasAnswer first, since front() on an empty queue is
// undefined.
std::uint8_t Hvn2Programmer::NextAnswer() {
    const std::uint8_t byte = answers_.front();
    answers_.pop_front();
    return byte;
}

void Hvn2Programmer::Take(std::uint8_t byte) {
    const bool escape = previous_ == kEscape1 && byte == kEscape2;
    previous_ = byte;
    // The escape is tested before the mode, so it works in the middle of a download too. Its 55h
    // was already handled as an ordinary byte one call earlier, which is why it is taken back out
    // of the text or the pending pair is forgotten.
    if (escape) {
        // 55h AAh never occurs inside register pairs or firmware text: an exchange starts here,
        // and a register pair begun before it is dropped.
        if (mode_ == Mode::Download && !download_.empty()) download_.pop_back();
        escaped_ = true;
        havePending_ = false;
        return;
    }
    if (escaped_) {
        escaped_ = false;
        // An end outside a download is ignored, and so is any unknown exchange byte; the mode then
        // stays as it was. A second 1Dh during a download starts the text afresh.
        if (byte == kEnd) {
            if (mode_ == Mode::Download) EndDownload();
        } else if (byte == kDownload) {
            mode_ = Mode::Download;
            download_.clear();
        } else if (byte == kSerial && firmware_ && mode_ == Mode::Registers) {
            for (char c : kSerialText)
                answers_.push_back(static_cast<std::uint8_t>(c));
        }
        return;
    }
    if (mode_ == Mode::Download) {
        download_.push_back(static_cast<char>(byte));
        return;
    }
    if (!havePending_) {
        pending_ = byte;
        havePending_ = true;
        return;
    }
    havePending_ = false;
    // Pairs are still counted off without firmware, but have no effect.
    if (firmware_) Apply(pending_, byte);
}

void Hvn2Programmer::EndDownload() {
    mode_ = Mode::Registers;
    // The last byte of the text is the file's end mark.
    std::string_view text = download_;
    while (!text.empty() && static_cast<std::uint8_t>(text.back()) == 0xFF)
        text.remove_suffix(1);
    // The result replaces the old flag, so a bad download also unloads firmware that was working.
    // The text is a view into download_ and must be judged before the clear.
    firmware_ = ValidIntelHex(text);
    download_.clear();
}

// Branches that can move a pin fall through to Evaluate; the others return early, as do writes
// that repeat the value already held.
void Hvn2Programmer::Apply(std::uint8_t value, std::uint8_t reg) {
    if (reg <= 0x04) {
        if (data_[reg] == value) return;
        data_[reg] = value;
    } else if (reg >= 0x40 && reg <= 0x44) {
        if (directions_[reg - 0x40] == value) return;
        directions_[reg - 0x40] = value;
    } else if (reg == 0x80) {
        // The levels come from the last Evaluate; a port above 4 gets no answer at all.
        if (value <= 4) answers_.push_back(PortLevels(value));
        return;
    } else if (reg == 0x81) {
        led_ = value == 0x00;
        return;
    } else if (reg == 0x82) {
        channel_ = value;
        return;
    } else if (reg == 0x83) {
        // Channel n feeds socket pin n + 1. The pairs 06h 82h and 40h 83h thus put about 4.96 V on
        // pin 7. A channel beyond the 40 is ignored.
        if (channel_ >= codes_.size() || codes_[channel_] == value) return;
        codes_[channel_] = value;
    } else if (reg == 0x85) {
        group_ = value;
        return;
    } else if (reg == 0x86) {
        bool changed = false;
        for (std::size_t g = 0; g < switches_.size(); ++g) {
            // Group 80h writes all three groups at once. A group value that matches none, such as
            // the initial 0, changes nothing.
            if (group_ == 0x80 || group_ == (1u << g)) {
                changed = changed || switches_[g] != value;
                switches_[g] = value;
            }
        }
        if (!changed) return;
    } else {
        return;
    }
    Evaluate();
}

bool Hvn2Programmer::Grounded(int socketPin) const {
    for (const GroundSwitch& s : kGroundSwitches)
        if (s.pin == socketPin) return (switches_[static_cast<std::size_t>(s.group)] & s.mask) != 0;
    return false;
}

bool Hvn2Programmer::Unpowered() const {
    for (std::uint8_t c : codes_)
        if (c != 0) return false;
    for (std::uint8_t s : switches_)
        if (s != 0) return false;
    return true;
}

// When several sources are set for one pin, the ground switch wins over the voltage channel, and
// the channel over the port. Port and bit count from pin 1: pin 10 is port 1, bit 1.
std::array<PinInput, 41> Hvn2Programmer::Inputs() const {
    std::array<PinInput, 41> in{};
    for (int pin = 1; pin <= 40; ++pin) {
        const int port = (pin - 1) / 8, bit = (pin - 1) % 8;
        const std::uint8_t code = codes_[static_cast<std::size_t>(pin - 1)];
        if (Grounded(pin)) {
            in[pin] = {true, 0.0};
        } else if (code != 0) {
            in[pin] = {true, VoltsOfCode(code)};
        } else if ((directions_[port] >> bit & 1) != 0) {
            in[pin] = {true, (data_[port] >> bit & 1) != 0 ? kOutputVolts : 0.0};
        }
    }
    if (chip_) {
        // The chip takes its power from the ground switch and the Vcc channel only: a ground pin
        // that a port drives low powers nothing, and so does a switch without Vcc.
        const int ground = chip_->SocketPinOf(pins_->groundPin);
        if (in[ground].driven && in[ground].volts < kLogicHigh && !ChipPowered()) in[ground] = {false, 0.0};
    }
    return in;
}

// Any code but 0 on the Vcc channel counts as power, whatever its voltage. A VX5416, seated with
// 28 pins, needs it on socket pin 7.
bool Hvn2Programmer::ChipPowered() const {
    if (!chip_) return false;
    return Grounded(chip_->SocketPinOf(pins_->groundPin)) &&
           codes_[static_cast<std::size_t>(VccPin(pins_->seatedPins) - 1)] != 0;
}

// Shows the chip one set of pin levels and notes what can be read back. A driven pin reads as its
// input even where the chip drives it as well; a pin that nobody drives reads low.
void Hvn2Programmer::Present(const std::array<PinInput, 41>& in) {
    std::array<PinOutput, 41> out{};
    if (chip_) chip_->Evaluate(in, out);
    for (int pin = 1; pin <= 40; ++pin)
        high_[static_cast<std::size_t>(pin)] =
            in[pin].driven ? in[pin].volts > kLogicHigh : out[pin].drives && out[pin].high;
}

void Hvn2Programmer::Evaluate() {
    const std::array<PinInput, 41> in = Inputs();
    Present(in);
    if (!chip_) return;
    // Only the logic of a powered chip in normal mode keeps state worth bringing back.
    if (!ChipPowered() || in[pins_->vppPin].volts > kProgrammingVolts) {
        history_.clear();
        return;
    }
    std::string state(40, '-');
    for (int pin = 1; pin <= 40; ++pin)
        if (in[pin].driven) state[static_cast<std::size_t>(pin - 1)] = in[pin].volts > kLogicHigh ? 'H' : 'L';
    // Only a repeat of the latest state is dropped. One that returns after a different state is
    // kept, because the replay needs every change in its order.
    if (history_.empty() || history_.back() != state) history_.push_back(std::move(state));
}

// The reverse of the numbering in Inputs: port 4, bit 0 is pin 33.
std::uint8_t Hvn2Programmer::PortLevels(int port) const {
    std::uint8_t levels = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (high_[static_cast<std::size_t>(port) * 8 + static_cast<std::size_t>(bit) + 1])
            levels = static_cast<std::uint8_t>(levels | 1u << bit);
    return levels;
}

namespace {

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

// The length must match exactly. Bytes read before a bad digit have already been stored, so the
// target must be one that can be thrown away.
bool ReadHexBytes(std::string_view text, std::span<std::uint8_t> bytes) {
    if (text.size() != 2 * bytes.size()) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = Hex(text[2 * i]), low = Hex(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

constexpr std::string_view kStateMagic = "ORVEX HVN-2 1";

}  // namespace

// A half-received pair, a download under way and unread answers are not saved. The pin states go
// out oldest first, the order in which LoadState replays them.
std::string Hvn2Programmer::SaveState() const {
    std::ostringstream out;
    out << kStateMagic << '\n'
        << "FIRMWARE " << (firmware_ ? 1 : 0) << '\n'
        << "LED " << (led_ ? 1 : 0) << '\n'
        << "DATA " << HexBytes(data_) << '\n'
        << "DIRECTIONS " << HexBytes(directions_) << '\n'
        << "VOLTAGES " << HexBytes(codes_) << '\n'
        << "SELECT " << HexBytes(std::array<std::uint8_t, 2>{channel_, group_}) << '\n'
        << "GROUNDS " << HexBytes(switches_) << '\n';
    for (const std::string& state : history_)
        out << "PINS " << state << '\n';
    return out.str();
}

bool Hvn2Programmer::LoadState(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kStateMagic) return false;
    // Everything is read into a spare programmer without a chip, so a refused text leaves this one
    // and its chip untouched. A key that is absent keeps the spare's initial value.
    Hvn2Programmer loaded(nullptr);
    std::vector<std::string> history;
    std::array<std::uint8_t, 2> select{};
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) return false;
        const std::string_view key = std::string_view(line).substr(0, blank);
        const std::string_view value = std::string_view(line).substr(blank + 1);
        bool ok = true;
        if (key == "FIRMWARE" || key == "LED") {
            ok = value == "0" || value == "1";
            (key == "LED" ? loaded.led_ : loaded.firmware_) = value == "1";
        } else if (key == "DATA") {
            ok = ReadHexBytes(value, loaded.data_);
        } else if (key == "DIRECTIONS") {
            ok = ReadHexBytes(value, loaded.directions_);
        } else if (key == "VOLTAGES") {
            ok = ReadHexBytes(value, loaded.codes_);
        } else if (key == "SELECT") {
            ok = ReadHexBytes(value, select);
        } else if (key == "GROUNDS") {
            ok = ReadHexBytes(value, loaded.switches_);
        } else if (key == "PINS") {
            ok = value.size() == 40 && value.find_first_not_of("HL-") == std::string_view::npos;
            history.emplace_back(value);
        } else {
            ok = false;
        }
        if (!ok) return false;
    }
    firmware_ = loaded.firmware_;
    led_ = loaded.led_;
    data_ = loaded.data_;
    directions_ = loaded.directions_;
    codes_ = loaded.codes_;
    channel_ = select[0];
    group_ = select[1];
    switches_ = loaded.switches_;
    // The chip's registers follow from the levels it saw since it was powered up.
    for (const std::string& state : history) {
        std::array<PinInput, 41> pinsIn{};
        for (int pin = 1; pin <= 40; ++pin) {
            const char c = state[static_cast<std::size_t>(pin - 1)];
            if (c != '-') pinsIn[pin] = {true, c == 'H' ? kOutputVolts : 0.0};
        }
        // Present, unlike Evaluate, does not touch history_. Plain 5 V and 0 V are enough here, as
        // states with the programming voltage on were never recorded.
        Present(pinsIn);
    }
    // The history must be in place before Evaluate, which adds the current state if it differs
    // from the last one, or clears the list if the restored registers leave the chip without
    // power.
    history_ = std::move(history);
    Evaluate();
    return true;
}

}  // namespace orvex::hardware
