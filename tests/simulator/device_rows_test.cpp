// The default wave list of every device against a table of its own, and the vector pins that the
// conversion of the waves finds in those rows.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "pld/device.h"
#include "pld/vectors.h"
#include "simulator/engine/device_rows.h"
#include "simulator/engine/waves.h"

namespace orvex::simulator {
namespace {

// Both ends are included, so {1, 11} stands for eleven pins.
struct Span {
    int first;
    int last;
};

// How the rows show a DIP pin: `Pin` first, then `AltPin`.
enum class Labels { Dip, DipThenPlcc28, Plcc44ThenDip };

// The expected rows follow the order pins, cells, I/O cells. Where cells is 0 the loop that
// divides by perGroup never runs, so perGroup may be 0 as well.
struct Listed {
    const char* device;
    // The full width of a vector, power pins included, whereas pins leaves those out.
    int vectorPins;
    std::vector<Span> pins;  // the pin rows, by DIP pin
    int cells;
    int perGroup;
    std::vector<Span> ioCells;
    Labels labels;
};

// Pins 12 and 24 are missing here, as are 10 and 20 below, because power pins have no row. Both
// lists must stay above kListed, which copies them during initialisation in order of definition.
const std::vector<Span> k24Pins{{1, 11}, {13, 23}};
const std::vector<Span> k20Pins{{1, 9}, {11, 19}};

const std::vector<Listed> kListed{
    {"VX5312", 24, k24Pins, 20, 5, {{2, 11}, {14, 23}}, Labels::DipThenPlcc28},
    {"VX5416", 28, {{1, 6}, {8, 20}, {22, 28}}, 12, 3, {{15, 20}, {22, 27}}, Labels::Dip},
    {"VX5420", 40, {{1, 19}, {21, 39}}, 24, 6, {{5, 16}, {25, 36}}, Labels::Plcc44ThenDip},
    {"TERV14MX6", 20, k20Pins, 0, 0, {{12, 19}}, Labels::Dip},
    {"TERV461", 20, k20Pins, 0, 0, {}, Labels::Dip},
    {"TERV561", 20, k20Pins, 0, 0, {}, Labels::Dip},
    {"TERV463", 24, k24Pins, 0, 0, {}, Labels::DipThenPlcc28},
    {"TERV563", 24, k24Pins, 0, 0, {}, Labels::DipThenPlcc28},
    {"TERV26MX6", 24, k24Pins, 0, 0, {{15, 22}}, Labels::DipThenPlcc28},
    {"TERV24NK12", 24, k24Pins, 0, 0, {{14, 23}}, Labels::DipThenPlcc28},
    {"TERV24NK12B", 24, k24Pins, 0, 0, {{14, 23}}, Labels::DipThenPlcc28},
    {"TERV26MX12", 24, k24Pins, 0, 0, {{14, 23}}, Labels::DipThenPlcc28},
    {"TERV26MX12B", 24, k24Pins, 0, 0, {{14, 23}}, Labels::DipThenPlcc28},
    {"TERV26MX12L", 24, k24Pins, 0, 0, {{14, 23}}, Labels::DipThenPlcc28},
    {"TERV26MX12B+", 24, k24Pins, 0, 0, {{14, 23}}, Labels::DipThenPlcc28},
    {"TERV26W12BL", 24, k24Pins, 0, 0, {{14, 23}}, Labels::DipThenPlcc28},
    {"TERV26W12BL+", 24, k24Pins, 0, 0, {{14, 23}}, Labels::DipThenPlcc28},
};

// The package numbers, range by range.
int Plcc28(int p) {
    // Pins 1 to 24 map onto 2 to 28 and skip 8, 15 and 22: pin 6 gives 7, pin 7 gives 9, pin 24
    // gives 28.
    return p <= 6 ? p + 1 : p <= 12 ? p + 2 : p <= 18 ? p + 3 : p + 4;
}
// Pins 1 to 40 map onto 2 to 44 and skip 17, 23 and 39: pin 15 gives 16, pin 16 gives 18, pin 40
// gives 44.
int Plcc44(int p) {
    return p <= 15 ? p + 1 : p <= 20 ? p + 2 : p <= 35 ? p + 3 : p + 4;
}

std::string Name(int pin) {
    return "S" + std::to_string(pin);
}

// The rows a device's list must hold, from its row of the table above.
std::vector<WaveRow> ExpectedRows(const Listed& listed) {
    std::vector<WaveRow> rows;
    // At most one of the two columns is converted. With DipThenPlcc28 pin 7 reads P7 and then P9;
    // with Plcc44ThenDip pin 16 reads P18 and then P16; with Dip both columns are equal.
    const auto label = [&](char letter, int p, bool alt) {
        int n = p;
        if (listed.labels == Labels::DipThenPlcc28 && alt) n = Plcc28(p);
        if (listed.labels == Labels::Plcc44ThenDip && !alt) n = Plcc44(p);
        return letter + std::to_string(n);
    };
    for (const Span& span : listed.pins) {
        for (int p = span.first; p <= span.last; ++p)
            rows.push_back({Name(p), label('P', p, false), label('P', p, true)});
    }
    for (int j = 1; j <= listed.cells; ++j) {
        // The number runs within a group and the letter counts the groups. With 5 per group, cell
        // 7 is L2B and cell 20 is L5D. Both columns show the same label.
        const std::string cell = "L" + std::to_string((j - 1) % listed.perGroup + 1) +
                                 static_cast<char>('A' + (j - 1) / listed.perGroup);
        rows.push_back({"C" + std::to_string(j), cell, cell});
    }
    for (const Span& span : listed.ioCells) {
        for (int p = span.first; p <= span.last; ++p)
            rows.push_back({Name(p), label('I', p, false), label('I', p, true)});
    }
    return rows;
}

// Fills the table with a row no list contains and sets waveLast to 3, so a builder that leaves the
// rows alone, or misses some, shows up in the comparison.
Waves DefaultWaves(std::string_view device) {
    Waves waves;
    ClearWaves(waves);
    waves.table.fill({"MINE", "P99", "P99"});
    waves.waveLast = 3;
    DesignNames names;
    // Pins and cells are numbered from 1, so index 0 stays empty.
    for (std::size_t p = 1; p < names.pins.size(); ++p)
        names.pins[p] = Name(static_cast<int>(p));
    for (std::size_t j = 1; j < names.cells.size(); ++j)
        names.cells[j] = "C" + std::to_string(j);
    BuildDefaultWaveList(device, names, waves.table, waves.waveLast);
    return waves;
}

const Listed* ListedAs(std::string_view device) {
    for (const Listed& listed : kListed) {
        if (listed.device == device) return &listed;
    }
    return nullptr;
}

TEST(DeviceRows, EveryDeviceHasItsListWithNotesAboveIt) {
    for (const pld::Device& device : pld::Devices()) {
        SCOPED_TRACE(device.name);
        const Waves waves = DefaultWaves(device.name);
        const Listed* listed = ListedAs(device.name);
        if (!listed) {
            EXPECT_EQ(device.name, "TERV26W12B") << "a device without a row in the table";
            EXPECT_EQ(waves.waveLast, 3) << "a device with no list leaves the rows as they are";
            EXPECT_EQ(waves.table[0].name, "MINE");
            continue;
        }
        const std::vector<WaveRow> expected = ExpectedRows(*listed);
        // Stops here if the list would not fit, since the loop below indexes the table by expected
        // row.
        ASSERT_LE(expected.size(), waves.table.size());
        for (std::size_t r = 0; r < expected.size(); ++r)
            EXPECT_EQ(waves.table[r], expected[r]) << "row " << r;
        for (std::size_t r = expected.size(); r < waves.table.size(); ++r)
            EXPECT_EQ(waves.table[r], NoteRow()) << "row " << r;
        // waveLast is the index of the last row, not a count, and has a lower limit. VX5420 has 38
        // + 24 + 24 = 86 rows, which gives 85 before the limit is applied.
        EXPECT_EQ(waves.waveLast, std::max(static_cast<int>(expected.size()) - 1, kMinWaveLast));
        EXPECT_EQ(DefaultRows(device.name).size(), expected.size());
        EXPECT_EQ(HasPlccNumbering(pld::LayoutOf(device)), listed->labels == Labels::Plcc44ThenDip)
            << "the label option turns round for the rows that show PLCC numbers first";
    }
}

TEST(DeviceRows, ACodeWithoutItsFamilyLettersAndInAnyCaseNamesTheSameList) {
    for (const Listed& listed : kListed) {
        const std::string name = listed.device;
        // Cuts everything before the first digit, so TERV26MX12B+ becomes 26MX12B+ and is then put
        // in lower case.
        std::string code = name.substr(name.find_first_of("0123456789"));
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& c : code)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        SCOPED_TRACE(code);
        EXPECT_EQ(DefaultWaves(code).table, DefaultWaves(name).table);
        EXPECT_EQ(VectorPins(code), VectorPins(name));
    }
    EXPECT_TRUE(DefaultRows("TERV5312").empty()) << "no such device";
    EXPECT_EQ(VectorPins("NOTHING"), 24) << "an unknown name counts as a 24-pin part";
}

TEST(DeviceRows, EveryDeviceIsSimulatedAsItsPart) {
    struct Part {
        const char* code;
        bool terv;
    };
    // Several devices share one simulated part, and a plus sign can change it: TERV26MX12B runs as
    // 26MX12, TERV26MX12B+ as 26MX12L. The last five devices keep their full name as the code.
    const std::map<std::string, Part> parts{
        {"VX5312", {"5312", false}},        {"VX5420", {"5420", false}},
        {"VX5416", {"5416", false}},        {"TERV14MX6", {"14MX6", true}},
        {"TERV24NK12", {"24NK12", true}},   {"TERV24NK12B", {"24NK12", true}},
        {"TERV26MX12", {"26MX12", true}},   {"TERV26MX12B", {"26MX12", true}},
        {"TERV26W12BL", {"26MX12", true}},  {"TERV26MX12B+", {"26MX12L", true}},
        {"TERV26MX12L", {"26MX12L", true}}, {"TERV26W12BL+", {"26W12BL", true}},
        {"TERV26MX6", {"26MX6", true}},     {"TERV26W12B", {"TERV26W12B", true}},
        {"TERV461", {"TERV461", true}},     {"TERV463", {"TERV463", true}},
        {"TERV561", {"TERV561", true}},     {"TERV563", {"TERV563", true}},
    };
    for (const pld::Device& device : pld::Devices()) {
        SCOPED_TRACE(device.name);
        const auto part = parts.find(std::string(device.name));
        // A device added to the library without an entry here ends the test before the iterator is
        // dereferenced.
        ASSERT_NE(part, parts.end());
        const SimulatedPart simulated = SimulatedPartOf(device.name);
        EXPECT_EQ(simulated.code, part->second.code);
        EXPECT_EQ(simulated.terv, part->second.terv);
        EXPECT_EQ(simulated.variantZ, device.name == "TERV26W12BL+");
    }
    EXPECT_EQ(SimulatedPartOf("PAL99").code, "PAL99") << "any other name is kept";
    EXPECT_TRUE(SimulatedPartOf("PAL99").terv);
}

// Every device pin but power finds its row in the default list, and a vector made from the list
// has the device's width with N at the power pins.
TEST(DeviceRows, TheDefaultListOfEveryDeviceConvertsIntoVectors) {
    for (const Listed& listed : kListed) {
        SCOPED_TRACE(listed.device);
        Waves waves = DefaultWaves(listed.device);
        EnsureTrailingVector(waves);
        // Rows that are not pins get '0', so a value taken from a cell or I/O row by mistake would
        // show in the vector.
        for (std::size_t r = 0; r < waves.table.size(); ++r)
            waves.vectors[0].states[r] = waves.table[r].IsPin() ? '1' : '0';
        // Now that the first vector holds states, this call adds an empty one after it. The count
        // is 2, yet the buffer must receive only one.
        EnsureTrailingVector(waves);
        ASSERT_EQ(waves.VectorCount(), 2);
        pld::VectorBuffer buffer(0, 1000);
        ASSERT_EQ(CfgToVectorBuffer(waves, listed.device, buffer), Conversion::Done);
        // Starts with N everywhere and overwrites the listed pins, pin p being character p - 1. A
        // 24-pin part ends up with N at characters 11 and 23.
        std::string expected(static_cast<std::size_t>(listed.vectorPins), 'N');
        for (const Span& span : listed.pins) {
            for (int p = span.first; p <= span.last; ++p)
                expected[static_cast<std::size_t>(p - 1)] = '1';
        }
        EXPECT_EQ(buffer.Count(), 1u);
        EXPECT_EQ(buffer.Vector(1), expected);
    }
}

}  // namespace
}  // namespace orvex::simulator
