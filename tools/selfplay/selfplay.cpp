/*
 * Plays the self-play games of a run and stores each one as its own game file. A game's number
 * fixes its rule, colours, board size and opening through SetupOf. PlayGame builds a framed board
 * and plays the opening and the random moves. It then alternates the two strong::Player searches
 * under per-move node limits, judging every move with PlayAndJudge and recording each searched
 * position. Run ties a folder to its settings through run.txt and counts the games already on
 * disk. Worker threads then take missing game numbers from a shared counter, write each game, and
 * tally progress under a mutex.
 */
#include "tools/selfplay/selfplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/classes.h"
#include "engine/openings.h"
#include "engine/values.h"
#include "player/strong/position.h"
#include "player/strong/search.h"

namespace selfplay {

namespace {

// The SplitMix64 step. It advances the caller's state on every call and returns a mixed 64-bit
// value.
uint64_t SplitMix(uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The longest run of `stone` through (x, y) on any of the four lines; the frame ends a run.
int LongestLine(const Position& position, int x, int y, uint8_t stone) {
    // The four steps are one line each: along a row, along a column, and along the two diagonals.
    static constexpr int STEPS[4] = {1, BOARD_STRIDE, BOARD_STRIDE + 1, BOARD_STRIDE - 1};
    const int cell = CellIndex(x, y);
    int longest = 0;
    for (const int step : STEPS) {
        // The run starts at 1 for the stone at (x, y) itself, which is already on the board
        // because PlayAndJudge calls this after Push. It stops at any cell that is not `stone`,
        // including the frame.
        int run = 1;
        for (int c = cell + step; position.board[c] == stone; c += step)
            ++run;
        for (int c = cell - step; position.board[c] == stone; c -= step)
            ++run;
        longest = std::max(longest, run);
    }
    return longest;
}

// Looks for a stone in the 5 × 5 square around (x, y), skipping cells outside the `size` board.
bool NearAStone(const Position& position, int size, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int cx = x + dx, cy = y + dy;
            if (cx < 0 || cy < 0 || cx >= size || cy >= size) continue;
            const uint8_t c = position.board[CellIndex(cx, cy)];
            if (c == CELL_BLACK || c == CELL_WHITE) return true;
        }
    }
    return false;
}

// A legal point within two of a stone that does not end the game, or -1 when there is none.
int RandomMove(Position& position, int size, uint64_t& random) {
    const uint8_t me = position.SideToMove();
    std::vector<int> points;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int p = PointIndex(x, y);
            if (!position.Empty(p) || !NearAStone(position, size, x, y)) continue;
            // Points that would make a five, or that are illegal for the side to move, are left
            // out, so the random phase never ends the game by a win.
            if (strong::MakesFive(position, me, p) || !strong::Legal(position, me, p)) continue;
            points.push_back(p);
        }
    }
    if (points.empty()) return -1;
    return points[SplitMix(random) % points.size()];
}

}  // namespace

int Settings::RoundGames() const {
    // For example, 2 rules and 1 size give 2 × 2 × 1 × OPENING_COUNT games per round.
    return static_cast<int>(rules.size() * 2 * sizes.size()) * OPENING_COUNT;
}

// Run compares this text byte for byte with the folder's run.txt, so any change to its format
// makes existing folders refuse to continue. The thread count and game count are not part of it,
// so a rerun may change them.
std::string Settings::Describe() const {
    std::ostringstream s;
    s << "seed " << seed << "\nnodes-a " << nodesA << "\nnodes-b " << nodesB << "\nrandom-moves "
      << randomMoves << "\nsizes";
    for (const int size : sizes)
        s << ' ' << size;
    s << "\nrules";
    for (const bool renju : rules)
        s << (renju ? " renju" : " free");
    s << "\ntable-mb " << tableMegabytes << "\n";
    if (!model.empty()) s << "model " << model << "\n";
    return s.str();
}

// Splits the number as a mixed-radix count: the rule changes fastest, then the colours, then the
// size, then the opening. With rules {free, renju} and sizes {15, 19}, number 5 gives renju, A
// Black, size 19 and opening 0. Numbers beyond one round wrap around through the modulo.
GameSetup SetupOf(const Settings& settings, int number) {
    const int rules = static_cast<int>(settings.rules.size()),
              sizes = static_cast<int>(settings.sizes.size());
    const int j = number % settings.RoundGames();
    GameSetup g;
    g.renju = settings.rules[j % rules];
    g.aBlack = (j / rules) % 2 == 0;
    g.size = settings.sizes[(j / (2 * rules)) % sizes];
    g.opening = j / (2 * rules * sizes);
    return g;
}

void StartBoard(Position& position, int size, bool renju) {
    position.Clear(renju ? 1 : 0);
    for (int y = 0; y < BOARD_SIZE; ++y) {
        for (int x = 0; x < BOARD_SIZE; ++x) {
            // Every cell outside the `size` × `size` corner becomes border, so line scans stop at
            // the smaller board's edge.
            if (x >= size || y >= size) position.board[CellIndex(x, y)] = CELL_BORDER;
        }
    }
    RebuildKeptState(position);  // the line indices must see the frame
}

std::optional<End> PlayAndJudge(Position& position, int size, int point) {
    const int x = point % BOARD_SIZE, y = point / BOARD_SIZE;
    const uint8_t me = position.SideToMove();
    // Black under renju is judged by its classification, taken before the push. Everyone else is
    // judged by the longest run after the push, so five or more in a row wins.
    if (me == CELL_BLACK && position.restricted) {
        // The rule test reads the point's values, which exist only while it is empty.
        const Threat threat = ThreatOfCode(ClassifyBlack(position, x, y));
        position.Push(x, y);
        if (threat == Threat::FIVE) return End::Five;
        if (threat == Threat::FORBIDDEN) return End::Forbidden;
    } else {
        position.Push(x, y);
        if (LongestLine(position, x, y, me) >= 5) return End::Five;
    }
    const int points = size * size;
    if (position.stackCount == points) return End::FullBoard;
    // Under renju, with one point left and Black to move, the game has no move left when that
    // point is forbidden to Black. The loop returns at the first empty point it finds, which is
    // the only one.
    if (position.restricted && position.stackCount == points - 1 && position.SideToMove() == CELL_BLACK) {
        for (int p = 0; p < POINT_COUNT; ++p) {
            if (p % BOARD_SIZE < size && p / BOARD_SIZE < size && position.Empty(p))
                return IsForbiddenBlack(position, p % BOARD_SIZE, p / BOARD_SIZE) ? std::optional(End::NoMove)
                                                                                  : std::nullopt;
        }
    }
    return std::nullopt;
}

Game PlayGame(const Settings& settings, int number, strong::Player& a, strong::Player& b) {
    const GameSetup setup = SetupOf(settings, number);
    Game game;
    game.number = static_cast<uint32_t>(number);
    game.renju = setup.renju;
    game.aBlack = setup.aBlack;
    game.size = static_cast<uint8_t>(setup.size);
    game.opening = static_cast<uint8_t>(setup.opening);
    game.randomMoves = static_cast<uint8_t>(settings.randomMoves);
    game.nodesA = static_cast<uint32_t>(settings.nodesA);
    game.nodesB = static_cast<uint32_t>(settings.nodesB);
    // The tables are cleared so that one game's search does not carry over into the next game
    // played by the same players.
    a.ClearTable();
    b.ClearTable();

    const auto position = std::make_unique<Position>();
    StartBoard(*position, setup.size, setup.renju);
    // Play a point; true when the game is over.
    auto play = [&](int point) {
        const uint8_t mover = position->SideToMove();
        game.moves.push_back(
            {static_cast<uint8_t>(point % BOARD_SIZE), static_cast<uint8_t>(point / BOARD_SIZE)});
        const std::optional<End> end = PlayAndJudge(*position, setup.size, point);
        if (!end) return false;
        game.end = *end;
        // A five wins for the mover, and a forbidden move loses for Black. A full board or no move
        // left is a draw.
        game.blackResult = *end == End::Five        ? (mover == CELL_BLACK ? 1 : -1)
                           : *end == End::Forbidden ? -1
                                                    : 0;
        return true;
    };
    auto stop = [&](End end) {
        game.end = end;
        game.blackResult = 0;
        return game;
    };

    // The openings are given around the centre of 19 x 19; a smaller board has them at its own.
    const int shift = setup.size / 2 - BOARD_SIZE / 2;
    for (const MoveEntry& m : g_openings[setup.opening])
        play(PointIndex(m.x + shift, m.y + shift));
    // The random moves depend only on the run's seed and the game number, not on which thread
    // plays the game.
    uint64_t random = settings.seed ^ (0xD1B54A32D192ED03ull * (static_cast<uint64_t>(number) + 1));
    for (int i = 0; i < settings.randomMoves; ++i) {
        const int p = RandomMove(*position, setup.size, random);
        if (p < 0) return stop(End::NoMove);
        if (play(p)) return game;
    }
    for (;;) {
        // A moves when the colour to move is the colour A was given.
        const bool aMoves = (position->SideToMove() == CELL_BLACK) == setup.aBlack;
        strong::ThinkLimits limits;
        limits.millis = 0;
        limits.nodes = aMoves ? settings.nodesA : settings.nodesB;
        const strong::ThinkResult r = (aMoves ? a : b).Think(*position, limits);
        const int x = r.point % BOARD_SIZE, y = r.point / BOARD_SIZE;
        // An answer off the board, or on an occupied point, ends the game as a draw with no move.
        if (r.point < 0 || r.point >= POINT_COUNT || x >= setup.size || y >= setup.size ||
            !position->Empty(r.point))
            return stop(End::NoMove);
        Searched s;
        // The ply is the number of stones already played, the opening included, so it indexes
        // game.moves the same way the record layout does.
        s.ply = static_cast<uint16_t>(position->stackCount);
        // The values are clamped to fit their record fields.
        s.depth = static_cast<uint8_t>(std::clamp(r.depth, 0, 255));
        s.reason = ReasonOf(r.reason);
        s.score = r.score;
        s.nodes = static_cast<uint32_t>(std::clamp<int64_t>(r.nodes, 0, UINT32_MAX));
        s.solverNodes = static_cast<uint32_t>(std::clamp<int64_t>(r.solverNodes, 0, UINT32_MAX));
        game.searched.push_back(s);
        if (play(r.point)) return game;
    }
}

std::string ProgressLine(const Progress& p) {
    // The rates count only games made in this run and are 0 before any time has passed, which
    // avoids dividing by zero.
    const double minutes = p.seconds / 60;
    char line[256];
    std::snprintf(line, sizeof line,
                  "games %d/%d (%d made before), positions %lld, Black won %d, White won %d, drawn %d "
                  "(forbidden %d), %.1f games/min, %.0f positions/min",
                  p.done, p.total, p.earlier, static_cast<long long>(p.positions), p.blackWins, p.whiteWins,
                  p.draws, p.forbidden, minutes > 0 ? p.newGames / minutes : 0.0,
                  minutes > 0 ? p.newPositions / minutes : 0.0);
    return line;
}

std::filesystem::path GameFileName(const std::filesystem::path& folder, int number) {
    char name[32];
    // For example, game 42 is g000042.rsg. The fixed width keeps name order equal to number order
    // up to 999999.
    std::snprintf(name, sizeof name, "g%06d.rsg", number);
    return folder / name;
}

namespace {

void Tally(Progress& p, const Game& g) {
    ++p.done;
    p.positions += static_cast<int64_t>(g.searched.size());
    if (g.blackResult > 0) ++p.blackWins;
    if (g.blackResult < 0) ++p.whiteWins;
    if (g.blackResult == 0) ++p.draws;
    if (g.end == End::Forbidden) ++p.forbidden;
}

}  // namespace

bool Run(const Settings& settings, const std::filesystem::path& folder,
         const std::function<void(const Progress&)>& report, const std::atomic<bool>* stop,
         std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot make " + folder.string());
    const std::string described = settings.Describe();
    const std::filesystem::path settingsFile = folder / "run.txt";
    // A folder that already holds a run.txt accepts only the same settings text. A new folder gets
    // one written.
    if (std::ifstream in{settingsFile}) {
        const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (kept != described) return fail(folder.string() + " holds games of other settings (see run.txt)");
    } else {
        std::ofstream out(settingsFile);
        out << described;
        if (!out) return fail("cannot write " + settingsFile.string());
    }

    Progress progress;
    progress.total = settings.TotalGames();
    std::vector<int> missing;
    for (int n = 0; n < progress.total; ++n) {
        std::vector<Game> games;
        // A file that does not read back as this one game is made again.
        if (ReadGames(GameFileName(folder, n), games) && games.size() == 1 &&
            games[0].number == uint32_t(n)) {
            Tally(progress, games[0]);
            ++progress.earlier;
        } else {
            missing.push_back(n);
        }
    }

    if (report) report(progress);

    std::mutex mutex;
    std::atomic<size_t> next{0};
    std::string failure;
    const auto start = std::chrono::steady_clock::now();
    auto work = [&] {
        // Each worker thread owns its own two players, each searching on one thread with a table
        // of tableMegabytes × 2^20 bytes.
        strong::Player a, b;
        for (strong::Player* p : {&a, &b}) {
            p->SetTableBytes(settings.tableMegabytes << 20);
            p->SetThreads(1);
        }
        for (;;) {
            // The stop flag is checked only before taking a game, so a game already started is
            // finished and written.
            if (stop && stop->load()) return;
            // fetch_add gives each index to exactly one worker.
            const size_t i = next.fetch_add(1);
            if (i >= missing.size()) return;
            const Game game = PlayGame(settings, missing[i], a, b);
            const bool written = WriteGameFile(GameFileName(folder, missing[i]), game);
            std::lock_guard lock(mutex);
            if (!written) {
                failure = "cannot write " + GameFileName(folder, missing[i]).string();
                // After a write failure, the counter is pushed past the end so the other workers
                // take no more games.
                next = missing.size();
                return;
            }
            Tally(progress, game);
            ++progress.newGames;
            progress.newPositions += static_cast<int64_t>(game.searched.size());
            progress.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (report) report(progress);
        }
    };
    // The number of threads is at least 1 and at most the number of missing games.
    const int threads = std::clamp(settings.threads, 1, std::max(1, static_cast<int>(missing.size())));
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    // The calling thread is a worker too, so only threads − 1 extra threads are started.
    work();
    for (std::thread& t : workers)
        t.join();
    if (!failure.empty()) return fail(failure);
    return true;
}

}  // namespace selfplay
