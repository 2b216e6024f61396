// The self-play games: judged as the referee judges them, the same for the same seed on any
// number of threads, and a stopped run continued gives the files of a whole one.
#include "tools/selfplay/selfplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/openings.h"
#include "player/board_size.h"
#include "records/judge.h"
#include "tests/support/engine_fixture.h"

namespace {

using selfplay::End;
using selfplay::Game;

class SelfPlayTest : public EngineTest {
protected:
    void TearDown() override {
        for (const auto& f : folders_)
            std::filesystem::remove_all(f);
        ResetBoardsOfSize(BOARD_SIZE);
    }
    std::filesystem::path Folder(const std::string& name) {
        const std::filesystem::path f = std::filesystem::temp_directory_path() /
                                        ("renju-selfplay-test-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(f);
        folders_.push_back(f);
        return f;
    }
    // Two short games on 15 x 15 at a few hundred nodes a move: the free rule, then renju.
    static selfplay::Settings Tiny() {
        selfplay::Settings s;
        s.seed = 11;
        s.nodesA = 300;
        s.nodesB = 315;
        s.sizes = {15};
        s.games = 2;
        s.tableMegabytes = 1;
        s.threads = 1;
        return s;
    }
    static void MustRun(const selfplay::Settings& s, const std::filesystem::path& folder,
                        selfplay::Progress* last = nullptr) {
        std::string error;
        ASSERT_TRUE(selfplay::Run(
            s, folder,
            [&](const selfplay::Progress& p) {
                if (last) *last = p;
            },
            nullptr, &error))
            << error;
    }
    static std::vector<Game> GamesIn(const std::filesystem::path& folder) {
        std::vector<Game> games;
        std::string error;
        EXPECT_TRUE(selfplay::ReadGames(folder, games, &error)) << error;
        return games;
    }
    // Every file of the folder with its bytes.
    static std::vector<std::pair<std::string, std::string>> Files(const std::filesystem::path& folder) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files.emplace_back(
                entry.path().filename().string(),
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    std::vector<std::filesystem::path> folders_;
};

// Plays a diagram's stones (Black and White in turn, row by row within a colour) at (left, top)
// of a board of `size`, with spare stones far below so that `blackMoves` holds, then the point
// marked '*': once on a position of our own through the self-play referee, once through the
// records' referee.
struct Rulings {
    std::optional<End> ours;
    records::Verdict judge;
};
Rulings RuleOnMark(const std::vector<std::string>& rows, bool renju, bool blackMoves, int left = 5,
                   int top = 3, int size = BOARD_SIZE) {
    std::vector<MoveEntry> black, white;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const MoveEntry m{left + static_cast<int>(c), top + static_cast<int>(r)};
            if (rows[r][c] == 'X') black.push_back(m);
            if (rows[r][c] == 'O') white.push_back(m);
        }
    }
    const size_t extraBlack = blackMoves ? 0 : 1;
    for (int i = 0; white.size() + extraBlack < black.size(); i += 3)
        white.push_back({i % size, size - 1 - 2 * (i / size)});
    for (int i = 0; black.size() < white.size() + extraBlack; i += 3)
        black.push_back({i % size, size - 2 - 2 * (i / size)});

    const auto position = std::make_unique<Position>();
    selfplay::StartBoard(*position, size, renju);
    records::Judge judge(renju ? records::RULE_RENJU : records::RULE_FREE, size);
    for (size_t i = 0; i < black.size(); ++i) {
        for (const std::vector<MoveEntry>* side : {&black, &white}) {
            if (i >= side->size()) continue;
            const MoveEntry m = (*side)[i];
            EXPECT_EQ(judge.Play(m.x, m.y).verdict, records::Verdict::Continue) << m.x << "," << m.y;
            EXPECT_EQ(selfplay::PlayAndJudge(*position, size, PointIndex(m.x, m.y)), std::nullopt);
        }
    }
    const auto [x, y] = MarkedPoint(rows, left, top);
    Rulings r;
    r.ours = selfplay::PlayAndJudge(*position, size, PointIndex(x, y));
    r.judge = judge.Play(x, y).verdict;
    return r;
}

TEST_F(SelfPlayTest, RefereeRulesAsTheRecordsReferee) {
    struct Case {
        const char* name;
        bool renju;
        bool blackMoves;
        std::vector<std::string> rows;
        std::optional<End> end;
    };
    const std::vector<std::string> overline = {"XX*XXX", "......"};
    const std::vector<std::string> doubleThree = {"....X..", "....X..", "..XX*..", "......."};
    const std::vector<std::string> doubleFour = {".....O.", ".....X.", ".....X.",
                                                 ".OXXX*.", ".....X.", "......."};
    const Case cases[] = {
        {"black five, free", false, true, {"XXXX*.", "......"}, End::Five},
        {"black five, renju", true, true, {"X*XXX.", "......"}, End::Five},
        {"white five, renju", true, false, {"OOO*O.", "......"}, End::Five},
        {"black overline, free", false, true, overline, End::Five},
        {"black overline, renju", true, true, overline, End::Forbidden},
        {"white overline, renju", true, false, {"OO*OOO", "......"}, End::Five},
        {"double three, renju", true, true, doubleThree, End::Forbidden},
        {"double three, free", false, true, doubleThree, std::nullopt},
        {"white double three, renju",
         true,
         false,
         {"....O..", "....O..", "..OO*..", "......."},
         std::nullopt},
        {"double four, renju", true, true, doubleFour, End::Forbidden},
        {"two fours on one line, renju", true, true, {"X.X*X.X", "......."}, End::Forbidden},
        {"five beside an overline, renju",
         true,
         true,
         {"....X...", "....X...", "....X...", "XXXX*...", "....X...", "....X...", "........"},
         End::Five},
        {"a four-three, renju",
         true,
         true,
         {"....O..", "....X..", "....X..", "..XX*..", "....X..", "......."},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rulings r = RuleOnMark(c.rows, c.renju, c.blackMoves);
        EXPECT_EQ(r.ours, c.end);
        const records::Verdict want = !c.end                     ? records::Verdict::Continue
                                      : *c.end == End::Forbidden ? records::Verdict::Forbidden
                                                                 : records::Verdict::Win;
        EXPECT_EQ(r.judge, want) << "the diagram does not show what its name says";
    }
}

// The frame of a smaller board ends lines: Black's three against the edge of 15 x 15 is no
// three, so the stone that makes a double three on 19 x 19 is allowed there.
TEST_F(SelfPlayTest, SmallBoardEdgeEndsLines) {
    const std::vector<std::string> rows = {".....", "....X", "....X", "..XX*", "....."};
    for (const auto& [size, end] :
         {std::pair{19, std::optional(End::Forbidden)}, std::pair{15, std::optional<End>()}}) {
        SCOPED_TRACE(size);
        const Rulings r = RuleOnMark(rows, true, true, 10, 4, size);
        EXPECT_EQ(r.ours, end);
        EXPECT_EQ(r.judge, end ? records::Verdict::Forbidden : records::Verdict::Continue);
    }
}

// A 5 x 5 board filled without five in a row (pairs alternate along the rows, shifted a pair
// from row to row): only the last stone ends the game.
TEST_F(SelfPlayTest, FullBoardEndsTheGame) {
    std::vector<int> black, white;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x)
            (((x + 2 * y) / 2) % 2 == 0 ? black : white).push_back(PointIndex(x, y));
    }
    ASSERT_EQ(black.size(), 13u);
    const auto position = std::make_unique<Position>();
    selfplay::StartBoard(*position, 5, false);
    for (int n = 0; n < 25; ++n) {
        const int p = n % 2 == 0 ? black[n / 2] : white[n / 2];
        const std::optional<End> want = n == 24 ? std::optional(End::FullBoard) : std::nullopt;
        ASSERT_EQ(selfplay::PlayAndJudge(*position, 5, p), want) << "move " << n;
    }
}

TEST_F(SelfPlayTest, ScheduleCoversEveryOpeningColourBoardAndRule) {
    selfplay::Settings s;
    ASSERT_EQ(s.RoundGames(), 26 * 2 * 2 * 2);
    std::set<std::tuple<int, bool, int, bool>> seen;
    for (int n = 0; n < s.RoundGames(); ++n) {
        const selfplay::GameSetup g = selfplay::SetupOf(s, n);
        seen.insert({g.opening, g.aBlack, g.size, g.renju});
    }
    EXPECT_EQ(seen.size(), 208u);
    // The next round plays the same setups again, in the same order.
    const selfplay::GameSetup again = selfplay::SetupOf(s, s.RoundGames() + 5),
                              first = selfplay::SetupOf(s, 5);
    EXPECT_EQ(std::tie(again.opening, again.aBlack, again.size, again.renju),
              std::tie(first.opening, first.aBlack, first.size, first.renju));
}

// The games of a tiny run, replayed through the records' referee: legal to the last move,
// which alone ends the game as recorded; every move after the random ones was searched.
TEST_F(SelfPlayTest, TinyRunPlaysWholeLegalGames) {
    for (const int size : {15, 19}) {
        selfplay::Settings s = Tiny();
        s.sizes = {size};
        const auto folder = Folder("tiny-" + std::to_string(size));
        selfplay::Progress last;
        MustRun(s, folder, &last);
        const std::vector<Game> games = GamesIn(folder);
        ASSERT_EQ(games.size(), 2u);
        EXPECT_EQ(last.done, 2);
        EXPECT_EQ(last.newGames, 2);
        for (int n = 0; n < 2; ++n) {
            const Game& g = games[n];
            SCOPED_TRACE(std::to_string(size) + " x " + std::to_string(size) + ", game " + std::to_string(n));
            const selfplay::GameSetup setup = selfplay::SetupOf(s, n);
            EXPECT_EQ(g.number, uint32_t(n));
            EXPECT_EQ(g.renju, n == 1);
            EXPECT_EQ(g.renju, setup.renju);
            EXPECT_EQ(g.size, size);
            EXPECT_EQ(g.nodesA, 300u);
            EXPECT_EQ(g.nodesB, 315u);
            ASSERT_GT(g.moves.size(), 5u);
            // The opening, moved to the middle of a smaller board.
            const int shift = size / 2 - 9;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(g.moves[i].x, g_openings[setup.opening][i].x + shift);
                EXPECT_EQ(g.moves[i].y, g_openings[setup.opening][i].y + shift);
            }
            records::Judge judge(g.renju ? records::RULE_RENJU : records::RULE_FREE, g.size);
            records::Verdict verdict = records::Verdict::Continue;
            for (size_t i = 0; i < g.moves.size(); ++i) {
                verdict = judge.Play(g.moves[i].x, g.moves[i].y).verdict;
                if (i + 1 < g.moves.size()) {
                    ASSERT_EQ(verdict, records::Verdict::Continue) << "move " << i;
                }
            }
            switch (g.end) {
                case End::Five:
                    EXPECT_EQ(verdict, records::Verdict::Win);
                    EXPECT_EQ(g.blackResult, g.moves.size() % 2 == 1 ? 1 : -1);
                    break;
                case End::Forbidden:
                    EXPECT_EQ(verdict, records::Verdict::Forbidden);
                    EXPECT_EQ(g.blackResult, -1);
                    break;
                case End::FullBoard:
                    EXPECT_EQ(verdict, records::Verdict::Draw);
                    EXPECT_EQ(g.blackResult, 0);
                    break;
                case End::NoMove:
                    EXPECT_TRUE(judge.OnlyPointForbiddenToBlack());
                    EXPECT_EQ(g.blackResult, 0);
                    break;
            }
            ASSERT_EQ(g.searched.size(), g.moves.size() - 3 - s.randomMoves);
            for (size_t i = 0; i < g.searched.size(); ++i) {
                EXPECT_EQ(size_t{g.searched[i].ply}, 3 + s.randomMoves + i);
                EXPECT_LE(g.searched[i].nodes, 2u * 315) << "the node limit holds, give or take a step";
            }
            // The player who made the five saw it coming.
            if (g.end == End::Five) {
                EXPECT_GT(g.searched.back().score, 0);
            }
        }
    }
}

TEST_F(SelfPlayTest, SameSeedSameGamesOnAnyNumberOfThreads) {
    selfplay::Settings s = Tiny();
    const auto one = Folder("one"), two = Folder("two"), other = Folder("other");
    MustRun(s, one);
    s.threads = 2;
    MustRun(s, two);
    EXPECT_EQ(Files(one), Files(two));
    // Another seed, other random moves after the opening.
    s.seed = 12;
    MustRun(s, other);
    const std::vector<Game> a = GamesIn(one), b = GamesIn(other);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NE(a[0].moves, b[0].moves);
    EXPECT_NE(a[1].moves, b[1].moves);
}

// A run interrupted after its first game and run again makes the files of a run that was never
// interrupted, whether it was stopped or was a shorter run whose next file was damaged since.
TEST_F(SelfPlayTest, ResumedRunMakesTheSameFiles) {
    const selfplay::Settings s = Tiny();
    const auto whole = Folder("whole");
    MustRun(s, whole);

    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped" : "shorter run, damaged file");
        const auto resumed = Folder(stopped ? "stopped" : "damaged");
        selfplay::Settings first = s;
        std::atomic<bool> stop{false};
        if (!stopped) first.games = 1;
        std::string error;
        ASSERT_TRUE(selfplay::Run(
            first, resumed, [&](const selfplay::Progress& p) { stop = stopped && p.newGames > 0; }, &stop,
            &error))
            << error;
        ASSERT_EQ(GamesIn(resumed).size(), 1u);
        if (!stopped) {
            std::ofstream(selfplay::GameFileName(resumed, 1), std::ios::binary) << "RSG1 cut short";
            std::ofstream(selfplay::GameFileName(resumed, 1).string() + ".part", std::ios::binary) << "RSG1";
        }
        selfplay::Progress last;
        MustRun(s, resumed, &last);
        EXPECT_EQ(last.earlier, 1);
        EXPECT_EQ(last.newGames, 1);
        EXPECT_EQ(last.done, 2);
        EXPECT_EQ(Files(resumed), Files(whole));
    }
}

// A finished run has nothing left to play, and other settings are refused rather than mixed in.
TEST_F(SelfPlayTest, FinishedRunIsKeptAsItIs) {
    selfplay::Settings s = Tiny();
    const auto folder = Folder("finished");
    MustRun(s, folder);
    const auto files = Files(folder);
    selfplay::Progress last;
    MustRun(s, folder, &last);
    EXPECT_EQ(last.earlier, 2);
    EXPECT_EQ(last.done, 2);
    EXPECT_EQ(last.newGames, 0);
    EXPECT_EQ(Files(folder), files);
    // Other node limits, or the same games judged by another model.
    const std::function<void(selfplay::Settings&)> changes[] = {[](selfplay::Settings& o) { o.nodesA = 301; },
                                                                 [](selfplay::Settings& o) { o.model = "none"; }};
    for (const auto& change : changes) {
        selfplay::Settings other = s;
        change(other);
        std::string error;
        EXPECT_FALSE(selfplay::Run(other, folder, nullptr, nullptr, &error));
        EXPECT_NE(error.find("other settings"), std::string::npos) << error;
        EXPECT_EQ(Files(folder), files);
    }
}

}  // namespace
