// The analysis view: while its panel is shown, the tournament player thinks without a limit on
// the position shown (also while reviewing), one round of deepening after another, each round
// its three best lines (the best, then the best without it, then without both). It runs as a
// job of the window's Thinker: a move, undo, review step, new game or closing stops it, and the
// next paint starts it again on the new position. A line clicked shows on the board as numbered
// translucent stones until the pointer leaves the lines.
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "engine/board.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "player/opening_choices.h"
#include "player/strong/search.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "ui/analysis_panel.h"
#include "ui/board_view.h"
#include "ui/language.h"
#include "ui/title.h"

namespace {

constexpr int ANALYSIS_LINES = 3;
constexpr int ANALYSIS_MAX_DEPTH = 60;
constexpr int64_t ROUND_MILLIS = 200;  // the first round's time for each of its lines
constexpr int RETRY_MILLIS = 100;

std::string TrText(const char* text) {
    return Tr(text).toStdString();
}

}  // namespace

int64_t g_analysisNodes = 0;

QString BlackChanceText(int32_t score, bool blackToMove) {
    if (std::abs(score) >= strong::PROVEN_SCORE)
        return QString::fromStdString(AnalysisSummary(score, blackToMove, &TrText));
    const int32_t black = blackToMove ? score : -score;
    return Tr(QT_TRANSLATE_NOOP("Renju", "Black %1%")).arg(opening_choices::WinPercent(black));
}

uint64_t CBoardView::PositionKey() const {
    uint64_t key = 1469598103934665603ULL ^ static_cast<uint64_t>(g_boardSize * 4 + g_gameRule);
    for (int i = 0; i < g_moveCount; ++i) {
        key = (key ^ static_cast<uint64_t>(g_moves[i].x * 32 + g_moves[i].y + 1)) * 1099511628211ULL;
    }
    return key ^ static_cast<uint64_t>(g_moveCount);
}

void CBoardView::SetAnalysisPanels(CAnalysisPanel* analysis, CReviewPanel* review) {
    m_analysisPanel = analysis;
    m_reviewPanel = review;
    if (m_analysisPanel) {
        m_analysisPanel->onChoose = [this](const std::vector<int>& line) {
            m_previewLine = line;
            update();
        };
        m_analysisPanel->onLeave = [this] {
            if (m_previewLine.empty()) return;
            m_previewLine.clear();
            update();
        };
    }
    if (m_reviewPanel) m_reviewPanel->onGoTo = [this](int move) { GoToReviewedMove(move); };
}

void CBoardView::SetAnalysisShown(bool shown) {
    if (shown == m_analysisShown) return;
    m_analysisShown = shown;
    if (shown) {
        m_analysisFinished = false;  // shown again: thought again
        ScheduleAnalysis();
        return;
    }
    if (m_thinker.Current() == Thinker::Kind::ANALYSIS) m_thinker.Stop();
    m_previewLine.clear();
    update();
    StartStrongPondering();
}

void CBoardView::ScheduleAnalysis() {
    if (!m_analysisShown || m_analysisScheduled) return;
    m_analysisScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_analysisScheduled = false;
        MaybeStartAnalysis();
    });
}

void CBoardView::MaybeStartAnalysis() {
    if (!m_analysisShown || Closing()) return;
    const Thinker::Kind kind = m_thinker.Current();
    const uint64_t key = PositionKey();
    if (kind == Thinker::Kind::ANALYSIS && key == m_analysisKey) return;
    if (kind == Thinker::Kind::NONE && m_analysisFinished && key == m_analysisKey) return;
    // The play flow at work, the computer's own thinking, the hint, the threat finder and the
    // game review come first (pondering gives way): a look again a little later.
    if (m_busy || m_editing ||
        (kind != Thinker::Kind::NONE && kind != Thinker::Kind::PONDER && kind != Thinker::Kind::ANALYSIS)) {
        QTimer::singleShot(RETRY_MILLIS, this, [this] { ScheduleAnalysis(); });
        return;
    }
    StartAnalysis();
}

void CBoardView::StartAnalysis() {
    StopPondering();  // the eight levels' pondering borrows the engine board that is copied here
    m_analysisKey = PositionKey();
    m_analysisFinished = false;
    m_previewLine.clear();
    if (g_moveCount >= GamePointCount()) {
        m_thinker.Stop();
        m_analysisFinished = true;
        if (m_analysisPanel) m_analysisPanel->ShowIdle(Tr(QT_TRANSLATE_NOOP("Renju", "The board is full.")));
        return;
    }
    if (m_analysisPanel) m_analysisPanel->ShowIdle(Tr(QT_TRANSLATE_NOOP("Renju", "Thinking...")));
    strong::GamePlayer().SetThreads(g_threads);
    const Position position = g_position;
    const uint64_t key = m_analysisKey;
    const int64_t nodeLimit = g_analysisNodes;
    m_thinker.Start(
        Thinker::Kind::ANALYSIS,
        [this, position, key, nodeLimit](const std::atomic<int32_t>& stop, const Thinker::Report& report) {
            const auto start = std::chrono::steady_clock::now();
            int64_t nodes = 0;
            const auto stopped = [&] { return stop.load(std::memory_order_relaxed) != 0; };
            for (int depth = 1; depth <= ANALYSIS_MAX_DEPTH && !stopped(); ++depth) {
                std::vector<strong::ThinkResult> lines;
                std::vector<int> excluded;
                while (static_cast<int>(lines.size()) < ANALYSIS_LINES && !stopped()) {
                    // Each round may take twice the time of the one before, so that the first
                    // lines come at once and the threat looks of the best line grow with them.
                    strong::ThinkLimits limits;
                    limits.millis = ROUND_MILLIS << std::min(depth - 1, 24);
                    limits.nodes = nodeLimit;
                    limits.maxDepth = depth;
                    limits.excluded = excluded;
                    const strong::ThinkResult r = strong::GamePlayer().Think(position, limits, &stop);
                    nodes += r.nodes + r.solverNodes;
                    // No other move (an empty board has one first move): the lines end here.
                    if (stopped() || r.point < 0 ||
                        std::find(excluded.begin(), excluded.end(), r.point) != excluded.end())
                        break;
                    lines.push_back(r);
                    excluded.push_back(r.point);
                    const int64_t millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - start)
                                               .count();
                    report([this, key, depth, nodes, millis, lines] {
                        OnAnalysisRound(key, depth, nodes, millis, lines);
                    });
                }
                if (lines.empty()) break;
            }
            report([this] {
                m_thinker.Done();
                m_analysisFinished = true;
            });
        });
}

void CBoardView::OnAnalysisRound(uint64_t key, int depth, int64_t nodes, int64_t millis,
                                 const std::vector<strong::ThinkResult>& lines) {
    // A report of another position (a record opened meanwhile) is not shown.
    if (key != PositionKey() || !m_analysisPanel || lines.empty()) return;
    const bool blackToMove = g_moveCount % 2 == 0;
    // The best line first; the others, each the best without those before it, by their scores.
    std::vector<strong::ThinkResult> sorted = lines;
    std::stable_sort(
        sorted.begin() + 1, sorted.end(),
        [](const strong::ThinkResult& a, const strong::ThinkResult& b) { return a.score > b.score; });
    std::vector<AnalysisLine> shown;
    for (const strong::ThinkResult& r : sorted) {
        AnalysisLine line;
        line.points = r.line.empty() ? std::vector<int>{r.point} : r.line;
        QStringList moves;
        for (int p : line.points)
            moves << QString::fromStdString(records::MoveName(p % BOARD_SIZE, p / BOARD_SIZE, g_boardSize));
        line.text =
            moves.join(' ') + Tr(QT_TRANSLATE_NOOP("Renju", ": ")) + BlackChanceText(r.score, blackToMove);
        shown.push_back(line);
    }
    const int64_t perSecond = millis > 0 ? nodes * 1000 / millis : 0;
    const QString summary = Tr(QT_TRANSLATE_NOOP("Renju", "%1 - depth %2, %3 nodes a second"))
                                .arg(BlackChanceText(lines.front().score, blackToMove))
                                .arg(depth)
                                .arg(QLocale().toString(static_cast<qlonglong>(perSecond)));
    m_analysisPanel->ShowLines(summary, shown);
    m_analysisDepth = depth;
}

void CBoardView::PaintLinePreview(QPainter& painter) {
    if (m_previewLine.empty() || m_boardShown == 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = m_cellWidth / 2, v = m_cellHeight / 2;
    QFont font = painter.font();
    font.setPixelSize(std::max(6, m_cellHeight * 11 / 24));
    font.setBold(true);
    painter.setFont(font);
    for (size_t i = 0; i < m_previewLine.size(); ++i) {
        const int p = m_previewLine[i];
        const int x = p % BOARD_SIZE, y = p / BOARD_SIZE;
        if (!InGameBoard(x, y) || g_gameBoard[CellIndex(x, y)] != CELL_EMPTY) continue;
        const bool black = (g_moveCount + i) % 2 == 0;
        const QRect box(m_gridLeft + x * m_cellWidth - h + 1, m_gridTop + y * m_cellHeight - v + 1, 2 * h - 1,
                        2 * v - 1);
        painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
        painter.setBrush(black ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 170));
        painter.drawEllipse(box);
        painter.setPen(black ? QColor(255, 255, 255) : QColor(0, 0, 0));
        painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
    }
    painter.restore();
}
