// The tournament player's static evaluation of a quiet position.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/position.h"

namespace strong {

class ThreatCache;

// The score of `position` for the side to move, in the search's units: every point's worth
// for each side, the threats each side can make next (a four-three of the mover's confirmed
// by a short look for a win by fours, which polls *stop), and the move in hand. The position
// must keep its threat points; it is left as found.
int32_t Evaluate(Position& position, ThreatCache& cache, const std::atomic<int32_t>* stop = nullptr);

}  // namespace strong
