/*
 * Converts a game between the window's form, a .psq record and a move list in notation, and checks
 * it by replaying it on a Judge. ParseMoveList and FromPsq only read text and fields; Replay is
 * where the moves are judged. Replay uses MovesFollowingAnOpening for the international rule's
 * first three stones and OutcomeText to compare the claimed result. Replay leaves the engine
 * boards holding the checked moves but puts g_rule back.
 */
#include "records/game_record.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/openings.h"
#include "player/board_size.h"
#include "records/judge.h"

namespace records {

namespace {

// Indexed by Game::rule. FromPsq reads the field back: an exact match of the third gives 2, any
// other text starting with '4' gives 1, anything else 0.
constexpr const char* RULE_FIELDS[3] = {"0 free", "4 renju", "4 renju international"};
constexpr int INTERNATIONAL = 2;
constexpr int OPENING_STONES = 3;

// The eight ways to turn or mirror a step from the centre.
MoveEntry Turned(MoveEntry step, int way) {
    // Bit 1 mirrors x, bit 2 mirrors y, bit 4 swaps the axes after that; the eight values give
    // every turn and mirror. Example: step (1, 2), way 5: (-1, 2), then swapped to (2, -1).
    int dx = step.x, dy = step.y;
    if (way & 1) dx = -dx;
    if (way & 2) dy = -dy;
    if (way & 4) std::swap(dx, dy);
    return {dx, dy};
}

}  // namespace

// Only the points of the moves are compared, along with rule and size.
bool Game::operator==(const Game& other) const {
    if (rule != other.rule || size != other.size || moves.size() != other.moves.size()) return false;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].x != other.moves[i].x || moves[i].y != other.moves[i].y) return false;
    }
    return true;
}

bool PlayableSize(int size) {
    return size == BOARD_SIZE || size == SMALL_BOARD_SIZE;
}

std::string MoveName(int x, int y, int size) {
    // Points that no letter a..z can name, or that lie past the top row, fall back to 1-based
    // "x,y". Example: (7, 7) on 15 gives 'h' and 15 - 7 = 8, so "h8".
    if (x < 0 || x >= 26 || y >= size) return std::to_string(x + 1) + "," + std::to_string(y + 1);
    return std::string(1, static_cast<char>('a' + x)) + std::to_string(size - y);
}

std::string MoveList(const std::vector<MoveEntry>& moves, int size) {
    std::string text;
    for (const MoveEntry& m : moves) {
        if (!text.empty()) text += ' ';
        text += MoveName(m.x, m.y, size);
    }
    return text;
}

// A word must be one letter and one to three digits. Example: "J10" on 15 gives x = 9, y = 15 - 10
// = 5. On the first bad word the fault names it with its 1-based position and the list is emptied.
std::vector<MoveEntry> ParseMoveList(const std::string& text, Check* fault, int size) {
    std::vector<MoveEntry> moves;
    size_t i = 0;
    const auto separator = [&](size_t k) {
        return std::isspace(static_cast<unsigned char>(text[k])) || text[k] == ',';
    };
    while (true) {
        while (i < text.size() && separator(i))
            ++i;
        // Empty text, or only separators left, ends the list without a fault.
        if (i == text.size()) return moves;
        size_t end = i;
        while (end < text.size() && !separator(end))
            ++end;
        const std::string word = text.substr(i, end - i);
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        int number = 0;
        bool digits =
            word.size() >= 2 && word.size() <= 4 && std::isalpha(static_cast<unsigned char>(letter));
        for (size_t k = 1; digits && k < word.size(); ++k) {
            digits = std::isdigit(static_cast<unsigned char>(word[k])) != 0;
            number = number * 10 + (word[k] - '0');
        }
        if (!digits) {
            *fault = {Fault::Unreadable, static_cast<int>(moves.size()) + 1, word};
            return {};
        }
        moves.push_back({letter - 'a', size - number});
        i = end;
    }
}

const char* OutcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::BlackWins:
            return "black wins";
        case Outcome::WhiteWins:
            return "white wins";
        case Outcome::Draw:
            return "draw";
        case Outcome::Open:
            break;
    }
    // Open has no Result text; Replay treats an empty result as no claim.
    return "";
}

GameRecord ToPsq(const Game& game, Outcome outcome) {
    GameRecord record;
    record.size = game.size;
    for (const MoveEntry& m : game.moves)
        record.moves.push_back({m.x, m.y, 0});
    // game.rule must be 0..2 to index the table; every move is written with a time of 0.
    record.fields.emplace_back("Rule", RULE_FIELDS[game.rule]);
    if (outcome != Outcome::Open) record.fields.emplace_back("Result", OutcomeText(outcome));
    return record;
}

Game FromPsq(const GameRecord& record, Check* fault) {
    if (!PlayableSize(record.size)) {
        *fault = {Fault::WrongSize, 0, std::to_string(record.size)};
        return {};
    }
    Game game;
    game.size = record.size;
    const std::string rule = record.Field("Rule");
    game.rule = rule == RULE_FIELDS[2] ? 2 : rule.rfind('4', 0) == 0 ? 1 : 0;
    for (const TimedMove& m : record.moves)
        game.moves.push_back({m.x, m.y});
    return game;
}

int MovesFollowingAnOpening(const std::vector<MoveEntry>& moves, int size) {
    // The table's openings lie about the centre of 19 x 19; as steps they fit any board.
    const int centre = size / 2, tableCentre = BOARD_SIZE / 2;
    // Each opening is tried in all eight ways; the longest agreeing prefix over all of them wins,
    // so one match of all n stones gives n.
    const int n = std::min(static_cast<int>(moves.size()), OPENING_STONES);
    int best = 0;
    for (int k = 0; k < OPENING_COUNT; ++k) {
        for (int way = 0; way < 8; ++way) {
            int agree = 0;
            while (agree < n) {
                const MoveEntry step =
                    Turned({g_openings[k][agree].x - tableCentre, g_openings[k][agree].y - tableCentre}, way);
                if (moves[agree].x != centre + step.x || moves[agree].y != centre + step.y) break;
                ++agree;
            }
            best = std::max(best, agree);
        }
    }
    return best;
}

Check Replay(const Game& game, const std::string& result, Outcome* outcome) {
    // Building the Judge can set the menu rule, so it is saved and restored at once.
    const int32_t menuRule = g_rule;
    Judge judge(game.rule == 0 ? RULE_FREE : RULE_RENJU, game.size);
    g_rule = menuRule;
    *outcome = Outcome::Open;
    const int n = static_cast<int>(game.moves.size());
    // Under other rules opening is n, so the NotAnOpening check below can never fire.
    const int opening = game.rule == INTERNATIONAL ? MovesFollowingAnOpening(game.moves, game.size) : n;
    for (int i = 0; i < n; ++i) {
        const MoveEntry m = game.moves[i];
        const std::string name = MoveName(m.x, m.y, game.size);
        if (*outcome != Outcome::Open) return {Fault::AfterEnd, i + 1, name};
        if (m.x < 0 || m.y < 0 || m.x >= judge.Size() || m.y >= judge.Size())
            return {Fault::OffBoard, i + 1, name};
        const Judgement j = judge.Play(m.x, m.y);
        switch (j.verdict) {
            case Verdict::Illegal:
                return {Fault::Occupied, i + 1, name};
            case Verdict::Continue:
                // A stone on the board, but not where an opening has it.
                if (i >= opening && i < OPENING_STONES) return {Fault::NotAnOpening, i + 1, name};
                break;
            case Verdict::Forbidden:
                // A forbidden move is accepted only as the last move of a game whose result says
                // White won.
                if (i + 1 < n || result != OutcomeText(Outcome::WhiteWins))
                    return {Fault::Forbidden, i + 1, name, j.detail};
                *outcome = Outcome::WhiteWins;
                break;
            case Verdict::Win:
                *outcome = i % 2 == 0 ? Outcome::BlackWins : Outcome::WhiteWins;
                break;
            case Verdict::Draw:
                *outcome = Outcome::Draw;
                break;
        }
    }
    // The opening is one move of the side that chose it: a game cannot stop within it.
    if (game.rule == INTERNATIONAL && n > 0 && n < OPENING_STONES)
        return {Fault::OpeningCutShort, n, MoveList(game.moves, game.size)};
    // A board where the only empty point is forbidden to Black can never end, so it counts as
    // drawn.
    if (*outcome == Outcome::Open && judge.OnlyPointForbiddenToBlack()) *outcome = Outcome::Draw;
    // An empty result accepts whatever outcome the moves reach.
    if (!result.empty() && result != OutcomeText(*outcome)) return {Fault::ResultDiffers, n, result};
    return {};
}

}  // namespace records
