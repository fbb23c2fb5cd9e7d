// terv: the translation utility's menu program.
#include "tervutil/terv.h"

int main() {
    return orvex::tervutil::RunTerv();
}
