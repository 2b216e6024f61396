// The tournament player's signature and speed.
//
// By default: fixed positions, each searched afresh to a fixed node count (search and threat
// solver together). "Nodes searched" is the work, "Results" hashes every chosen move, score
// and depth (the behaviour); both are the same on every machine and every run.
// --depth D: time to depth, each position searched to depth D without the threat looks, with
// the search's nodes per second; compare --threads 1 with --threads N.
// --selfplay: nodes per second of the search and the solver over a timed self-play game;
// those figures depend on the machine and its load.
// --threads N: search threads of the player; with more than one the figures vary from run to run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/positions.h"
#include "engine/board.h"
#include "engine/patterns.h"
#include "player/strong/learned.h"
#include "player/strong/position.h"
#include "player/strong/search.h"
#include "player/strong/threats.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// FNV-1a over 64-bit values.
struct ResultHash {
    uint64_t h = 14695981039346656037ull;
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (static_cast<uint64_t>(v) >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

int Signature(int64_t nodes) {
    int64_t total = 0;
    double seconds = 0;
    ResultHash hash;
    std::printf("%-32s %4s %7s %-16s %5s %9s %10s %10s %8s\n", "position", "rule", "move", "reason", "depth",
                "score", "search", "solver", "seconds");
    auto one = [&](const std::string& name, int rule, const char* moves) {
        bench::PlayMoveList(rule, moves);
        strong::ClearTable();  // each position from the same start
        strong::ThinkLimits limits;
        limits.millis = 0;
        limits.nodes = nodes;
        const auto t0 = std::chrono::steady_clock::now();
        const strong::ThinkResult r = strong::Think(limits);
        const double s = Seconds(t0);
        seconds += s;
        total += r.nodes + r.solverNodes;
        hash.Add(r.point);
        hash.Add(r.score);
        hash.Add(r.depth);
        const std::string move = r.point < 0 ? std::string("-")
                                             : std::to_string(r.point % BOARD_SIZE) + "," +
                                                   std::to_string(r.point / BOARD_SIZE);
        std::printf("%-32s %4d %7s %-16s %5d %9d %10lld %10lld %8.3f\n", name.c_str(), rule, move.c_str(), r.reason,
                    r.depth, r.score, static_cast<long long>(r.nodes), static_cast<long long>(r.solverNodes), s);
    };
    for (const bench::BenchPosition& p : bench::POSITIONS)
        one(p.name, p.rule, p.moves);
    int k = 0;
    for (const bench::MiddleGamePosition& p : bench::MIDDLE_GAME)
        one("middle game " + std::to_string(++k), p.rule, p.moves);
    std::printf("Node limit: %lld a position\n", static_cast<long long>(nodes));
    std::printf("Threads: %d\n", strong::GamePlayer().Threads());
    std::printf("Nodes searched: %lld\n", static_cast<long long>(total));
    std::printf("Results: %016llx\n", static_cast<unsigned long long>(hash.h));
    std::printf("Nodes/second: %lld\n", static_cast<long long>(seconds > 0 ? total / seconds : 0));
    return 0;
}

int TimeToDepth(int depth) {
    int64_t total = 0;
    double seconds = 0;
    int reached = 0, count = 0;
    std::printf("%-32s %4s %7s %5s %9s %10s %8s\n", "position", "rule", "move", "depth", "score", "nodes",
                "seconds");
    auto one = [&](const std::string& name, int rule, const char* moves) {
        bench::PlayMoveList(rule, moves);
        strong::ClearTable();
        strong::ThinkLimits limits;
        limits.millis = 3600 * 1000;  // only the depth ends it
        limits.maxDepth = depth;
        limits.threatLooks = false;
        const auto t0 = std::chrono::steady_clock::now();
        const strong::ThinkResult r = strong::Think(limits);
        const double s = Seconds(t0);
        seconds += s;
        total += r.nodes;
        ++count;
        if (r.depth == depth) ++reached;
        std::printf("%-32s %4d %7d %5d %9d %10lld %8.3f\n", name.c_str(), rule, r.point, r.depth, r.score,
                    static_cast<long long>(r.nodes), s);
    };
    for (const bench::BenchPosition& p : bench::POSITIONS)
        one(p.name, p.rule, p.moves);
    int k = 0;
    for (const bench::MiddleGamePosition& p : bench::MIDDLE_GAME)
        one("middle game " + std::to_string(++k), p.rule, p.moves);
    std::printf("Threads: %d\n", strong::GamePlayer().Threads());
    std::printf("Depth %d reached: %d of %d (the others were decided sooner)\n", depth, reached, count);
    std::printf("Time to depth: %.3f s in all\n", seconds);
    std::printf("Nodes/second: %lld\n", static_cast<long long>(seconds > 0 ? total / seconds : 0));
    return 0;
}

int SelfPlay(int32_t millis, int moves) {
    g_rule = 1;
    ResetBoards();
    // Self-play under the renju rule; every position is also given to the solver for both sides.
    int64_t searchNodes = 0, solverNodes = 0;
    double searchSeconds = 0, solverSeconds = 0;
    for (int m = 0; m < moves; ++m) {
        auto t0 = std::chrono::steady_clock::now();
        const strong::ThinkResult r = strong::Think(millis);
        const double s = Seconds(t0);
        if (r.reason == std::string("search")) {
            searchNodes += r.nodes;
            searchSeconds += s;
        }
        std::printf("move %2d: %2d,%2d  %-18s depth %2d  score %8d  nodes %9lld  %.3f s\n", m + 1,
                    r.point % BOARD_SIZE, r.point / BOARD_SIZE, r.reason, r.depth, r.score,
                    static_cast<long long>(r.nodes), s);
        if (r.point < 0) break;
        for (uint8_t side : {CELL_BLACK, CELL_WHITE}) {
            t0 = std::chrono::steady_clock::now();
            const strong::ThreatResult t = strong::SolveThreats(g_position, side, strong::ThreatKind::FOURS);
            solverSeconds += Seconds(t0);
            solverNodes += t.nodes;
        }
        const bool five = strong::MakesFive(g_position, strong::SideToMove(g_position), r.point);
        RecordPush(r.point % BOARD_SIZE, r.point / BOARD_SIZE);
        EnginePush(r.point % BOARD_SIZE, r.point / BOARD_SIZE);
        if (five) break;
    }
    std::printf("Search: %lld nodes in %.2f s, %.0f nodes/s\n", static_cast<long long>(searchNodes),
                searchSeconds, searchSeconds > 0 ? searchNodes / searchSeconds : 0.0);
    std::printf("Solver by fours: %lld nodes in %.3f s, %.0f nodes/s\n", static_cast<long long>(solverNodes),
                solverSeconds, solverSeconds > 0 ? solverNodes / solverSeconds : 0.0);
    return 0;
}

}  // namespace

// renju-strong-bench [--nodes N]: the signature; --depth D: time to depth; --selfplay [--ms M]
// [--moves K]: speed in a game; --threads N with any of them.
int main(int argc, char** argv) {
    int32_t millis = 1000;
    int moves = 30;
    int64_t nodes = 250000;
    bool selfPlay = false;
    int depth = 0;
    int threads = 1;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (std::strcmp(argv[i], "--selfplay") == 0) {
            selfPlay = true;
        } else if (std::strcmp(argv[i], "--ms") == 0 && value) {
            millis = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--moves") == 0 && value) {
            moves = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--nodes") == 0 && value) {
            nodes = std::atoll(argv[++i]);
        } else if (std::strcmp(argv[i], "--depth") == 0 && value) {
            depth = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--threads") == 0 && value) {
            threads = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--nodes N | --depth D | --selfplay [--ms M] [--moves K]] [--threads N]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!LoadPatternTables(RENJU_TABLE_DIR).ok) {
        std::fprintf(stderr, "pattern tables not found in %s\n", RENJU_TABLE_DIR);
        return 1;
    }
    const strong::learned::ModelLoadResult model = strong::learned::LoadModel(RENJU_TABLE_DIR);
    if (!model.ok) {
        std::fprintf(stderr, "%s\n", model.message.c_str());
        return 1;
    }
    // RENJU_LEARNED=value,order (or empty, for neither): the signature and speed with those
    // learned tables in place of the defaults.
    if (const char* use = std::getenv("RENJU_LEARNED")) {
        const std::string s = use;
        strong::SetLearnedUse({s.find("value") != std::string::npos, s.find("order") != std::string::npos});
    }
    strong::SetTableBytes(strong::DEFAULT_TABLE_MEGABYTES << 20);
    strong::GamePlayer().SetThreads(threads);
    if (selfPlay) return SelfPlay(millis, moves);
    return depth > 0 ? TimeToDepth(depth) : Signature(std::max<int64_t>(1, nodes));
}
