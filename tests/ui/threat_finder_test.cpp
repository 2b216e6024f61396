// The threat finder on positions with known answers: the win it shows is checked move by move
// on a position of its own; where there is none, or none within the limit, it says so; it
// stops on request and its numbered stones step with the arrow keys and go with Escape.
#include <QDeadlineTimer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "player/game_state.h"
#include "player/strong/position.h"
#include "player/strong/threats.h"
#include "tests/support/engine_fixture.h"
#include "tests/ui/play_fixture.h"
#include "ui/board_view.h"
#include "ui/commands.h"

namespace {

constexpr int LEFT = 5;
constexpr int TOP = 5;

class ThreatFinderTest : public PlayTest {
protected:
    void TearDown() override {
        g_threatFinderNodes = 2000000;
        PlayTest::TearDown();
    }
    void SetUpDiagram(int rule, const std::vector<std::string>& rows) {
        NewWindow(rule, 1, 1);
        PlayDiagram(rows, LEFT, TOP);
        view->Invalidate();
        QCoreApplication::processEvents();
    }
    // Asks for a win and runs the events until the answer is there.
    bool Find(int command) {
        ui.messages.clear();
        view->OnCommand(command);
        QDeadlineTimer guard(HANG_GUARD_MILLIS);
        while (view->FindingWin() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        return !view->FindingWin() && ui.messages.size() == 1;
    }
    QString Message() const { return ui.messages.empty() ? QString() : ui.messages.back().text; }
    QString Title() const { return view->window()->windowTitle(); }
};

// The found line played out: every attacker move threatens (a four, or with threes a three),
// every answer is on an empty point, and the last move makes five.
void ExpectWinningLine(const std::vector<int>& line, bool foursOnly) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.size() % 2, 1u) << "the attacker moves first and last";
    auto pos = std::make_unique<Position>(g_position);
    const uint8_t attacker = pos->SideToMove();
    for (size_t i = 0; i < line.size(); ++i) {
        const int p = line[i];
        ASSERT_TRUE(pos->Empty(p)) << "move " << i + 1;
        if (i % 2 == 0) {
            if (i + 1 == line.size()) {
                EXPECT_TRUE(strong::MakesFive(*pos, attacker, p)) << "the last move";
            } else if (foursOnly) {
                EXPECT_TRUE(strong::HasFour(*pos, attacker, p)) << "move " << i + 1;
            } else {
                const strong::PointShape s = strong::ShapeAt(*pos, attacker, p);
                EXPECT_GT(s.fours + s.openFours + s.threes, 0) << "move " << i + 1;
            }
        }
        strong::Play(*pos, p);
    }
}

struct KnownWin {
    const char* name;
    int rule;
    std::vector<std::string> rows;
    const char* winner;
};

// A four on the row and one on the column meet at one point: Black under the basic rule, and
// White, whom no point is forbidden, under the Japan Rule.
TEST_F(ThreatFinderTest, AWinByFoursIsShownAndEveryAttackIsAFour) {
    const KnownWin cases[] = {
        {"black",
         0,
         {"....O....", "....X....", "....X....", "....X....", "OXXX.....", ".........", ".........",
          "O..O..O..O"},
         "Black"},
        {"white",
         1,
         {"....X....", "....O....", "....O....", "....O....", "XOOO.....", ".........", ".........",
          "X..X..X..X..X"},
         "White"},
    };
    for (const KnownWin& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpDiagram(c.rule, c.rows);
        const int moves = g_moveCount;
        ASSERT_TRUE(Find(cmd::FIND_WIN_FOURS));
        EXPECT_TRUE(Message().startsWith(QString(c.winner) + " wins by fours: ")) << Message().toStdString();
        ExpectWinningLine(view->FoundWin(), true);
        EXPECT_EQ(view->FoundStep(), static_cast<int>(view->FoundWin().size()));
        EXPECT_EQ(g_moveCount, moves);  // shown, not played
        ExpectEngineMatchesRecord();
    }
}

TEST_F(ThreatFinderTest, NoWinByFoursIsSaidAsNoneFoundWithinTheLimit) {
    SetUpDiagram(0, {"X...O", ".....", "O...X"});
    ASSERT_TRUE(Find(cmd::FIND_WIN_FOURS));
    EXPECT_TRUE(Message().startsWith("Black to move: none found within the limit"))
        << Message().toStdString();
    EXPECT_FALSE(Message().contains("no win", Qt::CaseInsensitive));
    EXPECT_TRUE(view->FoundWin().empty());
}

// Two open twos crossing at one point: no four can be made, but the double three wins.
TEST_F(ThreatFinderTest, AWinByThreesIsFoundOnlyByTheSecondItem) {
    const std::vector<std::string> rows = {
        "...X.", "...X.", ".XX..", ".....", ".....", ".....", ".....", ".....", "O..O..O..O",
    };
    SetUpDiagram(0, rows);
    ASSERT_TRUE(Find(cmd::FIND_WIN_FOURS));
    EXPECT_TRUE(Message().contains("none found within the limit")) << Message().toStdString();
    EXPECT_TRUE(view->FoundWin().empty());
    ASSERT_TRUE(Find(cmd::FIND_WIN_THREES));
    EXPECT_TRUE(Message().startsWith("Black wins by fours and threes: ")) << Message().toStdString();
    ExpectWinningLine(view->FoundWin(), false);
    EXPECT_EQ(view->FoundWin().front(), PointIndex(LEFT + 3, TOP + 2));  // where the threes meet
}

// The limit is the finder's word: a search that needs more gives up and says so.
TEST_F(ThreatFinderTest, ASearchCutShortByTheLimitFindsNone) {
    SetUpDiagram(0, {"...X.", "...X.", ".XX..", ".....", ".....", ".....", ".....", ".....", "O..O..O..O"});
    g_threatFinderNodes = 1;
    ASSERT_TRUE(Find(cmd::FIND_WIN_THREES));
    EXPECT_TRUE(Message().contains("none found within the limit")) << Message().toStdString();
    EXPECT_TRUE(view->FoundWin().empty());
}

TEST_F(ThreatFinderTest, TheItemAgainOrEscapeStopsTheSearch) {
    const int stops[] = {cmd::FIND_WIN_THREES, Qt::Key_Escape};
    for (const int stop : stops) {
        SetUpDiagram(0,
                     {"...X.", "...X.", ".XX..", ".....", ".....", ".....", ".....", ".....", "O..O..O..O"});
        ui.messages.clear();
        view->OnCommand(cmd::FIND_WIN_THREES);
        ASSERT_TRUE(view->FindingWin());
        EXPECT_TRUE(Title().contains("looking for a win by fours and threes for Black: "))
            << Title().toStdString();
        if (stop == Qt::Key_Escape) {
            QTest::keyClick(view.get(), Qt::Key_Escape);
        } else {
            view->OnCommand(stop);
        }
        EXPECT_FALSE(view->FindingWin());
        EXPECT_FALSE(Title().contains("looking for")) << Title().toStdString();
        // Whatever it had found is dropped.
        QTest::qWait(300);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_TRUE(view->FoundWin().empty());
    }
}

TEST_F(ThreatFinderTest, ArrowKeysStepThroughTheWinAndEscapeHidesIt) {
    SetUpDiagram(0, {"....O....", "....X....", "....X....", "....X....", "OXXX.....", ".........",
                     ".........", "O..O..O..O"});
    ASSERT_TRUE(Find(cmd::FIND_WIN_FOURS));
    const std::vector<int> line = view->FoundWin();
    ASSERT_GE(line.size(), 3u);
    const int last = static_cast<int>(line.size());
    const int moves = g_moveCount;
    // The first move's stone shows over the board, translucent Black.
    const QPoint first = Centre(*view, line[0] % BOARD_SIZE, line[0] / BOARD_SIZE);
    const QPoint beside = first + QPoint(-view->Geometry().cellWidth / 4, -view->Geometry().cellWidth / 4);
    const QRgb shown = view->grab().toImage().pixel(beside);
    EXPECT_LT(qGray(shown), qGray(kBoardRgb | 0xff000000) - 40);

    view->OnCommand(cmd::REVIEW_BACK);
    EXPECT_EQ(view->FoundStep(), last - 1);
    EXPECT_FALSE(view->Reviewing());
    EXPECT_EQ(g_moveCount, moves);
    view->OnCommand(cmd::REVIEW_FORWARD);
    view->OnCommand(cmd::REVIEW_FORWARD);  // no further than the five
    EXPECT_EQ(view->FoundStep(), last);
    EXPECT_TRUE(Title().contains(QString("move %1 of %1 shown").arg(last))) << Title().toStdString();

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(view->FoundWin().empty());
    EXPECT_EQ(view->grab().toImage().pixel(beside) & 0xffffff, kBoardRgb);
    // The keys are the review's again.
    view->OnCommand(cmd::REVIEW_BACK);
    EXPECT_TRUE(view->Reviewing());
    EXPECT_EQ(g_moveCount, moves - 1);
}

// A win found goes once the position changes.
TEST_F(ThreatFinderTest, TheWinShownGoesWithAReviewStep) {
    SetUpDiagram(0, {"....O....", "....X....", "....X....", "....X....", "OXXX.....", ".........",
                     ".........", "O..O..O..O"});
    ASSERT_TRUE(Find(cmd::FIND_WIN_FOURS));
    ASSERT_FALSE(view->FoundWin().empty());
    view->OnCommand(cmd::REVIEW_START);
    EXPECT_TRUE(view->FoundWin().empty());
    EXPECT_TRUE(view->Reviewing());
}

// While reviewing, the position shown is the one searched, and the arrow keys step through the
// win rather than the game until it is hidden.
TEST_F(ThreatFinderTest, ThePositionShownWhileReviewingIsSearched) {
    SetUpDiagram(0, {"....O....", "....X....", "....X....", "....X....", "OXXX.....", ".........",
                     ".........", "O..O..O..O"});
    const int moves = g_moveCount;
    // Two moves more, one of them blocking the row's four: then the win is gone.
    Play({{LEFT + 5, TOP + 4}, {LEFT + 4, TOP + 4}});
    view->Invalidate();
    ASSERT_TRUE(Find(cmd::FIND_WIN_FOURS));
    EXPECT_TRUE(Message().contains("none found within the limit")) << Message().toStdString();
    view->OnCommand(cmd::REVIEW_BACK);
    view->OnCommand(cmd::REVIEW_BACK);
    ASSERT_TRUE(view->Reviewing());
    ASSERT_EQ(g_moveCount, moves);
    ASSERT_TRUE(Find(cmd::FIND_WIN_FOURS));
    EXPECT_TRUE(Message().startsWith("Black wins by fours: ")) << Message().toStdString();
    ExpectWinningLine(view->FoundWin(), true);
    view->OnCommand(cmd::REVIEW_BACK);
    EXPECT_EQ(g_moveCount, moves);
    EXPECT_EQ(view->FoundStep(), static_cast<int>(view->FoundWin().size()) - 1);
    EXPECT_TRUE(view->Reviewing());
}

}  // namespace
