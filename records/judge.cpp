/*
 * Judges each move of a game played on the engine library's global boards. Play checks bounds and
 * occupancy, then decides whether the move ended the game. For Black under restrictions it asks
 * the engine's classifiers; otherwise it counts lines itself. Accepted stones are pushed onto both
 * the record and the engine stacks. The constructor sets the global rule and resets the boards, so
 * every later query reads that shared state, and moves_ alone decides whose turn it is.
 */
#include "records/judge.h"

#include <algorithm>

#include "engine/classes.h"
#include "player/board_size.h"

namespace records {

const char* ColourName(Colour c) {
    return c == Colour::Black ? "black" : "white";
}

// restricted_ is true only for RULE_RENJU; any other rule value plays unrestricted, like
// RULE_FREE.
Judge::Judge(int rule, int size) : restricted_(rule == RULE_RENJU) {
    // The engine's Japanese rule (1): restrictions for Black and nothing else.
    g_rule = RuleNumber(restricted_ ? Rule::JAPANESE : Rule::FREE);
    ResetBoardsOfSize(size);
    // size_ follows g_boardSize as set by the reset, so the bounds checks in Play match the frame
    // the engine uses.
    size_ = g_boardSize;
}

bool Judge::OnlyPointForbiddenToBlack() const {
    // Holds only with exactly one empty point left, e.g. 224 moves on 15 x 15.
    if (!restricted_ || moves_ != size_ * size_ - 1) return false;
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            if (g_board[CellIndex(x, y)] == CELL_EMPTY) return IsForbiddenBlack(x, y) == 1;
        }
    }
    return false;
}

int Judge::LongestLine(int x, int y, uint8_t stone) const {
    static constexpr int STEPS[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    int longest = 0;
    for (const auto& s : STEPS) {
        // The run starts at 1 for the stone at (x, y) itself, which Play has already pushed, then
        // extends each way until the edge or a different cell.
        int run = 1;
        for (const int sign : {1, -1}) {
            for (int k = 1;; ++k) {
                const int cx = x + sign * k * s[0], cy = y + sign * k * s[1];
                if (!OnBoard(cx, cy) || g_board[CellIndex(cx, cy)] != stone) break;
                ++run;
            }
        }
        longest = std::max(longest, run);
    }
    return longest;
}

Judgement Judge::Play(int x, int y) {
    if (x < 0 || y < 0 || x >= size_ || y >= size_) return {Verdict::Illegal, "off the board"};
    if (g_board[CellIndex(x, y)] != CELL_EMPTY) return {Verdict::Illegal, "occupied"};
    const Colour side = ToMove();
    // The engine's rule test reads the point's values, which exist only while it is empty.
    const bool blackRestricted = side == Colour::Black && restricted_;
    const int32_t code = blackRestricted ? ClassifyBlack(x, y) : 0;
    // The shape is asked only for a forbidden code, and like the code it must be read before the
    // push.
    const ForbiddenShape shape = ThreatOfCode(code) == Threat::FORBIDDEN ? ForbiddenShapeBlack(x, y) : FORBIDDEN_NONE;
    // The stone is placed before any verdict, so a winning or forbidden stone stays on the boards.
    RecordPush(x, y);
    EnginePush(x, y);
    ++moves_;
    if (blackRestricted) {
        // A five counts even where the same stone makes a forbidden shape.
        if (ThreatOfCode(code) == Threat::FIVE) return {Verdict::Win, "five"};
        if (ThreatOfCode(code) == Threat::FORBIDDEN) {
            return {Verdict::Forbidden, shape == FORBIDDEN_OVERLINE      ? "overline"
                                        : shape == FORBIDDEN_DOUBLE_FOUR ? "double four"
                                                                         : "double three"};
        }
    } else {
        // Five or more wins here: three stones left and two right of the new one make a run of 6,
        // reported as "overline" but still a win.
        const int longest = LongestLine(x, y, side == Colour::Black ? CELL_BLACK : CELL_WHITE);
        if (longest >= 5) return {Verdict::Win, longest > 5 ? "overline" : "five"};
    }
    // Tested after the win checks, so a five on the last empty point wins rather than draws.
    if (moves_ == size_ * size_) return {Verdict::Draw, "full board"};
    return {};
}

}  // namespace records
