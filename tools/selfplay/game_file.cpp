/*
 * Stores self-play games as binary records and reads them back, following the layout given in the
 * header. AppendGame writes a Game field by field in little-endian order with Put. ParseGames
 * walks a buffer of records laid end to end, checks each one, and reads it with Get. WriteGameFile
 * writes one game through a temporary file that is then renamed, and ReadGames reads either one
 * file or every .rsg file of a folder. SamplesOf turns a parsed game's searched positions into
 * training samples that point back into the game.
 */
#include "tools/selfplay/game_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace selfplay {

namespace {

constexpr char MAGIC[4] = {'R', 'S', 'G', '1'};
// 26 is the header length: offsets 0 .. 25 in the layout.
constexpr size_t HEADER_BYTES = 26;
// Each searched entry is 16 bytes: a 2-byte ply, 1 byte of depth, 1 byte of reason, and three
// 4-byte fields.
constexpr size_t SEARCHED_BYTES = 16;
constexpr int OPENINGS = 26;

// Appends the low `bytes` bytes of v, least significant first. Higher bits are dropped. For
// example, v = 0x0102 with 2 bytes appends 0x02, then 0x01.
void Put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The reverse of Put. Each char is cast to uint8_t first, so bytes of 0x80 and above are not
// sign-extended into the higher bits. The caller must make sure in[at .. at + bytes) exists.
uint64_t Get(std::string_view in, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return v;
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

const char* EndName(End e) {
    switch (e) {
        case End::Five:
            return "five";
        case End::Forbidden:
            return "forbidden";
        case End::FullBoard:
            return "full board";
        case End::NoMove:
            return "no move";
    }
    // Any value outside the four enumerators gives "?".
    return "?";
}

// Finds the reason by exact string match against the table, checked in order. Any string not in
// the table maps to MoveReason::Other.
MoveReason ReasonOf(const char* reason) {
    static constexpr std::pair<const char*, MoveReason> NAMES[] = {
        {"search", MoveReason::Search},
        {"five or open four", MoveReason::FiveOrOpenFour},
        {"lost", MoveReason::Lost},
        {"forced block", MoveReason::ForcedBlock},
        {"win by fours", MoveReason::WinByFours},
        {"win by threes", MoveReason::WinByThrees},
        {"first move", MoveReason::FirstMove},
        {"no move", MoveReason::NoMove},
    };
    for (const auto& [name, code] : NAMES) {
        if (std::strcmp(name, reason) == 0) return code;
    }
    return MoveReason::Other;
}

// Each sample holds pointers into `game`, so it is valid only while the game lives and its vectors
// are not resized. The result is flipped for White: if Black won (1), a sample at ply 3 (White to
// move) gets -1. game.moves[s.ply] assumes ply < moves.size(), which ParseGames enforces.
std::vector<Sample> SamplesOf(const Game& game) {
    std::vector<Sample> samples;
    samples.reserve(game.searched.size());
    for (const Searched& s : game.searched) {
        Sample sample;
        sample.game = &game;
        sample.ply = s.ply;
        sample.blackToMove = s.ply % 2 == 0;
        sample.result = sample.blackToMove ? game.blackResult : -game.blackResult;
        sample.move = game.moves[s.ply];
        sample.search = &s;
        samples.push_back(sample);
    }
    return samples;
}

void AppendGame(const Game& game, std::string& out) {
    out.append(MAGIC, sizeof MAGIC);
    Put(out, game.number, 4);
    // Bit 0 of the flags byte is the renju rule and bit 1 is player A having Black, matching what
    // ParseGames reads back.
    Put(out, (game.renju ? 1 : 0) | (game.aBlack ? 2 : 0), 1);
    Put(out, game.size, 1);
    Put(out, game.opening, 1);
    Put(out, static_cast<uint8_t>(game.end), 1);
    Put(out, static_cast<uint8_t>(game.blackResult), 1);
    Put(out, game.randomMoves, 1);
    Put(out, game.moves.size(), 2);
    Put(out, game.nodesA, 4);
    Put(out, game.nodesB, 4);
    Put(out, game.searched.size(), 2);
    for (const Move& m : game.moves) {
        Put(out, m.x, 1);
        Put(out, m.y, 1);
    }
    for (const Searched& s : game.searched) {
        Put(out, s.ply, 2);
        Put(out, s.depth, 1);
        Put(out, static_cast<uint8_t>(s.reason), 1);
        // The signed score is stored as its 32-bit two's complement pattern. ParseGames casts it
        // back to int32_t.
        Put(out, static_cast<uint32_t>(s.score), 4);
        Put(out, s.nodes, 4);
        Put(out, s.solverNodes, 4);
    }
}

bool ParseGames(std::string_view bytes, std::vector<Game>& games, std::string* error) {
    size_t at = 0;
    while (at < bytes.size()) {
        const std::string where = "game record at byte " + std::to_string(at);
        // The header must fit before any of its fields are read. A record's full length is known
        // only from the counts inside the header.
        if (bytes.size() - at < HEADER_BYTES) return Fail(error, where + ": cut short");
        if (bytes.substr(at, 4) != std::string_view(MAGIC, 4))
            return Fail(error, where + ": not a game record");
        Game g;
        g.number = static_cast<uint32_t>(Get(bytes, at + 4, 4));
        const uint64_t flags = Get(bytes, at + 8, 1);
        g.renju = flags & 1;
        g.aBlack = flags & 2;
        g.size = static_cast<uint8_t>(Get(bytes, at + 9, 1));
        g.opening = static_cast<uint8_t>(Get(bytes, at + 10, 1));
        const uint64_t end = Get(bytes, at + 11, 1);
        g.blackResult = static_cast<int8_t>(Get(bytes, at + 12, 1));
        g.randomMoves = static_cast<uint8_t>(Get(bytes, at + 13, 1));
        const size_t moveCount = Get(bytes, at + 14, 2);
        g.nodesA = static_cast<uint32_t>(Get(bytes, at + 16, 4));
        g.nodesB = static_cast<uint32_t>(Get(bytes, at + 20, 4));
        const size_t searchedCount = Get(bytes, at + 24, 2);
        // Every header field is checked before use. The move count may not exceed size × size, and
        // a game cannot have more searched positions than moves.
        if (flags > 3 || g.size < 5 || g.size > 19 || g.opening >= OPENINGS || end > 3 ||
            g.blackResult < -1 || g.blackResult > 1 || moveCount > size_t{g.size} * g.size ||
            searchedCount > moveCount)
            return Fail(error, where + ": a field out of range");
        g.end = static_cast<End>(end);
        // For example, 10 moves and 4 searched positions give 26 + 20 + 64 = 110 bytes.
        const size_t length = HEADER_BYTES + 2 * moveCount + SEARCHED_BYTES * searchedCount;
        if (bytes.size() - at < length) return Fail(error, where + ": cut short");
        size_t p = at + HEADER_BYTES;
        g.moves.resize(moveCount);
        for (Move& m : g.moves) {
            m.x = static_cast<uint8_t>(Get(bytes, p, 1));
            m.y = static_cast<uint8_t>(Get(bytes, p + 1, 1));
            if (m.x >= g.size || m.y >= g.size) return Fail(error, where + ": a move off the board");
            p += 2;
        }
        g.searched.resize(searchedCount);
        // Starting at -1 lets ply 0 come first. Plies must rise strictly and stay below the move
        // count, which is what SamplesOf relies on when it indexes moves.
        int lastPly = -1;
        for (Searched& s : g.searched) {
            s.ply = static_cast<uint16_t>(Get(bytes, p, 2));
            s.depth = static_cast<uint8_t>(Get(bytes, p + 2, 1));
            s.reason = static_cast<MoveReason>(Get(bytes, p + 3, 1));
            s.score = static_cast<int32_t>(static_cast<uint32_t>(Get(bytes, p + 4, 4)));
            s.nodes = static_cast<uint32_t>(Get(bytes, p + 8, 4));
            s.solverNodes = static_cast<uint32_t>(Get(bytes, p + 12, 4));
            if (s.ply <= lastPly || s.ply >= moveCount)
                return Fail(error, where + ": a searched ply out of order");
            lastPly = s.ply;
            p += SEARCHED_BYTES;
        }
        // Games are appended as each one checks out, so on a later failure the earlier games stay
        // in `games`.
        games.push_back(std::move(g));
        at += length;
    }
    return true;
}

bool WriteGameFile(const std::filesystem::path& path, const Game& game) {
    std::string bytes;
    AppendGame(game, bytes);
    std::filesystem::path part = path;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The stream is closed before its state is tested, so a failure while flushing on close is
        // caught too.
        out.close();
        if (!out) return false;
    }
    std::error_code ec;
    // Renaming the finished ".part" file over `path` means a reader finds either the old file or
    // the complete new one under that name.
    std::filesystem::rename(part, path, ec);
    return !ec;
}

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<Game>& games, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot read " + path.string());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!ParseGames(bytes, games, error)) {
        // Puts the file's path in front of the message ParseGames left.
        if (error) *error = path.string() + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace

bool ReadGames(const std::filesystem::path& path, std::vector<Game>& games, std::string* error) {
    std::error_code ec;
    // Anything that is not a directory, including a path whose check fails, is read as one data
    // file.
    if (!std::filesystem::is_directory(path, ec)) return ReadFile(path, games, error);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".rsg") files.push_back(entry.path());
    }
    if (ec) return Fail(error, "cannot list " + path.string());
    // Sorting gives name order, which for the GameFileName names is game-number order. Reading
    // stops at the first bad file, and games from earlier files stay in `games`.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (!ReadFile(file, games, error)) return false;
    }
    return true;
}

}  // namespace selfplay
