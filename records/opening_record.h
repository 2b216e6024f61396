// A tournament opening kept in a .psq record: its rule and every action (declarations, swaps,
// offers, the choice) as two fields after the moves. Viewers stop reading at the first line
// that is not a move, so the record still replays elsewhere as the plain game.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/opening_rules.h"
#include "records/psq.h"

namespace records {

// The fields' keys: "Opening rule: taraguchi-10" and "Opening: put:h8 swap:no ...".
extern const char* const OPENING_RULE_FIELD;
extern const char* const OPENING_ACTIONS_FIELD;

// One word per action: "put:h8", "opening:3", "declare:2", "swap:yes", "swap:no", "offer:j10",
// "choose:j10", "branch:a", "branch:b"; points in the notation of MoveName on a board of `size`.
std::string ActionText(const openings::Action& action, int size);
std::string ActionsText(const std::vector<openings::Action>& actions, int size);
// Reads ActionsText's words (whitespace between them); false at the first word it cannot read,
// which `bad` names. Whether the actions are allowed is the rules' business, not checked here.
bool ParseActions(const std::string& text, int size, std::vector<openings::Action>* actions,
                  std::string* bad);

// Adds the opening's two fields to a record (whose moves the caller writes as usual).
void AddOpening(const openings::OpeningPlay& play, GameRecord* record);

// The opening a record keeps, replayed action by action under its rule on the record's board.
// Empty without an error when the record keeps none. Empty with `error` set when a field
// cannot be read, an action is refused (named with its reason), or the record's moves do not
// begin with the opening's stones (or go on past an opening that is not over).
std::optional<openings::OpeningPlay> ReadOpening(const GameRecord& record, std::string* error);

}  // namespace records
