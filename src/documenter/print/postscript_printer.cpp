// PostScript jobs into the print file; see postscript_printer.h.
#include "documenter/print/postscript_printer.h"

namespace orvex::documenter {

// Turns a job into bytes for the print channel: Print loads the template, expands it and sends the
// result with retries, and PrintListing fills in the kind and the file's bytes before going
// through Print. A file that cannot be read yields a message and nothing is sent, while a write
// that was given up yields no message and sets aborted.
std::optional<std::string> PostScriptPrinter::Print(const PsJob& job, bool& aborted) {
    aborted = false;
    const std::string name(PsTemplateName(job.kind));
    std::string path = systemDir_;
    if (!path.empty() && path.back() != '\\') path += '\\';
    auto templ = files_.ReadBytes(path + name);
    if (!templ) return "Missing printer driver file " + name + ".";
    // A print file gets a line after each job.
    const std::string out = ExpandPsTemplate(*templ, job) + " \r\n";
    aborted = !SendWithRetry(channel_, out, ask_);
    return std::nullopt;
}

std::optional<std::string> PostScriptPrinter::PrintListing(std::string_view fileName, PsJob job,
                                                           bool& aborted) {
    aborted = false;
    if (!files_.FileExists(fileName)) {
        return "File \"" + std::string(fileName) + "\" cannot be found in the current directory.";
    }
    auto bytes = files_.ReadBytes(fileName);
    if (!bytes) return std::string("Read Error. File may be bad. Please try again.");
    // The job came by value, so the caller's own copy keeps its kind and listing.
    job.kind = PageKind::kTextFile;
    job.listing = std::move(*bytes);
    return Print(job, aborted);
}

}  // namespace orvex::documenter
