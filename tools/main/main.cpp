// qordata: hashing, naming and packing of the engine's data files.
#include "tools/QordataCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return qordata::runCommand(args, std::cout, std::cerr);
}
