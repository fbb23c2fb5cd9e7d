// The documenter's reader of design sources: it keeps the whole text and interprets it statement by
// statement for the pages, checking only what they need. The first problem ends the interpretation;
// the rest of the text is still kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "documenter/design/design_model.h"

namespace orvex::documenter {

// The first problem found: its message number and the text shown, "Read File Error! ..." (a second
// line after "\n").
struct ReadError {
    int code = 0;
    std::string message;
};

struct ReadResult {
    DesignModel model;
    std::optional<ReadError> error;
    std::optional<ReadError> truthTableError;  // an open truth table, reported after a section error
};

// Reads the bytes of a design source; `deviceNumber` is the device in hand before the keyword.
ReadResult ReadDesignSource(std::string_view bytes, int deviceNumber);

// The message of a code with its two texts.
std::string ReadErrorMessage(int code, std::string_view t1, std::string_view t2, const DeviceSetup& device);

}  // namespace orvex::documenter
