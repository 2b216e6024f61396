// Results from one engine's view and the rating difference they suggest.
#pragma once

#include <string>

namespace match {

struct Tally {
    int wins = 0, losses = 0, draws = 0;

    int Games() const { return wins + losses + draws; }
    double Points() const { return wins + 0.5 * draws; }
};

// Finished game pairs (one opening, each engine Black once) by engine A's points in the pair:
// counts[k] pairs gave A k half-points, 0 (both lost) to 4 (both won).
struct Pentanomial {
    int counts[5] = {0, 0, 0, 0, 0};

    int Pairs() const { return counts[0] + counts[1] + counts[2] + counts[3] + counts[4]; }
    // The mean pair score as a fraction of the two points, and its spread about that mean
    // (divided by the number of pairs); both 0 without pairs.
    double Mean() const;
    double Variance() const;
};

struct EloEstimate {
    double elo = 0;      // +inf / -inf when every game was won / lost
    double margin = 0;   // half the width of the 95% interval; +inf when the interval is open
    bool known = false;  // false without games
};

// The logistic Elo difference for the mean score, and the interval from the standard error of
// the per-game scores, taken through the same curve.
EloEstimate EstimateElo(const Tally& t);
// The same from pairs: the two games of a pair share an opening, so the pair, not the game, is
// the independent sample.
EloEstimate EstimateElo(const Pentanomial& p);
// The difference for a score fraction in [0, 1]: -inf at 0, +inf at 1.
double EloFromScore(double score);

// "+107.5", "-3.0", "+inf", "-inf"
std::string FormatElo(double elo);
// "+107.5 +/- 150.2", "+inf +/- inf", "n/a" without games
std::string FormatEstimate(const EloEstimate& e);

}  // namespace match
