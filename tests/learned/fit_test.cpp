#include "tools/fit/fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/values.h"
#include "player/strong/learned.h"
#include "player/strong/position.h"
#include "tests/support/engine_fixture.h"
#include "tools/selfplay/selfplay.h"

using namespace strong::learned;

namespace {

double Sigmoid(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}

// Positions made up from a known table: each has a few of 30 own and 30 other codes, a threat
// mask of 0 or 1, a value label that is the table's chance exactly, and 8 candidates of which
// the search "chose" the one the known move table scores best.
struct Synthetic {
    fit::Weights truth;
    fit::Data train, heldOut;
    double floor = 0;  // the held-out value loss of the truth itself
};
Synthetic MakeSynthetic(uint32_t seed) {
    Synthetic s;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-120, 120), move(-2, 2);
    fit::Weights::Set& t = s.truth.set[SET_FREE];
    for (int c = 0; c < 30; ++c) {
        t.own[c] = value(random);
        t.other[100 + c] = value(random);
    }
    t.threat[0] = 50;
    t.threat[1] = -200;
    // Codes of four dead lines but one: their best shapes differ, so the pair table varies too.
    for (int c = 200; c < 240; ++c) {
        t.moveOwn[c] = move(random);
        t.moveOther[c + 100] = move(random);
    }
    for (int part = 0; part < 2; ++part) {
        fit::Data& data = part == 0 ? s.train : s.heldOut;
        const int count = part == 0 ? 6000 : 1500;
        for (int i = 0; i < count; ++i) {
            fit::Position pos;
            pos.set = SET_FREE;
            pos.threatMask = static_cast<uint8_t>(random() % 2);
            pos.valueBegin = static_cast<uint32_t>(data.values.size());
            double v = t.threat[pos.threatMask];
            for (int k = 0; k < 30; ++k) {
                if (random() % 3 != 0) continue;
                const auto count = static_cast<uint16_t>(1 + random() % 3);
                data.values.push_back({static_cast<uint16_t>(k), count});
                v += t.own[k] * count;
                if (random() % 2) {
                    data.values.push_back({static_cast<uint16_t>(CODE_ENTRIES + 100 + k), 1});
                    v += t.other[100 + k];
                }
            }
            pos.valueCount = static_cast<uint32_t>(data.values.size() - pos.valueBegin);
            pos.target = static_cast<float>(Sigmoid(fit::SCORE_SCALE * v));
            pos.moveBegin = static_cast<uint32_t>(data.moves.size());
            double best = -1e9;
            for (int k = 0; k < 8; ++k) {
                const fit::MoveEntry m{static_cast<uint16_t>(200 + random() % 40),
                                       static_cast<uint16_t>(300 + random() % 40)};
                const double score = fit::MoveScoreOf(s.truth, SET_FREE, m);
                if (score > best) {
                    best = score;
                    pos.chosen = k;
                }
                data.moves.push_back(m);
            }
            pos.moveCount = 8;
            data.positions.push_back(pos);
        }
    }
    s.floor = fit::Evaluate(s.truth, s.heldOut).value;
    return s;
}

fit::Options SyntheticOptions() {
    fit::Options o;
    o.passes = 25;
    o.batch = 64;
    o.valueRate = 3;
    o.moveRate = 0.05;
    o.rateDecay = 0.9;
    o.l2 = 0;
    o.seed = 5;
    return o;
}

}  // namespace

TEST(Fit, RecoversAKnownValueTableAndTheMovesItPrefers) {
    const Synthetic s = MakeSynthetic(1);
    const fit::Losses before = fit::Evaluate(fit::Weights(), s.heldOut);
    fit::Weights w;
    std::vector<double> heldOutLoss;
    fit::Fit(w, s.train, s.heldOut, SyntheticOptions(),
             [&](int, const fit::Losses&, const fit::Losses& h) { heldOutLoss.push_back(h.value); });
    ASSERT_EQ(heldOutLoss.size(), 25u);
    const fit::Losses after = fit::Evaluate(w, s.heldOut);
    EXPECT_LT(heldOutLoss.back(), heldOutLoss.front());
    // Most of the way from the empty table's loss down to the truth's.
    EXPECT_LT(after.value - s.floor, 0.05 * (before.value - s.floor))
        << "before " << before.value << ", after " << after.value << ", truth " << s.floor;
    double worst = 0;
    for (int c = 0; c < 30; ++c) {
        worst = std::max(worst, std::abs(w.set[SET_FREE].own[c] - s.truth.set[SET_FREE].own[c]));
        worst =
            std::max(worst, std::abs(w.set[SET_FREE].other[100 + c] - s.truth.set[SET_FREE].other[100 + c]));
    }
    EXPECT_LT(worst, 12.0) << "score units, of entries within +/-120";
    EXPECT_NEAR(w.set[SET_FREE].threat[1] - w.set[SET_FREE].threat[0], -250, 25);
    EXPECT_GT(after.moveMatch, 0.9);
    EXPECT_LT(after.move, before.move / 2);
    // Rule sets without positions keep their empty tables.
    EXPECT_EQ(w.set[SET_RENJU_BLACK].own, fit::Weights().set[SET_RENJU_BLACK].own);
}

TEST(Fit, TheSameSeedGivesTheSameTables) {
    const Synthetic s = MakeSynthetic(2);
    fit::Options o = SyntheticOptions();
    o.passes = 3;
    fit::Weights a, b, c;
    fit::Fit(a, s.train, s.heldOut, o, nullptr);
    fit::Fit(b, s.train, s.heldOut, o, nullptr);
    o.seed = 6;
    fit::Fit(c, s.train, s.heldOut, o, nullptr);
    EXPECT_EQ(a.set[SET_FREE].own, b.set[SET_FREE].own);
    EXPECT_EQ(a.set[SET_FREE].moveOwn, b.set[SET_FREE].moveOwn);
    EXPECT_NE(a.set[SET_FREE].own, c.set[SET_FREE].own) << "another seed, another order of the positions";
}

// The fit's view of a game's positions is the player's: a model's value and move scores
// summed from the fit's counts equal those the player reads from the position's codes.
class FitPositions : public EngineTest {};

TEST_F(FitPositions, AgreeWithThePlayersReadingOfTheCodes) {
    // A game on 15 x 15 as the game maker writes it: moves from the upper-left corner; every
    // ply from the fourth searched.
    selfplay::Game game;
    game.size = 15;
    const int moves[][2] = {{7, 7}, {8, 8}, {7, 8}, {7, 9}, {6, 8}, {8, 6},  {5, 10},
                            {9, 7}, {5, 6}, {8, 5}, {3, 9}, {9, 9}, {10, 10}};
    for (const auto& m : moves)
        game.moves.push_back({static_cast<uint8_t>(m[0]), static_cast<uint8_t>(m[1])});
    for (uint16_t ply = 3; ply + 1u < game.moves.size(); ++ply)
        game.searched.push_back({ply, 4, selfplay::MoveReason::Search, ply % 2 ? 150 : -150, 1000, 0});
    game.blackResult = 1;

    auto model = std::make_unique<Model>();
    std::mt19937 random(9);
    std::uniform_int_distribution<int> entry(-200, 200);
    for (Tables& t : model->set) {
        for (int c = 0; c < CODE_COUNT; ++c)
            t.own[c] = static_cast<int16_t>(entry(random)), t.other[c] = static_cast<int16_t>(entry(random)),
            t.moveOwn[c] = static_cast<int16_t>(entry(random)),
            t.moveOther[c] = static_cast<int16_t>(entry(random));
        for (int16_t& v : t.threat)
            v = static_cast<int16_t>(entry(random));
        for (auto& row : t.movePair)
            for (int16_t& v : row)
                v = static_cast<int16_t>(entry(random));
    }
    const fit::Weights w = fit::FromModel(*model);
    for (const bool renju : {false, true}) {
        SCOPED_TRACE(renju ? "renju" : "free");
        game.renju = renju;
        fit::Data data;
        fit::AddGame(game, fit::Labels{}, data);
        ASSERT_EQ(data.positions.size(), game.searched.size());
        auto pos = std::make_unique<Position>();
        selfplay::StartBoard(*pos, game.size, renju);
        KeepCodes(*pos, true);
        KeepThreatPoints(*pos, true);
        size_t ply = 0;
        for (size_t i = 0; i < data.positions.size(); ++i) {
            const fit::Position& f = data.positions[i];
            while (ply < game.searched[i].ply) {
                pos->Push(game.moves[ply].x, game.moves[ply].y);
                ++ply;
            }
            SCOPED_TRACE(ply);
            EXPECT_EQ(f.set, SetOf(*pos));
            EXPECT_EQ(f.threatMask, ThreatMask(*pos));
            // The player divides the integer sum by the unit, rounding toward zero.
            EXPECT_NEAR(fit::ValueOf(w, data, f), Value(*pos, *model), 1.0);
            // Black won: the label leans to the mover's side when Black moves.
            EXPECT_EQ(f.target > 0.5f, pos->SideToMove() == CELL_BLACK);
            // The candidates are the legal empty points within two of a stone, the chosen one
            // the game's move, each with the player's move score.
            int candidates = 0;
            for (int p = 0; p < POINT_COUNT; ++p)
                candidates += pos->Empty(p) && strong::NearStone(*pos, p, 2) &&
                              strong::Legal(*pos, pos->SideToMove(), p);
            EXPECT_EQ(f.moveCount, static_cast<uint32_t>(candidates));
            ASSERT_GE(f.chosen, 0);
            const fit::MoveEntry& chosen = data.moves[f.moveBegin + static_cast<uint32_t>(f.chosen)];
            const int point = PointIndex(game.moves[ply].x, game.moves[ply].y);
            EXPECT_EQ(chosen.own, MoverCode(*pos, point));
            EXPECT_EQ(chosen.other, OtherCode(*pos, point));
            EXPECT_NEAR(fit::MoveScoreOf(w, f.set, chosen) * MOVE_UNIT, MoveScore(*pos, *model, point), 1e-9);
        }
    }
}
