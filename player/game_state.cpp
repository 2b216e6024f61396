/*
 * Defines the shared settings and play-flow globals with their start-of-run defaults.
 * ResetGameState writes those same defaults back. DefaultThreads supplies the thread count both at
 * start-up and on reset.
 */
#include "player/game_state.h"

#include <algorithm>
#include <thread>

#include "engine/board.h"
#include "player/board_size.h"
#include "player/display.h"

BoardDisplay* g_display = nullptr;

int32_t g_level = 1;
int32_t g_alternate = 0;
int32_t g_timeLimit = 20;
std::atomic<int32_t> g_searchMode{0};
std::atomic<int32_t> g_variety{1};
int32_t g_showInfo = 0;
int32_t g_boardChoice = BOARD_SIZE;
int32_t g_threads = DefaultThreads();
int32_t g_showCoordinates = 0;
int32_t g_showMoveNumbers = 0;

int32_t g_humanBlack = 1;
int32_t g_titleColor = 1;
int32_t g_gameOver = 0;
int32_t g_humanWins = 0;
int32_t g_computerWins = 0;
uint32_t g_moveStartTick = 0;
int32_t g_thinkMillis = 0;
int32_t g_fifthA = 0;
int32_t g_fifthB = 0;
int32_t g_fifthAPlaced = 0;

// The core count is clamped into 1 .. MAX_SETTING_THREADS. For example, 16 cores give 8, 4 cores
// give 4, and an unknown count of 0 gives 1.
int32_t DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();  // 0 when unknown
    return static_cast<int32_t>(std::clamp<unsigned>(cores, 1, MAX_SETTING_THREADS));
}

// Each value here must match its initializer above, so a new global needs its default in both
// places.
void ResetGameState() {
    g_level = 1;
    g_alternate = 0;
    g_timeLimit = 20;
    g_searchMode = 0;
    g_variety = 1;
    g_showInfo = 0;
    g_boardChoice = BOARD_SIZE;
    g_threads = DefaultThreads();
    g_showCoordinates = 0;
    g_showMoveNumbers = 0;
    g_boardSize = BOARD_SIZE;  // as a plain ResetBoards leaves the boards
    g_humanBlack = 1;
    g_titleColor = 1;
    g_gameOver = 0;
    g_humanWins = 0;
    g_computerWins = 0;
    g_moveStartTick = 0;
    g_thinkMillis = 0;
    g_fifthA = 0;
    g_fifthB = 0;
    g_fifthAPlaced = 0;
}
