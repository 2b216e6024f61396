// Fitting the evaluation's weights to games: which positions are taken and how they are
// labelled, and that the fit finds weights that are there to be found.
#include "tools/tune/tune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/engine_fixture.h"

namespace {

class TuneTest : public EngineTest {};

records::GameRecord Record(const std::string& moves, const std::string& rule, const std::string& result,
                           const std::string& reason) {
    records::GameRecord r;
    std::istringstream in(moves);
    for (std::string m; in >> m;)
        r.moves.push_back({std::stoi(m), std::stoi(m.substr(m.find(',') + 1)), 0});
    r.fields = {{"Rule", rule}, {"Result", result}, {"Reason", reason}};
    return r;
}

}  // namespace

TEST_F(TuneTest, TakesTheQuietPositionsOfRenjuGamesWithTheMoversResult) {
    // Black's three on row 9 from the fifth stone, a four from the seventh; White plays far off.
    const std::string moves = "9,9 0,0 10,9 0,2 11,9 0,4 12,9 0,6 13,9";
    const auto samples = tune::SamplesOfGame(Record(moves, "4 renju", "black wins", "five"), 7);
    // The positions before the sixth and the seventh stone; from the seventh on Black has a
    // five to make and White one to stop.
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_FALSE(samples[0].blackToMove);
    EXPECT_EQ(samples[0].result, 0.0f);
    EXPECT_TRUE(samples[1].blackToMove);
    EXPECT_EQ(samples[1].result, 1.0f);
    EXPECT_GT(samples[1].terms[strong::TERM_MY_FOURS], 0) << "Black makes a four from its three";
    EXPECT_GT(samples[0].terms[strong::TERM_THEIR_FOURS], 0);
    for (const auto& s : samples) {
        EXPECT_EQ(s.game, 7);
        EXPECT_EQ(s.terms[strong::TERM_TEMPO], 1);
        EXPECT_LT(s.search, 0) << "no search label was asked for";
    }

    const auto drawn = tune::SamplesOfGame(Record(moves, "4 renju", "draw", "full board"), 0);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].result, 0.5f);

    // Nothing from another rule, a game without a result on the board, or one without a result.
    EXPECT_TRUE(tune::SamplesOfGame(Record(moves, "0 freestyle", "black wins", "five"), 0).empty());
    EXPECT_TRUE(tune::SamplesOfGame(Record(moves, "4 renju", "white wins", "time-out"), 0).empty());
    EXPECT_TRUE(tune::SamplesOfGame(Record(moves, "4 renju", "", "five"), 0).empty());
}

TEST_F(TuneTest, SearchLabelsFavourTheSideWithTheThree) {
    const std::string moves = "9,9 0,0 10,9 0,2 11,9 0,4 12,9 0,6 13,9";
    tune::SampleLimits limits;
    limits.searchNodes = 2000;
    const auto samples = tune::SamplesOfGame(Record(moves, "4 renju", "black wins", "five"), 0, limits);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_LT(samples[0].search, 0.5f) << "White faces Black's open three";
    EXPECT_GT(samples[1].search, 0.5f) << "Black to move with its open three";
}

// Labels made from known weights by the logistic model itself: the fit must find those weights
// again, leave the fixed term alone and lower the loss.
TEST(TuneFitTest, FindsTheWeightsThatMadeTheLabels) {
    tune::RealWeights truth{}, start{};
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < strong::TERM_COUNT; ++i) {
            truth[c][i] = (c == 0 ? 1 : -1) * (10.0 + 7 * i);
            start[c][i] = 1;
        }
    }
    start[0][strong::TERM_MY_FOUR_THREE] = truth[0][strong::TERM_MY_FOUR_THREE] = 500;
    start[1][strong::TERM_MY_FOUR_THREE] = truth[1][strong::TERM_MY_FOUR_THREE] = 500;
    const double k = 0.0025;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> term(-3, 3);
    std::vector<tune::Sample> samples;
    for (int n = 0; n < 4000; ++n) {
        tune::Sample s;
        for (int i = 0; i < strong::TERM_COUNT; ++i) s.terms[i] = term(random);
        s.terms[strong::TERM_TEMPO] = 1;
        s.blackToMove = n % 2 == 0;
        s.result = static_cast<float>(1 / (1 + std::exp(-k * tune::Score(s, truth))));
        samples.push_back(s);
    }
    tune::FitOptions options;
    options.k = k;
    options.ridge = 0;
    options.fixed = {strong::TERM_MY_FOUR_THREE};
    const tune::RealWeights fitted = tune::FitWeights(samples, start, options);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < strong::TERM_COUNT; ++i)
            EXPECT_NEAR(fitted[c][i], truth[c][i], 0.5) << "colour " << c << " term " << i;
    EXPECT_LT(tune::Loss(samples, fitted, k), tune::Loss(samples, start, k));
    EXPECT_NEAR(tune::FitScale(samples, truth), k, k / 100) << "the labels' own scale";

    // The player's header holds them in sixteenths.
    const std::string header = tune::WeightsHeader(fitted, "a test");
    EXPECT_NE(header.find("LEARNED_WEIGHTS"), std::string::npos);
    EXPECT_NE(header.find("{160, 272, 384,"), std::string::npos) << header;
    EXPECT_NE(header.find("{-160, -272, -384,"), std::string::npos) << header;
}
