// The compile listing (.MAP): every step of a compile adds its lines while "Create .MAP file" is on.
// Lines end in "\n"; the driver writes the text to the file.
#pragma once

#include <string>
#include <string_view>

namespace orvex::compiler::fit {

class MapListing {
  public:
    explicit MapListing(bool on = false) : on_(on) {}

    bool On() const { return on_; }
    const std::string& Text() const { return text_; }

    void Write(std::string_view text) {
        if (on_) text_.append(text);
    }
    void WriteLn(std::string_view text = {}) {
        Write(text);
        Write("\n");
    }

  private:
    bool on_;
    std::string text_;
};

}  // namespace orvex::compiler::fit
