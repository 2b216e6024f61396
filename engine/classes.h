// Point classes and the rule tests, from the classes of a point's four line values.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/position.h"
#include "engine/value_classes.h"

// What ClassifyBlack and ClassifyWhite tell of an empty point, by their numbers: the point
// is nothing decisive, a double threat (four-three, or two fours where they are allowed), an
// open four alone, a five, forbidden to restricted Black, or a double three (White's 4, and
// Black's 5 where Black plays without restrictions).
enum class Threat : int32_t {
    NONE = 0,
    DOUBLE = 1,
    OPEN_FOUR = 2,
    FIVE = 3,
    FORBIDDEN = 4,
    WHITE_DOUBLE_THREE = 4,
    BLACK_DOUBLE_THREE = 5,
};
constexpr int32_t ThreatCode(Threat t) {
    return static_cast<int32_t>(t);
}
constexpr Threat ThreatOfCode(int32_t code) {
    return static_cast<Threat>(code);
}

// Threat codes (Threat). ClassifyBlack: FORBIDDEN only under restrictions, BLACK_DOUBLE_THREE
// only without; ClassifyWhite: NONE .. FIVE as Black without restrictions, WHITE_DOUBLE_THREE.
//
// Black's threes under restrictions are exact: where the line values show two or more, each
// is confirmed on the engine board, and a three whose every straight-four point is itself
// forbidden to Black does not count. The confirmation stands trial stones on the position's
// board and takes them out again before it returns, so only the thread that owns the position
// may call these; stacks and values are never touched. Without a position: the window's game.
int32_t ClassifyBlack(Position& position, int x, int y);
int32_t ClassifyWhite(const Position& position, int x, int y);
int32_t IsForbiddenBlack(Position& position, int x, int y);
// Whether a point with these Black line values can be forbidden at all: only a line of a three
// or better, or a line forbidden on its own, can make it so. Cheap enough to spare the full
// test at most points.
inline bool MayBeForbiddenBlack(const int32_t* lines) {
    const int32_t most = std::max(std::max(lines[0], lines[1]), std::max(lines[2], lines[3]));
    if (most >= ClassRange(CLASS_THREE).low) return true;
    const int32_t least = std::min(std::min(lines[0], lines[1]), std::min(lines[2], lines[3]));
    if (least >= 0) return false;  // the values forbidden on their own are below 0
    for (int d = 0; d < 4; ++d) {
        if (ClassOfValue(lines[d]) == CLASS_FORBIDDEN) return true;
    }
    return false;
}
int32_t ClassifyBlack(int x, int y);
int32_t ClassifyWhite(int x, int y);
int32_t IsForbiddenBlack(int x, int y);

// Which rule a point breaks for Black under restrictions (the first that applies, in this
// order), or FORBIDDEN_NONE where Black may play it; for messages about a forbidden move.
enum ForbiddenShape : int32_t {
    FORBIDDEN_NONE = 0,
    FORBIDDEN_OVERLINE = 1,
    FORBIDDEN_DOUBLE_FOUR = 2,  // also two fours on one line
    FORBIDDEN_DOUBLE_THREE = 3,
};
ForbiddenShape ForbiddenShapeBlack(Position& position, int x, int y);
ForbiddenShape ForbiddenShapeBlack(int x, int y);

// Trial stones a confirmation may stand on the board at once, the judged point's own included.
// Each level stands one more stone, on a straight-four point of the three above it that is
// again a double three by its lines; crowded random positions need up to four. At the cap the
// lines alone decide, so one verdict judges at most 8^6 points (two points for each of four
// threes per level), and in practice a handful.
constexpr int MAX_TRIAL_STONES = 6;
