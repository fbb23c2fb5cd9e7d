// The TERV26MX12 family on the HVN-1: TERV26MX12L, and TERV26MX12 and TERV24NK12 programmed in its
// layout. A column group on pins 7-11 and a row code on pins 32-37 address eight fuses on the data
// pins; Vpp stays on pin 1 for a whole pass and pin 4 strobes.
#include <vector>

#include "programmer/engine/conversions.h"
#include "programmer/engine/operation.h"

namespace orvex::programmer::engine {
namespace {

// The sum of what CellOf maps: 16 * 352 + 176 = 5808 array fuses, 40 macrocell fuses, one at 5848
// and 24 signature fuses.
constexpr int kMx12Fuses = 5873;

struct Bit {
    int pin;
    int fuse;
};

struct GroupRows {
    int first, last;
};

// The array groups 0 to 16 have a row for each of 44 columns, while the other groups have a single
// row outside that range: 63 for the signature and 44 for the rest.
GroupRows RowsOf(int group) {
    if (group <= 16) return {0, 43};
    if (group >= 28 && group <= 30) return {63, 63};
    return {44, 44};
}

// Group numbers follow the fuse order and differ from the pin code above 26: 27 to 30 go out as 28
// to 31, and group 31, used for the secure, goes out as 27.
int ColumnCode(int group) {
    if (group <= 26) return group;
    return group == 31 ? 27 : group + 1;
}

// Lists the data pins of one address with the fuse on each, for Put and Sense alike, so
// programming and reading cannot disagree. It is empty for group 31, which the secure programs as
// a plain byte.
std::vector<Bit> CellOf(int group, int row) {
    std::vector<Bit> bits;
    if (group <= 15) {
        // Eight terms of 44 fuses lie side by side on the pins: group 1, row 5 puts fuse 352 + 5 +
        // 88 = 445 on pin 34.
        for (int k = 0; k < 8; ++k)
            bits.push_back({32 + k, 352 * group + row + 44 * k});
    } else if (group == 16) {
        for (int k = 0; k < 4; ++k)
            bits.push_back({32 + k, 5632 + row + 44 * k});
    } else if (group <= 26) {
        // A macrocell's four fuses sit on every other pin, 32 to 38; group 17 starts at 5740 + 68
        // = 5808 and group 26 ends at 5847.
        for (int k = 0; k < 4; ++k)
            bits.push_back({32 + 2 * k, 5740 + 4 * group + k});
    } else if (group == 27) {
        bits.push_back({32, 5848});
    } else if (group <= 30) {
        // The pins run the other way here, so a character's first fuse is on pin 39.
        for (int k = 0; k < 8; ++k)
            bits.push_back({39 - k, 5849 + 8 * (group - 28) + k});
    }
    return bits;
}

enum class Pass { Load, Verify, Check, Program };

class Mx12Passes : public FamilyPasses {
  public:
    explicit Mx12Passes(Hvn1Engine& engine)
        : e_(engine),
          d_(engine.Driver()),
          p_(engine.Power()),
          kind_(engine.Parameters().kind),
          large_(kind_ == DeviceKind::Terv26Mx12L) {}

    void Load(pld::FuseMap& work) override {
        // Reading passes ask for 13.0; those that program, pulse or secure take the part's own
        // vpp1.
        e_.Wrapped(13.0, [&] { Run(Pass::Load, LastGroup(), work); });
    }
    void Verify(const pld::FuseMap& work) override {
        pld::FuseMap copy = work;
        e_.Wrapped(13.0, [&] { Run(Pass::Verify, LastGroup(), copy); });
    }
    void Precondition() override {
        e_.Power().SetOperationVoltages(e_.Parameters().vccH, e_.Parameters().vpp1);
        Pulse(true);
        Pulse(false);
        Pulse(true);
    }
    void Program(const pld::FuseMap& work) override {
        pld::FuseMap copy = work;
        e_.Wrapped(e_.Parameters().vpp1, [&] { Run(Pass::Program, LastGroup(), copy); });
    }
    void Pulse(bool eraseAll) override {
        e_.Wrapped(e_.Parameters().vpp1, [&] { PulseSteps(eraseAll); });
    }
    void Secure() override {
        // 254 has a single 0, in bit 0, so one data pin is low during the secure pulse.
        e_.Wrapped(e_.Parameters().vpp1, [&] { ProgramByte(31, 44, 254); });
    }
    void CheckSecurity() override {
        pld::FuseMap none(kMx12Fuses);
        // Ends before the signature groups, so their contents have no say in the result.
        e_.Wrapped(13.0, [&] { Run(Pass::Check, large_ ? 27 : 26, none); });
    }
    void ReadSignature(pld::FuseMap& work) override {
        // Each character is a separate wrapped read, so the power steps are gone through three
        // times.
        for (int group = 28; group <= 30; ++group) {
            e_.Wrapped(13.0, [&] { ReadByte(group, 63, work); });
        }
    }
    void ProgramSignature(const pld::FuseMap& work) override {
        for (int k = 0; k < 3; ++k) {
            // Bit 7 of the byte, its first fuse, goes out on the top data pin.
            std::uint8_t c = ReadFuseByte(work, 5849 + 8 * k);
            // Characters go to groups 28 to 30 in turn: k = 1 takes fuses 5857 to 5864 to group
            // 29.
            e_.Wrapped(e_.Parameters().vpp1, [&] { ProgramByte(28 + k, 63, c); });
        }
    }
    pld::FuseMap Expand(const pld::FuseMap& map) const override {
        if (kind_ == DeviceKind::Terv26Mx12) return ExpandMx12Map(map);
        if (kind_ == DeviceKind::Terv24Nk12) return ExpandNk12Map(map);
        return map;
    }
    pld::FuseMap Collapse(const pld::FuseMap& map) const override {
        if (kind_ == DeviceKind::Terv26Mx12) return CollapseMx12Map(map);
        if (kind_ == DeviceKind::Terv24Nk12) return CollapseNk12Map(map);
        return map;
    }
    pld::SignatureField Signature() const override {
        return large_ ? pld::SignatureField{5849, 3} : pld::SignatureField{};
    }
    int EraseWait() const override { return d_.MsToDelay(1000); }

  private:
    // The two smaller parts end with the macrocell fuses at 5847. Fuse 5848 and the signature,
    // which their expansion sets to 1, are neither programmed nor read.
    int LastGroup() const { return large_ ? 30 : 26; }

    // The strobe and pin 6 are brought low before Vpp comes on, because Vpp then stays up between
    // addresses and pin 4 alone times each access.
    void Setup(bool programming) {
        d_.Latch(4, PinState::Low);
        d_.Latch(6, PinState::Low);
        p_.ReleaseDataPins();
        d_.SelectPullUp(1);
        d_.Latch(5, PinState::Low);
        p_.ApplyVpp();
        d_.Latch(2, PinState::Off);
        d_.Latch(3, programming ? PinState::Off : PinState::Low);
    }

    void End() {
        p_.ReleaseDataPins();
        p_.RemoveVpp();
        d_.SelectPullUp(0);
    }

    void Column(int group) {
        int code = ColumnCode(group);
        for (int b = 0; b < 5; ++b)
            d_.Latch(7 + b, (code >> b & 1) != 0 ? PinState::Off : PinState::Low);
    }

    // The row code shares pins 32 to 37 with the data, so those pins must be set again or released
    // before the strobe.
    void Row(int row) {
        for (int b = 0; b < 6; ++b)
            d_.Latch(32 + b, (row >> b & 1) != 0 ? PinState::Off : PinState::Low);
    }

    void Put(int group, int row, const pld::FuseMap& fuses) {
        // These cells use fewer than eight pins. Without the release, pins left low by the row
        // code would be programmed as zeros.
        if (group == 16 || row == 44) p_.ReleaseDataPins();
        for (const Bit& bit : CellOf(group, row)) {
            d_.Latch(bit.pin, fuses.Get(bit.fuse) ? PinState::Off : PinState::Low);
        }
    }

    // Reads, compares or senses the cell at the strobe.
    void Sense(Pass pass, int group, int row, pld::FuseMap& fuses) {
        for (const Bit& bit : CellOf(group, row)) {
            bool high = d_.SensePin(bit.pin);
            if (pass == Pass::Load) fuses.Set(bit.fuse, high);
            if (pass == Pass::Verify && high != fuses.Get(bit.fuse)) e_.MutableState().verifyFailed = true;
            if (pass == Pass::Check && !high) e_.MutableState().verifyFailed = true;
        }
    }

    void Run(Pass pass, int lastGroup, pld::FuseMap& fuses) {
        Setup(pass == Pass::Program);
        for (int group = 0; group <= lastGroup; ++group) {
            // The flag is looked at between groups, so after a mismatch the remaining rows of that
            // group are still read.
            if (pass != Pass::Program && pass != Pass::Load && e_.State().verifyFailed) break;
            Column(group);
            for (int row = RowsOf(group).first; row <= RowsOf(group).last; ++row) {
                Row(row);
                d_.Latch(6, PinState::Off);
                if (pass == Pass::Program) {
                    Put(group, row, fuses);
                    // The data has to be on the pins before the strobe goes Off, as the strobe's
                    // length is the programming pulse.
                    d_.Latch(4, PinState::Off);
                    d_.Delay(e_.State().pulseNow);
                } else {
                    p_.ReleaseDataPins();
                    d_.Latch(4, PinState::Off);
                    Sense(pass, group, row, fuses);
                }
                d_.Latch(4, PinState::Low);
                d_.Latch(6, PinState::Low);
            }
        }
        End();
    }

    void ProgramByte(int group, int row, std::uint8_t value) {
        Setup(true);
        Column(group);
        Row(row);
        d_.Latch(6, PinState::Off);
        p_.PutDataByte(value);
        d_.Latch(4, PinState::Off);
        d_.Delay(e_.State().pulseNow);
        d_.Latch(4, PinState::Low);
        p_.ReleaseDataPins();
        p_.RemoveVpp();
        d_.SelectPullUp(0);
    }

    void ReadByte(int group, int row, pld::FuseMap& fuses) {
        Setup(false);
        Column(group);
        Row(row);
        d_.Latch(6, PinState::Off);
        p_.ReleaseDataPins();
        d_.Latch(4, PinState::Off);
        // Passing Load stores the eight sensed fuses in the caller's map, whatever pass the
        // command is running.
        Sense(Pass::Load, group, row, fuses);
        d_.Latch(4, PinState::Low);
        d_.Latch(6, PinState::Low);
        p_.ReleaseDataPins();
        p_.RemoveVpp();
        d_.SelectPullUp(0);
    }

    void PulseSteps(bool eraseAll) {
        d_.Latch(4, PinState::Low);
        p_.ReleaseDataPins();
        d_.SelectPullUp(1);
        d_.Latch(5, PinState::Low);
        p_.ApplyVpp();
        // Pin 2 low marks the bulk pulses, where addressed passes have it Off; pin 3 then chooses
        // between erase and write. No address is set up.
        d_.Latch(2, PinState::Low);
        d_.Latch(3, eraseAll ? PinState::Low : PinState::Off);
        d_.Latch(4, PinState::Off);
        d_.Delay(e_.State().pulseNow);
        d_.Latch(4, PinState::Low);
        p_.RemoveVpp();
    }

    Hvn1Engine& e_;
    Hvn1Driver& d_;
    PowerSteps& p_;
    DeviceKind kind_;
    bool large_;
};

}  // namespace

std::unique_ptr<FamilyPasses> MakeMx12Passes(Hvn1Engine& engine) {
    return std::make_unique<Mx12Passes>(engine);
}

}  // namespace orvex::programmer::engine
