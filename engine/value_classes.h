// Classes of a single line value, and the one table of their bounds that every other
// threshold on line values is taken from.
#pragma once

#include <array>
#include <cstdint>

enum LineClass : int32_t {
    CLASS_NONE = 0,
    CLASS_THREE = 1,      // 10 .. 15: an open three
    CLASS_FOUR = 2,       // 16 .. 22: a four with one completing point
    CLASS_OPEN_FOUR = 3,  // 30 .. 47: a four with two completing points
    CLASS_FIVE = 4,       // 127
    CLASS_FORBIDDEN = 5,  // -128, -20: forbidden to restricted Black on this line alone
};

struct ValueRange {
    int32_t low, high;
    constexpr bool Holds(int32_t v) const { return v >= low && v <= high; }
};
// The line values of each class but the forbidden one.
constexpr ValueRange ClassRange(LineClass c) {
    switch (c) {
        case CLASS_THREE:
            return {10, 15};
        case CLASS_FOUR:
            return {16, 22};
        case CLASS_OPEN_FOUR:
            return {30, 47};
        case CLASS_FIVE:
            return {127, 127};
        default:
            return {0, -1};  // none
    }
}
// The two forbidden line values: an overline, and two fours on one line.
constexpr int32_t OVERLINE_VALUE = -128;
constexpr int32_t TWO_FOURS_VALUE = -20;

constexpr std::array<int32_t, 256> BuildValueClassTable() {
    std::array<int32_t, 256> table{};
    for (int v = -128; v <= 127; ++v) {
        int32_t k = CLASS_NONE;
        for (const LineClass c : {CLASS_THREE, CLASS_FOUR, CLASS_OPEN_FOUR, CLASS_FIVE}) {
            if (ClassRange(c).Holds(v)) k = c;
        }
        if (v == OVERLINE_VALUE || v == TWO_FOURS_VALUE) k = CLASS_FORBIDDEN;
        table[v + 128] = k;
    }
    return table;
}

// Class of each line value; entry 0 is value -128, entry 255 value 127.
inline constexpr std::array<int32_t, 256> g_valueClass = BuildValueClassTable();

inline int32_t ClassOfValue(int32_t value) {
    return g_valueClass[value + 128];
}

