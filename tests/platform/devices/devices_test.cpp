// Device names and the printer ports.
#include "platform/devices/devices.h"

#include <gtest/gtest.h>

#include "platform/devices/printer.h"
#include "support/support.h"

namespace orvex::platform {
namespace {

// Case, a trailing colon, a directory and an extension don't matter. The name must match whole,
// though: COUNTER begins like COM and CON but is no device, and LPT4 is beyond the last printer.
TEST(Devices, NamesInAnyForm) {
    struct Case {
        const char* name;
        std::optional<DosDevice> device;
    };
    for (const Case& c : {Case{"LPT1", DosDevice::kLpt1}, Case{"lpt3:", DosDevice::kLpt3},
                          Case{"C:\\DIR\\PRN.TXT", DosDevice::kPrn}, Case{"com2", DosDevice::kCom2},
                          Case{"CON", DosDevice::kCon}, Case{"nul.dsn", DosDevice::kNul},
                          Case{"LPT4", std::nullopt}, Case{"COUNTER.DSN", std::nullopt}}) {
        EXPECT_EQ(DeviceOf(c.name), c.device) << c.name;
    }
    // Printer numbers count from 0, and PRN shares number 0 with the first printer.
    EXPECT_EQ(PrinterNumberOf(DosDevice::kPrn), 0);
    EXPECT_EQ(PrinterNumberOf(DosDevice::kLpt3), 2);
    EXPECT_EQ(PrinterNumberOf(DosDevice::kCom1), std::nullopt);
}

TEST(Devices, PrinterWritesAddUpAndReportTheirStatus) {
    test::ScratchDir scratch;
    // With no target set, number 1 falls back to a file named after LPT2.
    EXPECT_EQ(PrinterTarget(1, std::nullopt), "lpt2.prn");
    std::filesystem::path file = scratch / "printer out";
    EXPECT_EQ(PrinterTarget(0, file.string()), file);
    {
        // The block destroys this port before the next one opens the same file, so the test shows
        // that a new port appends and doesn't truncate.
        PrinterPort port(file);
        EXPECT_EQ(port.Status(), printer_status::kSelected | printer_status::kNotBusy);
        ASSERT_TRUE(port.Write("page 1\r\n"));
    }
    PrinterPort again(file);
    ASSERT_TRUE(again.Write("page 2\r\n"));
    // The port is still in scope, so it has to be closed before its file is read back.
    again.Close();
    EXPECT_EQ(test::ReadFile(file), "page 1\r\npage 2\r\n");

    PrinterPort missing(scratch / "no such directory" / "lpt");
    EXPECT_EQ(missing.Status(), printer_status::kIoError);  // off line
    EXPECT_FALSE(missing.Write("x"));
}

}  // namespace
}  // namespace orvex::platform
