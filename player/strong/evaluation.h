// The tournament player's static evaluation of a quiet position.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/position.h"

namespace strong {

class ThreatCache;

// The score of `position` for the side to move, in the search's units: every point's worth
// for each side, the threats each side can make next (a four-three of the mover's confirmed
// by a short look for a win by fours, which polls *stop), and the move in hand. The position
// must keep its threat points; it is left as found.
int32_t Evaluate(Position& position, ThreatCache& cache, const std::atomic<int32_t>* stop = nullptr);

// What the evaluation weighs, each from the side to move's view ("mine" and "theirs"); the
// score is the sum of each term times its weight. Kept apart so that the weights can be fitted
// to games (tools/tune).
enum EvalTerm : int {
    TERM_MY_POINTS,            // the sum of the mover's point sums v, where positive
    TERM_MY_POINTS_SQUARED,    // the sum of v * v / POINT_WORTH_DIVISOR over the same points
    TERM_THEIR_POINTS,
    TERM_THEIR_POINTS_SQUARED,
    TERM_MY_FOUR_THREE,        // 1 when the mover has a four-three that a quick look confirms
    TERM_THEIR_FOUR_THREES,    // 1 when the opponent has two or more points of four-three
    TERM_THEIR_FOUR_THREE,     // 1 when it has exactly one
    TERM_MY_FOURS,             // points where the mover makes a four
    TERM_THEIR_FOURS,
    TERM_MY_THREES,            // 1 when the mover has two or more points of three (and no four)
    TERM_MY_THREE,             // its points of three when fewer than two
    TERM_THEIR_THREES,
    TERM_THEIR_THREE,
    TERM_TOTALS,               // the mover's total of all point sums less the opponent's
    TERM_TEMPO,                // 1: the move in hand
    TERM_MY_OPEN_FOURS,        // points where the mover makes an open four
    TERM_THEIR_OPEN_FOURS,
    TERM_BLACK_FORBIDDEN,      // points forbidden to Black where its sum reaches a three's
    TERM_COUNT
};
using EvalTerms = std::array<int32_t, TERM_COUNT>;
// Weights in 1 / WEIGHT_UNIT of a score unit, so that fitted weights below 1 keep their worth.
using EvalWeights = std::array<int32_t, TERM_COUNT>;
constexpr int32_t WEIGHT_UNIT = 16;

// The terms of `position` (kept and left as for Evaluate).
EvalTerms EvaluationTerms(Position& position, ThreatCache& cache, const std::atomic<int32_t>* stop = nullptr);
// The weights Evaluate uses for the rule (restricted: 1 for renju) and the side to move.
const EvalWeights& EvaluationWeights(int restricted, uint8_t sideToMove);
inline int32_t WeighTerms(const EvalTerms& terms, const EvalWeights& weights) {
    int64_t score = 0;
    for (int i = 0; i < TERM_COUNT; ++i) score += int64_t{terms[i]} * weights[i];
    return static_cast<int32_t>(score / WEIGHT_UNIT);
}

}  // namespace strong
