// Line shapes and point codes: their numbering, single points whose code is known, and the
// codes the position keeps through random games against a plain recomputation written here.
#include "engine/codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/classes.h"
#include "engine/patterns.h"
#include "engine/values.h"
#include "player/board_size.h"
#include "tests/support/engine_fixture.h"
#include "tools/tablegen/shape_table.h"

namespace {

using Shapes = std::array<uint8_t, 4>;

// Every unordered combination of four shapes, numbered by counting them with the largest
// shape changing slowest: the order the codes are meant to follow.
const std::map<Shapes, int>& CountedCodes() {
    static const std::map<Shapes, int> codes = [] {
        std::map<Shapes, int> m;
        int n = 0;
        for (int d = 0; d < SHAPE_COUNT; ++d)
            for (int c = 0; c <= d; ++c)
                for (int b = 0; b <= c; ++b)
                    for (int a = 0; a <= b; ++a)
                        m[{static_cast<uint8_t>(a), static_cast<uint8_t>(b), static_cast<uint8_t>(c),
                           static_cast<uint8_t>(d)}] = n++;
        return m;
    }();
    return codes;
}

int CountedCode(Shapes s) {
    std::sort(s.begin(), s.end());
    return CountedCodes().at(s);
}

// The shape of a line, plainly: the table value names it, and a value of 0 is read off the
// board, walking from the point: any stone within four is a dead line, and otherwise the
// border must leave five in a row.
uint8_t PlainShape(const Position& pos, int x, int y, int d, int value) {
    switch (value) {
        case 1:
            return SHAPE_ONE;
        case 2:
            return SHAPE_TWO;
        case 3:
            return SHAPE_SPLIT_TWO;
        case 4:
            return SHAPE_OPEN_TWO;
        case 5:
            return SHAPE_THREE;
        case 13:
            return SHAPE_OPEN_THREE;
        case 18:
            return SHAPE_FOUR;
        case 36:
            return SHAPE_OPEN_FOUR;
        case 127:
            return SHAPE_FIVE;
        case -128:
            return SHAPE_OVERLINE;
        case -20:
            return SHAPE_TWO_FOURS;
        case 0:
            break;
        default:
            ADD_FAILURE() << "a line value without a shape: " << value;
            return SHAPE_DEAD;
    }
    const int step = LINE_STEP[d];
    const int cell = CellIndex(x, y);
    int room = 1;
    for (const int side : {-1, 1}) {
        for (int k = 1; k <= 4; ++k) {
            const uint8_t c = pos.board[cell + side * k * step];
            if (c == CELL_BLACK || c == CELL_WHITE) return SHAPE_DEAD;
            if (c == CELL_BORDER) break;
            ++room;
        }
    }
    return room >= 5 ? SHAPE_ONE : SHAPE_DEAD;
}

// Every point's shapes and codes from the board alone.
std::vector<CodedPoint> PlainCodes(const Position& pos) {
    std::vector<CodedPoint> codes(POINT_COUNT);
    for (int p = 0; p < POINT_COUNT; ++p) {
        const int x = p % BOARD_SIZE, y = p / BOARD_SIZE;
        CodedPoint& c = codes[p];
        if (pos.board[CellIndex(x, y)] != CELL_EMPTY) {
            c.black = c.white = CODE_STONE;
            continue;
        }
        Shapes b, w;
        for (int d = 0; d < 4; ++d) {
            const int32_t index = LineIndex(pos, x, y, d);
            b[d] = c.blackShape[d] =
                PlainShape(pos, x, y, d, g_blackTable[pos.restricted * LINE_INDEX_COUNT + index]);
            w[d] = c.whiteShape[d] = PlainShape(pos, x, y, d, g_whiteTable[index]);
        }
        c.black = static_cast<uint16_t>(CountedCode(b));
        c.white = static_cast<uint16_t>(CountedCode(w));
    }
    return codes;
}

// The first point whose kept codes differ from the plain ones, or "".
std::string CodesDifference(const Position& pos) {
    const std::vector<CodedPoint> plain = PlainCodes(pos);
    for (int p = 0; p < POINT_COUNT; ++p) {
        if (pos.codes[p] == plain[p]) continue;
        std::string s = "point " + std::to_string(p % BOARD_SIZE) + "," + std::to_string(p / BOARD_SIZE) +
                        ": kept " + std::to_string(pos.codes[p].black) + "/" +
                        std::to_string(pos.codes[p].white) + ", plain " + std::to_string(plain[p].black) +
                        "/" + std::to_string(plain[p].white);
        return s;
    }
    return "";
}

// Weights of every code at random, the stone's included, flags of all three bits.
std::unique_ptr<CodeWeights> RandomWeights(std::mt19937& rng) {
    auto w = std::make_unique<CodeWeights>();
    for (CodeWeight* table : {w->black, w->white}) {
        for (int c = 0; c <= CODE_STONE; ++c)
            table[c] = {{static_cast<int16_t>(static_cast<int>(rng() % 4001) - 2000), static_cast<int16_t>(static_cast<int>(rng() % 4001) - 2000)},
                        static_cast<uint8_t>(rng() % 8)};
    }
    return w;
}

// The kept sums against those of the plain codes, or "".
std::string SumsDifference(const Position& pos) {
    if (!pos.codeWeights) return "";
    const std::vector<CodedPoint> plain = PlainCodes(pos);
    CodeSums sums{};
    for (const CodedPoint& c : plain) {
        const CodeWeight* both[2] = {&pos.codeWeights->black[c.black], &pos.codeWeights->white[c.white]};
        for (int colour = 0; colour < 2; ++colour) {
            for (int side = 0; side < 2; ++side)
                sums.sum[side] += both[colour]->weight[side];
            for (int bit = 0; bit < CODE_FLAG_BITS; ++bit)
                sums.flagCount[colour][bit] += (both[colour]->flags >> bit) & 1;
        }
    }
    if (pos.codeSums == sums) return "";
    return "kept sums " + std::to_string(pos.codeSums.sum[0]) + "/" + std::to_string(pos.codeSums.sum[1]) +
           ", plain " + std::to_string(sums.sum[0]) + "/" + std::to_string(sums.sum[1]) + " (or flag counts)";
}

class CodesTest : public EngineTest {
protected:
    // A copy of the window's position (after a diagram was set up on it) that keeps codes.
    static std::unique_ptr<Position> CodedCopy() {
        auto pos = std::make_unique<Position>(g_position);
        KeepCodes(*pos, true);
        return pos;
    }
    void TearDown() override { ResetBoardsOfSize(BOARD_SIZE); }
};

}  // namespace

TEST(CodeNumbering, EveryOrderOfFourShapesHasTheCodeOfItsCombination) {
    ASSERT_EQ(CountedCodes().size(), static_cast<size_t>(CODE_COUNT));
    EXPECT_EQ(CODE_COUNT, 1365);
    std::set<int> seen;
    for (int i = 0; i < SHAPE_COUNT * SHAPE_COUNT * SHAPE_COUNT * SHAPE_COUNT; ++i) {
        Shapes s{static_cast<uint8_t>(i % SHAPE_COUNT), static_cast<uint8_t>(i / SHAPE_COUNT % SHAPE_COUNT),
                 static_cast<uint8_t>(i / SHAPE_COUNT / SHAPE_COUNT % SHAPE_COUNT),
                 static_cast<uint8_t>(i / SHAPE_COUNT / SHAPE_COUNT / SHAPE_COUNT)};
        const int code = PointCode(s.data());
        ASSERT_EQ(code, CountedCode(s))
            << int{s[0]} << " " << int{s[1]} << " " << int{s[2]} << " " << int{s[3]};
        seen.insert(code);
        // Free shapes only (no overline, no two fours on a line): the codes below FREE_CODE_COUNT.
        const bool free = *std::max_element(s.begin(), s.end()) < FREE_SHAPE_COUNT;
        EXPECT_EQ(code < FREE_CODE_COUNT, free) << code;
        Shapes sorted = s;
        std::sort(sorted.begin(), sorted.end());
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(CODE_SHAPES.shapes[code][k], sorted[k]) << "code " << code;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(CODE_COUNT));
    EXPECT_EQ(*seen.rbegin(), CODE_COUNT - 1);
}

// The shape of every line value comes from the table builder's own list: a retuned value
// must move here too. Value 0 is shared by two shapes and is read off the line instead.
TEST(CodeNumbering, EachTableValueHasTheShapeTheTableBuilderGaveIt) {
    const std::map<Shape, int> expected = {
        {Shape::Lone, SHAPE_ONE},
        {Shape::ClosedTwo, SHAPE_TWO},
        {Shape::SplitTwo, SHAPE_SPLIT_TWO},
        {Shape::OpenTwo, SHAPE_OPEN_TWO},
        {Shape::ClosedThree, SHAPE_THREE},
        {Shape::OpenThree, SHAPE_OPEN_THREE},
        {Shape::Four, SHAPE_FOUR},
        {Shape::OpenFour, SHAPE_OPEN_FOUR},
        {Shape::Five, SHAPE_FIVE},
        {Shape::Overline, SHAPE_OVERLINE},
        {Shape::TwoFoursLine, SHAPE_TWO_FOURS},
    };
    for (const ShapeRow& row : SHAPE_VALUES) {
        if (row.shape == Shape::Nothing || row.shape == Shape::Dead) {
            EXPECT_EQ(row.value, 0) << row.name;
            continue;
        }
        ASSERT_TRUE(expected.count(row.shape)) << row.name;
        EXPECT_NE(row.value, 0) << row.name;
        EXPECT_EQ(int{SHAPE_OF_VALUE[row.value + 128]}, expected.at(row.shape)) << row.name;
    }
}

// An open three across and a four down through the marked point: Black's code holds both,
// with the two empty diagonals as ones; for White the same point builds on nothing.
TEST_F(CodesTest, AnOpenThreeAndAFourThroughOnePoint) {
    for (const int rule : {0, 1}) {
        SCOPED_TRACE(rule);
        ResetWithRule(rule);
        const std::vector<std::string> rows = {
            "...O.....",  //
            "...X.....",  //
            "...X.....",  //
            "...X.....",  //
            ".XX*.....",  //
            ".........",  //
            ".........",  //
            ".........",  //
            ".........",  //
        };
        SetPosition(rows, 5, 5);
        const auto [x, y] = MarkedPoint(rows, 5, 5);
        const auto pos = CodedCopy();
        const CodedPoint& c = pos->codes[PointIndex(x, y)];
        EXPECT_EQ(c.blackShape[DIR_HORIZONTAL], SHAPE_OPEN_THREE);
        EXPECT_EQ(c.blackShape[DIR_VERTICAL], SHAPE_FOUR);
        EXPECT_EQ(c.blackShape[DIR_DIAGONAL], SHAPE_ONE);
        EXPECT_EQ(c.blackShape[DIR_ANTIDIAGONAL], SHAPE_ONE);
        const Shapes black{SHAPE_ONE, SHAPE_ONE, SHAPE_OPEN_THREE, SHAPE_FOUR};
        EXPECT_EQ(c.black, PointCode(black.data()));
        EXPECT_FALSE(CodeMayBeForbidden(c.black)) << "a four-three is Black's to play";
        const Shapes white{SHAPE_ONE, SHAPE_ONE, SHAPE_ONE, SHAPE_ONE};
        EXPECT_EQ(c.white, PointCode(white.data()));
        EXPECT_EQ(pos->codes[PointIndex(x - 1, y)].black, CODE_STONE);
    }
}

// Six in a row through the point: an overline for Black under restrictions, a five for White
// and for Black without them.
TEST_F(CodesTest, SixInARowIsAnOverlineOnlyForRestrictedBlack) {
    struct Case {
        int rule;
        uint8_t blackShape;
        bool mayBeForbidden;
    };
    for (const Case& k :
         {Case{0, SHAPE_FIVE, false}, Case{1, SHAPE_OVERLINE, true}, Case{2, SHAPE_OVERLINE, true}}) {
        SCOPED_TRACE(k.rule);
        ResetWithRule(k.rule);
        const std::vector<std::string> rows = {
            "XXX.XX.....",  //
            "...........",  //
            "...........",  //
            "...........",  //
            "...........",  //
            "...........",  //
            "...........",  //
            "OOO.OO.....",  //
        };
        SetPosition(rows, 4, 4);
        const auto pos = CodedCopy();
        const int black = PointIndex(7, 4), white = PointIndex(7, 11);
        EXPECT_EQ(pos->codes[black].blackShape[DIR_HORIZONTAL], k.blackShape);
        const Shapes blackShapes{SHAPE_ONE, SHAPE_ONE, SHAPE_ONE, k.blackShape};
        EXPECT_EQ(pos->codes[black].black, PointCode(blackShapes.data()));
        EXPECT_EQ(CodeMayBeForbidden(pos->codes[black].black), k.mayBeForbidden);
        EXPECT_EQ(IsForbiddenBlack(*pos, 7, 4) != 0, k.mayBeForbidden);
        EXPECT_EQ(pos->codes[white].whiteShape[DIR_HORIZONTAL], SHAPE_FIVE);
        const Shapes five{SHAPE_ONE, SHAPE_ONE, SHAPE_ONE, SHAPE_FIVE};
        EXPECT_EQ(pos->codes[white].white, PointCode(five.data()));
    }
}

// Dead lines: hemmed in by the other colour's stones, or too short between the borders. A
// corner's diagonal five points long is a one while empty, and one stone on it kills it
// without changing the other colour's value (0 either way): the kept shape must still
// follow, and come back.
TEST_F(CodesTest, DeadLinesByStonesAndByTheBorder) {
    ResetWithRule(0);
    SetPosition({"O..*.O"}, 6, 9);
    auto pos = CodedCopy();
    EXPECT_EQ(pos->codes[PointIndex(9, 9)].blackShape[DIR_HORIZONTAL], SHAPE_DEAD);
    EXPECT_GT(pos->codes[PointIndex(9, 9)].whiteShape[DIR_HORIZONTAL], SHAPE_ONE)
        << "White builds on O at -3 and +2";

    struct Case {
        int size;
        int x, y, d;
        uint8_t shape;
    };
    const Case cases[] = {
        {19, 4, 0, DIR_ANTIDIAGONAL, SHAPE_ONE},    // (4,0) .. (0,4): five points
        {19, 3, 0, DIR_ANTIDIAGONAL, SHAPE_DEAD},   // four points
        {19, 14, 0, DIR_DIAGONAL, SHAPE_ONE},       // (14,0) .. (18,4)
        {19, 15, 0, DIR_DIAGONAL, SHAPE_DEAD},      //
        {15, 10, 0, DIR_DIAGONAL, SHAPE_ONE},       // (10,0) .. (14,4) on the smaller board
        {15, 11, 0, DIR_DIAGONAL, SHAPE_DEAD},      //
        {15, 14, 10, DIR_ANTIDIAGONAL, SHAPE_ONE},  // (14,10) .. (10,14)
        {15, 14, 11, DIR_ANTIDIAGONAL, SHAPE_DEAD},
        {19, 14, 11, DIR_ANTIDIAGONAL, SHAPE_ONE},  // goes on up to (18,7) on the larger one
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.size) + ": " + std::to_string(k.x) + "," + std::to_string(k.y));
        ResetBoardsOfSize(k.size);
        pos = CodedCopy();
        EXPECT_EQ(pos->codes[PointIndex(k.x, k.y)].blackShape[k.d], k.shape);
        EXPECT_EQ(pos->codes[PointIndex(k.x, k.y)].whiteShape[k.d], k.shape);
    }
    ResetBoardsOfSize(BOARD_SIZE);

    ResetWithRule(1);
    pos = CodedCopy();
    const CodedPoint empty = pos->codes[PointIndex(4, 0)];
    pos->Push(9, 9);
    pos->Push(2, 2);  // White, on the diagonal from (4,0) to (0,4)
    ASSERT_EQ(pos->blackLine[PointIndex(4, 0)][DIR_ANTIDIAGONAL], 0);
    EXPECT_EQ(pos->codes[PointIndex(4, 0)].blackShape[DIR_ANTIDIAGONAL], SHAPE_DEAD);
    EXPECT_NE(pos->codes[PointIndex(4, 0)].black, empty.black);
    pos->Pop();
    EXPECT_EQ(pos->codes[PointIndex(4, 0)], empty);
    EXPECT_EQ(CodesDifference(*pos), "");

    // Restricted Black reads five points out, so a stone there already makes (2,0)'s column a
    // one (value 1) for Black; Black's second stone at (2,1) leaves that value as it is and
    // kills the column for White, whose value stays 0: no value moves, only White's shape.
    pos->Push(15, 15);  // White
    pos->Push(2, 5);
    pos->Push(16, 16);
    const int corner = PointIndex(2, 0);
    const int32_t black = pos->blackLine[corner][DIR_VERTICAL], white = pos->whiteLine[corner][DIR_VERTICAL];
    const CodedPoint before = pos->codes[corner];
    ASSERT_EQ(before.whiteShape[DIR_VERTICAL], SHAPE_ONE);
    pos->Push(2, 1);
    ASSERT_EQ(pos->blackLine[corner][DIR_VERTICAL], black);
    ASSERT_EQ(pos->whiteLine[corner][DIR_VERTICAL], white);
    EXPECT_EQ(pos->codes[corner].whiteShape[DIR_VERTICAL], SHAPE_DEAD);
    EXPECT_EQ(CodesDifference(*pos), "");
    pos->Pop();
    EXPECT_EQ(pos->codes[corner], before);

    // The same push made while codes were off, its pop after they were switched on: the record
    // of that push knows nothing of shapes, and must not be trusted for them.
    KeepCodes(*pos, false);
    pos->Push(2, 1);
    KeepCodes(*pos, true);
    pos->Pop();
    EXPECT_EQ(pos->codes[corner], before);
    EXPECT_EQ(CodesDifference(*pos), "");
}

// Random games under each rule on both boards, with random take-backs and codes switched on
// partway: after every push and pop the kept codes equal the plain ones, each pop of a push
// puts every code back, and every point forbidden to Black has a code that says it may be.
// Sums of random code weights are kept beside them, given from the start or partway, before
// or after the codes: they equal the sums of the plain codes throughout.
TEST_F(CodesTest, RandomGamesKeepTheCodesOfAPlainRecomputation) {
    struct Case {
        int rule;
        int size;
    };
    std::mt19937 rng(20261213);
    int checks = 0, forbidden = 0;
    for (const Case& k : {Case{0, 19}, Case{0, 15}, Case{1, 19}, Case{1, 15}}) {
        for (int game = 0; game < 4; ++game) {
            SCOPED_TRACE("rule " + std::to_string(k.rule) + ", " + std::to_string(k.size) + " x " +
                         std::to_string(k.size) + ", game " + std::to_string(game));
            ResetWithRule(k.rule);
            ResetBoardsOfSize(k.size);
            auto pos = std::make_unique<Position>(g_position);
            const int points = k.size * k.size;
            const int length = 20 + static_cast<int>(rng() % (points - 40));
            // Switched on after some moves, so that pops reach pushes made without codes.
            const int switchOn = game % 2 == 0 ? 0 : length / 3;
            const int weightsOn = game < 2 ? 0 : length / 2;
            const auto weights = RandomWeights(rng);
            while (pos->stackCount < length) {
                if (pos->stackCount == switchOn) KeepCodes(*pos, true);
                if (pos->stackCount == weightsOn) KeepCodeSums(*pos, weights.get());
                int x, y;
                do {
                    x = static_cast<int>(rng() % k.size);
                    y = static_cast<int>(rng() % k.size);
                } while (!pos->Empty(PointIndex(x, y)));
                const auto before = std::make_unique<Position>(*pos);
                pos->Push(x, y);
                if (!pos->keepCodes) continue;
                ++checks;
                ASSERT_EQ(CodesDifference(*pos), "") << "after push " << x << "," << y;
                ASSERT_EQ(SumsDifference(*pos), "") << "after push " << x << "," << y;
                if (rng() % 4 == 0) {
                    pos->Pop();
                    ++checks;
                    ASSERT_EQ(PositionDifference(*pos, *before), "") << "pop after " << x << "," << y;
                    ASSERT_EQ(CodesDifference(*pos), "") << "pop after " << x << "," << y;
                    ASSERT_EQ(SumsDifference(*pos), "") << "pop after " << x << "," << y;
                    pos->Push(x, y);
                    ASSERT_EQ(CodesDifference(*pos), "") << "push again " << x << "," << y;
                }
                if (rng() % 8 == 0) {
                    for (const char* when : {"after the first of two pops", "after the second of two pops"}) {
                        pos->Pop();
                        ++checks;
                        ASSERT_EQ(CodesDifference(*pos), "") << when;
                        ASSERT_EQ(SumsDifference(*pos), "") << when;
                    }
                }
                if (k.rule == 1 && pos->stackCount % 8 == 0) {
                    for (int p = 0; p < POINT_COUNT; ++p) {
                        if (!pos->Empty(p) || !IsForbiddenBlack(*pos, p % BOARD_SIZE, p / BOARD_SIZE))
                            continue;
                        ++forbidden;
                        EXPECT_TRUE(CodeMayBeForbidden(pos->codes[p].black))
                            << p % BOARD_SIZE << "," << p / BOARD_SIZE;
                    }
                }
            }
            while (pos->stackCount > 0) {
                pos->Pop();
                ++checks;
                ASSERT_EQ(CodesDifference(*pos), "") << "unwinding at " << pos->stackCount;
                ASSERT_EQ(SumsDifference(*pos), "") << "unwinding at " << pos->stackCount;
            }
        }
    }
    EXPECT_GE(checks, 2000);
    EXPECT_GE(forbidden, 100) << "the games must reach forbidden points for the last check to mean anything";
}
