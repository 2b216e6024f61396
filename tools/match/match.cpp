/*
 * Runs a whole match between two engine commands. ParseCommandLine fills MatchOptions; RunMatch
 * then checks the records folder and that each engine answers START. It plays the scheduled games
 * one at a time, each with fresh engine processes, writing a .psq record and a result line per
 * game. Every result is scored from engine A's view through OutcomeForA, which feeds the tallies,
 * the loss reasons and, with --sprt, the count of pair scores that decides when to stop. The
 * summary functions only format what RunMatch has counted.
 */
#include "tools/match/match.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/openings.h"
#include "tools/match/process.h"

namespace match {

namespace {

// Engine index 0 is always A and 1 is B, in options, players and messages alike.
const char* const ENGINE_NAME[2] = {"A", "B"};

// from_chars takes no leading plus sign or space, and the whole string must be consumed: "12x"
// fails because parsing stops at x, and a number too large for int also fails. value is left
// untouched on any failure.
bool ParseNumber(const std::string& s, int low, int high, int* value) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < low || v > high) return false;
    *value = v;
    return true;
}

// Notes appear only for options that were given: level 2 and one thread give "A ./pbrain-renju
// (level 2, 1 thread)".
std::string EngineLabel(const MatchOptions& o, int e) {
    std::string notes;
    const auto note = [&notes](const std::string& text) { notes += (notes.empty() ? "" : ", ") + text; };
    if (o.level[e]) note("level " + std::to_string(*o.level[e]));
    if (o.turnMillis[e]) note(std::to_string(*o.turnMillis[e]) + " ms per move");
    if (o.threads[e]) note(std::to_string(*o.threads[e]) + (*o.threads[e] == 1 ? " thread" : " threads"));
    if (o.nodes[e]) note(std::to_string(*o.nodes[e]) + " nodes per move");
    const std::string label = std::string(ENGINE_NAME[e]) + " " + o.engine[e];
    return notes.empty() ? label : label + " (" + notes + ")";
}

// Engine A's side of a game: 1 won, 0 lost, -1 draw.
int OutcomeForA(const GameSetup& setup, const GameResult& result) {
    // A wins when the winner's colour matches A's: Black wins with A as Black gives 1, White wins
    // with A as Black gives 0.
    if (!result.winner) return -1;
    return (*result.winner == Colour::Black) == setup.aIsBlack ? 1 : 0;
}

}  // namespace

std::string UsageText() {
    return R"(Usage: renju-match [options] ENGINE_A ENGINE_B

Plays games between two engines that speak the Gomoku tournament protocol and
referees them. ENGINE_A and ENGINE_B are command lines, each one argument:
  renju-match --games 20 --level-a 1 --level-b 0 ./pbrain-renju ./pbrain-renju
  renju-match -t 5000 ./pbrain-renju "wine ./pbrain-other.exe --fast"
A command with pipes, variables, redirections and the like runs under /bin/sh.
Game pair k starts from standard opening k mod 26; A has Black in the first
game of each pair and White in the second. Results are from A's view.

Options:
  -g, --games N          games to play (default 52: every opening with both colours)
  -r, --rule 0|4         0: five or more wins; 4: renju, Black must make exactly
                         five and may not play double three, double four or
                         overline (default 4)
  -s, --size 15|19       points per side of the board (default 19)
  -t, --time-ms MS       time per move in milliseconds (default 1000)
      --time-ms-a MS     engine A's time per move, in place of --time-ms
      --time-ms-b MS     engine B's time per move, in place of --time-ms
      --match-ms MS      an engine's time for all its moves in a game; 0 means
                         no limit (default 0)
      --tolerance-ms MS  lateness allowed before a move counts as a time-out
                         (default 1000)
      --start-ms MS      time to answer START (default 15000)
      --level-a N        send "INFO renju_level N" (0..8) to engine A; by default
      --level-b N        nothing is sent, so that other engines work too
      --threads-a N      send "INFO thread_num N" (1..64) to engine A; by default
      --threads-b N      nothing is sent
      --nodes-a N        send "INFO renju_nodes N" (0..2000000000) to engine A: our
      --nodes-b N        tournament player's nodes per move beside its time, so
                         that its moves do not depend on the machine; by default
                         nothing is sent
      --memory-mb MB     send "INFO max_memory" (MB megabytes, 1..65536) to both
                         engines: a small memory puts the search's table under
                         the pressure of long games in short node-limited ones;
                         by default nothing is sent
      --random-moves K   after the opening, K random moves (legal, within two
                         points of a stone, ending nothing), the same for both
                         games of a pair and new for every pair: engines held to
                         node limits otherwise repeat their games every 26 pairs
                         (default 0)
      --seed S           the random moves' seed (default 1)
      --sprt ELO0,ELO1   a sequential test of H1 (Elo A - B = ELO1) against H0
                         (= ELO0), alpha = beta = 0.05, on game pairs: the match
                         stops once a pair's result lets it accept one, and
                         --games (which must be even) is the most it plays
  -o, --records DIR      folder for the .psq game records; must not already
                         hold records of these numbers (default match-records)
  -h, --help             this text

A game is lost by a forbidden move (renju rule), an illegal answer (malformed,
off the board or on a stone), a time-out, or an engine that ends, closes its
output or refuses START. A full board is a draw. Exit status: 0 when all games
were played and recorded (or --sprt ended the match earlier), 1 on a failure,
2 for a bad command line, 130 when stopped by a signal.
)";
}

// Returns an empty string on success, else the first error; options and engine commands may come
// in any order. --help returns at once, without looking at the rest or checking the engines.
std::string ParseCommandLine(const std::vector<std::string>& args, MatchOptions* o, bool* help) {
    *help = false;
    std::vector<std::string> engines;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        // A word that is empty, is "-" alone or does not start with '-' is an engine command, as
        // is every word after "--".
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            engines.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            *help = true;
            return {};
        }
        const size_t eq = arg.find('=');
        // Only long options take "=value": "--games=10" splits into --games and 10, while "-g=10"
        // stays whole and is rejected as an unknown option.
        const bool inlineValue = arg.rfind("--", 0) == 0 && eq != std::string::npos;
        if (inlineValue) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // Takes the inline value, or else the next argument, advancing i past it; it fails when no
        // argument is left.
        const auto take = [&](std::string* v) {
            if (inlineValue) {
                *v = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            *v = args[++i];
            return true;
        };
        // Returns the error text or empty; the target is written only when the value parses and
        // lies within the range.
        const auto number = [&](int low, int high, int* target) -> std::string {
            std::string v;
            if (!take(&v)) return arg + " needs a value";
            if (!ParseNumber(v, low, high, target))
                return arg + " needs a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + ", got '" + v + "'";
            return {};
        };
        std::string error;
        int level = 0;
        if (arg == "-g" || arg == "--games") {
            error = number(1, 1000000, &o->games);
        } else if (arg == "-r" || arg == "--rule") {
            error = number(0, 4, &o->game.rule);
            // The range admits 0 to 4, but only the free and renju codes are accepted.
            if (error.empty() && o->game.rule != RULE_FREE && o->game.rule != RULE_RENJU)
                error = "--rule must be 0 (free) or 4 (renju)";
        } else if (arg == "-t" || arg == "--time-ms") {
            error = number(1, 3600000, &o->game.turnMillis);
        } else if (arg == "--time-ms-a" || arg == "--time-ms-b") {
            int millis = 0;
            error = number(1, 3600000, &millis);
            o->turnMillis[arg == "--time-ms-a" ? 0 : 1] = millis;
        } else if (arg == "--match-ms") {
            error = number(0, 360000000, &o->game.matchMillis);
        } else if (arg == "--tolerance-ms") {
            error = number(0, 3600000, &o->game.toleranceMillis);
        } else if (arg == "-s" || arg == "--size") {
            error = number(15, 19, &o->game.size);
            // Only the two ends of the 15 to 19 range are board sizes.
            if (error.empty() && o->game.size != 15 && o->game.size != 19) error = arg + " must be 15 or 19";
        } else if (arg == "--start-ms") {
            error = number(1, 3600000, &o->game.startMillis);
        } else if (arg == "--level-a" || arg == "--level-b") {
            error = number(0, 8, &level);
            o->level[arg == "--level-a" ? 0 : 1] = level;
        } else if (arg == "--threads-a" || arg == "--threads-b") {
            int threads = 0;
            error = number(1, 64, &threads);
            o->threads[arg == "--threads-a" ? 0 : 1] = threads;
        } else if (arg == "--nodes-a" || arg == "--nodes-b") {
            int nodes = 0;
            error = number(0, 2000000000, &nodes);
            o->nodes[arg == "--nodes-a" ? 0 : 1] = nodes;
        } else if (arg == "--memory-mb") {
            error = number(1, 65536, &o->game.memoryMegabytes);
        } else if (arg == "--random-moves") {
            // At most 20 random moves per game.
            error = number(0, 20, &o->game.randomMoves);
        } else if (arg == "--seed") {
            int seed = 0;
            error = number(0, 2000000000, &seed);
            // The seed is read as an int from 0 to 2000000000 and widened to 64 bits.
            o->seed = static_cast<uint64_t>(seed);
        } else if (arg == "--sprt") {
            std::string v;
            SprtTest test;
            if (!take(&v)) {
                error = arg + " needs a value";
            } else {
                error = ParseSprt(v, &test);
                if (error.empty()) o->sprt = test;
            }
        } else if (arg == "-o" || arg == "--records") {
            // An empty folder name is refused, whether given inline or as the next argument.
            if (!take(&o->recordsDir) || o->recordsDir.empty()) error = arg + " needs a folder";
        } else {
            error = "unknown option " + arg;
        }
        if (!error.empty()) return error;
    }
    // Checked after all options, so --sprt and --games may come in either order.
    if (o->sprt && o->games % 2 != 0)
        return "--sprt plays whole pairs: --games must be even, got " + std::to_string(o->games);
    if (engines.size() != 2)
        return "two engine command lines are needed, got " + std::to_string(engines.size());
    for (int e = 0; e < 2; ++e) {
        // A command made only of spaces and tabs counts as empty.
        if (engines[e].find_first_not_of(" \t") == std::string::npos)
            return "an engine command line is empty";
        o->engine[e] = engines[e];
    }
    return {};
}

// Both games of a pair get the same seed, and each pair gets a different one for a given seed;
// with seed 0 the pair's number itself is the seed, so pair 5 gets 5.
uint64_t RandomSeedOfPair(uint64_t seed, int pair) {
    return seed * 0x100000001B3ull + static_cast<uint64_t>(pair);
}

// The width is three digits, or as many as the number of games has: with 52 games, game 7 is
// "game-007.psq"; with 1000 games it is "game-0007.psq".
std::string RecordName(int n, int games) {
    const int width = std::max<int>(3, static_cast<int>(std::to_string(games).size()));
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return "game-" + digits + ".psq";
}

GameRecord MakeRecord(const MatchOptions& o, int number, const GameSetup& setup, const GameResult& result) {
    GameRecord r;
    r.size = o.game.size;
    r.moves = result.moves;
    // The engine index that had Black; the other had White.
    const int black = setup.aIsBlack ? 0 : 1;
    // The Time field shows the game's move time even when an engine had its own; the Black and
    // White labels show any override.
    r.fields = {
        {"Game", std::to_string(number)},
        {"Opening", std::to_string(setup.opening) + " " + g_openingNames[setup.opening]},
        {"Rule", o.game.rule == RULE_RENJU ? "4 renju" : "0 free"},
        {"Time", std::to_string(o.game.turnMillis) + " ms per move"},
        {"Black", EngineLabel(o, black)},
        {"White", EngineLabel(o, 1 - black)},
        {"Result", !result.winner ? "draw" : std::string(ColourName(*result.winner)) + " wins"},
        {"Reason", ReasonName(result.reason)},
    };
    // Detail is added last and only when the result has one.
    if (!result.detail.empty()) r.fields.emplace_back("Detail", result.detail);
    return r;
}

std::string GameLine(int number, int games, const GameSetup& setup, const GameResult& result) {
    int64_t longest[2] = {0, 0};  // by engine
    // Index 3 skips the opening's three stones. Moves alternate from Black's first stone, so even
    // indices are Black's; random moves carry 0 ms and never raise a longest time.
    for (size_t i = 3; i < result.moves.size(); ++i) {
        const bool blackMove = i % 2 == 0;
        const int e = blackMove == setup.aIsBlack ? 0 : 1;
        longest[e] = std::max(longest[e], result.moves[i].millis);
    }
    const int outcome = OutcomeForA(setup, result);
    std::ostringstream line;
    line << "game " << number << "/" << games << "  opening " << setup.opening << " "
         << g_openingNames[setup.opening] << "  black " << (setup.aIsBlack ? "A" : "B") << "  result "
         << (outcome == 1   ? "A wins"
             : outcome == 0 ? "B wins"
                            : "draw")
         << "  reason " << ReasonName(result.reason);
    if (!result.detail.empty()) line << " (" << result.detail << ")";
    line << "  moves " << result.moves.size() << "  longest A " << longest[0] << " ms, B " << longest[1]
         << " ms";
    return line.str();
}

void Count(Tally* t, const GameSetup& setup, const GameResult& result) {
    const int outcome = OutcomeForA(setup, result);
    // Increments whichever counter the outcome selects: wins for 1, losses for 0, draws for -1.
    ++(outcome == 1 ? t->wins : outcome == 0 ? t->losses : t->draws);
}

// Every game is counted in the total and in the colour A played; loss reasons are kept only for
// A's losses.
void Count(MatchTally* t, const GameSetup& setup, const GameResult& result) {
    Count(&t->total, setup, result);
    Count(setup.aIsBlack ? &t->asBlack : &t->asWhite, setup, result);
    if (OutcomeForA(setup, result) == 0) ++t->losses[ReasonName(result.reason)];
}

// A win is 2 half-points, a draw 1 and a loss 0; a pair's two games sum to 0..4, the index into
// the pair counts.
int HalfPointsForA(const GameSetup& setup, const GameResult& result) {
    const int outcome = OutcomeForA(setup, result);
    return outcome == 1 ? 2 : outcome == 0 ? 0 : 1;
}

namespace {

// Wins, losses and draws in that order, for example "5-3-2".
std::string WinsLossesDraws(const Tally& t) {
    return std::to_string(t.wins) + "-" + std::to_string(t.losses) + "-" + std::to_string(t.draws);
}

std::string TallyLine(const std::string& who, const Tally& t) {
    char score[96];
    const int n = t.Games();
    // The percentage is 0 without games rather than a division by zero.
    std::snprintf(score, sizeof score, "score %.1f/%d (%.1f%%)", t.Points(), n,
                  n ? 100.0 * t.Points() / n : 0.0);
    std::ostringstream s;
    s << who << ": " << t.wins << " wins, " << t.losses << " losses, " << t.draws << " draws; " << score
      << "\n";
    return s.str();
}

}  // namespace

std::string Summary(const Tally& t) {
    return TallyLine("A", t) + "Elo A - B: " + FormatEstimate(EstimateElo(t)) + " (95%)\n";
}

// Reasons print in the map's alphabetical order after "A lost by:", or "nothing" when A lost no
// game.
std::string MatchSummary(const MatchTally& t) {
    std::string s = TallyLine("A", t.total) + TallyLine("A as Black", t.asBlack) +
                    TallyLine("A as White", t.asWhite) +
                    "Elo A - B: " + FormatEstimate(EstimateElo(t.total)) + " (95%)\n" + "A lost by:";
    const char* separator = " ";
    for (const auto& [name, count] : t.losses) {
        s += separator + name + " " + std::to_string(count);
        separator = ", ";
    }
    if (t.losses.empty()) s += " nothing";
    return s + "\n";
}

// One line after each pair: the log-likelihood ratio, the pair counts, the Elo from pairs, and A's
// results by colour.
std::string SprtProgress(const SprtTest& test, const Pentanomial& pairs, const MatchTally& tally) {
    return "SPRT after " + std::to_string(pairs.Pairs()) + " pairs: LLR " +
           FormatLlr(test, SprtLlr(pairs, test.elo0, test.elo1)) + "; pairs " + FormatPentanomial(pairs) +
           "; Elo " + FormatEstimate(EstimateElo(pairs)) + "; A as Black " + WinsLossesDraws(tally.asBlack) +
           ", as White " + WinsLossesDraws(tally.asWhite) + " (W-L-D)";
}

namespace {

std::string SprtHypotheses(const SprtTest& test) {
    char text[128];
    std::snprintf(text, sizeof text, "SPRT Elo0 %s, Elo1 %s, alpha %.2f, beta %.2f",
                  FormatElo(test.elo0).c_str(), FormatElo(test.elo1).c_str(), test.alpha, test.beta);
    return text;
}

}  // namespace

// Each pair is two games, so n pairs are reported as 2 * n games.
std::string SprtSummary(const SprtTest& test, SprtVerdict verdict, const Pentanomial& pairs) {
    const int n = pairs.Pairs();
    return SprtHypotheses(test) + ": " + VerdictText(verdict) + " after " + std::to_string(n) + " pairs (" +
           std::to_string(2 * n) + " games)\n" + "LLR " +
           FormatLlr(test, SprtLlr(pairs, test.elo0, test.elo1)) + "\n" +
           "Pairs by A's points 0, 0.5, 1, 1.5, 2: " + FormatPentanomial(pairs) + "\n" +
           "Elo A - B from pairs: " + FormatEstimate(EstimateElo(pairs)) + " (95%)\n";
}

// Returns the exit status: 0 when every game played was recorded, 1 on a failure, 130 when stopped
// by a signal.
int RunMatch(const MatchOptions& o, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir(o.recordsDir);
    fs::create_directories(dir, ec);
    // The error code is checked together with is_directory, so an existing file of that name is
    // also refused.
    if (ec || !fs::is_directory(dir)) {
        err << "renju-match: cannot make the records folder " << dir << ": " << ec.message() << "\n";
        return 1;
    }
    // Records of an earlier match are kept: refuse rather than overwrite them.
    for (int n = 1; n <= o.games; ++n) {
        // Every number up to --games is checked, even for a test that may stop earlier.
        if (fs::exists(dir / RecordName(n, o.games))) {
            err << "renju-match: " << (dir / RecordName(n, o.games)).string()
                << " already exists; choose another records folder\n";
            return 1;
        }
    }
    // An engine that cannot be run, or does not answer START, would forfeit every game.
    for (int e = 0; e < 2; ++e) {
        // The probe process is stopped whatever its answer; a stop request then returns 130 before
        // any failure is reported.
        EngineProcess probe(o.engine[e]);
        const std::string why =
            probe.Started() ? CheckStart(probe, o.game.startMillis, o.game.size) : probe.Error();
        probe.Stop(o.graceMillis);
        if (StopRequested()) return 130;
        if (!why.empty()) {
            err << "renju-match: engine " << ENGINE_NAME[e] << " (" << o.engine[e] << ") cannot play: " << why
                << "\n";
            return 1;
        }
    }
    // The heading states "up to" with --sprt, since the test may end the match early.
    out << EngineLabel(o, 0) << "\n"
        << EngineLabel(o, 1) << "\n"
        << (o.sprt ? "up to " : "") << o.games << " games, " << o.game.size << "x" << o.game.size << ", rule "
        << (o.game.rule == RULE_RENJU ? "4 (renju)" : "0 (free)") << ", " << o.game.turnMillis
        << " ms per move + " << o.game.toleranceMillis << " ms tolerance";
    if (o.game.matchMillis > 0) out << ", " << o.game.matchMillis << " ms per game";
    if (o.game.memoryMegabytes > 0) out << ", " << o.game.memoryMegabytes << " MB each";
    if (o.game.randomMoves > 0) out << ", " << o.game.randomMoves << " random moves (seed " << o.seed << ")";
    out << ", records in " << dir.string() << "\n";
    if (o.sprt) {
        char bounds[64];
        // The test's lower and upper bounds on the log-likelihood ratio, printed with two decimals
        // and a sign.
        std::snprintf(bounds, sizeof bounds, ": LLR bounds %+.2f, %+.2f", o.sprt->Lower(), o.sprt->Upper());
        out << SprtHypotheses(*o.sprt) << bounds << "\n";
    }
    out << std::flush;

    const auto started = Clock::now();
    MatchTally tally;
    // Games are played one at a time, in schedule order, so each pair is scored and the test
    // decided exactly when its second game ends: the verdict does not depend on timing.
    Pentanomial pairs;
    // Kept across the loop's iterations so the second game of the pair can complete the pair's
    // score.
    int firstOfPair = 0;  // A's half-points in the pair's first game
    SprtVerdict verdict = SprtVerdict::Continue;
    std::map<std::string, int> reasons;
    int failedRecords = 0;
    bool stopped = false;
    for (int i = 0; i < o.games && !stopped; ++i) {
        const int number = i + 1;
        const GameSetup setup = ScheduleGame(i);
        // Each game runs two new engine processes, so no process carries over from one game to the
        // next.
        EngineProcess a(o.engine[0]), b(o.engine[1]);
        for (const EngineProcess* p : {&a, &b}) {
            if (!p->Started()) {
                err << "renju-match: cannot start an engine: " << p->Error() << "\n";
                return 1;
            }
        }
        // Per-engine settings follow the engine, not the colour it plays this game.
        Player pa{&a, o.level[0], o.turnMillis[0], o.threads[0], o.nodes[0]},
            pb{&b, o.level[1], o.turnMillis[1], o.threads[1], o.nodes[1]};
        GameConfig config = o.game;
        // i / 2 is the pair number, so both games of a pair share the random moves' seed.
        config.randomSeed = RandomSeedOfPair(o.seed, i / 2);
        // The engine named first plays Black, so the players are swapped when A has White.
        const GameResult result = setup.aIsBlack ? PlayGame(config, setup.opening, pa, pb)
                                                 : PlayGame(config, setup.opening, pb, pa);
        a.Stop(o.graceMillis);
        b.Stop(o.graceMillis);
        // An aborted game is neither recorded nor counted, and the loop ends.
        if (result.aborted || StopRequested()) {
            out << "game " << number << "/" << o.games << " stopped: no result\n";
            stopped = true;
            break;
        }
        for (int c = 0; c < 2; ++c) {
            // Complaints are stored by colour; this maps colour c back to the engine that played
            // it in this game.
            const int e = (c == 0) == setup.aIsBlack ? 0 : 1;
            for (const std::string& line : result.complaints[c])
                err << "game " << number << ", engine " << ENGINE_NAME[e] << ": " << line << "\n";
        }
        const fs::path file = dir / RecordName(number, o.games);
        {
            // The stream is scoped so the file is closed before the next game; a failed write is
            // counted but the match goes on.
            std::ofstream f(file);
            WritePsq(f, MakeRecord(o, number, setup, result));
            f.flush();
            if (!f) {
                err << "renju-match: could not write " << file.string() << "\n";
                ++failedRecords;
            }
        }
        Count(&tally, setup, result);
        ++reasons[ReasonName(result.reason)];
        out << GameLine(number, o.games, setup, result) << "\n" << std::flush;
        // Without a test, pairs are not scored.
        if (!o.sprt) continue;
        // An even index is the first game of its pair; its half-points wait for the second game.
        if (i % 2 == 0) {
            firstOfPair = HalfPointsForA(setup, result);
            continue;
        }
        // The pair's total of 0 to 4 half-points selects the count to increase.
        ++pairs.counts[firstOfPair + HalfPointsForA(setup, result)];
        out << SprtProgress(*o.sprt, pairs, tally) << "\n" << std::flush;
        // The test is decided after every complete pair and ends the match as soon as a hypothesis
        // is accepted.
        verdict = Decide(*o.sprt, SprtLlr(pairs, o.sprt->elo0, o.sprt->elo1));
        if (verdict != SprtVerdict::Continue) break;
    }
    // Wall time covers only the games and their records, from after the engine checks to now.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    out << "\n";
    if (o.sprt) out << SprtSummary(*o.sprt, verdict, pairs);
    out << MatchSummary(tally) << "Reasons:";
    const char* separator = " ";
    for (const auto& [name, count] : reasons) {
        out << separator << name << " " << count;
        separator = ", ";
    }
    out << "\nWall time: " << seconds / 60 << " min " << seconds % 60 << " s\n";
    if (failedRecords > 0) out << failedRecords << " records could not be written\n";
    out << std::flush;
    // A stop takes precedence over failed records in the exit status.
    if (stopped) return 130;
    return failedRecords > 0 ? 1 : 0;
}

}  // namespace match
