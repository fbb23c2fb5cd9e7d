// One print run: the byte sink chosen by the printer settings (the print file, a parallel port, or
// the serial printer, whose port opens for each page, listing or job), and each page or listing in the
// form of the printer type: dot-matrix bands, LaserJet rows, or a PostScript job expanded from its
// template. A failed write asks whether to retry; giving up ends the run, and so does a missing
// template or parallel port. A serial port that does not open skips the page.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/serial/com_settings.h"
#include "documenter/print/channel.h"
#include "documenter/print/com_printer.h"
#include "documenter/print/page_dump.h"
#include "documenter/print/postscript.h"
#include "platform/files/file_system.h"

namespace orvex::documenter {

struct PrintConfig {
    int printerType = 0;  // 0 prints nothing
    bool toFile = false;
    std::string printFileName;
    std::string systemDir;
    std::string port = "LPT1";
    std::optional<std::string> lptSettings[3];
    int driver = 9, mode = 0;     // the graphics mode, for the PostScript geometry
    bool singleRows = false;      // 640 x 480: LaserJet rows are not doubled
    common::ComSettingsText com;  // the serial printer's port settings
    bool comHandshake = false;    // a PostScript job on COM waits for the printer's ^D echo
};

struct RunHooks {
    std::function<bool(std::string_view question)> askRetry;
    std::function<void(const std::string& message)> show;
    // The serial printer, for HPLaser Ser and PostScript when not printing to a file; none: its port
    // never opens.
    const SerialPrinter* serial = nullptr;
};

class PrintRun {
  public:
    PrintRun(platform::FileSystem& files, PrintConfig config, RunHooks hooks);
    ~PrintRun();

    // False (after its message) when the channel cannot be had.
    [[nodiscard]] bool Open();
    // A screen page; false when the run must stop.
    [[nodiscard]] bool Page(const PageImage& image, const PageSetup& page, bool cellHasName,
                            const DumpRegion& globalRegion);
    // A text file of the working directory; a missing file is reported and the run goes on.
    [[nodiscard]] bool Listing(const std::string& name, const std::string& deviceName);
    // The printer reset that ends a LaserJet batch.
    [[nodiscard]] bool EndOfBatch();

  private:
    // `job`: a PostScript job, which on the serial printer first waits for the printer to be ready.
    [[nodiscard]] bool Send(std::string_view bytes, bool job = false);
    [[nodiscard]] bool PostScript(PsJob job);
    PrinterType Type() const;

    platform::FileSystem& files_;
    PrintConfig config_;
    RunHooks hooks_;
    std::unique_ptr<platform::PrinterPort> port_;
    std::unique_ptr<PrintChannel> channel_;
    bool serial_ = false;
    bool firstPage_ = true;
};

}  // namespace orvex::documenter
