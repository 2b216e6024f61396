// Small positions with one right answer each, for the searches' tests.
#pragma once

#include <string>
#include <vector>

#include "engine/position.h"

struct TacticalCase {
    const char* name;
    int rule;  // the menu rule: 0 basic, 1 Japanese
    std::vector<std::string> rows;
    std::vector<int> good;  // the only moves that keep the game (x + 19 y)
};

// Black to move in each (the diagrams are set without a stack).
inline std::vector<TacticalCase> TacticalCases() {
    return {
        {"make the double four",
         0,
         {"..X.....", "..X.....", "..X.....", "...XXXO.", "........", "O.O....O"},
         {PointIndex(2, 3)}},
        {"block the four",
         1,
         {"........", ".OOOO...", "X.......", "........", ".X..X..."},
         {PointIndex(0, 1), PointIndex(5, 1)}},
        {"stop the double four in the making",
         0,
         {"..O.....", "..O.....", "..O.....", "...OOOX.", "........", "...X...."},
         {PointIndex(1, 3), PointIndex(2, 3), PointIndex(2, 4)}},
        {"make the four-three",
         1,
         {"........", "....X...", "....X...", "OXXX....", "........", ".O....O."},
         {PointIndex(4, 3)}},
    };
}
