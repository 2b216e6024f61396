#include "player/driver.h"

#include <algorithm>
#include <vector>

#include "engine/board.h"
#include "engine/opening_rules.h"
#include "engine/values.h"
#include "platform/random.h"
#include "platform/thread.h"
#include "platform/tick.h"
#include "player/board_size.h"
#include "player/display.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "player/quick.h"
#include "player/search.h"
#include "player/strong/budget.h"
#include "player/strong/search.h"
#include "player/threads.h"

namespace {

constexpr int32_t OPENING_SCORE = 100;
constexpr int32_t SHALLOW_DEPTH = 4;
constexpr int32_t SHALLOW_WIDTH = 6;
constexpr int32_t SHALLOW_EXTENSIONS = 2;
constexpr int RING_BLACK = 2;  // DrawStone colour: a ring with a black outline

bool EmptyPoint(int x, int y) {
    return OnBoard(x, y) && g_gameBoard[CellIndex(x, y)] == CELL_EMPTY;
}

// The middle point's coordinate on the board of the game (9 on 19 x 19, 7 on 15 x 15).
int Centre() {
    return g_boardSize / 2;
}

// Toward the centre; on the centre line a random side (odd: +1).
int StepTowardCentre(int v) {
    if (v < Centre()) return 1;
    if (v > Centre()) return -1;
    return NextRandom() % 2 == 1 ? 1 : -1;
}

// The answer to the human's first stone: a neighbour toward the centre.
void SecondMove(int32_t* x, int32_t* y) {
    const int x0 = g_moves[0].x, y0 = g_moves[0].y;
    const int dx = StepTowardCentre(x0);
    const int dy = StepTowardCentre(y0);
    do {
        *x = x0 + dx * (NextRandom() % 2);
        *y = y0 + dy * (NextRandom() % 2);
    } while (*x == x0 && *y == y0);
}

// A random empty point of the 5 x 5 square around the centre.
void ThirdMove(int32_t* x, int32_t* y) {
    do {
        *x = Centre() - 2 + NextRandom() % 5;
        *y = Centre() - 2 + NextRandom() % 5;
    } while (!EmptyPoint(*x, *y));
}

// The tournament player on a worker thread, within its budget per move, while this thread
// keeps the window painting (for callers that wait for the move; the window thinks on a thread
// of its own and hands the result to TakeTournamentResult).
int32_t TournamentMove(int32_t* x, int32_t* y) {
    strong::ThinkLimits limits = TournamentMoveLimits();
    RootDisplay display(RING_BLACK + g_stackCount % 2);
    limits.observer = &display;
    strong::GamePlayer().SetThreads(g_threads);
    strong::ThinkResult result;
    Thread worker;
    worker.Start([&result, limits] { result = strong::Think(limits); });
    if (!worker.WaitFor(static_cast<uint32_t>(strong::TimeBudget::StopAfterMillis(limits)))) {
        g_stopSearch.store(1, std::memory_order_relaxed);
        worker.Wait();
        g_stopSearch.store(0, std::memory_order_relaxed);
    }
    return TakeTournamentResult(result, x, y);
}

// The computer's move from the third on: the short search after an aborted pondering, the
// prepared answer of a ponder hit, the deepening search, or the quick choice.
int32_t ChooseMove(int32_t* x, int32_t* y, RootResults* results) {
    if (g_level == TOURNAMENT_LEVEL) return TournamentMove(x, y);
    ConfigureSearch(g_moveCount);
    if (g_forceShallow) {
        const int32_t savedWidth = g_searchWidth;
        const int32_t savedExtensions = g_extensionLimit;
        g_stopSearch.store(0, std::memory_order_relaxed);
        g_finishPonder.store(0, std::memory_order_relaxed);
        g_searchWidth = SHALLOW_WIDTH;
        g_extensionLimit = SHALLOW_EXTENSIONS;
        const int32_t score = SearchRoot(x, y, SHALLOW_DEPTH, results);
        g_searchWidth = savedWidth;
        g_extensionLimit = savedExtensions;
        g_forceShallow = 0;
        return score;
    }
    if (g_ponderActive.load(std::memory_order_relaxed) && g_ponderHit) {
        *x = g_ponderHitX;
        *y = g_ponderHitY;
        return g_ponderHitScore;
    }
    if (g_searchWidth > 0) return DeepenSearch(x, y, g_searchDepth, results);
    return ChooseQuickMove(x, y);
}

// Black's second fifth-move proposal: the best examined move other than the first, or, when
// the search listed none (the quick choice lists nothing), the best other point by the
// ordering value of computer Black (own value plus a third more of White's). Never a point
// symmetrical to the first: the four stones would look the same from both, and White's choice
// would be none.
int32_t SecondProposal(const RootResults& results, int32_t first) {
    const std::vector<MoveEntry> stones(g_moves, g_moves + g_moveCount);
    const MoveEntry a{first % BOARD_SIZE, first / BOARD_SIZE};
    const auto allowed = [&](int x, int y) {
        return EmptyPoint(x, y) && !openings::Symmetrical(stones, a, MoveEntry{x, y}, g_boardSize);
    };
    for (int i = 0; i < results.count; ++i) {
        const MoveEntry m = results.moves[i];
        if (allowed(m.x, m.y)) return PointIndex(m.x, m.y);
    }
    int32_t best = NO_POINT, bestValue = 0;
    for (int p = 0; p < POINT_COUNT; ++p) {
        if (!allowed(p % BOARD_SIZE, p / BOARD_SIZE)) continue;
        const int32_t value = g_whiteValue[p] + 4 * g_blackValue[p] / 3;
        if (best == NO_POINT || value > bestValue) {
            best = p;
            bestValue = value;
        }
    }
    return best;
}

}  // namespace

int64_t g_tournamentNodes = 0;
TournamentAnalysis g_tournamentAnalysis;

void RootDisplay::Searching(int point) {
    // Read for each move, as the mode may change while the computer thinks; a ring shown is
    // always taken away again.
    if (!g_display || g_searchMode.load(std::memory_order_relaxed) < 1) return;
    shown_ = point;
    g_display->DrawStone(point % BOARD_SIZE, point / BOARD_SIZE, colour_);
}

void RootDisplay::Searched(int point) {
    if (shown_ != point) return;
    shown_ = -1;
    g_display->ErasePoint(point % BOARD_SIZE, point / BOARD_SIZE);
}

void RootDisplay::StepFinished(int depth, int best, int32_t score) {
    if (step_) step_(depth, best, score);
}

strong::ThinkLimits TournamentMoveLimits() {
    g_forceShallow = 0;  // left by pondering at another level, it must not reach a later move
    strong::ThinkLimits limits =
        strong::TimeBudget{int64_t{g_timeLimit} * 1000, -1, g_tournamentNodes}.Limits();
    if (g_timeLimitMillis > 0) limits.millis = g_timeLimitMillis;  // an exact limit, for tests
    return limits;
}

strong::ThinkLimits TournamentDecisionLimits(int64_t mostMillis) {
    strong::ThinkLimits limits = TournamentMoveLimits();
    limits.millis = std::min(limits.millis, mostMillis);
    return limits;
}

int32_t TakeTournamentResult(const strong::ThinkResult& result, int32_t* x, int32_t* y) {
    if (result.point < 0) return SCORE_EVEN;
    g_tournamentAnalysis = {g_moveCount + 1, result.score, result.line, result.nodes + result.solverNodes};
    *x = result.point % BOARD_SIZE;
    *y = result.point / BOARD_SIZE;
    return TournamentTitleScore(result.score);
}

int32_t TournamentTitleScore(int32_t score) {
    if (score >= strong::PROVEN_SCORE) return SCORE_WIN;
    if (score <= -strong::PROVEN_SCORE) return SCORE_LOSS;
    return SCORE_EVEN + std::clamp(score, -8000, 8000);
}

int32_t ComputerMove() {
    StopPondering();  // the callers have stopped it; the board must be this thread's

    const int n = g_moveCount;
    int32_t x = 0, y = 0, score = 0;
    RootResults results{};
    g_finishPonder.store(0, std::memory_order_relaxed);
    g_stopSearch.store(0, std::memory_order_relaxed);

    // Black early in the game chooses among closer scores, so that its openings stay sound.
    if (g_humanBlack == 0) {
        for (int k = 0; k < 3; ++k)
            g_varietyMargin[k] = n < 16 ? VARIETY_BASE[k] - (16 - n) : VARIETY_BASE[k];
    }

    if (n == 0) {
        x = y = Centre();
        score = OPENING_SCORE;
    } else if (n == 1) {
        SecondMove(&x, &y);
        score = SCORE_QUICK;
    } else if (n == 2) {
        ThirdMove(&x, &y);
        score = OPENING_SCORE;
    } else {
        if (g_display) g_display->SetWaitCursor(true);
        score = ChooseMove(&x, &y, &results);
        if (g_display) g_display->SetWaitCursor(false);
    }
    return PlaceComputerMove(x, y, score, results);
}

int32_t PlaceComputerMove(int32_t x, int32_t y, int32_t score, const RootResults& results) {
    const int n = g_moveCount;
    if (!EmptyPoint(x, y)) return 0;  // a full board: nothing to play

    if (RuleOf(g_gameRule) == Rule::INTERNATIONAL && n == 4) {
        // Black's fifth move under the international rule: two proposals, the human keeps one.
        const int32_t first = PointIndex(x, y);
        const int32_t second = SecondProposal(results, first);
        if (g_display) g_display->DrawStone(x, y, RING_BLACK);
        if (g_display && second != NO_POINT)
            g_display->DrawStone(second % BOARD_SIZE, second / BOARD_SIZE, RING_BLACK);
        g_fifthA = first;
        g_fifthB = second;
        return 0;
    }

    if (g_display) g_display->DrawStone(x, y, g_stackCount % 2);
    const int p = PointIndex(x, y);
    const int32_t value = g_humanBlack == 1 ? g_whiteValue[p] : g_blackValue[p];
    RecordPush(x, y);
    g_thinkMillis = static_cast<int32_t>(TickCount() - g_moveStartTick);
    if (g_display) g_display->UpdateTitle(score);
    EnginePush(x, y);
    if (g_display) g_display->DrawLastMoveMark();
    StartPondering();
    return value;
}
