// Self-play games as training data: each game's moves, how it ended, and what the search said
// at every position it was asked about.
//
// A data file is a sequence of game records and nothing else, so that game files joined end to
// end (cat *.rsg > all.rsg) are again a data file. All integers are little-endian.
//
//   offset  bytes  field
//        0      4  magic "RSG1"
//        4      4  game number in its run (u32)
//        8      1  flags: bit 0 renju rule (Black: exactly five wins; double three, double four
//                  and overline lose), else free rule (five or more wins for both);
//                  bit 1 player A had Black
//        9      1  board size, 5 .. 19 points per side
//       10      1  opening, 0 .. 25 (engine/openings.h), the first three moves
//       11      1  end: 0 five, 1 forbidden move by Black, 2 full board, 3 no move left
//       12      1  result for Black (i8): 1 won, 0 drawn, -1 lost
//       13      1  random moves played after the opening
//       14      2  move count M (u16)
//       16      4  node limit of player A a move (u32)
//       20      4  node limit of player B a move (u32)
//       24      2  searched count S (u16)
//       26    2*M  moves: column, row (bytes, from 0 at the upper left), Black first
//        .   16*S  searched positions, in increasing ply:
//                    u16 ply: the position is moves [0, ply); the search chose moves[ply]
//                    u8  depth: deepest finished iteration (0: a threat look or a forced move)
//                    u8  reason (MoveReason)
//                    i32 score, from the side to move's view
//                    u32 search nodes
//                    u32 threat solver nodes
//
// The last move ends the game: a five, or Black's forbidden move, or the board's last point;
// "no move left" is a renju board whose only empty point is forbidden to Black, or a search
// that found no move.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace selfplay {

enum class End : uint8_t { Five = 0, Forbidden = 1, FullBoard = 2, NoMove = 3 };
const char* EndName(End e);

// What decided a searched move (the player's reason strings, as numbers).
enum class MoveReason : uint8_t {
    Search = 0,
    FiveOrOpenFour = 1,
    Lost = 2,
    ForcedBlock = 3,
    WinByFours = 4,
    WinByThrees = 5,
    FirstMove = 6,
    NoMove = 7,
    Other = 255,
};
MoveReason ReasonOf(const char* reason);

struct Move {
    uint8_t x = 0, y = 0;
    bool operator==(const Move&) const = default;
};

struct Searched {
    uint16_t ply = 0;
    uint8_t depth = 0;
    MoveReason reason = MoveReason::Search;
    int32_t score = 0;
    uint32_t nodes = 0;
    uint32_t solverNodes = 0;
    bool operator==(const Searched&) const = default;
};

struct Game {
    uint32_t number = 0;
    bool renju = false;
    bool aBlack = true;
    uint8_t size = 15;
    uint8_t opening = 0;
    End end = End::Five;
    int8_t blackResult = 0;
    uint8_t randomMoves = 0;
    uint32_t nodesA = 0, nodesB = 0;
    std::vector<Move> moves;
    std::vector<Searched> searched;
    bool operator==(const Game&) const = default;
};

// One training position of a game: the board is game.moves[0, ply).
struct Sample {
    const Game* game = nullptr;
    uint16_t ply = 0;
    bool blackToMove = true;
    int result = 0;  // the game's result for the side to move: 1, 0, -1
    Move move;       // the search's choice
    const Searched* search = nullptr;
};
std::vector<Sample> SamplesOf(const Game& game);

// Appends the game's record to `out`.
void AppendGame(const Game& game, std::string& out);
// The records of `bytes`, in order; false with a message at the first that does not hold
// together (games before it are kept).
bool ParseGames(std::string_view bytes, std::vector<Game>& games, std::string* error = nullptr);

// Writes one game to `path` whole or not at all (through a temporary file beside it).
bool WriteGameFile(const std::filesystem::path& path, const Game& game);
// The games of a data file, or of every *.rsg file of a folder in name order.
bool ReadGames(const std::filesystem::path& path, std::vector<Game>& games, std::string* error = nullptr);

}  // namespace selfplay
