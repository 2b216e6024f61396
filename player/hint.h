// A suggestion for the human: the tournament player's move for the side to move. The window
// thinks it on a thread of its own, on a copy of the game, while it goes on taking input.
#pragma once

#include <cstdint>

#include "player/strong/search.h"

// What a hint may spend: at most a second, unless a test asks otherwise; with nodes above 0,
// also a node count, which makes its move the same on every machine.
extern int64_t g_hintMillis;
extern int64_t g_hintNodes;

inline strong::ThinkLimits HintLimits() {
    return strong::ThinkLimits{g_hintMillis, g_hintNodes};
}
