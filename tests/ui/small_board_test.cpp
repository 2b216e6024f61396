// The 15 x 15 board: drawn in the same room with bigger cells, played by clicks to the end under
// every rule by every kind of computer player, with the openings at its centre.
#include <QTest>
#include <vector>

#include "engine/board.h"
#include "engine/openings.h"
#include "player/board_size.h"
#include "player/driver.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "player/threads.h"
#include "tests/ui/play_fixture.h"
#include "ui/commands.h"

namespace {

using SmallBoardTest = PlayTest;

constexpr int SMALL = SMALL_BOARD_SIZE;
constexpr int MOST_CLICKS = 40;

void ExpectEveryMoveOnTheSmallBoard() {
    for (int i = 0; i < g_moveCount; ++i) {
        EXPECT_TRUE(g_moves[i].x >= 0 && g_moves[i].x < SMALL && g_moves[i].y >= 0 && g_moves[i].y < SMALL)
            << "move " << i + 1 << " at " << g_moves[i].x << "," << g_moves[i].y;
    }
}

// The board takes the size chosen in the menu at the next new game, not before.
TEST_F(SmallBoardTest, TheChoiceTakesEffectAtTheNextGame) {
    NewWindow(0, 1, 1);
    Click(9, 9);
    ASSERT_EQ(g_moveCount, 2);
    const BoardGeometry large = view->Geometry();
    view->OnCommand(cmd::BOARD_15);
    EXPECT_EQ(g_boardSize, 19);
    EXPECT_EQ(g_moveCount, 2);

    view->OnNewGame();
    EXPECT_EQ(g_boardSize, SMALL);
    EXPECT_EQ(g_moveCount, 0);
    const BoardGeometry small = view->Geometry();
    EXPECT_GT(small.cellWidth, large.cellWidth);
    EXPECT_EQ(small.right - small.left, (SMALL - 1) * small.cellWidth);
    // Centred in the same window as the larger board.
    EXPECT_LE(std::abs((small.left + small.right) - (large.left + large.right)), 1);
    EXPECT_LE(std::abs((small.top + small.bottom) - (large.top + large.bottom)), 1);
    // Outside the board, the cells are border on both boards: no player may take them.
    for (const auto& [x, y] : {std::pair{15, 0}, {0, 15}, {18, 18}, {14, 16}}) {
        EXPECT_EQ(g_board[CellIndex(x, y)], CELL_BORDER) << x << "," << y;
        EXPECT_EQ(g_gameBoard[CellIndex(x, y)], CELL_BORDER) << x << "," << y;
    }
    EXPECT_EQ(g_gameBoard[CellIndex(14, 14)], CELL_EMPTY);

    view->OnCommand(cmd::BOARD_19);
    view->OnNewGame();
    EXPECT_EQ(g_boardSize, 19);
    EXPECT_EQ(g_gameBoard[CellIndex(18, 18)], CELL_EMPTY);
    EXPECT_EQ(view->Geometry().cellWidth, large.cellWidth);
}

// Fifteen lines, the five star points of the renju board, and nothing drawn beyond the last line.
TEST_F(SmallBoardTest, TheGridHasFifteenLinesAndFiveStarPoints) {
    g_boardChoice = SMALL;
    view->OnNewGame();
    view->OnPaint();
    const BoardGeometry g = view->Geometry();
    for (int i = 0; i < SMALL; ++i) {
        const QPoint onLine = Centre(*view, i, 0) + QPoint(0, g.cellHeight / 2);
        EXPECT_EQ(PixelAt(*view, onLine), kBlackRgb) << "line " << i;
    }
    // Half a cell beyond the last line the board has no line any more.
    EXPECT_EQ(PixelAt(*view, Centre(*view, SMALL - 1, 3) + QPoint(g.cellWidth / 2, 0)), kBoardRgb);
    const QPoint beside{1, 1};
    for (const auto& [x, y] : {std::pair{3, 3}, {11, 3}, {7, 7}, {3, 11}, {11, 11}})
        EXPECT_EQ(PixelAt(*view, Centre(*view, x, y) + beside), kBlackRgb) << "star " << x << "," << y;
    for (const auto& [x, y] : {std::pair{9, 9}, {3, 7}, {7, 3}})
        EXPECT_EQ(PixelAt(*view, Centre(*view, x, y) + beside), kBoardRgb) << "no star " << x << "," << y;
}

// A click beyond the board's last line plays nothing and does not beep, even where the larger
// board would have a point.
TEST_F(SmallBoardTest, ClicksBesideTheSmallBoardAreIgnored) {
    g_boardChoice = SMALL;
    NewWindow(0, 1, 1);
    Click(7, 7);
    ASSERT_EQ(g_moveCount, 2);
    const BoardGeometry g = view->Geometry();
    ui.beeps = 0;
    for (const QPoint pixel :
         {Centre(*view, SMALL, 3), Centre(*view, 3, SMALL), QPoint(g.right + g.cellWidth / 2 + 1, g.top),
          QPoint(g.left, g.bottom + g.cellHeight)}) {
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, pixel);
        EXPECT_EQ(g_moveCount, 2) << pixel.x() << "," << pixel.y();
    }
    EXPECT_EQ(ui.beeps, 0);
    // The last point of the board is a point like any other.
    Click(SMALL - 1, SMALL - 1);
    EXPECT_EQ(g_moveCount, 4);
    ExpectEngineMatchesRecord();
}

struct GameCase {
    int rule, humanFirst, level;
};

// Harmless stones along the edges against each kind of player: the game ends with the
// computer's five, every stone on the smaller board. The tournament player's moves are counted
// in nodes; the levels search to their plan's depth, far within the limit.
TEST_F(SmallBoardTest, WholeGamesByClicksEndUnderEveryRule) {
    std::vector<GameCase> cases;
    for (int rule : {0, 1, 2}) {
        for (int humanFirst : {1, 0}) {
            for (int level : {0, 1, 4, TOURNAMENT_LEVEL})
                cases.push_back({rule, humanFirst, level});
        }
    }
    g_tournamentNodes = 20000;
    g_boardChoice = SMALL;
    for (const GameCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "rule " << c.rule << " human first " << c.humanFirst << " level " << c.level);
        NewWindow(c.rule, c.humanFirst, c.level, 5 + c.rule);
        g_timeLimit = 600;  // never reached: the plans' depths and the node count end each search
        ui.messages.clear();
        ui.beeps = 0;
        ui.answers = {c.level % 2 ? MessageAnswer::YES : MessageAnswer::NO};
        const int computerWins = g_computerWins;
        Click(HarmlessPoint());
        ASSERT_EQ(g_boardSize, SMALL);
        if (c.rule == 2) {
            // The opening's first stone is the centre of the smaller board.
            ASSERT_GE(g_moveCount, 3);
            EXPECT_EQ(g_moves[0].x, 7);
            EXPECT_EQ(g_moves[0].y, 7);
        } else if (c.humanFirst == 0) {
            ASSERT_GE(g_moveCount, 1);
            EXPECT_EQ(g_moves[0].x, 7);
            EXPECT_EQ(g_moves[0].y, 7);
        }
        for (int clicks = 0; g_gameOver == 0 && clicks < MOST_CLICKS; ++clicks) {
            if (g_gameRule == 2 && g_moveCount == 4 && g_humanBlack == 0) {
                Click(g_fifthA % BOARD_SIZE, g_fifthA / BOARD_SIZE);
            } else if (g_gameRule == 2 && g_moveCount == 4 && g_fifthAPlaced == 1) {
                Click(HarmlessPoint(g_fifthA));
            } else {
                Click(HarmlessPoint());
            }
        }
        ASSERT_EQ(g_gameOver, 1);
        EXPECT_EQ(ui.beeps, 0);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_TRUE(IsComputerWinText(ui.messages.back().text)) << ui.messages.back().text.toStdString();
        EXPECT_EQ(g_computerWins, computerWins + 1);
        ExpectEveryMoveOnTheSmallBoard();
        ExpectEngineMatchesRecord();
    }
    g_tournamentNodes = 0;
}

// Every level answers inside the smaller board, also where the best points press against its
// edge: the human's three in the corner must be blocked at a point of the board. The levels
// search to their plans' depths, far within the limit.
TEST_F(SmallBoardTest, EveryLevelAnswersInsideTheBoard) {
    g_boardChoice = SMALL;
    g_tournamentNodes = 20000;
    for (int level = 0; level <= TOURNAMENT_LEVEL; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        NewWindow(0, 1, level);
        g_timeLimit = 600;
        // The human's third stone makes a three along the bottom edge, two points from the
        // corner; the computer's stones are elsewhere.
        Play({{11, 14}, {3, 3}, {12, 14}, {5, 3}});
        view->OnPaint();
        Click(13, 14);
        StopPondering();
        ASSERT_EQ(g_moveCount, 6);
        const MoveEntry answer = g_moves[5];
        EXPECT_TRUE(answer.x >= 0 && answer.x < SMALL && answer.y >= 0 && answer.y < SMALL)
            << answer.x << "," << answer.y;
        ExpectEveryMoveOnTheSmallBoard();
        ExpectEngineMatchesRecord();
    }
    g_tournamentNodes = 0;
}

// The 26 openings keep their shapes, moved to the centre of the smaller board.
TEST_F(SmallBoardTest, TheOpeningsSitAtTheCentre) {
    g_boardChoice = SMALL;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        NewWindow(2, 0, 1, seed);
        ui.answers = {MessageAnswer::YES};
        view->OnNewGame();
        ASSERT_GE(g_moveCount, 3);
        bool found = false;
        for (int k = 0; k < OPENING_COUNT && !found; ++k) {
            bool same = true;
            for (int i = 0; i < 3; ++i)
                same =
                    same && g_moves[i].x == g_openings[k][i].x - 2 && g_moves[i].y == g_openings[k][i].y - 2;
            found = same;
        }
        EXPECT_TRUE(found) << "seed " << seed << ": no opening two points up and left";
    }
}

}  // namespace
