// Self-play of the tournament player for training data: player A against player B (the same
// player at other node limits), every opening with both colours on the chosen boards and
// rules, a few random moves after the opening so that repeated rounds differ, and a search
// result kept for every position the players were asked about.
//
// Each game depends only on its number, the seed and the settings: the number picks the
// opening, colours, board and rule, the seed and the number the random moves, and node limits
// with a table cleared at the game's start make the searches the same on any thread and in any
// run. So a run writes one file per game, and a rerun into the same folder plays only the
// games whose file is missing.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/position.h"
#include "tools/selfplay/game_file.h"

namespace strong {
class Player;
}

namespace selfplay {

struct Settings {
    uint64_t seed = 1;
    int64_t nodesA = 4000;
    int64_t nodesB = 4200;
    int randomMoves = 2;  // after the three moves of the opening
    std::vector<int> sizes = {15, 19};
    std::vector<bool> rules = {false, true};  // renju or not
    int games = 0;                            // 0: one round (every opening, colour, board and rule once)
    size_t tableMegabytes = 4;                // each player's; cleared for every game, so small is quicker
    int threads = 1;                          // games at a time, one player pair each
    std::string model;                        // what the players judge by, kept in run.txt when set

    int RoundGames() const;  // games of one round
    int TotalGames() const { return games > 0 ? games : RoundGames(); }
    // The settings that decide the games, one "name value" line each, to keep beside them.
    std::string Describe() const;
};

struct GameSetup {
    int opening = 0;
    bool aBlack = true;
    int size = 15;
    bool renju = false;
};
// Game `number` of a run: rule changes fastest, then colours, board, opening; rounds repeat.
GameSetup SetupOf(const Settings& settings, int number);

// An empty board of `size` points per side (the rest framed off) under the rule.
void StartBoard(Position& position, int size, bool renju);
// Plays the side to move's stone at `point` (an empty point of the board) and judges it: the
// end it makes, or nothing when the game goes on. Black's forbidden points under the renju
// rule are the engine's exact rule; a five counts even where the stone also makes a forbidden
// shape.
std::optional<End> PlayAndJudge(Position& position, int size, int point);

// Plays game `number` with the two players (their tables are cleared first).
Game PlayGame(const Settings& settings, int number, strong::Player& a, strong::Player& b);

struct Progress {
    int done = 0;     // games finished, this run and earlier ones
    int earlier = 0;  // of those, found already made
    int total = 0;
    int64_t positions = 0;
    int blackWins = 0, whiteWins = 0, draws = 0, forbidden = 0;
    double seconds = 0;        // of this run
    int64_t newPositions = 0;  // of this run
    int newGames = 0;
};
std::string ProgressLine(const Progress& p);

// Plays the run's missing games into `folder` (g000000.rsg, ...), on settings.threads threads.
// The folder keeps the settings in run.txt; a folder made with other settings is refused.
// `report` is called once the earlier games are counted, then (under a lock) after each game;
// `stop` ends the run after the games in hand. False with a message when the folder cannot be
// used or a file cannot be written.
bool Run(const Settings& settings, const std::filesystem::path& folder,
         const std::function<void(const Progress&)>& report, const std::atomic<bool>* stop,
         std::string* error);

std::filesystem::path GameFileName(const std::filesystem::path& folder, int number);

}  // namespace selfplay
