// The TERV14MX6 on the HVN-1: a term group on pins 5-8 and an input-row code on pins 32-37 address
// up to eight fuses, 36 apart, on the data pins; every access is made under a Vpp2 ramp on pin 4
// while pin 31 latches the address.
#include <array>
#include <vector>

#include "programmer/engine/operation.h"

namespace orvex::programmer::engine {
namespace {

// Supplies the 14MX6 passes that Hvn1Engine::Command calls through FamilyPasses. Load, Verify,
// CheckSecurity and Program all go through Run, whose Pass value decides what happens to a cell:
// store it, compare it, require it high, or drive it. Setup places the control pins, Group and Row
// set the address, and CellOf tells which fuse sits on which pin. Results leave through the fuse
// map or the engine's verifyFailed flag. Precondition, Pulse and Secure skip the addressing loop
// and set the voltages themselves.
enum class Pass { Load, Verify, Check, Program };

// The code that addresses each input row.
constexpr std::array<int, 37> kRowCode{1,  3,  2,  4,  5,  7,  33, 35, 9,  11, 29, 31, 13,
                                       15, 25, 27, 17, 19, 21, 23, 18, 20, 24, 22, 14, 16,
                                       28, 26, 10, 12, 32, 30, 6,  8,  36, 34, 37};

struct Bit {
    int pin;
    int fuse;
};

// Maps an address to its pins and fuses. Group 1, row 2 gives fuse 290 on pin 39, 326 on pin 38
// and so on to 542 on pin 32. Row 36 must be tested first: it carries only four fuses, on every
// other pin from 33, and they are numbered after all the others, ending for group 7 at 2664 + 28 +
// 3 = 2695.
std::vector<Bit> CellOf(int group, int row) {
    std::vector<Bit> bits;
    if (row == 36) {
        for (int j = 0; j < 4; ++j)
            bits.push_back({33 + 2 * j, 2664 + 4 * group + j});
    } else if (group == 9) {
        bits.push_back({33, 2592 + row});
        bits.push_back({32, 2592 + row + 36});
    } else {
        for (int j = 0; j < 8; ++j)
            bits.push_back({39 - j, 288 * group + row + 36 * j});
    }
    return bits;
}

class Mx6Passes : public FamilyPasses {
  public:
    explicit Mx6Passes(Hvn1Engine& engine) : e_(engine), d_(engine.Driver()), p_(engine.Power()) {}

    void Load(pld::FuseMap& work) override {
        ReadWrapped([&] { Run(Pass::Load, work); });
    }
    void Verify(const pld::FuseMap& work) override {
        // Run takes a writable map because Load fills it, so the const map is copied first.
        pld::FuseMap copy = work;
        ReadWrapped([&] { Run(Pass::Verify, copy); });
    }
    void Precondition() override {
        // Erases, writes all and erases again at vccL. The socket is not idled afterwards; Program
        // follows and selects vccH through Wrapped.
        p_.SetOperationVoltages(e_.Parameters().vccL, e_.Parameters().vpp1);
        PulseSteps(true);
        PulseSteps(false);
        PulseSteps(true);
    }
    void Program(const pld::FuseMap& work) override {
        pld::FuseMap copy = work;
        e_.Wrapped(e_.Parameters().vpp1, [&] { Run(Pass::Program, copy); });
    }
    void Pulse(bool eraseAll) override {
        p_.SetOperationVoltages(e_.Parameters().vccL, e_.Parameters().vpp1);
        PulseSteps(eraseAll);
        d_.IdleSocket();
    }
    void Secure() override {
        p_.SetOperationVoltages(e_.Parameters().vccL, e_.Parameters().vpp1);
        Setup(true);
        for (int pin : {8, 7, 6, 5})
            d_.Latch(pin, PinState::Low);
        for (int pin = 39; pin >= 32; --pin)
            d_.Latch(pin, PinState::Low);
        d_.Latch(31, PinState::Off);
        // Pin 9 is high only around this pulse, which lasts 52 ordinary ones: with pulseNow at 10
        // the delay is 520. Vpp2 is ramped down before pin 9 is let go.
        d_.Latch(9, PinState::Off);
        d_.Latch(9, PinState::High);
        p_.RampVppUp(2);
        d_.Delay(52 * e_.State().pulseNow);
        p_.RampVppDown(2);
        d_.Latch(9, PinState::OffLevel);
        p_.ReleaseDataPins();
        d_.SelectPullUp(0);
        d_.Latch2(1, PinState::OffLevel);
        d_.ReleaseDevicePins();
    }
    void CheckSecurity() override {
        // Check neither reads nor writes this map; Run needs one to bind to. A single fuse that
        // senses low is enough to set verifyFailed.
        pld::FuseMap none(30001);
        ReadWrapped([&] { Run(Pass::Check, none); });
    }
    // Command reaches these two only for 'N', which it turns away when the signature field has no
    // characters.
    void ReadSignature(pld::FuseMap&) override {}
    void ProgramSignature(const pld::FuseMap&) override {}
    pld::SignatureField Signature() const override { return {}; }
    bool CountAfterSecure() const override { return true; }
    int EraseWait() const override { return d_.MsToDelay(1000); }

  private:
    // Reads run at 13.0 V on Vpp2; the device's own value comes back afterwards.
    template <typename Pass>
    void ReadWrapped(Pass pass) {
        // SetOperationVoltages turns parameters.vpp2 into the ramp target, so 13.0 must be in
        // place before Wrapped runs. The counts stay at that level until the next
        // SetOperationVoltages, so an operation that needs the device's own Vpp2 has to call it
        // again.
        DeviceParameters& parameters = e_.MutableParameters();
        double vpp2 = parameters.vpp2;
        parameters.vpp2 = 13.0;
        e_.Wrapped(parameters.vpp1, pass);
        parameters.vpp2 = vpp2;
    }

    void Setup(bool programming) {
        d_.Latch2(1, PinState::High);
        d_.Latch(4, PinState::Low);
        d_.Latch(9, PinState::Low);
        d_.SelectPullUp(1);
        d_.Latch(2, PinState::Off);
        d_.Latch(3, programming ? PinState::Off : PinState::Low);
        d_.Latch(31, PinState::Low);
    }

    void Group(int group) {
        // The code runs from 8 down to 1 for groups 0 to 7, then 9 and 10, with bit 0 on pin 5.
        // Group 2 has code 6, binary 0110, so pins 6 and 7 are released while 5 and 8 are low.
        int code = group <= 7 ? 8 - group : group + 1;
        for (int b = 0; b < 4; ++b)
            d_.Latch(5 + b, (code >> b & 1) != 0 ? PinState::Off : PinState::Low);
    }

    void Row(int row) {
        // The row must be 0 to 36. Codes go up to 37, so six bits are enough; row 2 has code 2 and
        // releases only pin 33.
        int code = kRowCode[row];
        d_.Latch(39, PinState::Low);
        d_.Latch(38, PinState::Low);
        for (int b = 0; b < 6; ++b)
            d_.Latch(32 + b, (code >> b & 1) != 0 ? PinState::Off : PinState::Low);
    }

    void Run(Pass pass, pld::FuseMap& fuses) {
        Setup(pass == Pass::Program);
        for (int group = 0; group <= 9; ++group) {
            // Tested once per group, so the rest of a failing group is still read. Leaving the
            // loop and not the method keeps the switch-off steps at the end.
            if ((pass == Pass::Verify || pass == Pass::Check) && e_.State().verifyFailed) break;
            Group(group);
            // Groups 8 and 9 have no row 36; CellOf(8, 36) would start at fuse 2696, past the last
            // one.
            int lastRow = group <= 7 ? 36 : 35;
            for (int row = 0; row <= lastRow; ++row) {
                Row(row);
                d_.Latch(31, PinState::Off);
                if (pass == Pass::Program) {
                    p_.ReleaseDataPins();
                    for (const Bit& bit : CellOf(group, row)) {
                        d_.Latch(bit.pin, fuses.Get(bit.fuse) ? PinState::Low : PinState::Off);
                    }
                    p_.RampVppUp(2);
                    d_.Latch(31, PinState::Low);
                    d_.Delay(e_.State().pulseNow);
                } else {
                    // The row code was just driven on pins 32 to 37, which also carry data.
                    // Without this release SensePin would read the code back instead of the
                    // device.
                    p_.ReleaseDataPins();
                    p_.RampVppUp(2);
                    d_.Latch(31, PinState::Low);
                    for (const Bit& bit : CellOf(group, row)) {
                        bool high = d_.SensePin(bit.pin);
                        if (pass == Pass::Load) fuses.Set(bit.fuse, high);
                        if (pass == Pass::Verify && high != fuses.Get(bit.fuse))
                            e_.MutableState().verifyFailed = true;
                        if (pass == Pass::Check && !high) e_.MutableState().verifyFailed = true;
                    }
                }
                p_.RampVppDown(2);
            }
        }
        // The last row's fuse levels are still driven at this point; the reading passes have
        // already released the pins.
        if (pass == Pass::Program) p_.ReleaseDataPins();
        d_.SelectPullUp(0);
        d_.Latch2(1, PinState::OffLevel);
    }

    void PulseSteps(bool eraseAll) {
        p_.ReleaseDataPins();
        d_.SelectPullUp(1);
        d_.Latch2(1, PinState::High);
        for (int pin : {4, 9, 2})
            d_.Latch(pin, PinState::Low);
        // Erase and write all differ in pin 3, the data pins and pin 31. Pin 31 goes high only for
        // an erase, before the ramp, and returns low once Vpp2 is down.
        d_.Latch(3, eraseAll ? PinState::Low : PinState::Off);
        d_.Latch(31, PinState::Low);
        for (int pin : {8, 7, 6, 5})
            d_.Latch(pin, PinState::Low);
        for (int pin = 39; pin >= 32; --pin)
            d_.Latch(pin, eraseAll ? PinState::Low : PinState::Off);
        if (eraseAll) {
            d_.Latch(31, PinState::Off);
            d_.Latch(31, PinState::High);
        }
        p_.RampVppUp(2);
        d_.Delay(e_.State().pulseNow);
        p_.RampVppDown(2);
        if (eraseAll) {
            d_.Latch(31, PinState::OffLevel);
            d_.Latch(31, PinState::Low);
        }
        p_.ReleaseDataPins();
        d_.SelectPullUp(0);
        d_.Latch2(1, PinState::OffLevel);
    }

    Hvn1Engine& e_;
    Hvn1Driver& d_;
    PowerSteps& p_;
};

}  // namespace

// The passes keep references to the engine, its driver and its power steps, so the engine must
// outlive them.
std::unique_ptr<FamilyPasses> MakeMx6Passes(Hvn1Engine& engine) {
    return std::make_unique<Mx6Passes>(engine);
}

}  // namespace orvex::programmer::engine
