// The programmers' JEDEC files under their former name, for code built apart from the programs (the
// fuzz target) until it includes common/programmer_jedec/programmer_jedec.h itself.
#pragma once

#include "common/programmer_jedec/programmer_jedec.h"

namespace orvex::programmer {
using namespace orvex::programmer_jedec;
}  // namespace orvex::programmer
