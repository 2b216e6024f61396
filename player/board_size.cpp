/*
 * Resets both boards for a game of a given size, turns every cell outside that size into border,
 * and rebuilds the engine's kept state so that lines end there.
 */
#include "player/board_size.h"

#include "engine/board.h"
#include "engine/values.h"

int32_t g_boardSize = BOARD_SIZE;

void ResetBoardsOfSize(int size) {
    ResetBoards();
    // A size outside 5..19, such as 4 or 20, falls back to 19, which needs no extra border.
    g_boardSize = size < 5 || size > BOARD_SIZE ? BOARD_SIZE : size;
    if (g_boardSize == BOARD_SIZE) return;
    for (int y = 0; y < BOARD_SIZE; ++y) {
        for (int x = 0; x < BOARD_SIZE; ++x) {
            if (InGameBoard(x, y)) continue;
            g_board[CellIndex(x, y)] = CELL_BORDER;
            g_gameBoard[CellIndex(x, y)] = CELL_BORDER;
        }
    }
    RebuildKeptState();  // the line indices must see the new border
}
