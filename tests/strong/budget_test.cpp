#include "player/strong/budget.h"

#include <gtest/gtest.h>

#include <cstdint>

// The budget of one move from what the caller knows of the clock.
TEST(TimeBudget, TheTurnLessAMarginAndAtMostAShareOfTheClock) {
    struct Case {
        const char* name;
        int64_t turn, clockLeft;
        int64_t turnMillis, playerMillis;
    };
    const Case cases[] = {
        {"a second a move: a tenth for the answer", 1000, -1, 1000, 900},
        {"short turns keep at least 50 ms for the answer", 300, -1, 300, 250},
        {"answer at once", 0, -1, 0, 1},
        {"the clock's tenth when that is less", 30000, 20000, 2000, 1800},
        {"the turn when the clock has plenty", 5000, 900000, 5000, 4500},
        {"an empty clock", 5000, 0, 0, 1},
        {"a turn beyond any game", INT64_MAX, -1, INT64_MAX, INT64_MAX - INT64_MAX / 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const strong::TimeBudget budget{c.turn, c.clockLeft, 12345};
        EXPECT_EQ(budget.TurnMillis(), c.turnMillis);
        const strong::ThinkLimits limits = budget.Limits();
        EXPECT_EQ(limits.millis, c.playerMillis);
        EXPECT_EQ(limits.nodes, 12345);
        // Arithmetic on the budget, no clock: a watcher's wait lies past the player's own limit.
        EXPECT_GT(strong::TimeBudget::StopAfterMillis(limits), std::min<int64_t>(limits.millis, INT32_MAX))
            << "a watcher waits past the player's own limit";
    }
}
