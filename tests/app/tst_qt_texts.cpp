// Qt's own texts follow the desktop's language: on a Japanese desktop the angle box's context
// menu is Japanese, elsewhere it stays as Qt writes it. CTest runs this suite under both.

#include "rotation/form3.h"
#include "app/qt_texts.h"
#include "tests/support/scripted_clock.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>
#include <memory>

using namespace zukei;

class TestQtTexts : public QObject {
    Q_OBJECT

private slots:
    void the_angle_box_menu_speaks_the_desktop_language();
};

void TestQtTexts::the_angle_box_menu_speaks_the_desktop_language()
{
    const bool japanese = QLocale::system().language() == QLocale::Japanese;
    QCOMPARE(install_qt_translation(*qApp), japanese);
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
    // The program's own texts stay as they are.
    QCOMPARE(form.ui().angle_label->text(), QStringLiteral("回転する角度"));
}

QTEST_MAIN(TestQtTexts)
#include "tst_qt_texts.moc"
