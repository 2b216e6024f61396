/*
 * Checks that positions copied from the game's global position push, pop, pass and run the rule
 * tests while staying true to their boards, and that the global game is left as it was. Seeded
 * random games drive the moves, so every run replays the same games. Positions are compared
 * through PositionDifference, which returns an empty string when they match. The thread test plays
 * the same seeded games on two copies, first one after the other and then at once, and expects
 * equal results.
 */
#include "engine/position.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/classes.h"
#include "engine/values.h"
#include "tests/support/engine_fixture.h"

namespace {

class PositionTest : public EngineTest {};

// Fails with the first difference PositionDifference reports, tagged with when so the failing step
// can be told apart.
void ExpectSame(const Position& a, const Position& b, const char* when) {
    EXPECT_EQ(PositionDifference(a, b), "") << when;
}

// A random game of `moves` moves on `pos`, as points.
std::vector<int> RandomGame(Position& pos, int moves, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> played;
    // Points are drawn at random and occupied ones redrawn, so moves must stay below the number of
    // empty points or the loop never ends.
    while (static_cast<int>(played.size()) < moves) {
        const int p = static_cast<int>(random() % POINT_COUNT);
        if (!pos.Empty(p)) continue;
        pos.Push(p % BOARD_SIZE, p / BOARD_SIZE);
        played.push_back(p);
    }
    return played;
}

}  // namespace

TEST_F(PositionTest, PushesAndPopsOnACopyKeepItTrueToItsBoardAndLeaveTheGameAlone) {
    for (const int rule : {0, 1}) {
        SCOPED_TRACE(rule);
        ResetWithRule(rule);
        PlayMoves("9,9 10,10 9,10 8,8");
        // Snapshot of the game before the copy plays, so the checks at the end can show the copy's
        // moves never reached g_position.
        const auto game = std::make_unique<Position>(g_position);
        auto pos = std::make_unique<Position>(g_position);
        // Threat points are switched on before start is taken, so start already holds them and the
        // full unwind must come back to exactly that.
        KeepThreatPoints(*pos, true);
        const auto start = std::make_unique<Position>(*pos);
        const std::vector<int> played = RandomGame(*pos, 120, 7 + rule);

        // Rebuilt from the board alone, the position must hold what the moves kept.
        auto rebuilt = std::make_unique<Position>(*pos);
        // Rebuild recomputes everything from the board alone, so agreeing with pos shows the
        // incremental updates of 120 pushes kept nothing stale.
        rebuilt->Rebuild();
        ExpectSame(*pos, *rebuilt, "after the game");
        EXPECT_EQ(pos->key, pos->KeyOfBoard());
        // Four moves from PlayMoves plus the 120 random ones.
        EXPECT_EQ(pos->stackCount, game->stackCount + 120);

        for (size_t i = 0; i < played.size(); ++i)
            pos->Pop();
        ExpectSame(*pos, *start, "after taking every move back");
        ExpectSame(g_position, *game, "the game's own position");
        EXPECT_EQ(g_stackCount, 4);
    }
}

TEST_F(PositionTest, APassHandsTheMoveOverAndIsTakenBackLikeAMove) {
    ResetWithRule(1);
    PlayMoves("9,9");
    Position& pos = g_position;
    const uint64_t key = pos.key;
    ASSERT_EQ(pos.SideToMove(), CELL_WHITE);
    pos.Pass();
    EXPECT_EQ(pos.SideToMove(), CELL_BLACK);
    EXPECT_EQ(pos.key, key) << "a pass places no stone";
    pos.Push(10, 10);
    EXPECT_EQ(g_board[CellIndex(10, 10)], CELL_BLACK) << "after White's pass Black plays";
    pos.Pop();
    // The first pop removes Black's stone at 10,10, the second the pass, leaving the single move
    // at 9,9.
    pos.Pop();
    EXPECT_EQ(pos.SideToMove(), CELL_WHITE);
    EXPECT_EQ(pos.stackCount, 1);
    EXPECT_EQ(pos.key, key);
    EXPECT_EQ(g_board[CellIndex(9, 9)], CELL_BLACK) << "popping the pass took no stone away";
}

TEST_F(PositionTest, TheRuleTestOnACopyAgreesWithTheGameAndLeavesNoTrialStone) {
    ResetWithRule(1);
    // Black's double three at 3,3, a four at 6,3 and more shapes around them.
    SetPosition({"........", "........", "......X.", "....XX..", "...X..X.", "...X..X.", "........", "........"}, 0, 0);
    const auto copy = std::make_unique<Position>(g_position);
    // Only the 8 by 8 corner holds the diagram, set at offset 0,0.
    for (int p = 0; p < 8 * 8; ++p) {
        const int x = p % 8, y = p / 8;
        if (!copy->Empty(PointIndex(x, y))) continue;
        // Each call on the copy must equal the global form of the same call.
        EXPECT_EQ(ClassifyBlack(*copy, x, y), ClassifyBlack(x, y)) << x << "," << y;
        EXPECT_EQ(IsForbiddenBlack(*copy, x, y), IsForbiddenBlack(x, y)) << x << "," << y;
        EXPECT_EQ(ForbiddenShapeBlack(*copy, x, y), ForbiddenShapeBlack(x, y)) << x << "," << y;
    }
    EXPECT_EQ(IsForbiddenBlack(*copy, 3, 3), 1);
    ExpectSame(*copy, g_position, "after the rule tests");
}

TEST_F(PositionTest, TwoPositionsPlayInTwoThreadsAtOnceAsTheyDoAlone) {
    ResetWithRule(1);
    const auto empty = std::make_unique<Position>(g_position);
    // Twenty rounds of a 100-move game taken fully back, then a final 60-move game, so the end
    // state depends on every earlier push and pop being undone exactly.
    auto play = [&](Position& pos, unsigned seed) {
        for (int round = 0; round < 20; ++round) {
            const std::vector<int> played = RandomGame(pos, 100, seed + round);
            for (size_t i = 0; i < played.size(); ++i)
                pos.Pop();
        }
        RandomGame(pos, 60, seed);
    };
    auto aloneA = std::make_unique<Position>(*empty), aloneB = std::make_unique<Position>(*empty);
    play(*aloneA, 1);
    play(*aloneB, 2);
    auto a = std::make_unique<Position>(*empty), b = std::make_unique<Position>(*empty);
    // Any state the two copies shared while playing at once would show as a difference from the
    // runs made alone.
    std::thread ta([&] { play(*a, 1); });
    std::thread tb([&] { play(*b, 2); });
    ta.join();
    tb.join();
    ExpectSame(*a, *aloneA, "first thread");
    ExpectSame(*b, *aloneB, "second thread");
}
