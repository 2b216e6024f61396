// The hint (H) and the tournament player's analysis in the title (Ctrl+I).
#include "player/hint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/classes.h"
#include "player/driver.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "tests/ui/play_fixture.h"
#include "ui/commands.h"
#include "ui/title.h"

namespace {

class HintTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Only the node count ends a hint: its move is the same on every machine.
        g_hintMillis = 0;
        g_hintNodes = 4000;
    }
    void TearDown() override {
        PlayTest::TearDown();
        g_hintMillis = 1000;
        g_hintNodes = 0;
        g_tournamentNodes = 0;
    }

    // Lets the window take the hint's answer; the guard only bounds a hang.
    void WaitForTheHint() {
        QDeadlineTimer guard(HANG_GUARD_MILLIS);
        while (view->HintPoint() < 0 && HintThinking(*view) && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
    }

    // Pixels other than the board's colour in the top-left quarter of a point's cell, clear of
    // the grid lines and of a star point: a mark shows there, an empty point shows nothing.
    int MarksAt(int point) {
        const BoardGeometry g = view->Geometry();
        const QPoint c = Centre(*view, point % BOARD_SIZE, point / BOARD_SIZE);
        int marks = 0;
        for (int y = c.y() - g.cellHeight / 2 + 1; y < c.y() - 3; ++y) {
            for (int x = c.x() - g.cellWidth / 2 + 1; x < c.x() - 3; ++x)
                marks += PixelAt(*view, x, y) != kBoardRgb ? 1 : 0;
        }
        return marks;
    }
};

TEST_F(HintTest, TheHintIsALegalMoveShownAsADotUntilTheNextMove) {
    for (const int humanFirst : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "human first " << humanFirst);
        NewWindow(1, humanFirst, 1);
        Click(9, 9);  // the human's first stone, or the computer's
        if (humanFirst == 0) Click(10, 8);
        StopPondering();
        const int moves = g_moveCount;
        ASSERT_EQ(moves % 2, humanFirst ? 0 : 1) << "the human to move";
        EXPECT_EQ(view->HintPoint(), -1);

        view->OnCommand(cmd::HINT);
        WaitForTheHint();
        const int hint = view->HintPoint();
        ASSERT_GE(hint, 0) << "no hint came";
        EXPECT_FALSE(HintThinking(*view));
        const int x = hint % BOARD_SIZE, y = hint / BOARD_SIZE;
        EXPECT_TRUE(IsEmpty(x, y));
        EXPECT_EQ(g_moveCount, moves) << "a hint plays nothing";
        ExpectEngineMatchesRecord();
        if (humanFirst) {
            EXPECT_EQ(IsForbiddenBlack(x, y), 0) << "a forbidden point suggested to Black";
        }
        EXPECT_GT(MarksAt(hint), 0) << "no dot";
        view->OnPaint();  // a full repaint keeps it
        EXPECT_GT(MarksAt(hint), 0) << "the dot went with a repaint";
        EXPECT_EQ(ui.beeps, 0);

        // The next move takes it away.
        Click(HarmlessPoint(hint));
        StopPondering();
        EXPECT_EQ(g_moveCount, moves + 2);
        EXPECT_EQ(view->HintPoint(), -1);
        if (IsEmpty(x, y)) {
            EXPECT_EQ(MarksAt(hint), 0) << "the dot stayed";
            view->OnPaint();
            EXPECT_EQ(MarksAt(hint), 0) << "the dot came back";
        }
    }
}

// Where the human has no move to make, H only beeps.
TEST_F(HintTest, NoHintWithoutAMoveToMake) {
    NewWindow(2, 1, 1);  // the first click starts an international game
    view->OnCommand(cmd::HINT);
    EXPECT_EQ(ui.beeps, 1);
    const auto [x, y] = SetUpPosition(1, 1, HUMAN_FOUR);
    Click(x, y);
    ASSERT_EQ(g_gameOver, 1);
    view->OnCommand(cmd::HINT);
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_FALSE(HintThinking(*view));
}

// A hint given all the time in the world is still ended, at once, by whatever changes the
// board: when each of these returns, the hint no longer runs, and no dot comes later.
TEST_F(HintTest, UndoNewGameAMoveAndClosingStopAHint) {
    g_hintMillis = 3600 * 1000;
    g_hintNodes = 0;
    const struct {
        const char* name;
        std::function<void()> act;
    } actions[] = {
        {"undo", [this] { view->OnCommand(cmd::UNDO); }},
        {"new game", [this] { view->OnCommand(cmd::NEW_GAME); }},
        {"a move", [this] { Click(HarmlessPoint()); }},
        {"closing", [this] { view.reset(); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.name);
        NewWindow(0, 1, 1);
        Click(9, 9);
        StopPondering();
        bool guardStopped = false;
        {
            HangGuard guard(HANG_GUARD_MILLIS, [] { g_stopSearch.store(1, std::memory_order_relaxed); });
            view->OnCommand(cmd::HINT);
            QCoreApplication::processEvents();
            ASSERT_TRUE(HintThinking(*view));
            const Thinker* thinking = &view->Thinking();
            a.act();
            if (view) {
                EXPECT_FALSE(HintThinking(*view)) << "the hint went on";
            } else {
                (void)thinking;  // gone with the window, its thread waited for
            }
            guardStopped = guard.Cancel();
        }
        EXPECT_FALSE(guardStopped) << "only the guard stopped the hint";
        if (view) {
            QCoreApplication::processEvents();
            EXPECT_EQ(view->HintPoint(), -1) << "a dot after the board changed";
        }
        StopPondering();
    }
}

// With the ninth level chosen and Ctrl+I on, the title also gives the tournament player's score
// and the line it expects, from its own move on, while that move is on the board.
TEST_F(HintTest, TheTitleShowsTheTournamentPlayersScoreAndLine) {
    g_tournamentNodes = 4000;
    NewWindow(0, 1, TOURNAMENT_LEVEL);
    Play({{9, 9}, {10, 10}});
    Click(8, 10);  // the fourth move is the tournament player's own
    StopPondering();
    ASSERT_EQ(g_moveCount, 4);
    const TournamentAnalysis& a = g_tournamentAnalysis;
    ASSERT_EQ(a.move, 4);
    ASSERT_FALSE(a.line.empty());
    EXPECT_EQ(a.line.front(), PointIndex(g_moves[3].x, g_moves[3].y));
    const std::string name = records::MoveName(g_moves[3].x, g_moves[3].y);
    const auto title = [&] {
        view->OnPaint();
        return view->window()->windowTitle().toStdString();
    };
    EXPECT_EQ(title().find("score"), std::string::npos) << "shown without Ctrl+I";
    EXPECT_TRUE(view->window()->toolTip().isEmpty());
    view->OnCommand(cmd::SHOW_INFO);
    // The title has the short judgement from Black's side (the computer plays White here), the
    // tooltip the score and the whole line.
    const std::string shown = title();
    const std::string summary = ", " + AnalysisSummary(a.score, false);
    ASSERT_GE(shown.size(), summary.size());
    EXPECT_EQ(shown.substr(shown.size() - summary.size()), summary) << shown;
    EXPECT_EQ(shown.find("score"), std::string::npos) << shown;
    std::vector<MoveEntry> line;
    for (const int p : a.line)
        line.push_back({p % BOARD_SIZE, p / BOARD_SIZE});
    EXPECT_EQ(view->window()->toolTip().toStdString(),
              "computer's score " + std::to_string(a.score) + ", line " + records::MoveList(line));
    EXPECT_EQ(records::MoveList(line).rfind(name, 0), 0u);
    // Only the tournament player's own move is explained.
    g_level = 1;
    EXPECT_EQ(title().find(summary), std::string::npos);
    EXPECT_TRUE(view->window()->toolTip().isEmpty());
    g_level = TOURNAMENT_LEVEL;
    EXPECT_NE(title().find(summary), std::string::npos);
    view->OnCommand(cmd::UNDO);
    EXPECT_EQ(title().find(summary), std::string::npos) << "shown for a move taken back";
    EXPECT_TRUE(view->window()->toolTip().isEmpty());
}

// The hint's mark is a blue dot, never taken for the rings of the fifth-move proposals (which
// may be clicked) nor of the thinking display, which stay as they were.
TEST_F(HintTest, TheHintHasALookOfItsOwn) {
    NewWindow(1, 1, 1);
    Click(9, 9);
    StopPondering();
    view->OnCommand(cmd::HINT);
    WaitForTheHint();
    const int hint = view->HintPoint();
    ASSERT_GE(hint, 0) << "no hint came";
    // A proposal's ring beside it, on an empty point of the same board.
    const std::pair<int, int> other = HarmlessPoint(hint);
    view->DrawStone(other.first, other.second, 2);
    const BoardGeometry g = view->Geometry();
    const auto cell = [&](int x, int y) {
        const QPoint c = Centre(*view, x, y);
        return view->Image().copy(QRect(c.x() - g.cellWidth / 2 + 1, c.y() - g.cellHeight / 2 + 1,
                                        g.cellWidth - 1, g.cellHeight - 1));
    };
    const int hx = hint % BOARD_SIZE, hy = hint / BOARD_SIZE;
    EXPECT_EQ(PixelAt(*view, Centre(*view, hx, hy)), CBoardView::HINT_COLOR & 0xffffff) << "not a blue dot";
    EXPECT_EQ(PixelAt(*view, Centre(*view, other.first, other.second) + QPoint(2, 2)), kBoardRgb)
        << "the proposal's ring is no longer hollow";
    EXPECT_NE(cell(hx, hy), cell(other.first, other.second));
    // Blue only where the hint is: the ring has none.
    int blue = 0;
    const QImage ring = cell(other.first, other.second);
    for (int y = 0; y < ring.height(); ++y)
        for (int x = 0; x < ring.width(); ++x)
            blue += (ring.pixel(x, y) & 0xffffff) == (CBoardView::HINT_COLOR & 0xffffff) ? 1 : 0;
    EXPECT_EQ(blue, 0);
    view->OnPaint();  // a full repaint draws the same dot
    EXPECT_EQ(PixelAt(*view, Centre(*view, hx, hy)), CBoardView::HINT_COLOR & 0xffffff);
}

}  // namespace
