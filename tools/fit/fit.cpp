/*
 * Turns self-play games into compact training rows and fits the learned tables to them. AddGame
 * replays a game and, for each position a search decided, appends a Position plus its counted
 * value features and candidate code pairs to shared Data vectors; each Position addresses its
 * features and candidates by begin/count ranges. Fit flattens the Weights into one vector of
 * SET_COUNT blocks of SET_ENTRIES doubles and runs minibatch Adam over it, with Score adding each
 * position's gradient into the block of its rule set. After each pass Unflatten writes the vector
 * back into the Weights. ToModel and FromModel convert between these doubles and the model's int16
 * tables.
 */
#include "tools/fit/fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/values.h"
#include "player/strong/evaluation.h"
#include "player/strong/position.h"
#include "player/strong/threats.h"
#include "tools/selfplay/selfplay.h"

namespace fit {

using namespace strong::learned;

namespace {

// Advances the caller's state by a fixed increment and mixes it into a 64-bit output, so the same
// starting state always yields the same sequence of shuffles and held-out picks.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Sigmoid(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}

// Cross-entropy of a label t in [0, 1] against a prediction p, kept finite.
double CrossEntropy(double t, double p) {
    // A saturated sigmoid can return exactly 0 or 1; clamping keeps log finite and caps one
    // position's loss at about 27.6, which is −ln(1e-12).
    p = std::clamp(p, 1e-12, 1.0 - 1e-12);
    return -(t * std::log(p) + (1 - t) * std::log(1 - p));
}

// One movePair entry per ordered pair (mover's top shape, other side's top shape), indexed own *
// SHAPE_COUNT + other as PairOf computes it.
constexpr int PAIRS = SHAPE_COUNT * SHAPE_COUNT;

// The entries of one rule set in one flat vector, for Adam: own, other, threat, moveOwn,
// moveOther, movePair.
constexpr int OFF_OWN = 0;
constexpr int OFF_OTHER = OFF_OWN + CODE_ENTRIES;
constexpr int OFF_THREAT = OFF_OTHER + CODE_ENTRIES;
constexpr int OFF_MOVE_OWN = OFF_THREAT + THREAT_MASKS;
constexpr int OFF_MOVE_OTHER = OFF_MOVE_OWN + CODE_ENTRIES;
constexpr int OFF_MOVE_PAIR = OFF_MOVE_OTHER + CODE_ENTRIES;
constexpr int SET_ENTRIES = OFF_MOVE_PAIR + PAIRS;
// Value entries fill a set's block before FIRST_MOVE_ENTRY and move entries fill it from there on,
// so Fit tells the two kinds apart by i % SET_ENTRIES alone.
constexpr int FIRST_MOVE_ENTRY = OFF_MOVE_OWN;

// Concatenates each set's six vectors in the OFF_* order; the offsets hold only while every vector
// keeps the size Weights() gives it.
std::vector<double> Flatten(const Weights& w) {
    std::vector<double> flat;
    flat.reserve(SET_ENTRIES * SET_COUNT);
    for (const Weights::Set& s : w.set) {
        for (const auto* v : {&s.own, &s.other, &s.threat, &s.moveOwn, &s.moveOther, &s.movePair})
            flat.insert(flat.end(), v->begin(), v->end());
    }
    return flat;
}
// Inverse of Flatten, reading the same order; flat must hold at least as many entries as all of
// w's vectors together.
void Unflatten(const std::vector<double>& flat, Weights& w) {
    auto at = flat.begin();
    for (Weights::Set& s : w.set) {
        for (auto* v : {&s.own, &s.other, &s.threat, &s.moveOwn, &s.moveOther, &s.movePair}) {
            std::copy(at, at + static_cast<long>(v->size()), v->begin());
            at += static_cast<long>(v->size());
        }
    }
}

inline int PairOf(const MoveEntry& m) {
    return TopShape(m.own) * SHAPE_COUNT + TopShape(m.other);
}

// The value of a position in score units, from the flat weights.
double ValueOf(const double* s, const Data& data, const Position& pos) {
    // The threat mask selects one bias entry; each feature then adds its weight times the number
    // of empty points that carry that code.
    double v = s[OFF_THREAT + pos.threatMask];
    for (uint32_t i = 0; i < pos.valueCount; ++i) {
        const ValueEntry& e = data.values[pos.valueBegin + i];
        v += s[e.feature] * e.count;  // own codes first, then the other side's: OFF_OTHER = CODE_ENTRIES
    }
    return v;
}
// A candidate's log-odds is the sum of three entries: its mover code, its other-side code and its
// top-shape pair.
inline double LogitOf(const double* s, const MoveEntry& m) {
    return s[OFF_MOVE_OWN + m.own] + s[OFF_MOVE_OTHER + m.other] + s[OFF_MOVE_PAIR + PairOf(m)];
}

// The losses of one position, and with `grad` their gradients added to it (per rule set).
void Score(const double* s, const Data& data, const Position& pos, Losses& losses, double* grad,
           std::vector<double>& logits) {
    const double v = ValueOf(s, data, pos);
    // SCORE_SCALE turns score units into log-odds: v = 400 gives p = sigmoid(1) ≈ 0.731.
    const double p = Sigmoid(SCORE_SCALE * v);
    losses.value += CrossEntropy(pos.target, p);
    ++losses.positions;
    if (grad) {
        // The cross-entropy's derivative with respect to v is SCORE_SCALE * (p − t); each entry
        // that fed v receives this times its multiplier (1 for the threat entry, the count for a
        // feature).
        const double g = SCORE_SCALE * (p - pos.target);
        grad[OFF_THREAT + pos.threatMask] += g;
        for (uint32_t i = 0; i < pos.valueCount; ++i) {
            const ValueEntry& e = data.values[pos.valueBegin + i];
            grad[e.feature] += g * e.count;
        }
    }
    // A position whose search move is not among its candidates still adds to the value loss but
    // adds no move term.
    if (pos.chosen < 0 || pos.moveCount == 0) return;
    logits.resize(pos.moveCount);
    // Subtracting the top logit before exp keeps the softmax from overflowing; best is the first
    // candidate with the highest logit, so ties go to the earlier one.
    double top = -1e300;
    uint32_t best = 0;
    for (uint32_t i = 0; i < pos.moveCount; ++i) {
        logits[i] = LogitOf(s, data.moves[pos.moveBegin + i]);
        if (logits[i] > top) {
            top = logits[i];
            best = i;
        }
    }
    double total = 0;
    for (double& l : logits) {
        l = std::exp(l - top);
        total += l;
    }
    // The chosen candidate's negative log softmax share; the floor keeps a vanishing share finite.
    losses.move += -std::log(std::max(1e-300, logits[static_cast<uint32_t>(pos.chosen)] / total));
    losses.moveMatch += best == static_cast<uint32_t>(pos.chosen);
    ++losses.movePositions;
    if (grad) {
        for (uint32_t i = 0; i < pos.moveCount; ++i) {
            // Softmax gradient: each share, minus 1 for the chosen move; two candidates with equal
            // logits give −0.5 for the chosen one and +0.5 for the other.
            const double g = logits[i] / total - (i == static_cast<uint32_t>(pos.chosen) ? 1.0 : 0.0);
            const MoveEntry& m = data.moves[pos.moveBegin + i];
            grad[OFF_MOVE_OWN + m.own] += g;
            grad[OFF_MOVE_OTHER + m.other] += g;
            grad[OFF_MOVE_PAIR + PairOf(m)] += g;
        }
    }
}

// Turns the sums into means, leaving a sum in place when its position count is zero instead of
// dividing by zero.
Losses Averaged(Losses l) {
    if (l.positions) l.value /= static_cast<double>(l.positions);
    if (l.movePositions) {
        l.move /= static_cast<double>(l.movePositions);
        l.moveMatch /= static_cast<double>(l.movePositions);
    }
    return l;
}

// Scales to integer units, rounds to nearest and clamps to ±32767 so the int16 cast cannot wrap;
// 1.2345 at unit 100 gives 123.
int16_t Rounded(double v, int32_t unit) {
    return static_cast<int16_t>(std::clamp(std::lround(v * unit), -32767l, 32767l));
}

}  // namespace

// Every entry starts at zero, so a fresh fit begins from a model that rates every position and
// candidate alike.
Weights::Weights() {
    for (Set& s : set) {
        s.own.assign(CODE_ENTRIES, 0);
        s.other.assign(CODE_ENTRIES, 0);
        s.threat.assign(THREAT_MASKS, 0);
        s.moveOwn.assign(CODE_ENTRIES, 0);
        s.moveOther.assign(CODE_ENTRIES, 0);
        s.movePair.assign(PAIRS, 0);
    }
}

// Depends only on seed and game number, so a game lands on the same side whatever order the files
// are read in. heldOutEvery ≤ 0 holds out nothing, and the && test keeps the modulo from dividing
// by zero.
bool HeldOut(uint32_t gameNumber, uint64_t seed, int heldOutEvery) {
    uint64_t state = seed * 0x100000001B3ull ^ gameNumber;
    return heldOutEvery > 0 && SplitMix(state) % static_cast<uint64_t>(heldOutEvery) == 0;
}

void AddGame(const selfplay::Game& game, const Labels& labels, Data& data, bool hand) {
    // Static and thread_local, so the cache persists across calls on the same thread.
    static thread_local strong::ThreatCache cache;
    auto pos = std::make_unique<::Position>();
    selfplay::StartBoard(*pos, game.size, game.renju);
    KeepCodes(*pos, true);
    KeepThreatPoints(*pos, true);
    const int size = game.size;
    // counts and touched form a sparse histogram over the 2 * CODE_ENTRIES value features; touched
    // lists the features hit in this position, so only those are emitted and reset.
    std::vector<int> counts(2 * CODE_ENTRIES, 0);
    std::vector<uint16_t> touched;
    size_t ply = 0;
    for (const selfplay::Searched& searched : game.searched) {
        // The board only moves forward: it replays game moves until it reaches this entry's ply,
        // and an entry with no recorded move after it ends the game.
        if (searched.ply >= game.moves.size()) break;
        while (ply < searched.ply) {
            pos->Push(game.moves[ply].x, game.moves[ply].y);
            ++ply;
        }
        // Only positions decided by a real search of nonzero depth carry a label and a search
        // move.
        if (searched.reason != selfplay::MoveReason::Search || searched.depth == 0) continue;
        const uint8_t me = pos->SideToMove(), them = strong::Opponent(me);
        // A five to make or to stop decides the move; such positions teach neither table.
        const bool five = strong::AnyThreatPointOfEither(
            *pos, [&](int p) { return strong::MakesFive(*pos, me, p) || strong::MakesFive(*pos, them, p); });
        if (five) continue;

        Position sample;
        sample.set = static_cast<uint8_t>(SetOf(*pos));
        sample.threatMask = static_cast<uint8_t>(ThreatMask(*pos));
        const bool blackToMove = me == CELL_BLACK;
        // blackResult is seen from Black's side; negating it gives the result for White when White
        // is to move.
        const int result = blackToMove ? game.blackResult : -game.blackResult;
        const double searchChance = Sigmoid(SCORE_SCALE * std::clamp<double>(searched.score, -1e5, 1e5));
        // The result maps to 0, 0.5 or 1 through (result + 1) / 2 and is mixed with the search's
        // chance. With lambda 0.5, a win and a search score of 0 give 0.5 * 1 + 0.5 * 0.5 = 0.75.
        sample.target =
            static_cast<float>(labels.lambda * (result + 1) / 2.0 + (1 - labels.lambda) * searchChance);
        sample.valueBegin = static_cast<uint32_t>(data.values.size());
        sample.moveBegin = static_cast<uint32_t>(data.moves.size());
        const int chosen = PointIndex(game.moves[searched.ply].x, game.moves[searched.ply].y);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int p = PointIndex(x, y);
                if (!pos->Empty(p)) continue;
                const uint16_t own = MoverCode(*pos, p), other = OtherCode(*pos, p);
                // Each empty point counts once toward its mover code and once toward CODE_ENTRIES
                // + its other code, matching the OFF_OWN-then-OFF_OTHER layout.
                for (const uint16_t f : {own, static_cast<uint16_t>(CODE_ENTRIES + other)}) {
                    if (counts[f]++ == 0) touched.push_back(f);
                }
                // Candidates are legal points near a stone. chosen is stored relative to moveBegin
                // and stays −1 when the game's move is not a candidate.
                if (!strong::NearStone(*pos, p, 2) || !strong::Legal(*pos, me, p)) continue;
                if (p == chosen) sample.chosen = static_cast<int32_t>(data.moves.size() - sample.moveBegin);
                data.moves.push_back({own, other});
            }
        }
        // Emitting in sorted order lists a position's features ascending, and each count is reset
        // to zero for the next position.
        std::sort(touched.begin(), touched.end());
        for (const uint16_t f : touched) {
            data.values.push_back({f, static_cast<uint16_t>(counts[f])});
            counts[f] = 0;
        }
        touched.clear();
        sample.valueCount = static_cast<uint32_t>(data.values.size() - sample.valueBegin);
        sample.moveCount = static_cast<uint32_t>(data.moves.size() - sample.moveBegin);
        data.positions.push_back(sample);
        // data.hand lines up with data.positions by index only when every AddGame into this Data
        // passes hand.
        if (hand) data.hand.push_back(static_cast<float>(strong::Evaluate(*pos, cache)));
    }
}

double HandValueLoss(const Data& data) {
    double loss = 0;
    for (size_t i = 0; i < data.positions.size() && i < data.hand.size(); ++i)
        loss += CrossEntropy(data.positions[i].target, Sigmoid(SCORE_SCALE * data.hand[i]));
    // The mean is taken over the hand values; data kept without hand gives 0.
    return data.hand.empty() ? 0 : loss / static_cast<double>(data.hand.size());
}

// Flattens all of w on every call, so each call costs a full copy of the tables.
double ValueOf(const Weights& w, const Data& data, const Position& position) {
    const std::vector<double> flat = Flatten(w);
    return ValueOf(flat.data() + SET_ENTRIES * position.set, data, position);
}

double MoveScoreOf(const Weights& w, int set, const MoveEntry& move) {
    const std::vector<double> flat = Flatten(w);
    return LogitOf(flat.data() + SET_ENTRIES * set, move);
}

// A null gradient makes Score only add up losses, leaving w untouched.
Losses Evaluate(const Weights& w, const Data& data) {
    const std::vector<double> flat = Flatten(w);
    Losses l;
    std::vector<double> logits;
    for (const Position& pos : data.positions)
        Score(flat.data() + SET_ENTRIES * pos.set, data, pos, l, nullptr, logits);
    return Averaged(l);
}

// Predicts this data's mean target everywhere and a uniform move choice: loss ln(moveCount) and
// match 1/moveCount, so 20 candidates give about 3.0 and 5%.
Losses Baseline(const Data& data) {
    Losses l;
    double mean = 0;
    for (const Position& pos : data.positions)
        mean += pos.target;
    // The max with 1 keeps empty data from dividing by zero.
    mean /= std::max<size_t>(1, data.positions.size());
    for (const Position& pos : data.positions) {
        l.value += CrossEntropy(pos.target, mean);
        ++l.positions;
        if (pos.chosen >= 0 && pos.moveCount > 0) {
            l.move += std::log(static_cast<double>(pos.moveCount));
            l.moveMatch += 1.0 / pos.moveCount;
            ++l.movePositions;
        }
    }
    return Averaged(l);
}

void Fit(Weights& w, const Data& train, const Data& heldOut, const Options& options,
         const std::function<void(int, const Losses&, const Losses&)>& report) {
    std::vector<double> flat = Flatten(w);
    const size_t n = flat.size();
    // The moments m and v persist across passes, and step counts batches over the whole fit, so
    // the bias corrections c1 and c2 fade as steps accumulate.
    std::vector<double> grad(n, 0), m(n, 0), v(n, 0);
    std::vector<uint32_t> order(train.positions.size());
    std::iota(order.begin(), order.end(), 0u);
    uint64_t random = options.seed;
    constexpr double BETA1 = 0.9, BETA2 = 0.999, EPSILON = 1e-8;
    int64_t step = 0;
    double valueRate = options.valueRate, moveRate = options.moveRate;
    std::vector<double> logits;
    for (int pass = 1; pass <= options.passes; ++pass) {
        // Fisher–Yates shuffle, reseeded by the running SplitMix state each pass.
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[SplitMix(random) % i]);
        Losses trainLoss;
        for (size_t start = 0; start < order.size(); start += static_cast<size_t>(options.batch)) {
            // The last batch may be short; count divides by its real size.
            const size_t end = std::min(order.size(), start + static_cast<size_t>(options.batch));
            std::fill(grad.begin(), grad.end(), 0.0);
            for (size_t k = start; k < end; ++k) {
                const Position& pos = train.positions[order[k]];
                // Score receives both pointers offset to the position's set, so it touches only
                // that set's block of flat and grad.
                const size_t base = static_cast<size_t>(SET_ENTRIES) * pos.set;
                Score(flat.data() + base, train, pos, trainLoss, grad.data() + base, logits);
            }
            ++step;
            const double count = static_cast<double>(end - start);
            // At step 1, c1 = 0.1 and c2 = 0.001, which undo the moments' start at zero.
            const double c1 = 1 - std::pow(BETA1, static_cast<double>(step));
            const double c2 = 1 - std::pow(BETA2, static_cast<double>(step));
            for (size_t i = 0; i < n; ++i) {
                const bool moveEntry = static_cast<int>(i % SET_ENTRIES) >= FIRST_MOVE_ENTRY;
                // The pull toward 0 in log-odds: score units count SCORE_SCALE each.
                const double scale = moveEntry ? 1.0 : SCORE_SCALE * SCORE_SCALE;
                const double g = grad[i] / count + options.l2 * scale * flat[i];
                m[i] = BETA1 * m[i] + (1 - BETA1) * g;
                v[i] = BETA2 * v[i] + (1 - BETA2) * g * g;
                // Adam's normalized step moves an entry by about the rate, so valueRate is in
                // score units and moveRate in log-odds.
                flat[i] -=
                    (moveEntry ? moveRate : valueRate) * (m[i] / c1) / (std::sqrt(v[i] / c2) + EPSILON);
            }
            // A stone's point is worth nothing in the model.
            for (int s = 0; s < SET_COUNT; ++s)
                for (const int off : {OFF_OWN, OFF_OTHER, OFF_MOVE_OWN, OFF_MOVE_OTHER})
                    flat[static_cast<size_t>(SET_ENTRIES * s + off + CODE_STONE)] = 0;
        }
        // w takes the new values only here, once per pass; the training losses were summed while
        // the weights kept changing across the pass.
        Unflatten(flat, w);
        if (report) report(pass, Averaged(trainLoss), Evaluate(w, heldOut));
        // With a decay of 0.7, pass 3 steps at 0.49 times pass 1's rates.
        valueRate *= options.rateDecay;
        moveRate *= options.rateDecay;
    }
}

std::unique_ptr<Model> ToModel(const Weights& w) {
    auto model = std::make_unique<Model>();
    for (int s = 0; s < SET_COUNT; ++s) {
        Tables& t = model->set[s];
        const Weights::Set& f = w.set[s];
        for (int c = 0; c < CODE_ENTRIES; ++c) {
            t.own[c] = Rounded(f.own[c], VALUE_UNIT);
            t.other[c] = Rounded(f.other[c], VALUE_UNIT);
            t.moveOwn[c] = Rounded(f.moveOwn[c], MOVE_UNIT);
            t.moveOther[c] = Rounded(f.moveOther[c], MOVE_UNIT);
        }
        // The stone entries are forced to zero in the integer tables whatever the doubles hold.
        t.own[CODE_STONE] = t.other[CODE_STONE] = t.moveOwn[CODE_STONE] = t.moveOther[CODE_STONE] = 0;
        for (int k = 0; k < THREAT_MASKS; ++k)
            t.threat[k] = Rounded(f.threat[k], VALUE_UNIT);
        for (int a = 0; a < SHAPE_COUNT; ++a)
            for (int b = 0; b < SHAPE_COUNT; ++b)
                t.movePair[a][b] = Rounded(f.movePair[a * SHAPE_COUNT + b], MOVE_UNIT);
    }
    return model;
}

// Dividing by the units recovers the values only to within half a unit, so evaluating
// FromModel(ToModel(w)) measures the cost of rounding.
Weights FromModel(const Model& model) {
    Weights w;
    for (int s = 0; s < SET_COUNT; ++s) {
        const Tables& t = model.set[s];
        Weights::Set& f = w.set[s];
        for (int c = 0; c < CODE_ENTRIES; ++c) {
            f.own[c] = static_cast<double>(t.own[c]) / VALUE_UNIT;
            f.other[c] = static_cast<double>(t.other[c]) / VALUE_UNIT;
            f.moveOwn[c] = static_cast<double>(t.moveOwn[c]) / MOVE_UNIT;
            f.moveOther[c] = static_cast<double>(t.moveOther[c]) / MOVE_UNIT;
        }
        for (int k = 0; k < THREAT_MASKS; ++k)
            f.threat[k] = static_cast<double>(t.threat[k]) / VALUE_UNIT;
        for (int a = 0; a < SHAPE_COUNT; ++a)
            for (int b = 0; b < SHAPE_COUNT; ++b)
                f.movePair[a * SHAPE_COUNT + b] = static_cast<double>(t.movePair[a][b]) / MOVE_UNIT;
    }
    return w;
}

}  // namespace fit
