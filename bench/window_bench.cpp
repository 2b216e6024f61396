// How long the window takes to close while the tournament player thinks on a move that it may
// think about for an hour: the stop and the wait for its thread, and the window going away.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <memory>

#include "app/main_frame.h"
#include "engine/board.h"
#include "engine/patterns.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "ui/board_view.h"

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
