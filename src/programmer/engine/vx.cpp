// The VX array devices on the HVN-1: VX5312, and VX5420 and VX5416 on the 24-pin positions. A cell
// address goes out on the section pins 7-11 and the row pins 32-39 while pin 29 is low; with pin
// 29 high the data pins 32-39 carry the cell's eight fuses, and pin 4 strobes.
#include <array>
#include <cstdio>
#include <vector>

#include "programmer/engine/operation.h"

namespace orvex::programmer::engine {
namespace {

// Reads, verifies, programs, erases and secures the VX devices by walking a list of cells. Three
// generators, one per device, turn section and row numbers into the address levels and the
// pin-to-fuse pairs of a cell, and VxPasses builds its list once in the constructor. Run then
// powers up through Setup, puts out an address while pin 29 is low, and lets Read or ProgramCell
// raise pin 29, use the data pins and lower it again for the next address. The engine's
// verifyFailed flag is shared by the passes and stops the walk. Fuse numbering lives in the
// generators; the passes need few device checks.
struct Bit {
    int pin;
    int fuse;
};

struct VxCell {
    std::vector<std::pair<int, bool>> address;  // pin, level (true: Off)
    std::vector<Bit> bits;
    bool skipWhenOnes = true;  // a program pass leaves a cell of all 1s alone
    int pulseFactor = 1;
};

// Bit 0 goes to firstPin and higher bits to the pins after it; a 1 is Off and a 0 is Low. Value 5
// on four pins from 7 puts 7 and 9 Off, 8 and 10 Low.
void Bits(std::vector<std::pair<int, bool>>& address, int firstPin, int count, int value) {
    for (int b = 0; b < count; ++b)
        address.emplace_back(firstPin + b, (value >> b & 1) != 0);
}

// ---- VX5312 ----

int Vx5312Column(int s) {
    // Sections 11 to 21 use the same column numbers 0 to 10 as the first eleven, in another order:
    // 11 gives column 6, 16 gives 5 and 21 gives 0. Pin 39 tells the two arrays apart.
    constexpr std::array<int, 11> kB{6, 7, 8, 9, 10, 5, 4, 3, 2, 1, 0};
    return s <= 10 ? s : kB[s - 11];
}

// For sections 0 to 10 this is the start of a block of 1344 fuses, eight rows of 168. Sections 2
// to 5 are rotated: they hold blocks 3, 4, 5 and 2. From section 11 on it is an offset within a
// 168-fuse row, 84 for section 11 and 160 for section 21; section 16 carries four fuses, so the
// offsets after it drop by 4.
int Vx5312Base(int s) {
    if (s == 5) return 2688;
    if (s >= 2 && s <= 4) return 1344 * (s + 1);
    if (s <= 10) return 1344 * s;
    return s <= 16 ? 8 * s - 4 : 8 * s - 8;
}

VxCell Vx5312Cell(int s, int row, bool arraySelectLow, int first) {
    VxCell cell;
    Bits(cell.address, 7, 4, Vx5312Column(s));
    Bits(cell.address, 32, 6, row);
    // Bits sent the low six row bits to pins 32 to 37; this is the seventh.
    cell.address.emplace_back(38, row >= 64);
    cell.address.emplace_back(39, !arraySelectLow);
    if (row >= 85) {
        if (first == 13776 || first == 13780) {
            for (int k = 0; k < 4; ++k)
                cell.bits.push_back({32 + k, first + k});
        } else {
            std::array<int, 8> pins{32, 33, 34, 35, 36, 37, 38, 39};
            // The pin order of an architecture byte repeats every three sections. Sections 6 and 9
            // take this order, for instance 13792 and 13816, sections 7 and 10 the next one, and 5
            // and 8 the straight one.
            if ((first - 13792) % 24 == 0) pins = {35, 32, 33, 34, 39, 36, 37, 38};
            if ((first - 13800) % 24 == 0) pins = {33, 32, 34, 35, 37, 36, 38, 39};
            for (int k = 0; k < 8; ++k)
                cell.bits.push_back({pins[k], first + k});
        }
        cell.pulseFactor = 10;
    } else if (first >= 14024 || s >= 17) {
        for (int k = 0; k < 8; ++k)
            cell.bits.push_back({39 - k, first + k});
    } else if (s <= 9) {
        for (int k = 0; k < 8; ++k)
            cell.bits.push_back({32 + k, first + 168 * k});
    } else if (s == 10) {
        // Section 10 has four half-width rows: 13440 + 4 * 84 = 13776, where the architecture
        // fuses begin.
        for (int k = 0; k < 4; ++k)
            cell.bits.push_back({32 + k, first + 84 * k});
    } else if (s <= 15) {
        for (int k = 0; k < 8; ++k)
            cell.bits.push_back({32 + k, first + k});
    } else {
        // The last two pins are crossed: fuse first + 2 is on pin 35 and first + 3 on pin 34.
        constexpr std::array<int, 4> kPins{32, 33, 35, 34};
        for (int k = 0; k < 4; ++k)
            cell.bits.push_back({kPins[k], first + k});
    }
    return cell;
}

std::vector<VxCell> Vx5312Cells() {
    std::vector<VxCell> cells;
    for (int s = 0; s <= 21; ++s) {
        bool arrayA = s <= 10;
        int lastRow = arrayA ? 83 : 79;
        for (int r = 0; r <= lastRow; ++r) {
            // In the first array the row number is the fuse column, so it counts by 1; in the
            // second it is the fuse row and counts by 168. Section 11, row 2 starts at 336 + 84 =
            // 420.
            cells.push_back(Vx5312Cell(s, r, arrayA, r * (arrayA ? 1 : 168) + Vx5312Base(s)));
        }
    }
    // The architecture rows keep pin 39 off, as the last section left it.
    for (int r = 85; r <= 89; ++r) {
        for (int s = r == 85 ? 3 : 5; s <= 10; ++s) {
            // Sections 3 and 4 exist in row 85 alone, with four fuses each. The formula goes on
            // from there: row 85, section 5 gives 13784, and row 89, section 10 gives 14016, whose
            // byte ends just before the signature at 14024.
            int first = s == 3 ? 13776 : s == 4 ? 13780 : 8 * s + 48 * r + 9664;
            cells.push_back(Vx5312Cell(s, r, false, first));
        }
    }
    constexpr std::array<int, 8> kSignatureSections{0, 1, 2, 3, 4, 6, 7, 8};
    for (int b = 0; b < 8; ++b)
        cells.push_back(Vx5312Cell(kSignatureSections[b], 80, false, 14024 + 8 * b));
    return cells;
}

// ---- VX5420 ----

VxCell Vx5420Cell(int block, int s, int r, bool signature = false) {
    VxCell cell;
    // Pins 11 and 10 pick the block group: both Low for block 0, pin 10 alone Off for blocks 1 and
    // 2, both Off for 3 and 4. The signature form of block 3 differs in having pin 10 Low.
    bool pin11 = block >= 3 || signature, pin10 = (block >= 1 && block <= 3) && !signature;
    if (block == 4) pin10 = true;
    cell.address.emplace_back(11, pin11);
    cell.address.emplace_back(10, pin10);
    // The section bits are scattered: bit 0 on pin 39, then bits 1 to 3 on pins 7, 8 and 9.
    // Section 6 sets pins 7 and 8 Off.
    cell.address.emplace_back(39, (s & 1) != 0);
    cell.address.emplace_back(7, (s >> 1 & 1) != 0);
    cell.address.emplace_back(8, (s >> 2 & 1) != 0);
    cell.address.emplace_back(9, s > 7);
    Bits(cell.address, 32, 5, r);
    cell.address.emplace_back(37, block == 4 || (r >> 5 & 1) != 0);
    // Pin 38 separates block 2 from block 1, and pins 37 and 38 together separate block 4 from
    // block 3, whose other select pins are alike.
    cell.address.emplace_back(38, block == 2 || block == 4 || r >= 64);
    std::array<int, 8> f{};
    switch (block) {
        case 0:
            // Full fuse rows are 176 wide, and this block supplies the first 124 of them. A few
            // rows at either end are just 124 wide, hence the shorter steps: section 0, row 0
            // gives 0, 124, 248, 424 and so on up to 1128, and section 1 follows on at 1304.
            f[0] = s == 0 ? r : 1408 * s - 104 + r;
            for (int k = 1; k < 8; ++k)
                f[k] = f[k - 1] + ((s == 0 && k <= 2) || (s == 15 && (k == 3 || k == 4)) ? 124 : 176);
            break;
        case 1:
        case 2:
            // These two blocks supply the other 52 fuses of the full rows, six bytes and a half
            // byte. Block 1 counts downwards from the middle and block 2 upwards: row 0 gives
            // 10756 and 10932, row 59 gives 372 and 21316.
            f[0] = block == 1 ? 10756 + 8 * s - 176 * r : 10932 + 8 * s + 176 * r;
            for (int k = 1; k < 8; ++k)
                f[k] = f[0] + k;
            break;
        case 3:
            // Three layouts share this block: rows 0 to 11 hold pairs from 21751, rows 12 to 14
            // hold the fuses 21740 to 21750, and rows 16 and 17 hold the bytes at 22087 and 22095.
            f[0] = r < 12 ? 21751 + 2 * r : r < 16 ? 21692 + 4 * r : 21959 + 8 * r;
            for (int k = 1; k < 8; ++k)
                f[k] = f[0] + k;
            break;
        default:
            // Thirteen fuses per row, eight in section 0 and five in section 1; the last is 22086,
            // right before the signature.
            f[0] = 21775 + 8 * s + 13 * r;
            for (int k = 1; k < 8; ++k)
                f[k] = f[0] + k;
            break;
    }
    int used = 8;
    if (block == 0 && s == 15) used = 5;  // the spare pins repeat fuse f4
    if ((block == 1 || block == 2) && s == 6) used = 4;
    if (block == 3 && r < 12) used = 2;
    if (block == 3 && r >= 12 && r < 15) used = 4;
    if (block == 4 && s == 1) used = 5;
    for (int k = 0; k < used; ++k) {
        // Row 14 has three fuses, 21748 to 21750; a fourth would be 21751, which belongs to row 0.
        if (block == 3 && r == 14 && k == 3) continue;
        cell.bits.push_back({32 + k, f[k]});
    }
    // Cells of blocks 3 and 4 are pulsed even when their fuses are all 1.
    cell.skipWhenOnes = block <= 2;
    return cell;
}

std::vector<VxCell> Vx5420Cells() {
    std::vector<VxCell> cells;
    // The last section and last row of each block, both inclusive.
    constexpr std::array<std::array<int, 2>, 5> kBlocks{{{15, 123}, {6, 59}, {6, 59}, {0, 17}, {1, 23}}};
    for (int block = 0; block < 5; ++block) {
        for (int s = 0; s <= kBlocks[block][0]; ++s) {
            for (int r = 0; r <= kBlocks[block][1]; ++r) {
                if (block == 3 && r == 15) continue;  // the security cell
                cells.push_back(Vx5420Cell(block, s, r));
            }
        }
    }
    return cells;
}

// ---- VX5416 ----

VxCell Vx5416Cell(int s, int r) {
    VxCell cell;
    char kind = s <= 8 ? 'A' : s <= 15 ? 'B' : 'C';
    int sectionBits = kind == 'A' ? s : kind == 'B' ? s - 9 : s - 16;
    Bits(cell.address, 8, 4, sectionBits);
    cell.address.emplace_back(7, kind != 'A');
    if (kind == 'A') {
        Bits(cell.address, 32, 6, r);
        cell.address.emplace_back(38, r >= 64);
    } else if (kind == 'B') {
        Bits(cell.address, 32, 5, r);
        cell.address.emplace_back(37, r >= 32);
        cell.address.emplace_back(38, false);
    } else {
        // Row 64 is addressed with all six row pins Off instead of by r - 64; rows 65 to 69 go out
        // as 1 to 5 on pins 32 to 34.
        if (r == 64) {
            Bits(cell.address, 32, 6, 0x3F);
        } else {
            Bits(cell.address, 32, 3, r - 64);
            Bits(cell.address, 35, 3, 0);
        }
        cell.address.emplace_back(38, true);
    }
    // In the first kind the data pins lie one fuse row apart, 126 wide or 76 in section 8;
    // elsewhere they carry neighbouring fuses.
    int a = kind == 'A' ? (s == 8 ? 76 : 126) : 1;
    std::array<int, 8> f{};
    if (kind == 'A') f[0] = 1008 * s + r;
    if (kind == 'B') f[0] = 126 * r + 8 * (s - 9) + 76 + (s <= 10 ? 2 : 0);
    if (kind == 'C') {
        // Section 21 comes first in the fuse map with 8299 to 8322, and sections 16 to 20 follow
        // from 8323. Two cells of section 16 lie outside that run and are set below.
        f[0] = s == 21 ? 8 * (r - 65) + 8299 : 8 * (r - 65) + 32 * (s - 16) + 8323;
        if (s == 16 && r == 64) f[0] = 8479;
        if (s == 16 && r == 69) f[0] = 8296;
    }
    f[1] = f[0] + a;
    f[2] = f[1] + a;
    f[3] = s == 16 && r == 69 ? 8487 : f[2] + a;
    f[4] = s == 20 && r == 68 ? 8292 : f[3] + a;
    for (int k = 5; k < 8; ++k)
        f[k] = f[k - 1] + a;
    // Section 10 fills the gap left in front of section 9. In row 0 pins 36 and 37 carry fuses 76
    // and 77, while the other six pins carry 86 to 91; section 9 has 78 to 85 and section 11 goes
    // on at 92.
    if (s == 10) {
        f[6] = f[3] + a;
        f[7] = f[6] + a;
        f[4] = f[0] - 10 * a;
        f[5] = f[4] + a;
    }
    // Exchanges the fuses of two neighbouring data pins in one cell. The calls come after f is
    // filled, since the chain above derives each entry from an earlier one.
    auto swap = [&](int ss, int rr, int x, int y) {
        if (s == ss && r == rr) std::swap(f[x], f[y]);
    };
    swap(16, 66, 3, 4);
    swap(16, 68, 0, 1);
    swap(17, 65, 5, 6);
    swap(17, 67, 2, 3);
    // This line and the next belong together: they exchange fuses 8386 and 8387 between two cells.
    // With one of them gone, one fuse would be mapped twice and the other not at all.
    if (s == 17 && r == 68) f[7] += 1;
    if (s == 18 && r == 65) f[0] -= 1;
    swap(18, 66, 4, 5);
    swap(18, 68, 1, 2);
    swap(19, 65, 6, 7);
    swap(19, 67, 3, 4);
    swap(20, 65, 0, 1);
    swap(20, 66, 5, 6);
    swap(20, 68, 2, 3);
    int used = s == 15 ? 2 : s == 8 ? 3 : (s == 16 && r == 69) ? 4 : 8;
    for (int k = 0; k < used; ++k)
        cell.bits.push_back({32 + k, f[k]});
    return cell;
}

std::vector<VxCell> Vx5416Cells() {
    std::vector<VxCell> cells;
    for (int s = 0; s <= 21; ++s) {
        // Section 16 alone has rows 64 and 69.
        int first = s <= 15 ? 0 : s == 16 ? 64 : 65;
        int last = s <= 8 ? 75 : s <= 15 ? 63 : s == 16 ? 69 : s == 21 ? 67 : 68;
        for (int r = first; r <= last; ++r)
            cells.push_back(Vx5416Cell(s, r));
    }
    return cells;
}

enum class Pass { Load, Verify, Program, Check };

std::string RealText(double value, int width, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

// Keeps references to the engine, its driver and its power steps, so the engine must outlive this
// object.
class VxPasses : public FamilyPasses {
  public:
    explicit VxPasses(Hvn1Engine& engine)
        : e_(engine), d_(engine.Driver()), p_(engine.Power()), kind_(engine.Parameters().kind) {
        cells_ = kind_ == DeviceKind::Vx5312   ? Vx5312Cells()
                 : kind_ == DeviceKind::Vx5420 ? Vx5420Cells()
                                               : Vx5416Cells();
    }

    void Load(pld::FuseMap& work) override { Run(Pass::Load, cells_, work); }
    void Verify(const pld::FuseMap& work) override {
        // Run takes a map it may write to, as Load needs; the copy keeps the caller's map const.
        pld::FuseMap copy = work;
        Run(Pass::Verify, cells_, copy);
    }
    void Precondition() override {
        Pulse(true);
        Pulse(false);
        Pulse(true);
    }
    void Program(const pld::FuseMap& work) override {
        pld::FuseMap copy = work;
        Run(Pass::Program, cells_, copy);
    }
    // Setup has already released the data pins and nothing here drives them, so the pulse on pin 4
    // and the ramp down are enough. Pin 4 goes Low before VPP falls.
    void Pulse(bool eraseAll) override {
        Wrapped([&] {
            Setup(false, eraseAll ? 'E' : 'W');
            d_.Latch(4, PinState::Off);
            d_.Delay(100);
            d_.Latch(4, PinState::Low);
            p_.RampVppDown(1);
            d_.SelectPullUp(0);
        });
    }
    void Secure() override {
        VxCell cell = SecurityCell();
        Wrapped([&] {
            Setup(false, 'S');
            Address(cell);
            d_.Latch(29, PinState::Off);
            // The address has just used pins 32 to 39, so they are released before the one
            // security pin is pulled Low and strobed for the engine's current pulse length.
            p_.ReleaseDataPins();
            d_.Latch(SecurityPin(), PinState::Low);
            d_.Latch(4, PinState::Off);
            d_.Delay(e_.State().pulseNow);
            d_.Latch(4, PinState::Low);
            d_.Latch(29, PinState::Low);
            End();
        });
    }
    void CheckSecurity() override {
        VxCell cell = SecurityCell();
        Wrapped([&] {
            Setup(true, 'S');
            Address(cell);
            d_.Latch(29, PinState::Off);
            // The address may hold a data pin low; the check reads the data pin itself.
            p_.ReleaseDataPins();
            d_.Latch(4, PinState::Off);
            // A low level, the one Secure programs, is reported through verifyFailed.
            if (!d_.SensePin(SecurityPin())) e_.MutableState().verifyFailed = true;
            d_.Latch(4, PinState::Low);
            d_.Latch(29, PinState::Low);
            End();
        });
    }
    void ReadSignature(pld::FuseMap& work) override { Run(Pass::Load, SignatureCells(), work, true); }
    void ProgramSignature(const pld::FuseMap& work) override {
        pld::FuseMap copy = work;
        Run(Pass::Program, SignatureCells(), copy, true);
    }
    pld::SignatureField Signature() const override {
        if (kind_ == DeviceKind::Vx5312) return {14024, 8};
        if (kind_ == DeviceKind::Vx5420) return {22087, 2};
        return {8479, 1};
    }
    int EraseWait() const override { return 0; }

  private:
    template <typename Steps>
    void Wrapped(Steps steps) {
        e_.Wrapped(e_.Parameters().vpp1, steps);
    }

    // On the VX5416 the security cell is section 16, row 69, whose fuses occupy pins 32 to 35,
    // which leaves pin 36 for this bit.
    int SecurityPin() const { return kind_ == DeviceKind::Vx5416 ? 36 : 32; }

    VxCell SecurityCell() const {
        // Row 90 lies past the architecture rows, so no array pass addresses it; the VX5420 list
        // leaves out its row 15 for the same reason.
        if (kind_ == DeviceKind::Vx5312) return Vx5312Cell(2, 90, false, 0);
        if (kind_ == DeviceKind::Vx5420) return Vx5420Cell(3, 0, 15, true);
        return Vx5416Cell(16, 69);
    }

    std::vector<VxCell> SignatureCells() const {
        std::vector<VxCell> cells;
        if (kind_ == DeviceKind::Vx5312) {
            constexpr std::array<int, 8> kSections{0, 1, 2, 3, 4, 6, 7, 8};
            for (int b = 0; b < 8; ++b)
                cells.push_back(Vx5312Cell(kSections[b], 80, false, 14024 + 8 * b));
        } else if (kind_ == DeviceKind::Vx5420) {
            cells.push_back(Vx5420Cell(3, 0, 16, true));
            cells.push_back(Vx5420Cell(3, 0, 17, true));
        } else {
            cells.push_back(Vx5416Cell(16, 64));
        }
        return cells;
    }

    // `mode`: L read, P program, E erase all, W write all, S secure or signature.
    void Setup(bool reading, char mode, bool signature = false) {
        // The data pins are let go before VPP rises, and pin 4 is Low before the pull-up comes on,
        // so no strobe is given while the mode pins settle.
        p_.ReleaseDataPins();
        d_.SelectPullUp(0);
        p_.RampVppUp(1);
        d_.Latch(4, PinState::Low);
        d_.SelectPullUp(1);
        d_.Latch(4, PinState::Low);
        bool bulk = mode == 'E' || mode == 'W';
        if (bulk || kind_ == DeviceKind::Vx5416) d_.Latch(30, PinState::Low);
        d_.Latch(5, PinState::Low);
        d_.Latch(6, PinState::Low);
        if (!bulk) d_.Latch(29, PinState::Low);
        if (kind_ == DeviceKind::Vx5420) {
            d_.Latch(11, signature ? PinState::Off : PinState::Low);
            d_.Latch(10, PinState::Low);
        }
        // Pins 2 and 3 select the operation: read is Off and Low, program and secure Off and Off,
        // erase Low and Low, write all Low and Off.
        d_.Latch(2, bulk ? PinState::Low : PinState::Off);
        d_.Latch(3, reading || mode == 'E' ? PinState::Low : PinState::Off);
    }

    void End() {
        p_.ReleaseDataPins();
        p_.RampVppDown(1);
        d_.SelectPullUp(0);
    }

    // Needs pin 29 Low. Some address pins double as data pins, so callers release those before
    // reading or driving data.
    void Address(const VxCell& cell) {
        for (auto [pin, level] : cell.address)
            d_.Latch(pin, level ? PinState::Off : PinState::Low);
    }

    void Sense(Pass pass, const VxCell& cell, pld::FuseMap& fuses) {
        // A mismatch sets the flag but the remaining pins of the cell are still read; Run stops
        // before the next cell.
        for (const Bit& bit : cell.bits) {
            bool high = d_.SensePin(bit.pin);
            if (pass == Pass::Load) fuses.Set(bit.fuse, high);
            if (pass == Pass::Verify && high != fuses.Get(bit.fuse)) e_.MutableState().verifyFailed = true;
        }
    }

    void Read(Pass pass, const VxCell& cell, pld::FuseMap& fuses) {
        d_.Latch(29, PinState::Off);
        p_.ReleaseDataPins();
        d_.Latch(4, PinState::Off);
        if (kind_ == DeviceKind::Vx5312) d_.Delay(1);
        Sense(pass, cell, fuses);
        d_.Latch(4, PinState::Low);
        d_.Latch(29, PinState::Low);
    }

    void ProgramCell(const VxCell& cell, pld::FuseMap& fuses) {
        bool ones = true;
        for (const Bit& bit : cell.bits)
            ones = ones && fuses.Get(bit.fuse);
        // Leaves before pin 29 is raised, so the next address can follow at once.
        if (ones && cell.skipWhenOnes) return;
        d_.Latch(29, PinState::Off);
        p_.ReleaseDataPins();
        for (const Bit& bit : cell.bits)
            d_.Latch(bit.pin, fuses.Get(bit.fuse) ? PinState::Off : PinState::Low);
        d_.Latch(4, PinState::Off);
        // The architecture cells of the VX5312 have a factor of 10: a pulseNow of 10 becomes a
        // delay of 100.
        d_.Delay(e_.State().pulseNow * cell.pulseFactor);
        d_.Latch(4, PinState::Low);
        // With the pulse over, pin 3 Low turns the cell to reading. The data pins must be released
        // first, or Sense would read back the levels driven for programming.
        d_.Latch(3, PinState::Low);
        p_.ReleaseDataPins();
        d_.Latch(4, PinState::Off);
        Sense(Pass::Verify, cell, fuses);
        d_.Latch(4, PinState::Low);
        d_.Latch(29, PinState::Low);
        // Returns to the program level that Setup chose, for the next cell.
        d_.Latch(3, PinState::Off);
    }

    void Run(Pass pass, const std::vector<VxCell>& cells, pld::FuseMap& fuses, bool signature = false) {
        Wrapped([&] {
            Setup(pass != Pass::Program, pass == Pass::Program ? 'P' : 'L', signature);
            for (const VxCell& cell : cells) {
                // The break leaves just the loop, so End still removes VPP. If the flag is already
                // set on entry, no cell is handled.
                if (e_.State().verifyFailed) break;
                Address(cell);
                if (pass == Pass::Program) {
                    ProgramCell(cell, fuses);
                } else {
                    Read(pass, cell, fuses);
                }
            }
            End();
        });
    }

    Hvn1Engine& e_;
    Hvn1Driver& d_;
    PowerSteps& p_;
    DeviceKind kind_;
    std::vector<VxCell> cells_;
};

}  // namespace

std::unique_ptr<FamilyPasses> MakeVxPasses(Hvn1Engine& engine) {
    return std::make_unique<VxPasses>(engine);
}

// With vccH 5.0, vpp1 15.4 and tpp 10 the text is "5.0V  Vpp=15.4V  Tpp=10ms"; without the pulse
// it ends after the Vpp value.
std::string VxVoltageText(const DeviceParameters& p, bool withPulse) {
    std::string text = RealText(p.vccH, 3, 1) + "V  Vpp=" + RealText(p.vpp1, 4, 1);
    return withPulse ? text + "V  Tpp=" + std::to_string(p.tpp) + "ms" : text + "V";
}

}  // namespace orvex::programmer::engine
