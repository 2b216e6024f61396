/*
 * Defines the hint budget that HintLimits reads; nodes of 0 leave only the time.
 */
#include "player/hint.h"

int64_t g_hintMillis = 1000;
int64_t g_hintNodes = 0;
