#include "ui/board_view.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "engine/board.h"
#include "platform/random.h"
#include "platform/tick.h"
#include "player/board_size.h"
#include "player/driver.h"
#include "player/game_state.h"
#include "player/threads.h"
#include "ui/analysis_panel.h"
#include "ui/language.h"
#include "ui/paint.h"
#include "ui/title.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 40, 40);
const QColor kBoard = QColor::fromRgb(CBoardView::BOARD_COLOR);
const QColor kHint = QColor::fromRgb(CBoardView::HINT_COLOR);
const QColor kThink = QColor::fromRgb(CBoardView::THINK_COLOR);

// The one board window, for the waiting hook; touched on the window's thread only.
CBoardView* s_view = nullptr;

constexpr int kStarPoints[9][2] = {{3, 3},  {9, 3},  {15, 3}, {3, 9},  {9, 9},
                                   {15, 9}, {3, 15}, {9, 15}, {15, 15}};
// The renju board's five: the centre and the four points three lines in from the corners.
constexpr int kSmallStarPoints[5][2] = {{3, 3}, {11, 3}, {7, 7}, {3, 11}, {11, 11}};

}  // namespace

CBoardView::CBoardView(QWidget* parent) : QWidget(parent) {
    // The start-of-run state: empty boards and the default settings of a fresh game.
    StopPondering();
    g_display = this;
    s_view = this;
    ResetBoardsOfSize(g_boardChoice);
    SeedRandom(TickCount());
    g_level = 1;
    StartPlayState();

    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // a forbidden point tells its rule while the pointer rests on it
    connect(&m_thinkClock, &QTimer::timeout, this, [this] { UpdateTitleNow(m_lastScore); });
    m_thinkDeadline.setSingleShot(true);
    connect(&m_thinkDeadline, &QTimer::timeout, this, &CBoardView::OnThinkDeadline);
}

// The play flow's state at the start of a run and of each game: nothing over, nothing
// proposed, no search asked to stop, no prepared answer, and the human's colour.
void CBoardView::StartPlayState() {
    StopThinking();
    m_computerTask = ComputerTask::NONE;
    m_moveNotes.clear();
    m_colourChanged = false;
    g_thinkMillis = 0;  // of the last game's last move
    g_fifthAPlaced = 0;
    g_gameOver = 0;
    g_stopSearch = 0;
    g_finishPonder = 0;
    g_ponderActive = 0;
    g_ponderHit = 0;
    g_forceShallow = 0;
    g_humanBlack = m_humanFirst;
    g_titleColor = m_humanFirst;
    m_forbiddenPoint = -1;
    m_hintPoint = -1;
    g_tournamentAnalysis = {};  // of another game
    m_editBase = 0;
    m_selfPlay = false;
}

CBoardView::~CBoardView() {
    m_thinker.Stop();  // its thread draws into this window
    StopPondering();
    if (m_waitCursor) QGuiApplication::restoreOverrideCursor();
    if (g_display == this) g_display = nullptr;
    if (s_view == this) s_view = nullptr;
}

BoardGeometry CBoardView::Geometry() const {
    return {m_gridLeft, m_gridTop, m_gridRight, m_gridBottom, m_cellWidth, m_cellHeight};
}

bool CBoardView::OnOwnThread() const {
    return std::this_thread::get_id() == m_ownThread;
}

void CBoardView::Invalidate() {
    m_needsFullPaint = true;
    update();
}

QSize CBoardView::DeviceSize() const {
    return size() * devicePixelRatioF();
}

void CBoardView::paintEvent(QPaintEvent*) {
    ApplyQueuedDrawing();
    // Each move, undo, review step or new game ends in a paint; the marks follow it there.
    if (RefreshForbiddenMarks()) m_needsFullPaint = true;
    if (m_needsFullPaint || m_image.size() != DeviceSize() ||
        m_image.devicePixelRatioF() != devicePixelRatioF()) {
        OnPaint();
    } else {
        UpdateTitleNow(m_lastScore);  // every paint writes the status, as a full one does
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
    PaintHoveredLines(painter);
    PaintLinePreview(painter);
    // Each change of the position ends in a paint: the analysis follows it from there.
    ScheduleAnalysis();
    if (m_reviewPanel && m_review) m_reviewPanel->MarkMove(g_moveCount);
    PaintEditor(painter);
    PaintFoundWin(painter);
}

void CBoardView::resizeEvent(QResizeEvent* event) {
    m_needsFullPaint = true;
    QWidget::resizeEvent(event);
}

void CBoardView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is not a click.
    event->accept();
}

void CBoardView::OnPaint() {
    ApplyQueuedDrawing();  // a full repaint comes after whatever was drawn before it
    m_needsFullPaint = false;
    m_markedPoint = -1;
    // The geometry stays in logical pixels; the image holds the screen's own pixels.
    const qreal ratio = devicePixelRatioF();
    if (m_image.size() != DeviceSize() || m_image.devicePixelRatioF() != ratio) {
        m_image = QImage(DeviceSize(), QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
    }
    m_image.fill(palette().color(QPalette::Window));
    if (!m_image.isNull()) {
        QPainter painter(&m_image);
        DrawGrid(painter);
        for (int i = 0; i < g_moveCount; ++i)
            PaintStone(painter, g_moves[i].x, g_moves[i].y, i % 2);
        PaintLastMoveMark(painter);
        RefreshForbiddenMarks();
        PaintForbiddenPoints(painter);
        if (m_hintPoint >= 0 &&
            g_gameBoard[CellIndex(m_hintPoint % BOARD_SIZE, m_hintPoint / BOARD_SIZE)] == CELL_EMPTY)
            PaintPoint(m_hintPoint, HINT_MARK, painter);
        if (InternationalOpening() && g_moveCount == 4) {
            // The fifth-move proposals of the international rule.
            if (g_humanBlack == 0) {
                PaintPoint(g_fifthA, 2, painter);
                PaintPoint(g_fifthB, 2, painter);
            } else if (g_fifthAPlaced == 1) {
                PaintPoint(g_fifthA, 2, painter);
            }
        }
        PaintOpeningOffers(painter);
    }
    UpdateTitleNow(m_lastScore);
}

void CBoardView::PaintPoint(int point, int colour, QPainter& painter) {
    if (point >= 0 && point < POINT_COUNT)
        PaintStone(painter, point % BOARD_SIZE, point / BOARD_SIZE, colour);
}

void CBoardView::DrawGrid(QPainter& painter) {
    const int w = width(), h = height();
    if (w < MIN_CLIENT || h < MIN_CLIENT) {
        m_boardShown = 0;  // the geometry of the last board stays
        return;
    }
    m_boardShown = 1;
    // Square cells at any window shape, so that stones and star points stay round; the grid is
    // centred in the other direction. A smaller board fills the same room with bigger cells.
    // The coordinates take one more cell of room, to the left and below the board.
    const int n = g_boardSize, last = n - 1;
    const int room = g_showCoordinates ? n + 2 : n + 1;
    const int cell = std::min((w - 18) / room, (h - 18) / room);
    const int dx = cell, dy = cell;
    int x0 = (w - last * dx) / 2, y0 = (h - last * dy) / 2;
    if (g_showCoordinates) {
        x0 += dx / 2;
        y0 -= dy / 2;
    }
    m_cellWidth = dx;
    m_cellHeight = dy;
    m_gridLeft = x0;
    m_gridTop = y0;
    m_gridRight = x0 + last * dx;
    m_gridBottom = y0 + last * dy;

    // The surface reaches two thirds of a cell beyond the outer lines.
    const int mx = (2 * dx) / 3, my = (2 * dy) / 3;
    DrawPixelRectangle(painter, {x0 - mx, y0 - my, m_gridRight + mx, m_gridBottom + my}, kBlack, kBoard);
    // Each line covers its last point too, so the grid's bottom-right corner is closed.
    for (int i = 0; i < n; ++i) {
        DrawPixelLine(painter, {x0, y0 + i * dy}, {m_gridRight + 1, y0 + i * dy}, kBlack);
        DrawPixelLine(painter, {x0 + i * dx, y0}, {x0 + i * dx, m_gridBottom + 1}, kBlack);
    }
    const int r = dx >= 16 ? 3 : 2;
    const auto drawStar = [&](const int star[2]) {
        const int cx = x0 + star[0] * dx, cy = y0 + star[1] * dy;
        DrawPixelEllipse(painter, {cx - r, cy - r, cx + r + 1, cy + r + 1}, kBlack, 1, kBlack);
    };
    if (n == SMALL_BOARD_SIZE) {
        for (const auto& star : kSmallStarPoints)
            drawStar(star);
    } else if (n == BOARD_SIZE) {
        for (const auto& star : kStarPoints)
            drawStar(star);
    }
    if (g_showCoordinates) PaintCoordinates(painter);
}

// Letters under the board from the left, numbers beside it from the bottom, as in the records.
void CBoardView::PaintCoordinates(QPainter& painter) {
    const int dx = m_cellWidth, dy = m_cellHeight, n = g_boardSize;
    QFont font = painter.font();
    font.setPixelSize(std::max(6, dy * 11 / 20));
    painter.save();
    painter.setFont(font);
    painter.setPen(kBlack);
    for (int i = 0; i < n; ++i) {
        const QRect below(m_gridLeft + i * dx - dx / 2, m_gridBottom + (2 * dy) / 3 + 2, dx, dy);
        painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop, QString(QChar('a' + i)));
        const QRect beside(m_gridLeft - 2 * dx, m_gridTop + i * dy - dy / 2, (4 * dx) / 3 - 3, dy);
        painter.drawText(beside, Qt::AlignRight | Qt::AlignVCenter, QString::number(n - i));
    }
    painter.restore();
}

void CBoardView::PaintStone(QPainter& painter, int x, int y, int colour, bool marked) {
    if (m_boardShown == 0) return;
    const int h = m_cellWidth / 2, v = m_cellHeight / 2;
    const int cx = m_gridLeft + x * m_cellWidth, cy = m_gridTop + y * m_cellHeight;
    if (colour == 0 || colour == 1) {
        // A White stone keeps the black rim of the pen.
        DrawPixelEllipse(painter, {cx - h + 1, cy - v + 1, cx + h, cy + v}, kBlack, 1,
                         colour == 0 ? kBlack : kWhite);
        if (g_showMoveNumbers == 0) return;
        // A stone being played is not in the record yet: it is the next move.
        int number = g_moveCount + 1;
        for (int i = 0; i < g_moveCount; ++i) {
            if (g_moves[i].x == x && g_moves[i].y == y) number = i + 1;
        }
        const QString text = QString::number(number);
        QFont font = painter.font();
        font.setPixelSize(std::max(6, m_cellHeight * (text.size() > 2 ? 10 : 13) / 24));
        painter.save();
        painter.setFont(font);
        painter.setPen(marked ? kRed : colour == 0 ? kWhite : kBlack);
        painter.drawText(QRect(cx - h + 1, cy - v + 1, 2 * h - 1, 2 * v - 1), Qt::AlignCenter, text);
        painter.restore();
    } else if (colour == HINT_MARK) {
        const int a = (m_cellWidth * 3) / 10, b = (m_cellHeight * 3) / 10;
        DrawPixelEllipse(painter, {cx - a, cy - b, cx + a + 1, cy + b + 1}, kHint, 1, kHint);
    } else if (colour == THINK_MARK) {
        const int a = m_cellWidth / 4, b = m_cellHeight / 4;
        DrawPixelRectangle(painter, {cx - a, cy - b, cx + a + 1, cy + b + 1}, kThink, kThink);
    } else {
        DrawPixelEllipse(painter, {cx - h + 2, cy - v + 2, cx + h - 1, cy + v - 1},
                         colour % 2 ? kWhite : kBlack, 3, kBoard);
    }
}

void CBoardView::PaintErase(QPainter& painter, int x, int y) {
    const int h = m_cellWidth / 2, v = m_cellHeight / 2;
    const int cx = m_gridLeft + x * m_cellWidth, cy = m_gridTop + y * m_cellHeight;
    PixelBox box{cx - h + 1, cy - v + 1, cx + h, cy + v};
    FillPixelBox(painter, box, kBoard);
    // The line pieces through the point stop at the edge of the grid. A star dot comes back
    // with the next full paint.
    if (x == 0) {
        box.left = cx + 1;
    } else if (x == g_boardSize - 1) {
        box.right = cx + 1;
    }
    if (y == 0) {
        box.top = cy + 1;
    } else if (y == g_boardSize - 1) {
        box.bottom = cy + 1;
    }
    DrawPixelLine(painter, {cx, box.top}, {cx, box.bottom}, kBlack);
    DrawPixelLine(painter, {box.left, cy}, {box.right, cy}, kBlack);
}

void CBoardView::PaintLastMoveMark(QPainter& painter) {
    if (m_boardShown == 0) return;
    const int n = g_moveCount;
    // The cross follows each computer move, so the computer's previous move loses its cross.
    // Counted on the game record: a paint may come while a search has the engine's stack.
    if (n >= 3) PaintStone(painter, g_moves[n - 3].x, g_moves[n - 3].y, 1 - n % 2);
    // So does whichever stone a full repaint marked meanwhile (the human's, while the computer
    // thought): one move carries the cross.
    const int last = n > 0 ? PointIndex(g_moves[n - 1].x, g_moves[n - 1].y) : -1;
    if (m_markedPoint >= 0 && m_markedPoint != last) {
        const int x = m_markedPoint % BOARD_SIZE, y = m_markedPoint / BOARD_SIZE;
        const int cell = g_gameBoard[CellIndex(x, y)];
        if (cell == CELL_BLACK || cell == CELL_WHITE) PaintStone(painter, x, y, cell == CELL_BLACK ? 0 : 1);
    }
    m_markedPoint = last;
    if (n == 0) return;
    if (g_showMoveNumbers) {
        // The number turns red in place of the cross, which would hide it.
        PaintStone(painter, g_moves[n - 1].x, g_moves[n - 1].y, 1 - n % 2, true);
    } else {
        const QColor& pen = n % 2 ? kWhite : kBlack;
        const int cx = m_gridLeft + g_moves[n - 1].x * m_cellWidth;
        const int cy = m_gridTop + g_moves[n - 1].y * m_cellHeight;
        const int ax = m_cellWidth / 3, ay = m_cellHeight / 3;
        DrawPixelLine(painter, {cx, cy - ay + 1}, {cx, cy + ay - 1}, pen);
        DrawPixelLine(painter, {cx - ax + 1, cy}, {cx + ax - 1, cy}, pen);
    }
    PaintWinningFive(painter);
    PaintForbiddenMark(painter);
}

// The five that the last move made, in red (for Black under restrictions exactly five: an
// overline there is a forbidden move, not a win).
void CBoardView::PaintWinningFive(QPainter& painter) {
    const int n = g_moveCount;
    if (n == 0) return;
    const MoveEntry m = g_moves[n - 1];
    const uint8_t stone = g_gameBoard[CellIndex(m.x, m.y)];
    if (stone != CELL_BLACK && stone != CELL_WHITE) return;
    const bool exact = g_restricted == 1 && stone == CELL_BLACK;
    static constexpr int STEPS[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& s : STEPS) {
        int ends[2] = {0, 0};  // stones beyond the move, backwards and forwards
        for (int side = 0; side < 2; ++side) {
            const int sign = side == 0 ? -1 : 1;
            while (true) {
                const int x = m.x + sign * (ends[side] + 1) * s[0], y = m.y + sign * (ends[side] + 1) * s[1];
                if (!InGameBoard(x, y) || g_gameBoard[CellIndex(x, y)] != stone) break;
                ++ends[side];
            }
        }
        const int run = ends[0] + ends[1] + 1;
        if (run < 5 || (exact && run != 5)) continue;
        // Red rims, which leave the cross and the numbers readable.
        const int h = m_cellWidth / 2, v = m_cellHeight / 2;
        painter.save();
        painter.setPen(QPen(kRed, 2));
        painter.setBrush(Qt::NoBrush);
        for (int k = -ends[0]; k <= ends[1]; ++k) {
            const int cx = m_gridLeft + (m.x + k * s[0]) * m_cellWidth;
            const int cy = m_gridTop + (m.y + k * s[1]) * m_cellHeight;
            painter.drawEllipse(QRect(cx - h + 2, cy - v + 2, 2 * h - 3, 2 * v - 3));
        }
        painter.restore();
        return;
    }
}

// A red X over the human's forbidden move, while it is the last move on the board.
void CBoardView::PaintForbiddenMark(QPainter& painter) {
    const int n = g_moveCount;
    if (m_forbiddenPoint < 0 || n == 0 || PointIndex(g_moves[n - 1].x, g_moves[n - 1].y) != m_forbiddenPoint)
        return;
    const int cx = m_gridLeft + g_moves[n - 1].x * m_cellWidth;
    const int cy = m_gridTop + g_moves[n - 1].y * m_cellHeight;
    const int a = m_cellWidth / 2;
    painter.save();
    painter.setPen(QPen(kRed, std::max(2, m_cellWidth / 6), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPoint(cx - a, cy - a), QPoint(cx + a, cy + a));
    painter.drawLine(QPoint(cx - a, cy + a), QPoint(cx + a, cy - a));
    painter.restore();
}

// Another thread only leaves its call in the queue: no toolkit call is made off the window's
// thread, and the mutex is the whole hand-over.
void CBoardView::Enqueue(const QueuedCall& call) {
    bool first = false;
    {
        std::lock_guard lock(m_queueMutex);
        first = m_queue.empty();
        m_queue.push_back(call);
    }
    // While the event loop runs freely (the tournament player thinks), nothing else would
    // empty the queue before the next paint.
    if (first) QMetaObject::invokeMethod(this, "ApplyQueuedDrawing", Qt::QueuedConnection);
}

void CBoardView::Post(std::function<void()> call) {
    bool first = false;
    {
        std::lock_guard lock(m_queueMutex);
        first = m_posted.empty();
        m_posted.push_back(std::move(call));
    }
    if (first) QMetaObject::invokeMethod(this, "RunPostedCalls", Qt::QueuedConnection);
}

void CBoardView::RunPostedCalls() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(m_queueMutex);
        calls.swap(m_posted);
    }
    for (const auto& call : calls)
        call();
}

void CBoardView::ApplyQueuedDrawing() {
    std::vector<QueuedCall> calls;
    {
        std::lock_guard lock(m_queueMutex);
        calls.swap(m_queue);
    }
    for (const QueuedCall& call : calls)
        Apply(call);
}

void CBoardView::Apply(const QueuedCall& call) {
    switch (call.kind) {
        case QueuedCall::STONE:
            return DrawStoneNow(call.a, call.b, call.c);
        case QueuedCall::ERASE:
            return ErasePointNow(call.a, call.b);
        case QueuedCall::MARK:
            return DrawLastMoveMarkNow();
        case QueuedCall::TITLE:
            return UpdateTitleNow(call.a);
        case QueuedCall::CURSOR:
            return SetWaitCursorNow(call.a != 0);
    }
}

// On the window's thread every call first applies what other threads queued before it, so the
// board shows the calls in the order they were made.
void CBoardView::DrawStone(int x, int y, int colour) {
    if (!OnOwnThread()) return Enqueue({QueuedCall::STONE, x, y, colour});
    ApplyQueuedDrawing();
    DrawStoneNow(x, y, colour);
}

void CBoardView::ErasePoint(int x, int y) {
    if (!OnOwnThread()) return Enqueue({QueuedCall::ERASE, x, y});
    ApplyQueuedDrawing();
    ErasePointNow(x, y);
}

void CBoardView::DrawLastMoveMark() {
    if (!OnOwnThread()) return Enqueue({QueuedCall::MARK});
    ApplyQueuedDrawing();
    DrawLastMoveMarkNow();
}

void CBoardView::UpdateTitle(int score) {
    if (!OnOwnThread()) return Enqueue({QueuedCall::TITLE, score});
    ApplyQueuedDrawing();
    // Called after each computer move: its judgement and time are kept for when the moves
    // after it are taken back.
    if (g_moveCount > 0) {
        if (m_moveNotes.size() < static_cast<size_t>(g_moveCount) + 1) m_moveNotes.resize(g_moveCount + 1);
        m_moveNotes[g_moveCount] = ComputerMoveNote{score, g_thinkMillis};
    }
    UpdateTitleNow(score);
}

QString CBoardView::StepText() const {
    if (m_reviewing || g_gameOver != 0) return {};
    if (OpeningRuns() || !m_openingNote.isEmpty()) return OpeningStepText();
    if (InternationalOpening() && g_moveCount == 4) {
        if (g_humanBlack == 1)
            return g_fifthAPlaced == 0
                       ? Tr(QT_TRANSLATE_NOOP("Renju", "propose two fifth moves: click two empty points"))
                       : Tr(QT_TRANSLATE_NOOP("Renju",
                                              "click a second empty point for the other fifth move"));
        return Tr(QT_TRANSLATE_NOOP("Renju", "click the proposed fifth move you remove"));
    }
    // The colour the title names, not g_humanBlack: the eight levels' pondering flips that while
    // it runs.
    if (m_colourChanged)
        return g_titleColor == 1 ? Tr(QT_TRANSLATE_NOOP("Renju", "you now play Black"))
                                 : Tr(QT_TRANSLATE_NOOP("Renju", "you now play White"));
    return {};
}

void CBoardView::RestoreLastComputerMove() {
    const int last = std::min<int>(g_moveCount, static_cast<int>(m_moveNotes.size()) - 1);
    for (int k = last; k > 0; --k) {
        if (m_moveNotes[k]) {
            m_lastScore = m_moveNotes[k]->score;
            g_thinkMillis = m_moveNotes[k]->millis;
            return;
        }
    }
    // No move of the computer's on the board: nothing judged, nothing thought.
    m_lastScore = SCORE_QUICK;
    g_thinkMillis = 0;
}

void CBoardView::SetWaitCursor(bool on) {
    if (!OnOwnThread()) return Enqueue({QueuedCall::CURSOR, on ? 1 : 0});
    ApplyQueuedDrawing();
    SetWaitCursorNow(on);
}

void CBoardView::DrawStoneNow(int x, int y, int colour) {
    if (m_boardShown == 0 || m_image.isNull()) return;
    QPainter painter(&m_image);
    PaintStone(painter, x, y, colour);
    update();
}

void CBoardView::ErasePointNow(int x, int y) {
    if (m_image.isNull()) return;
    if (m_markedPoint == PointIndex(x, y)) m_markedPoint = -1;
    QPainter painter(&m_image);
    PaintErase(painter, x, y);
    update();
}

void CBoardView::DrawLastMoveMarkNow() {
    if (m_boardShown == 0 || m_image.isNull()) return;
    QPainter painter(&m_image);
    PaintLastMoveMark(painter);
    update();
}

void CBoardView::UpdateTitleNow(int score) {
    if (g_moveCount < 2) g_thinkMillis = 0;
    const std::string text = TitleText(score, {g_moveCount, g_level, g_titleColor, g_showInfo, g_thinkMillis},
                                       [](const char* marked) { return Tr(marked).toStdString(); });
    m_lastScore = score;
    QString title =
        m_reviewing
            ? Tr(QT_TRANSLATE_NOOP("Renju", "Renju - Move %1 of %2")).arg(g_moveCount).arg(m_line.size())
            : QString::fromStdString(text);
    QString full;
    const QString thinking = ThinkingText();
    const QString step = StepText();
    if (!thinking.isEmpty()) {
        title += Tr(QT_TRANSLATE_NOOP("Renju", ", ")) + thinking;
    } else if (!step.isEmpty()) {
        title += " - " + step;
    } else if (const QString analysis = g_showInfo == 1 ? AnalysisText(&full) : QString();
               !analysis.isEmpty()) {
        title += Tr(QT_TRANSLATE_NOOP("Renju", ", ")) + analysis;
    }
    if (const QString study = StudyText(); !study.isEmpty()) title += " - " + study;
    if (const QString hover = HoverText(); !hover.isEmpty()) title += " - " + hover;
    window()->setWindowTitle(title);
    window()->setToolTip(full);
    // The title follows every change of the position, as the analysis does.
    ScheduleAnalysis();
}

void CBoardView::SetWaitCursorNow(bool on) {
    if (on == m_waitCursor) return;
    m_waitCursor = on;
    if (on) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void ApplyQueuedDrawing() {
    if (s_view) s_view->ApplyQueuedDrawing();
}

void CBoardView::StopForClose() {
    m_closing = true;
    g_stopSearch.store(1, std::memory_order_relaxed);
    m_selfPlay = false;
    m_thinker.Stop();
    EndThinkClock();
}

void QueueBoardCommand(int id) {
    if (s_view) s_view->QueueCommand(id);
}

void StopSearchIfClosing() {
    // The player clears the flag at each new search step; until the play flow has returned,
    // every wait sets it again.
    if (s_view && s_view->Closing()) g_stopSearch.store(1, std::memory_order_relaxed);
}
