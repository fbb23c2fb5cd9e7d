// The context help of the program screen: the text that F1 shows for a menu item, a function
// button or a pop-up line.
#pragma once

#include <string>
#include <vector>

namespace orvex::programmer {

// Where F1 was pressed: the hot area (0 none, 1 File, 2 Operation, 3 Utilities, 4..8 the function
// buttons, 9 the window's title), the pull-down's hot item and the pop-up's hot line (0 none).
struct HelpContext {
    int area = 0;
    int item = 0;
    int line = 0;
};

struct HelpFacts {
    bool hvn1 = true;
    std::string jedecName;
    int qp = 24;
};

// The lines of the help box; empty when there is nothing to say.
std::vector<std::string> ContextHelpText(const HelpContext& context, const HelpFacts& facts);

// The top of the box: the File menu and the buttons at 120, the Operation menu at 100, the rest at 90.
int ContextHelpTop(const HelpContext& context);

}  // namespace orvex::programmer
