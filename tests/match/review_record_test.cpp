// A game review kept in a record: written, read back, and refused when it does not fit the game.
#include "records/review_record.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/position.h"

namespace {

// Builds a record of the given board size with `moves` move entries made from the index alone; the
// review tests need only the size and the move count, not a playable game.
records::GameRecord RecordOf(int size, int moves) {
    records::GameRecord record;
    record.size = size;
    for (int i = 0; i < moves; ++i)
        record.moves.push_back({i, 0, 0});
    return record;
}

TEST(ReviewRecord, IsReadBackFromTheRecordItWasWrittenInto) {
    for (const int size : {15, 19}) {
        // A review holds one entry per position, and two moves give three positions, so three
        // entries; an entry of -1 is written as "-", as the ReviewText check below shows.
        records::GameReview review{100000, {{50, PointIndex(7, 7)}, {46, PointIndex(8, 6)}, {100, -1}}};
        records::GameRecord record = RecordOf(size, 2);
        records::AddReview(review, &record);
        std::ostringstream out;
        // The review is checked after a full text round trip through WritePsq and ReadPsq, not
        // only after AddReview.
        records::WritePsq(out, record);
        std::istringstream in(out.str());
        std::string error;
        const auto read = records::ReadPsq(in, &error);
        ASSERT_TRUE(read) << error;
        const auto back = records::ReadReview(*read, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, review);
        // The moves stay the first lines: other programs replay the game.
        EXPECT_EQ(read->moves.size(), 2u);
    }
    // h8 is the centre of 15 x 15 in the field's notation.
    EXPECT_EQ(records::ReviewText({20000, {{52, PointIndex(7, 7)}, {48, -1}}}, 15), "nodes=20000 52:h8 48:-");
}

TEST(ReviewRecord, BadReviewsAreRefusedWithTheirReason) {
    const struct {
        const char* text;
        int moves;
        const char* reason;
    } cases[] = {
        {"52:h8", 0, "no node limit"},
        {"nodes=x 52:h8", 0, "no node limit"},
        {"nodes=100 101:h8", 0, "unreadable entry '101:h8'"},
        {"nodes=100 52h8", 0, "unreadable entry '52h8'"},
        {"nodes=100 52:z99", 0, "unreadable entry '52:z99'"},
        {"nodes=100 52:h8 50:-", 2, "the review has 2 positions, the game 3"},
    };
    for (const auto& c : cases) {
        records::GameRecord record = RecordOf(15, c.moves);
        // The text goes in as a raw field, so malformed reviews reach ReadReview without passing
        // through AddReview.
        record.fields.emplace_back(records::REVIEW_FIELD, c.text);
        std::string error;
        EXPECT_FALSE(records::ReadReview(record, &error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
    }
    // The error starts non-empty so the test shows ReadReview clears it when a record has no
    // review field: an empty result with an empty error means absent, not broken.
    std::string error = "stale";
    EXPECT_FALSE(records::ReadReview(RecordOf(15, 3), &error));
    EXPECT_EQ(error, "") << "a record without a review is no fault";
}

}  // namespace
