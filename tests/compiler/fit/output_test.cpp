/*
 * Checks what the compiler writes and the fitting rules behind it: JEDEC text, listing messages,
 * test vectors, status figures and the reduced source. The JEDEC tests feed fuse maps straight to
 * the writer and compare its text, or read it back. The rule tests start from a small Design and
 * go through Fit, which runs configuration, fitting and vector reading as separate steps and keeps
 * the first error. Later tests pass a fitted run on to the writers, and the last one cuts the
 * input texts short at many lengths.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "compiler/fit/configure.h"
#include "compiler/fit/design_status.h"
#include "compiler/fit/fit.h"
#include "compiler/fit/jedec_file.h"
#include "compiler/fit/reduced_source.h"
#include "fit_run.h"
#include "pld/jedec_reader.h"

namespace orvex::compiler::fit {
namespace {

constexpr const char* kCompiledDevices[] = {"TERV14MX6",  "TERV26MX6",   "TERV24NK12",
                                            "TERV26MX12", "TERV26MX12L", "TERV26W12BL+",
                                            "VX5312",     "VX5416",      "VX5420"};

// A star ends a field in a JEDEC file, so the two in this title must not reach the text; the
// writer is expected to put a space for each.
JedecHeader Header(bool secured) {
    return {"DESIGN.JED", "Mon 3-7-1994", " 9:05:07", "A *title*", secured};
}

// The compiler's file of every device reads back as the same map, vectors and header fields.
TEST(CompilerJedec, EveryLayoutReadsBackAsWritten) {
    std::mt19937 random(3);
    for (const char* name : kCompiledDevices) {
        SCOPED_TRACE(name);
        const pld::Layout& layout = pld::LayoutOf(*pld::FindDevice(name));
        pld::FuseMap fuses(layout.fuseCount);
        for (std::size_t f = 0; f < layout.fuseCount; ++f)
            fuses.Set(f, random() % 2 != 0);
        pld::VectorBuffer vectors(layout.pinCount, 16000);
        for (int n = 0; n < 12; ++n) {
            std::string vector = pld::VectorTemplate(layout);
            for (char& c : vector)
                c = c == 'N' ? 'N' : "01CHLXZ"[random() % 7];
            ASSERT_TRUE(vectors.Append(vector));
        }
        // The VX5420 file carries no security field, and neither this part nor the VX5416 is asked
        // for one here, so the flag read back can equal the one written.
        const bool secured = layout.id != pld::LayoutId::Vx5416 && layout.id != pld::LayoutId::Vx5420;
        const pld::JedecText text = WriteCompilerJedec(layout, Header(secured), fuses, vectors);
        EXPECT_EQ(text.fusesWritten, layout.fuseCount);
        EXPECT_EQ(text.checksum, pld::FuseChecksum(fuses, layout.fuseCount));
        EXPECT_EQ(text.text.find('*'), text.text.find("*QP")) << "the title opens no field";

        // The map is larger than any layout here, so the loop below also sees a bit set past the
        // last fuse. The vector buffer starts with width 0 and must still end equal to the one
        // written.
        pld::FuseMap read(30001);
        pld::VectorBuffer readVectors(0, 16000);
        const pld::JedecReadResult result = pld::ReadJedec(text.text, {}, read, readVectors);
        for (std::size_t f = 0; f < 30001; ++f)
            ASSERT_EQ(read.Get(f), f < layout.fuseCount && fuses.Get(f)) << f;
        EXPECT_EQ(readVectors, vectors);
        EXPECT_EQ(result.qp, layout.pinCount);
        EXPECT_EQ(result.qf, layout.fuseCount);
        EXPECT_EQ(result.secured, secured);
        EXPECT_EQ(result.checksumText, pld::HexWord(text.checksum));
        EXPECT_TRUE(result.issues.empty());
    }
}

TEST(CompilerJedec, FrameAndTervRowsAsWritten) {
    const pld::Layout& layout = pld::LayoutOf(*pld::FindDevice("TERV26MX12"));
    pld::FuseMap fuses(layout.fuseCount);
    // Row 2 covers fuses 88 to 131. Setting 40 fuses from 92 leaves 88 to 91 at zero, hence the
    // group 0000 followed by ten groups 1111 expected at L0088.
    fuses.Fill(44 * 2 + 4, 40, true);  // row 2 connects both polarities of the first input
    const pld::JedecText text = WriteCompilerJedec(layout, Header(true), fuses, pld::VectorBuffer(24, 100));
    const std::string& t = text.text;
    EXPECT_EQ(t.substr(0, 1), "\x02");
    // The secured header gives the G1 field. Row 0 has no fuse set in the map, yet its text must
    // begin 0000 1111, so an all-zero row is not written as its plain bits.
    EXPECT_NE(
        t.find(
            "JEDEC PLD file DESIGN.JED created on   Mon 3-7-1994   9:05:07\r\n"
            "Orvex Compile Version: 2.71\r\nA  title \r\n*QP24 *QF5828 *F0 *G1 *\r\nN Asynchronous Clear*\r\n"
            "L0000 0000 1111"),
        std::string::npos)
        << t.substr(0, 300);
    EXPECT_NE(t.find("*\r\n \r\nN Output Pin 23*\r\nL0044 "), std::string::npos);
    EXPECT_NE(t.find("L0088 0000 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 *"), std::string::npos);
    EXPECT_NE(t.find("L5808 00 00 00"), std::string::npos);
    EXPECT_NE(t.find("*\r\n \r\nC"), std::string::npos) << "no vectors: the blank line, then the checksum";
    // The literal is split because a hex escape takes in every hex digit that follows: "\x030000"
    // would be one oversized escape instead of the end mark and four zeros.
    EXPECT_EQ(t.substr(t.size() - 7),
              "\x03"
              "0000\r\n");
}

TEST(CompilerJedec, VxFieldsAsWritten) {
    const pld::Layout& layout = pld::LayoutOf(*pld::FindDevice("VX5312"));
    pld::FuseMap fuses(layout.fuseCount);
    const std::string t = WriteCompilerJedec(layout, Header(false), fuses, pld::VectorBuffer(24, 100)).text;
    EXPECT_NE(t.find("Orvex Version: 2.71\r\n"), std::string::npos);
    // The array is 80 rows of 168 fuses, 0 to 13439, so the next block opens at L13440. The last
    // field, L14080, holds eight fuses and so ends at the QF count of 14088.
    EXPECT_NE(t.find("*QP24*QF14088*\r\nN    AND/OR Array(Fuse Number 0 to 13439)*\r\nL0000\r\n"),
              std::string::npos);
    EXPECT_NE(t.find("*\r\n\r\nL13440\r\n"), std::string::npos);
    EXPECT_NE(t.find("\r\nL13776    0000 0000*\r\n\r\nL13784    0000    0000* \r\n"), std::string::npos);
    EXPECT_NE(t.find("L14080    00000000*\r\n \r\nC0000*\r\n\x03"
                     "0000\r\n \r\n"),
              std::string::npos);

    const pld::Layout& vx5420 = pld::LayoutOf(*pld::FindDevice("VX5420"));
    pld::FuseMap zeros(vx5420.fuseCount);
    // The header asks for security, so the missing G1 below comes from the device and not from the
    // flag.
    const std::string u = WriteCompilerJedec(vx5420, Header(true), zeros, {}).text;
    EXPECT_NE(u.find("*QP40* QF22103*\r\nL0000\r\n"), std::string::npos);
    EXPECT_NE(u.find("L21751 00 00 00 00 00 00 00 00 00 00 00 00 *"), std::string::npos);
    EXPECT_EQ(u.find("G1"), std::string::npos) << "the VX5420 file has no security field";
    EXPECT_NE(u.find(std::string(176 - 52, '0') + " " + std::string(52, '0') + "\r\n\r\n"),
              std::string::npos);
}

Design NewDesign(std::string_view device) {
    Design design;
    design.device = pld::FindDevice(device);
    design.keyword = std::string(device);
    design.title = "Test";
    return design;
}

// Runs the stages one by one and returns at the first error, with whatever the listing holds by
// then. Configuration must come first, because the fit writes its rows into the same config. The
// layout picks the fitter: one with a terv array goes to FitTerv, any other to FitVx. Vectors are
// read only after a clean fit.
FitRun Fit(const Design& design, std::string_view red) {
    FitRun run;
    run.error = ConfigureDesign(design, run.config);
    if (run.error) return run;
    const RedFile file = ParseRedFile(red);
    run.error = design.Layout().terv ? FitTerv(design, file, run.config, run.listing, run.fitted)
                                     : FitVx(design, file, run.config, run.listing, run.fitted);
    if (!run.error) run.error = ReadTestVectors(design, file, run.vectors, run.listing);
    return run;
}

// The fuse numbers in the tests rest on this design. With 44 fuses to a row, CLR is row 0, Y on
// pin 23 has its OE in row 1 and its terms in rows 2 to 9, and Z, an input on pin 22, has its OE
// in row 10. CLR sits in slot 25, beyond the 24 pins, and is a node.
Design Mx12Design() {
    Design design = NewDesign("TERV26MX12");
    design.slots[2].pinName = "A";
    design.slots[3].pinName = "B";
    design.slots[23].pinName = "Y";
    design.slots[23].ioc = {"POS", "COM", "FEED_PIN"};
    design.slots[22].pinName = "Z";
    design.slots[22].ioc = {"POS", "COM", "IN"};
    design.slots[22].ioc = {"POS", "IN", "FEED_PIN"};
    design.slots[25].pinName = "CLR";
    return design;
}

TEST(TervFitRules, RowsOfOneEquationAndItsLimits) {
    const Design design = Mx12Design();
    const FitRun single = Fit(design, "Y.COM = A & !B ; \r\n");
    ASSERT_FALSE(single.error);
    // An input has two neighbouring columns, the true one first: A on pin 2 uses 4 and 5, B on pin
    // 3 uses 8 and 9.
    EXPECT_FALSE(single.config.fuses.Get(88 + 4)) << "A connected in row 2";
    EXPECT_FALSE(single.config.fuses.Get(88 + 9)) << "!B connected in row 2";
    for (std::size_t k = 0; k < 44; ++k)
        ASSERT_TRUE(single.config.fuses.Get(44 + k)) << "OE row always on";
    EXPECT_NE(single.listing.Text().find("Y on Pin23\n  Product 2 =  Pin2 * !Pin3\n"), std::string::npos);
    EXPECT_EQ(single.fitted.equations, "Equations\n\nY.COM = A & !B;\n");

    // Connecting fuses 45 to 87 joins both polarities of other inputs in one product, which can
    // then never be true, so the output stays off.
    const FitRun off = Fit(design, "Y.OE = 0 ; \r\nY = A ; \r\n");
    ASSERT_FALSE(off.error);
    EXPECT_TRUE(off.config.fuses.Get(44));
    for (std::size_t k = 1; k < 44; ++k)
        ASSERT_FALSE(off.config.fuses.Get(44 + k));

    const FitRun input = Fit(design, "Z = A ; \r\n");
    ASSERT_FALSE(input.error);
    for (std::size_t k = 0; k < 44; ++k)
        ASSERT_FALSE(input.config.fuses.Get(10 * 44 + k)) << "an IN pin keeps its OE row";

    // The string holds A and seven times A & B, eight terms for eight rows. Repeated terms count
    // in full here, unlike on the VX, where equal terms share a row.
    std::string eight = "Y = A";
    for (int t = 1; t < 8; ++t)
        eight += " # A & B";
    EXPECT_FALSE(Fit(design, eight + " ;\r\n").error);
    const FitRun nine = Fit(design, eight + " # B ;\r\n");
    ASSERT_TRUE(nine.error);
    EXPECT_EQ(nine.error->message, "ERROR! Product Term total exceeds 8.");
    EXPECT_NE(nine.listing.Text().find("\n\n\nERROR! Product Term total exceeds 8.\n"), std::string::npos);

    // Y = A # B takes rows 2 and 3, so !A from the second equation lands in row 4, column 5.
    const FitRun split = Fit(design, "Y = A # B ;\r\nY.COM = !A ;\r\n");
    ASSERT_FALSE(split.error) << "the data equations of one pin share its rows";
    EXPECT_FALSE(split.config.fuses.Get(4 * 44 + 5));

    EXPECT_FALSE(Fit(design, "CLR = A ;\r\n").error);
    EXPECT_EQ(Fit(design, "Q = A ;\r\n").error->message, "ERROR! Variable \"Q\" is not defined.");
    EXPECT_EQ(Fit(design, "Y = Q ;\r\n").error->message, "ERROR! Variable \"Q\" is not defined.");
    EXPECT_EQ(Fit(design, "Y.AR = A ;\r\n").error->number, 19);
    EXPECT_EQ(Fit(design, "Y.FB = A ;\r\n").error->number, 22);
    EXPECT_EQ(Fit(design, "A = B ;\r\n").error->number, kNotOnThisDevice);
    EXPECT_EQ(Fit(design, "Y = CLR ;\r\n").error->number, kNotOnThisDevice);
    EXPECT_EQ(Fit(design, "Y = (A # B) ;\r\n").error->message,
              "ERROR! Equation must be in Sum-of-Products form.");
    EXPECT_EQ(Fit(design, "Y A ;\r\n").error->message, "ERROR! Expected \"=\" after Y");
}

TEST(TervFitRules, EmptyRightSideIsZeroAndNegRegFeedsBackInverted) {
    Design design = Mx12Design();
    const FitRun empty = Fit(design, "Y = ;\r\nCLR = A ;\r\n");
    ASSERT_FALSE(empty.error);
    EXPECT_TRUE(empty.config.fuses.Get(88));
    EXPECT_FALSE(empty.config.fuses.Get(89)) << "Y = ; is the constant 0";
    EXPECT_FALSE(empty.config.fuses.Get(4)) << "CLR is fitted as its own equation";

    // A POS REG cell of the 26MX12 feeds its pin back inverted: its name uses the other column.
    design.slots[21].pinName = "W";
    design.slots[21].ioc = {"POS", "COM", "FEED_PIN"};
    // Both fits use the same Design, so the plain one has to run before slot 23 is changed to REG.
    const FitRun plain = Fit(design, "W = Y ;\r\n");
    design.slots[23].ioc = {"POS", "REG", "FEED_PIN"};
    const FitRun inverted = Fit(design, "W = Y ;\r\n");
    ASSERT_FALSE(plain.error);
    ASSERT_FALSE(inverted.error);
    // Row 22 is the first term row of W. Y has columns 2 and 3, so fuses 970 and 971 show which
    // polarity was connected.
    const std::size_t row = 22 * 44;
    EXPECT_FALSE(plain.config.fuses.Get(row + 2));
    EXPECT_TRUE(plain.config.fuses.Get(row + 3));
    EXPECT_TRUE(inverted.config.fuses.Get(row + 2));
    EXPECT_FALSE(inverted.config.fuses.Get(row + 3));
}

TEST(TestVectors, ColumnsTemplateInversionAndRefusals) {
    Design design = Mx12Design();
    // A ! in the column list inverts the value: 1 0 H puts 1 on pin 2, 1 on pin 3 for !B, and H on
    // pin 23. Pins that are not listed keep the template's X, or N at positions 12 and 24.
    const FitRun run = Fit(
        design,
        "Y = A ;\r\nTEST_VECTORS\r\n( A !B Y )\r\n1 0 H \r\n0 1 L \r\nTEST_VECTORS\r\n( Y )\r\nX \r\nEND");
    ASSERT_FALSE(run.error);
    ASSERT_EQ(run.vectors.Count(), 3u);
    EXPECT_EQ(run.vectors.Vector(1), "X11XXXXXXXXNXXXXXXXXXXHN");
    EXPECT_EQ(run.vectors.Vector(2), "X00XXXXXXXXNXXXXXXXXXXLN");
    EXPECT_EQ(run.vectors.Vector(3), "XXXXXXXXXXXNXXXXXXXXXXXN") << "each section starts from the template";
    EXPECT_NE(run.listing.Text().find("...\n\nAssembly Completed...\n"), std::string::npos);
    EXPECT_FALSE(Fit(design, "Y = A ;\r\nTEST_VECTORS\r\n( A )\r\nN \r\n").error == std::nullopt);
    const FitRun undefined = Fit(design, "Y = A ;\r\nTEST_VECTORS\r\n( A Q )\r\n1 H \r\n");
    ASSERT_TRUE(undefined.error);
    EXPECT_EQ(undefined.error->number, 0);
    EXPECT_EQ(undefined.error->message, "ERROR! Variable \"Q\" is not defined.");

    // Room for 48 characters holds two vectors of 24, so the third value is refused while the
    // first two stay. The section stands on one line, as line breaks are not needed between its
    // parts.
    pld::VectorBuffer small(24, 48);
    const RedFile file = ParseRedFile("TEST_VECTORS ( A ) 1 0 1");
    MapListing listing;
    const auto full = ReadTestVectors(design, file, small, listing);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->number, kTooManyVectors);
    EXPECT_EQ(small.Count(), 2u);
}

TEST(DesignStatus, CountsTheCompiledFile) {
    Design design = Mx12Design();
    FitRun run = Fit(design, "Y = A & !B # B ;\r\nCLR = A ;\r\n");
    ASSERT_FALSE(run.error);
    const pld::Layout& layout = design.Layout();
    const std::string text = WriteCompilerJedec(layout, Header(false), run.config.fuses, run.vectors).text;
    const DesignStatus status = ReadDesignStatus(text, true);
    EXPECT_EQ(status.productTerms, 2) << "the two live terms; OE rows are all open";
    EXPECT_EQ(status.features[0], "130");
    EXPECT_EQ(status.features[1], "No") << "no preset";
    EXPECT_EQ(status.features[2], "Yes") << "the clear row";
    EXPECT_EQ(status.qf, 5828u);
    EXPECT_EQ(status.checksumText, pld::HexWord(pld::FuseChecksum(run.config.fuses, 5828)));

    const pld::Layout& vx = pld::LayoutOf(*pld::FindDevice("VX5312"));
    pld::FuseMap empty(vx.fuseCount);
    const DesignStatus vxStatus =
        ReadDesignStatus(WriteCompilerJedec(vx, Header(false), empty, {}).text, false);
    // An all-zero map counts each of the 13440 / 168 = 80 array rows as a term.
    EXPECT_EQ(vxStatus.productTerms, 80);
    EXPECT_EQ(vxStatus.features[0], "No");
    // Both fields are faulty, and two messages show that reading goes on after the first. With no
    // checksum field the text is four dashes.
    const DesignStatus bad = ReadDesignStatus("*L40000 1*V0 1*", false);
    ASSERT_EQ(bad.messages.size(), 2u);
    EXPECT_EQ(bad.messages[0], "ERROR! *L address not in range");
    EXPECT_EQ(bad.checksumText, "----");
}

TEST(ReducedSource, TervAndVxDesigns) {
    Design design = Mx12Design();
    design.options.autoSecure = true;
    FitRun run = Fit(design, "Y = A & !B ;\r\n");
    ASSERT_FALSE(run.error);
    const std::string red = WriteReducedSource(design, run.fitted);
    EXPECT_EQ(red,
              "\"Orvex Version: 2.71\nTitle ' Test'\nDesigner ' '\nDate ' '\n\nDescription\nend_Desc;\n\n"
              "TERV26MX12\nAUTO_SECURE\n\nCLR node 25;\nA pin 2;\nB pin 3;\n\nIOC (22 'Z' POS IN FEED_PIN);\n"
              "IOC (23 'Y' POS COM FEED_PIN);\n\nEquations\n\nY = A & !B;\n");

    // Slot numbers differ from written pin numbers on this part: slot 1 comes out as pin 2, and
    // slot 5 as its declared number 6.
    Design vx = NewDesign("VX5420");
    vx.slots[1].pinName = "A";
    vx.slots[5].pinName = "Q";
    vx.slots[5].declaredNumber = 6;
    vx.slots[5].ioc = {"POS", "OUTCOM"};
    vx.slots[5].lccLabel = "1A";
    vx.slots[5].cellName = "QC";
    vx.slots[5].lcc = {"D", "POS", "SUMB", "SUMB"};
    // The ! on the left side is absorbed by the output polarity, so the slot declared POS is
    // written back as NEG.
    FitRun vxRun = Fit(vx, "!Q.COM = A ;\r\n");
    ASSERT_FALSE(vxRun.error) << vxRun.error->number;
    EXPECT_FALSE(vxRun.config.fuses.Get(*pld::IocBase(vx.Layout(), 5)))
        << "the forced phase flip turns POS round";
    const std::string vxRed = WriteReducedSource(vx, vxRun.fitted);
    EXPECT_NE(vxRed.find("VX5420\n\nA pin 2;\n"), std::string::npos) << vxRed;
    EXPECT_NE(vxRed.find(
                  "IOC (6 'Q' NEG OUTCOM) -> 1A;\n\nLCC (1A 'QC' D POS SUMB SUMB);\n\nGlobal = 2;\nDefine\n"),
              std::string::npos)
        << "a negative-phase equation turns the polarity word round";
    EXPECT_EQ(PinNameFileName("DESIGN.DSN"), "DESIGN.INT");
    EXPECT_EQ(PinNameFileName("DESIGN"), "DESIGN.INT");
    EXPECT_EQ(BackupExtension(pld::LayoutOf(*vx.device)), ".BK");
    const std::string names = WritePinNameFile(vx);
    EXPECT_EQ(names.substr(0, 6), "A\n-\n-\n");
    EXPECT_NE(names.find("\nQC\n-\n"), std::string::npos);
    EXPECT_NE(names.find("\n5\n1\n1\n"), std::string::npos) << "LCC numbers: the IOC's slot, else 1";
}

}  // namespace
}  // namespace orvex::compiler::fit

namespace orvex::compiler::fit {
namespace {

// Every prefix of a reduced file and of a JEDEC file ends in a fit, a clear failure or a partial
// read; none runs away or reaches outside its buffers.
TEST(Prefixes, OfReducedAndJedecFilesEndCleanly) {
    Design design;
    design.device = pld::FindDevice("TERV26MX12");
    design.slots[2].pinName = "A";
    design.slots[3].pinName = "B";
    design.slots[23].pinName = "Y";
    design.slots[23].ioc = {"POS", "REG", "FEED_REG"};
    const std::string red =
        "Y.D = A & !B # !A & B ; \r\nY.OE = A ; \r\nTEST_VECTORS\r\n( A B Y )\r\n0 0 L \r\n1 0 H \r\nEND";
    std::string jedec;
    // The range takes in the empty text and the whole one. Shorter prefixes may fit or fail, but
    // the full text must fit, and its JEDEC file feeds the second loop.
    for (std::size_t n = 0; n <= red.size(); ++n) {
        MapListing listing(true);
        FitResult result = FitReducedDesign(design, red.substr(0, n), listing);
        if (n == red.size()) {
            ASSERT_FALSE(result.error);
            jedec = WriteCompilerJedec(design.Layout(), {"Y.JED", "", "", "", false}, result.config.fuses,
                                       result.vectors)
                        .text;
        }
    }
    pld::FuseMap fuses(6000);
    pld::VectorBuffer vectors(24, 100);
    // Cuts are taken at every seventh length, and the same fuse map and vector buffer serve all
    // reads, so each starts on what the last one left.
    for (std::size_t n = 0; n <= jedec.size(); n += 7) {
        (void)pld::ReadJedec(std::string_view(jedec).substr(0, n), {}, fuses, vectors);
        (void)ReadDesignStatus(std::string_view(jedec).substr(0, n), true);
    }
    // Y.D gives two terms and Y.OE = A the third: an OE row counts once it holds a condition,
    // whereas a fully open one does not.
    EXPECT_EQ(ReadDesignStatus(jedec, true).productTerms, 3);

    MapListing listing;
    EXPECT_EQ(FitReducedDesign(Design{}, red, listing).error->number, kNoDevice);
}

}  // namespace
}  // namespace orvex::compiler::fit
