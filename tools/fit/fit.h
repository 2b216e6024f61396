// Fitting the learned tables (player/strong/learned.h) to self-play positions: the value tables
// by a logistic loss against the game's result mixed with the search's score, the move tables
// by a softmax over the candidate moves against the search's move, both with Adam over the
// tables' entries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/strong/learned.h"
#include "tools/selfplay/game_file.h"

namespace fit {

// A score s of the search reads as a win with probability sigmoid(SCORE_SCALE * s): 400 units
// are odds of e to 1.
constexpr double SCORE_SCALE = 1.0 / 400.0;

// One position as the fit sees it: its codes counted, and its candidate moves' code pairs.
struct Position {
    uint8_t set = 0;                          // learned::RuleSet
    uint8_t threatMask = 0;                   // learned::ThreatMask
    float target = 0.5f;                      // the value label, the mover's chance
    int32_t chosen = -1;                      // the search's move among the candidates; -1: not among them
    uint32_t valueBegin = 0, valueCount = 0;  // into Data::values
    uint32_t moveBegin = 0, moveCount = 0;    // into Data::moves
};
struct ValueEntry {
    uint16_t feature;  // a mover's code, or CODE_ENTRIES + the other side's code
    uint16_t count;
};
struct MoveEntry {
    uint16_t own, other;  // the mover's and the other side's code of the point
};
struct Data {
    std::vector<Position> positions;
    // With AddGame's `hand`: the hand evaluation of each position, in score units.
    std::vector<float> hand;
    std::vector<ValueEntry> values;
    std::vector<MoveEntry> moves;
};

struct Labels {
    double lambda = 0.5;  // the result's share of the value label, the search's score the rest
};
// Which games are held out: about one in `heldOutEvery`, picked by the seed and game number.
bool HeldOut(uint32_t gameNumber, uint64_t seed, int heldOutEvery);
// Adds every position of `game` that a real search decided and that no side can end with a
// five at once. Candidates are the legal empty points within two of a stone.
// With `hand`, also keeps the hand evaluation of each position, for comparison.
void AddGame(const selfplay::Game& game, const Labels& labels, Data& data, bool hand = false);
// The value loss of the hand evaluation on data kept with it.
double HandValueLoss(const Data& data);

struct Options {
    int passes = 6;
    int batch = 256;
    double valueRate = 2.0;  // Adam's step, in score units
    double moveRate = 0.02;  // in log-odds units
    double rateDecay = 0.7;  // each pass's step is this times the last's
    double l2 = 1e-4;        // pull of each entry toward 0, per position of its batch
    uint64_t seed = 1;       // the order of the positions
};
struct Losses {
    double value = 0;      // mean cross-entropy of the value labels
    double move = 0;       // mean cross-entropy of the search's moves
    double moveMatch = 0;  // share of positions whose best-scored candidate is the search's move
    int64_t positions = 0, movePositions = 0;
};

// The tables in floating point, in score units (values) and log-odds (moves).
struct Weights {
    struct Set {
        std::vector<double> own, other, threat, moveOwn, moveOther, movePair;
    };
    Set set[strong::learned::SET_COUNT];
    Weights();
};
Losses Evaluate(const Weights& w, const Data& data);
// A position's value in score units, and a candidate's move score in log-odds.
double ValueOf(const Weights& w, const Data& data, const Position& position);
double MoveScoreOf(const Weights& w, int set, const MoveEntry& move);
// The loss of always answering the held-out labels' mean, and of a uniform move choice.
Losses Baseline(const Data& data);

// Fits `w` to `train`, calling `report` after each pass with its number and the held-out losses.
void Fit(Weights& w, const Data& train, const Data& heldOut, const Options& options,
         const std::function<void(int pass, const Losses& train, const Losses& heldOut)>& report);

// The weights rounded to the model's integer units.
std::unique_ptr<strong::learned::Model> ToModel(const Weights& w);
// The model's tables back in floating point.
Weights FromModel(const strong::learned::Model& model);

}  // namespace fit
