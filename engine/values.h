// Point values: each empty point's line values for both colours and their sums, kept
// current incrementally after every change of one cell of the engine board.
#pragma once

#include <cstdint>

#include "engine/board.h"

constexpr int32_t FIVE_VALUE = ClassRange(CLASS_FIVE).low;  // a point value at or above it completes a five

// The parts of the window's position (engine/board.h).
inline constexpr auto& g_blackLine = g_position.blackLine;
inline constexpr auto& g_whiteLine = g_position.whiteLine;
inline constexpr auto& g_blackValue = g_position.blackValue;
inline constexpr auto& g_whiteValue = g_position.whiteValue;
inline constexpr auto& g_valueSummary = g_position.valueSummary;
inline constexpr auto& g_threatPoints = g_position.threatPoints;

// Switches the upkeep of the threat points on (recomputing them from the line values, unless
// already on) or off; returns whether it was on.
bool KeepThreatPoints(Position& position, bool on);
bool KeepThreatPoints(bool on);

// Switches the upkeep of the point codes (Position::codes) on, recomputing them from the line
// values and indices unless already on, or off; returns whether it was on.
bool KeepCodes(Position& position, bool on);
bool KeepCodes(bool on);

// Keeps the sums of the codes under these weights (none: stops), counting them afresh. The
// weights must outlive their use, in this position and in its copies; codes must be kept.
void KeepCodeSums(Position& position, const CodeWeights* weights);
// The sums counted from the codes, for checks.
CodeSums CountCodeSums(const Position& position, const CodeWeights& weights);

// Recomputes what is kept beside the values (the summary, the threat points and the codes
// while kept, and each point's line indices) from the value arrays and the board, for code
// that writes those directly.
void RebuildKeptState(Position& position);
void RebuildKeptState();

// Re-evaluates (x, y) and its neighbours on the four lines after its cell changed; with a
// record, notes there what changed, for RestoreValuesAround.
void UpdateValuesAround(Position& position, int x, int y, ValueUndo* record = nullptr);
// After the stone that a recorded push put on (x, y) is taken off the board again: puts the
// values back as the record says, and moves the line indices.
void RestoreValuesAround(Position& position, int x, int y, const ValueUndo& record);
void UpdateValuesAround(int x, int y);

// Zeroes all line and point values and their summary.
void ClearValues(Position& position);
void ClearValues();
