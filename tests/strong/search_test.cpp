#include "player/strong/search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <utility>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/values.h"
#include "player/board_size.h"
#include "player/search.h"
#include "player/strong/parameters.h"
#include "player/strong/position.h"
#include "player/strong/threats.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/tactical_cases.h"

namespace {

class StrongSearchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_stopSearch.store(0);
        strong::SetTableBytes(4 << 20);
    }
    void TearDown() override {
        g_stopSearch.store(0);
        ResetBoardsOfSize(BOARD_SIZE);  // for the games on 15 x 15, however they ended
    }
};

int64_t MillisSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
        .count();
}

// Moves decided by a node count, not by the clock: the same on a loaded machine and under a
// sanitizer. About 400,000 nodes are a second of the player's time on a quiet machine.
strong::ThinkResult ThinkNodes(int64_t nodes) {
    strong::ThinkLimits limits;
    limits.millis = 0;
    limits.nodes = nodes;
    return strong::Think(limits);
}

// A game of the renju rule on 15 x 15, up to the position given by its moves.
void PlaySmallBoardGame(const char* moves) {
    g_rule = RuleNumber(Rule::JAPANESE);
    ResetBoardsOfSize(SMALL_BOARD_SIZE);
    PlayMoves(moves);
}

}  // namespace

TEST_F(StrongSearchTest, TacticalAnswers) {
    for (const TacticalCase& c : TacticalCases()) {
        SCOPED_TRACE(c.name);
        ResetWithRule(c.rule);
        SetPosition(c.rows, 0, 0);
        const strong::ThinkResult r = ThinkNodes(200000);
        EXPECT_NE(std::find(c.good.begin(), c.good.end(), r.point), c.good.end())
            << "played " << r.point % BOARD_SIZE << "," << r.point / BOARD_SIZE << " (" << r.reason << ")";
    }
}

TEST_F(StrongSearchTest, LeavesTheEngineAsFoundWhetherItEndsStopsOrRunsOutOfTime) {
    ResetWithRule(1);
    PlayMoves("9,9 10,10 10,9 8,9 9,10 9,8 11,8 8,11");
    const EngineSnapshot before = TakeEngineSnapshot();
    // Within its nodes, and within its time.
    ThinkNodes(50000);
    EXPECT_TRUE(TakeEngineSnapshot() == before);
    strong::Think(200);
    EXPECT_TRUE(TakeEngineSnapshot() == before);
    // Told to stop from another thread, with neither limit near: only the stop can end it.
    std::atomic<bool> stopSent{false};
    std::thread stopper([&stopSent] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        stopSent.store(true);
        g_stopSearch.store(1);
    });
    strong::ThinkLimits endless;
    endless.millis = 3600 * 1000;
    endless.nodes = int64_t{1} << 50;
    const auto t0 = std::chrono::steady_clock::now();
    const strong::ThinkResult r = strong::Think(endless);
    const int64_t took = MillisSince(t0);
    EXPECT_TRUE(stopSent.load()) << "ended before it was told to stop";
    stopper.join();
    g_stopSearch.store(0);
    EXPECT_TRUE(TakeEngineSnapshot() == before);
    // Only a stop that is never seen could take this long.
    EXPECT_LT(took, 10000) << "did not stop";
    EXPECT_TRUE(r.point >= 0 && strong::EmptyPoint(g_position, r.point));
}

TEST_F(StrongSearchTest, ANodeLimitGivesTheSameMoveEveryTimeWithinItsNodes) {
    // Positions where the root's threat looks, the defence check and the search all take part.
    const char* games[] = {
        "9,9 10,10 10,9 8,9 9,10 9,8 11,8 8,11",
        "9,9 9,8 11,8 8,7 10,9 8,9 10,7 8,8 8,6 10,8 8,11 9,10 7,8 12,9 7,10 7,9 10,6",
        "9,9 9,8 10,9 11,9 11,8 12,7 10,10",
    };
    constexpr int64_t LIMIT = 120000;
    for (const char* moves : games) {
        SCOPED_TRACE(moves);
        ResetWithRule(1);
        PlayMoves(moves);
        strong::ClearTable();
        const strong::ThinkResult a = ThinkNodes(LIMIT);
        strong::ClearTable();
        const strong::ThinkResult b = ThinkNodes(LIMIT);
        EXPECT_EQ(a.point, b.point);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.depth, b.depth);
        EXPECT_EQ(a.nodes, b.nodes);
        EXPECT_EQ(a.solverNodes, b.solverNodes);
        EXPECT_LE(a.nodes + a.solverNodes, LIMIT + LIMIT / 100);
        // More nodes, more work: the limit is what decides.
        strong::ClearTable();
        const strong::ThinkResult more = ThinkNodes(4 * LIMIT);
        if (a.reason == std::string("search")) {
            EXPECT_GT(more.nodes + more.solverNodes, a.nodes + a.solverNodes);
        }
    }
}

// How closely it keeps its time is for the benchmarks (the matches' longest moves).
TEST_F(StrongSearchTest, PlaysLegalMovesThroughAGame) {
    ResetWithRule(1);
    for (int move = 0; move < 40; ++move) {
        const EngineSnapshot before = TakeEngineSnapshot();
        const strong::ThinkResult r = ThinkNodes(20000);
        ASSERT_TRUE(TakeEngineSnapshot() == before) << "move " << move;
        ASSERT_GE(r.point, 0);
        const int x = r.point % BOARD_SIZE, y = r.point / BOARD_SIZE;
        ASSERT_TRUE(strong::EmptyPoint(g_position, r.point));
        if (strong::SideToMove(g_position) == CELL_BLACK) {
            ASSERT_TRUE(strong::Legal(g_position, CELL_BLACK, r.point)) << "forbidden move " << x << "," << y;
        }
        const bool five = strong::MakesFive(g_position, strong::SideToMove(g_position), r.point);
        RecordPush(x, y);
        EnginePush(x, y);
        if (five) break;
    }
    EXPECT_GT(g_stackCount, 10);
}

TEST_F(StrongSearchTest, StopsAWinByThrees) {
    // Black to move; White threatens the double three at 9,9. By the solver, only 9,9 and the two
    // points that spoil the horizontal three (6,9 and 10,9) leave White without a win.
    for (int rule : {0, 1}) {
        SCOPED_TRACE(rule);
        ResetWithRule(rule);
        SetPosition({"......X....", ".....OX....", ".....O.....", "...OO......", "..XX......."}, 4, 6);
        strong::ThreatLimits limits;
        limits.maxAttacks = 8;
        ASSERT_TRUE(strong::SolveThreats(g_position, CELL_WHITE, strong::ThreatKind::FOURS_AND_THREES, limits).win);
        const strong::ThinkResult r = ThinkNodes(400000);
        ASSERT_GE(r.point, 0);
        strong::Play(g_position, r.point);
        const strong::ThreatResult after =
            strong::SolveThreats(g_position, CELL_WHITE, strong::ThreatKind::FOURS_AND_THREES, limits);
        strong::Undo(g_position);
        EXPECT_TRUE(after.complete && !after.win)
            << "after " << r.point % BOARD_SIZE << "," << r.point / BOARD_SIZE << " (" << r.reason << ")";
    }
}

TEST_F(StrongSearchTest, AnswersTheThreatsOfGamesItLost) {
    // Positions of games against level 7 under the renju rule, where the player once went wrong.
    strong::ThreatLimits deep;
    deep.maxAttacks = 10;
    deep.maxNodes = 3000000;
    {
        SCOPED_TRACE("White to move wins by threes in eleven plies; it once played on");
        ResetWithRule(1);
        PlayMoves("9,9 9,8 10,8 11,6 8,9 11,7 7,9 10,9 11,8 12,7 9,7");
        const strong::ThinkResult r = ThinkNodes(400000);
        ASSERT_GE(r.point, 0);
        EXPECT_GE(r.score, strong::PROVEN_SCORE) << r.reason;
        strong::Play(g_position, r.point);
        EXPECT_TRUE(strong::Defences(g_position, strong::ThreatKind::FOURS_AND_THREES, deep).empty())
            << "Black survives " << r.point % BOARD_SIZE << "," << r.point / BOARD_SIZE;
        strong::Undo(g_position);
    }
    // Threats by threes only some quiet moves stop: after the player's move, the solver must
    // find no win for the side that threatened.
    struct Defence {
        const char* name;
        const char* moves;
        int64_t nodes = 400000;
    };
    const Defence defences[] = {
        {"White must stop a win by threes of nineteen plies; one move does",
         "9,9 9,8 9,11 8,9 7,10 8,8 8,10 10,8 7,8 6,10 9,7 7,9 6,9 8,7 10,9 11,8 12,8 8,5 8,6 5,11 "
         "4,12 10,7 12,9 11,9 11,6 9,6 7,4 11,10 11,11 12,10 5,8 8,11 13,11 10,5 12,11 10,11 10,4 "
         "9,5 7,5 11,4 12,3 12,5 11,5"},
        // Kept from a trial of the new defence check that once lost it.
        {"Black must stop a win by threes; only two quiet moves do",
         "9,9 9,8 11,7 10,8 8,8 10,10 9,7 10,9 10,7 8,7 11,10 10,6 10,11 12,7 9,12 12,9 8,13 7,14"},
        // Threats the player at 1 s did not see in time (about 150,000 solver nodes each) and
        // played on.
        {"White must stop a win by threes that takes the solver a while to find",
         "9,9 9,8 10,9 11,9 11,8 12,7 10,10", 1200000},
        {"White must stop a win by threes that takes the solver a while to find, later in a game",
         "9,9 9,8 9,7 10,7 10,8 11,6 8,9 10,9 8,6 11,9 8,10 11,7 11,8", 1200000},
        // Proven defences and moves the solver could not judge: the player once took one of
        // the latter, and lost.
        {"White must stop a win by threes where three moves are proven to",
         "9,9 9,8 11,8 8,7 10,9 8,9 10,7 8,8 8,6 10,8 8,11 9,10 7,8 12,9 7,10 7,9 10,6"},
    };
    for (const Defence& d : defences) {
        SCOPED_TRACE(d.name);
        ResetWithRule(1);
        PlayMoves(d.moves);
        const uint8_t threatening = strong::Opponent(strong::SideToMove(g_position));
        const strong::ThinkResult r = ThinkNodes(d.nodes);
        ASSERT_GE(r.point, 0);
        strong::Play(g_position, r.point);
        const strong::ThreatResult after = strong::SolveThreats(g_position, threatening, strong::ThreatKind::FOURS_AND_THREES, deep);
        strong::Undo(g_position);
        EXPECT_TRUE(after.complete && !after.win)
            << "after " << r.point % BOARD_SIZE << "," << r.point / BOARD_SIZE << " (" << r.reason << ")";
    }
}

// Black to move in games against another engine, 15 x 15, where the search once counted on a
// four-three two moves away (a score of 3,000 to 4,300 at any node count) and the game went on
// with nothing of the kind: near the leaves White looked only at its best-ordered moves, and
// the defence was not among them.
TEST_F(StrongSearchTest, DoesNotCountOnAFourThreeTheDefenderCanStop) {
    const char* const games[] = {
        "7,7 8,6 9,8 7,8 8,7 10,7 6,6 5,7 10,9 11,10 5,5 4,4 6,5 7,6 9,9 8,8 6,4 6,3 11,9 8,9 9,10 "
        "9,11 8,10 12,9",
        "7,7 7,6 8,7 9,7 8,8 6,7 6,6 5,5 8,9 8,10 8,5 8,6 10,8 9,8 9,6 9,9 10,5 11,4 10,9 10,7 9,10 "
        "10,11 5,8 6,9 7,5 9,5 4,8 5,7 6,8 7,8 4,10 3,8 4,11 4,9 5,10 5,9 3,9 5,11 3,10 2,10 7,12 "
        "6,13 4,12 5,12 11,8 8,11 12,7 13,6 4,13 4,14",
    };
    for (const char* moves : games) {
        SCOPED_TRACE(moves);
        PlaySmallBoardGame(moves);
        const strong::ThinkResult r = ThinkNodes(200000);
        EXPECT_LT(r.score, strong::params::WIDEN_BELOW)
            << "at " << r.point % BOARD_SIZE << "," << r.point / BOARD_SIZE << " (" << r.reason << ")";
    }
}

// Black to move (move 55 of a game against another engine, 15 x 15) with a win by threes too
// deep for the first look at the root: only the longer look after the deepening finds it, and
// the deepening runs until it is cut by the budget. The player at 1 s lost this game.
TEST_F(StrongSearchTest, LooksLongerForItsOwnWinAfterADeepeningCutByTheBudget) {
    PlaySmallBoardGame("7,7 7,6 8,8 6,6 8,6 6,8 8,7 8,9 6,7 9,7 8,4 8,5 10,4 11,3 9,3 11,5 10,2 11,1 11,2 9,2 "
                       "4,7 5,7 7,4 9,4 5,6 6,5 4,5 3,4 10,5 10,3 5,4 4,4 3,6 2,7 7,2 6,3 9,6 7,8 5,8 2,5 7,3 "
                       "7,1 6,2 5,1 5,2 4,2 9,9 10,6 8,10 10,10 7,11 6,12 6,10 7,10");
    const strong::ThinkResult r = ThinkNodes(1600000);
    EXPECT_GE(r.score, strong::PROVEN_SCORE) << r.point % BOARD_SIZE << "," << r.point / BOARD_SIZE << " ("
                                             << r.reason << ")";
    EXPECT_GT(r.depth, 0) << "found by the first look, not the longer one";
    // The win is real: the solver, given time, proves it; after the move no answer of White's
    // holds.
    ASSERT_GE(r.point, 0);
    strong::ThreatLimits deep;
    deep.maxAttacks = 16;
    deep.maxNodes = 3000000;
    deep.deepen = true;
    EXPECT_TRUE(strong::SolveThreats(g_position, CELL_BLACK, strong::ThreatKind::FOURS_AND_THREES, deep).win);
    strong::Play(g_position, r.point);
    EXPECT_TRUE(strong::Defences(g_position, strong::ThreatKind::FOURS_AND_THREES, deep).empty());
    strong::Undo(g_position);
}

TEST_F(StrongSearchTest, KnowsAThreeIsLostWhenEveryStopIsForbidden) {
    // White's three on row 9 can only be stopped at 0,9, 4,9 and 5,9, and each of them makes an
    // overline for Black; Black has no four. Every legal move loses to the open four.
    ResetWithRule(1);
    SetPosition({"X...XX.",  // row 7
                 "X...XX.",
                 ".OOO...",
                 "X...XX.",
                 "X...XX.",
                 "X...XX."},
                0, 7);
    for (const int p : {PointIndex(0, 9), PointIndex(4, 9), PointIndex(5, 9)})
        ASSERT_FALSE(strong::Legal(g_position, CELL_BLACK, p)) << p;
    const strong::ThinkResult r = ThinkNodes(200000);
    ASSERT_GE(r.point, 0) << "no move although legal ones remain";
    EXPECT_TRUE(strong::EmptyPoint(g_position, r.point) && strong::Legal(g_position, CELL_BLACK, r.point));
    EXPECT_LE(r.score, -strong::PROVEN_SCORE) << r.reason;
}

TEST_F(StrongSearchTest, ExpectedLineStartsWithTheMoveAndPlaysOutLegally) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool proven;  // a proven win: the line is its proof, ending with the winning attack
    };
    const Case cases[] = {
        {"a four-three to make", {"........", "....X...", "....X...", "OXXX....", "........", ".O....O."}, true},
        {"a quiet opening", {"...", ".XO", "X.."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWithRule(1);
        SetPosition(c.rows, 8, 8);
        uint8_t before[BOARD_CELLS];
        std::copy(g_board, g_board + BOARD_CELLS, before);
        const int32_t depthBefore = g_stackCount;
        const strong::ThinkResult r = ThinkNodes(200000);
        ASSERT_FALSE(r.line.empty());
        EXPECT_EQ(r.line[0], r.point);
        EXPECT_TRUE(std::equal(g_board, g_board + BOARD_CELLS, before)) << "the line was not taken back";
        EXPECT_EQ(g_stackCount, depthBefore);
        EXPECT_EQ(r.score >= strong::PROVEN_SCORE, c.proven) << r.reason;
        if (c.proven)
            EXPECT_EQ(r.line.size() % 2, 1u) << "a proof ends with the attacker's move";
        else
            EXPECT_GE(r.line.size(), 4u) << "the search's line was lost: " << r.reason << " depth " << r.depth;
        for (const int p : r.line) {
            ASSERT_TRUE(strong::EmptyPoint(g_position, p) && strong::Legal(g_position, strong::SideToMove(g_position), p)) << p;
            EnginePush(p % BOARD_SIZE, p / BOARD_SIZE);
        }
    }
}

// Two players, each on a position of its own, think at the same time in two threads: neither
// sees the other's board, table or caches, so each gives what it gives alone.
TEST_F(StrongSearchTest, TwoPlayersInTwoThreadsThinkAsTheyDoAlone) {
    ResetWithRule(1);
    PlayMoves("9,9 10,10 8,10 10,8 10,9");
    const auto first = std::make_unique<Position>(g_position);
    ResetWithRule(0);
    PlayMoves("5,5 6,6 5,6 6,5 4,7 7,4");
    const auto second = std::make_unique<Position>(g_position);
    strong::ThinkLimits limits;
    limits.millis = 0;
    limits.nodes = 60000;
    auto think = [&](const Position& pos) {
        strong::Player player;
        player.SetTableBytes(1 << 20);
        return player.Think(pos, limits);
    };
    const strong::ThinkResult aloneFirst = think(*first), aloneSecond = think(*second);
    strong::ThinkResult a, b;
    std::thread ta([&] { a = think(*first); });
    std::thread tb([&] { b = think(*second); });
    ta.join();
    tb.join();
    for (const auto& [together, alone] : {std::pair{a, aloneFirst}, std::pair{b, aloneSecond}}) {
        EXPECT_EQ(together.point, alone.point);
        EXPECT_EQ(together.score, alone.score);
        EXPECT_EQ(together.depth, alone.depth);
        EXPECT_EQ(together.nodes, alone.nodes);
        EXPECT_EQ(together.solverNodes, alone.solverNodes);
        EXPECT_EQ(together.line, alone.line);
    }
    EXPECT_NE(aloneFirst.point, aloneSecond.point) << "two positions that call for different moves";
    EXPECT_EQ(g_stackCount, 6) << "the game's own position was not touched";
}

// A player on two threads: the helpers search beside the deciding thread and stop with it.
TEST_F(StrongSearchTest, TwoThreadsFindTheAnswersAndStopTogether) {
    strong::Player player;
    player.SetTableBytes(1 << 20);
    player.SetThreads(2);
    ASSERT_EQ(player.Threads(), 2);
    struct Case {
        const char* name;
        int rule;
        std::vector<std::string> rows;
        std::vector<int> good;
        std::string reason;  // the helpers run from the start: a threat look may decide first
    };
    const Case cases[] = {
        {"stop the double four in the making",
         0,
         {"..O.....", "..O.....", "..O.....", "...OOOX.", "........", "...X...."},
         {PointIndex(1, 3), PointIndex(2, 3), PointIndex(2, 4)},
         "search"},
        {"make the four-three",
         1,
         {"........", "....X...", "....X...", "OXXX....", "........", ".O....O."},
         {PointIndex(4, 3)},
         "win by fours"},
    };
    strong::ThinkLimits limits;
    limits.millis = 0;
    limits.nodes = 200000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWithRule(c.rule);
        SetPosition(c.rows, 0, 0);
        const Position before(g_position);
        const strong::ThinkResult r = player.Think(g_position, limits);
        EXPECT_NE(std::find(c.good.begin(), c.good.end(), r.point), c.good.end()) << r.reason;
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(PositionDifference(before, g_position), "") << "the game's position was left as found";
    }

    // Without a limit of its own, only the stop ends the move: a search that ignored it on any
    // thread would never return.
    ResetWithRule(1);
    PlayMoves("9,9 10,10 8,10 10,8 10,9 8,8");
    std::atomic<int32_t> stop{0};
    strong::ThinkLimits endless;
    endless.millis = 0;
    endless.nodes = int64_t{1} << 50;
    std::atomic<bool> returned{false};
    strong::ThinkResult r;
    std::thread thinker([&] {
        r = player.Think(g_position, endless, &stop);
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(returned.load()) << "returned before the stop: " << r.reason;
    stop = 1;
    thinker.join();
    EXPECT_TRUE(returned.load());
    EXPECT_GE(r.point, 0);
    EXPECT_TRUE(strong::EmptyPoint(g_position, r.point));
}

// The ids of the process's threads.
static std::set<std::string> ThreadIds() {
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(entry.path().filename().string());
    return ids;
}

// The helpers wait between moves: the same threads serve the next move, a change of the
// thread count ends or adds them, and they end with their player.
TEST_F(StrongSearchTest, HelperThreadsWaitBetweenMovesAndEndWithThePlayer) {
    // A sanitizer's own thread starts with the process's first thread: let it start before
    // the count.
    std::thread([] {}).join();
    const std::set<std::string> before = ThreadIds();
    ResetWithRule(1);
    PlayMoves("9,9 10,10 8,10 10,8 10,9 8,8");
    strong::ThinkLimits limits;
    limits.millis = 0;
    limits.nodes = 20000;
    {
        strong::Player player;
        player.SetTableBytes(1 << 20);
        player.SetThreads(3);
        ASSERT_EQ(player.Think(g_position, limits).reason, std::string("search"));
        const std::set<std::string> afterFirst = ThreadIds();
        EXPECT_EQ(afterFirst.size(), before.size() + 2) << "two helpers, waiting";
        player.Think(g_position, limits);
        EXPECT_EQ(ThreadIds(), afterFirst) << "the same helpers served the second move";
        player.SetThreads(2);
        player.Think(g_position, limits);
        EXPECT_EQ(ThreadIds().size(), before.size() + 1);
        player.SetThreads(1);
        player.Think(g_position, limits);
        EXPECT_EQ(ThreadIds(), before);
        player.SetThreads(2);
        player.Think(g_position, limits);
        EXPECT_EQ(ThreadIds().size(), before.size() + 1);
    }
    EXPECT_EQ(ThreadIds(), before) << "the player's helpers ended with it";
}
