// The commands the board window takes: game, setup, score, help and the hidden switches.
#include "ui/commands.h"

#include "engine/board.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "player/levels.h"
#include "ui/board_view.h"
#include "ui/help.h"
#include "ui/interaction.h"
#include "ui/language.h"
#include "ui/time_limit_dialog.h"

namespace {

// Maps a level item to its index in cmd::LEVELS, the tournament item to TOURNAMENT_LEVEL, and any
// other id to -1. The index follows menu order, not id order: LEVEL_NAIVE (32779) gives 0 and
// LEVEL_BASIC (32773) gives 1.
int LevelOfCommand(int id) {
    for (int level = 0; level < 8; ++level) {
        if (cmd::LEVELS[level] == id) return level;
    }
    return id == cmd::LEVEL_TOURNAMENT ? TOURNAMENT_LEVEL : -1;
}

// The threads of a Setup > Threads item, or 0.
int ThreadsOfCommand(int id) {
    // Item n of the submenu sits at THREADS[n - 1], so 32813 gives 3 threads.
    for (int n = 1; n <= MAX_SETTING_THREADS; ++n) {
        if (cmd::THREADS[n - 1] == id) return n;
    }
    return 0;
}

}  // namespace

QString ScoreText(int32_t wins, int32_t losses) {
    // Summed in 64 bits so that two large int32 counts cannot overflow the total.
    const int64_t total = int64_t{wins} + losses;
    // No games yet: this also keeps the divisions below from dividing by zero.
    if (total == 0) return Tr(QT_TRANSLATE_NOOP("Renju", "尚未有交手記錄"));
    // Truncated, not rounded: 2 of 3 is 66.66.
    const int percent = static_cast<int>(int64_t{wins} * 100 / total);
    // The two digits after the point come from the same truncated quotient: 1 win of 8 gives 10000
    // / 8 = 1250, so percent 12 and hundredths 50, shown as 12.50%.
    const int hundredths = static_cast<int>(int64_t{wins} * 10000 / total % 100);
    // The translation must keep the four integer conversions in this order, because asprintf fills
    // them by position from the UTF-8 bytes.
    const QByteArray format =
        Tr(QT_TRANSLATE_NOOP("Renju", "你贏了%5d局\r\n\r\n你輸了%5d局\r\n\r\n勝率為%3d.%02d%%")).toUtf8();
    return QString::asprintf(format.constData(), wins, losses, percent, hundredths);
}

// Returns true when the board window has used the command, and false for ids it does not know.
bool CBoardView::OnCommand(int id) {
    Interaction& ui = CurrentInteraction();
    // What the computer's think depends on changes, or the game may be replaced: its think
    // stops now and its result is thrown away; it thinks again if the game is still the same.
    const bool interrupts = LevelOfCommand(id) >= 0 || ThreadsOfCommand(id) > 0 || id == cmd::TIME_LIMIT ||
                            id == cmd::OPEN_GAME || id == cmd::PASTE_GAME;
    // When a think was stopped, the command runs through this method again, and the computer's
    // turn is resumed after it.
    if (interrupts && InterruptComputer()) {
        OnCommand(id);
        ResumeComputerTurn();
        return true;
    }
    // Only the global setting changes here; the menu's check marks are read back through
    // OnUpdateCommand.
    if (const int level = LevelOfCommand(id); level >= 0) {
        g_level = level;
        return true;
    }
    if (const int threads = ThreadsOfCommand(id); threads > 0) {
        g_threads = threads;
        return true;
    }
    // Review steps move the boards that the computer's move is for.
    const bool review = id == cmd::REVIEW_BACK || id == cmd::REVIEW_FORWARD || id == cmd::REVIEW_START ||
                        id == cmd::REVIEW_END;
    // A review step during the computer's think is refused with a beep rather than queued.
    if (review && ComputerThinking()) {
        ui.Beep();
        return true;
    }
    // StepFoundWin sees the command before the editor check; when it reports true, nothing below
    // runs.
    if (StepFoundWin(id)) return true;
    // While the stones are set by hand there is no game to play, save or take back.
    const bool analysis = id >= cmd::COMPUTER_PLAYS_NOW && id <= cmd::FIND_WIN_THREES;
    if (m_editing && (review || analysis || id == cmd::UNDO || id == cmd::HINT || id == cmd::SAVE_GAME ||
                      id == cmd::COPY_GAME || id == cmd::OPEN_GAME || id == cmd::PASTE_GAME)) {
        ui.Beep();
        return true;
    }
    switch (id) {
        case cmd::EDIT_POSITION:
            if (m_editing) {
                // LeaveEditor refuses an unplayable position with a message, and editing then goes
                // on.
                LeaveEditor();
            } else {
                StartEditor();
            }
            return true;
        case cmd::COMPUTER_PLAYS_NOW:
            OnComputerPlaysNow();
            return true;
        case cmd::COMPUTER_VS_COMPUTER:
            ToggleSelfPlay();
            return true;
        case cmd::FIND_WIN_FOURS:
        case cmd::FIND_WIN_THREES:
            FindWin(id == cmd::FIND_WIN_FOURS);
            return true;
        case cmd::NEW_GAME:
            // The game saved when editing began is put back before the new game starts.
            if (m_editing) CancelEditor();
            OnNewGame();
            return true;
        case cmd::UNDO:
            OnUndo();
            return true;
        case cmd::HINT:
            OnHint();
            return true;
        case cmd::RULE_BASIC:
        case cmd::RULE_JAPAN:
        case cmd::RULE_INTERNATIONAL:
            // The three plain rules have consecutive ids, so g_rule becomes 0, 1 or 2. Clearing
            // the opening choice makes the International item the checked one.
            g_rule = id - cmd::RULE_BASIC;
            m_openingChoice.reset();
            return true;
        case cmd::RULE_YAMAGUCHI:
        case cmd::RULE_SOOSORV:
        case cmd::RULE_TARAGUCHI:
            // Black's restrictions are the International Rule's; the opening is the tournament's.
            g_rule = cmd::RULE_INTERNATIONAL - cmd::RULE_BASIC;
            m_openingChoice = id == cmd::RULE_YAMAGUCHI ? openings::YAMAGUCHI
                              : id == cmd::RULE_SOOSORV ? openings::SOOSORV_8
                                                        : openings::TARAGUCHI_10;
            return true;
        case cmd::BOARD_15:
        case cmd::BOARD_19:
            // Only the choice is stored here.
            g_boardChoice = id == cmd::BOARD_15 ? SMALL_BOARD_SIZE : BOARD_SIZE;
            return true;
        case cmd::COORDINATES:
            // Flips between 0 and 1; other values would not toggle.
            g_showCoordinates = 1 - g_showCoordinates;
            Invalidate();
            return true;
        case cmd::MOVE_NUMBERS:
            g_showMoveNumbers = 1 - g_showMoveNumbers;
            Invalidate();
            return true;
        case cmd::FORBIDDEN_POINTS:
            // A negative setting follows the human's colour. The first toggle replaces it with the
            // opposite of what is shown now, so the automatic mode is gone from then on.
            m_forbiddenSetting = ForbiddenMarksOn() ? 0 : 1;
            Invalidate();
            return true;
        case cmd::COMPUTER_START:
        case cmd::HUMAN_START:
            m_humanFirst = id == cmd::HUMAN_START ? 1 : 0;
            return true;
        case cmd::ALTERNATE:
            g_alternate = 1 - g_alternate;
            return true;
        case cmd::TIME_LIMIT:
            OnTimeLimit();
            return true;
        case cmd::SAVE_GAME:
            OnSaveGame();
            return true;
        case cmd::OPEN_GAME:
            OnOpenGame();
            return true;
        case cmd::COPY_GAME:
            OnCopyGame();
            return true;
        case cmd::PASTE_GAME:
            OnPasteGame();
            return true;
        case cmd::REVIEW_BACK:
            // Back and Start are sent even when no review is running; Forward and End below act
            // only during one.
            ReviewTo(g_moveCount - 1);
            return true;
        case cmd::REVIEW_START:
            ReviewTo(0);
            return true;
        case cmd::REVIEW_FORWARD:
            if (m_reviewing) ReviewTo(g_moveCount + 1);
            return true;
        case cmd::REVIEW_END:
            if (m_reviewing) ReviewTo(ReviewLength());
            return true;
        case cmd::SCORE:
            OnScore();
            return true;
        case cmd::ANALYSE_GAME:
            OnAnalyseGame();
            return true;
        case cmd::HELP:
            ShowHelpTopic(window(), HELP_FILE,
                          CurrentLanguage() == Language::CHINESE ? HELP_TOPIC_CHINESE : HELP_TOPIC);
            return true;
        case cmd::SEARCH_MODE: {
            // A hidden switch that cycles 0, 1, 2, 0. Its only feedback is the beep when it wraps
            // back to 0.
            const int32_t mode = (g_searchMode.load() + 1) % 3;
            g_searchMode = mode;
            if (mode == 0) ui.Beep();
            return true;
        }
        case cmd::VARIETY: {
            const int32_t variety = (g_variety.load() + 1) % 3;
            g_variety = variety;
            // Here the beep marks the step to 1 rather than the wrap to 0.
            if (variety == 1) ui.Beep();
            return true;
        }
        case cmd::SHOW_INFO:
            g_showInfo = 1 - g_showInfo;
            // The beep tells that the information display was turned off.
            if (g_showInfo == 0) ui.Beep();
            return true;
        default:
            // Unknown ids go back to the caller for handling elsewhere.
            return false;
    }
}

// Gives the check state of a menu item. std::nullopt means this view has no state for the id.
std::optional<bool> CBoardView::OnUpdateCommand(int id) const {
    if (const int level = LevelOfCommand(id); level >= 0) return g_level == level;
    if (const int threads = ThreadsOfCommand(id); threads > 0) return g_threads == threads;
    switch (id) {
        case cmd::RULE_BASIC:
        case cmd::RULE_JAPAN:
            return g_rule == id - cmd::RULE_BASIC;
        case cmd::RULE_INTERNATIONAL:
            // The tournament openings also set g_rule to 2, so the plain International item is
            // checked only while no opening is chosen.
            return g_rule == id - cmd::RULE_BASIC && !m_openingChoice;
        case cmd::RULE_YAMAGUCHI:
            // Here 2 is the International Rule's index, RULE_INTERNATIONAL - RULE_BASIC.
            return g_rule == 2 && m_openingChoice == openings::YAMAGUCHI;
        case cmd::RULE_SOOSORV:
            return g_rule == 2 && m_openingChoice == openings::SOOSORV_8;
        case cmd::RULE_TARAGUCHI:
            return g_rule == 2 && m_openingChoice == openings::TARAGUCHI_10;
        case cmd::BOARD_15:
            return g_boardChoice == SMALL_BOARD_SIZE;
        case cmd::BOARD_19:
            return g_boardChoice == BOARD_SIZE;
        case cmd::COORDINATES:
            return g_showCoordinates != 0;
        case cmd::MOVE_NUMBERS:
            return g_showMoveNumbers != 0;
        case cmd::FORBIDDEN_POINTS:
            return ForbiddenMarksOn();
        case cmd::COMPUTER_START:
            return m_humanFirst == 0;
        case cmd::HUMAN_START:
            return m_humanFirst == 1;
        case cmd::ALTERNATE:
            return g_alternate != 0;
        case cmd::ANALYSIS_VIEW:
            return m_analysisShown;
        case cmd::EDIT_POSITION:
            return m_editing;
        case cmd::COMPUTER_VS_COMPUTER:
            return m_selfPlay;
        default:
            return std::nullopt;
    }
}

void CBoardView::OnScore() {
    // The human's wins count as wins, and the computer's wins as the human's losses.
    CurrentInteraction().ShowMessage(this, Tr(QT_TRANSLATE_NOOP("Renju", "勝負統計")),
                                     ScoreText(g_humanWins, g_computerWins), MessageIcon::INFORMATION,
                                     MessageButtons::OK);
}

void CBoardView::OnTimeLimit() {
    CTimeLimitDlg dialog(this);
    // The dialog opens at the current limit. A cancelled dialog leaves g_timeLimit unchanged,
    // because the result is copied only when RunDialog returns true.
    dialog.m_seconds = g_timeLimit;
    if (CurrentInteraction().RunDialog(dialog)) g_timeLimit = dialog.m_seconds;
}
