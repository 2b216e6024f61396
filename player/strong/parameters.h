// The tournament player's numbers, in one place: what each does and how it came to be. Any
// change of one is a change of play: it moves renju-strong-bench's "Results", and is kept
// only when matches (against level 7 and against engines not made from ours) say so.
#pragma once

#include <cstdint>

#include "engine/value_classes.h"

namespace strong::params {

// ---- Evaluation (evaluation.cpp), in the search's score units; set by hand when the player
// was written, then kept by matches against level 7 unless said otherwise.

// A point's worth for its colour: v + v * v / POINT_WORTH_DIVISOR of its value sum v, so that
// strong shapes count for much more than many weak ones.
constexpr int32_t POINT_WORTH_DIVISOR = 16;
// Point value sums from which a point is looked at for threats: an open three's line value.
constexpr int32_t THREAT_SUM = ClassRange(CLASS_THREE).low;
// To move with a four-three that a quick look by fours (of QUICK_FOUR_NODES) confirms.
constexpr int32_t OWN_FOUR_THREE = 4000;
constexpr int64_t QUICK_FOUR_NODES = 300;
// The opponent's four-threes: two rarely have an answer, one needs it now.
constexpr int32_t THEIR_FOUR_THREES = 2500;
constexpr int32_t THEIR_FOUR_THREE = 600;
// Each point where a side makes a four.
constexpr int32_t OWN_FOUR = 40;
constexpr int32_t THEIR_FOUR = 30;
// Points where a side makes a three: two of them for the side to move usually win.
constexpr int32_t OWN_THREES = 400;
constexpr int32_t OWN_THREE = 60;
constexpr int32_t THEIR_THREES = 250;
constexpr int32_t THEIR_THREE = 40;
// Weight of the difference of all point value sums: the room each side has for threats later
// (found by matches against level 7).
constexpr int32_t TOTAL_WEIGHT = 4;
// The move in hand.
constexpr int32_t TEMPO = 30;

// ---- Move generation and order (search.cpp), set by hand.

// Moves farther than this from every stone are left out.
constexpr int NEAR = 2;
// Order of a move by what it makes for the mover and what it stops of the opponent's.
constexpr int32_t ORDER_FOUR_THREE = 6000;
constexpr int32_t ORDER_FOUR = 2000;
constexpr int32_t ORDER_DOUBLE_THREE = 3000;
constexpr int32_t ORDER_THREE = 800;
constexpr int32_t ORDER_STOP_FOUR_THREE = 2500;
constexpr int32_t ORDER_STOP_DOUBLE_THREE = 1500;
constexpr int32_t ORDER_STOP_THREE_OR_FOUR = 500;
// Bonuses that put the table's move, then the killers, before every shape; history below them.
constexpr int ORDER_TABLE_SHIFT = 28;
constexpr int ORDER_KILLER_SHIFTS[2] = {24, 23};
constexpr int HISTORY_SHIFT = 4;
constexpr int32_t HISTORY_CAP = 1 << 20;
// Moves searched at a node of remaining depth d: WIDTH_BASE + WIDTH_PER_DEPTH * d, within
// WIDTH_MIN .. WIDTH_MAX; far fewer deep in the tree, where the search only confirms.
constexpr int WIDTH_BASE = 4;
constexpr int WIDTH_PER_DEPTH = 2;
constexpr int WIDTH_MIN = 6;
constexpr int WIDTH_MAX = 20;
// When every move within the width leaves the opponent this much ahead (a four-three of theirs
// to come, say), the node searches every move: a defence ordered late may still hold.
constexpr int32_t WIDEN_BELOW = OWN_FOUR_THREE - 1000;
// Root moves searched at most, after the threat checks.
constexpr int ROOT_MOVES = 24;

// ---- Learned tables (learned.h), each off until a sequential test against the player without
// it accepts it (docs/strength.md).

// The learned value in place of the hand evaluation. Accepted: against the hand evaluation at
// 20,000 nodes a move (15 x 15, renju, two random moves after each opening), H1 of
// --sprt 0,10 after 245 pairs, +60.2 +/- 27.4 Elo.
constexpr bool LEARNED_VALUE = true;
// Moves ordered by the learned move scores (1 / 64 log-odds each) in place of the hand order,
// after the table's move, the killers and history; a log-odds unit weighs about as much as
// the hand order's open three.
constexpr bool LEARNED_ORDER = false;
constexpr int32_t LEARNED_ORDER_SCALE = 16;

// ---- Deepening (search.cpp).

// Aspiration window around the last score; it grows WINDOW_GROWTH-fold on a fail, and past
// WINDOW_MAX the bound opens fully.
constexpr int32_t WINDOW = 80;
constexpr int32_t WINDOW_GROWTH = 4;
constexpr int32_t WINDOW_MAX = 5000;
// The search stops at this share of the move's budget (in percent), and a step of the
// deepening starts only while less than this share of the search's own time is spent (found
// by matches against level 7 and the sparring engine: earlier stops wasted a fifth of the time).
constexpr int64_t SEARCH_END_PERCENT = 80;
constexpr int64_t NEXT_STEP_PERCENT = 50;

// ---- Threat looks at the root (search.cpp): each has a node cap and a share of the move's
// budget, written as the divisor of the budget (10: a tenth).

// Our own win by fours, then by fours and threes (to OWN_THREE_ATTACKS attacks, deepening).
constexpr int64_t OWN_FOURS_NODES = 400000;
constexpr int64_t OWN_FOURS_DIVISOR = 10;
constexpr int64_t OWN_THREES_NODES = 4000000;
constexpr int64_t OWN_THREES_DIVISOR = 10;
constexpr int OWN_THREE_ATTACKS = 14;
// The opponent's threatened win: by fours, then by threes (threats by threes found too late
// cost games, so this look gets a third of the budget).
constexpr int64_t THREAT_FOURS_NODES = 400000;
constexpr int64_t THREAT_FOURS_DIVISOR = 10;
constexpr int64_t THREAT_THREES_NODES = 2000000;
constexpr int64_t THREAT_THREES_DIVISOR = 3;
constexpr int THREAT_THREE_ATTACKS = 14;
// Each root move against a threatened win: a quick look, then for the moves still unjudged
// a longer one, while less than 1 / JUDGE_UNTIL_DIVISOR of the budget is spent.
constexpr int64_t JUDGE_QUICK_FOURS = 2000;
constexpr int64_t JUDGE_QUICK_THREES = 4000;
constexpr int64_t JUDGE_QUICK_DIVISOR = 200;
constexpr int64_t JUDGE_LONG_FOURS = 50000;
constexpr int64_t JUDGE_LONG_THREES = 100000;
constexpr int64_t JUDGE_LONG_DIVISOR = 20;
constexpr int JUDGE_THREE_ATTACKS = 12;
constexpr int64_t JUDGE_UNTIL_DIVISOR = 2;
// When every move loses: the ones that cost the solver the most work to refute.
constexpr int HARDEST_KEPT = 3;
// With the time the search leaves over (started before LONG_LOOK_START of the budget, ending
// at LONG_LOOK_END, both in percent), a longer look for our own win by threes. The deepening
// stops at SEARCH_END_PERCENT, so the look always has the last tenth or more: wins by threes
// too deep for the first look were lost at 1 s when it ran only after a short deepening (kept
// by matches against level 7 and the sparring engine, 104 games each).
constexpr int LONG_ATTACKS = 16;
constexpr int64_t LONG_LOOK_NODES = 40000000;
constexpr int64_t LONG_LOOK_START_PERCENT = 85;
constexpr int64_t LONG_LOOK_END_PERCENT = 95;
static_assert(SEARCH_END_PERCENT < LONG_LOOK_START_PERCENT && LONG_LOOK_START_PERCENT < LONG_LOOK_END_PERCENT);

}  // namespace strong::params
