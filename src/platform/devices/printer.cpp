/*
 * Sends printer output to a file or device that is opened when first needed and then kept open.
 * Status and Write both go through Open, and a failed write closes the target so that the next
 * call opens it afresh.
 */
#include "platform/devices/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/host.h"

namespace orvex::platform {

std::filesystem::path PrinterTarget(int number, const std::optional<std::string>& setting) {
    // An empty setting counts as none; number 0 then gives "lpt1.prn".
    if (setting && !setting->empty()) return *setting;
    return "lpt" + std::to_string(number + 1) + ".prn";
}

PrinterPort::~PrinterPort() {
    Close();
}

void PrinterPort::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

FileStatus PrinterPort::Open() {
    if (fd_ >= 0) return {};
    fd_ = open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) return ErrorFromErrno(errno, "print to", target_.string());
    return {};
}

std::uint8_t PrinterPort::Status() {
    // Asking for the status opens the target, and so can create the file before anything is
    // printed.
    if (!Open()) return printer_status::kIoError;
    return printer_status::kSelected | printer_status::kNotBusy;
}

FileStatus PrinterPort::Write(std::string_view bytes) {
    if (FileStatus opened = Open(); !opened) return opened;
    while (!bytes.empty()) {
        ssize_t put = write(fd_, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // The error is taken before Close, which may change errno.
            FileError error = ErrorFromErrno(put < 0 ? errno : ENOSPC, "print to", target_.string());
            Close();
            return error;
        }
        // A write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return {};
}

}  // namespace orvex::platform
