/*
 * Tests whether any stone lies within a square window around a point, skipping cells off the
 * board.
 */
#include "player/strong/position.h"

namespace strong {

bool NearStone(const Position& pos, int p, int distance) {
    const int x0 = p % BOARD_SIZE, y0 = p / BOARD_SIZE;
    for (int y = y0 - distance; y <= y0 + distance; ++y) {
        for (int x = x0 - distance; x <= x0 + distance; ++x) {
            // Off-board cells of the window are skipped; frame cells are neither colour.
            if (!OnBoard(x, y)) continue;
            const uint8_t c = pos.board[CellIndex(x, y)];
            if (c == CELL_BLACK || c == CELL_WHITE) return true;
        }
    }
    return false;
}

}  // namespace strong
