// The TERV26MX12 family on the HVN-1: TERV26MX12L, and TERV26MX12 and TERV24NK12 programmed in its
// layout. A column group on pins 7-11 and a row code on pins 32-37 address eight fuses on the data
// pins; Vpp stays on pin 1 for a whole pass and pin 4 strobes.
#include <vector>

#include "programmer/engine/conversions.h"
#include "programmer/engine/operation.h"

namespace orvex::programmer::engine {
namespace {

constexpr int kMx12Fuses = 5873;

struct Bit {
    int pin;
    int fuse;
};

struct GroupRows {
    int first, last;
};

GroupRows RowsOf(int group) {
    if (group <= 16) return {0, 43};
    if (group >= 28 && group <= 30) return {63, 63};
    return {44, 44};
}

int ColumnCode(int group) {
    if (group <= 26) return group;
    return group == 31 ? 27 : group + 1;
}

std::vector<Bit> CellOf(int group, int row) {
    std::vector<Bit> bits;
    if (group <= 15) {
        for (int k = 0; k < 8; ++k)
            bits.push_back({32 + k, 352 * group + row + 44 * k});
    } else if (group == 16) {
        for (int k = 0; k < 4; ++k)
            bits.push_back({32 + k, 5632 + row + 44 * k});
    } else if (group <= 26) {
        for (int k = 0; k < 4; ++k)
            bits.push_back({32 + 2 * k, 5740 + 4 * group + k});
    } else if (group == 27) {
        bits.push_back({32, 5848});
    } else if (group <= 30) {
        for (int k = 0; k < 8; ++k)
            bits.push_back({39 - k, 5849 + 8 * (group - 28) + k});
    }
    return bits;
}

enum class Pass { Load, Verify, Check, Program };

class Mx12Passes {
  public:
    Mx12Passes(Hvn1Engine& engine) : e_(engine), d_(engine.Driver()), p_(engine.Power()) {}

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

    void Row(int row) {
        for (int b = 0; b < 6; ++b)
            d_.Latch(32 + b, (row >> b & 1) != 0 ? PinState::Off : PinState::Low);
    }

    void Put(int group, int row, const pld::FuseMap& fuses) {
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
            if (pass != Pass::Program && pass != Pass::Load && e_.State().verifyFailed) break;
            Column(group);
            for (int row = RowsOf(group).first; row <= RowsOf(group).last; ++row) {
                Row(row);
                d_.Latch(6, PinState::Off);
                if (pass == Pass::Program) {
                    Put(group, row, fuses);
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
        Sense(Pass::Load, group, row, fuses);
        d_.Latch(4, PinState::Low);
        d_.Latch(6, PinState::Low);
        p_.ReleaseDataPins();
        p_.RemoveVpp();
        d_.SelectPullUp(0);
    }

    void Pulse(bool eraseAll) {
        d_.Latch(4, PinState::Low);
        p_.ReleaseDataPins();
        d_.SelectPullUp(1);
        d_.Latch(5, PinState::Low);
        p_.ApplyVpp();
        d_.Latch(2, PinState::Low);
        d_.Latch(3, eraseAll ? PinState::Low : PinState::Off);
        d_.Latch(4, PinState::Off);
        d_.Delay(e_.State().pulseNow);
        d_.Latch(4, PinState::Low);
        p_.RemoveVpp();
    }

  private:
    Hvn1Engine& e_;
    Hvn1Driver& d_;
    PowerSteps& p_;
};

}  // namespace

void Hvn1Engine::Mx12(char letter, ProgrammerData& data) {
    DeviceKind kind = parameters_.kind;
    bool large = kind == DeviceKind::Terv26Mx12L;
    if (letter == 'N' && !large) return;
    if (std::string_view("LVPEWSN").find(letter) == std::string_view::npos) return;
    if (!ContinuityTest(driver_, parameters_, continuity_, log_)) return;
    auto expand = [kind](const pld::FuseMap& map) {
        if (kind == DeviceKind::Terv26Mx12) return ExpandMx12Map(map);
        if (kind == DeviceKind::Terv24Nk12) return ExpandNk12Map(map);
        pld::FuseMap copy = map;
        return copy;
    };
    auto collapse = [kind](const pld::FuseMap& map) {
        if (kind == DeviceKind::Terv26Mx12) return CollapseMx12Map(map);
        if (kind == DeviceKind::Terv24Nk12) return CollapseNk12Map(map);
        pld::FuseMap copy = map;
        return copy;
    };
    int lastGroup = large ? 30 : 26;
    int lastChecked = large ? 27 : 26;
    Mx12Passes passes(*this);
    auto verify = [&](pld::FuseMap& work) {
        Wrapped(13.0, [&] { passes.Run(Pass::Verify, lastGroup, work); });
    };
    auto secureAndCheck = [&] {
        log_.Write("Securing...");
        Wrapped(parameters_.vpp1, [&] { passes.ProgramByte(31, 44, 254); });
        ShowFuseCount();
        log_.NextLine();
        log_.Write("Verifying Security...");
        pld::FuseMap none(kMx12Fuses);
        Wrapped(13.0, [&] { passes.Run(Pass::Check, lastChecked, none); });
        log_.Write(state_.verifyFailed ? "Failed" : "OK", state_.verifyFailed);
    };
    switch (letter) {
        case 'L': {
            log_.Write("Loading...");
            pld::FuseMap work(std::max<std::size_t>(data.fuses.Size(), kMx12Fuses));
            Wrapped(13.0, [&] { passes.Run(Pass::Load, lastGroup, work); });
            log_.NextLine();
            if (large) {
                data.signature = SignatureText(work, 5849, 3);
                log_.Write("Signature Word = " + data.signature);
            }
            driver_.DoneClick();
            data.fuses = collapse(work);
            data.computedChecksum = pld::HexWord(pld::FuseChecksum(data.fuses, parameters_.qf));
            break;
        }
        case 'V': {
            log_.Write("Verifying...");
            pld::FuseMap work = expand(data.fuses);
            verify(work);
            ResultPart();
            break;
        }
        case 'P': {
            log_.Write("Programming...");
            pld::FuseMap work = expand(data.fuses);
            power_.SetOperationVoltages(parameters_.vccH, parameters_.vpp1);
            passes.Pulse(true);
            passes.Pulse(false);
            passes.Pulse(true);
            Wrapped(parameters_.vpp1, [&] { passes.Run(Pass::Program, lastGroup, work); });
            log_.NextLine();
            log_.Write("Verifying...");
            verify(work);
            if (data.autoSecure && !state_.verifyFailed) {
                log_.NextLine();
                secureAndCheck();
            }
            ResultPart();
            break;
        }
        case 'E':
        case 'W':
            log_.Write(letter == 'E' ? "Erase all..." : "Write all...");
            Wrapped(parameters_.vpp1, [&] { passes.Pulse(letter == 'E'); });
            ShowFuseCount();
            driver_.Delay(driver_.MsToDelay(1000));
            break;
        case 'S':
            secureAndCheck();
            driver_.IdleSocket();
            driver_.Delay(driver_.MsToDelay(1000));
            break;
        case 'N': {
            log_.Write("Programming Signature Word...");
            for (int group = 28; group <= 30; ++group) {
                Wrapped(13.0, [&] { passes.ReadByte(group, 63, data.fuses); });
            }
            bool blank = true;
            for (int k = 0; k < 3; ++k)
                blank = blank && ReadFuseByte(data.fuses, 5849 + 8 * k) == 0xFF;
            if (!blank) {
                log_.Write(" Abort");
                log_.NextLine();
                log_.Write("Signature word has been programmed");
                break;
            }
            for (int k = 0; k < 3; ++k) {
                std::uint8_t c = k < static_cast<int>(data.signature.size())
                                     ? static_cast<std::uint8_t>(data.signature[k])
                                     : std::uint8_t{0xFF};
                WriteFuseByte(data.fuses, c, 5849 + 8 * k);
                // Bit 7 of the byte, its first fuse, goes out on the top data pin.
                Wrapped(parameters_.vpp1, [&] { passes.ProgramByte(28 + k, 63, c); });
            }
            data.computedChecksum = pld::HexWord(pld::FuseChecksum(data.fuses, parameters_.qf));
            ShowFuseCount();
            break;
        }
        default:
            break;
    }
}

}  // namespace orvex::programmer::engine
