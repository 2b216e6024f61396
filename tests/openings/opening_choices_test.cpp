// The computer's decisions in the tournament openings: every one allowed by the rules, whole
// openings carried to their end for either seat, offers never symmetrical, the choice of the
// offer worst for Black, swaps that follow a clear evaluation, and the opening match's records.
#include "player/opening_choices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/openings.h"
#include "platform/random.h"
#include "player/strong/position.h"
#include "records/game_record.h"
#include "records/opening_record.h"
#include "tests/support/engine_fixture.h"
#include "tools/opening_match/opening_match.h"

namespace {

using openings::Action;
using openings::ActionKind;
using openings::Branch;
using openings::Colour;
using openings::OpeningPlay;
using openings::Player;
using openings::Refusal;
using openings::Step;

// A decision's nodes: small, and a node limit so that every run decides the same.
const strong::ThinkLimits LIMITS{0, 3000};

std::unique_ptr<strong::Player> FreshPlayer() {
    auto player = std::make_unique<strong::Player>();
    player->SetTableBytes(1 << 20);
    return player;
}

// Who the computer plays in a case; the other seat is a scripted human who takes the plainest
// allowed action, so that the computer also meets states it would not have made itself.
enum class Seats { Both, First, Second };

struct Case {
    const char* name;
    openings::OpeningRule rule;
    int size;
    Seats computer;
    // the scripted human's choices
    int opening;
    int declare;
    bool swaps;
    Branch branch;
};

bool ComputerActs(const Case& c, Player seat) {
    return c.computer == Seats::Both || (c.computer == Seats::First) == (seat == Player::First);
}

// The first free point in row order that the rules allow for the step (a put within its
// square, an offer not symmetrical to an earlier one).
Action FirstAllowed(const OpeningPlay& play, ActionKind kind) {
    for (int y = 0; y < play.Size(); ++y) {
        for (int x = 0; x < play.Size(); ++x) {
            const Action a = kind == ActionKind::Offer ? Action::Offer(x, y) : Action::Put(x, y);
            if (play.Check(a) == Refusal::None) return a;
        }
    }
    ADD_FAILURE() << "no allowed point";
    return Action::Put(0, 0);
}

Action Scripted(const Case& c, const OpeningPlay& play) {
    switch (play.CurrentStep()) {
        case Step::ChooseOpening:
            return Action::Opening(c.opening);
        case Step::DeclareCount:
            return Action::Declare(std::min(c.declare, play.CountRange().second));
        case Step::DecideSwap:
            return Action::Swap(c.swaps);
        case Step::ChooseBranch:
            return Action::Choose(c.branch);
        case Step::OfferFifth:
            return FirstAllowed(play, ActionKind::Offer);
        case Step::ChooseFifth:
            return Action::Choose(play.Offers().front().x, play.Offers().front().y);
        default:
            return FirstAllowed(play, ActionKind::PutStone);
    }
}

// The test's own look at a position, for the side to move: a fresh player's search, scored by
// the mean of its last two deepening steps when it went that far without a proof.
int32_t OwnLook(const Position& position, const strong::ThinkLimits& limits) {
    struct Steps : strong::RootObserver {
        std::vector<std::pair<int, int32_t>> steps;
        void Searching(int) override {}
        void Searched(int) override {}
        void StepFinished(int depth, int, int32_t score) override { steps.push_back({depth, score}); }
    } observer;
    strong::ThinkLimits observed = limits;
    observed.observer = &observer;
    const strong::ThinkResult r = FreshPlayer()->Think(position, observed);
    const auto& s = observer.steps;
    if (std::abs(r.score) >= strong::PROVEN_SCORE || s.size() < 2 || s.back().first < 2 ||
        s[s.size() - 2].first != s.back().first - 1)
        return r.score;
    return static_cast<int32_t>((int64_t{s.back().second} + s[s.size() - 2].second) / 2);
}

// Black's score after each offer, by looks of the test's own.
std::vector<int32_t> BlackScoresOfOffers(const OpeningPlay& play) {
    const strong::ThinkLimits share =
        opening_choices::ShareOf(LIMITS, static_cast<int>(play.Offers().size()));
    std::vector<int32_t> scores;
    for (const MoveEntry& offer : play.Offers()) {
        auto position = std::make_unique<Position>();
        opening_choices::SetUpPosition(play, position.get());
        position->Push(offer.x, offer.y);
        scores.push_back(-OwnLook(*position, share));  // White is to move
    }
    return scores;
}

class OpeningChoicesTest : public EngineTest {};

TEST_F(OpeningChoicesTest, DecisionsCarryEveryRuleToItsEndForEitherSeat) {
    constexpr Branch A = Branch::OneFifth, B = Branch::Offers;
    const Case cases[] = {
        {"Yamaguchi, both seats", openings::YAMAGUCHI, 15, Seats::Both, 0, 1, false, A},
        {"Yamaguchi, first seat, the human swaps", openings::YAMAGUCHI, 15, Seats::First, 0, 1, true, A},
        {"Yamaguchi 19 x 19, second seat, five offers declared", openings::YAMAGUCHI, 19, Seats::Second, 20,
         5, false, A},
        {"Soosorv-8, both seats", openings::SOOSORV_8, 15, Seats::Both, 0, 1, false, A},
        {"Soosorv-8 19 x 19, first seat", openings::SOOSORV_8, 19, Seats::First, 0, 3, true, A},
        {"Soosorv-8, second seat, eight offers declared", openings::SOOSORV_8, 15, Seats::Second, 25, 8,
         false, A},
        {"Taraguchi-10, both seats", openings::TARAGUCHI_10, 15, Seats::Both, 0, 1, false, A},
        {"Taraguchi-10, first seat, the human swaps and takes branch (a)", openings::TARAGUCHI_10, 15,
         Seats::First, 0, 1, true, A},
        {"Taraguchi-10 19 x 19, second seat, branch (b)", openings::TARAGUCHI_10, 19, Seats::Second, 0, 1,
         false, B},
        {"International, both seats", openings::INTERNATIONAL, 15, Seats::Both, 0, 1, false, A},
        {"International, second seat", openings::INTERNATIONAL, 15, Seats::Second, 13, 1, true, A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedRandom(1);
        const auto player = FreshPlayer();
        OpeningPlay play(c.rule, c.size);
        bool computerOffered = false, computerChose = false;
        for (int step = 0; !play.Over() && step < 60; ++step) {
            if (!ComputerActs(c, play.ToAct())) {
                ASSERT_EQ(play.Apply(Scripted(c, play)), Refusal::None);
                continue;
            }
            if (play.CurrentStep() == Step::OfferFifth) {
                // All the offers at once; the single decision is the first of them.
                const std::vector<opening_choices::Decision> offers =
                    opening_choices::DecideOffers(play, *FreshPlayer(), LIMITS);
                ASSERT_EQ(static_cast<int>(offers.size()),
                          play.OfferCount() - static_cast<int>(play.Offers().size()));
                EXPECT_EQ(opening_choices::Decide(play, *FreshPlayer(), LIMITS).action,
                          offers.front().action);
                for (const opening_choices::Decision& d : offers) {
                    EXPECT_FALSE(d.explanation.empty());
                    ASSERT_EQ(play.Apply(d.action), Refusal::None) << d.explanation;
                }
                computerOffered = true;
                continue;
            }
            const bool choosing = play.CurrentStep() == Step::ChooseFifth;
            const opening_choices::Decision d =
                opening_choices::Decide(play, choosing ? *FreshPlayer() : *player, LIMITS);
            SCOPED_TRACE(d.explanation);
            EXPECT_FALSE(d.explanation.empty());
            ASSERT_EQ(play.Check(d.action), Refusal::None) << records::ActionText(d.action, c.size);
            if (choosing) {
                // The chosen offer is the one the same searches find worst for Black.
                const std::vector<int32_t> black = BlackScoresOfOffers(play);
                const int32_t worst = *std::min_element(black.begin(), black.end());
                size_t chosen = 0;
                while (chosen < play.Offers().size() && (play.Offers()[chosen].x != d.action.point.x ||
                                                         play.Offers()[chosen].y != d.action.point.y))
                    ++chosen;
                ASSERT_LT(chosen, black.size());
                EXPECT_EQ(black[chosen], worst);
                computerChose = true;
            }
            ASSERT_EQ(play.Apply(d.action), Refusal::None);
        }
        ASSERT_TRUE(play.Over()) << records::ActionsText(play.Actions(), c.size);
        EXPECT_EQ(play.Moves().size(), 5u);
        const std::vector<MoveEntry> four(play.Moves().begin(), play.Moves().begin() + 4);
        if (computerOffered) {
            EXPECT_FALSE(openings::HasSymmetricalPair(four, play.Offers(), c.size));
        }
        // Every case with offers made by the computer or chosen by it came by one of them.
        if (!play.Offers().empty() && c.computer == Seats::Both) {
            EXPECT_TRUE(computerOffered && computerChose);
        }
    }
}

TEST_F(OpeningChoicesTest, OffersAreNeverSymmetricalOnASymmetricalOpening) {
    // Black 1, White 2 and Black 3 on one line through the centre, White 4 on the same line:
    // the reflection across it keeps the stones, so half the board mirrors the other half.
    OpeningPlay play(openings::SOOSORV_8, 15);
    for (const Action& a : {Action::Opening(1), Action::Swap(false), Action::Put(7, 3), Action::Declare(8),
                            Action::Swap(false)})
        ASSERT_EQ(play.Apply(a), Refusal::None);
    ASSERT_TRUE(openings::KeepsStones(play.Moves(), 4, 15));
    SeedRandom(1);
    const std::vector<opening_choices::Decision> offers =
        opening_choices::DecideOffers(play, *FreshPlayer(), LIMITS);
    ASSERT_EQ(offers.size(), 8u);
    std::vector<MoveEntry> points;
    for (const opening_choices::Decision& d : offers) {
        ASSERT_EQ(play.Apply(d.action), Refusal::None) << d.explanation;
        points.push_back(d.action.point);
    }
    EXPECT_FALSE(openings::HasSymmetricalPair(play.Moves(), points, 15));
}

// Positions where one side clearly stands better: whoever holds the worse side swaps, whoever
// holds the better keeps it.
TEST_F(OpeningChoicesTest, SwapFollowsAClearEvaluation) {
    // Black has two open threes and White, to move, can stop only one.
    const std::vector<std::string> blackAhead = {
        "...........", "..XXX......", "...........", "........X..", "........X..", "........X..",
        "...........", "...........", "O..O..O..O.", "...........", "O..........",
    };
    // White has two open threes and Black, to move, can stop only one.
    const std::vector<std::string> whiteAhead = {
        "...........", "..OOO......", "...........", "........O..", "........O..", "........O..",
        "...........", "...........", "X..X..X..X.", "...........", "X.X........",
    };
    struct SwapCase {
        const char* name;
        const std::vector<std::string>* diagram;
        Colour holds;
        bool swaps;
    };
    const SwapCase cases[] = {
        {"White holds the worse side", &blackAhead, Colour::White, true},
        {"Black holds the better side", &blackAhead, Colour::Black, false},
        {"Black holds the worse side", &whiteAhead, Colour::Black, true},
        {"White holds the better side", &whiteAhead, Colour::White, false},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWithRule(1);
        PlayDiagram(*c.diagram, 4, 4);
        const auto position = std::make_unique<Position>(g_position);
        // The evaluation, by a search of the test's own, lies outside the variety margin.
        const int32_t look = OwnLook(*position, LIMITS);
        const bool holderMoves = (position->SideToMove() == CELL_BLACK) == (c.holds == Colour::Black);
        const int32_t own = holderMoves ? look : -look;
        ASSERT_GT(std::abs(own), opening_choices::VARIETY_MARGIN);
        ASSERT_EQ(own < 0, c.swaps);
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SeedRandom(seed);
            const opening_choices::Decision d =
                opening_choices::DecideSwapAt(*position, c.holds, *FreshPlayer(), LIMITS);
            EXPECT_EQ(d.action, Action::Swap(c.swaps)) << d.explanation;
        }
    }
}

// A decision stopped before it looks still answers with an action the rules accept, so that
// the window may stop it at any moment; every rule is carried to its end that way.
TEST_F(OpeningChoicesTest, StoppedDecisionsAreStillAllowed) {
    const std::atomic<int32_t> stop{1};
    for (const openings::OpeningRule rule :
         {openings::YAMAGUCHI, openings::SOOSORV_8, openings::TARAGUCHI_10, openings::INTERNATIONAL}) {
        for (const int size : {15, 19}) {
            SCOPED_TRACE(openings::RuleName(rule) + " on " + std::to_string(size));
            SeedRandom(1);
            const auto player = FreshPlayer();
            OpeningPlay play(rule, size);
            for (int step = 0; !play.Over() && step < 60; ++step) {
                const opening_choices::Decision d = opening_choices::Decide(play, *player, LIMITS, &stop);
                ASSERT_EQ(play.Apply(d.action), Refusal::None)
                    << records::ActionText(d.action, size) << ": " << d.explanation;
            }
            EXPECT_TRUE(play.Over());
        }
    }
}

// Within the margin around even the swap is a draw: over a few seeds both answers come.
TEST_F(OpeningChoicesTest, SwapNearEvenVaries) {
    // The first of the openings that the search finds within the margin, White to move.
    std::unique_ptr<OpeningPlay> play;
    for (int k = 0; k < OPENING_COUNT && !play; ++k) {
        auto trial = std::make_unique<OpeningPlay>(openings::INTERNATIONAL, 15);
        ASSERT_EQ(trial->Apply(Action::Opening(k)), Refusal::None);
        auto position = std::make_unique<Position>();
        opening_choices::SetUpPosition(*trial, position.get());
        if (std::abs(OwnLook(*position, LIMITS)) <= opening_choices::VARIETY_MARGIN) play = std::move(trial);
    }
    ASSERT_TRUE(play) << "no opening near even";
    int swaps = 0;
    constexpr int SEEDS = 16;
    for (uint32_t seed = 1; seed <= SEEDS; ++seed) {
        SeedRandom(seed);
        const opening_choices::Decision d = opening_choices::Decide(*play, *FreshPlayer(), LIMITS);
        ASSERT_EQ(d.action.kind, ActionKind::Swap);
        EXPECT_NE(d.explanation.find("by a draw"), std::string::npos) << d.explanation;
        swaps += d.action.number;
    }
    EXPECT_GT(swaps, 0);
    EXPECT_LT(swaps, SEEDS);
}

// A few quick games under two rules: the records keep openings that replay under their rules,
// and the moves after them replay to the printed result.
TEST_F(OpeningChoicesTest, OpeningMatchWritesRecordsThatReplay) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("renju-choices-" + std::to_string(::getpid()));
    for (const openings::OpeningRule rule : {openings::SOOSORV_8, openings::TARAGUCHI_10}) {
        SCOPED_TRACE(openings::RuleName(rule));
        std::filesystem::remove_all(dir);
        opening_match::Options options;
        options.rule = rule;
        options.games = 2;
        options.nodes[0] = 300;
        options.nodes[1] = 600;
        options.decisionFactor = 4;
        options.tableMegabytes = 1;
        options.recordsDir = dir.string();
        std::ostringstream out;
        const opening_match::Totals totals = opening_match::Run(options, out);
        EXPECT_EQ(totals.errors, 0) << out.str();
        EXPECT_EQ(totals.games, 2);
        EXPECT_EQ(totals.blackWins + totals.whiteWins + totals.draws, 2);
        for (const std::string& file : records::PsqFiles({dir.string()}, false)) {
            SCOPED_TRACE(file);
            std::string error;
            const std::optional<records::GameRecord> record = records::ReadPsqFile(file, &error);
            ASSERT_TRUE(record) << error;
            const std::optional<OpeningPlay> play = records::ReadOpening(*record, &error);
            ASSERT_TRUE(play) << error;
            EXPECT_TRUE(play->Over());
            EXPECT_EQ(play->Rule(), rule);
            records::Check fault;
            const records::Game game = records::FromPsq(*record, &fault);
            records::Outcome outcome = records::Outcome::Open;
            const records::Check replay = records::Replay(game, record->Field("Result"), &outcome);
            EXPECT_EQ(replay.fault, records::Fault::None) << replay.text;
        }
        EXPECT_EQ(records::PsqFiles({dir.string()}, false).size(), 2u);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
