// Threat-space solver: a win by a sequence of fours (VCF), or of fours and threes (VCT), for
// one side, under the rule of the current game (restricted Black cannot play a forbidden
// point; a four whose only block is forbidden to Black wins for White).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/position.h"

namespace strong {

enum class ThreatKind { FOURS, FOURS_AND_THREES };

struct ThreatLimits {
    int maxAttacks = 30;         // threat moves of the attacker on one line of play
    int64_t maxNodes = 2000000;  // positions visited before the solver gives up
    int32_t maxMillis = 0;       // time before the solver gives up; 0: no limit
    // Try 4, 6, 8 ... attacks up to maxAttacks, within the one budget: short wins, the
    // common ones, are found before the long lines are explored.
    bool deepen = false;
    int firstAttacks = 4;  // where the deepening starts
    const std::atomic<int32_t>* stop = nullptr;  // polled: non-zero stops the solve; none when null
    // When given, the nodes visited so far, written now and then for a progress display.
    std::atomic<int64_t>* progress = nullptr;
};

struct ThreatResult {
    bool win = false;      // a proven win for the attacker
    bool complete = true;  // false: the budget or a stop ended the search; no verdict
    // Point indices from the position searched: attack, answer, attack, ... ending with the
    // attack that wins. With threes, one line of the proof tree: each answer is the first
    // defence tried; every other defence was refuted as well.
    std::vector<int> line;
    int64_t nodes = 0;
    // With deepening: the most attacks for which the whole tree was searched without a win
    // (0 if none), where a later solve of the same position may start.
    int refutedAttacks = 0;
};

// Positions in which no win was found with a given number of attacks left, one solve at a
// time; a search keeps one per thread, as making it costs more than a short solve.
class ThreatCache {
public:
    ThreatCache();
    ~ThreatCache();
    ThreatCache(const ThreatCache&) = delete;
    ThreatCache& operator=(const ThreatCache&) = delete;

    struct Entry;
    Entry* entries;
    uint32_t generation = 0;  // one per solve, so that nothing needs clearing between solves
};

// Solves for `attacker` on the position, which must keep its threat points. When the attacker
// is not the side to move, the other side passes first. The position is left as found.
ThreatResult SolveThreats(Position& position, uint8_t attacker, ThreatKind kind, const ThreatLimits& limits,
                          ThreatCache& cache);
// The same with a cache of its own, on a copy of `position` that keeps its threat points.
ThreatResult SolveThreats(const Position& position, uint8_t attacker, ThreatKind kind,
                          const ThreatLimits& limits = {});

// The moves of the side to move after which the opponent has no win of this kind left (a
// complete verdict). Empty when the opponent has no such win to begin with is not told apart:
// ask SolveThreats first. Candidates are the legal points within two of a stone.
std::vector<int> Defences(const Position& position, ThreatKind kind, const ThreatLimits& limits = {});

// Total nodes of all solves, for benchmarks.
extern std::atomic<int64_t> g_threatNodes;

}  // namespace strong
