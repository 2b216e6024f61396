// The marks of the points forbidden to Black: which points carry them, when they show, and what
// the pointer resting on one tells and draws.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/classes.h"
#include "player/game_state.h"
#include "player/threads.h"
#include "tests/ui/play_fixture.h"
#include "ui/commands.h"

namespace {

class ForbiddenTest : public PlayTest {
protected:
    // A new window with the diagram's game on it, the human to move, painted.
    std::pair<int, int> SetUp(int rule, int humanBlack, const std::vector<std::string>& rows) {
        NewWindow(rule, humanBlack, 1);
        const auto point = SetUpPosition(rule, humanBlack, rows);
        view->show();
        Repaint();
        return point;
    }
    void Repaint() {
        view->Invalidate();
        view->repaint();
        QCoreApplication::processEvents();
    }
    const ForbiddenMark* MarkAt(int x, int y) const {
        for (const ForbiddenMark& mark : view->ForbiddenMarks()) {
            if (mark.point == PointIndex(x, y)) return &mark;
        }
        return nullptr;
    }
    void Hover(int x, int y) {
        // Two moves within the point: a move to where the pointer already is sends no event.
        QTest::mouseMove(view.get(), Centre(*view, x, y) + QPoint(1, 1));
        QTest::mouseMove(view.get(), Centre(*view, x, y));
        QCoreApplication::processEvents();
    }
    using PlayTest::SetUp;
};

// Both ways round, so that a line's order does not matter.
bool SameLine(const MarkLine& a, const MarkLine& b) {
    return a == b || a == MarkLine{b.x1, b.y1, b.x0, b.y0};
}

const std::vector<std::string> kFourThree = {
    "...................",  //
    "...................",  //
    "........H..........",  //
    "........H..........",  //
    ".....HHH*..........",  //
    "...................",  //
    "...................",  //
    "...................",  //
    "C.C.C.C.C..........",
};

TEST_F(ForbiddenTest, TheEnginesVerdictMarksAPointAndHoveringNamesTheRuleAndDrawsItsLines) {
    struct Case {
        const char* shape;
        const std::vector<std::string>* diagram;
        std::optional<ForbiddenShape> expected;  // none: not marked
        const char* name;
        int lines;
    };
    const std::vector<Case> cases = {
        {"double three", &DOUBLE_THREE, FORBIDDEN_DOUBLE_THREE, "double three", 2},
        {"fake three", &FAKE_DOUBLE_THREE, std::nullopt, "", 0},
        {"double four", &DOUBLE_FOUR, FORBIDDEN_DOUBLE_FOUR, "double four", 2},
        {"overline", &OVERLINE, FORBIDDEN_OVERLINE, "overline", 1},
        {"four-three", &kFourThree, std::nullopt, "", 0},
    };
    for (const int rule : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.shape << ", rule " << rule);
            const auto [x, y] = SetUp(rule, 1, *c.diagram);
            EXPECT_TRUE(view->ForbiddenMarksOn());
            const ForbiddenMark* mark = MarkAt(x, y);
            Hover(x, y);
            if (!c.expected) {
                EXPECT_EQ(mark, nullptr);
                EXPECT_EQ(view->HoveredMark(), nullptr);
                EXPECT_FALSE(view->windowTitle().contains("Forbidden")) << view->windowTitle().toStdString();
                continue;
            }
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->shape, *c.expected);
            ASSERT_EQ(view->HoveredMark(), mark);
            EXPECT_TRUE(view->windowTitle().endsWith(QString("Forbidden: ") + c.name))
                << view->windowTitle().toStdString();
            EXPECT_EQ(static_cast<int>(mark->lines.size()), c.lines);
            // Each line runs from the point, or through it, over Black stones only.
            for (const MarkLine& line : mark->lines) {
                const int dx = (line.x1 > line.x0) - (line.x1 < line.x0);
                const int dy = (line.y1 > line.y0) - (line.y1 < line.y0);
                bool throughPoint = false;
                for (int px = line.x0, py = line.y0;; px += dx, py += dy) {
                    throughPoint = throughPoint || (px == x && py == y);
                    if (px != x || py != y) {
                        const uint8_t cell = g_gameBoard[CellIndex(px, py)];
                        EXPECT_NE(cell, CELL_WHITE) << px << "," << py;
                    }
                    if (px == line.x1 && py == line.y1) break;
                }
                EXPECT_TRUE(throughPoint);
                // Its ends are stones (or the point itself): a line starts and ends on the shape.
                for (const auto& [ex, ey] : {std::pair(line.x0, line.y0), std::pair(line.x1, line.y1)})
                    EXPECT_TRUE(g_gameBoard[CellIndex(ex, ey)] == CELL_BLACK ||
                                PointIndex(ex, ey) == mark->point);
            }
            // Off the point again: the lines and the name go.
            Hover(0, 0);
            EXPECT_EQ(view->HoveredMark(), nullptr);
            EXPECT_FALSE(view->windowTitle().contains("Forbidden"));
        }
    }
}

TEST_F(ForbiddenTest, TheDoubleThreesLinesAreItsTwoThreesAndAreDrawnOverTheBoard) {
    const auto [x, y] = SetUp(1, 1, DOUBLE_THREE);
    ASSERT_EQ(std::pair(x, y), std::pair(9, 9));
    const ForbiddenMark* mark = MarkAt(x, y);
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->lines.size(), 2u);
    EXPECT_TRUE(SameLine(mark->lines[0], {7, 9, 9, 9}) || SameLine(mark->lines[1], {7, 9, 9, 9}));
    EXPECT_TRUE(SameLine(mark->lines[0], {9, 7, 9, 9}) || SameLine(mark->lines[1], {9, 7, 9, 9}));
    // Half-way between two stones of the horizontal three, the line shows only while hovered.
    const QPoint between = (Centre(*view, 8, 9) + Centre(*view, 9, 9)) / 2;
    const QColor forbidden = QColor::fromRgb(CBoardView::FORBIDDEN_COLOR);
    EXPECT_NE(view->grab().toImage().pixelColor(between * view->devicePixelRatioF()), forbidden);
    Hover(x, y);
    EXPECT_EQ(view->grab().toImage().pixelColor(between * view->devicePixelRatioF()), forbidden);
}

// Two fours on one line, one each side of the point: a double four whose one line covers both.
TEST_F(ForbiddenTest, TwoFoursOnOneLineAreADoubleFourDrawnOverBothSides) {
    const std::vector<std::string> twoFoursOnOneLine = {
        "...................",  //
        "...................",  //
        "...................",  //
        "...................",  //
        "...HHH.*.HHH.......",  //
        "...................",  //
        "...................",  //
        "...................",  //
        "C.C.C.C.C.C........",
    };
    const auto [x, y] = SetUp(2, 1, twoFoursOnOneLine);
    const ForbiddenMark* mark = MarkAt(x, y);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->shape, FORBIDDEN_DOUBLE_FOUR);
    ASSERT_EQ(mark->lines.size(), 1u);
    EXPECT_TRUE(SameLine(mark->lines[0], {3, 9, 11, 9}));
    Hover(x, y);
    EXPECT_TRUE(view->windowTitle().endsWith("Forbidden: double four")) << view->windowTitle().toStdString();
}

TEST_F(ForbiddenTest, MarksShowOnlyForBlackToMoveUnderRestrictionsWhileSwitchedOn) {
    // Under the free rule the same double three is Black's to play.
    auto [x, y] = SetUp(0, 1, DOUBLE_THREE);
    EXPECT_TRUE(view->ForbiddenMarks().empty());

    std::tie(x, y) = SetUp(1, 1, DOUBLE_THREE);
    ASSERT_NE(MarkAt(x, y), nullptr);
    EXPECT_EQ(view->OnUpdateCommand(cmd::FORBIDDEN_POINTS), std::optional<bool>(true));
    view->OnCommand(cmd::FORBIDDEN_POINTS);
    Repaint();
    EXPECT_EQ(view->OnUpdateCommand(cmd::FORBIDDEN_POINTS), std::optional<bool>(false));
    EXPECT_TRUE(view->ForbiddenMarks().empty());
    Hover(x, y);
    EXPECT_EQ(view->HoveredMark(), nullptr);
    view->OnCommand(cmd::FORBIDDEN_POINTS);
    Repaint();
    EXPECT_NE(MarkAt(x, y), nullptr);

    // White to move: a review step back to the position before Black's last stone.
    view->OnCommand(cmd::REVIEW_BACK);
    Repaint();
    EXPECT_EQ(g_moveCount % 2, 1);
    EXPECT_TRUE(view->ForbiddenMarks().empty());
    // And forward again, Black to move: the marks are back.
    view->OnCommand(cmd::REVIEW_FORWARD);
    Repaint();
    EXPECT_NE(MarkAt(x, y), nullptr);
}

TEST_F(ForbiddenTest, AHumanPlayingWhiteSeesNoneUnlessSwitchedOnAndThenOnBlacksTurn) {
    // Black's stone at the bottom right is its last move: a step back, Black is to move with the
    // double three at (9, 9).
    const std::vector<std::string> blackHasADoubleThree = {
        "C.C................",  //
        "...................",  //
        ".........C.........",  //
        ".........C.........",  //
        ".......CC..........",  //
        "...................",  //
        "...................",  //
        "H.H.H..............",  //
        "H.H.H...........C..",
    };
    SetUp(1, 0, blackHasADoubleThree);
    EXPECT_FALSE(view->ForbiddenMarksOn());
    view->OnCommand(cmd::FORBIDDEN_POINTS);
    EXPECT_TRUE(view->ForbiddenMarksOn());
    Repaint();
    EXPECT_TRUE(view->ForbiddenMarks().empty()) << "White is to move";
    view->OnCommand(cmd::REVIEW_BACK);  // Black to move in the game shown
    Repaint();
    ASSERT_EQ(g_moveCount % 2, 0);
    EXPECT_NE(MarkAt(9, 9), nullptr);
}

TEST_F(ForbiddenTest, MarksFollowAMoveAndComeBackRightAfterUndoAndAReviewStep) {
    const auto [x, y] = SetUp(1, 1, DOUBLE_THREE);
    ASSERT_NE(MarkAt(x, y), nullptr);
    const int moves = g_moveCount;
    const auto [hx, hy] = HarmlessPoint(PointIndex(x, y));
    Click(hx, hy);
    ASSERT_EQ(g_moveCount, moves + 2);  // the computer answered: Black to move again
    view->repaint();
    // The stones came as single drawings, not a full repaint; the marks are the new position's.
    std::vector<int> fresh, shown;
    for (const ForbiddenMark& mark : FindForbiddenPoints(g_gameBoard, BOARD_SIZE))
        fresh.push_back(mark.point);
    for (const ForbiddenMark& mark : view->ForbiddenMarks())
        shown.push_back(mark.point);
    EXPECT_EQ(shown, fresh);
    StopPondering();  // it borrows the engine board, which the rule test below reads
    EXPECT_EQ(MarkAt(x, y) != nullptr, IsEmpty(x, y) && IsForbiddenBlack(x, y) == 1);
    view->OnCommand(cmd::UNDO);
    ASSERT_EQ(g_moveCount, moves);
    view->repaint();  // the paint that follows the undo, with no full repaint asked for
    EXPECT_NE(MarkAt(x, y), nullptr);

    // A review step back and forward ends on the same position and marks.
    const size_t count = view->ForbiddenMarks().size();
    view->OnCommand(cmd::REVIEW_BACK);
    view->repaint();
    view->OnCommand(cmd::REVIEW_BACK);
    view->repaint();
    EXPECT_EQ(g_moveCount, moves - 2);
    EXPECT_EQ(MarkAt(x, y), nullptr) << "one of its threes is not there yet";
    view->OnCommand(cmd::REVIEW_FORWARD);
    view->OnCommand(cmd::REVIEW_FORWARD);
    view->repaint();
    EXPECT_NE(MarkAt(x, y), nullptr);
    EXPECT_EQ(view->ForbiddenMarks().size(), count);
}

// Moves that reach the window as single stones, with no full repaint asked for, as the
// computer's do: the next paint has the new position's marks.
TEST_F(ForbiddenTest, APaintAfterStonesAloneBringsTheMarksUpToDate) {
    const auto [x, y] = SetUp(1, 1, DOUBLE_THREE);
    ASSERT_NE(MarkAt(x, y), nullptr);
    const auto [hx, hy] = HarmlessPoint(PointIndex(x, y));
    StopPondering();
    Play({{hx, hy}, {x, y}});  // White takes the forbidden point
    view->DrawStone(hx, hy, 0);
    view->DrawStone(x, y, 1);
    view->repaint();
    EXPECT_EQ(MarkAt(x, y), nullptr);
}

// A pasted record puts its marks up at the next paint; a new game takes them down.
TEST_F(ForbiddenTest, MarksFollowAPastedRecordAndANewGame) {
    const auto [x, y] = SetUp(1, 1, DOUBLE_THREE);
    view->OnCommand(cmd::COPY_GAME);
    const QString list = QGuiApplication::clipboard()->text();
    ASSERT_FALSE(list.isEmpty());

    SetUp(1, 1, kFourThree);
    ASSERT_EQ(MarkAt(x, y), nullptr);
    view->OnCommand(cmd::PASTE_GAME);
    ASSERT_TRUE(ui.messages.empty());
    view->repaint();
    EXPECT_NE(MarkAt(x, y), nullptr);

    view->OnCommand(cmd::NEW_GAME);
    view->repaint();
    EXPECT_EQ(g_moveCount, 0);
    EXPECT_TRUE(view->ForbiddenMarks().empty());
}

}  // namespace
