// The window's game records: the .psq form, the move list, and the check of every move.
#include "records/game_record.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/openings.h"
#include "tests/support/engine_fixture.h"

namespace {

using records::Check;
using records::Fault;
using records::Game;
using records::Outcome;
using GameRecordTest = EngineTest;

// White's stones along the top edge, two points apart: never a shape.
std::vector<MoveEntry> Alternate(const std::vector<MoveEntry>& black) {
    std::vector<MoveEntry> moves;
    for (size_t i = 0; i < black.size(); ++i) {
        moves.push_back(black[i]);
        if (i + 1 < black.size()) moves.push_back({static_cast<int>(2 * i), 0});
    }
    return moves;
}

// Black's ninth stone (10,9) makes two open threes.
const std::vector<MoveEntry> DOUBLE_THREE = Alternate({{8, 9}, {9, 9}, {10, 7}, {10, 8}, {10, 9}});
// Black's ninth stone makes five in a row.
const std::vector<MoveEntry> FIVE = Alternate({{5, 9}, {6, 9}, {7, 9}, {8, 9}, {9, 9}});

// The same games as the international rule has them, from an opening about the centre of a
// board of `size`: White's first stone right above Black's, then along the top edge.
std::vector<MoveEntry> Opened(const std::vector<MoveEntry>& black, int size) {
    const int shift = size / 2 - 9;
    std::vector<MoveEntry> moves;
    for (size_t i = 0; i < black.size(); ++i) {
        moves.push_back({black[i].x + shift, black[i].y + shift});
        if (i == 0) moves.push_back({9 + shift, 8 + shift});
        if (i > 0 && i + 1 < black.size()) moves.push_back({static_cast<int>(2 * i), 0});
    }
    return moves;
}
// Kyugetsu, then Black's ninth stone (11,11) makes two open threes.
std::vector<MoveEntry> OpenedDoubleThree(int size) {
    return Opened({{9, 9}, {10, 10}, {12, 11}, {13, 11}, {11, 11}}, size);
}
// Ugetsu, then Black's ninth stone (7,9) makes five in a row.
std::vector<MoveEntry> OpenedFive(int size) {
    return Opened({{9, 9}, {10, 9}, {8, 9}, {11, 9}, {7, 9}}, size);
}

std::string PsqText(const Game& game, Outcome outcome) {
    std::ostringstream out;
    records::WritePsq(out, records::ToPsq(game, outcome));
    return out.str();
}

// The text read back as the window reads it, then checked on the board.
Check ReadAndReplay(const std::string& text, Game* game, Outcome* outcome) {
    std::istringstream in(text);
    std::string error;
    const auto record = records::ReadPsq(in, &error);
    if (!record) return {Fault::Unreadable, 0, error};
    Check fault;
    *game = records::FromPsq(*record, &fault);
    if (fault.fault != Fault::None) return fault;
    return records::Replay(*game, record->Field("Result"), outcome);
}

}  // namespace

TEST(GameRecordNotation, LettersFromTheLeftNumbersFromTheBottom) {
    EXPECT_EQ(records::MoveName(7, 11), "h8");
    EXPECT_EQ(records::MoveName(0, 18), "a1");
    EXPECT_EQ(records::MoveName(18, 0), "s19");
    EXPECT_EQ(records::MoveList({{7, 11}, {8, 10}, {9, 9}}), "h8 i9 j10");
    Check fault;
    const std::vector<MoveEntry> moves = records::ParseMoveList(" H8,i9\n\tj10 ", &fault);
    EXPECT_EQ(fault.fault, Fault::None);
    EXPECT_EQ(records::MoveList(moves), "h8 i9 j10");

    // On 15 x 15 the numbers count from its own bottom line: h8 is the centre.
    EXPECT_EQ(records::MoveName(7, 7, 15), "h8");
    EXPECT_EQ(records::MoveName(0, 14, 15), "a1");
    EXPECT_EQ(records::MoveName(14, 0, 15), "o15");
    const std::vector<MoveEntry> small = records::ParseMoveList("h8 a1 o15", &fault, 15);
    ASSERT_EQ(small.size(), 3u);
    EXPECT_EQ(small[0].x, 7);
    EXPECT_EQ(small[0].y, 7);
    EXPECT_EQ(small[2].x, 14);
    EXPECT_EQ(small[2].y, 0);
    EXPECT_EQ(records::MoveList(small, 15), "h8 a1 o15");
}

TEST_F(GameRecordTest, RoundTripsUnderEveryRule) {
    for (int size : {19, 15}) {
        // The international rule's games begin with an opening.
        const std::vector<MoveEntry> doubleThree = OpenedDoubleThree(size);
        const struct {
            const char* name;
            std::vector<MoveEntry> moves, opened;  // rules 0 and 1; rule 2
            Outcome basic, restricted;             // rule 0; rules 1 and 2
        } games[] = {
            {"empty", {}, {}, Outcome::Open, Outcome::Open},
            {"in play",
             {DOUBLE_THREE.begin(), DOUBLE_THREE.end() - 1},
             {doubleThree.begin(), doubleThree.end() - 1},
             Outcome::Open,
             Outcome::Open},
            {"a five", FIVE, OpenedFive(size), Outcome::BlackWins, Outcome::BlackWins},
            {"a double three", DOUBLE_THREE, doubleThree, Outcome::Open, Outcome::WhiteWins},
        };
        for (int rule = 0; rule < 3; ++rule) {
            for (const auto& g : games) {
                SCOPED_TRACE(std::string(g.name) + " under rule " + std::to_string(rule) + " on " +
                             std::to_string(size));
                const Game game{rule, rule == 2 ? g.opened : g.moves, size};
                const Outcome want = rule == 0 ? g.basic : g.restricted;
                const std::string text = PsqText(game, want);
                EXPECT_EQ(text.find("Result: ") != std::string::npos, want != Outcome::Open) << text;
                EXPECT_EQ(text.rfind("Piskvorky " + std::to_string(size) + "x" + std::to_string(size), 0), 0u)
                    << text;
                Game back;
                Outcome outcome = Outcome::Open;
                const Check check = ReadAndReplay(text, &back, &outcome);
                EXPECT_EQ(check.fault, Fault::None) << check.text;
                EXPECT_EQ(back, game) << text;
                EXPECT_EQ(outcome, want);

                Check fault;
                const Game pasted{
                    rule, records::ParseMoveList(records::MoveList(game.moves, size), &fault, size), size};
                EXPECT_EQ(fault.fault, Fault::None);
                EXPECT_EQ(pasted, game);
            }
        }
    }
}

TEST_F(GameRecordTest, TheFirstBadMoveIsNamed) {
    std::vector<MoveEntry> afterFive = FIVE;
    afterFive.push_back({0, 5});
    const std::string japanese = PsqText({1, DOUBLE_THREE}, Outcome::Open);
    const std::string fiveText = PsqText({0, FIVE}, Outcome::BlackWins);
    const struct {
        const char* name;
        std::string text;
        Fault fault;
        int move;
        std::string named;
    } cases[] = {
        {"cut short", fiveText.substr(0, fiveText.find("10,10,0")) + "Rule: 0 free\nResult: black wins\n",
         Fault::ResultDiffers, 8, "black wins"},
        {"a line cut in two", "Piskvorky 19x19, 0:0, 0\n9,10,0\n10,1", Fault::Unreadable, 0, "'10,1'"},
        {"off the board", "Piskvorky 19x19, 0:0, 0\n9,10,0\n20,1,0\n", Fault::Unreadable, 0, "'20,1,0'"},
        {"on a stone", "Piskvorky 19x19, 0:0, 0\n9,10,0\n1,1,0\n9,10,0\n", Fault::Occupied, 3, "i10"},
        {"forbidden to Black", japanese, Fault::Forbidden, 9, "k10"},
        {"a forbidden move that the result does not name", PsqText({1, DOUBLE_THREE}, Outcome::BlackWins),
         Fault::Forbidden, 9, "k10"},
        {"after the end", PsqText({0, afterFive}, Outcome::Open), Fault::AfterEnd, 10, "a14"},
        {"the wrong size", "Piskvorky 13x13, 0:0, 0\n7,7,0\n", Fault::WrongSize, 0, "13"},
        {"off the smaller board", "Piskvorky 15x15, 0:0, 0\n8,8,0\n16,2,0\n", Fault::Unreadable, 0,
         "'16,2,0'"},
        {"not a record", "PNG\x89\x01\x02", Fault::Unreadable, 0, "PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        Outcome outcome = Outcome::Open;
        const Check check = ReadAndReplay(c.text, &game, &outcome);
        EXPECT_EQ(check.fault, c.fault) << check.text;
        EXPECT_EQ(check.move, c.move);
        EXPECT_NE(check.text.find(c.named), std::string::npos) << check.text;
        if (c.fault == Fault::Forbidden) {
            EXPECT_EQ(check.shape, "double three");
        }
    }
}

TEST_F(GameRecordTest, MoveListsNameTheirBadWord) {
    const struct {
        const char* text;
        int rule;
        Fault fault;
        int move;
        const char* named;
        int size = 19;
    } cases[] = {
        {"h8 i9 zz", 0, Fault::Unreadable, 3, "zz"},  {"h8 i9 h", 0, Fault::Unreadable, 3, "h"},
        {"h8 t5", 0, Fault::OffBoard, 2, "t5"},       {"h8 h20", 0, Fault::OffBoard, 2, "h20"},
        {"h8 h0", 0, Fault::OffBoard, 2, "8,20"},     {"h8 i9 h8", 0, Fault::Occupied, 3, "h8"},
        {"h8 p5", 1, Fault::OffBoard, 2, "p5", 15},   {"h8 h16", 2, Fault::OffBoard, 2, "h16", 15},
        {"h8 s19", 0, Fault::OffBoard, 2, "s19", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Check check;
        const Game game{c.rule, records::ParseMoveList(c.text, &check, c.size), c.size};
        Outcome outcome;
        if (check.fault == Fault::None) check = records::Replay(game, "", &outcome);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.move, c.move);
        EXPECT_NE(check.text.find(c.named), std::string::npos) << check.text;
    }
}

// Under the international rule a game begins with one of the 26 openings about the centre, as
// the table has it or turned or mirrored any way; a record that does not is refused at the
// first stone that leaves them, and one of one or two stones as cut short.
TEST_F(GameRecordTest, InternationalGamesBeginWithAnOpening) {
    for (int size : {19, 15}) {
        const int c = size / 2, shift = c - 9;
        for (int k = 0; k < OPENING_COUNT; ++k) {
            for (int way = 0; way < 8; ++way) {
                std::vector<MoveEntry> moves;
                for (const MoveEntry& m : g_openings[k]) {
                    int dx = m.x - 9, dy = m.y - 9;
                    if (way & 1) dx = -dx;
                    if (way & 2) dy = -dy;
                    if (way & 4) std::swap(dx, dy);
                    moves.push_back({c + dx, c + dy});
                }
                moves.push_back({0, 0});  // and the game goes on
                Outcome outcome;
                const Check check = records::Replay({2, moves, size}, "", &outcome);
                EXPECT_EQ(check.fault, Fault::None)
                    << "opening " << k << " way " << way << " on " << size << ": " << check.text;
            }
        }
        // Moved off the centre, Kansei is no opening at all.
        Outcome outcome;
        const Check moved = records::Replay(
            {2, {{10 + shift, 9 + shift}, {10 + shift, 8 + shift}, {10 + shift, 7 + shift}}, size}, "",
            &outcome);
        EXPECT_EQ(moved.fault, Fault::NotAnOpening);
        EXPECT_EQ(moved.move, 1);
    }

    const struct {
        const char* text;
        int size;
        Fault fault;
        int move;
        const char* named;
    } cases[] = {
        {"h8 a1 b2 c3", 15, Fault::NotAnOpening, 2, "a1"},  // the player's record
        {"g8 h8 i8", 15, Fault::NotAnOpening, 1, "g8"},     // not on the centre
        {"h8 h10 h9", 15, Fault::NotAnOpening, 2, "h10"},   // White not beside Black
        {"h8 h9 h11", 15, Fault::NotAnOpening, 3, "h11"},   // Black's second stone too far
        {"h8 i9 l8", 15, Fault::NotAnOpening, 3, "l8"},
        {"j10 j11 k12", 19, Fault::None, 0, ""},  // Keigetsu as in the table
        {"j10 i9 h12", 19, Fault::None, 0, ""},   // Ryusei turned half round
        {"j10 j11 j11", 19, Fault::Occupied, 3, "j11"},
        {"h8 h9", 15, Fault::OpeningCutShort, 2, "h8 h9"},
        {"h8", 15, Fault::OpeningCutShort, 1, "h8"},
        {"a1", 15, Fault::NotAnOpening, 1, "a1"},
        {"", 15, Fault::None, 0, ""},  // a game not begun
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Check check;
        const Game game{2, records::ParseMoveList(c.text, &check, c.size), c.size};
        ASSERT_EQ(check.fault, Fault::None);
        Outcome outcome;
        check = records::Replay(game, "", &outcome);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.move, c.move);
        EXPECT_NE(check.text.find(c.named), std::string::npos) << check.text;
        // The other rules take any start.
        if (c.fault == Fault::NotAnOpening || c.fault == Fault::OpeningCutShort) {
            for (int rule : {0, 1})
                EXPECT_EQ(records::Replay({rule, game.moves, c.size}, "", &outcome).fault, Fault::None);
        }
    }
}
