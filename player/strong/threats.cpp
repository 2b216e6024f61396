#include "player/strong/threats.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/tick.h"
#include "player/strong/position.h"

namespace strong {

std::atomic<int64_t> g_threatNodes{0};

constexpr int CACHE_BITS = 18;

// A position (attacker to move) in which no win was found with `attacks` attacks left.
struct ThreatCache::Entry {
    uint64_t key;
    uint32_t generation;
    int32_t attacks;
};

// Zeroed pages: the cache costs nothing until a solve first writes to them.
ThreatCache::ThreatCache() : entries(static_cast<Entry*>(std::calloc(size_t{1} << CACHE_BITS, sizeof(Entry)))) {
    if (!entries) throw std::bad_alloc();
}
ThreatCache::~ThreatCache() {
    std::free(entries);
}

namespace {

constexpr uint64_t WHITE_TO_MOVE_KEY = 0x5A17D3E94C2B8F61ull;

uint64_t PositionKey(const Position& pos) {
    return pos.key ^ (pos.SideToMove() == CELL_WHITE ? WHITE_TO_MOVE_KEY : 0);
}

// The empty points at which `colour` completes five, at most two (two are as good as more).
int FivePoints(const Position& pos, uint8_t colour, int* points) {
    int n = 0;
    AnyThreatPoint(pos, colour, [&](int p) {
        const int32_t* l = Lines(pos, colour, p);
        if (l[0] == LINE_FIVE || l[1] == LINE_FIVE || l[2] == LINE_FIVE || l[3] == LINE_FIVE) points[n++] = p;
        return n == 2;
    });
    return n;
}

// Whether (x, y) lies on line d through (ox, oy), at most five points from it.
bool OnLineNear(int ox, int oy, int d, int x, int y) {
    static constexpr int DX[4] = {1, 0, -1, 1}, DY[4] = {0, 1, 1, 1};
    const int dx = x - ox, dy = y - oy;
    if (dx * DY[d] != dy * DX[d]) return false;
    return std::abs(dx) <= 5 && std::abs(dy) <= 5;
}

bool HasLineAtLeast(const int32_t* l, int32_t v) {
    return l[0] >= v || l[1] >= v || l[2] >= v || l[3] >= v;
}

class Solver {
public:
    Solver(Position& pos, ThreatCache& cache, ThreatKind kind, const ThreatLimits& limits)
        : pos_(pos), cache_(cache), kind_(kind), limits_(limits), start_(TickCount()) {}

    bool Attack(int attacks, std::vector<int>* line);
    bool Defend(int attacks, std::vector<int>* line);
    // The same after the side to move plays p, taken back before they return.
    bool AttackAfter(int p, int attacks, std::vector<int>* line) {
        const MoveGuard move(pos_, p);
        return Attack(attacks, line);
    }
    bool DefendAfter(int p, int attacks, std::vector<int>* line) {
        const MoveGuard move(pos_, p);
        return Defend(attacks, line);
    }

    int64_t nodes = 0;
    bool aborted = false;

private:
    bool Visit() {
        ++nodes;
        if (nodes > limits_.maxNodes) aborted = true;
        if ((nodes & 1023) == 0) {
            if (limits_.progress) limits_.progress->store(nodes, std::memory_order_relaxed);
            if (limits_.stop && limits_.stop->load(std::memory_order_relaxed)) aborted = true;
            if (limits_.maxMillis > 0 && static_cast<int32_t>(TickCount() - start_) >= limits_.maxMillis)
                aborted = true;
        }
        return !aborted;
    }

    Position& pos_;
    ThreatCache& cache_;
    ThreatKind kind_;
    ThreatLimits limits_;
    uint32_t start_;
};

// The attacker is to move and keeps the initiative as long as each of its moves threatens.
bool Solver::Attack(int attacks, std::vector<int>* line) {
    if (!Visit()) return false;
    const uint8_t me = pos_.SideToMove(), them = Opponent(me);
    int fives[2];
    if (FivePoints(pos_, me, fives) > 0) {
        line->assign(1, fives[0]);
        return true;
    }
    if (attacks <= 0) return false;
    const int theirs = FivePoints(pos_, them, fives);
    if (theirs >= 2) return false;
    if (theirs == 1) {
        // Their four must be blocked; the block keeps the initiative only if a threat of ours
        // stands afterwards, which the defence node judges.
        if (!Legal(pos_, me, fives[0])) return false;
        std::vector<int> rest;
        const bool win = DefendAfter(fives[0], attacks - 1, &rest);
        if (win) {
            line->assign(1, fives[0]);
            line->insert(line->end(), rest.begin(), rest.end());
        }
        return win;
    }

    const uint64_t key = PositionKey(pos_);
    ThreatCache::Entry& entry = cache_.entries[key & ((1u << CACHE_BITS) - 1)];
    if (entry.key == key && entry.generation == cache_.generation && entry.attacks >= attacks) return false;

    // Fours first, then (with threes) threes, each group by the move's own strength.
    struct Move {
        int32_t order;
        int point;
    };
    Move moves[POINT_COUNT];
    int n = 0;
    const int32_t threshold = kind_ == ThreatKind::FOURS ? LINE_FOUR_MIN : LINE_THREE_MIN;
    const bool lastAttack = attacks == 1;
    AnyThreatPoint(pos_, me, [&](int p) {
        const int32_t* l = Lines(pos_, me, p);
        if (!HasLineAtLeast(l, threshold)) return false;
        const PointShape s = ShapeAt(pos_, me, p);
        const bool four = s.fours + s.openFours > 0;
        if (!four && (kind_ == ThreatKind::FOURS || s.threes == 0)) return false;
        // A three as the last attack leaves no attack to make the open four with.
        if (lastAttack && !four) return false;
        if (!EmptyPoint(pos_, p) || !Legal(pos_, me, p)) return false;
        const int32_t own = me == CELL_BLACK ? pos_.blackValue[p] : pos_.whiteValue[p];
        const int32_t other = me == CELL_BLACK ? pos_.whiteValue[p] : pos_.blackValue[p];
        moves[n++] = {(four ? 1 << 20 : 0) + 2 * own + other, p};
        return false;
    });
    std::sort(moves, moves + n, [](const Move& a, const Move& b) { return a.order > b.order; });

    std::vector<int> rest;
    for (int i = 0; i < n && !aborted; ++i) {
        rest.clear();
        const bool win = DefendAfter(moves[i].point, attacks - 1, &rest);
        if (win) {
            line->assign(1, moves[i].point);
            line->insert(line->end(), rest.begin(), rest.end());
            return true;
        }
    }
    if (!aborted) entry = {key, cache_.generation, attacks};
    return false;
}

// The defender is to move and must answer the attacker's standing threat.
bool Solver::Defend(int attacks, std::vector<int>* line) {
    if (!Visit()) return false;
    const uint8_t me = pos_.SideToMove(), them = Opponent(me);
    int fives[2];
    if (FivePoints(pos_, me, fives) > 0) return false;  // the defender wins first
    const int theirs = FivePoints(pos_, them, fives);
    if (theirs >= 2) return true;  // two ways to five: no single block
    if (theirs == 1) {
        // Forced block, unless it is forbidden to Black: then nothing stops the five.
        if (!Legal(pos_, me, fives[0])) {
            line->clear();
            return true;
        }
        std::vector<int> rest;
        const bool win = AttackAfter(fives[0], attacks, &rest);
        if (win) {
            line->assign(1, fives[0]);
            line->insert(line->end(), rest.begin(), rest.end());
        }
        return win;
    }
    if (kind_ == ThreatKind::FOURS) return false;
    // The attacker's open fours to come, each with its line.
    struct OpenFour {
        int x, y, d;
    };
    OpenFour open[8];
    int nOpen = 0;
    AnyThreatPoint(pos_, them, [&](int p) {
        const int32_t* l = Lines(pos_, them, p);
        if (MaxLine(l) < LINE_OPEN_FOUR_MIN || !Legal(pos_, them, p)) return false;
        for (int d = 0; d < 4 && nOpen < 8; ++d) {
            if (ClassOfValue(l[d]) == CLASS_OPEN_FOUR) open[nOpen++] = {p % BOARD_SIZE, p / BOARD_SIZE, d};
        }
        return nOpen == 8;
    });
    if (nOpen == 0) return false;

    // A three: every answer that could stop the open four and every four of the defender's own
    // must fail. Any other answer leaves an open four to be made: a point off the line of one
    // of them, or more than five from it, changes nothing there.
    int answers[POINT_COUNT];
    int n = 0;
    AnyThreatPointOfEither(pos_, [&](int p) {
        if (!EmptyPoint(pos_, p) || !Legal(pos_, me, p)) return false;
        if (HasFour(pos_, me, p)) {
            answers[n++] = p;
        } else if (HasFour(pos_, them, p)) {
            const int x = p % BOARD_SIZE, y = p / BOARD_SIZE;
            for (int i = 0; i < nOpen; ++i) {
                if (!OnLineNear(open[i].x, open[i].y, open[i].d, x, y)) return false;
            }
            answers[n++] = p;
        }
        return false;
    });
    std::vector<int> first, rest;
    for (int i = 0; i < n; ++i) {
        rest.clear();
        const bool win = AttackAfter(answers[i], attacks, &rest);
        if (!win) return false;
        if (i == 0) {
            first.assign(1, answers[i]);
            first.insert(first.end(), rest.begin(), rest.end());
        }
    }
    *line = first;
    return true;
}

}  // namespace

ThreatResult SolveThreats(Position& pos, uint8_t attacker, ThreatKind kind, const ThreatLimits& limits,
                          ThreatCache& cache) {
    ThreatResult result;
    if (pos.stackCount >= POINT_COUNT - 1) return result;
    const bool passed = attacker != pos.SideToMove();
    if (passed) pos.Pass();
    // A failure cached with n attacks left holds for any limit, so deepening reuses them.
    ++cache.generation;
    Solver solver(pos, cache, kind, limits);
    for (int attacks = limits.deepen ? std::clamp(limits.firstAttacks, 1, limits.maxAttacks) : limits.maxAttacks;;
         attacks = std::min(attacks + 2, limits.maxAttacks)) {
        result.line.clear();
        result.win = solver.Attack(attacks, &result.line);
        if (!result.win && !solver.aborted) result.refutedAttacks = attacks;
        if (result.win || solver.aborted || attacks == limits.maxAttacks) break;
    }
    result.complete = !solver.aborted;
    if (!result.complete) {
        result.win = false;
        result.line.clear();
    }
    result.nodes = solver.nodes;
    g_threatNodes.fetch_add(solver.nodes, std::memory_order_relaxed);
    if (passed) pos.Pop();
    return result;
}

ThreatResult SolveThreats(const Position& position, uint8_t attacker, ThreatKind kind, const ThreatLimits& limits) {
    const auto copy = std::make_unique<Position>(position);
    KeepThreatPoints(*copy, true);
    ThreatCache cache;
    return SolveThreats(*copy, attacker, kind, limits, cache);
}

std::vector<int> Defences(const Position& position, ThreatKind kind, const ThreatLimits& limits) {
    const auto pos = std::make_unique<Position>(position);
    KeepThreatPoints(*pos, true);
    ThreatCache cache;
    std::vector<int> refuting;
    const uint8_t me = pos->SideToMove(), them = Opponent(me);
    for (int p = 0; p < POINT_COUNT; ++p) {
        if (!EmptyPoint(*pos, p) || !Legal(*pos, me, p) || !NearStone(*pos, p, 2)) continue;
        Play(*pos, p);
        const ThreatResult r = SolveThreats(*pos, them, kind, limits, cache);
        Undo(*pos);
        if (r.complete && !r.win) refuting.push_back(p);
    }
    return refuting;
}

}  // namespace strong
