// The computer's decisions in the tournament openings (Yamaguchi, Soosõrv-N, Taraguchi-N and the
// window's international opening), for whichever seat is to act: the opening, the stones put in
// the central squares, the counts, the swaps, Taraguchi's branch, the fifth moves offered and the
// choice among them. Each is made with the tournament player's searches within the limits given
// (all of a decision's searches together) and can be stopped; each returns an action that the
// rules accept and a line of English saying why, for the window.
//
// A look at a position scores it by the mean of the search's last two deepening steps, as the
// side to move's edge swings with the parity of the depth by more than most positions differ.
// Scores are shown as a percent for one colour: 100 / (1 + exp(-s / 400)) for a search score s
// from that colour's side (the tuner's default scale: 400 units is odds of e to 1), 100 and 0 for
// a proven win or loss. A side within VARIETY_MARGIN of even decides a swap, a balancing stone or
// a count by a draw from the thread's generator (platform/random.h), so that games differ.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/opening_rules.h"
#include "engine/position.h"
#include "player/strong/search.h"

namespace opening_choices {

// Search units around even within which a side counts as even (about 44% .. 56%).
constexpr int32_t VARIETY_MARGIN = 100;
// The openings the first player draws from: those within this of even (about 32% .. 68%),
// wider than VARIETY_MARGIN as few openings look even to short looks and games should differ.
constexpr int32_t OPENING_MARGIN = 300;
// A stone where no swap follows is drawn among those within this of the best look.
constexpr int32_t NEAR_BEST = 60;
// Fewer nodes than this make no useful look, whatever a decision's share of its limits.
constexpr int64_t MIN_LOOK_NODES = 250;
constexpr int64_t MIN_LOOK_MILLIS = 10;
// The most fifth moves a ranking looks at (more when more offers are due).
constexpr int FIFTH_LOOKS = 24;
// The most fifth moves the computer declares under Yamaguchi.
constexpr int MAX_DECLARED = 10;

struct Decision {
    openings::Action action;
    std::string explanation;  // e.g. "keeps White: Black's fifth move among 3 offers scores 38%"
};

// The percent for the side whose score it is (see above).
int WinPercent(int32_t score);

// The engine position of the opening's stones so far, on a board of its size, under Black's
// restrictions.
void SetUpPosition(const openings::OpeningPlay& play, Position* position);

// One look's share of a decision's limits when it makes `looks` searches (a node limit, a time
// limit or both divided, each no less than the minimum above).
strong::ThinkLimits ShareOf(const strong::ThinkLimits& limits, int looks);

// The decision for the step of `play` (not over), for the player to act. When stopped it still
// returns an allowed action, from what it had looked at.
Decision Decide(const openings::OpeningPlay& play, strong::Player& player, const strong::ThinkLimits& limits,
                const std::atomic<int32_t>* stop = nullptr);

// At an OfferFifth step, all the offers still due, in order: the fifth moves best for Black by
// one ranking, none symmetrical to another or to an earlier offer. Decide's offer is the first.
std::vector<Decision> DecideOffers(const openings::OpeningPlay& play, strong::Player& player,
                                   const strong::ThinkLimits& limits,
                                   const std::atomic<int32_t>* stop = nullptr);

// Whether the player holding `holds` on `position` swaps colours, from one search of it: it
// swaps when its own side scores below even by more than VARIETY_MARGIN, keeps it when above by
// more, and in between takes the other side with the chance that side scores.
Decision DecideSwapAt(const Position& position, openings::Colour holds, strong::Player& player,
                      const strong::ThinkLimits& limits, const std::atomic<int32_t>* stop = nullptr);

}  // namespace opening_choices
