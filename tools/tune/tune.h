// Fitting the tournament player's evaluation weights to games: the terms of every position of
// a set of game records, labelled by the game's result (and, if asked, by a deeper search's
// score), and a logistic fit of the weights per side to move.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player/strong/evaluation.h"
#include "records/psq.h"

namespace tune {

struct Sample {
    strong::EvalTerms terms{};
    bool blackToMove = true;
    float result = 0.5f;  // for the side to move: 1 won, 0 lost, 0.5 drawn
    float search = -1;    // the deeper search's expectation for the side to move, -1: none
    int game = 0;         // which game it came from, to hold out whole games
};

struct SampleLimits {
    int firstPly = 5;            // positions from this many stones on (the opening is given)
    int64_t searchNodes = 0;     // per position for a search label; 0: none
    double searchScale = 0.004;  // the logistic scale of a search score
};

// The samples of one game under the renju rule, each a position with no five to make or to
// stop (those are the search's, not the evaluation's). Nothing for a game without a result
// on the board (a time-out, a crash) or under another rule.
std::vector<Sample> SamplesOfGame(const records::GameRecord& record, int game, const SampleLimits& limits = {});

// Weights in real numbers, per side to move (0: Black, 1: White), in score units.
using RealWeights = std::array<std::array<double, strong::TERM_COUNT>, 2>;

RealWeights CurrentWeights();
double Score(const Sample& s, const RealWeights& w);
// The mean logistic loss of the labels against 1 / (1 + exp(-k * score)); lambda weighs the
// search label against the result where a sample has one.
double Loss(const std::vector<Sample>& samples, const RealWeights& w, double k, double lambda = 0);
// The k that best fits the weights to the labels.
double FitScale(const std::vector<Sample>& samples, const RealWeights& w, double lambda = 0);

struct FitOptions {
    double k = 0.0025;
    double lambda = 0;        // weight of the search label
    double ridge = 1e-3;      // pull toward the starting weights, per unit of a term's spread
    int iterations = 30;
    std::vector<int> fixed;   // terms kept at their starting weights
};
// Newton's method on the (convex) logistic loss, from `start`, for each side to move.
RealWeights FitWeights(const std::vector<Sample>& samples, const RealWeights& start, const FitOptions& options);

// The weights as a header for the player, in sixteenths of a score unit.
std::string WeightsHeader(const RealWeights& w, const std::string& comment);

}  // namespace tune
