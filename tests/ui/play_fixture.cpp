/*
 * Test support for the play flow. ScriptedInteraction stands in for the person at the screen: it
 * records every message box and answers from a queue, and runs each dialog through an optional
 * scripted hand. PlayTest installs it, builds a 400 x 400 board view with a seeded random
 * generator, and follows each click by waiting for the computer's reply. The free helpers read the
 * global engine and game boards, check painted pixels, and build positions from diagrams. Every
 * helper that changes a board stops pondering first.
 */
#include "tests/ui/play_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include "engine/board.h"
#include "platform/random.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "player/search.h"
#include "player/threads.h"
#include "tests/support/engine_fixture.h"

MessageAnswer ScriptedInteraction::ShowMessage(QWidget*, const QString& caption, const QString& text,
                                               MessageIcon icon, MessageButtons buttons) {
    messages.push_back({caption, text, icon, buttons});
    // OK-only boxes are answered without touching the queue, so the queue only needs answers for
    // boxes that ask a question.
    if (buttons == MessageButtons::OK) return MessageAnswer::OK;
    // A dry queue answers No.
    if (answers.empty()) return MessageAnswer::NO;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ScriptedInteraction::RunDialog(QDialog& dialog) {
    ++dialogs;
    dialog.show();
    // The hand must itself accept or reject the dialog; otherwise the result read below is
    // whatever state the dialog was left in.
    if (hand) {
        hand(dialog);
    } else {
        dialog.accept();
    }
    return dialog.result() == QDialog::Accepted;
}

void PlayTest::SetUp() {
    ViewTest::SetUp();
    SetInteraction(&ui);
    g_timeLimit = 2;  // a search step waits at most one second
    view = std::make_unique<CBoardView>();
    PaintAt(*view, 400, 400);
    // A fixed seed makes the computer's random choices repeat from run to run.
    SeedRandom(1);
}

void PlayTest::TearDown() {
    // Pondering stops before the view is destroyed and before the pruning flag is restored, so no
    // search is still running while they change.
    StopPondering();
    g_searchPruning = true;  // a test may have asked for plain minimax
    view.reset();
    SetInteraction(nullptr);
}

void PlayTest::Click(int x, int y) {
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, Centre(*view, x, y));
    WaitForComputer(*view);
}

// Runs events in slices of up to 20 ms until the view stops thinking or the guard expires. The
// final pass delivers anything posted by the last report. The result says whether thinking
// actually ended.
bool WaitForComputer(const CBoardView& view) {
    QDeadlineTimer guard(HANG_GUARD_MILLIS);
    while (view.ComputerThinking() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    return !view.ComputerThinking();
}

bool HintThinking(const CBoardView& view) {
    return view.Thinking().Current() == Thinker::Kind::HINT;
}

void PlayTest::NewWindow(int rule, int humanFirst, int level, unsigned seed) {
    // Pondering stops before the old view goes and the rule changes under it.
    StopPondering();
    view.reset();
    g_rule = rule;
    view = std::make_unique<CBoardView>();
    PaintAt(*view, 400, 400);
    view->SetHumanFirst(humanFirst);
    g_level = level;
    SeedRandom(seed);
}

void ExpectEngineMatchesRecord() {
    StopPondering();
    // ASSERT rather than EXPECT, so that the test stops before indexing with counts that disagree.
    ASSERT_EQ(g_stackCount, g_moveCount);
    for (int i = 0; i < g_moveCount; ++i) {
        EXPECT_EQ(g_stack[i].x, g_moves[i].x) << "move " << i;
        EXPECT_EQ(g_stack[i].y, g_moves[i].y) << "move " << i;
    }
    for (int y = 0; y < BOARD_SIZE; ++y) {
        for (int x = 0; x < BOARD_SIZE; ++x)
            EXPECT_EQ(g_board[CellIndex(x, y)], g_gameBoard[CellIndex(x, y)]) << "point " << x << "," << y;
    }
}

unsigned SeedForSwap(bool computerTakesBlack) {
    for (unsigned seed = 1;; ++seed) {
        SeedRandom(seed);
        // An odd first draw counts as the computer taking Black. Seeds are tried from 1 upward,
        // and the first whose draw matches is returned.
        if ((NextRandom() % 2 != 0) == computerTakesBlack) return seed;
    }
}

void ExpectRing(const CBoardView& view, int point, bool ringed) {
    // The point index splits into column and row; with 19 columns, point 40 is (2, 2).
    const QPoint p = Centre(view, point % BOARD_SIZE, point / BOARD_SIZE);
    const int v = view.Geometry().cellHeight / 2 - 2;  // the ring's black outline at the top
    // The centre pixel shows the board colour inside a ring and black on a plain point. The second
    // pixel, one left of centre and v up, lies on the ring's outline.
    EXPECT_EQ(PixelAt(view, p), ringed ? kBoardRgb : kBlackRgb) << "point " << point;
    EXPECT_EQ(PixelAt(view, p.x() - 1, p.y() - v), ringed ? kBlackRgb : kBoardRgb) << "point " << point;
}

bool IsEmpty(int x, int y) {
    return g_gameBoard[CellIndex(x, y)] == CELL_EMPTY;
}

bool IsEmptyPoint(int point) {
    // Out-of-range indices give false before any board is read.
    return point >= 0 && point < POINT_COUNT && IsEmpty(point % BOARD_SIZE, point / BOARD_SIZE);
}

std::pair<int, int> HarmlessPoint(int skip) {
    // Only the top and bottom rows of g_boardSize are scanned, even columns only, top row first.
    // On an empty board this gives (0, 0), or (2, 0) when (0, 0) is skipped.
    for (int y : {0, g_boardSize - 1}) {
        for (int x = 0; x < g_boardSize; x += 2) {
            if (IsEmpty(x, y) && PointIndex(x, y) != skip) return {x, y};
        }
    }
    ADD_FAILURE() << "no harmless point left";
    // After the failure is recorded, (1, 1) is returned so the caller can carry on.
    return {1, 1};
}

namespace {
const char* const kComputerWins[] = {"Not bad, it costs me so many moves to win", "Be smart, ok?",
                                     "So easy to defeat you", "You need more practice"};
const char* const kHumanWins[] = {"Umm, better than naive", "What? I lost?",
                                  "I was desigend by a stupid programmer, not my fault",
                                  "You can not be always lucky"};
}  // namespace

bool IsComputerWinText(const QString& text) {
    for (const char* t : kComputerWins)
        if (text == t) return true;
    return false;
}

bool IsHumanWinText(const QString& text) {
    for (const char* t : kHumanWins)
        if (text == t) return true;
    return false;
}

const std::vector<std::string> DOUBLE_THREE = {
    "C.C................",  //
    "...................",  //
    ".........H.........",  //
    ".........H.........",  //
    ".......HH*.........",  //
    "...................",  //
    "...................",  //
    "..................+",  //
    "................C.C",
};
const std::vector<std::string> DOUBLE_FOUR = {
    ".........H.........",  //
    ".........H.........",  //
    ".........H.........",  //
    "...................",  //
    ".....HHH.*.........",  //
    "...................",  //
    "...................",  //
    "..................+",  //
    "C.C.C.C.C.C........",
};
const std::vector<std::string> OVERLINE = {
    "...................",  //
    "...................",  //
    "...................",  //
    "...................",  //
    "....HHH*HH.........",  //
    "...................",  //
    "...................",  //
    "..................+",  //
    "C.C.C.C.C..........",
};
const std::vector<std::string> FAKE_DOUBLE_THREE = {
    ".....C...C.........",  //
    "......H..H.........",  //
    ".......HHH.........",  //
    "........HH.........",  //
    "....C.HH*..........",  //
    "...................",  //
    "...................",  //
    "...................",  //
    "C.C.C.C.C.C........",
};

const std::vector<std::string> HUMAN_FOUR = {
    "...................",  //
    "...................",  //
    "...................",  //
    "...................",  //
    ".....HHHH*.........",  //
    "...................",  //
    "...................",  //
    "..................+",  //
    "C.C.C.C............",
};
// The computer holds an open four; the human's next move is elsewhere.
const std::vector<std::string> COMPUTER_FOUR = {
    "...................",  //
    "...................",  //
    "...................",  //
    "...................",  //
    "......CCCC.........",  //
    "...................",  //
    "...................",  //
    "..................+",  //
    "H.H.H.H............",
};

bool BlackInFilling(int x, int y) {
    // Each row runs in pairs, and every row is shifted by two: row 0 starts Black Black White
    // White, row 1 starts White White Black Black. For example, (0, 1) gives 2 % 4 = 2, which is
    // White.
    return (x + 2 * y) % 4 < 2;
}

void PlayAlternately(const std::vector<MoveEntry>& black, const std::vector<MoveEntry>& white) {
    // Each round plays Black, then White. When one list is longer, its leftover moves are played
    // one after another.
    for (size_t i = 0; i < black.size() || i < white.size(); ++i) {
        if (i < black.size()) Play({{black[i].x, black[i].y}});
        if (i < white.size()) Play({{white[i].x, white[i].y}});
    }
}

// rows is taken by value because its letters are rewritten in place below.
std::pair<int, int> SetUpPosition(int rule, int humanBlack, std::vector<std::string> rows, bool longGame) {
    StopPondering();  // the boards are about to change
    g_rule = rule;
    ResetBoards();
    g_gameOver = 0;
    g_humanBlack = humanBlack;
    g_titleColor = humanBlack;
    if (longGame) {
        std::vector<MoveEntry> black, white;
        // Four full rows of 19 give the 76 filler moves, all outside diagram rows 5 to 13.
        for (int y : {1, 2, 16, 17}) {
            for (int x = 0; x < BOARD_SIZE; ++x)
                (BlackInFilling(x, y) ? black : white).push_back({x, y});
        }
        PlayAlternately(black, white);
    }
    bool marked = false;
    for (std::string& row : rows) {
        for (char& ch : row) {
            // The human gets X when playing Black. '+' becomes empty then, or a Black stone when
            // the computer has Black, which keeps the human to move either way.
            if (ch == 'H') ch = humanBlack ? 'X' : 'O';
            if (ch == 'C') ch = humanBlack ? 'O' : 'X';
            if (ch == '+') ch = humanBlack ? '.' : 'X';
            marked = marked || ch == '*';
        }
    }
    PlayDiagram(rows, 0, BAND_TOP);
    // With no '*' in the diagram, the first harmless edge point is returned instead.
    return marked ? MarkedPoint(rows, 0, BAND_TOP) : HarmlessPoint();
}
