// renju-selfplay: the tournament player against itself under a tournament opening rule.
#include <iostream>

#include "engine/patterns.h"
#include "platform/exe_dir.h"
#include "tools/selfplay/selfplay.h"

int main(int argc, char** argv) {
    selfplay::Options options;
    bool help = false;
    const std::string error =
        selfplay::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &options, &help);
    if (help) {
        std::cout << selfplay::UsageText();
        return 0;
    }
    if (!error.empty()) {
        std::cerr << "renju-selfplay: " << error << "\n\n" << selfplay::UsageText();
        return 2;
    }
    const TableLoadResult tables = LoadPatternTables(ExecutableDir(argv[0]));
    if (!tables.ok) {
        std::cerr << "renju-selfplay: " << tables.message << "\n";
        return 1;
    }
    const selfplay::Totals totals = selfplay::Run(options, std::cout);
    return totals.errors == 0 ? 0 : 1;
}
