// A suggestion for the human: the tournament player's move for the side to move, thought on a
// thread of its own while the window goes on taking input. Like pondering it borrows the engine
// board, so StopPondering, which comes before anything changes a board, ends it too.
#pragma once

#include <cstdint>

// What a hint may spend: at most a second, unless a test asks otherwise; with nodes above 0,
// also a node count, which makes its move the same on every machine.
extern int64_t g_hintMillis;
extern int64_t g_hintNodes;

// Starts the hint; a running one is stopped first.
void StartHint();
// Once the hint has ended by itself: waits for its thread, gives its point index (-1 when there
// is none) and returns true. False while it still thinks, or when no hint was started or it
// was stopped.
bool TakeHint(int* point);
// Stops the hint, if one runs, and waits for its thread.
void StopHint();
bool HintRunning();
