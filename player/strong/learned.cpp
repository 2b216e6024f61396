/*
 * Turns a loaded model into position scores, and reads and writes the model file. BuildFlags fills
 * a constant table of per-code threat bits once; ThreatMask, Value, MakeSumWeights and ValueOfSums
 * all fold these bits into a six-bit mask that picks a threat table entry. ModelBytes and
 * ParseModel share HEADER_FIELDS and ForEachEntry, so bytes are written and read in the same
 * order. LoadModel tries the data places in turn, copies the first file that parses into a static
 * Model and publishes its address through an atomic pointer that ActiveModel reads.
 */
#include "player/strong/learned.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/patterns.h"
#include "platform/data_files.h"

namespace strong::learned {

namespace {

// The second index has CODE_ENTRIES slots, but BuildFlags fills codes only up to CODE_COUNT. The
// stone's slot keeps the 0 from value-initialisation, so a stone's point never adds a threat.
struct FlagTable {
    uint8_t flags[2][CODE_ENTRIES];  // [restricted Black][code]
};
FlagTable BuildFlags() {
    FlagTable t{};
    for (int restricted = 0; restricted < 2; ++restricted) {
        for (int code = 0; code < CODE_COUNT; ++code) {
            // A restricted Black code that may be forbidden gets no bits at all, so a point that
            // might be illegal cannot count as a threat.
            if (restricted && CodeMayBeForbidden(code)) continue;
            int fours = 0, threes = 0;
            for (const uint8_t s : CODE_SHAPES.shapes[code]) {
                fours += s == SHAPE_FOUR || s == SHAPE_OPEN_FOUR;
                threes += s == SHAPE_OPEN_THREE;
            }
            uint8_t f = 0;
            if (fours > 0) f |= 1;
            // Bit 1 is set by a second four or by a four with an open three. For example, fours 1
            // and threes 1 give f = 1 | 2 | 4 = 7.
            if (fours > 1 || (fours > 0 && threes > 0)) f |= 2;
            if (threes > 0) f |= 4;
            t.flags[restricted][code] = f;
        }
    }
    return t;
}
// Built once during static initialisation and never changed afterwards, so any thread can read it.
const FlagTable FLAGS = BuildFlags();

// Which table of the model a colour's codes read under the position's rule.
inline bool RestrictedBlack(const Position& pos, uint8_t colour) {
    return pos.restricted == 1 && colour == CELL_BLACK;
}

// Adds the bits of one side's point to its running mask: four and four-three at once, the
// open threes counted to two.
inline void NoteFlags(uint8_t f, int& bits, int& threes) {
    // Bits 0 and 1 need only one point on the board, so they are ORed. Open threes are counted,
    // and MaskOf sets bit 2 only once the count reaches two.
    bits |= f & 3;
    threes += (f >> 2) & 1;
}

// The mover's three bits go low and the other side's go above them. For example, a mover with one
// four (1) and another side with two three points (4) give 1 | 4 << 3 = 33.
int MaskOf(int moverBits, int moverThrees, int otherBits, int otherThrees) {
    const int mover = moverBits | (moverThrees >= 2 ? 4 : 0);
    const int other = otherBits | (otherThrees >= 2 ? 4 : 0);
    return mover | other << THREAT_BITS_PER_SIDE;
}

// Stays null until a model loads. The release store and acquire load make the model's contents
// visible to any thread that sees its address.
std::atomic<const Model*> g_active{nullptr};

// Writes the value little-endian, lowest byte first; GetU32 and GetU64 read it back in the same
// order.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i)));
}
uint32_t GetU32(const char* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t{static_cast<uint8_t>(p[i])} << (8 * i);
    return v;
}
uint64_t GetU64(const char* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= uint64_t{static_cast<uint8_t>(p[i])} << (8 * i);
    return v;
}

// The header fields after the magic, in file order, with what this build expects.
struct HeaderField {
    const char* name;
    uint32_t expected;
};
constexpr HeaderField HEADER_FIELDS[] = {
    {"version", MODEL_VERSION},     {"rule sets", SET_COUNT},     {"code entries", CODE_ENTRIES},
    {"threat masks", THREAT_MASKS}, {"line shapes", SHAPE_COUNT}, {"value unit", VALUE_UNIT},
    {"move unit", MOVE_UNIT},
};
// The header is the 8 magic bytes plus 4 bytes for each field: 8 + 7 × 4 = 36.
static_assert(sizeof HEADER_FIELDS / sizeof HEADER_FIELDS[0] * 4 + 8 == MODEL_HEADER_BYTES);

// Calls f on every table entry in file order.
template <typename M, typename F>
void ForEachEntry(M& model, F f) {
    // The entries are visited set by set, and within a set in the field order of Tables. Writer
    // and reader both go through this walk, so the file layout is fixed by it.
    for (auto& t : model.set) {
        for (auto& v : t.own)
            f(v);
        for (auto& v : t.other)
            f(v);
        for (auto& v : t.threat)
            f(v);
        for (auto& v : t.moveOwn)
            f(v);
        for (auto& v : t.moveOther)
            f(v);
        for (auto& row : t.movePair)
            for (auto& v : row)
                f(v);
    }
}

}  // namespace

// `code` must lie in 0 .. CODE_ENTRIES - 1.
int ThreatFlagsOf(int code, bool restrictedBlack) {
    return FLAGS.flags[restrictedBlack ? 1 : 0][code];
}

int ThreatMask(const Position& pos) {
    const uint8_t me = pos.SideToMove();
    // Only Black can be restricted, so White always reads row 0.
    const uint8_t* blackFlags = FLAGS.flags[RestrictedBlack(pos, CELL_BLACK) ? 1 : 0];
    const uint8_t* whiteFlags = FLAGS.flags[0];
    int blackBits = 0, blackThrees = 0, whiteBits = 0, whiteThrees = 0;
    for (int p = 0; p < POINT_COUNT; ++p) {
        NoteFlags(blackFlags[pos.codes[p].black], blackBits, blackThrees);
        NoteFlags(whiteFlags[pos.codes[p].white], whiteBits, whiteThrees);
    }
    // The side to move always takes the low bits, whichever colour it is.
    return me == CELL_BLACK ? MaskOf(blackBits, blackThrees, whiteBits, whiteThrees)
                            : MaskOf(whiteBits, whiteThrees, blackBits, blackThrees);
}

// Adds the mover-or-other table entry of both colours' codes at every point, then the threat entry
// picked by the mask. It divides by VALUE_UNIT, which truncates toward zero: a sum of 100 plus a
// threat of 20 gives 120 / 8 = 15.
int32_t Value(const Position& pos, const Model& model) {
    const Tables& t = model.set[SetOf(pos)];
    const bool blackMoves = pos.SideToMove() == CELL_BLACK;
    // When Black moves, Black's codes are the mover's and read `own`; otherwise they read `other`.
    const int16_t* blackTable = blackMoves ? t.own : t.other;
    const int16_t* whiteTable = blackMoves ? t.other : t.own;
    const uint8_t* blackFlags = FLAGS.flags[RestrictedBlack(pos, CELL_BLACK) ? 1 : 0];
    const uint8_t* whiteFlags = FLAGS.flags[0];
    int32_t sum = 0;
    int blackBits = 0, blackThrees = 0, whiteBits = 0, whiteThrees = 0;
    for (int p = 0; p < POINT_COUNT; ++p) {
        const CodedPoint& c = pos.codes[p];
        sum += blackTable[c.black] + whiteTable[c.white];
        NoteFlags(blackFlags[c.black], blackBits, blackThrees);
        NoteFlags(whiteFlags[c.white], whiteBits, whiteThrees);
    }
    const int mask = blackMoves ? MaskOf(blackBits, blackThrees, whiteBits, whiteThrees)
                                : MaskOf(whiteBits, whiteThrees, blackBits, blackThrees);
    return (sum + t.threat[mask]) / VALUE_UNIT;
}

void MakeSumWeights(const Model& model, SumWeights& weights) {
    for (int renju = 0; renju < 2; ++renju) {
        // Set by the side to move: Black's and White's own tables under renju.
        const Tables& blackMoves = model.set[renju ? SET_RENJU_BLACK : SET_FREE];
        // Under free rules both sides read SET_FREE, so the two references name the same tables.
        const Tables& whiteMoves = model.set[renju ? SET_RENJU_WHITE : SET_FREE];
        CodeWeights& w = weights.rule[renju];
        for (int code = 0; code < CODE_ENTRIES; ++code) {
            // Each code gets a pair: its worth for the colour when Black moves and when White
            // moves. Black's flags come from the restricted row only under renju, which is the row
            // SumWeightsFor also picks by rule.
            w.black[code] = {{blackMoves.own[code], whiteMoves.other[code]}, FLAGS.flags[renju][code]};
            w.white[code] = {{blackMoves.other[code], whiteMoves.own[code]}, FLAGS.flags[0][code]};
        }
    }
}

// Builds the same threat mask as Value from counts the position keeps. It then adds the kept sum
// of the side to move; index 0 is Black.
int32_t ValueOfSums(const Position& pos, const Model& model) {
    const Tables& t = model.set[SetOf(pos)];
    const bool blackMoves = pos.SideToMove() == CELL_BLACK;
    const CodeSums& s = pos.codeSums;
    int bits[2], threes[2];
    for (int colour = 0; colour < 2; ++colour) {
        // Any nonzero count of a bit sets that bit, as NoteFlags' OR does. The three count passes
        // on to MaskOf's two-or-more test.
        bits[colour] = (s.flagCount[colour][0] > 0 ? 1 : 0) | (s.flagCount[colour][1] > 0 ? 2 : 0);
        threes[colour] = s.flagCount[colour][2];
    }
    const int mask = blackMoves ? MaskOf(bits[0], threes[0], bits[1], threes[1])
                                : MaskOf(bits[1], threes[1], bits[0], threes[0]);
    // The threat table comes from the set of the side to move, as it does in Value.
    return (s.sum[blackMoves ? 0 : 1] + t.threat[mask]) / VALUE_UNIT;
}

uint64_t ModelHash(std::string_view bytes) {
    return TableHash(reinterpret_cast<const int8_t*>(bytes.data()), bytes.size());
}

// Writes the magic, then the header values this build expects, then each entry as two
// little-endian bytes, and ends with a hash of everything written before it.
std::string ModelBytes(const Model& model) {
    std::string out(MODEL_MAGIC, sizeof MODEL_MAGIC);
    for (const HeaderField& f : HEADER_FIELDS)
        PutU32(out, f.expected);
    ForEachEntry(model, [&](const int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    });
    const uint64_t hash = ModelHash(out);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>(hash >> (8 * i)));
    return out;
}

std::string ParseModel(std::string_view bytes, Model& model) {
    const auto sizes = [&] {
        return ": " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(MODEL_FILE_BYTES);
    };
    // The magic is checked only when there are enough bytes, so a 5-byte file is reported as too
    // short rather than not a model.
    if (bytes.size() >= sizeof MODEL_MAGIC && std::memcmp(bytes.data(), MODEL_MAGIC, sizeof MODEL_MAGIC) != 0)
        return "it is not a model file (its first bytes are not \"RENJULRN\")";
    if (bytes.size() < static_cast<size_t>(MODEL_FILE_BYTES)) return "it is too short" + sizes();
    if (bytes.size() > static_cast<size_t>(MODEL_FILE_BYTES)) return "it is too long" + sizes();
    // The pointer moves past the magic; the header loop and then the entry reader advance it in
    // order.
    const char* at = bytes.data() + sizeof MODEL_MAGIC;
    for (const HeaderField& f : HEADER_FIELDS) {
        const uint32_t got = GetU32(at);
        at += 4;
        if (got != f.expected)
            return "its " + std::string(f.name) + " is " + std::to_string(got) + ", this program reads " +
                   std::to_string(f.expected);
    }
    // The body is everything but the trailing 8-byte hash, so the hash covers the magic and the
    // header too.
    const size_t body = static_cast<size_t>(MODEL_FILE_BYTES - 8);
    const uint64_t stored = GetU64(bytes.data() + body);
    if (ModelHash(bytes.substr(0, body)) != stored)
        return "it is damaged: its hash does not match its contents";
    // The tables are read into a fresh model, and the caller's model is assigned only after every
    // check has passed, so on any fault it is left as it was.
    auto read = std::make_unique<Model>();
    ForEachEntry(*read, [&](int16_t& v) {
        // Rebuilds each little-endian 16-bit value and reinterprets it as signed, the reverse of
        // ModelBytes.
        v = static_cast<int16_t>(static_cast<uint8_t>(at[0]) | static_cast<uint8_t>(at[1]) << 8);
        at += 2;
    });
    // The stone entries must be 0, because sums run over every point, stones included.
    for (int s = 0; s < SET_COUNT; ++s) {
        const Tables& t = read->set[s];
        if (t.own[CODE_STONE] || t.other[CODE_STONE] || t.moveOwn[CODE_STONE] || t.moveOther[CODE_STONE])
            return "it is damaged: rule set " + std::to_string(s) + " gives a stone's point a worth";
    }
    model = *read;
    return {};
}

ModelLoadResult LoadModelFile(const std::filesystem::path& path, Model& model) {
    ModelLoadResult r;
    r.file = path.string();
    const std::string file = "The model file " + path.string();
    // O_NONBLOCK keeps the open from waiting on a FIFO or device; the fstat checks below then
    // reject anything that is not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.message = file + " cannot be opened: " + std::strerror(errno) + ".";
        return r;
    }
    struct stat info {};
    std::string bytes;
    // fstat is taken on the open descriptor, so the checks concern the same file that is read.
    if (::fstat(fd, &info) != 0) {
        r.message = file + " cannot be read: " + std::strerror(errno) + ".";
    } else if (S_ISDIR(info.st_mode)) {
        r.message = file + " is a folder, not a file.";
    } else if (!S_ISREG(info.st_mode)) {
        r.message = file + " is not a regular file.";
    } else if (info.st_size > MODEL_FILE_BYTES) {
        r.message = file + " cannot be used: it is too long: " + std::to_string(info.st_size) +
                    " bytes, expected " + std::to_string(MODEL_FILE_BYTES) + ".";
    } else {
        // One byte more than a model, so that a file that grew since is seen as too long.
        bytes.resize(static_cast<size_t>(MODEL_FILE_BYTES) + 1);
        size_t got = 0;
        // read may return fewer bytes than asked or fail with EINTR, so the loop retries until the
        // buffer is full, the file ends, or a real error occurs.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.message = file + " cannot be read: " + std::strerror(errno) + ".";
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        // The buffer is cut to the bytes actually read; ParseModel then reports any size mismatch.
        bytes.resize(got);
    }
    ::close(fd);
    // The descriptor is closed before this return, on every path after a successful open.
    if (!r.message.empty()) return r;
    const std::string fault = ParseModel(bytes, model);
    if (!fault.empty()) {
        r.message = file + " cannot be used: " + fault + ".";
        return r;
    }
    r.ok = true;
    return r;
}

ModelLoadResult LoadModel(const std::filesystem::path& executableDir) {
    // The active model is cleared first, so a failed load leaves the player with none.
    SetActiveModel(nullptr);
    const std::vector<std::filesystem::path> places = DataFilePlaces(MODEL_FILE_NAME, executableDir);
    for (const auto& place : places) {
        std::error_code ec;
        // symlink_status counts a dangling link as present, so its failure is reported rather than
        // skipped. An error in ec counts as absent.
        if (!std::filesystem::exists(std::filesystem::symlink_status(place, ec))) continue;
        // Kept for the life of the program: searches may read it at any time.
        static Model loaded;
        // The file is read into a separate model so that `loaded` changes only on success.
        auto model = std::make_unique<Model>();
        ModelLoadResult r = LoadModelFile(place, *model);
        if (r.ok) {
            loaded = *model;
            SetActiveModel(&loaded);
        }
        // Only the first place that exists is tried; its result is returned whether it succeeded
        // or not.
        return r;
    }
    ModelLoadResult r;
    r.message = "The model file " + std::string(MODEL_FILE_NAME) +
                " was not found. Looked in: " + JoinPlaces(places) + ". Expected a file of " +
                std::to_string(MODEL_FILE_BYTES) + " bytes.";
    return r;
}

const Model* ActiveModel() {
    return g_active.load(std::memory_order_acquire);
}

void SetActiveModel(const Model* model) {
    g_active.store(model, std::memory_order_release);
}

}  // namespace strong::learned
