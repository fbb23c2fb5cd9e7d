// One print run; see print_run.h.
#include "documenter/screens/print_run.h"

#include "common/files/system_dir.h"

namespace orvex::documenter {

PrintRun::PrintRun(platform::FileSystem& files, PrintConfig config, RunHooks hooks)
    : files_(files), config_(std::move(config)), hooks_(std::move(hooks)) {}

PrintRun::~PrintRun() {
    // port_ is set only for a parallel printer, so a run to a file or to the serial printer has
    // nothing to close here.
    if (port_) port_->Close();
}

// Type 4 with toFile set becomes kLaserLpt here, so Page and EndOfBatch need no file case of their
// own. The cast relies on Open having refused numbers outside 1..5.
PrinterType PrintRun::Type() const {
    // A serial LaserJet printing to a file writes what the parallel one writes.
    if (config_.toFile && config_.printerType == 4) return PrinterType::kLaserLpt;
    return static_cast<PrinterType>(config_.printerType);
}

bool PrintRun::Open() {
    // Type 0 prints nothing, so it opens no channel and shows no message; numbers above 5 would
    // have no PrinterType to cast to.
    if (config_.printerType < 1 || config_.printerType > 5) return false;
    if (config_.toFile) {
        channel_ = std::make_unique<FileChannel>(files_, config_.printFileName);
        return true;
    }
    // The file case has returned by now, so these two types really go to the serial printer.
    // channel_ stays null, and serial_ makes Send use the hook, which opens the port for each
    // piece of output.
    if (Type() == PrinterType::kLaserSerial || Type() == PrinterType::kPostScript) {
        serial_ = true;
        return true;
    }
    const std::string& port = config_.port;
    // The test keeps number within the three entries of lptSettings: "LPT2" gives '2' - '1' = 1,
    // the second entry.
    if (port.size() == 4 && port.starts_with("LPT") && port[3] >= '1' && port[3] <= '3') {
        const int number = port[3] - '1';
        port_ = std::make_unique<platform::PrinterPort>(
            platform::PrinterTarget(number, config_.lptSettings[static_cast<std::size_t>(number)]));
        channel_ = std::make_unique<PortChannel>(*port_);
        return true;
    }
    hooks_.show("Error! Could not open printer port " + port);
    return false;
}

bool PrintRun::Send(std::string_view bytes, bool job) {
    if (!serial_) return channel_ && SendWithRetry(*channel_, bytes, hooks_.askRetry);
    // Starting from kPortFailed makes a missing serial hook look like a port that did not open: a
    // message, and the page is skipped.
    SerialPrintResult result = SerialPrintResult::kPortFailed;
    if (hooks_.serial) {
        result = job ? PrintSerialJob(*hooks_.serial, config_.com, bytes, config_.comHandshake)
                     : PrintSerialPage(*hooks_.serial, config_.com, bytes);
    }
    if (result == SerialPrintResult::kPortFailed) hooks_.show(std::string(kComOpenFailure));
    // A port failure still returns true, so the batch goes on with the next page; kStopped alone
    // ends the run.
    return result != SerialPrintResult::kStopped;
}

bool PrintRun::PostScript(PsJob job) {
    const std::optional<PsGeometry> geometry = ChoosePsGeometry(config_.driver, config_.mode);
    if (!geometry) {
        hooks_.show("Error! No PostScript page layout for this display");
        return false;
    }
    job.geometry = *geometry;
    job.toFile = config_.toFile;
    const std::string name(PsTemplateName(job.kind));
    const auto templ = files_.ReadBytes(common::FindSuiteFile(files_, config_.systemDir, name));
    if (!templ) {
        hooks_.show("Missing printer driver file " + name + ".");
        return false;
    }
    // In a file the job is followed by a blank line; the serial printer's job ends with its ^D.
    if (serial_) return Send(ExpandPsTemplate(*templ, job), true);
    return Send(ExpandPsTemplate(*templ, job) + " \r\n");
}

bool PrintRun::Page(const PageImage& image, const PageSetup& page, bool cellHasName,
                    const DumpRegion& globalRegion) {
    // The flag is cleared before sending, so a page whose port did not open still counts as the
    // first. Only the serial LaserJet case reads it.
    const bool first = firstPage_;
    firstPage_ = false;
    switch (Type()) {
        case PrinterType::kIbm:
        case PrinterType::kEpson:
            return Send(DotMatrixPage(image, page, Type()));
        case PrinterType::kLaserLpt:
            return Send(LaserJetPage(image, page, true, config_.singleRows));
        case PrinterType::kLaserSerial:
            return Send(LaserJetPage(image, page, first, config_.singleRows));
        case PrinterType::kPostScript: {
            PsJob job;
            job.kind = page.kind;
            job.titles = page.titles;
            // The job holds a pointer to the caller's image; it is expanded and sent before Page
            // returns, while the image still exists.
            job.image = &image;
            job.region = page.region;
            job.globalRegion = globalRegion;
            job.cellHasName = cellHasName;
            job.equations = page.equations;
            return PostScript(std::move(job));
        }
    }
    return false;
}

bool PrintRun::Listing(const std::string& name, const std::string& deviceName) {
    if (!files_.FileExists(name)) {
        hooks_.show("File \"" + name + "\" cannot be found in the current directory.");
        // True although nothing was printed: a missing or unreadable listing must not end the
        // batch.
        return true;
    }
    const auto bytes = files_.ReadBytes(name);
    if (!bytes) {
        hooks_.show("Read Error. File may be bad. Please try again.");
        return true;
    }
    if (Type() == PrinterType::kPostScript) {
        PsJob job;
        job.kind = PageKind::kTextFile;
        job.titles.deviceName = deviceName;
        job.listing = *bytes;
        return PostScript(std::move(job));
    }
    return Send(TextListing(name, *bytes, Type(), deviceName));
}

bool PrintRun::EndOfBatch() {
    if (Type() != PrinterType::kLaserLpt && Type() != PrinterType::kLaserSerial) return true;
    return Send(LaserJetEndOfBatch());
}

}  // namespace orvex::documenter
