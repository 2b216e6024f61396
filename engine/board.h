// The two move stacks (game record and engine) and the rule of the game.
#pragma once

#include <cstdint>

#include "engine/position.h"

// The engine position of the window's game. The names below are its parts, kept for the code
// that works on the one game.
extern Position g_position;

// Engine board: the position being evaluated, with a frame of CELL_BORDER.
inline constexpr auto& g_board = g_position.board;
inline constexpr auto& g_stackCount = g_position.stackCount;
inline constexpr auto& g_stack = g_position.stack;

// Game record: the game as played. Only its playing cells are used; the frame stays 0.
extern uint8_t g_gameBoard[BOARD_CELLS];
extern int32_t g_moveCount;
extern MoveEntry g_moves[POINT_COUNT];

// The rules, by the numbers the menu and the settings keep: no restrictions, Japanese
// (restrictions for Black), international (restrictions and the opening rules).
enum class Rule : int32_t {
    FREE = 0,
    JAPANESE = 1,
    INTERNATIONAL = 2,
};
constexpr int32_t RuleNumber(Rule r) {
    return static_cast<int32_t>(r);
}
constexpr Rule RuleOf(int32_t number) {
    return static_cast<Rule>(number);
}
constexpr bool RestrictsBlack(Rule r) {
    return r != Rule::FREE;
}

// Rule chosen in the menu (a Rule's number), the rule of the current game, and whether Black
// plays under restrictions in it. The last two change only in
// ResetBoards, so a new rule takes effect at the next game.
extern int32_t g_rule;
extern int32_t g_gameRule;
inline constexpr auto& g_restricted = g_position.restricted;

// Callers push only empty points; the pushes do not check.
void RecordPush(int x, int y);
void RecordPop();
void EnginePush(int x, int y);
void EnginePop();
void ResetBoards();
