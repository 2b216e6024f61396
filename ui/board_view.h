// The board window: draws the board, the stones of the game record, the last-move cross and
// the fifth-move rings, scaled to its size, and writes the status into the frame's title. It
// also runs the play flow: the human's clicks, the computer's answers, new game and undo.
//
// Drawing goes into a backing image the size of the window (in device pixels, so that the board
// stays sharp on a scaled screen), because the computer player draws between paints (its
// thinking display); a paint event shows that image and redraws it fully only after a resize or
// an Invalidate().
#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/opening_rules.h"
#include "player/display.h"
#include "player/strong/search.h"
#include "player/thinker.h"
#include "records/game_record.h"
#include "records/review_record.h"
#include "ui/forbidden_marks.h"

class CAnalysisPanel;
class CReviewPanel;
class QProgressDialog;

struct BoardGeometry {
    int left;        // x pixel of column 0
    int top;         // y pixel of row 0
    int right;       // x pixel of the last column (18 on 19 x 19)
    int bottom;      // y pixel of the last row
    int cellWidth;   // dx
    int cellHeight;  // dy
};

// The grid line nearest to a pixel along one axis, given the pixel of line 0, the spacing and
// the lines of the board: -1 or `lines` (or one more) when the pixel lies half a cell or more
// beyond the outer lines. Half-way between two lines gives the higher one.
int PointFromPixel(int pixel, int origin, int cell, int lines = BOARD_SIZE);

// Sets the boards to `game` (its rule, size and moves; the menu rule stays): to put back the
// game in play after a record was checked on the boards, or after leaving the editor.
void PutBackGame(const records::Game& game);

// The score box's text for the human's wins and losses since start-up.
QString ScoreText(int32_t wins, int32_t losses);

// The help file and the topic that teaches the game.
inline constexpr char HELP_FILE[] = "zelmar.hlp";
constexpr int HELP_TOPIC = 1001;
constexpr int HELP_TOPIC_CHINESE = 2001;  // the same in Traditional Chinese

class CBoardView : public QWidget, public BoardDisplay {
    Q_OBJECT

public:
    static constexpr QRgb BOARD_COLOR = 0xffc08000;  // red 192, green 128, blue 0
    static constexpr int MIN_CLIENT = 200;           // smaller windows show no board
    // DrawStone's colour for the hint, beside the player's 0 .. 3 (stones and rings): a blue dot,
    // so that it is never taken for a fifth-move proposal to click.
    static constexpr int HINT_MARK = 4;
    static constexpr QRgb HINT_COLOR = 0xff1e64dc;  // red 30, green 100, blue 220
    // DrawStone's colour for the tournament player's thinking display: a small green square on
    // the move it weighs, unlike the rings that can be clicked and the eight levels' rings.
    static constexpr int THINK_MARK = 5;
    static constexpr QRgb THINK_COLOR = 0xff00a03c;  // red 0, green 160, blue 60

    explicit CBoardView(QWidget* parent = nullptr);
    ~CBoardView() override;

    // BoardDisplay. Safe from any thread: calls from another thread wait in the window's own
    // queue, which the window's thread empties, in order, whenever it waits for the computer,
    // paints or draws; so every call a search made is on the board before the move it chose.
    void DrawStone(int x, int y, int colour) override;
    void ErasePoint(int x, int y) override;
    void DrawLastMoveMark() override;
    void UpdateTitle(int score) override;
    void SetWaitCursor(bool on) override;

    // Applies the drawing calls that other threads left in the queue. Window thread only.
    Q_INVOKABLE void ApplyQueuedDrawing();

    // Redraws everything into the backing image: grid, stones, cross, proposal rings, title.
    void OnPaint();
    // Makes the next paint event a full repaint.
    void Invalidate();

    // A left-button press at a pixel of the window: the human's move, a new game on an empty
    // board, or a fifth-move proposal; refusals beep.
    void OnLButtonDown(QPoint pixel);
    // Takes back n moves from the screen, the game record and the engine board.
    void UndoMoves(int n);

    // The window is closing: the computer's search is stopped now and at every wait until the
    // play flow has returned, and no message is shown any more.
    void StopForClose();
    bool Closing() const { return m_closing; }

    // Who starts the next game: 1 the human (as Black), 0 the computer.
    void SetHumanFirst(int humanFirst) { m_humanFirst = humanFirst; }

    const QImage& Image() const { return m_image; }
    BoardGeometry Geometry() const;
    bool BoardShown() const { return m_boardShown != 0; }
    int HumanFirst() const { return m_humanFirst; }
    // The hint's ring (a point index), or -1 while none is shown.
    int HintPoint() const { return m_hintPoint; }
    // The owner of the window's own thinking: the tournament player's moves, decisions,
    // pondering and the hint, one job at a time.
    const Thinker& Thinking() const { return m_thinker; }
    // The computer thinks about its move or a decision of the opening: the board takes no
    // click, and commands that change the game stop it first.
    bool ComputerThinking() const;
    // A command that arrived while the eight levels' wait took no input, run once the play flow
    // is back in the event loop (F2 and U).
    void QueueCommand(int id);
    int LastScore() const { return m_lastScore; }

    // Shows the position after the first k moves of the game, which are kept until a stone is
    // played there (review: Left, Right, Home, End).
    void ReviewTo(int k);
    bool Reviewing() const { return m_reviewing; }
    int ReviewLength() const;

    // The marks of the points forbidden to Black (ui/forbidden.cpp): whether they are switched on
    // (by default while the human plays Black), those of the position shown, and the one the
    // pointer rests on (nullptr if none).
    bool ForbiddenMarksOn() const;
    const std::vector<ForbiddenMark>& ForbiddenMarks() const { return m_forbiddenMarks; }
    const ForbiddenMark* HoveredMark() const;
    // Works the marks out again when the position, the rule or the switch changed since the last
    // time; true when they did.
    bool RefreshForbiddenMarks();
    static constexpr QRgb FORBIDDEN_COLOR = 0xff8c1ec8;  // red 140, green 30, blue 200

    // The tournament opening of the game in play (Yamaguchi, Soosõrv, Taraguchi; ui/opening_steps.cpp),
    // kept after it is over for undo and records; none under the other rules.
    const std::optional<openings::OpeningPlay>& Opening() const { return m_opening; }
    // A tournament opening's steps are being taken: the game's moves come after them.
    bool OpeningRuns() const { return m_opening && !m_opening->Over(); }
    // The seat the human holds in it: whoever begins is the first player.
    openings::Player HumanSeat() const { return m_humanSeat; }
    // The tournament rule the menu chose for the next game (with the International Rule's
    // restrictions), or none.
    std::optional<openings::OpeningRule> OpeningRuleChoice() const { return m_openingChoice; }
    // The computer's last decision of the opening, as the title says it; empty when none.
    const QString& OpeningNote() const { return m_openingNote; }

    // The analysis view and the game review (ui/analysis.cpp, ui/game_review.cpp): the panels
    // the frame keeps beside the board, whether the analysis panel is shown (the tournament
    // player then thinks on the position shown until it changes), and the review of the game.
    void SetAnalysisPanels(CAnalysisPanel* analysis, CReviewPanel* review);
    void SetAnalysisShown(bool shown);
    bool AnalysisShown() const { return m_analysisShown; }
    int AnalysisDepth() const { return m_analysisDepth; }  // of the last round shown
    const std::vector<int>& PreviewLine() const { return m_previewLine; }
    // The review of the game in play, once made or opened with it; the frame shows its panel.
    const std::optional<records::GameReview>& Review() const { return m_review; }
    std::function<void()> onReviewReady;
    QProgressDialog* ReviewProgress() const { return m_reviewProgress; }
    // The position editor and free play (ui/editor.cpp): stones set by hand while editing, the
    // moves of the edited position that undo keeps, the computer playing both sides.
    bool Editing() const { return m_editing; }
    int EditedMoves() const { return m_editBase; }
    bool SelfPlaying() const { return m_selfPlay; }
    // The threat finder (ui/threat_finder.cpp): the win it found (attack, answer, ..., the five)
    // while it is shown, and how many of its moves are shown.
    bool FindingWin() const { return m_thinker.Current() == Thinker::Kind::THREATS; }
    const std::vector<int>& FoundWin() const;
    int FoundStep() const { return m_foundStep; }

    // A menu or key command (ids in ui/commands.h); false when the board window has no
    // handler for it, so that the frame may take it.
    bool OnCommand(int id);
    // The check mark of a menu item while its popup opens; nothing when the board window
    // has no update rule for it.
    std::optional<bool> OnUpdateCommand(int id) const;

public slots:
    // Starts a game under the rule and start chosen in the menu.
    void OnNewGame();
    // Takes back moves until it is the human's turn again, also after the end of a game.
    void OnUndo();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A display call made on another thread, kept for the window's thread.
    struct QueuedCall {
        enum Kind { STONE, ERASE, MARK, TITLE, CURSOR } kind;
        int a = 0, b = 0, c = 0;
    };

    // Marks the play flow as running for the life of one handler; at its end a command that
    // came meanwhile runs.
    class BusyScope {
    public:
        explicit BusyScope(CBoardView* view);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        CBoardView* m_view;
    };

    void StartPlayState();
    void Enqueue(const QueuedCall& call);
    void Apply(const QueuedCall& call);
    void DrawStoneNow(int x, int y, int colour);
    void ErasePointNow(int x, int y);
    void DrawLastMoveMarkNow();
    void UpdateTitleNow(int score);
    void SetWaitCursorNow(bool on);
    void OnScore();
    // Game records (ui/records.cpp).
    void OnSaveGame();
    void OnOpenGame();
    void OnCopyGame();
    void OnPasteGame();
    // Puts a record's game on the board, the human to move, after checking every move; a bad
    // record is refused with a message naming `source` and the game in play stays.
    // A tournament opening that the record keeps comes with it, and the human takes the seat to act.
    bool LoadGame(const records::Game& game, const std::string& result, const QString& source,
                  const std::optional<openings::OpeningPlay>& opening = std::nullopt);
    // The record of the game in play (the whole line while reviewing), with its opening.
    records::GameRecord RecordInPlay();
    // A record's text (a .psq file's, or the clipboard's when it holds one): the game, its result
    // and the opening it keeps; false after telling why it was refused, naming `source`.
    bool LoadRecordText(const QByteArray& bytes, const QString& source);
    // The game that a save or copy keeps: the whole line while reviewing (ui/review.cpp).
    records::Game WholeGame(int32_t* over) const;
    void EndReview();
    void OnTimeLimit();
    // The hint (ui/hint.cpp): asked for by H, shown as a ring when it comes, until the human's
    // next move; anything that changes the board first ends a hint still being thought.
    void OnHint();
    void ShowHint(int point);
    void HideHint();
    // The tournament player's judgement for the title; `full`, when given, gets its score and
    // the whole line it expects, for the tooltip. Empty when there is none to show.
    QString AnalysisText(QString* full = nullptr) const;
    bool OnOwnThread() const;
    QSize DeviceSize() const;  // the window's size in the screen's pixels
    void DrawGrid(QPainter& painter);
    // `marked`: the last move's stone, whose number (when shown) is red in place of the cross.
    void PaintStone(QPainter& painter, int x, int y, int colour, bool marked = false);
    void PaintCoordinates(QPainter& painter);
    void PaintWinningFive(QPainter& painter);
    void PaintForbiddenMark(QPainter& painter);
    void PaintForbiddenPoints(QPainter& painter);
    void PaintHoveredLines(QPainter& painter);
    // What the title says of the marked point under the pointer, or nothing.
    QString HoverText() const;
    void SetHoverPoint(int point);
    void PaintErase(QPainter& painter, int x, int y);
    void PaintLastMoveMark(QPainter& painter);
    void PaintPoint(int point, int colour, QPainter& painter);

    void NewGame();
    // The international opening of the Parts: the game's rule is 2 and no tournament opening runs.
    bool InternationalOpening() const;

    // The tournament openings (ui/opening_steps.cpp). Each action goes through the rules'
    // check; the board holds the opening's stones, the offers are rings until one is chosen.
    void StartTournamentOpening(openings::OpeningRule rule);
    // The next step: the computer's think, a question to the human, or the game going on.
    void AdvanceOpening();
    // The human's click during the opening: a stone, an offer, a choice; or the step's question.
    void OnOpeningClick(int x, int y);
    // Asks the human the step's question (opening, count, swap, branch); false when not answered.
    bool AskOpeningQuestion();
    // Applies the human's action; a refusal beeps and says why.
    bool TryHumanAction(const openings::Action& action);
    void StartOpeningThink();
    void OnOpeningDecided(const std::vector<openings::Action>& actions, const QString& note);
    // The board's moves follow the opening's (after an action or an undo).
    void SyncOpeningBoard();
    void SyncOpeningSeat();
    // Takes back the opening's actions to the human's last one; false when the human has none.
    bool UndoOpeningActions();
    // Undo in a game with a tournament opening: the game's moves as in any game, and into the
    // opening's steps when that is where the human's last action lies.
    void UndoTournamentGame();
    QString OpeningStepText() const;
    QString RefusalText(const openings::Action& action, openings::Refusal refusal) const;
    void PaintOpeningOffers(QPainter& painter);

    uint64_t PositionKey() const;  // of the moves on the board
    void ScheduleAnalysis();       // a look, once back in the event loop, whether to (re)start it
    void MaybeStartAnalysis();
    void StartAnalysis();
    void OnAnalysisRound(uint64_t key, int depth, int64_t nodes, int64_t millis,
                         const std::vector<strong::ThinkResult>& lines);
    void PaintLinePreview(QPainter& painter);
    void OnAnalyseGame();
    void OnReviewDone(const records::GameReview& review);
    void ShowReview();
    void GoToReviewedMove(int move);

    void PlayHumanMove(int x, int y);
    void ChooseFifthMove(int x, int y);
    void KeepComputerProposal(int pressed, int kept);
    void AnswerHumanProposals();
    // White keeps one of the human's proposals and answers it; `score` is the computer's.
    void KeepHumanProposal(int kept, int removed, int answer, int32_t score);
    // The computer's turn: at once for the eight levels (their wait), on the Thinker's thread for
    // the tournament player; then the end of the game or its pondering.
    void ComputerTurn();
    void AfterComputerMove(int32_t value);
    void FirstComputerTurn();  // after a new game's set-up
    void DecideSwap();         // the computer may take Black after the human chose the opening
    void TakeBlackAfterSwap(bool takeBlack);

    // The position editor, computer plays now, computer vs computer (ui/editor.cpp).
    void StartEditor();
    bool LeaveEditor();  // false when the position was refused and the editor stays
    void CancelEditor();
    void OnEditorClick(Qt::MouseButton button, QPoint pixel);
    void PaintEditor(QPainter& painter);
    QString EditorText() const;
    bool FreePlayAllowed();  // beeps when not
    void OnComputerPlaysNow();
    void ToggleSelfPlay();
    void SelfPlayStep();
    void SelfPlayAfterMove(int32_t value, bool drawn);
    // The threat finder (ui/threat_finder.cpp); `fours` false: fours and threes.
    void FindWin(bool fours);
    void StopFinder();
    void OnFinderResult(bool fours, bool win, const std::vector<int>& line, int64_t nodes, int attacker);
    void ShowFinderProgress();
    void HideFoundWin();
    bool FoundWinShown() const;
    void PaintFoundWin(QPainter& painter);
    QString FinderText() const;
    // Left and Right step through a win found while it is shown; true when taken.
    bool StepFoundWin(int id);
    // What the editor or the threat finder tells in the title, or nothing.
    QString StudyText() const;

    // The window's own thinking (ui/thinking.cpp).
    Thinker::Poster ThinkerPoster();
    // Keeps a call from another thread for the window's thread, which runs the calls in order.
    // They wait in a queue of the window's own, guarded by its mutex, so that the hand-over is
    // ours (and seen by the thread sanitizer); only a wake-up without data crosses Qt's queue.
    void Post(std::function<void()> call);
    Q_INVOKABLE void RunPostedCalls();
    bool ThinksOnItsOwnThread() const;
    void StopThinking();  // every job of the Thinker and the eight levels' pondering
    void StartComputerThink();
    void OnComputerThought(const strong::ThinkResult& result);
    void StartProposalsThink();
    void StartSwapThink();
    void StartStrongPondering();
    // Stops the computer's think for a command and, after it, thinks again.
    bool InterruptComputer();
    void ResumeComputerTurn();
    void OnThinkStep(int depth, int best, int32_t score);
    void OnThinkDeadline();
    void StartThinkClock();
    void EndThinkClock();
    QString ThinkingText() const;
    // What the human is to do where a click does something other than play a stone.
    QString StepText() const;
    void RunPendingCommand();
    // The judgement and time of the computer's last move still on the board.
    void RestoreLastComputerMove();

    int m_gridLeft = 0;
    int m_gridTop = 0;
    int m_gridRight = 0;
    int m_gridBottom = 0;
    int m_cellHeight = 0;
    int m_cellWidth = 0;
    int m_boardShown = 0;
    int m_humanFirst = 1;
    int m_lastScore = 0;

    QImage m_image;
    int m_markedPoint = -1;       // the point whose stone carries the cross in the image, or -1
    int m_forbiddenPoint = -1;    // the human's forbidden move that ended the game, or -1
    int m_hintPoint = -1;         // the hint's ring, or -1
    int m_forbiddenSetting = -1;  // the switch of the forbidden marks: -1 as the human's colour, 0, 1
    std::vector<ForbiddenMark> m_forbiddenMarks;
    uint64_t m_marksKey = 0;  // of the position and settings the marks were worked out for
    bool m_marksKnown = false;
    int m_hoverPoint = -1;  // the grid point under the pointer, or -1
    bool m_needsFullPaint = true;
    bool m_waitCursor = false;
    bool m_busy = false;  // a play-flow action runs: a click, new game or undo that comes now is not taken
    bool m_closing = false;
    bool m_reviewing = false;
    std::vector<MoveEntry> m_line;  // the game's moves while reviewing
    int32_t m_lineOver = 0;         // whether the game had ended at its last move

    // The computer's task that a think was started for and that has not been carried out: it
    // is started again when a command stopped it and left the game as it was.
    enum class ComputerTask { NONE, MOVE, PROPOSALS, SWAP, OPENING };
    ComputerTask m_computerTask = ComputerTask::NONE;
    Thinker m_thinker{ThinkerPoster()};
    QTimer m_thinkClock;     // moves the title's thinking time on
    QTimer m_thinkDeadline;  // the net under the tournament player's own clock
    uint32_t m_thinkStart = 0;
    int m_thinkDepth = 0;  // of the last finished step, 0 before one
    int m_thinkBest = -1;
    int m_pendingCommand = 0;
    bool m_colourChanged = false;  // a click while reviewing gave the human the other colour
    // The computer's judgement and time of each of its moves, by the number of moves after it.
    struct ComputerMoveNote {
        int32_t score;
        int32_t millis;
    };
    std::vector<std::optional<ComputerMoveNote>> m_moveNotes;

    CAnalysisPanel* m_analysisPanel = nullptr;
    CReviewPanel* m_reviewPanel = nullptr;
    bool m_analysisShown = false;
    bool m_analysisScheduled = false;
    bool m_analysisFinished = false;  // the job of m_analysisKey ended by itself
    uint64_t m_analysisKey = 0;
    int m_analysisDepth = 0;
    std::vector<int> m_previewLine;
    std::optional<records::GameReview> m_review;
    std::vector<MoveEntry> m_reviewedMoves;  // the game the review is of
    QProgressDialog* m_reviewProgress = nullptr;
    bool m_editing = false;
    std::vector<uint8_t> m_editCells;  // by point index: CELL_EMPTY, CELL_BLACK or CELL_WHITE
    int m_editSide = -1;               // the side to move chosen: -1 as the counts say, 0 Black, 1 White
    records::Game m_editSaved;         // the game before editing, for Escape
    int32_t m_editSavedOver = 0;
    int m_editBase = 0;  // the moves of the edited position: undo and review stop there
    bool m_selfPlay = false;
    std::vector<int> m_foundWin;
    std::vector<MoveEntry> m_foundAt;  // the position the win was found on
    int m_foundStep = 0;
    bool m_finderFours = true;
    std::shared_ptr<std::atomic<int64_t>> m_finderNodes;
    QTimer* m_finderClock = nullptr;

    std::optional<openings::OpeningPlay> m_opening;
    openings::Player m_humanSeat = openings::Player::First;
    std::optional<openings::OpeningRule> m_openingChoice;
    QString m_openingNote;

    const std::thread::id m_ownThread = std::this_thread::get_id();
    std::mutex m_queueMutex;  // guards m_queue and m_posted, the only things other threads touch
    std::vector<QueuedCall> m_queue;
    std::vector<std::function<void()>> m_posted;
};

// The threat finder's node limit; tests lower it.
extern int64_t g_threatFinderNodes;

// Applies the queued drawing of the one board window, if there is one. Window thread only.
void ApplyQueuedDrawing();
// Asks a running search to stop when the board window is closing. Window thread only.
void StopSearchIfClosing();
// Keeps a command of the one board window for when its play flow is back in the event loop.
void QueueBoardCommand(int id);

// When above 0, each look of the analysis view stops at this many nodes (for tests).
extern int64_t g_analysisNodes;
// Black's winning chance for a score of the side to move: "Black 62%", or who wins in how many.
QString BlackChanceText(int32_t score, bool blackToMove);
