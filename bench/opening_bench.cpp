// The computer's decisions in the tournament openings against the time they are given: each
// rule's opening played through by the decisions for both seats, every decision under a time
// limit alone (no node limit), as the window gives them. Counters: the longest decision and the
// mean, in milliseconds, beside the limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/opening_rules.h"
#include "engine/patterns.h"
#include "platform/random.h"
#include "player/opening_choices.h"
#include "player/strong/search.h"

namespace {

// Each iteration replays one whole opening from a new OpeningPlay, seeding the random source with
// 1, then 2. The player and the limits are made once and kept over all iterations; range(0) is the
// time limit in milliseconds.
void BM_OpeningDecisions(benchmark::State& state, openings::OpeningRule rule) {
    const int64_t limit = state.range(0);
    strong::Player player;
    strong::ThinkLimits limits;
    limits.millis = limit;
    double longest = 0, total = 0;
    int decisions = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        SeedRandom(seed++);
        openings::OpeningPlay play(rule, 15);
        while (!play.Over()) {
            const auto start = std::chrono::steady_clock::now();
            std::vector<openings::Action> actions;
            // At the step that offers the fifth move, one call decides every offer and is timed as
            // a single decision; all its actions are applied after the timing.
            if (play.CurrentStep() == openings::Step::OfferFifth) {
                for (const auto& d : opening_choices::DecideOffers(play, player, limits))
                    actions.push_back(d.action);
            } else {
                actions.push_back(opening_choices::Decide(play, player, limits).action);
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
            total += ms;
            ++decisions;
            for (const auto& a : actions) {
                // Any refused action ends the benchmark with an error, before its counters are
                // set.
                if (play.Apply(a) != openings::Refusal::None) {
                    state.SkipWithError("a decision the rules refuse");
                    return;
                }
            }
        }
    }
    state.counters["limit_ms"] = static_cast<double>(limit);
    state.counters["longest_ms"] = longest;
    // Decisions are counted over both iterations, so the mean covers both openings; with no
    // decisions the mean is 0.
    state.counters["mean_ms"] = decisions > 0 ? total / decisions : 0;
    state.counters["decisions"] = decisions;
}

// Two iterations for each time limit, 500 and 2000 milliseconds, for each of the three openings.
BENCHMARK_CAPTURE(BM_OpeningDecisions, yamaguchi, openings::YAMAGUCHI)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_OpeningDecisions, soosorv8, openings::SOOSORV_8)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_OpeningDecisions, taraguchi10, openings::TARAGUCHI_10)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

// The tables are loaded once, before any benchmark; without them the program returns 1 before
// benchmark::Initialize.
int main(int argc, char** argv) {
    if (!LoadPatternTables(RENJU_TABLE_DIR).ok) {
        std::fprintf(stderr, "pattern tables not found in %s\n", RENJU_TABLE_DIR);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
