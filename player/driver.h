// The computer's move: fixed opening moves, a prepared answer from pondering, the search
// under the time limit, or the quick choice; then drawing, recording, the title and pondering.
#pragma once

#include <cstdint>
#include <vector>

// When above 0, the tournament player's nodes per move beside its time, so that its games
// repeat exactly (for tests).
extern int64_t g_tournamentNodes;

// The tournament player's account of its last move: the move's number (1-based; 0 when there is
// none), its score from its own side, and the line of play it expects, the move first (point
// indices), and the nodes it spent on the move (of the search and of the threat solver).
struct TournamentAnalysis {
    int32_t move = 0;
    int32_t score = 0;
    std::vector<int> line;
    int64_t nodes = 0;
};
extern TournamentAnalysis g_tournamentAnalysis;

// Runs on the user-interface thread when it is the computer's turn; draws through g_display
// when there is one. Returns the computer's own point value at its move, read before the
// move was entered (FIVE_VALUE or more: the computer completed five), or 0 when it only
// proposed two fifth moves (international rule) or found no empty point.
int32_t ComputerMove();
