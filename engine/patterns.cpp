/*
 * Defines the pattern tables and a pair table built from them, and answers line lookups for a
 * point. BuildLinePairs copies both tables into g_linePairs, so it must run again after any load
 * or change of the tables, or lookups return the old values. Each lookup turns a point and
 * direction into its 20-bit line index, then reads Black's and White's values from the half chosen
 * by the position's rule. The overloads without a position read g_position. TableHash fingerprints
 * a table's bytes.
 */
#include "engine/patterns.h"

int8_t g_blackTable[BLACK_TABLE_BYTES];
int8_t g_whiteTable[WHITE_TABLE_BYTES];
LinePair g_linePairs[2][LINE_INDEX_COUNT];

void BuildLinePairs() {
    for (int half = 0; half < 2; ++half) {
        for (int32_t i = 0; i < LINE_INDEX_COUNT; ++i) {
            // White's table has one half, so both halves share it; Black's value comes from offset
            // half * LINE_INDEX_COUNT, half 1 being the restricted one.
            g_linePairs[half][i] = {g_blackTable[half * LINE_INDEX_COUNT + i], g_whiteTable[i]};
        }
    }
}

namespace {

inline void LookupLine(const Position& pos, int x, int y, int step, int32_t* black, int32_t* white) {
    const int32_t index = CellLineIndex(pos, CellIndex(x, y), step);
    // restricted indexes the first dimension directly, so it must be 0 or 1.
    const LinePair pair = g_linePairs[pos.restricted][index];
    *black = pair.black;
    *white = pair.white;
}

}  // namespace

int32_t LineIndex(const Position& pos, int x, int y, int d) {
    return CellLineIndex(pos, CellIndex(x, y), LINE_STEP[d]);
}
int32_t LineIndex(int x, int y, int d) {
    return LineIndex(g_position, x, y, d);
}

void LookupRow(const Position& pos, int x, int y, int32_t* black, int32_t* white) {
    LookupLine(pos, x, y, LINE_STEP[DIR_HORIZONTAL], black, white);
}
void LookupColumn(const Position& pos, int x, int y, int32_t* black, int32_t* white) {
    LookupLine(pos, x, y, LINE_STEP[DIR_VERTICAL], black, white);
}
void LookupAntiDiagonal(const Position& pos, int x, int y, int32_t* black, int32_t* white) {
    LookupLine(pos, x, y, LINE_STEP[DIR_ANTIDIAGONAL], black, white);
}
void LookupDiagonal(const Position& pos, int x, int y, int32_t* black, int32_t* white) {
    LookupLine(pos, x, y, LINE_STEP[DIR_DIAGONAL], black, white);
}
void LookupRow(int x, int y, int32_t* black, int32_t* white) {
    LookupRow(g_position, x, y, black, white);
}
void LookupColumn(int x, int y, int32_t* black, int32_t* white) {
    LookupColumn(g_position, x, y, black, white);
}
void LookupAntiDiagonal(int x, int y, int32_t* black, int32_t* white) {
    LookupAntiDiagonal(g_position, x, y, black, white);
}
void LookupDiagonal(int x, int y, int32_t* black, int32_t* white) {
    LookupDiagonal(g_position, x, y, black, white);
}

uint64_t TableHash(const int8_t* bytes, size_t size) {
    uint64_t hash = 0xcbf29ce484222325u;  // 64-bit FNV-1a
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<uint8_t>(bytes[i])) * 0x100000001b3u;
    return hash;
}
