/*
 * Shows what the board window hands over and reports clicks back through callbacks. CAnalysisPanel
 * keeps a summary label above a list of lines: ShowLines rewrites the rows in place, ShowIdle
 * empties them, a click passes that row's points to onChoose, and the pointer leaving the list
 * calls onLeave. CReviewPanel holds the review points and the mistakes' moves; its friend
 * ReviewGraph paints straight from those fields, and a press on the graph goes through MoveAt to
 * onGoTo.
 */
#include "ui/analysis_panel.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

CAnalysisPanel::CAnalysisPanel(QWidget* parent)
    : QWidget(parent), m_summary(new QLabel(this)), m_lines(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    layout->addWidget(m_lines, 1);
    m_lines->setWordWrap(true);
    m_lines->setMouseTracking(true);
    // The pointer's Leave arrives at the list's viewport, not at the list widget itself, so the
    // filter watches the viewport.
    m_lines->viewport()->installEventFilter(this);
    connect(m_lines, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_lines->row(item);
        // m_shown and the rows are filled together, so the row number indexes the line whose
        // points are sent.
        if (row >= 0 && row < static_cast<int>(m_shown.size()) && onChoose) onChoose(m_shown[row].points);
    });
}

void CAnalysisPanel::ShowLines(const QString& summary, const std::vector<AnalysisLine>& lines) {
    m_summary->setText(summary);
    m_shown = lines;
    // The rows stay (a click on one keeps its meaning) while their texts follow the search.
    while (m_lines->count() > static_cast<int>(lines.size()))
        delete m_lines->takeItem(m_lines->count() - 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString text = QString::number(i + 1) + ". " + lines[i].text;
        if (static_cast<int>(i) < m_lines->count()) {
            m_lines->item(static_cast<int>(i))->setText(text);
        } else {
            m_lines->addItem(text);
        }
    }
}

void CAnalysisPanel::ShowIdle(const QString& text) {
    m_summary->setText(text);
    m_shown.clear();
    m_lines->clear();
}

bool CAnalysisPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lines->viewport() && event->type() == QEvent::Leave && onLeave) onLeave();
    // The base result is returned, so the Leave event still goes on to the viewport.
    return QWidget::eventFilter(watched, event);
}

// The graph of Black's chance: 100% at the top, 50% dashed, a dot per move, the mistakes red,
// the move shown marked by a vertical line. A click goes to the move under it.
class ReviewGraph : public QWidget {
public:
    explicit ReviewGraph(CReviewPanel* panel) : QWidget(panel), m_panel(panel) {
        setMinimumSize(200, 120);
        setToolTip(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), palette().color(QPalette::Base));
        const auto& points = m_panel->m_points;
        const QRectF area = rect().adjusted(4, 4, -4, -4);
        p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
        p.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
        if (points.empty()) return;
        // At least 1, so a review of only the empty board (move 0) does not divide by zero; with
        // last 40, move 20 sits at the middle of the width.
        const int last = std::max(1, points.back().move);
        auto at = [&](const ReviewPoint& r) {
            // 100% is at the top and 0% at the bottom: 75% lands a quarter of the height down.
            return QPointF(area.left() + area.width() * r.move / last,
                           area.top() + area.height() * (100 - r.blackPercent) / 100.0);
        };
        if (m_panel->m_marked >= 0) {
            const double x = area.left() + area.width() * m_panel->m_marked / last;
            p.setPen(QPen(QColor(0, 120, 215), 1));
            p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        }
        QPainterPath path;
        // The path starts at the first point, so the loop's first lineTo adds nothing.
        path.moveTo(at(points.front()));
        for (const ReviewPoint& r : points)
            path.lineTo(at(r));
        p.setPen(QPen(palette().color(QPalette::Text), 1.5));
        p.drawPath(path);
        for (const ReviewPoint& r : points) {
            // A dot is red and larger when its move is one of the mistakes given to Show.
            const bool mistake = std::find(m_panel->m_mistakeMoves.begin(), m_panel->m_mistakeMoves.end(),
                                           r.move) != m_panel->m_mistakeMoves.end();
            p.setBrush(mistake ? QColor(220, 30, 30) : palette().color(QPalette::Text));
            p.setPen(Qt::NoPen);
            p.drawEllipse(at(r), mistake ? 3.5 : 2.0, mistake ? 3.5 : 2.0);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        const int move = m_panel->MoveAt(event->position().toPoint().x());
        if (move >= 0 && m_panel->onGoTo) m_panel->onGoTo(move);
    }

private:
    CReviewPanel* m_panel;
};

CReviewPanel::CReviewPanel(QWidget* parent) : QWidget(parent), m_mistakes(new QListWidget(this)) {
    m_graph = new ReviewGraph(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_graph, 1);
    layout->addWidget(m_mistakes, 1);
    m_mistakes->setWordWrap(true);
    connect(m_mistakes, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_mistakes->row(item);
        if (row >= 0 && row < static_cast<int>(m_mistakeMoves.size()) && onGoTo) onGoTo(m_mistakeMoves[row]);
    });
}

void CReviewPanel::Show(const std::vector<ReviewPoint>& points,
                        const std::vector<std::pair<int, QString>>& mistakes) {
    m_points = points;
    m_mistakeMoves.clear();
    m_mistakes->clear();
    for (const auto& [move, text] : mistakes) {
        m_mistakeMoves.push_back(move);
        m_mistakes->addItem(text);
    }
    m_graph->update();
}

void CReviewPanel::Clear() {
    // Empty points and mistakes clear both the list and the graph through the one path.
    Show({}, {});
}

void CReviewPanel::MarkMove(int move) {
    // The board view calls this on every paint while reviewing; the check keeps the graph from
    // repainting when the move is unchanged.
    if (move == m_marked) return;
    m_marked = move;
    m_graph->update();
}

int CReviewPanel::MoveAt(int x) const {
    if (m_points.empty()) return -1;
    const QRectF area = m_graph->rect().adjusted(4, 4, -4, -4);
    const int last = std::max(1, m_points.back().move);
    // The width is kept at least 1 and the fraction within 0..1; with the area's left at 4 and
    // width 200, x 104 gives 0.5, so move 20 when last is 40.
    const double fraction = std::clamp((x - area.left()) / std::max(1.0, area.width()), 0.0, 1.0);
    const int move = static_cast<int>(fraction * last + 0.5);
    // The nearest move the review has a point for.
    int best = m_points.front().move;
    // The review may have points for only some moves; the strict comparison keeps the earlier of
    // two equally near moves.
    for (const ReviewPoint& r : m_points) {
        if (std::abs(r.move - move) < std::abs(best - move)) best = r.move;
    }
    return best;
}
