/*
 * Tests the learned model file and the values summed from its tables. Seeded random models are
 * turned into bytes with ModelBytes and parsed back. Damaged byte strings written to disk must be
 * refused by LoadModelFile and LoadModel, leave the model unchanged, and name the file and the
 * fault. The ModelLoading fixture gives each test a fresh temporary tree, and the damaged-file
 * cases show that the working folder is tried before the program folder. The LearnedValue tests
 * check threat masks, which table each side's codes read, and that kept code sums give the same
 * value as a full sum over the points.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "engine/values.h"
#include "player/board_size.h"
#include "player/strong/learned.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace strong::learned;

namespace {

// Fills every table of every rule set with values in -3000..3000 from a seeded mt19937, so the
// same seed always rebuilds the same model; the round-trip and sum tests depend on that.
std::unique_ptr<Model> RandomModel(uint32_t seed) {
    auto model = std::make_unique<Model>();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-3000, 3000);
    for (Tables& t : model->set) {
        // The four per-code tables are walked through pointers to their first entries, each
        // CODE_COUNT entries long.
        for (int16_t* table : {t.own, t.other, t.moveOwn, t.moveOther}) {
            for (int c = 0; c < CODE_COUNT; ++c)
                table[c] = static_cast<int16_t>(value(random));
        }
        for (int16_t& v : t.threat)
            v = static_cast<int16_t>(value(random));
        for (auto& row : t.movePair)
            for (int16_t& v : row)
                v = static_cast<int16_t>(value(random));
    }
    return model;
}

// Writes v little-endian over four bytes that already exist; the string does not grow, so at + 4
// must not exceed its size. For example, v = 2 at offset 8 sets bytes 8..11 to 2, 0, 0, 0.
void PutU32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}
// Writes the hash of everything before it again, as a file made by another program would have.
void Rehash(std::string& bytes) {
    // The last 8 bytes hold the hash, stored low byte first, and everything before them is hashed;
    // the string must hold at least 8 bytes.
    const size_t body = bytes.size() - 8;
    const uint64_t hash = ModelHash(std::string_view(bytes).substr(0, body));
    for (int i = 0; i < 8; ++i)
        bytes[body + static_cast<size_t>(i)] = static_cast<char>(hash >> (8 * i));
}

// Each test in a fresh working folder, with a separate folder for the program.
class ModelLoading : public ::testing::Test {
protected:
    // Saves the old working folder, then builds a root named with the process id, removes anything
    // left over from an earlier run, creates work and bin, and enters work, so the working-folder
    // lookup sees only what the test writes.
    void SetUp() override {
        saved_ = fs::current_path();
        root_ = fs::canonical(fs::temp_directory_path()) / ("renju-model-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        work_ = root_ / "work";
        exe_ = root_ / "bin";
        fs::create_directories(work_);
        fs::create_directories(exe_);
        fs::current_path(work_);
    }
    // Leaves the folder before removing it, and clears the active model so a model loaded in one
    // test is not seen by the next.
    void TearDown() override {
        fs::current_path(saved_);
        fs::remove_all(root_);
        SetActiveModel(nullptr);
    }
    // Truncation matters because the cases reuse one path: a shorter file must not keep the tail
    // of a longer one written before it.
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<long>(bytes.size()));
    }
    // Reads the model file from the build's table folder; if it cannot be read the string is empty
    // and the caller's size assertion fails.
    static std::string Shipped() {
        std::ifstream in(fs::path(RENJU_TABLE_DIR) / MODEL_FILE_NAME, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path saved_, root_, work_, exe_;
};

}  // namespace

// A random model written out and parsed back must equal the original byte for byte over the whole
// Model.
TEST(ModelFile, BytesReadBackAsTheSameTables) {
    const auto model = RandomModel(7);
    const std::string bytes = ModelBytes(*model);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(MODEL_FILE_BYTES));
    EXPECT_EQ(bytes.substr(0, 8), "RENJULRN");
    auto read = std::make_unique<Model>();
    // ParseModel reports success with an empty message.
    ASSERT_EQ(ParseModel(bytes, *read), "");
    EXPECT_EQ(std::memcmp(read.get(), model.get(), sizeof(Model)), 0);
}

TEST_F(ModelLoading, DamagedFilesAreRefusedWithTheFileAndTheFault) {
    const std::string good = ModelBytes(*RandomModel(3));
    struct Case {
        const char* name;
        std::string bytes;
        std::string fault;
    };
    // Each damaged copy changes one thing. The header and table edits are followed by Rehash so
    // that the intended check refuses them, while flipped and badHash keep a stale hash on
    // purpose.
    std::string versionTwo = good, otherSizes = good, flipped = good, badHash = good, stoneWorth = good;
    // The field right after the 8-byte magic is the version; 2 is written where this program reads
    // 1.
    PutU32(versionTwo, 8, 2);
    Rehash(versionTwo);
    // A size field at offset 16 gets one more than CODE_ENTRIES, and the message must report the
    // value written.
    PutU32(otherSizes, 16, CODE_ENTRIES + 1);
    Rehash(otherSizes);
    // Flips a single bit in a table byte past the header, without rehashing.
    flipped[MODEL_HEADER_BYTES + 1000] ^= 0x10;
    badHash.back() ^= 0x01;
    // The own value of CODE_STONE in the first rule set.
    stoneWorth[MODEL_HEADER_BYTES + 2 * CODE_STONE] = 5;
    // Entries are two bytes each, so offset 2 * CODE_STONE is the low byte of that entry in the
    // first set. The rehash makes the worth check, not the hash, the one that refuses the file.
    Rehash(stoneWorth);
    const Case cases[] = {
        {"empty", "", "too short: 0 bytes, expected " + std::to_string(MODEL_FILE_BYTES)},
        {"short", good.substr(0, good.size() - 1), "too short"},
        {"long", good + "x", "too long: " + std::to_string(MODEL_FILE_BYTES + 1) + " bytes"},
        {"foreign", "not a model at all, just some text", "not a model file"},
        {"version", versionTwo, "version is 2, this program reads 1"},
        {"table sizes", otherSizes, "code entries is 1367"},
        {"damaged table", flipped, "hash does not match"},
        {"damaged hash", badHash, "hash does not match"},
        {"stone worth", stoneWorth, "gives a stone's point a worth"},
    };
    // Each case is loaded directly from the working folder and then again through the folder
    // search.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = work_ / "learned.dat";
        Write(path, c.bytes);
        auto model = RandomModel(11);
        // Copies the model first so the memcmp below can show a refused file changed nothing.
        const auto before = *model;
        const ModelLoadResult r = LoadModelFile(path, *model);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(path.string()), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.fault), std::string::npos) << r.message;
        EXPECT_EQ(std::memcmp(&before, model.get(), sizeof(Model)), 0)
            << "a refused file must leave the model alone";
        // The search for the file stops at a damaged one, as for the pattern tables: a file
        // elsewhere would not be the one the user put there.
        Write(exe_ / "learned.dat", good);
        // A good file now waits in the program folder, yet the search still fails with the same
        // fault, and no model becomes active.
        const ModelLoadResult found = LoadModel(exe_);
        EXPECT_FALSE(found.ok);
        EXPECT_NE(found.message.find(c.fault), std::string::npos) << found.message;
        EXPECT_EQ(ActiveModel(), nullptr);
    }
}

// A folder where the file is expected is refused with its own message rather than skipped.
TEST_F(ModelLoading, AFolderInTheFilesPlaceIsRefused) {
    fs::create_directories(work_ / "learned.dat");
    const ModelLoadResult r = LoadModel(exe_);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("is a folder"), std::string::npos) << r.message;
}

// With no file anywhere, the message names the file, both folders tried, and the expected size.
TEST_F(ModelLoading, AMissingFileNamesEveryPlaceTried) {
    const ModelLoadResult r = LoadModel(exe_);
    EXPECT_FALSE(r.ok);
    for (const std::string& part : {std::string("learned.dat was not found"), work_.string(), exe_.string(),
                                    std::to_string(MODEL_FILE_BYTES)})
        EXPECT_NE(r.message.find(part), std::string::npos) << part << " in: " << r.message;
    EXPECT_EQ(ActiveModel(), nullptr);
}

// The shipped file, copied into the program folder, loads, reports that path, and writes back to
// the same bytes.
TEST_F(ModelLoading, TheShippedModelLoadsFromTheProgramsFolder) {
    const std::string shipped = Shipped();
    ASSERT_EQ(shipped.size(), static_cast<size_t>(MODEL_FILE_BYTES))
        << "the build folder's " << MODEL_FILE_NAME;
    Write(exe_ / "learned.dat", shipped);
    const ModelLoadResult r = LoadModel(exe_);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.file, (exe_ / "learned.dat").string());
    ASSERT_NE(ActiveModel(), nullptr);
    EXPECT_EQ(ModelBytes(*ActiveModel()), shipped);
}

// ---- What the tables are summed into: the value of a position and its threat mask.

namespace {

// Restores the board size after each test, since the sum test switches to 15 x 15.
class LearnedValue : public EngineTest {
protected:
    void TearDown() override { ResetBoardsOfSize(BOARD_SIZE); }
    // Copies the global position and turns on code keeping, so codes[p] is filled for every point.
    static std::unique_ptr<Position> CodedCopy() {
        auto pos = std::make_unique<Position>(g_position);
        KeepCodes(*pos, true);
        return pos;
    }
};

}  // namespace

// A 15 x 15 diagram of the listed stones: "x,y" of Black's, then of White's.
std::vector<std::string> Stones(const std::vector<std::pair<int, int>>& black,
                                const std::vector<std::pair<int, int>>& white) {
    // Rows are indexed by y and columns by x; a later entry overwrites an earlier one.
    std::vector<std::string> rows(15, std::string(15, '.'));
    for (const auto& [x, y] : black)
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'X';
    for (const auto& [x, y] : white)
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'O';
    return rows;
}

// Each diagram is played under free rules and under rule 2. Only the double-four case differs
// between them: rule 2 drops the value-2 bit.
TEST_F(LearnedValue, ThreatMaskSaysWhoHasFoursFourThreesAndTwoThrees) {
    // Lone stones in the corners, too far apart to make anything together.
    const std::vector<std::pair<int, int>> corners = {{0, 0}, {14, 0}, {0, 14}, {14, 14}};
    const auto with = [](std::vector<std::pair<int, int>> v, std::vector<std::pair<int, int>> more) {
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int freeMask, renjuMask;  // mover's bits 0..2, the other side's 3..5
    };
    const Case cases[] = {
        {"lone stones", Stones({{7, 7}, {0, 0}}, {{14, 14}, {14, 0}}), 0, 0},
        {"Black to move with an open two: open threes to make",
         Stones({{6, 7}, {7, 7}, {0, 0}}, {{14, 14}, {14, 0}, {0, 14}}), 4, 4},
        {"Black to move with a closed three: a four to make",
         Stones(with({{6, 7}, {7, 7}, {8, 7}}, {}), with({{5, 7}}, {{14, 14}, {0, 14}})), 1, 1},
        {"a four-three point",
         Stones(with({{5, 2}, {5, 3}, {5, 4}, {3, 5}, {4, 5}}, {}), with({{5, 1}}, corners)), 1 | 2 | 4,
         1 | 2 | 4},
        {"a double four: no four-three for restricted Black",
         Stones({{5, 2}, {5, 3}, {5, 4}, {2, 5}, {3, 5}, {4, 5}}, with({{5, 1}, {1, 5}}, corners)), 1 | 2 | 4,
         1 | 4},
        {"White's closed three, Black to move",
         Stones(with({{5, 7}}, {{0, 0}, {14, 14}}), {{6, 7}, {7, 7}, {8, 7}}), 1 << 3, 1 << 3},
    };
    for (const Case& c : cases) {
        for (const int rule : {0, 2}) {
            SCOPED_TRACE(std::string(c.name) + (rule ? ", renju" : ", free"));
            ResetWithRule(rule);
            PlayDiagram(c.rows, 2, 2);
            const auto pos = CodedCopy();
            // Every case has equal stone counts, so Black moves.
            ASSERT_EQ(pos->SideToMove(), CELL_BLACK);
            EXPECT_EQ(ThreatMask(*pos), rule ? c.renjuMask : c.freeMask);
        }
    }
}

// With a table that is zero but for one entry, the value is that entry times the points of
// that code, for the side the entry belongs to, and flips with the side to move.
TEST_F(LearnedValue, EachSidesCodesReadTheirOwnTable) {
    for (const int rule : {0, 2}) {
        SCOPED_TRACE(rule);
        ResetWithRule(rule);
        PlayDiagram({"...........", "...XX..O...", "..........."}, 4, 4);
        auto pos = CodedCopy();
        ASSERT_EQ(pos->SideToMove(), CELL_WHITE);
        // The point left of Black's two: an open two's extension on one line.
        const int p = PointIndex(6, 5);
        // Counts the points that share each side's code at p. With one nonzero entry, the value is
        // that entry times the count: with 3 matching points, 40 per point gives 120.
        const uint16_t black = pos->codes[p].black, white = pos->codes[p].white;
        int blackPoints = 0, whitePoints = 0;
        for (int q = 0; q < POINT_COUNT; ++q) {
            blackPoints += pos->codes[q].black == black;
            whitePoints += pos->codes[q].white == white;
        }
        ASSERT_GT(blackPoints, 0);
        const int set = SetOf(*pos);
        EXPECT_EQ(set, rule == 0 ? SET_FREE : SET_RENJU_WHITE);
        auto model = std::make_unique<Model>();
        // Entries are scaled by VALUE_UNIT, which Value divides out, so a whole multiple gives an
        // exact per-point number.
        model->set[set].other[black] = 40 * VALUE_UNIT;  // Black is the other side
        EXPECT_EQ(Value(*pos, *model), 40 * blackPoints);
        model->set[set].own[white] = -3 * VALUE_UNIT;
        EXPECT_EQ(Value(*pos, *model), 40 * blackPoints - 3 * whitePoints);
        // The threat entry for the current mask is added once, not per point.
        model->set[set].threat[ThreatMask(*pos)] = 16 * VALUE_UNIT;
        EXPECT_EQ(Value(*pos, *model), 40 * blackPoints - 3 * whitePoints + 16);
        const int whiteMask = ThreatMask(*pos);
        // Black to move: under renju the tables of another rule set, empty here; without
        // restrictions the same tables with the sides' roles swapped.
        pos->Pass();
        // After the pass under free rules Black is the mover. other[black] now counts points whose
        // white code equals black, and own[white] counts points whose black code equals white. The
        // 16 is added only if the new mask equals White's.
        int expected = 0;
        if (rule == 0) {
            int blackAsOther = 0, whiteAsOwn = 0;
            for (int q = 0; q < POINT_COUNT; ++q) {
                blackAsOther += pos->codes[q].white == black;
                whiteAsOwn += pos->codes[q].black == white;
            }
            expected = 40 * blackAsOther - 3 * whiteAsOwn;
            if (ThreatMask(*pos) == whiteMask) expected += 16;
        }
        EXPECT_EQ(Value(*pos, *model), expected);
    }
}

// The kept sums give the value of the full sum over the points: through random games under
// each rule on both boards, with take-backs and passes, for either side to move.
TEST_F(LearnedValue, TheKeptSumsGiveTheValueOfTheFullSum) {
    // SumWeights built from the model are attached to the position, which then keeps running sums
    // as stones come and go.
    const auto model = RandomModel(7);
    auto weights = std::make_unique<SumWeights>();
    MakeSumWeights(*model, *weights);
    std::mt19937 rng(20261215);
    int checks = 0;
    for (const int rule : {0, 1, 2}) {
        for (const int size : {19, 15}) {
            SCOPED_TRACE("rule " + std::to_string(rule) + ", " + std::to_string(size) + " x " + std::to_string(size));
            ResetWithRule(rule);
            ResetBoardsOfSize(size);
            auto pos = CodedCopy();
            KeepCodeSums(*pos, &SumWeightsFor(*weights, *pos));
            const auto check = [&](const char* when) {
                ++checks;
                ASSERT_EQ(ValueOfSums(*pos, *model), Value(*pos, *model)) << when << " at " << pos->stackCount;
            };
            // Plays until half the board is filled. The point array has a stride of BOARD_SIZE, so
            // points outside the size x size corner, or already taken, are drawn again.
            while (pos->stackCount < size * size / 2) {
                int p;
                do {
                    p = static_cast<int>(rng() % POINT_COUNT);
                } while (p % BOARD_SIZE >= size || p / BOARD_SIZE >= size || !pos->Empty(p));
                pos->Push(p % BOARD_SIZE, p / BOARD_SIZE);
                check("after a push");
                // One push in five is popped, a pass gives the other side the move on the same
                // stones, and the pass is popped. The net effect undoes the push, and each state
                // is checked.
                if (rng() % 5 == 0) {
                    pos->Pop();
                    check("after a pop");
                    pos->Pass();  // the other side to move on the same stones
                    check("after a pass");
                    pos->Pop();
                }
            }
        }
    }
    // A floor on the checks made, so loops that stop early fail the test.
    EXPECT_GE(checks, 300);
}
