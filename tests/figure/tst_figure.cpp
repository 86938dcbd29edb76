/*
 * Checks how figures are written and read back, as JSON files and as link fragments, and which
 * refusals a reader gives. Sound figures go through to_json or to_link and must come back equal.
 * Damaged input goes to from_json, from_file or from_link and must yield no figure plus an error
 * containing an expected piece of Japanese text. Most cases start from one sample translation, so
 * a row can differ from a good file in a single detail. The readers take a callback that supplies
 * the screen's frame, from which the limits for point coordinates follow.
 */
#include "figure/figure.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace zukei;
using namespace zukei::figure;

namespace {

/// The frame of a 4:3 screen: x from -20 to 20, y from 15 down to -15. Points may lie as far
/// as x = ±60 and y = ±45.
Frame four_by_three()
{
    // The order is left, right, top, bottom. The limits are three times each edge: 3 × 20 = 60 and
    // 3 × 15 = 45.
    return {-20.0, 20.0, 15.0, -15.0};
}

// Ignores the shape, so every kind of figure is judged by the same 4:3 frame. Only the test of the
// bounds passes callbacks of its own.
const FrameOf frame_of = [](const Shape&) { return four_by_three(); };

// The sample that other tests rely on in detail: its points appear literally in the expected JSON,
// one row searches its text for "-16", and only the first view option is set, so that exactly one
// view key is written. Change these values together with those tests.
Figure translation_figure()
{
    return {Translation{{-11, 2}, {-16, -8}, {-2, -8}, {-9, 5}, {-5, 8}}, {true, {}, {}}};
}

/// A translation file with `edit` applied to its JSON object.
QByteArray edited(const std::function<void(QJsonObject&)>& edit)
{
    // Starting from what to_json really writes keeps the rest of the file valid, so a refusal
    // comes from the edit alone. The edit receives the object by reference and may also replace it
    // whole.
    QJsonObject root = QJsonDocument::fromJson(to_json(translation_figure())).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

// Adds or replaces one point. The root is taken by value, so callers must assign the result back.
QJsonObject with_point(QJsonObject root, const char* name, const QJsonValue& value)
{
    // toObject() returns a copy; without storing it back under "points" below, the change would be
    // lost.
    QJsonObject points = root.value(QLatin1String("points")).toObject();
    points[QLatin1String(name)] = value;
    root[QLatin1String("points")] = points;
    return root;
}

} // namespace

// Lets Qt Test carry a Figure in a data column and fetch it by type. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(zukei::figure::Figure)

class TestFigure : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data runs first and fills the rows, then its
    // partner runs once per row. Renaming one without the other breaks the pair.
    void a_figure_reads_back_as_written_data();
    void a_figure_reads_back_as_written();
    void the_file_is_small_readable_json();
    void unknown_keys_are_ignored_and_optional_ones_default();
    void a_bad_file_is_refused_with_its_reason_data();
    void a_bad_file_is_refused_with_its_reason();
    void the_bounds_follow_the_screens_frame();
    void files_that_are_not_regular_or_too_large_are_not_read_data();
    void files_that_are_not_regular_or_too_large_are_not_read();
    void a_bad_link_is_refused_data();
    void a_bad_link_is_refused();
    void the_message_names_the_file();
};

void TestFigure::a_figure_reads_back_as_written_data()
{
    QTest::addColumn<Figure>("figure");
    QTest::newRow("translation with the grid") << translation_figure();
    // -1/3 and -5.9 have no exact binary form, so they come back equal only if enough digits are
    // written. The grid is false here, which must stay distinct from the unset options beside it.
    QTest::newRow("rotation, points off the grid, no optional keys") << Figure{
        Rotation{{16.25, -1.0 / 3.0}, {1, -9}, {14, -9}, {-2, -5.9}, 47.5, {}}, {false, {}, {}}};
    QTest::newRow("rotation clockwise with measurements and fit")
        << Figure{Rotation{{3, 4}, {1, -9}, {14, -9}, {0, 0}, 90, true}, {true, true, false}};
    // 360 is the top of the accepted range and must come back as 360, not folded to 0.
    QTest::newRow("rotation by 0 and by 360")
        << Figure{Rotation{{3, 4}, {1, -9}, {14, -9}, {0, 0}, 360, false}, {false, false, true}};
    // Points such as x = -59.5 and y = -44 lie off the screen but inside the ±60 and ±45 limits,
    // so they are kept.
    QTest::newRow("slanted axis, points beyond the frame")
        << Figure{Reflection{{-4, 7}, {-59.5, -1}, {-8, -44}, {-3, 14}, {5, -14}}, {}};
    // A and B sit exactly on the limits, which are therefore inclusive. The others try the last
    // double below 60, a tiny normal number, the smallest subnormal one and negative zero.
    QTest::newRow("the smallest and largest numbers in range") << Figure{
        Translation{
            {-60, -45}, {60, 45}, {std::nextafter(60.0, 0.0), 1e-300}, {5e-324, 0}, {0, -0.0}},
        {}};
}

void TestFigure::a_figure_reads_back_as_written()
{
    QFETCH(Figure, figure);
    const Reading file = from_json(to_json(figure), frame_of);
    // QVERIFY2 leaves the function on failure, so the empty optional is not dereferenced below.
    QVERIFY2(file.figure, qPrintable(file.error));
    // For a Figure this uses its own ==, not the tolerant comparison Qt Test applies to bare
    // doubles.
    QCOMPARE(*file.figure, figure);
    const Reading link =
        from_link(QStringLiteral("#f=") + QString::fromLatin1(to_link(figure)), frame_of);
    // to_link gives only the payload, which is why the test puts "#f=" in front before reading.
    QVERIFY2(link.figure, qPrintable(link.error));
    QCOMPARE(*link.figure, figure);
}

void TestFigure::the_file_is_small_readable_json()
{
    const QByteArray file = to_json(translation_figure());
    QVERIFY(file.endsWith('\n'));
    const QJsonObject root = QJsonDocument::fromJson(file).object();
    QCOMPARE(root.value(QLatin1String("format")).toString(), QStringLiteral("zukei-figure"));
    QCOMPARE(root.value(QLatin1String("version")).toInt(), 1);
    QCOMPARE(root.value(QLatin1String("screen")).toString(), QStringLiteral("translation"));
    // QJsonObject keeps its keys sorted, so this text does not depend on the order in which the
    // points were written.
    QCOMPARE(QJsonDocument(root.value(QLatin1String("points")).toObject())
                 .toJson(QJsonDocument::Compact),
             QByteArray(R"({"A":[-11,2],"B":[-16,-8],"C":[-2,-8],"P":[-9,5],"Q":[-5,8]})"));
    // Keys that were never set are not written.
    QCOMPARE(
        QJsonDocument(root.value(QLatin1String("view")).toObject()).toJson(QJsonDocument::Compact),
        QByteArray(R"({"grid":true})"));
    // A link stays short enough to paste into a worksheet, and needs no escaping.
    const QByteArray link = to_link(translation_figure());
    // Base64 spends four characters on three bytes, so 255 characters carry at most 191 bytes.
    QVERIFY2(link.size() < 256, link.constData());
    // This is the URL-safe base64 alphabet without "=" padding.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]+$"))
                .match(QString::fromLatin1(link))
                .hasMatch());
}

void TestFigure::unknown_keys_are_ignored_and_optional_ones_default()
{
    // Unknown keys stand both at the top level and among the points, where "Z" is not even a
    // coordinate pair. "clockwise" and "view" are left out.
    const QByteArray text = R"({"format": "zukei-figure", "version": 1, "screen": "rotation",
        "teacher": "Sato", "points": {"A": [1, 2], "B": [3, 4], "C": [5, 7], "O": [0, 0],
        "Z": "ignored"}, "angle": 90})";
    const Reading reading = from_json(text, frame_of);
    QVERIFY2(reading.figure, qPrintable(reading.error));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. A missing "clockwise" reads as unset, not as false.
    QCOMPARE(*reading.figure,
             (Figure{Rotation{{1, 2}, {3, 4}, {5, 7}, {0, 0}, 90, std::nullopt}, {}}));
}

// The reason is a fragment of the expected message. It ties each row to the check that should
// refuse it, so a refusal on other grounds fails the test.
void TestFigure::a_bad_file_is_refused_with_its_reason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << u"JSON"_qs;
    QTest::newRow("not JSON") << QByteArray("PNG\x89 picture") << u"JSON"_qs;
    QTest::newRow("cut short") << to_json(translation_figure()).left(60) << u"JSON"_qs;
    QTest::newRow("an array") << QByteArray("[1, 2]") << u"JSON"_qs;
    QTest::newRow("another format")
        << edited([](QJsonObject& r) { r[u"format"_qs] = u"geometry"_qs; }) << u"形式"_qs;
    QTest::newRow("no format") << edited([](QJsonObject& r) { r.remove(u"format"_qs); })
                               << u"形式"_qs;
    // A higher version gets a message of its own that quotes the number; 0, 1.5 and text are only
    // reported as a bad "version".
    QTest::newRow("newer version")
        << edited([](QJsonObject& r) { r[u"version"_qs] = 2; }) << u"新しい版（2）"_qs;
    QTest::newRow("version 0") << edited([](QJsonObject& r) { r[u"version"_qs] = 0; })
                               << u"version"_qs;
    QTest::newRow("version 1.5") << edited([](QJsonObject& r) { r[u"version"_qs] = 1.5; })
                                 << u"version"_qs;
    QTest::newRow("version as text")
        << edited([](QJsonObject& r) { r[u"version"_qs] = u"1"_qs; }) << u"version"_qs;
    QTest::newRow("unknown screen")
        << edited([](QJsonObject& r) { r[u"screen"_qs] = u"dilation"_qs; })
        << u"画面「dilation」"_qs;
    QTest::newRow("no screen") << edited([](QJsonObject& r) { r.remove(u"screen"_qs); })
                               << u"screen"_qs;
    QTest::newRow("no points") << edited([](QJsonObject& r) { r.remove(u"points"_qs); })
                               << u"points"_qs;
    QTest::newRow("missing point") << edited([](QJsonObject& r) {
        QJsonObject p = r[u"points"_qs].toObject();
        p.remove(u"Q"_qs);
        r[u"points"_qs] = p;
    }) << u"点 Q がありません"_qs;
    QTest::newRow("one coordinate")
        << edited([](QJsonObject& r) { r = with_point(r, "B", QJsonArray{3}); }) << u"点 B"_qs;
    QTest::newRow("coordinate as text") << edited([](QJsonObject& r) {
        r = with_point(r, "C", QJsonArray{u"3"_qs, 4});
    }) << u"点 C"_qs;
    QTest::newRow("coordinate null") << edited([](QJsonObject& r) {
        r = with_point(r, "A", QJsonArray{QJsonValue(), 4});
    }) << u"点 A"_qs;
    QTest::newRow("x too far right") << edited([](QJsonObject& r) {
        r = with_point(r, "P", QJsonArray{60.001, 0});
    }) << u"点 P が画面から遠すぎます"_qs;
    QTest::newRow("y too far down") << edited([](QJsonObject& r) {
        r = with_point(r, "A", QJsonArray{0, -45.5});
    }) << u"点 A が画面から遠すぎます"_qs;
    // "-16" occurs only as the x of B. -1e999 overflows a double, and the refusal must come from
    // JSON parsing, not from the check of distances.
    QTest::newRow("a number too large for a double")
        << QByteArray(to_json(translation_figure()).replace("-16", "-1e999")) << u"JSON"_qs;
    // Rotations and reflections are spelled out because edited() always starts from a translation.
    QTest::newRow("angle 361")
        << QByteArray(R"({"format":"zukei-figure","version":1,"screen":"rotation",)"
                      R"("points":{"A":[1,2],"B":[3,4],"C":[5,6],"O":[0,0]},"angle":361})")
        << u"0 から 360"_qs;
    QTest::newRow("angle below 0")
        << QByteArray(R"({"format":"zukei-figure","version":1,"screen":"rotation",)"
                      R"("points":{"A":[1,2],"B":[3,4],"C":[5,6],"O":[0,0]},"angle":-0.5})")
        << u"0 から 360"_qs;
    QTest::newRow("no angle") << QByteArray(
                                     R"({"format":"zukei-figure","version":1,"screen":"rotation",)"
                                     R"("points":{"A":[1,2],"B":[3,4],"C":[5,6],"O":[0,0]}})")
                              << u"angle"_qs;
    QTest::newRow("clockwise as text")
        << QByteArray(R"({"format":"zukei-figure","version":1,"screen":"rotation",)"
                      R"("points":{"A":[1,2],"B":[3,4],"C":[5,6],"O":[0,0]},"angle":9,)"
                      R"("clockwise":"yes"})")
        << u"「clockwise」"_qs;
    QTest::newRow("coincident axis points")
        << QByteArray(R"({"format":"zukei-figure","version":1,"screen":"reflection",)"
                      R"("points":{"A":[1,2],"B":[3,4],"C":[5,6],"axis1":[0,3],"axis2":[0,3]}})")
        << u"軸が決まりません"_qs;
    // The number 1 does not pass for true.
    QTest::newRow("grid as a number") << edited([](QJsonObject& r) {
        r[u"view"_qs] = QJsonObject{{u"grid"_qs, 1}};
    }) << u"「grid」"_qs;
    QTest::newRow("view not an object")
        << edited([](QJsonObject& r) { r[u"view"_qs] = true; }) << u"view"_qs;
    QByteArray large = to_json(translation_figure());
    // Goes in just after the opening brace. The file stays valid JSON and an unknown key would be
    // ignored, so size is the only ground for refusal.
    large.insert(1, "\"padding\": \"" + QByteArray(largest_file, 'x') + "\",");
    QTest::newRow("over 64 KiB") << large << u"64 KiB"_qs;
}

void TestFigure::a_bad_file_is_refused_with_its_reason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const Reading reading = from_json(bytes, frame_of);
    QVERIFY(!reading.figure);
    QVERIFY2(reading.error.contains(reason), qPrintable(reading.error));
}

void TestFigure::the_bounds_follow_the_screens_frame()
{
    // On a tall screen (x -20 to 20, y 40 to -40) y may go to ±120; on a 4:3 one to ±45.
    const QByteArray file = edited([](QJsonObject& r) {
        r = with_point(r, "A", QJsonArray{0, 100});
    });
    // y = 100 exceeds 45 here but stays below 3 × 40 = 120 in the tall frame that follows.
    QVERIFY(!from_json(file, frame_of).figure);
    const Reading tall = from_json(file, [](const Shape&) {
        return Frame{-20.0, 20.0, 40.0, -40.0};
    });
    QVERIFY2(tall.figure, qPrintable(tall.error));
    // The frame asked for is that of the figure's own screen.
    bool asked_for_translation = false;
    // The result is dropped, since this frame refuses the file again. What counts is that the
    // callback was asked, with the shape read from the file.
    from_json(file, [&](const Shape& kind) {
        asked_for_translation = std::holds_alternative<Translation>(kind);
        return four_by_three();
    });
    QVERIFY(asked_for_translation);
}

// Rows hold only a keyword; the test function creates the matching file in a fresh temporary
// folder. For "missing" it creates nothing.
void TestFigure::files_that_are_not_regular_or_too_large_are_not_read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << u"missing"_qs << u"ファイルがありません"_qs;
    QTest::newRow("folder") << u"folder"_qs << u"フォルダー"_qs;
    QTest::newRow("over 64 KiB") << u"large"_qs << u"64 KiB"_qs;
#ifdef Q_OS_UNIX
    QTest::newRow("pipe") << u"pipe"_qs << u"パイプ"_qs;
    QTest::newRow("unreadable") << u"unreadable"_qs << u"読めません"_qs;
#endif
}

void TestFigure::files_that_are_not_regular_or_too_large_are_not_read()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"figure.zukei"_qs);
    if (kind == u"folder"_qs) {
        QVERIFY(QDir(dir.path()).mkdir(u"figure.zukei"_qs));
    } else if (kind == u"large"_qs) {
        // The file object closes at the end of this block, which flushes the data before from_file
        // reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A good figure, padded with blanks past the limit.
        file.write(to_json(translation_figure()) + QByteArray(largest_file, ' '));
    }
#ifdef Q_OS_UNIX
    else if (kind == u"pipe"_qs) {
        // Nobody writes to it: reading it would never end.
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == u"unreadable"_qs) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(to_json(translation_figure()));
        // Must be closed first, because an open QFile cannot be opened again for the probe below.
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        // Tries the read itself: if it succeeds despite the permissions, the row cannot show a
        // refusal and is skipped.
        if (file.open(QIODevice::ReadOnly))
            QSKIP("This user reads files whatever their permissions say (root).");
    }
#endif
    const Reading reading = from_file(path, frame_of);
    QVERIFY(!reading.figure);
    QVERIFY2(reading.error.contains(reason), qPrintable(reading.error));
}

void TestFigure::a_bad_link_is_refused_data()
{
    const QString good = QString::fromLatin1(to_link(translation_figure()));
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QString() << u"リンク"_qs;
    QTest::newRow("no figure key") << u"#g="_qs + good << u"リンク"_qs;
    // Half a payload must be reported as a broken link, not as bad JSON.
    QTest::newRow("cut short") << u"#f="_qs + good.left(good.size() / 2) << u"リンク"_qs;
    QTest::newRow("not base64url") << u"#f=ab+c/d=="_qs << u"リンク"_qs;
    QTest::newRow("not latin") << u"#f=図形"_qs << u"リンク"_qs;
    // Decodes properly, but to text that is no JSON; this too counts as a broken link.
    QTest::newRow("base64 of text")
        << u"#f="_qs + QString::fromLatin1(QByteArray("hello").toBase64(
                           QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        << u"リンク"_qs;
    // Here the payload decodes to a complete JSON object, so the message is the file reader's own,
    // about version 7.
    QTest::newRow("a file that is refused")
        << u"#f="_qs +
               QString::fromLatin1(
                   edited([](QJsonObject& r) {
                       r[u"version"_qs] = 7;
                   }).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        << u"新しい版（7）"_qs;
    // 200000 characters would decode to 150000 bytes, well past 65536, and the message names the
    // size limit.
    QTest::newRow("far too long") << u"#f="_qs + QString(200000, u'A') << u"64 KiB"_qs;
}

void TestFigure::a_bad_link_is_refused()
{
    QFETCH(QString, fragment);
    QFETCH(QString, reason);
    const Reading reading = from_link(fragment, frame_of);
    QVERIFY(!reading.figure);
    QVERIFY2(reading.error.contains(reason), qPrintable(reading.error));
}

// The path appears as given, space included, and the reason follows unchanged.
void TestFigure::the_message_names_the_file()
{
    QCOMPARE(open_failure(u"/tmp/lesson 3.zukei"_qs, u"点 Q がありません。"_qs),
             u"「/tmp/lesson 3.zukei」を開けませんでした。点 Q がありません。"_qs);
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFigure)
#include "tst_figure.moc"
