// The hint: the tournament player's move for the human, thought off the window's thread, and
// the tournament player's score and expected line beside the title's judgement.
#include "player/hint.h"

#include "engine/board.h"
#include "player/board_size.h"
#include "player/driver.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "player/strong/search.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "ui/board_view.h"
#include "ui/interaction.h"
#include "ui/language.h"
#include "ui/title.h"

namespace {

bool EmptyPoint(int p) {
    return p >= 0 && p < POINT_COUNT && g_gameBoard[CellIndex(p % BOARD_SIZE, p / BOARD_SIZE)] == CELL_EMPTY;
}

}  // namespace

void CBoardView::OnHint() {
    if (m_busy) return;
    if (ComputerThinking()) {  // the player is busy with its own move
        CurrentInteraction().Beep();
        return;
    }
    // Only where the human has a move to make: not before a game that the first click starts,
    // not among the fifth-move proposals or a tournament opening's steps, not after the end.
    const bool startsGame = g_moveCount == 0 && (g_rule == 2 || m_humanFirst == 0);
    const bool proposals = (InternationalOpening() && g_moveCount == 4) || OpeningRuns();
    if (m_boardShown == 0 || g_gameOver == 1 || startsGame || proposals || g_moveCount >= GamePointCount()) {
        CurrentInteraction().Beep();
        return;
    }
    HideHint();
    // The hint borrows the engine board no longer, but pondering of the eight levels does.
    StopThinking();
    strong::GamePlayer().SetThreads(g_threads);
    const Position position = g_position;
    const strong::ThinkLimits limits = HintLimits();
    // Anything that changes the board stops the hint first, so an answer that arrives is of
    // the position on the board.
    m_thinker.Start(Thinker::Kind::HINT, [this, position, limits](const std::atomic<int32_t>& stop,
                                                                  const Thinker::Report& report) {
        const int point = strong::GamePlayer().Think(position, limits, &stop).point;
        report([this, point] {
            m_thinker.Done();
            ShowHint(point);
        });
    });
}

void CBoardView::ShowHint(int point) {
    if (Closing()) return;
    if (EmptyPoint(point)) {
        m_hintPoint = point;
        DrawStone(point % BOARD_SIZE, point / BOARD_SIZE, HINT_MARK);
    }
    if (g_gameOver == 0) {
        StartPondering();
        StartStrongPondering();
    }
}

void CBoardView::HideHint() {
    if (m_hintPoint < 0) return;
    const int p = m_hintPoint;
    m_hintPoint = -1;
    if (EmptyPoint(p)) ErasePoint(p % BOARD_SIZE, p / BOARD_SIZE);
}

QString CBoardView::AnalysisText(QString* full) const {
    // The tournament player's last move, while it is still on the board.
    const TournamentAnalysis& a = g_tournamentAnalysis;
    if (g_level != TOURNAMENT_LEVEL || a.move <= 0 || a.move > g_moveCount || a.line.empty()) return {};
    const MoveEntry played = g_moves[a.move - 1];
    if (PointIndex(played.x, played.y) != a.line.front()) return {};
    // The title has room for the short judgement only; the score and the whole line go to the
    // window's tooltip.
    std::vector<MoveEntry> line;
    for (const int p : a.line)
        line.push_back({p % BOARD_SIZE, p / BOARD_SIZE});
    if (full)
        *full = Tr(QT_TRANSLATE_NOOP("Renju", "computer's score %1, line %2"))
                    .arg(a.score)
                    .arg(QString::fromStdString(records::MoveList(line, g_boardSize)));
    return QString::fromStdString(AnalysisSummary(
        a.score, a.move % 2 == 1, [](const char* marked) { return Tr(marked).toStdString(); }));
}
