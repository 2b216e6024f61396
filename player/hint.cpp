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
int s_point = -1;                 // written by the hint's thread before it sets s_done
std::atomic<bool> s_done{false};  // the hand-over of s_point

}  // namespace

void StartHint() {
    StopPondering();  // also any hint before this one
    s_done.store(false);
    g_stopSearch.store(0, std::memory_order_relaxed);
    const strong::ThinkLimits limits{g_hintMillis, g_hintNodes};
    strong::GamePlayer().SetThreads(g_threads);
    s_thread.Start([limits] {
        s_point = strong::Think(limits).point;
        s_done.store(true, std::memory_order_release);
    });
}

bool TakeHint(int* point) {
    if (!s_thread.Started() || !s_done.load(std::memory_order_acquire)) return false;
    s_thread.Wait();
    *point = s_point;
    return true;
}

void StopHint() {
    if (!s_thread.Started()) return;
    g_stopSearch.store(1, std::memory_order_relaxed);
    s_thread.Wait();
    // The request was for that thread only; left set, it would stop the next search at once.
    g_stopSearch.store(0, std::memory_order_relaxed);
}

bool HintRunning() {
    return s_thread.Started();
}
