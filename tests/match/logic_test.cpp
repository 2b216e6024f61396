// The match's bookkeeping without engines: ratings, records, protocol lines, schedule, options.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tools/match/elo.h"
#include "tools/match/game.h"
#include "tools/match/match.h"
#include "tools/match/process.h"
#include "tools/match/protocol.h"
#include "records/psq.h"

using namespace match;

// Each case checks the rating, the margin and the printed text for one tally. Infinite
// expectations cannot go through EXPECT_NEAR, so they take their own branches below.
TEST(MatchElo, KnownScores) {
    // A tally lists A's wins, losses and draws in that order, as the Summary test below shows for
    // {12, 6, 2}.
    struct Case {
        Tally tally;
        double elo, margin;
        const char* text;
    };
    // Used where every game went one way, so the estimate or its interval runs off to infinity.
    const double inf = INFINITY;
    const Case cases[] = {
        {{15, 5, 0}, 190.8485, 217.6187, "+190.8 +/- 217.6"},  // 75%: 400 log10(3)
        {{5, 15, 0}, -190.8485, 217.6187, "-190.8 +/- 217.6"},
        {{10, 10, 0}, 0.0, 163.3214, "+0.0 +/- 163.3"},
        {{6, 4, 0}, 70.4365, 269.5207, "+70.4 +/- 269.5"},
        {{12, 6, 2}, 107.5381, 165.2384, "+107.5 +/- 165.2"},
        {{3, 1, 16}, 34.8601, 67.9205, "+34.9 +/- 67.9"},  // draws narrow the interval
        {{19, 1, 0}, 511.5014, inf, "+511.5 +/- inf"},     // the interval reaches 100%
        {{20, 0, 0}, inf, inf, "+inf +/- inf"},
        {{0, 20, 0}, -inf, inf, "-inf +/- inf"},
        {{0, 0, 7}, 0.0, 0.0, "+0.0 +/- 0.0"},  // all draws: no spread at all
    };
    for (const Case& c : cases) {
        const EloEstimate e = EstimateElo(c.tally);
        // The label prints the tally as W-L-D, so a failing case can be found in the output.
        const std::string name = std::to_string(c.tally.wins) + "-" + std::to_string(c.tally.losses) + "-" +
                                 std::to_string(c.tally.draws);
        // Every tally with at least one game must give a known estimate. The empty tally at the
        // end is the only unknown one.
        ASSERT_TRUE(e.known) << name;
        // An infinite expectation is compared exactly, which also checks its sign. EXPECT_NEAR
        // would compute inf minus inf, get NaN and fail.
        if (std::isinf(c.elo))
            EXPECT_EQ(e.elo, c.elo) << name;
        else
            EXPECT_NEAR(e.elo, c.elo, 1e-3) << name;
        // Only infiniteness is checked for the margin, because a margin has no meaningful sign.
        if (std::isinf(c.margin))
            EXPECT_TRUE(std::isinf(e.margin)) << name;
        else
            EXPECT_NEAR(e.margin, c.margin, 1e-3) << name;
        // The text shows one decimal place and always carries a sign, including +0.0 and +inf.
        EXPECT_EQ(FormatEstimate(e), c.text) << name;
    }
    // With no games there is no score to rate, and the printed form becomes "n/a".
    EXPECT_FALSE(EstimateElo(Tally{}).known);
    EXPECT_EQ(FormatEstimate(EstimateElo(Tally{})), "n/a");
}

// The score counts a draw as half a point: 12 + 2 × 0.5 = 13 of 20, which is 65.0%.
TEST(MatchElo, SummaryCountsFromAsView) {
    EXPECT_EQ(Summary({12, 6, 2}),
              "A: 12 wins, 6 losses, 2 draws; score 13.0/20 (65.0%)\nElo A - B: +107.5 +/- 165.2 (95%)\n");
}

// Seven games fed through Count with opening 0. As Black, A has a win, a loss, a draw and a loss:
// 1-2-1, which scores 1.5/4 or 37.5%. As White, A has two wins and a loss: 2-1-0, which scores
// 2.0/3. Only A's losses are listed by reason, two by five and one by forbidden, so B's time-out
// appears only as an A win.
TEST(MatchElo, SummaryGivesAsResultsByColourAndItsLossesByReason) {
    struct Game {
        bool aIsBlack;
        std::optional<Colour> winner;
        Reason reason;
    };
    const Game games[] = {
        {true, Colour::Black, Reason::Five},       // A wins as Black
        {true, Colour::White, Reason::Forbidden},  // A loses as Black by a forbidden move
        {true, std::nullopt, Reason::FullBoard},   // a draw as Black
        {false, Colour::White, Reason::Five},      // A wins as White
        {false, Colour::White, Reason::Timeout},   // ... and by B's time-out
        {false, Colour::Black, Reason::Five},      // A loses as White
        {true, Colour::White, Reason::Five},       // A loses as Black
    };
    MatchTally t;
    for (const Game& g : games) {
        GameResult r;
        r.winner = g.winner;
        r.reason = g.reason;
        // Count learns A's colour from the setup, so the same winner counts as a win or a loss
        // depending on aIsBlack.
        Count(&t, GameSetup{0, g.aIsBlack}, r);
    }
    EXPECT_EQ(MatchSummary(t),
              "A: 3 wins, 3 losses, 1 draws; score 3.5/7 (50.0%)\n"
              "A as Black: 1 wins, 2 losses, 1 draws; score 1.5/4 (37.5%)\n"
              "A as White: 2 wins, 1 losses, 0 draws; score 2.0/3 (66.7%)\n"
              "Elo A - B: " + FormatEstimate(EstimateElo(t.total)) + " (95%)\n"
              "A lost by: five 2, forbidden 1\n");
    // rfind picks the last line, the reason line. With no losses at all it reads "nothing" instead
    // of an empty list.
    EXPECT_EQ(MatchSummary(MatchTally{}).substr(MatchSummary(MatchTally{}).rfind("A lost")),
              "A lost by: nothing\n");
}

// Coordinates are 0-based in memory but written 1-based, so 9,9 becomes 10,10. The third number is
// the move's milliseconds. The header names the 19x19 size.
TEST(MatchRecord, ShortGameExactly) {
    GameRecord r;
    r.moves = {{9, 9, 0}, {9, 8, 0}, {10, 8, 0}, {0, 0, 17}, {11, 8, 980}, {18, 18, 1204}};
    // A newline inside a field value is written as a space. Otherwise the text after it would read
    // as a separate, unparseable record line.
    r.fields = {{"Result", "black wins"}, {"Detail", "answered 'a\nb'"}};
    std::ostringstream out;
    WritePsq(out, r);
    EXPECT_EQ(out.str(),
              "Piskvorky 19x19, 0:0, 0\n"
              "10,10,0\n"
              "10,9,0\n"
              "11,9,0\n"
              "1,1,17\n"
              "12,9,980\n"
              "19,19,1204\n"
              "Result: black wins\n"
              "Detail: answered 'a b'\n");  // an engine's line end cannot start a new record line

    // Reading the written text back must give the same moves and size. The Detail field keeps the
    // space, not the original newline.
    std::istringstream in(out.str());
    std::string error;
    const auto back = ReadPsq(in, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->size, 19);
    EXPECT_EQ(back->moves, r.moves);
    EXPECT_EQ(back->Field("Result"), "black wins");
    EXPECT_EQ(back->Field("Detail"), "answered 'a b'");
    // Asking for an absent field gives an empty string rather than an error.
    EXPECT_EQ(back->Field("Missing"), "");
}

TEST(MatchRecord, ReadRefusesDamagedRecords) {
    // The texts in order: empty input, a wrong header word, a zero coordinate, a coordinate past
    // 19, a negative time, and a trailing line without the "Name: value" form.
    const char* bad[] = {
        "",
        "Gomoku 19x19\n1,1,0\n",
        "Piskvorky 19x19, 0:0, 0\n0,5,0\n",  // coordinates start at 1
        "Piskvorky 19x19, 0:0, 0\n20,5,0\n",
        "Piskvorky 19x19, 0:0, 0\n5,5,-3\n",
        "Piskvorky 19x19, 0:0, 0\n5,5,0\nnot a field\n",
    };
    for (const char* text : bad) {
        std::istringstream in(text);
        std::string error;
        // Each refusal must also explain itself through the error string.
        EXPECT_FALSE(ReadPsq(in, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(MatchProtocol, AnswersAreSorted) {
    struct Case {
        const char* line;
        AnswerKind kind;
        int x, y;
    };
    // Surrounding spaces and a trailing \r are ignored. A well-formed pair is a Move even when it
    // lies off the board, since legality is judged elsewhere. A keyword must stand as a whole
    // word, so OKAY and MESSAGES fall to Other. A number too large for an int is Other, not a
    // move.
    const Case cases[] = {
        {"7,8", AnswerKind::Move, 7, 8},
        {" 7 , 8 \r", AnswerKind::Move, 7, 8},
        {"-1,3", AnswerKind::Move, -1, 3},  // a move, off the board: the judge's business
        {"19,0", AnswerKind::Move, 19, 0},
        {"MESSAGE 7,8 looks good", AnswerKind::Chatter, -1, -1},
        {"DEBUG depth 6", AnswerKind::Chatter, -1, -1},
        {"", AnswerKind::Chatter, -1, -1},
        {"ERROR no move", AnswerKind::Complaint, -1, -1},
        {"UNKNOWN", AnswerKind::Complaint, -1, -1},
        {"OK", AnswerKind::Ok, -1, -1},
        {" OK \r", AnswerKind::Ok, -1, -1},
        {"OKAY", AnswerKind::Other, -1, -1},
        {"7,8,1", AnswerKind::Other, -1, -1},
        {"7", AnswerKind::Other, -1, -1},
        {"7;8", AnswerKind::Other, -1, -1},
        {"7.5,8", AnswerKind::Other, -1, -1},
        {"99999999999,1", AnswerKind::Other, -1, -1},
        {"MESSAGES 7,8", AnswerKind::Other, -1, -1},
        {"x,y", AnswerKind::Other, -1, -1},
    };
    for (const Case& c : cases) {
        const Answer a = ParseAnswer(c.line);
        EXPECT_EQ(a.kind, c.kind) << "'" << c.line << "'";
        // Coordinates are only meaningful for moves, so they are only checked for moves.
        if (c.kind == AnswerKind::Move) {
            EXPECT_EQ(a.x, c.x) << c.line;
            EXPECT_EQ(a.y, c.y) << c.line;
        }
    }
}

TEST(MatchProtocol, BoardBlockMarksOwnStones) {
    const std::vector<TimedMove> moves = {{9, 9, 0}, {9, 8, 0}, {10, 8, 0}, {0, 0, 5}};
    // Black moves first, so the moves alternate colours from the start. The third field is 1 for
    // stones of the given colour and 2 for the opponent's, and the move order is kept.
    EXPECT_EQ(BoardBlock(moves, Colour::Black),
              (std::vector<std::string>{"BOARD", "9,9,1", "9,8,2", "10,8,1", "0,0,2", "DONE"}));
    // With White as the own colour, the same first three moves get the opposite marks.
    EXPECT_EQ(BoardBlock({moves.begin(), moves.begin() + 3}, Colour::White),
              (std::vector<std::string>{"BOARD", "9,9,2", "9,8,1", "10,8,2", "DONE"}));
}

TEST(MatchSchedule, OpeningsTwiceWithColoursSwapped) {
    struct Case {
        int index, opening;
        bool aIsBlack;
    };
    // Each opening is played twice, A as Black in the even-numbered game. The cases imply the
    // openings repeat after 52 games: game 52 and game 105 both use opening 0.
    const Case cases[] = {{0, 0, true},   {1, 0, false},   {2, 1, true},  {3, 1, false},
                          {50, 25, true}, {51, 25, false}, {52, 0, true}, {105, 0, false}};
    for (const Case& c : cases) {
        const GameSetup s = ScheduleGame(c.index);
        EXPECT_EQ(s.opening, c.opening) << c.index;
        EXPECT_EQ(s.aIsBlack, c.aIsBlack) << c.index;
    }
    // Over any even number of games each engine has Black equally often.
    int aBlack = 0;
    // Twenty games are ten full pairs, so A must have Black in exactly ten of them.
    for (int i = 0; i < 20; ++i)
        aBlack += ScheduleGame(i).aIsBlack;
    EXPECT_EQ(aBlack, 10);
}

TEST(MatchCommandLine, GoodArguments) {
    MatchOptions o;
    bool help = false;
    // Both "--name value" and "--name=value" are accepted, and -r is a short form of --rule. A
    // quoted engine command with spaces stays one argument. Per-engine settings are two-slot
    // arrays, A then B.
    ASSERT_EQ(ParseCommandLine(
                  {"--games", "20", "-r", "0", "--time-ms=250", "--tolerance-ms", "0", "--level-a", "3",
                   "--records", "/tmp/x", "--match-ms", "60000", "--time-ms-b=5000", "--threads-b", "2", "--nodes-a", "400000", "--size", "15", "--memory-mb", "8", "./a --fast",
                   "b"},
                  &o, &help),
              "");
    EXPECT_FALSE(help);
    EXPECT_EQ(o.games, 20);
    EXPECT_EQ(o.game.rule, 0);
    EXPECT_EQ(o.game.turnMillis, 250);
    EXPECT_EQ(o.game.toleranceMillis, 0);
    EXPECT_EQ(o.game.matchMillis, 60000);
    EXPECT_EQ(o.level[0], 3);
    // An unset optional means the match sends nothing for it, leaving the engine's own default.
    EXPECT_FALSE(o.level[1]) << "no level given: nothing is sent";
    EXPECT_FALSE(o.turnMillis[0]) << "A keeps the game's time";
    EXPECT_EQ(o.turnMillis[1], 5000);
    EXPECT_FALSE(o.threads[0]) << "no threads given: nothing is sent";
    EXPECT_EQ(o.threads[1], 2);
    EXPECT_EQ(o.nodes[0], 400000);
    EXPECT_FALSE(o.nodes[1]) << "no node count given: nothing is sent";
    EXPECT_EQ(o.game.size, 15);
    EXPECT_EQ(o.game.memoryMegabytes, 8);
    EXPECT_EQ(o.recordsDir, "/tmp/x");
    EXPECT_EQ(o.engine[0], "./a --fast");
    EXPECT_EQ(o.engine[1], "b");

    MatchOptions d;
    // "--" ends the options, so "-b" is taken as engine B's command rather than a flag.
    ASSERT_EQ(ParseCommandLine({"a", "--", "-b"}, &d, &help), "");
    EXPECT_EQ(d.engine[1], "-b");
    // The defaults are 52 games on a 19x19 board under rule 4, with 1000 ms per move.
    EXPECT_EQ(d.games, 52);
    EXPECT_EQ(d.game.size, 19);
    EXPECT_EQ(d.game.rule, 4);
    EXPECT_EQ(d.game.turnMillis, 1000);
    EXPECT_EQ(d.game.memoryMegabytes, 0) << "no memory given: nothing is sent";
    EXPECT_FALSE(d.sprt) << "no test unless asked";
    EXPECT_EQ(d.game.randomMoves, 0) << "the openings as they are unless asked";

    MatchOptions r;
    ASSERT_EQ(ParseCommandLine({"--random-moves", "2", "--seed=7", "a", "b"}, &r, &help), "");
    EXPECT_EQ(r.game.randomMoves, 2);
    EXPECT_EQ(r.seed, 7u);

    struct SprtCase {
        std::vector<std::string> args;
        double elo0, elo1;
    };
    // ELO0 and ELO1 may be negative or fractional. The --sprt=value form works too, and an even
    // --games count of 1000 is accepted alongside it.
    const SprtCase sprts[] = {
        {{"--sprt", "0,5", "a", "b"}, 0, 5},
        {{"--sprt=-5,5", "--games", "1000", "a", "b"}, -5, 5},
        {{"--sprt", "-12.5,2.5", "a", "b"}, -12.5, 2.5},
    };
    for (const SprtCase& c : sprts) {
        MatchOptions s;
        ASSERT_EQ(ParseCommandLine(c.args, &s, &help), "") << ::testing::PrintToString(c.args);
        ASSERT_TRUE(s.sprt);
        EXPECT_EQ(s.sprt->elo0, c.elo0);
        EXPECT_EQ(s.sprt->elo1, c.elo1);
        // Both error rates default to 0.05 when only the two Elo bounds are given.
        EXPECT_EQ(s.sprt->alpha, 0.05);
        EXPECT_EQ(s.sprt->beta, 0.05);
        EXPECT_EQ(s.engine[1], "b");
    }
    // --help succeeds without any engine commands. It reuses d, which is already filled in.
    ASSERT_EQ(ParseCommandLine({"--help"}, &d, &help), "");
    EXPECT_TRUE(help);
}

TEST(MatchCommandLine, BadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"a"}, "two engine command lines"},
        {{"a", "b", "c"}, "two engine command lines"},
        {{"a", " "}, "empty"},
        {{"--games", "0", "a", "b"}, "--games needs a whole number from 1"},
        {{"--games", "ten", "a", "b"}, "got 'ten'"},
        {{"--games", "10x", "a", "b"}, "got '10x'"},
        {{"a", "b", "--games"}, "--games needs a value"},
        {{"--rule", "1", "a", "b"}, "0 (free) or 4 (renju)"},
        {{"--rule", "5", "a", "b"}, "--rule needs a whole number"},
        {{"--level-b", "9", "a", "b"}, "from 0 to 8"},
        {{"--random-moves", "21", "a", "b"}, "--random-moves needs a whole number from 0 to 20"},
        {{"--seed", "-1", "a", "b"}, "--seed needs a whole number"},
        {{"--threads-a", "0", "a", "b"}, "from 1 to 64"},
        {{"--memory-mb", "0", "a", "b"}, "from 1 to 65536"},
        {{"--nodes-b", "-1", "a", "b"}, "--nodes-b needs a whole number from 0"},
        {{"--size", "17", "a", "b"}, "--size must be 15 or 19"},
        {{"-s", "20", "a", "b"}, "from 15 to 19"},
        {{"--time-ms", "0", "a", "b"}, "--time-ms needs"},
        {{"--time-ms-a", "0", "a", "b"}, "--time-ms-a needs a whole number from 1"},
        {{"a", "b", "--time-ms-b"}, "--time-ms-b needs a value"},
        {{"--tolerance-ms=-5", "a", "b"}, "--tolerance-ms needs"},
        {{"--records", "", "a", "b"}, "needs a folder"},
        {{"--colour", "a", "b"}, "unknown option --colour"},
        {{"--sprt", "5", "a", "b"}, "--sprt needs ELO0,ELO1"},
        {{"--sprt", "0,x", "a", "b"}, "got '0,x'"},
        {{"--sprt", "0,5x", "a", "b"}, "got '0,5x'"},
        {{"--sprt", ",5", "a", "b"}, "--sprt needs ELO0,ELO1"},
        {{"--sprt", "0,1500", "a", "b"}, "from -1000 to 1000"},
        {{"--sprt", "0,nan", "a", "b"}, "--sprt needs ELO0,ELO1"},
        {{"--sprt", "5,0", "a", "b"}, "ELO0 below ELO1"},
        {{"--sprt", "5,5", "a", "b"}, "ELO0 below ELO1"},
        {{"a", "b", "--sprt"}, "--sprt needs a value"},
        {{"--sprt", "0,5", "--games", "51", "a", "b"}, "--games must be even"},
    };
    for (const Case& c : cases) {
        MatchOptions o;
        bool help = false;
        const std::string error = ParseCommandLine(c.args, &o, &help);
        // Only a fragment of each message must appear, so the wording around it may change without
        // breaking these cases.
        EXPECT_NE(error.find(c.error), std::string::npos)
            << ::testing::PrintToString(c.args) << ": " << error;
    }
}

TEST(MatchRecord, NamesSortInPlayOrder) {
    // The number is zero-padded to the width of the total, with at least three digits: 20 games
    // give 001, and 12345 games give 00007. Names therefore sort in play order.
    EXPECT_EQ(RecordName(1, 20), "game-001.psq");
    EXPECT_EQ(RecordName(20, 20), "game-020.psq");
    EXPECT_EQ(RecordName(7, 12345), "game-00007.psq");
}

TEST(MatchCommandLine, EngineCommandsRunWithoutAShellWhenTheyCan) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* command;
        std::optional<Words> words;  // nothing: run by the shell
    };
    // Spaces and tabs split words, and quotes and backslashes group them. Adjacent pieces join
    // into one word: 'it''s' gives its, and an empty pair of quotes gives an empty word. Any
    // expansion, operator, assignment prefix, tilde, glob, unclosed quote or empty command gives
    // nullopt, which means the command is left to the shell.
    const Case cases[] = {
        {"./pbrain-renju", Words{"./pbrain-renju"}},
        {"  engine   --level=3\targ ", Words{"engine", "--level=3", "arg"}},
        {"'/opt/my engine/run' 'it''s'", Words{"/opt/my engine/run", "its"}},
        {"\"a \\\"b\\\" c\" d\\ e", Words{"a \"b\" c", "d e"}},
        {"a ''", Words{"a", ""}},
        {"wine engine.exe | tee log", std::nullopt},
        {"cd dir && ./engine", std::nullopt},
        {"engine > log", std::nullopt},
        {"engine $HOME", std::nullopt},
        {"engine \"$HOME\"", std::nullopt},
        {"engine `pwd`", std::nullopt},
        {"LEVEL=3 engine", std::nullopt},
        {"~/engine", std::nullopt},
        {"engine *.dat", std::nullopt},
        {"engine 'open quote", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitSimpleCommand(c.command), c.words) << c.command;
}
