/*
 * Stores a GameReview in a record's "Review" field as one line of words and reads it back.
 * ReviewText writes "nodes=N" and then one percent:move word per entry. ParseReview reads those
 * words back, refusing any out of range. ReadReview additionally demands one entry per position,
 * that is, the number of moves plus one.
 */
#include "records/review_record.h"

#include <charconv>
#include <sstream>

#include "engine/board.h"
#include "records/game_record.h"

namespace records {

const char* const REVIEW_FIELD = "Review";

namespace {

constexpr char NODES_PREFIX[] = "nodes=";

bool ParseInt(const std::string& text, int64_t* value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string ReviewText(const GameReview& review, int size) {
    std::string text = NODES_PREFIX + std::to_string(review.nodes);
    for (const ReviewEntry& e : review.entries) {
        text += ' ' + std::to_string(e.blackPercent) + ':' +
                (e.best < 0 ? std::string("-") : MoveName(e.best % BOARD_SIZE, e.best / BOARD_SIZE, size));
    }
    return text;
}

std::optional<GameReview> ParseReview(const std::string& text, int size, std::string* error) {
    std::istringstream in(text);
    std::string word;
    GameReview review;
    // The first word must start with "nodes=" and the rest must be a non-negative number; sizeof
    // NODES_PREFIX - 1 skips the prefix without its terminating NUL, so "nodes=100000" reads
    // 100000.
    if (!(in >> word) || word.rfind(NODES_PREFIX, 0) != 0 ||
        !ParseInt(word.substr(sizeof NODES_PREFIX - 1), &review.nodes) || review.nodes < 0) {
        *error = "no node limit";
        return std::nullopt;
    }
    while (in >> word) {
        const size_t colon = word.find(':');
        int64_t percent = 0;
        // Refuses a word without a colon, a percent that is not a number, and a percent outside
        // 0..100: "52h8" and "101:h8" both fail.
        if (colon == std::string::npos || !ParseInt(word.substr(0, colon), &percent) || percent < 0 ||
            percent > 100) {
            *error = "unreadable entry '" + word + "'";
            return std::nullopt;
        }
        ReviewEntry entry{static_cast<int>(percent), -1};
        const std::string move = word.substr(colon + 1);
        if (move != "-") {
            Check fault;
            const std::vector<MoveEntry> moves = ParseMoveList(move, &fault, size);
            // The point must parse as exactly one move and lie inside the record's board.
            if (fault.fault != Fault::None || moves.size() != 1 || moves[0].x < 0 || moves[0].y < 0 ||
                moves[0].x >= size || moves[0].y >= size) {
                *error = "unreadable entry '" + word + "'";
                return std::nullopt;
            }
            entry.best = PointIndex(moves[0].x, moves[0].y);
        }
        review.entries.push_back(entry);
    }
    return review;
}

void AddReview(const GameReview& review, GameRecord* record) {
    record->fields.emplace_back(REVIEW_FIELD, ReviewText(review, record->size));
}

std::optional<GameReview> ReadReview(const GameRecord& record, std::string* error) {
    error->clear();
    const std::string text = record.Field(REVIEW_FIELD);
    // An absent or empty field means no review: the result is empty with error cleared.
    if (text.empty()) return std::nullopt;
    auto review = ParseReview(text, record.size, error);
    // The count is checked only for a review that parsed; a parse failure has already set error. A
    // game of 30 moves needs 31 entries.
    if (review && review->entries.size() != record.moves.size() + 1) {
        *error = "the review has " + std::to_string(review->entries.size()) + " positions, the game " +
                 std::to_string(record.moves.size() + 1);
        return std::nullopt;
    }
    return review;
}

}  // namespace records
