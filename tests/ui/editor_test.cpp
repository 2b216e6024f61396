// The position editor and free play through real clicks and keys: refused positions keep the
// editor open, a valid one becomes the game, the computer takes the side to move on request or
// plays both sides until a command stops it.
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "player/driver.h"
#include "player/game_state.h"
#include "player/threads.h"
#include "player/levels.h"
#include "tests/ui/play_fixture.h"
#include "ui/board_view.h"
#include "ui/commands.h"

namespace {

constexpr int LEFT = 5;
constexpr int TOP = 5;

// Runs the events until `done`, bounded by the hang guard.
bool RunUntil(const std::function<bool()>& done) {
    QDeadlineTimer guard(HANG_GUARD_MILLIS);
    while (!done() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class EditorTest : public PlayTest {
protected:
    // Sets a diagram's stones by hand: 'X' with the left button, 'O' with the right.
    void SetStones(const std::vector<std::string>& rows) {
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] != 'X' && rows[r][c] != 'O') continue;
                QTest::mouseClick(view.get(), rows[r][c] == 'X' ? Qt::LeftButton : Qt::RightButton, {},
                                  Centre(*view, LEFT + static_cast<int>(c), TOP + static_cast<int>(r)));
            }
        }
    }
    void ExpectStonesOnBoard(const std::vector<std::string>& rows) {
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const uint8_t expected = rows[r][c] == 'X'   ? CELL_BLACK
                                         : rows[r][c] == 'O' ? CELL_WHITE
                                                             : CELL_EMPTY;
                EXPECT_EQ(g_gameBoard[CellIndex(LEFT + static_cast<int>(c), TOP + static_cast<int>(r))],
                          expected)
                    << "row " << r << " column " << c;
            }
        }
    }
    QString Title() const { return view->window()->windowTitle(); }
};

struct Refusal {
    const char* name;
    std::vector<std::string> rows;
    bool changeSide;   // Space pressed: the other side to move than the counts give
    const char* says;  // part of the message
};

TEST_F(EditorTest, ImpossiblePositionsAreRefusedAndTheEditorStaysOpen) {
    const Refusal cases[] = {
        {"black five", {"XXXXX.", "OOOO.."}, false, "Black already has five or more in a row"},
        {"black overline", {"XXXXXX", "OOO.OO"}, false, "Black already has five or more in a row"},
        {"white five", {"XXXX.XX", "OOOOO.."}, false, "White already has five or more in a row"},
        {"too many white", {"XX....", "OOO..."}, false, "too many White stones (Black 2, White 3)"},
        {"too many black", {"XXX...", "O....."}, false, "too many Black stones (Black 3, White 1)"},
        {"black to move with a black stone more", {"XX....", "O....."}, true, "With Black to move"},
        {"white to move with as many", {"XX....", "OO...."}, true, "With White to move"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        NewWindow(1, 1, 1);
        ui.messages.clear();
        view->OnCommand(cmd::EDIT_POSITION);
        ASSERT_TRUE(view->Editing());
        EXPECT_EQ(view->OnUpdateCommand(cmd::EDIT_POSITION), true);
        SetStones(c.rows);
        if (c.changeSide) QTest::keyClick(view.get(), Qt::Key_Space);
        view->OnCommand(cmd::EDIT_POSITION);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(c.says)) << ui.messages[0].text.toStdString();
        EXPECT_TRUE(ui.messages[0].text.startsWith("This position cannot be played"));
        EXPECT_TRUE(view->Editing());
        EXPECT_EQ(g_moveCount, 0);
        // The game cannot be played or saved meanwhile.
        const int beeps = ui.beeps;
        view->OnCommand(cmd::UNDO);
        view->OnCommand(cmd::FIND_WIN_FOURS);
        EXPECT_EQ(ui.beeps, beeps + 2);
        // Escape gives the game back as it was.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_FALSE(view->Editing());
        EXPECT_EQ(view->OnUpdateCommand(cmd::EDIT_POSITION), false);
        EXPECT_EQ(g_moveCount, 0);
    }
}

TEST_F(EditorTest, TheSideToMoveFollowsTheCountsUntilChosen) {
    NewWindow(0, 1, 1);
    view->OnCommand(cmd::EDIT_POSITION);
    EXPECT_TRUE(Title().contains("Black to move")) << Title().toStdString();
    SetStones({"X"});
    EXPECT_TRUE(Title().contains("White to move")) << Title().toStdString();
    SetStones({"X"});  // a click on a stone takes it away
    EXPECT_TRUE(Title().contains("Black to move")) << Title().toStdString();
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_TRUE(Title().contains("White to move")) << Title().toStdString();
}

// Edited from a game in play: its stones are the editor's to start with, and what is left
// becomes a game the human plays on with the side to move, the computer answering.
TEST_F(EditorTest, AnEditedPositionIsPlayedOnAndUndoStopsThere) {
    NewWindow(1, 1, 1);
    Click(9, 9);
    ASSERT_EQ(g_moveCount, 2);
    const MoveEntry answer = g_moves[1];
    view->OnCommand(cmd::EDIT_POSITION);
    ASSERT_TRUE(view->Editing());
    EXPECT_EQ(g_moveCount, 0);
    // The game's stones go by clicks on them.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, Centre(*view, 9, 9));
    QTest::mouseClick(view.get(), Qt::RightButton, {}, Centre(*view, answer.x, answer.y));
    const std::vector<std::string> rows = {
        ".X.O.",
        "X.X..",
        ".O.X.",
        "O.X.O",
    };
    SetStones(rows);  // Black 5, White 4: White to move
    view->OnCommand(cmd::EDIT_POSITION);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_FALSE(view->Editing());
    EXPECT_EQ(g_moveCount, 9);
    EXPECT_EQ(view->EditedMoves(), 9);
    StopPondering();  // the eight levels' pondering plays with g_humanBlack while it runs
    EXPECT_EQ(g_humanBlack, 0);  // the human has White, the side to move
    EXPECT_EQ(g_gameRule, 1);
    ExpectStonesOnBoard(rows);
    EXPECT_EQ(g_gameBoard[CellIndex(9, 9)], CELL_EMPTY);
    ExpectEngineMatchesRecord();

    // The human plays White; the computer answers with Black.
    const auto [x, y] = HarmlessPoint();
    Click(x, y);
    EXPECT_EQ(g_moveCount, 11);
    EXPECT_EQ(g_gameBoard[CellIndex(x, y)], CELL_WHITE);
    // Undo takes the two moves back, and no more: the edited position is where the game begins.
    view->OnCommand(cmd::UNDO);
    EXPECT_EQ(g_moveCount, 9);
    view->OnCommand(cmd::UNDO);
    EXPECT_EQ(g_moveCount, 9);
    view->OnCommand(cmd::REVIEW_START);
    EXPECT_EQ(g_moveCount, 9);
    ExpectStonesOnBoard(rows);
    ExpectEngineMatchesRecord();

    // Copied as moves, the position reads back.
    view->OnCommand(cmd::COPY_GAME);
    view->OnNewGame();
    EXPECT_EQ(g_moveCount, 0);
    view->OnCommand(cmd::PASTE_GAME);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text.toStdString();
    ExpectStonesOnBoard(rows);
}

// Under the Japan Rule each of Black's stones is written where it is allowed, so that a record
// of the position reads back: in row order the middle of the cross would come last, a double
// three.
TEST_F(EditorTest, BlacksStonesAreWrittenInAnOrderThatAllowsEach) {
    NewWindow(1, 1, 1);
    view->OnCommand(cmd::EDIT_POSITION);
    const std::vector<std::string> rows = {
        "..X....", "..X....", "XXX....", ".......", ".......", ".......", ".......", ".......", "O..O..O..O",
    };
    SetStones(rows);
    view->OnCommand(cmd::EDIT_POSITION);
    ASSERT_FALSE(view->Editing());
    ExpectStonesOnBoard(rows);
    view->OnCommand(cmd::COPY_GAME);
    view->OnNewGame();
    view->OnCommand(cmd::PASTE_GAME);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text.toStdString();
    ExpectStonesOnBoard(rows);
}

TEST_F(EditorTest, ComputerPlaysNowTakesTheSideToMove) {
    NewWindow(0, 1, 1);
    Click(9, 9);
    ASSERT_EQ(g_moveCount, 2);
    view->OnCommand(cmd::COMPUTER_PLAYS_NOW);
    EXPECT_EQ(g_moveCount, 3);  // Black's move, the computer's
    StopPondering();  // the eight levels' pondering plays with g_humanBlack while it runs
    EXPECT_EQ(g_humanBlack, 0);
    // The human now plays White, and the computer answers as Black.
    const auto [x, y] = HarmlessPoint();
    Click(x, y);
    EXPECT_EQ(g_moveCount, 5);
    EXPECT_EQ(g_gameBoard[CellIndex(x, y)], CELL_WHITE);
    ExpectEngineMatchesRecord();
}

TEST_F(EditorTest, ComputerPlaysNowOnTheThinkerAtTheTournamentLevel) {
    g_tournamentNodes = 3000;
    NewWindow(0, 1, TOURNAMENT_LEVEL);
    Click(9, 9);
    Click(8, 8);
    ASSERT_EQ(g_moveCount, 4);
    view->OnCommand(cmd::COMPUTER_PLAYS_NOW);
    EXPECT_TRUE(view->ComputerThinking());
    ASSERT_TRUE(WaitForComputer(*view));
    EXPECT_EQ(g_moveCount, 5);
    StopPondering();
    EXPECT_EQ(g_humanBlack, 0);
    ExpectEngineMatchesRecord();
    g_tournamentNodes = 0;
}

TEST_F(EditorTest, ComputerVsComputerStopsOnEachCommand) {
    enum class After { SAME, NONE, FEWER };
    const struct {
        const char* name;
        std::function<void(CBoardView&)> command;
        After moves;
    } cases[] = {
        {"unchecked", [](CBoardView& v) { v.OnCommand(cmd::COMPUTER_VS_COMPUTER); }, After::SAME},
        {"new game", [](CBoardView& v) { v.OnCommand(cmd::NEW_GAME); }, After::NONE},
        {"undo", [](CBoardView& v) { v.OnCommand(cmd::UNDO); }, After::FEWER},
        {"review step", [](CBoardView& v) { v.OnCommand(cmd::REVIEW_BACK); }, After::FEWER},
        {"close", [](CBoardView& v) { v.StopForClose(); }, After::SAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewWindow(0, 1, 1);
        view->OnCommand(cmd::COMPUTER_VS_COMPUTER);
        ASSERT_TRUE(view->SelfPlaying());
        EXPECT_EQ(view->OnUpdateCommand(cmd::COMPUTER_VS_COMPUTER), true);
        // Move by move through the event loop, each side in turn.
        ASSERT_TRUE(RunUntil([] { return g_moveCount >= 6; }));
        ASSERT_TRUE(view->SelfPlaying());
        ExpectEngineMatchesRecord();
        const int before = g_moveCount;
        c.command(*view);
        EXPECT_FALSE(view->SelfPlaying());
        EXPECT_EQ(view->OnUpdateCommand(cmd::COMPUTER_VS_COMPUTER), false);
        switch (c.moves) {
            case After::SAME:
                EXPECT_EQ(g_moveCount, before);
                break;
            case After::NONE:
                EXPECT_EQ(g_moveCount, 0);
                break;
            case After::FEWER:
                EXPECT_LT(g_moveCount, before);
                break;
        }
        // No move comes any more, however long the events run.
        const int stopped = g_moveCount;
        QTest::qWait(600);
        EXPECT_EQ(g_moveCount, stopped);
    }
}

TEST_F(EditorTest, ComputerVsComputerOnTheThinkerStopsAtOnce) {
    g_tournamentNodes = 3000;
    NewWindow(0, 1, TOURNAMENT_LEVEL);
    view->OnCommand(cmd::COMPUTER_VS_COMPUTER);
    bool thought = false;
    ASSERT_TRUE(RunUntil([&] {
        thought = thought || view->ComputerThinking();
        return g_moveCount >= 6;
    }));
    EXPECT_TRUE(thought);  // the moves after the opening are thought on the Thinker
    ASSERT_TRUE(RunUntil([&] { return view->ComputerThinking(); }));
    view->OnCommand(cmd::COMPUTER_VS_COMPUTER);
    EXPECT_FALSE(view->ComputerThinking());
    EXPECT_FALSE(view->SelfPlaying());
    const int stopped = g_moveCount;
    QTest::qWait(600);
    EXPECT_EQ(g_moveCount, stopped);
    ExpectEngineMatchesRecord();
    g_tournamentNodes = 0;
}

// A game played to its end says who won and scores nobody.
TEST_F(EditorTest, ComputerVsComputerEndsWithTheWinner) {
    NewWindow(0, 1, 1);
    view->OnCommand(cmd::EDIT_POSITION);
    SetStones({
        ".XXXX.",
        "......",
        "O..O..O..O",
    });
    view->OnCommand(cmd::EDIT_POSITION);
    ASSERT_FALSE(view->Editing());
    const int32_t wins = g_humanWins, losses = g_computerWins;
    view->OnCommand(cmd::COMPUTER_VS_COMPUTER);
    ASSERT_TRUE(RunUntil([] { return g_gameOver == 1; }));
    EXPECT_EQ(g_moveCount, 9);
    EXPECT_FALSE(view->SelfPlaying());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Black wins");
    EXPECT_EQ(g_humanWins, wins);
    EXPECT_EQ(g_computerWins, losses);
}

}  // namespace
