/*
 * Sets up engine state for tests: pattern tables are loaded once per process, each test starts
 * from reset boards under a rule, and positions are placed either by writing stones straight onto
 * both boards or by pushing moves onto both stacks. Line and point values are rebuilt from the
 * tables and copied back into the engine's globals, and StoreValues then rebuilds the kept state
 * from them. Snapshots and PositionDifference compare state before and after a call, so tests can
 * check that nothing changed.
 */
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <cstring>

#include "engine/patterns.h"
#include "engine/values.h"

void EngineTest::SetUpTestSuite() {
    // The static local runs the load only once per process; every later suite reuses the cached
    // result and asserts on it again.
    static const bool loaded = LoadPatternTables(RENJU_TABLE_DIR).ok;
    ASSERT_TRUE(loaded) << "pattern tables not found in " RENJU_TABLE_DIR;
}

void EngineTest::SetUp() {
    ResetWithRule(0);
}

void EngineTest::ResetWithRule(int rule) {
    g_rule = rule;
    ResetBoards();
}

void SetPosition(const std::vector<std::string>& rows, int left, int top) {
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            const uint8_t code = ch == 'X' ? CELL_BLACK : ch == 'O' ? CELL_WHITE : CELL_EMPTY;
            const int x = left + static_cast<int>(c), y = top + static_cast<int>(r);
            // The stones bypass the stack, so the stack count stays as reset, and the engine's
            // incremental values know nothing of them until they are recomputed below.
            g_board[CellIndex(x, y)] = code;
            g_gameBoard[CellIndex(x, y)] = code;
        }
    }
    StoreValues(RecomputedValues());
}

void PlayMoves(const std::string& moves) {
    size_t at = 0;
    while (at < moves.size()) {
        // For the last token find returns npos, and min clamps it to the size; at then passes the
        // end and the loop stops. A double space yields an empty token, which is skipped.
        const size_t end = std::min(moves.find(' ', at), moves.size());
        const std::string move = moves.substr(at, end - at);
        at = end + 1;
        if (move.empty()) continue;
        // stoi stops at the comma, so "3,4" gives x 3, and the text after the comma gives y 4.
        const int x = std::stoi(move), y = std::stoi(move.substr(move.find(',') + 1));
        RecordPush(x, y);
        EnginePush(x, y);
    }
}

void PlayDiagram(const std::vector<std::string>& rows, int left, int top) {
    std::vector<MoveEntry> black, white;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const MoveEntry m{left + static_cast<int>(c), top + static_cast<int>(r)};
            if (rows[r][c] == 'X') black.push_back(m);
            if (rows[r][c] == 'O') white.push_back(m);
        }
    }
    // Black moves first, so a real game holds as many black stones as white, or one more.
    ASSERT_TRUE(black.size() == white.size() || black.size() == white.size() + 1)
        << black.size() << " black and " << white.size() << " white stones";
    // Black's i-th stone, then White's i-th, so the stones alternate colours in row-by-row order
    // within each colour.
    for (size_t i = 0; i < black.size(); ++i) {
        RecordPush(black[i].x, black[i].y);
        EnginePush(black[i].x, black[i].y);
        if (i < white.size()) {
            RecordPush(white[i].x, white[i].y);
            EnginePush(white[i].x, white[i].y);
        }
    }
}

std::pair<int, int> MarkedPoint(const std::vector<std::string>& rows, int left, int top, char mark) {
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t c = rows[r].find(mark);
        if (c != std::string::npos) return {left + static_cast<int>(c), top + static_cast<int>(r)};
    }
    // The failure is recorded without stopping the test, and (0,0) is returned so the caller can
    // go on.
    ADD_FAILURE() << "diagram without '" << mark << "'";
    return {0, 0};
}

ValueSnapshot RecomputedValues() {
    ValueSnapshot v{};
    for (int y = 0; y < BOARD_SIZE; ++y) {
        for (int x = 0; x < BOARD_SIZE; ++x) {
            // Occupied points keep the zeros from the value-initialised snapshot.
            if (g_board[CellIndex(x, y)] != CELL_EMPTY) continue;
            const int p = PointIndex(x, y);
            for (int d = 0; d < 4; ++d) {
                const int32_t index = LineIndex(x, y, d);
                // Black's table has one block of LINE_INDEX_COUNT entries per g_restricted value,
                // while White's has a single block.
                v.blackLine[p][d] = g_blackTable[g_restricted * LINE_INDEX_COUNT + index];
                v.whiteLine[p][d] = g_whiteTable[index];
                v.blackValue[p] += v.blackLine[p][d];
                v.whiteValue[p] += v.whiteLine[p][d];
            }
        }
    }
    return v;
}

ValueSnapshot CurrentValues() {
    ValueSnapshot v;
    std::memcpy(v.blackLine, g_blackLine, sizeof v.blackLine);
    std::memcpy(v.whiteLine, g_whiteLine, sizeof v.whiteLine);
    std::memcpy(v.blackValue, g_blackValue, sizeof v.blackValue);
    std::memcpy(v.whiteValue, g_whiteValue, sizeof v.whiteValue);
    return v;
}

void StoreValues(const ValueSnapshot& v) {
    std::memcpy(g_blackLine, v.blackLine, sizeof v.blackLine);
    std::memcpy(g_whiteLine, v.whiteLine, sizeof v.whiteLine);
    std::memcpy(g_blackValue, v.blackValue, sizeof v.blackValue);
    std::memcpy(g_whiteValue, v.whiteValue, sizeof v.whiteValue);
    RebuildKeptState();
}

EngineSnapshot TakeEngineSnapshot() {
    EngineSnapshot s;
    s.board.assign(g_board, g_board + BOARD_CELLS);
    // The stack is flattened to x,y pairs, and only its first g_stackCount entries are copied.
    for (int i = 0; i < g_stackCount; ++i) {
        s.stack.push_back(g_stack[i].x);
        s.stack.push_back(g_stack[i].y);
    }
    s.stackCount = g_stackCount;
    s.values = CurrentValues();
    return s;
}

std::string PositionDifference(const Position& a, const Position& b) {
    const auto differs = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) != 0; };
    if (differs(a.board, b.board)) return "board";
    // Only the entries up to stackCount are compared; max turns a negative count into a
    // zero-length compare.
    if (a.stackCount != b.stackCount ||
        std::memcmp(a.stack, b.stack, sizeof(MoveEntry) * std::max(0, a.stackCount)) != 0)
        return "stack";
    if (a.key != b.key) return "key";
    if (differs(a.blackLine, b.blackLine)) return "Black's lines";
    if (differs(a.whiteLine, b.whiteLine)) return "White's lines";
    if (differs(a.blackValue, b.blackValue)) return "Black's values";
    if (differs(a.whiteValue, b.whiteValue)) return "White's values";
    if (differs(a.lineIndex, b.lineIndex)) return "line indices";
    if (!(a.valueSummary == b.valueSummary)) return "value summary";
    if (!(a.threatPoints == b.threatPoints)) return "threat points";
    if (a.keepCodes != b.keepCodes) return "whether codes are kept";
    // Point codes are compared only when both positions keep them.
    if (a.keepCodes && differs(a.codes, b.codes)) return "point codes";
    return "";
}
