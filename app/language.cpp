/*
 * Decides which language the program speaks, installs it and offers the choice in a menu. At
 * start-up the command line, the saved setting and the desktop go through choose_language(), and
 * install_language() loads the translation and notes the language on the application object.
 * current_language() reads it back from there, so no global variable is needed. The menu only
 * writes the setting, which the next start reads through the same path.
 */
#include "app/language.h"

#include "app/qt_texts.h"
#include "app/settings.h"
#include "window/fonts.h"
#include "window/text_fit.h"
#include "window/window_view.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>
#include <QWidget>
#include <memory>
#include <utility>

namespace zukei {

namespace {

// Choices already saved are found under this word; with another they would be lost.
const QString language_key = QStringLiteral("language");
constexpr const char* language_property = "zukei_language";

} // namespace

// The match is exact: 'EN', 'en-GB' and the empty string of a missing setting all give nothing.
std::optional<Language> language_named(const QString& code)
{
    if (code == QLatin1String("ja"))
        return Language::Japanese;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

// Must stay the inverse of language_named(), since settings and application property are written
// with one and read with the other.
QString language_code(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

Language language_of_desktop(const QStringList& ui_languages)
{
    // "en", "en-GB", "en_US": only the language counts, every English has the one translation.
    const QString first = ui_languages.value(0);
    // The separator is part of the test so that another code beginning with the same letters, such
    // as 'enm', does not count as English. An empty list gives an empty string, hence Japanese.
    if (first == QLatin1String("en") || first.startsWith(QLatin1String("en-")) ||
        first.startsWith(QLatin1String("en_")))
        return Language::English;
    return Language::Japanese;
}

QString language_setting_key()
{
    return language_key;
}

std::optional<Language> saved_language(const QSettings& settings)
{
    return language_named(settings.value(language_key).toString());
}

void save_language(QSettings& settings, Language language)
{
    // sync() writes the file at once instead of waiting for the event loop or the destructor.
    settings.setValue(language_key, language_code(language));
    settings.sync();
}

LanguageChoice choose_language(std::optional<Language> command_line, std::optional<Language> saved,
                               const QStringList& ui_languages)
{
    // With --lang en and a saved ja the result is English and chosen; the saved value is left
    // alone.
    if (command_line)
        return {*command_line, true};
    if (saved)
        return {*saved, true};
    return {language_of_desktop(ui_languages), false};
}

Language current_language()
{
    const QCoreApplication* app = QCoreApplication::instance();
    const std::optional<Language> language =
        app ? language_named(app->property(language_property).toString()) : std::nullopt;
    return language.value_or(Language::Japanese);
}

void install_language(QCoreApplication& app, const LanguageChoice& choice)
{
    app.setProperty(language_property, language_code(choice.language));
    if (choice.language == Language::English) {
        // installTranslator() does not take ownership, so the application is the parent and keeps
        // the translator alive. The two switches below are set only once the file has loaded,
        // since otherwise the Japanese source texts are shown.
        auto* translator = new QTranslator(&app);
        if (translator->load(QStringLiteral(":/i18n/zukei_en.qm"))) {
            app.installTranslator(translator);
            set_texts_translated(true);
            use_latin_texts(true);
        } else {
            delete translator;
        }
    }
    install_qt_translation(app, choice.language);
}

namespace {

/// 日本語 and English, the current language ticked.
void fill_language_menu(QMenu* menu, QWidget& window, Language current)
{
    // The group is exclusive by default, so one entry at a time is ticked, and it goes with the
    // menu.
    auto* group = new QActionGroup(menu);
    // Each language is named in its own words, so that a pupil who cannot read the current
    // one still finds theirs.
    const std::pair<Language, QString> entries[] = {
        {Language::Japanese, QStringLiteral("日本語")},
        {Language::English, QStringLiteral("English")},
    };
    // Not a structured binding: clang 14, the browser build's compiler, cannot capture one.
    for (const auto& entry : entries) {
        const Language language = entry.first;
        QAction* action = menu->addAction(entry.second);
        action->setCheckable(true);
        action->setChecked(language == current);
        action->setData(language_code(language));
        group->addAction(action);
        // The window is the connection's context, so the captured reference is not used after the
        // window is gone.
        QObject::connect(action, &QAction::triggered, &window, [&window, language, current] {
            // Saved even when the language is the current one: that fixes it against a later
            // change of the desktop's, and takes back another choice made earlier in this run.
            if (const std::unique_ptr<QSettings> settings = new_settings())
                save_language(*settings, language);
            if (language == current)
                return;
            // Shown without a loop of its own, like the menu: the windows keep running.
            auto* note = new QMessageBox(
                QMessageBox::Information,
                QCoreApplication::translate("zukei::Language", "言語 / Language"),
                QCoreApplication::translate(
                    "zukei::Language", "次にこのソフトを起動したときから、選んだ言語になります。"),
                QMessageBox::Ok, &window);
            note->setAttribute(Qt::WA_DeleteOnClose);
            note->open();
        });
    }
}

} // namespace

QAction* language_entry(QWidget& window, Language current)
{
    // The language is copied now, so a filled menu ticks the one this run speaks, not one picked
    // for the next start.
    return new SubmenuEntry(
        QCoreApplication::translate("zukei::Language", "言語 / Language"), window,
        [&window, current](QMenu& menu) { fill_language_menu(&menu, window, current); });
}

} // namespace zukei
