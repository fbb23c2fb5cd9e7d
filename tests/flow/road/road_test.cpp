// Every device along the whole road through the real programs: a design compiled under the
// launcher, simulated from its JEDEC file, printed as PostScript, programmed and verified on the
// HVN-1 model and written, verified, tested and loaded back on the HVN-2 model. At each stop the
// same logic must be found: the fuses in the socket's chip file and in the file loaded back from
// the HVN-2 equal the .JED's, the chip model passes the design's vectors on each of them, and the
// checksum agrees. A device that an operation does not take is listed with the reason, and the
// operation is shown to refuse it. The same road is taken by a counter of other makers' parts
// through TERVXLT, and by the logic arrays' maps, which no design source names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "counter_parts.h"
#include "pld/device.h"
#include "road_kit.h"
#include "xlt_kit.h"

namespace orvex::road {
namespace {

namespace fs = std::filesystem;

// The reasons for the devices that an operation does not take.
constexpr std::string_view kNoDesign = "no design source names it: the suite knows it by name only";
constexpr std::string_view kArrayDesign =
    "no design source or vector file names a logic array, so neither the compiler nor the simulator "
    "takes one: its maps come from other makers' files";
constexpr std::string_view kNoHvn1 = "QVPGM has no HVN-1 algorithm for it, nor the card model a chip";
constexpr std::string_view kNoHvn2 = "TAKTO has no driver for it, nor the HVN-2 model a chip";

struct Road {
    std::string_view device;
    // The example that takes it along the road: a design source, or a TAVIS source that TVSCONV
    // turns into one. Empty with the reason in `noCompile`.
    std::string_view source;
    // The device keyword put in place of the example's own, for a variant that shares a layout
    // with the example's device; empty: the example's own.
    std::string_view keyword = {};
    std::string_view noCompile = {};
    std::string_view noHvn1 = {};
    std::string_view noHvn2 = {};
    // The HVN-2 puts the device's cells elsewhere in the chip than the HVN-1 does: the same logic,
    // but a chip programmed on one does not verify on the other.
    bool cellsDiffer = false;
};

constexpr Road kRoads[] = {
    {.device = "TERV14MX6", .source = "decoder.dsn"},
    {.device = "TERV26MX6", .source = "traffic.dsn", .noHvn1 = kNoHvn1, .noHvn2 = kNoHvn2},
    // The HVN-2 gives each output's eight terms the first of its rows in the chip, the HVN-1 moves
    // the rows in blocks.
    {.device = "TERV24NK12", .source = "encoder.dsn", .cellsDiffer = true},
    {.device = "TERV24NK12B", .source = "encoder.dsn", .keyword = "TERV24NK12B", .cellsDiffer = true},
    {.device = "TERV26MX12", .source = "sevenseg.dsn"},
    {.device = "TERV26MX12B", .source = "counter2.tvs"},
    {.device = "TERV26MX12L", .source = "counter.dsn"},
    {.device = "TERV26MX12B+", .source = "counter.dsn", .keyword = "TERV26MX12B+"},
    {.device = "TERV26W12B", .source = {}, .noCompile = kNoDesign},
    {.device = "TERV26W12BL",
     .source = "sevenseg.dsn",
     .keyword = "TERV26W12BL",
     .noHvn1 = kNoHvn1,
     .noHvn2 = kNoHvn2},
    {.device = "TERV26W12BL+", .source = "shifter.dsn", .noHvn1 = kNoHvn1, .noHvn2 = kNoHvn2},
    {.device = "TERV461", .source = {}, .noCompile = kArrayDesign, .noHvn2 = kNoHvn2},
    {.device = "TERV463", .source = {}, .noCompile = kArrayDesign, .noHvn2 = kNoHvn2},
    {.device = "TERV561", .source = {}, .noCompile = kArrayDesign, .noHvn2 = kNoHvn2},
    {.device = "TERV563", .source = {}, .noCompile = kArrayDesign, .noHvn2 = kNoHvn2},
    {.device = "VX5312", .source = "vx5312.dsn"},
    {.device = "VX5416", .source = "vx5416.dsn"},
    {.device = "VX5420", .source = "vx5420.dsn"},
};

// The design source with its device keyword line replaced.
std::string WithKeyword(const std::string& source, std::string_view keyword) {
    std::string text;
    std::size_t start = 0;
    bool replaced = false;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        end = end == std::string::npos ? source.size() : end + 1;
        std::string line = source.substr(start, end - start);
        const std::string bare = line.substr(0, line.find_first_of("\r\n"));
        const bool isKeyword = !replaced && (bare.starts_with("TERV") || bare.starts_with("VX")) &&
                               bare.find(' ') == std::string::npos;
        if (isKeyword) {
            line = std::string(keyword) + line.substr(bare.size());
            replaced = true;
        }
        text += line;
        start = end;
    }
    return text;
}

// An expectation of the first vector that has one, turned round: the chip model must then fail.
std::vector<std::string> Spoiled(std::vector<std::string> vectors) {
    for (std::string& vector : vectors) {
        const std::size_t at = vector.find_first_of("HL");
        if (at == std::string::npos) continue;
        vector[at] = vector[at] == 'H' ? 'L' : 'H';
        break;
    }
    return vectors;
}

// What the HVN-2 must do with the compiled file: program it, verify it, run its vectors, load the
// chip back with the file's checksum and save what it loaded.
std::string Hvn2Script(const std::string& checksum) {
    return "expect \"SERIAL #\"\n"
           "key p\nexpect \"Passed\"\nreject \"Failed\"\n"
           "key v\nexpect \"Passed\"\nreject \"Failed\"\n"
           "key t\nexpect \"Passed\"\nreject \"Failed\"\n"
           "key l\nexpect \"Checksum: " +
           checksum +
           "\"\n"
           "key Alt-F\nkey Down\nkey Down\nkey Enter\nkey N\ntype \"LOADED\"\nkey Enter\n"
           "expect \"Filename: LOADED.JED\"\n";
}

// What the HVN-1 left in its socket after a programming run: the file's logic, or, for a device
// that it does not take, a run that failed and no chip.
void CheckHvn1Stop(const Bench& bench, const Road& road, const test::RunResult& programmed,
                   const JedecFile& jed) {
    if (!road.noHvn1.empty()) {
        EXPECT_NE(programmed.exitCode, 0) << road.noHvn1;
        EXPECT_FALSE(fs::exists(bench / "hvn1.chip")) << road.noHvn1;
        return;
    }
    ASSERT_EQ(programmed.exitCode, 0) << programmed.err;
    std::string error;
    const std::optional<SocketContents> chip = ReadSocket(bench / "hvn1.chip", road.device, false, error);
    ASSERT_TRUE(chip) << error;
    EXPECT_EQ(FirstDifference(chip->fuses, jed.fuses, jed.qf), std::nullopt);
    EXPECT_EQ(pld::FuseChecksum(chip->fuses, jed.qf), jed.fuseChecksum);
    EXPECT_EQ(FailingVectors(chip->chipLayout, chip->chipFuses, jed.vectors), std::vector<std::size_t>{});
}

// Write, verify, test and load on the HVN-2 model, in a chip of its own; then the chip that the
// HVN-1 programmed verifies on the HVN-2. HVN2 starts with the JEDEC file of `design`, or reads
// `file` first through its File menu.
void CheckHvn2Stops(const Bench& bench, const Road& road, const std::string& design, const JedecFile& jed,
                    const std::string& file = {}) {
    const std::vector<std::string> arguments{std::string(road.device), ".", design, "COM1"};
    const std::string read = file.empty() ? std::string()
                                          : "key Alt-F\nkey Enter\nclick \"" + file + "\"\nclick \"[Ok]\"\n" +
                                                "expect \"Filename: " + file + "\"\nkey Esc\n";
    const test::RunResult loaded =
        bench.Hvn2(arguments, std::string(road.device) + ":hvn2.chip", read + Hvn2Script(jed.checksumText));
    if (!road.noHvn2.empty()) {
        EXPECT_NE(loaded.exitCode, 0) << road.noHvn2;
        EXPECT_FALSE(fs::exists(bench / "loaded.jed")) << road.noHvn2;
        return;
    }
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    std::string error;
    const std::optional<JedecFile> back = ReadJedecFile(bench / "loaded.jed", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->qf, jed.qf);
    EXPECT_EQ(FirstDifference(back->fuses, jed.fuses, jed.qf), std::nullopt);
    EXPECT_EQ(back->checksumText, jed.checksumText);
    const std::optional<SocketContents> chip = ReadSocket(bench / "hvn2.chip", road.device, true, error);
    ASSERT_TRUE(chip) << error;
    if (!road.cellsDiffer) {
        EXPECT_EQ(FirstDifference(chip->fuses, jed.fuses, jed.qf), std::nullopt);
    }
    EXPECT_EQ(FailingVectors(chip->chipLayout, chip->chipFuses, jed.vectors), std::vector<std::size_t>{});

    if (road.noHvn1.empty() && !road.cellsDiffer) {
        const test::RunResult crossed = bench.Hvn2(arguments, std::string(road.device) + ":hvn1.chip",
                                                   read + "key v\nexpect \"Passed\"\nreject \"Failed\"\n");
        EXPECT_EQ(crossed.exitCode, 0) << crossed.err;
    }
}

class Roads : public ::testing::TestWithParam<Road> {};

TEST_P(Roads, TheSameLogicAtEveryStop) {
    const Road& road = GetParam();
    const pld::Device* device = pld::FindDevice(road.device);
    ASSERT_NE(device, nullptr);
    if (!road.noCompile.empty()) GTEST_SKIP() << road.noCompile;
    Bench bench;

    // The design source, from a TAVIS source through TVSCONV where the example is one.
    const fs::path example = test::SourceDir() / "examples" / road.source;
    std::string design = "D.DSN";
    if (example.extension() == ".tvs") {
        fs::copy_file(example, bench / "D.TVS");
        const test::RunResult converted = bench.Program("tvsconv", {"D"});
        ASSERT_EQ(converted.exitCode, 0) << converted.out << converted.err;
        design = fs::exists(bench / "D.DSN") ? "D.DSN" : "d.dsn";
        ASSERT_TRUE(fs::exists(bench / design)) << converted.out;
    } else {
        const std::string source = test::ReadFile(example);
        test::WriteFile(bench / design, road.keyword.empty() ? source : WithKeyword(source, road.keyword));
    }

    // Compile and Simulate from JEDEC with no failure.
    const test::RunResult simulated = bench.Launcher(design, "simulate.txt");
    ASSERT_EQ(simulated.exitCode, 0) << simulated.err;
    std::string error;
    const std::optional<JedecFile> jed = ReadJedecFile(bench / "d.jed", error);
    ASSERT_TRUE(jed) << error;
    EXPECT_EQ(jed->qf, pld::LayoutOf(*device).fuseCount);
    EXPECT_EQ(jed->checksumText, pld::HexWord(jed->fuseChecksum));
    ASSERT_FALSE(jed->vectors.empty());
    EXPECT_EQ(FailingVectors(device->layout, jed->fuses, jed->vectors), std::vector<std::size_t>{});
    EXPECT_FALSE(FailingVectors(device->layout, jed->fuses, Spoiled(jed->vectors)).empty());

    // Every page as PostScript into the .PN1, from the same compile.
    const test::RunResult documented = bench.Launcher(design, "document.txt");
    ASSERT_EQ(documented.exitCode, 0) << documented.err;
    const std::optional<JedecFile> again = ReadJedecFile(bench / "d.jed", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(FirstDifference(again->fuses, jed->fuses, jed->qf), std::nullopt);
    ASSERT_TRUE(fs::exists(bench / "d.pn1"));
    const std::string printed = test::ReadFile(bench / "d.pn1");
    EXPECT_TRUE(printed.starts_with("%!"));
    // The listings print the design's title line and the .JED's checksum field.
    const std::string source = test::ReadFile(bench / design);
    const std::size_t title = source.find("TITLE");
    ASSERT_NE(title, std::string::npos);
    const std::string titleLine = source.substr(title, source.find_first_of("\r\n", title) - title);
    EXPECT_NE(printed.find("(" + titleLine + ")"), std::string::npos) << titleLine;
    EXPECT_NE(printed.find("(C" + jed->checksumText + "*)"), std::string::npos);
    if (const std::optional<bool> renders = RendersWhole(bench / "d.pn1", error)) {
        EXPECT_TRUE(*renders) << error;
    }

    // Program and verify on the HVN-1 model; the chip in the socket holds the .JED's logic.
    const test::RunResult programmed =
        bench.Launcher(design, "program.txt", std::string(road.device) + ":hvn1.chip");
    CheckHvn1Stop(bench, road, programmed, *jed);
    CheckHvn2Stops(bench, road, design, *jed);
}

std::string RoadName(const ::testing::TestParamInfo<Road>& info) {
    std::string name(info.param.device);
    std::replace(name.begin(), name.end(), '+', 'P');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Devices, Roads, ::testing::ValuesIn(kRoads), RoadName);

// The table holds every device of the suite once, so that a new device cannot miss the road, and
// every example design takes some device along it.
TEST(RoadTable, HoldsEveryDeviceAndEveryExample) {
    std::vector<std::string_view> listed;
    for (const Road& road : kRoads)
        listed.push_back(road.device);
    std::vector<std::string_view> known;
    for (const pld::Device& device : pld::Devices())
        known.push_back(device.name);
    std::sort(listed.begin(), listed.end());
    std::sort(known.begin(), known.end());
    EXPECT_EQ(listed, known);

    for (const auto& entry : fs::directory_iterator(test::SourceDir() / "examples")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".dsn" && entry.path().extension() != ".tvs") continue;
        EXPECT_TRUE(std::any_of(std::begin(kRoads), std::end(kRoads), [&](const Road& road) {
            return road.source == name;
        })) << name;
    }
}

const Road& RoadOf(std::string_view device) {
    const auto* road = std::find_if(std::begin(kRoads), std::end(kRoads),
                                    [&](const Road& row) { return row.device == device; });
    if (road == std::end(kRoads)) throw std::out_of_range(std::string(device) + " is not on the road");
    return *road;
}

// Simulate from the translated file under the launcher, for a design that only names the device.
constexpr const char* kSimulateTranslated = R"(move "Operation"
click "Simulate.."
expect "KRB ORVEX"
click "Simulate"
click "Simulate from JEDEC.."
expect "JEDEC File: T.JED"
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
type "PAL.JEX"
key Enter
click "Simulate"
click "Status.."
expect "Total vector used       : 21"
expect "Number of failures      : 0"
key Enter
key Esc
expect "Save File?"
key N
)";

// QVPGM on its own: the first start's answers, then the translated file read, its device chosen,
// programmed and verified.
std::string ProgramTranslated(std::string_view device) {
    return "key 1\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
           "expect \"Enter the Calibration Constant\"\ntype \"0\"\nkey Enter\nkey Y\n"
           "move \"File\"\nclick \"Read..\"\nclick \"PAL.JEX\"\nclick \"OK\"\n"
           "expect \"Device Type\"\nclick \"" +
           std::string(device) +
           "\"\n"
           "key P\nexpect \"Programming\"\nexpect \"Checksum OK\"\nreject \"Failed\"\n"
           "key V\nexpect \"Verifying\"\nexpect \"Checksum OK\"\nreject \"Failed\"\n"
           "key Esc\nexpect \"Quit to DOS?\"\nkey Y\n"
           "expect \"Please remove the device from the programmer socket now\"\nkey Enter\n";
}

// A counter written for another maker's part goes through TERVXLT into a target and on along the
// road: its own vectors pass in the simulator, and both programmers take the translated map.
class Translated : public ::testing::TestWithParam<translator::test::Route> {};

TEST_P(Translated, TheSameLogicAtEveryStop) {
    const translator::test::Route& route = GetParam();
    const Road& road = RoadOf(route.deviceName);
    const pld::Device* device = pld::FindDevice(route.deviceName);
    ASSERT_NE(device, nullptr);
    Bench bench;
    test::WriteFile(bench / "PAL.JED",
                    translator::test::SourceJedec(translator::test::CounterMap(route.part), route.part.qf,
                                                  translator::test::CounterVectors(route.part)));
    // No zero-power mode and no signature, where the target asks.
    const test::RunResult translated =
        bench.Program("tervxlt", {"PAL.JED", route.part.code, route.target}, {}, {}, "NN");
    ASSERT_EQ(translated.exitCode, 0) << translated.out << translated.err;
    std::string error;
    const std::optional<JedecFile> jex = ReadJedecFile(bench / "pal.jex", error);
    ASSERT_TRUE(jex) << translated.out << error;
    EXPECT_EQ(jex->qf, pld::LayoutOf(*device).fuseCount);
    EXPECT_EQ(jex->checksumText, pld::HexWord(jex->fuseChecksum));
    ASSERT_EQ(jex->vectors.size(), 21u);
    EXPECT_EQ(FailingVectors(device->layout, jex->fuses, jex->vectors), std::vector<std::size_t>{});
    EXPECT_FALSE(FailingVectors(device->layout, jex->fuses, Spoiled(jex->vectors)).empty());

    test::WriteFile(bench / "T.DSN", "TITLE 'Translated'\r\n" + route.deviceName + "\r\n");
    const test::RunResult simulated = bench.LauncherScript("T.DSN", kSimulateTranslated);
    EXPECT_EQ(simulated.exitCode, 0) << simulated.err;

    const test::RunResult programmed =
        bench.Program("qvpgm", {}, ProgramTranslated(route.deviceName),
                      {"ORVEX_HVN1=model", "ORVEX_SOCKET=" + route.deviceName + ":hvn1.chip"});
    CheckHvn1Stop(bench, road, programmed, *jex);
    CheckHvn2Stops(bench, road, "T.DSN", *jex, "PAL.JEX");
}

// The translator's routes, and the same into the variants that share a target's layout.
std::vector<translator::test::Route> RoadRoutes() {
    constexpr std::array<std::array<std::string_view, 3>, 3> kVariants{{
        {"24NK12", "24NK12B", "TERV24NK12B"},
        {"26MX12", "26MX12B", "TERV26MX12B"},
        {"26MX12L", "26MX12B+", "TERV26MX12B+"},
    }};
    std::vector<translator::test::Route> routes = translator::test::Routes();
    const std::size_t count = routes.size();
    for (std::size_t r = 0; r < count; ++r) {
        for (const auto& [target, variant, device] : kVariants) {
            if (routes[r].target != target) continue;
            translator::test::Route route = routes[r];
            route.target = variant;
            route.deviceName = device;
            routes.push_back(route);
        }
    }
    return routes;
}

std::string RouteName(const ::testing::TestParamInfo<translator::test::Route>& info) {
    std::string name = "From" + info.param.part.code + "To" + info.param.target;
    std::replace(name.begin(), name.end(), '+', 'P');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Routes, Translated, ::testing::ValuesIn(RoadRoutes()), RouteName);

// ---- The logic arrays ---------------------------------------------------------------------------

// The pins of the logic arrays' AND pairs and outputs, from the data books: pair t of an AND row
// carries pin kPairs[t] in its even column and the complement in its odd one; OR line k (or
// output k) drives pin kOutputs[k].
struct ArrayPins {
    std::vector<int> pairs;
    std::vector<int> outputs;
};
const ArrayPins kPins20{{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                        {19, 18, 17, 16, 15, 14, 13, 12, 11, 9}};
const ArrayPins kPins24{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
                        {23, 22, 21, 20, 19, 18, 17, 16, 15, 14}};

struct Literal {
    int pin;
    bool high;
};
using Term = std::vector<Literal>;

// Four outputs of the inputs on pins 1 to 4 (A, B, C, D), the last one active low at its pin.
const std::vector<std::vector<Term>> kArrayLogic{
    {{{1, true}, {2, true}}},                                       // A & B
    {{{3, false}}, {{4, true}}},                                    // !C # D
    {{{1, true}, {2, false}}, {{1, false}, {2, true}}},             // A $ B
    {{{1, true}, {2, false}, {3, true}}, {{4, true}, {1, false}}},  // !(A & !B & C # D & !A)
};

bool Sum(const std::vector<Term>& terms, unsigned inputs) {
    return std::any_of(terms.begin(), terms.end(), [&](const Term& term) {
        return std::all_of(term.begin(), term.end(), [&](const Literal& literal) {
            return (((inputs >> (literal.pin - 1)) & 1) != 0) == literal.high;
        });
    });
}

// The map of a 32-term logic array (the TERV461 or TERV463 layout, as a PLS153 or PLS173 file
// holds it) for kArrayLogic: outputs 0 to 3 enabled, the others off.
pld::FuseMap ArrayMap(const pld::Layout& layout, const ArrayPins& pins) {
    const pld::LogicArrayGeometry& g = *layout.logicArray;
    pld::FuseMap fuses(layout.fuseCount);  // every term false and on no sum, every output off
    std::size_t row = 0;
    for (std::size_t k = 0; k < kArrayLogic.size(); ++k) {
        for (const Term& term : kArrayLogic[k]) {
            const std::size_t start = row++ * layout.rowWidth;
            fuses.Fill(start, g.andFuses, true);
            for (const Literal& literal : term) {
                const auto pair =
                    std::find(pins.pairs.begin(), pins.pairs.end(), literal.pin) - pins.pairs.begin();
                fuses.Set(start + 2 * static_cast<std::size_t>(pair) + (literal.high ? 0 : 1), false);
            }
            fuses.Fill(start + g.andFuses, g.orFuses, true);
            fuses.Set(start + g.andFuses + k, false);
        }
        // Enable row j serves output 9 - j; with no input connected it is always true.
        const std::size_t enable = g.terms * layout.rowWidth + (9 - k) * g.andFuses;
        fuses.Fill(enable, g.andFuses, true);
    }
    for (; row < g.terms; ++row)
        fuses.Fill(row * layout.rowWidth + g.andFuses, g.orFuses, true);
    fuses.Set(g.polarityFuse + 3, true);
    return fuses;
}

// The vectors of kArrayLogic over all sixteen inputs, as V fields.
std::string ArrayVectors(const pld::Layout& layout, const ArrayPins& pins) {
    std::string text;
    for (unsigned inputs = 0; inputs < 16; ++inputs) {
        std::string vector(layout.pinCount, '0');
        for (int pin = 1; pin <= 4; ++pin)
            vector[pin - 1] = ((inputs >> (pin - 1)) & 1) != 0 ? '1' : '0';
        for (std::size_t k = 0; k < pins.outputs.size(); ++k) {
            char& level = vector[pins.outputs[k] - 1];
            if (k >= kArrayLogic.size()) {
                level = 'Z';
                continue;
            }
            const bool high = Sum(kArrayLogic[k], inputs) != (k == 3);
            level = high ? 'H' : 'L';
        }
        for (int pin = 1; pin <= layout.pinCount; ++pin) {
            const auto role = pld::RoleOf(layout, pin);
            if (role == pld::PinRole::Ground || role == pld::PinRole::Vcc) vector[pin - 1] = 'N';
        }
        char label[16];
        std::snprintf(label, sizeof label, "V%04u ", inputs + 1);
        text += label + vector + "*\r\n";
    }
    return text;
}

// The file with a DD field that names its device for the programmer.
std::string WithDeviceField(std::string text, std::string_view code) {
    text.insert(text.find("*QP"), "*DD " + std::string(code));
    return text;
}

// QVPGM on its own: the first start's answers, then the file of its start programmed and verified.
constexpr const char* kProgramArray = R"(key 1
key Enter
key Enter
key Enter
key Enter
expect "Enter the Calibration Constant"
type "0"
key Enter
key Y
key P
expect "Programming"
expect "Checksum OK"
reject "Failed"
key V
expect "Verifying"
expect "Checksum OK"
reject "Failed"
key Esc
expect "Quit to DOS?"
key Y
expect "Please remove the device from the programmer socket now"
key Enter
)";

struct ArrayRoad {
    std::string_view device;
    std::string_view sourceDevice;  // the layout of the source part's map
    std::string_view sourcePart;    // TERVXLT's name of the source part
    bool translated;                // through TERVXLT, else the source's map itself
};

constexpr ArrayRoad kArrayRoads[] = {
    {"TERV461", "TERV461", "PLS153", false},
    {"TERV561", "TERV461", "PLS153", true},
    {"TERV463", "TERV463", "PLS173", false},
    {"TERV563", "TERV463", "PLS173", true},
};

// A logic array's map from another maker's PLS file, by itself or through TERVXLT, programmed on
// the HVN-1 once a DD field names the device: the same logic in the source, the translation and
// the chip.
class Arrays : public ::testing::TestWithParam<ArrayRoad> {};

TEST_P(Arrays, TheSameLogicAtEveryStop) {
    const ArrayRoad& array = GetParam();
    const Road& road = RoadOf(array.device);
    const pld::Device* device = pld::FindDevice(array.device);
    const pld::Device* source = pld::FindDevice(array.sourceDevice);
    ASSERT_TRUE(device && source);
    const pld::Layout& sourceLayout = pld::LayoutOf(*source);
    const ArrayPins& pins = sourceLayout.pinCount == 20 ? kPins20 : kPins24;
    const pld::FuseMap map = ArrayMap(sourceLayout, pins);
    Bench bench;
    std::string text =
        translator::test::SourceJedec(map, sourceLayout.fuseCount, ArrayVectors(sourceLayout, pins));
    text.insert(text.find("*QF"), "*QP" + std::to_string(sourceLayout.pinCount));
    test::WriteFile(bench / "PLS.JED", text);
    std::string error;
    const std::optional<JedecFile> pls = ReadJedecFile(bench / "PLS.JED", error);
    ASSERT_TRUE(pls) << error;
    ASSERT_EQ(pls->vectors.size(), 16u);
    ASSERT_EQ(FailingVectors(source->layout, pls->fuses, pls->vectors), std::vector<std::size_t>{});

    std::string file = "PLS.JED";
    if (array.translated) {
        const test::RunResult translated =
            bench.Program("tervxlt", {"PLS.JED", std::string(array.sourcePart), std::string(device->code)});
        ASSERT_EQ(translated.exitCode, 0) << translated.out << translated.err;
        file = "pls.jex";
    }
    const std::optional<JedecFile> jed = ReadJedecFile(bench / file, error);
    ASSERT_TRUE(jed) << error;
    EXPECT_EQ(jed->qf, pld::LayoutOf(*device).fuseCount);
    EXPECT_EQ(jed->checksumText, pld::HexWord(jed->fuseChecksum));
    EXPECT_EQ(jed->vectors, pls->vectors);
    EXPECT_EQ(FailingVectors(device->layout, jed->fuses, jed->vectors), std::vector<std::size_t>{});
    EXPECT_FALSE(FailingVectors(device->layout, jed->fuses, Spoiled(jed->vectors)).empty());

    test::WriteFile(bench / "ARRAY.JED", WithDeviceField(test::ReadFile(bench / file), device->code));
    const test::RunResult programmed =
        bench.Program("qvpgm", {"ARRAY.JED"}, kProgramArray,
                      {"ORVEX_HVN1=model", "ORVEX_SOCKET=" + std::string(array.device) + ":hvn1.chip"});
    CheckHvn1Stop(bench, road, programmed, *jed);
    CheckHvn2Stops(bench, road, "ARRAY.DSN", *jed);
}

std::string ArrayName(const ::testing::TestParamInfo<ArrayRoad>& info) {
    return std::string(info.param.device);
}

INSTANTIATE_TEST_SUITE_P(LogicArrays, Arrays, ::testing::ValuesIn(kArrayRoads), ArrayName);

}  // namespace
}  // namespace orvex::road
