// The review of the whole game: the tournament player looks at every position of the game with
// the node limit the player chose, on the window's Thinker with a progress bar and Cancel; then
// Black's winning chance by move on a graph and the moves that lost most in a list, either of
// which goes to its move. The review stays with the game and is saved in its record.
#include <QInputDialog>
#include <QProgressDialog>
#include <algorithm>

#include "engine/board.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "player/opening_choices.h"
#include "player/strong/search.h"
#include "player/threads.h"
#include "ui/analysis_panel.h"
#include "ui/board_view.h"
#include "ui/interaction.h"
#include "ui/language.h"

namespace {

// Only marked for translation here; each use passes it through Tr, so the caption follows the
// language in force when it is shown.
const char* const kReviewCaption = QT_TRANSLATE_NOOP("Renju", "Analyse game");
// The dialog's choices, in the order shown. The index the user picks selects the node limit given
// to each position's search, so NORMAL_DEPTH must stay in step with this list.
const struct {
    const char* name;
    int64_t nodes;
} kReviewDepths[] = {
    {QT_TRANSLATE_NOOP("Renju", "Quick: 20,000 nodes a position"), 20000},
    {QT_TRANSLATE_NOOP("Renju", "Normal: 100,000 nodes a position"), 100000},
    {QT_TRANSLATE_NOOP("Renju", "Deep: 500,000 nodes a position"), 500000},
};
// The entry preselected in the dialog: the 100,000-node one.
constexpr int NORMAL_DEPTH = 1;
// Counted in percentage points of the mover's chance. Going from 60 to 44 loses 16 and is listed;
// going from 60 to 46 loses 14 and is not.
constexpr int MISTAKE_POINTS = 15;  // a move that costs its side this much of its chance or more
// When more moves qualify, only the largest losses are kept.
constexpr int MAX_MISTAKES = 8;
// One day, so in practice the search stops on its node limit before its time runs out.
constexpr int64_t REVIEW_MILLIS = int64_t{24} * 3600 * 1000;  // the node limit decides

// Black's chance when the game ended: its result, or -1 while it goes on.
int FinalBlackPercent(const std::string& result) {
    // Any other text, including an empty one, gives -1, and the final position is then searched
    // like the others.
    if (result == records::OutcomeText(records::Outcome::BlackWins)) return 100;
    if (result == records::OutcomeText(records::Outcome::WhiteWins)) return 0;
    if (result == records::OutcomeText(records::Outcome::Draw)) return 50;
    return -1;
}

}  // namespace

// Refuses with a beep while the window is busy, the computer is thinking or a review is already
// running. It then asks for the depth and runs the review on the Thinker, and OnReviewDone
// receives the result.
void CBoardView::OnAnalyseGame() {
    Interaction& ui = CurrentInteraction();
    if (m_busy || ComputerThinking() || m_thinker.Current() == Thinker::Kind::REVIEW) {
        ui.Beep();
        return;
    }
    const records::GameRecord record = RecordInPlay();
    if (record.moves.empty()) {
        ui.ShowMessage(this, Tr(kReviewCaption),
                       Tr(QT_TRANSLATE_NOOP("Renju", "There is no move to analyse yet.")),
                       MessageIcon::INFORMATION, MessageButtons::OK);
        return;
    }
    QInputDialog dialog(this);
    dialog.setWindowTitle(Tr(kReviewCaption));
    dialog.setLabelText(
        Tr(QT_TRANSLATE_NOOP("Renju", "How long should the computer look at each position?")));
    QStringList names;
    for (const auto& d : kReviewDepths)
        names << Tr(d.name);
    dialog.setComboBoxItems(names);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(names[NORMAL_DEPTH]);
    if (!ui.RunDialog(dialog)) return;
    // indexOf gives -1 when the text is not in the list; the clamp then picks the first entry
    // instead of indexing out of range.
    const int chosen = std::max<qsizetype>(0, names.indexOf(dialog.textValue()));
    const int64_t nodes = kReviewDepths[chosen].nodes;

    // Stops any thinking first, so the Thinker and the tournament player are free for the review.
    StopThinking();
    int32_t over = 0;
    const std::vector<MoveEntry> moves = WholeGame(&over).moves;
    const int finalPercent = FinalBlackPercent(record.Field("Result"));
    // Kept so that ShowReview can name the move played at each entry, whichever move the board
    // later shows.
    m_reviewedMoves = moves;
    const int n = static_cast<int>(moves.size());
    // Deleting a null pointer does nothing, so the first review needs no check here.
    delete m_reviewProgress;
    // One step per position: n moves give n + 1 positions, from the empty board to after the last
    // move; for example, 10 moves give 11 steps.
    m_reviewProgress = new QProgressDialog(Tr(QT_TRANSLATE_NOOP("Renju", "Analysing the game...")),
                                           Tr(QT_TRANSLATE_NOOP("Renju", "Cancel")), 0, n + 1, this);
    m_reviewProgress->setWindowTitle(Tr(kReviewCaption));
    m_reviewProgress->setWindowModality(Qt::WindowModal);
    // Shown at once, and with auto close and reset off it stays up until Cancel or OnReviewDone
    // hides it, even when the value reaches the maximum.
    m_reviewProgress->setMinimumDuration(0);
    m_reviewProgress->setAutoClose(false);
    m_reviewProgress->setAutoReset(false);
    m_reviewProgress->setValue(0);
    // Stops the Thinker only if the review is still what runs on it, then resumes the ordinary
    // analysis.
    connect(m_reviewProgress, &QProgressDialog::canceled, this, [this] {
        if (m_thinker.Current() == Thinker::Kind::REVIEW) m_thinker.Stop();
        m_reviewProgress->hide();
        ScheduleAnalysis();
    });
    m_reviewProgress->show();

    strong::GamePlayer().SetThreads(g_threads);
    strong::GamePlayer().ClearTable();  // the same game and limit give the same review
    // A copy taken on the window's thread; the worker works only on its own copy.
    const Position shown = g_position;
    m_thinker.Start(
        Thinker::Kind::REVIEW, [this, shown, moves, nodes, finalPercent](const std::atomic<int32_t>& stop,
                                                                         const Thinker::Report& report) {
            Position position = shown;
            // Unwinds to the empty board, so the review starts from the first position whichever
            // move is shown.
            while (position.stackCount > 0)
                position.Pop();
            records::GameReview review;
            review.nodes = nodes;
            const int count = static_cast<int>(moves.size());
            // Entry k is the position with k stones on the board, which is the one before move k +
            // 1.
            for (int k = 0; k <= count; ++k) {
                // Checked before each position. After a stop the job returns without reporting, so
                // OnReviewDone is not called and the earlier review stays.
                if (stop.load(std::memory_order_relaxed) != 0) return;
                records::ReviewEntry entry;
                if (k == count && finalPercent >= 0) {
                    entry.blackPercent = finalPercent;  // the game's end needs no look
                } else {
                    strong::ThinkLimits limits;
                    limits.millis = REVIEW_MILLIS;
                    limits.nodes = nodes;
                    const strong::ThinkResult r = strong::GamePlayer().Think(position, limits, &stop);
                    // The score is from the mover's side, and Black moves when k is even. At k = 3
                    // it is White's move, so a 70 for White becomes 30 for Black.
                    const int mover = opening_choices::WinPercent(r.score);
                    entry.blackPercent = k % 2 == 0 ? mover : 100 - mover;
                    entry.best = r.point;
                }
                review.entries.push_back(entry);
                // Played after the look, so the next pass searches the position after move k.
                if (k < count) position.Push(moves[k].x, moves[k].y);
                // Moves the bar to k + 1; after the last position it reaches the maximum, n + 1.
                report([this, k] {
                    if (m_reviewProgress) m_reviewProgress->setValue(k + 1);
                });
            }
            report([this, review] { OnReviewDone(review); });
        });
}

// Frees the Thinker, replaces the stored review, redraws the panel, tells any listener and resumes
// the ordinary analysis.
void CBoardView::OnReviewDone(const records::GameReview& review) {
    m_thinker.Done();
    if (m_reviewProgress) m_reviewProgress->hide();
    m_review = review;
    ShowReview();
    if (onReviewReady) onReviewReady();
    ScheduleAnalysis();
}

// Does nothing without a panel, and empties the panel when there is no review.
void CBoardView::ShowReview() {
    if (!m_reviewPanel) return;
    if (!m_review) {
        m_reviewPanel->Clear();
        return;
    }
    const auto& entries = m_review->entries;
    std::vector<ReviewPoint> points;
    for (size_t k = 0; k < entries.size(); ++k)
        points.push_back({static_cast<int>(k), entries[k].blackPercent, entries[k].best});
    // The moves that cost their side most of its chance, in the order played.
    struct Loss {
        int move;
        int before, after;
    };
    std::vector<Loss> losses;
    // Move k lies between entries k - 1 and k, and Black plays the odd moves. The bound on
    // m_reviewedMoves keeps the index into the played moves valid.
    for (size_t k = 1; k < entries.size() && k <= m_reviewedMoves.size(); ++k) {
        const bool black = k % 2 == 1;
        // Turned into the mover's own chance. For move 2, by White, with Black at 40 before and 60
        // after, White goes from 60 to 40, a loss of 20, which is listed.
        const int before = black ? entries[k - 1].blackPercent : 100 - entries[k - 1].blackPercent;
        const int after = black ? entries[k].blackPercent : 100 - entries[k].blackPercent;
        if (before - after >= MISTAKE_POINTS) losses.push_back({static_cast<int>(k), before, after});
    }
    // Sorted by loss, largest first, with ties kept in play order, then cut to MAX_MISTAKES, then
    // put back in move order for the list.
    std::stable_sort(losses.begin(), losses.end(),
                     [](const Loss& a, const Loss& b) { return a.before - a.after > b.before - b.after; });
    if (losses.size() > MAX_MISTAKES) losses.resize(MAX_MISTAKES);
    std::sort(losses.begin(), losses.end(), [](const Loss& a, const Loss& b) { return a.move < b.move; });
    std::vector<std::pair<int, QString>> mistakes;
    const auto name = [](int p) {
        return QString::fromStdString(records::MoveName(p % BOARD_SIZE, p / BOARD_SIZE, g_boardSize));
    };
    for (const Loss& l : losses) {
        // Move k is moves[k - 1], and the better point comes from the search of the position just
        // before it.
        const MoveEntry played = m_reviewedMoves[l.move - 1];
        const int better = entries[l.move - 1].best;
        QString text = Tr(QT_TRANSLATE_NOOP("Renju", "move %1 %2 (%3): %4% -> %5%"))
                           .arg(l.move)
                           .arg(name(PointIndex(played.x, played.y)))
                           .arg(Tr(l.move % 2 == 1 ? QT_TRANSLATE_NOOP("Renju", "Black")
                                                   : QT_TRANSLATE_NOOP("Renju", "White")))
                           .arg(l.before)
                           .arg(l.after);
        // Offered only when the search named a point and it differs from the move played.
        if (better >= 0 && better != PointIndex(played.x, played.y))
            text += Tr(QT_TRANSLATE_NOOP("Renju", ", better %1")).arg(name(better));
        mistakes.emplace_back(l.move, text);
    }
    m_reviewPanel->Show(points, mistakes);
    m_reviewPanel->MarkMove(g_moveCount);
}

// Unlike OnAnalyseGame, a running review does not block this; only a busy window or the computer's
// own thinking does.
void CBoardView::GoToReviewedMove(int move) {
    if (m_busy || ComputerThinking()) {
        CurrentInteraction().Beep();
        return;
    }
    ReviewTo(move);
}
