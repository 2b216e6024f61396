// A game of the window as a record: the rule, the moves and how it ended. It is kept as a .psq
// file (the match runner's format, with the window's rule) or as a move list in renju notation,
// "h8 i9 j10": letters from the left, numbers from the bottom.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "records/psq.h"

namespace records {

enum class Outcome { Open, BlackWins, WhiteWins, Draw };

struct Game {
    int rule = 0;  // the window's rules: 0 basic, 1 Japanese, 2 international
    std::vector<MoveEntry> moves;
    int size = BOARD_SIZE;  // points per side: 15 or 19
    bool operator==(const Game& other) const;
};

// Why a record is refused; the move is 1-based, 0 when the fault lies in no move. Under the
// international rule a game begins with one of the 26 openings: NotAnOpening names the first of
// its three stones that no opening has there, OpeningCutShort a game of one or two stones.
enum class Fault {
    None,
    Unreadable,
    WrongSize,
    OffBoard,
    Occupied,
    Forbidden,
    AfterEnd,
    ResultDiffers,
    NotAnOpening,
    OpeningCutShort
};

struct Check {
    Check() = default;
    Check(Fault f, int m, std::string t, std::string s = {})
        : fault(f), move(m), text(std::move(t)), shape(std::move(s)) {}

    Fault fault = Fault::None;
    int move = 0;
    std::string text;   // the bad move in notation, the bad line or word, the board size or the result
    std::string shape;  // of a forbidden move: "double three", "double four" or "overline"
};

// The board sizes a window's game may have.
bool PlayableSize(int size);

// Numbers count from the bottom of a board of `size` points per side: h8 is the centre of 15 x 15.
std::string MoveName(int x, int y, int size = BOARD_SIZE);  // "h8"; "t5" or "x,y" (1-based) off the board
std::string MoveList(const std::vector<MoveEntry>& moves, int size = BOARD_SIZE);

// Reads a move list; whitespace or commas between moves, any letter case. Points off the board
// are kept so that the check can name them.
std::vector<MoveEntry> ParseMoveList(const std::string& text, Check* fault, int size = BOARD_SIZE);

GameRecord ToPsq(const Game& game, Outcome outcome);
// The rule from the record's Rule field (a match record's "4 renju" is the Japanese rule),
// the moves after the size check. Nothing is checked on the board yet.
Game FromPsq(const GameRecord& record, Check* fault);
const char* OutcomeText(Outcome outcome);  // the Result field: "black wins", "white wins", "draw"

// How many of the first three moves agree with one of the 26 openings about the centre of a
// board of `size`, turned or mirrored any of the eight ways (other programs write them so):
// 3 (or the game's length, if shorter) when they all do, else the number before the first
// that does not.
int MovesFollowingAnOpening(const std::vector<MoveEntry>& moves, int size = BOARD_SIZE);

// Plays the game on the engine boards of its size, which it leaves holding the checked moves
// (callers put their own position back). The first move that is off the board, on a stone,
// after the end, or forbidden to Black, is the fault; a forbidden last move ends the game when `result` says
// White won by it, as a saved game that Black lost so does. A `result` that the moves do not
// reach is a fault too. A game whose last empty point is Black's and forbidden to Black is
// drawn. Under the international rule (2) a game of one or two stones, or one that does not
// begin with an opening, is refused; an empty one is a game not begun. The menu rule g_rule
// is left as it was.
Check Replay(const Game& game, const std::string& result, Outcome* outcome);

}  // namespace records
