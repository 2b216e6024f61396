// The position the engine works on: the padded board, the move stack, every empty point's line
// values and their sums, what is kept beside them, and the key of the stones. The window's game
// uses one global instance (engine/board.h names its parts); a search may copy it and work on
// its own copy in its own thread.
#pragma once

#include <cstdint>

#include "engine/codes.h"
#include "engine/value_classes.h"

constexpr int BOARD_SIZE = 19;    // points per side
constexpr int BOARD_PAD = 5;      // border cells on each side: as far as a line index reads
constexpr int BOARD_STRIDE = 29;  // cells per padded row
constexpr int BOARD_CELLS = 841;  // 29 x 29
constexpr int POINT_COUNT = 361;  // 19 x 19, also the capacity of each stack

// One byte per cell; the values fit in two bits, which the line index relies on.
enum CellCode : uint8_t {
    CELL_EMPTY = 0,
    CELL_BORDER = 1,
    CELL_BLACK = 2,
    CELL_WHITE = 3,
};

struct MoveEntry {
    int32_t x;
    int32_t y;
};
// The stack entry of a pass: the side to move changed and no stone was placed.
constexpr MoveEntry PASS_ENTRY = {-1, -1};

constexpr int PointIndex(int x, int y) {
    return x + BOARD_SIZE * y;
}
constexpr int CellIndex(int x, int y) {
    return (x + BOARD_PAD) + BOARD_STRIDE * (y + BOARD_PAD);
}
constexpr bool OnBoard(int x, int y) {
    return x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE;
}
// Colour of the move with zero-based number n: Black first.
constexpr uint8_t StoneOfMove(int n) {
    return static_cast<uint8_t>(CELL_BLACK + (n & 1));
}

// Aligned and padded to whole 16-byte blocks so that scans can read four points at a time;
// the padding stays 0.
constexpr int POINT_COUNT_PADDED = (POINT_COUNT + 3) / 4 * 4;

// Kept with the point values, so that the evaluation need not scan the whole board: the
// totals of each colour's point values, and which points reach NOTABLE_VALUE (bit p % 64 of
// word p / 64), the only points it looks at one by one.
constexpr int32_t NOTABLE_VALUE = 13;
constexpr int32_t THREAT_LINE_VALUE = ClassRange(CLASS_THREE).low;
constexpr int SUMMARY_WORDS = (POINT_COUNT + 63) / 64;
struct ValueSummary {
    int32_t blackTotal;
    int32_t whiteTotal;
    uint64_t blackNotable[SUMMARY_WORDS];
    uint64_t whiteNotable[SUMMARY_WORDS];
    bool operator==(const ValueSummary&) const = default;
};

// Points where one of a colour's lines is an open three or better (THREAT_LINE_VALUE or more),
// whatever the sum of its other lines: where the threat searches look. Kept only while switched
// on, so that the levels' searches, which never look, do not pay for them.
struct ThreatPoints {
    uint64_t black[SUMMARY_WORDS];
    uint64_t white[SUMMARY_WORDS];
    bool operator==(const ThreatPoints&) const = default;
};

// A point's line shapes and point code for both colours (engine/codes.h); on a stone the
// shapes are 0 and the codes CODE_STONE. Side by side, so that a change reads one cache line.
struct CodedPoint {
    uint8_t blackShape[4];  // slot = LineDirection
    uint8_t whiteShape[4];
    uint16_t black;
    uint16_t white;
    bool operator==(const CodedPoint&) const = default;
};

// Weights of the point codes, for sums over every point that the position keeps beside its
// codes while it is given them (KeepCodeSums; the learned evaluation's): for each colour's code
// one weight for each side to move, and up to three flag bits, each counted over the points.
constexpr int CODE_FLAG_BITS = 3;
struct CodeWeight {
    int16_t weight[2];  // with Black to move, with White to move
    uint8_t flags;
};
struct CodeWeights {
    CodeWeight black[CODE_STONE + 1];  // the stone's code last
    CodeWeight white[CODE_STONE + 1];
};
struct CodeSums {
    int32_t sum[2];                          // by side to move, both colours' weights
    int16_t flagCount[2][CODE_FLAG_BITS];  // [Black, White][bit]: points with the bit set
    bool operator==(const CodeSums&) const = default;
};

// Random keys of a stone of either colour (0 Black, 1 White) on each point (splitmix64 from a
// fixed seed, so that keys are the same from run to run).
struct StoneKeyTable {
    uint64_t key[2][POINT_COUNT];
};
constexpr StoneKeyTable BuildStoneKeys() {
    StoneKeyTable t{};
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (auto& colour : t.key) {
        for (uint64_t& key : colour) {
            state += 0x9E3779B97F4A7C15ull;
            uint64_t z = state;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            key = z ^ (z >> 31);
        }
    }
    return t;
}
inline constexpr StoneKeyTable STONE_KEYS = BuildStoneKeys();
constexpr uint64_t StoneKey(int point, uint8_t stone) {
    return STONE_KEYS.key[stone == CELL_WHITE ? 1 : 0][point];
}

// What one push changed of the line values, so that its pop can put them back instead of
// looking them up again: the pushed point's own lines, and each other changed line (its point
// times 4 plus its direction) with its values before; while codes are kept, also each line
// whose shape changed though its values did not. A count of -1 marks a push whose record
// no longer holds (the position was set up or rebuilt since): its pop looks the values up.
struct ValueUndo {
    struct Line {
        int16_t slot;
        int8_t black, white;
    };
    // While codes are kept: each line's shapes and its point's codes before, by the same number.
    struct LineCodes {
        uint8_t blackShape, whiteShape;
        uint16_t black, white;
    };
    int8_t ownBlack[4], ownWhite[4];
    int32_t count;
    CodeSums sums;  // before the push, while code sums are kept
    Line lines[8 * BOARD_PAD];
    CodedPoint ownCodes;
    LineCodes lineCodes[8 * BOARD_PAD];
};

// The parts are plain data that the engine's functions read directly; moves change them only
// through Push, Pop and Pass, which keep every part consistent with the board. Setting a
// position up by writing cells (tests, the frame of a smaller board) ends with Rebuild.
struct Position {
    uint8_t board[BOARD_CELLS];  // with a frame of CELL_BORDER
    int32_t stackCount;
    MoveEntry stack[POINT_COUNT];
    int32_t restricted;  // 1: Black plays under restrictions; picks the half of the tables

    int32_t blackLine[POINT_COUNT][4];  // slot = LineDirection
    int32_t whiteLine[POINT_COUNT][4];
    alignas(16) int32_t blackValue[POINT_COUNT_PADDED];  // sum of the four Black slots
    alignas(16) int32_t whiteValue[POINT_COUNT_PADDED];
    ValueSummary valueSummary;
    ThreatPoints threatPoints;
    bool keepThreatPoints;
    // Kept only while switched on (KeepCodes), so that the searches that never read them do not
    // pay for them.
    CodedPoint codes[POINT_COUNT];
    bool keepCodes;
    // While codes are kept and weights given: the codes' weighted sums over every point.
    const CodeWeights* codeWeights;
    CodeSums codeSums;
    uint64_t key;  // XOR of StoneKey of every stone on the board

    // Every point's line index on each direction, kept current as cells change (for occupied
    // points too, for when they are emptied again), and the cells as those indices last saw them.
    int32_t lineIndex[POINT_COUNT][4];
    uint8_t indexedCells[BOARD_CELLS];
    // The record of each push on the stack, by its number.
    ValueUndo valueUndo[POINT_COUNT];

    // Places the side to move's stone on the empty point (x, y). Debug builds check the point,
    // the stack depth and the key.
    void Push(int x, int y);
    // Takes back the last push or pass; nothing when the stack is empty.
    void Pop();
    // The side to move passes: the stack count moves past a PASS_ENTRY.
    void Pass();

    uint8_t SideToMove() const { return StoneOfMove(stackCount); }
    bool Empty(int point) const { return board[CellIndex(point % BOARD_SIZE, point / BOARD_SIZE)] == CELL_EMPTY; }

    // An empty board with its frame, nothing on the stack, all values 0, for this rule.
    void Clear(int32_t restrictedBlack);
    // Recomputes the line values, their summary and threat points, the line indices and the
    // key from the board, after setup code wrote cells directly.
    void Rebuild();
    // The key computed from the board, for checks.
    uint64_t KeyOfBoard() const;
};

// Stands a stone on a cell of the position's board for as long as it lives, without touching
// the stack, the values or the key: the rule test's trial stones, which only line lookups read.
class TrialStone {
public:
    TrialStone(Position& position, int cell, uint8_t stone)
        : board_(position.board), cell_(cell), was_(position.board[cell]) {
        board_[cell_] = stone;
    }
    ~TrialStone() { board_[cell_] = was_; }
    TrialStone(const TrialStone&) = delete;
    TrialStone& operator=(const TrialStone&) = delete;

private:
    uint8_t* board_;
    int cell_;
    uint8_t was_;
};

// A push taken back when the guard goes out of scope.
class MoveGuard {
public:
    MoveGuard(Position& position, int point) : position_(position) {
        position_.Push(point % BOARD_SIZE, point / BOARD_SIZE);
    }
    ~MoveGuard() { position_.Pop(); }
    MoveGuard(const MoveGuard&) = delete;
    MoveGuard& operator=(const MoveGuard&) = delete;

private:
    Position& position_;
};
