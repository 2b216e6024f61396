// The tournament player's game-tree search: threat solving at the root, then iterative
// deepening principal-variation search with aspiration windows, a transposition table, killer
// and history ordering, and threat-aware move generation. Plays for the side to move on the
// position it is given, on a copy of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/position.h"

namespace strong {

constexpr int32_t WIN_SCORE = 1000000;  // a five now; proven wins are within 1000 of it
constexpr int32_t PROVEN_SCORE = WIN_SCORE - 1000;
constexpr size_t DEFAULT_TABLE_MEGABYTES = 64;
constexpr int MAX_THREADS = 64;

struct ThinkResult {
    int point = -1;           // point index, -1 when there is no empty point
    int32_t score = 0;        // from the mover's side
    int depth = 0;            // deepest finished iteration; 0 when a threat solve or a forced move answered
    int64_t nodes = 0;        // search nodes of every thread, without the threat solver's
    const char* reason = "";  // what decided the move, for logs
    int64_t solverNodes = 0;  // of the threat looks at the root
    // The expected line of play from the chosen move on (point indices, the move first), as
    // far as the search or the threat proof knows it; empty when there is no move.
    std::vector<int> line;
};

// Told of the root's work by the thread that decides the move (never by a helper), for a
// thinking display: each root move as its search starts and as it ends, stopped or not, and
// the best move when a deepening step has finished. Called at the root only, so that it costs
// nothing per node.
class RootObserver {
public:
    virtual ~RootObserver() = default;
    virtual void Searching(int point) = 0;
    virtual void Searched(int point) = 0;
    virtual void StepFinished(int depth, int best, int32_t score) = 0;
};

// What one move may spend. With a node limit, every share of the budget (the threat looks, when
// to stop deepening) is counted in nodes of the search and of the threat solver together, so
// that a move is the same on every machine and every run; the wall time, if also given, still
// stops it. Without one, the shares are of the wall time.
struct ThinkLimits {
    int64_t millis = 1000;  // wall time; 0 or less: none (only with a node limit)
    int64_t nodes = 0;      // 0: no node limit
    int maxDepth = 64;      // plies of full search
    // false: the deepening alone, without the threat looks at the root, so that benchmarks
    // time the search itself (a player always looks)
    bool threatLooks = true;
    RootObserver* observer = nullptr;  // may be null
    // Root moves not to play: the search gives the best of the others (the analysis's second and
    // third lines), without threat looks; no move where the position decides or forces one.
    std::vector<int> excluded{};
};

class ThreatCache;
class HelperPool;
namespace learned {
struct SumWeights;
}

// A tournament player: its transposition table and what its searches keep between moves. Each
// player's searches are independent of every other player's; one player thinks about one
// move at a time.
class Player {
public:
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Sets the transposition table to at most `bytes` (at least one entry); clears it.
    void SetTableBytes(size_t bytes);
    void ClearTable();
    // Search threads (clamped to 1 .. MAX_THREADS): one decides, the others help it through
    // the shared table. With more than one, the same limits may give other moves from run to run.
    // The helper threads start with the first move that needs them and wait between moves.
    void SetThreads(int threads);
    int Threads() const { return threads_; }

    // Chooses a move for the side to move of `position` within the limits (it returns within a
    // few tens of milliseconds of the wall time) or when *stop, if given, turns non-zero. The
    // search works on a copy; `position` is not touched.
    ThinkResult Think(const Position& position, const ThinkLimits& limits,
                      const std::atomic<int32_t>* stop = nullptr);

    struct Table;

private:
    std::unique_ptr<Table> table_;
    std::unique_ptr<ThreatCache> cache_;
    int threads_ = 1;
    std::vector<std::unique_ptr<ThreatCache>> helperCaches_;
    std::unique_ptr<HelperPool> pool_;  // the helper threads, kept waiting between moves
    std::unique_ptr<learned::SumWeights> sumWeights_;  // of the learned value, remade for each move
};

// The player of the window's game and of the protocol program.
Player& GamePlayer();
void SetTableBytes(size_t bytes);
void ClearTable();
// Chooses a move for the window's game as it stands, stopped by g_stopSearch.
ThinkResult Think(const ThinkLimits& limits);
inline ThinkResult Think(int64_t millis, int maxDepth = 64) {
    return Think(ThinkLimits{millis, 0, maxDepth});
}

// Which learned tables (player/strong/learned.h) the searches started from now on use, where
// a model is loaded: its value in place of the hand evaluation, its move scores in place of
// the hand order. By default params::LEARNED_VALUE and LEARNED_ORDER; set for trials.
struct LearnedUse {
    bool value = false;
    bool order = false;
};
void SetLearnedUse(LearnedUse use);
LearnedUse GetLearnedUse();

// Nodes of the game-tree search over all calls, for benchmarks.
extern std::atomic<int64_t> g_strongNodes;

}  // namespace strong
