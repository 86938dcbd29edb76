#include "app/form1.h"
#include "app/shell.h"
#include "reflection/form4.h"
#include "rotation/form3.h"
#include "translation/form2.h"
#include "window/figure_commands.h"
#include "window/window_view.h"
#include "tests/support/scripted_clock.h"

#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zukei;
using namespace zukei::figure;

Q_DECLARE_METATYPE(zukei::figure::Figure)

namespace {

/// The figures a teacher prepares: a triangle and an arrow of 4 right and 3 up, a centre and
/// 90° clockwise with the measurements, a slanted axis framed whole.
Figure arrow_4_3()
{
    return {Translation{{-12, 3}, {-15, -5}, {-6, -4}, {-3, 2}, {1, 5}}, {true, false, false}};
}
Figure quarter_turn()
{
    return {Rotation{{6, 1}, {2, -4}, {9, -5}, {0, 0}, 90, true}, {false, true, false}};
}
Figure slanted_axis()
{
    return {Reflection{{-9, 6}, {-13, -2}, {-5, -4}, {-4, 11}, {6, -11}}, {true, false, true}};
}

QList<QWidget*> visible_windows()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown << w;
    }
    return shown;
}

MovementScreen* screen_for(Shell& shell, const Shape& shape)
{
    switch (shape.index()) {
    case 0:
        return &shell.form2();
    case 1:
        return shell.form3();
    default:
        return shell.form4();
    }
}

/// Writes `bytes` to `name` in `dir`; its path.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

/// Every window's messages, as the figure commands would show them.
struct Messages {
    QStringList shown;

    void watch(FigureCommands& commands)
    {
        commands.show_message = [this](const QString& message) { shown << message; };
    }
    void watch_all(Shell& shell)
    {
        watch(shell.form1().figure_commands());
        watch(shell.form2().figure_commands());
    }
};

/// The figure saved through 図形を保存… on `screen`, to `path`.
bool save_through_the_command(MovementScreen& screen, const QString& path)
{
    FigureCommands& commands = screen.figure_commands();
    commands.ask_save_name = [path](const QString&, const FigureCommands::PathAnswer& answer) {
        answer(path);
    };
    bool failed = false;
    commands.show_message = [&failed](const QString&) { failed = true; };
    commands.save();
    return !failed && QFileInfo::exists(path);
}

/// A drag from `from` to `to` in steps short enough for the point to follow the pointer.
void drag(MovementScreen& screen, WorldPoint from, WorldPoint to)
{
    screen.mouse_down(from);
    for (int i = 1; i <= 40; ++i)
        screen.mouse_move(from + (i / 40.0) * (to - from));
    screen.mouse_up(to);
}

void drop_file(QWidget& window, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
}

} // namespace

class TestFigureOpening : public QObject {
    Q_OBJECT

private slots:
    void a_saved_figure_opens_identically_data();
    void a_saved_figure_opens_identically();
    void the_figure_is_the_start_figure_from_then_on();
    void a_figure_opened_at_start_up_counts_as_the_first_paint();
    void a_bad_file_or_link_changes_nothing_data();
    void a_bad_file_or_link_changes_nothing();
    void saving_asks_before_replacing_and_refuses_what_is_no_file();
    void what_is_saved_opens_at_any_window_size();
    void opening_over_a_figure_is_one_step_to_undo();
};

void TestFigureOpening::a_saved_figure_opens_identically_data()
{
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<QString>("way");
    for (const QString& way : {u"file"_qs, u"drop"_qs, u"link"_qs, u"command"_qs}) {
        QTest::addRow("arrow 4 right 3 up, %s", qPrintable(way)) << arrow_4_3() << way;
        QTest::addRow("centre and 90 degrees, %s", qPrintable(way)) << quarter_turn() << way;
        QTest::addRow("slanted axis, %s", qPrintable(way)) << slanted_axis() << way;
    }
}

void TestFigureOpening::a_saved_figure_opens_identically()
{
    QFETCH(Figure, figure);
    QFETCH(QString, way);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lesson.zukei"_qs);
    QImage prepared;
    {
        // The teacher's machine: the figure is put in place and saved.
        test::ScriptedClock clock;
        Shell shell(clock);
        shell.start();
        shell.open_contents(u"setup"_qs, to_json(figure));
        MovementScreen* screen = screen_for(shell, figure.shape);
        QVERIFY(screen && screen->isVisible());
        QCOMPARE(screen->figure(), figure);
        prepared = screen->canvas().composite_image();
        QVERIFY(save_through_the_command(*screen, path));
    }
    // The classroom's: a new run, on the opening screen, with the grid off.
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    Messages messages;
    messages.watch_all(shell);
    if (way == u"file"_qs) {
        shell.open_file(path);
    } else if (way == u"drop"_qs) {
        drop_file(shell.form1(), path);
        QTRY_VERIFY(!shell.form1().isVisible());
    } else if (way == u"link"_qs) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Reading saved = from_json(file.readAll(), [](const Shape&) {
            return Frame{-20, 20, 20, -20};
        });
        QVERIFY(saved.figure);
        shell.open_link(u"#f="_qs + QString::fromLatin1(to_link(*saved.figure)));
    } else {
        shell.form1().figure_commands().ask_open_name =
            [path](const QString&, const FigureCommands::PathAnswer& answer) { answer(path); };
        shell.form1().figure_commands().open();
    }
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(u'\n')));
    MovementScreen* screen = screen_for(shell, figure.shape);
    QVERIFY(screen);
    QCOMPARE(visible_windows(), QList<QWidget*>{screen});
    QCOMPARE(screen->figure(), figure);
    QCOMPARE(screen->view().grid(), figure.lesson.grid);
    QCOMPARE(screen->canvas().composite_image(), prepared);
    if (auto* rotation = qobject_cast<Form3*>(screen))
        QCOMPARE(rotation->ui().angle_box->text(), u"90"_qs);
}

void TestFigureOpening::the_figure_is_the_start_figure_from_then_on()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    // Framed in the designed frame: "初期画面" leaves the whole-figure framing.
    Figure axis = slanted_axis();
    axis.lesson.fit = false;
    shell.open_contents(u"lesson.zukei"_qs, to_json(axis));
    Form4& reflection = *shell.form4();
    const QImage prepared = reflection.canvas().composite_image();
    // The pupil drags A away and reflects the triangle.
    drag(reflection, {-9, 6}, {-2, 2});
    QCOMPARE(std::get<Reflection>(reflection.figure().shape).a, (WorldPoint{-2, 2}));
    reflection.scene().automatic();
    // "初期画面" brings back the teacher's figure, and so does a resize, which on this screen
    // puts the start figure back.
    reflection.ui().initial_screen_button->click();
    QCOMPARE(reflection.figure().shape, axis.shape);
    QCOMPARE(reflection.canvas().composite_image(), prepared);
    drag(reflection, {-9, 6}, {-2, 2});
    reflection.resize(reflection.size() + QSize(40, 30));
    QCOMPARE(reflection.figure().shape, axis.shape);
}

// Opened from the command line or a link, the figure's screen hides the opening screen before
// it is painted: the start-up that waits for the first paint (the translation screen made
// behind it, the page told that the program runs) goes on from the figure screen's.
void TestFigureOpening::a_figure_opened_at_start_up_counts_as_the_first_paint()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    shell.open_contents(u"lesson.zukei"_qs, to_json(quarter_turn()));
    QVERIFY(!shell.form1().isVisible());
    QVERIFY(!shell.translation_screen_made());
    QTRY_VERIFY(shell.translation_screen_made());
    QCOMPARE(visible_windows(), QList<QWidget*>{shell.form3()});
}

void TestFigureOpening::a_bad_file_or_link_changes_nothing_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("reason");
    const auto replaced = [](Figure figure, const char* from, const char* to) {
        return to_json(figure).replace(from, to);
    };
    QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n") << QString() << u"JSON"_qs;
    QTest::newRow("another format")
        << replaced(arrow_4_3(), "zukei-figure", "other-figure") << QString() << u"形式"_qs;
    QTest::newRow("newer version") << replaced(arrow_4_3(), "\"version\": 1", "\"version\": 3")
                                   << QString() << u"新しい版（3）"_qs;
    QTest::newRow("point far outside")
        << replaced(arrow_4_3(), "-15", "-150") << QString() << u"点 B"_qs;
    QTest::newRow("angle over 360, for a screen not made yet")
        << replaced(quarter_turn(), "\"angle\": 90", "\"angle\": 400") << QString() << u"360"_qs;
    QTest::newRow("axis of one point")
        << replaced(slanted_axis(), "6,\n            -11", "-4,\n            11") << QString()
        << u"軸"_qs;
    QTest::newRow("over 64 KiB") << to_json(arrow_4_3()) + QByteArray(70000, ' ') << QString()
                                 << u"64 KiB"_qs;
    QTest::newRow("missing file") << QByteArray() << QString() << u"ファイルがありません"_qs;
    QTest::newRow("link cut short")
        << QByteArray() << u"#f="_qs + QString::fromLatin1(to_link(quarter_turn()).left(40))
        << u"リンク"_qs;
    QTest::newRow("link of a refused figure")
        << QByteArray()
        << u"#f="_qs +
               QString::fromLatin1(
                   replaced(quarter_turn(), "90", "-1").toBase64(QByteArray::Base64UrlEncoding))
        << u"360"_qs;
}

void TestFigureOpening::a_bad_file_or_link_changes_nothing()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, link);
    QFETCH(QString, reason);
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    shell.open_contents(u"before.zukei"_qs, to_json(arrow_4_3()));
    Form2& translation = shell.form2();
    // The pupil's work under way: A moved, the translation run.
    drag(translation, {-12, 3}, {-10, 6});
    QCOMPARE(std::get<Translation>(translation.figure().shape).a, (WorldPoint{-10, 6}));
    translation.scene().automatic();
    QTRY_VERIFY(!translation.animating());
    const Figure before = translation.figure();
    const TranslationMode mode = translation.scene().mode();
    const QImage picture = translation.canvas().composite_image();
    Messages messages;
    messages.watch_all(shell);

    QTemporaryDir dir;
    QString name;
    if (!link.isEmpty()) {
        shell.open_link(link);
        name = u"図形のリンク"_qs;
    } else {
        name = contents.isEmpty() ? dir.filePath(u"gone.zukei"_qs)
                                  : write(dir, u"bad lesson.zukei"_qs, contents);
        shell.open_file(name);
    }
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.front().contains(u"「"_qs + QDir::toNativeSeparators(name) + u"」"_qs),
             qPrintable(messages.shown.front()));
    QVERIFY2(messages.shown.front().contains(reason), qPrintable(messages.shown.front()));
    QCOMPARE(visible_windows(), QList<QWidget*>{&translation});
    QCOMPARE(translation.figure(), before);
    QCOMPARE(translation.scene().mode(), mode);
    QCOMPARE(translation.canvas().composite_image(), picture);
}

void TestFigureOpening::saving_asks_before_replacing_and_refuses_what_is_no_file()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    shell.open_contents(u"lesson.zukei"_qs, to_json(quarter_turn()));
    Form3& rotation = *shell.form3();
    FigureCommands& commands = rotation.figure_commands();
    QTemporaryDir dir;
    QStringList messages;
    commands.show_message = [&messages](const QString& message) { messages << message; };
    QString chosen;
    commands.ask_save_name = [&chosen](const QString& suggested,
                                       const FigureCommands::PathAnswer& answer) {
        QVERIFY(suggested.endsWith(u".zukei"_qs));
        answer(chosen);
    };
    QStringList asked;
    bool replace = false;
    commands.confirm_replace = [&](const QString& path, const FigureCommands::Answer& answer) {
        asked << path;
        answer(replace);
    };

    // A name typed without the extension gets it.
    chosen = dir.filePath(u"lesson"_qs);
    commands.save();
    const QString saved = dir.filePath(u"lesson.zukei"_qs);
    QVERIFY(QFileInfo::exists(saved));
    QVERIFY(asked.isEmpty());
    // The same name again: asked about, kept when the answer is no, replaced when yes.
    rotation.ui().angle_box->setText(u"120"_qs);
    chosen = saved;
    commands.save();
    QCOMPARE(asked, QStringList{saved});
    const auto angle_in_file = [&] {
        QFile file(saved);
        file.open(QIODevice::ReadOnly);
        const Reading r = from_json(file.readAll(), [](const Shape&) {
            return Frame{-20, 20, 20, -20};
        });
        return r.figure ? std::get<Rotation>(r.figure->shape).angle : -1.0;
    };
    QCOMPARE(angle_in_file(), 90.0);
    replace = true;
    commands.save();
    QCOMPARE(angle_in_file(), 120.0);
    QVERIFY(messages.isEmpty());
    // A folder of that name is not replaced: one message names it.
    QVERIFY(QDir(dir.path()).mkdir(u"folder.zukei"_qs));
    chosen = dir.filePath(u"folder.zukei"_qs);
    commands.save();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().contains(u"folder.zukei"_qs), qPrintable(messages.front()));
    QVERIFY(QFileInfo(chosen).isDir());
    // Cancelled: nothing is written.
    chosen.clear();
    commands.save();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"lesson.zukei"_qs});
}

// A file is checked against the screen's designed frame, not the window's of the moment: a
// point dragged below the window of one size opens in a window too low to show it, and one
// dragged farther than any file may carry is not saved at all.
void TestFigureOpening::what_is_saved_opens_at_any_window_size()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    shell.open_contents(u"lesson.zukei"_qs, to_json(arrow_4_3()));
    Form2& translation = shell.form2();
    QStringList messages;
    translation.figure_commands().show_message = [&messages](const QString& message) {
        messages << message;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"low.zukei"_qs);
    const QSize designed = translation.size();
    drag(translation, {-15, -5}, {-15, -30});
    const Figure low = translation.figure();
    QVERIFY(save_through_the_command(translation, path));

    translation.resize(translation.width(), 100);
    QCoreApplication::processEvents();
    shell.open_contents(u"lesson.zukei"_qs, to_json(arrow_4_3()));
    Messages opened;
    opened.watch_all(shell);
    shell.open_file(path);
    QVERIFY2(opened.shown.isEmpty(), qPrintable(opened.shown.join(u'\n')));
    QCOMPARE(translation.figure(), low);

    // Beyond a frame's width to the right of the screen: refused with one message naming the
    // point, and neither a file nor a link made.
    translation.figure_commands().show_message = [&messages](const QString& message) {
        messages << message;
    };
    translation.resize(designed);
    QCoreApplication::processEvents();
    drag(translation, {-6, -4}, {32, -4});
    drag(translation, {32, -4}, {70, -4});
    QCOMPARE(std::get<Translation>(translation.figure().shape).c, (WorldPoint{70, -4}));
    const QString far = dir.filePath(u"far.zukei"_qs);
    translation.figure_commands().ask_save_name =
        [far](const QString&, const FigureCommands::PathAnswer& answer) { answer(far); };
    translation.figure_commands().save();
    QGuiApplication::clipboard()->setText(u"before"_qs);
    translation.figure_commands().copy_link();
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.front().contains(u"点 C"_qs), qPrintable(messages.front()));
    QVERIFY(!QFileInfo::exists(far));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_qs);
}

// The pupil's figure and angle come back together with one undo, and the opened ones with one
// redo; a screen opened on a figure has nothing before it to undo, and opening the figure that
// is shown is no step.
void TestFigureOpening::opening_over_a_figure_is_one_step_to_undo()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    shell.open_contents(u"first.zukei"_qs, to_json(quarter_turn()));
    Form3& rotation = *shell.form3();
    QVERIFY(!rotation.undo_stack().canUndo());
    drag(rotation, {6, 1}, {8, 3});
    rotation.ui().angle_box->setText(u"120"_qs);
    const Figure pupils = rotation.figure();
    const int steps = rotation.undo_stack().count();

    const Figure prepared = {Rotation{{-6, 4}, {-9, -2}, {-3, -3}, {2, 1}, 60, true},
                             quarter_turn().lesson};
    shell.open_contents(u"second.zukei"_qs, to_json(prepared));
    QCOMPARE(rotation.figure(), prepared);
    QCOMPARE(rotation.undo_stack().count(), steps + 1);
    rotation.undo_stack().undo();
    QCOMPARE(std::get<Rotation>(rotation.figure().shape).a, (WorldPoint{8, 3}));
    QCOMPARE(rotation.ui().angle_box->text(), u"120"_qs);
    QCOMPARE(rotation.figure().shape, pupils.shape);
    rotation.undo_stack().redo();
    QCOMPARE(rotation.figure(), prepared);
    QCOMPARE(rotation.ui().angle_box->text(), u"60"_qs);

    shell.open_contents(u"second again.zukei"_qs, to_json(prepared));
    QCOMPARE(rotation.undo_stack().count(), steps + 1);
    QCOMPARE(rotation.undo_stack().index(), steps + 1);
}

QTEST_MAIN(TestFigureOpening)
#include "tst_figure_opening.moc"
