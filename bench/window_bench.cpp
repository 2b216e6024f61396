// How long the window takes to close while the tournament player thinks on a move that it may
// think about for an hour: the stop and the wait for its thread, and the window going away; and
// how long it takes to redraw while the threat finder thinks; the analysis view's first line and
// the review of a 60-move game, with the window redrawn while it thinks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "app/main_frame.h"
#include "engine/board.h"
#include "engine/patterns.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "ui/analysis_panel.h"
#include "ui/board_view.h"
#include "ui/commands.h"
#include "ui/forbidden_marks.h"
#include "ui/interaction.h"

namespace {

void PlayOn(int x, int y) {
    RecordPush(x, y);
    EnginePush(x, y);
}

void CloseWhileThinking(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto frame = std::make_unique<CMainFrame>();
        frame->resize(600, 640);
        frame->show();
        QCoreApplication::processEvents();
        g_level = TOURNAMENT_LEVEL;
        g_timeLimit = 3600;
        for (const auto& [x, y] : {std::pair{9, 9}, {10, 9}, {9, 11}, {10, 11}})
            PlayOn(x, y);
        CBoardView* view = frame->View();
        view->Invalidate();
        QCoreApplication::processEvents();
        const BoardGeometry g = view->Geometry();
        QTest::mouseClick(view, Qt::LeftButton, {},
                          QPoint(g.left + 3 * g.cellWidth, g.top + 3 * g.cellHeight));
        if (!view->ComputerThinking()) {
            state.SkipWithError("the computer was not thinking");
            break;
        }
        QTest::qWait(static_cast<int>(state.range(0)));  // let it get deep into its think
        state.ResumeTiming();

        frame->close();
        frame.reset();

        state.PauseTiming();
        g_level = 1;
        state.ResumeTiming();
    }
}
BENCHMARK(CloseWhileThinking)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A crowded 15 x 15 game: stones of both colours by turns on random points, none making five
// or more in a row, and a seed picked so that several points are forbidden to Black.
struct CrowdedBoard {
    uint8_t cells[BOARD_CELLS] = {};
    int stones = 0;
    size_t forbidden = 0;
};

int RunThrough(const uint8_t* cells, int x, int y, uint8_t stone, int dx, int dy) {
    int run = 1;
    for (const int sign : {-1, 1}) {
        for (int k = 1;; ++k) {
            const int px = x + sign * k * dx, py = y + sign * k * dy;
            if (px < 0 || py < 0 || px >= SMALL_BOARD_SIZE || py >= SMALL_BOARD_SIZE) break;
            if (cells[CellIndex(px, py)] != stone) break;
            ++run;
        }
    }
    return run;
}

CrowdedBoard MakeCrowdedBoard(int stones) {
    for (unsigned seed = 1;; ++seed) {
        CrowdedBoard board;
        std::mt19937 random(seed);
        std::vector<int> points(SMALL_BOARD_SIZE * SMALL_BOARD_SIZE);
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = static_cast<int>(i);
        std::shuffle(points.begin(), points.end(), random);
        for (const int p : points) {
            if (board.stones == stones) break;
            const int x = p % SMALL_BOARD_SIZE, y = p / SMALL_BOARD_SIZE;
            const uint8_t stone = StoneOfMove(board.stones);
            bool five = false;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}})
                five = five || RunThrough(board.cells, x, y, stone, dx, dy) >= 5;
            if (five) continue;
            board.cells[CellIndex(x, y)] = stone;
            ++board.stones;
        }
        board.forbidden = FindForbiddenPoints(board.cells, SMALL_BOARD_SIZE).size();
        if (board.stones == stones && board.forbidden >= 4) return board;
    }
}

// What the window works out when the position changes: every forbidden point of the board with
// its rule and lines. Repeated so that the median is reported.
void ForbiddenMarksOfCrowdedBoard(benchmark::State& state) {
    const CrowdedBoard board = MakeCrowdedBoard(static_cast<int>(state.range(0)));
    size_t found = 0;
    for (auto _ : state) {
        const std::vector<ForbiddenMark> marks = FindForbiddenPoints(board.cells, SMALL_BOARD_SIZE);
        found = marks.size();
        benchmark::DoNotOptimize(marks.data());
    }
    if (found != board.forbidden) state.SkipWithError("the marks changed from run to run");
    state.counters["stones"] = board.stones;
    state.counters["forbidden"] = static_cast<double>(found);
}
BENCHMARK(ForbiddenMarksOfCrowdedBoard)
    ->Arg(110)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// Messages are answered at once: a finished search must not wait for a person.
class SilentInteraction : public Interaction {
public:
    MessageAnswer ShowMessage(QWidget*, const QString&, const QString&, MessageIcon,
                              MessageButtons) override {
        return MessageAnswer::OK;
    }
    bool RunDialog(QDialog&) override { return false; }
    QString ChooseRecordFile(QWidget*, bool) override { return {}; }
    void Beep() override {}
    void Pause(int) override {}
};

// A full redraw of the window, and the events after it, while the threat finder looks for a win
// by fours and threes on its own thread (restarted if it ends).
void RedrawWhileFindingWin(benchmark::State& state) {
    SilentInteraction silent;
    SetInteraction(&silent);
    auto frame = std::make_unique<CMainFrame>();
    frame->resize(600, 640);
    frame->show();
    QCoreApplication::processEvents();
    g_threatFinderNodes = int64_t{1} << 40;  // until stopped, unless it finishes
    // Black's two open twos cross at one point, but White's spaced stones hold broken fours to
    // answer a three with: the search of fours and threes runs long.
    for (const auto& [x, y] : {std::pair{8, 5}, {5, 13}, {8, 6}, {7, 13}, {6, 7}, {9, 13}, {7, 7}, {11, 13}})
        PlayOn(x, y);
    CBoardView* view = frame->View();
    view->Invalidate();
    QCoreApplication::processEvents();
    int starts = 0, busy = 0, redraws = 0;
    for (auto _ : state) {
        if (!view->FindingWin()) {
            state.PauseTiming();
            view->OnCommand(cmd::FIND_WIN_THREES);
            ++starts;
            state.ResumeTiming();
        }
        view->Invalidate();
        view->repaint();
        QCoreApplication::processEvents();
        busy += view->FindingWin() ? 1 : 0;
        ++redraws;
    }
    state.counters["starts"] = starts;
    state.counters["thinking"] = redraws ? static_cast<double>(busy) / redraws : 0.0;
    frame->close();
    frame.reset();
    SetInteraction(nullptr);
    g_threatFinderNodes = 2000000;
}
BENCHMARK(RedrawWhileFindingWin)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The first 60 moves of a game the tournament player played against itself under the renju rule
// on 19 x 19 (x, y from the top left): a real middle game, mostly quiet, so that each position's
// search runs to its node limit.
std::vector<std::pair<int, int>> SixtyMoves() {
    return {std::pair{9, 9}, {9, 8},  {11, 8}, {10, 6}, {12, 6},  {10, 7}, {10, 9},  {8, 9},   {11, 6},
            {12, 7},         {11, 9}, {11, 7}, {9, 7},  {13, 7},  {14, 7}, {13, 9},  {12, 8},  {10, 4},
            {10, 8},         {8, 6},  {14, 8}, {13, 8}, {13, 6},  {14, 6}, {13, 11}, {12, 10}, {7, 7},
            {11, 4},         {16, 9}, {15, 8}, {10, 3}, {8, 7},   {8, 8},  {10, 10}, {14, 11}, {6, 6},
            {7, 6},          {9, 4},  {8, 4},  {11, 3}, {12, 4},  {12, 2}, {9, 5},   {11, 1},  {11, 2},
            {14, 4},         {13, 3}, {13, 1}, {14, 0}, {12, 1},  {14, 1}, {14, 9},  {15, 10}, {13, 12},
            {14, 2},         {15, 1}, {7, 8},  {7, 9},  {12, 11}, {15, 11}};
}

// Runs the events until `done` holds.
template <typename Done>
void Until(Done done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The window wide enough for the side panels, its computer on one thread.
std::unique_ptr<CMainFrame> OpenWideWindow() {
    auto frame = std::make_unique<CMainFrame>();
    frame->resize(900, 640);
    frame->show();
    g_threads = 1;
    return frame;
}

// Six stones with no three, no four and nothing forced: the first search is a real one.
void PlayQuietOpening() {
    for (const auto& [x, y] : {std::pair{9, 9}, {10, 10}, {10, 9}, {8, 9}, {9, 11}, {11, 8}})
        PlayOn(x, y);
}

// The analysis view's first line: from showing the panel on a quiet opening position (no three,
// no four, nothing forced, so the first round is a real search) to the first line on it, on one
// thread.
void AnalysisFirstLine(benchmark::State& state) {
    auto frame = OpenWideWindow();
    PlayQuietOpening();
    frame->View()->Invalidate();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        frame->View()->SetAnalysisShown(true);
        Until([&] { return !frame->AnalysisPanel()->Shown().empty(); });
        state.PauseTiming();
        frame->View()->SetAnalysisShown(false);
        frame->AnalysisPanel()->ShowIdle({});
        state.ResumeTiming();
    }
    frame->close();
}
BENCHMARK(AnalysisFirstLine)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Full redraws, and the events after them, while the analysis view thinks on a quiet position
// (arg 0) or while the computer plays itself move by move at level 8 (arg 1), both on one thread.
void RedrawWhileThinking(benchmark::State& state) {
    SilentInteraction silent;
    SetInteraction(&silent);
    auto frame = OpenWideWindow();
    const int32_t level = g_level;
    g_level = 8;
    PlayQuietOpening();
    CBoardView* view = frame->View();
    view->Invalidate();
    view->repaint();  // the board is shown: free play needs it
    QCoreApplication::processEvents();
    const bool analysis = state.range(0) == 0;
    if (analysis)
        view->SetAnalysisShown(true);
    else
        view->OnCommand(cmd::COMPUTER_VS_COMPUTER);
    QCoreApplication::processEvents();
    int busy = 0, redraws = 0;
    for (auto _ : state) {
        view->Invalidate();
        view->repaint();
        QCoreApplication::processEvents();
        busy += view->Thinking().Current() != Thinker::Kind::NONE ? 1 : 0;
        ++redraws;
    }
    state.counters["thinking"] = redraws ? static_cast<double>(busy) / redraws : 0.0;
    if (analysis)
        view->SetAnalysisShown(false);
    else if (view->SelfPlaying())
        view->OnCommand(cmd::COMPUTER_VS_COMPUTER);
    frame->close();
    frame.reset();
    g_level = level;
    SetInteraction(nullptr);
}
BENCHMARK(RedrawWhileThinking)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Analyse game on a game of 60 moves at the normal limit (100,000 nodes a position), one thread.
class NormalReview : public SilentInteraction {
public:
    bool RunDialog(QDialog& dialog) override {
        dialog.accept();  // the dialog's choice at start: normal
        return true;
    }
};

void AnalyseSixtyMoveGame(benchmark::State& state) {
    NormalReview normal;
    SetInteraction(&normal);
    auto frame = OpenWideWindow();
    const int32_t rule = g_rule;
    g_rule = 1;  // the game's own rule (Black's forbidden points)
    for (const auto& [x, y] : SixtyMoves())
        PlayOn(x, y);
    frame->View()->Invalidate();
    QCoreApplication::processEvents();
    std::vector<int64_t> redraws;  // microseconds, of the redraws made while the review thought on
    for (auto _ : state) {
        frame->View()->OnCommand(cmd::ANALYSE_GAME);
        // The window redraws while the review thinks. A round in which the review ended (its
        // panel shown, the window widened) is not a redraw while it thinks, and is left out.
        while (frame->View()->Thinking().Current() == Thinker::Kind::REVIEW) {
            QElapsedTimer redraw;
            redraw.start();
            frame->View()->Invalidate();
            frame->View()->repaint();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (frame->View()->Thinking().Current() == Thinker::Kind::REVIEW)
                redraws.push_back(redraw.nsecsElapsed() / 1000);
        }
        if (!frame->View()->Review() || frame->View()->Review()->entries.size() != 61) {
            state.SkipWithError("no review of the 61 positions");
            break;
        }
    }
    std::sort(redraws.begin(), redraws.end());
    state.counters["redraws"] = static_cast<double>(redraws.size());
    if (!redraws.empty()) {
        state.counters["median_redraw_ms"] = redraws[redraws.size() / 2] / 1000.0;
        state.counters["p99_redraw_ms"] = redraws[redraws.size() * 99 / 100] / 1000.0;
        state.counters["slowest_redraw_ms"] = redraws.back() / 1000.0;
    }
    frame->close();
    g_rule = rule;
    SetInteraction(nullptr);
}
BENCHMARK(AnalyseSixtyMoveGame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!LoadPatternTables(RENJU_TABLE_DIR).ok) {
        std::fprintf(stderr, "pattern tables not found in %s\n", RENJU_TABLE_DIR);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
