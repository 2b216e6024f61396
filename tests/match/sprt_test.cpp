// The sequential test's arithmetic on fixed pair counts, and its lines.
#include "tools/match/sprt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/match/match.h"

using namespace match;

namespace {

std::string Name(const Pentanomial& p) {
    return FormatPentanomial(p);
}

// The log ratio of the two normal densities of the mean pair score, from the list of scores
// itself, with the variance taken as if one more pair of spread 1/8 had been seen.
double LlrFromScores(const Pentanomial& p, double elo0, double elo1) {
    // Each count bucket k holds pairs where A took k half-points over the two games, so every pair
    // there scores k/4 of the points: 0, 0.25, 0.5, 0.75 or 1.
    std::vector<double> scores;
    for (int k = 0; k < 5; ++k)
        scores.insert(scores.end(), p.counts[k], k / 4.0);
    const double n = scores.size();
    double mean = 0, spread = 0;
    for (double x : scores)
        mean += x / n;
    for (double x : scores)
        spread += (x - mean) * (x - mean);
    // The added 0.125 and the extra pair keep sigma above zero when all pairs score alike: six
    // split pairs give spread 0 and sigma = sqrt(0.125 / 7 / 6) ≈ 0.0546.
    const double sigma = std::sqrt((spread + 0.125) / (n + 1) / n);
    const auto logDensity = [&](double elo) {
        const double s = 1 / (1 + std::pow(10.0, -elo / 400));
        return -0.5 * std::pow((mean - s) / sigma, 2);
    };
    // For six split pairs: mean 0.5 and expected scores 0.5 and about 0.5715, so the ratio is -0.5
    // · ((0.5 - 0.5715) / 0.0546)² ≈ -0.858, the table's value.
    return logDensity(elo1) - logDensity(elo0);
}

}  // namespace

TEST(MatchSprt, BoundsAndExpectedScores) {
    const SprtTest test;  // alpha = beta = 0.05
    // With alpha = beta = 0.05 the bounds are ln(0.05 / 0.95) and ln(0.95 / 0.05), that is ±ln 19.
    EXPECT_NEAR(test.Lower(), -2.944439, 1e-6);
    EXPECT_NEAR(test.Upper(), 2.944439, 1e-6);
    // Fields run elo0, elo1, alpha, beta: the lower bound is ln(beta / (1 - alpha)) and the upper
    // is ln((1 - beta) / alpha).
    const SprtTest uneven{0, 5, 0.01, 0.1};
    EXPECT_NEAR(uneven.Lower(), std::log(0.1 / 0.99), 1e-12);
    EXPECT_NEAR(uneven.Upper(), std::log(0.9 / 0.01), 1e-12);

    EXPECT_DOUBLE_EQ(ScoreFromElo(0), 0.5);
    // 400 · log10 3 makes 10^(-elo/400) equal 1/3, so the score is 1 / (1 + 1/3) = 0.75; at 400 it
    // is 1 / 1.1 = 10/11.
    EXPECT_NEAR(ScoreFromElo(400 * std::log10(3.0)), 0.75, 1e-12);
    EXPECT_NEAR(ScoreFromElo(400), 10.0 / 11, 1e-12);
    for (double elo : {-350.0, -5.0, 0.5, 50.0, 190.0})
        EXPECT_NEAR(EloFromScore(ScoreFromElo(elo)), elo, 1e-9) << elo;
}

// Values by hand (the formula from the mean, the variance and the two expected scores), and
// the same from the pair scores through the two normal densities.
TEST(MatchSprt, RatioOnFixedCounts) {
    struct Case {
        const char* what;
        Pentanomial pairs;
        double elo0, elo1, llr;
        SprtVerdict verdict;
    };
    const Case cases[] = {
        {"mostly A's pairs", {{1, 2, 5, 12, 10}}, 0, 50, 6.204450, SprtVerdict::AcceptH1},
        {"mostly B's pairs", {{4, 8, 5, 2, 1}}, 0, 50, -3.596543, SprtVerdict::AcceptH0},
        {"leaning to A, not enough", {{1, 2, 5, 8, 4}}, 0, 50, 2.212717, SprtVerdict::Continue},
        {"a narrow test needs more", {{0, 1, 3, 5, 3}}, 0, 5, 0.315157, SprtVerdict::Continue},
        {"every pair split: no variance", {{0, 0, 6, 0, 0}}, 0, 50, -0.857972, SprtVerdict::Continue},
        {"every pair won: no variance", {{0, 0, 0, 0, 6}}, 0, 50, 11.147832, SprtVerdict::AcceptH1},
        {"every pair lost: no variance", {{3, 0, 0, 0, 0}}, 0, 100, -7.664794, SprtVerdict::AcceptH0},
        {"a single won pair", {{0, 0, 0, 0, 1}}, 0, 5, 0.057147, SprtVerdict::Continue},
        {"a single won pair, wide test", {{0, 0, 0, 0, 1}}, 0, 50, 0.530849, SprtVerdict::Continue},
        {"a single split pair", {{0, 0, 1, 0, 0}}, 0, 5, -0.000414, SprtVerdict::Continue},
        {"even, hypotheses either side", {{2, 3, 5, 3, 2}}, -10, 10, 0, SprtVerdict::Continue},
        {"no pairs", {}, 0, 5, 0, SprtVerdict::Continue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + Name(c.pairs));
        const double llr = SprtLlr(c.pairs, c.elo0, c.elo1);
        // Zero-variance and empty cases must still give a finite ratio.
        ASSERT_TRUE(std::isfinite(llr));
        EXPECT_NEAR(llr, c.llr, 1e-5);
        // LlrFromScores divides by the pair count, so the no-pairs case is checked only against
        // its table value of 0.
        if (c.pairs.Pairs() > 0) {
            EXPECT_NEAR(llr, LlrFromScores(c.pairs, c.elo0, c.elo1), 1e-9);
        }
        // Default bounds are ±2.944: 6.20 accepts H1, -3.60 accepts H0, and 2.21 continues.
        EXPECT_EQ(Decide(SprtTest{c.elo0, c.elo1}, llr), c.verdict);
    }
}

// Swapping the engines mirrors the counts and negates both Elo differences: the same evidence.
// Swapping the hypotheses turns the ratio over.
TEST(MatchSprt, RatioIsSymmetricInTheEngines) {
    const Pentanomial counts[] = {{{1, 2, 5, 8, 4}}, {{0, 0, 0, 3, 0}}, {{7, 0, 1, 0, 2}}};
    for (const Pentanomial& p : counts) {
        Pentanomial mirrored;
        for (int k = 0; k < 5; ++k)
            mirrored.counts[k] = p.counts[4 - k];
        EXPECT_NEAR(SprtLlr(p, 0, 30), SprtLlr(mirrored, 0, -30), 1e-9) << Name(p);
        EXPECT_NEAR(SprtLlr(p, 0, 30), -SprtLlr(p, 30, 0), 1e-9) << Name(p);
    }
}

TEST(MatchSprt, DecisionAtTheBounds) {
    const SprtTest test{0, 5};
    // The bounds are inclusive: a value exactly at a bound decides, and the next double toward
    // zero continues.
    EXPECT_EQ(Decide(test, test.Upper()), SprtVerdict::AcceptH1);
    EXPECT_EQ(Decide(test, std::nextafter(test.Upper(), 0.0)), SprtVerdict::Continue);
    EXPECT_EQ(Decide(test, test.Lower()), SprtVerdict::AcceptH0);
    EXPECT_EQ(Decide(test, std::nextafter(test.Lower(), 0.0)), SprtVerdict::Continue);
    EXPECT_STREQ(VerdictText(SprtVerdict::AcceptH1), "H1 accepted");
    EXPECT_STREQ(VerdictText(SprtVerdict::AcceptH0), "H0 accepted");
    EXPECT_STREQ(VerdictText(SprtVerdict::Continue), "inconclusive");
}

// The pair is the sample: its mean score fraction, spread and Elo interval.
TEST(MatchSprt, EloFromPairs) {
    struct Case {
        Pentanomial pairs;
        double mean, variance;
        const char* text;
    };
    const Case cases[] = {
        {{{1, 0, 2, 0, 1}}, 0.5, 0.125, "+0.0 +/- 296.6"},
        {{{0, 1, 3, 5, 3}}, 0.708333, 0.050347, "+154.1 +/- 112.5"},
        {{{0, 0, 4, 0, 0}}, 0.5, 0, "+0.0 +/- 0.0"},
        {{{0, 0, 0, 0, 2}}, 1, 0, "+inf +/- inf"},
        {{{0, 0, 0, 1, 1}}, 0.875, 0.015625, "+338.0 +/- inf"},  // the interval reaches 100%
        {{}, 0, 0, "n/a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.pairs));
        EXPECT_NEAR(c.pairs.Mean(), c.mean, 1e-6);
        EXPECT_NEAR(c.pairs.Variance(), c.variance, 1e-6);
        EXPECT_EQ(FormatEstimate(EstimateElo(c.pairs)), c.text);
    }
}

TEST(MatchSprt, ProgressAndSummaryLines) {
    const SprtTest test{0, 5};
    const Pentanomial pairs{{0, 1, 3, 5, 3}};
    MatchTally tally;
    // Each tally reads wins, losses and draws, in the order the line prints as W-L-D.
    tally.asBlack = {8, 3, 1};
    tally.asWhite = {7, 4, 1};
    // LLR +0.32 is the narrow-test ratio 0.315157 for these counts, and the Elo text matches the
    // EloFromPairs case for them; 12 pairs are 24 games.
    EXPECT_EQ(SprtProgress(test, pairs, tally),
              "SPRT after 12 pairs: LLR +0.32 (-2.94, +2.94); pairs 0 1 3 5 3; Elo +154.1 +/- 112.5; "
              "A as Black 8-3-1, as White 7-4-1 (W-L-D)");
    EXPECT_EQ(SprtSummary(test, SprtVerdict::Continue, pairs),
              "SPRT Elo0 +0.0, Elo1 +5.0, alpha 0.05, beta 0.05: inconclusive after 12 pairs (24 games)\n"
              "LLR +0.32 (-2.94, +2.94)\n"
              "Pairs by A's points 0, 0.5, 1, 1.5, 2: 0 1 3 5 3\n"
              "Elo A - B from pairs: +154.1 +/- 112.5 (95%)\n");
    const std::string h0 =
        SprtSummary(SprtTest{-10, 40}, SprtVerdict::AcceptH0, Pentanomial{{6, 0, 0, 0, 0}});
    // Six lost pairs make 12 games; only the first line is compared.
    EXPECT_EQ(h0.substr(0, h0.find('\n')),
              "SPRT Elo0 -10.0, Elo1 +40.0, alpha 0.05, beta 0.05: H0 accepted after 6 pairs (12 games)");
}

// A game's half-points from A's side, whichever colour A had.
TEST(MatchSprt, HalfPointsForA) {
    struct Case {
        bool aIsBlack;
        std::optional<Colour> winner;
        int halfPoints;
    };
    const Case cases[] = {
        {true, Colour::Black, 2},  {true, Colour::White, 0}, {false, Colour::White, 2},
        {false, Colour::Black, 0}, {true, std::nullopt, 1},  {false, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        GameResult r;
        r.winner = c.winner;
        // A win counts 2 half-points, a draw 1 and a loss 0, whichever colour A played.
        EXPECT_EQ(HalfPointsForA(GameSetup{3, c.aIsBlack}, r), c.halfPoints)
            << c.aIsBlack << " " << (c.winner ? ColourName(*c.winner) : "draw");
    }
}
