// TERVXLT's run: `tervxlt FILE SOURCE TARGET [ZERO-POWER [SEGMENT OFFSET]]` turns another maker's JEDEC
// file into the map of a TERV device and writes it as FILE.JEX. Success and failure travel through the
// texts and, when TERV runs it, through three bytes of TERV's status record; the exit code is always 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "translator/console.h"
#include "translator/jex.h"

namespace orvex::translator {

// What the run needs of the world around it.
class XltHost {
  public:
    virtual ~XltHost() = default;
    virtual Console& console() = 0;
    // The file's contents; nullopt when it cannot be opened.
    virtual std::optional<std::string> Read(const std::string& name) = 0;
    // Replaces the file whole, or leaves the old one; false on failure.
    [[nodiscard]] virtual bool Write(const std::string& name, const std::string& text) = 0;
    // Points the status bytes at the caller's record; false when no whole record lies there.
    [[nodiscard]] virtual bool OpenStatus(std::uint16_t segment, std::uint16_t offset) = 0;
    virtual std::uint8_t StatusByte(std::size_t offset) = 0;
    virtual void SetStatusByte(std::size_t offset, std::uint8_t value) = 0;
    virtual WriteTime Now() = 0;
    // The caller's window for a chained run, and the line at the cursor taken away.
    virtual void EnterCallersWindow() {}
    virtual void DeleteCursorLine() {}
};

int RunTranslator(std::span<const std::string> arguments, XltHost& host);

}  // namespace orvex::translator
