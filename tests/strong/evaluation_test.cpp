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
