// The fit stage on files in memory: the declarations reach the fitter, the files it writes, the
// backups of an older JEDEC file, and a disk that refuses writes.
#include "compiler/fit_stage.h"

#include <gtest/gtest.h>

#include <string>

#include "compiler/parse/declarations.h"

namespace orvex::compiler {
namespace {

// Files in memory that refuse to write one kind of file (none unless told).
class RefusingFiles : public MemoryFiles {
  public:
    bool Write(std::string_view name, std::string_view contents) override {
        // The test for an empty suffix is needed because every name ends with the empty string, so
        // without it the default would refuse all writes. With ".INT", D.INT is refused and
        // nothing is stored, while D.JED goes on to MemoryFiles.
        return (refused.empty() || !name.ends_with(refused)) && MemoryFiles::Write(name, contents);
    }
    std::string refused;  // ".INT"
};

// The state that the steps of one fit share. Fit() has to run first, since it fills the design and
// the fuse map; the write steps then take a new Job() over the same members. Design and
// diagnostics keep what a run left in them, so each case uses its own Stage.
struct Stage {
    RefusingFiles files;
    Design design;
    Diagnostics diagnostics;
    Progress progress;
    pld::FuseMap fuses;
    std::vector<std::string> mapLines;
    DeviceFitStage fit{JedecStamp{"Tuesday, December 29, 2026", "04:00:00"}};

    // Reads the declarations, stores the reducer's result as D.RED and fits it.
    bool Fit(const std::string& source, const std::string& red) {
        Lexer lexer(source);
        ParseContext context{lexer, design, diagnostics, progress, false};
        // The header comes first, and a failure there skips the declarations. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(ParseHeader(context) && ParseDeclarations(context)) << source;
        EXPECT_TRUE(files.Write("D.RED", red));
        // The map is made from the layout of the design's device, so this has to wait until the
        // source has been parsed.
        fuses = pld::SelectionMap(design.Layout());
        FitJob job = Job();
        return fit.Fit(job);
    }
    FitJob Job() { return FitJob{design, name, files, diagnostics, progress, fuses, mapLines}; }
    // Its base name ties the files together: Fit() stores D.RED, and the tests look for D.JED,
    // D.INT and D.JE.
    const std::string name = "D.DSN";
};

const char* kTerv = "TERV26MX12\nA PIN 2;\nB PIN 3;\nIOC (23 'Y' POS COM FEED_PIN)\nEQUATIONS\n";

TEST(DeviceFitStage, FitsWritesAndReportsTheChecksum) {
    Stage s;
    ASSERT_TRUE(s.Fit(kTerv, "Y = A & !B ;\r\n"));
    FitJob job = s.Job();
    s.fit.WriteReducedSource(job);
    EXPECT_FALSE(s.diagnostics.Failed());
    const std::string red = s.files.Read("D.RED").value_or("");
    // Fit() stored only the equation in D.RED, so an IOC line there shows that WriteReducedSource
    // replaced the file with one that carries the declarations.
    EXPECT_NE(red.find("IOC (23 'Y' POS COM FEED_PIN);\r\n"), std::string::npos) << red;
    const auto checksum = s.fit.WriteJedec(job);
    ASSERT_TRUE(checksum);
    EXPECT_EQ(*checksum, 0x9466);
    const std::string jed = s.files.Read("D.JED").value_or("");
    EXPECT_NE(jed.find("C9466*\r\n"), std::string::npos) << jed.substr(jed.size() - 40);
    EXPECT_FALSE(s.files.Exists("D.INT")) << "TERV designs have no pin-name file";
    EXPECT_FALSE(s.mapLines.empty());
}

TEST(DeviceFitStage, VxBackupsAndPinNames) {
    const char* source =
        "VX5312\nI1 PIN 1;\nIOC (2 'Y' POS OUTCOM) -> 1A\nLCC (1A 'C2' D POS SUMA SUMA)\nGLOBAL = 2\n"
        "GBC (A CLK1 PCLKA)\nEQUATIONS\n";
    Stage s;
    // The older file has to be there before WriteJedec, which must move its text to D.JE.
    ASSERT_TRUE(s.files.Write("D.JED", "old"));
    ASSERT_TRUE(s.Fit(source, "Y.OE = 1 ;\r\nY.COM = I1 ;\r\n")) << s.mapLines.size();
    FitJob job = s.Job();
    ASSERT_TRUE(s.fit.WriteJedec(job));
    EXPECT_EQ(s.files.Read("D.JE"), "old");
    // The fallback "old" makes a missing D.JED fail here just as an unchanged one does.
    EXPECT_NE(s.files.Read("D.JED").value_or("old"), "old");
    EXPECT_NE(s.files.Read("D.INT").value_or("").find("Y"), std::string::npos);
}

TEST(DeviceFitStage, WriteFailuresAreError44) {
    Stage s;
    ASSERT_TRUE(s.Fit(kTerv, "Y = A ;\r\n"));
    // Writes are made to fail only now, because Fit() itself has to store D.RED.
    s.files.FailWrites();
    FitJob job = s.Job();
    s.fit.WriteReducedSource(job);
    ASSERT_TRUE(s.diagnostics.Error());
    EXPECT_EQ(s.diagnostics.Error()->number, 44);
    EXPECT_FALSE(s.fit.WriteJedec(job));
}

TEST(DeviceFitStage, AnUnwritablePinNameFileFailsTheJedecStep) {
    Stage s;
    ASSERT_TRUE(
        s.Fit("VX5312\nI1 PIN 1;\nIOC (2 'Y' POS OUTCOM) -> 1A\nLCC (1A 'C2' D POS SUMA SUMA)\n"
              "GLOBAL = 2\nGBC (A CLK1 PCLKA)\nEQUATIONS\n",
              "Y.OE = 1 ;\r\nY.COM = I1 ;\r\n"));
    // Only the pin-name file is refused, so the failure comes from that file and not from D.JED.
    s.files.refused = ".INT";
    FitJob job = s.Job();
    EXPECT_FALSE(s.fit.WriteJedec(job)) << "the compile records error 44 for it";
}

TEST(DeviceFitStage, FitFailuresWithAndWithoutANumber) {
    Stage undefined;
    EXPECT_FALSE(undefined.Fit(kTerv, "Y = A & Q ;\r\n"));
    // Failed() is the test for any failure; Error() is set only for one that has a number.
    EXPECT_TRUE(undefined.diagnostics.Failed());
    EXPECT_FALSE(undefined.diagnostics.Error()) << "an undefined name fails without a number";
    Stage global;
    EXPECT_FALSE(
        global.Fit("VX5416\nI1 PIN 1;\nIOC (15 'Y' POS OUTCOM) -> 1A\nLCC (1A 'C' D POS SUMB SUMB)\n"
                   "GLOBAL = 2\nGBC (A CLK1 PCLKA)\nEQUATIONS\n",
                   "RT = I1 # !I1 ;\r\n"));
    // The equation reaches the fitter without passing through the reducer, so "I1 # !I1" still
    // counts as two terms although it is true for either level.
    ASSERT_TRUE(global.diagnostics.Error());
    EXPECT_EQ(global.diagnostics.Error()->number, 24) << "a global row takes one term";
    EXPECT_EQ(global.diagnostics.Error()->token, "RT");
}

// Every prefix of a reducer's result ends in a fit or a failure, never in a hang or a crash.
TEST(DeviceFitStage, EveryPrefixOfTheReducedEquationsEnds) {
    const std::string source =
        "TERV26MX12\nA PIN 2;\nB PIN 3;\nC PIN 4;\nIOC (23 'Y' NEG COM FEED_PIN)\n"
        "IOC (22 'Q' POS REG FEED_REG)\nR NODE 25;\nEQUATIONS\n";
    const std::string red =
        "Y.OE = 1 ;\r\nY = A & !B # \r\n     C ;\r\nQ.D = !Q & A ;\r\nR = 0 ;\r\nTEST_VECTORS\r\n"
        "(A B C Q Y )\r\n0 1 0 L H \r\n1 0 1 X L \r\n";
    // The range takes in both the empty text and the whole one.
    for (std::size_t length = 0; length <= red.size(); ++length) {
        Stage s;
        const bool fitted = s.Fit(source, red.substr(0, length));
        // The return value and the diagnostics must agree at each length: a fit that returns false
        // has to record a failure, and one that returns true must not.
        EXPECT_EQ(fitted, !s.diagnostics.Failed()) << length;
    }
    Stage whole;
    EXPECT_TRUE(whole.Fit(source, red));
    EXPECT_EQ(whole.fit.Result().vectors.Count(), 2u);
}

TEST(DeviceFitStage, DosLines) {
    // A lone LF gains a CR, the existing CR LF is not doubled, and the empty line becomes a bare
    // CR LF.
    EXPECT_EQ(DosLines("A\nB\r\n\n"), "A\r\nB\r\n\r\n");
}

}  // namespace
}  // namespace orvex::compiler
