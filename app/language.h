#pragma once

#include <QStringList>
#include <optional>

class QCoreApplication;
class QSettings;
class QAction;
class QWidget;

namespace zukei {

/// The languages the program speaks. Japanese is the designed one and the source of every
/// text; English is a translation of it.
enum class Language { Japanese, English };

/// "ja" or "en", as on the command line and in the settings; nothing for any other word.
std::optional<Language> language_named(const QString& code);
QString language_code(Language language);

/// The language for the desktop's preferred UI languages (QLocale::uiLanguages()): English
/// when English comes first, Japanese for anything else, "C" and languages the program has
/// no translation for included.
Language language_of_desktop(const QStringList& ui_languages);

/// The key the language chosen in the menu is kept under in the settings.
QString language_setting_key();

/// The language chosen in the menu and kept in `settings` under "language", if any.
std::optional<Language> saved_language(const QSettings& settings);
void save_language(QSettings& settings, Language language);

/// Which language the program speaks and whether someone chose it (--lang, or the menu's
/// choice kept in the settings) rather than taking the desktop's.
struct LanguageChoice {
    Language language = Language::Japanese;
    bool chosen = false;
};

/// --lang first, then the saved choice, then the desktop's languages.
LanguageChoice choose_language(std::optional<Language> command_line, std::optional<Language> saved,
                               const QStringList& ui_languages);

/// Installs the program's translation for `choice` and Qt's own texts in the same language,
/// whoever chose it.
void install_language(QCoreApplication& app, const LanguageChoice& choice);

/// The language installed by `install_language`; Japanese before.
Language current_language();

/// The menu entry 言語 / Language, with 日本語 and English, for `window`'s menu (made with
/// the menu). A choice is kept in the settings and takes effect at the next start.
QAction* language_entry(QWidget& window, Language current);

} // namespace zukei
