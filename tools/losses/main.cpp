// renju-losses [--side A|B] RECORD.psq|FOLDER ...: why one engine of a match lost its games.
// For each lost game: the losing move (the first of the side's moves after which the opponent's
// proven win held to the end), its class, and any earlier win of the side's own that it missed;
// then the count of each class, as Black and as White.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/patterns.h"
#include "player/strong/learned.h"
#include "player/strong/search.h"
#include "tools/losses/losses.h"

// The side string goes to AnalyseLoss as given, with no check here that it is A or B; the default
// is A.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string side = "A";
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        // A --side with nothing after it falls to the else branch, so the word "--side" itself is
        // taken as a path.
        if (std::strcmp(argv[i], "--side") == 0 && i + 1 < argc)
            side = argv[++i];
        else
            paths.emplace_back(argv[i]);
    }
    // An empty list, from no arguments or from paths that yield no records, prints the usage and
    // exits with status 2.
    const std::vector<std::string> files = records::PsqFiles(paths, false);
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s [--side A|B] RECORD.psq|FOLDER ...\n", argv[0]);
        return 2;
    }
    // Both the pattern tables and the learned model must load before any game is analysed; if both
    // fail, only the tables' message is printed.
    const TableLoadResult loaded = LoadPatternTables(RENJU_TABLE_DIR);
    const strong::learned::ModelLoadResult model = strong::learned::LoadModel(RENJU_TABLE_DIR);
    if (!loaded.ok || !model.ok) {
        std::fprintf(stderr, "%s\n", (!loaded.ok ? loaded.message : model.message).c_str());
        return 1;
    }
    // 16 << 20 is 16777216 bytes, the size handed to the search's table.
    strong::SetTableBytes(16 << 20);
    std::map<std::string, int> classes[2];  // by colour: Black, White
    int lost[2] = {0, 0}, games[2] = {0, 0};
    std::vector<int> losingMoves;
    for (const std::string& file : files) {
        std::string error;
        const auto record = records::ReadPsqFile(file, &error);
        if (!record) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        const losses::LossReport r = losses::AnalyseLoss(*record, side);
        // Games are counted by the colour the chosen side played: index 0 when it was Black, 1
        // when White.
        const int c = r.black ? 0 : 1;
        ++games[c];
        // Every record counts toward games; only lost ones reach the class counts and the printed
        // line.
        if (r.kind == losses::LossClass::NotLost) continue;
        ++lost[c];
        ++classes[c][losses::ClassName(r.kind)];
        // Only losses with a known losing move (above 0) enter the median, earliest and latest
        // figures below.
        if (r.losingMove > 0) losingMoves.push_back(r.losingMove);
        // The VCF or VCT suffix is printed only when a losing move was found; winByFours picks
        // which.
        std::printf("%s  %s  %3d moves  %-24s losing move %3d (%s)%s", fs::path(file).filename().c_str(),
                    r.black ? "Black" : "White", r.moves, losses::ClassName(r.kind), r.losingMove,
                    r.losingPoint.empty() ? "-" : r.losingPoint.c_str(),
                    r.losingMove > 0 ? (r.winByFours ? " then VCF" : " then VCT") : "");
        if (r.missedWinMove > 0) std::printf("  own %s at move %d", r.missedWinKind.c_str(), r.missedWinMove);
        if (r.dropMove > 0)
            std::printf("  score fell after move %d: %d to %d", r.dropMove, r.dropFrom, r.dropTo);
        std::printf("\n");
        // Flushed per game so each line shows as soon as its game is analysed.
        std::fflush(stdout);
    }
    std::printf("\nSide %s: lost %d of %d as Black, %d of %d as White\n", side.c_str(), lost[0], games[0],
                lost[1], games[1]);
    std::printf("%-26s %6s %6s\n", "class", "Black", "White");
    // The union of class names from both colours, so each row prints both counts, with 0 where a
    // class never occurred for one colour.
    std::map<std::string, int> all;
    for (const auto& m : classes)
        for (const auto& [name, count] : m)
            all[name] += count;
    for (const auto& [name, count] : all) {
        const auto b = classes[0].find(name), w = classes[1].find(name);
        std::printf("%-26s %6d %6d\n", name.c_str(), b == classes[0].end() ? 0 : b->second,
                    w == classes[1].end() ? 0 : w->second);
    }
    if (!losingMoves.empty()) {
        std::sort(losingMoves.begin(), losingMoves.end());
        // For an even count the upper middle is taken: sorted moves 10, 20, 30, 40 give index 4 /
        // 2 = 2, a median of 30.
        std::printf("Losing move: median %d, earliest %d, latest %d\n", losingMoves[losingMoves.size() / 2],
                    losingMoves.front(), losingMoves.back());
    }
    return 0;
}
