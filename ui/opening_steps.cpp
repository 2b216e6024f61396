// The tournament openings in the window (Yamaguchi, Soosõrv-8, Taraguchi-10): each step is the
// human's (a click, or a question) or the computer's (a decision of the tournament player, thought
// on the window's Thinker); every action goes through the rules' check, and the title says whose
// step it is, what to do, and why the computer did what it did.
#include <QInputDialog>
#include <QRegularExpression>
#include <algorithm>

#include "engine/board.h"
#include "engine/openings.h"
#include "platform/tick.h"
#include "player/board_size.h"
#include "player/driver.h"
#include "player/game_state.h"
#include "player/opening_choices.h"
#include "player/strong/budget.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "ui/board_view.h"
#include "ui/interaction.h"
#include "ui/language.h"
#include "ui/opening_dialog.h"

using openings::Action;
using openings::ActionKind;
using openings::Colour;
using openings::Refusal;
using openings::Step;

namespace {

// Caption shared by the count box and every message box of the opening, including the refusals.
const char* const kOpeningCaption = QT_TRANSLATE_NOOP("Renju", "Opening");
// Indexed by the move number minus one; Ordinal falls back to plain digits outside 1 .. 6.
const char* const kOrdinals[6] = {
    QT_TRANSLATE_NOOP("Renju", "1st"), QT_TRANSLATE_NOOP("Renju", "2nd"), QT_TRANSLATE_NOOP("Renju", "3rd"),
    QT_TRANSLATE_NOOP("Renju", "4th"), QT_TRANSLATE_NOOP("Renju", "5th"), QT_TRANSLATE_NOOP("Renju", "6th"),
};
// Index 0 is Black and 1 is White, the order ColourText picks them in.
const char* const kColours[2] = {QT_TRANSLATE_NOOP("Renju", "Black"), QT_TRANSLATE_NOOP("Renju", "White")};
constexpr int RING = 2;  // DrawStone colour of an offered fifth move, as the international two
// Upper end of the count box, unless the rules' own highest count is larger.
constexpr int MAX_TYPED_COUNT = 99;
// A decision of the opening is a few short looks, not a move: the window waits at most this long.
constexpr int64_t OPENING_THINK_MILLIS =
    5000;  // the count box takes more than allowed, so that a refusal can say why

// A stone number is given as its translated ordinal, so 3 gives "3rd", while 7 gives just "7".
QString Ordinal(int n) {
    return n >= 1 && n <= 6 ? Tr(kOrdinals[n - 1]) : QString::number(n);
}

// Any colour that is not Black is named White.
QString ColourText(Colour c) {
    return Tr(kColours[c == Colour::Black ? 0 : 1]);
}

// The point's name depends on the board size passed in, so callers give the opening's own size.
QString PointText(MoveEntry p, int size) {
    return QString::fromStdString(records::MoveName(p.x, p.y, size));
}

// Why the computer did it, from its own line ("... : Black's side scores 38%"): the player's words
// in English; in Chinese the score they name, as the words themselves are the player's.
QString ReasonText(const std::string& explanation) {
    // The reason is whatever follows the last ": ", so "... : Black's side scores 38%" gives
    // "Black's side scores 38%". A line with no such colon gives an empty reason, and the note
    // then gets no parenthesis.
    const size_t colon = explanation.rfind(": ");
    if (colon == std::string::npos) return {};
    const QString reason = QString::fromStdString(explanation.substr(colon + 2));
    // As written and English both keep the player's English words unchanged.
    if (CurrentLanguage() != Language::CHINESE) return reason;
    // Static, so each pattern is compiled once and reused across calls.
    static const QRegularExpression side("(Black|White)'s side scores (\\d+)%");
    static const QRegularExpression percent("(\\d+)%$");
    // "White's side scores 62%" is rebuilt from its parts: the translated template, with White's
    // translated name and 62.
    if (const auto m = side.match(reason); m.hasMatch())
        return Tr(QT_TRANSLATE_NOOP("Renju", "%1's side scores %2%"))
            .arg(ColourText(m.captured(1) == "Black" ? Colour::Black : Colour::White), m.captured(2));
    // Otherwise a trailing percentage is taken as the score of Black's fifth move.
    if (const auto m = percent.match(reason); m.hasMatch())
        return Tr(QT_TRANSLATE_NOOP("Renju", "Black's fifth move scores %1%")).arg(m.captured(1));
    // In Chinese, a reason in neither form is dropped rather than shown in English.
    return {};
}

}  // namespace

// The opening state is built for the rule and the current board size. The human keeps a seat,
// first or second, for the whole opening; colours follow from seats and can change by swaps.
// AdvanceOpening then either asks the human or starts the computer.
void CBoardView::StartTournamentOpening(openings::OpeningRule rule) {
    m_opening.emplace(rule, g_boardSize);
    m_humanSeat = m_humanFirst == 1 ? openings::Player::First : openings::Player::Second;
    m_openingNote.clear();
    AdvanceOpening();
}

void CBoardView::SyncOpeningSeat() {
    // The seat is fixed, but its colour changes with swaps, so the game's colour flags are
    // recomputed from it after every action and undo.
    g_humanBlack = m_opening->ColourOf(m_humanSeat) == Colour::Black ? 1 : 0;
    g_titleColor = g_humanBlack;
}

void CBoardView::SyncOpeningBoard() {
    const std::vector<MoveEntry>& moves = m_opening->Moves();
    // Undo only takes stones away, an action only adds them: the common part stays.
    int same = 0;
    // Counts the moves the board and the opening agree on. For example, with 5 stones on the board
    // and the opening holding the same first 3, 2 stones are undone and none pushed. With 3 on the
    // board and 5 in the opening, the last 2 are pushed.
    while (same < g_moveCount && same < static_cast<int>(moves.size()) && g_moves[same].x == moves[same].x &&
           g_moves[same].y == moves[same].y)
        ++same;
    UndoMoves(g_moveCount - same);
    for (size_t i = same; i < moves.size(); ++i) {
        // Both the record and the engine take each stone, so the game's moves and the engine's
        // position stay in step.
        RecordPush(moves[i].x, moves[i].y);
        EnginePush(moves[i].x, moves[i].y);
    }
    Invalidate();
}

// The one dispatcher after a start, an action, a computer decision or an undo. It brings the board
// and seat into line with the opening, then hands the step to whoever must act.
void CBoardView::AdvanceOpening() {
    if (!m_opening || Closing()) return;
    SyncOpeningBoard();
    SyncOpeningSeat();
    RestoreLastComputerMove();  // nothing judged yet: the title shows no stale score
    update();
    // When the computer holds White (the human is Black), it plays the sixth move at once.
    // Otherwise nothing more happens until the human's click goes through the normal game path.
    if (m_opening->Over()) {
        // White's sixth move is the game's: the computer's at once, or the human's click.
        g_moveStartTick = TickCount();
        if (g_humanBlack == 1) ComputerTurn();
        return;
    }
    // The computer's step runs on the Thinker; its result comes back through OnOpeningDecided,
    // which calls this again.
    if (m_opening->ToAct() != m_humanSeat) {
        StartOpeningThink();
        return;
    }
    UpdateTitleNow(m_lastScore);
    // Only question steps open a box here; steps of clicks wait for OnOpeningClick.
    AskOpeningQuestion();
}

// Returns true only when an action passed the rules' check and was applied. A cancelled box, the
// computer's turn, a closing window and the steps of clicks all return false and leave the step
// unchanged.
bool CBoardView::AskOpeningQuestion() {
    if (!OpeningRuns() || m_opening->ToAct() != m_humanSeat || Closing()) return false;
    Interaction& ui = CurrentInteraction();
    const Step step = m_opening->CurrentStep();
    switch (step) {
        case Step::ChooseOpening: {
            COpeningDlg dialog(this);
            // A cancelled dialog or a negative choice leaves the step open, to be asked again on
            // the next click.
            if (!ui.RunDialog(dialog) || dialog.Opening() < 0) return false;
            return TryHumanAction(Action::Opening(dialog.Opening()));
        }
        case Step::DeclareCount: {
            const auto [low, high] = m_opening->CountRange();
            QInputDialog dialog(this);
            dialog.setWindowTitle(Tr(kOpeningCaption));
            dialog.setInputMode(QInputDialog::IntInput);
            dialog.setLabelText(
                Tr(QT_TRANSLATE_NOOP("Renju", "How many fifth moves will Black offer? From %1 to %2."))
                    .arg(low)
                    .arg(high));
            // The box is wider than the rules allow. With a range of 10 to 10, the box takes 0 ..
            // 99; typing 20 passes to Check, and the CountOutOfRange refusal then names the range.
            dialog.setIntRange(0, std::max(high, MAX_TYPED_COUNT));
            dialog.setIntValue(low);
            if (!ui.RunDialog(dialog)) return false;
            return TryHumanAction(Action::Declare(dialog.intValue()));
        }
        case Step::DecideSwap: {
            const Colour now = m_opening->ColourOf(m_humanSeat);
            const Colour after = now == Colour::Black ? Colour::White : Colour::Black;
            const MessageAnswer answer =
                ui.ShowMessage(this, Tr(kOpeningCaption),
                               Tr(QT_TRANSLATE_NOOP("Renju", "You play %1. Do you swap colours and play %2?"))
                                   .arg(ColourText(now), ColourText(after)),
                               MessageIcon::QUESTION, MessageButtons::YES_NO);
            // The window may have closed while the question was up; then nothing is applied.
            if (Closing()) return false;
            return TryHumanAction(Action::Swap(answer == MessageAnswer::YES));
        }
        case Step::ChooseBranch: {
            const MessageAnswer answer = ui.ShowMessage(
                this, Tr(kOpeningCaption),
                Tr(QT_TRANSLATE_NOOP(
                       "Renju",
                       "Do you offer %1 fifth moves, White to choose one?\n\nYes: you put %1 fifth "
                       "moves anywhere, none symmetrical to another.\nNo: White may swap, you put "
                       "one fifth move in the central 9 x 9, and White may swap again."))
                    .arg(m_opening->Rule().n),
                MessageIcon::QUESTION, MessageButtons::YES_NO);
            if (Closing()) return false;
            // Yes picks the branch of several offers, and No picks one fifth move with swaps, as
            // the question explains.
            return TryHumanAction(Action::Choose(answer == MessageAnswer::YES ? openings::Branch::Offers
                                                                              : openings::Branch::OneFifth));
        }
        default:
            return false;  // a step of clicks on the board
    }
}

bool CBoardView::TryHumanAction(const Action& action) {
    // Nothing changes unless Check passes. A refused action leaves the opening as it was, so the
    // human simply tries again.
    const Refusal refusal = m_opening->Check(action);
    if (refusal != Refusal::None) {
        CurrentInteraction().Beep();
        // A stone on a stone is refused as in any game, by the beep alone.
        if (refusal != Refusal::Occupied)
            CurrentInteraction().ShowMessage(this, Tr(kOpeningCaption), RefusalText(action, refusal),
                                             MessageIcon::EXCLAMATION, MessageButtons::OK);
        return false;
    }
    m_opening->Apply(action);
    // The note gathers only the computer's steps since the human's last action, so each human
    // action starts it afresh.
    m_openingNote.clear();
    // This may ask the next question at once, so dialogs can follow one another in nested calls.
    AdvanceOpening();
    return true;
}

// Clicks during the computer's step are refused with a beep. Points are not validated here; Check
// refuses points outside the square, occupied points, symmetrical offers and points that are not
// offers.
void CBoardView::OnOpeningClick(int x, int y) {
    if (m_opening->ToAct() != m_humanSeat) {
        CurrentInteraction().Beep();
        return;
    }
    switch (m_opening->CurrentStep()) {
        case Step::PutCentre:
        case Step::PutSecond:
        case Step::PutThird:
        case Step::PutFourth:
        case Step::PutFifth:
            TryHumanAction(Action::Put(x, y));
            return;
        case Step::OfferFifth:
            TryHumanAction(Action::Offer(x, y));
            return;
        case Step::ChooseFifth:
            TryHumanAction(Action::Choose(x, y));
            return;
        default:
            // This is how the title's "click the board" reopens a question.
            AskOpeningQuestion();  // a question put off: asked again
            return;
    }
}

// The computer's step: its decision (all its offers at once) on the Thinker's thread.
void CBoardView::StartOpeningThink() {
    // Any hint or pondering is stopped first, so the Thinker runs the opening decision alone.
    StopThinking();
    const strong::ThinkLimits limits = TournamentDecisionLimits(OPENING_THINK_MILLIS);
    strong::GamePlayer().SetThreads(g_threads);
    // The thread works on this copy, captured by value, and never touches m_opening.
    const openings::OpeningPlay play = *m_opening;
    m_computerTask = ComputerTask::OPENING;
    m_thinker.Start(Thinker::Kind::DECISION, [this, play, limits](const std::atomic<int32_t>& stop,
                                                                  const Thinker::Report& report) {
        std::vector<opening_choices::Decision> decisions;
        // When offering fifth moves, every offer is decided in one run; every other step gets one
        // decision.
        if (play.CurrentStep() == Step::OfferFifth)
            decisions = opening_choices::DecideOffers(play, strong::GamePlayer(), limits, &stop);
        else
            decisions.push_back(opening_choices::Decide(play, strong::GamePlayer(), limits, &stop));
        std::vector<Action> actions;
        for (const auto& d : decisions)
            actions.push_back(d.action);
        // Only the first decision's line feeds the reason shown.
        const std::string explanation = decisions.empty() ? std::string() : decisions.front().explanation;
        // Actions and explanation are captured by value into the closure run on the window's
        // thread.
        report([this, actions, explanation] {
            // The note is made on the window's thread, in the language in force.
            const QString reason = ReasonText(explanation);
            OnOpeningDecided(actions, reason);
        });
    });
    // A decision makes several searches within the move's limits; the net lies beyond them.
    m_thinkDeadline.start(
        static_cast<int>(std::min<int64_t>(2 * strong::TimeBudget::StopAfterMillis(limits), INT32_MAX)));
    StartThinkClock();
}

// The thinking state is torn down before anything else, so even an empty or late result ends the
// think clock and the deadline.
void CBoardView::OnOpeningDecided(const std::vector<Action>& actions, const QString& reason) {
    m_thinker.Done();
    m_thinkDeadline.stop();
    m_computerTask = ComputerTask::NONE;
    EndThinkClock();
    if (!OpeningRuns() || actions.empty()) return;
    // The human's colour before the actions, needed to name the colour the computer kept when it
    // does not swap.
    const Colour before = m_opening->ColourOf(m_humanSeat);
    const int size = m_opening->Size();
    int applied = 0;
    // Each action is applied in order and refused ones are skipped; applied counts the accepted
    // ones, which the offer note reports.
    for (const Action& a : actions) {
        if (m_opening->Apply(a) == Refusal::None) ++applied;
    }
    if (applied == 0) return;  // never so: the decisions are the rules' own; no loop of retries
    QString note;
    // The note describes the first action only; the offer case covers all of them through applied.
    const Action& a = actions.front();
    switch (a.kind) {
        case ActionKind::ChooseOpening:
            note = Tr(QT_TRANSLATE_NOOP("Renju", "the computer put opening %1")).arg(OpeningName(a.number));
            break;
        case ActionKind::PutStone:
            // Read after Apply, the move count is the number of the stone just put: with 3 stones,
            // the note says "3rd".
            note = Tr(QT_TRANSLATE_NOOP("Renju", "the computer put the %1 move at %2"))
                       .arg(Ordinal(static_cast<int>(m_opening->Moves().size())), PointText(a.point, size));
            break;
        case ActionKind::Declare:
            note = Tr(QT_TRANSLATE_NOOP("Renju", "the computer declared %1 fifth moves")).arg(a.number);
            break;
        case ActionKind::Swap:
            // A number of 1 means swapped; the human's colour is then read after the swap.
            note = a.number == 1
                       ? Tr(QT_TRANSLATE_NOOP("Renju", "the computer swapped: you now play %1"))
                             .arg(ColourText(m_opening->ColourOf(m_humanSeat)))
                       : Tr(QT_TRANSLATE_NOOP("Renju", "the computer kept %1"))
                             .arg(ColourText(before == Colour::Black ? Colour::White : Colour::Black));
            break;
        case ActionKind::ChooseBranch:
            // Branch is compared through its integer value, as the action carries it in number.
            note = a.number == static_cast<int>(openings::Branch::Offers)
                       ? Tr(QT_TRANSLATE_NOOP("Renju", "the computer chose to offer %1 fifth moves"))
                             .arg(m_opening->OfferCount())
                       : Tr(QT_TRANSLATE_NOOP("Renju", "the computer chose one fifth move with swaps"));
            break;
        case ActionKind::Offer:
            note = Tr(QT_TRANSLATE_NOOP("Renju", "the computer offered %1 fifth moves")).arg(applied);
            break;
        case ActionKind::ChooseOffer:
            note = Tr(QT_TRANSLATE_NOOP("Renju", "the computer chose %1 as Black's fifth move"))
                       .arg(PointText(a.point, size));
            break;
    }
    if (!reason.isEmpty()) note = Tr(QT_TRANSLATE_NOOP("Renju", "%1 (%2)")).arg(note, reason);
    // The computer's steps since the human's last one are all said: an opening and its count,
    // a swap and the stone after it.
    m_openingNote =
        m_openingNote.isEmpty() ? note : m_openingNote + Tr(QT_TRANSLATE_NOOP("Renju", "; ")) + note;
    // The next step may be the computer's again, adding to the same note.
    AdvanceOpening();
}

// Builds the title's opening text: the computer's note first, then what the human must do, joined
// by a translated "; ". An opening that is not running, or is over, gives the note alone.
QString CBoardView::OpeningStepText() const {
    QString step;
    if (OpeningRuns()) {
        const Step s = m_opening->CurrentStep();
        // The side of the square the next stone must lie in; above 1 it is named, otherwise the
        // text says "anywhere".
        const int size = m_opening->RequiredSquare();
        // With 2 stones down, next is 3; an odd number is Black's, so the text reads "Black's 3rd
        // move".
        const int next = static_cast<int>(m_opening->Moves().size()) + 1;
        if (m_opening->ToAct() != m_humanSeat) {
            step = Tr(QT_TRANSLATE_NOOP("Renju", "the computer's step"));
        } else {
            switch (s) {
                case Step::ChooseOpening:
                    step = Tr(QT_TRANSLATE_NOOP("Renju", "choose one of the 26 openings: click the board"));
                    break;
                case Step::PutCentre:
                    step = Tr(QT_TRANSLATE_NOOP("Renju", "put Black's 1st move on the centre"));
                    break;
                case Step::PutSecond:
                case Step::PutThird:
                case Step::PutFourth:
                case Step::PutFifth:
                    step = size > 1
                               ? Tr(QT_TRANSLATE_NOOP("Renju", "put %1's %2 move in the central %3 x %3"))
                                     .arg(ColourText(next % 2 == 1 ? Colour::Black : Colour::White),
                                          Ordinal(next))
                                     .arg(size)
                               : Tr(QT_TRANSLATE_NOOP("Renju", "put %1's %2 move anywhere"))
                                     .arg(ColourText(next % 2 == 1 ? Colour::Black : Colour::White),
                                          Ordinal(next));
                    break;
                case Step::DeclareCount:
                    step = Tr(QT_TRANSLATE_NOOP(
                        "Renju", "declare how many fifth moves Black offers: click the board"));
                    break;
                case Step::DecideSwap:
                    step = Tr(QT_TRANSLATE_NOOP("Renju", "decide whether to swap colours: click the board"));
                    break;
                case Step::ChooseBranch:
                    step = Tr(
                        QT_TRANSLATE_NOOP("Renju", "choose how Black's fifth move is put: click the board"));
                    break;
                case Step::OfferFifth:
                    // Counts from the offers so far: with 2 of 5 offered, the text reads "offer
                    // fifth move 3 of 5".
                    step = Tr(QT_TRANSLATE_NOOP(
                                  "Renju",
                                  "offer fifth move %1 of %2: click an empty point, none symmetrical "
                                  "to another"))
                               .arg(m_opening->Offers().size() + 1)
                               .arg(m_opening->OfferCount());
                    break;
                case Step::ChooseFifth:
                    step = Tr(QT_TRANSLATE_NOOP("Renju",
                                                "choose Black's fifth move: click one of the %1 offers"))
                               .arg(m_opening->Offers().size());
                    break;
                case Step::Over:
                    break;
            }
        }
    }
    if (m_openingNote.isEmpty()) return step;
    return step.isEmpty() ? m_openingNote : m_openingNote + Tr(QT_TRANSLATE_NOOP("Renju", "; ")) + step;
}

// Explains a refused human action in words. TryHumanAction does not call this for Occupied, which
// gets a beep alone.
QString CBoardView::RefusalText(const Action& action, Refusal refusal) const {
    const int size = m_opening->Size();
    switch (refusal) {
        case Refusal::OutsideSquare: {
            const int square = m_opening->RequiredSquare();
            // A square of 1 or less means the centre point itself.
            return square <= 1
                       ? Tr(QT_TRANSLATE_NOOP("Renju", "Black's first move goes on the centre of the board."))
                       : Tr(QT_TRANSLATE_NOOP("Renju",
                                              "%1 lies outside the central %2 x %2 square, "
                                              "where this move must be put."))
                             .arg(PointText(action.point, size))
                             .arg(square);
        }
        case Refusal::Symmetrical: {
            QString twin;
            // Looks for the earlier offer the new point mirrors; if several match, the last one is
            // named.
            for (const MoveEntry& o : m_opening->Offers()) {
                if (openings::Symmetrical(m_opening->Moves(), o, action.point, size))
                    twin = PointText(o, size);
            }
            return Tr(QT_TRANSLATE_NOOP(
                          "Renju",
                          "%1 is symmetrical to the offer %2: the four stones look the same from "
                          "both points, so they would be one offer. Choose another point."))
                .arg(PointText(action.point, size), twin);
        }
        case Refusal::CountOutOfRange: {
            const auto [low, high] = m_opening->CountRange();
            return Tr(QT_TRANSLATE_NOOP("Renju",
                                        "%1 fifth moves cannot be declared: the count is from %2 to %3."))
                .arg(action.number)
                .arg(low)
                .arg(high);
        }
        case Refusal::NotAnOffer:
            return Tr(QT_TRANSLATE_NOOP("Renju",
                                        "%1 is not one of the offered fifth moves: click one of the rings."))
                .arg(PointText(action.point, size));
        default:
            return Tr(QT_TRANSLATE_NOOP("Renju", "This is not a step of the opening now."));
    }
}

// Offers are drawn as rings only while the opening runs, and are redrawn on every paint.
void CBoardView::PaintOpeningOffers(QPainter& painter) {
    if (!OpeningRuns()) return;
    for (const MoveEntry& o : m_opening->Offers())
        PaintPoint(PointIndex(o.x, o.y), RING, painter);
}

bool CBoardView::UndoOpeningActions() {
    // Back to the human's last action, with everything the computer did after it; the
    // computer's own first steps stay when the human has none to take back.
    openings::OpeningPlay trial = *m_opening;
    while (trial.Undo()) {
        if (trial.ToAct() == m_humanSeat) {
            *m_opening = trial;
            return true;
        }
    }
    return false;
}

void CBoardView::UndoTournamentGame() {
    g_gameOver = 0;
    g_forceShallow = 0;
    m_forbiddenPoint = -1;
    HideHint();
    m_openingNote.clear();
    const int openingMoves = static_cast<int>(m_opening->Moves().size());
    // The game's own moves after the opening; this is 0 while the opening still runs.
    const int after = m_opening->Over() ? g_moveCount - openingMoves : 0;
    // Black plays odd-numbered moves, so with the human Black, a count of 7 gives 7 % 2 == 1: the
    // human moved last.
    const bool humanMovedLast = g_moveCount > openingMoves && g_moveCount % 2 == g_humanBlack;
    const int n = humanMovedLast ? 1 : 2;
    // Traced with the human as Black and 6 stones: the computer played the sixth at once, so after
    // is 1 and n is 2. The test fails, and the undo goes back into the opening instead.
    if (after >= n && (after > n || g_humanBlack == 0)) {
        // The game's own moves, back to the human's turn (at the opening's end only for White).
        UndoMoves(n);
    } else {
        UndoMoves(after);
        // A failed step back still leaves the board and seat synced to the opening's stones.
        if (!UndoOpeningActions()) CurrentInteraction().Beep();
        SyncOpeningBoard();
        SyncOpeningSeat();
    }
    RestoreLastComputerMove();
    Invalidate();
    // Once back in the opening, its question is asked again; otherwise the game's pondering
    // resumes.
    if (OpeningRuns()) {
        UpdateTitleNow(m_lastScore);
        AskOpeningQuestion();
        return;
    }
    StartPondering();
    StartStrongPondering();
}
