// A translated chip behaves as the source part did, pin for pin. The source parts are modelled here by
// their pin lists; the target is the suite's chip model, built from the .JEX that the translator wrote.
// Both see the same random vectors, and the registers are compared by the levels they put on the pins.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

#include "pld/logic/chip.h"
#include "xlt_kit.h"

namespace orvex::translator {
namespace {

struct SourceOutput {
    int pin;
    std::vector<int> terms;
    int enableRow = -1;  // -1: enabled while the OE pin is low (registered) or always
    bool registered = false;
    bool activeLow = true;
    bool input = false;  // an output switched off for good: its pin is an input
};

// A PAL-like part: rows of AND pairs, pair p sensing pin pairPins[p] (true fuse first; 0 connects).
struct SourcePart {
    std::string name;
    std::size_t rowWidth;
    std::size_t qf;
    std::vector<int> pairPins;
    std::vector<SourceOutput> outputs;
    int pins;
    int oePin;
    std::vector<int> switchedOff;  // rows that a GAL's PTD fuse takes out
    std::size_t rows = 64;
    std::vector<int> unused;  // rows cleared to all 0, so that the part fits its target
};

bool Term(const SourcePart& part, const pld::FuseMap& fuses, int row, const std::vector<int>& level) {
    if (std::find(part.switchedOff.begin(), part.switchedOff.end(), row) != part.switchedOff.end())
        return false;
    for (std::size_t p = 0; p < part.pairPins.size(); ++p) {
        const std::size_t f = static_cast<std::size_t>(row) * part.rowWidth + 2 * p;
        const int v = part.pairPins[p] > 0 ? level[static_cast<std::size_t>(part.pairPins[p])] : 0;
        if (!fuses.Get(f) && v == 0) return false;
        if (!fuses.Get(f + 1) && v == 1) return false;
    }
    return true;
}

bool Sum(const SourcePart& part, const pld::FuseMap& fuses, const SourceOutput& out,
         const std::vector<int>& level) {
    for (int row : out.terms)
        if (Term(part, fuses, row, level)) return true;
    return false;
}

// PAL16 parts: pins 19 down to 12 are outputs 0 to 7, each with rows 8k to 8k+7.
SourcePart Pal16(const std::string& name, std::uint8_t registered) {
    SourcePart part{name, 32, 2048, {}, {}, 20, 11, {}, 64, {}};
    for (int p = 0; p < 16; ++p) {
        const int k = p / 2;
        int pin = p % 2 == 0 ? 2 + k : 19 - k;
        if (registered == 0 && p == 1) pin = 1;
        if (registered == 0 && p == 15) pin = 11;
        part.pairPins.push_back(pin);
    }
    for (int k = 0; k < 8; ++k) {
        SourceOutput out{19 - k, {}, -1, ((registered >> k) & 1) != 0};
        for (int t = out.registered ? 0 : 1; t < 8; ++t)
            out.terms.push_back(8 * k + t);
        if (!out.registered) out.enableRow = 8 * k;
        part.outputs.push_back(out);
    }
    return part;
}

// PAL20 parts: pins 22 down to 15 are outputs 0 to 7, each with rows 8k to 8k+7.
SourcePart Pal20(const std::string& name, std::uint8_t registered) {
    SourcePart part{name, 40, 2560, {}, {}, 24, 13, {}, 64, {}};
    for (int p = 0; p < 20; ++p) {
        const int m = p / 2;
        int pin = p % 2 == 0 ? m + 2 : 23 - m;
        if (registered == 0) {
            if (p == 1) pin = 1;
            if (p == 3) pin = 23;
            if (p == 17) pin = 14;
            if (p == 19) pin = 13;
        }
        part.pairPins.push_back(pin);
    }
    for (int k = 0; k < 8; ++k) {
        SourceOutput out{22 - k, {}, -1, ((registered >> k) & 1) != 0};
        for (int t = out.registered ? 0 : 1; t < 8; ++t)
            out.terms.push_back(8 * k + t);
        if (!out.registered) out.enableRow = 8 * k;
        part.outputs.push_back(out);
    }
    return part;
}

using Configure = std::function<SourcePart(SourcePart, pld::FuseMap&, std::mt19937&)>;

// The PAL20L10: pins 23 down to 14 are outputs 0 to 9, each with four rows, the first its enable.
// The outer outputs do not feed back.
SourcePart Pal20L10() {
    SourcePart part{
        "20L10", 40, 1600, {2, 1, 3, 22, 4, 21, 5, 20, 6, 19, 7, 18, 8, 17, 9, 16, 10, 15, 11, 13},
        {},      24, 13,   {},
        40,      {}};
    for (int k = 0; k < 10; ++k)
        part.outputs.push_back({23 - k, {4 * k + 1, 4 * k + 2, 4 * k + 3}, 4 * k});
    return part;
}

// Some combinatorial outputs never enabled (their enable row all 0), so that their pins serve as
// inputs and their feedback is exercised.
SourcePart WithInputs(SourcePart part, pld::FuseMap&, std::mt19937& random) {
    std::bernoulli_distribution coin(0.4);
    for (SourceOutput& out : part.outputs) {
        if (out.registered || out.enableRow < 0 || !coin(random)) continue;
        out.input = true;
        part.unused.push_back(out.enableRow);
    }
    return part;
}

// A PAL of programmable polarity (16RP, 20RP): the fuse of each output, from `first` on, set at
// random; 1 makes the output active high.
Configure RandomPolarity(std::size_t first) {
    return [first](SourcePart part, pld::FuseMap& fuses, std::mt19937& random) {
        std::bernoulli_distribution coin(0.5);
        part.qf = first + 8;
        for (std::size_t i = 0; i < 8; ++i) {
            fuses.Set(first + i, coin(random));
            part.outputs[i].activeLow = !fuses.Get(first + i);
        }
        return part;
    };
}

// A PAL20L8 that fits an array: a random choice of each output's rows in use, with gaps between
// them, the rest all 0 (the OE row too, so that some outputs are never enabled), at most `rows` rows
// and `dataRows` data rows.
Configure FitRows(int rows, int dataRows) {
    return [rows, dataRows](SourcePart part, pld::FuseMap&, std::mt19937& random) {
        std::uniform_int_distribution<int> count(0, 8);
        std::bernoulli_distribution coin(0.5);
        int left = rows, dataLeft = dataRows;
        for (SourceOutput& out : part.outputs) {
            const int k = (out.enableRow / 8);
            const bool enable = coin(random) && left > 0;
            left -= enable ? 1 : 0;
            const int data = std::min({count(random), 7, left, dataLeft});
            left -= data;
            dataLeft -= data;
            std::vector<int> dataRowsOf{1, 2, 3, 4, 5, 6, 7};
            std::shuffle(dataRowsOf.begin(), dataRowsOf.end(), random);
            dataRowsOf.resize(static_cast<std::size_t>(data));
            if (!enable) part.unused.push_back(8 * k);
            for (int t = 1; t < 8; ++t)
                if (std::find(dataRowsOf.begin(), dataRowsOf.end(), t) == dataRowsOf.end())
                    part.unused.push_back(8 * k + t);
            out.input = !enable;
        }
        return part;
    };
}

// A GAL20V8 or GAL16V8 in its registered mode: the array of the PAL with registers, each OLMC a
// register (AC1 0) or a combinatorial output enabled by its first term, of either polarity.
struct GalFuses {
    std::size_t xorBit, ac1, ptd, syn, ac0;
};

SourcePart RegisteredGal(SourcePart part, const GalFuses& gal, pld::FuseMap& fuses, std::mt19937& random) {
    std::bernoulli_distribution coin(0.5), mostly(0.9);
    part.qf = gal.ac0 + 1;
    fuses.Set(gal.syn, false);
    fuses.Set(gal.ac0, true);
    for (std::size_t j = 0; j < 8; ++j) {
        fuses.Set(gal.xorBit + j, coin(random));
        fuses.Set(gal.ac1 + j, coin(random));
    }
    for (std::size_t r = 0; r < 64; ++r) {
        fuses.Set(gal.ptd + r, mostly(random));
        if (!fuses.Get(gal.ptd + r)) part.switchedOff.push_back(static_cast<int>(r));
    }
    for (std::size_t j = 0; j < 8; ++j) {
        SourceOutput& out = part.outputs[j];
        out.registered = !fuses.Get(gal.ac1 + j);
        out.activeLow = !fuses.Get(gal.xorBit + j);
        out.terms.clear();
        for (int t = out.registered ? 0 : 1; t < 8; ++t)
            out.terms.push_back(static_cast<int>(8 * j) + t);
        out.enableRow = out.registered ? -1 : static_cast<int>(8 * j);
    }
    return part;
}

// A GAL in one of its combinatorial modes (SYN 1). Simple (AC0 0): every term of an OLMC is a sum
// term, and an OLMC with AC1 set is switched off, its pin an input; pins 1 and 11 (13) and all but
// the two middle OLMCs of each half feed the array. Complex (AC0 1): as the 16L8 or 20L8, each OLMC's
// first term enables it. XOR sets the polarity in both.
SourcePart CombinatorialGal(SourcePart part, const GalFuses& gal, bool complex, pld::FuseMap& fuses,
                            std::mt19937& random) {
    std::bernoulli_distribution coin(0.5), mostly(0.9);
    part.qf = gal.ac0 + 1;
    fuses.Set(gal.syn, true);
    fuses.Set(gal.ac0, complex);
    if (!complex) {
        // The odd pairs sense pin 1, the outer outputs' pins, the free input pins and pin 11 (13).
        part.pairPins =
            part.pins == 20
                ? std::vector<int>{2, 1, 3, 19, 4, 18, 5, 17, 6, 14, 7, 13, 8, 12, 9, 11}
                : std::vector<int>{2, 1, 3, 23, 4, 22, 5, 21, 6, 20, 7, 17, 8, 16, 9, 15, 10, 14, 11, 13};
    }
    for (std::size_t j = 0; j < 8; ++j) {
        fuses.Set(gal.xorBit + j, coin(random));
        fuses.Set(gal.ac1 + j, coin(random));
    }
    for (std::size_t r = 0; r < 64; ++r) {
        fuses.Set(gal.ptd + r, mostly(random));
        if (!fuses.Get(gal.ptd + r)) part.switchedOff.push_back(static_cast<int>(r));
    }
    for (std::size_t j = 0; j < 8; ++j) {
        SourceOutput& out = part.outputs[j];
        out.registered = false;
        out.activeLow = !fuses.Get(gal.xorBit + j);
        out.input = !complex && fuses.Get(gal.ac1 + j);
        out.terms.clear();
        for (int t = complex ? 1 : 0; t < 8; ++t)
            out.terms.push_back(static_cast<int>(8 * j) + t);
        out.enableRow = complex ? static_cast<int>(8 * j) : -1;
    }
    return part;
}

// Random rows, in which combinatorial outputs feed nothing back, so that no vector has to settle a
// loop. The terms are sparse, so that many of them can be true.
void RandomRows(const SourcePart& part, std::mt19937& random, pld::FuseMap& fuses) {
    std::bernoulli_distribution open(0.95);
    const std::size_t rows = part.rows;
    for (std::size_t f = 0; f < rows * part.rowWidth; ++f)
        fuses.Set(f, open(random));
    for (const SourceOutput& out : part.outputs) {
        if (out.registered || out.input) continue;
        for (std::size_t p = 0; p < part.pairPins.size(); ++p) {
            if (part.pairPins[p] != out.pin) continue;
            for (std::size_t r = 0; r < rows; ++r)
                fuses.Fill(r * part.rowWidth + 2 * p, 2, true);
        }
    }
    // Some terms unused, some always true, so that idle and open rows occur.
    std::uniform_int_distribution<std::size_t> anyRow(0, rows - 1);
    for (int i = 0; i < 6; ++i)
        fuses.Fill(anyRow(random) * part.rowWidth, part.rowWidth, false);
    for (int i = 0; i < 3; ++i)
        fuses.Fill(anyRow(random) * part.rowWidth, part.rowWidth, true);
    for (int row : part.unused)
        fuses.Fill(static_cast<std::size_t>(row) * part.rowWidth, part.rowWidth, false);
}

struct Case {
    SourcePart source;
    std::string target;      // the translator's argument
    std::string deviceName;  // the chip model's
    std::size_t targetQf;
    Configure configure = {};
};

void CheckEquivalent(const Case& given, unsigned seed) {
    SCOPED_TRACE(given.source.name + " to " + given.target + ", seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Case c = given;
    pld::FuseMap source(kMapFuses);
    if (c.configure) c.source = c.configure(c.source, source, random);
    RandomRows(c.source, random, source);
    test::MemoryHost host;
    host.files["S.JED"] = test::SourceJedec(source, c.source.qf);
    host.screen.keys = "NN";  // no zero power, no signature
    const std::vector<std::string> args{"S.JED", c.source.name, c.target};
    RunTranslator(args, host);
    ASSERT_TRUE(host.files.count("S.JEX")) << host.screen.text;
    auto chip = pld::logic::MakeChip(c.deviceName, test::JexFuses(host.files["S.JEX"], c.targetQf));
    ASSERT_TRUE(chip);

    std::vector<int> level(static_cast<std::size_t>(c.source.pins) + 1, 0);
    std::vector<int> q(c.source.outputs.size(), 0);  // registered outputs, as their pins show them
    std::bernoulli_distribution coin(0.5);
    for (int v = 0; v < 60; ++v) {
        const bool clock = v > 0 && coin(random);
        std::string vector(static_cast<std::size_t>(c.source.pins), 'X');
        for (int pin = 1; pin <= c.source.pins; ++pin) {
            bool isOutput = false;
            for (const SourceOutput& out : c.source.outputs)
                isOutput |= out.pin == pin && !out.input;
            if (isOutput || pin == c.source.pins / 2 || pin == c.source.pins) continue;  // power pins stay X
            level[static_cast<std::size_t>(pin)] = coin(random) ? 1 : 0;
            vector[static_cast<std::size_t>(pin - 1)] = level[static_cast<std::size_t>(pin)] ? '1' : '0';
        }
        bool anyRegister = false;
        for (const SourceOutput& out : c.source.outputs)
            anyRegister |= out.registered;
        if (anyRegister) {
            // Pin 1 is the clock, and the OE pin keeps the registers on their pins.
            level[1] = 0;
            vector[0] = clock ? 'C' : '0';
            level[static_cast<std::size_t>(c.source.oePin)] = 0;
            vector[static_cast<std::size_t>(c.source.oePin - 1)] = '0';
        }
        (void)chip->Step(vector, pld::logic::StepMode::Compare);

        for (std::size_t i = 0; i < c.source.outputs.size(); ++i) {
            const SourceOutput& out = c.source.outputs[i];
            if (!out.registered) continue;
            if (v == 0) q[i] = chip->Pin(out.pin) == '1';  // the power-up state, by pin level
            level[static_cast<std::size_t>(out.pin)] = q[i];
        }
        if (clock) {
            std::vector<int> next = q;
            for (std::size_t i = 0; i < c.source.outputs.size(); ++i)
                if (c.source.outputs[i].registered) {
                    const bool d = Sum(c.source, source, c.source.outputs[i], level);
                    next[i] = c.source.outputs[i].activeLow ? !d : d;
                }
            q = next;
            for (std::size_t i = 0; i < c.source.outputs.size(); ++i)
                if (c.source.outputs[i].registered)
                    level[static_cast<std::size_t>(c.source.outputs[i].pin)] = q[i];
        }
        for (std::size_t i = 0; i < c.source.outputs.size(); ++i) {
            const SourceOutput& out = c.source.outputs[i];
            const bool enabled = !out.input && (out.registered || out.enableRow < 0 ||
                                                Term(c.source, source, out.enableRow, level));
            ASSERT_EQ(chip->Drives(out.pin), enabled) << "pin " << out.pin << " in vector " << v;
            if (!enabled) continue;
            const bool sum = Sum(c.source, source, out, level);
            const int expected = out.registered ? q[i] : out.activeLow ? !sum : sum;
            ASSERT_EQ(chip->Pin(out.pin), expected ? '1' : '0') << "pin " << out.pin << " in vector " << v;
        }
    }
}

TEST(TranslationKeepsTheLogic, PalSourcesOnEveryTarget) {
    const std::vector<Case> cases{
        {Pal16("16L8", 0x00), "14MX6", "TERV14MX6", 2696, WithInputs},
        {Pal16("16R8", 0xFF), "14MX6", "TERV14MX6", 2696},
        {Pal16("16R6", 0x7E), "14MX6", "TERV14MX6", 2696},
        {Pal16("16R4", 0x3C), "14MX6", "TERV14MX6", 2696},
        {Pal20("20L8", 0x00), "24NK12", "TERV24NK12", 4088, WithInputs},
        {Pal20("20R8", 0xFF), "24NK12", "TERV24NK12", 4088},
        {Pal20("20R4", 0x3C), "24NK12", "TERV24NK12", 4088},
        {Pal20("20R8", 0xFF), "26MX12", "TERV26MX12", 5828},
        {Pal20("20R6", 0x7E), "26MX12L", "TERV26MX12L", 5873},
        {Pal20("20L8", 0x00), "26MX12L", "TERV26MX12L", 5873, WithInputs},
        {Pal20("20R8", 0xFF), "26MX6", "TERV26MX6", 3289},
        {Pal20("20R4", 0x3C), "26MX6", "TERV26MX6", 3289},
        {Pal20("20L8", 0x00), "26MX6", "TERV26MX6", 3289, WithInputs},
        {Pal16("16RP8", 0xFF), "14MX6", "TERV14MX6", 2696, RandomPolarity(2048)},
        {Pal16("16RP6", 0x7E), "14MX6", "TERV14MX6", 2696, RandomPolarity(2048)},
        {Pal16("16RP4", 0x3C), "14MX6", "TERV14MX6", 2696, RandomPolarity(2048)},
        {Pal20("20RP8", 0xFF), "24NK12", "TERV24NK12", 4088, RandomPolarity(2560)},
        {Pal20("20RP6", 0x7E), "26MX12L", "TERV26MX12L", 5873, RandomPolarity(2560)},
        {Pal20("20RP4", 0x3C), "26MX12", "TERV26MX12", 5828, RandomPolarity(2560)},
        {Pal20("20L8", 0x00), "563", "TERV563", 2714, FitRows(42, 42)},
        {Pal20("20L8", 0x00), "463", "TERV463", 2178, FitRows(40, 32)},
        {Pal20L10(), "563", "TERV563", 2714, WithInputs},
        {Pal20L10(), "463", "TERV463", 2178, WithInputs},
        {Pal20L10(), "24NK12", "TERV24NK12", 4088, WithInputs},
        {Pal20L10(), "26MX12L", "TERV26MX12L", 5873, WithInputs},
    };
    const GalFuses gal20{2560, 2632, 2640, 2704, 2705};
    const GalFuses gal16{2048, 2120, 2128, 2192, 2193};
    auto g20 = [gal20](SourcePart part, pld::FuseMap& fuses, std::mt19937& random) {
        return RegisteredGal(std::move(part), gal20, fuses, random);
    };
    auto g16 = [gal16](SourcePart part, pld::FuseMap& fuses, std::mt19937& random) {
        return RegisteredGal(std::move(part), gal16, fuses, random);
    };
    std::vector<Case> gals{
        {Pal20("20V8", 0xFF), "24NK12", "TERV24NK12", 4088, g20},
        {Pal20("20V8", 0xFF), "26MX12L", "TERV26MX12L", 5873, g20},
        {Pal20("20V8", 0xFF), "26MX6", "TERV26MX6", 3289, g20},
        {Pal16("16V8", 0xFF), "14MX6", "TERV14MX6", 2696, g16},
    };
    auto mode = [](GalFuses fuses, bool complex) {
        return [fuses, complex](SourcePart part, pld::FuseMap& map, std::mt19937& random) {
            return CombinatorialGal(std::move(part), fuses, complex, map, random);
        };
    };
    for (bool complex : {false, true}) {
        gals.push_back({Pal20("20V8", 0x00), "24NK12", "TERV24NK12", 4088, mode(gal20, complex)});
        gals.push_back({Pal20("20V8", 0x00), "26MX12", "TERV26MX12", 5828, mode(gal20, complex)});
        gals.push_back({Pal20("20V8", 0x00), "26MX6", "TERV26MX6", 3289, mode(gal20, complex)});
        gals.push_back({Pal16("16V8", 0x00), "14MX6", "TERV14MX6", 2696, mode(gal16, complex)});
    }
    for (const Case& c : gals)
        for (unsigned seed = 1; seed <= 6; ++seed)
            CheckEquivalent(c, seed);
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 4; ++seed)
            CheckEquivalent(c, seed);
}

// An FPLA in the 463 or 461 layout: 32 product terms shared by ten sum lines through an OR part,
// ten output-enable terms (row j enables output 9 - j) and a polarity fuse per output (1: active
// low). The AND pairs sense the pins in `pairPins`; output k is pin outputPins[k].
struct ArrayPart {
    std::string name;
    std::size_t andFuses, qf;
    std::vector<int> pairPins, outputPins;
    int pins;
    std::size_t RowWidth() const { return andFuses + 10; }
    std::size_t EnableRow(int j) const { return 32 * RowWidth() + static_cast<std::size_t>(j) * andFuses; }
    std::size_t Polarity(int k) const { return EnableRow(10) + static_cast<std::size_t>(k); }
};

ArrayPart Pls173() {
    ArrayPart part{"PLS173", 44, 2178, {}, {}, 24};
    for (int pin : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        part.pairPins.push_back(pin);
    for (int k = 0; k < 10; ++k)
        part.outputPins.push_back(23 - k);
    return part;
}

ArrayPart Pls153() {
    ArrayPart part{"PLS153", 36, 1842, {}, {}, 20};
    for (int pin : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        part.pairPins.push_back(pin);
    for (int k = 0; k < 9; ++k)
        part.outputPins.push_back(19 - k);
    part.outputPins.push_back(9);
    return part;
}

bool ArrayTerm(const ArrayPart& part, const pld::FuseMap& fuses, std::size_t start,
               const std::vector<int>& level) {
    for (std::size_t p = 0; p < part.pairPins.size(); ++p) {
        const int v = level[static_cast<std::size_t>(part.pairPins[p])];
        if (!fuses.Get(start + 2 * p) && v == 0) return false;
        if (!fuses.Get(start + 2 * p + 1) && v == 1) return false;
    }
    return true;
}

TEST(TranslationKeepsTheLogic, ArraysIntoTheirLargerSisters) {
    struct ArrayCase {
        ArrayPart source;
        std::string target, deviceName;
        std::size_t targetQf;
    };
    for (const ArrayCase& c :
         {ArrayCase{Pls173(), "563", "TERV563", 2714}, ArrayCase{Pls153(), "561", "TERV561", 2378}}) {
        const ArrayPart& part = c.source;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(part.name + " to " + c.target + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            std::bernoulli_distribution open(0.95), connected(0.3), coin(0.5);
            // Some outputs are switched off for good and serve as inputs; the others feed nothing back.
            std::vector<bool> input(10);
            for (int k = 0; k < 10; ++k)
                input[static_cast<std::size_t>(k)] = coin(random);
            pld::FuseMap fuses(kMapFuses);
            for (std::size_t f = 0; f < part.EnableRow(10); ++f)
                fuses.Set(f, f % part.RowWidth() < part.andFuses && f < 32 * part.RowWidth() ? open(random)
                             : f < 32 * part.RowWidth() ? !connected(random)
                                                        : open(random));
            std::uniform_int_distribution<std::size_t> anyTerm(0, 31);
            for (int i = 0; i < 4; ++i)
                fuses.Fill(anyTerm(random) * part.RowWidth(), part.andFuses, false);  // terms not in use
            for (int k = 0; k < 10; ++k) {
                fuses.Set(part.Polarity(k), coin(random));
                const std::size_t enable = part.EnableRow(9 - k);
                if (input[static_cast<std::size_t>(k)]) {
                    fuses.Fill(enable, part.andFuses, false);
                    continue;
                }
                for (std::size_t p = 0; p < part.pairPins.size(); ++p) {
                    if (part.pairPins[p] != part.outputPins[static_cast<std::size_t>(k)]) continue;
                    for (std::size_t t = 0; t < 32; ++t)
                        fuses.Fill(t * part.RowWidth() + 2 * p, 2, true);
                    for (int j = 0; j < 10; ++j)
                        fuses.Fill(part.EnableRow(j) + 2 * p, 2, true);
                }
            }
            test::MemoryHost host;
            host.files["S.JED"] = test::SourceJedec(fuses, part.qf);
            host.screen.keys = "NN";
            const std::vector<std::string> args{"S.JED", part.name, c.target};
            RunTranslator(args, host);
            ASSERT_TRUE(host.files.count("S.JEX")) << host.screen.text;
            auto chip = pld::logic::MakeChip(c.deviceName, test::JexFuses(host.files["S.JEX"], c.targetQf));
            ASSERT_TRUE(chip);

            std::vector<int> level(static_cast<std::size_t>(part.pins) + 1, 0);
            for (int v = 0; v < 60; ++v) {
                std::string vector(static_cast<std::size_t>(part.pins), 'X');
                for (int pin = 1; pin < part.pins; ++pin) {
                    bool output = false;
                    for (int k = 0; k < 10; ++k)
                        output |= part.outputPins[static_cast<std::size_t>(k)] == pin &&
                                  !input[static_cast<std::size_t>(k)];
                    if (output || pin == part.pins / 2) continue;
                    level[static_cast<std::size_t>(pin)] = coin(random) ? 1 : 0;
                    vector[static_cast<std::size_t>(pin - 1)] =
                        level[static_cast<std::size_t>(pin)] ? '1' : '0';
                }
                (void)chip->Step(vector, pld::logic::StepMode::Compare);
                for (int k = 0; k < 10; ++k) {
                    const int pin = part.outputPins[static_cast<std::size_t>(k)];
                    const bool enabled = !input[static_cast<std::size_t>(k)] &&
                                         ArrayTerm(part, fuses, part.EnableRow(9 - k), level);
                    ASSERT_EQ(chip->Drives(pin), enabled) << "pin " << pin << " in vector " << v;
                    if (!enabled) continue;
                    bool sum = false;
                    for (std::size_t t = 0; t < 32; ++t)
                        sum |=
                            !fuses.Get(t * part.RowWidth() + part.andFuses + static_cast<std::size_t>(k)) &&
                            ArrayTerm(part, fuses, t * part.RowWidth(), level);
                    const bool high = fuses.Get(part.Polarity(k)) ? !sum : sum;
                    ASSERT_EQ(chip->Pin(pin), high ? '1' : '0') << "pin " << pin << " in vector " << v;
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvex::translator
