// The game loop against scripted engines: what is sent, and how each kind of answer ends a game.
#include "tools/match/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/engine_fixture.h"
#include "tools/match/match.h"

using namespace match;

namespace {

// Answers OK to START and, to each move request (DONE or TURN), the next scripted replies;
// with none left it lets the deadline pass.
class ScriptedLink : public EngineLink {
public:
    // Each inner vector is the batch of replies for one move request, in order; they are copied
    // into deques so that Send can take the front batch off cheaply.
    explicit ScriptedLink(std::vector<std::vector<Reply>> requests) {
        for (auto& r : requests)
            script_.emplace_back(r.begin(), r.end());
    }
    // With refuseInput set every send fails and nothing is recorded, which the game treats as a
    // crash (the "no input" start case). A START line queues startAnswer; DONE or TURN queues the
    // next batch, and once the script is used up nothing is queued, so the following ReadLine
    // reports Timeout: that is how silence is scripted. Batches go into one queue, so replies a
    // batch leaves unread come before the next batch's.
    bool Send(const std::string& line) override {
        if (refuseInput) return false;
        sent.push_back(line);
        // rfind with position 0 only tests for the prefix, so "START 19" and "START 15" both
        // match.
        if (line.rfind("START", 0) == 0) pending_.push_back({Status::Line, startAnswer});
        if (line == "DONE" || line.rfind("TURN", 0) == 0) {
            if (!script_.empty()) {
                pending_.insert(pending_.end(), script_.front().begin(), script_.front().end());
                script_.pop_front();
            }
        }
        return true;
    }
    // The deadline is ignored: an empty queue answers Timeout at once, so the timeout tests take
    // no real time.
    Reply ReadLine(Clock::time_point) override {
        if (pending_.empty()) return {Status::Timeout, {}};
        Reply r = pending_.front();
        pending_.pop_front();
        return r;
    }
    std::string EndDescription() override { return "scripted end"; }

    // Every line accepted, in order; the first test compares it whole, including the INFO lines.
    std::vector<std::string> sent;
    std::string startAnswer = "OK";
    bool refuseInput = false;

private:
    std::deque<std::deque<Reply>> script_;
    std::deque<Reply> pending_;
};

EngineLink::Reply L(const std::string& line) {
    return {EngineLink::Status::Line, line};
}

// From opening 0 (9,9 9,8 10,8) Black extends row 8 to five while White plays in the corner.
std::vector<std::vector<EngineLink::Reply>> BlackMoves() {
    // Opening 0 gives Black 9,8 and 10,8 on row 8 (9,8 is White's); these four add 11 to 14, so
    // the fifth reply-free stone 14,8 ends the run 10..14 as five.
    return {{L("11,8")}, {L("12,8")}, {L("13,8")}, {L("14,8")}};
}
// Four corner points down column 0, far from Black's row, so White never blocks.
std::vector<std::vector<EngineLink::Reply>> WhiteMoves() {
    return {{L("0,0")}, {L("0,1")}, {L("0,2")}, {L("0,3")}};
}

using GameTest = EngineTest;

}  // namespace

TEST_F(GameTest, FirstRequestSendsTheBoardThenTurns) {
    ScriptedLink black(BlackMoves()), white(WhiteMoves());
    GameConfig config;
    config.turnMillis = 700;
    config.memoryMegabytes = 3;
    // The Player fields that the sent lines show: level 3 becomes renju_level, 2 becomes
    // thread_num, 80000 becomes renju_nodes; only White gets these INFO lines, Black's nullopt
    // level sends none. max_memory is 3 x 1048576 = 3145728.
    const GameResult r = PlayGame(config, 0, {&black, std::nullopt}, {&white, 3, std::nullopt, 2, 80000});
    // White plays the fourth stone (0,0) right after the opening, so Black's first request is a
    // BOARD holding four stones; in each side's board 1 marks its own stones and 2 the opponent's,
    // hence the swapped fields in White's board.
    EXPECT_EQ(black.sent,
              (std::vector<std::string>{"START 19", "INFO timeout_turn 700", "INFO timeout_match 0",
                                        "INFO game_type 1", "INFO rule 4", "INFO max_memory 3145728", "BOARD", "9,9,1", "9,8,2",
                                        "10,8,1", "0,0,2", "DONE", "TURN 0,1", "TURN 0,2", "TURN 0,3"}));
    EXPECT_EQ(white.sent, (std::vector<std::string>{"START 19", "INFO timeout_turn 700",
                                                    "INFO timeout_match 0", "INFO game_type 1", "INFO rule 4",
                                                    "INFO max_memory 3145728", "INFO renju_level 3", "INFO thread_num 2",
                                                    "INFO renju_nodes 80000", "BOARD", "9,9,2",
                                                    "9,8,1", "10,8,2",
                                                    "DONE", "TURN 11,8", "TURN 12,8", "TURN 13,8"}));
    ASSERT_TRUE(r.winner);
    EXPECT_EQ(*r.winner, Colour::Black);
    EXPECT_EQ(r.reason, Reason::Five);
    EXPECT_EQ(r.detail, "five at 14,8");
    // 3 opening stones + 4 of White's + 4 of Black's = 11; the opening stones carry 0 millis.
    ASSERT_EQ(r.moves.size(), 11u);
    EXPECT_EQ(r.moves[0], (TimedMove{9, 9, 0}));
    EXPECT_EQ(r.moves[3].x, 0);
    EXPECT_EQ(r.moves[10].x, 14);
    EXPECT_FALSE(r.aborted);
}

TEST_F(GameTest, AnEnginesOwnTimePerMoveIsToldAndKept) {
    // White has five seconds, Black the game's 700 ms; White's script runs out on its third move.
    std::vector<std::vector<EngineLink::Reply>> whiteMoves = WhiteMoves();
    // Two replies left, so White's third request gets nothing and White times out; the detail
    // shows a 1000 ms grace over the engine's own 5000.
    whiteMoves.resize(2);
    ScriptedLink black(BlackMoves()), white(whiteMoves);
    GameConfig config;
    config.turnMillis = 700;
    Player whitePlayer{&white, std::nullopt, 5000};
    const GameResult r = PlayGame(config, 0, {&black, std::nullopt}, whitePlayer);
    EXPECT_NE(std::find(white.sent.begin(), white.sent.end(), "INFO timeout_turn 5000"), white.sent.end());
    EXPECT_NE(std::find(black.sent.begin(), black.sent.end(), "INFO timeout_turn 700"), black.sent.end());
    EXPECT_EQ(r.reason, Reason::Timeout);
    EXPECT_EQ(r.detail, "no move within 5000 + 1000 ms");

    // And Black's silence is judged by Black's own time.
    ScriptedLink black2({}), white2(WhiteMoves());
    const GameResult b = PlayGame(config, 0, {&black2, std::nullopt}, {&white2, std::nullopt, 5000});
    EXPECT_EQ(b.detail, "no move within 700 + 1000 ms");
}

TEST_F(GameTest, MatchTimeIsToldBeforeEveryMove) {
    ScriptedLink black(BlackMoves()), white(WhiteMoves());
    GameConfig config;
    config.matchMillis = 90000;
    PlayGame(config, 0, {&black, std::nullopt}, {&white, std::nullopt});
    int told = 0;
    // Each time_left line must come right before the board, a TURN or another INFO line, never
    // after White's answer.
    for (size_t i = 0; i + 1 < white.sent.size(); ++i) {
        if (white.sent[i].rfind("INFO time_left ", 0) != 0) continue;
        ++told;
        const std::string& next = white.sent[i + 1];
        EXPECT_TRUE(next == "BOARD" || next.rfind("TURN", 0) == 0 || next.rfind("INFO", 0) == 0) << next;
    }
    EXPECT_EQ(told, 5) << "once after START, then before each of White's four moves";
    EXPECT_NE(std::find(white.sent.begin(), white.sent.end(), "INFO timeout_match 90000"), white.sent.end());
}

// White's first answer ends the game in each case; Black then wins.
TEST_F(GameTest, WhiteLosesByItsAnswer) {
    using S = EngineLink::Status;
    struct Case {
        const char* name;
        std::vector<EngineLink::Reply> answer;
        Reason reason;
        const char* detail;
        size_t complaints;
    };
    // The default GameConfig gives 1000 ms per move (see "silence"). Unprintable bytes in an
    // answer are shown as '?' in the detail. ERROR and UNKNOWN lines are not answers: they are
    // counted as complaints and the timeout detail names the last one. complaints[1] holds
    // White's.
    const Case cases[] = {
        {"occupied", {L("9,9")}, Reason::Illegal, "9,9 occupied", 0},
        {"off the board", {L("19,3")}, Reason::Illegal, "19,3 off the board", 0},
        {"negative", {L("-1,3")}, Reason::Illegal, "-1,3 off the board", 0},
        {"malformed after chatter",
         {L("MESSAGE hi"), L("DEBUG x"), L("OK")},
         Reason::Illegal,
         "answered 'OK'",
         0},
        {"garbage", {L("\x01\x02zz")}, Reason::Illegal, "answered '??zz'", 0},
        {"silence", {}, Reason::Timeout, "no move within 1000 + 1000 ms", 0},
        {"complaint then silence", {L("ERROR cannot"), L("UNKNOWN")}, Reason::Timeout, "after 'UNKNOWN'", 2},
        {"output closed", {{S::Closed, ""}}, Reason::Crash, "scripted end", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink black(BlackMoves()), white({c.answer});
        const GameResult r = PlayGame(GameConfig{}, 0, {&black, std::nullopt}, {&white, std::nullopt});
        ASSERT_TRUE(r.winner);
        EXPECT_EQ(*r.winner, Colour::Black);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_NE(r.detail.find(c.detail), std::string::npos) << r.detail;
        // Only the three opening stones remain: the game ends before White's bad answer is
        // recorded.
        EXPECT_EQ(r.moves.size(), 3u) << "an illegal answer is not on the record";
        EXPECT_EQ(r.complaints[1].size(), c.complaints);
    }
}

TEST_F(GameTest, StartFailuresLoseBeforeAnyMove) {
    struct Case {
        const char* name;
        const char* startAnswer;
        bool refuseInput;
        Reason reason;
        const char* detail;
    };
    const Case cases[] = {
        {"refused", "ERROR tables missing", false, Reason::StartFailed,
         "answered 'ERROR tables missing' to START"},
        {"no input", "OK", true, Reason::Crash, "scripted end"},
        {"not OK", "OKAY", false, Reason::StartFailed, "answered 'OKAY' to START"},
    };
    // Black is started first, so its failure ends the game before White receives even START, and
    // White wins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink black(BlackMoves()), white(WhiteMoves());
        black.startAnswer = c.startAnswer;
        black.refuseInput = c.refuseInput;
        const GameResult r = PlayGame(GameConfig{}, 0, {&black, std::nullopt}, {&white, std::nullopt});
        ASSERT_TRUE(r.winner);
        EXPECT_EQ(*r.winner, Colour::White);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.detail, c.detail);
        EXPECT_TRUE(white.sent.empty()) << "White is not started once Black has failed";
    }
}

TEST_F(GameTest, BlackLosesByAForbiddenMove) {
    // Black builds two twos that cross at 4,4; White answers far away, three points apart.
    const auto blackScript = [] {
        return std::vector<std::vector<EngineLink::Reply>>{
            {L("2,4")}, {L("3,4")}, {L("4,2")}, {L("4,3")}, {L("4,4")}};
    };
    // White's points stay three apart on the edge, making no shape of their own and never touching
    // Black's.
    const auto whiteScript = [] {
        return std::vector<std::vector<EngineLink::Reply>>{
            {L("18,0")}, {L("15,0")}, {L("12,0")}, {L("18,3")}, {L("18,6")}};
    };
    ScriptedLink black(blackScript()), white(whiteScript());
    const GameResult r = PlayGame(GameConfig{}, 0, {&black, std::nullopt}, {&white, std::nullopt});
    ASSERT_TRUE(r.winner);
    EXPECT_EQ(*r.winner, Colour::White);
    EXPECT_EQ(r.reason, Reason::Forbidden);
    EXPECT_EQ(r.detail, "double three at 4,4");
    // 3 opening stones + 5 of White's + 5 of Black's = 13, the last being the forbidden 4,4.
    EXPECT_EQ(r.moves.size(), 13u) << "the forbidden stone is on the record";

    // Without restrictions the game goes on, until White's script runs out.
    ScriptedLink black2(blackScript()), white2(whiteScript());
    // Under RULE_FREE 4,4 stands; White's sixth request finds its script empty and times out with
    // the same 13 stones.
    GameConfig free;
    free.rule = RULE_FREE;
    const GameResult f = PlayGame(free, 0, {&black2, std::nullopt}, {&white2, std::nullopt});
    EXPECT_EQ(f.reason, Reason::Timeout) << f.detail;
    EXPECT_EQ(f.moves.size(), 13u);
    EXPECT_NE(std::find(white2.sent.begin(), white2.sent.end(), "INFO rule 0"), white2.sent.end());
}

TEST_F(GameTest, GameLineAndRecordNameWhoPlayedWhat) {
    ScriptedLink black(BlackMoves()), white(WhiteMoves());
    const GameResult r = PlayGame(GameConfig{}, 0, {&black, std::nullopt}, {&white, std::nullopt});
    MatchOptions o;
    o.engine[0] = "engine-a";
    o.engine[1] = "engine-b --x";
    o.level[1] = 2;
    o.turnMillis[1] = 5000;
    // Setup {0, false} has engine B on Black, so Black's five counts as a win for B; counting the
    // same result with the flag set counts it for A, as a loss for B.
    const GameSetup bBlack{0, false};  // B had Black and won
    const std::string line = GameLine(2, 20, bBlack, r);
    EXPECT_EQ(line.rfind("game 2/20  opening 0 ", 0), 0u) << line;
    EXPECT_NE(line.find("black B  result B wins  reason five (five at 14,8)  moves 11"), std::string::npos)
        << line;
    Tally t;
    Count(&t, bBlack, r);
    Count(&t, GameSetup{0, true}, r);
    EXPECT_EQ(t.wins, 1);
    EXPECT_EQ(t.losses, 1);

    const GameRecord rec = MakeRecord(o, 2, bBlack, r);
    EXPECT_EQ(rec.moves, r.moves);
    EXPECT_EQ(rec.Field("Game"), "2");
    // The Black field names engine index 1 with its command line, plus its level and own per-move
    // time, since both were set in o.
    EXPECT_EQ(rec.Field("Black"), "B engine-b --x (level 2, 5000 ms per move)");
    EXPECT_EQ(rec.Field("White"), "A engine-a");
    EXPECT_EQ(rec.Field("Result"), "black wins");
    EXPECT_EQ(rec.Field("Reason"), "five");
    EXPECT_EQ(rec.Field("Detail"), "five at 14,8");
    EXPECT_EQ(rec.Field("Rule"), "4 renju");
}

// On 15 x 15 the engines are told the size, the opening stands at that board's centre, and a
// point beyond it is off the board.
TEST_F(GameTest, OnTheSmallBoardTheOpeningIsAtItsCentre) {
    GameConfig config;
    // The opening shifts by 15 / 2 - 9 = -2, so 9,9 9,8 10,8 becomes 7,7 7,6 8,6.
    config.size = 15;
    // Opening 0 shifted by -2: 7,7 7,6 8,6. Black extends row 6 to five; White tries 15,0 first.
    ScriptedLink black({{L("9,6")}}), white({{L("15,0")}});
    const GameResult r = PlayGame(config, 0, {&black, std::nullopt}, {&white, std::nullopt});
    EXPECT_EQ(black.sent.front(), "START 15");
    ASSERT_GE(r.moves.size(), 3u);
    EXPECT_EQ(r.moves[0], (TimedMove{7, 7, 0}));
    EXPECT_EQ(r.moves[2], (TimedMove{8, 6, 0}));
    ASSERT_TRUE(r.winner);
    EXPECT_EQ(*r.winner, Colour::Black);
    EXPECT_EQ(r.reason, Reason::Illegal);
    // 15,0 is off a board whose points run 0..14, though it would be on 19 x 19.
    EXPECT_NE(r.detail.find("15,0 off the board"), std::string::npos) << r.detail;

    // Row 6 then holds Black's 8,6 to 12,6, five in a row ending at 12,6.
    ScriptedLink black2({{L("9,6")}, {L("10,6")}, {L("11,6")}, {L("12,6")}}),
        white2({{L("0,0")}, {L("0,1")}, {L("0,2")}, {L("0,3")}});
    const GameResult won = PlayGame(config, 0, {&black2, std::nullopt}, {&white2, std::nullopt});
    ASSERT_TRUE(won.winner);
    EXPECT_EQ(won.reason, Reason::Five) << won.detail;
    EXPECT_EQ(won.detail, "five at 12,6");
}

// Engines held to node limits play the same game from the same start: random moves after the
// opening, from the pair's seed, give every pair a start of its own.
TEST_F(GameTest, RandomMovesAfterTheOpeningComeFromTheSeed) {
    const auto play = [](int rule, uint64_t seed) {
        GameConfig config;
        config.rule = rule;
        config.size = 15;
        config.randomMoves = 3;
        config.randomSeed = seed;
        ScriptedLink black({{L("0,0")}}), white({{L("0,1")}});
        // The second argument picks opening 5 here; each engine has a single reply, so the game
        // soon ends by timeout and only the first six moves are compared.
        const GameResult r = PlayGame(config, 5, {&black, std::nullopt}, {&white, std::nullopt});
        // Black moves first after the opening's three stones and the three random moves: the
        // board it is sent holds all six.
        const auto from = std::find(black.sent.begin(), black.sent.end(), "BOARD");
        const auto to = std::find(from, black.sent.end(), "DONE");
        // BOARD plus the six stones puts DONE seven lines later: three opening stones and three
        // random moves, with Black to play the seventh.
        EXPECT_EQ(to - from, 7);
        return r.moves;
    };
    for (const int rule : {RULE_FREE, RULE_RENJU}) {
        SCOPED_TRACE(rule);
        // Distinct starts over the eight seeds, for each rule.
        std::set<std::vector<std::pair<int, int>>> starts;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            const std::vector<TimedMove> moves = play(rule, seed);
            ASSERT_GE(moves.size(), 6u);
            const std::vector<TimedMove> again = play(rule, seed);
            ASSERT_GE(again.size(), 6u);
            std::vector<std::pair<int, int>> start;
            for (size_t i = 0; i < 6; ++i) {
                EXPECT_EQ(moves[i], again[i]) << "the same seed, the same start";
                EXPECT_EQ(moves[i].millis, 0);
                start.push_back({moves[i].x, moves[i].y});
            }
            // Each random move on an empty point of the board within two points of an earlier stone.
            for (size_t i = 3; i < 6; ++i) {
                EXPECT_TRUE(moves[i].x >= 0 && moves[i].x < 15 && moves[i].y >= 0 && moves[i].y < 15);
                bool near = false;
                for (size_t j = 0; j < i; ++j) {
                    EXPECT_FALSE(moves[j].x == moves[i].x && moves[j].y == moves[i].y);
                    near = near ||
                           (std::abs(moves[j].x - moves[i].x) <= 2 && std::abs(moves[j].y - moves[i].y) <= 2);
                }
                EXPECT_TRUE(near) << moves[i].x << "," << moves[i].y;
            }
            starts.insert(start);
        }
        // Seeds may collide on a start, so only six of eight distinct starts are required.
        EXPECT_GE(starts.size(), 6u) << "eight seeds, nearly always eight starts";
    }
}
