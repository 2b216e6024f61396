// renju-tune [options] RECORD.psq|FOLDER ...: fits the tournament player's evaluation weights
// for the renju rule to the positions of game records (folders are searched whole), holding
// out every fifth game to check the fit, and writes them as a header for the player.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/patterns.h"
#include "tools/tune/tune.h"

namespace {

const char* const TERM_NAMES[strong::TERM_COUNT] = {
    "my points",   "my points squared", "their points", "their points squared", "my four-three",
    "their four-threes", "their four-three", "my fours", "their fours", "my threes",
    "my three", "their threes", "their three", "totals", "tempo", "my open fours", "their open fours",
    "Black's forbidden",
};

int Usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--search-nodes N] [--lambda L] [--ridge R] [--hold-out M] [--header FILE]\n"
                 "          RECORD.psq|FOLDER ...\n"
                 "  --search-nodes N  label each position by a search of N nodes too (default 0: none)\n"
                 "  --lambda L        weight of that label against the game's result, 0..1 (default 0.5)\n"
                 "  --ridge R         pull toward today's weights (default 0.001)\n"
                 "  --hold-out M      every M-th game is held out to check the fit (default 5)\n"
                 "  --scale K         a score s means a win for the mover with odds exp(K s) (default 0.0025)\n"
                 "  --fit all|N,N,... fit the threat terms too, or only the terms numbered; by default\n"
                 "                    only the positional terms, the threat terms keep today's weights\n"
                 "  --header FILE     write the fitted weights there as a header for the player\n",
                 self);
    return 2;
}

// Accuracy: the share of decided positions whose score has the sign of the result.
double Agreement(const std::vector<tune::Sample>& samples, const tune::RealWeights& w) {
    int agree = 0, count = 0;
    for (const auto& s : samples) {
        if (s.result == 0.5f) continue;
        ++count;
        agree += (tune::Score(s, w) > 0) == (s.result > 0.5f);
    }
    return count ? 100.0 * agree / count : 0;
}

// The standard deviation of the scores.
double Spread(const std::vector<tune::Sample>& samples, const tune::RealWeights& w) {
    double m = 0, m2 = 0;
    for (const auto& s : samples) {
        const double x = tune::Score(s, w);
        m += x, m2 += x * x;
    }
    m /= double(samples.size());
    return std::sqrt(std::max(0.0, m2 / double(samples.size()) - m * m));
}

}  // namespace

int main(int argc, char** argv) {
    tune::SampleLimits limits;
    tune::FitOptions options;
    double lambda = 0.5;
    int holdOut = 5;
    std::string header;
    bool fitAll = false;
    std::vector<int> only;  // when given, the terms fitted
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--search-nodes" && hasValue) {
            limits.searchNodes = std::atoll(argv[++i]);
        } else if (a == "--lambda" && hasValue) {
            lambda = std::atof(argv[++i]);
        } else if (a == "--ridge" && hasValue) {
            options.ridge = std::atof(argv[++i]);
        } else if (a == "--hold-out" && hasValue) {
            holdOut = std::atoi(argv[++i]);
        } else if (a == "--scale" && hasValue) {
            options.k = std::atof(argv[++i]);
        } else if (a == "--fit" && hasValue) {
            const std::string list = argv[++i];
            if (list == "all") {
                fitAll = true;
            } else {
                for (size_t at = 0; at < list.size();) {
                    const size_t comma = std::min(list.find(',', at), list.size());
                    const std::string item = list.substr(at, comma - at);
                    const int t = std::atoi(item.c_str());
                    if (item.empty() || t < 0 || t >= strong::TERM_COUNT) return Usage(argv[0]);
                    only.push_back(t);
                    at = comma + 1;
                }
            }
        } else if (a == "--header" && hasValue) {
            header = argv[++i];
        } else if (a.rfind("-", 0) == 0) {
            return Usage(argv[0]);
        } else {
            paths.push_back(a);
        }
    }
    const std::vector<std::string> files = records::PsqFiles(paths, true);
    if (files.empty() || holdOut < 2 || lambda < 0 || lambda > 1 || options.k <= 0) return Usage(argv[0]);
    const TableLoadResult loaded = LoadPatternTables(RENJU_TABLE_DIR);
    if (!loaded.ok) {
        std::fprintf(stderr, "%s\n", loaded.message.c_str());
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    std::vector<tune::Sample> train, held;
    int games = 0;
    for (const std::string& file : files) {
        std::string error;
        const auto record = records::ReadPsqFile(file, &error);
        if (!record) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        auto samples = tune::SamplesOfGame(*record, games, limits);
        if (samples.empty()) continue;
        auto& to = games % holdOut == holdOut - 1 ? held : train;
        to.insert(to.end(), samples.begin(), samples.end());
        ++games;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d games, %zu positions to fit and %zu held out, read in %.1f s\n", games, train.size(),
                held.size(), seconds);
    if (train.empty() || held.empty()) return 1;
    options.lambda = limits.searchNodes > 0 ? lambda : 0;

    const tune::RealWeights today = tune::CurrentWeights();
    // The scale is the units' meaning, kept as given: fitted to today's weights it would only
    // say how little today's scores tell, and the search's windows and margins are in these units.
    std::printf("scale k %.6f (today's weights fit best at %.6f)\n", options.k,
                tune::FitScale(train, today, options.lambda));
    // The mover's four-three is all but a win, and the search widens on its value: always kept.
    // The other threat terms are the search's margin against what lies past its horizon; fitted
    // to results they fall to what the player's own search later makes of such positions
    // (their four-threes from -2500 to about -400), and the player lost far more as Black
    // against an engine not made from ours: by default only the positional terms are fitted.
    options.fixed = {strong::TERM_MY_FOUR_THREE};
    if (!only.empty()) {
        for (int t = 0; t < strong::TERM_COUNT; ++t)
            if (std::find(only.begin(), only.end(), t) == only.end()) options.fixed.push_back(t);
    } else if (!fitAll) {
        for (int t = strong::TERM_THEIR_FOUR_THREES; t <= strong::TERM_THEIR_THREE; ++t) options.fixed.push_back(t);
        options.fixed.push_back(strong::TERM_MY_OPEN_FOURS);
        options.fixed.push_back(strong::TERM_THEIR_OPEN_FOURS);
    }
    const tune::RealWeights fitted = tune::FitWeights(train, today, options);
    std::printf("%-22s %10s %10s %12s %12s %10s\n", "", "loss fit", "loss held", "agree fit %", "agree held %",
                "score sd");
    for (const auto& [name, w] : {std::pair{"today", today}, std::pair{"fitted", fitted}})
        std::printf("%-22s %10.5f %10.5f %12.2f %12.2f %10.0f\n", name, tune::Loss(train, w, options.k, options.lambda),
                    tune::Loss(held, w, options.k, options.lambda), Agreement(train, w), Agreement(held, w),
                    Spread(train, w));
    std::printf("\n%2s %-22s %10s %10s %10s %10s\n", "", "term", "today B", "fitted B", "today W", "fitted W");
    for (int i = 0; i < strong::TERM_COUNT; ++i)
        std::printf("%2d %-22s %10.2f %10.2f %10.2f %10.2f\n", i, TERM_NAMES[i], today[0][i], fitted[0][i],
                    today[1][i], fitted[1][i]);
    if (!header.empty()) {
        std::ofstream out(header);
        char comment[256];
        std::snprintf(comment, sizeof comment, "Fitted to %zu positions of %d games (held-out loss %.5f, today's %.5f).",
                      train.size(), games, tune::Loss(held, fitted, options.k, options.lambda),
                      tune::Loss(held, today, options.k, options.lambda));
        out << tune::WeightsHeader(fitted, comment);
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", header.c_str());
            return 1;
        }
        std::printf("\nweights written to %s\n", header.c_str());
    }
    return 0;
}
