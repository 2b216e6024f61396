// Whole openings under each rule, step by step, shared by the tests of the rules and of the
// records that keep them.
#pragma once

#include <string>
#include <vector>

#include "engine/opening_rules.h"
#include "records/game_record.h"

namespace opening_tests {

using openings::Action;
using openings::Branch;
using openings::Colour;
using openings::Player;
using openings::Step;

// A point in the records' notation ("h8": letters from the left, numbers from the bottom).
inline MoveEntry At(const std::string& name, int size) {
    // The fault report is filled in by the parser, but the point this returns depends only on how
    // many moves were parsed.
    records::Check fault;
    // The name is parsed as a whole move list on a board of `size` lines, so a name holding one
    // point gives exactly one entry.
    const std::vector<MoveEntry> moves = records::ParseMoveList(name, &fault, size);
    // Any other count, such as none for an unreadable name or two for "h8 h9", gives {-100, -100}.
    // That point lies off both board sizes used here, 15 and 19, so a mistyped name cannot turn
    // into a real point.
    return moves.size() == 1 ? moves[0] : MoveEntry{-100, -100};
}
// Put, Offer and Choose turn a name into coordinates through At, on 15 lines unless told
// otherwise. A point such as "a19" exists only on 19 lines, so the 19 x 19 tables pass the size at
// every call.
inline Action Put(const std::string& name, int size = 15) {
    const MoveEntry p = At(name, size);
    return Action::Put(p.x, p.y);
}
// OfferFifth turns list several of these. The ChooseFifth turn that follows names one of them
// again, as "j7" in the Yamaguchi table.
inline Action Offer(const std::string& name, int size = 15) {
    const MoveEntry p = At(name, size);
    return Action::Offer(p.x, p.y);
}
// This picks a point. Picking a branch uses the Action::Choose(Branch) overload directly in the
// tables.
inline Action Choose(const std::string& name, int size = 15) {
    const MoveEntry p = At(name, size);
    return Action::Choose(p.x, p.y);
}

// Before each action: the step, and the player whose step it is with the colour they hold.
struct Turn {
    // The step the rule must report before `action` is applied.
    Step step;
    // The player and colour may not match once a swap is accepted. In the Yamaguchi table, after
    // Swap(true) the First player acts as White and the Second offers fifths as Black.
    Player player;
    Colour colour;
    Action action;
};

// One opening from start to finish: the turns are replayed in order, and the last three fields
// describe the game they must leave behind.
struct WholeOpening {
    const char* name;
    openings::OpeningRule rule;
    int size;
    std::vector<Turn> turns;
    // The five stones in the order they were placed. For Yamaguchi, opening 1 gives h8 h9 h10, the
    // fourth stone is i9 and the chosen fifth is j7.
    const char* moves;  // the game's moves once the opening is over
    // This is decided by the last accepted swap. In the Taraguchi-10 branch (b) entry, no swap is
    // ever accepted, so First keeps Black.
    Player black;       // who holds Black then
    // Where the first turn is Action::Opening(1), this index is that same 1. Where the stones are
    // put one by one, it is the opening those three stones happen to form.
    int opening;        // the standard opening its first three stones form
};

// A new vector is built on each call, so a test may change its copy freely.
inline std::vector<WholeOpening> WholeOpenings() {
    // The short aliases keep each Turn on one line.
    constexpr Player FIRST = Player::First, SECOND = Player::Second;
    constexpr Colour BLACK = Colour::Black, WHITE = Colour::White;
    // Each DecideSwap can hand the colours over. In the Taraguchi-10 branch (a) entry, the swaps
    // after h8 and j7 are accepted and the one after i9 is not, so the player to move changes as
    // the table shows.
    return {
        {"Yamaguchi, opening chosen by its index, swapped",
         openings::YAMAGUCHI,
         15,
         {
             {Step::ChooseOpening, FIRST, BLACK, Action::Opening(1)},
             {Step::DeclareCount, FIRST, BLACK, Action::Declare(2)},
             {Step::DecideSwap, SECOND, WHITE, Action::Swap(true)},
             {Step::PutFourth, FIRST, WHITE, Put("i9")},
             {Step::OfferFifth, SECOND, BLACK, Offer("g9")},
             {Step::OfferFifth, SECOND, BLACK, Offer("j7")},
             {Step::ChooseFifth, FIRST, WHITE, Choose("j7")},
         },
         "h8 h9 h10 i9 j7",
         SECOND,
         1},
        {"Soosorv-8, opening put stone by stone on 19 x 19, swapped at the second chance",
         openings::SOOSORV_8,
         19,
         {
             {Step::ChooseOpening, FIRST, BLACK, Put("j10", 19)},
             {Step::PutSecond, FIRST, BLACK, Put("k11", 19)},
             {Step::PutThird, FIRST, BLACK, Put("l12", 19)},
             {Step::DecideSwap, SECOND, WHITE, Action::Swap(false)},
             {Step::PutFourth, SECOND, WHITE, Put("c3", 19)},
             {Step::DeclareCount, SECOND, WHITE, Action::Declare(3)},
             {Step::DecideSwap, FIRST, BLACK, Action::Swap(true)},
             {Step::OfferFifth, SECOND, BLACK, Offer("j9", 19)},
             {Step::OfferFifth, SECOND, BLACK, Offer("h10", 19)},
             {Step::OfferFifth, SECOND, BLACK, Offer("m9", 19)},
             {Step::ChooseFifth, FIRST, WHITE, Choose("h10", 19)},
         },
         "j10 k11 l12 c3 h10",
         SECOND,
         14},
        {"Taraguchi-10, branch (a): one fifth move in the central 9 x 9",
         openings::TARAGUCHI_10,
         15,
         {
             {Step::PutCentre, FIRST, BLACK, Put("h8")},
             {Step::DecideSwap, SECOND, WHITE, Action::Swap(true)},
             {Step::PutSecond, FIRST, WHITE, Put("i9")},
             {Step::DecideSwap, SECOND, BLACK, Action::Swap(false)},
             {Step::PutThird, SECOND, BLACK, Put("j7")},
             {Step::DecideSwap, FIRST, WHITE, Action::Swap(true)},
             {Step::PutFourth, SECOND, WHITE, Put("k10")},
             {Step::ChooseBranch, FIRST, BLACK, Action::Choose(Branch::OneFifth)},
             {Step::DecideSwap, SECOND, WHITE, Action::Swap(true)},
             {Step::PutFifth, SECOND, BLACK, Put("d4")},
             {Step::DecideSwap, FIRST, WHITE, Action::Swap(false)},
         },
         "h8 i9 j7 k10 d4",
         SECOND,
         17},
        {"Taraguchi-10, branch (b): ten fifth moves offered on 19 x 19",
         openings::TARAGUCHI_10,
         19,
         {
             {Step::PutCentre, FIRST, BLACK, Put("j10", 19)},
             {Step::DecideSwap, SECOND, WHITE, Action::Swap(false)},
             {Step::PutSecond, SECOND, WHITE, Put("j11", 19)},
             {Step::DecideSwap, FIRST, BLACK, Action::Swap(false)},
             {Step::PutThird, FIRST, BLACK, Put("j9", 19)},
             {Step::DecideSwap, SECOND, WHITE, Action::Swap(false)},
             {Step::PutFourth, SECOND, WHITE, Put("j8", 19)},
             {Step::ChooseBranch, FIRST, BLACK, Action::Choose(Branch::Offers)},
             {Step::OfferFifth, FIRST, BLACK, Offer("a1", 19)},
             {Step::OfferFifth, FIRST, BLACK, Offer("b2", 19)},
             {Step::OfferFifth, FIRST, BLACK, Offer("c3", 19)},
             {Step::OfferFifth, FIRST, BLACK, Offer("d4", 19)},
             {Step::OfferFifth, FIRST, BLACK, Offer("e5", 19)},
             {Step::OfferFifth, FIRST, BLACK, Offer("f6", 19)},
             {Step::OfferFifth, FIRST, BLACK, Offer("g7", 19)},
             {Step::OfferFifth, FIRST, BLACK, Offer("h10", 19)},
             {Step::OfferFifth, FIRST, BLACK, Offer("j12", 19)},
             {Step::OfferFifth, FIRST, BLACK, Offer("a19", 19)},
             {Step::ChooseFifth, SECOND, WHITE, Choose("h10", 19)},
         },
         "j10 j11 j9 j8 h10",
         FIRST,
         7},
        {"International, the window's present opening: two offers, symmetrical or not",
         openings::INTERNATIONAL,
         15,
         {
             {Step::ChooseOpening, FIRST, BLACK, Action::Opening(1)},
             {Step::DecideSwap, SECOND, WHITE, Action::Swap(false)},
             {Step::PutFourth, SECOND, WHITE, Put("h12")},
             {Step::OfferFifth, FIRST, BLACK, Offer("g6")},
             {Step::OfferFifth, FIRST, BLACK, Offer("i6")},
             {Step::ChooseFifth, SECOND, WHITE, Choose("i6")},
         },
         "h8 h9 h10 h12 i6",
         FIRST,
         1},
    };
}

}  // namespace opening_tests
