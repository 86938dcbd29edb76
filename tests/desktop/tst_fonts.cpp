// Which of the windows' Japanese faces a system lacks, what stands in for them, and the one
// line that says so.

#include "window/font_check.h"

#include <QFontDatabase>
#include <QtTest>

using namespace zukei;

// Needed for the data columns, which Qt Test stores as QVariant. It stands at global scope because
// the macro specialises a Qt template.
Q_DECLARE_METATYPE(QList<zukei::JapaneseFace>)

namespace {

// The order matters: QCOMPARE compares lists element by element, and the expected messages name
// the fonts in this same order. The last test also uses it as the list of faces to walk through.
QList<JapaneseFace> all_missing()
{
    return {JapaneseFace::Mincho, JapaneseFace::PMincho, JapaneseFace::PGothic};
}

} // namespace

// Three of the tests feed the font functions with made-up lists, so their results do not depend on
// the fonts installed. The last one asks the real machine and needs the designed faces to be
// there.
class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void missing_faces_data();
    void missing_faces();
    void stand_ins_data();
    void stand_ins();
    void the_message_data();
    void the_message();
    void the_faces_of_this_machine_are_all_there();
};

void TestFonts::missing_faces_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QList<JapaneseFace>>("missing");
    QTest::newRow("both Debian packages")
        << QStringList{"IPAMincho", "IPAPMincho", "IPAGothic", "IPAPGothic", "DejaVu Sans"}
        << QList<JapaneseFace>{};
    QTest::newRow("no Japanese face")
        << QStringList{"DejaVu Sans", "DejaVu Serif"} << all_missing();
    QTest::newRow("a Japanese face outside the lists")
        << QStringList{"Droid Sans Fallback", "DejaVu Sans"} << all_missing();
    // The three faces are judged one by one, so a half-installed system reports just the ones it
    // lacks: here both Mincho faces, in the next row only the Gothic.
    QTest::newRow("only the Gothic package")
        << QStringList{"IPAGothic", "IPAPGothic"}
        << QList<JapaneseFace>{JapaneseFace::Mincho, JapaneseFace::PMincho};
    QTest::newRow("only the Mincho package")
        << QStringList{"IPAMincho", "IPAPMincho"} << QList<JapaneseFace>{JapaneseFace::PGothic};
    // Two installed families cover three faces, so one family may answer for both Mincho and
    // PMincho.
    QTest::newRow("the IPAex faces stand for all three")
        << QStringList{"IPAexMincho", "IPAexGothic"} << QList<JapaneseFace>{};
    QTest::newRow("Noto CJK stands for all three")
        << QStringList{"Noto Serif CJK JP", "Noto Sans CJK JP"} << QList<JapaneseFace>{};
    QTest::newRow("the named faces themselves")
        << QStringList{"ＭＳ 明朝", "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック"} << QList<JapaneseFace>{};
    // Names like "serif" are aliases that a font system resolves to some face, so they say nothing
    // about Japanese glyphs.
    QTest::newRow("generic names count for nothing")
        << QStringList{"serif", "sans-serif"} << all_missing();
}

void TestFonts::missing_faces()
{
    QFETCH(QStringList, installed);
    QFETCH(QList<JapaneseFace>, missing);
    // The function under test takes a lookup and not a font database, which lets each row pretend
    // its own set of families. The match is exact, including upper and lower case.
    const auto found = [&](const QString& family) { return installed.contains(family); };
    QCOMPARE(missing_japanese_faces(found), missing);
}

void TestFonts::stand_ins_data()
{
    QTest::addColumn<QStringList>("japanese");
    QTest::addColumn<QString>("mincho");
    QTest::addColumn<QString>("gothic");
    QTest::newRow("one face for everything")
        << QStringList{"Droid Sans Fallback"} << "Droid Sans Fallback"
        << "Droid Sans Fallback";
    // The kind of face counts before its place in the list: the serif face comes second and is
    // still chosen for Mincho, while Gothic takes the other one.
    QTest::newRow("a serif and a sans face")
        << QStringList{"Droid Sans Fallback", "Source Han Serif"} << "Source Han Serif"
        << "Droid Sans Fallback";
    // The kind is also recognised from Japanese names: 明朝 goes with Mincho and ゴシック with Gothic.
    // Again the Mincho face stands second in the list.
    QTest::newRow("Japanese names of the kinds")
        << QStringList{"ほげゴシック", "ふが明朝"} << "ふが明朝"
        << "ほげゴシック";
    // An empty list gives an empty name, and callers have to expect that.
    QTest::newRow("no Japanese face") << QStringList{} << QString() << QString();
}

void TestFonts::stand_ins()
{
    QFETCH(QStringList, japanese);
    QFETCH(QString, mincho);
    QFETCH(QString, gothic);
    QCOMPARE(stand_in_face(JapaneseFace::Mincho, japanese), mincho);
    QCOMPARE(stand_in_face(JapaneseFace::PMincho, japanese), mincho);
    QCOMPARE(stand_in_face(JapaneseFace::PGothic, japanese), gothic);
}

void TestFonts::the_message_data()
{
    QTest::addColumn<QList<JapaneseFace>>("missing");
    QTest::addColumn<QStringList>("stand_ins");
    QTest::addColumn<QString>("message");
    // An empty message means there is nothing to report.
    QTest::newRow("nothing missing") << QList<JapaneseFace>{} << QStringList{} << QString();
    // Three fonts lead to two packages, because IPAMincho and IPAPMincho share
    // fonts-ipafont-mincho. Each package appears once in the list and once in the apt-get command.
    QTest::newRow("all missing, one stand-in")
        << all_missing() << QStringList{"Droid Sans Fallback"}
        << "zukei: the Japanese fonts IPAMincho, IPAPMincho, IPAPGothic are not installed; the "
           "texts are shown in Droid Sans Fallback instead. Install the Debian packages "
           "fonts-ipafont-mincho, fonts-ipafont-gothic (apt-get install fonts-ipafont-mincho "
           "fonts-ipafont-gothic).";
    QTest::newRow("the Gothic missing")
        << QList<JapaneseFace>{JapaneseFace::PGothic} << QStringList{"Droid Sans Fallback"}
        << "zukei: the Japanese fonts IPAPGothic are not installed; the texts are shown in "
           "Droid Sans Fallback instead. Install the Debian packages fonts-ipafont-gothic "
           "(apt-get install fonts-ipafont-gothic).";
    QTest::newRow("no Japanese face at all")
        << QList<JapaneseFace>{JapaneseFace::Mincho, JapaneseFace::PMincho} << QStringList{}
        << "zukei: the Japanese fonts IPAMincho, IPAPMincho are not installed; no Japanese face "
           "is installed, so Japanese text may not show. Install the Debian packages "
           "fonts-ipafont-mincho (apt-get install fonts-ipafont-mincho).";
}

void TestFonts::the_message()
{
    QFETCH(QList<JapaneseFace>, missing);
    QFETCH(QStringList, stand_ins);
    QFETCH(QString, message);
    const QString line = missing_fonts_message(missing, stand_ins);
    QCOMPARE(line, message);
    // Checked apart from the wording, so that a row added later with a line break in its expected
    // text would still fail.
    QVERIFY(!line.contains(QLatin1Char('\n')));
}

void TestFonts::the_faces_of_this_machine_are_all_there()
{
    // Run again by CTest under a Japanese locale, where the font database names the faces in
    // Japanese; a run that did not get them would prove nothing.
    if (qEnvironmentVariable("LANG").startsWith(QLatin1String("ja_JP")))
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("IPA明朝")));
    // The test machine has both packages, as ./dev installs them: nothing to say.
    QCOMPARE(check_japanese_fonts(), QString());
    // The face really used is the designed one, by its Latin name or, on a Japanese desktop,
    // by its Japanese one.
    const QMap<JapaneseFace, QStringList> names{
        {JapaneseFace::Mincho, {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")}},
        {JapaneseFace::PMincho, {QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝")}},
        {JapaneseFace::PGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")}}};
    for (JapaneseFace face : all_missing()) {
        // QFontInfo reports the face the system really chose, while the font itself would only
        // repeat the name asked for. A silent substitution therefore shows up here.
        const QString used = QFontInfo(japanese_font(face, 12)).family();
        // A face without an entry in `names` yields an empty list and fails, so a face added to
        // all_missing() needs its names added above.
        QVERIFY2(names.value(face).contains(used), qPrintable(used));
    }
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
