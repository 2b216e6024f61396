// renju-selfplay: training games of the tournament player against itself, one file per game.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/patterns.h"
#include "player/strong/learned.h"
#include "tools/selfplay/selfplay.h"

namespace {

// Set by the signal handler and passed to Run. Workers check it before taking each new game, and
// main exits with 3 when it is set.
std::atomic<bool> g_stop{false};

// The records keep a node limit in 32 bits.
constexpr long long MAX_NODES = 4000000000ll;

void OnSignal(int) {
    g_stop = true;
}

void Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s -o FOLDER [--seed S] [--nodes-a N] [--nodes-b N] [--random K]\n"
                 "       [--games N | --rounds R] [--sizes 15,19] [--rules free,renju] [--table-mb M]\n"
                 "       [--threads T] [--model FILE|none] [--quiet]\n"
                 "       %s --show FILE_OR_FOLDER\n"
                 "Plays the missing games of the run into FOLDER (g000000.rsg, ...); a rerun continues.\n"
                 "--nodes-b defaults to 5%% more than --nodes-a; --threads to the number of cores.\n"
                 "--model: the learned tables the players judge by (default: the installed learned.dat;\n"
                 "none: the hand-made evaluation).\n"
                 "--show prints the games of a data file or folder as text.\n",
                 program, program);
}

// The hash renju-fit reports for the file it writes, to tell runs of different models apart.
std::string HashText(const strong::learned::Model& model) {
    // 16 zero-padded hex digits plus the terminator fill the 17 bytes exactly.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(strong::learned::ModelHash(strong::learned::ModelBytes(model))));
    return text;
}

// Reads comma-separated board sizes, each in 5 .. 19. For example, "15,19" gives {15, 19}, while
// "15;19" fails at the ';' after 15 and "15,,19" fails because strtol finds no digits at the
// second comma.
bool ParseList(const char* text, std::vector<int>& out) {
    out.clear();
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p || v < 5 || v > 19) return false;
        out.push_back(static_cast<int>(v));
        // p moves past a comma before the character after the number is checked. Any character
        // other than a comma or the end fails the parse.
        p = *end == ',' ? end + 1 : end;
        if (*end && *end != ',') return false;
    }
    return !out.empty();
}

// Splits on commas; each word must be "free" or "renju", so an empty word fails. Tracing
// "free,renju": the comma at 4 gives "free" and sets at to 5. No comma is found after that, so the
// end (10) gives "renju" and sets at to 11, which ends the loop.
bool ParseRules(const std::string& text, std::vector<bool>& out) {
    out.clear();
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string word = text.substr(at, comma - at);
        if (word == "free") {
            out.push_back(false);
        } else if (word == "renju") {
            out.push_back(true);
        } else {
            return false;
        }
        at = comma + 1;
    }
    return !out.empty();
}

// The games of a data file or folder as text, one line per game and one per searched position.
int Show(const char* path) {
    std::vector<selfplay::Game> games;
    std::string error;
    // An unreadable file or folder prints ReadGames' message and exits with 1.
    if (!selfplay::ReadGames(path, games, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (const selfplay::Game& g : games) {
        std::printf("game %u: %s %dx%d opening %d, A %s, nodes %u/%u, %s, Black %+d, %zu moves:", g.number,
                    g.renju ? "renju" : "free", g.size, g.size, g.opening, g.aBlack ? "Black" : "White",
                    g.nodesA, g.nodesB, selfplay::EndName(g.end), g.blackResult, g.moves.size());
        for (const selfplay::Move& m : g.moves)
            std::printf(" %d,%d", m.x, m.y);
        std::printf("\n");
        for (const selfplay::Sample& s : selfplay::SamplesOf(g)) {
            std::printf(
                "  ply %3d %s to move, result %+d: %2d,%2d score %8d depth %2d reason %3d nodes %u+%u\n",
                s.ply, s.blackToMove ? "Black" : "White", s.result, s.move.x, s.move.y, s.search->score,
                s.search->depth, static_cast<int>(s.search->reason), s.search->nodes, s.search->solverNodes);
        }
    }
    return 0;
}

}  // namespace

// Exit codes: 0 when the run is complete, 1 on a load or run failure, 2 on bad usage, and 3 when a
// signal stopped the run early.
int main(int argc, char** argv) {
    selfplay::Settings settings;
    // hardware_concurrency may return 0, so at least one thread is kept.
    settings.threads = std::max(1u, std::thread::hardware_concurrency());
    std::string folder, modelFile;
    bool nodesBGiven = false, quiet = false;
    int rounds = 0;
    // --show is recognised only as the exact two-argument form.
    if (argc == 3 && std::strcmp(argv[1], "--show") == 0) return Show(argv[2]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option except --quiet takes the next argument as its value, which ++i then skips.
        // An option with no value left prints the usage.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--quiet") {
            quiet = true;
            continue;
        }
        if (!value) {
            Usage(argv[0]);
            return 2;
        }
        ++i;
        if (arg == "-o") {
            folder = value;
        } else if (arg == "--seed") {
            settings.seed = std::strtoull(value, nullptr, 10);
        } else if (arg == "--nodes-a") {
            // The clamp keeps a node limit in 1 .. MAX_NODES, so it fits the 32-bit field of the
            // game records.
            settings.nodesA = std::clamp(std::atoll(value), 1ll, MAX_NODES);
        } else if (arg == "--nodes-b") {
            settings.nodesB = std::clamp(std::atoll(value), 1ll, MAX_NODES);
            nodesBGiven = true;
        } else if (arg == "--random") {
            settings.randomMoves = std::clamp(std::atoi(value), 0, 200);
        } else if (arg == "--games") {
            settings.games = std::max(1, std::atoi(value));
        } else if (arg == "--rounds") {
            rounds = std::max(1, std::atoi(value));
        } else if (arg == "--sizes") {
            if (!ParseList(value, settings.sizes)) {
                Usage(argv[0]);
                return 2;
            }
        } else if (arg == "--rules") {
            if (!ParseRules(value, settings.rules)) {
                Usage(argv[0]);
                return 2;
            }
        } else if (arg == "--table-mb") {
            settings.tableMegabytes = static_cast<size_t>(std::max(1, std::atoi(value)));
        } else if (arg == "--threads") {
            settings.threads = std::max(1, std::atoi(value));
        } else if (arg == "--model") {
            modelFile = value;
        } else {
            Usage(argv[0]);
            return 2;
        }
    }
    // Games and rounds are two counts of the same thing: both would leave one ignored.
    if (folder.empty() || (rounds > 0 && settings.games > 0)) {
        Usage(argv[0]);
        return 2;
    }
    // The default for B is 5% above A, using integer division. For example, 1000 gives 1050 but 19
    // gives 19. The result is capped at MAX_NODES.
    if (!nodesBGiven) settings.nodesB = std::min<int64_t>(MAX_NODES, settings.nodesA + settings.nodesA / 20);
    // A round is one game for every rule, colour assignment, size and opening, so R rounds is R ×
    // RoundGames() games.
    if (rounds > 0) settings.games = rounds * settings.RoundGames();

    if (!LoadPatternTables(RENJU_TABLE_DIR).ok) {
        std::fprintf(stderr, "pattern tables not found in %s\n", RENJU_TABLE_DIR);
        return 1;
    }
    // The players of a generation judge by the model before it, or by hand for the first.
    static strong::learned::Model chosen;
    if (modelFile == "none") {
        settings.model = "none";  // nothing loaded: the hand-made evaluation
    } else {
        // With no --model, the installed model is loaded from the table folder. With a file, the
        // model is loaded into `chosen` and made the active one.
        const strong::learned::ModelLoadResult model =
            modelFile.empty() ? strong::learned::LoadModel(RENJU_TABLE_DIR)
                              : strong::learned::LoadModelFile(modelFile, chosen);
        if (!model.ok) {
            std::fprintf(stderr, "%s\n", model.message.c_str());
            return 1;
        }
        if (!modelFile.empty()) strong::learned::SetActiveModel(&chosen);
        // The model's hash becomes part of the settings text that Run keeps in run.txt. Games
        // judged by different models therefore cannot be mixed in one folder.
        settings.model = HashText(*strong::learned::ActiveModel());
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // A line a few seconds apart at most, and the last one always.
    auto lastLine = std::chrono::steady_clock::now() - std::chrono::hours(1);
    selfplay::Progress last;
    // Every update is stored in `last`, while printing is limited to once every five seconds. Run
    // calls this under its mutex, so two threads never touch `last` or `lastLine` at once.
    auto report = [&](const selfplay::Progress& p) {
        last = p;
        const auto now = std::chrono::steady_clock::now();
        if (quiet || now - lastLine < std::chrono::seconds(5)) return;
        lastLine = now;
        std::fprintf(stderr, "%s\n", selfplay::ProgressLine(p).c_str());
    };
    std::string error;
    if (!selfplay::Run(settings, folder, report, &g_stop, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The final line is printed even with --quiet, and it goes to standard output rather than
    // standard error.
    std::printf("%s\n", selfplay::ProgressLine(last).c_str());
    return g_stop ? 3 : 0;
}
