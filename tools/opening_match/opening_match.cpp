/*
 * Plays the strong player against itself at two node limits, A and B, first through a tournament
 * opening rule and then through refereed renju moves, and counts the outcomes. ParseCommandLine
 * fills Options, and Run plays the games in turn. For each game, Run reseeds the random source,
 * clears both transposition tables and lets whichever side holds each seat make the opening
 * decisions. It then alternates Think calls on one Position while a Judge replays and referees
 * every move. Totals are indexed by side, 0 for A and 1 for B, and Summary derives each side's
 * draws by colour from the win counters.
 */
#include "tools/opening_match/opening_match.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "platform/random.h"
#include "player/opening_choices.h"
#include "player/strong/position.h"
#include "player/strong/search.h"
#include "records/game_record.h"
#include "records/judge.h"
#include "records/opening_record.h"

namespace opening_match {

namespace {

// Indexed by side, the same index as options.nodes, players and the Totals arrays.
const char* const SIDE_NAMES[2] = {"A", "B"};

// Only plain decimal digits pass, so signs, spaces and fractions are refused; at most 12 digits
// keeps stoll within int64. For example, "007" reads as 7, while "-1" and "" return false.
bool ReadNumber(const std::string& text, int64_t low, int64_t high, int64_t* value) {
    if (text.empty() || text.size() > 12) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    *value = std::stoll(text);
    return *value >= low && *value <= high;
}

// For 3 wins, 1 loss and 2 draws this gives "+3 -1 =2".
std::string Score(int wins, int losses, int draws) {
    return "+" + std::to_string(wins) + " -" + std::to_string(losses) + " =" + std::to_string(draws);
}

}  // namespace

std::string UsageText() {
    return "Usage: renju-opening-match [options]\n"
           "Plays the tournament player against itself at two node limits, A and B, under a\n"
           "tournament opening rule, the opening decided by the computer for both seats and the\n"
           "first seat alternating between A and B.\n"
           "  --rule R          yamaguchi, soosorv-N, taraguchi-N or international (default yamaguchi)\n"
           "  --games N         games to play (default 52)\n"
           "  --size S          15 or 19 points per side (default 15)\n"
           "  --nodes-a N       A's nodes per move (default 3000)\n"
           "  --nodes-b N       B's nodes per move (default 6000)\n"
           "  --decision F      an opening decision may spend F moves' nodes (default 8)\n"
           "  --seed S          game n draws its variety from S + n (default 1)\n"
           "  --table-mb M      each side's transposition table in megabytes (default 16)\n"
           "  --records DIR     write a .psq record of each game, its opening kept, into DIR\n"
           "  --explain         print each opening decision and why it was made\n"
           "  -h, --help        this text\n";
}

// Every option except -h/--help and --explain consumes the next argument as its value. Help
// returns at once and ignores the rest. Fields that are not named keep whatever options already
// held. A value out of its range, or an unknown option followed by a value, gives "bad argument"
// with both words.
std::string ParseCommandLine(const std::vector<std::string>& args, Options* options, bool* help) {
    *help = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            *help = true;
            return {};
        }
        if (a == "--explain") {
            options->explain = true;
            continue;
        }
        // A final argument with no value after it is reported as missing its value when it starts
        // with "--", and as unknown otherwise. For example, a trailing "--games" gives "--games
        // needs a value".
        if (i + 1 >= args.size())
            return a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument " + a;
        const std::string& v = args[++i];
        int64_t n = 0;
        if (a == "--rule") {
            if (!openings::ParseRule(v, &options->rule)) return "unknown rule " + v;
        } else if (a == "--records") {
            options->recordsDir = v;
        } else if (a == "--games" && ReadNumber(v, 1, 100000, &n)) {
            options->games = static_cast<int>(n);
        } else if (a == "--size" && ReadNumber(v, 15, 19, &n) && (n == 15 || n == 19)) {
            options->size = static_cast<int>(n);
        } else if (a == "--nodes-a" && ReadNumber(v, 1, int64_t{1} << 40, &n)) {
            options->nodes[0] = n;
        } else if (a == "--nodes-b" && ReadNumber(v, 1, int64_t{1} << 40, &n)) {
            options->nodes[1] = n;
        } else if (a == "--decision" && ReadNumber(v, 1, 1000, &n)) {
            options->decisionFactor = static_cast<int>(n);
        } else if (a == "--seed" && ReadNumber(v, 0, UINT32_MAX, &n)) {
            options->seed = static_cast<uint32_t>(n);
        } else if (a == "--table-mb" && ReadNumber(v, 1, 4096, &n)) {
            options->tableMegabytes = static_cast<int>(n);
        } else {
            return "bad argument " + a + " " + v;
        }
    }
    return {};
}

Totals Run(const Options& options, std::ostream& out) {
    using openings::Player;
    Totals totals;
    strong::Player players[2];
    for (strong::Player& p : players)
        p.SetTableBytes(static_cast<size_t>(options.tableMegabytes) << 20);
    if (!options.recordsDir.empty()) std::filesystem::create_directories(options.recordsDir);

    for (int g = 0; g < options.games; ++g) {
        // Reseeding from seed plus the game index makes each game reproducible alone; the sum
        // wraps in uint32_t, so seed 4294967295 and g = 1 give 0.
        SeedRandom(options.seed + static_cast<uint32_t>(g));
        // Clearing the tables keeps one game's search entries out of the next.
        for (strong::Player& p : players)
            p.ClearTable();
        // The first seat alternates between A and B.
        const int first = g % 2;
        // In even games A holds the first seat, and in odd games B does; the second seat goes to
        // the other side.
        const auto sideOf = [first](Player seat) { return seat == Player::First ? first : 1 - first; };

        openings::OpeningPlay play(options.rule, options.size);
        bool refused = false;
        while (!play.Over() && !refused) {
            const int side = sideOf(play.ToAct());
            // Opening decisions get decisionFactor times the deciding side's nodes per move; with
            // the defaults, A gets 3000 * 8 = 24000.
            const strong::ThinkLimits limits{0, options.nodes[side] * options.decisionFactor};
            std::vector<opening_choices::Decision> decisions;
            // At the fifth-move offer step DecideOffers may return several decisions, which are
            // applied in order; every other step yields one.
            if (play.CurrentStep() == openings::Step::OfferFifth)
                decisions = opening_choices::DecideOffers(play, players[side], limits);
            else
                decisions = {opening_choices::Decide(play, players[side], limits)};
            for (const opening_choices::Decision& d : decisions) {
                if (options.explain) out << "  " << SIDE_NAMES[side] << " " << d.explanation << "\n";
                // Each Swap decision counts as one chance for its side, and its number is added to
                // that side's swaps; the summary prints the two as swaps out of chances.
                if (d.action.kind == openings::ActionKind::Swap) {
                    ++totals.swapChances[side];
                    totals.swaps[side] += d.action.number;
                }
                // A refusal ends both loops; the game counts only as an error and is not played
                // on, recorded, printed as a result or added to games.
                if (play.Apply(d.action) != openings::Refusal::None) {
                    out << "game " << g + 1 << ": the rules refused " << SIDE_NAMES[side] << "'s "
                        << records::ActionText(d.action, options.size) << "\n";
                    refused = true;
                    break;
                }
            }
        }
        if (refused) {
            ++totals.errors;
            continue;
        }

        // The game goes on from the opening's stones, refereed.
        const int black = sideOf(play.BlackPlayer());
        records::Judge judge(records::RULE_RENJU, options.size);
        const auto position = std::make_unique<Position>();
        opening_choices::SetUpPosition(play, position.get());
        std::vector<MoveEntry> moves = play.Moves();
        // The judge replays the opening's stones so that its board and turn match the position set
        // up above.
        for (const MoveEntry& m : moves)
            judge.Play(m.x, m.y);
        records::Outcome outcome = records::Outcome::Draw;
        std::string how = "draw";
        while (true) {
            // Leaving the loop here, or when Think returns no point, keeps the draw set above.
            if (judge.OnlyPointForbiddenToBlack()) break;
            const int side = judge.ToMove() == records::Colour::Black ? black : 1 - black;
            const strong::ThinkResult r =
                players[side].Think(*position, strong::ThinkLimits{0, options.nodes[side]});
            if (r.point < 0) break;
            // The point is split with BOARD_SIZE as the row stride, not options.size; a point of 2
            // * BOARD_SIZE + 3 gives x 3 and y 2.
            const int x = r.point % BOARD_SIZE, y = r.point / BOARD_SIZE;
            const records::Colour mover = judge.ToMove();
            const records::Judgement j = judge.Play(x, y);
            // An illegal move loses for its mover and counts as an error. The game is still
            // counted, recorded and printed, but the move is not added to the moves or the
            // position.
            if (j.verdict == records::Verdict::Illegal) {
                ++totals.errors;
                out << "game " << g + 1 << ": the referee refused " << records::MoveName(x, y, options.size)
                    << " (" << j.detail << ")\n";
                outcome = mover == records::Colour::Black ? records::Outcome::WhiteWins
                                                          : records::Outcome::BlackWins;
                how = "illegal move";
                break;
            }
            // Only accepted moves reach the record and the position, which keeps them in step with
            // the judge.
            moves.push_back({x, y});
            strong::Play(*position, r.point);
            if (j.verdict == records::Verdict::Continue) continue;
            if (j.verdict == records::Verdict::Win) {
                outcome = mover == records::Colour::Black ? records::Outcome::BlackWins
                                                          : records::Outcome::WhiteWins;
                how = "five";
            } else if (j.verdict == records::Verdict::Forbidden) {
                outcome = records::Outcome::WhiteWins;
                how = j.detail;
            }
            break;
        }

        // Each counted game adds to exactly one side's gamesAsBlack and to at most one win
        // counter; Summary relies on this to derive draws.
        ++totals.games;
        ++totals.gamesAsBlack[black];
        int winner = -1;
        if (outcome == records::Outcome::BlackWins) {
            ++totals.blackWins;
            winner = black;
            ++totals.winsAsBlack[black];
        } else if (outcome == records::Outcome::WhiteWins) {
            ++totals.whiteWins;
            winner = 1 - black;
            ++totals.winsAsWhite[1 - black];
        } else {
            ++totals.draws;
        }
        if (winner >= 0) {
            ++totals.wins[winner];
            // A winner equal to first means the side in the first seat won.
            ++(winner == first ? totals.firstWins : totals.secondWins);
        }

        if (!options.recordsDir.empty()) {
            records::GameRecord record = records::ToPsq({2, moves, options.size}, outcome);
            // The sides are named by letter in Black and White fields, and the opening's actions
            // are added after them.
            record.fields.emplace_back("Black", SIDE_NAMES[black]);
            record.fields.emplace_back("White", SIDE_NAMES[1 - black]);
            records::AddOpening(play, &record);
            char name[32];
            // The game number is padded to three digits, so game 7 is written as game-007.psq.
            std::snprintf(name, sizeof name, "game-%03d.psq", g + 1);
            std::ofstream file(std::filesystem::path(options.recordsDir) / name);
            records::WritePsq(file, record);
        }
        // Each line gives the seat and colour holders, the opening's actions, the outcome, its
        // reason and the total moves, opening included.
        out << "game " << g + 1 << "/" << options.games << ": first " << SIDE_NAMES[first] << ", Black "
            << SIDE_NAMES[black] << ", opening " << records::ActionsText(play.Actions(), options.size) << "; "
            << (outcome == records::Outcome::Draw ? "draw" : records::OutcomeText(outcome)) << " by " << how
            << " in " << moves.size() << " moves\n";
    }
    out << Summary(options, totals);
    return totals;
}

// The header repeats the settings; then come the totals by colour and by seat, followed by one
// line per side.
std::string Summary(const Options& options, const Totals& t) {
    std::ostringstream s;
    s << "Rule " << openings::RuleName(options.rule) << ", " << options.size << " x " << options.size
      << ", A " << options.nodes[0] << " nodes, B " << options.nodes[1] << " nodes a move, decisions "
      << options.decisionFactor << " moves' nodes, seed " << options.seed << "\n";
    s << "Games: " << t.games << ", errors: " << t.errors << "\n";
    s << "By colour: Black won " << t.blackWins << ", White won " << t.whiteWins << ", drawn " << t.draws
      << "\n";
    s << "By seat: the first player won " << t.firstWins << ", the second " << t.secondWins << "\n";
    for (int side = 0; side < 2; ++side) {
        const int other = 1 - side;
        const int asWhite = t.games - t.gamesAsBlack[side];
        // A side's draws as Black are its games as Black less its wins there and less the other
        // side's wins as White. With 26 games as Black, 15 wins and 8 losses, that gives 3 draws.
        const int drawsAsBlack = t.gamesAsBlack[side] - t.winsAsBlack[side] - t.winsAsWhite[other];
        const int drawsAsWhite = asWhite - t.winsAsWhite[side] - t.winsAsBlack[other];
        s << SIDE_NAMES[side] << ": "
          << Score(t.wins[side], t.wins[other], t.games - t.wins[side] - t.wins[other]) << "; as Black "
          << Score(t.winsAsBlack[side], t.winsAsWhite[other], drawsAsBlack) << " in " << t.gamesAsBlack[side]
          << ", as White " << Score(t.winsAsWhite[side], t.winsAsBlack[other], drawsAsWhite) << " in "
          << asWhite << "; swapped " << t.swaps[side] << " of " << t.swapChances[side] << " times\n";
    }
    return s.str();
}

}  // namespace opening_match
