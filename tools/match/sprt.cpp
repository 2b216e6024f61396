#include "tools/match/sprt.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace match {

namespace {

constexpr double ELO_LIMIT = 1000;  // beyond this one side wins practically every game

// The spread of a pair's score fraction when its two games are independent, even and never
// drawn: 0 or 1 a quarter of the time each, 1/2 half of the time.
constexpr double EVEN_PAIR_VARIANCE = 1.0 / 8;

bool ParseElo(const std::string& text, double* elo) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v) || std::fabs(v) > ELO_LIMIT) return false;
    *elo = v;
    return true;
}

}  // namespace

double SprtTest::Lower() const {
    return std::log(beta / (1 - alpha));
}

double SprtTest::Upper() const {
    return std::log((1 - beta) / alpha);
}

double ScoreFromElo(double elo) {
    return 1 / (1 + std::pow(10.0, -elo / 400));
}

// With N pairs of mean score fraction m and spread v, the mean is nearly normal about the true
// expected score s with variance v / N, so the log of the ratio of its two densities at m is
//   N / (2 v) * ((m - s0)^2 - (m - s1)^2) = N (s1 - s0) (2 m - s0 - s1) / (2 v).
// Every single pair, and a run of identical pairs, has v = 0 and would make that infinite on
// one pair's say; so v is taken as if one more pair of the spread of two even games had been
// seen. Its weight fades as 1 / (N + 1).
double SprtLlr(const Pentanomial& pairs, double elo0, double elo1) {
    const int n = pairs.Pairs();
    if (n == 0) return 0;
    const double s0 = ScoreFromElo(elo0), s1 = ScoreFromElo(elo1);
    const double variance = (n * pairs.Variance() + EVEN_PAIR_VARIANCE) / (n + 1);
    return n * (s1 - s0) * (2 * pairs.Mean() - s0 - s1) / (2 * variance);
}

SprtVerdict Decide(const SprtTest& test, double llr) {
    if (llr >= test.Upper()) return SprtVerdict::AcceptH1;
    if (llr <= test.Lower()) return SprtVerdict::AcceptH0;
    return SprtVerdict::Continue;
}

const char* VerdictText(SprtVerdict v) {
    switch (v) {
        case SprtVerdict::AcceptH0:
            return "H0 accepted";
        case SprtVerdict::AcceptH1:
            return "H1 accepted";
        case SprtVerdict::Continue:
            break;
    }
    return "inconclusive";
}

std::string ParseSprt(const std::string& text, SprtTest* test) {
    const size_t comma = text.find(',');
    SprtTest t = *test;
    if (comma == std::string::npos || !ParseElo(text.substr(0, comma), &t.elo0) ||
        !ParseElo(text.substr(comma + 1), &t.elo1))
        return "--sprt needs ELO0,ELO1, two numbers from -1000 to 1000, got '" + text + "'";
    if (t.elo0 >= t.elo1) return "--sprt needs ELO0 below ELO1, got '" + text + "'";
    *test = t;
    return {};
}

std::string FormatLlr(const SprtTest& test, double llr) {
    char text[96];
    std::snprintf(text, sizeof text, "%+.2f (%+.2f, %+.2f)", llr, test.Lower(), test.Upper());
    return text;
}

std::string FormatPentanomial(const Pentanomial& pairs) {
    std::string text;
    for (int k = 0; k < 5; ++k)
        text += (k ? " " : "") + std::to_string(pairs.counts[k]);
    return text;
}

}  // namespace match
