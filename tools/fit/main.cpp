// renju-fit: fits the learned tables of values and move order to self-play games
// (renju-selfplay) and writes the model file.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/patterns.h"
#include "tools/fit/fit.h"

namespace {

// The defaults shown in parentheses match Options, Labels and heldOutEvery's initial value.
const char* const USAGE =
    "usage: renju-fit -o MODEL [options] DATA...\n"
    "  DATA               a games file or a folder of them (renju-selfplay)\n"
    "  -o MODEL           the model file to write\n"
    "  --seed S           order of the positions and the held-out games (1)\n"
    "  --passes N         passes over the training positions (6)\n"
    "  --lambda L         the result's share of the value label, the search's score the rest (0.5)\n"
    "  --held-out-every K one game in about K is held out (10)\n"
    "  --batch B          positions a step (256)\n"
    "  --value-rate R     Adam's step for values, score units (2)\n"
    "  --move-rate R      Adam's step for move scores, log-odds (0.02)\n"
    "  --decay D          each pass's step is D times the last's (0.7)\n"
    "  --l2 X             pull toward 0 (1e-4)\n";

// The count printed is the value positions; move loss and match are averaged over the positions
// with a move term only.
void PrintLosses(const char* what, const fit::Losses& l) {
    std::printf("%s: value loss %.5f, move loss %.4f, best move is the search's %.2f%% (%lld positions)\n",
                what, l.value, l.move, 100 * l.moveMatch, static_cast<long long>(l.positions));
}

}  // namespace

// Parses options, loads pattern tables, splits the games into training and held-out data, and
// prints the baselines. It then fits, rounds the result to the integer model, measures that model
// on the held-out data and writes it. Usage errors exit with 2, runtime failures with 1.
int main(int argc, char** argv) {
    fit::Options options;
    fit::Labels labels;
    int heldOutEvery = 10;
    std::string output;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the following argument as this option's value, or exits with 2 when the option
        // is last.
        const auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n%s", arg.c_str(), USAGE);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "-o") {
            output = next();
        } else if (arg == "--seed") {
            // atoi, atof and strtoull read a leading number and give 0 when there is none.
            options.seed = std::strtoull(next(), nullptr, 10);
        } else if (arg == "--passes") {
            options.passes = std::atoi(next());
        } else if (arg == "--lambda") {
            labels.lambda = std::atof(next());
        } else if (arg == "--held-out-every") {
            // A value of 0 or less holds out no game, since HeldOut then always returns false.
            heldOutEvery = std::atoi(next());
        } else if (arg == "--batch") {
            // Clamped to at least 1, so Fit's batch loop always advances.
            options.batch = std::max(1, std::atoi(next()));
        } else if (arg == "--value-rate") {
            options.valueRate = std::atof(next());
        } else if (arg == "--move-rate") {
            options.moveRate = std::atof(next());
        } else if (arg == "--decay") {
            options.rateDecay = std::atof(next());
        } else if (arg == "--l2") {
            options.l2 = std::atof(next());
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "unknown option %s\n%s", arg.c_str(), USAGE);
            return 2;
        } else {
            inputs.push_back(arg);
        }
    }
    // Both an output file and at least one input are required.
    if (output.empty() || inputs.empty()) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const TableLoadResult tables = LoadPatternTables(RENJU_TABLE_DIR);
    if (!tables.ok) {
        std::fprintf(stderr, "%s\n", tables.message.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    // Seconds elapsed since start, shown with each progress line.
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    fit::Data train, heldOut;
    size_t games = 0;
    for (const std::string& input : inputs) {
        std::vector<selfplay::Game> read;
        std::string error;
        if (!selfplay::ReadGames(input, read, &error)) {
            std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
            return 1;
        }
        // Held-out games keep their hand evaluations so HandValueLoss can compare against them;
        // training games skip that cost.
        for (const selfplay::Game& g : read)
            if (fit::HeldOut(g.number, options.seed, heldOutEvery))
                fit::AddGame(g, labels, heldOut, true);
            else
                fit::AddGame(g, labels, train);
        games += read.size();
    }
    std::printf("%zu games: %zu training positions, %zu held out (%.1f s)\n", games, train.positions.size(),
                heldOut.positions.size(), seconds());
    PrintLosses("held out, constant value and uniform move", fit::Baseline(heldOut));
    std::printf("held out, the hand evaluation: value loss %.5f\n", fit::HandValueLoss(heldOut));
    std::fflush(stdout);
    fit::Weights weights;
    // Prints each pass's training losses and held-out losses as the fit goes, flushing so progress
    // shows during long runs.
    fit::Fit(weights, train, heldOut, options, [&](int pass, const fit::Losses& t, const fit::Losses& h) {
        std::printf("pass %d (%.1f s): training value loss %.5f, move loss %.4f\n", pass, seconds(), t.value,
                    t.move);
        PrintLosses("  held out", h);
        std::fflush(stdout);
    });
    const auto model = fit::ToModel(weights);
    // Round-tripping through the integer model shows the held-out loss the written tables will
    // actually give.
    PrintLosses("held out, the model's integer tables", fit::Evaluate(fit::FromModel(*model), heldOut));
    const std::string bytes = strong::learned::ModelBytes(*model);
    // trunc replaces any earlier file; the flush result catches a failed open or write.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", output.c_str());
        return 1;
    }
    // The hash is computed over the same bytes that were written.
    std::printf("wrote %s: %zu bytes, hash %016llx (%.1f s)\n", output.c_str(), bytes.size(),
                static_cast<unsigned long long>(strong::learned::ModelHash(bytes)), seconds());
    return 0;
}
