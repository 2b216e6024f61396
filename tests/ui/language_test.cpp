// The language of the texts: from the locale or Setup > Language, kept with the settings, and
// the translations in force everywhere the texts are shown.
#include "ui/language.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <memory>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "engine/openings.h"
#include "player/game_state.h"
#include "tests/ui/play_fixture.h"
#include "ui/board_view.h"
#include "ui/commands.h"
#include "ui/help.h"
#include "ui/opening_dialog.h"

namespace {

// Each locale string goes through LanguageForLocale alone: the zh locales in the table give
// Chinese whatever region, codeset or modifier follows, and every other locale listed, the C and
// POSIX ones included, gives English.
TEST(Language, FollowsTheLocale) {
    const struct {
        const char* locale;
        Language expected;
    } cases[] = {
        {"zh_TW.UTF-8", Language::CHINESE},
        {"zh_HK", Language::CHINESE},
        {"zh_CN.GB2312", Language::CHINESE},
        {"en_US.UTF-8", Language::ENGLISH},
        {"de_DE@euro", Language::ENGLISH},
        {"ja_JP", Language::ENGLISH},
        // Not as written: its Chinese questions would stand over English buttons.
        {"C", Language::ENGLISH},
        {"C.UTF-8", Language::ENGLISH},
        {"POSIX", Language::ENGLISH},
        {"", Language::ENGLISH},
    };
    // The locale is streamed into each failure, so a wrong case names itself without stopping the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageForLocale(c.locale), c.expected) << c.locale;
}

// EXPECT_STREQ compares the characters, not the pointers, for each of the OPENING_COUNT entries,
// so the marked table must hold every opening name in the same order as g_openingNames.
TEST(Language, OpeningNamesMarkedAreTheOpenings) {
    for (int k = 0; k < OPENING_COUNT; ++k)
        EXPECT_STREQ(OPENING_NAMES_MARKED[k], g_openingNames[k]) << "opening " << k;
}

// A frame with Setup > Language; the texts are as written again after each test.
class LanguageTest : public PlayTest {
protected:
    // The frame is shown and awaited before any test runs, so menus, repaints and key clicks act
    // on an exposed window; if it never appears, the ASSERT ends the test here.
    void SetUp() override {
        PlayTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    // The language is set back to as written while the frame still exists, and the frame goes
    // before PlayTest's own teardown, the reverse of SetUp.
    void TearDown() override {
        SetLanguage(Language::AS_WRITTEN);
        frame.reset();
        PlayTest::TearDown();
    }
    // Emits aboutToShow first, as opening the menu would, then triggers the first item whose text
    // equals the caption exactly; no match is recorded as a failure but the test goes on.
    void Choose(const QString& caption) {
        emit frame->LanguageMenu()->aboutToShow();
        for (QAction* action : frame->LanguageMenu()->actions()) {
            if (action->text() == caption) return action->trigger();
        }
        ADD_FAILURE() << "no language item " << caption.toStdString();
    }
    // The texts of all checked items are joined, so two checked items give a string that matches
    // no single caption and the comparison fails.
    QString Checked() {
        emit frame->LanguageMenu()->aboutToShow();
        QString checked;
        for (QAction* action : frame->LanguageMenu()->actions())
            if (action->isChecked()) checked += action->text();
        return checked;
    }
    // The menu bar's titles in their order, with their '&' mnemonics as written.
    std::vector<QString> MenuTitles() {
        std::vector<QString> titles;
        for (QAction* action : frame->menuBar()->actions())
            titles.push_back(action->text());
        return titles;
    }
    std::unique_ptr<CMainFrame> frame;
};

// The cases run English, Chinese, then As written, so each choice changes the language from the
// one before, and the last leaves it as written; each is checked in the current language, the
// check mark, every menu title, the game menu's first item, the title and the saved setting.
TEST_F(LanguageTest, SetupLanguageChangesEveryMenuAndTheTitleAndIsKept) {
    EXPECT_EQ(Checked(), "As written");
    const struct {
        const char* item;
        Language language;
        std::vector<QString> menus;
        QString newGame;
        QString title;
        QString savedAs;
    } cases[] = {
        {"English",
         Language::ENGLISH,
         {"&File", "&Edit", "&Instructions", "&Setup", "Analysis(&A)", "&Help"},
         "Start new game (F2)",
         "Renju - Move 0, Time 0.00",
         "english"},
        {"中文",
         Language::CHINESE,
         {"檔案(&F)", "編輯(&E)", "對局(&I)", "設定(&S)", "Analysis(&A)", "說明(&H)"},
         "開始新局(F2)",
         "五子棋 - 第 0 手，用時 0.00 秒",
         "chinese"},
        {"As written",
         Language::AS_WRITTEN,
         {"File(&F)", "Edit(&E)", "Instructions(&I)", "Setup(&S)", "Analysis(&A)", "Help(&H)"},
         "Start new game(F2)",
         "Renju - Move 0, Time 0.00",
         "as-written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Choose(QString::fromUtf8(c.item));
        QCoreApplication::processEvents();  // the change of language reaches the windows
        EXPECT_EQ(CurrentLanguage(), c.language);
        EXPECT_EQ(Checked(), QString::fromUtf8(c.item));
        EXPECT_EQ(MenuTitles(), c.menus);
        EXPECT_EQ(frame->GameMenu()->actions().front()->text(), c.newGame);
        frame->View()->repaint();
        EXPECT_EQ(frame->windowTitle(), c.title);
        // Both the reader of the setting and the raw INI value are checked, so the stored word for
        // each language is fixed as well as its round trip.
        EXPECT_EQ(SavedLanguage(), c.language);
        EXPECT_EQ(QSettings(QSettings::IniFormat, QSettings::UserScope, "renju", "renju").value("language"),
                  c.savedAs);
    }
}

// Texts the play flow shows, in each language: every Chinese text has its English and every
// English one its Chinese.
TEST_F(LanguageTest, MessagesAndOpeningNamesAreTranslated) {
    ASSERT_TRUE(SetLanguage(Language::ENGLISH));
    EXPECT_EQ(OpeningName(0), "Kagetsu");
    EXPECT_EQ(OpeningName(25), "Suisei");
    EXPECT_EQ(ScoreText(0, 0), "No games played yet");
    // Example of the rate: 1 game won and 2 lost give 1 / 3, shown as 33.33%.
    EXPECT_EQ(ScoreText(1, 2), "You won     1 games\r\n\r\nYou lost     2 games\r\n\r\nWin rate  33.33%");
    ASSERT_TRUE(SetLanguage(Language::CHINESE));
    EXPECT_EQ(OpeningName(0), QString::fromUtf8("花月"));
    EXPECT_EQ(ScoreText(0, 0), QString::fromUtf8("尚未有交手記錄"));

    // The computer chooses the opening and asks about the swap; in English the opening has its
    // romanised name.
    ASSERT_TRUE(SetLanguage(Language::ENGLISH));
    // The queued YES answers the swap question, and the only message must be that question, worded
    // in English.
    NewWindow(2, 0, 1, 3);
    ui.answers = {MessageAnswer::YES};
    view->OnNewGame();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Please decide who moves first");
    EXPECT_TRUE(ui.messages[0].text.startsWith("I choose the opening ")) << ui.messages[0].text.toStdString();
    // A 【 in the text would mean the opening kept its Chinese name.
    EXPECT_FALSE(ui.messages[0].text.contains(QString::fromUtf8("【"))) << ui.messages[0].text.toStdString();
}

// In Chinese, F1 shows the help in Chinese, with the levels named as Setup names them.
TEST_F(LanguageTest, HelpIsShownInChinese) {
    ASSERT_TRUE(SetLanguage(Language::CHINESE));
    QCoreApplication::processEvents();
    // F1 is sent as a key click, so the frame must be the active window to receive it.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_F1);
    ASSERT_NE(OpenHelpView(), nullptr);
    EXPECT_EQ(OpenHelpView()->window()->windowTitle(), QString::fromUtf8("五子棋：玩法"));
    const QString text = OpenHelpView()->toPlainText();
    for (const char* words : {"雙三", "長連", "26 種標準開局", "第五手", "九個等級"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
    // The nine items of Setup > Level.
    int levels = 0;
    // Separators are skipped; each remaining Setup > Level item must appear in the help text
    // exactly as the menu shows it, and there must be nine.
    for (QAction* action : frame->LevelMenu()->actions()) {
        if (action->isSeparator()) continue;
        ++levels;
        EXPECT_TRUE(text.contains(action->text())) << action->text().toStdString();
    }
    EXPECT_EQ(levels, 9);
    QuitHelp();
}

// In Chinese, a file that is no record is refused with its reason in Chinese too.
TEST_F(LanguageTest, ARecordsFaultIsNamedInChinese) {
    // The temporary directory and the files written into it are removed when it goes out of scope.
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        // The binary case is built with an explicit length of 11 so its NUL byte and the 0xff
        // after it stay in the file instead of ending the string.
        const char* reason;  // the Chinese words for it
    } cases[] = {
        {"empty.psq", "", "空白棋譜"},
        {"header.psq", "Gomoku\n", "第一行不對 'Gomoku'"},
        {"range.psq", "Piskvorky 15x15, 0:0, 0\n16,1,0\n", "棋步超出棋盤 '16,1,0'"},
        {"line.psq", "Piskvorky 15x15, 0:0, 0\n8,8,0\nhello\n", "既不是棋步也不是欄位的一行 'hello'"},
        {"binary.psq", QByteArray("Piskvorky\0\xff", 11), "不是文字"},
    };
    ASSERT_TRUE(SetLanguage(Language::CHINESE));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // Cleared for each file, so exactly one message must come from each open.
        ui.messages.clear();
        ui.recordFile = file.fileName();
        view->OnCommand(cmd::OPEN_GAME);
        ASSERT_EQ(ui.messages.size(), 1u);
        const QString text = ui.messages[0].text;
        // The file's name fills %1 and the Chinese reason %2 of the expected text.
        EXPECT_EQ(text,
                  QString::fromUtf8("無法開啟 %1：它不是棋譜（%2）").arg(c.name, QString::fromUtf8(c.reason)))
            << text.toStdString();
    }
}

// The about box names both boards, in every language.
TEST_F(LanguageTest, TheAboutBoxNamesBothBoards) {
    // The about box is opened once per language; its text is gathered afresh each time, since it
    // is declared inside the loop.
    for (const Language language : {Language::AS_WRITTEN, Language::ENGLISH, Language::CHINESE}) {
        ASSERT_TRUE(SetLanguage(language));
        QString about;
        // The hand reads every label of the dialog and then accepts it, so the box closes and
        // OnCmdMsg returns.
        ui.hand = [&](QDialog& dialog) {
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                about += label->text() + "\n";
            dialog.accept();
        };
        frame->OnCmdMsg(cmd::ABOUT);
        EXPECT_TRUE(about.contains("15 x 15")) << about.toStdString();
        EXPECT_TRUE(about.contains("19 x 19")) << about.toStdString();
    }
}

}  // namespace
