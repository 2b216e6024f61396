// The position editor and free play: stones set by hand become a game that goes on from there,
// the computer taking the side to move at once, or both sides until stopped.
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <random>

#include "engine/board.h"
#include "engine/values.h"
#include "platform/tick.h"
#include "player/board_size.h"
#include "player/driver.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "ui/board_view.h"
#include "ui/interaction.h"
#include "ui/language.h"

namespace {

const char* const kEditorCaption = QT_TRANSLATE_NOOP("Renju", "Edit position");
const char* const kFiveOnBoard =
    QT_TRANSLATE_NOOP("Renju", "This position cannot be played: %1 already has five or more in a row at %2.");
const char* const kTooManyWhite = QT_TRANSLATE_NOOP(
    "Renju", "This position cannot be played: too many White stones (Black %1, White %2). %3");
const char* const kTooManyBlack = QT_TRANSLATE_NOOP(
    "Renju", "This position cannot be played: too many Black stones (Black %1, White %2). %3");
const char* const kBlackToMoveCounts =
    QT_TRANSLATE_NOOP("Renju", "With Black to move, both colours have as many stones.");
const char* const kWhiteToMoveCounts =
    QT_TRANSLATE_NOOP("Renju", "With White to move, Black has one stone more than White.");
const char* const kEditingBlack = QT_TRANSLATE_NOOP(
    "Renju",
    "editing: Black to move (Space changes); left button Black, right button White, a stone removes");
const char* const kEditingWhite = QT_TRANSLATE_NOOP(
    "Renju",
    "editing: White to move (Space changes); left button Black, right button White, a stone removes");
const char* const kBlack = QT_TRANSLATE_NOOP("Renju", "Black");
const char* const kWhite = QT_TRANSLATE_NOOP("Renju", "White");
const char* const kBlackWins = QT_TRANSLATE_NOOP("Renju", "Black wins");
const char* const kWhiteWins = QT_TRANSLATE_NOOP("Renju", "White wins");
const char* const kSelfPlayDraw = QT_TRANSLATE_NOOP("Renju", "哇! 居然下成和棋.");
const char* const kSelfPlayCaption = QT_TRANSLATE_NOOP("Renju", "Computer vs computer");

constexpr int SELF_PLAY_PAUSE = 150;  // ms between the moves, so that each is seen
constexpr int ORDER_TRIALS = 24;      // orders of Black's stones tried for a record without a forbidden move

// A run of five or more stones of one colour through some point, as a point index, or -1.
int FiveOrMore(const std::vector<uint8_t>& cells, int size, uint8_t colour) {
    const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (cells[PointIndex(x, y)] != colour) continue;
            for (const auto& [dx, dy] : directions) {
                // Counted from the first stone of its run only.
                const int bx = x - dx, by = y - dy;
                if (bx >= 0 && by >= 0 && bx < size && by < size && cells[PointIndex(bx, by)] == colour)
                    continue;
                int run = 0;
                for (int px = x, py = y;
                     px >= 0 && py >= 0 && px < size && py < size && cells[PointIndex(px, py)] == colour;
                     px += dx, py += dy)
                    ++run;
                if (run >= 5) return PointIndex(x, y);
            }
        }
    }
    return -1;
}

QString PointName(int p) {
    return QString::fromStdString(records::MoveName(p % BOARD_SIZE, p / BOARD_SIZE, g_boardSize));
}

}  // namespace

void CBoardView::StartEditor() {
    if (m_busy) return;
    StopThinking();
    m_computerTask = ComputerTask::NONE;
    m_selfPlay = false;
    HideFoundWin();
    HideHint();
    // The position shown is where the editing starts; the whole game is kept for Escape.
    m_editSaved = WholeGame(&m_editSavedOver);
    m_editCells.assign(POINT_COUNT, CELL_EMPTY);
    for (int i = 0; i < g_moveCount; ++i)
        m_editCells[PointIndex(g_moves[i].x, g_moves[i].y)] = i % 2 == 0 ? CELL_BLACK : CELL_WHITE;
    m_editSide = -1;
    EndReview();
    const int32_t menuRule = g_rule;
    g_rule = g_gameRule;
    ResetBoardsOfSize(g_boardSize);
    g_rule = menuRule;
    m_editing = true;
    Invalidate();
    UpdateTitleNow(m_lastScore);
}

void CBoardView::CancelEditor() {
    if (!m_editing) return;
    m_editing = false;
    PutBackGame(m_editSaved);
    g_gameOver = m_editSavedOver;
    Invalidate();
    if (g_gameOver == 0) StartPondering();
}

bool CBoardView::LeaveEditor() {
    Interaction& ui = CurrentInteraction();
    int black = 0, white = 0;
    for (const uint8_t cell : m_editCells) {
        black += cell == CELL_BLACK;
        white += cell == CELL_WHITE;
    }
    const int side = m_editSide >= 0 ? m_editSide : black > white ? 1 : 0;
    QString refusal;
    for (const uint8_t colour : {CELL_BLACK, CELL_WHITE}) {
        const int five = FiveOrMore(m_editCells, g_boardSize, colour);
        if (five >= 0 && refusal.isEmpty())
            refusal = Tr(kFiveOnBoard).arg(Tr(colour == CELL_BLACK ? kBlack : kWhite)).arg(PointName(five));
    }
    // The moves alternate, Black first: Black has as many stones as White, or one more when
    // White is to move.
    const int blackWanted = white + side;
    const QString counts = Tr(side == 0 ? kBlackToMoveCounts : kWhiteToMoveCounts);
    if (refusal.isEmpty() && black < blackWanted)
        refusal = Tr(kTooManyWhite).arg(black).arg(white).arg(counts);
    if (refusal.isEmpty() && black > blackWanted)
        refusal = Tr(kTooManyBlack).arg(black).arg(white).arg(counts);
    if (!refusal.isEmpty()) {
        ui.ShowMessage(this, Tr(kEditorCaption), refusal, MessageIcon::STOP, MessageButtons::OK);
        return false;
    }

    // A record keeps moves: the stones are written as moves, Black and White by turns. Black's
    // are taken in an order in which each is allowed when it is played, where there is one, so
    // that the record reads back.
    std::vector<int> blacks, whites;
    for (int p = 0; p < POINT_COUNT; ++p) {
        if (m_editCells[p] == CELL_BLACK) blacks.push_back(p);
        if (m_editCells[p] == CELL_WHITE) whites.push_back(p);
    }
    m_editing = false;
    // The International Rule's opening is not the edited game's: its restrictions are the Japan Rule's.
    const int32_t gameRule = g_gameRule == 2 ? 1 : g_gameRule;
    // Stones among many of their colour first: a stone that joins lines is the one that would
    // be forbidden last. Other orders are tried while one still needs a forbidden move.
    const auto crowd = [this](int p) {
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = p % BOARD_SIZE + dx, y = p / BOARD_SIZE + dy;
                if ((dx || dy) && InGameBoard(x, y) && m_editCells[PointIndex(x, y)] == CELL_BLACK) ++n;
            }
        }
        return n;
    };
    std::stable_sort(blacks.begin(), blacks.end(), [&](int a, int b) { return crowd(a) > crowd(b); });
    std::mt19937 shuffle(1);
    for (int trial = 0; trial < ORDER_TRIALS; ++trial) {
        if (trial > 0) std::shuffle(blacks.begin(), blacks.end(), shuffle);
        const int32_t menuRule = g_rule;
        g_rule = gameRule;
        ResetBoardsOfSize(g_boardSize);
        g_rule = menuRule;
        bool allowed = true;
        std::vector<int> left = blacks;
        for (size_t i = 0; i < blacks.size(); ++i) {
            auto chosen = left.begin();
            if (g_restricted == 1) {
                chosen = std::find_if(left.begin(), left.end(), [](int p) {
                    return IsForbiddenBlack(p % BOARD_SIZE, p / BOARD_SIZE) != 1;
                });
                if (chosen == left.end()) {
                    allowed = false;
                    chosen = left.begin();
                }
            }
            const int p = *chosen;
            left.erase(chosen);
            RecordPush(p % BOARD_SIZE, p / BOARD_SIZE);
            EnginePush(p % BOARD_SIZE, p / BOARD_SIZE);
            if (i < whites.size()) {
                RecordPush(whites[i] % BOARD_SIZE, whites[i] / BOARD_SIZE);
                EnginePush(whites[i] % BOARD_SIZE, whites[i] / BOARD_SIZE);
            }
        }
        if (allowed) break;
    }
    StartPlayState();
    // The human takes the side to move; the computer answers as in any game.
    g_humanBlack = side == 0 ? 1 : 0;
    g_titleColor = g_humanBlack;
    m_editBase = g_moveCount;
    m_opening.reset();
    m_openingNote.clear();
    m_review.reset();  // of the game before: the edited one is another
    ShowReview();
    RestoreLastComputerMove();
    Invalidate();
    StartPondering();
    return true;
}

void CBoardView::OnEditorClick(Qt::MouseButton button, QPoint pixel) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    const int x = PointFromPixel(pixel.x(), m_gridLeft, m_cellWidth, g_boardSize);
    const int y = PointFromPixel(pixel.y(), m_gridTop, m_cellHeight, g_boardSize);
    if (!InGameBoard(x, y)) return;
    uint8_t& cell = m_editCells[PointIndex(x, y)];
    cell = cell != CELL_EMPTY ? CELL_EMPTY : button == Qt::LeftButton ? CELL_BLACK : CELL_WHITE;
    update();
    UpdateTitleNow(m_lastScore);
}

// Drawn over the empty board of the image, as the game's stones are.
void CBoardView::PaintEditor(QPainter& painter) {
    if (!m_editing || m_boardShown == 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int r = std::max(2, m_cellWidth * 9 / 20);
    for (int p = 0; p < POINT_COUNT; ++p) {
        if (m_editCells[p] == CELL_EMPTY) continue;
        const bool black = m_editCells[p] == CELL_BLACK;
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(black ? Qt::black : Qt::white);
        const QPoint c(m_gridLeft + (p % BOARD_SIZE) * m_cellWidth,
                       m_gridTop + (p / BOARD_SIZE) * m_cellHeight);
        painter.drawEllipse(c, r, r);
    }
    painter.restore();
}

QString CBoardView::EditorText() const {
    if (!m_editing) return {};
    int black = 0, white = 0;
    for (const uint8_t cell : m_editCells) {
        black += cell == CELL_BLACK;
        white += cell == CELL_WHITE;
    }
    const int side = m_editSide >= 0 ? m_editSide : black > white ? 1 : 0;
    return Tr(side == 0 ? kEditingBlack : kEditingWhite);
}

// Where a game goes on move by move: not in an opening's steps, nor before the International
// Rule's fifth move has been chosen, nor after the end.
bool CBoardView::FreePlayAllowed() {
    if (m_busy) return false;
    const bool opening = OpeningRuns() || (InternationalOpening() && g_moveCount <= 4);
    if (m_boardShown == 0 || g_gameOver != 0 || ComputerThinking() || opening ||
        g_moveCount >= GamePointCount()) {
        CurrentInteraction().Beep();
        return false;
    }
    return true;
}

void CBoardView::OnComputerPlaysNow() {
    if (m_selfPlay || !FreePlayAllowed()) return;
    BusyScope busy(this);
    StopThinking();
    HideHint();
    HideFoundWin();
    // From the position shown, as a click there would go on.
    EndReview();
    // The computer takes the side to move; the human has the other colour.
    g_humanBlack = g_moveCount % 2 == 0 ? 0 : 1;
    g_titleColor = g_humanBlack;
    g_moveStartTick = TickCount();
    ComputerTurn();
}

void CBoardView::ToggleSelfPlay() {
    if (m_selfPlay) {
        m_selfPlay = false;
        if (ComputerThinking()) {
            StopThinking();
            m_computerTask = ComputerTask::NONE;
        }
        UpdateTitleNow(m_lastScore);
        return;
    }
    if (!FreePlayAllowed()) return;
    StopThinking();
    HideHint();
    HideFoundWin();
    EndReview();
    m_selfPlay = true;
    SelfPlayStep();
}

void CBoardView::SelfPlayStep() {
    if (!m_selfPlay || m_busy || Closing()) return;
    if (g_gameOver != 0 || m_reviewing || m_editing || g_moveCount >= GamePointCount()) {
        m_selfPlay = false;
        return;
    }
    BusyScope busy(this);
    // Each move is the computer's, for whichever side is to move.
    g_humanBlack = g_moveCount % 2 == 0 ? 0 : 1;
    g_titleColor = g_humanBlack;
    g_moveStartTick = TickCount();
    ComputerTurn();
}

void CBoardView::SelfPlayAfterMove(int32_t value, bool drawn) {
    StopPondering();  // nobody's reply to wait for
    // Nobody's score: the end is said plainly.
    if (value >= FIVE_VALUE || drawn) {
        g_gameOver = 1;
        m_selfPlay = false;
        if (!Closing()) {
            const char* text =
                value >= FIVE_VALUE ? (g_moveCount % 2 == 1 ? kBlackWins : kWhiteWins) : kSelfPlayDraw;
            CurrentInteraction().ShowMessage(this, Tr(kSelfPlayCaption), Tr(text), MessageIcon::NONE,
                                             MessageButtons::OK);
        }
        return;
    }
    // Back to the event loop between moves, so that the window stays live.
    QTimer::singleShot(SELF_PLAY_PAUSE, this, [this] { SelfPlayStep(); });
}
