// The tournament opening rules: whose step it is, what it is, what is refused and why, and undo.
#include "engine/opening_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/game_record.h"
#include "tests/openings/whole_openings.h"

namespace {

using namespace opening_tests;
using openings::ActionKind;
using openings::OpeningPlay;
using openings::Refusal;

// Everything the rules tell about the state, for exact comparisons.
struct State {
    Step step;
    Player toAct;
    Player black;
    // The width of the central square the next stone must go in: 1 is the centre point itself, and
    // 0 means no limit or no stone.
    int square;
    int offerCount;
    int opening;
    // Moves and offers are kept as MoveList text, so equality compares the points and the printer
    // below can show them.
    std::string moves;
    std::string offers;
    // The defaulted comparison compares every field, so any change to any of them makes two states
    // unequal.
    bool operator==(const State&) const = default;
};

// Snapshot of everything the rules report, taken before and after actions; used to prove that a
// refused action or an undo restores exactly what was there.
State StateOf(const OpeningPlay& play) {
    return {play.CurrentStep(),
            play.ToAct(),
            play.BlackPlayer(),
            play.RequiredSquare(),
            play.OfferCount(),
            play.Opening(),
            records::MoveList(play.Moves(), play.Size()),
            records::MoveList(play.Offers(), play.Size())};
}

// gtest uses this printer when a State comparison fails. Enums are printed as ints; square,
// offerCount and opening are compared but not printed.
std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << "step " << static_cast<int>(s.step) << ", to act " << static_cast<int>(s.toAct)
               << ", black " << static_cast<int>(s.black) << ", moves '" << s.moves << "', offers '"
               << s.offers << "'";
}

}  // namespace

TEST(OpeningRules, WholeOpeningsStepByStep) {
    for (const WholeOpening& w : WholeOpenings()) {
        SCOPED_TRACE(w.name);
        OpeningPlay play(w.rule, w.size);
        for (size_t i = 0; i < w.turns.size(); ++i) {
            const Turn& t = w.turns[i];
            SCOPED_TRACE("action " + std::to_string(i + 1));
            // ASSERT so that an opening which ends too early stops the loop instead of applying
            // further actions.
            ASSERT_FALSE(play.Over());
            EXPECT_EQ(play.CurrentStep(), t.step);
            EXPECT_EQ(play.ToAct(), t.player);
            // The colour is checked separately from the player because swaps change which player
            // holds Black.
            EXPECT_EQ(play.ColourOf(play.ToAct()), t.colour);
            ASSERT_EQ(play.Apply(t.action), Refusal::None);
        }
        EXPECT_TRUE(play.Over());
        // The finished board must match the opening's expected stones in order, and BlackPlayer
        // must reflect every swap made on the way.
        EXPECT_EQ(records::MoveList(play.Moves(), w.size), w.moves);
        EXPECT_EQ(play.BlackPlayer(), w.black);
        // White plays the sixth move as a move of the game.
        EXPECT_EQ(play.ColourOf(play.ToAct()), Colour::White);
        EXPECT_EQ(play.Opening(), w.opening);
        // Exactly one recorded action per applied turn: nothing is merged or added.
        EXPECT_EQ(play.Actions().size(), w.turns.size());
        // Once over, both Check and Apply refuse any kind of action with OpeningOver, here a put
        // and a swap.
        EXPECT_EQ(play.Check(Put("a1", w.size)), Refusal::OpeningOver);
        EXPECT_EQ(play.Apply(Action::Swap(true)), Refusal::OpeningOver);
    }
}

TEST(OpeningRules, EveryStoneStepNamesTheCentralSquareItNeeds) {
    OpeningPlay taraguchi(openings::TARAGUCHI_10, 15);
    // Branch (a) runs put, swap, put, swap, put, swap, put, branch, swap, put, swap. Each put
    // requires 1, 3, 5, 7 and then 9, a growing central square; the swap and branch steps require
    // 0.
    const int squares[] = {1, 0, 3, 0, 5, 0, 7, 0, 0, 9, 0};  // the turns of branch (a)
    const WholeOpening branchA = WholeOpenings()[2];
    for (size_t i = 0; i < branchA.turns.size(); ++i) {
        EXPECT_EQ(taraguchi.RequiredSquare(), squares[i]) << "action " << i + 1;
        ASSERT_EQ(taraguchi.Apply(branchA.turns[i].action), Refusal::None);
    }
    OpeningPlay yamaguchi(openings::YAMAGUCHI, 15);
    // Yamaguchi's first stone is limited to the centre point as well.
    EXPECT_EQ(yamaguchi.RequiredSquare(), 1);
    // Choosing opening 4, declaring one fifth move and not swapping reaches the fourth move.
    for (const Action& a : {Action::Opening(4), Action::Declare(1), Action::Swap(false)})
        ASSERT_EQ(yamaguchi.Apply(a), Refusal::None);
    EXPECT_EQ(yamaguchi.CurrentStep(), Step::PutFourth);
    EXPECT_EQ(yamaguchi.RequiredSquare(), 0);  // the fourth move goes anywhere
}

TEST(OpeningRules, RefusalsAndTheirReasons) {
    // These two actions are built from their fields to carry the choice value 2, so the rules must
    // refuse a choice outside the two accepted ones rather than read it as one of them.
    const Action swapTwice{ActionKind::Swap, {0, 0}, 2};
    const Action branchC{ActionKind::ChooseBranch, {0, 0}, 2};
    // The Kansei opening with a fourth move on its mirror line, and with one beside it.
    const std::vector<Action> symmetric = {Action::Opening(1), Action::Declare(3), Action::Swap(false),
                                           Put("h12")};
    const std::vector<Action> asymmetric = {Action::Opening(1), Action::Declare(3), Action::Swap(false),
                                            Put("i12")};
    // Four stones, each followed by swap:no, which leaves Taraguchi at its branch choice.
    const std::vector<Action> taraguchi4 = {Put("h8"), Action::Swap(false), Put("h9"), Action::Swap(false),
                                            Put("g7"), Action::Swap(false), Put("k10")};
    // Takes the first vector by value and appends to the copy, so the shared prefixes above stay
    // unchanged for later cases.
    const auto then = [](std::vector<Action> actions, const std::vector<Action>& more) {
        actions.insert(actions.end(), more.begin(), more.end());
        return actions;
    };
    // Branch (a), then no swap: Black 5 is next and must go in the central 9 x 9.
    const std::vector<Action> taraguchiA =
        then(taraguchi4, {Action::Choose(Branch::OneFifth), Action::Swap(false)});
    // Kansei with three offers declared and made, so the next step is choosing the fifth move
    // among them.
    const std::vector<Action> offered = then(symmetric, {Offer("g6"), Offer("a1"), Offer("o15")});

    const struct {
        const char* name;
        openings::OpeningRule rule;
        int size;
        std::vector<Action> before;
        Action action;
        // The refusal expected from both Check and Apply; None means the action is accepted. For
        // example, declare:110 is accepted and 111 refused on 15 x 15, while 178 and 179 mark the
        // same bound on 19 x 19.
        Refusal refusal;
    } cases[] = {
        {"an opening past the last",
         openings::YAMAGUCHI,
         15,
         {},
         Action::Opening(26),
         Refusal::NoSuchOpening},
        {"an opening before the first",
         openings::YAMAGUCHI,
         15,
         {},
         Action::Opening(-1),
         Refusal::NoSuchOpening},
        {"Black 1 beside the centre", openings::YAMAGUCHI, 15, {}, Put("i8"), Refusal::OutsideSquare},
        {"White 2 two points from the centre",
         openings::YAMAGUCHI,
         15,
         {Put("h8")},
         Put("h10"),
         Refusal::OutsideSquare},
        {"Black 3 outside the central 5 x 5",
         openings::SOOSORV_8,
         15,
         {Put("h8"), Put("h9")},
         Put("h11"),
         Refusal::OutsideSquare},
        {"Black 3 on the edge of the central 5 x 5",
         openings::SOOSORV_8,
         15,
         {Put("h8"), Put("h9")},
         Put("f10"),
         Refusal::None},
        {"White 2 on Black 1", openings::YAMAGUCHI, 15, {Put("h8")}, Put("h8"), Refusal::Occupied},
        {"an opening's index once its first stone is put",
         openings::YAMAGUCHI,
         15,
         {Put("h8")},
         Action::Opening(0),
         Refusal::WrongAction},
        {"a count of none",
         openings::YAMAGUCHI,
         15,
         {Action::Opening(0)},
         Action::Declare(0),
         Refusal::CountOutOfRange},
        {"the most fifth moves always placeable on 15 x 15",
         openings::YAMAGUCHI,
         15,
         {Action::Opening(0)},
         Action::Declare(110),
         Refusal::None},
        {"one more than that",
         openings::YAMAGUCHI,
         15,
         {Action::Opening(0)},
         Action::Declare(111),
         Refusal::CountOutOfRange},
        {"the most on 19 x 19",
         openings::YAMAGUCHI,
         19,
         {Action::Opening(0)},
         Action::Declare(178),
         Refusal::None},
        {"one more than that on 19 x 19",
         openings::YAMAGUCHI,
         19,
         {Action::Opening(0)},
         Action::Declare(179),
         Refusal::CountOutOfRange},
        {"a swap before the count is declared",
         openings::YAMAGUCHI,
         15,
         {Action::Opening(0)},
         Action::Swap(true),
         Refusal::WrongAction},
        {"a swap that is neither yes nor no",
         openings::YAMAGUCHI,
         15,
         {Action::Opening(0), Action::Declare(1)},
         swapTwice,
         Refusal::NoSuchChoice},
        {"the fourth move on a stone",
         openings::YAMAGUCHI,
         15,
         {Action::Opening(0), Action::Declare(1), Action::Swap(false)},
         Put("h8"),
         Refusal::Occupied},
        {"the fourth move off the right edge",
         openings::YAMAGUCHI,
         15,
         {Action::Opening(0), Action::Declare(1), Action::Swap(false)},
         Action::Put(15, 3),
         Refusal::OffBoard},
        {"the fourth move above the top",
         openings::YAMAGUCHI,
         19,
         {Action::Opening(0), Action::Declare(1), Action::Swap(false)},
         Action::Put(3, -1),
         Refusal::OffBoard},
        {"the fourth move far from the centre",
         openings::YAMAGUCHI,
         15,
         {Action::Opening(0), Action::Declare(1), Action::Swap(false)},
         Put("a1"),
         Refusal::None},
        {"an offer where the fourth move is to go",
         openings::YAMAGUCHI,
         15,
         {Action::Opening(0), Action::Declare(1), Action::Swap(false)},
         Offer("a1"),
         Refusal::WrongAction},
        {"an offer symmetrical to an earlier one", openings::YAMAGUCHI, 15, then(symmetric, {Offer("g6")}),
         Offer("i6"), Refusal::Symmetrical},
        {"an offer symmetrical to the second offer", openings::YAMAGUCHI, 15,
         then(symmetric, {Offer("a1"), Offer("g6")}), Offer("i6"), Refusal::Symmetrical},
        {"the same offer with the fourth move beside the mirror line", openings::YAMAGUCHI, 15,
         then(asymmetric, {Offer("g6")}), Offer("i6"), Refusal::None},
        {"an offer on an earlier offer", openings::YAMAGUCHI, 15, then(symmetric, {Offer("g6")}), Offer("g6"),
         Refusal::Occupied},
        {"an offer on a stone", openings::YAMAGUCHI, 15, symmetric, Offer("h10"), Refusal::Occupied},
        {"an offer off the board", openings::YAMAGUCHI, 15, symmetric, Action::Offer(0, 15),
         Refusal::OffBoard},
        {"an offer more than declared", openings::YAMAGUCHI, 15, offered, Offer("b2"), Refusal::WrongAction},
        {"a fifth move that was not offered", openings::YAMAGUCHI, 15, offered, Choose("i6"),
         Refusal::NotAnOffer},
        {"a fifth move chosen among the offers", openings::YAMAGUCHI, 15, offered, Choose("o15"),
         Refusal::None},
        {"a stone where a fifth move is to be chosen", openings::YAMAGUCHI, 15, offered, Put("g6"),
         Refusal::WrongAction},
        {"Soosorv: no count",
         openings::SOOSORV_8,
         15,
         {Action::Opening(13), Action::Swap(false), Put("a1")},
         Action::Declare(0),
         Refusal::CountOutOfRange},
        {"Soosorv: N fifth moves",
         openings::SOOSORV_8,
         15,
         {Action::Opening(13), Action::Swap(false), Put("a1")},
         Action::Declare(8),
         Refusal::None},
        {"Soosorv: more than N",
         openings::SOOSORV_8,
         15,
         {Action::Opening(13), Action::Swap(false), Put("a1")},
         Action::Declare(9),
         Refusal::CountOutOfRange},
        {"Soosorv-4: more than its N",
         {openings::RuleKind::Soosorv, 4},
         15,
         {Action::Opening(13), Action::Swap(false), Put("a1")},
         Action::Declare(5),
         Refusal::CountOutOfRange},
        {"Soosorv: the count before the fourth move",
         openings::SOOSORV_8,
         15,
         {Action::Opening(13), Action::Swap(false)},
         Action::Declare(2),
         Refusal::WrongAction},
        {"International: no count is declared",
         openings::INTERNATIONAL,
         15,
         {Action::Opening(1)},
         Action::Declare(2),
         Refusal::WrongAction},
        {"International: offers symmetrical to each other",
         openings::INTERNATIONAL,
         15,
         {Action::Opening(1), Action::Swap(false), Put("h12"), Offer("g6")},
         Offer("i6"),
         Refusal::None},
        {"International: the same offer twice",
         openings::INTERNATIONAL,
         15,
         {Action::Opening(1), Action::Swap(false), Put("h12"), Offer("g6")},
         Offer("g6"),
         Refusal::Occupied},
        {"International: a third offer",
         openings::INTERNATIONAL,
         15,
         {Action::Opening(1), Action::Swap(false), Put("h12"), Offer("g6"), Offer("i6")},
         Offer("a1"),
         Refusal::WrongAction},
        {"Taraguchi: an opening's index",
         openings::TARAGUCHI_10,
         15,
         {},
         Action::Opening(0),
         Refusal::WrongAction},
        {"Taraguchi: Black 1 off the centre",
         openings::TARAGUCHI_10,
         19,
         {},
         Put("k10", 19),
         Refusal::OutsideSquare},
        {"Taraguchi: a stone where the swap is decided",
         openings::TARAGUCHI_10,
         15,
         {Put("h8")},
         Put("h9"),
         Refusal::WrongAction},
        {"Taraguchi: White 2 outside the central 3 x 3",
         openings::TARAGUCHI_10,
         15,
         {Put("h8"), Action::Swap(false)},
         Put("j10"),
         Refusal::OutsideSquare},
        {"Taraguchi: White 4 outside the central 7 x 7",
         openings::TARAGUCHI_10,
         15,
         {Put("h8"), Action::Swap(false), Put("h9"), Action::Swap(false), Put("g7"), Action::Swap(false)},
         Put("l8"),
         Refusal::OutsideSquare},
        {"Taraguchi: White 4 on the edge of the central 7 x 7",
         openings::TARAGUCHI_10,
         15,
         {Put("h8"), Action::Swap(false), Put("h9"), Action::Swap(false), Put("g7"), Action::Swap(false)},
         Put("k11"),
         Refusal::None},
        {"Taraguchi: a count where the branch is chosen", openings::TARAGUCHI_10, 15, taraguchi4,
         Action::Declare(10), Refusal::WrongAction},
        {"Taraguchi: a branch that is neither (a) nor (b)", openings::TARAGUCHI_10, 15, taraguchi4, branchC,
         Refusal::NoSuchChoice},
        {"Taraguchi (a): Black 5 outside the central 9 x 9", openings::TARAGUCHI_10, 15, taraguchiA,
         Put("m8"), Refusal::OutsideSquare},
        {"Taraguchi (a): Black 5 offered instead of put", openings::TARAGUCHI_10, 15, taraguchiA, Offer("l8"),
         Refusal::WrongAction},
        {"Taraguchi (a): Black 5 on the edge of the central 9 x 9", openings::TARAGUCHI_10, 15, taraguchiA,
         Put("d4"), Refusal::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh play for each case, so no state leaks between cases.
        OpeningPlay play(c.rule, c.size);
        for (const Action& a : c.before)
            ASSERT_EQ(play.Apply(a), Refusal::None) << records::MoveList({a.point}, c.size);
        const State before = StateOf(play);
        // Check must give the same answer as Apply without acting. The unchanged state compared
        // below also covers the Check call.
        EXPECT_EQ(play.Check(c.action), c.refusal);
        EXPECT_EQ(play.Apply(c.action), c.refusal);
        if (c.refusal != Refusal::None) {
            // A refused action leaves both the state and the action list unchanged, while an
            // accepted one adds exactly one action.
            EXPECT_EQ(StateOf(play), before);  // a refused action changes nothing
            EXPECT_EQ(play.Actions().size(), c.before.size());
        } else {
            EXPECT_EQ(play.Actions().size(), c.before.size() + 1);
        }
    }
}

TEST(OpeningRules, RuleNamesReadBack) {
    const openings::OpeningRule rules[] = {openings::YAMAGUCHI,
                                           openings::SOOSORV_8,
                                           openings::TARAGUCHI_10,
                                           openings::INTERNATIONAL,
                                           {openings::RuleKind::Soosorv, 3},
                                           {openings::RuleKind::Taraguchi, 12}};
    for (const openings::OpeningRule& rule : rules) {
        // back is preset to a value no parse should produce, so a parse that leaves it untouched
        // cannot pass the equality check.
        openings::OpeningRule back{openings::RuleKind::Yamaguchi, -1};
        EXPECT_TRUE(openings::ParseRule(openings::RuleName(rule), &back)) << openings::RuleName(rule);
        EXPECT_EQ(back, rule) << openings::RuleName(rule);
    }
    // Names are lower case, with the kind and its N joined by a hyphen.
    EXPECT_EQ(openings::RuleName(openings::TARAGUCHI_10), "taraguchi-10");
    openings::OpeningRule rule;
    // Refused names: empty, capitalised, Yamaguchi or International given an N, a missing, zero or
    // zero-led N, trailing characters, an N of 100, and an unknown kind.
    for (const char* bad : {"", "Yamaguchi", "yamaguchi-3", "international-2", "soosorv", "soosorv-",
                            "soosorv-0", "soosorv-08", "soosorv-8x", "taraguchi-100", "renju-8"})
        EXPECT_FALSE(openings::ParseRule(bad, &rule)) << bad;
}

// Undo steps back one action at a time through exactly the states passed on the way, to the
// start; playing the same actions again passes through them once more.
TEST(OpeningRules, UndoToTheStartAndForwardAgain) {
    for (const WholeOpening& w : WholeOpenings()) {
        SCOPED_TRACE(w.name);
        OpeningPlay play(w.rule, w.size);
        // states[k] is the state after k actions, with states[0] the start.
        std::vector<State> states = {StateOf(play)};
        for (const Turn& t : w.turns) {
            ASSERT_EQ(play.Apply(t.action), Refusal::None);
            states.push_back(StateOf(play));
        }
        // Walks back from the last action. After undoing action i the state must equal states[i -
        // 1] with i - 1 actions left; for eleven actions, the first undo must give states[10].
        for (size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(play.Undo());
            EXPECT_EQ(StateOf(play), states[i - 1]) << "after undoing action " << i;
            EXPECT_EQ(play.Actions().size(), i - 1);
        }
        // With nothing left to undo, Undo returns false and the start state stays.
        EXPECT_FALSE(play.Undo());
        EXPECT_EQ(StateOf(play), states[0]);
        // Replaying from the start must pass through the same states again, so undo leaves nothing
        // behind that changes later steps.
        for (size_t i = 0; i < w.turns.size(); ++i) {
            ASSERT_EQ(play.Apply(w.turns[i].action), Refusal::None);
            EXPECT_EQ(StateOf(play), states[i + 1]) << "after action " << i + 1 << " again";
        }
    }
}

// Taking back Taraguchi's branch forgets its steps: the other branch then runs as if first chosen.
TEST(OpeningRules, UndoOfTaraguchisBranchAllowsTheOther) {
    const WholeOpening branchA = WholeOpenings()[2];
    OpeningPlay play(openings::TARAGUCHI_10, 15);
    // The first ten turns are h8, swap, i9, swap, j7, swap, k10, branch (a), swap and d4.
    for (int i = 0; i < 10; ++i)  // up to Black 5 of branch (a)
        ASSERT_EQ(play.Apply(branchA.turns[i].action), Refusal::None);
    EXPECT_EQ(records::MoveList(play.Moves(), 15), "h8 i9 j7 k10 d4");
    for (int i = 0; i < 3; ++i)  // Black 5, the swap and the branch
        ASSERT_TRUE(play.Undo());
    EXPECT_EQ(play.CurrentStep(), Step::ChooseBranch);
    // Branch (b) leads to offering fifth moves, and the count of offers is taraguchi-10's N, 10.
    ASSERT_EQ(play.Apply(Action::Choose(Branch::Offers)), Refusal::None);
    EXPECT_EQ(play.CurrentStep(), Step::OfferFifth);
    EXPECT_EQ(play.OfferCount(), 10);
    // A put is refused because this step wants offers. An offer at corner o1 is accepted, so
    // branch (a)'s 9 x 9 limit does not carry over.
    EXPECT_EQ(play.Check(Put("d4")), Refusal::WrongAction);
    EXPECT_EQ(play.Check(Offer("o1")), Refusal::None);  // anywhere, not only in the 9 x 9
    EXPECT_EQ(records::MoveList(play.Moves(), 15), "h8 i9 j7 k10");
}
