// The points forbidden to Black in a game's position, with the rule each breaks and the lines
// that break it, for the board window's marks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/classes.h"

// A stretch of one line, from one stone (or the marked point) to another, in grid points.
struct MarkLine {
    int x0, y0, x1, y1;
    bool operator==(const MarkLine&) const = default;
};

struct ForbiddenMark {
    int point;  // PointIndex
    ForbiddenShape shape;
    // The run of an overline, or the threes or fours through the point, one per direction.
    std::vector<MarkLine> lines;
};

// Every empty point of the n x n board (cells laid out as the engine's padded board, stones as
// CELL_BLACK and CELL_WHITE) that restricted Black may not play, in point order.
//
// The verdicts stand trial stones on a board, so they are made on a position of their own built
// from `cells`: the engine board may be lent to the pondering thread at any time, and a private
// copy is the one board no other thread can touch.
std::vector<ForbiddenMark> FindForbiddenPoints(const uint8_t* cells, int n);
