// What one move of the tournament player may spend, worked out the same way for the window and
// the protocol program: the limit per move, cut to a share of a game clock's time left; the
// player gets it less a margin for its answer to reach the other side, and a caller that
// watches it stops it once it runs past that by a slack.
#pragma once

#include <algorithm>
#include <cstdint>

#include "player/strong/search.h"

namespace strong {

struct TimeBudget {
    int64_t turnMillis = 1000;     // per move; 0: answer at once
    int64_t clockLeftMillis = -1;  // left of the game's clock; negative: no clock
    int64_t nodes = 0;             // node limit beside the time; 0: none

    static constexpr int64_t MIN_MARGIN_MILLIS = 50;
    static constexpr int64_t MARGIN_DIVISOR = 10;       // a tenth of the turn for the answer
    static constexpr int64_t CLOCK_SHARE_DIVISOR = 10;  // a tenth of the clock for one move
    static constexpr int64_t STOP_SLACK_MILLIS = 200;

    // The turn: the limit per move, or the clock's share when that is less.
    int64_t TurnMillis() const {
        int64_t t = std::max<int64_t>(0, turnMillis);
        if (clockLeftMillis >= 0) t = std::min(t, clockLeftMillis / CLOCK_SHARE_DIVISOR);
        return t;
    }
    // What the player is given.
    ThinkLimits Limits() const {
        const int64_t t = TurnMillis();
        const int64_t margin = std::max(MIN_MARGIN_MILLIS, t / MARGIN_DIVISOR);
        ThinkLimits limits;
        limits.millis = std::max<int64_t>(1, t - margin);
        limits.nodes = nodes;
        return limits;
    }
    // When a caller that watches the player stops it.
    static int64_t StopAfterMillis(const ThinkLimits& limits) {
        return std::min<int64_t>(limits.millis, INT32_MAX) + STOP_SLACK_MILLIS;
    }
};

}  // namespace strong
