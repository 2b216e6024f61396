// Marks on the board: coordinates around it, move numbers on the stones, the winning five and
// the human's forbidden move.
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "player/threads.h"
#include "tests/ui/play_fixture.h"
#include "ui/commands.h"

namespace {

using MarksTest = PlayTest;

// Also where text is smoothed against a black or white stone.
bool IsRed(QRgb c) {
    return qRed(c) > 100 && qGreen(c) < qRed(c) / 2 && qBlue(c) < qRed(c) / 2;
}

// Pixels of the view's image inside the box (left, top, right, bottom exclusive) that match.
int CountPixels(const CBoardView& view, QRect box, const std::function<bool(QRgb)>& match) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            count += match(PixelAt(view, x, y)) ? 1 : 0;
    }
    return count;
}

int CountRed(const CBoardView& view) {
    return CountPixels(view, QRect(QPoint(0, 0), view.Image().size() - QSize(1, 1)),
                       [](QRgb c) { return IsRed(c); });
}

// The middle of a stone, well clear of its rim.
QRect Inside(const CBoardView& view, int x, int y) {
    const int r = view.Geometry().cellWidth / 4;
    const QPoint c = Centre(view, x, y);
    return QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1);
}

TEST_F(MarksTest, CoordinatesAreOffAtStartAndShowLettersBelowAndNumbersBeside) {
    for (const int size : {19, SMALL_BOARD_SIZE}) {
        SCOPED_TRACE(size);
        g_boardChoice = size;
        view->OnNewGame();
        view->OnPaint();
        EXPECT_FALSE(view->OnUpdateCommand(cmd::COORDINATES).value());
        const BoardGeometry plain = view->Geometry();
        const auto dark = [](QRgb c) { return qGray(c) < 100; };
        // Left of the bottom row, and under the first column: the window's background until
        // the coordinates are on.
        const auto numberBox = [&](const BoardGeometry& g) {
            return QRect(g.left - 2 * g.cellWidth, g.bottom - g.cellHeight / 2, (4 * g.cellWidth) / 3 - 3,
                         g.cellHeight);
        };
        const auto letterBox = [&](const BoardGeometry& g) {
            return QRect(g.left - g.cellWidth / 2, g.bottom + (2 * g.cellHeight) / 3 + 2, g.cellWidth,
                         g.cellHeight);
        };
        const QImage plainImage = view->Image();
        view->OnCommand(cmd::COORDINATES);
        view->OnPaint();
        EXPECT_TRUE(view->OnUpdateCommand(cmd::COORDINATES).value());
        const BoardGeometry marked = view->Geometry();
        EXPECT_LT(marked.cellWidth, plain.cellWidth) << "room for the coordinates";
        EXPECT_GT(CountPixels(*view, numberBox(marked), dark), 0) << "no number 1";
        EXPECT_GT(CountPixels(*view, letterBox(marked), dark), 0) << "no letter a";
        // The whole labelled board stays inside the window.
        EXPECT_GE(numberBox(marked).left(), 0);
        EXPECT_LT(letterBox(marked).bottom(), view->height());
        // The number beside the top row has two digits, so it is wider than the one of the bottom row.
        const QRect top = numberBox(marked).translated(0, -(size - 1) * marked.cellHeight);
        EXPECT_GT(CountPixels(*view, top, dark), CountPixels(*view, numberBox(marked), dark));

        view->OnCommand(cmd::COORDINATES);
        view->OnPaint();
        EXPECT_EQ(view->Image(), plainImage) << "the plain look comes back";
    }
}

// Each stone shows its number in the other colour; the last move's is red in place of the
// cross. Off, the stones are plain but for the cross.
TEST_F(MarksTest, MoveNumbersOnTheStonesAndTheLastOneInRed) {
    Play({{9, 9}, {10, 10}, {8, 8}});
    view->OnPaint();
    // Text is smoothed: light on a black stone, dark on a white one.
    const auto white = [](QRgb c) { return qGray(c) > 100; };
    const auto black = [](QRgb c) { return qGray(c) < 155; };
    EXPECT_EQ(CountPixels(*view, Inside(*view, 9, 9), white), 0);
    EXPECT_EQ(CountPixels(*view, Inside(*view, 10, 10), black), 0);
    EXPECT_EQ(CountRed(*view), 0);

    view->OnCommand(cmd::MOVE_NUMBERS);
    view->OnPaint();
    EXPECT_GT(CountPixels(*view, Inside(*view, 9, 9), white), 0) << "no number on move 1";
    EXPECT_GT(CountPixels(*view, Inside(*view, 10, 10), black), 0) << "no number on move 2";
    EXPECT_GT(CountPixels(*view, Inside(*view, 8, 8), [](QRgb c) { return IsRed(c); }), 0)
        << "the last not red";
    const auto crossWhite = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; };
    EXPECT_EQ(CountPixels(*view, Inside(*view, 8, 8), crossWhite), 0) << "a cross on a numbered stone";
    // Different numbers look different.
    QImage one = view->Image().copy(Inside(*view, 9, 9)), three = view->Image().copy(Inside(*view, 8, 8));
    EXPECT_NE(one, three);

    // The human's move takes the red number at once; the computer's stone before it turns plain.
    g_level = 0;
    Click(HarmlessPoint());
    StopPondering();
    ASSERT_EQ(g_moveCount, 5);
    EXPECT_EQ(CountPixels(*view, Inside(*view, 8, 8), [](QRgb c) { return IsRed(c); }), 0);
    const MoveEntry last = g_moves[4];
    EXPECT_GT(CountPixels(*view, Inside(*view, last.x, last.y), [](QRgb c) { return IsRed(c); }), 0);
}

// The stones of the five that ends a game get red rims; so do all of an overline that wins
// without restrictions.
TEST_F(MarksTest, TheWinningFiveGetsRedRims) {
    const struct {
        const char* name;
        const std::vector<std::string>* diagram;
        int rule;
    } cases[] = {{"five", &HUMAN_FOUR, 1}, {"overline without restrictions", &OVERLINE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [x, y] = SetUpPosition(c.rule, 1, *c.diagram);
        view->OnPaint();
        EXPECT_EQ(CountRed(*view), 0);
        Click(x, y);
        ASSERT_EQ(g_gameOver, 1);
        ASSERT_EQ(g_humanWins, 1);
        const int h = view->Geometry().cellWidth / 2;
        const auto rimmed = [&](int px, int py) {
            const QPoint c = Centre(*view, px, py);
            return CountPixels(*view, QRect(c.x() - h, c.y() - 1, 4, 3),
                               [](QRgb rgb) { return IsRed(rgb); }) > 0;
        };
        // The diagrams' fives lie along a row: every black stone of the run through the move.
        int run = 0, left = x;
        while (left > 0 && g_gameBoard[CellIndex(left - 1, y)] == CELL_BLACK)
            --left;
        for (int px = left; px < BOARD_SIZE && g_gameBoard[CellIndex(px, y)] == CELL_BLACK; ++px, ++run)
            EXPECT_TRUE(rimmed(px, y)) << "stone " << px << "," << y;
        EXPECT_GE(run, 5);
        EXPECT_EQ(PixelAt(*view, Centre(*view, x, y)), kWhiteRgb) << "the cross stays";
        // Black stones off the five keep their black rims, after a full repaint too.
        view->OnPaint();
        EXPECT_TRUE(rimmed(x, y));
        for (int i = 0; i < g_moveCount; i += 2) {
            if (g_moves[i].y != y) {
                EXPECT_FALSE(rimmed(g_moves[i].x, g_moves[i].y)) << g_moves[i].x << "," << g_moves[i].y;
            }
        }
        g_humanWins = 0;
    }
}

// Each forbidden shape is named in the message, and its stone crossed in red until it is taken
// back; under restrictions Black's overline is no win and is not struck through.
TEST_F(MarksTest, AForbiddenMoveIsMarkedAndNamed) {
    const struct {
        const char* shape;
        const std::vector<std::string>* diagram;
    } cases[] = {{"double three", &DOUBLE_THREE}, {"double four", &DOUBLE_FOUR}, {"overline", &OVERLINE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const auto [x, y] = SetUpPosition(1, 1, *c.diagram);
        view->OnPaint();
        ui = {};
        Click(x, y);
        ASSERT_EQ(g_gameOver, 1);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  QString("You lost by playing a prohibited move\n\nForbidden: ") + c.shape);
        // The X's arms reach beyond the stone, into the corners of its cell.
        const int q = view->Geometry().cellWidth * 2 / 5;
        const QPoint centre = Centre(*view, x, y);
        for (const QPoint arm : {QPoint(-q, -q), QPoint(q, q), QPoint(-q, q), QPoint(q, -q)})
            EXPECT_TRUE(IsRed(PixelAt(*view, centre + arm))) << arm.x() << "," << arm.y();
        // Nothing else is red: no five struck through.
        const int red = CountRed(*view);
        const int reach = view->Geometry().cellWidth * 2 / 3 + 2;
        EXPECT_EQ(
            CountPixels(*view, QRect(centre.x() - reach, centre.y() - reach, 2 * reach + 1, 2 * reach + 1),
                        [](QRgb rgb) { return IsRed(rgb); }),
            red);

        view->OnUndo();
        view->OnPaint();
        EXPECT_EQ(CountRed(*view), 0) << "the mark outlived the move";
        g_computerWins = 0;
    }
}

// A saved game lost by a forbidden move opens with the move marked.
TEST_F(MarksTest, AnOpenedGameLostByAForbiddenMoveShowsTheMark) {
    const auto [x, y] = SetUpPosition(1, 1, DOUBLE_FOUR);
    Click(x, y);
    ASSERT_EQ(g_gameOver, 1);
    QTemporaryDir dir;
    ui.recordFile = dir.filePath("lost.psq");
    view->OnCommand(cmd::SAVE_GAME);

    NewWindow(0, 1, 1);
    view->OnCommand(cmd::OPEN_GAME);
    ASSERT_EQ(g_gameOver, 1);
    ASSERT_EQ(g_gameBoard[CellIndex(x, y)], CELL_BLACK);
    const int q = view->Geometry().cellWidth * 2 / 5;
    EXPECT_TRUE(IsRed(PixelAt(*view, Centre(*view, x, y) + QPoint(q, q))));
    EXPECT_TRUE(IsRed(PixelAt(*view, Centre(*view, x, y) + QPoint(-q, q))));
}

}  // namespace
