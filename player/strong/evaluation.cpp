#include "player/strong/evaluation.h"

#include "player/strong/parameters.h"
#include "player/strong/position.h"
#include "player/strong/threats.h"

namespace strong {

using namespace params;

namespace {

// The points where one side makes a four (and among them a four-three or double four) or,
// without a four, a three.
struct ThreatCount {
    int fours = 0, openFours = 0, fourThrees = 0, threes = 0;
    void Count(const Position& pos, uint8_t colour, int p) {
        const PointShape s = ShapeAt(pos, colour, p);
        if (s.fours + s.openFours > 0) {
            ++fours;
            if (s.openFours > 0) ++openFours;
            if (s.threes > 0 || s.fours + s.openFours > 1) ++fourThrees;
        } else if (s.threes > 0) {
            ++threes;
        }
    }
};

// The weights set by hand, the same for both colours: a point of sum v is worth
// v + v * v / POINT_WORTH_DIVISOR, so that strong shapes count for much more than many weak ones.
constexpr EvalWeights HandWeights() {
    EvalWeights w = {
        1, 1, -1, -1, OWN_FOUR_THREE, -THEIR_FOUR_THREES, -THEIR_FOUR_THREE, OWN_FOUR, -THEIR_FOUR,
        OWN_THREES, OWN_THREE, -THEIR_THREES, -THEIR_THREE, TOTAL_WEIGHT, TEMPO, 0, 0, 0,
    };
    for (int32_t& x : w) x *= WEIGHT_UNIT;
    return w;
}
constexpr EvalWeights HAND_WEIGHTS = HandWeights();

}  // namespace

EvalTerms EvaluationTerms(Position& pos, ThreatCache& cache, const std::atomic<int32_t>* stop) {
    const uint8_t me = pos.SideToMove(), them = Opponent(me);
    EvalTerms t{};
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
            if (blackForbidden) {
                (me == CELL_BLACK ? mine : theirs) = 0;
                ++t[TERM_BLACK_FORBIDDEN];
            }
            if (mine > 0) {
                t[TERM_MY_POINTS] += mine;
                t[TERM_MY_POINTS_SQUARED] += mine * mine / POINT_WORTH_DIVISOR;
            }
            if (theirs > 0) {
                t[TERM_THEIR_POINTS] += theirs;
                t[TERM_THEIR_POINTS_SQUARED] += theirs * theirs / POINT_WORTH_DIVISOR;
            }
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
        if (r.win || !r.complete) t[TERM_MY_FOUR_THREE] = 1;
    }
    t[TERM_THEIR_FOUR_THREES] = theirThreats.fourThrees > 1;
    t[TERM_THEIR_FOUR_THREE] = theirThreats.fourThrees == 1;
    // A three to make is a threat in hand; two of them for the side to move usually win.
    t[TERM_MY_FOURS] = myThreats.fours;
    t[TERM_THEIR_FOURS] = theirThreats.fours;
    t[TERM_MY_THREES] = myThreats.threes >= 2;
    t[TERM_MY_THREE] = myThreats.threes >= 2 ? 0 : myThreats.threes;
    t[TERM_THEIR_THREES] = theirThreats.threes >= 2;
    t[TERM_THEIR_THREE] = theirThreats.threes >= 2 ? 0 : theirThreats.threes;
    // Every point's sum, the weak ones too: the room each side has to make threats later.
    const int32_t blackTotal = pos.valueSummary.blackTotal, whiteTotal = pos.valueSummary.whiteTotal;
    t[TERM_TOTALS] = me == CELL_BLACK ? blackTotal - whiteTotal : whiteTotal - blackTotal;
    t[TERM_TEMPO] = 1;
    t[TERM_MY_OPEN_FOURS] = myThreats.openFours;
    t[TERM_THEIR_OPEN_FOURS] = theirThreats.openFours;
    return t;
}

const EvalWeights& EvaluationWeights(int /*restricted*/, uint8_t /*sideToMove*/) {
    return HAND_WEIGHTS;
}

int32_t Evaluate(Position& pos, ThreatCache& cache, const std::atomic<int32_t>* stop) {
    return WeighTerms(EvaluationTerms(pos, cache, stop), EvaluationWeights(pos.restricted, pos.SideToMove()));
}

}  // namespace strong
