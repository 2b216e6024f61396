#include "player/strong/evaluation.h"

#include "player/strong/parameters.h"
#include "player/strong/position.h"
#include "player/strong/threats.h"

namespace strong {

using namespace params;

namespace {

// The worth of one point's sum for its colour: stronger shapes count for much more.
inline int32_t PointWorth(int32_t v) {
    return v <= 0 ? 0 : v + v * v / POINT_WORTH_DIVISOR;
}

// The points where one side makes a four (and among them a four-three or double four) or,
// without a four, a three.
struct ThreatCount {
    int fours = 0, fourThrees = 0, threes = 0;
    void Count(const Position& pos, uint8_t colour, int p) {
        const PointShape s = ShapeAt(pos, colour, p);
        if (s.fours + s.openFours > 0) {
            ++fours;
            if (s.threes > 0 || s.fours + s.openFours > 1) ++fourThrees;
        } else if (s.threes > 0) {
            ++threes;
        }
    }
};

}  // namespace

int32_t Evaluate(Position& pos, ThreatCache& cache, const std::atomic<int32_t>* stop) {
    const uint8_t me = pos.SideToMove(), them = Opponent(me);
    int32_t score = 0;
    ThreatCount myThreats, theirThreats;
    for (int w = 0; w < SUMMARY_WORDS; ++w) {
        uint64_t bits = pos.valueSummary.blackNotable[w] | pos.valueSummary.whiteNotable[w];
        while (bits) {
            const int p = w * 64 + __builtin_ctzll(bits);
            bits &= bits - 1;
            if (p >= POINT_COUNT) break;
            const int32_t black = pos.blackValue[p], white = pos.whiteValue[p];
            int32_t mine = me == CELL_BLACK ? black : white, theirs = me == CELL_BLACK ? white : black;
            const bool blackForbidden = pos.restricted == 1 && black >= THREAT_SUM &&
                                        IsForbiddenBlack(pos, p % BOARD_SIZE, p / BOARD_SIZE) == 1;
            if (blackForbidden) (me == CELL_BLACK ? mine : theirs) = 0;
            score += PointWorth(mine) - PointWorth(theirs);
            if (mine >= THREAT_SUM && !(blackForbidden && me == CELL_BLACK)) myThreats.Count(pos, me, p);
            if (theirs >= THREAT_SUM && !(blackForbidden && them == CELL_BLACK)) theirThreats.Count(pos, them, p);
        }
    }
    // To move with a four-three is a win, unless a four of the opponent's breaks it or the
    // three's open four is forbidden to Black: a quick look for the win by fours tells. The
    // opponent's needs an answer now, and two of them rarely have one.
    if (myThreats.fourThrees > 0) {
        ThreatLimits quick;
        quick.maxNodes = QUICK_FOUR_NODES;
        quick.stop = stop;
        const ThreatResult r = SolveThreats(pos, me, ThreatKind::FOURS, quick, cache);
        if (r.win || !r.complete) score += OWN_FOUR_THREE;
    }
    if (theirThreats.fourThrees > 1)
        score -= THEIR_FOUR_THREES;
    else if (theirThreats.fourThrees == 1)
        score -= THEIR_FOUR_THREE;
    // A three to make is a threat in hand; two of them for the side to move usually win.
    score += OWN_FOUR * myThreats.fours - THEIR_FOUR * theirThreats.fours;
    score += myThreats.threes >= 2 ? OWN_THREES : OWN_THREE * myThreats.threes;
    score -= theirThreats.threes >= 2 ? THEIR_THREES : THEIR_THREE * theirThreats.threes;
    // Every point's sum, the weak ones too: the room each side has to make threats later.
    const int32_t blackTotal = pos.valueSummary.blackTotal, whiteTotal = pos.valueSummary.whiteTotal;
    score += TOTAL_WEIGHT * (me == CELL_BLACK ? blackTotal - whiteTotal : whiteTotal - blackTotal);
    return score + TEMPO;
}

}  // namespace strong
