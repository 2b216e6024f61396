// A suggestion for the human: the tournament player's move for the side to move, thought on a
// thread of its own while the window goes on taking input. Like pondering it borrows the engine
// board, so StopPondering, which comes before anything changes a board, ends it too.
#pragma once

#include <cstdint>
#include <functional>

// What a hint may spend: at most a second, unless a test asks otherwise; with nodes above 0,
// also a node count, which makes its move the same on every machine.
extern int64_t g_hintMillis;
extern int64_t g_hintNodes;

// Starts the hint (a running one is stopped first). `done` gets the point index, or -1, on the
// hint's own thread when it ends by itself; a stopped hint calls nothing.
void StartHint(std::function<void(int point)> done);
// Stops the hint, if one runs, and waits for its thread.
void StopHint();
bool HintRunning();
