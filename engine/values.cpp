#include "engine/values.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/patterns.h"

void ClearValues(Position& pos) {
    pos.valueSummary = ValueSummary{};
    pos.threatPoints = ThreatPoints{};
    std::memset(pos.blackLine, 0, sizeof pos.blackLine);
    std::memset(pos.whiteLine, 0, sizeof pos.whiteLine);
    std::memset(pos.blackValue, 0, sizeof pos.blackValue);
    std::memset(pos.whiteValue, 0, sizeof pos.whiteValue);
    for (ValueUndo& u : pos.valueUndo) u.count = -1;
}

namespace {

struct Ray {
    int cellStep;   // along the padded board
    int pointStep;  // along the point index
    int slot;
};

// Each neighbour lies on exactly one ray, so the order does not change the result.
constexpr Ray RAYS[8] = {
    {-1, -1, DIR_HORIZONTAL},   {1, 1, DIR_HORIZONTAL},        // left, right
    {-29, -19, DIR_VERTICAL},   {29, 19, DIR_VERTICAL},        // up, down
    {28, 18, DIR_ANTIDIAGONAL}, {-28, -18, DIR_ANTIDIAGONAL},  // down-left, up-right
    {-30, -20, DIR_DIAGONAL},   {30, 20, DIR_DIAGONAL},        // up-left, down-right
};

// Records that point p's values changed from (oldBlack, oldWhite) to (black, white).
inline void NoteChange(Position& pos, int p, int32_t oldBlack, int32_t oldWhite, int32_t black, int32_t white) {
    pos.valueSummary.blackTotal += black - oldBlack;
    pos.valueSummary.whiteTotal += white - oldWhite;
    const uint64_t bit = uint64_t{1} << (p & 63);
    uint64_t& b = pos.valueSummary.blackNotable[p >> 6];
    uint64_t& w = pos.valueSummary.whiteNotable[p >> 6];
    b = (b & ~bit) | (black >= NOTABLE_VALUE ? bit : 0);
    w = (w & ~bit) | (white >= NOTABLE_VALUE ? bit : 0);
}

inline bool HasThreatLine(const int32_t* l) {
    return l[0] >= THREAT_LINE_VALUE || l[1] >= THREAT_LINE_VALUE || l[2] >= THREAT_LINE_VALUE ||
           l[3] >= THREAT_LINE_VALUE;
}

// Records point p's threat bits from its current line values.
inline void NoteThreats(Position& pos, int p) {
    const uint64_t bit = uint64_t{1} << (p & 63);
    uint64_t& b = pos.threatPoints.black[p >> 6];
    uint64_t& w = pos.threatPoints.white[p >> 6];
    b = (b & ~bit) | (HasThreatLine(pos.blackLine[p]) ? bit : 0);
    w = (w & ~bit) | (HasThreatLine(pos.whiteLine[p]) ? bit : 0);
}

// A colour's code of one point moved from `from` to `to`: its weights and flags move with it.
inline void MoveCodeSums(CodeSums& sums, const CodeWeight* weights, int colour, uint16_t from, uint16_t to) {
    const CodeWeight& a = weights[from];
    const CodeWeight& b = weights[to];
    sums.sum[0] += b.weight[0] - a.weight[0];
    sums.sum[1] += b.weight[1] - a.weight[1];
    if (a.flags != b.flags) {
        for (int bit = 0; bit < CODE_FLAG_BITS; ++bit)
            sums.flagCount[colour][bit] += ((b.flags >> bit) & 1) - ((a.flags >> bit) & 1);
    }
}
inline void MoveBlackCode(Position& pos, CodedPoint& c, uint16_t code) {
    if (pos.codeWeights) MoveCodeSums(pos.codeSums, pos.codeWeights->black, 0, c.black, code);
    c.black = code;
}
inline void MoveWhiteCode(Position& pos, CodedPoint& c, uint16_t code) {
    if (pos.codeWeights) MoveCodeSums(pos.codeSums, pos.codeWeights->white, 1, c.white, code);
    c.white = code;
}

// Point p's shapes and codes from its line values and indices: fixed ones on a stone.
inline void NoteCodes(Position& pos, int p) {
    CodedPoint& c = pos.codes[p];
    if (!pos.Empty(p)) {
        for (int d = 0; d < 4; ++d)
            c.blackShape[d] = c.whiteShape[d] = SHAPE_DEAD;
        MoveBlackCode(pos, c, CODE_STONE);
        MoveWhiteCode(pos, c, CODE_STONE);
        return;
    }
    for (int d = 0; d < 4; ++d) {
        c.blackShape[d] = LineShapeOf(pos.blackLine[p][d], pos.lineIndex[p][d]);
        c.whiteShape[d] = LineShapeOf(pos.whiteLine[p][d], pos.lineIndex[p][d]);
    }
    MoveBlackCode(pos, c, PointCode(c.blackShape));
    MoveWhiteCode(pos, c, PointCode(c.whiteShape));
}

// Line d of empty point q now has shapes (sb, sw): the point's codes follow where they moved.
inline void MoveShapes(Position& pos, int q, int d, uint8_t sb, uint8_t sw) {
    CodedPoint& c = pos.codes[q];
    if (sb != c.blackShape[d]) {
        c.blackShape[d] = sb;
        MoveBlackCode(pos, c, PointCode(c.blackShape));
    }
    if (sw != c.whiteShape[d]) {
        c.whiteShape[d] = sw;
        MoveWhiteCode(pos, c, PointCode(c.whiteShape));
    }
}

// Line d of empty point q changes from (lb, lw) to (nb, nw): its sums move by the difference
// (summed into the totals by the caller), and the point's bits only where a value crosses its
// threshold.
inline void MoveLine(Position& pos, int q, int d, int32_t lb, int32_t lw, int32_t nb, int32_t nw, bool threats) {
    pos.blackLine[q][d] = nb;
    pos.whiteLine[q][d] = nw;
    const int32_t oldB = pos.blackValue[q], oldW = pos.whiteValue[q];
    const int32_t newB = oldB + nb - lb, newW = oldW + nw - lw;
    pos.blackValue[q] = newB;
    pos.whiteValue[q] = newW;
    const uint64_t bit = uint64_t{1} << (q & 63);
    if ((oldB >= NOTABLE_VALUE) != (newB >= NOTABLE_VALUE)) pos.valueSummary.blackNotable[q >> 6] ^= bit;
    if ((oldW >= NOTABLE_VALUE) != (newW >= NOTABLE_VALUE)) pos.valueSummary.whiteNotable[q >> 6] ^= bit;
    if (threats && ((lb >= THREAT_LINE_VALUE) != (nb >= THREAT_LINE_VALUE) ||
                    (lw >= THREAT_LINE_VALUE) != (nw >= THREAT_LINE_VALUE)))
        NoteThreats(pos, q);
}

}  // namespace

namespace {

// Bit position of the cell at offset t (-5..-1, +1..+5) in a line index.
constexpr int IndexShift(int t) {
    return 2 * (9 - (t < 0 ? t + 5 : t + 4));
}

// What a cell's code weighs in the line index of the point i + 1 steps away along each ray.
// Seen from a point beyond it along the line's own step, the cell lies behind it.
struct RayWeights {
    int32_t w[8][BOARD_PAD];
    constexpr const int32_t* operator[](int r) const { return w[r]; }
};
constexpr RayWeights BuildRayWeights() {
    RayWeights t{};
    for (int r = 0; r < 8; ++r) {
        const bool behind = RAYS[r].cellStep == LINE_STEP[RAYS[r].slot];
        for (int i = 1; i <= BOARD_PAD; ++i)
            t.w[r][i - 1] = 1 << IndexShift(behind ? -i : i);
    }
    return t;
}
constexpr RayWeights RAY_WEIGHTS = BuildRayWeights();

// The cell changed: moves the line index of every point up to five away on its lines by the
// change of its code, then calls f(q, slot, i, code, index) for each such point q, i steps
// away on line `slot`, with the cell code there and its new index. The frame is as wide as the
// reach, so a ray always meets a border cell before it could leave the padded board. Unrolled
// whole, so that every step and weight is a constant: this is the hottest loop of every search.
template <typename F>
[[gnu::always_inline]] inline void MoveLineIndices(Position& pos, int cell, int p, F f) {
    const uint8_t* const board = pos.board;
    const int32_t change = board[cell] - pos.indexedCells[cell];
    pos.indexedCells[cell] = board[cell];
#pragma GCC unroll 8
    for (int r = 0; r < 8; ++r) {
        const Ray& ray = RAYS[r];
        int c = cell, q = p;
#pragma GCC unroll 5
        for (int i = 1; i <= BOARD_PAD; ++i) {
            c += ray.cellStep;
            q += ray.pointStep;
            const uint8_t code = board[c];
            if (code == CELL_BORDER) break;
            const int32_t index = pos.lineIndex[q][ray.slot] + change * RAY_WEIGHTS[r][i - 1];
            pos.lineIndex[q][ray.slot] = index;
            f(q, ray.slot, i, code, index);
        }
    }
}

}  // namespace

void RebuildKeptState(Position& pos) {
    for (ValueUndo& u : pos.valueUndo) u.count = -1;
    pos.valueSummary = ValueSummary{};
    for (int p = 0; p < POINT_COUNT; ++p) {
        NoteChange(pos, p, 0, 0, pos.blackValue[p], pos.whiteValue[p]);
        if (pos.keepThreatPoints) NoteThreats(pos, p);
    }
    for (int p = 0; p < POINT_COUNT; ++p) {
        for (int d = 0; d < 4; ++d)
            pos.lineIndex[p][d] = LineIndex(pos, p % BOARD_SIZE, p / BOARD_SIZE, d);
    }
    std::memcpy(pos.indexedCells, pos.board, sizeof pos.indexedCells);
    if (pos.keepCodes) {
        for (int p = 0; p < POINT_COUNT; ++p)
            NoteCodes(pos, p);
        if (pos.codeWeights) pos.codeSums = CountCodeSums(pos, *pos.codeWeights);
    }
    pos.key = pos.KeyOfBoard();
}

bool KeepThreatPoints(Position& pos, bool on) {
    const bool was = pos.keepThreatPoints;
    if (on && !was) {
        for (int p = 0; p < POINT_COUNT; ++p)
            NoteThreats(pos, p);
    }
    pos.keepThreatPoints = on;
    return was;
}

bool KeepCodes(Position& pos, bool on) {
    const bool was = pos.keepCodes;
    if (on && !was) {
        for (int p = 0; p < POINT_COUNT; ++p)
            NoteCodes(pos, p);
        // The records of the pushes so far left out the lines whose shape alone changed.
        for (ValueUndo& u : pos.valueUndo)
            u.count = -1;
        if (pos.codeWeights) pos.codeSums = CountCodeSums(pos, *pos.codeWeights);
    }
    pos.keepCodes = on;
    return was;
}

CodeSums CountCodeSums(const Position& pos, const CodeWeights& weights) {
    CodeSums sums{};
    for (int p = 0; p < POINT_COUNT; ++p) {
        const CodeWeight* both[2] = {&weights.black[pos.codes[p].black], &weights.white[pos.codes[p].white]};
        for (int colour = 0; colour < 2; ++colour) {
            sums.sum[0] += both[colour]->weight[0];
            sums.sum[1] += both[colour]->weight[1];
            for (int bit = 0; bit < CODE_FLAG_BITS; ++bit)
                sums.flagCount[colour][bit] += (both[colour]->flags >> bit) & 1;
        }
    }
    return sums;
}

void KeepCodeSums(Position& pos, const CodeWeights* weights) {
    pos.codeWeights = weights;
    if (!weights) return;
    pos.codeSums = CountCodeSums(pos, *weights);
    // The records of the pushes so far hold no sums.
    for (ValueUndo& u : pos.valueUndo)
        u.count = -1;
}

namespace {

// Without codes, the same instructions as before codes existed.
template <bool Codes>
void UpdateValuesAroundOf(Position& pos, int x, int y, ValueUndo* record) {
    const int p = PointIndex(x, y);
    const bool threats = pos.keepThreatPoints;
    const int cell = CellIndex(x, y);
    const LinePair* pairs = g_linePairs[pos.restricted];
    uint8_t* const board = pos.board;
    int32_t* const blackValue = pos.blackValue;
    int32_t* const whiteValue = pos.whiteValue;

    const int32_t oldBlack = blackValue[p], oldWhite = whiteValue[p];
    if (board[cell] != CELL_EMPTY) {
        if (record) {
            for (int d = 0; d < 4; ++d) {
                record->ownBlack[d] = static_cast<int8_t>(pos.blackLine[p][d]);
                record->ownWhite[d] = static_cast<int8_t>(pos.whiteLine[p][d]);
            }
            record->count = 0;
        }
        std::memset(pos.blackLine[p], 0, sizeof pos.blackLine[p]);
        std::memset(pos.whiteLine[p], 0, sizeof pos.whiteLine[p]);
        blackValue[p] = 0;
        whiteValue[p] = 0;
    } else {
        int32_t* b = pos.blackLine[p];
        int32_t* w = pos.whiteLine[p];
        for (int d = 0; d < 4; ++d) {
            const LinePair pair = pairs[pos.lineIndex[p][d]];
            b[d] = pair.black;
            w[d] = pair.white;
        }
        blackValue[p] = b[0] + b[1] + b[2] + b[3];
        whiteValue[p] = w[0] + w[1] + w[2] + w[3];
    }
    NoteChange(pos, p, oldBlack, oldWhite, blackValue[p], whiteValue[p]);
    if (threats) NoteThreats(pos, p);
    if constexpr (Codes) {
        if (record) {
            record->ownCodes = pos.codes[p];
            record->sums = pos.codeSums;
        }
        NoteCodes(pos, p);
    }
    const int recorded = record ? record->count : 0;

    // Look again at the empty points whose line index the cell is in. Without restrictions the
    // tables ignore the fifth cell on each side, so four suffice for the values.
    const int valueReach = pos.restricted + 4;
    int32_t blackTotal = 0, whiteTotal = 0;
    // With codes, the lines whose shapes may have moved, looked at after the walk so that the
    // unrolled walk stays small: those whose values changed, and those that kept a value 0 with
    // at most one stone near, which may have turned from a one into a dead line or back.
    int16_t moved[8 * BOARD_PAD], zeroes[8 * BOARD_PAD];
    int movedCount = 0, zeroCount = 0;
    // The settings by value: then no store into the position can change them, and the loop
    // keeps them in registers.
    const auto lookAgain = [&pos, &blackTotal, &whiteTotal, &moved, &movedCount, &zeroes, &zeroCount, pairs,
                            record, threats,
                            valueReach](int q, int slot, int i, uint8_t code, int32_t index) {
        if (code != CELL_EMPTY || i > valueReach) return;  // a stone does not end the ray
        const LinePair pair = pairs[index];
        const int32_t nb = pair.black, nw = pair.white;
        const int32_t lb = pos.blackLine[q][slot], lw = pos.whiteLine[q][slot];
        // Most lines a few cells away keep their values: then nothing kept moves.
        if (nb == lb && nw == lw) {
            if constexpr (Codes) {
                const int32_t stones = index & INNER_STONE_BITS;
                if ((nb == 0 || nw == 0) && (stones & (stones - 1)) == 0)
                    zeroes[zeroCount++] = static_cast<int16_t>(q * 4 + slot);
            }
            return;
        }
        if constexpr (Codes) moved[movedCount++] = static_cast<int16_t>(q * 4 + slot);
        if (record)
            record->lines[record->count++] = {static_cast<int16_t>(q * 4 + slot), static_cast<int8_t>(lb),
                                              static_cast<int8_t>(lw)};
        MoveLine(pos, q, slot, lb, lw, nb, nw, threats);
        blackTotal += nb - lb;
        whiteTotal += nw - lw;
    };
    MoveLineIndices(pos, cell, p, lookAgain);
    pos.valueSummary.blackTotal += blackTotal;
    pos.valueSummary.whiteTotal += whiteTotal;

    if constexpr (Codes) {
        // The moved lines were recorded in the order of `moved`.
        for (int k = 0; k < movedCount; ++k) {
            const int q = moved[k] >> 2, d = moved[k] & 3;
            const CodedPoint& c = pos.codes[q];
            if (record)
                record->lineCodes[recorded + k] = {c.blackShape[d], c.whiteShape[d], c.black, c.white};
            const int32_t index = pos.lineIndex[q][d];
            MoveShapes(pos, q, d, LineShapeOf(pos.blackLine[q][d], index),
                       LineShapeOf(pos.whiteLine[q][d], index));
        }
        for (int k = 0; k < zeroCount; ++k) {
            const int q = zeroes[k] >> 2, d = zeroes[k] & 3;
            const int32_t index = pos.lineIndex[q][d];
            const int32_t b = pos.blackLine[q][d], w = pos.whiteLine[q][d];
            const uint8_t sb = LineShapeOf(b, index), sw = LineShapeOf(w, index);
            const CodedPoint& c = pos.codes[q];
            if (sb == c.blackShape[d] && sw == c.whiteShape[d]) continue;
            // Recorded with the values it kept, so that the pop puts its shapes back.
            if (record) {
                record->lineCodes[record->count] = {c.blackShape[d], c.whiteShape[d], c.black, c.white};
                record->lines[record->count++] = {zeroes[k], static_cast<int8_t>(b), static_cast<int8_t>(w)};
            }
            MoveShapes(pos, q, d, sb, sw);
        }
    }
}

}  // namespace

void UpdateValuesAround(Position& pos, int x, int y, ValueUndo* record) {
    if (pos.keepCodes)
        UpdateValuesAroundOf<true>(pos, x, y, record);
    else
        UpdateValuesAroundOf<false>(pos, x, y, record);
}

void RestoreValuesAround(Position& pos, int x, int y, const ValueUndo& record) {
    const int p = PointIndex(x, y);
    const bool threats = pos.keepThreatPoints;
    const int cell = CellIndex(x, y);

    int32_t blackTotal = 0, whiteTotal = 0;
    for (int d = 0; d < 4; ++d) {
        pos.blackLine[p][d] = record.ownBlack[d];
        pos.whiteLine[p][d] = record.ownWhite[d];
        blackTotal += record.ownBlack[d];
        whiteTotal += record.ownWhite[d];
    }
    // The stone's point had values 0.
    pos.blackValue[p] = blackTotal;
    pos.whiteValue[p] = whiteTotal;
    NoteChange(pos, p, 0, 0, blackTotal, whiteTotal);
    if (threats) NoteThreats(pos, p);
    const bool codes = pos.keepCodes;
    if (codes) pos.codes[p] = record.ownCodes;

    MoveLineIndices(pos, cell, p, [](int, int, int, uint8_t, int32_t) {});

    blackTotal = whiteTotal = 0;
    for (int k = 0; k < record.count; ++k) {
        const ValueUndo::Line& l = record.lines[k];
        const int q = l.slot >> 2, d = l.slot & 3;
        const int32_t lb = pos.blackLine[q][d], lw = pos.whiteLine[q][d];
        MoveLine(pos, q, d, lb, lw, l.black, l.white, threats);
        if (codes) {
            const ValueUndo::LineCodes& c = record.lineCodes[k];
            CodedPoint& to = pos.codes[q];
            to.blackShape[d] = c.blackShape;
            to.whiteShape[d] = c.whiteShape;
            to.black = c.black;
            to.white = c.white;
        }
        blackTotal += l.black - lb;
        whiteTotal += l.white - lw;
    }
    if (codes) pos.codeSums = record.sums;
    pos.valueSummary.blackTotal += blackTotal;
    pos.valueSummary.whiteTotal += whiteTotal;
}

// Debug builds check every move against the position it is made on.
#ifdef NDEBUG
#define POSITION_CHECK(condition, what) ((void)0)
#else
#define POSITION_CHECK(condition, what) \
    ((condition) ? (void)0 : (std::fprintf(stderr, "Position: %s\n", what), std::abort()))
#endif

void Position::Push(int x, int y) {
    POSITION_CHECK(stackCount >= 0 && stackCount < POINT_COUNT, "push beyond the stack");
    POSITION_CHECK(OnBoard(x, y) && board[CellIndex(x, y)] == CELL_EMPTY, "push onto a point not empty");
    const uint8_t stone = StoneOfMove(stackCount);
    stack[stackCount] = {x, y};
    board[CellIndex(x, y)] = stone;
    key ^= StoneKey(PointIndex(x, y), stone);
    // The count goes up only after the re-evaluation, which sees the new stone on the board.
    UpdateValuesAround(*this, x, y, &valueUndo[stackCount]);
    ++stackCount;
    POSITION_CHECK(key == KeyOfBoard(), "key does not match the board after a push");
}

void Position::Pop() {
    if (stackCount <= 0) return;
    --stackCount;
    const MoveEntry m = stack[stackCount];
    if (m.x == PASS_ENTRY.x) return;
    POSITION_CHECK(OnBoard(m.x, m.y) && board[CellIndex(m.x, m.y)] == StoneOfMove(stackCount),
                   "pop of a stone not on the board");
    key ^= StoneKey(PointIndex(m.x, m.y), board[CellIndex(m.x, m.y)]);
    board[CellIndex(m.x, m.y)] = CELL_EMPTY;
    if (valueUndo[stackCount].count >= 0)
        RestoreValuesAround(*this, m.x, m.y, valueUndo[stackCount]);
    else
        UpdateValuesAround(*this, m.x, m.y);
    POSITION_CHECK(key == KeyOfBoard(), "key does not match the board after a pop");
}

void Position::Pass() {
    POSITION_CHECK(stackCount >= 0 && stackCount < POINT_COUNT, "pass beyond the stack");
    stack[stackCount] = PASS_ENTRY;
    ++stackCount;
}

uint64_t Position::KeyOfBoard() const {
    uint64_t k = 0;
    for (int p = 0; p < POINT_COUNT; ++p) {
        const uint8_t c = board[CellIndex(p % BOARD_SIZE, p / BOARD_SIZE)];
        if (c == CELL_BLACK || c == CELL_WHITE) k ^= StoneKey(p, c);
    }
    return k;
}

void Position::Clear(int32_t restrictedBlack) {
    std::memset(board, 0, sizeof board);
    ClearValues(*this);
    for (int i = 0; i < BOARD_PAD; ++i) {
        for (int j = 0; j < BOARD_STRIDE; ++j) {
            board[j + BOARD_STRIDE * i] = CELL_BORDER;
            board[i + BOARD_STRIDE * j] = CELL_BORDER;
            board[j + BOARD_STRIDE * (BOARD_STRIDE - 1 - i)] = CELL_BORDER;
            board[(BOARD_STRIDE - 1 - i) + BOARD_STRIDE * j] = CELL_BORDER;
        }
    }
    stackCount = 0;
    restricted = restrictedBlack;
    RebuildKeptState(*this);
}

void Position::Rebuild() {
    const LinePair* pairs = g_linePairs[restricted];
    for (int p = 0; p < POINT_COUNT; ++p) {
        const int x = p % BOARD_SIZE, y = p / BOARD_SIZE;
        int32_t sumBlack = 0, sumWhite = 0;
        for (int d = 0; d < 4; ++d) {
            int32_t b = 0, w = 0;
            if (board[CellIndex(x, y)] == CELL_EMPTY) {
                const LinePair pair = pairs[LineIndex(*this, x, y, d)];
                b = pair.black;
                w = pair.white;
            }
            blackLine[p][d] = b;
            whiteLine[p][d] = w;
            sumBlack += b;
            sumWhite += w;
        }
        blackValue[p] = sumBlack;
        whiteValue[p] = sumWhite;
    }
    RebuildKeptState(*this);
}

// The window's game.
void ClearValues() {
    ClearValues(g_position);
}
void RebuildKeptState() {
    RebuildKeptState(g_position);
}
bool KeepThreatPoints(bool on) {
    return KeepThreatPoints(g_position, on);
}
bool KeepCodes(bool on) {
    return KeepCodes(g_position, on);
}
void UpdateValuesAround(int x, int y) {
    UpdateValuesAround(g_position, x, y);
}
