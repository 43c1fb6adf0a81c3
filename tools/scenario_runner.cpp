// porukano-scenario FILE (or - for standard input): plays a scenario and prints its dumps.
#include "tools/scenario.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: porukano-scenario FILE  (- reads standard input)\n";
        return 2;
    }
    const std::string path = argv[1];
    if (path == "-") return porukano::runScenario(std::cin, std::cout, std::cerr);
    std::ifstream file(path);
    if (!file) {
        std::cerr << "cannot open " << path << "\n";
        return 2;
    }
    return porukano::runScenario(file, std::cout, std::cerr);
}
