// A chip in a programmer's socket: power, programming modes, latch, strobe and normal-mode logic.
#include "hardware/socket_chip.h"

namespace orvex::hardware {
namespace {

// Comparisons with this level are strict, so a pin at exactly 2.5 V does not count as high.
constexpr double kLogicHigh = 2.5;
// Also a strict limit: it selects programming mode on the VPP pin and, for maps with
// strobeAboveVpp, recognises the strobe.
constexpr double kProgrammingVolts = 9.0;

}  // namespace

// The maps live in a static table, so the reference stays valid and a SocketChip can keep a plain
// pointer to its map. The family indexes the table without a range check, so a new family needs
// its row here.
const ChipPinMap& Hvn1PinMap(CellFamily family) {
    // One row a family, in the order of CellFamily; what a row leaves out is the 24-pin default.
    static const std::array<ChipPinMap, 7> maps{{
        {.seatedPins = 20,
         .groundPin = 10,
         .strobeAboveVpp = true,
         .columnPins = {7, 8, 9, 31},
         .rowPins = {33, 34, 35, 36, 37, 38}},
        {.strobeAboveVpp = true,
         .columnPins = {9, 10, 11, 30},
         .rowPins = {33, 34, 35, 36, 37, 38},
         .dataPins = {31, 33, 34, 35, 36, 37, 38, 39}},
        {.columnPins = {7, 8, 9, 10, 11}, .rowPins = {32, 33, 34, 35, 36, 37}},
        {.seatedPins = 20,
         .groundPin = 10,
         .latchPin = 31,
         .strobeAboveVpp = true,
         .columnPins = {5, 6, 7, 8},
         .rowPins = {32, 33, 34, 35, 36, 37},
         .programByHighPin = true,
         .securePin = 9},
        {.latchPin = 29, .columnPins = {7, 8, 9, 10}, .rowPins = {32, 33, 34, 35, 36, 37, 38, 39}},
        {.latchPin = 29, .columnPins = {7, 8, 9, 10, 11}, .rowPins = {32, 33, 34, 35, 36, 37, 38}},
        {.latchPin = 29,
         .columnPins = {7, 8, 9, 10, 11},
         .rowPins = {32, 33, 34, 35, 36, 37, 38, 39},
         .pin11MasksPin10 = true},
    }};
    return maps[static_cast<int>(family)];
}

SocketChip::SocketChip(std::string deviceName, const CellGeometry& geometry, const ChipPinMap& pins)
    : deviceName_(std::move(deviceName)), pins_(&pins), cells_(geometry) {}

void SocketChip::CellsChanged() {
    // Stuck cells are forced before the logic is marked stale, so the rebuild in Normal reads
    // fuses that already hold the stuck values.
    for (const StuckBit& stuck : placement_.stuck)
        cells_.Force(stuck.cell, stuck.bit, stuck.value);
    logicStale_ = true;
}

// The lower half of the pins keeps its numbers and the upper half is pushed to the far end of the
// 40-pin socket. With 24 pins, pin 12 stays at 12 and pin 13 lands on 13 + 40 - 24 = 29; with 20
// pins, pin 11 lands on 31.
int SocketChip::SocketPinOf(int devicePin) const {
    int n = pins_->seatedPins;
    return devicePin <= n / 2 ? devicePin : devicePin + 40 - n;
}

// Reverses SocketPinOf and refuses the socket positions between the two halves. With 24 pins,
// socket pin 20 maps back to 4, which belongs to the lower half, so it has no contact. Pin 0 has
// none either.
bool SocketChip::Contacted(int socketPin) const {
    int n = pins_->seatedPins;
    int devicePin = socketPin <= n / 2 ? socketPin : socketPin - (40 - n);
    if (devicePin < 1 || devicePin > n || (socketPin > n / 2 && devicePin <= n / 2)) return false;
    return !placement_.liftedPins.contains(devicePin);
}

bool SocketChip::High(const std::array<PinInput, 41>& in, int socketPin) const {
    return Contacted(socketPin) && in[socketPin].volts > kLogicHigh;
}

// A bit whose pin is lifted or outside the seat reads as 0, because High asks for contact first.
CellAddress SocketChip::Address(const std::array<PinInput, 41>& in) const {
    int column = 0, row = 0;
    for (std::size_t b = 0; b < pins_->columnPins.size(); ++b)
        column |= High(in, pins_->columnPins[b]) << b;
    for (std::size_t b = 0; b < pins_->rowPins.size(); ++b)
        row |= High(in, pins_->rowPins[b]) << b;
    // Bit 4 of the column comes from pin 11 and bit 3 from pin 10 in that map, so a column of 0x1D
    // becomes 0x15.
    if (pins_->pin11MasksPin10 && (column & 0x10) != 0) column &= ~0x08;
    return {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}

// Settles the supply first, then lets the VPP level choose between Programming and Normal. Outputs
// are cleared at the start, so a pin that no branch sets is left undriven.
void SocketChip::Evaluate(const std::array<PinInput, 41>& in, std::array<PinOutput, 41>& out) {
    out.fill({});
    int ground = SocketPinOf(pins_->groundPin);
    // A reversed chip takes this path whatever its pins carry; otherwise the ground pin must have
    // contact and be actively driven high.
    bool groundHigh =
        placement_.reversed || (Contacted(ground) && in[ground].driven && in[ground].volts > kLogicHigh);
    if (groundHigh) {
        // An unpowered chip whose ground is high leads it to every pin it touches.
        for (int pin = 1; pin <= 40; ++pin) {
            if (pin != ground && Contacted(pin)) out[pin] = {true, true};
        }
        powered_ = false;
        return;
    }
    // A ground driven to between 1.0 V and 2.5 V, left undriven or without contact counts as no
    // power, but does not spread a high to the other pins.
    bool powered = Contacted(ground) && in[ground].driven && in[ground].volts < 1.0;
    if (!powered) {
        // Socket pin 29 is device pin 13 of a 24-pin seat, so a high on pin 10 shows there while
        // the ground is missing.
        if (pins_->seatedPins == 24 && in[10].driven && in[10].volts > kLogicHigh) out[29] = {true, true};
        powered_ = false;
        return;
    }
    // Only the change from unpowered to powered resets the logic. The cells, the security state
    // and the latched address outlast a loss of power. There is no logic yet if Normal has not
    // run.
    if (!powered_) {
        powered_ = true;
        if (logic_) logic_->Reset();
    }
    if (Contacted(pins_->vppPin) && in[pins_->vppPin].volts > kProgrammingVolts) {
        Programming(in, out);
    } else {
        // Forgetting the latch level here makes a latch that is already high on the next entry
        // into programming mode count as a new rising edge.
        latchHigh_ = false;
        Normal(in, out);
    }
}

void SocketChip::Programming(const std::array<PinInput, 41>& in, std::array<PinOutput, 41>& out) {
    bool latch = High(in, pins_->latchPin);
    // The address is taken on the rising edge only, so address pins may change while the latch
    // stays high. This comes before the strobe test, so a latch and a strobe rising together use
    // the new address.
    if (latch && !latchHigh_) latched_ = Address(in);
    latchHigh_ = latch;
    int strobe = pins_->strobePin;
    bool strobed = Contacted(strobe) && (pins_->strobeAboveVpp ? in[strobe].volts > kProgrammingVolts
                                                               : in[strobe].volts > kLogicHigh);
    if (!strobed) return;
    bool a = High(in, pins_->modePinA);
    bool b = High(in, pins_->modePinB);
    // The two mode pins select the operation: both low erases, only B high writes all, only A high
    // reads and both high programs.
    if (!a && !b) {  // erase all
        cells_.SetAll(true);
        // Within the programming modes only erase lifts the security; write all leaves it as it
        // was.
        secured_ = false;
        CellsChanged();
    } else if (!a) {  // write all
        cells_.SetAll(false);
        CellsChanged();
    } else if (!b) {  // read
        // A secured chip answers 0xFF at every address, and the security cell adjustment below is
        // skipped.
        std::uint8_t value = secured_ ? 0xFF : cells_.Read(latched_);
        const CellGeometry& g = cells_.Geometry();
        if (!secured_ && g.securityReadsLow && g.securityCell && latched_ == *g.securityCell) {
            value = static_cast<std::uint8_t>(value & ~(1u << g.securityBit));
        }
        for (int k = 0; k < 8; ++k) {
            int pin = pins_->dataPins[k];
            if (Contacted(pin)) out[pin] = {true, (value >> k & 1) != 0};
        }
    } else {  // program
        // Collects the bits to clear; a data pin without contact leaves its bit alone. With
        // programByHighPin false, lows on data bits 0 and 2 alone give 0x05.
        std::uint8_t clear = 0;
        for (int k = 0; k < 8; ++k) {
            int pin = pins_->dataPins[k];
            if (!Contacted(pin)) continue;
            bool high = in[pin].volts > kLogicHigh;
            if (high == pins_->programByHighPin) clear = static_cast<std::uint8_t>(clear | 1u << k);
        }
        if (clear != 0) {
            cells_.Clear(latched_, clear);
            CellsChanged();
        }
        const CellGeometry& g = cells_.Geometry();
        // There are two ways to secure: clearing the security bit at the security cell, or holding
        // the map's secure pin high at column 0. The second works even when no data bit is
        // programmed.
        bool secure = g.securityCell && latched_ == *g.securityCell && (clear >> g.securityBit & 1) != 0;
        secure = secure || (pins_->securePin != 0 && latched_.column == 0 && High(in, pins_->securePin));
        // A dead security cell blocks both ways, while the cells cleared above stay cleared.
        if (secure && !placement_.deadSecurity) secured_ = true;
    }
}

void SocketChip::Normal(const std::array<PinInput, 41>& in, std::array<PinOutput, 41>& out) {
    // The logic is built here on demand, so a series of programming pulses costs no rebuild until
    // the chip returns to normal mode.
    if (logicStale_) {
        logic_ = pld::logic::MakeChip(cells_.Geometry().logicLayout, cells_.Fuses());
        logicStale_ = false;
    }
    // Parts with more pins than the socket position they sit in run no logic there.
    if (!logic_ || logic_->Pins() != pins_->seatedPins) return;
    int n = logic_->Pins();
    std::vector<pld::logic::PinDrive> drives(static_cast<std::size_t>(n));
    for (int p = 1; p <= n; ++p) {
        int socket = SocketPinOf(p);
        bool contact = Contacted(socket);
        // An undriven pin still passes on its pull level, with the flag false; a pin without
        // contact reads as '0' and undriven.
        drives[p - 1] = {contact && in[socket].volts > kLogicHigh ? '1' : '0', contact && in[socket].driven};
    }
    // If the logic does not settle, the outputs stay as Evaluate cleared them and the chip drives
    // nothing.
    if (!logic_->Settle(drives)) return;
    for (int p = 1; p <= n; ++p) {
        int socket = SocketPinOf(p);
        if (Contacted(socket) && logic_->Drives(p)) out[socket] = {true, logic_->Output(p) == '1'};
    }
}

}  // namespace orvex::hardware

namespace orvex::hardware {

std::unique_ptr<SocketChip> MakeHvn1Chip(std::string_view deviceName) {
    const CellGeometry* geometry = GeometryOf(deviceName);
    if (geometry == nullptr) return nullptr;
    return std::make_unique<SocketChip>(std::string(deviceName), *geometry, Hvn1PinMap(geometry->family));
}

}  // namespace orvex::hardware
