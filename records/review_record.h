// A game review kept in a .psq record: for the position before the first move and after each
// move, Black's winning chance by the tournament player and the move it would play there, with
// the node limit it thought under. One field after the moves, so that viewers that stop at the
// first line that is not a move still replay the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/psq.h"

namespace records {

extern const char* const REVIEW_FIELD;  // "Review"

struct ReviewEntry {
    int blackPercent = 50;  // 0 .. 100
    int best = -1;          // a point index of the 19 x 19 grid, -1 for none
    bool operator==(const ReviewEntry&) const = default;
};

struct GameReview {
    int64_t nodes = 0;                 // the node limit of each position's look
    std::vector<ReviewEntry> entries;  // entry k: the position after k moves
    bool operator==(const GameReview&) const = default;
};

// "nodes=100000 52:h8 48:i9 ... 100:-": a percent and a move in notation (or "-") per position.
std::string ReviewText(const GameReview& review, int size);
// Reads ReviewText; nothing, with `error` set, when a word cannot be read.
std::optional<GameReview> ParseReview(const std::string& text, int size, std::string* error);

// Adds the review to a record; the review read back from one (nothing without the field, or, with
// `error` set, when it cannot be read or has not one entry per position of the record's moves).
void AddReview(const GameReview& review, GameRecord* record);
std::optional<GameReview> ReadReview(const GameRecord& record, std::string* error);

}  // namespace records
