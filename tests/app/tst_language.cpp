// Which language the program speaks: the command line, then the choice kept in the settings,
// then the desktop's languages, English only where English comes first. CTest runs the
// desktop cases under several locales, each with the language it should give.

#include "window/controls.h"
#include "app/form1.h"
#include "translation/form2.h"
#include "rotation/form3.h"
#include "reflection/form4.h"
#include "app/language.h"
#include "tests/support/scripted_clock.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace zukei;

// Lets test tables carry these types as columns, so that QFETCH can read them back.
Q_DECLARE_METATYPE(zukei::Language)
Q_DECLARE_METATYPE(std::optional<zukei::Language>)

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void desktop_languages_data();
    void desktop_languages();
    void choice_order_data();
    void choice_order();
    void choice_is_kept_in_the_settings();
    void the_desktop_locale_gives_the_texts();
};

// Each row is a desktop's language list in order of preference, with the language it should lead
// to.
void TestLanguage::desktop_languages_data()
{
    QTest::addColumn<QStringList>("ui_languages");
    QTest::addColumn<Language>("expected");
    QTest::newRow("Japanese") << QStringList{"ja-JP", "ja"} << Language::Japanese;
    QTest::newRow("British English") << QStringList{"en-GB", "en"} << Language::English;
    QTest::newRow("plain en") << QStringList{"en"} << Language::English;
    // The region may follow an underscore as well as a hyphen.
    QTest::newRow("underscored en_US") << QStringList{"en_US"} << Language::English;
    QTest::newRow("C locale") << QStringList{"C"} << Language::Japanese;
    QTest::newRow("no languages at all") << QStringList{} << Language::Japanese;
    QTest::newRow("German, no translation") << QStringList{"de-DE", "de"} << Language::Japanese;
    // Only the first entry decides, so English further down the list does not count.
    QTest::newRow("English only second") << QStringList{"fr-FR", "en-GB"} << Language::Japanese;
    // Guards against a bare prefix test: "eno" starts with "en" but is another language.
    QTest::newRow("a language beginning with en") << QStringList{"eno"} << Language::Japanese;
}

void TestLanguage::desktop_languages()
{
    QFETCH(QStringList, ui_languages);
    QFETCH(Language, expected);
    QCOMPARE(language_of_desktop(ui_languages), expected);
}

// The rows set the three sources against each other. An empty optional means that the source has
// no say, and `chosen` is expected to be false only when the desktop alone decides.
void TestLanguage::choice_order_data()
{
    using L = std::optional<Language>;
    QTest::addColumn<L>("command_line");
    QTest::addColumn<L>("saved");
    QTest::addColumn<QStringList>("ui_languages");
    QTest::addColumn<Language>("expected");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("desktop alone")
        << L() << L() << QStringList{"en-US"} << Language::English << false;
    QTest::newRow("saved over desktop")
        << L() << L(Language::Japanese) << QStringList{"en-US"} << Language::Japanese << true;
    // All three sources are given here and the two weaker ones both say Japanese, so English can
    // only have come from the command line.
    QTest::newRow("--lang over saved") << L(Language::English) << L(Language::Japanese)
                                       << QStringList{"ja-JP"} << Language::English << true;
    QTest::newRow("--lang ja on an English desktop")
        << L(Language::Japanese) << L() << QStringList{"en-GB"} << Language::Japanese << true;
}

void TestLanguage::choice_order()
{
    using L = std::optional<Language>;
    QFETCH(L, command_line);
    QFETCH(L, saved);
    QFETCH(QStringList, ui_languages);
    QFETCH(Language, expected);
    QFETCH(bool, chosen);
    // The saved value is passed in directly, so the order is tested without any settings file.
    const LanguageChoice choice = choose_language(command_line, saved, ui_languages);
    QCOMPARE(choice.language, expected);
    QCOMPARE(choice.chosen, chosen);
}

void TestLanguage::choice_is_kept_in_the_settings()
{
    // A file in a temporary directory keeps the test away from the user's own settings, and it is
    // removed with the directory at the end.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("zukei.conf"));
    {
        QSettings settings(file, QSettings::IniFormat);
        // A new file holds no language, which has to read as no choice rather than as a default
        // language.
        QCOMPARE(saved_language(settings), std::nullopt);
        // Leaving this block destroys the settings object, which writes its pending changes before
        // the next block opens the same file.
        save_language(settings, Language::English);
    }
    {
        QSettings settings(file, QSettings::IniFormat);
        // The stored word itself is checked, since files already written depend on it staying the
        // same.
        QCOMPARE(settings.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
        QCOMPARE(saved_language(settings), std::optional(Language::English));
        // A word the program does not know, written by hand, counts as no choice.
        settings.setValue(QStringLiteral("language"), QStringLiteral("fr"));
        QCOMPARE(saved_language(settings), std::nullopt);
    }
}

/// ZUKEI_EXPECTED_LANGUAGE (ja or en) is what the locale CTest gives this run should speak.
void TestLanguage::the_desktop_locale_gives_the_texts()
{
    // A run without the variable expects Japanese.
    const QString expected = qEnvironmentVariable("ZUKEI_EXPECTED_LANGUAGE", "ja");
    // Neither a command line nor a saved choice is given, so the system locale of this run is the
    // only source.
    const LanguageChoice choice =
        choose_language(std::nullopt, std::nullopt, QLocale::system().uiLanguages());
    QCOMPARE(language_code(choice.language), expected);
    // The language is installed before any window is built, so the windows find it in place when
    // they set their texts.
    install_language(*qApp, choice);
    QCOMPARE(current_language(), choice.language);

    test::ScriptedClock clock;
    Form1 form1;
    Form2 form2(clock);
    Form3 form3(clock);
    Form4 form4(clock);
    const bool english = expected == QLatin1String("en");
    // Picks the wording by the expected language, not by the one the program reports, so a wrong
    // choice shows up as a wrong text.
    const auto pick = [english](const char* japanese, const char* translated) {
        return english ? QString::fromUtf8(translated) : QString::fromUtf8(japanese);
    };
    QCOMPARE(form1.windowTitle(), pick("図形の移動ver.mo", "Moving Shapes"));
    QCOMPARE(form1.ui().translation_box->text(), pick("　平　行　移　動", "Translation"));
    QCOMPARE(form1.ui().start_button->text(), pick("スタート", "Start"));
    QCOMPARE(form2.ui().automatic_button->text(), pick("平行移動(自動)", "Translate (auto)"));
    QCOMPARE(form2.ui().opening_button->text(), pick("オープニングへ", "Back to the menu"));
    QCOMPARE(form3.ui().angle_label->text(), pick("回転する角度", "Angle"));
    QCOMPARE(form3.ui().initial_screen_button->text(), pick("初期画面", "Start over"));
    QCOMPARE(form4.ui().hint->text(), pick("△ABCの形や軸の向きを変えてみましょう。",
                                           "Try changing △ABC or turning the mirror line."));
    // The picture's accessible name is what a screen reader announces, so it has to be translated
    // like the visible texts.
    QCOMPARE(QAccessible::queryAccessibleInterface(&form2.canvas_view())->text(QAccessible::Name),
             pick("平行移動の図", "Picture of the translation"));
    // Font sizes are compared only for Japanese; the English run makes no claim about them.
    if (!english) {
        // The designed fonts, untouched.
        QCOMPARE(form1.ui().title->font().pointSizeF(), 21.75);
        QCOMPARE(form2.ui().opening_button->font(), QApplication::font());
    }
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
