#include "ui/forbidden_marks.h"

#include <algorithm>
#include <memory>

#include "engine/board.h"
#include "engine/patterns.h"

namespace {

// Grid steps of the LineDirection slots.
constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 1}, {1, 1}};

bool InBoard(int x, int y, int n) {
    return x >= 0 && y >= 0 && x < n && y < n;
}

enum class Stretch {
    SHAPE,      // a three or a four
    RUN,        // an overline
    TWO_FOURS,  // two fours on the one line, one on each side of the point
};

// The stones of the line through (x, y) that a Black stone there joins into a three or a four:
// the five-point window through the point with the most Black stones and no other stone, from
// its first Black stone to its last. An overline: the whole run of Black stones. Two fours on
// one line: the Black stones up to four points away on both sides, short of any other stone.
MarkLine LineThrough(const Position& pos, int x, int y, int d, int n, Stretch stretch) {
    const int sx = kSteps[d][0], sy = kSteps[d][1];
    const auto cell = [&](int k) -> uint8_t {
        const int px = x + k * sx, py = y + k * sy;
        if (k == 0) return CELL_BLACK;
        return InBoard(px, py, n) ? pos.board[CellIndex(px, py)] : static_cast<uint8_t>(CELL_BORDER);
    };
    int lo = 0, hi = 0;
    if (stretch == Stretch::RUN) {
        while (cell(lo - 1) == CELL_BLACK)
            --lo;
        while (cell(hi + 1) == CELL_BLACK)
            ++hi;
    } else if (stretch == Stretch::TWO_FOURS) {
        for (int k = -1; k >= -4 && (cell(k) == CELL_BLACK || cell(k) == CELL_EMPTY); --k) {
            if (cell(k) == CELL_BLACK) lo = k;
        }
        for (int k = 1; k <= 4 && (cell(k) == CELL_BLACK || cell(k) == CELL_EMPTY); ++k) {
            if (cell(k) == CELL_BLACK) hi = k;
        }
    } else {
        int most = -1;
        for (int start = -4; start <= 0; ++start) {
            int blacks = 0, first = 1, last = -1;
            bool clean = true;
            for (int k = start; k < start + 5 && clean; ++k) {
                const uint8_t c = cell(k);
                if (c == CELL_BLACK) {
                    ++blacks;
                    first = std::min(first, k);
                    last = std::max(last, k);
                } else if (c != CELL_EMPTY) {
                    clean = false;
                }
            }
            if (clean && blacks > most) {
                most = blacks;
                lo = first;
                hi = last;
            }
        }
    }
    return {x + lo * sx, y + lo * sy, x + hi * sx, y + hi * sy};
}

// Whether the three that a Black stone at (x, y) makes on direction d counts: one point of the
// line must turn it into an open four with a move that is itself allowed, the same test the rule
// makes of each three. `pos` has the stone on (x, y) already.
bool RealThree(Position& pos, int x, int y, int d, int n) {
    const int sx = kSteps[d][0], sy = kSteps[d][1];
    for (const int sign : {-1, 1}) {
        for (int k = 1; k <= 4; ++k) {
            const int px = x + sign * k * sx, py = y + sign * k * sy;
            if (!InBoard(px, py, n)) break;
            const uint8_t c = pos.board[CellIndex(px, py)];
            if (c == CELL_WHITE) break;
            if (c != CELL_EMPTY) continue;
            if (ClassOfValue(pos.blackLine[PointIndex(px, py)][d]) == CLASS_OPEN_FOUR &&
                IsForbiddenBlack(pos, px, py) == 0)
                return true;
        }
    }
    return false;
}

}  // namespace

std::vector<ForbiddenMark> FindForbiddenPoints(const uint8_t* cells, int n) {
    auto pos = std::make_unique<Position>();
    pos->Clear(1);
    for (int y = 0; y < BOARD_SIZE; ++y) {
        for (int x = 0; x < BOARD_SIZE; ++x) {
            const int c = CellIndex(x, y);
            pos->board[c] = InBoard(x, y, n) ? cells[c] : static_cast<uint8_t>(CELL_BORDER);
        }
    }
    pos->Rebuild();

    std::vector<ForbiddenMark> marks;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int p = PointIndex(x, y);
            if (pos->board[CellIndex(x, y)] != CELL_EMPTY) continue;
            int32_t lines[4];  // kept: a trial stone on the point clears its own values
            std::copy(pos->blackLine[p], pos->blackLine[p] + 4, lines);
            if (!MayBeForbiddenBlack(lines)) continue;
            const ForbiddenShape shape = ForbiddenShapeBlack(*pos, x, y);
            if (shape == FORBIDDEN_NONE) continue;
            ForbiddenMark mark{p, shape, {}};
            bool real[4] = {true, true, true, true};
            if (shape == FORBIDDEN_DOUBLE_THREE) {
                // Only the threes that count are drawn: with the stone on the point, the line
                // values are the next move's, as the rule sees them.
                MoveGuard stone(*pos, p);
                for (int d = 0; d < 4; ++d)
                    real[d] = ClassOfValue(lines[d]) == CLASS_THREE && RealThree(*pos, x, y, d, n);
            }
            for (int d = 0; d < 4; ++d) {
                const int32_t k = ClassOfValue(lines[d]);
                Stretch stretch = Stretch::SHAPE;
                bool drawn = false;
                switch (shape) {
                    case FORBIDDEN_OVERLINE:
                        drawn = lines[d] == OVERLINE_VALUE;
                        stretch = Stretch::RUN;
                        break;
                    case FORBIDDEN_DOUBLE_FOUR:
                        drawn = k == CLASS_FOUR || k == CLASS_OPEN_FOUR || lines[d] == TWO_FOURS_VALUE;
                        if (lines[d] == TWO_FOURS_VALUE) stretch = Stretch::TWO_FOURS;
                        break;
                    default:
                        drawn = k == CLASS_THREE && real[d];
                        break;
                }
                if (drawn) mark.lines.push_back(LineThrough(*pos, x, y, d, n, stretch));
            }
            marks.push_back(std::move(mark));
        }
    }
    return marks;
}
