/*
 * Keeps the game record (g_moves, g_moveCount, g_gameBoard) beside the engine position, and starts
 * each new game under the rule chosen in the menu.
 */
#include "engine/board.h"

#include <cstring>

#include "engine/values.h"

Position g_position;

uint8_t g_gameBoard[BOARD_CELLS];
int32_t g_moveCount;
MoveEntry g_moves[POINT_COUNT];

int32_t g_rule = 0;
int32_t g_gameRule = 0;

void RecordPush(int x, int y) {
    g_moves[g_moveCount] = {x, y};
    g_gameBoard[CellIndex(x, y)] = StoneOfMove(g_moveCount);
    ++g_moveCount;
}

void RecordPop() {
    if (g_moveCount <= 0) return;
    --g_moveCount;
    const MoveEntry m = g_moves[g_moveCount];
    g_gameBoard[CellIndex(m.x, m.y)] = CELL_EMPTY;
}

void EnginePush(int x, int y) {
    g_position.Push(x, y);
}

void EnginePop() {
    g_position.Pop();
}

void ResetBoards() {
    std::memset(g_gameBoard, 0, sizeof g_gameBoard);
    g_moveCount = 0;
    // The menu rule is copied only here, so changing g_rule in mid-game leaves the current game's
    // rule and Black's restriction as they are until the next reset.
    g_gameRule = g_rule;
    g_position.Clear(RestrictsBlack(RuleOf(g_rule)) ? 1 : 0);
}
