#include "player/opening_choices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/openings.h"
#include "platform/random.h"
#include "player/strong/position.h"
#include "records/game_record.h"

namespace opening_choices {

using openings::Action;
using openings::Colour;
using openings::OpeningPlay;
using openings::RuleKind;
using openings::Step;

namespace {

// A point a side might put, with the score of a look at the position after it, from the side
// that puts it.
struct Scored {
    MoveEntry point;
    int32_t score;
};

bool Stopped(const std::atomic<int32_t>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed) != 0;
}

bool Same(MoveEntry a, MoveEntry b) {
    return a.x == b.x && a.y == b.y;
}

std::string Name(MoveEntry p, int size) {
    return records::MoveName(p.x, p.y, size);
}

std::string Percent(int32_t score) {
    return std::to_string(WinPercent(score)) + "%";
}

const char* ColourName(Colour c) {
    return c == Colour::Black ? "Black" : "White";
}
Colour Other(Colour c) {
    return c == Colour::Black ? Colour::White : Colour::Black;
}
Colour ToMove(const Position& position) {
    return position.SideToMove() == CELL_BLACK ? Colour::Black : Colour::White;
}

// A uniform draw below n from the thread's generator.
int Draw(int n) {
    return n <= 1 ? 0 : static_cast<int>(NextRandom() % n);
}

// The scores of the deepening steps as they finish.
class Steps : public strong::RootObserver {
public:
    void Searching(int) override {}
    void Searched(int) override {}
    void StepFinished(int depth, int, int32_t score) override {
        previous_ = last_;
        last_ = {depth, score};
    }
    // The mean of the last two steps when they are consecutive: the side to move gains at odd
    // depths and loses at even ones, by several hundred units in the opening, and the mean
    // cancels that, so that positions with either side to move and looks that reached
    // different depths compare.
    bool Mean(int32_t* score) const {
        if (last_.depth < 2 || previous_.depth != last_.depth - 1) return false;
        *score = static_cast<int32_t>((int64_t{last_.score} + previous_.score) / 2);
        return true;
    }

private:
    struct Step {
        int depth = 0;
        int32_t score = 0;
    };
    Step previous_, last_;
};

// The search's score of the position for `colour` (the mean of its last two steps, or its own
// score when proven or found without deepening), 0 when nobody can move.
int32_t Look(const Position& position, Colour colour, strong::Player& player,
             const strong::ThinkLimits& limits, const std::atomic<int32_t>* stop) {
    Steps steps;
    strong::ThinkLimits observed = limits;
    observed.observer = &steps;
    const strong::ThinkResult r = player.Think(position, observed, stop);
    if (r.point < 0) return 0;
    int32_t score = r.score;
    if (std::abs(score) < strong::PROVEN_SCORE) steps.Mean(&score);
    return ToMove(position) == colour ? score : -score;
}

// The score for the side that puts p of a look at the position after it.
int32_t LookAfter(Position& position, MoveEntry p, strong::Player& player, const strong::ThinkLimits& limits,
                  const std::atomic<int32_t>* stop) {
    const Colour putter = ToMove(position);
    MoveGuard guard(position, PointIndex(p.x, p.y));
    return Look(position, putter, player, limits, stop);
}

int SquareOf(MoveEntry p, int size) {
    const int c = (size - 1) / 2;
    return 2 * std::max(std::abs(p.x - c), std::abs(p.y - c)) + 1;
}

// The points the side to move may put next: free (no stone, no offer), legal for it, within
// the central square of side `square` (0: anywhere) and, when `near` is set, within two points
// of a stone. Of points symmetrical to each other only the first is kept: they are worth the
// same. Those with the most line value for either side come first, the rest by distance from
// the centre, so that the looks go to the likeliest.
std::vector<MoveEntry> Candidates(const OpeningPlay& play, Position& position, int square, bool near) {
    const int size = play.Size();
    const std::vector<MoveEntry>& stones = play.Moves();
    const uint8_t colour = position.SideToMove();
    struct Ranked {
        MoveEntry point;
        int32_t value;
        int distance;
    };
    std::vector<Ranked> ranked;
    const int c = (size - 1) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const MoveEntry p{x, y};
            const int index = PointIndex(x, y);
            if (!position.Empty(index)) continue;
            if (std::any_of(play.Offers().begin(), play.Offers().end(),
                            [p](MoveEntry o) { return Same(o, p); }))
                continue;
            if (square > 0 && SquareOf(p, size) > square) continue;
            if (near && !stones.empty() && !strong::NearStone(position, index, 2)) continue;
            if (!strong::Legal(position, colour, index)) continue;
            ranked.push_back(
                {p, position.blackValue[index] + position.whiteValue[index],
                 std::max(std::abs(x - c), std::abs(y - c)) * 64 + std::abs(x - c) + std::abs(y - c)});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.value != b.value ? a.value > b.value : a.distance < b.distance;
    });
    std::vector<MoveEntry> points;
    for (const Ranked& r : ranked) {
        const bool twin = std::any_of(points.begin(), points.end(), [&](MoveEntry q) {
            return openings::Symmetrical(stones, q, r.point, size);
        });
        if (!twin) points.push_back(r.point);
    }
    return points;
}

// Looks at up to `most` candidates, each after putting it, and returns them best first for
// the side that puts them (ties in candidate order). Stops looking when stopped.
std::vector<Scored> Rank(Position& position, std::vector<MoveEntry> candidates, int most,
                         strong::Player& player, const strong::ThinkLimits& limits,
                         const std::atomic<int32_t>* stop) {
    if (static_cast<int>(candidates.size()) > most) candidates.resize(most);
    const strong::ThinkLimits share = ShareOf(limits, static_cast<int>(candidates.size()));
    std::vector<Scored> scored;
    for (const MoveEntry& p : candidates) {
        if (Stopped(stop) && !scored.empty()) break;
        scored.push_back({p, LookAfter(position, p, player, share, stop)});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    return scored;
}

// Of scored points, the one that leaves the position nearest even for the side that puts it
// (the other side may swap next): any within the margin, by a draw, else the nearest.
const Scored& Balanced(const std::vector<Scored>& scored, int32_t margin = VARIETY_MARGIN) {
    std::vector<const Scored*> even;
    for (const Scored& s : scored) {
        if (std::abs(s.score) <= margin) even.push_back(&s);
    }
    if (!even.empty()) return *even[Draw(static_cast<int>(even.size()))];
    return *std::min_element(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return std::abs(a.score) < std::abs(b.score);
    });
}

// A point for the side to move when the looks found none: the free legal point nearest the
// centre within the square (the rules always leave one).
MoveEntry AnyPoint(const OpeningPlay& play, Position& position, int square) {
    const std::vector<MoveEntry> all = Candidates(play, position, square, false);
    return all.empty() ? MoveEntry{(play.Size() - 1) / 2, (play.Size() - 1) / 2} : all.front();
}

std::string Ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : n % 10 == 1            ? "st"
                         : n % 10 == 2            ? "nd"
                         : n % 10 == 3            ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

// ---- The opening itself ----

Decision ChooseOpening(const OpeningPlay& play, strong::Player& player, const strong::ThinkLimits& limits,
                       const std::atomic<int32_t>* stop) {
    // Whoever puts the opening may lose either colour to the swap: the nearer even, the better.
    const strong::ThinkLimits share = ShareOf(limits, OPENING_COUNT);
    std::vector<Scored> scored;  // the point is (index, 0); the score is Black's
    for (int k = 0; k < OPENING_COUNT; ++k) {
        if (Stopped(stop) && !scored.empty()) break;
        OpeningPlay trial(play.Rule(), play.Size());
        trial.Apply(Action::Opening(k));
        const auto position = std::make_unique<Position>();
        SetUpPosition(trial, position.get());
        scored.push_back({{k, 0}, Look(*position, Colour::Black, player, share, stop)});
    }
    const Scored& chosen = Balanced(scored, OPENING_MARGIN);
    const int k = chosen.point.x;
    return {Action::Opening(k), "puts opening " + std::to_string(k) + " (" + g_openingNames[k] +
                                    "): Black's side scores " + Percent(chosen.score)};
}

// Of scored points, best first, any within NEAR_BEST of the best, by a draw; how many there were.
const Scored& NearBest(const std::vector<Scored>& scored, int* choices) {
    int n = 1;
    while (n < static_cast<int>(scored.size()) && scored[n].score >= scored.front().score - NEAR_BEST)
        ++n;
    *choices = n;
    return scored[Draw(n)];
}

// A stone in the central square of the step (anywhere near the stones when the step has none):
// when `balance`, as the other side may swap after it, the one nearest even; else one of the
// best.
Decision PutInSquare(const OpeningPlay& play, bool balance, strong::Player& player,
                     const strong::ThinkLimits& limits, const std::atomic<int32_t>* stop) {
    const auto position = std::make_unique<Position>();
    SetUpPosition(play, position.get());
    const int square = play.RequiredSquare();
    const std::vector<Scored> scored =
        Rank(*position, Candidates(play, *position, square, true), FIFTH_LOOKS, player, limits, stop);
    const Colour colour = ToMove(*position);
    const std::string put = "puts the " + Ordinal(static_cast<int>(play.Moves().size()) + 1) + " move at ";
    if (scored.empty()) {
        const MoveEntry p = AnyPoint(play, *position, square);
        return {Action::Put(p.x, p.y), put + Name(p, play.Size())};
    }
    int choices = 1;
    const Scored& chosen = balance ? Balanced(scored) : NearBest(scored, &choices);
    const std::string why = balance       ? " to keep it even"
                            : choices > 1 ? ", one of " + std::to_string(choices) + " about as good"
                                          : "";
    return {Action::Put(chosen.point.x, chosen.point.y), put + Name(chosen.point, play.Size()) + why + ": " +
                                                             ColourName(colour) + "'s side scores " +
                                                             Percent(chosen.score)};
}

// ---- Fifth moves ----

// Black's fifth moves on the position of the four stones, best for Black first: at least
// FIFTH_LOOKS of them looked at, or a few more than `due` offers.
std::vector<Scored> RankFifths(const OpeningPlay& play, Position& position, int due, strong::Player& player,
                               const strong::ThinkLimits& limits, const std::atomic<int32_t>* stop) {
    return Rank(position, Candidates(play, position, play.RequiredSquare(), true),
                std::max(FIFTH_LOOKS, due + 4), player, limits, stop);
}

// What `count` offers from a ranking are worth to Black: White takes the worst of them, and the
// best `count` are the ones Black would offer.
int32_t OffersWorth(const std::vector<Scored>& ranked, int count) {
    if (ranked.empty()) return 0;
    return ranked[std::min<size_t>(ranked.size(), count) - 1].score;
}

std::vector<Decision> Offers(const OpeningPlay& play, strong::Player& player,
                             const strong::ThinkLimits& limits, const std::atomic<int32_t>* stop) {
    const auto position = std::make_unique<Position>();
    SetUpPosition(play, position.get());
    const int size = play.Size();
    const int due = play.OfferCount() - static_cast<int>(play.Offers().size());
    const std::vector<Scored> ranked = RankFifths(play, *position, due, player, limits, stop);
    std::vector<MoveEntry> offers = play.Offers();
    const auto allowed = [&](MoveEntry p) {
        return std::none_of(offers.begin(), offers.end(),
                            [&](MoveEntry o) { return openings::Symmetrical(play.Moves(), o, p, size); });
    };
    std::vector<Decision> decisions;
    for (size_t i = 0; i < ranked.size() && static_cast<int>(decisions.size()) < due; ++i) {
        const Scored& s = ranked[i];
        if (!allowed(s.point)) continue;
        offers.push_back(s.point);
        decisions.push_back({Action::Offer(s.point.x, s.point.y),
                             "offers " + Name(s.point, size) + ", the " + Ordinal(static_cast<int>(i) + 1) +
                                 " best fifth move of " + std::to_string(ranked.size()) +
                                 " looked at: Black's side scores " + Percent(s.score)});
    }
    // More offers due than looked at: the free points nearest the centre that are allowed.
    if (static_cast<int>(decisions.size()) < due) {
        for (const MoveEntry& p : Candidates(play, *position, 0, false)) {
            if (static_cast<int>(decisions.size()) == due) break;
            if (!allowed(p)) continue;
            offers.push_back(p);
            decisions.push_back(
                {Action::Offer(p.x, p.y), "offers " + Name(p, size) + ", a fifth move not looked at"});
        }
    }
    return decisions;
}

Decision ChooseFifth(const OpeningPlay& play, strong::Player& player, const strong::ThinkLimits& limits,
                     const std::atomic<int32_t>* stop) {
    const auto position = std::make_unique<Position>();
    SetUpPosition(play, position.get());
    const std::vector<MoveEntry>& offers = play.Offers();
    const strong::ThinkLimits share = ShareOf(limits, static_cast<int>(offers.size()));
    MoveEntry worst = offers.front();
    int32_t worstScore = 0;
    for (size_t i = 0; i < offers.size(); ++i) {
        if (Stopped(stop) && i > 0) break;
        const int32_t black = LookAfter(*position, offers[i], player, share, stop);
        if (i == 0 || black < worstScore) {
            worst = offers[i];
            worstScore = black;
        }
    }
    return {Action::Choose(worst.x, worst.y), "chooses " + Name(worst, play.Size()) +
                                                  ", the offer worst for Black: " + "Black's side scores " +
                                                  Percent(worstScore)};
}

// ---- Counts, swaps, the branch ----

// Yamaguchi before the fourth move, with `count` offers to come (0: not declared yet): White's
// fourth move by the search on a quarter of the limits, then Black's fifth moves ranked after
// it on the rest. Empty when there is no fourth move to be found.
std::vector<Scored> FifthsAfterFourth(const OpeningPlay& play, int count, strong::Player& player,
                                      const strong::ThinkLimits& limits, const std::atomic<int32_t>* stop,
                                      MoveEntry* fourth) {
    OpeningPlay trial = play;
    if (trial.CurrentStep() == Step::DeclareCount) trial.Apply(Action::Declare(std::max(count, 1)));
    if (trial.CurrentStep() == Step::DecideSwap) trial.Apply(Action::Swap(false));
    const auto position = std::make_unique<Position>();
    SetUpPosition(trial, position.get());
    const strong::ThinkResult r = player.Think(*position, ShareOf(limits, 4), stop);
    if (r.point < 0) return {};
    *fourth = {r.point % BOARD_SIZE, r.point / BOARD_SIZE};
    if (trial.Apply(Action::Put(fourth->x, fourth->y)) != openings::Refusal::None) return {};
    position->Push(fourth->x, fourth->y);
    strong::ThinkLimits rest = limits;
    if (rest.nodes > 0) rest.nodes = std::max(MIN_LOOK_NODES, limits.nodes - limits.nodes / 4);
    if (rest.millis > 0) rest.millis = std::max(MIN_LOOK_MILLIS, limits.millis - limits.millis / 4);
    return RankFifths(trial, *position, std::max(count, MAX_DECLARED), player, rest, stop);
}

Decision DeclareYamaguchi(const OpeningPlay& play, strong::Player& player, const strong::ThinkLimits& limits,
                          const std::atomic<int32_t>* stop) {
    // The other side may swap next: the count that leaves Black's offers nearest even after the
    // fourth move White would put.
    const auto [low, high] = play.CountRange();
    MoveEntry fourth{0, 0};
    const std::vector<Scored> ranked = FifthsAfterFourth(play, 0, player, limits, stop, &fourth);
    if (ranked.empty()) return {Action::Declare(low), "declares 1 fifth move"};
    std::vector<Scored> counts;  // the point is (count, 0)
    for (int n = low; n <= std::min(high, MAX_DECLARED); ++n)
        counts.push_back({{n, 0}, OffersWorth(ranked, n)});
    const Scored& chosen = Balanced(counts);
    const int count = chosen.point.x;
    return {Action::Declare(count), "declares " + std::to_string(count) +
                                        (count == 1 ? " fifth move" : " fifth moves") + ": after White's " +
                                        Name(fourth, play.Size()) + " Black's fifth move among them scores " +
                                        Percent(chosen.score)};
}

Decision DeclareSoosorv(const OpeningPlay& play, strong::Player& player, const strong::ThinkLimits& limits,
                        const std::atomic<int32_t>* stop) {
    // The other side may swap next: the count that leaves Black's offers nearest even.
    const auto position = std::make_unique<Position>();
    SetUpPosition(play, position.get());
    const auto [low, high] = play.CountRange();
    const std::vector<Scored> ranked = RankFifths(play, *position, high, player, limits, stop);
    std::vector<Scored> counts;  // the point is (count, 0)
    for (int n = low; n <= high; ++n)
        counts.push_back({{n, 0}, OffersWorth(ranked, n)});
    const Scored& chosen = Balanced(counts);
    const int count = chosen.point.x;
    return {Action::Declare(count), "declares " + std::to_string(count) +
                                        (count == 1 ? " fifth move" : " fifth moves") +
                                        ": Black's fifth move among them scores " + Percent(chosen.score)};
}

// Whether the player holding `holds` swaps, given its own side's score; `what` says whose score.
Decision SwapOn(int32_t own, Colour holds, const std::string& what) {
    const int otherPercent = 100 - WinPercent(own);
    bool swap;
    std::string how;
    if (own < -VARIETY_MARGIN) {
        swap = true;
    } else if (own > VARIETY_MARGIN) {
        swap = false;
    } else {
        swap = Draw(100) < otherPercent;
        how = " by a draw";
    }
    const std::string verb = swap ? std::string("swaps to ") + ColourName(Other(holds))
                                  : std::string("keeps ") + ColourName(holds);
    return {Action::Swap(swap), verb + how + ": " + what};
}

Decision Swap(const OpeningPlay& play, strong::Player& player, const strong::ThinkLimits& limits,
              const std::atomic<int32_t>* stop) {
    const Colour holds = play.ColourOf(play.ToAct());
    const auto position = std::make_unique<Position>();
    SetUpPosition(play, position.get());
    if (play.Rule().kind == RuleKind::Yamaguchi && play.Moves().size() == 3) {
        // White puts the fourth move after the swap, then Black offers the declared count.
        const int count = play.OfferCount();
        MoveEntry fourth{0, 0};
        const std::vector<Scored> ranked = FifthsAfterFourth(play, count, player, limits, stop, &fourth);
        if (!ranked.empty()) {
            const int32_t black = OffersWorth(ranked, count);
            const int32_t own = holds == Colour::Black ? black : -black;
            return SwapOn(own, holds,
                          "after White's " + Name(fourth, play.Size()) + " Black's fifth move among " +
                              std::to_string(count) + " offers scores " + Percent(black));
        }
    }
    if (play.Moves().size() == 4 && play.OfferCount() > 0) {
        // Black offers next and White takes the worst of the offers.
        const int count = play.OfferCount();
        const int32_t black = OffersWorth(RankFifths(play, *position, count, player, limits, stop), count);
        const int32_t own = holds == Colour::Black ? black : -black;
        return SwapOn(
            own, holds,
            "Black's fifth move among " + std::to_string(count) + " offers scores " + Percent(black));
    }
    return DecideSwapAt(*position, holds, player, limits, stop);
}

Decision ChooseBranch(const OpeningPlay& play, strong::Player& player, const strong::ThinkLimits& limits,
                      const std::atomic<int32_t>* stop) {
    // Branch (a) swaps twice around a fifth move that its putter keeps even: about even for
    // Black. Branch (b) is worth the worst of Black's N best fifth moves.
    const auto position = std::make_unique<Position>();
    SetUpPosition(play, position.get());
    const int n = play.Rule().n;
    const int32_t black = OffersWorth(RankFifths(play, *position, n, player, limits, stop), n);
    bool offers;
    std::string how;
    if (black > VARIETY_MARGIN) {
        offers = true;
    } else if (black < -VARIETY_MARGIN) {
        offers = false;
    } else {
        offers = Draw(100) < WinPercent(black);
        how = " by a draw";
    }
    return {Action::Choose(offers ? openings::Branch::Offers : openings::Branch::OneFifth),
            std::string(offers ? "offers " + std::to_string(n) + " fifth moves"
                               : "puts one fifth move with swaps") +
                how + ": the " + Ordinal(n) + " best fifth move for Black scores " + Percent(black)};
}

}  // namespace

int WinPercent(int32_t score) {
    if (score >= strong::PROVEN_SCORE) return 100;
    if (score <= -strong::PROVEN_SCORE) return 0;
    return static_cast<int>(std::lround(100.0 / (1.0 + std::exp(-score / 400.0))));
}

void SetUpPosition(const OpeningPlay& play, Position* position) {
    position->Clear(1);
    const int size = play.Size();
    if (size < BOARD_SIZE) {
        for (int y = 0; y < BOARD_SIZE; ++y) {
            for (int x = 0; x < BOARD_SIZE; ++x) {
                if (x >= size || y >= size) position->board[CellIndex(x, y)] = CELL_BORDER;
            }
        }
        position->Rebuild();
    }
    for (const MoveEntry& m : play.Moves())
        position->Push(m.x, m.y);
}

strong::ThinkLimits ShareOf(const strong::ThinkLimits& limits, int looks) {
    strong::ThinkLimits share = limits;
    looks = std::max(1, looks);
    if (limits.nodes > 0) share.nodes = std::max(MIN_LOOK_NODES, limits.nodes / looks);
    if (limits.millis > 0) share.millis = std::max(MIN_LOOK_MILLIS, limits.millis / looks);
    share.observer = nullptr;
    return share;
}

Decision Decide(const OpeningPlay& play, strong::Player& player, const strong::ThinkLimits& limits,
                const std::atomic<int32_t>* stop) {
    const int c = (play.Size() - 1) / 2;
    switch (play.CurrentStep()) {
        case Step::ChooseOpening:
            return ChooseOpening(play, player, limits, stop);
        case Step::PutCentre:
            return {Action::Put(c, c), "puts the first move on the centre"};
        case Step::PutSecond:
        case Step::PutThird:
        case Step::PutFifth:
            // The other side may swap after each of these.
            return PutInSquare(play, true, player, limits, stop);
        case Step::PutFourth:
            // Nobody swaps right after it (Soosorv's swap comes after a count that evens it).
            return PutInSquare(play, false, player, limits, stop);
        case Step::DeclareCount:
            return play.Rule().kind == RuleKind::Yamaguchi ? DeclareYamaguchi(play, player, limits, stop)
                                                           : DeclareSoosorv(play, player, limits, stop);
        case Step::DecideSwap:
            return Swap(play, player, limits, stop);
        case Step::ChooseBranch:
            return ChooseBranch(play, player, limits, stop);
        case Step::OfferFifth: {
            std::vector<Decision> offers = Offers(play, player, limits, stop);
            if (!offers.empty()) return offers.front();
            break;
        }
        case Step::ChooseFifth:
            return ChooseFifth(play, player, limits, stop);
        case Step::Over:
            break;
    }
    return {Action::Swap(false), "has nothing to decide"};
}

std::vector<Decision> DecideOffers(const OpeningPlay& play, strong::Player& player,
                                   const strong::ThinkLimits& limits, const std::atomic<int32_t>* stop) {
    if (play.CurrentStep() != Step::OfferFifth) return {};
    return Offers(play, player, limits, stop);
}

Decision DecideSwapAt(const Position& position, Colour holds, strong::Player& player,
                      const strong::ThinkLimits& limits, const std::atomic<int32_t>* stop) {
    const int32_t own = Look(position, holds, player, limits, stop);
    return SwapOn(own, holds, std::string(ColourName(holds)) + "'s side scores " + Percent(own));
}

}  // namespace opening_choices
