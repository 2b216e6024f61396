// Games of the tournament player against itself at two node limits under a tournament opening
// rule: the opening by the computer's opening decisions for both seats, the rest of the game by
// the player's search, every move refereed.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/opening_rules.h"

namespace opening_match {

struct Options {
    openings::OpeningRule rule = openings::YAMAGUCHI;
    int games = 52;
    int size = 15;
    int64_t nodes[2] = {3000, 6000};  // A, B: per move of the game
    int decisionFactor = 8;           // a decision may spend this many moves' nodes
    uint32_t seed = 1;                // game n draws from seed + n
    int tableMegabytes = 16;          // each side's transposition table
    std::string recordsDir;           // empty: no records
    bool explain = false;             // print each opening decision with its reason
};

// Fills options from the arguments after the program name; an error message, empty when they
// are good. *help is set by -h/--help.
std::string ParseCommandLine(const std::vector<std::string>& args, Options* options, bool* help);
std::string UsageText();

// How the games went, A's and B's results by colour and seat, and their swaps.
struct Totals {
    int games = 0;
    int blackWins = 0, whiteWins = 0, draws = 0;
    int firstWins = 0, secondWins = 0;  // by the seat that began the opening
    int wins[2] = {0, 0};               // A, B
    int winsAsBlack[2] = {0, 0}, winsAsWhite[2] = {0, 0};
    int gamesAsBlack[2] = {0, 0};
    int swapChances[2] = {0, 0}, swaps[2] = {0, 0};
    int errors = 0;  // decisions the rules refused or moves the referee refused
};

// Plays the games, printing one line per game and the totals to `out`; the tables must be
// loaded. Writes a record per game when a folder is given.
Totals Run(const Options& options, std::ostream& out);
std::string Summary(const Options& options, const Totals& totals);

}  // namespace opening_match
