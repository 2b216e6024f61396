// Start-up of the application: tables, the first showing of the frame, the exit status.
#include "app/startup.h"

#include <unistd.h>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/patterns.h"
#include "player/game_state.h"
#include "tests/ui/view_fixture.h"

namespace fs = std::filesystem;

namespace {

// Keeps each Critical call's caption and text in two lists, index for index, so a test can count
// the reports and read what each one named without any dialog being shown.
class RecordingReporter : public MessageReporter {
public:
    void Critical(const QString& caption, const QString& text) override {
        captions.push_back(caption);
        texts.push_back(text);
    }
    std::vector<QString> captions;
    std::vector<QString> texts;
};

// Runs in an empty working folder, so that only the folder given as the executable's is searched.
class StartUpTest : public ViewTest {
protected:
    // The folder name carries the process id so that two test processes never share it. Leftovers
    // from an earlier run are removed before root/exe is created, and the working folder then
    // becomes root, which holds no tables.
    void SetUp() override {
        ViewTest::SetUp();
        saved_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("renju-startup-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "exe");
        fs::current_path(root_);
    }
    // The working folder is restored before root_ is removed, so the folder being deleted is not
    // the current one. The tables are then reloaded from RENJU_TABLE_DIR, so the next test runs on
    // good tables whatever a start-up from this test's folder loaded.
    void TearDown() override {
        fs::current_path(saved_);
        fs::remove_all(root_);
        LoadPatternTables(RENJU_TABLE_DIR);
    }
    fs::path saved_, root_;
};

// The menu captions are compared in order with their mnemonics, so adding, renaming or reordering
// a menu fails here.
TEST_F(StartUpTest, FrameHasTheTitleAndTheMenus) {
    CMainFrame frame;
    EXPECT_EQ(frame.windowTitle(), "Renju");
    EXPECT_EQ(frame.centralWidget(), frame.View());
    std::vector<QString> captions;
    for (QAction* action : frame.menuBar()->actions())
        captions.push_back(action->text());
    EXPECT_EQ(captions, (std::vector<QString>{"File(&F)", "Edit(&E)", "Instructions(&I)", "Setup(&S)",
                                              "Analysis(&A)", "Help(&H)"}));
}

// The game commands: new game (F2), undo (U) and the hint (H), from the menu and the keys.
TEST_F(StartUpTest, InstructionsMenuStartsAGameAndTakesMovesBack) {
    CMainFrame frame;
    // With the computer moving first, a new game holds the computer's stone at once: 1 move after
    // the first item, 0 after undo.
    frame.View()->SetHumanFirst(0);
    // The menu is found by position, index 2 in the captions checked in the test above.
    QMenu* game = frame.menuBar()->actions()[2]->menu();
    ASSERT_NE(game, nullptr);
    const QList<QAction*> items = game->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Start new game(F2)");
    EXPECT_EQ(items[1]->text(), "Undo(&U)");
    EXPECT_EQ(items[2]->text(), "Hint\tH");
    items[0]->trigger();
    EXPECT_EQ(g_moveCount, 1);
    items[1]->trigger();
    EXPECT_EQ(g_moveCount, 0);

    // Key clicks only reach the frame's shortcuts once it is the active window.
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F2);
    EXPECT_EQ(g_moveCount, 1);
    QTest::keyClick(&frame, Qt::Key_U, Qt::ShiftModifier);  // not undo
    EXPECT_EQ(g_moveCount, 1);
    QTest::keyClick(&frame, Qt::Key_U);
    EXPECT_EQ(g_moveCount, 0);
}

// An empty exe folder makes StartUp return null after exactly one report naming black.dat and the
// folder. It also leaves no window visible.
TEST_F(StartUpTest, MissingTablesAreReportedAndTheProgramFails) {
    RecordingReporter reporter;
    EXPECT_EQ(StartUp(root_ / "exe", reporter), nullptr);
    ASSERT_EQ(reporter.texts.size(), 1u);
    EXPECT_EQ(reporter.captions[0], "Renju");
    EXPECT_TRUE(reporter.texts[0].contains("black.dat")) << reporter.texts[0].toStdString();
    EXPECT_TRUE(reporter.texts[0].contains(QString::fromStdString((root_ / "exe").string())));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible());

    // A short white.dat beside a good black.dat is named too.
    fs::copy_file(fs::path(RENJU_TABLE_DIR) / "black.dat", root_ / "exe" / "black.dat");
    QFile white(QString::fromStdString((root_ / "exe" / "white.dat").string()));
    ASSERT_TRUE(white.open(QIODevice::WriteOnly));
    white.write(QByteArray(1000, '\0'));
    white.close();
    // A fresh reporter keeps the first check's report out of this count.
    RecordingReporter second;
    EXPECT_EQ(RunGame(root_ / "exe", second, {}), EXIT_FAILURE);
    ASSERT_EQ(second.texts.size(), 1u);
    EXPECT_TRUE(second.texts[0].contains("white.dat")) << second.texts[0].toStdString();
}

// The three moves are played before the frame shows, so the stack holds 3 and the title reads Move
// 3.
TEST_F(StartUpTest, WithTablesTheFrameShowsTheBoard) {
    RecordingReporter reporter;
    const std::vector<MoveEntry> moves = {{9, 9}, {10, 10}, {9, 10}};
    const auto frame = StartUp(RENJU_TABLE_DIR, reporter, moves);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(reporter.texts.empty());
    // At least one nonzero byte is taken as proof that black.dat was read.
    EXPECT_TRUE(std::any_of(g_blackTable, g_blackTable + BLACK_TABLE_BYTES, [](int8_t b) { return b != 0; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // Lets the pending resize and paint events run before sizes and pixels are read.
    QCoreApplication::processEvents();

    EXPECT_EQ(frame->frameGeometry().size(), QSize(380, 410));
    CBoardView* view = frame->View();
    EXPECT_EQ(view->width(), frame->width());
    EXPECT_EQ(view->height(), frame->height() - frame->menuBar()->height());
    EXPECT_TRUE(view->BoardShown());
    EXPECT_EQ(view->Image().size(), view->size());
    // (4,4) with an offset of (3,3) is off the grid lines, so it shows the board colour. The
    // centre of Black's last stone at (9,10) shows white from the cross that marks the last move.
    EXPECT_EQ(PixelAt(*view, Centre(*view, 4, 4) + QPoint(3, 3)), kBoardRgb);
    EXPECT_EQ(PixelAt(*view, Centre(*view, 10, 10)), kWhiteRgb);
    EXPECT_EQ(PixelAt(*view, Centre(*view, 9, 10)), kWhiteRgb);  // the last move's cross
    EXPECT_EQ(g_stackCount, 3);
    EXPECT_EQ(frame->windowTitle(), "Renju - Move 3, Time 0.00");
    EXPECT_EQ(g_display, view);
}

TEST_F(StartUpTest, ScreenshotOptionSavesThePaintedWindowAndExits) {
    RecordingReporter reporter;
    StartOptions options;
    options.moves = {{9, 9}};
    options.screenshotPath = QString::fromStdString((root_ / "shot.png").string());
    ASSERT_EQ(RunGame(RENJU_TABLE_DIR, reporter, options), EXIT_SUCCESS);
    QImage shot(options.screenshotPath);
    ASSERT_FALSE(shot.isNull());
    // The inside of the 380 x 410 window, mostly board.
    EXPECT_LE(shot.width(), 380);
    EXPECT_GE(shot.width(), 360);
    EXPECT_LE(shot.height(), 410);
    EXPECT_GE(shot.height(), 380);
    int board = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            board += (shot.pixel(x, y) & 0xffffff) == kBoardRgb;
    EXPECT_GT(board, shot.width() * shot.height() / 2);
}

// Pairs are separated by any run of spaces, and empty text gives an empty list. A coordinate
// outside 0..18, a repeated point, a wrong separator, a third number or letters refuse the whole
// text with nullopt.
TEST(ParseMoves, AcceptsDistinctPointsOnTheBoard) {
    struct Case {
        const char* text;
        std::optional<std::vector<std::pair<int, int>>> moves;
    };
    const std::vector<Case> cases = {
        {"9,9 10,10 9,10", std::vector<std::pair<int, int>>{{9, 9}, {10, 10}, {9, 10}}},
        {"  0,0   18,18 ", std::vector<std::pair<int, int>>{{0, 0}, {18, 18}}},
        {"", std::vector<std::pair<int, int>>{}},
        {"9,19", std::nullopt},
        {"-1,3", std::nullopt},
        {"9,9 9,9", std::nullopt},
        {"9;9", std::nullopt},
        {"9,9,9", std::nullopt},
        {"a,b", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseMoves(c.text);
        // Acceptance is checked first, so a wrongly refused or accepted text is reported before
        // any points are compared.
        ASSERT_EQ(parsed.has_value(), c.moves.has_value()) << c.text;
        if (!parsed) continue;
        std::vector<std::pair<int, int>> got;
        for (const MoveEntry& m : *parsed)
            got.push_back({m.x, m.y});
        EXPECT_EQ(got, *c.moves) << c.text;
    }
}

}  // namespace
