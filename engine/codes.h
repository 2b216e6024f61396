// Shape codes: what a stone of one colour makes on each line through an empty point, read as
// one of a short list of shapes, and the four shapes of a point as one code. Made for tables
// indexed by code (values, move scores), which then cost one lookup a point.
#pragma once

#include <array>
#include <cstdint>

// The shape a stone of the colour makes on one line by playing the point, from the stones
// within four points (restricted Black: five, to tell five from six). Black's shapes under
// restrictions are its own: exact five, overline, and open threes that become a straight four
// with exact fives at both ends; White's, and Black's without restrictions, are the free ones.
enum LineShape : uint8_t {
    SHAPE_DEAD = 0,        // no five through the point on this line any more
    SHAPE_ONE = 1,         // room for five, but no own stone to build with (or no stone near)
    SHAPE_TWO = 2,         // one more stone makes a closed three
    SHAPE_SPLIT_TWO = 3,   // one more stone makes an open three; the own stones are not adjacent
    SHAPE_OPEN_TWO = 4,    // one more stone makes an open three
    SHAPE_THREE = 5,       // one more stone makes a four
    SHAPE_OPEN_THREE = 6,  // one more stone makes an open four
    SHAPE_FOUR = 7,        // one point completes a five
    SHAPE_OPEN_FOUR = 8,   // two points complete a five
    SHAPE_FIVE = 9,
    SHAPE_OVERLINE = 10,   // restricted Black only: six or more
    SHAPE_TWO_FOURS = 11,  // restricted Black only: two separate fours on this one line
};
constexpr int SHAPE_COUNT = 12;
// The shapes without the two forbidden ones: all that White and unrestricted Black can have.
constexpr int FREE_SHAPE_COUNT = 10;

// The shape of each line value of the pattern tables (entry value + 128), for every value but
// 0, which both an empty stretch of line (a one, if the border leaves room) and a dead line
// have. The tables hold no other values than these (their loading checks them).
constexpr std::array<uint8_t, 256> BuildShapeOfValue() {
    std::array<uint8_t, 256> t{};
    const struct {
        int value;
        LineShape shape;
    } rows[] = {
        {1, SHAPE_ONE},    {2, SHAPE_TWO},         {3, SHAPE_SPLIT_TWO},   {4, SHAPE_OPEN_TWO},
        {5, SHAPE_THREE},  {13, SHAPE_OPEN_THREE}, {18, SHAPE_FOUR},       {36, SHAPE_OPEN_FOUR},
        {127, SHAPE_FIVE}, {-128, SHAPE_OVERLINE}, {-20, SHAPE_TWO_FOURS},
    };
    for (const auto& r : rows)
        t[r.value + 128] = r.shape;
    return t;
}
inline constexpr std::array<uint8_t, 256> SHAPE_OF_VALUE = BuildShapeOfValue();

// Cells at offsets -4..-1, +1..+4 of a line index (offset -5 in its top bits): the high bit of
// each cell is set for a stone, the low bit alone for the border. Offset k - 5 lies 8 bits
// above offset k.
constexpr int32_t INNER_STONE_BITS = 0x2AAA8;
constexpr int32_t INNER_LOW_BITS = 0x15554;
constexpr int32_t RIGHT_LOW_BITS = 0x154;  // offsets +1..+4

// Shape of a line from its table value and its line index. Value 0 is a one where no stone is
// within four points and the border leaves five in a row through the point; otherwise dead.
// The border stands only at the ends, so with b cells of it on the left and c on the right
// there is room while b + c <= 4: no offset k in 1..4 has border both at k - 5 and at k.
inline uint8_t LineShapeOf(int32_t value, int32_t index) {
    if (value != 0) return SHAPE_OF_VALUE[value + 128];
    const int32_t low = index & INNER_LOW_BITS;
    return (index & INNER_STONE_BITS) == 0 && (low & (low >> 8) & RIGHT_LOW_BITS) == 0 ? SHAPE_ONE
                                                                                       : SHAPE_DEAD;
}

// Point codes: the four shapes of a point as an unordered combination, numbered in the
// combinatorial number system (sorted a <= b <= c <= d gives a + C(b+1,2) + C(c+2,3) + C(d+3,4)).
// A code below FREE_CODE_COUNT has free shapes only. A stone's point has CODE_STONE, so that a
// table with one entry more can be summed over every point without asking which are empty.
constexpr int Binomial(int n, int k) {
    if (k < 0 || k > n) return 0;
    int r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}
constexpr int CODE_COUNT = Binomial(SHAPE_COUNT + 3, 4);            // 1365
constexpr int FREE_CODE_COUNT = Binomial(FREE_SHAPE_COUNT + 3, 4);  // 715
constexpr uint16_t CODE_STONE = CODE_COUNT;

// The code of four shapes in any order, in two steps that need no sorting: each pair of
// shapes to its unordered pair, then the two pairs to the code.
constexpr int PAIR_COUNT = SHAPE_COUNT * (SHAPE_COUNT + 1) / 2;  // 78
constexpr int SortedCode(int a, int b, int c, int d) {
    // Sorted a <= b <= c <= d.
    if (a > b) return SortedCode(b, a, c, d);
    if (b > c) return SortedCode(a, c, b, d);
    if (c > d) return SortedCode(a, b, d, c);
    return Binomial(a, 1) + Binomial(b + 1, 2) + Binomial(c + 2, 3) + Binomial(d + 3, 4);
}
struct CodeTables {
    uint8_t pair[SHAPE_COUNT][SHAPE_COUNT];  // unordered pair of two shapes
    uint8_t pairShapes[PAIR_COUNT][2];
    uint16_t code[PAIR_COUNT][PAIR_COUNT];  // by the pairs of the first two and the last two
};
constexpr CodeTables BuildCodeTables() {
    CodeTables t{};
    int n = 0;
    for (int a = 0; a < SHAPE_COUNT; ++a) {
        for (int b = a; b < SHAPE_COUNT; ++b) {
            t.pair[a][b] = t.pair[b][a] = static_cast<uint8_t>(n);
            t.pairShapes[n][0] = static_cast<uint8_t>(a);
            t.pairShapes[n][1] = static_cast<uint8_t>(b);
            ++n;
        }
    }
    for (int i = 0; i < PAIR_COUNT; ++i) {
        for (int j = 0; j < PAIR_COUNT; ++j)
            t.code[i][j] = static_cast<uint16_t>(
                SortedCode(t.pairShapes[i][0], t.pairShapes[i][1], t.pairShapes[j][0], t.pairShapes[j][1]));
    }
    return t;
}
inline constexpr CodeTables CODE_TABLES = BuildCodeTables();

// Code of four line shapes in any order.
inline uint16_t PointCode(const uint8_t* shapes) {
    return CODE_TABLES.code[CODE_TABLES.pair[shapes[0]][shapes[1]]][CODE_TABLES.pair[shapes[2]][shapes[3]]];
}

// The four shapes of each code, least first: the inverse of PointCode.
struct CodeShapeTable {
    uint8_t shapes[CODE_COUNT][4];
};
constexpr CodeShapeTable BuildCodeShapes() {
    CodeShapeTable t{};
    for (int d = 0; d < SHAPE_COUNT; ++d)
        for (int c = 0; c <= d; ++c)
            for (int b = 0; b <= c; ++b)
                for (int a = 0; a <= b; ++a) {
                    const int code = SortedCode(a, b, c, d);
                    t.shapes[code][0] = static_cast<uint8_t>(a);
                    t.shapes[code][1] = static_cast<uint8_t>(b);
                    t.shapes[code][2] = static_cast<uint8_t>(c);
                    t.shapes[code][3] = static_cast<uint8_t>(d);
                }
    return t;
}
inline constexpr CodeShapeTable CODE_SHAPES = BuildCodeShapes();

// Whether restricted Black's point of this code can be forbidden: an overline or two fours on
// one line, two fours (double four) or two open threes (double three), and no five. A four and
// an open three are allowed. The code alone cannot say more: a three whose straight-four points
// are themselves forbidden does not count, and that depends on lines through those points,
// beyond the point's own reach, so it would go stale as stones fall elsewhere. Where this
// holds, ask the rule test (IsForbiddenBlack).
constexpr bool CodeMayBeForbidden(int code) {
    if (code >= CODE_COUNT) return false;
    int threes = 0, fours = 0;
    for (const uint8_t s : CODE_SHAPES.shapes[code]) {
        if (s == SHAPE_FIVE) return false;
        if (s == SHAPE_OVERLINE || s == SHAPE_TWO_FOURS) return true;
        threes += s == SHAPE_OPEN_THREE;
        fours += s == SHAPE_FOUR || s == SHAPE_OPEN_FOUR;
    }
    return threes >= 2 || fours >= 2;
}
