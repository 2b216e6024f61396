/*
 * Sets up and checks the global search and ponder state for thinking tests. SetUp and TearDown put
 * every ponder slot and flag back to its empty value around each test, and TearDown stops
 * pondering before it resets. EngineMatchesRecord compares the engine's move stack, board and
 * incremental point values with the game record. SearchHere and SearchHereWith run one root search
 * and count its nodes, and the latter restores the width and extension limits afterwards.
 * SlowRootDisplay records which thread drew each root ring and holds up worker threads for a delay
 * chosen per worker.
 */
#include "tests/player/thinking_fixture.h"

#include <atomic>
#include <chrono>

#include "engine/board.h"
#include "engine/values.h"
#include "platform/thread.h"
#include "player/levels.h"
#include "player/threads.h"

void ThinkingTest::SetUp() {
    PlayerTest::SetUp();
    ResetThinkingState();
    // At idle priority pondering gets no time beside a busy core, and the test would wait for it.
    g_ponderPriority = ThreadPriority::NORMAL;
}

void ThinkingTest::TearDown() {
    // Pondering stops before the reset, so that no ponder thread is still writing the globals that
    // are being cleared.
    StopPondering();
    ResetThinkingState();
    PlayerTest::TearDown();
}

void ResetThinkingState() {
    g_stopSearch = 0;
    g_finishPonder = 0;
    g_ponderRunning = 0;
    g_ponderActive = 0;
    g_ponderIndex = 0;
    g_ponderEstimate = 0;
    g_ponderStepStart = 0;
    // Each slot goes back to its empty marks: NO_POINT for the reply, {-1, -1} for the answer and
    // zero for the score.
    for (int i = 0; i < PONDER_SLOTS; ++i) {
        g_ponderReplies[i] = NO_POINT;
        g_ponderAnswers[i] = {-1, -1};
        g_ponderScores[i] = 0;
    }
    g_ponderHit = 0;
    g_ponderHitX = g_ponderHitY = g_ponderHitScore = 0;
    g_forceShallow = 0;
}

::testing::AssertionResult EngineMatchesRecord() {
    // The lengths are compared first, so the loop below reads only the entries that both lists
    // hold.
    if (g_stackCount != g_moveCount)
        return ::testing::AssertionFailure()
               << g_stackCount << " engine moves, " << g_moveCount << " recorded";
    for (int i = 0; i < g_moveCount; ++i) {
        if (g_stack[i].x != g_moves[i].x || g_stack[i].y != g_moves[i].y)
            return ::testing::AssertionFailure() << "move " << i << " differs";
    }
    for (int y = 0; y < BOARD_SIZE; ++y) {
        for (int x = 0; x < BOARD_SIZE; ++x) {
            if (g_board[CellIndex(x, y)] != g_gameBoard[CellIndex(x, y)])
                return ::testing::AssertionFailure() << "point " << x << "," << y << " differs";
        }
    }
    // This catches incrementally updated point values that have drifted from what a full
    // recomputation gives.
    if (!(CurrentValues() == RecomputedValues()))
        return ::testing::AssertionFailure() << "point values differ from a full recomputation";
    return ::testing::AssertionSuccess();
}

bool WaitUntil(const std::function<bool()>& done, int millis) {
    // done is checked before each 1 ms sleep, so a condition that is already true returns at once.
    // With millis 0 and done false, the call returns false without sleeping. millis counts sleeps,
    // so the real wait can run longer than it.
    for (int waited = 0; !done(); ++waited) {
        if (waited >= millis) return false;
        SleepMillis(1);
    }
    return true;
}

RootAnswer SearchHere(int depth) {
    RootAnswer a;
    // g_searchNodes only accumulates, so the difference is the node count of this search alone.
    const int64_t before = g_searchNodes;
    a.score = SearchRoot(&a.x, &a.y, depth, &a.results);
    a.nodes = g_searchNodes - before;
    return a;
}

RootAnswer SearchHereWith(int depth, int32_t width, int32_t extensions) {
    // The limits are saved and restored so that later searches in the same test run with the
    // fixture's own values.
    const int32_t savedWidth = g_searchWidth, savedExtensions = g_extensionLimit;
    g_searchWidth = width;
    g_extensionLimit = extensions;
    const RootAnswer a = SearchHere(depth);
    g_searchWidth = savedWidth;
    g_extensionLimit = savedExtensions;
    return a;
}

// An entry matches only with the same point and the same score; the point listed with another
// score does not count.
bool Lists(const RootResults& results, int32_t x, int32_t y, int32_t score) {
    for (int i = 0; i < results.count; ++i) {
        if (results.moves[i].x == x && results.moves[i].y == y && results.scores[i] == score) return true;
    }
    return false;
}

::testing::AssertionResult SameList(const RootResults& a, const RootResults& b) {
    if (a.count != b.count) return ::testing::AssertionFailure() << a.count << " moves against " << b.count;
    for (int i = 0; i < a.count; ++i) {
        if (a.moves[i].x != b.moves[i].x || a.moves[i].y != b.moves[i].y || a.scores[i] != b.scores[i])
            return ::testing::AssertionFailure() << "entry " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

int SlowRootDisplay::NextSerial() {
    // The shared atomic gives every display its own serial on any thread. It starts from 1, so it
    // never equals the 0 that markedFor starts with.
    static std::atomic<int> serials{0};
    return ++serials;
}

void SlowRootDisplay::DrawStone(int x, int y, int colour) {
    DisplayRecorder::DrawStone(x, y, colour);
    if (colour < 2) return;  // only the root's rings
    thread_local int markedFor = 0;
    thread_local int mark = 0;
    // This is the first ring this thread draws for this display. The owner thread gets -1 and each
    // other thread gets the next worker number, and a new ring counter starts. Because the key is
    // the serial, a new display starts over.
    if (markedFor != serial) {
        markedFor = serial;
        mark = std::this_thread::get_id() == owner ? -1 : workers++;
        threads.push_back(mark);
        rings.push_back(0);
    }
    ++rings.back();
    if (mark < 0) return;
    // Held up in steps, so that a worker told to stop is not held past it.
    const int millis = delayMillis(mark);
    // g_stopSearch is checked once a millisecond, so the delay ends within about a millisecond of
    // a stop.
    for (int waited = 0; waited < millis && !g_stopSearch.load(std::memory_order_relaxed); ++waited)
        SleepMillis(1);
}
