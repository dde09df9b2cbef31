/*
 * Passes two path arguments to the island generator and returns its result as exit status.
 */
#include <iostream>

#include "tools/islandgen/IslandGen.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: islandgen LAYOUT.json OUT.json\n";
        return 2;
    }
    return islandgen::runIslandgen(argv[1], argv[2], std::cout, std::cerr);
}
