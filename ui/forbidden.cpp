// The marks of the points forbidden to Black, and what the pointer resting on one tells.
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "engine/board.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "ui/board_view.h"
#include "ui/language.h"

namespace {

const QColor kForbidden = QColor::fromRgb(CBoardView::FORBIDDEN_COLOR);

const char* const kShapeText = QT_TRANSLATE_NOOP("Renju", "Forbidden: %1");
// By ForbiddenShape, from FORBIDDEN_OVERLINE.
const char* const kShapeNames[] = {
    QT_TRANSLATE_NOOP("Renju", "overline"),
    QT_TRANSLATE_NOOP("Renju", "double four"),
    QT_TRANSLATE_NOOP("Renju", "double three"),
};

uint64_t Mix(uint64_t key, uint64_t value) {
    return (key ^ value) * 0x100000001b3ull;
}

}  // namespace

// The human's colour as the title names it: g_humanBlack is turned round while the pondering
// thread searches the human's replies, and a paint may come meanwhile.
bool CBoardView::ForbiddenMarksOn() const {
    return m_forbiddenSetting < 0 ? g_titleColor == 1 : m_forbiddenSetting == 1;
}

const ForbiddenMark* CBoardView::HoveredMark() const {
    for (const ForbiddenMark& mark : m_forbiddenMarks) {
        if (mark.point == m_hoverPoint) return &mark;
    }
    return nullptr;
}

// Read from the game record, which only this thread changes, never from the engine board: the
// record is what the window shows, and FindForbiddenPoints judges on a position of its own.
bool CBoardView::RefreshForbiddenMarks() {
    const bool shown =
        ForbiddenMarksOn() && g_gameRule != 0 && g_moveCount % 2 == 0 && (m_reviewing || g_gameOver == 0);
    uint64_t key = 0xcbf29ce484222325ull;
    key = Mix(key, shown ? 1 : 0);
    if (shown) {
        key = Mix(key, static_cast<uint64_t>(g_boardSize));
        key = Mix(key, static_cast<uint64_t>(g_moveCount));
        for (int i = 0; i < g_moveCount; ++i)
            key = Mix(key, static_cast<uint64_t>(PointIndex(g_moves[i].x, g_moves[i].y)));
    }
    if (m_marksKnown && key == m_marksKey) return false;
    const bool had = !m_forbiddenMarks.empty();
    m_marksKnown = true;
    m_marksKey = key;
    m_forbiddenMarks = shown ? FindForbiddenPoints(g_gameBoard, g_boardSize) : std::vector<ForbiddenMark>{};
    return had || !m_forbiddenMarks.empty();
}

// A small cross in the mark's own colour, thinner and smaller than the red one of a lost game.
void CBoardView::PaintForbiddenPoints(QPainter& painter) {
    if (m_boardShown == 0) return;
    const int a = std::max(2, m_cellWidth / 5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kForbidden, std::max(2, m_cellWidth / 12), Qt::SolidLine, Qt::RoundCap));
    for (const ForbiddenMark& mark : m_forbiddenMarks) {
        const int cx = m_gridLeft + (mark.point % BOARD_SIZE) * m_cellWidth;
        const int cy = m_gridTop + (mark.point / BOARD_SIZE) * m_cellHeight;
        painter.drawLine(QPoint(cx - a, cy - a), QPoint(cx + a, cy + a));
        painter.drawLine(QPoint(cx - a, cy + a), QPoint(cx + a, cy - a));
    }
    painter.restore();
}

// Drawn over the image, not into it, so that the lines go when the pointer moves away.
void CBoardView::PaintHoveredLines(QPainter& painter) {
    const ForbiddenMark* mark = HoveredMark();
    if (mark == nullptr || m_boardShown == 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kForbidden, 2, Qt::SolidLine, Qt::RoundCap));
    for (const MarkLine& line : mark->lines) {
        painter.drawLine(QPoint(m_gridLeft + line.x0 * m_cellWidth, m_gridTop + line.y0 * m_cellHeight),
                         QPoint(m_gridLeft + line.x1 * m_cellWidth, m_gridTop + line.y1 * m_cellHeight));
    }
    painter.restore();
}

QString CBoardView::HoverText() const {
    const ForbiddenMark* mark = HoveredMark();
    if (mark == nullptr || mark->shape == FORBIDDEN_NONE) return {};
    return Tr(kShapeText).arg(Tr(kShapeNames[mark->shape - FORBIDDEN_OVERLINE]));
}

void CBoardView::SetHoverPoint(int point) {
    if (point == m_hoverPoint) return;
    const bool wasMarked = HoveredMark() != nullptr;
    m_hoverPoint = point;
    const bool marked = HoveredMark() != nullptr;
    if (!wasMarked && !marked) return;
    UpdateTitleNow(m_lastScore);
    update();
    if (marked) {
        QToolTip::showText(mapToGlobal(QPoint(m_gridLeft + (point % BOARD_SIZE) * m_cellWidth,
                                              m_gridTop + (point / BOARD_SIZE) * m_cellHeight)),
                           HoverText(), this);
    } else {
        QToolTip::hideText();
    }
}

void CBoardView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = event->position().toPoint();
    int point = -1;
    if (m_boardShown != 0 && m_cellWidth > 0 && m_cellHeight > 0) {
        const int x = PointFromPixel(pixel.x(), m_gridLeft, m_cellWidth, g_boardSize);
        const int y = PointFromPixel(pixel.y(), m_gridTop, m_cellHeight, g_boardSize);
        if (InGameBoard(x, y)) point = PointIndex(x, y);
    }
    SetHoverPoint(point);
    QWidget::mouseMoveEvent(event);
}

void CBoardView::leaveEvent(QEvent* event) {
    SetHoverPoint(-1);
    QWidget::leaveEvent(event);
}
