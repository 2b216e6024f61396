/*
 * Writes, reads and replays search records, each a position with the search settings used on it
 * and the root answer the search gave. FormatRecord and ParseRecord turn a record into one text
 * line and back. SearchRecordPosition rebuilds the record's position in the engine's global state,
 * sets every search global it uses from the record, runs SearchRoot, and fills in the record's
 * answer. SameAnswer compares two answers. GenerateRecords plays self-play games under each rule,
 * stops at chosen moves to search the position at growing depths, then restores the game and plays
 * on. Everything goes through shared globals, so one call must finish before the next starts.
 */
#include "tools/record/search_record.h"

#include <cstdio>
#include <sstream>

#include "engine/classes.h"
#include "engine/values.h"
#include "platform/random.h"
#include "player/display.h"
#include "player/game_state.h"
#include "player/levels.h"

// The line reads: rule, width, extension limit, depth, margin, seed, the moves, a lone "|", then
// x, y, score, the result count and one "x y score" triple per result.
std::string FormatRecord(const SearchRecord& r) {
    std::ostringstream out;
    out << r.rule << ' ' << r.width << ' ' << r.extensionLimit << ' ' << r.depth << ' ' << r.margin << ' '
        << r.seed << ' ';
    // Each move is two lowercase letters, column then row, counted from 'a' as 0, with no
    // separator between moves. For example, (7, 8) is written "hi", so ParseRecord splits the
    // string into pairs.
    for (const MoveEntry& m : r.moves)
        out << static_cast<char>('a' + m.x) << static_cast<char>('a' + m.y);
    out << " | " << r.x << ' ' << r.y << ' ' << r.score << ' ' << r.results.count;
    for (int i = 0; i < r.results.count; ++i)
        out << ' ' << r.results.moves[i].x << ' ' << r.results.moves[i].y << ' ' << r.results.scores[i];
    return out.str();
}

bool ParseRecord(const std::string& line, SearchRecord* r) {
    std::istringstream in(line);
    std::string moves, bar;
    *r = SearchRecord{};
    // *r is reset first, so fields from an earlier record never survive. On a false return *r is
    // left partly filled.
    if (!(in >> r->rule >> r->width >> r->extensionLimit >> r->depth >> r->margin >> r->seed >> moves >> bar))
        return false;
    // The separator token must be exactly "|". The move string must have an even length, and the
    // rule must be 0, 1 or 2.
    if (bar != "|" || moves.size() % 2 != 0 || r->rule < 0 || r->rule > 2) return false;
    for (size_t i = 0; i < moves.size(); i += 2) {
        // The letters are turned back into coordinates. Any pair that OnBoard refuses, or a move
        // list longer than POINT_COUNT, rejects the whole line.
        const MoveEntry m{moves[i] - 'a', moves[i + 1] - 'a'};
        if (!OnBoard(m.x, m.y) || r->moves.size() >= POINT_COUNT) return false;
        r->moves.push_back(m);
    }
    if (!(in >> r->x >> r->y >> r->score >> r->results.count)) return false;
    // The count is bounded to 0 .. ROOT_MOVES, so the loop below never reads past the result
    // arrays.
    if (r->results.count < 0 || r->results.count > ROOT_MOVES) return false;
    for (int i = 0; i < r->results.count; ++i) {
        if (!(in >> r->results.moves[i].x >> r->results.moves[i].y >> r->results.scores[i])) return false;
    }
    std::string rest;
    // A token left over after the last result makes the line invalid.
    return !(in >> rest);
}

namespace {

// Rebuilds the position from empty by pushing every move onto both the record board and the engine
// board, in game order.
void SetUpPosition(int rule, const std::vector<MoveEntry>& moves) {
    g_rule = rule;
    ResetBoards();
    for (const MoveEntry& m : moves) {
        RecordPush(m.x, m.y);
        EnginePush(m.x, m.y);
    }
    g_humanBlack = g_moveCount % 2;  // the computer is the side to move
}

}  // namespace

// Every global the search reads is set from the record, so the same record always searches the
// same way. The returned value is the node count of this one search.
int64_t SearchRecordPosition(SearchRecord* r) {
    SetUpPosition(r->rule, r->moves);
    g_display = nullptr;
    g_stopSearch = 0;
    g_extensionCount = 0;
    g_searchWidth = r->width;
    g_extensionLimit = r->extensionLimit;
    g_variety = 1;
    g_varietyMargin[1] = r->margin;
    SeedRandom(r->seed);
    g_searchNodes = 0;
    // The results are cleared first because SameAnswer compares all ROOT_MOVES slots. Slots that
    // this search leaves unused must therefore hold their default values.
    r->results = RootResults{};
    r->score = SearchRoot(&r->x, &r->y, r->depth, &r->results);
    return g_searchNodes;
}

// Compares every one of the ROOT_MOVES result slots, not just the first `count`. This relies on
// SearchRecordPosition having cleared the unused slots on both sides. A record read by ParseRecord
// has a default timedOut, since FormatRecord never writes that field.
bool SameAnswer(const SearchRecord& a, const SearchRecord& b) {
    if (a.x != b.x || a.y != b.y || a.score != b.score || a.results.count != b.results.count) return false;
    for (int i = 0; i < ROOT_MOVES; ++i) {
        if (a.results.moves[i].x != b.results.moves[i].x || a.results.moves[i].y != b.results.moves[i].y ||
            a.results.scores[i] != b.results.scores[i])
            return false;
    }
    return a.results.timedOut == b.results.timedOut;
}

namespace {

constexpr int GAMES_PER_RULE = 7;
constexpr int LONGEST_GAME = 60;
// The margin given to a record, chosen by `sample % 3`.
constexpr int MARGINS[] = {32, 0, 64};
// Each position is searched at depths 4, 6, 8, ... as the deepening does, and one step deeper
// only while the last step was short, which keeps the whole record quick to write.
constexpr int DEEPEST = 12;
// Once a depth step takes at least this many nodes, no deeper step is tried for that position.
constexpr int64_t DEEPER_BELOW_NODES = 150000;

// The move the side to move plays in the self-play games: the first three at random near the
// centre, as games open, then a search at the level Basic with the widest variety.
bool PlayOneMove(int32_t* x, int32_t* y) {
    // The first move always lands on (9, 9), because reach is 0 there. The second move falls
    // within 1 of that point (8 .. 10 on each axis), and the third within 2. The draws repeat
    // until they hit an empty cell.
    if (g_moveCount < 3) {
        const int reach = g_moveCount == 0 ? 0 : g_moveCount;  // 1 for the second move, 2 for the third
        do {
            *x = 9 + NextRandom() % (2 * reach + 1) - reach;
            *y = 9 + NextRandom() % (2 * reach + 1) - reach;
        } while (g_board[CellIndex(*x, *y)] != CELL_EMPTY);
        return true;
    }
    // The game is played at level 1 with variety 2. ConfigureSearch sets g_searchDepth and the
    // other settings for this move count.
    g_humanBlack = g_moveCount % 2;
    g_level = 1;
    g_variety = 2;
    ConfigureSearch(g_moveCount);
    RootResults results;
    SearchRoot(x, y, g_searchDepth, &results);
    // An off-board answer returns false, which ends the game in GenerateRecords.
    return OnBoard(*x, *y);
}

}  // namespace

std::vector<SearchRecord> GenerateRecords() {
    // Written with plain minimax, so that no pruning can ever have shaped the record.
    g_searchPruning = false;
    std::vector<SearchRecord> records;
    int sample = 0;
    for (int rule = 0; rule < 3; ++rule) {
        for (int game = 0; game < GAMES_PER_RULE; ++game) {
            // Each game's seed depends only on its rule and its number, so every game replays the
            // same way. For example, rule 1, game 3 uses seed 2003.
            const uint32_t gameSeed = 1000 * (rule + 1) + game;
            g_rule = rule;
            ResetBoards();
            g_display = nullptr;
            g_stopSearch = 0;
            // The margins are reset for every game, because SearchRecordPosition overwrites
            // g_varietyMargin[1] with a record's margin.
            for (int k = 0; k < 3; ++k)
                g_varietyMargin[k] = VARIETY_BASE[k];
            SeedRandom(gameSeed);
            std::vector<MoveEntry> moves;
            // Every few moves from the fourth on, record the position at one depth.
            int next = 3 + game % 3;
            while (static_cast<int>(moves.size()) < LONGEST_GAME) {
                // The first record comes after 3, 4 or 5 moves, depending on the game. The gaps
                // that follow cycle through 4, 5 and 6 moves as `sample` grows.
                if (static_cast<int>(moves.size()) == next) {
                    next += 4 + sample % 3;
                    // Two draws from the game's random sequence are joined into a seed, saved
                    // here. After the record searches reseed the generator, this seed is set again
                    // so the game carries on deterministically.
                    const uint32_t randomState = static_cast<uint32_t>(NextRandom()) << 15 | NextRandom();
                    SearchRecord r;
                    r.rule = rule;
                    r.moves = moves;
                    // The settings of a level's plan at this move.
                    g_humanBlack = g_moveCount % 2;
                    // The level cycles through 1 .. 7 from one sample to the next. The width and
                    // extension limit that ConfigureSearch picks for that level are copied into
                    // the record.
                    g_level = 1 + sample % 7;
                    ConfigureSearch(g_moveCount);
                    r.width = g_searchWidth;
                    r.extensionLimit = g_extensionLimit;
                    r.margin = MARGINS[sample % 3];
                    for (int depth = 4; depth <= DEEPEST; depth += 2) {
                        r.depth = depth;
                        // The seed is one more than the number of records made so far, so each
                        // record has its own seed. For example, the tenth record gets seed 10.
                        r.seed = 1 + static_cast<uint32_t>(records.size());
                        const int64_t nodes = SearchRecordPosition(&r);
                        records.push_back(r);
                        if (depth == 4 && sample % 4 == 0) {  // odd depths now and then
                            SearchRecord odd = r;
                            // Every fourth sample adds an extra record at an odd depth, chosen by
                            // sample / 4 % 2. Sample 0 gets depth 5, sample 4 gets depth 7, and
                            // sample 8 gets depth 5 again.
                            odd.depth = 5 + sample / 4 % 2 * 2;
                            odd.seed = 1 + static_cast<uint32_t>(records.size());
                            SearchRecordPosition(&odd);
                            records.push_back(odd);
                        }
                        if (nodes >= DEEPER_BELOW_NODES) break;
                    }
                    ++sample;
                    std::fprintf(stderr, "\r%zu records", records.size());
                    // Back to the game, its random sequence where it was.
                    SetUpPosition(rule, moves);
                    SeedRandom(randomState);
                }
                int32_t x = -1, y = -1;
                if (!PlayOneMove(&x, &y)) break;
                const int p = PointIndex(x, y);
                const bool blackMoves = g_moveCount % 2 == 0;
                // Whether the move makes a five is checked before it is pushed. Black under the
                // restricted rule is judged by the point's classification; every other case is
                // judged by the colour's value at the point. A winning move is never added, so the
                // game's last recorded position is the one just before the five.
                const bool five = blackMoves ? (g_restricted == 1 ? ThreatOfCode(ClassifyBlack(x, y)) == Threat::FIVE
                                                                  : g_blackValue[p] >= FIVE_VALUE)
                                             : g_whiteValue[p] >= FIVE_VALUE;
                if (five) break;  // the game is over
                RecordPush(x, y);
                EnginePush(x, y);
                moves.push_back({x, y});
            }
        }
    }
    // Pruning is switched back on for whatever runs after this.
    g_searchPruning = true;
    return records;
}
