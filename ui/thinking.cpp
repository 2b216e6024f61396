// The window's own thinking: the tournament player's moves and decisions, its pondering, run as
// jobs of the one Thinker while the event loop goes on. A command that changes the game stops
// the job and throws its result away; the result of a job that ends by itself arrives as a
// queued call on the window's thread. The eight levels keep their wait (ui/wait.cpp).
#include <QGuiApplication>
#include <algorithm>

#include "engine/board.h"
#include "platform/tick.h"
#include "player/board_size.h"
#include "player/driver.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "player/opening_choices.h"
#include "player/strong/budget.h"
#include "player/strong/position.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "ui/board_view.h"
#include "ui/commands.h"
#include "ui/interaction.h"
#include "ui/language.h"

namespace {

constexpr int CLOCK_MILLIS = 100;            // how often the title's thinking time moves on
constexpr int64_t SWAP_THINK_MILLIS = 2000;  // the swap decision is a short look, not a move

}  // namespace

CBoardView::BusyScope::BusyScope(CBoardView* view) : m_view(view) {
    m_view->m_busy = true;
}

CBoardView::BusyScope::~BusyScope() {
    m_view->m_busy = false;
    m_view->RunPendingCommand();
}

// Reports reach the window's thread, where the Thinker checks that their job is still current.
Thinker::Poster CBoardView::ThinkerPoster() {
    return [this](std::function<void()> call) { Post(std::move(call)); };
}

bool CBoardView::ThinksOnItsOwnThread() const {
    return g_level == TOURNAMENT_LEVEL && g_moveCount >= 3;
}

bool CBoardView::ComputerThinking() const {
    const Thinker::Kind kind = m_thinker.Current();
    return kind == Thinker::Kind::MOVE || kind == Thinker::Kind::DECISION;
}

void CBoardView::StopThinking() {
    m_thinker.Stop();
    StopPondering();
    EndThinkClock();
}

void CBoardView::StartThinkClock() {
    m_thinkStart = TickCount();
    m_thinkDepth = 0;
    m_thinkBest = -1;
    m_thinkClock.start(CLOCK_MILLIS);
    setCursor(Qt::BusyCursor);  // thinking, and still taking orders
    UpdateTitleNow(m_lastScore);
}

void CBoardView::EndThinkClock() {
    if (!m_thinkClock.isActive()) return;
    m_thinkClock.stop();
    unsetCursor();
    UpdateTitleNow(m_lastScore);
}

QString CBoardView::ThinkingText() const {
    if (!ComputerThinking()) return {};
    const double seconds = static_cast<uint32_t>(TickCount() - m_thinkStart) / 1000.0;
    QString text = Tr(QT_TRANSLATE_NOOP("Renju", "thinking %1 s")).arg(seconds, 0, 'f', 1);
    if (g_showInfo == 1 && m_thinkDepth > 0 && m_thinkBest >= 0)
        text += Tr(QT_TRANSLATE_NOOP("Renju", ", ")) +
                Tr(QT_TRANSLATE_NOOP("Renju", "best %1, depth %2"))
                    .arg(QString::fromStdString(
                        records::MoveName(m_thinkBest % BOARD_SIZE, m_thinkBest / BOARD_SIZE, g_boardSize)))
                    .arg(m_thinkDepth);
    return text;
}

void CBoardView::OnThinkStep(int depth, int best, int32_t) {
    m_thinkDepth = depth;
    m_thinkBest = best;
    UpdateTitleNow(m_lastScore);
}

// The computer's move: the tournament player on a copy of the game, on the Thinker's thread.
void CBoardView::StartComputerThink() {
    StopThinking();  // pondering, a hint: one job at a time, and threads are set between jobs
    strong::ThinkLimits limits = TournamentMoveLimits();
    strong::GamePlayer().SetThreads(g_threads);
    const Position position = g_position;
    const int colour = THINK_MARK;
    m_computerTask = ComputerTask::MOVE;
    m_thinker.Start(
        Thinker::Kind::MOVE, [this, position, limits, colour](const std::atomic<int32_t>& stop,
                                                              const Thinker::Report& report) mutable {
            RootDisplay display(colour, [&report, this](int depth, int best, int32_t score) {
                report([this, depth, best, score] { OnThinkStep(depth, best, score); });
            });
            limits.observer = &display;
            const strong::ThinkResult result = strong::GamePlayer().Think(position, limits, &stop);
            report([this, result] { OnComputerThought(result); });
        });
    // The player keeps its own time; this is the net under it, as for the eight levels' wait.
    m_thinkDeadline.start(
        static_cast<int>(std::min<int64_t>(strong::TimeBudget::StopAfterMillis(limits), INT32_MAX)));
    StartThinkClock();
}

void CBoardView::OnComputerThought(const strong::ThinkResult& result) {
    m_thinker.Done();
    m_thinkDeadline.stop();
    m_computerTask = ComputerTask::NONE;
    EndThinkClock();
    int32_t x = 0, y = 0;
    const int32_t score = TakeTournamentResult(result, &x, &y);
    const int32_t value = PlaceComputerMove(x, y, score, RootResults{});
    AfterComputerMove(value);
}

// The human, as Black, proposed two fifth moves: the tournament player looks at White's best
// answer to each, half the move's time each, and keeps the one better for White.
void CBoardView::StartProposalsThink() {
    StopThinking();
    strong::ThinkLimits limits = TournamentMoveLimits();
    limits.millis = std::max<int64_t>(1, limits.millis / 2);
    if (limits.nodes > 0) limits.nodes = std::max<int64_t>(1, limits.nodes / 2);
    strong::GamePlayer().SetThreads(g_threads);
    const Position position = g_position;
    const int a = g_fifthA, b = g_fifthB;
    m_computerTask = ComputerTask::PROPOSALS;
    m_thinker.Start(Thinker::Kind::DECISION, [this, position, limits, a, b](const std::atomic<int32_t>& stop,
                                                                            const Thinker::Report& report) {
        strong::ThinkResult answers[2];
        const int proposals[2] = {a, b};
        for (int i = 0; i < 2 && stop.load(std::memory_order_relaxed) == 0; ++i) {
            Position after = position;
            strong::Play(after, proposals[i]);
            answers[i] = strong::GamePlayer().Think(after, limits, &stop);
        }
        report([this, a, b, answers0 = answers[0], answers1 = answers[1]] {
            m_thinker.Done();
            m_thinkDeadline.stop();
            m_computerTask = ComputerTask::NONE;
            EndThinkClock();
            // White's scores are its own; a tie keeps the second, as the eight levels do.
            const bool keepFirst = answers0.score > answers1.score;
            const strong::ThinkResult& answer = keepFirst ? answers0 : answers1;
            g_tournamentAnalysis = {5 + 1, answer.score, answer.line, answer.nodes + answer.solverNodes};
            KeepHumanProposal(keepFirst ? a : b, keepFirst ? b : a, answer.point,
                              TournamentTitleScore(answer.score));
            AfterComputerMove(0);
        });
    });
    m_thinkDeadline.start(
        static_cast<int>(std::min<int64_t>(2 * strong::TimeBudget::StopAfterMillis(limits), INT32_MAX)));
    StartThinkClock();
}

// The human chose the opening: the tournament player takes Black when White's side of it looks
// worse to it after a short look (near even, by a draw weighted by that look), rather than by a
// coin; the same decision as in the tournament openings.
void CBoardView::StartSwapThink() {
    StopThinking();
    const strong::ThinkLimits limits = TournamentDecisionLimits(SWAP_THINK_MILLIS);
    strong::GamePlayer().SetThreads(g_threads);
    const Position position = g_position;
    m_computerTask = ComputerTask::SWAP;
    m_thinker.Start(Thinker::Kind::DECISION, [this, position, limits](const std::atomic<int32_t>& stop,
                                                                      const Thinker::Report& report) {
        const opening_choices::Decision d = opening_choices::DecideSwapAt(
            position, openings::Colour::White, strong::GamePlayer(), limits, &stop);
        const bool takeBlack = d.action.number == 1;
        report([this, takeBlack] {
            m_thinker.Done();
            m_computerTask = ComputerTask::NONE;
            EndThinkClock();
            TakeBlackAfterSwap(takeBlack);
        });
    });
    StartThinkClock();
}

void CBoardView::StartStrongPondering() {
    // The analysis view, while shown, has the Thinker instead.
    if (g_gameOver != 0 || m_reviewing || m_thinker.Busy() || m_analysisShown) return;
    Position position;
    int reply = -1;
    if (!StrongPonderStart(&position, &reply)) return;
    strong::GamePlayer().SetThreads(g_threads);
    m_thinker.Start(
        Thinker::Kind::PONDER,
        [position, reply](const std::atomic<int32_t>& stop, const Thinker::Report&) {
            StrongPonder(position, reply, stop);
        },
        g_ponderPriority);
}

// A command that changes what the computer's think depends on (its level, threads, time) came
// while it thought: it was stopped, and the computer thinks again under the new settings.
bool CBoardView::InterruptComputer() {
    if (!ComputerThinking()) return false;
    StopThinking();
    return true;
}

void CBoardView::ResumeComputerTurn() {
    const ComputerTask task = m_computerTask;
    m_computerTask = ComputerTask::NONE;
    if (g_gameOver != 0 || ComputerThinking()) return;
    BusyScope busy(this);  // the eight levels wait here
    switch (task) {
        case ComputerTask::MOVE:
            ComputerTurn();
            break;
        case ComputerTask::PROPOSALS:
            AnswerHumanProposals();
            break;
        case ComputerTask::SWAP:
            DecideSwap();
            break;
        case ComputerTask::OPENING:
            AdvanceOpening();
            break;
        case ComputerTask::NONE:
            break;
    }
}

void CBoardView::OnThinkDeadline() {
    m_thinkDeadline.stop();
    m_thinker.Hurry();  // the best it has is still played
}

void CBoardView::QueueCommand(int id) {
    m_pendingCommand = id;
}

void CBoardView::RunPendingCommand() {
    const int id = m_pendingCommand;
    if (id == 0) return;
    m_pendingCommand = 0;
    // Once the handler that waited has returned to the event loop.
    QMetaObject::invokeMethod(
        this, [this, id] { OnCommand(id); }, Qt::QueuedConnection);
}
