// Learned tables over the point codes (engine/codes.h): what each point is worth to the side to
// move and to the other side, how good a move on it is, and what the strong threats of both
// sides are worth together. Fitted to self-play games by renju-fit; read from one model file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/codes.h"
#include "engine/position.h"

namespace strong::learned {

// The tables are kept apart by rule and, under renju, by the side to move: Black's codes are
// read with its restrictions, so the two colours' codes mean different things.
enum RuleSet : int { SET_FREE = 0, SET_RENJU_BLACK = 1, SET_RENJU_WHITE = 2, SET_COUNT = 3 };
// Every code and the stone's, whose entries stay 0 so that a sum may run over every point.
constexpr int CODE_ENTRIES = CODE_COUNT + 1;
// Threat mask: for the mover (bits 0..2) and the other side (bits 3..5), a point that makes a
// four, a point that makes a four with an open three or a second four, and two or more points
// that make an open three.
constexpr int THREAT_BITS_PER_SIDE = 3;
constexpr int THREAT_MASKS = 1 << (2 * THREAT_BITS_PER_SIDE);
// Values are stored in 1 / VALUE_UNIT of a search score unit, move scores in 1 / MOVE_UNIT of
// a natural log-odds unit.
constexpr int32_t VALUE_UNIT = 8;
constexpr int32_t MOVE_UNIT = 64;

struct Tables {
    int16_t own[CODE_ENTRIES];    // a point of the mover's code
    int16_t other[CODE_ENTRIES];  // a point of the other side's code
    int16_t threat[THREAT_MASKS];
    int16_t moveOwn[CODE_ENTRIES];               // a move on a point of this code of the mover's
    int16_t moveOther[CODE_ENTRIES];             // ... of this code of the other side's (a stop)
    int16_t movePair[SHAPE_COUNT][SHAPE_COUNT];  // by the best line shape of each of the two
};
struct Model {
    Tables set[SET_COUNT];
};

inline int SetOf(const Position& pos) {
    if (pos.restricted != 1) return SET_FREE;
    return pos.SideToMove() == CELL_BLACK ? SET_RENJU_BLACK : SET_RENJU_WHITE;
}
inline uint16_t MoverCode(const Position& pos, int p) {
    return pos.SideToMove() == CELL_BLACK ? pos.codes[p].black : pos.codes[p].white;
}
inline uint16_t OtherCode(const Position& pos, int p) {
    return pos.SideToMove() == CELL_BLACK ? pos.codes[p].white : pos.codes[p].black;
}
// The best line shape of a code (the stone's: dead).
inline int TopShape(int code) {
    return code >= CODE_COUNT ? int{SHAPE_DEAD} : int{CODE_SHAPES.shapes[code][3]};
}

// The threat bits one side's point of this code gives (bit 0 four, bit 1 four-three, bit 2 an
// open three); none for a restricted Black point that may be forbidden.
int ThreatFlagsOf(int code, bool restrictedBlack);
// The position's threat mask (see THREAT_MASKS). The position must keep its codes.
int ThreatMask(const Position& pos);

// The evaluation in search score units for the side to move, and a move's score in
// 1 / MOVE_UNIT log-odds. The position must keep its codes.
int32_t Value(const Position& pos, const Model& model);
// The weights under which a position keeps the sums that Value reads (KeepCodeSums), for each
// rule (free, renju), so that a search judges a position by reading a few totals.
struct SumWeights {
    CodeWeights rule[2];
};
void MakeSumWeights(const Model& model, SumWeights& weights);
inline const CodeWeights& SumWeightsFor(const SumWeights& weights, const Position& pos) {
    return weights.rule[pos.restricted == 1 ? 1 : 0];
}
// Value from the position's kept sums, which must be those of SumWeightsFor(model's weights).
int32_t ValueOfSums(const Position& pos, const Model& model);
inline int32_t MoveScore(const Tables& t, uint16_t moverCode, uint16_t otherCode) {
    return t.moveOwn[moverCode] + t.moveOther[otherCode] +
           t.movePair[TopShape(moverCode)][TopShape(otherCode)];
}
inline int32_t MoveScore(const Position& pos, const Model& model, int p) {
    return MoveScore(model.set[SetOf(pos)], MoverCode(pos, p), OtherCode(pos, p));
}

// The model file: a header (magic, version, rule sets, table sizes, units), the tables as
// little-endian 16-bit integers set by set in the order of Tables, and a 64-bit hash of all
// that comes before it.
constexpr char MODEL_MAGIC[8] = {'R', 'E', 'N', 'J', 'U', 'L', 'R', 'N'};
constexpr uint32_t MODEL_VERSION = 1;
constexpr int MODEL_HEADER_BYTES = 8 + 4 * 7;
constexpr int MODEL_TABLE_VALUES = SET_COUNT * (4 * CODE_ENTRIES + THREAT_MASKS + SHAPE_COUNT * SHAPE_COUNT);
constexpr long MODEL_FILE_BYTES = MODEL_HEADER_BYTES + 2 * MODEL_TABLE_VALUES + 8;
constexpr const char* MODEL_FILE_NAME = "learned.dat";

uint64_t ModelHash(std::string_view bytes);
std::string ModelBytes(const Model& model);
// The model of a file's bytes, or an empty text when they hold one; otherwise what is wrong.
std::string ParseModel(std::string_view bytes, Model& model);

struct ModelLoadResult {
    bool ok = false;
    std::string message;  // why not, naming the file
    std::string file;     // where it was read from
};
// Reads a model file from `path`.
ModelLoadResult LoadModelFile(const std::filesystem::path& path, Model& model);
// Finds learned.dat where the pattern tables are looked for and makes it the player's model;
// on failure the player has none and the message says why.
ModelLoadResult LoadModel(const std::filesystem::path& executableDir);
// The player's model, or null when none is loaded.
const Model* ActiveModel();
void SetActiveModel(const Model* model);

}  // namespace strong::learned
