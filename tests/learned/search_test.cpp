#include "player/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/board.h"
#include "player/board_size.h"
#include "player/strong/learned.h"
#include "player/strong/position.h"
#include "player/strong/search.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/tactical_cases.h"

namespace {

// The player on the shipped model with the learned parts switched on; everything put back after.
class LearnedSearch : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_stopSearch.store(0);
        strong::SetTableBytes(4 << 20);
        saved_ = strong::GetLearnedUse();
        strong::SetLearnedUse({});  // the hand-made player, until a test switches a part on
        const strong::learned::ModelLoadResult r = strong::learned::LoadModel(RENJU_TABLE_DIR);
        ASSERT_TRUE(r.ok) << r.message;
    }
    void TearDown() override {
        strong::SetLearnedUse(saved_);
        strong::learned::SetActiveModel(nullptr);
        ResetBoardsOfSize(BOARD_SIZE);
    }
    static strong::ThinkResult ThinkNodes(int64_t nodes, int maxDepth = 64) {
        strong::ClearTable();
        strong::ThinkLimits limits;
        limits.millis = 0;
        limits.nodes = nodes;
        limits.maxDepth = maxDepth;
        limits.threatLooks = maxDepth == 64;  // a fixed depth measures the deepening alone
        return strong::Think(limits);
    }
    strong::LearnedUse saved_;
};

const strong::LearnedUse USES[] = {{true, false}, {false, true}, {true, true}};

std::string Name(strong::LearnedUse use) {
    return std::string(use.value ? "value" : "") + (use.value && use.order ? "," : "") +
           (use.order ? "order" : "");
}

}  // namespace

// The threats are the search's own: the learned judgement may not lose them.
TEST_F(LearnedSearch, KeepsTheTacticalAnswers) {
    for (const strong::LearnedUse use : USES) {
        strong::SetLearnedUse(use);
        for (const TacticalCase& c : TacticalCases()) {
            SCOPED_TRACE(Name(use) + ": " + c.name);
            ResetWithRule(c.rule);
            SetPosition(c.rows, 0, 0);
            const strong::ThinkResult r = ThinkNodes(100000);
            EXPECT_NE(std::find(c.good.begin(), c.good.end(), r.point), c.good.end())
                << "played " << r.point % BOARD_SIZE << "," << r.point / BOARD_SIZE << " (" << r.reason
                << ")";
        }
    }
}

TEST_F(LearnedSearch, PlaysALegalGameUnderRenju) {
    for (const strong::LearnedUse use : USES) {
        SCOPED_TRACE(Name(use));
        strong::SetLearnedUse(use);
        ResetWithRule(1);
        bool five = false;
        for (int move = 0; move < 60 && !five; ++move) {
            const strong::ThinkResult r = ThinkNodes(5000);
            ASSERT_GE(r.point, 0);
            const int x = r.point % BOARD_SIZE, y = r.point / BOARD_SIZE;
            ASSERT_TRUE(strong::EmptyPoint(g_position, r.point));
            if (strong::SideToMove(g_position) == CELL_BLACK) {
                ASSERT_TRUE(strong::Legal(g_position, CELL_BLACK, r.point))
                    << "forbidden move " << x << "," << y;
            }
            five = strong::MakesFive(g_position, strong::SideToMove(g_position), r.point);
            RecordPush(x, y);
            EnginePush(x, y);
        }
        EXPECT_GT(g_stackCount, 10);
    }
}

// Each part changes the search (else the switch would switch nothing), and without a model the
// switches leave the hand-made player exactly as it is. Searched to a fixed depth, so that the
// nodes tell the work apart.
TEST_F(LearnedSearch, EachPartChangesTheSearchAndNoModelChangesNothing) {
    ResetWithRule(1);
    PlayMoves("9,9 10,10 8,10 10,8 10,9 8,8");
    const strong::ThinkResult hand = ThinkNodes(1000000, 3);
    for (const strong::LearnedUse use : USES) {
        SCOPED_TRACE(Name(use));
        strong::SetLearnedUse(use);
        const strong::ThinkResult learned = ThinkNodes(1000000, 3);
        ASSERT_LT(hand.nodes, 1000000) << "the depth, not the nodes, ends the search";
        EXPECT_TRUE(learned.point != hand.point || learned.score != hand.score ||
                    learned.nodes != hand.nodes);
        strong::learned::SetActiveModel(nullptr);
        const strong::ThinkResult none = ThinkNodes(1000000, 3);
        EXPECT_EQ(none.point, hand.point);
        EXPECT_EQ(none.score, hand.score);
        EXPECT_EQ(none.nodes, hand.nodes);
        ASSERT_TRUE(strong::learned::LoadModel(RENJU_TABLE_DIR).ok);
    }
}

// A model whose tables change where it lies (a file loaded again into the same place) is read
// as it is now: the player searches as a new player on it does, not on its tables of before.
TEST_F(LearnedSearch, AModelChangedInPlaceIsReadAsItIsNow) {
    strong::SetLearnedUse({true, false});
    auto model = std::make_unique<strong::learned::Model>(*strong::learned::ActiveModel());
    strong::learned::SetActiveModel(model.get());
    ResetWithRule(1);
    PlayMoves("9,9 10,10 8,10 10,8 10,9 8,8");
    const strong::ThinkResult before = ThinkNodes(1000000, 3);
    for (strong::learned::Tables& t : model->set)
        std::swap(t.own, t.other);  // the mover's worth and the other side's the wrong way round
    const strong::ThinkResult now = ThinkNodes(1000000, 3);
    strong::Player fresh;
    fresh.SetTableBytes(4 << 20);
    strong::ThinkLimits limits;
    limits.millis = 0;
    limits.nodes = 1000000;
    limits.maxDepth = 3;
    limits.threatLooks = false;
    const strong::ThinkResult expected = fresh.Think(g_position, limits);
    EXPECT_TRUE(expected.point != before.point || expected.score != before.score ||
                expected.nodes != before.nodes)
        << "the change of the tables must change the search for this test to mean anything";
    EXPECT_EQ(now.point, expected.point);
    EXPECT_EQ(now.score, expected.score);
    EXPECT_EQ(now.nodes, expected.nodes);
    strong::learned::SetActiveModel(nullptr);
}
