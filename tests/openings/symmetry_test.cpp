// Which fifth moves count as the same offer: points that a symmetry of the board keeping the
// first four stones maps onto each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/opening_rules.h"
#include "engine/openings.h"
#include "tests/support/engine_fixture.h"

namespace {

using SymmetryTest = EngineTest;

// The stones of a diagram in the order PlayDiagram plays them: Black, White, Black, White.
std::vector<MoveEntry> DiagramStones(const std::vector<std::string>& rows, int left, int top) {
    PlayDiagram(rows, left, top);
    return std::vector<MoveEntry>(g_moves, g_moves + g_moveCount);
}

MoveEntry Marked(const std::vector<std::string>& rows, int left, int top, char mark) {
    const auto [x, y] = MarkedPoint(rows, left, top, mark);
    return {x, y};
}

bool HasMark(const std::vector<std::string>& rows, char mark) {
    for (const std::string& row : rows) {
        if (row.find(mark) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Each diagram is 5 x 5 with Black 1 in its middle, placed `shift` points left and up of the
// board's centre (0: centred); 'a' and 'b' are the two points, 'a' alone asks about a point
// and itself.
TEST_F(SymmetryTest, PointsMappedOntoEachOtherByASymmetryKeepingTheStones) {
    const struct {
        const char* name;
        int size;
        int shift;
        std::vector<std::string> rows;
        bool symmetrical;
    } cases[] = {
        // clang-format off
        {"direct opening, fourth on the axis: mirror images", 15, 0,
         {".a.b.",
          "..O..",
          "..X..",
          "..X..",
          "..O.."},
         true},
        {"direct opening, fourth beside the axis: mirror images no longer", 15, 0,
         {".a.b.",
          "..O..",
          "..X..",
          "..X..",
          "...O."},
         false},
        {"diagonal opening, fourth on the diagonal: images across it", 15, 0,
         {"....O",
          "..bO.",
          "..Xa.",
          ".X...",
          "....."},
         true},
        {"diagonal opening, fourth on the diagonal: straight mirror images are not", 15, 0,
         {"....O",
          "...O.",
          ".bXa.",
          ".X...",
          "....."},
         false},
        {"diagonal opening, fourth off the diagonal", 15, 0,
         {"...O.",
          "..bO.",
          "..Xa.",
          ".X...",
          "....."},
         false},
        {"a reflection that swaps a White stone with a Black one keeps no colours", 15, 0,
         {".....",
          "..O.a",
          ".XX..",
          "...O.",
          ".b..."},
         false},
        {"a point on the mirror line is symmetrical to itself", 15, 0,
         {"..a..",
          "..O..",
          "..X..",
          "..X..",
          "..O.."},
         true},
        {"a point on the mirror line and its images by a turn or a diagonal reflection", 15, 0,
         {"..a..",
          "..O..",
          "b.X..",
          "..X..",
          "..O.."},
         false},
        {"mirror images on the 19 x 19 board", 19, 0,
         {"b...a",
          "..O..",
          "..X..",
          "..X..",
          "..O.."},
         true},
        {"stones symmetrical about a line that is not the board's middle", 19, 2,
         {".a.b.",
          "..O..",
          "..X..",
          "..X..",
          "..O.."},
         false},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int corner = (c.size - 1) / 2 - 2 - c.shift;
        const std::vector<MoveEntry> stones = DiagramStones(c.rows, corner, corner);
        ASSERT_EQ(stones.size(), 4u);
        const MoveEntry a = Marked(c.rows, corner, corner, 'a');
        const MoveEntry b = HasMark(c.rows, 'b') ? Marked(c.rows, corner, corner, 'b') : a;
        EXPECT_EQ(openings::Symmetrical(stones, a, b, c.size), c.symmetrical);
        EXPECT_EQ(openings::Symmetrical(stones, b, a, c.size), c.symmetrical);
        if (a.x != b.x || a.y != b.y) {
            EXPECT_EQ(openings::HasSymmetricalPair(stones, {a, b}, c.size), c.symmetrical);
        }
    }
}

TEST_F(SymmetryTest, ASetOfOffersHasASymmetricalPairWhereverItLies) {
    // clang-format off
    const std::vector<std::string> rows = {
        "a.c.b",
        "..O..",
        "..X..",
        "..X..",
        "d.O..",
    };
    // clang-format on
    const int corner = 7 - 2;
    const std::vector<MoveEntry> stones = DiagramStones(rows, corner, corner);
    const MoveEntry a = Marked(rows, corner, corner, 'a'), b = Marked(rows, corner, corner, 'b');
    const MoveEntry c = Marked(rows, corner, corner, 'c'), d = Marked(rows, corner, corner, 'd');
    EXPECT_FALSE(openings::HasSymmetricalPair(stones, {a, c, d}, 15));
    EXPECT_TRUE(openings::HasSymmetricalPair(stones, {a, c, d, b}, 15));
    EXPECT_TRUE(openings::HasSymmetricalPair(stones, {b, c, d, a}, 15));
    EXPECT_TRUE(openings::HasSymmetricalPair(stones, {c, d, c}, 15));  // the same point twice
    EXPECT_FALSE(openings::HasSymmetricalPair(stones, {}, 15));
}

// The 26 openings are distinct under the board's symmetries, so every orientation of each is
// recognised as itself, about the centre of either board.
TEST(OpeningIndex, EveryOrientationOfEveryOpeningOnBothBoards) {
    for (const int size : {15, 19}) {
        for (int k = 0; k < OPENING_COUNT; ++k) {
            const std::vector<MoveEntry> stones = openings::OpeningStones(k, size);
            EXPECT_EQ(stones[0].x, (size - 1) / 2);
            EXPECT_EQ(stones[0].y, (size - 1) / 2);
            for (int s = 0; s < openings::SYMMETRY_COUNT; ++s) {
                std::vector<MoveEntry> turned;
                for (const MoveEntry& m : stones)
                    turned.push_back(openings::Transform(m, s, size));
                EXPECT_EQ(openings::OpeningIndex(turned, size), k) << "size " << size << " symmetry " << s;
            }
        }
    }
    // Not about the centre, or White 2 not next to Black 1: no opening.
    EXPECT_EQ(openings::OpeningIndex({{6, 7}, {6, 6}, {6, 5}}, 15), -1);
    EXPECT_EQ(openings::OpeningIndex({{7, 7}, {7, 5}, {8, 8}}, 15), -1);
}

// The eight transforms are the distinct symmetries of the square: each keeps the centre and
// the distances, and they send a point off every axis to eight different places.
TEST(Transform, EightDistinctSymmetriesAboutTheCentre) {
    for (const int size : {15, 19}) {
        const int c = (size - 1) / 2;
        std::vector<std::pair<int, int>> images;
        for (int s = 0; s < openings::SYMMETRY_COUNT; ++s) {
            const MoveEntry centre = openings::Transform({c, c}, s, size);
            EXPECT_EQ(centre.x, c);
            EXPECT_EQ(centre.y, c);
            const MoveEntry corner = openings::Transform({0, 0}, s, size);
            EXPECT_TRUE((corner.x == 0 || corner.x == size - 1) && (corner.y == 0 || corner.y == size - 1));
            const MoveEntry p = openings::Transform({c + 1, c - 3}, s, size);
            images.emplace_back(p.x, p.y);
        }
        std::sort(images.begin(), images.end());
        EXPECT_EQ(std::unique(images.begin(), images.end()), images.end()) << "size " << size;
    }
}
