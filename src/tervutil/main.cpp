// terv: the translation utility's menu program.
#include "tervutil/terv.h"

int main() {
    orvex::tervutil::NoProgrammerModule module;
    return orvex::tervutil::RunTerv(module);
}
