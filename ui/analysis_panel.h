// The panels beside the board: the analysis view (the tournament player's three best lines on
// the position shown) and the game review (Black's winning chance move by move, and the moves
// that lost most). They only show what the board window gives them and tell it what was clicked.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;

struct AnalysisLine {
    QString text;             // "h8 i9 j10 ... Black 62%"
    std::vector<int> points;  // the line's points, the move first
};

class CAnalysisPanel : public QWidget {
    Q_OBJECT

public:
    explicit CAnalysisPanel(QWidget* parent = nullptr);

    // The latest round: a summary (evaluation, depth, speed) and up to three lines.
    void ShowLines(const QString& summary, const std::vector<AnalysisLine>& lines);
    // No lines (yet): a word on why.
    void ShowIdle(const QString& text);

    QLabel* Summary() const { return m_summary; }
    QListWidget* Lines() const { return m_lines; }
    const std::vector<AnalysisLine>& Shown() const { return m_shown; }

    // A line clicked (its points), and the pointer leaving the lines.
    std::function<void(const std::vector<int>&)> onChoose;
    std::function<void()> onLeave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_summary;
    QListWidget* m_lines;
    std::vector<AnalysisLine> m_shown;
};

// Black's winning chance after each move of a game, and the moves that lost most.
struct ReviewPoint {
    int move = 0;      // 0: the empty board; k: after move k
    int blackPercent;  // Black's winning chance, 0 .. 100
    int best = -1;     // the search's move there (a point index), -1 when none
};

class CReviewPanel : public QWidget {
    Q_OBJECT

public:
    explicit CReviewPanel(QWidget* parent = nullptr);

    // The points by move, the mistakes' texts and the moves they are at.
    void Show(const std::vector<ReviewPoint>& points, const std::vector<std::pair<int, QString>>& mistakes);
    void Clear();
    // The move shown on the board, marked on the graph.
    void MarkMove(int move);

    QWidget* Graph() const { return m_graph; }
    QListWidget* Mistakes() const { return m_mistakes; }
    const std::vector<ReviewPoint>& Points() const { return m_points; }
    // The move under a pixel of the graph.
    int MoveAt(int x) const;

    // A move chosen on the graph or in the list.
    std::function<void(int)> onGoTo;

private:
    friend class ReviewGraph;
    QWidget* m_graph;
    QListWidget* m_mistakes;
    std::vector<ReviewPoint> m_points;
    std::vector<int> m_mistakeMoves;
    int m_marked = -1;
};
