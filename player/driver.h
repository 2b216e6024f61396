// The computer's move: fixed opening moves, a prepared answer from pondering, the search
// under the time limit, or the quick choice; then drawing, recording, the title and pondering.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "player/search.h"
#include "player/strong/search.h"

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

// The rest of ComputerMove once the move is chosen: the fifth-move proposals, or the stone drawn,
// entered on both stacks, the title, the cross and pondering. Returns as ComputerMove does.
int32_t PlaceComputerMove(int32_t x, int32_t y, int32_t score, const RootResults& results);

// The tournament player's move for callers that think on a thread of their own: the limits of
// one move, and its result put into the coordinates and score that PlaceComputerMove takes (on
// the thread that owns the game, which must still be the game that was thought about).
strong::ThinkLimits TournamentMoveLimits();
// A decision of the opening (a swap, a count, an offer): the move's limits, cut to `mostMillis`;
// a node limit set for tests is kept, so that decisions repeat.
strong::ThinkLimits TournamentDecisionLimits(int64_t mostMillis);
int32_t TakeTournamentResult(const strong::ThinkResult& result, int32_t* x, int32_t* y);
// The tournament player's score put on the scale of the title.
int32_t TournamentTitleScore(int32_t score);

// The thinking display of the tournament player: a ring of the computer's colour on each root
// move while it is searched, as the eight levels show theirs, drawn through g_display from the
// thread that searches; and, when given, each finished deepening step.
class RootDisplay : public strong::RootObserver {
public:
    using StepCall = std::function<void(int depth, int best, int32_t score)>;
    explicit RootDisplay(int colour, StepCall step = {}) : colour_(colour), step_(std::move(step)) {}
    void Searching(int point) override;
    void Searched(int point) override;
    void StepFinished(int depth, int best, int32_t score) override;

private:
    int colour_;
    int shown_ = -1;
    StepCall step_;
};
