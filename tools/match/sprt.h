// A sequential test between two Elo differences, on game pairs: play until the results favour
// one of them clearly enough, or the games run out.
#pragma once

#include <string>

#include "tools/match/elo.h"

namespace match {

struct SprtTest {
    double elo0 = 0, elo1 = 5;  // H0: A - B = elo0; H1: A - B = elo1 (elo0 < elo1)
    double alpha = 0.05;        // the chance of accepting H1 when H0 holds
    double beta = 0.05;         // the chance of accepting H0 when H1 holds

    double Lower() const;  // ln(beta / (1 - alpha)): at or below it H0 is accepted
    double Upper() const;  // ln((1 - beta) / alpha): at or above it H1 is accepted
};

enum class SprtVerdict { Continue, AcceptH0, AcceptH1 };

// The expected score fraction of the side that is elo stronger (logistic, 400 per factor 10).
double ScoreFromElo(double elo);

// The log-likelihood ratio of H1 against H0 for the pairs so far; 0 without pairs, and finite
// even when every pair scored the same.
double SprtLlr(const Pentanomial& pairs, double elo0, double elo1);

SprtVerdict Decide(const SprtTest& test, double llr);

// "H1 accepted", "H0 accepted"; "inconclusive" while the test goes on.
const char* VerdictText(SprtVerdict v);

// Reads "ELO0,ELO1" into test; returns an error message, empty when the text is good.
std::string ParseSprt(const std::string& text, SprtTest* test);

// "+2.97 (-2.94, +2.94)"
std::string FormatLlr(const SprtTest& test, double llr);
// "0 1 3 5 3": pairs that gave A 0, 0.5, 1, 1.5 and 2 points
std::string FormatPentanomial(const Pentanomial& pairs);

}  // namespace match
