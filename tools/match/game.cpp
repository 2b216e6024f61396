/*
 * Referees one game between two engine links. PlayGame builds a Game, whose Play lays the opening
 * stones, shifted to the board's centre, and adds any seeded random moves. It then sends START and
 * the INFO settings to Black and then White, and calls RequestMove for whichever side the judge
 * says is to move until a move ends the game or a side loses. Every accepted move goes to both
 * judge_ and result_.moves, which must stay in step because the TURN line and the BOARD block are
 * built from result_.moves. CheckStart runs the same START handshake alone, reporting a failure as
 * text instead of a lost game.
 */
#include "tools/match/game.h"

#include <algorithm>

#include "engine/board.h"
#include "engine/openings.h"
#include "player/strong/position.h"

namespace match {

namespace {

// Lines past the limit are dropped without being counted.
constexpr size_t MAX_COMPLAINTS = 20;  // kept per engine; a chatty engine must not fill memory

int64_t MillisBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}

// usedMillis sums the measured time of this side's accepted moves and feeds the whole-game clock
// in RequestMove.
struct Side {
    Player player;
    Colour colour;
    bool hasBoard = false;  // the stones so far were sent as BOARD
    int64_t usedMillis = 0;
};

class Game {
public:
    // Index 0 of sides_ is Black and 1 is White. config_ is held by reference, so the config must
    // outlive the Game, as it does in PlayGame.
    Game(const GameConfig& config, Player black, Player white)
        : config_(config), judge_(config.rule, config.size), sides_{{black, Colour::Black}, {white, Colour::White}} {}

    GameResult Play(int opening);

private:
    bool Start(Side& side);
    void PlayRandomMoves();
    bool RequestMove(Side& side);
    // Overwrites any earlier winner, reason and detail; every caller returns false right after,
    // which ends the game.
    void Lose(const Side& side, Reason reason, std::string detail) {
        result_.winner = Other(side.colour);
        result_.reason = reason;
        result_.detail = std::move(detail);
    }
    // A per-engine move time, when given, replaces the game's for both the INFO line and each
    // move's deadline.
    int TurnMillis(const Side& side) const { return side.player.turnMillis.value_or(config_.turnMillis); }
    void LostLink(Side& side) { Lose(side, Reason::Crash, side.player.link->EndDescription()); }
    // Sends the lines in order; an engine that cannot take them loses.
    bool SendAll(Side& side, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (!side.player.link->Send(line)) {
                LostLink(side);
                return false;
            }
        }
        return true;
    }
    // Complaints are filed by colour, 0 for Black, and capped at MAX_COMPLAINTS per colour.
    void Complaint(const Side& side, const std::string& line) {
        auto& list = result_.complaints[side.colour == Colour::Black ? 0 : 1];
        if (list.size() < MAX_COMPLAINTS) list.push_back(line);
    }

    const GameConfig& config_;
    Judge judge_;
    Side sides_[2];
    GameResult result_;
};

void Game::PlayRandomMoves() {
    uint64_t state = config_.randomSeed;
    // A fixed mixing generator over a counter seeded from randomSeed, so the same seed draws the
    // same points in the same positions.
    const auto next = [&state] {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    const int size = config_.size;
    // Each pass collects every empty point of the shared g_position within two points of a stone
    // that is legal for the mover and does not make five, then plays one of them.
    for (int k = 0; k < config_.randomMoves; ++k) {
        const uint8_t mover = judge_.ToMove() == Colour::Black ? CELL_BLACK : CELL_WHITE;
        std::vector<int> points;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int p = PointIndex(x, y);
                if (!g_position.Empty(p) || !strong::NearStone(g_position, p, 2)) continue;
                if (strong::MakesFive(g_position, mover, p) || !strong::Legal(g_position, mover, p)) continue;
                points.push_back(p);
            }
        }
        // With no candidate left the referee stops early, so fewer than randomMoves moves may be
        // played.
        if (points.empty()) return;
        // For example, 40 candidates and a draw of 1234567 give 1234567 % 40 = 7, so points[7] is
        // played.
        const int p = points[next() % points.size()];
        // The point's x and y come back out of the index as p % BOARD_SIZE and p / BOARD_SIZE; the
        // judge's verdict is not examined.
        judge_.Play(p % BOARD_SIZE, p / BOARD_SIZE);
        // Referee moves are recorded with 0 ms, like the opening stones.
        result_.moves.push_back({p % BOARD_SIZE, p / BOARD_SIZE, 0});
    }
}

bool Game::Start(Side& side) {
    EngineLink& link = *side.player.link;
    if (!SendAll(side, {"START " + std::to_string(config_.size)})) return false;
    // The deadline is fixed once, so chatter lines before OK do not extend it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(config_.startMillis);
    for (;;) {
        const EngineLink::Reply r = link.ReadLine(deadline);
        // A user interrupt sets aborted without naming a winner.
        if (r.status == EngineLink::Status::Interrupted) {
            result_.aborted = true;
            return false;
        }
        if (r.status == EngineLink::Status::Closed) {
            LostLink(side);
            return false;
        }
        if (r.status == EngineLink::Status::Timeout) {
            Lose(side, Reason::Timeout,
                 "no answer to START within " + std::to_string(config_.startMillis) + " ms");
            return false;
        }
        const AnswerKind kind = ParseAnswer(r.line).kind;
        if (kind == AnswerKind::Chatter) continue;
        // Chatter is skipped until OK; any other line, complaints included, refuses the start.
        if (kind == AnswerKind::Ok) break;
        Lose(side, Reason::StartFailed, "answered " + Quote(r.line) + " to START");
        return false;
    }
    // The settings are sent only after OK, and timeout_turn carries this engine's own move time
    // when it has one.
    std::vector<std::string> infos = {
        "INFO timeout_turn " + std::to_string(TurnMillis(side)),
        "INFO timeout_match " + std::to_string(config_.matchMillis),
        "INFO game_type 1",
        "INFO rule " + std::to_string(config_.rule),
    };
    if (config_.memoryMegabytes > 0)
        infos.push_back("INFO max_memory " + std::to_string(int64_t{config_.memoryMegabytes} << 20));
    // At the start the engine is told the full match time as its time left.
    if (config_.matchMillis > 0) infos.push_back("INFO time_left " + std::to_string(config_.matchMillis));
    if (side.player.level) infos.push_back("INFO renju_level " + std::to_string(*side.player.level));
    if (side.player.threads) infos.push_back("INFO thread_num " + std::to_string(*side.player.threads));
    if (side.player.nodes) infos.push_back("INFO renju_nodes " + std::to_string(*side.player.nodes));
    return SendAll(side, infos);
}

// Asks the side to move for its move, judges it and records it; false when the game is over.
bool Game::RequestMove(Side& side) {
    EngineLink& link = *side.player.link;
    // The time for this move is the smaller of the move time and what is left of the game's time:
    // move time 1000, match 5000 and 4600 used leave 400, so 400 is allowed.
    int64_t allowed = TurnMillis(side);
    if (config_.matchMillis > 0) {
        const int64_t left = std::max<int64_t>(0, config_.matchMillis - side.usedMillis);
        allowed = std::min(allowed, left);
        // time_left is refreshed before each move so the engine can plan against the clock.
        if (!SendAll(side, {"INFO time_left " + std::to_string(left)})) return false;
    }
    std::vector<std::string> lines;
    // The first request gives the whole position (opening, random moves and any opponent move) as
    // a BOARD block; later ones send only the last move, which is always the opponent's because
    // the sides alternate.
    if (side.hasBoard) {
        const TimedMove& last = result_.moves.back();
        lines.push_back("TURN " + std::to_string(last.x) + "," + std::to_string(last.y));
    } else {
        lines = BoardBlock(result_.moves, side.colour);
        side.hasBoard = true;
    }
    if (!SendAll(side, lines)) return false;
    const auto sent = Clock::now();
    // The deadline counts from after the lines were sent and adds the tolerance to the allowed
    // time.
    const auto deadline = sent + std::chrono::milliseconds(allowed + config_.toleranceMillis);
    std::string lastComplaint;
    for (;;) {
        const EngineLink::Reply r = link.ReadLine(deadline);
        // took is measured after every read, so its last value runs up to the move line and
        // includes time spent on chatter and complaints.
        const int64_t took = MillisBetween(sent, Clock::now());
        switch (r.status) {
            case EngineLink::Status::Interrupted:
                result_.aborted = true;
                return false;
            case EngineLink::Status::Closed:
                LostLink(side);
                return false;
            case EngineLink::Status::Timeout:
                // The last complaint, if any, is quoted in the detail to show what the engine was
                // saying when it ran out of time.
                Lose(side, Reason::Timeout,
                     "no move within " + std::to_string(allowed) + " + " +
                         std::to_string(config_.toleranceMillis) + " ms" +
                         (lastComplaint.empty() ? "" : " after " + Quote(lastComplaint)));
                return false;
            case EngineLink::Status::Line:
                break;
        }
        const Answer a = ParseAnswer(r.line);
        // Chatter is skipped without moving the deadline.
        if (a.kind == AnswerKind::Chatter) continue;
        if (a.kind == AnswerKind::Complaint) {
            lastComplaint = r.line;
            Complaint(side, r.line);
            continue;
        }
        // Any other kind of answer, such as an OK during the game, loses as illegal.
        if (a.kind != AnswerKind::Move) {
            Lose(side, Reason::Illegal, "answered " + Quote(r.line));
            return false;
        }
        const std::string point = std::to_string(a.x) + "," + std::to_string(a.y);
        const Judgement j = judge_.Play(a.x, a.y);
        // An illegal move is neither recorded nor charged to the clock.
        if (j.verdict == Verdict::Illegal) {
            Lose(side, Reason::Illegal, point + " " + j.detail);
            return false;
        }
        // Time is charged for every accepted move, including a winning five or a forbidden point.
        side.usedMillis += took;
        result_.moves.push_back({a.x, a.y, took});
        switch (j.verdict) {
            case Verdict::Continue:
                return true;
            case Verdict::Win:
                result_.winner = side.colour;
                result_.reason = Reason::Five;
                result_.detail = j.detail + " at " + point;
                return false;
            case Verdict::Forbidden:
                Lose(side, Reason::Forbidden, j.detail + " at " + point);
                return false;
            case Verdict::Draw:
                result_.winner.reset();
                result_.reason = Reason::FullBoard;
                result_.detail = "full board";
                return false;
            // Illegal was already handled above; the switch only falls through to return false
            // here.
            case Verdict::Illegal:
                break;
        }
        return false;
    }
}

GameResult Game::Play(int opening) {
    // The opening is on the record even when an engine fails to start.
    // The openings are given around the centre of 19 x 19; a smaller board has them at its own.
    const int shift = config_.size / 2 - BOARD_SIZE / 2;
    for (const MoveEntry& m : g_openings[opening]) {
        judge_.Play(m.x + shift, m.y + shift);
        result_.moves.push_back({m.x + shift, m.y + shift, 0});
    }
    PlayRandomMoves();
    // Black is started first; if either side fails, the result keeps the opening and random moves
    // and names the loser.
    for (Side& side : sides_) {
        if (!Start(side)) return result_;
    }
    // The judge's side to move picks the engine, so a move that ends the game stops the loop.
    while (RequestMove(sides_[judge_.ToMove() == Colour::Black ? 0 : 1])) {
    }
    return result_;
}

}  // namespace

// Games come in pairs on one opening: index 5 is pair 2, opening 2 mod OPENING_COUNT, and odd, so
// A plays White.
GameSetup ScheduleGame(int index) {
    return {(index / 2) % OPENING_COUNT, index % 2 == 0};
}

const char* ReasonName(Reason r) {
    switch (r) {
        case Reason::Five:
            return "five";
        case Reason::Forbidden:
            return "forbidden";
        case Reason::FullBoard:
            return "full board";
        case Reason::Illegal:
            return "illegal move";
        case Reason::Timeout:
            return "time-out";
        case Reason::Crash:
            return "engine ended";
        case Reason::StartFailed:
            return "start refused";
    }
    // Reached only for a value outside the enumeration.
    return "?";
}

// The same handshake as Start, but it records no loss; the text explains a failure and is empty on
// OK.
std::string CheckStart(EngineLink& link, int startMillis, int size) {
    const auto ended = [&] { return "it ended before answering START (" + link.EndDescription() + ")"; };
    if (!link.Send("START " + std::to_string(size))) return ended();
    const auto deadline = Clock::now() + std::chrono::milliseconds(startMillis);
    for (;;) {
        const EngineLink::Reply r = link.ReadLine(deadline);
        switch (r.status) {
            case EngineLink::Status::Interrupted:
                return "stopped while waiting for its answer to START";
            case EngineLink::Status::Closed:
                return ended();
            case EngineLink::Status::Timeout:
                return "no answer to START within " + std::to_string(startMillis) + " ms";
            case EngineLink::Status::Line:
                break;
        }
        const AnswerKind kind = ParseAnswer(r.line).kind;
        if (kind == AnswerKind::Ok) return {};
        // Chatter is skipped; anything else but OK, including a complaint line, counts as a
        // refusal.
        if (kind != AnswerKind::Chatter) return "it answered " + Quote(r.line) + " to START";
    }
}

// The Game is temporary and holds config only for the length of this call.
GameResult PlayGame(const GameConfig& config, int opening, Player black, Player white) {
    return Game(config, black, white).Play(opening);
}

}  // namespace match
