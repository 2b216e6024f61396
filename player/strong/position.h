// Shared helpers of the tournament player over a position of its own: the side to move, what a
// point means for a colour, and make/undo by point index.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/classes.h"
#include "engine/position.h"
#include "engine/values.h"

namespace strong {

constexpr int32_t LINE_FIVE = ClassRange(CLASS_FIVE).low;
constexpr int32_t LINE_OPEN_FOUR_MIN = ClassRange(CLASS_OPEN_FOUR).low;
constexpr int32_t LINE_FOUR_MIN = ClassRange(CLASS_FOUR).low;
constexpr int32_t LINE_THREE_MIN = ClassRange(CLASS_THREE).low;

inline uint8_t SideToMove(const Position& pos) {
    return pos.SideToMove();
}
inline uint8_t Opponent(uint8_t colour) {
    return colour == CELL_BLACK ? CELL_WHITE : CELL_BLACK;
}
inline const int32_t* Lines(const Position& pos, uint8_t colour, int p) {
    return colour == CELL_BLACK ? pos.blackLine[p] : pos.whiteLine[p];
}
inline bool EmptyPoint(const Position& pos, int p) {
    return pos.Empty(p);
}

struct PointShape {
    int8_t fives = 0, openFours = 0, fours = 0, threes = 0;
};
inline int32_t MaxLine(const int32_t* l) {
    return std::max(std::max(l[0], l[1]), std::max(l[2], l[3]));
}
inline PointShape ShapeAt(const Position& pos, uint8_t colour, int p) {
    PointShape s;
    const int32_t* l = Lines(pos, colour, p);
    // Most points have no line of a three or better: nothing to count.
    if (MaxLine(l) < LINE_THREE_MIN) return s;
    for (int d = 0; d < 4; ++d) {
        switch (ClassOfValue(l[d])) {
            case CLASS_FIVE:
                ++s.fives;
                break;
            case CLASS_OPEN_FOUR:
                ++s.openFours;
                break;
            case CLASS_FOUR:
                ++s.fours;
                break;
            case CLASS_THREE:
                ++s.threes;
                break;
            default:
                break;
        }
    }
    return s;
}

// A stone of `colour` at empty point p makes an open four; a four, open or not.
inline bool HasOpenFour(const Position& pos, uint8_t colour, int p) {
    return MaxLine(Lines(pos, colour, p)) >= LINE_OPEN_FOUR_MIN && ShapeAt(pos, colour, p).openFours > 0;
}
inline bool HasFour(const Position& pos, uint8_t colour, int p) {
    if (MaxLine(Lines(pos, colour, p)) < LINE_FOUR_MIN) return false;
    const PointShape s = ShapeAt(pos, colour, p);
    return s.fours + s.openFours > 0;
}

// A stone of `colour` at empty point p completes five (exactly five for restricted Black).
inline bool MakesFive(const Position& pos, uint8_t colour, int p) {
    const int32_t* l = Lines(pos, colour, p);
    return l[0] == LINE_FIVE || l[1] == LINE_FIVE || l[2] == LINE_FIVE || l[3] == LINE_FIVE;
}

// Whether `colour` may play the empty point p: only restricted Black has forbidden points, and
// a five is never forbidden. The rule test stands trial stones on the position for a moment.
inline bool Legal(Position& pos, uint8_t colour, int p) {
    if (colour != CELL_BLACK || pos.restricted != 1) return true;
    if (!MayBeForbiddenBlack(pos.blackLine[p])) return true;  // most points: no full test
    return IsForbiddenBlack(pos, p % BOARD_SIZE, p / BOARD_SIZE) == 0;
}

// Calls f(p) for each point, in increasing order, where `colour` (or either colour) has a
// line of an open three or better; stops early when f returns true. Only while the position
// keeps its threat points (KeepThreatPoints).
template <typename F>
inline bool AnyThreatPoint(const Position& pos, uint8_t colour, F f) {
    const uint64_t* bits = colour == CELL_BLACK ? pos.threatPoints.black : pos.threatPoints.white;
    for (int w = 0; w < SUMMARY_WORDS; ++w) {
        for (uint64_t b = bits[w]; b; b &= b - 1)
            if (f(w * 64 + __builtin_ctzll(b))) return true;
    }
    return false;
}
template <typename F>
inline bool AnyThreatPointOfEither(const Position& pos, F f) {
    for (int w = 0; w < SUMMARY_WORDS; ++w) {
        for (uint64_t b = pos.threatPoints.black[w] | pos.threatPoints.white[w]; b; b &= b - 1)
            if (f(w * 64 + __builtin_ctzll(b))) return true;
    }
    return false;
}

// Whether a stone lies within `distance` of empty point p (in both coordinates).
bool NearStone(const Position& pos, int p, int distance);

inline void Play(Position& pos, int p) {
    pos.Push(p % BOARD_SIZE, p / BOARD_SIZE);
}
inline void Undo(Position& pos) {
    pos.Pop();
}

}  // namespace strong
