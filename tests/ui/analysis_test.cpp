// The analysis view and the game review: the tournament player's lines on the position shown,
// started and stopped with the position; a clicked line shown on the board; the review of a
// fixed game by node limits, its graph and mistakes, which go to their moves, and its record.
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "engine/board.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "player/strong/search.h"
#include "records/game_record.h"
#include "tests/ui/play_fixture.h"
#include "ui/analysis_panel.h"
#include "ui/board_view.h"
#include "ui/commands.h"

namespace {

// Black makes an open four at move 7 and five at move 9 (19 x 19, no restrictions).
const char* const kShortGame = "h8 h9 i8 i9 j8 j9 k8 k9 l8";

class AnalysisTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        g_analysisNodes = 2000;  // each look a few milliseconds, and the same every time
        g_threads = 1;
        view->SetAnalysisPanels(&analysis, &review);
    }
    void TearDown() override {
        g_analysisNodes = 0;
        view->SetAnalysisShown(false);
        PlayTest::TearDown();
    }

    // Runs the events until `done` holds (bounded by the hang guard).
    static bool WaitUntil(const std::function<bool()>& done) {
        QDeadlineTimer guard(HANG_GUARD_MILLIS);
        while (!done() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    // The panel shows lines of the position now on the board: each begins on an empty point.
    bool LinesOfThisPosition() const {
        if (analysis.Shown().empty()) return false;
        for (const AnalysisLine& line : analysis.Shown()) {
            if (line.points.empty() || !IsEmptyPoint(line.points.front())) return false;
        }
        return true;
    }

    void PasteGame(const char* moves) {
        QGuiApplication::clipboard()->setText(moves);
        view->OnCommand(cmd::PASTE_GAME);
    }

    // Analyses the game in play at the dialog's first choice, and waits for the review.
    void AnalyseQuickly() {
        ui.hand = [](QDialog& dialog) {
            auto& box = dynamic_cast<QInputDialog&>(dialog);
            box.setTextValue(box.comboBoxItems().front());
            box.accept();
        };
        view->OnCommand(cmd::ANALYSE_GAME);
        ASSERT_TRUE(WaitUntil([&] { return view->Thinking().Current() != Thinker::Kind::REVIEW; }));
    }

    CAnalysisPanel analysis;
    CReviewPanel review;
};

TEST_F(AnalysisTest, TheViewThinksOnThePositionShownUntilItChanges) {
    Click(9, 9);  // the computer (Basic) answers
    ASSERT_EQ(g_moveCount, 2);
    EXPECT_TRUE(analysis.Shown().empty()) << "nothing is thought while the view is hidden";
    view->SetAnalysisShown(true);
    ASSERT_TRUE(WaitUntil([&] { return analysis.Shown().size() == 3; }));
    EXPECT_TRUE(LinesOfThisPosition());
    EXPECT_TRUE(analysis.Summary()->text().contains("depth")) << analysis.Summary()->text().toStdString();
    EXPECT_TRUE(analysis.Lines()->item(0)->text().startsWith("1. "))
        << analysis.Lines()->item(0)->text().toStdString();
    // Three different first moves.
    EXPECT_NE(analysis.Shown()[0].points[0], analysis.Shown()[1].points[0]);
    EXPECT_NE(analysis.Shown()[1].points[0], analysis.Shown()[2].points[0]);
    EXPECT_NE(analysis.Shown()[0].points[0], analysis.Shown()[2].points[0]);

    // A move, an undo and a review step: each time the lines are of the new position.
    const auto followed = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(WaitUntil([&] { return LinesOfThisPosition() && analysis.Shown().size() == 3; }));
    };
    Click(3, 3);
    ASSERT_EQ(g_moveCount, 4);
    followed("after a move");
    view->OnUndo();
    ASSERT_EQ(g_moveCount, 2);
    followed("after undo");
    view->OnCommand(cmd::REVIEW_BACK);
    ASSERT_EQ(g_moveCount, 1);
    followed("a review step back");

    // Hidden, it stops; the game's own thinking comes first while it is shown.
    view->SetAnalysisShown(false);
    EXPECT_NE(view->Thinking().Current(), Thinker::Kind::ANALYSIS);
}

TEST_F(AnalysisTest, AClickedLineShowsOnTheBoardUntilThePointerLeaves) {
    Click(9, 9);
    view->SetAnalysisShown(true);
    ASSERT_TRUE(WaitUntil([&] { return analysis.Shown().size() == 3 && view->AnalysisDepth() >= 2; }));
    view->SetAnalysisShown(false);  // the rows keep still from here on
    const std::vector<int> line = analysis.Shown()[1].points;
    analysis.show();
    QListWidget* list = analysis.Lines();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(view->PreviewLine(), line);
    // The first stone of the line, translucent over the board, with its number.
    PaintAt(*view, 400, 400);
    const QImage shown = view->grab().toImage();
    const QPoint p = Centre(*view, line[0] % BOARD_SIZE, line[0] / BOARD_SIZE);
    EXPECT_NE(shown.pixel(p + QPoint(-4, -4)) & 0xffffff, kBoardRgb);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(list->viewport(), &leave);
    EXPECT_TRUE(view->PreviewLine().empty());
}

// A fixed game reviewed by node limits: Black's chance by move, the end a win for Black, the
// losing move listed with a better one, the same figures every time; the graph and the list go
// to their moves; the review is saved with the game and read back.
TEST_F(AnalysisTest, TheReviewOfAFixedGame) {
    PasteGame(kShortGame);
    ASSERT_EQ(g_moveCount, 9);
    ASSERT_EQ(g_gameOver, 1);
    AnalyseQuickly();
    ASSERT_TRUE(view->Review().has_value());
    const records::GameReview first = *view->Review();
    ASSERT_EQ(first.entries.size(), 10u);
    EXPECT_EQ(first.nodes, 20000);
    for (const auto& e : first.entries) {
        EXPECT_GE(e.blackPercent, 0);
        EXPECT_LE(e.blackPercent, 100);
    }
    // Black to move with a three against White's: the open four wins; after it and at the end
    // the game is Black's.
    for (int k : {6, 7, 8, 9})
        EXPECT_EQ(first.entries[k].blackPercent, 100) << "after move " << k;
    ASSERT_EQ(review.Points().size(), 10u);
    EXPECT_EQ(review.Points()[6].blackPercent, 100);
    // White's sixth move let Black's three become an open four.
    bool listed = false;
    for (int i = 0; i < review.Mistakes()->count(); ++i) {
        const QString text = review.Mistakes()->item(i)->text();
        if (text.startsWith("move 6 j9 (White): ") && text.contains("-> 0%, better ")) listed = true;
    }
    EXPECT_TRUE(listed);

    AnalyseQuickly();
    ASSERT_TRUE(view->Review().has_value());
    EXPECT_EQ(*view->Review(), first) << "a review by node limits repeats";

    // The list and the graph go to their moves.
    review.show();
    QListWidget* list = review.Mistakes();
    ASSERT_GT(list->count(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(view->Reviewing());
    const int listedMove = g_moveCount;
    EXPECT_GT(listedMove, 0);
    EXPECT_LT(listedMove, 9);
    QWidget* graph = review.Graph();
    graph->resize(300, 150);
    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(4, 75));
    EXPECT_EQ(g_moveCount, 0);
    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(296, 75));
    EXPECT_EQ(g_moveCount, 9);

    // Saved with the game, and read back by Open game.
    QTemporaryDir dir;
    ui.recordFile = dir.filePath("reviewed.psq");
    view->OnCommand(cmd::SAVE_GAME);
    NewWindow(0, 1, 1);
    view->SetAnalysisPanels(&analysis, &review);
    review.Clear();
    view->OnCommand(cmd::OPEN_GAME);
    ASSERT_TRUE(view->Review().has_value());
    EXPECT_EQ(*view->Review(), first);
    EXPECT_EQ(review.Points().size(), 10u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AnalysisTest, TheReviewCanBeCancelledAndNeedsAGame) {
    view->OnCommand(cmd::ANALYSE_GAME);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "There is no move to analyse yet.");

    PasteGame(kShortGame);
    g_analysisNodes = 0;
    ui.hand = [](QDialog& dialog) {
        auto& box = dynamic_cast<QInputDialog&>(dialog);
        box.setTextValue(box.comboBoxItems().back());  // deep: long enough to be cancelled
        box.accept();
    };
    view->OnCommand(cmd::ANALYSE_GAME);
    ASSERT_EQ(view->Thinking().Current(), Thinker::Kind::REVIEW);
    ASSERT_NE(view->ReviewProgress(), nullptr);
    QPushButton* cancel = view->ReviewProgress()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_NE(view->Thinking().Current(), Thinker::Kind::REVIEW);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->Review().has_value());
    // A new game forgets a review.
    AnalyseQuickly();
    ASSERT_TRUE(view->Review().has_value());
    view->OnNewGame();
    EXPECT_FALSE(view->Review().has_value());
    EXPECT_TRUE(review.Points().empty());
}

}  // namespace
