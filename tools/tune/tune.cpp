#include "tools/tune/tune.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/board.h"
#include "engine/values.h"
#include "player/board_size.h"
#include "player/strong/position.h"
#include "player/strong/search.h"
#include "player/strong/threats.h"

namespace tune {

namespace {

using strong::TERM_COUNT;

// A five to make or to stop: the search's business, not the evaluation's. A five's point is
// among the threat points the position keeps.
bool FiveInReach(const Position& pos) {
    return strong::AnyThreatPointOfEither(pos, [&pos](int p) {
        return strong::EmptyPoint(pos, p) &&
               (strong::MakesFive(pos, CELL_BLACK, p) || strong::MakesFive(pos, CELL_WHITE, p));
    });
}

double Sigmoid(double x) {
    return 1 / (1 + std::exp(-x));
}

double Dot(const strong::EvalTerms& terms, const std::array<double, TERM_COUNT>& weights) {
    double score = 0;
    for (int i = 0; i < TERM_COUNT; ++i) score += weights[i] * terms[i];
    return score;
}

// The logistic loss of a label y against the model's p.
double LogLoss(double p, double y) {
    p = std::clamp(p, 1e-12, 1 - 1e-12);
    return -(y * std::log(p) + (1 - y) * std::log(1 - p));
}

double Target(const Sample& s, double lambda) {
    return lambda > 0 && s.search >= 0 ? (1 - lambda) * s.result + lambda * s.search : s.result;
}

// Solves a x = b in place by elimination with partial pivoting; false when singular.
bool Solve(std::vector<std::vector<double>>& a, std::vector<double>& b) {
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-300) return false;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    for (size_t c = n; c-- > 0;) {
        for (size_t k = c + 1; k < n; ++k) b[c] -= a[c][k] * b[k];
        b[c] /= a[c][c];
    }
    return true;
}

}  // namespace

std::vector<Sample> SamplesOfGame(const records::GameRecord& record, int game, const SampleLimits& limits) {
    std::vector<Sample> out;
    if (record.Field("Rule").rfind("4", 0) != 0) return out;
    const std::string reason = record.Field("Reason"), result = record.Field("Result");
    if (reason != "five" && reason != "forbidden" && reason != "full board") return out;
    float black;
    if (result == "black wins")
        black = 1;
    else if (result == "white wins")
        black = 0;
    else if (result == "draw")
        black = 0.5f;
    else
        return out;

    g_rule = RuleNumber(Rule::JAPANESE);
    ResetBoardsOfSize(record.size);
    const bool kept = KeepThreatPoints(g_position, true);
    static strong::ThreatCache cache;
    static strong::Player player;
    for (size_t i = 0; i < record.moves.size(); ++i) {
        if (static_cast<int>(i) >= limits.firstPly && !FiveInReach(g_position)) {
            Sample s;
            s.terms = strong::EvaluationTerms(g_position, cache);
            s.blackToMove = i % 2 == 0;
            s.result = s.blackToMove ? black : 1 - black;
            s.game = game;
            if (limits.searchNodes > 0) {
                strong::ThinkLimits l;
                l.millis = 0;
                l.nodes = limits.searchNodes;
                const strong::ThinkResult r = player.Think(g_position, l);
                s.search = static_cast<float>(Sigmoid(limits.searchScale * std::clamp(r.score, -20000, 20000)));
            }
            out.push_back(s);
        }
        RecordPush(record.moves[i].x, record.moves[i].y);
        EnginePush(record.moves[i].x, record.moves[i].y);
    }
    KeepThreatPoints(g_position, kept);
    return out;
}

RealWeights CurrentWeights() {
    RealWeights w{};
    for (int c = 0; c < 2; ++c) {
        const strong::EvalWeights& e = strong::EvaluationWeights(1, c == 0 ? CELL_BLACK : CELL_WHITE);
        for (int i = 0; i < TERM_COUNT; ++i) w[c][i] = static_cast<double>(e[i]) / strong::WEIGHT_UNIT;
    }
    return w;
}

double Score(const Sample& s, const RealWeights& w) {
    return Dot(s.terms, w[s.blackToMove ? 0 : 1]);
}

double Loss(const std::vector<Sample>& samples, const RealWeights& w, double k, double lambda) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (const Sample& s : samples) sum += LogLoss(Sigmoid(k * Score(s, w)), Target(s, lambda));
    return sum / static_cast<double>(samples.size());
}

double FitScale(const std::vector<Sample>& samples, const RealWeights& w, double lambda) {
    // The loss is unimodal in log k: golden-section search.
    double lo = std::log(1e-6), hi = std::log(1.0);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 60; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        if (Loss(samples, w, std::exp(a), lambda) < Loss(samples, w, std::exp(b), lambda))
            hi = b;
        else
            lo = a;
    }
    return std::exp((lo + hi) / 2);
}

RealWeights FitWeights(const std::vector<Sample>& samples, const RealWeights& start, const FitOptions& options) {
    RealWeights w = start;
    const double k = options.k;
    for (int c = 0; c < 2; ++c) {
        std::vector<const Sample*> mine;
        for (const Sample& s : samples)
            if (s.blackToMove == (c == 0)) mine.push_back(&s);
        if (mine.empty()) continue;
        std::vector<int> free;
        for (int i = 0; i < TERM_COUNT; ++i)
            if (std::find(options.fixed.begin(), options.fixed.end(), i) == options.fixed.end()) free.push_back(i);
        const size_t n = free.size();
        // Each term's spread, so that the ridge is the same for a count and for a sum of thousands.
        std::vector<double> spread(n);
        for (size_t j = 0; j < n; ++j) {
            double m = 0, m2 = 0;
            for (const Sample* s : mine) m += s->terms[free[j]], m2 += double(s->terms[free[j]]) * s->terms[free[j]];
            m /= double(mine.size());
            spread[j] = std::sqrt(std::max(0.0, m2 / double(mine.size()) - m * m));
        }
        auto lossOf = [&](const std::array<double, TERM_COUNT>& cw) {
            double sum = 0;
            for (const Sample* s : mine) sum += LogLoss(Sigmoid(k * Dot(s->terms, cw)), Target(*s, options.lambda));
            double loss = sum / double(mine.size());
            for (size_t j = 0; j < n; ++j) {
                const double d = (cw[free[j]] - start[c][free[j]]) * k * spread[j];
                loss += options.ridge * d * d;
            }
            return loss;
        };
        double current = lossOf(w[c]);
        for (int it = 0; it < options.iterations; ++it) {
            std::vector<double> grad(n, 0);
            std::vector<std::vector<double>> hess(n, std::vector<double>(n, 0));
            for (const Sample* s : mine) {
                const double p = Sigmoid(k * Dot(s->terms, w[c])), y = Target(*s, options.lambda);
                const double g = (p - y) * k, h = std::max(p * (1 - p), 1e-9) * k * k;
                for (size_t a = 0; a < n; ++a) {
                    const double ta = s->terms[free[a]];
                    if (ta == 0) continue;
                    grad[a] += g * ta;
                    for (size_t b = 0; b < n; ++b) hess[a][b] += h * ta * s->terms[free[b]];
                }
            }
            const double count = double(mine.size());
            for (size_t a = 0; a < n; ++a) {
                grad[a] /= count;
                for (size_t b = 0; b < n; ++b) hess[a][b] /= count;
                const double r = 2 * options.ridge * (k * spread[a]) * (k * spread[a]);
                grad[a] += r * (w[c][free[a]] - start[c][free[a]]);
                hess[a][a] += r + 1e-12;
            }
            std::vector<double> step = grad;
            if (!Solve(hess, step)) break;
            // Newton's step, halved until the loss falls.
            double t = 1;
            bool better = false;
            for (int halving = 0; halving < 30; ++halving, t /= 2) {
                auto trial = w[c];
                for (size_t a = 0; a < n; ++a) trial[free[a]] -= t * step[a];
                const double l = lossOf(trial);
                if (l < current) {
                    better = current - l > 1e-12;
                    w[c] = trial;
                    current = l;
                    break;
                }
            }
            if (!better) break;
        }
    }
    return w;
}

std::string WeightsHeader(const RealWeights& w, const std::string& comment) {
    std::ostringstream out;
    out << "// Made by renju-tune: do not edit; make it again with the command in the README.\n";
    std::istringstream lines(comment);
    for (std::string line; std::getline(lines, line);) out << "// " << line << "\n";
    out << "#pragma once\n\n#include \"player/strong/evaluation.h\"\n\nnamespace strong {\n\n"
        << "// The renju rule's weights in 1 / WEIGHT_UNIT of a score unit: Black to move, White to move.\n"
        << "constexpr EvalWeights LEARNED_WEIGHTS[2] = {\n";
    for (int c = 0; c < 2; ++c) {
        out << "    {";
        for (int i = 0; i < TERM_COUNT; ++i)
            out << (i ? ", " : "") << std::llround(w[c][i] * strong::WEIGHT_UNIT);
        out << "},\n";
    }
    out << "};\n\n}  // namespace strong\n";
    return out.str();
}

}  // namespace tune
