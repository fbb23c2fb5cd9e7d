// The counter in the source parts, and its routes through the translator.
#include "counter_parts.h"

#include <cstdio>

namespace orvex::translator::test {

namespace {

CounterPart Small(std::string code, std::size_t qf, std::function<void(pld::FuseMap&)> activeHigh) {
    CounterPart part{std::move(code), 20, 32, qf, {}, {}, std::move(activeHigh)};
    for (int p = 0; p < 16; ++p)
        part.pairPins.push_back(p % 2 == 0 ? 2 + p / 2 : 19 - p / 2);
    for (int k = 0; k < 8; ++k)
        part.outputs.push_back(19 - k);
    return part;
}

CounterPart Large(std::string code, std::size_t qf, std::function<void(pld::FuseMap&)> activeHigh) {
    CounterPart part{std::move(code), 24, 40, qf, {}, {}, std::move(activeHigh)};
    for (int p = 0; p < 20; ++p)
        part.pairPins.push_back(p % 2 == 0 ? 2 + p / 2 : 23 - p / 2);
    for (int k = 0; k < 8; ++k)
        part.outputs.push_back(22 - k);
    return part;
}

// The polarity fuses of the RP parts; a GAL's registered mode with XOR set on every OLMC.
std::function<void(pld::FuseMap&)> Polarity(std::size_t first) {
    return [first](pld::FuseMap& fuses) { fuses.Fill(first, 8, true); };
}

std::function<void(pld::FuseMap&)> RegisteredGal(std::size_t xorBit, std::size_t ptd, std::size_t syn) {
    return [=](pld::FuseMap& fuses) {
        fuses.Fill(xorBit, 8, true);  // AC1 stays 0: every OLMC a register
        fuses.Fill(ptd, 64, true);
        fuses.Set(syn, false);
        fuses.Set(syn + 1, true);
    };
}

struct Literal {
    int pin;
    bool high;
};

// A product term of the literals, in row `row`; the other pairs leave their lines out.
void WriteTerm(const CounterPart& part, pld::FuseMap& fuses, std::size_t row,
               const std::vector<Literal>& term) {
    const std::size_t start = row * part.rowWidth;
    fuses.Fill(start, part.rowWidth, true);
    for (const Literal& literal : term) {
        for (std::size_t p = 0; p < part.pairPins.size(); ++p)
            if (part.pairPins[p] == literal.pin) fuses.Set(start + 2 * p + (literal.high ? 0 : 1), false);
    }
}

constexpr int kReset = 2;

}  // namespace

// A four-bit counter on the first four outputs with a synchronous reset on pin 2; the other
// registers load 0. Bit b toggles when every lower bit is 1.
pld::FuseMap CounterMap(const CounterPart& part) {
    pld::FuseMap fuses(30001);
    part.activeHigh(fuses);
    const std::vector<int>& q = part.outputs;
    for (int b = 0; b < 4; ++b) {
        std::size_t row = 8 * static_cast<std::size_t>(b);
        // Q(b) stays 1 while some lower bit is 0.
        for (int lower = 0; lower < b; ++lower)
            WriteTerm(part, fuses, row++, {{q[b], true}, {q[lower], false}, {kReset, false}});
        // Q(b) becomes 1 from 0 when every lower bit is 1.
        std::vector<Literal> rise{{q[b], false}, {kReset, false}};
        for (int lower = 0; lower < b; ++lower)
            rise.push_back({q[lower], true});
        WriteTerm(part, fuses, row, rise);
    }
    return fuses;
}

// The vectors: a reset, 18 counts, the outputs switched off by the OE pin, and back on.
std::string CounterVectors(const CounterPart& part, std::vector<std::string>* expected) {
    const int oe = part.pins == 20 ? 11 : 13;
    std::string text;
    int count = 0, number = 0;
    auto vector = [&](bool clock, bool reset, bool off) {
        std::string v(static_cast<std::size_t>(part.pins), '0');
        v[0] = clock ? 'C' : '0';
        v[kReset - 1] = reset ? '1' : '0';
        v[static_cast<std::size_t>(oe - 1)] = off ? '1' : '0';
        v[static_cast<std::size_t>(part.pins / 2 - 1)] = 'N';
        v[static_cast<std::size_t>(part.pins - 1)] = 'N';
        if (clock) count = reset ? 0 : (count + 1) % 16;
        for (std::size_t k = 0; k < part.outputs.size(); ++k) {
            const bool high = k < 4 && ((count >> k) & 1) != 0;
            v[static_cast<std::size_t>(part.outputs[k] - 1)] = off ? 'Z' : high ? 'H' : 'L';
        }
        char label[16];
        std::snprintf(label, sizeof label, "V%04d ", ++number);
        text += label + v + "*\r\n";
        if (expected) expected->push_back(v);
    };
    vector(true, true, false);
    for (int i = 0; i < 18; ++i)
        vector(true, false, false);
    vector(false, false, true);
    vector(false, false, false);
    return text;
}

std::vector<Route> Routes() {
    const CounterPart rp16 = Small("16RP8", 2056, Polarity(2048));
    const CounterPart v16 = Small("16V8", 2194, RegisteredGal(2048, 2128, 2192));
    const CounterPart rp20 = Large("20RP8", 2568, Polarity(2560));
    const CounterPart v20 = Large("20V8", 2706, RegisteredGal(2560, 2640, 2704));
    std::vector<Route> routes{{rp16, "14MX6", "TERV14MX6", "14MX6"},
                              {v16, "14MX6", "TERV14MX6", "14MX6"},
                              {v20, "26MX6", "TERV26MX6", ""}};
    for (const CounterPart& part : {rp20, v20}) {
        routes.push_back({part, "24NK12", "TERV24NK12", "24NK12"});
        routes.push_back({part, "26MX12", "TERV26MX12", "26MX12"});
        routes.push_back({part, "26MX12L", "TERV26MX12L", "26MX12L"});
    }
    return routes;
}

}  // namespace orvex::translator::test
