// An opening's actions kept in a .psq record beside the game's moves, and read back.
#include "records/opening_record.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "records/game_record.h"
#include "tests/openings/whole_openings.h"

namespace {

using namespace opening_tests;
using openings::OpeningPlay;
using openings::Refusal;

std::string Text(const records::GameRecord& record) {
    std::ostringstream out;
    records::WritePsq(out, record);
    return out.str();
}

records::GameRecord Read(const std::string& text) {
    std::istringstream in(text);
    std::string error;
    const auto record = records::ReadPsq(in, &error);
    // A failed parse fails the current test with the reader's message, yet a default GameRecord is
    // still returned, so the caller can carry on instead of dereferencing an empty optional.
    EXPECT_TRUE(record) << error;
    return record ? *record : records::GameRecord{};
}

// A game whose record begins with the opening's moves and goes on with `more`.
records::GameRecord RecordOf(const OpeningPlay& play, const std::vector<MoveEntry>& more) {
    records::Game game;
    game.rule = 2;
    // The game takes the opening's board size and starts with exactly the opening's stones, so the
    // record's move list begins with play.Moves(); FaultsAreNamed shows ReadOpening refusing a
    // record whose moves do not begin that way.
    game.size = play.Size();
    game.moves = play.Moves();
    game.moves.insert(game.moves.end(), more.begin(), more.end());
    records::GameRecord record = records::ToPsq(game, records::Outcome::Open);
    // The opening is added to the record as fields; FieldsFollowTheMovesInWords shows them written
    // after every move, as an 'Opening rule' line and an 'Opening' line of actions in words.
    records::AddOpening(play, &record);
    return record;
}

}  // namespace

// Every whole opening, and each one cut short after every action, comes back with the same
// actions and so the same state; the game's own part of the record reads as before.
TEST(OpeningRecord, RoundTripsWholeAndUnfinishedOpenings) {
    for (const WholeOpening& w : WholeOpenings()) {
        SCOPED_TRACE(w.name);
        OpeningPlay play(w.rule, w.size);
        // n runs from 0 to turns.size() inclusive, so both the empty opening and the finished one
        // are written. The same play object gains one more action on each pass instead of being
        // rebuilt.
        for (size_t n = 0; n <= w.turns.size(); ++n) {
            SCOPED_TRACE(std::to_string(n) + " actions");
            if (n > 0) {
                // After this line, play holds exactly n actions: on pass n the action of turn n -
                // 1 is applied.
                ASSERT_EQ(play.Apply(w.turns[n - 1].action), Refusal::None);
            }
            // Once the opening is over the game goes on: White's sixth move and Black's seventh.
            const std::vector<MoveEntry> more =
                play.Over() ? std::vector<MoveEntry>{{0, 1}, {w.size - 1, 1}} : std::vector<MoveEntry>{};
            const records::GameRecord written = RecordOf(play, more);
            // The record goes through its text form and back, so anything the writer or reader
            // drops or changes shows up in the comparisons below.
            const records::GameRecord read = Read(Text(written));

            records::Check fault;
            const records::Game game = records::FromPsq(read, &fault);
            EXPECT_EQ(fault.fault, records::Fault::None);
            // The same Check object is reused; the game read from the text must equal the game
            // built from the record in memory, which shows the opening fields leave the game's own
            // part unchanged.
            EXPECT_EQ(game, records::FromPsq(written, &fault));
            // The opening adds no moves of its own: a finished opening of five stones plus the two
            // moves above must read back as 7 moves.
            ASSERT_EQ(read.moves.size(), play.Moves().size() + more.size());

            std::string error;
            const std::optional<OpeningPlay> back = records::ReadOpening(read, &error);
            ASSERT_TRUE(back) << error;
            // Success must also leave the error string empty, not just return a value.
            EXPECT_EQ(error, "");
            EXPECT_EQ(back->Rule(), w.rule);
            EXPECT_EQ(back->Size(), w.size);
            EXPECT_TRUE(back->Actions() == play.Actions());
            EXPECT_EQ(back->CurrentStep(), play.CurrentStep());
            EXPECT_EQ(back->BlackPlayer(), play.BlackPlayer());
            // Moves and offers are compared as MoveList text, so a mismatch prints readable
            // points.
            EXPECT_EQ(records::MoveList(back->Moves(), w.size), records::MoveList(play.Moves(), w.size));
            EXPECT_EQ(records::MoveList(back->Offers(), w.size), records::MoveList(play.Offers(), w.size));
        }
    }
}

// The fields come after every move, where viewers that know only moves have stopped reading.
TEST(OpeningRecord, FieldsFollowTheMovesInWords) {
    // Element 2 of WholeOpenings is used as Taraguchi branch (a); the expected text below pins its
    // rule, board size and actions.
    const WholeOpening branchA = WholeOpenings()[2];
    OpeningPlay play(branchA.rule, branchA.size);
    for (const Turn& t : branchA.turns)
        ASSERT_EQ(play.Apply(t.action), Refusal::None);
    // The single game move {0, 0} is written as "1,1,0". Points are one-based in the text: h8, the
    // centre of 15 x 15 at (7, 7), appears as "8,8".
    const std::string text = Text(RecordOf(play, {{0, 0}}));
    EXPECT_EQ(text,
              "Piskvorky 15x15, 0:0, 0\n"
              "8,8,0\n9,7,0\n10,9,0\n11,6,0\n4,12,0\n1,1,0\n"
              "Rule: 4 renju international\n"
              "Opening rule: taraguchi-10\n"
              "Opening: put:h8 swap:yes put:i9 swap:no put:j7 swap:yes put:k10 branch:a swap:yes put:d4 "
              "swap:no\n");
}

TEST(OpeningRecord, EveryKindOfActionInWordsAndBack) {
    // One action of each kind, with extreme and zero values, on 19 x 19, so that s19 is the far
    // corner.
    const std::vector<Action> actions = {
        Action::Opening(25),
        Action::Opening(0),
        Action::Declare(8),
        Action::Declare(110),
        Action::Swap(true),
        Action::Swap(false),
        Put("a1", 19),
        Put("s19", 19),
        Offer("j10", 19),
        Choose("k9", 19),
        Action::Choose(Branch::OneFifth),
        Action::Choose(Branch::Offers),
    };
    // ActionsText writes one kind:value word per action, separated by single spaces, and names
    // points by column letter and row number for the given board size.
    const std::string text = records::ActionsText(actions, 19);
    EXPECT_EQ(
        text,
        "opening:25 opening:0 declare:8 declare:110 swap:yes swap:no put:a1 put:s19 offer:j10 choose:k9 "
        "branch:a branch:b");
    std::vector<Action> back;
    std::string bad;
    // The added leading space, tab and newline check that surrounding whitespace is accepted.
    ASSERT_TRUE(records::ParseActions(" " + text + "\t\n", 19, &back, &bad)) << bad;
    EXPECT_TRUE(back == actions);

    // Each bad word sits between two good ones. Parsing must fail and `bad` must hold exactly that
    // word. Examples: "declare:07" is refused for its leading zero, "put:h8x" for its trailing
    // character, and "h8" for lacking a kind.
    for (const char* word : {"put:", "put:h", "put:h8x", "swap:maybe", "branch:c", "declare:-1", "declare:07",
                             "opening:", "h8", "pass:h8", "choose"}) {
        EXPECT_FALSE(records::ParseActions("put:h8 " + std::string(word) + " swap:no", 15, &back, &bad))
            << word;
        EXPECT_EQ(bad, word);
    }
}

TEST(OpeningRecord, ARecordWithoutAnOpeningHasNone) {
    records::Game game;
    game.moves = {{9, 9}, {9, 8}, {10, 8}};
    const records::GameRecord record = Read(Text(records::ToPsq(game, records::Outcome::Open)));
    // The error is preset to non-empty text, so the test sees ReadOpening clear it: a record with
    // no opening is not an error.
    std::string error = "left over";
    EXPECT_FALSE(records::ReadOpening(record, &error));
    EXPECT_EQ(error, "");
}

// A record whose opening cannot be replayed, or does not match its moves, is refused with the
// reason rather than read as some other opening.
TEST(OpeningRecord, FaultsAreNamed) {
    const WholeOpening yamaguchi = WholeOpenings()[0];
    // whole receives every turn of the Yamaguchi opening; half receives only the first four
    // actions and stays unfinished.
    OpeningPlay whole(yamaguchi.rule, yamaguchi.size), half(yamaguchi.rule, yamaguchi.size);
    for (size_t i = 0; i < yamaguchi.turns.size(); ++i) {
        ASSERT_EQ(whole.Apply(yamaguchi.turns[i].action), Refusal::None);
        if (i < 4) {
            ASSERT_EQ(half.Apply(yamaguchi.turns[i].action), Refusal::None);
        }
    }
    // The good record is the whole opening plus one game move. Each case below copies it and
    // spoils exactly one thing.
    const records::GameRecord good = RecordOf(whole, {{0, 0}});
    // Replaces the value of every field with the given key and leaves the other fields and their
    // order alone. A key not present leaves the copy unchanged.
    const auto withField = [&good](const char* key, const std::string& value) {
        records::GameRecord r = good;
        for (auto& field : r.fields) {
            if (field.first == key) field.second = value;
        }
        return r;
    };
    records::GameRecord otherFifth = good;
    // moves[4] is the fifth stone, so the moves no longer match the stones the replayed opening
    // ends with.
    otherFifth.moves[4] = {6, 6};  // the offer White did not choose
    // The record has a game move right after the four stones of an unfinished opening.
    records::GameRecord goesOn = RecordOf(half, {{0, 0}});
    records::GameRecord noRule = good;
    // Removes the second field, the opening rule line; its expected error quotes an empty name.
    noRule.fields.erase(noRule.fields.begin() + 1);
    records::GameRecord otherSize = good;
    // 17 x 17 is a size on which no opening rule is played, though the rule and actions themselves
    // are intact.
    otherSize.size = 17;

    const struct {
        const char* name;
        records::GameRecord record;
        const char* error;
    } cases[] = {
        {"an unknown rule", withField(records::OPENING_RULE_FIELD, "renju-9"),
         "unknown opening rule 'renju-9'"},
        {"a rule without its N", withField(records::OPENING_RULE_FIELD, "soosorv"), "unknown opening rule"},
        {"an N of none", withField(records::OPENING_RULE_FIELD, "taraguchi-0"), "unknown opening rule"},
        {"actions without the rule", noRule, "unknown opening rule ''"},
        {"an unreadable action", withField(records::OPENING_ACTIONS_FIELD, "opening:1 declare:two"),
         "unreadable opening action 'declare:two'"},
        {"a refused action", withField(records::OPENING_ACTIONS_FIELD, "opening:1 declare:2 swap:yes put:h8"),
         "opening action 'put:h8': on a stone or an offer"},
        {"offers symmetrical to each other",
         withField(records::OPENING_ACTIONS_FIELD, "opening:1 declare:2 swap:no put:h12 offer:g9 offer:i9"),
         "opening action 'offer:i9': symmetrical to an earlier offer"},
        {"a fifth move other than the one chosen", otherFifth,
         "the moves do not begin with the opening's stones"},
        {"moves past an unfinished opening", goesOn, "the moves do not begin with the opening's stones"},
        {"a board the rules are not played on", otherSize, "no opening rule on 17 x 17"},
    };
    // The unspoiled record must read, so each failure below comes only from its own change.
    std::string error;
    ASSERT_TRUE(records::ReadOpening(good, &error)) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each spoiled record is written to text and reparsed first, so the fault is found in what
        // the text holds.
        EXPECT_FALSE(records::ReadOpening(Read(Text(c.record)), &error));
        // rfind(prefix, 0) == 0 tests that the error starts with the expected text. "unknown
        // opening rule" matches "unknown opening rule 'soosorv'" and leaves the quoted detail
        // unchecked.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
