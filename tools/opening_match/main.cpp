// renju-opening-match: the tournament player against itself under a tournament opening rule.
#include <iostream>

#include "engine/patterns.h"
#include "platform/exe_dir.h"
#include "player/strong/learned.h"
#include "tools/opening_match/opening_match.h"

// Exits 0 after the help text or after a run in which no game ended in an error, 2 on bad
// arguments with the usage text on stderr, and 1 when the tables or the model fail to load or any
// game ended in an error.
int main(int argc, char** argv) {
    opening_match::Options options;
    bool help = false;
    const std::string error =
        opening_match::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &options, &help);
    if (help) {
        std::cout << opening_match::UsageText();
        return 0;
    }
    if (!error.empty()) {
        std::cerr << "renju-opening-match: " << error << "\n\n" << opening_match::UsageText();
        return 2;
    }
    // Both are loaded from the executable's directory before Run plays any game; when both fail,
    // only the pattern tables' message is printed.
    const TableLoadResult tables = LoadPatternTables(ExecutableDir(argv[0]));
    const strong::learned::ModelLoadResult model = strong::learned::LoadModel(ExecutableDir(argv[0]));
    if (!tables.ok || !model.ok) {
        std::cerr << "renju-opening-match: " << (!tables.ok ? tables.message : model.message) << "\n";
        return 1;
    }
    const opening_match::Totals totals = opening_match::Run(options, std::cout);
    return totals.errors == 0 ? 0 : 1;
}
