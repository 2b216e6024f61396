// The tournament openings in the window: the rules in the menu, each rule played to its end from
// either seat with the computer's decisions thought on the window's thread, the refusals and
// their reasons, undo through the steps, and records that keep the opening.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <sstream>

#include "engine/opening_rules.h"
#include "player/driver.h"
#include "player/game_state.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "records/opening_record.h"
#include "tests/ui/play_fixture.h"
#include "ui/board_view.h"
#include "ui/commands.h"
#include "ui/opening_dialog.h"

using openings::Action;
using openings::OpeningPlay;
using openings::OpeningRule;
using openings::Refusal;
using openings::Step;

namespace {

constexpr int SIZE = 15;
constexpr int CENTRE = SIZE / 2;

int RuleCommand(OpeningRule rule) {
    switch (rule.kind) {
        case openings::RuleKind::Yamaguchi:
            return cmd::RULE_YAMAGUCHI;
        case openings::RuleKind::Soosorv:
            return cmd::RULE_SOOSORV;
        default:
            return cmd::RULE_TARAGUCHI;
    }
}

// The allowed point of a click step nearest the centre (the first offer for a choice).
MoveEntry AllowedPoint(const OpeningPlay& play) {
    const Step step = play.CurrentStep();
    if (step == Step::ChooseFifth) return play.Offers().front();
    for (int ring = 0; ring < SIZE; ++ring) {
        for (int y = CENTRE - ring; y <= CENTRE + ring; ++y) {
            for (int x = CENTRE - ring; x <= CENTRE + ring; ++x) {
                if (x < 0 || y < 0 || x >= SIZE || y >= SIZE) continue;
                const Action a = step == Step::OfferFifth ? Action::Offer(x, y) : Action::Put(x, y);
                if (play.Check(a) == Refusal::None) return {x, y};
            }
        }
    }
    ADD_FAILURE() << "no allowed point";
    return {0, 0};
}

// A record of the opening after `actions`, as Copy game makes it.
QString RecordText(OpeningRule rule, const std::vector<Action>& actions) {
    OpeningPlay play(rule, SIZE);
    for (const Action& a : actions)
        EXPECT_EQ(play.Apply(a), Refusal::None);
    records::GameRecord record = records::ToPsq({2, play.Moves(), SIZE}, records::Outcome::Open);
    records::AddOpening(play, &record);
    std::ostringstream text;
    records::WritePsq(text, record);
    return QString::fromStdString(text.str());
}

class OpeningStepsTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        g_tournamentNodes = 3000;  // the computer's decisions repeat and take little time
        savedThreads = g_threads;
        g_threads = 1;  // helpers would make the decisions differ from run to run
        g_boardChoice = SIZE;
        ui.hand = [this](QDialog& dialog) {
            if (auto* opening = dynamic_cast<COpeningDlg*>(&dialog)) {
                opening->OpeningButton(openingToChoose)->click();
                opening->OkButton()->click();
            } else if (auto* count = dynamic_cast<QInputDialog*>(&dialog)) {
                count->setIntValue(countToDeclare);
                count->accept();
            } else {
                dialog.accept();
            }
        };
    }
    void TearDown() override {
        g_tournamentNodes = 0;
        g_threads = savedThreads;
        PlayTest::TearDown();
    }

    void Start(OpeningRule rule, int humanFirst) {
        NewWindow(2, humanFirst, 1);
        ASSERT_TRUE(view->OnCommand(RuleCommand(rule)));
        view->OnNewGame();
        ASSERT_TRUE(WaitForComputer(*view));
    }

    void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        view->OnCommand(cmd::PASTE_GAME);
        ASSERT_TRUE(WaitForComputer(*view));
    }

    QString Title() const { return view->window()->windowTitle(); }
    const OpeningPlay& Play() const { return *view->Opening(); }
    bool HumansStep() const { return view->OpeningRuns() && Play().ToAct() == view->HumanSeat(); }

    int openingToChoose = 2;
    int countToDeclare = 2;
    int32_t savedThreads = 1;
};

// Each rule from either seat, the human swapping at every other question: every step is
// explained in the title, the computer's are its own and said, and the game goes on with
// White's sixth move on boards that agree.
TEST_F(OpeningStepsTest, EachRuleIsPlayedToItsEndFromEitherSeat) {
    for (const OpeningRule rule : {openings::YAMAGUCHI, openings::SOOSORV_8, openings::TARAGUCHI_10}) {
        for (const int humanFirst : {1, 0}) {
            SCOPED_TRACE(testing::Message()
                         << openings::RuleName(rule) << (humanFirst ? " human first" : " computer first"));
            ui = {};
            ui.hand = [](QDialog& dialog) {
                if (auto* opening = dynamic_cast<COpeningDlg*>(&dialog)) {
                    opening->OpeningButton(5)->click();
                    opening->OkButton()->click();
                } else if (auto* count = dynamic_cast<QInputDialog*>(&dialog)) {
                    count->setIntValue(2);
                    count->accept();
                }
            };
            ui.answers = {MessageAnswer::YES, MessageAnswer::NO,  MessageAnswer::YES,
                          MessageAnswer::NO,  MessageAnswer::YES, MessageAnswer::NO};
            Start(rule, humanFirst);
            ASSERT_TRUE(view->Opening().has_value());
            EXPECT_EQ(view->HumanSeat(), humanFirst ? openings::Player::First : openings::Player::Second);
            bool computerActed = false;
            for (int guard = 0; guard < 40 && view->OpeningRuns(); ++guard) {
                ASSERT_TRUE(HumansStep()) << "the computer's step is thought and taken by itself";
                if (computerActed) {
                    EXPECT_TRUE(view->OpeningNote().startsWith("the computer"))
                        << view->OpeningNote().toStdString();
                }
                EXPECT_TRUE(Title().contains(" - ")) << Title().toStdString();
                const Step step = Play().CurrentStep();
                ASSERT_TRUE(step == Step::PutCentre || step == Step::PutSecond || step == Step::PutThird ||
                            step == Step::PutFourth || step == Step::PutFifth || step == Step::OfferFifth ||
                            step == Step::ChooseFifth)
                    << "questions are asked and answered when their step comes: " << static_cast<int>(step);
                const size_t before = Play().Actions().size();
                const MoveEntry p = AllowedPoint(Play());
                Click(p.x, p.y);
                ASSERT_GT(Play().Actions().size(), before);
                computerActed = Play().Actions().size() > before + 1;
            }
            ASSERT_TRUE(Play().Over());
            EXPECT_EQ(ui.beeps, 0);
            StopPondering();  // the eight levels' pondering plays with g_humanBlack while it runs
            EXPECT_EQ(g_humanBlack, Play().ColourOf(view->HumanSeat()) == openings::Colour::Black ? 1 : 0);
            // Five stones, and White's sixth when the computer holds White.
            EXPECT_EQ(g_moveCount, g_humanBlack == 1 ? 6 : 5);
            for (size_t i = 0; i < Play().Moves().size(); ++i) {
                EXPECT_EQ(g_moves[i].x, Play().Moves()[i].x);
                EXPECT_EQ(g_moves[i].y, Play().Moves()[i].y);
            }
            ExpectEngineMatchesRecord();
            if (rule.kind != openings::RuleKind::Taraguchi) {
                EXPECT_NE(Play().Opening(), -1);
            }
        }
    }
}

TEST_F(OpeningStepsTest, TheTitleSaysWhatTheHumanDoesAndTheMenuMarksTheRule) {
    Start(openings::TARAGUCHI_10, 1);
    EXPECT_TRUE(Title().contains("put Black's 1st move on the centre")) << Title().toStdString();
    EXPECT_EQ(view->OnUpdateCommand(cmd::RULE_TARAGUCHI), std::optional<bool>(true));
    for (int id : {cmd::RULE_YAMAGUCHI, cmd::RULE_SOOSORV, cmd::RULE_INTERNATIONAL})
        EXPECT_EQ(view->OnUpdateCommand(id), std::optional<bool>(false)) << id;
    Click(CENTRE, CENTRE);
    // The computer decided on its swap and put White's second stone, or left that to the human.
    EXPECT_GE(Play().Actions().size(), 2u);
    EXPECT_FALSE(view->OpeningNote().isEmpty());

    // The International Rule of the menu is the one the game always had: no steps.
    view->OnCommand(cmd::RULE_INTERNATIONAL);
    EXPECT_EQ(g_rule, 2);
    EXPECT_EQ(view->OnUpdateCommand(cmd::RULE_INTERNATIONAL), std::optional<bool>(true));
    EXPECT_EQ(view->OnUpdateCommand(cmd::RULE_TARAGUCHI), std::optional<bool>(false));
    openingToChoose = 0;
    view->OnNewGame();
    ASSERT_TRUE(WaitForComputer(*view));
    EXPECT_FALSE(view->Opening().has_value());
    EXPECT_GE(g_moveCount, 3);
}

// A bad step is refused with a beep and a message that says why; the step stays the human's.
TEST_F(OpeningStepsTest, BadStepsAreRefusedWithTheirReason) {
    const int c = CENTRE;
    // An opening whose stones a reflection keeps, and a fourth stone on its axis: the mirror
    // image of an offer is the same offer.
    int symmetric = -1;
    MoveEntry fourth{0, 0}, offer{0, 0}, mirror{0, 0};
    for (int k = 0; k < 26 && symmetric < 0; ++k) {
        std::vector<MoveEntry> stones = openings::OpeningStones(k, SIZE);
        for (int s = 1; s < openings::SYMMETRY_COUNT && symmetric < 0; ++s) {
            for (MoveEntry f : {MoveEntry{c, c - 3}, MoveEntry{c - 3, c}, MoveEntry{c + 3, c + 3},
                                MoveEntry{c - 3, c - 3}}) {
                std::vector<MoveEntry> four = stones;
                four.push_back(f);
                if (!openings::KeepsStones(four, s, SIZE)) continue;
                offer = {c + 2, c + 4};
                mirror = openings::Transform(offer, s, SIZE);
                if (mirror.x == offer.x && mirror.y == offer.y) continue;
                symmetric = k;
                fourth = f;
                break;
            }
        }
    }
    ASSERT_GE(symmetric, 0);
    const std::vector<Action> toOffers = {Action::Opening(symmetric), Action::Swap(false),
                                          Action::Put(fourth.x, fourth.y), Action::Declare(3),
                                          Action::Swap(false)};
    std::vector<Action> toChoice = toOffers;
    for (MoveEntry o : {MoveEntry{c + 2, c + 4}, MoveEntry{c - 4, c + 1}, MoveEntry{c + 4, c - 4}})
        toChoice.push_back(Action::Offer(o.x, o.y));
    const struct {
        const char* what;
        OpeningRule rule;
        std::vector<Action> before;
        std::vector<MoveEntry> clicks;  // the last one is refused
        int count;                      // or this count, when declared
        QString reason;
    } cases[] = {
        {"Black 1 off the centre",
         openings::TARAGUCHI_10,
         {},
         {{c + 1, c}},
         0,
         "Black's first move goes on the centre of the board."},
        {"White 2 outside the 3 x 3",
         openings::TARAGUCHI_10,
         {Action::Put(c, c), Action::Swap(false)},
         {{c, c + 2}},
         0,
         "lies outside the central 3 x 3 square"},
        {"Black 3 outside the 5 x 5",
         openings::TARAGUCHI_10,
         {Action::Put(c, c), Action::Swap(false), Action::Put(c, c - 1), Action::Swap(false)},
         {{c + 3, c}},
         0,
         "lies outside the central 5 x 5 square"},
        {"a count above eight",
         openings::SOOSORV_8,
         {Action::Opening(3), Action::Swap(false), Action::Put(c + 2, c + 2)},
         {},
         9,
         "9 fifth moves cannot be declared: the count is from 1 to 8."},
        {"a count of none",
         openings::SOOSORV_8,
         {Action::Opening(3), Action::Swap(false), Action::Put(c + 2, c + 2)},
         {},
         0,
         "0 fifth moves cannot be declared"},
        {"a mirrored offer",
         openings::SOOSORV_8,
         toOffers,
         {offer, mirror},
         0,
         "is symmetrical to the offer"},
        {"a choice of no offer",
         openings::SOOSORV_8,
         toChoice,
         {{c + 5, c + 5}},
         0,
         "is not one of the offered fifth moves"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        NewWindow(2, 1, 1);
        ui = {};
        const int count = t.count;
        ui.hand = [count](QDialog& dialog) {
            if (auto* box = dynamic_cast<QInputDialog*>(&dialog)) {
                box->setIntValue(count);
                box->accept();
            }
        };
        Paste(RecordText(t.rule, t.before));
        ASSERT_TRUE(view->Opening().has_value());
        ASSERT_TRUE(HumansStep());
        const size_t before = Play().Actions().size();
        for (const MoveEntry& p : t.clicks)
            Click(p.x, p.y);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(t.reason)) << ui.messages[0].text.toStdString();
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_EQ(Play().Actions().size(), before + t.clicks.size() - (t.clicks.empty() ? 0 : 1));
        EXPECT_TRUE(HumansStep());
    }
}

// Undo takes back the human's last step and everything the computer did after it, also from
// the game that followed the opening.
TEST_F(OpeningStepsTest, UndoStepsBackThroughTheOpening) {
    const int c = CENTRE;
    // The human (the first player, Black) has made one of three offers.
    const std::vector<Action> actions = {Action::Opening(1),        Action::Swap(false),
                                         Action::Put(c + 2, c - 1), Action::Declare(3),
                                         Action::Swap(false),       Action::Offer(c + 2, c + 2)};
    Paste(RecordText(openings::SOOSORV_8, actions));
    ASSERT_TRUE(HumansStep());
    EXPECT_EQ(view->HumanSeat(), openings::Player::First);
    view->OnUndo();
    EXPECT_EQ(Play().Actions().size(), actions.size() - 1) << "the offer";
    EXPECT_EQ(Play().CurrentStep(), Step::OfferFifth);
    // Then the human's decision not to swap: asked again at once, and this time the human swaps.
    ui.answers = {MessageAnswer::YES};
    view->OnUndo();
    ASSERT_TRUE(WaitForComputer(*view));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().text.contains("Do you swap colours"))
        << ui.messages.back().text.toStdString();
    // The human now holds White: the computer made its three offers, the human chooses.
    ASSERT_TRUE(HumansStep());
    EXPECT_EQ(Play().CurrentStep(), Step::ChooseFifth);
    EXPECT_EQ(Play().Offers().size(), 3u);
    EXPECT_EQ(g_humanBlack, 0);
    EXPECT_TRUE(view->OpeningNote().startsWith("the computer offered 3 fifth moves"))
        << view->OpeningNote().toStdString();
    const MoveEntry chosen = Play().Offers()[1];
    Click(chosen.x, chosen.y);
    ASSERT_TRUE(Play().Over());
    EXPECT_EQ(g_moveCount, 5);
    EXPECT_EQ(g_moves[4].x, chosen.x);
    EXPECT_EQ(g_moves[4].y, chosen.y);
    // White's sixth, the computer's seventh: undo takes both, as in any game.
    Click(1, 1);
    EXPECT_EQ(g_moveCount, 7);
    view->OnUndo();
    EXPECT_EQ(g_moveCount, 5);
    EXPECT_TRUE(Play().Over());
    // Then the choice among the offers, which are rings again.
    view->OnUndo();
    EXPECT_EQ(g_moveCount, 4);
    EXPECT_EQ(Play().CurrentStep(), Step::ChooseFifth);
    ASSERT_EQ(Play().Offers().size(), 3u);
    ExpectEngineMatchesRecord();
    PaintAt(*view, 400, 400);
    for (const MoveEntry& o : Play().Offers())
        ExpectRing(*view, PointIndex(o.x, o.y), true);
    // Once chosen, the offers are rings no more.
    Click(chosen.x, chosen.y);
    PaintAt(*view, 400, 400);
    ExpectRing(*view, PointIndex(Play().Offers()[0].x, Play().Offers()[0].y), false);
}

// Save, Open, Copy and Paste keep the rule, the declarations, the swaps and the offers, and
// the human's seat.
TEST_F(OpeningStepsTest, RecordsKeepTheOpening) {
    const int c = CENTRE;
    const std::vector<Action> actions = {Action::Put(c, c),          Action::Swap(true),
                                         Action::Put(c + 1, c),      Action::Swap(false),
                                         Action::Put(c, c + 2),      Action::Swap(false),
                                         Action::Put(c - 3, c),      Action::Choose(openings::Branch::Offers),
                                         Action::Offer(c + 3, c + 3)};
    Paste(RecordText(openings::TARAGUCHI_10, actions));
    ASSERT_TRUE(HumansStep());
    EXPECT_EQ(Play().CurrentStep(), Step::OfferFifth);
    EXPECT_EQ(Play().Offers().size(), 1u);
    EXPECT_EQ(g_moveCount, 4);
    EXPECT_EQ(g_gameRule, 2);
    const OpeningPlay kept = Play();
    const openings::Player seat = view->HumanSeat();

    QTemporaryDir dir;
    ui.recordFile = dir.filePath("taraguchi.psq");
    view->OnCommand(cmd::SAVE_GAME);
    view->OnCommand(cmd::COPY_GAME);
    EXPECT_EQ(g_gameRule, 2) << "saving and copying leave the game's rule as it was";
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("Opening rule: taraguchi-10")) << copied.toStdString();

    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "opened" : "pasted");
        NewWindow(0, 1, 1);
        if (fromFile) {
            view->OnCommand(cmd::OPEN_GAME);
        } else {
            Paste(copied);
        }
        ASSERT_TRUE(view->Opening().has_value());
        EXPECT_EQ(Play().Rule(), openings::TARAGUCHI_10);
        EXPECT_TRUE(Play().Actions() == kept.Actions());
        EXPECT_EQ(view->HumanSeat(), seat);
        EXPECT_EQ(g_moveCount, 4);
        EXPECT_EQ(g_gameRule, 2);
        ExpectEngineMatchesRecord();
    }
    EXPECT_TRUE(ui.messages.empty());

    // A record whose opening does not replay is refused and says why; the game stays.
    QString bad = copied;
    bad.replace("swap:yes", "swap:perhaps");
    const size_t actionsBefore = Play().Actions().size();
    Paste(bad);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("its tournament opening cannot be replayed"))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(Play().Actions().size(), actionsBefore);
}

}  // namespace
