/*
 * Runs the opening phase of a game under one of four opening rules, with helpers that compare
 * points under the eight symmetries of the board about its centre. OpeningPlay walks a list of
 * stages, each a step and the side that must act. Check judges an action against the current stage
 * without changing anything, Apply records an accepted action and Take advances the state. A swap
 * changes only which player holds Black, and each stage's actor is resolved through that when
 * asked. Undo drops the last recorded action and replays the rest from Reset.
 */
#include "engine/opening_rules.h"

#include <algorithm>
#include <cstdlib>

#include "engine/openings.h"

namespace openings {

namespace {

bool Same(MoveEntry a, MoveEntry b) {
    return a.x == b.x && a.y == b.y;
}

bool Contains(const std::vector<MoveEntry>& points, MoveEntry p) {
    return std::any_of(points.begin(), points.end(), [p](MoveEntry q) { return Same(p, q); });
}

}  // namespace

// Symmetry 0 is the identity, 1 to 3 turn by quarter turns and 4 to 7 reflect. Example on 15 x 15
// (c = 7): (9, 7) under symmetry 1 has dx = 2, dy = 0 and goes to (7, 9).
MoveEntry Transform(MoveEntry p, int symmetry, int size) {
    // (x, y) about the centre goes to (a x + b y, c x + d y).
    static constexpr int MATRIX[SYMMETRY_COUNT][4] = {
        {1, 0, 0, 1},  {0, -1, 1, 0}, {-1, 0, 0, -1}, {0, 1, -1, 0},
        {-1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 1, 0},   {0, -1, -1, 0},
    };
    const int* m = MATRIX[symmetry];
    const int c = (size - 1) / 2;
    const int dx = p.x - c, dy = p.y - c;
    return {c + m[0] * dx + m[1] * dy, c + m[2] * dx + m[3] * dy};
}

// Whether the symmetry maps the stones onto themselves: each stone's image must be a stone whose
// index has the same parity, so with sides alternating by index, an image must be a stone of the
// same side.
bool KeepsStones(const std::vector<MoveEntry>& stones, int symmetry, int size) {
    for (size_t i = 0; i < stones.size(); ++i) {
        const MoveEntry image = Transform(stones[i], symmetry, size);
        bool found = false;
        for (size_t j = i % 2; j < stones.size() && !found; j += 2)
            found = Same(stones[j], image);
        if (!found) return false;
    }
    return true;
}

// Two points are equivalent when one symmetry both carries a onto b and leaves the stones as they
// stand.
bool Symmetrical(const std::vector<MoveEntry>& stones, MoveEntry a, MoveEntry b, int size) {
    for (int s = 0; s < SYMMETRY_COUNT; ++s) {
        if (Same(Transform(a, s, size), b) && KeepsStones(stones, s, size)) return true;
    }
    return false;
}

bool HasSymmetricalPair(const std::vector<MoveEntry>& stones, const std::vector<MoveEntry>& offers,
                        int size) {
    for (size_t i = 0; i < offers.size(); ++i) {
        for (size_t j = i + 1; j < offers.size(); ++j) {
            if (Symmetrical(stones, offers[i], offers[j], size)) return true;
        }
    }
    return false;
}

// Shifts the table's stones so that its centre falls on this board's centre (size - 1) / 2. With
// the 19 x 19 layout, a 15 x 15 board gets a shift of 7 - 9 = -2.
std::vector<MoveEntry> OpeningStones(int index, int size) {
    // The table is laid out about the centre of 19 x 19.
    const int shift = (size - 1) / 2 - (BOARD_SIZE - 1) / 2;
    std::vector<MoveEntry> stones;
    for (const MoveEntry& m : g_openings[index])
        stones.push_back({m.x + shift, m.y + shift});
    return stones;
}

// Finds the opening whose second and third stones match the given ones under one shared symmetry.
// Stones past the third are ignored, and the first match in table order wins.
int OpeningIndex(const std::vector<MoveEntry>& stones, int size) {
    if (stones.size() < 3) return -1;
    for (int k = 0; k < OPENING_COUNT; ++k) {
        const std::vector<MoveEntry> opening = OpeningStones(k, size);
        if (!Same(stones[0], opening[0])) return -1;  // every opening begins on the centre
        for (int s = 0; s < SYMMETRY_COUNT; ++s) {
            if (Same(Transform(opening[1], s, size), stones[1]) &&
                Same(Transform(opening[2], s, size), stones[2]))
                return k;
        }
    }
    return -1;
}

// Gives the text ParseRule reads back. International, and any kind not listed, fall through to the
// last return.
std::string RuleName(OpeningRule rule) {
    switch (rule.kind) {
        case RuleKind::Yamaguchi:
            return "yamaguchi";
        case RuleKind::Soosorv:
            return "soosorv-" + std::to_string(rule.n);
        case RuleKind::Taraguchi:
            return "taraguchi-" + std::to_string(rule.n);
        case RuleKind::International:
            break;
    }
    return "international";
}

// Accepts "yamaguchi", "international", and soosorv or taraguchi followed by a dash and one or two
// digits with no leading zero, so the number runs from 1 to 99. "taraguchi-10" passes, while
// "soosorv-05" and "soosorv-100" fail. On failure *rule is left as it was.
bool ParseRule(const std::string& text, OpeningRule* rule) {
    if (text == "yamaguchi" || text == "international") {
        *rule = text == "yamaguchi" ? YAMAGUCHI : INTERNATIONAL;
        return true;
    }
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    const std::string name = text.substr(0, dash), number = text.substr(dash + 1);
    if (name != "soosorv" && name != "taraguchi") return false;
    if (number.empty() || number.size() > 2 || number[0] == '0' ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    *rule = {name == "soosorv" ? RuleKind::Soosorv : RuleKind::Taraguchi, std::stoi(number)};
    return true;
}

// Only Soosorv and Taraguchi use n, bounded to 1 .. (size * size - 4) / 2, which is 1 .. 110 on 15
// x 15; other kinds keep 0.
OpeningPlay::OpeningPlay(OpeningRule rule, int size) : rule_(rule), size_(size) {
    // Black can always offer this many fifth moves none symmetrical to another (see CountRange).
    if (rule_.kind == RuleKind::Soosorv || rule_.kind == RuleKind::Taraguchi)
        rule_.n = std::clamp(rule_.n, 1, (size * size - 4) / 2);
    else
        rule_.n = 0;
    Reset();
}

// Restores the starting state and the rule's stage list but keeps actions_, which Undo then
// replays through Take. The number of fifth-move offers is fixed at 2 here for International. A
// DeclareCount step sets it for Yamaguchi and Soosorv, and the branch choice sets it for
// Taraguchi.
void OpeningPlay::Reset() {
    stones_.clear();
    offers_.clear();
    offerCount_ = 0;
    blackPlayer_ = Player::First;
    stage_ = 0;
    switch (rule_.kind) {
        case RuleKind::Yamaguchi:
            stages_ = {{Step::ChooseOpening, Actor::First}, {Step::PutSecond, Actor::First},
                       {Step::PutThird, Actor::First},      {Step::DeclareCount, Actor::First},
                       {Step::DecideSwap, Actor::White},    {Step::PutFourth, Actor::White},
                       {Step::OfferFifth, Actor::Black},    {Step::ChooseFifth, Actor::White},
                       {Step::Over, Actor::White}};
            break;
        case RuleKind::Soosorv:
            stages_ = {{Step::ChooseOpening, Actor::First}, {Step::PutSecond, Actor::First},
                       {Step::PutThird, Actor::First},      {Step::DecideSwap, Actor::White},
                       {Step::PutFourth, Actor::White},     {Step::DeclareCount, Actor::White},
                       {Step::DecideSwap, Actor::Black},    {Step::OfferFifth, Actor::Black},
                       {Step::ChooseFifth, Actor::White},   {Step::Over, Actor::White}};
            break;
        case RuleKind::Taraguchi:
            // Whoever did not put the last stone may swap; the branch's stages follow its choice.
            stages_ = {{Step::PutCentre, Actor::Black}, {Step::DecideSwap, Actor::White},
                       {Step::PutSecond, Actor::White}, {Step::DecideSwap, Actor::Black},
                       {Step::PutThird, Actor::Black},  {Step::DecideSwap, Actor::White},
                       {Step::PutFourth, Actor::White}, {Step::ChooseBranch, Actor::Black}};
            break;
        case RuleKind::International:
            stages_ = {{Step::ChooseOpening, Actor::First}, {Step::PutSecond, Actor::First},
                       {Step::PutThird, Actor::First},      {Step::DecideSwap, Actor::White},
                       {Step::PutFourth, Actor::White},     {Step::OfferFifth, Actor::Black},
                       {Step::ChooseFifth, Actor::White},   {Step::Over, Actor::White}};
            offerCount_ = 2;
            break;
    }
}

Step OpeningPlay::CurrentStep() const {
    return stages_[stage_].step;
}

// Actor::First is the first player whatever swaps have happened. Black and White go through
// blackPlayer_, so a swap changes who acts at every later Black or White stage.
Player OpeningPlay::ToAct() const {
    switch (stages_[stage_].actor) {
        case Actor::First:
            return Player::First;
        case Actor::Black:
            return blackPlayer_;
        case Actor::White:
            break;
    }
    return blackPlayer_ == Player::First ? Player::Second : Player::First;
}

Colour OpeningPlay::ColourOf(Player player) const {
    return player == blackPlayer_ ? Colour::Black : Colour::White;
}

// Side of the centred square the stone must lie within, compared with SquareOf. A value of 1
// allows only the centre, and 0 means no limit, as for the fourth stone outside Taraguchi.
int OpeningPlay::RequiredSquare() const {
    switch (CurrentStep()) {
        case Step::ChooseOpening:
        case Step::PutCentre:
            return 1;
        case Step::PutSecond:
            return 3;
        case Step::PutThird:
            return 5;
        case Step::PutFourth:
            return rule_.kind == RuleKind::Taraguchi ? 7 : 0;
        case Step::PutFifth:
            return 9;
        default:
            return 0;
    }
}

// Allowed numbers for a Declare action. The {0, 0} of the other kinds is never asked for, since
// their stage lists have no DeclareCount step.
std::pair<int, int> OpeningPlay::CountRange() const {
    switch (rule_.kind) {
        case RuleKind::Yamaguchi:
            return {1, (size_ * size_ - 4) / 2};
        case RuleKind::Soosorv:
            return {1, rule_.n};
        case RuleKind::Taraguchi:
        case RuleKind::International:
            break;
    }
    return {0, 0};
}

int OpeningPlay::Opening() const {
    return stones_.size() >= 3 ? OpeningIndex(stones_, size_) : -1;
}

bool OpeningPlay::Free(MoveEntry p) const {
    return !Contains(stones_, p) && !Contains(offers_, p);
}

// Example on 15 x 15 (c = 7): (9, 6) is 2 and 1 away from the centre, so it lies on the edge of
// the 5 x 5 square.
int OpeningPlay::SquareOf(MoveEntry p) const {
    const int c = (size_ - 1) / 2;
    return 2 * std::max(std::abs(p.x - c), std::abs(p.y - c)) + 1;
}

// Reads the stage to learn which action kind is wanted, then checks the action's arguments. At
// ChooseOpening, either a table opening or a stone is accepted: a stone keeps wanted as PutStone
// and must be on the centre, since RequiredSquare gives 1 there.
Refusal OpeningPlay::Check(const Action& action) const {
    const Step step = CurrentStep();
    if (step == Step::Over) return Refusal::OpeningOver;
    ActionKind wanted = ActionKind::PutStone;
    switch (step) {
        case Step::ChooseOpening:
            if (action.kind == ActionKind::ChooseOpening)
                return action.number >= 0 && action.number < OPENING_COUNT ? Refusal::None
                                                                           : Refusal::NoSuchOpening;
            break;
        case Step::DeclareCount:
            wanted = ActionKind::Declare;
            break;
        case Step::DecideSwap:
            wanted = ActionKind::Swap;
            break;
        case Step::ChooseBranch:
            wanted = ActionKind::ChooseBranch;
            break;
        case Step::OfferFifth:
            wanted = ActionKind::Offer;
            break;
        case Step::ChooseFifth:
            wanted = ActionKind::ChooseOffer;
            break;
        default:
            break;
    }
    if (action.kind != wanted) return Refusal::WrongAction;

    const MoveEntry p = action.point;
    const bool onBoard = p.x >= 0 && p.y >= 0 && p.x < size_ && p.y < size_;
    switch (action.kind) {
        case ActionKind::PutStone: {
            if (!onBoard) return Refusal::OffBoard;
            if (!Free(p)) return Refusal::Occupied;
            const int square = RequiredSquare();
            if (square > 0 && SquareOf(p) > square) return Refusal::OutsideSquare;
            return Refusal::None;
        }
        case ActionKind::Declare: {
            const auto [low, high] = CountRange();
            return action.number >= low && action.number <= high ? Refusal::None : Refusal::CountOutOfRange;
        }
        case ActionKind::Swap:
        case ActionKind::ChooseBranch:
            return action.number == 0 || action.number == 1 ? Refusal::None : Refusal::NoSuchChoice;
        case ActionKind::Offer:
            if (!onBoard) return Refusal::OffBoard;
            if (!Free(p)) return Refusal::Occupied;
            if (rule_.kind == RuleKind::International) return Refusal::None;  // the window never tested it
            for (const MoveEntry& earlier : offers_) {
                if (Symmetrical(stones_, earlier, p, size_)) return Refusal::Symmetrical;
            }
            return Refusal::None;
        case ActionKind::ChooseOffer:
            return Contains(offers_, p) ? Refusal::None : Refusal::NotAnOffer;
        case ActionKind::ChooseOpening:
            break;
    }
    return Refusal::WrongAction;
}

// Records only accepted actions, so the replay in Undo never meets one Check would refuse.
Refusal OpeningPlay::Apply(const Action& action) {
    const Refusal refusal = Check(action);
    if (refusal != Refusal::None) return refusal;
    actions_.push_back(action);
    Take(action);
    return Refusal::None;
}

// Advances the state without checking, so callers pass only actions Check has allowed.
void OpeningPlay::Take(const Action& action) {
    switch (action.kind) {
        case ActionKind::PutStone:
        case ActionKind::ChooseOffer:
            stones_.push_back(action.point);
            ++stage_;
            break;
        case ActionKind::ChooseOpening:
            stones_ = OpeningStones(action.number, size_);
            // ChooseOpening stands just before PutSecond and PutThird in every list that has it,
            // so three steps land on the stage after the third stone.
            stage_ += 3;  // the three stones' steps at once
            break;
        case ActionKind::Declare:
            offerCount_ = action.number;
            ++stage_;
            break;
        case ActionKind::Swap:
            if (action.number == 1)
                blackPlayer_ = blackPlayer_ == Player::First ? Player::Second : Player::First;
            ++stage_;
            break;
        case ActionKind::Offer:
            offers_.push_back(action.point);
            // OfferFifth stays current until offerCount_ offers stand, and then ChooseFifth
            // follows.
            if (static_cast<int>(offers_.size()) == offerCount_) ++stage_;
            break;
        case ActionKind::ChooseBranch:
            // The other number Check allows takes the offers branch, with n offers to make.
            if (action.number == static_cast<int>(Branch::OneFifth)) {
                stages_.insert(stages_.end(), {{Step::DecideSwap, Actor::White},
                                               {Step::PutFifth, Actor::Black},
                                               {Step::DecideSwap, Actor::White},
                                               {Step::Over, Actor::White}});
            } else {
                offerCount_ = rule_.n;
                stages_.insert(stages_.end(), {{Step::OfferFifth, Actor::Black},
                                               {Step::ChooseFifth, Actor::White},
                                               {Step::Over, Actor::White}});
            }
            ++stage_;
            break;
    }
}

// Returns false when no action is recorded. Stages appended by a branch choice are rebuilt as
// well, because Reset restores the base list before the replay.
bool OpeningPlay::Undo() {
    if (actions_.empty()) return false;
    actions_.pop_back();
    // Every action was allowed when it was taken, so replaying the rest rebuilds the state.
    Reset();
    for (const Action& a : actions_)
        Take(a);
    return true;
}

}  // namespace openings
