// Game records in the window: saved games open as they were, copied games paste back, and a
// bad record is refused with a message while the game in play stays.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "player/board_size.h"
#include "player/game_state.h"
#include "player/threads.h"
#include "records/game_record.h"
#include "tests/ui/play_fixture.h"
#include "ui/commands.h"
#include "ui/interaction.h"
#include "ui/language.h"

namespace {

struct Snapshot {
    std::vector<uint8_t> engine, record;
    std::vector<std::pair<int, int>> moves;
    int32_t gameOver, humanBlack, gameRule;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
    StopPondering();
    Snapshot s{{g_board, g_board + BOARD_CELLS},
               {g_gameBoard, g_gameBoard + BOARD_CELLS},
               {},
               g_gameOver,
               g_humanBlack,
               g_gameRule};
    for (int i = 0; i < g_moveCount; ++i)
        s.moves.emplace_back(g_moves[i].x, g_moves[i].y);
    return s;
}

class RecordsTest : public PlayTest {
protected:
    QString PathOf(const char* name) const { return dir.filePath(name); }

    void Write(const char* name, const QByteArray& bytes) {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read(const char* name) {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void Save(const char* name) {
        ui.recordFile = PathOf(name);
        view->OnCommand(cmd::SAVE_GAME);
    }

    void Open(const char* name) {
        ui.recordFile = PathOf(name);
        view->OnCommand(cmd::OPEN_GAME);
    }

    QTemporaryDir dir;
};

TEST_F(RecordsTest, ASavedGameOpensAsItWasWithTheHumanToMove) {
    NewWindow(1, 1, 1);
    Click(9, 9);
    Click(HarmlessPoint());
    ASSERT_EQ(g_moveCount, 4);
    const Snapshot played = Take();
    Save("game.psq");
    EXPECT_TRUE(Read("game.psq").startsWith("Piskvorky 19x19, 0:0, 0\n"));
    EXPECT_TRUE(Read("game.psq").contains("Rule: 4 renju\n"));
    EXPECT_FALSE(Read("game.psq").contains("Result"));

    NewWindow(0, 0, 1);
    view->OnNewGame();
    Open("game.psq");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Take(), played);
    ExpectEngineMatchesRecord();
    // The human moves on from there and the computer answers.
    Click(HarmlessPoint());
    StopPondering();
    EXPECT_EQ(g_moveCount, 6);
}

TEST_F(RecordsTest, AFinishedGameKeepsItsResult) {
    const std::pair<int, int> forbidden = SetUpPosition(1, 1, DOUBLE_THREE);
    Click(forbidden);
    ASSERT_EQ(g_gameOver, 1);
    const Snapshot lost = Take();
    Save("lost.psq");
    EXPECT_TRUE(Read("lost.psq").endsWith("Result: white wins\n")) << Read("lost.psq").toStdString();

    NewWindow(0, 1, 1);
    Open("lost.psq");
    EXPECT_EQ(ui.messages.size(), 1u) << "only the forbidden move's own message";
    Snapshot opened = Take();
    EXPECT_EQ(opened.gameOver, 1);
    EXPECT_EQ(opened.gameRule, 1);
    EXPECT_EQ(opened.moves, lost.moves);
    EXPECT_EQ(opened.record, lost.record);
    const int beeps = ui.beeps;
    Click(HarmlessPoint());
    EXPECT_EQ(ui.beeps, beeps + 1) << "a finished game takes no more stones";
}

// A game on the smaller board keeps its size through a file and through the clipboard, and
// opens as a 15 x 15 game whatever board the menu holds.
TEST_F(RecordsTest, ASmallBoardGameKeepsItsSize) {
    g_boardChoice = SMALL_BOARD_SIZE;
    NewWindow(1, 1, 1);
    Click(7, 7);
    for (int clicks = 0; g_gameOver == 0 && clicks < 30; ++clicks)
        Click(HarmlessPoint());
    ASSERT_EQ(g_gameOver, 1);
    ASSERT_EQ(g_boardSize, SMALL_BOARD_SIZE);
    const Snapshot played = Take();
    Save("small.psq");
    const QByteArray text = Read("small.psq");
    EXPECT_TRUE(text.startsWith("Piskvorky 15x15, 0:0, 0\n8,8,0\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Result: white wins\n")) << text.toStdString();
    view->OnCommand(cmd::COPY_GAME);
    const QString list = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(list.startsWith("h8 ")) << list.toStdString();  // the centre of 15 x 15

    g_boardChoice = BOARD_SIZE;
    NewWindow(1, 1, 1);
    Click(9, 9);
    Open("small.psq");
    EXPECT_EQ(ui.messages.size(), 1u) << "only the end of the game's message";
    EXPECT_EQ(g_boardSize, SMALL_BOARD_SIZE);
    EXPECT_EQ(Take(), played);
    ExpectEngineMatchesRecord();
    EXPECT_EQ(view->Geometry().right - view->Geometry().left, 14 * view->Geometry().cellWidth);

    // A move list names no board: it is read on the menu's.
    g_boardChoice = SMALL_BOARD_SIZE;
    NewWindow(1, 1, 1);
    Click(7, 7);
    QGuiApplication::clipboard()->setText(list);
    view->OnCommand(cmd::PASTE_GAME);
    EXPECT_EQ(Take().moves, played.moves);
    EXPECT_EQ(Take().record, played.record);
    g_boardChoice = BOARD_SIZE;
    ExpectEngineMatchesRecord();
}

TEST_F(RecordsTest, BadRecordsAreRefusedAndTheGameInPlayStays) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* named;  // in the message besides the file's name
    } cases[] = {
        {"cut.psq", "Piskvorky 19x19, 0:0, 0\n10,10,0\n1,1,0\nRule: 0 free\nResult: black wins\n",
         "black wins"},
        {"off.psq", "Piskvorky 19x19, 0:0, 0\n10,10,0\n20,1,0\n", "20,1,0"},
        {"stone.psq", "Piskvorky 19x19, 0:0, 0\n10,10,0\n1,1,0\n10,10,0\n", "move 3 (j10) is on a stone"},
        {"size.psq", "Piskvorky 13x13, 0:0, 0\n7,7,0\n", "13x13"},
        {"off15.psq", "Piskvorky 15x15, 0:0, 0\n8,8,0\n16,1,0\n", "16,1,0"},
        {"binary.psq", QByteArray("Piskvorky 19x19\0\x01\xff", 18), "not text"},
        {"missing.psq", {}, "missing.psq"},
    };
    NewWindow(1, 1, 1);
    Click(9, 9);
    const Snapshot before = Take();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::strcmp(c.name, "missing.psq") != 0) Write(c.name, c.bytes);
        ui.messages.clear();
        Open(c.name);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(c.name)) << ui.messages[0].text.toStdString();
        EXPECT_TRUE(ui.messages[0].text.contains(c.named)) << ui.messages[0].text.toStdString();
        EXPECT_EQ(Take(), before);
        ExpectEngineMatchesRecord();
    }
}

TEST_F(RecordsTest, ACopiedGamePastesBackAndAForbiddenMoveIsNamed) {
    const std::pair<int, int> forbidden = SetUpPosition(1, 1, DOUBLE_THREE);
    view->OnCommand(cmd::COPY_GAME);
    const QString list = QGuiApplication::clipboard()->text();
    ASSERT_FALSE(list.isEmpty());
    const Snapshot position = Take();
    const QString withForbidden =
        list + " " + QChar('a' + forbidden.first) + QString::number(BOARD_SIZE - forbidden.second);

    NewWindow(1, 1, 1);
    Click(9, 9);
    const Snapshot inPlay = Take();
    QGuiApplication::clipboard()->setText(withForbidden);
    ui.messages.clear();
    view->OnCommand(cmd::PASTE_GAME);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("forbidden to Black: double three"))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(Take(), inPlay);
    // Without the forbidden move the list pastes as the position it was copied from.
    QGuiApplication::clipboard()->setText(list);
    view->OnCommand(cmd::PASTE_GAME);
    EXPECT_EQ(Take().moves, position.moves);
    EXPECT_EQ(Take().record, position.record);
    EXPECT_EQ(g_humanBlack, 1);
    ExpectEngineMatchesRecord();
}

// Under the International Rule a game begins with one of the 26 openings about the centre, in
// any of its turns and mirrors; a pasted or opened game that does not is refused at its first
// stone that leaves them, and the game in play stays. So is one of one or two stones.
TEST_F(RecordsTest, InternationalGamesMustBeginWithAnOpening) {
    g_boardChoice = SMALL_BOARD_SIZE;
    NewWindow(2, 1, 1);
    const Snapshot before = Take();
    const struct {
        const char* list;
        const char* named;  // in the message; empty: accepted
    } cases[] = {
        {"h8 a1 b2 c3", "move 2 (a1)"},
        {"g7 h8 i9", "move 1 (g7)"},
        {"h8 h9 l12", "move 3 (l12)"},
        {"h8 h9", "stops within the opening (h8 h9)"},
        {"h8", "stops within the opening (h8)"},
        {"h8 g8 f9", ""},  // Keigetsu turned and mirrored: White beside Black on the left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        NewWindow(2, 1, 1);
        ui.messages.clear();
        QGuiApplication::clipboard()->setText(c.list);
        view->OnCommand(cmd::PASTE_GAME);
        if (*c.named == '\0') {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(g_moveCount, 3);
            EXPECT_EQ(g_humanBlack, 0) << "White, the side to move";
            ExpectEngineMatchesRecord();
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::STOP);
        EXPECT_TRUE(ui.messages[0].text.startsWith("The clipboard's game cannot be opened: "))
            << ui.messages[0].text.toStdString();
        EXPECT_TRUE(ui.messages[0].text.contains(c.named)) << ui.messages[0].text.toStdString();
        EXPECT_EQ(Take(), before);
        // The next click starts a game with its opening, as on any empty board: no proposal.
        Click(3, 3);
        StopPondering();
        EXPECT_EQ(records::MovesFollowingAnOpening({g_moves, g_moves + g_moveCount}, g_boardSize), 3);
        EXPECT_EQ(g_fifthAPlaced, 0);
    }
    // A file says its rule: the same game under the Japanese rule opens, under the International
    // Rule it does not.
    Write("japan.psq", "Piskvorky 15x15, 0:0, 0\n8,8,0\n1,15,0\n2,14,0\n3,13,0\nRule: 4 renju\n");
    Write("international.psq",
          "Piskvorky 15x15, 0:0, 0\n8,8,0\n1,15,0\n2,14,0\n3,13,0\nRule: 4 renju international\n");
    NewWindow(2, 1, 1);
    ui.messages.clear();
    Open("international.psq");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("international.psq cannot be opened: move 2 (a1)"))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(g_moveCount, 0);
    Open("japan.psq");
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(g_moveCount, 4);
    EXPECT_EQ(g_gameRule, 1);
    g_boardChoice = BOARD_SIZE;
}

// A name typed without an ending gets .psq, which the Open dialog's filter shows; an ending
// the user typed is kept.
TEST_F(RecordsTest, SavedNamesGetTheRecordsEnding) {
    NewWindow(0, 1, 1);
    Click(9, 9);
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"g1", "g1.psq"},
        {"g2.psq", "g2.psq"},
        {"g3.txt", "g3.txt"},
        {"g4.", "g4.psq"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Save(c.typed);
        EXPECT_TRUE(QFile::exists(PathOf(c.written)));
        EXPECT_TRUE(Read(c.written).startsWith("Piskvorky 19x19, 0:0, 0\n10,10,0\n"))
            << Read(c.written).toStdString();
    }
    EXPECT_FALSE(QFile::exists(PathOf("g1")));
    EXPECT_FALSE(QFile::exists(PathOf("g4.")));
    EXPECT_TRUE(ui.messages.empty());
}

// The file choosers start in the folder of the record last opened or saved, which the settings
// keep; a name typed without an ending is given .psq by the save dialog already.
TEST_F(RecordsTest, TheFileChoosersStartWhereTheLastRecordWas) {
    SetInteraction(nullptr);  // the real choosers
    QTemporaryDir other;
    const QString file = QDir(other.path()).filePath("kept.psq");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Piskvorky 19x19, 0:0, 0\n");
    }
    // What each chooser shows when it opens, and what is done in it.
    QString startedIn;
    std::function<void(QFileDialog&)> act;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            startedIn = dialog->directory().absolutePath();
            act(*dialog);
            return;
        }
    });
    poll.start(10);
    // Bounds a hang: a chooser that nothing answered is closed, and the test fails.
    bool guarded = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        guarded = true;
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    const auto choose = [&](bool save, std::function<void(QFileDialog&)> what) {
        startedIn.clear();
        act = std::move(what);
        guard.start(std::chrono::milliseconds(HANG_GUARD_MILLIS));
        const QString chosen = CurrentInteraction().ChooseRecordFile(view.get(), save);
        guard.stop();
        EXPECT_FALSE(guarded) << "no chooser came up";
        return chosen;
    };

    act = nullptr;
    // selectFile leaves the name field alone while it has the focus, which the dialog may or may
    // not have given it by the time it is answered: the focus is taken away first.
    const auto select = [](QFileDialog& d, const QString& name) {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        d.selectFile(name);
    };
    EXPECT_EQ(choose(false,
                     [&](QFileDialog& d) {
                         select(d, file);
                         static_cast<QDialog&>(d).accept();  // QFileDialog's own, which checks the name
                     }),
              file);
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        EXPECT_TRUE(choose(save, [](QFileDialog& d) { d.reject(); }).isEmpty());
        EXPECT_EQ(startedIn, QDir(other.path()).absolutePath());
    }
    EXPECT_EQ(RecordFolder(), QDir(other.path()).absolutePath());
    EXPECT_EQ(GameSettings().value("records-folder").toString(), QDir(other.path()).absolutePath());

    // Saving elsewhere moves it there.
    EXPECT_EQ(choose(true,
                     [&](QFileDialog& d) {
                         d.setDirectory(dir.path());
                         select(d, "g1");
                         static_cast<QDialog&>(d).accept();  // QFileDialog's own, which checks the name
                     }),
              QDir(dir.path()).filePath("g1.psq"));
    EXPECT_TRUE(choose(false, [](QFileDialog& d) { d.reject(); }).isEmpty());
    EXPECT_EQ(startedIn, QDir(dir.path()).absolutePath());
    SetInteraction(&ui);
}

}  // namespace
