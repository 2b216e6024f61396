// Games on a board smaller than the engine's 19 x 19. The points beyond the size are border
// cells on both boards, as the frame around the 19 x 19 board is, so that lines end there and
// every level and the tournament player play inside the smaller board unchanged.
#pragma once

#include <cstdint>

constexpr int SMALL_BOARD_SIZE = 15;  // the renju board; 19 x 19 is the older one

// Points per side of the game on the boards, 5 .. 19; only ResetBoardsOfSize changes it.
extern int32_t g_boardSize;

// ResetBoards, then the cells beyond `size` points per side become border on the engine board
// and the game record (so that both still agree cell for cell).
void ResetBoardsOfSize(int size);

inline bool InGameBoard(int x, int y) {
    return x >= 0 && y >= 0 && x < g_boardSize && y < g_boardSize;
}
inline int GamePointCount() {
    return g_boardSize * g_boardSize;
}
