// TERVXLT's texts, files and refusals, on maps built here by fuse number.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/support.h"
#include "xlt_kit.h"

namespace orvex::translator {
namespace {

// Checks the translator from the outside: a test builds a fuse map, wraps it as S.JED in a
// MemoryHost, runs RunTranslator and looks at the screen text, the .JEX and the status record. The
// local Translate does this for most cases and returns an Outcome; tests that need special file
// text, a write failure or a second pass set up the host themselves. An empty jex means that no
// file was written, and status stays all zero when the run had no status record. The last test
// runs the real program on disk instead.
struct Outcome {
    std::string screen;
    std::optional<std::string> jex;
    std::array<std::uint8_t, 86> status{};
};

// Runs the translator on a source map with a status record whose sound switch is off.
Outcome Translate(const pld::FuseMap& source, std::size_t qf, std::vector<std::string> args,
                  std::string keys = "NN", bool chained = true) {
    test::MemoryHost host;
    host.files["S.JED"] = test::SourceJedec(source, qf);
    host.screen.keys = std::move(keys);
    args.insert(args.begin(), "S.JED");
    if (chained) {
        // A chained run has a status record and three more arguments. Byte 84 starts at 7, a value
        // no test expects afterwards, so a result of 0 or 1 shows that the translator wrote it.
        host.status.emplace();
        (*host.status)[83] = 1;
        (*host.status)[84] = 7;
        args.insert(args.end(), {"0", "4096", "0"});
    }
    RunTranslator(args, host);
    Outcome outcome{host.screen.text, std::nullopt, {}};
    // Asks with count first, because operator[] would create an entry and make a refusal look like
    // an empty file.
    if (host.files.count("S.JEX")) outcome.jex = host.files["S.JEX"];
    if (host.status) outcome.status = *host.status;
    return outcome;
}

// Sets the first qf fuses and leaves the rest of the map as constructed.
pld::FuseMap Ones(std::size_t qf) {
    pld::FuseMap fuses(kMapFuses);
    fuses.Fill(0, qf, true);
    return fuses;
}

// A PAL20L8 map with the OE rows of the first `enables` outputs and `data` data rows in use.
pld::FuseMap Pal20L8(int enables, int data) {
    // The map has 64 rows of 40 fuses, eight rows to an output, the first of them the OE row.
    // Setting a row's first fuse is enough to put it in use.
    pld::FuseMap fuses(kMapFuses);
    for (int k = 0; k < enables; ++k)
        fuses.Set(static_cast<std::size_t>(8 * k) * 40, true);
    // Data rows are taken in order, seven to an output: 35 of them fill the first five outputs,
    // rows 1 to 39 without the OE rows. There are 56 in all, so a larger count stops there.
    for (int r = 0; r < 64 && data > 0; ++r) {
        if (r % 8 == 0) continue;
        fuses.Set(static_cast<std::size_t>(r) * 40, true);
        --data;
    }
    return fuses;
}

TEST(Translator, RefusalsWriteNothingAndLeaveTheFlagAtZero) {
    struct Refusal {
        const char* why;
        pld::FuseMap map;
        std::size_t qf;
        std::vector<std::string> args;
        const char* text;
    };
    pld::FuseMap nk12Bit2(kMapFuses);
    // Four bits a macrocell from 4048, so bit 2 of macrocell 3 is fuse 4062. The 26MX12L test
    // moves this same fuse successfully; here the target is the plain 26MX12, which refuses it.
    nk12Bit2.Set(4048 + 4 * 3 + 2, true);
    pld::FuseMap v10(kMapFuses);
    // Starts one row after fuse 440, so the nine rows begin at fuses 484, 528 and so on to 836.
    for (int t = 0; t < 9; ++t)
        v10.Set(440 + 44 * (1 + static_cast<std::size_t>(t)), true);  // nine terms of pin 22 in use
    // The 563 takes 42 rows in use, OE rows included. The 463 has two limits, 40 rows in all and
    // 32 data rows, so 33 data rows fail even with no OE row in use.
    const std::vector<Refusal> refusals{
        {"43 rows to 563", Pal20L8(8, 35), 2560, {"20L8", "563"}, "1 Product Terms too many on the PAL20L8"},
        {"41 rows to 463", Pal20L8(8, 33), 2560, {"20L8", "463"}, "1 Product Terms too many on the PAL20L8"},
        {"33 data terms to 463",
         Pal20L8(0, 33),
         2560,
         {"20L8", "463"},
         "1 Product Terms too many on the PAL20L8"},
        {"nine 22V10 terms to 24NK12",
         v10,
         5828,
         {"22V10", "24NK12"},
         "Too many Product Terms on the PAL22V10"},
        {"bit 2 to 26MX12", nk12Bit2, 4088, {"24NK12", "26MX12"}, "ERROR! Invalid Translation!"},
        {"GAL without a mode",
         pld::FuseMap(kMapFuses),
         2706,
         {"20V8", "24NK12"},
         "ERROR! Invalid Translation!"},
        {"GAL16V8 without a mode",
         pld::FuseMap(kMapFuses),
         2194,
         {"16V8", "14MX6"},
         "ERROR! Invalid Translation!"},
        {"PLS153 to 563", Ones(2378), 2378, {"PLS153", "563"}, "ERROR! Invalid Translation!"},
        {"20L10 to 561", Ones(2000), 2000, {"20L10", "561"}, "ERROR! Invalid Translation!"},
        {"target 461", Ones(1842), 1842, {"PLS153", "461"}, "ERROR! Invalid Translation!"},
        {"26MX6 to 26MX6", Ones(3289), 3289, {"26MX6", "26MX6"}, "ERROR! Invalid Translation!"},
        {"unknown source to 26MX6", Ones(2000), 2000, {"16R8", "26MX6"}, "ERROR! Invalid Translation!"},
    };
    for (const Refusal& r : refusals) {
        Outcome out = Translate(r.map, r.qf, r.args);
        EXPECT_FALSE(out.jex) << r.why;
        // The flag was 7 before the run, so 0 here is a value the refusal itself stored.
        EXPECT_EQ(out.status[84], 0) << r.why;
        EXPECT_NE(out.screen.find(r.text), std::string::npos) << r.why << "\n" << out.screen;
        EXPECT_EQ(out.screen.find("Translation Completed"), std::string::npos) << r.why;
    }
    // The limits themselves pass.
    EXPECT_TRUE(Translate(Pal20L8(8, 34), 2560, {"20L8", "563"}).jex);
    // 8 + 32 = 40 rows reaches both limits of the 463 at once.
    EXPECT_TRUE(Translate(Pal20L8(8, 32), 2560, {"20L8", "463"}).jex);
    // Here only the data limit is reached. For the next check, 6 + 36 rows are 2 over the limit of
    // 40, while 36 data rows are 4 over the limit of 32, so the message says 4.
    EXPECT_TRUE(Translate(Pal20L8(0, 32), 2560, {"20L8", "463"}).jex);
    // Over both limits, the larger excess is counted.
    EXPECT_NE(Translate(Pal20L8(6, 36), 2560, {"20L8", "463"}).screen.find("4 Product Terms too many"),
              std::string::npos);

    // The name is given without an extension, and the message shows that .JED was added. The file
    // table must stay empty, so not even an empty .JEX may be left behind.
    test::MemoryHost host;
    const std::vector<std::string> args{"NONE", "16R8", "14MX6"};
    RunTranslator(args, host);
    EXPECT_NE(host.screen.text.find("ERROR! Cannot find file NONE.JED"), std::string::npos);
    EXPECT_TRUE(host.files.empty());
}

TEST(Translator, SuccessSetsTheFlagAndAFailedWriteClearsDiskOk) {
    Outcome done = Translate(Pal20L8(4, 10), 2560, {"20L8", "24NK12"});
    ASSERT_TRUE(done.jex);
    // Both bytes are needed to know that a file exists: 84 says the translation went through, and
    // 83 still at 1 says the disk did not fail.
    EXPECT_EQ(done.status[84], 1);
    EXPECT_EQ(done.status[83], 1);
    EXPECT_NE(done.screen.find("Translation Completed\r\nTranslated file   :  S.JEX"), std::string::npos);

    test::MemoryHost host;
    host.files["S.JED"] = test::SourceJedec(Pal20L8(4, 10), 2560);
    // The translation itself is a good one, so the save is the only step that can fail.
    host.writable = false;
    host.status.emplace();
    (*host.status)[83] = 1;
    const std::vector<std::string> args{"S.JED", "20L8", "24NK12", "0", "4096", "0"};
    RunTranslator(args, host);
    EXPECT_EQ((*host.status)[83], 0);
    EXPECT_EQ((*host.status)[84], 1);  // set before the write
    EXPECT_NE(host.screen.text.find(
                  "***** Disk Error *****\r\nTranslation Aborted\r\nUnable to save Translated file"),
              std::string::npos);
}

// Each output group keeps its inner layout and changes its base: 836 becomes 924, two rows of 44
// further on, and 3608 becomes 5368, forty rows further on. The configuration bits move from 4048
// to 5808, so fuse 4062 becomes 5822.
TEST(Translator, Nk12GroupsMoveOnceIntoThe26MX12L) {
    pld::FuseMap nk12(kMapFuses);
    nk12.Set(4062, true);        // bit 2 of macrocell 3
    nk12.Set(836 + 44, true);    // the first term of pin 21
    nk12.Set(3608 + 100, true);  // in the group of pin 14
    Outcome out = Translate(nk12, 4088, {"24NK12", "26MX12L"}, "NN", false);
    ASSERT_TRUE(out.jex) << out.screen;
    pld::FuseMap mx = test::JexFuses(*out.jex, 5873);
    EXPECT_TRUE(mx.Get(5822));
    EXPECT_TRUE(mx.Get(924 + 44));
    EXPECT_TRUE(mx.Get(5368 + 100));
    // The old place must be empty again. A move done in place in the wrong order could leave a
    // copy here or carry a group along twice.
    EXPECT_FALSE(mx.Get(836 + 44));
    EXPECT_TRUE(mx.Get(5848));  // not zero power after N
}

TEST(Translator, Headers26MX12LAndTheZeroPowerQuestions) {
    pld::FuseMap v10(kMapFuses);
    // The 22V10 has two configuration bits a macrocell from 5808: 5808 and 5809 for macrocell 0,
    // 5810 and 5811 for macrocell 1.
    v10.Set(5809, true);  // macrocell 0 combinatorial
    v10.Set(5810, true);  // macrocell 1, bit 0
    test::MemoryHost host;
    // substr(1) drops the STX that SourceJedec puts first, so the file still has just one, now
    // ahead of the extra fields. G1 is there to be found again in the translated header.
    host.files["S.JED"] = "\x02*QF5828*G1*" + test::SourceJedec(v10, 5828).substr(1);
    // One y answers each question, then come two signature characters and Enter. The keys and the
    // target name are in small letters, and the screen and the file must show capitals.
    host.screen.keys = "yyAB\r";
    const std::vector<std::string> args{"S.JED", "22V10", "26mx12l"};
    RunTranslator(args, host);
    const std::string& jex = host.files["S.JEX"];
    ASSERT_FALSE(jex.empty()) << host.screen.text;
    EXPECT_NE(host.screen.text.find("Do you want Zero Power? (Y/N) >Y"), std::string::npos);
    EXPECT_NE(host.screen.text.find("word characters (maximum of 3) > AB"), std::string::npos);
    EXPECT_EQ(jex.substr(0, 3), "\x02\r\n");
    EXPECT_NE(jex.find("JEDEC TERV file Translated from: PAL22V10     Tue 12-6-1994   9:05:07\r\n"),
              std::string::npos);
    EXPECT_NE(jex.find("\r\n" + std::string(34, ' ') +
                       "S.JED\r\nTarget TERV device = 26MX12L\r\n"
                       "*QP24 *QF5873 *F0 *G1 *\r\nN Asynchronous Clear*\r\nL0000 "),
              std::string::npos)
        << jex;
    // Two configuration bits a macrocell become four; zero power on; "AB " in the signature.
    EXPECT_NE(jex.find("L5808 0100 1000 0000"), std::string::npos);
    // Yes to zero power writes a 0, the reverse of the 1 that the 26MX12L group test finds after
    // N.
    EXPECT_NE(jex.find("N Zero Power Bit*\r\nL5848 0*"), std::string::npos);
    // Characters are written high bit first, and the missing third one is filled with a space,
    // 00100000. The three bytes from 5849 end the file at 5873 fuses.
    EXPECT_NE(jex.find("N Signature Word*\r\nL5849 01000001 01000010 00100000*"), std::string::npos);
    // The literal is split because a hex escape takes in all hex digits that follow it; "\x030000"
    // would be read as one character out of range.
    EXPECT_NE(jex.find("\x03"
                       "0000\r\n"),
              std::string::npos);
}

// The third fuses lie after the others, one a macrocell from 5828, which gives the 5838 in all. In
// the target they become bit 2 of each group of four from 5808: fuse 5810 for macrocell 0 and 5814
// for macrocell 1.
TEST(Translator, Pal22VP10KeepsItsThirdFuseOnlyOnRegisters) {
    pld::FuseMap vp(kMapFuses);
    vp.Set(5809, true);  // macrocell 0 combinatorial: its third fuse goes
    vp.Set(5828, true);
    vp.Set(5829, true);  // macrocell 1 registered: its third fuse stays
    Outcome out = Translate(vp, 5838, {"22VP10", "26MX12L"}, "NN", false);
    ASSERT_TRUE(out.jex) << out.screen;
    pld::FuseMap mx = test::JexFuses(*out.jex, 5873);
    EXPECT_TRUE(mx.Get(5809));
    EXPECT_FALSE(mx.Get(5810));
    EXPECT_TRUE(mx.Get(5814));
    EXPECT_FALSE(mx.Get(5811));
}

TEST(Translator, Pal16FileInItsOwnForm) {
    pld::FuseMap r8(kMapFuses);
    r8.Fill(0, 2048, true);
    // Row 9 of 32 fuses. The target's rows are 36 fuses wide, so this term is looked for at 9 * 36
    // = 324.
    r8.Fill(32 * 9, 32, false);  // a term not in use
    test::MemoryHost host;
    host.files["R8CNTR.JED"] = test::SourceJedec(r8, 2048, "V0001 C0000000000111111111*\r\n");
    const std::vector<std::string> args{"R8CNTR", "16r8", "14mx6"};
    RunTranslator(args, host);
    const std::string& jex = host.files["R8CNTR.JEX"];
    ASSERT_FALSE(jex.empty()) << host.screen.text;
    // The text must match without a gap from the target line to the completion line, so a zero
    // power or signature question in between would fail the test.
    EXPECT_NE(host.screen.text.find("Source PLD        :  PAL16R8\r\nTarget TERV device:  TERV14MX6\r\n\r\n"
                                    "Translation Completed\r\nTranslated file   :  R8CNTR.JEX"),
              std::string::npos)
        << host.screen.text;
    // STX and the line end make 3 characters and the heading text 34, together 37.
    EXPECT_EQ(jex.substr(0, 37), "\x02\r\n JEDEC TERV file Translated from: ");
    EXPECT_NE(jex.find("\r\n*QP20\r\n*QF2696\r\n*F0\r\n *\r\nN Output Pin 19  *\r\nL0000 1111 1111 "),
              std::string::npos);
    // A term not in use starts 0000; output enables of registers read 1110; preset and clear are 0.
    EXPECT_NE(jex.find("L0324 0000 "), std::string::npos);
    // The 64 terms end at 64 * 36 = 2304. Eight output enable rows follow, then preset and clear
    // from 2592, then 32 macrocell bits from 2664, which end at the QF of 2696.
    EXPECT_NE(jex.find("N Output Enable 19,18,...12  *\r\nL2304 1110 1111 "), std::string::npos);
    EXPECT_NE(jex.find("L2592 0000 0000 "), std::string::npos);
    EXPECT_NE(jex.find("L2664 1100 1100 1100 1100 1100 1100 1100 1100  *"), std::string::npos);
    // The source vector had no space before its star; the file's own form adds one, and the
    // checksum field starts the next line.
    EXPECT_NE(jex.find("V0001 C0000000000111111111 *\r\nC"), std::string::npos);
}

TEST(Translator, SameDeviceRewriteKeepsTheMapAndASecondPassChangesNothing) {
    pld::FuseMap mx(kMapFuses);
    // A fixed seed gives the same map on each run, so a failure can be repeated. About two fuses
    // in three are 1, which yields a good mix of live rows and rows with a 0 0 pair.
    std::mt19937 random(7);
    for (std::size_t f = 0; f < 5828; ++f)
        mx.Set(f, random() % 3 != 0);
    test::MemoryHost host;
    host.files["S.JED"] = test::SourceJedec(mx, 5828);
    const std::vector<std::string> args{"S.JED", "26MX12", "26MX12"};
    RunTranslator(args, host);
    const pld::FuseMap once = test::JexFuses(host.files["S.JEX"], 5828);
    // The translator's output becomes its next input, so this also proves that it can read its own
    // format.
    host.files["S.JED"] = host.files["S.JEX"];
    RunTranslator(args, host);
    EXPECT_EQ(test::JexFuses(host.files["S.JEX"], 5828), once);
    // Only rows that can never be true are rewritten.
    for (std::size_t row = 0; row < 5808; row += 44) {
        // A pair of fuses is the true and the inverted side of one input, and with both at 0 the
        // row can never be true. Only the first four pairs decide here: a row whose 0 0 pair comes
        // later counts as live and must come through unchanged.
        bool live = true;
        for (std::size_t p = 0; p < 4; ++p)
            live = live && (mx.Get(row + 2 * p) || mx.Get(row + 2 * p + 1));
        if (!live) continue;
        for (std::size_t f = row; f < row + 44; ++f)
            ASSERT_EQ(once.Get(f), mx.Get(f)) << f;
    }
}

// Each target named on the command line gives its DeviceName, vector width and fuse count to the file.
TEST(Translator, EachTargetHeadsItsFileWithItsNameWidthAndFuses) {
    struct Case {
        const char* part;
        std::size_t partQf;
        const char* target;
        const char* name;
        const char* qp;
        const char* qf;
    };
    // The names mix small and capital letters, and the expected header is in capitals throughout.
    // The sources are blank maps, so no term limit can get in the way.
    for (const Case& c : {Case{"26MX12", 5828, "26mx12b", "26MX12B", "*QP24", "*QF5828"},
                          Case{"26MX12L", 5873, "26MX12B+", "26MX12B+", "*QP24", "*QF5873"},
                          Case{"26MX12B+", 5873, "26MX12L", "26MX12L", "*QP24", "*QF5873"},
                          Case{"24NK12", 4088, "24NK12B", "24NK12B", "*QP24", "*QF4088"},
                          Case{"20C1", 640, "463", "463", "*QP24", "*QF2178"}}) {
        const Outcome out = Translate(pld::FuseMap(kMapFuses), c.partQf, {c.part, c.target}, "NN", false);
        ASSERT_TRUE(out.jex) << c.target << "\n" << out.screen;
        // The line end belongs to the match: without it "26MX12B" would also be found in a header
        // for "26MX12B+".
        EXPECT_NE(out.jex->find(std::string("Target TERV device = ") + c.name + "\r\n"), std::string::npos)
            << c.target << "\n"
            << *out.jex;
        EXPECT_NE(out.jex->find(c.qp), std::string::npos) << c.target;
        EXPECT_NE(out.jex->find(c.qf), std::string::npos) << c.target;
    }
    // The source is one that translates in the first table row, so the target name is the reason
    // for the refusal.
    EXPECT_FALSE(Translate(pld::FuseMap(kMapFuses), 5828, {"26MX12", "26W12BL"}, "NN", false).jex)
        << "a device the translator does not make";
}

TEST(Translator, UsageAndCrossReference) {
    test::MemoryHost usage;
    // A single argument that is not a query brings up the usage text; "/?" below brings up the
    // cross reference instead.
    const std::vector<std::string> none{"x"};
    RunTranslator(none, usage);
    EXPECT_NE(usage.screen.text.find("   format      =  TERVXLT  filename  source_PLD  target_TERV\r\n"),
              std::string::npos);
    EXPECT_NE(usage.screen.text.find("               \"1\" for not zero power\r\n"), std::string::npos);
    EXPECT_EQ(usage.screen.text.find("Cross Reference\r\n"), std::string::npos);

    test::MemoryHost cross;
    const std::vector<std::string> query{"/?"};
    RunTranslator(query, cross);
    EXPECT_EQ(cross.screen.text.substr(0, 42), "\r\n   KRB TERV(tm) Device Cross Reference\r\n");
    EXPECT_NE(cross.screen.text.find("   Note: PAL22V10 is JEDEC-file compatible with TERV26MX12."),
              std::string::npos);
}

TEST(Translator, F1FillsTheUnlistedFusesAndOtherVectorLettersAreX) {
    test::MemoryHost host;
    // A 16L8 whose file lists only the first row; F1 makes every other fuse 1.
    host.files["S.JED"] = "\x02*QF2048*F1*L0000 " + std::string(32, '0') + "*V0001 10QB0000000000000000*\x03";
    const std::vector<std::string> args{"S.JED", "16L8", "14MX6"};
    RunTranslator(args, host);
    const std::string& jex = host.files["S.JEX"];
    ASSERT_FALSE(jex.empty()) << host.screen.text;
    EXPECT_NE(jex.find("V0001 10XB0000000000000000 *"), std::string::npos) << jex;
    // Source row 1 starts at target fuse 1 * 36. It is not in the file, so its ones can only come
    // from F1.
    EXPECT_NE(jex.find("L0036 1111 1111 "), std::string::npos);
}

TEST(Translator, RunsOnRealFilesWithALongPath) {
    orvex::test::ScratchDir dir;
    // The directories contain dots and spaces, so the extension must be looked for in the last
    // part of the path only, and the path must stay one argument.
    auto deep = dir / "a dir.with.dots" / "v1.2 x";
    std::filesystem::create_directories(deep);
    pld::FuseMap r8(kMapFuses);
    r8.Fill(0, 2048, true);
    orvex::test::WriteFile(deep / "count.jed", test::SourceJedec(r8, 2048));
    // The state directory is pointed into the scratch directory, which keeps the run away from the
    // user's own state.
    auto result = orvex::test::RunProgram(orvex::test::BinDir() / "tervxlt",
                                          {(deep / "count.jed").string(), "16R8", "14MX6"},
                                          {"XDG_STATE_HOME=" + (dir / "state").string()}, {}, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("Translation Completed"), std::string::npos) << result.out << result.err;
    // The source extension is in small letters here, and the result must follow it: count.jex, not
    // count.JEX, where the file system tells them apart.
    EXPECT_TRUE(std::filesystem::exists(deep / "count.jex"));
}

}  // namespace
}  // namespace orvex::translator
