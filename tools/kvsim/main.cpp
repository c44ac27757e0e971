/*
 * Hands the arguments after the program name to KvsimMain and returns its result.
 */
#include <iostream>

#include "Kvsim.h"
#include "KvsimSignals.h"

int main(int argc, char** argv) {
    KvsimRemoveOnSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    return KvsimMain(args, std::cout, std::cerr);
}
