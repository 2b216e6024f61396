/*
 * Reads and writes .psq game records. WritePsq emits a header, one 1-based "x,y,ms" line per move
 * and then the key-value fields. ReadPsq parses that text back, switching from moves to fields at
 * the first line that does not parse as a move and never returning to moves. PsqFiles gathers the
 * paths to read, expanding folders.
 */
#include "records/psq.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <string_view>

namespace records {

namespace {

// Field text on one line: engine commands and answers may hold anything.
std::string OneLine(const std::string& s) {
    std::string t = s;
    for (char& c : t) {
        // Control characters, including newline and carriage return, become spaces, so a value can
        // neither break its line nor start a line that reads as a move.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return t;
}

bool ParseInt(std::string_view s, int64_t* v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *v);
    // The whole view must be consumed: from_chars takes a leading minus but no plus or spaces, so
    // " 5" and "5x" fail.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// "a,b,c" with three whole numbers.
bool ParseMoveLine(std::string_view line, int64_t f[3]) {
    for (int i = 0; i < 3; ++i) {
        const size_t comma = line.find(',');
        // The first two numbers must be followed by a comma and the third must not: "1,2" and
        // "1,2,3,4" both fail.
        if ((i == 2) != (comma == std::string_view::npos)) return false;
        if (!ParseInt(line.substr(0, comma), &f[i])) return false;
        if (i < 2) line.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

std::string GameRecord::Field(const std::string& key) const {
    for (const auto& [k, v] : fields) {
        if (k == key) return v;
    }
    return {};
}

void WritePsq(std::ostream& out, const GameRecord& record) {
    out << "Piskvorky " << record.size << 'x' << record.size << ", 0:0, 0\n";
    for (const TimedMove& m : record.moves)
        out << m.x + 1 << ',' << m.y + 1 << ',' << m.millis << '\n';
    for (const auto& [key, value] : record.fields)
        out << OneLine(key) << ": " << OneLine(value) << '\n';
}

std::optional<GameRecord> ReadPsq(std::istream& in, std::string* error) {
    std::string line;
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!std::getline(in, line)) return fail("empty record");
    GameRecord record;
    int sizeX = 0, sizeY = 0;
    // Only square boards from 5 to 19 are accepted; anything after the first comma is not read.
    if (std::sscanf(line.c_str(), "Piskvorky %dx%d,", &sizeX, &sizeY) != 2 || sizeX != sizeY || sizeX < 5 ||
        sizeX > 19)
        return fail("bad header '" + line + "'");
    record.size = sizeX;
    bool inMoves = true;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF files before parsing.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int64_t f[3];
        // Once a field line has been seen, inMoves stays false, so a later "1,2,3" must parse as a
        // field and fails for lacking ": ".
        if (inMoves && ParseMoveLine(line, f)) {
            // Both coordinates must lie in 1..size and the time must not be negative: on 15 x 15,
            // "16,1,0" is refused.
            if (f[0] < 1 || f[1] < 1 || f[0] > record.size || f[1] > record.size || f[2] < 0)
                return fail("move out of range '" + line + "'");
            record.moves.push_back({static_cast<int>(f[0] - 1), static_cast<int>(f[1] - 1), f[2]});
            continue;
        }
        inMoves = false;
        // Splits at the first ": ", so a value may contain ": " itself; an empty line has none and
        // fails.
        const size_t colon = line.find(": ");
        if (colon == std::string::npos) return fail("line is neither a move nor a field: '" + line + "'");
        record.fields.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    }
    return record;
}

std::optional<GameRecord> ReadPsqFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot be read";
        return std::nullopt;
    }
    return ReadPsq(in, error);
}

std::vector<std::string> PsqFiles(const std::vector<std::string>& paths, bool subfolders) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const auto take = [&files](const fs::directory_entry& e) {
        if (e.path().extension() == ".psq") files.push_back(e.path().string());
    };
    for (const std::string& path : paths) {
        // Anything that is not a folder, a missing path included, is kept whatever its extension;
        // only folder entries are filtered to ".psq".
        if (!fs::is_directory(path)) {
            files.push_back(path);
        } else if (subfolders) {
            for (const auto& e : fs::recursive_directory_iterator(path)) take(e);
        } else {
            for (const auto& e : fs::directory_iterator(path)) take(e);
        }
    }
    // Plain string order over full paths; a path given twice stays twice.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace records
