/*
 * Converts a tournament opening to and from two record fields. ActionText and ParseAction map each
 * openings::Action to one "kind:argument" word and back, and ActionsText and ParseActions join and
 * split those words on whitespace. AddOpening appends the rule name and the action words.
 * ReadOpening reverses this: it parses both fields, replays every action through an OpeningPlay so
 * the rules refuse illegal steps, and finally checks that the record's moves start with the stones
 * the play placed. Parsing here checks only syntax; legality comes from OpeningPlay::Apply.
 */
#include "records/opening_record.h"

#include <sstream>

#include "records/game_record.h"

namespace records {

using openings::Action;
using openings::ActionKind;

const char* const OPENING_RULE_FIELD = "Opening rule";
const char* const OPENING_ACTIONS_FIELD = "Opening";

namespace {

const char* RefusalText(openings::Refusal refusal) {
    using openings::Refusal;
    // Each listed refusal has its own text; the final "refused" is reached only for a value
    // outside them.
    switch (refusal) {
        case Refusal::None:
            return "allowed";
        case Refusal::OpeningOver:
            return "the opening is over";
        case Refusal::WrongAction:
            return "not this step's action";
        case Refusal::OffBoard:
            return "off the board";
        case Refusal::Occupied:
            return "on a stone or an offer";
        case Refusal::OutsideSquare:
            return "outside the central square";
        case Refusal::NoSuchOpening:
            return "no such opening";
        case Refusal::CountOutOfRange:
            return "count out of range";
        case Refusal::Symmetrical:
            return "symmetrical to an earlier offer";
        case Refusal::NotAnOffer:
            return "not an offer";
        case Refusal::NoSuchChoice:
            return "no such choice";
    }
    return "refused";
}

// A whole number of one to three digits, without a leading zero.
bool SmallNumber(const std::string& s, int* value) {
    // Refuses "", "1234" and "07" but accepts "0", so values run from 0 to 999.
    if (s.empty() || s.size() > 3 || (s[0] == '0' && s.size() > 1)) return false;
    *value = 0;
    for (char c : s) {
        // On a non-digit the partly built value is left behind; callers ignore it when false comes
        // back.
        if (c < '0' || c > '9') return false;
        *value = *value * 10 + (c - '0');
    }
    return true;
}

bool ParsePoint(const std::string& s, int size, MoveEntry* point) {
    Check fault;
    const std::vector<MoveEntry> moves = ParseMoveList(s, &fault, size);
    // The point goes through the general move-list parser, which must report no fault and give
    // exactly one point; text naming none or two is refused.
    if (fault.fault != Fault::None || moves.size() != 1) return false;
    *point = moves[0];
    return true;
}

bool ParseAction(const std::string& word, int size, Action* action) {
    const size_t colon = word.find(':');
    if (colon == std::string::npos) return false;
    // Only the first colon splits, so any later colon stays in the argument and makes it
    // unreadable.
    const std::string kind = word.substr(0, colon), arg = word.substr(colon + 1);
    MoveEntry p{0, 0};
    int n = 0;
    // Each branch tests its argument in its own condition, so a known kind with a bad argument
    // falls through to the final else and fails.
    if (kind == "put" && ParsePoint(arg, size, &p)) {
        *action = Action::Put(p.x, p.y);
    } else if (kind == "offer" && ParsePoint(arg, size, &p)) {
        *action = Action::Offer(p.x, p.y);
    } else if (kind == "choose" && ParsePoint(arg, size, &p)) {
        *action = Action::Choose(p.x, p.y);
    } else if (kind == "opening" && SmallNumber(arg, &n)) {
        *action = Action::Opening(n);
    } else if (kind == "declare" && SmallNumber(arg, &n)) {
        *action = Action::Declare(n);
    } else if (kind == "swap" && (arg == "yes" || arg == "no")) {
        *action = Action::Swap(arg == "yes");
    } else if (kind == "branch" && (arg == "a" || arg == "b")) {
        *action = Action::Choose(arg == "a" ? openings::Branch::OneFifth : openings::Branch::Offers);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string ActionText(const Action& action, int size) {
    // The point is named for every action, but only the put, offer and choose words use it.
    const std::string point = MoveName(action.point.x, action.point.y, size);
    switch (action.kind) {
        case ActionKind::PutStone:
            return "put:" + point;
        case ActionKind::ChooseOpening:
            return "opening:" + std::to_string(action.number);
        case ActionKind::Declare:
            return "declare:" + std::to_string(action.number);
        case ActionKind::Swap:
            // Only number 1 writes "swap:yes"; any other value writes "swap:no".
            return action.number == 1 ? "swap:yes" : "swap:no";
        case ActionKind::Offer:
            return "offer:" + point;
        case ActionKind::ChooseOffer:
            return "choose:" + point;
        case ActionKind::ChooseBranch:
            // ChooseBranch leaves the switch and reaches the line below, as would a kind the
            // switch does not list: a number equal to OneFifth writes "branch:a", anything else
            // "branch:b".
            break;
    }
    return action.number == static_cast<int>(openings::Branch::OneFifth) ? "branch:a" : "branch:b";
}

std::string ActionsText(const std::vector<Action>& actions, int size) {
    std::string text;
    for (const Action& a : actions) {
        if (!text.empty()) text += ' ';
        text += ActionText(a, size);
    }
    return text;
}

bool ParseActions(const std::string& text, int size, std::vector<Action>* actions, std::string* bad) {
    // Cleared first, so after a failure the vector holds only the words before the bad one.
    actions->clear();
    std::istringstream in(text);
    std::string word;
    // Empty or whitespace-only text yields no actions and returns true.
    while (in >> word) {
        Action a;
        if (!ParseAction(word, size, &a)) {
            *bad = word;
            return false;
        }
        actions->push_back(a);
    }
    return true;
}

void AddOpening(const openings::OpeningPlay& play, GameRecord* record) {
    // Both fields are appended, not replaced; a second call leaves duplicates, and Field then
    // returns the first match.
    record->fields.emplace_back(OPENING_RULE_FIELD, openings::RuleName(play.Rule()));
    record->fields.emplace_back(OPENING_ACTIONS_FIELD, ActionsText(play.Actions(), play.Size()));
}

std::optional<openings::OpeningPlay> ReadOpening(const GameRecord& record, std::string* error) {
    const auto has = [&record](const char* key) {
        for (const auto& field : record.fields) {
            if (field.first == key) return true;
        }
        return false;
    };
    error->clear();
    // With neither field the record keeps no opening, so the result is empty with error cleared.
    // With only one field, the absent one reads as empty text.
    if (!has(OPENING_RULE_FIELD) && !has(OPENING_ACTIONS_FIELD)) return std::nullopt;
    openings::OpeningRule rule;
    if (!openings::ParseRule(record.Field(OPENING_RULE_FIELD), &rule)) {
        *error = "unknown opening rule '" + record.Field(OPENING_RULE_FIELD) + "'";
        return std::nullopt;
    }
    // Tested before an OpeningPlay of that size is built.
    if (!PlayableSize(record.size)) {
        *error = "no opening rule on " + std::to_string(record.size) + " x " + std::to_string(record.size);
        return std::nullopt;
    }
    std::vector<Action> actions;
    std::string bad;
    if (!ParseActions(record.Field(OPENING_ACTIONS_FIELD), record.size, &actions, &bad)) {
        *error = "unreadable opening action '" + bad + "'";
        return std::nullopt;
    }
    openings::OpeningPlay play(rule, record.size);
    // Replays in stored order and stops at the first refusal, naming the action in its rewritten
    // form together with the reason.
    for (const Action& a : actions) {
        const openings::Refusal refusal = play.Apply(a);
        if (refusal != openings::Refusal::None) {
            *error = "opening action '" + ActionText(a, record.size) + "': " + RefusalText(refusal);
            return std::nullopt;
        }
    }
    const std::vector<MoveEntry>& stones = play.Moves();
    // Moves may go past the opening's stones only once the opening is over. For example, with 3
    // stones and the opening not over, the record must hold exactly 3 moves; once it is over, 3 or
    // more, and the first three must match. Only x and y are compared, not the times.
    bool agrees =
        record.moves.size() >= stones.size() && (play.Over() || record.moves.size() == stones.size());
    for (size_t i = 0; agrees && i < stones.size(); ++i)
        agrees = record.moves[i].x == stones[i].x && record.moves[i].y == stones[i].y;
    if (!agrees) {
        *error = "the moves do not begin with the opening's stones";
        return std::nullopt;
    }
    return play;
}

}  // namespace records
