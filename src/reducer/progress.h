// The program's frame: the interrupt that ends the run, and the progress mark and Esc on the
// screen of the compiler that started it.
#pragma once

namespace orvex::reducer {

[[nodiscard]] int ReducerMain(int argc, char** argv);

}  // namespace orvex::reducer
