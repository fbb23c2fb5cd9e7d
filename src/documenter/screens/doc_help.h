// The on-line help of the Document screen: a text for each menu title and item and for each item of
// the selection window, and the introduction shown everywhere else.
#pragma once

#include <string>
#include <vector>

namespace orvex::documenter {

using HelpLines = std::vector<std::string>;

HelpLines IntroductionHelp();
// Menu 1..3 (File, Operation, Utilities); item 0 is the menu's title.
HelpLines MenuHelp(int menu, int item);
// An item 1..22 of the selection window; empty for an item without help (the PLCC package).
HelpLines ItemHelp(int item);
// The top of the help window of a menu.
int MenuHelpTop(int menu);

}  // namespace orvex::documenter
