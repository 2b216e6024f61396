#include "player/strong/evaluation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/values.h"
#include "player/strong/parameters.h"
#include "player/strong/threats.h"
#include "tests/support/engine_fixture.h"

namespace {

using strong::params::OWN_FOUR_THREE;
using strong::params::TEMPO;

class EvaluationTest : public EngineTest {
protected:
    // The evaluation of the diagram under the rule, with Black to move, or White after a pass.
    int32_t Score(int rule, const std::vector<std::string>& rows, bool whiteToMove = false) {
        ResetWithRule(rule);
        SetPosition(rows, 6, 6);
        auto pos = std::make_unique<Position>(g_position);
        KeepThreatPoints(*pos, true);
        if (whiteToMove) pos->Pass();
        const auto before = std::make_unique<Position>(*pos);
        const int32_t score = strong::Evaluate(*pos, cache_);
        EXPECT_EQ(std::memcmp(pos->board, before->board, sizeof pos->board), 0) << "the board was changed";
        EXPECT_EQ(pos->stackCount, before->stackCount);
        return score;
    }
    strong::EvalTerms Terms(int rule, const std::vector<std::string>& rows, bool whiteToMove = false) {
        ResetWithRule(rule);
        SetPosition(rows, 6, 6);
        auto pos = std::make_unique<Position>(g_position);
        KeepThreatPoints(*pos, true);
        if (whiteToMove) pos->Pass();
        return strong::EvaluationTerms(*pos, cache_);
    }
    // The diagram with the colours swapped.
    static std::vector<std::string> Swapped(std::vector<std::string> rows) {
        for (std::string& row : rows)
            for (char& c : row)
                c = c == 'X' ? 'O' : c == 'O' ? 'X' : c;
        return rows;
    }
    strong::ThreatCache cache_;
};

}  // namespace

TEST_F(EvaluationTest, AnEmptyBoardIsWorthTheMoveInHand) {
    for (const int rule : {0, 1})
        EXPECT_EQ(Score(rule, {"."}), TEMPO) << rule;
}

// Without restrictions the colours are alike: a position and its colour swap, each with its
// own side to move, are worth the same.
TEST_F(EvaluationTest, WithoutRestrictionsTheColoursAreAlike) {
    const std::vector<std::vector<std::string>> diagrams = {
        {"X.O", ".X.", "..O"},                                  // quiet
        {".XXX.", ".....", "O.O.."},                            // an open three
        {"..X..", "..X..", "XX...", "..O..", "OO.O."},          // four-threes to make
        {"X....", ".X...", "...OO", ".O..X"},                   // a double three to make
    };
    for (const auto& rows : diagrams) {
        SCOPED_TRACE(rows[0]);
        EXPECT_EQ(Score(0, rows), Score(0, Swapped(rows), true));
    }
}

TEST_F(EvaluationTest, ThreatsWeighAsTheyShould) {
    // Black to move makes two fours at once at the right end of the row of three.
    const std::vector<std::string> fourThree = {"....X", "....X", ".....", ".XXX.", "....X", "O.O.O"};
    const int32_t own = Score(0, fourThree);
    EXPECT_GE(own, OWN_FOUR_THREE) << "to move with a four-three is all but a win";
    EXPECT_LT(Score(0, fourThree, true), 0) << "the opponent's four-three is a danger";
}

// The terms a fit weighs: an open three gives its side two points of open four, and a point
// where Black would make two threes is forbidden to it only under restrictions.
TEST_F(EvaluationTest, CountsOpenFoursAndBlacksForbiddenPoints) {
    const std::vector<std::string> openThree = {".......", "..XXX..", ".......", "O.....O"};
    for (const int rule : {0, 1}) {
        SCOPED_TRACE(rule);
        const strong::EvalTerms black = Terms(rule, openThree), white = Terms(rule, openThree, true);
        EXPECT_EQ(black[strong::TERM_MY_OPEN_FOURS], 2);
        EXPECT_EQ(black[strong::TERM_THEIR_OPEN_FOURS], 0);
        EXPECT_EQ(white[strong::TERM_THEIR_OPEN_FOURS], 2);
        EXPECT_EQ(white[strong::TERM_MY_OPEN_FOURS], 0);
        EXPECT_EQ(black[strong::TERM_BLACK_FORBIDDEN], 0);
    }
    // 2,3 makes a vertical and a horizontal open three at once.
    const std::vector<std::string> doubleThree = {".....", "..X..", "..X..", "XX...", ".....", "O...O"};
    EXPECT_EQ(Terms(0, doubleThree)[strong::TERM_BLACK_FORBIDDEN], 0);
    EXPECT_EQ(Terms(1, doubleThree)[strong::TERM_BLACK_FORBIDDEN], 1);
    EXPECT_EQ(Terms(1, doubleThree, true)[strong::TERM_BLACK_FORBIDDEN], 1) << "whoever is to move";
}
