// The tournament opening rules (Yamaguchi, Soosõrv-N, Taraguchi-N), and the window's present
// international opening, as a sequence of actions: stones put, an opening chosen, counts
// declared, swaps, fifth-move offers and the choice among them. OpeningPlay says whose step it
// is, what the step is and whether an action is allowed; the window turns its steps and
// refusals into sentences, and the computer player answers them. Points are (column, row) from
// the top left on a board of 15 or 19 points per side.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/position.h"

namespace openings {

// ---- Symmetry of fifth moves ----

// The 8 symmetries of a square board about its centre: 0 the identity, 1 .. 3 the turns by one,
// two and three quarters, 4 .. 7 the reflections.
constexpr int SYMMETRY_COUNT = 8;
MoveEntry Transform(MoveEntry p, int symmetry, int size);

// Whether the symmetry maps the stones onto themselves colour for colour (Black's at the even
// indices of `stones`, White's at the odd ones).
bool KeepsStones(const std::vector<MoveEntry>& stones, int symmetry, int size);

// Whether a symmetry that keeps the stones maps `a` onto `b`; a point is symmetrical to itself.
bool Symmetrical(const std::vector<MoveEntry>& stones, MoveEntry a, MoveEntry b, int size);

// Whether two of the offers are symmetrical (or the same point).
bool HasSymmetricalPair(const std::vector<MoveEntry>& stones, const std::vector<MoveEntry>& offers, int size);

// The standard opening (0 .. 25) that three stones (Black, White, Black) form in any of the 8
// orientations about the board's centre, or -1.
int OpeningIndex(const std::vector<MoveEntry>& stones, int size);

// The three stones of standard opening `index` about the centre of a board of `size`.
std::vector<MoveEntry> OpeningStones(int index, int size);

// ---- The rules ----

// International is the opening the window plays today: one of the 26 openings, a swap, White 4
// anywhere, two fifth moves offered with no test of symmetry, and White's removal of one of
// them, which is the choice of the other.
enum class RuleKind { Yamaguchi, Soosorv, Taraguchi, International };

struct OpeningRule {
    RuleKind kind = RuleKind::Yamaguchi;
    // Soosõrv: the most fifth moves White may declare; Taraguchi: the fifth moves offered in
    // branch (b). Yamaguchi's count is declared freely, International's is two, and neither
    // uses n. OpeningPlay keeps n
    // within 1 .. CountRange's Yamaguchi bound, so that Black can always make the offers.
    int n = 0;
    bool operator==(const OpeningRule&) const = default;
};
constexpr int SOOSORV_N = 8;
constexpr int TARAGUCHI_N = 10;
constexpr OpeningRule YAMAGUCHI{RuleKind::Yamaguchi, 0};
constexpr OpeningRule SOOSORV_8{RuleKind::Soosorv, SOOSORV_N};
constexpr OpeningRule TARAGUCHI_10{RuleKind::Taraguchi, TARAGUCHI_N};
constexpr OpeningRule INTERNATIONAL{RuleKind::International, 0};

// "yamaguchi", "soosorv-8", "taraguchi-10", "international"; ParseRule reads the same and fails on anything
// else.
std::string RuleName(OpeningRule rule);
bool ParseRule(const std::string& text, OpeningRule* rule);

enum class Player { First, Second };  // the first player is whoever begins
enum class Colour { Black, White };

// Taraguchi's choice after the fourth move: (a) one fifth move in the central 9 x 9 with a swap
// before and after it, or (b) N fifth moves anywhere for White to choose from.
enum class Branch { OneFifth = 0, Offers = 1 };

enum class ActionKind { PutStone, ChooseOpening, Declare, Swap, Offer, ChooseOffer, ChooseBranch };

struct Action {
    ActionKind kind = ActionKind::PutStone;
    MoveEntry point{0, 0};  // PutStone, Offer, ChooseOffer
    int number = 0;         // ChooseOpening: the index; Declare: the count; Swap: 1 yes, 0 no; a Branch

    static Action Put(int x, int y) { return {ActionKind::PutStone, {x, y}, 0}; }
    static Action Opening(int index) { return {ActionKind::ChooseOpening, {0, 0}, index}; }
    static Action Declare(int count) { return {ActionKind::Declare, {0, 0}, count}; }
    static Action Swap(bool yes) { return {ActionKind::Swap, {0, 0}, yes ? 1 : 0}; }
    static Action Offer(int x, int y) { return {ActionKind::Offer, {x, y}, 0}; }
    static Action Choose(int x, int y) { return {ActionKind::ChooseOffer, {x, y}, 0}; }
    static Action Choose(Branch b) { return {ActionKind::ChooseBranch, {0, 0}, static_cast<int>(b)}; }
    bool operator==(const Action& o) const {
        return kind == o.kind && point.x == o.point.x && point.y == o.point.y && number == o.number;
    }
};

// What the player to act does now.
enum class Step {
    ChooseOpening,  // one of the 26 openings: its index, or Black 1 on the centre to put it stone by stone
    PutCentre,      // Taraguchi: Black 1 on the centre
    PutSecond,      // White 2 in the central 3 x 3
    PutThird,       // Black 3 in the central 5 x 5
    PutFourth,      // White 4: anywhere, or in the central 7 x 7 under Taraguchi
    DeclareCount,   // how many fifth moves Black will offer
    DecideSwap,     // swap colours or not
    ChooseBranch,   // Taraguchi: branch (a) or (b)
    PutFifth,       // Taraguchi (a): Black 5 in the central 9 x 9
    OfferFifth,     // Black offers one more fifth move
    ChooseFifth,    // White chooses one of the offers as Black's fifth move
    Over,           // the opening is over: White plays the sixth move as a move of the game
};

// Why an action is refused.
enum class Refusal {
    None,
    OpeningOver,      // no more actions: the game goes on with White's sixth move
    WrongAction,      // not this step's kind of action
    OffBoard,         // the point is not on the board
    Occupied,         // the point holds a stone or an earlier offer
    OutsideSquare,    // outside the central square the step requires (the centre itself for Black 1)
    NoSuchOpening,    // an opening index outside 0 .. 25
    CountOutOfRange,  // a declared count outside CountRange
    Symmetrical,      // a fifth move symmetrical to an earlier offer (not tested under International)
    NotAnOffer,       // the chosen point is none of the offers
    NoSuchChoice,     // a swap other than yes or no, a branch other than (a) or (b)
};

class OpeningPlay {
public:
    OpeningPlay(OpeningRule rule, int size);

    OpeningRule Rule() const { return rule_; }
    int Size() const { return size_; }
    const std::vector<Action>& Actions() const { return actions_; }

    Step CurrentStep() const;
    bool Over() const { return CurrentStep() == Step::Over; }
    // The player whose step it is (once over: the one holding White, who plays the sixth move).
    Player ToAct() const;
    Colour ColourOf(Player player) const;
    Player BlackPlayer() const { return blackPlayer_; }
    // The side of the central square the stone of this step must lie in: 1 the centre itself,
    // 3, 5, 7 or 9; 0 when it may go anywhere or the step puts no stone.
    int RequiredSquare() const;
    // The counts DeclareCount accepts: Yamaguchi 1 .. half the points left after four stones
    // (always placeable: the first four stones are kept by at most one reflection); Soosõrv 1 .. N.
    std::pair<int, int> CountRange() const;
    // The number of fifth moves to be offered: declared, N in Taraguchi's branch (b), always 2
    // under International; 0 before it is known.
    int OfferCount() const { return offerCount_; }
    // The fifth moves offered so far; they stay listed after White's choice.
    const std::vector<MoveEntry>& Offers() const { return offers_; }
    // The opening's index when its three stones are on the board, else -1.
    int Opening() const;

    Refusal Check(const Action& action) const;
    // Applies an allowed action and returns None; a refused one changes nothing.
    Refusal Apply(const Action& action);
    // Takes back the last action; false when there is none.
    bool Undo();

    // The stones of the game so far in the order played: the opening's, the fourth, and Black's
    // fifth once it is chosen or put.
    const std::vector<MoveEntry>& Moves() const { return stones_; }

private:
    // A step of the rule's sequence and who acts on it.
    enum class Actor { First, Black, White };
    struct Stage {
        Step step;
        Actor actor;
    };

    void Reset();
    void Take(const Action& action);  // an allowed action
    bool Free(MoveEntry p) const;     // neither a stone nor an offer
    int SquareOf(MoveEntry p) const;  // the smallest central square holding p

    OpeningRule rule_;
    int size_;
    std::vector<Action> actions_;
    std::vector<Stage> stages_;
    size_t stage_ = 0;
    std::vector<MoveEntry> stones_;
    std::vector<MoveEntry> offers_;
    int offerCount_ = 0;
    Player blackPlayer_ = Player::First;
};

}  // namespace openings
