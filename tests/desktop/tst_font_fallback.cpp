// A system without the windows' Japanese faces (run with FONTCONFIG_FILE pointing at a font
// set without them): the program still starts, shows its texts in a Japanese face the system
// has, and says once on standard error what is missing and which packages provide it.

#include "window/controls.h"
#include "window/font_check.h"
#include "app/form1.h"
#include "translation/form2.h"
#include "rotation/form3.h"
#include "tests/support/scripted_clock.h"
#include "app/shell.h"

#include <QFontDatabase>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QtTest>

using namespace zukei;

namespace {

/// Whether `widget` draws its text in a face that has the glyphs of `text`.
bool shows_japanese(const QWidget* widget, const QString& text)
{
    // QRawFont stands for one physical face and does not borrow glyphs from others. QFontMetrics
    // or the painted text would hide a missing glyph behind Qt's font merging.
    const QRawFont raw = QRawFont::fromFont(widget->font());
    for (const QChar ch : text) {
        // Only kanji and kana are looked up; Latin letters, digits and punctuation are passed
        // over. So is the long vowel mark ー, which Unicode counts as common to several scripts. A
        // text without Japanese characters gives true.
        if (ch.script() != QChar::Script_Han && ch.script() != QChar::Script_Katakana &&
            ch.script() != QChar::Script_Hiragana)
            continue;
        if (!raw.supportsCharacter(ch))
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the slots in the order they are declared here, not in the order they are defined
// below, so moving a declaration changes what has been set up before each test. The first two work
// inside this process; the last starts the real program as a child, which inherits the same font
// environment.
class TestFontFallback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // First: the program's own set-up is what finds the stand-in.
    void the_texts_take_a_japanese_face_of_the_system();
    void the_missing_faces_are_named_with_their_packages();
    void the_program_prints_one_line_and_starts();
};

void TestFontFallback::initTestCase()
{
    // A failure here keeps the other tests from running. The variable alone proves little, so the
    // two lookups after it confirm that the font set really lacks those faces.
    QVERIFY2(!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"),
             "this suite runs with a font set without the IPA faces");
    QVERIFY(!QFontDatabase::hasFamily(QStringLiteral("IPAPGothic")));
    QVERIFY(!QFontDatabase::hasFamily(QStringLiteral("IPAMincho")));
}

void TestFontFallback::the_missing_faces_are_named_with_their_packages()
{
    const QString line = check_japanese_fonts();
    QVERIFY(line.startsWith(QStringLiteral("zukei: the Japanese fonts IPAMincho, IPAPMincho, "
                                           "IPAPGothic are not installed")));
    QVERIFY(line.contains(QStringLiteral("fonts-ipafont-mincho, fonts-ipafont-gothic")));
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    // The font set may hold some other Japanese face or none, and the message has a different
    // wording for each. The test asks the font database which case applies, so it can run with
    // either set.
    if (japanese.isEmpty())
        QVERIFY(line.contains(QStringLiteral("no Japanese face is installed")));
    else
        QVERIFY2(line.contains(QStringLiteral("shown in %1").arg(japanese.first())),
                 qPrintable(line));
}

void TestFontFallback::the_texts_take_a_japanese_face_of_the_system()
{
    // Without a Japanese face there is nothing to fall back on, so the test is reported as skipped
    // and not as failed.
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
        QSKIP("this system has no Japanese face at all");
    // Comes before the shell, so that the windows are made after the program's own set-up, as the
    // comment in the class requires.
    prepare_application();
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    Form1& opening = shell.form1();
    QVERIFY(opening.isVisible());
    // The type of the list is written out because the members have different widget types and only
    // share QWidget as a base.
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             opening.ui().title, opening.ui().prompt, opening.ui().translation_box,
             opening.ui().start_button, opening.ui().close_button}) {
        // A widget in the list that is not a label must be a button, because the second cast is
        // used without a check. Keep to these two kinds when adding to the list.
        const QString text = qobject_cast<const QLabel*>(w)
                                 ? qobject_cast<const QLabel*>(w)->text()
                                 : qobject_cast<const QAbstractButton*>(w)->text();
        QVERIFY2(shows_japanese(w, text),
                 qPrintable(text + " in " + QFontInfo(w->font()).family()));
    }
    Form2& translation = shell.form2();
    QVERIFY(shows_japanese(translation.ui().hint, translation.ui().hint->text()));
    QVERIFY(shows_japanese(translation.ui().automatic_button,
                           translation.ui().automatic_button->text()));
}

void TestFontFallback::the_program_prints_one_line_and_starts()
{
    QProcess program;
    // ZUKEI_PROGRAM has to be a string literal defined by the build, since QStringLiteral accepts
    // nothing else.
    program.setProgram(QStringLiteral(ZUKEI_PROGRAM));
    program.start();
    QVERIFY(program.waitForStarted());
    // The line comes before any window; then the program runs until it is ended.
    QByteArray error;
    // Waits in up to 100 rounds of at most 100 ms, about 10 seconds, and stops at the first line
    // end. Output can arrive in pieces, so it is appended and not compared round by round.
    for (int i = 0; i < 100 && !error.contains('\n'); ++i) {
        program.waitForReadyRead(100);
        error += program.readAllStandardError();
    }
    // waitForFinished() returns false when the second runs out with the program still alive, and
    // that is the wanted outcome: a missing font must not end it.
    QVERIFY2(!program.waitForFinished(1000), "the program ended on its own");
    program.kill();
    program.waitForFinished();
    // Collects what was written after the loop stopped, so that a second line from the program
    // would be counted too.
    error += program.readAllStandardError();
    const QList<QByteArray> lines = error.trimmed().split('\n');
    QList<QByteArray> ours;
    for (const QByteArray& l : lines) {
        // Qt and other libraries may write to standard error as well; only lines with the
        // program's own prefix count. With no output at all the split yields one empty line, which
        // is not counted, and the size check fails.
        if (l.startsWith("zukei:"))
            ours << l;
    }
    QCOMPARE(ours.size(), 1);
    QVERIFY(ours.first().contains("IPAMincho, IPAPMincho, IPAPGothic"));
    QVERIFY(ours.first().contains("fonts-ipafont-mincho"));
    QVERIFY(ours.first().contains("fonts-ipafont-gothic"));
}

QTEST_MAIN(TestFontFallback)
#include "tst_font_fallback.moc"
