// qvreduce: the logic reducer that the compiler runs on every compile.
#include "reducer/progress.h"

int main(int argc, char** argv) {
    return orvex::reducer::ReducerMain(argc, argv);
}
