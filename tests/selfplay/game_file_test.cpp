// The training games' file format: what is written reads back the same, and damaged records
// are refused rather than read as other games.
#include "tools/selfplay/game_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using selfplay::End;
using selfplay::Game;
using selfplay::MoveReason;

// Every field away from its default, and values that need all their bytes.
Game FullGame() {
    Game g;
    g.number = 0x01020304;
    g.renju = true;
    g.aBlack = false;
    g.size = 19;
    g.opening = 25;
    g.end = End::Forbidden;
    g.blackResult = -1;
    g.randomMoves = 2;
    // This value is above 2^31, so it needs the full unsigned 32-bit range to read back unchanged.
    g.nodesA = 4000000000u;
    g.nodesB = 123456;
    // The points (0,18), (18,0) and (18,18) put both ends of the 19 x 19 coordinate range into the
    // record.
    g.moves = {{9, 9}, {10, 8}, {7, 11}, {0, 18}, {18, 0}, {18, 18}, {3, 4}};
    g.searched = {
        {5, 12, MoveReason::Search, -999000, 4294967295u, 7},
        {6, 0, MoveReason::WinByThrees, 999000, 0, 65536},
    };
    return g;
}

// The smallest game: a 5 x 5 free-rule game with no searched position, drawn.
Game SmallGame() {
    Game g;
    g.number = 7;
    g.size = 5;
    g.end = End::NoMove;
    g.moves = {{2, 2}, {2, 1}, {4, 4}};
    return g;
}

TEST(GameFileTest, RecordsReadBackAsWritten) {
    for (const Game& g : {FullGame(), SmallGame()}) {
        std::string bytes;
        selfplay::AppendGame(g, bytes);
        // A record is 26 header bytes plus 2 per move plus 16 per searched position. FullGame
        // gives 26 + 14 + 32 = 72, and SmallGame gives 26 + 6 = 32.
        EXPECT_EQ(bytes.size(), 26 + 2 * g.moves.size() + 16 * g.searched.size());
        std::vector<Game> read;
        std::string error;
        ASSERT_TRUE(selfplay::ParseGames(bytes, read, &error)) << error;
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], g);
    }
}

TEST(GameFileTest, JoinedRecordsAreADataFile) {
    std::string bytes;
    selfplay::AppendGame(FullGame(), bytes);
    selfplay::AppendGame(SmallGame(), bytes);
    selfplay::AppendGame(FullGame(), bytes);
    std::vector<Game> read;
    ASSERT_TRUE(selfplay::ParseGames(bytes, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], FullGame());
    EXPECT_EQ(read[1], SmallGame());
    EXPECT_EQ(read[2], FullGame());
}

// A record cut anywhere is refused, so that a half-written file is never taken for a game.
TEST(GameFileTest, CutRecordsAreRefused) {
    std::string bytes;
    selfplay::AppendGame(FullGame(), bytes);
    // Every prefix from 1 byte up to one short of the whole record must fail, report "cut short",
    // and add no game.
    for (size_t length = 1; length < bytes.size(); ++length) {
        std::vector<Game> read;
        std::string error;
        EXPECT_FALSE(selfplay::ParseGames(std::string_view(bytes).substr(0, length), read, &error)) << length;
        EXPECT_TRUE(read.empty());
        EXPECT_NE(error.find("cut short"), std::string::npos) << length << ": " << error;
    }
}

TEST(GameFileTest, FieldsOutOfRangeAreRefused) {
    std::string good;
    selfplay::AppendGame(FullGame(), good);
    struct Case {
        const char* name;
        size_t offset;
        uint8_t value;
    };
    // For FullGame this is 26 + 2 * 7 = 40, and the second searched entry starts 16 bytes later,
    // at 56.
    const size_t firstSearched = 26 + 2 * FullGame().moves.size();
    // Each value lies just outside what is accepted. A size of 4 or 20 falls outside 5 to 19, and
    // opening 26 follows FullGame's 25. Ply 7 equals the number of moves, and a second ply of 5
    // repeats the first ply instead of following it.
    const Case cases[] = {
        {"magic", 0, 'X'},
        {"unknown flag", 8, 4},
        {"board too small", 9, 4},
        {"board too large", 9, 20},
        {"opening", 10, 26},
        {"end", 11, 4},
        {"result", 12, 2},
        {"move off the board", 26, 19},
        {"searched ply past the moves", firstSearched, 7},
        {"searched plies out of order", firstSearched + 16, 5},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        // Each case changes one byte of a fresh copy, so that a refusal comes from that field
        // alone.
        bytes[c.offset] = static_cast<char>(c.value);
        std::vector<Game> read;
        EXPECT_FALSE(selfplay::ParseGames(bytes, read)) << c.name;
    }
}

TEST(GameFileTest, SamplesAreFromTheSideToMove) {
    Game g = FullGame();
    const std::vector<selfplay::Sample> samples = selfplay::SamplesOf(g);
    ASSERT_EQ(samples.size(), 2u);
    // Ply 5: White to move, and Black lost.
    EXPECT_FALSE(samples[0].blackToMove);
    // The result is taken from the mover's side. blackResult is -1 and White is to move, so the
    // sample's result is 1. The move is the one played at that ply, moves[5].
    EXPECT_EQ(samples[0].result, 1);
    EXPECT_EQ(samples[0].move, (selfplay::Move{18, 18}));
    EXPECT_EQ(samples[0].search->score, -999000);
    // Ply 6: Black to move.
    EXPECT_TRUE(samples[1].blackToMove);
    EXPECT_EQ(samples[1].result, -1);
    EXPECT_EQ(samples[1].move, (selfplay::Move{3, 4}));
    g.blackResult = 0;
    for (const selfplay::Sample& s : selfplay::SamplesOf(g))
        EXPECT_EQ(s.result, 0);
}

TEST(GameFileTest, FolderReadsItsGameFilesInNameOrder) {
    // The process id in the folder name keeps concurrent test runs out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("renju-game-file-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The files are written in the reverse of their name order, so the order they are read in must
    // come from the names.
    ASSERT_TRUE(selfplay::WriteGameFile(folder / "g000002.rsg", FullGame()));
    ASSERT_TRUE(selfplay::WriteGameFile(folder / "g000001.rsg", SmallGame()));
    std::ofstream(folder / "g000003.rsg.part") << "left from a stopped run";
    std::vector<Game> read;
    std::string error;
    ASSERT_TRUE(selfplay::ReadGames(folder, read, &error)) << error;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], SmallGame());
    EXPECT_EQ(read[1], FullGame());
    EXPECT_FALSE(std::filesystem::exists(folder / "g000001.rsg.part"));

    // One damaged .rsg file fails the whole read, and the error names that file.
    std::ofstream(folder / "g000004.rsg") << "RSG1 but nothing after";
    read.clear();
    EXPECT_FALSE(selfplay::ReadGames(folder, read, &error));
    EXPECT_NE(error.find("g000004.rsg"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace
