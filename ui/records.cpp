// Game records in the window: save and open .psq files, copy and paste the move list.
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringDecoder>
#include <algorithm>
#include <sstream>
#include <string_view>

#include "engine/board.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "records/opening_record.h"
#include "ui/board_view.h"
#include "ui/interaction.h"
#include "ui/language.h"

namespace {

const char* const kRecordCaption = QT_TRANSLATE_NOOP("Renju", "Game record");
const char* const kRefused = QT_TRANSLATE_NOOP("Renju", "%1 cannot be opened: %2");
const char* const kNotWritten = QT_TRANSLATE_NOOP("Renju", "%1 could not be written.");
const char* const kClipboard = QT_TRANSLATE_NOOP("Renju", "The clipboard's game");
const char* const kShapes[3][2] = {
    {"double three", QT_TRANSLATE_NOOP("Renju", "double three")},
    {"double four", QT_TRANSLATE_NOOP("Renju", "double four")},
    {"overline", QT_TRANSLATE_NOOP("Renju", "overline")},
};

constexpr qint64 MAX_RECORD_BYTES = 1 << 20;  // a record of 361 moves is a few kilobytes

records::Game GameInPlay() {
    records::Game game{g_gameRule, {}, g_boardSize};
    game.moves.assign(g_moves, g_moves + g_moveCount);
    return game;
}

// Why a file is no record, in the language in force: the reader gives its reasons in English,
// with the offending line quoted after a fixed opening.
QString ReasonText(const std::string& reason) {
    static const struct {
        const char* opening;
        const char* text;
    } kReasons[] = {
        {"empty record", QT_TRANSLATE_NOOP("Renju", "empty record")},
        {"not text", QT_TRANSLATE_NOOP("Renju", "not text")},
        {"bad header ", QT_TRANSLATE_NOOP("Renju", "bad first line %1")},
        {"move out of range ", QT_TRANSLATE_NOOP("Renju", "a move off the board %1")},
        {"line is neither a move nor a field: ",
         QT_TRANSLATE_NOOP("Renju", "a line that is neither a move nor a field %1")},
    };
    for (const auto& [opening, text] : kReasons) {
        const std::string_view start(opening);
        if (reason.rfind(start, 0) != 0) continue;
        const QString translated = Tr(text);
        return translated.contains("%1") ? translated.arg(QString::fromStdString(reason.substr(start.size())))
                                         : translated;
    }
    return QString::fromStdString(reason);  // the system's own words, such as why a file cannot be read
}

QString FaultText(const records::Check& check) {
    using records::Fault;
    const QString move = QString::fromStdString(check.text);
    switch (check.fault) {
        case Fault::Unreadable:
            return check.move > 0 ? Tr(QT_TRANSLATE_NOOP("Renju", "move %1 \"%2\" is not a point"))
                                        .arg(check.move)
                                        .arg(move)
                                  : Tr(QT_TRANSLATE_NOOP("Renju", "it is not a game record (%1)"))
                                        .arg(ReasonText(check.text));
        case Fault::WrongSize:
            return Tr(QT_TRANSLATE_NOOP("Renju",
                                        "its board is %1x%1, the boards played here are 15x15 and 19x19"))
                .arg(move);
        case Fault::OffBoard:
            return Tr(QT_TRANSLATE_NOOP("Renju", "move %1 (%2) is off the board")).arg(check.move).arg(move);
        case Fault::Occupied:
            return Tr(QT_TRANSLATE_NOOP("Renju", "move %1 (%2) is on a stone")).arg(check.move).arg(move);
        case Fault::Forbidden: {
            QString shape = QString::fromStdString(check.shape);
            for (const auto& [name, text] : kShapes) {
                if (check.shape == name) shape = Tr(text);
            }
            return Tr(QT_TRANSLATE_NOOP("Renju", "move %1 (%2) is forbidden to Black: %3"))
                .arg(check.move)
                .arg(move)
                .arg(shape);
        }
        case Fault::AfterEnd:
            return Tr(QT_TRANSLATE_NOOP("Renju", "move %1 (%2) comes after the end of the game"))
                .arg(check.move)
                .arg(move);
        case Fault::ResultDiffers:
            return Tr(QT_TRANSLATE_NOOP("Renju", "the record says \"%1\", but its %2 moves do not end so"))
                .arg(move)
                .arg(check.move);
        case Fault::NotAnOpening:
            return Tr(QT_TRANSLATE_NOOP("Renju",
                                        "move %1 (%2) is not that of any of the 26 openings, with which a "
                                        "game under the International Rule begins"))
                .arg(check.move)
                .arg(move);
        case Fault::OpeningCutShort:
            return Tr(QT_TRANSLATE_NOOP("Renju",
                                        "it stops within the opening (%1): a game under the "
                                        "International Rule begins with three stones"))
                .arg(move);
        case Fault::None:
            break;
    }
    return {};
}

}  // namespace

void PutBackGame(const records::Game& game) {
    const int32_t menuRule = g_rule;
    g_rule = game.rule;
    ResetBoardsOfSize(game.size);
    g_rule = menuRule;
    for (const MoveEntry& m : game.moves) {
        RecordPush(m.x, m.y);
        EnginePush(m.x, m.y);
    }
}

bool CBoardView::LoadGame(const records::Game& game, const std::string& result, const QString& source,
                          const std::optional<openings::OpeningPlay>& opening) {
    StopPondering();  // the check plays on the engine boards
    const records::Game inPlay = GameInPlay();
    records::Outcome outcome = records::Outcome::Open;
    // A tournament opening was replayed by its own rules, which may stop before three stones;
    // the moves are checked under the same restrictions.
    records::Game checked = game;
    if (opening) checked.rule = 1;
    const records::Check check = records::Replay(checked, result, &outcome);
    if (check.fault != records::Fault::None) {
        PutBackGame(inPlay);
        Invalidate();
        CurrentInteraction().ShowMessage(this, Tr(kRecordCaption), Tr(kRefused).arg(source, FaultText(check)),
                                         MessageIcon::STOP, MessageButtons::OK);
        if (g_gameOver == 0 && !m_reviewing) StartPondering();
        return false;
    }
    EndReview();
    PutBackGame(game);
    // The human takes the side to move, and the computer answers as in any game.
    StartPlayState();
    g_humanBlack = g_moveCount % 2 == 0 ? 1 : 0;
    g_titleColor = g_humanBlack;
    g_gameOver = outcome == records::Outcome::Open ? 0 : 1;
    m_opening = opening;
    m_openingNote.clear();
    m_review.reset();
    ShowReview();
    if (m_opening) {
        // The seat to act in an opening not over; else the seat of the colour to move.
        m_humanSeat = !m_opening->Over() ? m_opening->ToAct()
                      : (g_humanBlack == 1) == (m_opening->BlackPlayer() == openings::Player::First)
                          ? openings::Player::First
                          : openings::Player::Second;
        SyncOpeningSeat();
    }
    // Black's last move that White wins by is a forbidden one: it is marked as when played.
    if (outcome == records::Outcome::WhiteWins && g_moveCount % 2 == 1)
        m_forbiddenPoint = PointIndex(g_moves[g_moveCount - 1].x, g_moves[g_moveCount - 1].y);
    RestoreLastComputerMove();  // none: no judgement, no time
    OnPaint();  // at once: the record's board may have another size, which the next click needs
    update();
    if (OpeningRuns()) {
        AskOpeningQuestion();
        return true;
    }
    if (g_gameOver == 0) StartPondering();
    return true;
}

records::GameRecord CBoardView::RecordInPlay() {
    // The outcome is the referee's, from a replay; the boards are put back after it. A game
    // that is over may end on Black's forbidden move, which the replay takes as White's win
    // only when told so; a different outcome is still reported. A tournament opening may stop
    // before three stones: its moves are checked under the same restrictions.
    StopPondering();
    const records::Game inPlay = GameInPlay();  // before the replay changes the boards' rule
    int32_t over = 0;
    const records::Game game = WholeGame(&over);
    records::Game checked = game;
    if (m_opening) checked.rule = 1;
    records::Outcome outcome = records::Outcome::Open;
    records::Replay(checked, over == 1 ? records::OutcomeText(records::Outcome::WhiteWins) : "", &outcome);
    PutBackGame(inPlay);
    if (over == 0) outcome = records::Outcome::Open;
    if (g_gameOver == 0 && !m_reviewing) StartPondering();
    records::GameRecord record = records::ToPsq(game, outcome);
    if (m_opening) records::AddOpening(*m_opening, &record);
    const auto same = [](const MoveEntry& a, const MoveEntry& b) { return a.x == b.x && a.y == b.y; };
    if (m_review && std::equal(m_reviewedMoves.begin(), m_reviewedMoves.end(), game.moves.begin(),
                               game.moves.end(), same))
        records::AddReview(*m_review, &record);
    return record;
}

void CBoardView::OnSaveGame() {
    if (m_busy) return;
    QString name = CurrentInteraction().ChooseRecordFile(this, true);
    if (name.isEmpty()) return;
    // A name typed without an ending gets the records' own, or the Open dialog would hide it.
    if (QFileInfo(name).suffix().isEmpty())
        name += name.endsWith('.') ? RECORD_SUFFIX : QString(".") + RECORD_SUFFIX;
    std::ostringstream text;
    records::WritePsq(text, RecordInPlay());
    QFile file(name);
    const QByteArray bytes = QByteArray::fromStdString(text.str());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        CurrentInteraction().ShowMessage(this, Tr(kRecordCaption), Tr(kNotWritten).arg(name),
                                         MessageIcon::STOP, MessageButtons::OK);
    }
}

void CBoardView::OnOpenGame() {
    if (m_busy) return;
    const QString name = CurrentInteraction().ChooseRecordFile(this, false);
    if (name.isEmpty()) return;
    const QString shown = QFileInfo(name).fileName();
    QFile file(name);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly)) {
        CurrentInteraction().ShowMessage(
            this, Tr(kRecordCaption),
            Tr(kRefused).arg(shown, FaultText(records::Check(records::Fault::Unreadable, 0,
                                                             file.errorString().toStdString()))),
            MessageIcon::STOP, MessageButtons::OK);
        return;
    }
    bytes = file.read(MAX_RECORD_BYTES);
    m_busy = true;
    LoadRecordText(bytes, shown);
    m_busy = false;
}

bool CBoardView::LoadRecordText(const QByteArray& bytes, const QString& source) {
    records::Check fault;
    records::Game game;
    std::string result;
    std::optional<openings::OpeningPlay> opening;
    std::optional<records::GameReview> review;
    std::string openingError, reviewError;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8.decode(bytes));
    if (bytes.contains('\0') || utf8.hasError()) {
        fault = records::Check(records::Fault::Unreadable, 0, "not text");
    } else {
        std::istringstream in(bytes.toStdString());
        std::string error;
        const auto record = records::ReadPsq(in, &error);
        if (!record) {
            fault = records::Check(records::Fault::Unreadable, 0, error);
        } else {
            game = records::FromPsq(*record, &fault);
            result = record->Field("Result");
            if (fault.fault == records::Fault::None) {
                opening = records::ReadOpening(*record, &openingError);
                review = records::ReadReview(*record, &reviewError);
            }
        }
    }
    QString why;
    if (fault.fault != records::Fault::None) {
        why = FaultText(fault);
    } else if (!openingError.empty()) {
        why = Tr(QT_TRANSLATE_NOOP("Renju", "its tournament opening cannot be replayed (%1)"))
                  .arg(QString::fromStdString(openingError));
    } else if (!reviewError.empty()) {
        why = Tr(QT_TRANSLATE_NOOP("Renju", "its review cannot be read (%1)"))
                  .arg(QString::fromStdString(reviewError));
    }
    if (!why.isEmpty()) {
        CurrentInteraction().ShowMessage(this, Tr(kRecordCaption), Tr(kRefused).arg(source, why),
                                         MessageIcon::STOP, MessageButtons::OK);
        return false;
    }
    if (!LoadGame(game, result, source, opening)) return false;
    if (review) {
        m_review = review;
        m_reviewedMoves = game.moves;
        ShowReview();
        if (onReviewReady) onReviewReady();
    }
    return true;
}

void CBoardView::OnCopyGame() {
    int32_t over = 0;
    const records::Game game = WholeGame(&over);
    if (!m_opening) {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(records::MoveList(game.moves, game.size)));
        return;
    }
    // A move list cannot keep the opening's declarations, swaps and offers: the record can.
    std::ostringstream text;
    records::WritePsq(text, RecordInPlay());
    QGuiApplication::clipboard()->setText(QString::fromStdString(text.str()));
}

void CBoardView::OnPasteGame() {
    if (m_busy) return;
    // A whole record, as Copy game makes of a game with a tournament opening.
    const QString clip = QGuiApplication::clipboard()->text();
    {
        std::istringstream in(clip.toStdString());
        std::string error;
        if (records::ReadPsq(in, &error)) {
            m_busy = true;
            LoadRecordText(clip.toUtf8(), Tr(kClipboard));
            m_busy = false;
            return;
        }
    }
    // A move list names no rule and no board: it is played under the menu's.
    records::Check fault;
    records::Game game{
        g_rule,
        records::ParseMoveList(QGuiApplication::clipboard()->text().toStdString(), &fault, g_boardChoice),
        g_boardChoice};
    if (fault.fault != records::Fault::None) {
        CurrentInteraction().ShowMessage(this, Tr(kRecordCaption),
                                         Tr(kRefused).arg(Tr(kClipboard), FaultText(fault)),
                                         MessageIcon::STOP, MessageButtons::OK);
        return;
    }
    m_busy = true;
    LoadGame(game, "", Tr(kClipboard));
    m_busy = false;
}
