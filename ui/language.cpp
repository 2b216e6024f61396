/*
 * Installs the Qt translators for the game's texts and keeps the chosen language in the settings
 * file that the rest of the game also uses. SetLanguage first removes both translators and falls
 * back to the texts as written. It then loads the game's translation from the first data-file
 * place that holds one, and for Chinese also Qt's own texts. s_current changes only once the
 * game's file has loaded. SavedLanguage reads the stored name and, when it matches no language,
 * picks one from the environment's message locale.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <memory>

#include "platform/data_files.h"

namespace {

// The key under which the text from SettingsName is stored.
constexpr char SETTINGS_KEY[] = "language";

// The translators in force; none while the texts are as written.
std::unique_ptr<QTranslator> s_game;
// Installed only for Chinese, and only when Qt's translation is found.
std::unique_ptr<QTranslator> s_qt;
Language s_current = Language::AS_WRITTEN;

// SavedLanguage matches stored values against these texts, so a changed text would no longer be
// recognised in settings saved earlier.
const char* SettingsName(Language language) {
    switch (language) {
        case Language::ENGLISH:
            return "english";
        case Language::CHINESE:
            return "chinese";
        case Language::AS_WRITTEN:
            break;
    }
    return "as-written";
}

// The translator is uninstalled before it is deleted, so the application never holds a pointer to
// a freed translator.
void Remove(std::unique_ptr<QTranslator>& translator) {
    if (!translator) return;
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

}  // namespace

// An INI file in the user's scope; each call returns a fresh object over the same file.
QSettings GameSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "renju", "renju");
}

QString Tr(const char* text) {
    return QCoreApplication::translate(TR_CONTEXT, text);
}

Language LanguageForLocale(const QString& locale) {
    // Drops the codeset and the modifier: "zh_TW.UTF-8" gives "zh_TW", and "de_DE@euro" gives
    // "de_DE".
    const QString name = locale.section('.', 0, 0).section('@', 0, 0);
    // The C and POSIX locales, too, get English: the texts as written mix Chinese questions with
    // the English buttons of the same boxes.
    if (name == "zh" || name.startsWith("zh_")) return Language::CHINESE;
    return Language::ENGLISH;
}

QString MessageLocale() {
    // Checked in this order, and the first variable that is set wins, so LC_ALL overrides LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return value;
    }
    return "C";
}

QString TranslationFile(Language language) {
    switch (language) {
        case Language::ENGLISH:
            return "renju_en.qm";
        case Language::CHINESE:
            return "renju_zh_TW.qm";
        case Language::AS_WRITTEN:
            break;
    }
    return {};
}

bool SetLanguage(Language language) {
    Remove(s_game);
    Remove(s_qt);
    s_current = Language::AS_WRITTEN;
    // Both translators are already gone, so this choice cannot fail.
    if (language == Language::AS_WRITTEN) return true;

    const std::string name = QFile::encodeName(TranslationFile(language)).toStdString();
    const std::string programDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    auto game = std::make_unique<QTranslator>();
    bool loaded = false;
    for (const std::filesystem::path& place : DataFilePlaces(name, programDir)) {
        const QString path = QFile::decodeName(place.c_str());
        if (QFileInfo(path).isFile() && game->load(path)) {
            loaded = true;
            break;
        }
    }
    // On failure no translator is left and the current language is AS_WRITTEN, not the one in
    // force before the call.
    if (!loaded) return false;
    if (language == Language::CHINESE) {
        // Qt's own texts: the Yes, No and OK of message boxes.
        auto qt = std::make_unique<QTranslator>();
        // A missing Qt translation is not a failure: the game's own texts are still installed.
        if (qt->load("qtbase_zh_TW", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            s_qt = std::move(qt);
        }
    }
    QCoreApplication::installTranslator(game.get());
    s_game = std::move(game);
    s_current = language;
    return true;
}

Language CurrentLanguage() {
    return s_current;
}

Language SavedLanguage() {
    const QString saved = GameSettings().value(SETTINGS_KEY).toString();
    // An empty or unknown stored value matches none of these and falls through to the locale.
    for (const Language language : {Language::AS_WRITTEN, Language::ENGLISH, Language::CHINESE}) {
        if (saved == SettingsName(language)) return language;
    }
    return LanguageForLocale(MessageLocale());
}

void SaveLanguage(Language language) {
    QSettings settings = GameSettings();
    settings.setValue(SETTINGS_KEY, SettingsName(language));
    settings.sync();  // kept at once: a later crash or kill loses nothing
}
