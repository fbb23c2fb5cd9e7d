// The service menu.
#include "takto/engine/service.h"

#include <array>
#include <charconv>
#include <optional>

#include "takto/engine/continuity.h"
#include "takto/engine/driver.h"
#include "takto/engine/vectors.h"

namespace orvex::takto {
namespace {

// The numbers are plain text here; they must be kept in step with the cases in Item by hand. Item
// 1 has no case there, as RunServiceMenu handles it.
constexpr std::array<std::string_view, 14> kMenu{
    "      1 = quit ",
    "      2 = initialize hvn2 ",
    "      3 = program all dac pins->CONt ",
    "      4 = security 26mx12 ",
    "      5 = TEST ",
    "      6 = load 14mx6 into memory ",
    "      7 = continuously read one 14mx6 address ",
    "      8 = verify 14MX6 ",
    "      9 = read_serial ",
    "     10 = program 5416 ",
    "     11 = continuously write one 5312 address ",
    "     12 = display calling program command line ",
    "     13 = calling program checkout",
    "     14 = flash lights",
};

// Accepts a decimal number with blanks around it and a trailing carriage return: " 12\r" gives 12.
// "12a", "+5", an empty line and a value too large for int give nullopt, while "-3" is taken as a
// number.
std::optional<int> Number(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text; without that test "12a" would pass as 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A prompt and the number typed after it; nullopt at the end of input or for no number.
std::optional<int> Ask(Console& console, std::string_view prompt) {
    console.Print(prompt);
    auto line = console.ReadLine();
    console.Print("\r\n");
    // End of input and a line that is no number look the same to the caller, which drops the item
    // in both cases.
    if (!line) return std::nullopt;
    return Number(*line);
}

// The images the items keep between them, as the drivers' memory would.
struct Bench {
    // The programmer is borrowed, not owned, and must outlive the menu.
    Link& link;
    Voltages volts{5000, 5000, 12000, 15000};
    // Sizes are given in bits and rounded up to bytes: 2704 bits make 338 bytes.
    Image mx6 = Image((2704 + 7) / 8);
    Image vx5416 = Image((8488 + 7) / 8);
    Image vx5312 = Image((14088 + 7) / 8);
};

// Each byte takes four columns, so 18 of them fill 72 columns of a line.
void ShowImage(Console& console, const Image& image) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    console.Clear();
    for (std::size_t k = 0; k < image.Bytes(); ++k) {
        const std::uint8_t b = image.Byte(k);
        console.Print(std::string{' ', kHex[b >> 4], kHex[b & 15], ' '});
        // Breaks the line after bytes 17, 35, 53 and so on; a last, shorter row is ended by the
        // prompt.
        if (k % 18 == 17) console.Print("\r\n");
    }
    console.Print("\r\nhit any key to continue----");
    (void)console.WaitKey();
    console.Print("\r\n");
}

void ShowArguments(Console& console, std::span<const std::string> arguments) {
    console.Print("The number of command line arguments==" + std::to_string(arguments.size()) + "\r\n");
    // Each argument is indented by 38 blanks on a line of its own. The key wait that follows keeps
    // the list on the screen, since the menu scrolls 15 lines before it prints again.
    for (const std::string& argument : arguments)
        console.Print(std::string(38, ' ') + argument + "\r\n");
    (void)console.WaitKey();
}

// Runs one menu item to its end and returns to the menu. The drivers are temporaries that live for
// a single statement; what has to last between items is held in the bench.
void Item(Bench& bench, int item, const Firmware& firmware, std::span<const std::string> arguments,
          const std::function<void()>& checkout) {
    Link& link = bench.link;
    Console& console = link.console();
    switch (item) {
        case 2:
            if (firmware.text)
                link.Download(*firmware.text, true);
            else
                console.Print("can't find hvn2xx.hex\r\n");
            link.Flash();
            break;
        case 3:
            // Runs the continuity test for the TERV14MX6. A failure rings three times; a pass
            // prints nothing here.
            if (!ContinuityPasses(link, "TERV14MX6")) console.Print("\a\a\a");
            break;
        case 4:
            MakeDriver(DriverFamily::Mx12, link, bench.volts)->Secure();
            break;
        case 5:
            RunSelfTest(link);
            break;
        case 6:
            bench.mx6 = MakeDriver(DriverFamily::Mx6, link, bench.volts)->Load();
            ShowImage(console, bench.vx5416);
            break;
        case 7: {
            const auto group = Ask(console, "Enter 14MX6 term group address...");
            const auto line = Ask(console, "Enter 14MX6 input line address...");
            // ReadMx6Address indexes its tables without checking, so the limits are enforced here.
            // A wrong or missing answer returns to the menu without a message, and both questions
            // are asked before either is judged. The macrocell line lies outside the range
            // offered.
            if (group && line && *group >= 0 && *group <= 9 && *line >= 0 && *line <= 35)
                ReadMx6Address(link, bench.volts, *group, *line);
            break;
        }
        case 8: {
            // Compares the device with the image that item 6 last read, or with the image as first
            // built if item 6 has not run.
            const int result = MakeDriver(DriverFamily::Mx6, link, bench.volts)->Verify(bench.mx6);
            // Shows the driver's raw number, 0 for equal, not the result bytes that VerifyResult
            // would make of it.
            console.Print("Verify number=" + std::to_string(result) + "\r\n");
            break;
        }
        case 9:
            (void)link.SerialText();
            break;
        case 10:
            MakeDriver(DriverFamily::Vx5416, link, bench.volts)->Program(bench.vx5416);
            break;
        case 11: {
            const auto group = Ask(console, "Enter 5312 term group address...");
            const auto column = Ask(console, "Enter 5312 input line address...");
            // Group 0 to 10 and column 0 to 255 are checked before anything is sent; other answers
            // end the item quietly.
            if (group && column && *group >= 0 && *group <= 10 && *column >= 0 && *column <= 255)
                WriteVx5312Address(link, bench.volts, *group, *column, bench.vx5312);
            break;
        }
        case 12:
            ShowArguments(console, arguments);
            break;
        case 13:
            checkout();
            break;
        case 14:
            link.Flash();
            break;
        default:
            // Also reached by a line that holds no number, which arrives here as item 0.
            console.Print("\r\n");
            break;
    }
}

}  // namespace

// Repeats until the input ends or a number of 1 or less is entered, so 0 and negative numbers quit
// as well.
void RunServiceMenu(Link& link, const Firmware& firmware, std::span<const std::string> arguments,
                    const std::function<void()>& checkout) {
    // Built outside the loop so that an image loaded by one item is still there for a later one.
    Bench bench{link};
    Console& console = link.console();
    for (;;) {
        console.Print(std::string(15, '\n'));
        for (std::string_view line : kMenu) {
            console.Print(line);
            console.Print("\r\n");
        }
        const auto line = console.ReadLine();
        if (!line) return;
        const auto number = Number(*line);
        if (number && *number <= 1) return;
        // A typed 0 has already returned above, so the 0 passed here stands for text that was no
        // number and just redraws the menu.
        Item(bench, number.value_or(0), firmware, arguments, checkout);
    }
}

}  // namespace orvex::takto
