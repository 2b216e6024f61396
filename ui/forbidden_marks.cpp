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

// The stones of the line through (x, y) that a Black stone there joins into a three or a four:
// the five-point window through the point with the most Black stones and no other stone, from
// its first Black stone to its last. An overline: the whole run of Black stones.
MarkLine LineThrough(const Position& pos, int x, int y, int d, int n, bool overline) {
    const int sx = kSteps[d][0], sy = kSteps[d][1];
    const auto cell = [&](int k) -> uint8_t {
        const int px = x + k * sx, py = y + k * sy;
        if (k == 0) return CELL_BLACK;
        return InBoard(px, py, n) ? pos.board[CellIndex(px, py)] : static_cast<uint8_t>(CELL_BORDER);
    };
    int lo = 0, hi = 0;
    if (overline) {
        while (cell(lo - 1) == CELL_BLACK)
            --lo;
        while (cell(hi + 1) == CELL_BLACK)
            ++hi;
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
            const int32_t* lines = pos->blackLine[p];
            if (!MayBeForbiddenBlack(lines)) continue;
            const ForbiddenShape shape = ForbiddenShapeBlack(*pos, x, y);
            if (shape == FORBIDDEN_NONE) continue;
            ForbiddenMark mark{p, shape, {}};
            for (int d = 0; d < 4; ++d) {
                const int32_t k = ClassOfValue(lines[d]);
                bool drawn = false;
                switch (shape) {
                    case FORBIDDEN_OVERLINE:
                        drawn = lines[d] == OVERLINE_VALUE;
                        break;
                    case FORBIDDEN_DOUBLE_FOUR:
                        drawn = k == CLASS_FOUR || k == CLASS_OPEN_FOUR || lines[d] == TWO_FOURS_VALUE;
                        break;
                    default:
                        drawn = k == CLASS_THREE;
                        break;
                }
                if (drawn) mark.lines.push_back(LineThrough(*pos, x, y, d, n, shape == FORBIDDEN_OVERLINE));
            }
            marks.push_back(std::move(mark));
        }
    }
    return marks;
}
