#include "player/strong/search.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "platform/tick.h"
#include "player/search.h"
#include "player/strong/evaluation.h"
#include "player/strong/learned.h"
#include "player/strong/parameters.h"
#include "player/strong/position.h"
#include "player/strong/threats.h"

namespace strong {

using namespace params;

std::atomic<int64_t> g_strongNodes{0};

namespace {
std::atomic<int> g_learnedUse{(LEARNED_VALUE ? 1 : 0) | (LEARNED_ORDER ? 2 : 0)};
}  // namespace

void SetLearnedUse(LearnedUse use) {
    g_learnedUse.store((use.value ? 1 : 0) | (use.order ? 2 : 0));
}
LearnedUse GetLearnedUse() {
    const int bits = g_learnedUse.load();
    return {(bits & 1) != 0, (bits & 2) != 0};
}

namespace {

constexpr int MAX_PLY = 128;
constexpr int32_t INFINITE_SCORE = WIN_SCORE + 1;
constexpr uint64_t WHITE_TO_MOVE_KEY = 0xC3A5C85C97CB3127ull;

enum Bound : uint8_t { BOUND_NONE, BOUND_EXACT, BOUND_LOWER, BOUND_UPPER };

// What a table entry holds, packed into one 64-bit word.
struct TableData {
    int32_t score;
    int16_t move;
    int8_t depth;
    uint8_t bound;
};
inline uint64_t Pack(const TableData& d) {
    return static_cast<uint32_t>(d.score) | uint64_t{static_cast<uint16_t>(d.move)} << 32 |
           uint64_t{static_cast<uint8_t>(d.depth)} << 48 | uint64_t{d.bound} << 56;
}
inline TableData Unpack(uint64_t w) {
    return {static_cast<int32_t>(static_cast<uint32_t>(w)),
            static_cast<int16_t>(static_cast<uint16_t>(w >> 32)),
            static_cast<int8_t>(static_cast<uint8_t>(w >> 48)), static_cast<uint8_t>(w >> 56)};
}

// Shared by every thread of a search without a lock: the key is kept XORed with the data, so
// that an entry that two threads wrote at once fails the key check instead of giving one
// position's score to another.
struct TableEntry {
    std::atomic<uint64_t> check;  // key ^ data
    std::atomic<uint64_t> data;

    bool Probe(uint64_t key, TableData* out) const {
        const uint64_t d = data.load(std::memory_order_relaxed);
        if ((check.load(std::memory_order_relaxed) ^ d) != key) return false;
        *out = Unpack(d);
        return true;
    }
    void Store(uint64_t key, const TableData& in) {
        const uint64_t d = Pack(in);
        data.store(d, std::memory_order_relaxed);
        check.store(key ^ d, std::memory_order_relaxed);
    }
};
static_assert(sizeof(TableEntry) == 16 && std::atomic<uint64_t>::is_always_lock_free);

// Zeroed pages from calloc: a large table costs nothing until its entries are first written,
// so that making it does not eat into the first move's time.
struct FreeTable {
    void operator()(TableEntry* t) const { std::free(t); }
};

}  // namespace

// The transposition table of one player.
struct Player::Table {
    std::unique_ptr<TableEntry[], FreeTable> entries;
    size_t mask = 0;
};

// The helper threads of one player. Started with the first move that asks for them and then
// kept, each waiting for its next job, so that a move does not pay for starting and ending
// threads (and a thread's stack and caches stay warm). Measured on two threads: 1.41x to 1.65x
// the nodes a second of one thread at 3,000 nodes a move; at 250,000 nothing to see.
class HelperPool {
public:
    ~HelperPool() { Resize(0); }

    // Exactly n threads, all idle; only between moves.
    void Resize(int n) {
        if (n == static_cast<int>(threads_.size())) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
        threads_.clear();
        quit_ = false;
        jobs_.assign(n, {});
        for (int i = 0; i < n; ++i)
            threads_.emplace_back([this, i] { Work(i); });
    }

    // Thread i runs the job; it must be idle.
    void Start(int i, std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_[i] = std::move(job);
            ++running_;
        }
        wake_.notify_all();
    }
    // Until every started job has returned.
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return running_ == 0; });
    }

private:
    void Work(int i) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || jobs_[i]; });
            if (quit_) return;
            std::function<void()> job = std::move(jobs_[i]);
            jobs_[i] = nullptr;
            lock.unlock();
            job();
            lock.lock();
            if (--running_ == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::function<void()>> jobs_;  // a thread's next job, empty while it has none
    int running_ = 0;                          // jobs started and not yet returned
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

namespace {

// Proven scores count plies from the node that stores them, so that they stay true wherever
// the position is met again.
int32_t ToTable(int32_t s, int ply) {
    if (s >= PROVEN_SCORE) return s + ply;
    if (s <= -PROVEN_SCORE) return s - ply;
    return s;
}
int32_t FromTable(int32_t s, int ply) {
    if (s >= PROVEN_SCORE) return s - ply;
    if (s <= -PROVEN_SCORE) return s + ply;
    return s;
}

inline int32_t ValueOf(const Position& pos, uint8_t colour, int p) {
    return colour == CELL_BLACK ? pos.blackValue[p] : pos.whiteValue[p];
}

struct Move {
    int32_t order;
    int point;
};
// Higher order first; between equals, the lower point.
inline bool ByOrder(const Move& a, const Move& b) {
    return a.order != b.order ? a.order > b.order : a.point < b.point;
}

// Longer than any game; keeps every product of the budget within 64 bits.
constexpr int64_t MAX_MILLIS = int64_t{1} << 40;

class Searcher {
public:
    Searcher(Position& pos, Player::Table& table, ThreatCache& cache, const ThinkLimits& limits,
             const std::atomic<int32_t>* stop)
        : pos_(pos),
          table_(table),
          cache_(cache),
          stop_(stop),
          start_(TickCount()),
          wall_(std::min(limits.millis, MAX_MILLIS)),
          maxNodes_(std::max<int64_t>(0, limits.nodes)),
          millis_(wall_ > 0       ? wall_
                  : maxNodes_ > 0 ? 1000
                                  : 1),
          threatLooks_(limits.threatLooks),
          observer_(limits.observer),
          excluded_(limits.excluded) {
        const LearnedUse use = GetLearnedUse();
        const learned::Model* model = learned::ActiveModel();
        valueModel_ = use.value ? model : nullptr;
        orderModel_ = use.order ? model : nullptr;
    }

    ~Searcher() { StopHelpers(); }

    ThinkResult Run(int maxDepth);
    // Threads beside this one in the deepening, each with a threat cache of its own.
    void UseHelpers(std::vector<std::unique_ptr<ThreatCache>>* caches, HelperPool* pool) {
        helperCaches_ = caches;
        pool_ = pool;
    }
    // With the learned value, the position keeps the sums it reads (the helpers' copies too).
    // The weights are made afresh for each move (a few microseconds): a model reloaded in
    // place keeps its address.
    void KeepValueSums(learned::SumWeights& weights) {
        if (!valueModel_) return;
        learned::MakeSumWeights(*valueModel_, weights);
        KeepCodeSums(pos_, &learned::SumWeightsFor(weights, pos_));
    }

private:
    ThinkResult Decide(int maxDepth);
    bool TimeUp() {
        if (stopped_) return true;
        if (timed_ && maxNodes_ > 0 && Work() >= maxNodes_ * SEARCH_END_PERCENT / 100) stopped_ = true;
        if ((nodes_ & 255) == 0) {
            // Under a node limit the wall clock, if any, only guards against running over.
            const int64_t wallEnd = maxNodes_ > 0 ? wall_ : wall_ * SEARCH_END_PERCENT / 100;
            if ((stop_ && stop_->load(std::memory_order_relaxed)) ||
                (timed_ && wall_ > 0 && WallElapsed() >= wallEnd))
                stopped_ = true;
        }
        return stopped_;
    }
    int64_t WallElapsed() const { return static_cast<uint32_t>(TickCount() - start_); }
    int64_t Work() const { return nodes_ + solverNodes_; }
    // The budget spent so far, in its milliseconds: of the wall clock, or under a node limit
    // the same share of the nodes.
    int64_t Elapsed() const {
        if (maxNodes_ > 0) return static_cast<int64_t>(static_cast<__int128>(Work()) * millis_ / maxNodes_);
        return WallElapsed();
    }
    // A threat look of at most `nodes` nodes and `share` milliseconds of the budget.
    ThreatLimits Look(int64_t nodes, int64_t share) const {
        ThreatLimits l;
        l.stop = stop_;
        share = std::max<int64_t>(1, share);
        l.maxNodes = nodes;
        if (maxNodes_ > 0) {
            const auto shareNodes = static_cast<int64_t>(static_cast<__int128>(share) * maxNodes_ / millis_);
            l.maxNodes = std::clamp<int64_t>(shareNodes, 1, nodes);
            // The wall clock, if any, still has the last word.
            if (wall_ > 0)
                l.maxMillis = static_cast<int32_t>(std::clamp<int64_t>(wall_ - WallElapsed(), 1, INT32_MAX));
        } else {
            l.maxMillis = static_cast<int32_t>(std::min<int64_t>(share, INT32_MAX));
        }
        return l;
    }
    ThreatResult Solve(uint8_t attacker, ThreatKind kind, const ThreatLimits& limits) {
        ThreatResult r = SolveThreats(pos_, attacker, kind, limits, cache_);
        solverNodes_ += r.nodes;
        return r;
    }

    void Make(int p) {
        Play(pos_, p);
        filled_[p >> 6] |= uint64_t{1} << (p & 63);
        CountNear<1>(p);
    }
    void Unmake(int p) {
        Undo(pos_);
        filled_[p >> 6] &= ~(uint64_t{1} << (p & 63));
        CountNear<-1>(p);
    }
    // A stone came (STEP 1) or went (STEP -1) at p: the counts of the points within NEAR, and
    // their bits where a count leaves or reaches 0.
    template <int STEP>
    void CountNear(int p) {
        const int x0 = p % BOARD_SIZE, y0 = p / BOARD_SIZE;
        for (int y = std::max(0, y0 - NEAR); y <= std::min(BOARD_SIZE - 1, y0 + NEAR); ++y)
            for (int x = std::max(0, x0 - NEAR); x <= std::min(BOARD_SIZE - 1, x0 + NEAR); ++x) {
                const int q = PointIndex(x, y);
                const uint64_t bit = uint64_t{1} << (q & 63);
                if (STEP > 0 && near_[q]++ == 0) nearBits_[q >> 6] |= bit;
                if (STEP < 0 && --near_[q] == 0) nearBits_[q >> 6] &= ~bit;
            }
    }
    void InitNear() {
        std::fill(near_, near_ + POINT_COUNT, 0);
        std::fill(std::begin(nearBits_), std::end(nearBits_), 0);
        std::fill(std::begin(filled_), std::end(filled_), 0);
        for (int p = 0; p < POINT_COUNT; ++p) {
            const uint8_t c = pos_.board[CellIndex(p % BOARD_SIZE, p / BOARD_SIZE)];
            if (c != CELL_EMPTY) filled_[p >> 6] |= uint64_t{1} << (p & 63);
            if (c == CELL_BLACK || c == CELL_WHITE) CountNear<1>(p);
        }
    }
    // Calls f(p) for each empty point near a stone, in increasing order.
    template <typename F>
    void ForEachCandidate(F f) const {
        for (int w = 0; w < SUMMARY_WORDS; ++w) {
            for (uint64_t b = nearBits_[w] & ~filled_[w]; b; b &= b - 1)
                f(w * 64 + __builtin_ctzll(b));
        }
    }

    int32_t Evaluate() {
        if (!valueModel_) return strong::Evaluate(pos_, cache_, stop_);
        return pos_.codeWeights ? learned::ValueOfSums(pos_, *valueModel_) : learned::Value(pos_, *valueModel_);
    }
    // Fills `moves` for the side to move; returns a proven score instead when the position is
    // decided at once (a five to make, two fives to stop, an open four to make).
    bool Generate(int ply, int depth, Move* moves, int* n, int32_t* decided, bool* forced);
    int32_t Node(int depth, int32_t alpha, int32_t beta, int ply);
    // The score of move p for the side to move: the first move with the full window, every
    // later one with a null window first, searched again only when it lands inside.
    int32_t Child(int p, bool first, int depth, int32_t alpha, int32_t beta, int ply) {
        Make(p);
        int32_t s;
        if (first) {
            s = -Node(depth, -beta, -alpha, ply);
        } else {
            s = -Node(depth, -alpha - 1, -alpha, ply);
            if (s > alpha && s < beta) s = -Node(depth, -beta, -alpha, ply);
        }
        Unmake(p);
        return s;
    }
    // Sorts the first `top` moves (all by default) by their order after adding the stored best
    // move, killers and history.
    void Order(Move* moves, int n, int ttMove, int ply, int top = POINT_COUNT);
    struct Deepening {
        int move;
        int32_t score;
        int depth;  // the deepest finished step, 0 if none
    };
    // Iterative deepening with aspiration windows around the last score, from `firstDepth` on.
    Deepening Deepen(Move* rootMoves, int n, int maxDepth, int firstDepth);
    // Starts the helpers deepening on these root moves (again, if they had others), sharing
    // the table; they run until StopHelpers or the end of the search.
    void StartHelpers(const Move* rootMoves, int n, int maxDepth);
    void StopHelpers();
    // The longest start of `moves` that can be played out from here, up to a five.
    std::vector<int> PlayableLine(const int* moves, int length);
    // Node at `ply` found a new best move p inside its window: its line is p and the child's.
    void NoteLine(int ply, int p) {
        if (ply >= LINE_PLIES) return;
        int* line = line_[ply];
        line[0] = p;
        int length = 1;
        if (ply + 1 < LINE_PLIES) {
            for (int i = 0; i < lineLength_[ply + 1] && length < LINE_PLIES; ++i)
                line[length++] = line_[ply + 1][i];
        }
        lineLength_[ply] = length;
    }
    // Against a threatened win of the opponent's, the root moves after which it has none left.
    int KeepDefences(Move* rootMoves, int n);

    uint64_t Key() const { return pos_.key ^ (pos_.SideToMove() == CELL_WHITE ? WHITE_TO_MOVE_KEY : 0); }

    Position& pos_;  // the search's own copy of the game
    Player::Table& table_;
    ThreatCache& cache_;
    const std::atomic<int32_t>* stop_;  // may be null
    bool helper_ = false;               // a helper thread's searcher: no budget of its own, only the stop
    std::vector<std::unique_ptr<ThreatCache>>* helperCaches_ = nullptr;
    int64_t helperNodes_ = 0;
    std::atomic<int32_t> halt_{0};  // the helpers' stop
    std::vector<int> helperRoot_;   // the root moves the running helpers search
    std::vector<std::unique_ptr<Position>> helperPositions_;
    std::vector<std::unique_ptr<Searcher>> helperSearchers_;
    HelperPool* pool_ = nullptr;  // runs the helpers, one thread each
    bool helpersRunning_ = false;
    uint32_t start_;
    int64_t wall_;      // wall-clock limit, 0 for none
    int64_t maxNodes_;  // node limit, 0 for none
    int64_t millis_;    // the budget that the shares below are taken of
    bool threatLooks_;
    RootObserver* observer_;     // may be null; helpers have none
    std::vector<int> excluded_;  // root moves the caller has lines for already
    // The learned tables in use, each null for the hand-made judgement.
    const learned::Model* valueModel_ = nullptr;
    const learned::Model* orderModel_ = nullptr;
    bool timed_ = false;
    bool stopped_ = false;
    int64_t nodes_ = 0;
    int64_t solverNodes_ = 0;  // of the threat looks at the root
    // How many stones lie within NEAR of each point; the points where that is not 0, and the
    // points not empty (stones, and the frame of a smaller board), as bits (p % 64 of word
    // p / 64), for the move generator's walk.
    int near_[POINT_COUNT];
    uint64_t nearBits_[SUMMARY_WORDS];
    uint64_t filled_[SUMMARY_WORDS];
    int killers_[MAX_PLY][2] = {};
    int32_t history_[2][POINT_COUNT] = {};
    // The principal variation of the node at each ply (its moves from that ply on), and the
    // root's from the last finished step of the deepening.
    static constexpr int LINE_PLIES = 16;
    int line_[LINE_PLIES][LINE_PLIES];
    int lineLength_[LINE_PLIES] = {};
    int bestLine_[LINE_PLIES];
    int bestLineLength_ = 0;
};

bool Searcher::Generate(int ply, int depth, Move* moves, int* n, int32_t* decided, bool* forced) {
    const uint8_t me = pos_.SideToMove(), them = Opponent(me);
    int theirFives[2], nTheirFives = 0;
    int myOpenFour = -1;
    bool theirOpenFour = false;
    *n = 0;
    *forced = false;
    const bool myFive = AnyThreatPointOfEither(pos_, [&](int p) {
        const int32_t mm = MaxLine(Lines(pos_, me, p)), tm = MaxLine(Lines(pos_, them, p));
        if (mm < LINE_OPEN_FOUR_MIN && tm < LINE_OPEN_FOUR_MIN) return false;
        if (mm == LINE_FIVE) return true;
        if (tm == LINE_FIVE) {
            if (nTheirFives < 2) theirFives[nTheirFives] = p;
            ++nTheirFives;
        }
        if (myOpenFour < 0 && HasOpenFour(pos_, me, p) && Legal(pos_, me, p)) myOpenFour = p;
        if (!theirOpenFour && HasOpenFour(pos_, them, p) && Legal(pos_, them, p)) theirOpenFour = true;
        return false;
    });
    if (myFive) {
        *decided = WIN_SCORE - ply;
        return true;
    }
    if (nTheirFives >= 2) {
        *decided = -(WIN_SCORE - ply - 1);
        return true;
    }
    if (nTheirFives == 1) {
        if (!Legal(pos_, me, theirFives[0])) {
            *decided = -(WIN_SCORE - ply - 1);
            return true;
        }
        moves[0] = {0, theirFives[0]};
        *n = 1;
        *forced = true;
        return false;
    }
    if (myOpenFour >= 0) {
        *decided = WIN_SCORE - ply - 2;
        return true;
    }
    if (depth <= 0) return false;

    ForEachCandidate([&](int p) {
        const PointShape mine = ShapeAt(pos_, me, p), theirs = ShapeAt(pos_, them, p);
        const bool myFour = mine.fours + mine.openFours > 0;
        // Against an open four in the making: only its stops, or a four of our own.
        if (theirOpenFour && !myFour && theirs.fours + theirs.openFours == 0) return;
        if (!Legal(pos_, me, p)) return;
        if (orderModel_) {
            moves[(*n)++] = {learned::MoveScore(pos_, *orderModel_, p) * LEARNED_ORDER_SCALE, p};
            return;
        }
        int32_t order = std::max(0, ValueOf(pos_, me, p)) + std::max(0, ValueOf(pos_, them, p));
        if (myFour)
            order += mine.threes > 0 ? ORDER_FOUR_THREE : ORDER_FOUR;
        else if (mine.threes > 1)
            order += ORDER_DOUBLE_THREE;
        else if (mine.threes == 1)
            order += ORDER_THREE;
        if (theirs.fours + theirs.openFours > 0 && theirs.threes > 0)
            order += ORDER_STOP_FOUR_THREE;
        else if (theirs.threes > 1)
            order += ORDER_STOP_DOUBLE_THREE;
        else if (theirs.threes == 1 || theirs.fours + theirs.openFours > 0)
            order += ORDER_STOP_THREE_OR_FOUR;
        moves[(*n)++] = {order, p};
    });
    if (theirOpenFour && *n == 0) {
        // No stop is legal (all forbidden to Black) and no four of ours delays: the open four
        // comes next, and the five after its block.
        *decided = -(WIN_SCORE - ply - 3);
        return true;
    }
    return false;
}

void Searcher::Order(Move* moves, int n, int ttMove, int ply, int top) {
    const int side = pos_.SideToMove() == CELL_WHITE ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        Move& m = moves[i];
        if (m.point == ttMove)
            m.order += 1 << ORDER_TABLE_SHIFT;
        else if (m.point == killers_[ply][0])
            m.order += 1 << ORDER_KILLER_SHIFTS[0];
        else if (m.point == killers_[ply][1])
            m.order += 1 << ORDER_KILLER_SHIFTS[1];
        m.order += std::min(history_[side][m.point] >> HISTORY_SHIFT, HISTORY_CAP);
    }
    // Moves come in increasing point order, so the point as tie-break keeps the sort stable;
    // only the first `top` need their places, the rest are sorted if ever reached.
    if (top < n)
        std::partial_sort(moves, moves + top, moves + n, ByOrder);
    else
        std::sort(moves, moves + n, ByOrder);
}

// One node of the search, in steps (the figures are from docs/strength.md):
//  1. The stop and the budget, checked at every node; the table's entry is fetched early.
//  2. What the position decides at once (a five to make, two fives to stop, an open four), and
//     a single five to block, which is searched as the only move at no cost of depth (an
//     answer to a three at no cost of depth as well, e1, scored 13 points lower against the
//     sparring engine).
//  3. At the leaves the evaluation: the learned tables' value (against the hand-made terms
//     +60 Elo, and the second generation +93 over the first, by sequential tests; fits with
//     games of deeper searches, g4d and g4all, scored -50 and -14).
//  4. The table: a stored bound that settles the node; else its move first (one slot, always
//     replaced; four to a bucket, t1, gave +4.9 +/- 12.4 Elo and was not kept).
//  5. The width: 6 to 20 moves by the depth left, all of them when the searched ones lose or
//     leave the defender a four-three behind (that widening cost 6% in time to depth 9 and
//     ended the "phantom four-threes" of Black's lost games; widening from 1,500 behind, e3,
//     scored lower). None of the cuts tried beat the fixed width: one move fewer (e6, 3 points
//     lower), reductions of late moves (e7, 4 points lower; r1, -15.0 +/- 20.2 Elo), futility
//     pruning at the leaves (f1, -0.6 +/- 11.1 Elo), a cut by the learned move score on top of
//     the learned order (c2, +0.0 +/- 18.3 Elo).
//  6. The order: the table's move, two killers, history, then the shapes each move makes and
//     stops (the learned move order was tried and not kept: -4.2 +/- 18.0 Elo on top of the
//     learned value; the second generation's +13.2, +10.6 and +7.5 Elo in three tests, and
//     +13.6 beside the hand order's threat bonuses, none accepted).
//  7. Principal variation search: the first move with the full window, the others with a null
//     window, searched again only when they land inside it.
//  8. A cut updates the killers and the history; the result is stored.
int32_t Searcher::Node(int depth, int32_t alpha, int32_t beta, int ply) {
    // 1.
    ++nodes_;
    if (ply < LINE_PLIES) lineLength_[ply] = 0;
    if (TimeUp()) return 0;
    const uint64_t key = Key();
    // The table's entry is most likely out of the cache: fetch it while the moves are made.
    if (depth > 0) __builtin_prefetch(&table_.entries[key & table_.mask]);
    // 2.
    Move moves[POINT_COUNT];
    int n = 0;
    int32_t decided = 0;
    bool forced = false;
    if (Generate(ply, depth, moves, &n, &decided, &forced)) return decided;
    // 3.
    if (depth <= 0 && !forced) return Evaluate();
    if (ply >= MAX_PLY - 1) return Evaluate();
    if (n == 0) return 0;  // no move left: a draw

    // 4.
    TableEntry& slot = table_.entries[key & table_.mask];
    TableData entry;
    int ttMove = -1;
    if (slot.Probe(key, &entry)) {
        ttMove = entry.move;
        if (entry.depth >= depth && ply > 0) {
            const int32_t s = FromTable(entry.score, ply);
            if (entry.bound == BOUND_EXACT) return s;
            if (entry.bound == BOUND_LOWER && s >= beta) return s;
            if (entry.bound == BOUND_UPPER && s <= alpha) return s;
        }
    }

    // 5. Far fewer moves deep in the tree, where the search only has to confirm.
    const int generated = n;
    if (!forced) n = std::min(n, std::clamp(WIDTH_BASE + WIDTH_PER_DEPTH * depth, WIDTH_MIN, WIDTH_MAX));
    // 6.
    Order(moves, generated, ttMove, ply, n);
    const int childDepth = forced ? depth : depth - 1;  // a forced block costs no depth

    // 7. (with the widening of step 5)
    const int32_t alpha0 = alpha;
    int32_t best = -INFINITE_SCORE;
    int bestMove = moves[0].point;
    for (int i = 0; i < n; ++i) {
        const int p = moves[i].point;
        const int32_t s = Child(p, i == 0, childDepth, alpha, beta, ply + 1);
        // Every move tried so far loses: one the width left out may hold, and without it the
        // loss would be no proof.
        if (i == n - 1 && n < generated && std::max(best, s) <= -WIDEN_BELOW) {
            std::sort(moves + n, moves + generated, ByOrder);
            n = generated;
        }
        if (stopped_) return 0;
        if (s > best) {
            best = s;
            bestMove = p;
            if (s > alpha) {
                NoteLine(ply, p);
                alpha = s;
                if (alpha >= beta) {
                    // 8.
                    if (killers_[ply][0] != p) {
                        killers_[ply][1] = killers_[ply][0];
                        killers_[ply][0] = p;
                    }
                    history_[pos_.SideToMove() == CELL_WHITE ? 1 : 0][p] += depth * depth;
                    break;
                }
            }
        }
    }
    slot.Store(key,
               {ToTable(best, ply), static_cast<int16_t>(bestMove), static_cast<int8_t>(std::min(depth, 127)),
                static_cast<uint8_t>(best >= beta    ? BOUND_LOWER
                                     : best > alpha0 ? BOUND_EXACT
                                                     : BOUND_UPPER)});
    return best;
}

// Against a threatened win (by fours, or by fours and threes), keep only the moves after which
// the solver finds neither kind of win for the opponent. Every move gets a quick look first,
// the points of the threat's proof and our own fours before the rest; the moves it could not
// judge get a longer one, as long as half the time lasts. Moves still unjudged are kept when no
// move is a proven defence, and beside proven ones only if they threaten; when every move
// loses, the three that cost the solver the most work to refute.
int Searcher::KeepDefences(Move* rootMoves, int n) {
    const uint8_t me = pos_.SideToMove(), them = Opponent(me);
    // Whether there is a threat at all deserves a longer look.
    ThreatResult threat =
        Solve(them, ThreatKind::FOURS, Look(THREAT_FOURS_NODES, millis_ / THREAT_FOURS_DIVISOR));
    if (!threat.win) {
        // Threats by threes found too late cost games: this look gets a third of the time.
        ThreatLimits first = Look(THREAT_THREES_NODES, millis_ / THREAT_THREES_DIVISOR);
        first.maxAttacks = THREAT_THREE_ATTACKS;
        first.deepen = true;
        threat = Solve(them, ThreatKind::FOURS_AND_THREES, first);
    }
    if (!threat.win) return n;
    int front = 0;
    for (int i = 0; i < n; ++i) {
        const int p = rootMoves[i].point;
        const bool onLine = std::find(threat.line.begin(), threat.line.end(), p) != threat.line.end();
        if (onLine || HasFour(pos_, me, p))
            std::rotate(rootMoves + front, rootMoves + i, rootMoves + i + 1), ++front;
    }
    // Judged: 1 a defence, 0 unknown, -1 refuted (with the solver's work in `work`).
    int8_t verdict[POINT_COUNT];
    int64_t work[POINT_COUNT];
    auto judge = [&](int i, int64_t fourNodes, int64_t threeNodes, int64_t millis) {
        const ThreatLimits quickFours = Look(fourNodes, millis / 2);
        ThreatLimits quickThrees = Look(threeNodes, millis);
        quickThrees.maxAttacks = JUDGE_THREE_ATTACKS;
        quickThrees.deepen = true;
        const int p = rootMoves[i].point;
        Make(p);
        // A four of ours only delays: after its block we are to move and the threat must
        // still be gone.
        int block = -1;
        AnyThreatPoint(pos_, me, [&](int q) {
            if (MakesFive(pos_, me, q)) block = q;
            return block >= 0;
        });
        if (block >= 0 && Legal(pos_, them, block))
            Make(block);
        else
            block = -1;
        ThreatResult after = Solve(them, ThreatKind::FOURS, quickFours);
        work[i] = after.nodes;
        if (after.complete && !after.win) {
            after = Solve(them, ThreatKind::FOURS_AND_THREES, quickThrees);
            work[i] += after.nodes;
        }
        if (block >= 0) Unmake(block);
        Unmake(p);
        verdict[i] = !after.complete ? 0 : after.win ? -1 : 1;
    };
    // Most moves are judged within a few thousand nodes; the rest get the longer look after.
    int judged = 0;
    for (; judged < n && Elapsed() < millis_ / JUDGE_UNTIL_DIVISOR; ++judged)
        judge(judged, JUDGE_QUICK_FOURS, JUDGE_QUICK_THREES, millis_ / JUDGE_QUICK_DIVISOR);
    for (int i = 0; i < judged && Elapsed() < millis_ / JUDGE_UNTIL_DIVISOR; ++i) {
        if (verdict[i] == 0) judge(i, JUDGE_LONG_FOURS, JUDGE_LONG_THREES, millis_ / JUDGE_LONG_DIVISOR);
    }
    Move kept[POINT_COUNT], unknown[POINT_COUNT], hardest[POINT_COUNT];
    int k = 0, u = 0, h = 0;
    for (int i = 0; i < judged; ++i) {
        if (verdict[i] > 0)
            kept[k++] = rootMoves[i];
        else if (verdict[i] == 0)
            unknown[u++] = rootMoves[i];
        else
            hardest[h++] = {static_cast<int32_t>(std::min<int64_t>(work[i], 1 << 30)), rootMoves[i].point};
    }
    // A win is usually found at once; a refutation needs the whole tree, so a move the solver
    // could not judge in its budget is most often a defence too, kept when nothing is proven.
    if (k == 0) {
        std::copy(unknown, unknown + u, kept + k), k += u;
    } else {
        // Beside proven defences, an unjudged move stays only if it threatens: it may be the
        // start of our own win.
        for (int i = 0; i < u; ++i) {
            const PointShape s = ShapeAt(pos_, me, unknown[i].point);
            if (s.threes + s.fours + s.openFours > 0) kept[k++] = unknown[i];
        }
    }
    if (k == 0 && h > 0) {
        std::stable_sort(hardest, hardest + h,
                         [](const Move& x, const Move& y) { return x.order > y.order; });
        k = std::min(h, HARDEST_KEPT);
        std::copy(hardest, hardest + k, kept);
    }
    if (k == 0) return n;
    std::copy(kept, kept + k, rootMoves);
    return k;
}

Searcher::Deepening Searcher::Deepen(Move* rootMoves, int n, int maxDepth, int firstDepth) {
    Deepening result{rootMoves[0].point, 0, 0};
    int bestMove = rootMoves[0].point;
    int32_t bestScore = 0;
    const int64_t searchStart = Elapsed();
    const int64_t searchEnd = millis_ * SEARCH_END_PERCENT / 100;
    for (int depth = firstDepth; depth <= maxDepth; ++depth) {
        // Too little time for a step that searches more than the previous best move. A helper
        // goes on until the deciding thread is done.
        if (!helper_ && depth > firstDepth &&
            Elapsed() - searchStart > (searchEnd - searchStart) * NEXT_STEP_PERCENT / 100)
            break;
        int32_t window = WINDOW;
        int32_t alpha = depth >= 3 ? bestScore - window : -INFINITE_SCORE;
        int32_t beta = depth >= 3 ? bestScore + window : INFINITE_SCORE;
        int iterationMove = -1;
        int32_t iterationScore = 0;
        for (;;) {
            // Root: the previous best first, then the rest by their order.
            for (int i = 0; i < n; ++i) {
                if (rootMoves[i].point == bestMove) {
                    std::rotate(rootMoves, rootMoves + i, rootMoves + i + 1);
                    break;
                }
            }
            int32_t a = alpha, best = -INFINITE_SCORE;
            int move = rootMoves[0].point;
            for (int i = 0; i < n; ++i) {
                const int p = rootMoves[i].point;
                if (observer_) observer_->Searching(p);
                const int32_t s = Child(p, i == 0, depth - 1, a, beta, 1);
                if (observer_) observer_->Searched(p);
                if (stopped_) break;
                if (s > best) {
                    best = s;
                    move = p;
                    NoteLine(0, p);
                    if (s > a) a = s;
                    if (a >= beta) break;
                }
            }
            if (stopped_) {
                // A move that beat the previous best at this depth, before the stop, is the
                // better choice; its score is at least what it showed.
                if (move != rootMoves[0].point && best > alpha) {
                    iterationMove = move;
                    iterationScore = best;
                }
                break;
            }
            if (best <= alpha && alpha > -INFINITE_SCORE) {
                window *= WINDOW_GROWTH;
                alpha = std::max(-INFINITE_SCORE, bestScore - window);
                if (window > WINDOW_MAX) alpha = -INFINITE_SCORE;
                continue;
            }
            if (best >= beta && beta < INFINITE_SCORE) {
                window *= WINDOW_GROWTH;
                beta = std::min(INFINITE_SCORE, bestScore + window);
                if (window > WINDOW_MAX) beta = INFINITE_SCORE;
                continue;
            }
            iterationMove = move;
            iterationScore = best;
            break;
        }
        if (iterationMove < 0) break;  // stopped: the last finished step stands
        bestMove = iterationMove;
        if (lineLength_[0] > 0 && line_[0][0] == bestMove) {
            bestLineLength_ = lineLength_[0];
            std::copy(line_[0], line_[0] + bestLineLength_, bestLine_);
        }
        bestScore = iterationScore;
        if (stopped_) break;
        result.depth = depth;
        if (observer_) observer_->StepFinished(depth, bestMove, bestScore);
        if (bestScore >= PROVEN_SCORE || bestScore <= -PROVEN_SCORE) break;
    }
    result.move = bestMove;
    result.score = bestScore;
    return result;
}

void Searcher::StartHelpers(const Move* rootMoves, int n, int maxDepth) {
    const int helpers = helperCaches_ ? static_cast<int>(helperCaches_->size()) : 0;
    if (helpers == 0) return;
    std::vector<int> root;
    for (int i = 0; i < n; ++i)
        root.push_back(rootMoves[i].point);
    if (helpersRunning_ && root == helperRoot_) return;
    StopHelpers();
    helperRoot_ = root;
    halt_.store(0, std::memory_order_relaxed);
    // Each helper searches the root moves on a copy of the position; every other one a step
    // ahead, so that the threads spread over the depths. What they store orders and cuts the
    // deciding search; it alone chooses the move.
    for (int i = 0; i < helpers; ++i) {
        helperPositions_.push_back(std::make_unique<Position>(pos_));
        helperSearchers_.push_back(std::make_unique<Searcher>(
            *helperPositions_.back(), table_, *(*helperCaches_)[i], ThinkLimits{0, 0, maxDepth}, &halt_));
        helperSearchers_.back()->helper_ = true;
        helperSearchers_.back()->InitNear();
    }
    helpersRunning_ = true;
    for (int i = 0; i < helpers; ++i) {
        Searcher* h = helperSearchers_[i].get();
        std::vector<Move> moves(rootMoves, rootMoves + n);
        pool_->Start(i, [h, moves, n, maxDepth, i]() mutable {
            h->Deepen(moves.data(), n, maxDepth, 1 + (i + 1) % 2);
        });
    }
}

void Searcher::StopHelpers() {
    if (!helpersRunning_) return;
    halt_.store(1, std::memory_order_relaxed);
    pool_->Wait();
    helpersRunning_ = false;
    for (const auto& h : helperSearchers_)
        helperNodes_ += h->nodes_;
    helperSearchers_.clear();
    helperPositions_.clear();
    helperRoot_.clear();
}

// The empty point nearest the middle of the playing area (a smaller board is framed by
// border cells).
int FirstMove(const Position& pos) {
    int maxX = 0, maxY = 0;
    for (int p = 0; p < POINT_COUNT; ++p) {
        if (pos.board[CellIndex(p % BOARD_SIZE, p / BOARD_SIZE)] == CELL_BORDER) continue;
        maxX = std::max(maxX, p % BOARD_SIZE);
        maxY = std::max(maxY, p / BOARD_SIZE);
    }
    int best = -1, bestDistance = 1 << 30;
    for (int p = 0; p < POINT_COUNT; ++p) {
        if (!EmptyPoint(pos, p)) continue;
        const int dx = 2 * (p % BOARD_SIZE) - maxX, dy = 2 * (p / BOARD_SIZE) - maxY;
        if (dx * dx + dy * dy < bestDistance) {
            best = p;
            bestDistance = dx * dx + dy * dy;
        }
    }
    return best;
}

std::vector<int> Searcher::PlayableLine(const int* moves, int length) {
    std::vector<int> line;
    for (int i = 0; i < length; ++i) {
        const int p = moves[i];
        if (p < 0 || p >= POINT_COUNT || !EmptyPoint(pos_, p) || !Legal(pos_, pos_.SideToMove(), p)) break;
        const bool ends = MakesFive(pos_, pos_.SideToMove(), p);
        line.push_back(p);
        Make(p);
        if (ends) break;
    }
    for (auto it = line.rbegin(); it != line.rend(); ++it)
        Unmake(*it);
    return line;
}

ThinkResult Searcher::Run(int maxDepth) {
    ThinkResult result = Decide(maxDepth);
    StopHelpers();  // still running when a threat look decided
    result.nodes = nodes_ + helperNodes_;
    result.solverNodes = solverNodes_;
    if (result.line.empty() && result.point >= 0) {
        if (bestLineLength_ > 0 && bestLine_[0] == result.point)
            result.line = PlayableLine(bestLine_, bestLineLength_);
        if (result.line.empty()) result.line = {result.point};
    }
    return result;
}

// The choice of a move, in steps (the figures are from docs/strength.md):
//  1. The empty board: the point nearest the middle.
//  2. What the position decides at once, or a single five to block: no search.
//  3. The helper threads start on the root moves while this thread looks for threats; what
//     they store orders and cuts its own deepening (two threads: 1.6x to 1.8x the nodes a
//     second of one on this 2-core machine).
//  4. Our own win by fours, then by fours and threes, each with a tenth of the budget.
//  5. Against a win the opponent threatens, only the root moves after which the solver finds
//     none (KeepDefences).
//  6. Iterative deepening with aspiration windows until 80% of the budget, a new step only
//     while less than half of the search's own share is spent.
//  7. With the time left, a longer look for our own win by threes (until 95%; it found wins
//     that the first look missed at 1 s a move: +4.3 points against the sparring engine,
//     within the margin, and kept).
ThinkResult Searcher::Decide(int maxDepth) {
    ThinkResult result;
    InitNear();
    const uint8_t me = pos_.SideToMove(), them = Opponent(me);
    bool anyStone = false;
    for (int p = 0; p < POINT_COUNT && !anyStone; ++p)
        anyStone = near_[p] > 0;
    if (!anyStone) {
        result.point = FirstMove(pos_);
        result.reason = "first move";
        return result;
    }

    Move rootMoves[POINT_COUNT];
    int n = 0;
    int32_t decided = 0;
    bool forced = false;
    // Another line than the caller's: of a searched move, with no threat look (whose win may
    // begin with any move), and none where the position decides the move.
    const bool others = !excluded_.empty();
    const bool generated = Generate(0, 1, rootMoves, &n, &decided, &forced);
    if (others && (generated || forced)) {
        result.reason = "no other move";
        return result;
    }
    if (others) {
        n = static_cast<int>(std::remove_if(rootMoves, rootMoves + n,
                                            [&](const Move& m) {
                                                return std::find(excluded_.begin(), excluded_.end(),
                                                                 m.point) != excluded_.end();
                                            }) -
                             rootMoves);
    }
    if (generated) {
        // Decided at once. A win: the five, or else the open four. A loss: block a five if
        // there is one to block, hoping for a mistake; else any legal point.
        result.score = decided;
        result.reason = decided > 0 ? "five or open four" : "lost";
        for (int pass = 0; pass < 3 && result.point < 0; ++pass) {
            for (int p = 0; p < POINT_COUNT && result.point < 0; ++p) {
                if (!EmptyPoint(pos_, p) || !Legal(pos_, me, p)) continue;
                const bool fits = decided > 0
                                      ? (pass == 0 ? MakesFive(pos_, me, p) : HasOpenFour(pos_, me, p))
                                      : (pass == 0 ? MakesFive(pos_, them, p) : true);
                if (fits && pass < 2) result.point = p;
                if (pass == 2 && EmptyPoint(pos_, p)) result.point = p;
            }
        }
        return result;
    }
    if (forced) {
        result.point = rootMoves[0].point;
        result.reason = "forced block";
        return result;
    }
    if (n == 0) {
        result.reason = "no move";
        return result;
    }

    // The helpers search while this thread looks for threats; their table entries make its
    // own deepening quick.
    if (helperCaches_ && !helperCaches_->empty()) {
        std::vector<Move> early(rootMoves, rootMoves + n);
        Order(early.data(), n, -1, 0);
        StartHelpers(early.data(), std::min(n, ROOT_MOVES), maxDepth);
    }

    // Threats first: our own win by fours, then by fours and threes.
    ThreatResult ownThrees;
    ownThrees.refutedAttacks = LONG_ATTACKS;
    if (threatLooks_ && !others) {
        const ThreatResult ownFours =
            Solve(me, ThreatKind::FOURS, Look(OWN_FOURS_NODES, millis_ / OWN_FOURS_DIVISOR));
        if (ownFours.win) return {ownFours.line[0], PROVEN_SCORE, 0, 0, "win by fours", 0, ownFours.line};
        ThreatLimits vct = Look(OWN_THREES_NODES, millis_ / OWN_THREES_DIVISOR);  // the long look goes on
        vct.maxAttacks = OWN_THREE_ATTACKS;
        vct.deepen = true;
        ownThrees = Solve(me, ThreatKind::FOURS_AND_THREES, vct);
        if (ownThrees.win) return {ownThrees.line[0], PROVEN_SCORE, 0, 0, "win by threes", 0, ownThrees.line};
    }

    Order(rootMoves, n, -1, 0);
    if (threatLooks_) n = KeepDefences(rootMoves, n);
    n = std::min(n, ROOT_MOVES);

    // Iterative deepening, with the helpers beside it on threads of their own.
    timed_ = true;
    StartHelpers(rootMoves, n, maxDepth);
    const Deepening d = Deepen(rootMoves, n, maxDepth, 1);
    StopHelpers();
    const int bestMove = d.move;
    const int32_t bestScore = d.score;
    result.depth = d.depth;
    // Time the search left over: a longer look for our own win by threes, from where the
    // first look stopped. Such wins are often too deep for its budget.
    if (bestScore < PROVEN_SCORE && !others && ownThrees.refutedAttacks < LONG_ATTACKS &&
        Elapsed() < millis_ * LONG_LOOK_START_PERCENT / 100 && !stopped_) {
        ThreatLimits longer = Look(LONG_LOOK_NODES, millis_ * LONG_LOOK_END_PERCENT / 100 - Elapsed());
        longer.maxAttacks = LONG_ATTACKS;
        longer.firstAttacks = ownThrees.refutedAttacks + 2;
        longer.deepen = true;
        const ThreatResult later = Solve(me, ThreatKind::FOURS_AND_THREES, longer);
        if (later.win)
            return {later.line[0], PROVEN_SCORE, result.depth, nodes_, "win by threes", 0, later.line};
    }
    result.point = bestMove;
    result.score = bestScore;
    result.nodes = nodes_;
    result.reason = "search";
    return result;
}

}  // namespace

Player::Player() : table_(std::make_unique<Table>()) {}
Player::~Player() = default;

void Player::SetTableBytes(size_t bytes) {
    bytes = std::min<size_t>(bytes, size_t{1} << 31);  // more would not pay for itself
    size_t entries = 1;
    while (entries * 2 * sizeof(TableEntry) <= bytes)
        entries *= 2;
    table_->entries.reset();
    table_->entries.reset(static_cast<TableEntry*>(std::calloc(entries, sizeof(TableEntry))));
    if (!table_->entries) {  // no room: a table of one entry still works, only slower
        entries = 1;
        table_->entries.reset(static_cast<TableEntry*>(std::calloc(1, sizeof(TableEntry))));
        if (!table_->entries) throw std::bad_alloc();
    }
    table_->mask = entries - 1;
}

void Player::SetThreads(int threads) {
    threads_ = std::clamp(threads, 1, MAX_THREADS);
}

void Player::ClearTable() {
    if (table_->entries)
        std::memset(static_cast<void*>(table_->entries.get()), 0, (table_->mask + 1) * sizeof(TableEntry));
}

ThinkResult Player::Think(const Position& position, const ThinkLimits& limits,
                          const std::atomic<int32_t>* stop) {
    if (!table_->entries) SetTableBytes(DEFAULT_TABLE_MEGABYTES << 20);
    const auto pos = std::make_unique<Position>(position);
    KeepThreatPoints(*pos, true);
    KeepCodes(*pos, true);
    if (!cache_) cache_ = std::make_unique<ThreatCache>();
    while (static_cast<int>(helperCaches_.size()) < threads_ - 1)
        helperCaches_.push_back(std::make_unique<ThreatCache>());
    helperCaches_.resize(threads_ - 1);
    if (!pool_) pool_ = std::make_unique<HelperPool>();
    pool_->Resize(threads_ - 1);
    const auto searcher = std::make_unique<Searcher>(*pos, *table_, *cache_, limits, stop);
    searcher->UseHelpers(&helperCaches_, pool_.get());
    if (!sumWeights_) sumWeights_ = std::make_unique<learned::SumWeights>();
    searcher->KeepValueSums(*sumWeights_);
    ThinkResult r = searcher->Run(limits.maxDepth);
    g_strongNodes.fetch_add(r.nodes, std::memory_order_relaxed);
    return r;
}

Player& GamePlayer() {
    static Player player;
    return player;
}

void SetTableBytes(size_t bytes) {
    GamePlayer().SetTableBytes(bytes);
}
void ClearTable() {
    GamePlayer().ClearTable();
}

ThinkResult Think(const ThinkLimits& limits) {
    // The window's game, as it stands.
    return GamePlayer().Think(g_position, limits, &g_stopSearch);
}

}  // namespace strong
