// PostScript jobs into the print file: each job copies its template from the system directory with the
// generated text, and the run's first job starts the file afresh.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "documenter/print/channel.h"
#include "documenter/print/postscript.h"
#include "platform/files/file_system.h"

namespace orvex::documenter {

class PostScriptPrinter {
  public:
    using AskRetry = std::function<bool(std::string_view question)>;

    PostScriptPrinter(platform::FileSystem& files, std::string systemDir, std::string printFileName,
                      AskRetry ask)
        : files_(files),
          systemDir_(std::move(systemDir)),
          channel_(files, std::move(printFileName)),
          ask_(std::move(ask)) {}

    // One job. The message to show when it could not be printed (a missing template); `aborted` when the
    // user gave up a failed write and the run must stop.
    [[nodiscard]] std::optional<std::string> Print(const PsJob& job, bool& aborted);

    // A text file of the working directory as a listing job.
    [[nodiscard]] std::optional<std::string> PrintListing(std::string_view fileName, PsJob job,
                                                          bool& aborted);

  private:
    platform::FileSystem& files_;
    std::string systemDir_;
    FileChannel channel_;
    AskRetry ask_;
};

}  // namespace orvex::documenter
