#include "player/hint.h"

#include <atomic>

#include "platform/thread.h"
#include "player/game_state.h"
#include "player/strong/search.h"
#include "player/threads.h"

int64_t g_hintMillis = 1000;
int64_t g_hintNodes = 0;

namespace {

Thread s_thread;
std::atomic<bool> s_stopped{false};

}  // namespace

void StartHint(std::function<void(int point)> done) {
    StopPondering();  // also any hint before this one
    s_stopped.store(false);
    g_stopSearch.store(0, std::memory_order_relaxed);
    const strong::ThinkLimits limits{g_hintMillis, g_hintNodes};
    strong::GamePlayer().SetThreads(g_threads);
    s_thread.Start([limits, done = std::move(done)] {
        const strong::ThinkResult result = strong::Think(limits);
        // A stopped hint is of a position that is about to change.
        if (!s_stopped.load()) done(result.point);
    });
}

void StopHint() {
    if (!s_thread.Started()) return;
    s_stopped.store(true);
    g_stopSearch.store(1, std::memory_order_relaxed);
    s_thread.Wait();
    // The request was for that thread only; left set, it would stop the next search at once.
    g_stopSearch.store(0, std::memory_order_relaxed);
}

bool HintRunning() {
    return s_thread.Started();
}
