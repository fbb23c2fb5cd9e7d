// The logic arrays on the HVN-1: TERV561 and TERV563, and TERV461 and TERV463 programmed in their
// layouts. A section code on four column-group pins and an address code on six data pins select
// up to eight fuses, which the data pins then carry; every access is made under a Vpp2 pulse on
// pin 4.
#include <array>

#include "programmer/engine/conversions.h"
#include "programmer/engine/operation.h"

namespace orvex::programmer::engine {
namespace {

// Load writes the sensed fuses into the map, Verify compares them with it, Check wants a high
// level on every pin it senses and ignores the map, and Program drives the pins from the map.
enum class Pass { Load, Verify, Check, Program };

struct ArrayPins {
    std::array<int, 8> data;    // P0..P7
    std::array<int, 4> column;  // C0..C3
};

constexpr ArrayPins kPins561{{32, 33, 34, 35, 36, 37, 38, 39}, {7, 8, 9, 31}};
constexpr ArrayPins kPins563{{31, 33, 34, 35, 36, 37, 38, 39}, {9, 10, 11, 30}};

// The stepping through sections and address codes, and the fuse on each data pin.
struct Stepping {
    bool large = false;
    int section = 0;
    // Twice the address code: it moves by 2, and Row halves it before putting it on the pins.
    int code = 0;
    // The fuse on P0; P1 to P7 follow at multiples of the increment. In the array sections that is
    // one row, so the eight pins carry the same column of eight terms. Later the increment is -1
    // and they carry neighbouring fuses, highest on P0.
    int base = 0;
    int increment = 0;
    int step = 1;
    std::array<bool, 4> groups{true, true, true, true};  // G1 (P7, P6) .. G4 (P1, P0)
    bool done = false;
    bool sectionStart = false;
    bool skip = false;  // 20-pin parts address all codes once set

    // Everything returns to its default first, so the layout has to be set after that line and not
    // before it.
    void Reset(bool largeLayout) {
        *this = {};
        large = largeLayout;
        increment = large ? 64 : 56;
    }
    bool Enabled(int k) const { return groups[3 - k / 2]; }
    int Fuse(int k) const { return base + k * increment; }

    // Moves to the next address and, at the end of a section, to the next section's first fuse.
    // Sections 0 to 5 hold the AND fuses, 8 to 10 the last 20 fuses of the rows, 11 the ten
    // architecture fuses, and 12 and 13 the 16 signature fuses.
    void Next() {
        code += 2;
        // The smaller array has 36 AND columns and not 44, so it jumps over eight codes: 0 to 54
        // gives 28 columns and 72 to 86 the other eight.
        if (!large && !skip && code == 56) code = 72;
        base += step;
        if (section <= 5) {
            if (code == 88) {
                code = 0;
                sectionStart = true;
                // Takes the base to the next eight rows: in the large layout 44 columns and 468
                // more make 512 = 8 * 64, in the other 36 + 412 = 448 = 8 * 56.
                base += large ? 468 : 412;
                ++section;
                // Forty of the 42 terms are done after five sections, so the sixth has just two
                // left, on P0 and P1.
                if (section == 5) groups = {false, false, false, true};
                if (section == 6) {
                    // From here the code counts terms and the pins share one row: at code 0 in the
                    // large layout P0 to P7 carry fuses 63 down to 56, and the next code is 64
                    // fuses on.
                    section = 8;
                    groups = {true, true, true, true};
                    increment = -1;
                    base = large ? 63 : 55;
                    step = large ? 64 : 56;
                    skip = true;
                }
            }
        } else if (section <= 10) {
            if (code == 84) {
                code = 0;
                sectionStart = true;
                // After 42 terms the base stands at 63 + 42 * 64 = 2751; taking off 2696 gives 55,
                // the next eight fuses down in the first row.
                base -= large ? 2696 : 2360;
                ++section;
                // Sixteen of the 20 fuses are covered by now, which leaves four, on P0 to P3.
                if (section == 10) groups = {false, false, true, true};
                if (section == 11) {
                    // The ten architecture fuses take two accesses: code 86 carries 2697 down to
                    // 2690 on all pins, then code 88 carries 2689 and 2688 on P0 and P1.
                    code = 86;
                    groups = {true, true, true, true};
                    base = large ? 2697 : 2361;
                    increment = -1;
                    step = -2;
                }
            }
        } else if (section == 11) {
            if (code == 88) {
                groups = {false, false, false, true};
                base = large ? 2689 : 2353;
            } else if (code == 90) {
                groups = {true, true, true, true};
                section = 12;
                code = 84;
                sectionStart = true;
                base = large ? 2713 : 2377;
                increment = -1;
                step = -8;
            }
        } else if (section == 12) {
            section = 13;
            code = 84;
            sectionStart = true;
        } else if (section == 13) {
            done = true;
        }
    }
};

class LogicArrayPasses : public FamilyPasses {
  public:
    explicit LogicArrayPasses(Hvn1Engine& engine)
        : e_(engine),
          d_(engine.Driver()),
          p_(engine.Power()),
          kind_(engine.Parameters().kind),
          large_(kind_ == DeviceKind::Terv463 || kind_ == DeviceKind::Terv563),
          small_(kind_ == DeviceKind::Terv461 || kind_ == DeviceKind::Terv463),
          pins_(large_ ? kPins563 : kPins561) {}

    void Load(pld::FuseMap& work) override {
        Wrapped([&] { Run(Pass::Load, work); });
    }
    void Verify(const pld::FuseMap& work) override {
        // Run takes a map it may write to, as a load does, so the constant map is copied first.
        pld::FuseMap copy = work;
        Wrapped([&] { Run(Pass::Verify, copy); });
    }
    void Precondition() override {
        p_.SetOperationVoltages(e_.Parameters().vccH, e_.Parameters().vpp1);
        PulseSteps(true);
        PulseSteps(false);
        PulseSteps(true);
    }
    void Program(const pld::FuseMap& work) override {
        pld::FuseMap copy = work;
        Wrapped([&] { Run(Pass::Program, copy); });
    }
    void Pulse(bool eraseAll) override {
        Wrapped([&] { PulseSteps(eraseAll); });
    }
    void Secure() override {
        Wrapped([&] {
            Setup(true, true);
            // This is the address at which Run reaches the last two architecture fuses on P0 and
            // P1. Here the other data pins are released and P2 alone is held low through the Vpp2
            // pulse.
            step_.section = 11;
            Column();
            step_.code = 88;
            Row();
            d_.Latch(6, PinState::Off);
            p_.ReleaseDataPins();
            d_.Latch(pins_.data[2], PinState::Low);
            p_.RampVppUp(2);
            d_.Delay(e_.State().pulseNow);
            p_.RampVppDown(2);
            d_.Latch(6, PinState::Low);
            End(true);
        });
    }
    void CheckSecurity() override {
        // Check does not read or write the map; it is there because Run needs one.
        pld::FuseMap none(30001);
        Wrapped([&] { Run(Pass::Check, none); });
    }
    void ReadSignature(pld::FuseMap& work) override {
        Wrapped([&] { Signature(Pass::Load, work); });
    }
    void ProgramSignature(const pld::FuseMap& work) override {
        pld::FuseMap copy = work;
        Wrapped([&] { Signature(Pass::Program, copy); });
    }
    pld::FuseMap Expand(const pld::FuseMap& map) const override {
        return small_ ? ExpandLogicArrayMap(map, large_) : map;
    }
    pld::FuseMap Collapse(const pld::FuseMap& map) const override {
        return small_ ? CollapseLogicArrayMap(map, large_) : map;
    }
    pld::SignatureField Signature() const override {
        // The small parts have no signature to program; expansion has left those fuses at 1.
        if (small_) return {};
        return {static_cast<std::uint16_t>(large_ ? 2698 : 2362), 2};
    }
    bool AutoSecures() const override { return !small_; }
    bool CountAfterSecure() const override { return true; }
    int EraseWait() const override { return 1000; }

  private:
    // Within this template Pass names the type of the callable and hides the enum. The stepping is
    // reset here, so each wrapped pass starts from section 0, code 0.
    template <typename Pass>
    void Wrapped(Pass pass) {
        step_.Reset(large_);
        e_.Wrapped(e_.Parameters().vpp1, pass);
    }

    void Setup(bool programming, bool pin6Low) {
        p_.ReleaseDataPins();
        d_.SelectPullUp(1);
        d_.Latch(5, PinState::Low);
        d_.Latch(4, PinState::Off);
        d_.Latch2(1, PinState::High);
        if (pin6Low) d_.Latch(6, PinState::Low);
        d_.Latch(2, PinState::Off);
        d_.Latch(3, programming ? PinState::Off : PinState::Low);
    }

    // The bulk pulses leave the release out, because Setup has already released the data pins and
    // they do not drive them again.
    void End(bool releaseData) {
        if (releaseData) p_.ReleaseDataPins();
        d_.Latch2(1, PinState::OffLevel);
        d_.Latch2(1, PinState::Low);
        d_.SelectPullUp(0);
    }

    // Puts the section number on C0 to C3, lowest bit first, with Off for a 1: section 5 puts Off
    // on C0 and C2. Clearing the section start lets Run's inner loop go in again.
    void Column() {
        for (int b = 0; b < 4; ++b) {
            d_.Latch(pins_.column[b], (step_.section >> b & 1) != 0 ? PinState::Off : PinState::Low);
        }
        step_.sectionStart = false;
    }

    // Puts the code on P1 to P6, lowest bit first, with P0 and P7 low. Code 72 gives 36, so P3 and
    // P6 are Off and the rest low.
    void Row() {
        d_.Latch(pins_.data[7], PinState::Low);
        d_.Latch(pins_.data[0], PinState::Low);
        int value = step_.code / 2;
        for (int b = 0; b < 6; ++b)
            d_.Latch(pins_.data[1 + b], (value >> b & 1) != 0 ? PinState::Off : PinState::Low);
    }

    // In section 11 a fuse 1 is a low pin.
    bool Inverted() const { return step_.section == 11; }

    void Put(const pld::FuseMap& fuses) {
        // The address leaves data pins low that a disabled group must not program.
        p_.ReleaseDataPins();
        for (int k = 0; k < 8; ++k) {
            if (!step_.Enabled(k)) continue;
            // A fuse 0 is a low pin outside section 11; within it the comparison turns round and a
            // fuse 1 is low.
            bool low = fuses.Get(step_.Fuse(k)) == Inverted();
            d_.Latch(pins_.data[k], low ? PinState::Low : PinState::Off);
        }
    }

    void Sense(Pass pass, pld::FuseMap& fuses) {
        for (int k = 0; k < 8; ++k) {
            if (!step_.Enabled(k)) continue;
            bool high = d_.SensePin(pins_.data[k]);
            bool fuse = high != Inverted();
            if (pass == Pass::Load) fuses.Set(step_.Fuse(k), fuse);
            if (pass == Pass::Verify && fuse != fuses.Get(step_.Fuse(k)))
                e_.MutableState().verifyFailed = true;
            // Takes the pin level itself, with no inversion; Run ends this pass before section 11.
            if (pass == Pass::Check && !high) e_.MutableState().verifyFailed = true;
        }
    }

    void Access(Pass pass, pld::FuseMap& fuses) {
        if (pass == Pass::Program) {
            Put(fuses);
            p_.RampVppUp(2);
            d_.Delay(e_.State().pulseNow);
            p_.RampVppDown(2);
        } else {
            // The address is still on the data pins, so they must be let go before the part can
            // drive them, and sensing has to take place while Vpp2 is up.
            p_.ReleaseDataPins();
            p_.RampVppUp(2);
            Sense(pass, fuses);
            p_.RampVppDown(2);
        }
    }

    bool Stopped(Pass pass) const {
        return (pass == Pass::Verify || pass == Pass::Check) && e_.State().verifyFailed;
    }

    void Run(Pass pass, pld::FuseMap& fuses) {
        Setup(pass == Pass::Program, true);
        // Verify and Check stop at the first address that fails. The flag is not cleared here, so
        // one already set on entry means that nothing is read.
        while (!step_.done && !Stopped(pass)) {
            Column();
            while (!step_.done && !step_.sectionStart && !Stopped(pass)) {
                Row();
                // Pin 6 goes Off once the whole address is out and Low before the next one, since
                // Access turns the address pins over to data in between.
                d_.Latch(6, PinState::Off);
                Access(pass, fuses);
                d_.Latch(6, PinState::Low);
                step_.Next();
                // Ends the security check after the array sections, leaving out the architecture
                // and signature fuses.
                if (pass == Pass::Check && step_.section == 11) step_.done = true;
            }
        }
        End(true);
    }

    void Signature(Pass pass, pld::FuseMap& fuses) {
        Setup(pass == Pass::Program, true);
        step_.section = 12;
        Column();
        // Once the column pins hold 12, section 14 matches no case in Next, so that call just adds
        // 2 to the code and -8 to the base: 82 becomes 84 and 2721 becomes 2713.
        step_.section = 14;
        step_.base = large_ ? 2721 : 2385;
        step_.increment = -1;
        step_.step = -8;
        step_.code = 82;
        step_.Next();
        for (int n = 0; n < 2; ++n) {
            Row();
            d_.Latch(6, PinState::Off);
            Access(pass, fuses);
            d_.Latch(6, PinState::Low);
            step_.code = 82;
            // Raising C0 turns section 12 into 13 on the pins, as Run would do for the second
            // character, whose fuses start at 2705.
            d_.Latch(pins_.column[0], PinState::Off);
            step_.Next();
        }
        End(true);
    }

    void PulseSteps(bool eraseAll) {
        Setup(false, eraseAll);
        d_.Latch(2, PinState::Low);
        d_.Latch(3, eraseAll ? PinState::Low : PinState::Off);
        if (eraseAll) {
            // Erase takes pin 6 to High by way of Off, and after the pulse back to Low by way of
            // OffLevel; a write all leaves pin 6 alone.
            d_.Latch(6, PinState::Off);
            d_.Latch(6, PinState::High);
        }
        p_.RampVppUp(2);
        d_.Delay(e_.State().pulseNow);
        p_.RampVppDown(2);
        if (eraseAll) {
            d_.Latch(6, PinState::OffLevel);
            d_.Latch(6, PinState::Low);
        }
        End(false);
    }

    Hvn1Engine& e_;
    Hvn1Driver& d_;
    PowerSteps& p_;
    // The initialisers below build on one another, the sizes on the kind and the pins on the size.
    // Members are initialised in the order declared here, so keep this order.
    DeviceKind kind_;
    bool large_;
    bool small_;
    ArrayPins pins_;
    Stepping step_;
};

}  // namespace

std::unique_ptr<FamilyPasses> MakeLogicArrayPasses(Hvn1Engine& engine) {
    return std::make_unique<LogicArrayPasses>(engine);
}

}  // namespace orvex::programmer::engine
