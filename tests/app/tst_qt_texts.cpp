// Qt's own texts speak the language the program speaks: Japanese wherever the program does
// (LANG=C, a German desktop, --lang ja), as Qt writes them where it speaks English. The
// desktop's locale does not count beyond the program's choice; CTest runs this suite under
// LANG=C and under a Japanese locale.

#include "rotation/form3.h"
#include "app/language.h"
#include "app/qt_texts.h"
#include "tests/support/scripted_clock.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <QtTest>
#include <memory>
#include <optional>

using namespace zukei;

Q_DECLARE_METATYPE(std::optional<zukei::Language>)

class TestQtTexts : public QObject {
    Q_OBJECT

private slots:
    void the_angle_box_menu_speaks_the_program_language_data();
    void the_angle_box_menu_speaks_the_program_language();
    void cleanup();
};

void TestQtTexts::the_angle_box_menu_speaks_the_program_language_data()
{
    using L = std::optional<Language>;
    QTest::addColumn<QStringList>("ui_languages");
    QTest::addColumn<L>("command_line");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("C locale") << QStringList{"C"} << L() << true;
    QTest::newRow("no desktop languages") << QStringList{} << L() << true;
    QTest::newRow("Japanese desktop") << QStringList{"ja-JP", "ja"} << L() << true;
    QTest::newRow("German desktop, which the program speaks Japanese on")
        << QStringList{"de-DE", "de"} << L() << true;
    QTest::newRow("English desktop") << QStringList{"en-GB", "en"} << L() << false;
    QTest::newRow("--lang en on a Japanese desktop")
        << QStringList{"ja-JP"} << L(Language::English) << false;
    QTest::newRow("--lang ja on an English desktop")
        << QStringList{"en-US"} << L(Language::Japanese) << true;
    QTest::newRow("--lang ja in the C locale") << QStringList{"C"} << L(Language::Japanese) << true;
}

void TestQtTexts::the_angle_box_menu_speaks_the_program_language()
{
    using L = std::optional<Language>;
    QFETCH(QStringList, ui_languages);
    QFETCH(L, command_line);
    QFETCH(bool, japanese);
    const LanguageChoice choice = choose_language(command_line, std::nullopt, ui_languages);
    QCOMPARE(choice.language, japanese ? Language::Japanese : Language::English);
    install_language(*qApp, choice);

    test::ScriptedClock clock;
    Form3 form(clock);
    const std::unique_ptr<QMenu> menu(form.ui().angle_box->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    QVERIFY(!texts.isEmpty());
    const QString undo = texts.constFirst();
    if (japanese)
        QVERIFY2(undo.contains(QStringLiteral("元に戻す")), qPrintable(texts.join(", ")));
    else
        QVERIFY2(undo.startsWith(QLatin1String("&Undo")), qPrintable(texts.join(", ")));
    // The program's own texts in the same language.
    QCOMPARE(form.ui().angle_label->text(),
             japanese ? QStringLiteral("回転する角度") : QStringLiteral("Angle"));
}

/// Each row starts with no translation installed.
void TestQtTexts::cleanup()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QTEST_MAIN(TestQtTexts)
#include "tst_qt_texts.moc"
