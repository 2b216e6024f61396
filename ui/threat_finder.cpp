// The threat finder: a win by fours, or by fours and threes, for the side to move on the
// position shown, searched by the tournament player's solver on the Thinker's thread; a win
// found is shown as numbered stones that Left and Right step through.
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "engine/board.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "player/strong/position.h"
#include "player/strong/threats.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "ui/board_view.h"
#include "ui/commands.h"
#include "ui/interaction.h"
#include "ui/language.h"

int64_t g_threatFinderNodes = 2000000;

namespace {

constexpr int PROGRESS_MILLIS = 200;  // how often the title's node count moves on

const char* const kFinderCaption = QT_TRANSLATE_NOOP("Renju", "Find a win");
const char* const kSearchingFours =
    QT_TRANSLATE_NOOP("Renju", "looking for a win by fours for %1: %2 nodes (Escape stops)");
const char* const kSearchingThrees =
    QT_TRANSLATE_NOOP("Renju", "looking for a win by fours and threes for %1: %2 nodes (Escape stops)");
const char* const kNoneFound =
    QT_TRANSLATE_NOOP("Renju", "%1 to move: none found within the limit (%2 nodes searched).");
const char* const kFoundFours = QT_TRANSLATE_NOOP("Renju", "%1 wins by fours: %2");
const char* const kFoundThrees = QT_TRANSLATE_NOOP("Renju", "%1 wins by fours and threes: %2");
const char* const kShowing =
    QT_TRANSLATE_NOOP("Renju", "win found: move %1 of %2 shown (Left and Right step, Escape hides)");
const char* const kColourNames[2] = {QT_TRANSLATE_NOOP("Renju", "Black"),
                                     QT_TRANSLATE_NOOP("Renju", "White")};

const std::vector<int> kNoWin;

// The solver's line stops at the attack after which no defence is left: two fives to make, a
// four whose block is forbidden, or threes whose open fours cannot all be stopped. The player
// reads it to the five: the defender blocks where it may, the attacker goes on where the block
// leaves a way. A line that cannot be read on so stays as the solver gave it.
std::vector<int> WithTheFive(const std::vector<int>& found) {
    auto pos = std::make_unique<Position>(g_position);
    const uint8_t attacker = pos->SideToMove();
    const uint8_t defender = strong::Opponent(attacker);
    for (const int p : found) {
        if (!pos->Empty(p)) return found;  // not a line of this position
        strong::Play(*pos, p);
    }
    if (found.size() % 2 == 0) return found;
    const auto points = [&](auto test) {
        std::vector<int> all;
        for (int p = 0; p < POINT_COUNT; ++p) {
            if (pos->Empty(p) && test(p)) all.push_back(p);
        }
        return all;
    };
    std::vector<int> line = found;
    for (int steps = 0; steps < 4; ++steps) {
        const std::vector<int> fives = points([&](int p) { return strong::MakesFive(*pos, attacker, p); });
        if (!fives.empty()) {
            const auto block = std::find_if(fives.begin(), fives.end(),
                                            [&](int p) { return strong::Legal(*pos, defender, p); });
            if (block == fives.end()) return line;  // no block allowed: the five waits for any answer
            if (fives.size() == 1) return found;    // a five that can be stopped is no win shown
            line.push_back(*block);
            line.push_back(*block == fives.front() ? fives.back() : fives.front());
            return line;
        }
        // Open fours to come: the defender takes one point of them, the attacker makes one of the rest.
        const std::vector<int> open = points([&](int p) { return strong::HasOpenFour(*pos, attacker, p); });
        if (open.empty() || !strong::Legal(*pos, defender, open.front())) return found;
        line.push_back(open.front());
        strong::Play(*pos, open.front());
        const std::vector<int> left = points([&](int p) {
            return strong::HasOpenFour(*pos, attacker, p) && strong::Legal(*pos, attacker, p);
        });
        if (left.empty()) return found;
        line.push_back(left.front());
        strong::Play(*pos, left.front());
    }
    return found;
}

}  // namespace

void CBoardView::FindWin(bool fours) {
    if (m_busy) return;
    Interaction& ui = CurrentInteraction();
    if (FindingWin()) {  // the item again: stop
        StopFinder();
        return;
    }
    if (m_boardShown == 0 || m_editing || m_selfPlay || ComputerThinking() || g_gameOver != 0 ||
        g_moveCount >= GamePointCount()) {
        ui.Beep();
        return;
    }
    HideFoundWin();
    HideHint();
    StopThinking();  // pondering borrows the engine board the position is copied from
    const Position position = g_position;
    const int attacker = g_moveCount % 2;  // 0 Black, 1 White
    const uint8_t colour = attacker == 0 ? CELL_BLACK : CELL_WHITE;
    const int64_t nodes = std::max<int64_t>(1, g_threatFinderNodes);
    m_finderFours = fours;
    m_finderNodes = std::make_shared<std::atomic<int64_t>>(0);
    m_thinker.Start(Thinker::Kind::THREATS,
                    [this, position, colour, attacker, fours, nodes, progress = m_finderNodes](
                        const std::atomic<int32_t>& stop, const Thinker::Report& report) {
                        strong::ThreatLimits limits;
                        limits.maxNodes = nodes;
                        limits.deepen = true;  // short wins first, as the tournament player looks
                        limits.stop = &stop;
                        limits.progress = progress.get();
                        const strong::ThreatResult r = strong::SolveThreats(
                            position, colour,
                            fours ? strong::ThreatKind::FOURS : strong::ThreatKind::FOURS_AND_THREES, limits);
                        report([this, fours, r, attacker] {
                            m_thinker.Done();
                            OnFinderResult(fours, r.win && r.complete, r.line, r.nodes, attacker);
                        });
                    });
    if (!m_finderClock) {
        m_finderClock = new QTimer(this);
        connect(m_finderClock, &QTimer::timeout, this, &CBoardView::ShowFinderProgress);
    }
    m_finderClock->start(PROGRESS_MILLIS);
    setCursor(Qt::BusyCursor);
    UpdateTitleNow(m_lastScore);
}

void CBoardView::ShowFinderProgress() {
    // A move, undo, review step or new game stopped the job: the count goes with it.
    if (!FindingWin() && m_finderClock->isActive()) {
        m_finderClock->stop();
        if (!ComputerThinking()) unsetCursor();  // a think that replaced the job keeps its own
    }
    UpdateTitleNow(m_lastScore);
}

void CBoardView::StopFinder() {
    if (!FindingWin()) return;
    m_thinker.Stop();
    ShowFinderProgress();
}

void CBoardView::OnFinderResult(bool fours, bool win, const std::vector<int>& line, int64_t nodes,
                                int attacker) {
    ShowFinderProgress();
    if (Closing()) return;
    const QString side = Tr(kColourNames[attacker]);
    if (!win || line.empty()) {
        CurrentInteraction().ShowMessage(
            this, Tr(kFinderCaption),
            Tr(kNoneFound).arg(side, QLocale().toString(static_cast<qlonglong>(nodes))),
            MessageIcon::INFORMATION, MessageButtons::OK);
        return;
    }
    m_foundWin = WithTheFive(line);
    m_foundAt.assign(g_moves, g_moves + g_moveCount);
    m_foundStep = static_cast<int>(m_foundWin.size());
    update();
    UpdateTitleNow(m_lastScore);
    std::vector<MoveEntry> moves;
    for (const int p : m_foundWin)
        moves.push_back({p % BOARD_SIZE, p / BOARD_SIZE});
    const QString list = QString::fromStdString(records::MoveList(moves, g_boardSize));
    CurrentInteraction().ShowMessage(this, Tr(kFinderCaption),
                                     Tr(fours ? kFoundFours : kFoundThrees).arg(side, list),
                                     MessageIcon::INFORMATION, MessageButtons::OK);
}

// Shown only on the position it was found on: any move, undo, review step or new game hides it.
bool CBoardView::FoundWinShown() const {
    if (m_foundWin.empty() || m_editing || static_cast<int>(m_foundAt.size()) != g_moveCount) return false;
    for (int i = 0; i < g_moveCount; ++i) {
        if (m_foundAt[i].x != g_moves[i].x || m_foundAt[i].y != g_moves[i].y) return false;
    }
    return true;
}

const std::vector<int>& CBoardView::FoundWin() const {
    return FoundWinShown() ? m_foundWin : kNoWin;
}

void CBoardView::HideFoundWin() {
    if (m_foundWin.empty()) return;
    m_foundWin.clear();
    m_foundAt.clear();
    m_foundStep = 0;
    update();
    UpdateTitleNow(m_lastScore);
}

bool CBoardView::StepFoundWin(int id) {
    if (id != cmd::REVIEW_BACK && id != cmd::REVIEW_FORWARD) return false;
    if (!FoundWinShown()) return false;
    const int last = static_cast<int>(m_foundWin.size());
    m_foundStep = std::clamp(m_foundStep + (id == cmd::REVIEW_FORWARD ? 1 : -1), 1, last);
    update();
    UpdateTitleNow(m_lastScore);
    return true;
}

// Translucent stones with their numbers, over the image: they go when the win is hidden.
void CBoardView::PaintFoundWin(QPainter& painter) {
    if (!FoundWinShown() || m_boardShown == 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int r = std::max(2, m_cellWidth * 9 / 20);
    QFont font = painter.font();
    font.setPixelSize(std::max(6, m_cellWidth * 2 / 5));
    font.setBold(true);
    painter.setFont(font);
    const int attacker = g_moveCount % 2;
    for (int i = 0; i < m_foundStep && i < static_cast<int>(m_foundWin.size()); ++i) {
        const int p = m_foundWin[i];
        const bool black = (attacker + i) % 2 == 0;
        const QPoint c(m_gridLeft + (p % BOARD_SIZE) * m_cellWidth,
                       m_gridTop + (p / BOARD_SIZE) * m_cellHeight);
        painter.setPen(QPen(black ? Qt::black : Qt::white, 2));
        painter.setBrush(black ? QColor(0, 0, 0, 140) : QColor(255, 255, 255, 160));
        painter.drawEllipse(c, r, r);
        painter.setPen(black ? Qt::white : Qt::black);
        painter.drawText(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(i + 1));
    }
    painter.restore();
}

QString CBoardView::FinderText() const {
    if (FindingWin()) {
        const qlonglong nodes = m_finderNodes ? m_finderNodes->load(std::memory_order_relaxed) : 0;
        return Tr(m_finderFours ? kSearchingFours : kSearchingThrees)
            .arg(Tr(kColourNames[g_moveCount % 2]), QLocale().toString(nodes));
    }
    if (FoundWinShown()) return Tr(kShowing).arg(m_foundStep).arg(m_foundWin.size());
    return {};
}

QString CBoardView::StudyText() const {
    const QString editor = EditorText();
    return editor.isEmpty() ? FinderText() : editor;
}

void CBoardView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Escape) {
            if (FindingWin()) return StopFinder();
            if (FoundWinShown()) return HideFoundWin();
            if (m_editing) return CancelEditor();
        }
        if (event->key() == Qt::Key_Space && m_editing) {
            int black = 0, white = 0;
            for (const uint8_t cell : m_editCells) {
                black += cell == CELL_BLACK;
                white += cell == CELL_WHITE;
            }
            const int side = m_editSide >= 0 ? m_editSide : black > white ? 1 : 0;
            m_editSide = 1 - side;
            UpdateTitleNow(m_lastScore);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
