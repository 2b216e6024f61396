// A protocol engine that misbehaves on purpose, for the match runner's tests. The first
// argument names the fault; "legal" plays the first empty point, row by row, and "greedy" does
// the same but first makes a five when it can and else blocks the opponent's. "mixed" plays
// greedy on about half of the openings and legal on the others, the same way with either colour.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace {

void Say(const std::string& line) {
    std::cout << line << std::endl;
}

constexpr int SIDE = 19;
using Point = std::pair<int, int>;
using Stones = std::map<Point, int>;  // 1: own, 2: the opponent's

// Whether a stone of owner at p would stand in a line of five or more.
bool MakesFive(const Stones& stones, Point p, int owner) {
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& step : steps) {
        int run = 1;
        for (int sign : {1, -1}) {
            for (Point q{p.first + sign * step[0], p.second + sign * step[1]};;
                 q.first += sign * step[0], q.second += sign * step[1]) {
                const auto it = stones.find(q);
                if (it == stones.end() || it->second != owner) break;
                ++run;
            }
        }
        if (run >= 5) return true;
    }
    return false;
}

// The first empty point, row by row, where a stone of owner makes five; or none.
std::optional<Point> FiveFor(const Stones& stones, int owner) {
    for (int p = 0; p < SIDE * SIDE; ++p) {
        const Point point{p % SIDE, p / SIDE};
        if (!stones.count(point) && MakesFive(stones, point, owner)) return point;
    }
    return std::nullopt;
}

// Picks by the opening's stones, which lie near the centre; the fake players' own first moves
// go to the first row, so both colours see the same stones here.
bool GreedyOpening(const Stones& stones) {
    int sum = 0;
    for (const auto& [point, owner] : stones)
        if (std::abs(point.first - SIDE / 2) <= 2 && std::abs(point.second - SIDE / 2) <= 2)
            sum += point.first;
    return sum % 2 == 0;
}

void SleepForever() {
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(60));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "legal";
    Stones stones;
    Point last{-1, -1};
    std::optional<bool> greedy;  // mixed: chosen at the first move
    bool inBoard = false;
    std::string line;
    while (std::getline(std::cin, line)) {
        int x = 0, y = 0, field = 0;
        if (inBoard && std::sscanf(line.c_str(), "%d,%d,%d", &x, &y, &field) == 3) {
            stones[{x, y}] = field == 1 ? 1 : 2;
            if (field == 2) last = {x, y};
            continue;
        }
        bool moveWanted = false;
        if (line.rfind("START", 0) == 0) {
            if (mode == "mute-start") continue;
            Say(mode == "refuse-start" ? "ERROR no board for me" : "OK");
        } else if (line == "BOARD") {
            inBoard = true;
        } else if (line == "DONE") {
            inBoard = false;
            moveWanted = true;
        } else if (std::sscanf(line.c_str(), "TURN %d,%d", &x, &y) == 2) {
            stones[{x, y}] = 2;
            last = {x, y};
            moveWanted = true;
        } else if (line == "END") {
            if (mode == "ignore-end") SleepForever();
            return 0;
        }
        if (!moveWanted) continue;
        if (mode == "crash") std::abort();
        if (mode == "exit") std::exit(3);
        if (mode == "silent" || mode == "ignore-end") continue;
        if (mode == "close-output") {
            close(STDOUT_FILENO);
            SleepForever();
        }
        if (mode == "garbage") {
            Say("MESSAGE thinking hard");
            Say("please wait");
            continue;
        }
        if (mode == "occupied") {
            Say(std::to_string(last.first) + "," + std::to_string(last.second));
            continue;
        }
        if (mode == "off-board") {
            Say("19,4");
            continue;
        }
        if (mode == "chatty") {
            Say("DEBUG looking");
            Say("MESSAGE " + std::string(10000, 'm'));  // longer than any line the runner keeps
            Say("ERROR a complaint that is not an answer");
        }
        std::optional<Point> move;
        if (mode == "mixed" && !greedy) greedy = GreedyOpening(stones);
        if (mode == "greedy" || (mode == "mixed" && *greedy)) {
            move = FiveFor(stones, 1);
            if (!move) move = FiveFor(stones, 2);
        }
        for (int p = 0; p < SIDE * SIDE && !move; ++p) {
            const Point point{p % SIDE, p / SIDE};
            if (!stones.count(point)) move = point;
        }
        if (move) {
            stones[*move] = 1;
            Say(std::to_string(move->first) + "," + std::to_string(move->second));
        }
    }
    return 0;
}
