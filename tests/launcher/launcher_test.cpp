// The launcher with stand-in operation programs: the block it starts with, byte for byte; what it keeps
// and changes between programs; and how a failing program ends the chain.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/support.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using Image = std::array<std::uint8_t, 1529>;

// A copy of the launcher with the stand-in installed as the operation programs beside it.
struct Installation {
    test::ScratchDir dir;
    // Members are initialised in the order they are declared, so `dir` must stay above `bin` and
    // `work`, which are built from it.
    fs::path bin = dir / "bin";
    fs::path work = dir / "work";
    Installation() {
        fs::create_directories(bin);
        fs::create_directories(work);
        // The launcher is copied too, since it looks for the operation programs beside itself.
        fs::copy_file(test::BinDir() / "orvex", bin / "orvex");
        for (const char* name : {"qvcom", "qvsim", "qvdoc", "qvpgm"})
            fs::copy_file(test::BinDir() / "launcher_test_child", bin / name);
        // The design names no device, so a chain that starts from it works with the default,
        // VX5312.
        test::WriteFile(work / "design.dsn", "TITLE 'test'\r\n");
    }
    test::RunResult Run(const std::vector<std::string>& environment = {}) {
        std::vector<std::string> settings{"ORVEX_DISPLAY=none", "ORVEX_SESSION", "ORVEX_DRIVES",
                                          "XDG_STATE_HOME=" + (dir / "state").string()};
        settings.insert(settings.end(), environment.begin(), environment.end());
        // When the caller passes a script, the bare ORVEX_SCRIPT is not added after it, so the
        // list has one entry for that variable.
        bool scripted = false;
        for (const auto& setting : environment)
            scripted |= setting.starts_with("ORVEX_SCRIPT=");
        if (!scripted) settings.push_back("ORVEX_SCRIPT");
        return test::RunProgram(bin / "orvex", {(work / "design.dsn").string()}, settings, dir.Path());
    }
    // The blocks that the stand-in received as `name`, in the order of its runs.
    std::vector<Image> Received(std::string_view name) const {
        fs::path file = work / (std::string(name) + ".in");
        // No file means that the program never ran, which tests read as an empty list and not as
        // an error.
        if (!fs::exists(file)) return {};
        std::string bytes = test::ReadFile(file);
        std::vector<Image> images(bytes.size() / 1529);
        for (std::size_t i = 0; i < images.size(); ++i)
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * 1529), 1529, images[i].begin());
        return images;
    }
    // Runs the chain, which must end well, and gives the blocks that `name` received, which must be
    // `count`.
    void RunChain(std::string_view name, std::size_t count, std::vector<Image>& received,
                  const std::vector<std::string>& environment = {}) {
        const auto result = Run(environment);
        // An ASSERT leaves only the function it stands in and needs that function to return void.
        // That is why the blocks come back through `received` and why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE; without it they would go on to index an empty list.
        ASSERT_EQ(result.exitCode, 0) << result.err;
        received = Received(name);
        ASSERT_EQ(received.size(), count);
    }
    // Must be called before Run. The name "qvcom" serves every run of that program, while
    // "qvcom.1" serves its first run and takes precedence over the plain one.
    void Do(std::string_view name, std::string_view steps) const {
        test::WriteFile(work / (std::string(name) + ".do"), steps);
    }
};

void PutText(Image& image, std::size_t offset, std::string_view text) {
    // A length byte and then the characters, with no terminator: DESIGN.DSN at 258 puts 10 there
    // and its text at 259 to 268. The length has to fit in one byte.
    image[offset] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), image.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

std::string TextAt(const Image& image, std::size_t offset) {
    return std::string(image.begin() + static_cast<std::ptrdiff_t>(offset + 1),
                       image.begin() + static_cast<std::ptrdiff_t>(offset + 1 + image[offset]));
}

TEST(Launcher, StartsCompileWithTheDocumentedBlock) {
    Installation installation;
    installation.Do("qvcom", "byte 256 0\n");
    std::vector<Image> received;
    // The blanks in the setting are dropped, the inner one as well, so the block holds C:\ORVEX.
    ASSERT_NO_FATAL_FAILURE(installation.RunChain("qvcom", 1, received, {"KRBORVEX= C:\\OR VEX "}));
    const Image& got = received[0];

    // The start block, written out by offset.
    Image expected{};
    // The image starts as zeros, so each offset not set below is also checked, as a zero.
    expected[13] = 1;
    PutText(expected, 14, "OFF");
    expected[19] = 1;
    // Low byte first: 320 is 0x0140, so 64 goes to 24 and 1 to 25.
    expected[24] = 320 & 0xFF;
    expected[25] = 320 >> 8;
    expected[26] = 175;
    expected[256] = 2;
    PutText(expected, 258, "DESIGN.DSN");
    // Fills 912 to 931 with 2 to 11 and then 14 to 23; 12 and 13 are skipped.
    for (int i = 1; i <= 20; ++i)
        expected[911 + i] = static_cast<std::uint8_t>(i <= 10 ? i + 1 : i + 3);
    PutText(expected, 936, "VX5312");
    PutText(expected, 1130, "-a3");
    expected[1134] = 15;
    PutText(expected, 1136, "*.DS*");
    PutText(expected, 1234, "C:\\ORVEX");
    expected[1398] = 9;
    expected[1400] = 1;
    PutText(expected, 1402, "Epson");
    PutText(expected, 1420, "LPT1");
    for (int i = 1; i <= 4; ++i)
        PutText(expected, 1420 + 10 * i, "-");
    expected[1470] = 1;
    PutText(expected, 1472, "COM1");
    PutText(expected, 1482, "4800");
    PutText(expected, 1492, "8");
    PutText(expected, 1502, "1");
    PutText(expected, 1512, "NONE");
    expected[1522] = 1;
    expected[1524] = 9;
    expected[1528] = 2;

    // The working and start directories are the design's, whatever DOS name that has.
    std::string working = TextAt(got, 1150);
    EXPECT_FALSE(working.empty());
    EXPECT_EQ(TextAt(got, 1316), working);
    PutText(expected, 1150, working);
    PutText(expected, 1316, working);
    // The int conversion makes a failure print numbers; a uint8_t would be printed as a character.
    // EXPECT lets one run list all offsets that differ.
    for (std::size_t offset = 0; offset < expected.size(); ++offset)
        EXPECT_EQ(int{got[offset]}, int{expected[offset]}) << "at +" << offset;
}

TEST(Launcher, KeepsReservedBytesAndTakesTheProgrammersVariant) {
    Installation installation;
    // QVCOM compiles a TERV26MX12 design and goes on to Program; QVPGM reports the B variant by number
    // and goes on to Document; QVDOC quits.
    installation.Do("qvcom", "text 936 TERV26MX12\nbyte 28 171\nbyte 140 7\nbyte 255 205\nbyte 256 5\n");
    // The 6 beside the plain name TERV26MX12 is the pair that turns it into TERV26MX12B before the
    // next program starts.
    installation.Do("qvpgm", "byte 19 6\nbyte 256 4\n");
    installation.Do("qvdoc", "byte 256 0\n");
    std::vector<Image> program;
    ASSERT_NO_FATAL_FAILURE(installation.RunChain("qvpgm", 1, program));
    EXPECT_EQ(TextAt(program[0], 936), "TERV26MX12");
    EXPECT_EQ(program[0][19], 0);  // the plain TERV26MX12 has no DeviceNumber of its own
    EXPECT_EQ(program[0][28], 171);
    EXPECT_EQ(program[0][140], 7);
    EXPECT_EQ(program[0][255], 205);

    auto document = installation.Received("qvdoc");
    ASSERT_EQ(document.size(), 1u);
    EXPECT_EQ(TextAt(document[0], 936), "TERV26MX12B");
    EXPECT_EQ(document[0][19], 6);
    EXPECT_EQ(document[0][256], 4);
    EXPECT_EQ(document[0][28], 171);
}

TEST(Launcher, AKilledProgramStopsTheChainWithAMessage) {
    Installation installation;
    installation.Do("qvcom", "byte 256 3\n");
    installation.Do("qvsim", "kill\n");
    auto result = installation.Run();
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("QVSIM was ended by signal 9"), std::string::npos) << result.err;
    EXPECT_EQ(installation.Received("qvcom").size(), 1u);
    EXPECT_TRUE(installation.Received("qvdoc").empty());
}

TEST(Launcher, AFailingOrMissingProgramGivesItsCodeAndNeverZero) {
    Installation installation;
    installation.Do("qvcom", "byte 256 5\n");
    // QVCOM still runs and ends with 0, so the code that is not zero can only come from the failed
    // start of QVPGM.
    fs::remove(installation.bin / "qvpgm");
    auto missing = installation.Run();
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.err.find("QVPGM could not be started"), std::string::npos) << missing.err;
}

TEST(Launcher, DesignIsNotDeliveredAndGoesOnToCompile) {
    Installation installation;
    // The two runs need different steps: a plain qvcom.do asking for Design would send the chain
    // round without end.
    installation.Do("qvcom.1", "byte 256 1\n");
    installation.Do("qvcom.2", "byte 256 0\n");
    // The message waits for a key, so the script must press Enter once it has appeared.
    test::WriteFile(installation.dir / "script", "expect \"Design operation is not part\"\nkey Enter\n");
    auto result = installation.Run({"ORVEX_SCRIPT=" + (installation.dir / "script").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    auto received = installation.Received("qvcom");
    ASSERT_EQ(received.size(), 2u);
    // QVCOM handed back 1, but the block for its second run says Compile again.
    EXPECT_EQ(received[1][256], 2);
}

TEST(Launcher, CompileGetsBackTheLastDesignThatExisted) {
    Installation installation;
    // QVPGM's Load names DEVICE.DSN, which is no file; the next Compile works on the design again.
    installation.Do("qvcom.1", "byte 256 5\n");
    installation.Do("qvpgm", "text 258 DEVICE.DSN\nbyte 256 2\n");
    installation.Do("qvcom.2", "byte 256 0\n");
    std::vector<Image> received;
    ASSERT_NO_FATAL_FAILURE(installation.RunChain("qvcom", 2, received));
    EXPECT_EQ(TextAt(received[1], 258), "DESIGN.DSN");
}

TEST(Launcher, TakesTheDeviceAndNamesFromTheDesignsHeader) {
    Installation installation;
    // The constructor has already written a design.dsn, and copy_file would fail on it without the
    // overwrite option.
    fs::copy_file(test::SourceDir() / "examples" / "counter.dsn", installation.work / "design.dsn",
                  fs::copy_options::overwrite_existing);
    installation.Do("qvcom", "byte 256 0\n");
    std::vector<Image> received;
    ASSERT_NO_FATAL_FAILURE(installation.RunChain("qvcom", 1, received));
    EXPECT_EQ(TextAt(received[0], 936), "TERV26MX12L");
    EXPECT_EQ(received[0][19], 18);
    EXPECT_EQ(TextAt(received[0], 272), "CLK");  // pin 1
}

TEST(Launcher, AModelledCardIsHandedOverCalibrated) {
    for (const char* setting : {"ORVEX_SOCKET=TERV26MX12L", "ORVEX_HVN1=model"}) {
        SCOPED_TRACE(setting);
        // The .in files are appended to, so each setting gets its own installation; in a shared
        // one the second pass would find two blocks, not one.
        Installation installation;
        installation.Do("qvcom", "byte 256 0\n");
        std::vector<Image> got;
        ASSERT_NO_FATAL_FAILURE(installation.RunChain("qvcom", 1, got, {setting}));
        // A 16-bit value, low byte first: 5000 is 0x1388, so 0x88 at 1524 and 0x13 at 1525.
        // Without a modelled card the start block has 9 there.
        EXPECT_EQ(got[0][1524] | (got[0][1525] << 8), 5000) << setting;
        EXPECT_EQ(got[0][1526], 0);
        EXPECT_EQ(got[0][1527], 0);
    }
}

TEST(Launcher, AMissingDesignNamesTheTemplates) {
    Installation installation;
    // Run() passes design.dsn in every call, so a design that does not exist needs a call of its
    // own.
    auto result =
        test::RunProgram(installation.bin / "orvex", {(installation.work / "nothing.dsn").string()},
                         {"ORVEX_DISPLAY=none", "XDG_STATE_HOME=" + (installation.dir / "state").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("ANEW5312.DSN"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace orvex
