// What the title tells the human beyond the move and the time: what a click does where it does
// not play a stone, and the judgement and time of the computer's last move still on the board.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <string>

#include "engine/board.h"
#include "engine/values.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "player/search.h"
#include "player/threads.h"
#include "tests/ui/play_fixture.h"
#include "ui/commands.h"

namespace {

using StatusTest = PlayTest;

std::string Title(CBoardView& view) {
    view.OnPaint();
    return view.window()->windowTitle().toStdString();
}

bool Says(CBoardView& view, const std::string& words) {
    return Title(view).find(words) != std::string::npos;
}

// Under the international rule the fifth-move step is written in the title while it waits for
// the human: proposing two points as Black, removing one of the computer's as White.
TEST_F(StatusTest, TheFifthMoveStepSaysWhatToDo) {
    NewWindow(2, 1, 1, SeedForSwap(false));
    view->OnNewGame();
    ASSERT_EQ(g_moveCount, 4);
    ASSERT_EQ(g_humanBlack, 1);
    EXPECT_TRUE(Says(*view, "propose two fifth moves")) << Title(*view);
    const auto [ax, ay] = HarmlessPoint();
    Click(ax, ay);
    ASSERT_EQ(g_fifthAPlaced, 1);
    EXPECT_TRUE(Says(*view, "second empty point")) << Title(*view);
    Click(HarmlessPoint(PointIndex(ax, ay)));
    ASSERT_EQ(g_moveCount, 6);
    EXPECT_FALSE(Says(*view, "fifth move")) << Title(*view);

    NewWindow(2, 0, 1, 3);
    ui.answers = {MessageAnswer::YES};  // the human keeps White
    view->OnNewGame();
    Click(HarmlessPoint());
    ASSERT_EQ(g_moveCount, 4);
    ASSERT_EQ(g_humanBlack, 0);
    EXPECT_TRUE(Says(*view, "click the proposed fifth move you remove")) << Title(*view);
}

// A stone played while reviewing a position with the other colour to move gives the human that
// colour: the title says so until the human's next move.
TEST_F(StatusTest, AColourChangedByAReviewClickIsSaid) {
    Click(9, 9);
    Click(HarmlessPoint());
    ASSERT_EQ(g_moveCount, 4);
    view->ReviewTo(1);  // White to move: the human played Black
    EXPECT_FALSE(Says(*view, "you now play"));
    Click(HarmlessPoint());
    ASSERT_EQ(g_titleColor, 0);  // g_humanBlack is the pondering's while it runs
    ASSERT_EQ(g_moveCount, 3);
    EXPECT_TRUE(Says(*view, "you now play White")) << Title(*view);
    Click(HarmlessPoint());
    EXPECT_FALSE(Says(*view, "you now play")) << Title(*view);
}

// Undo shows the judgement and time of the computer's move that is now the last one; an opened
// record or a swap has no move of the computer's: no time, and no judgement made up from 0.
TEST_F(StatusTest, TheTitleKeepsNoStaleJudgementOrTime) {
    g_showInfo = 1;
    Click(9, 9);
    const std::string afterSecond = Title(*view);
    Click(HarmlessPoint());
    ASSERT_EQ(g_moveCount, 4);
    g_thinkMillis = 12340;  // as if the last answer had taken long
    view->OnCommand(cmd::UNDO);
    ASSERT_EQ(g_moveCount, 2);
    EXPECT_EQ(Title(*view), afterSecond);

    Click(HarmlessPoint());
    g_thinkMillis = 11410;
    QGuiApplication::clipboard()->setText("h8 i9 j10 k11");
    view->OnCommand(cmd::PASTE_GAME);
    ASSERT_EQ(g_moveCount, 4);
    EXPECT_NE(Title(*view).find("Time 0.00"), std::string::npos) << Title(*view);
    EXPECT_EQ(Title(*view).find("Behined"), std::string::npos) << Title(*view);

    NewWindow(2, 1, 1, SeedForSwap(true));  // the computer takes Black
    view->OnNewGame();
    ASSERT_EQ(g_humanBlack, 0);
    ASSERT_EQ(g_moveCount, 3);
    EXPECT_EQ(Title(*view).find("Behined"), std::string::npos) << Title(*view);
    g_showInfo = 0;
}

// With move numbers on, Black's fifth move kept from the human's two proposals shows 5, as a
// full repaint of the board shows it.
TEST_F(StatusTest, TheKeptFifthMoveIsNumberedFive) {
    for (const bool cornerFirst : {true, false}) {
        SCOPED_TRACE(cornerFirst ? "the corner proposed first" : "the corner proposed second");
        NewWindow(2, 1, 1, SeedForSwap(false));
        g_showMoveNumbers = 1;
        view->OnNewGame();
        ASSERT_EQ(g_moveCount, 4);
        // White keeps the proposal worse for Black: the one far away in the corner.
        const std::pair<int, int> corner{0, 0};
        // and the empty point beside the centre where Black's stone would count most.
        std::pair<int, int> near{-1, -1};
        int best = -1;
        for (int y = 7; y <= 11; ++y) {
            for (int x = 7; x <= 11; ++x) {
                if (IsEmpty(x, y) && g_blackValue[PointIndex(x, y)] > best) {
                    best = g_blackValue[PointIndex(x, y)];
                    near = {x, y};
                }
            }
        }
        Click(cornerFirst ? corner : near);
        Click(cornerFirst ? near : corner);
        ASSERT_EQ(g_moveCount, 6);
        const MoveEntry fifth = g_moves[4];
        EXPECT_EQ(std::pair(fifth.x, fifth.y), corner);
        const QPoint c = Centre(*view, fifth.x, fifth.y);
        const int r = view->Geometry().cellWidth / 3;
        const QRect box(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1);
        const QImage drawn = view->Image().copy(box);
        view->OnPaint();
        EXPECT_EQ(drawn, view->Image().copy(box)) << "the fifth stone as drawn is not the fifth stone";
        g_showMoveNumbers = 0;
    }
}

}  // namespace
