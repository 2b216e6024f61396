/*
 * Builds the title-bar status text and the tournament player's judgement text as plain strings,
 * each passed through an optional translator that otherwise returns the text as written. TitleText
 * joins an optional judgement, the move number and the thinking time. AnalysisSummary turns a
 * score into a proven win, with its move count where one is known, or into Black's lead in tenths.
 * Format fills printf-style templates through a 256-byte buffer, so longer results are cut to fit.
 */
#include "ui/title.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "player/search.h"
#include "player/strong/search.h"

namespace {

const char* const kColorNames[2] = {QT_TRANSLATE_NOOP("Renju", "White"), QT_TRANSLATE_NOOP("Renju", "Black")};

template <typename... Args>
std::string Format(const std::string& format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), args...);
    return text;
}

std::string Judgement(int32_t score, const TitleInputs& in, TextTranslator say) {
    if (in.level == 0 || in.moveCount <= 2 || score == SCORE_QUICK)
        return say(QT_TRANSLATE_NOOP("Renju", "Renju - quick response, "));
    // The name is the human's colour while the score is the computer's, so a winning score for the
    // computer reads as the human losing.
    const std::string name = say(kColorNames[in.titleColor != 0 ? 1 : 0]);
    if (score >= SCORE_WIN)
        return Format(say(QT_TRANSLATE_NOOP("Renju", "Renju - %swill lose, ")), name.c_str());
    if (score <= SCORE_LOSS)
        return Format(say(QT_TRANSLATE_NOOP("Renju", "Renju - %swill win, ")), name.c_str());
    // "Behined" is the game's own spelling, kept as players know it.
    if (score <= SCORE_EVEN)
        return Format(say(QT_TRANSLATE_NOOP("Renju", "Renju - %sAdvantage %d, ")), name.c_str(),
                      SCORE_EVEN - score);
    return Format(say(QT_TRANSLATE_NOOP("Renju", "Renju - %sBehined %d, ")), name.c_str(),
                  score - SCORE_EVEN);
}

std::string AsWritten(const char* text) {
    return text;
}

}  // namespace

std::string TitleText(int32_t score, const TitleInputs& in, TextTranslator translate) {
    const TextTranslator say = translate ? translate : &AsWritten;
    const std::string move = Format(say(QT_TRANSLATE_NOOP("Renju", "Move %d")), in.moveCount);
    std::string title = in.showInfo == 1
                            ? Judgement(score, in, say) + move + say(QT_TRANSLATE_NOOP("Renju", ", "))
                            : Format(say(QT_TRANSLATE_NOOP("Renju", "Renju - %s, ")), move.c_str());
    // Time is shown as zero for the first two moves; 1234 ms reads "Time 1.23".
    const int32_t t = in.moveCount < 2 ? 0 : in.thinkMillis;
    return title + Format(say(QT_TRANSLATE_NOOP("Renju", "Time %d.%02d")), t / 1000, (t % 1000) / 10);
}

std::string AnalysisSummary(int32_t score, bool computerBlack, TextTranslator translate) {
    const TextTranslator say = translate ? translate : &AsWritten;
    // The score is from the computer's side, so a score of zero or more favours Black exactly when
    // the computer plays Black.
    const bool blackAhead = (score >= 0) == computerBlack;
    if (std::abs(score) >= strong::PROVEN_SCORE) {
        // A proven score counts the plies from the computer's move to the five; the threat
        // look's proofs carry no count.
        const int32_t plies = strong::WIN_SCORE - std::abs(score);
        // Three plies to the five give (3 + 1) / 2 = 2 of the winner's moves.
        const int32_t moves = (plies + 1) / 2;  // the winner's, the five included
        if (std::abs(score) == strong::PROVEN_SCORE || moves < 1)
            return say(blackAhead ? QT_TRANSLATE_NOOP("Renju", "Black wins")
                                  : QT_TRANSLATE_NOOP("Renju", "White wins"));
        if (moves == 1)
            return say(blackAhead ? QT_TRANSLATE_NOOP("Renju", "Black wins in 1 move")
                                  : QT_TRANSLATE_NOOP("Renju", "White wins in 1 move"));
        return Format(say(blackAhead ? QT_TRANSLATE_NOOP("Renju", "Black wins in %d moves")
                                     : QT_TRANSLATE_NOOP("Renju", "White wins in %d moves")),
                      moves);
    }
    const int32_t black = computerBlack ? score : -score;
    // Tenths, rounded, and a lead that rounds to nothing shows as +0.0, never -0.0.
    const int32_t tenths = (black >= 0 ? black + 5 : black - 5) / 10;
    const int32_t size = std::abs(tenths);
    const std::string lead = Format("%c%d.%d", tenths < 0 ? '-' : '+', size / 10, size % 10);
    return Format(say(QT_TRANSLATE_NOOP("Renju", "Black %s")), lead.c_str());
}
