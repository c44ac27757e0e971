#include <iostream>

#include "Kvsim.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return KvsimMain(args, std::cout, std::cerr);
}
