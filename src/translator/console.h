// Where the translator talks to its user: the console when it runs on its own, the caller's text window
// when TERV runs it. End of input answers N to a question and an empty line to a prompt, so that no
// question can hang a run fed from a file.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ascii.h"

namespace orvex::translator {

class Console {
  public:
    virtual ~Console() = default;
    virtual void Write(std::string_view text) = 0;
    void Line(std::string_view text = {}) {
        Write(text);
        Write("\r\n");
    }
    // One key; nothing at the end of input.
    virtual std::optional<char> ReadKey() = 0;
    // A key that answers a question, upper-cased; N at the end of input.
    char Answer() { return platform::UpperAscii(ReadKey().value_or('N')); }
    // A line of at most `capacity` characters; empty at the end of input.
    virtual std::string ReadLine(std::size_t capacity) = 0;
    virtual void Pause(std::chrono::milliseconds time) = 0;
    // A tone of `hertz` for `time`, then silence for as long.
    virtual void Tone(int hertz, std::chrono::milliseconds time) = 0;
};

}  // namespace orvex::translator
