#include "ui/title.h"

#include <QMainWindow>
#include <string>
#include <vector>

#include "engine/board.h"
#include "player/game_state.h"
#include "player/strong/search.h"
#include "tests/ui/view_fixture.h"

namespace {

struct TitleCase {
    int32_t showInfo, titleColor, moveCount, thinkMillis, score, level;
    std::string title;
};

TEST(TitleText, StatusLines) {
    const std::vector<TitleCase> cases = {
        // showInfo, human's colour (1 Black), moves, ms, score, level
        {0, 1, 12, 345, -50, 1, "Renju - Move 12, Time 0.34"},
        {0, 0, 12, 345, 9000, 3, "Renju - Move 12, Time 0.34"},
        {1, 1, 12, 345, -50, 1, "Renju - BlackAdvantage 9, Move 12, Time 0.34"},
        {1, 1, 12, 345, -41, 1, "Renju - BlackAdvantage 0, Move 12, Time 0.34"},
        {1, 0, 12, 345, -40, 1, "Renju - WhiteBehined 1, Move 12, Time 0.34"},
        {1, 0, 1, 345, 500, 1, "Renju - quick response, Move 1, Time 0.00"},
        // At most 2 moves the judgement is "quick response" whatever the score; below 2 the time is 0.
        {1, 1, 2, 2345, 8128, 1, "Renju - quick response, Move 2, Time 2.34"},
        {1, 1, 0, 2345, -50, 1, "Renju - quick response, Move 0, Time 0.00"},
        {0, 1, 1, 2345, -50, 1, "Renju - Move 1, Time 0.00"},
        // Bounds of the forced results.
        {1, 1, 12, 345, 8128, 1, "Renju - Blackwill lose, Move 12, Time 0.34"},
        {1, 1, 12, 345, 8127, 1, "Renju - BlackBehined 8168, Move 12, Time 0.34"},
        {1, 0, 12, 345, -88888888, 1, "Renju - Whitewill win, Move 12, Time 0.34"},
        {1, 0, 12, 345, -88888887, 1, "Renju - WhiteAdvantage 88888846, Move 12, Time 0.34"},
        // No search behind the move: the Naive level, or a quick answer.
        {1, 1, 12, 345, -50, 0, "Renju - quick response, Move 12, Time 0.34"},
        {1, 1, 12, 345, -11111, 5, "Renju - quick response, Move 12, Time 0.34"},
        // Hundredths are truncated.
        {0, 1, 40, 12999, 0, 1, "Renju - Move 40, Time 12.99"},
        {0, 1, 40, 9, 0, 1, "Renju - Move 40, Time 0.00"},
        {0, 1, 40, 60010, 0, 1, "Renju - Move 40, Time 60.01"},
    };
    for (const TitleCase& c : cases) {
        const TitleInputs in{c.moveCount, c.level, c.titleColor, c.showInfo, c.thinkMillis};
        EXPECT_EQ(TitleText(c.score, in), c.title);
    }
}

// The tournament player's judgement as the title shows it: a proven win as the winner's moves
// still to play, anything else as Black's lead in hundreds of score units; short enough for
// the title of a window at its start size.
TEST(AnalysisSummary, ReadsAsAPlayerReadsIt) {
    using strong::PROVEN_SCORE;
    using strong::WIN_SCORE;
    const struct {
        int32_t score;
        bool computerBlack;
        const char* text;
    } cases[] = {
        {80, true, "Black +0.8"},
        {80, false, "Black -0.8"},
        {-1234, true, "Black -12.3"},
        {-1234, false, "Black +12.3"},
        {0, false, "Black +0.0"},
        {-4, true, "Black +0.0"},  // rounds to nothing: no -0.0
        {-5, true, "Black -0.1"},
        {95, false, "Black -1.0"},
        {-1005, false, "Black +10.1"},
        {PROVEN_SCORE - 1, true, "Black +9990.0"},  // the largest score that is no proof
        // The computer's five after the human's answer: its own next move.
        {WIN_SCORE - 2, true, "Black wins in 1 move"},
        {WIN_SCORE - 2, false, "White wins in 1 move"},
        {WIN_SCORE - 6, false, "White wins in 3 moves"},
        // The human's five at once, or in six moves (the player found -999989).
        {-(WIN_SCORE - 1), true, "White wins in 1 move"},
        {-(WIN_SCORE - 11), true, "White wins in 6 moves"},
        {-(WIN_SCORE - 11), false, "Black wins in 6 moves"},
        // The threat look's proofs carry no count.
        {PROVEN_SCORE, true, "Black wins"},
        {-PROVEN_SCORE, true, "White wins"},
        {PROVEN_SCORE, false, "White wins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const std::string text = AnalysisSummary(c.score, c.computerBlack);
        EXPECT_EQ(text, c.text);
        EXPECT_LE(text.size(), 22u);
    }
}

using UpdateTitleTest = ViewTest;

TEST_F(UpdateTitleTest, WritesTheFrameTitleAndRemembersTheScoreForPaints) {
    QMainWindow frame;
    auto* view = new CBoardView(&frame);
    frame.setCentralWidget(view);
    Play({{9, 9}, {9, 10}, {10, 10}, {8, 8}});
    g_showInfo = 1;
    g_thinkMillis = 1234;
    view->UpdateTitle(-50);
    EXPECT_EQ(frame.windowTitle(), "Renju - BlackAdvantage 9, Move 4, Time 1.23");
    EXPECT_EQ(view->LastScore(), -50);

    g_thinkMillis = 5678;
    view->resize(300, 300);
    view->OnPaint();
    EXPECT_EQ(frame.windowTitle(), "Renju - BlackAdvantage 9, Move 4, Time 5.67");
}

TEST_F(UpdateTitleTest, ClearsTheThinkingTimeBeforeTheSecondMove) {
    CBoardView view;
    Play({{9, 9}});
    g_thinkMillis = 4321;
    view.UpdateTitle(0);
    EXPECT_EQ(g_thinkMillis, 0);
    EXPECT_EQ(view.windowTitle(), "Renju - Move 1, Time 0.00");
    Play({{9, 10}});
    g_thinkMillis = 4321;
    view.UpdateTitle(0);
    EXPECT_EQ(g_thinkMillis, 4321);
}

}  // namespace
