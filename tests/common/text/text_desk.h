// The text toolkit on a session of its own, for the tests: the screen, the keyboard, the mouse and the
// clock, and the window stack over them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/text/windows.h"

namespace orvex::text {

struct TextDesk : ::testing::Test {
    std::unique_ptr<platform::Session> session = platform::Session::Create();
    platform::TextScreen screen{*session};
    platform::Keyboard keyboard{*session};
    platform::Mouse mouse{*session};
    platform::Clock clock{*session};
    Devices devices{keyboard, mouse, clock};
    TextWindows windows{screen, mouse};

    // A row of the screen, without the blanks at its end.
    std::string Row(int row) {
        std::string text;
        for (int x = 1; x <= 80; ++x)
            text += static_cast<char>(screen.Read(x, row).character);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

}  // namespace orvex::text
