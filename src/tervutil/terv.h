// TERV, the translation utility's menu program: a current device and JEDEC file kept between the
// commands of a one-letter menu that lists, translates, optimizes, edits and checks fuse maps.
#pragma once

namespace orvex::tervutil {

// The whole program: the machine, the card that the environment names, and the menu.
int RunTerv();

}  // namespace orvex::tervutil
