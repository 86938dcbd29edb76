// Undo and redo of reshaping on the three movement screens: drags, the rotation's angle and the
// start figure as steps, the pictures they give back, and when undo waits.
#include "reflection/form4.h"
#include "rotation/form3.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"
#include "translation/form2.h"
#include "window/picture_commands.h"
#include "window/window_view.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <numbers>
#include <vector>

using namespace zukei;
using namespace zukei::test;

namespace {

enum class Movement { translation, rotation, reflection };

/// A drag from one world point to another.
struct Drag {
    WorldPoint from;
    WorldPoint to;
};

/// The canvas's two layers as they are now.
struct Picture {
    QImage persistent;
    QImage overlay;

    bool operator==(const Picture&) const = default;
};

/// One movement screen as a pupil drives it, shown and with its start figure.
struct Screen {
    explicit Screen(Movement m) : movement(m)
    {
        switch (m) {
        case Movement::translation:
            form2 = new Form2(clock);
            window.reset(form2);
            break;
        case Movement::rotation:
            form3 = new Form3(clock);
            window.reset(form3);
            break;
        case Movement::reflection:
            form4 = new Form4(clock);
            window.reset(form4);
            break;
        }
        window->show();
        window->activation_step();
    }

    MovementScreen& screen() { return *window; }
    QUndoStack& stack() { return window->undo_stack(); }

    /// The stored figure, point by point, as text for a readable comparison.
    QString points() const
    {
        std::vector<WorldPoint> p;
        if (form2) {
            const TranslationScene& s = form2->scene();
            p = {s.point_a(), s.point_b(), s.point_c(), s.point_p(), s.point_q()};
        } else if (form3) {
            const RotationScene& s = form3->scene();
            p = {s.point_a(), s.point_b(), s.point_c(), s.point_o()};
        } else {
            const ReflectionScene& s = form4->scene();
            p = {s.point_a(), s.point_b(), s.point_c(), s.axis_p1(), s.axis_p2()};
        }
        QStringList out;
        for (WorldPoint q : p)
            out << QStringLiteral("(%1, %2)").arg(q.x).arg(q.y);
        return out.join(u' ');
    }

    Picture picture() const
    {
        return {window->canvas().persistent_image(), window->canvas().overlay_image()};
    }

    /// Three drags that each change the figure: two vertices and the object of the movement
    /// (an end of the arrow, the centre, an end of the axis, which redraws the lower layer).
    std::vector<Drag> drags() const
    {
        if (form2)
            return {{{-11, 2}, {-9, 4}}, {{-16, -8}, {-14.5, -5.5}}, {{7, 8}, {9, 5}}};
        if (form3)
            return {{{16, -1}, {14, 1.5}}, {{-2, -5.9}, {-4, -4}}, {{14, -9}, {12, -7.5}}};
        const WorldPoint end = form4->scene().axis_p2();
        return {{{-4, 7}, {-6, 5}}, {{-14, -1}, {-12, 1}}, {end, {end.x + 3, end.y + 1}}};
    }

    QPushButton* automatic_button() const
    {
        if (form2)
            return form2->ui().automatic_button;
        if (form3)
            return form3->ui().automatic_button;
        return form4->ui().automatic_button;
    }
    QPushButton* initial_screen_button() const
    {
        if (form2)
            return form2->ui().initial_screen_button;
        if (form3)
            return form3->ui().initial_screen_button;
        return form4->ui().initial_screen_button;
    }
    /// The manual step's button; null on the reflection screen, which has none.
    QPushButton* manual_button() const
    {
        if (form2)
            return form2->ui().manual_button;
        if (form3)
            return form3->ui().manual_button;
        return nullptr;
    }

    /// Presses at `from`, moves in small steps (each within reach of the point) and releases
    /// at `to`.
    void drag(const Drag& d)
    {
        window->mouse_down(d.from);
        for (int i = 1; i <= 12; ++i)
            window->mouse_move(d.from + (i / 12.0) * (d.to - d.from));
        window->mouse_up(d.to);
    }

    Movement movement;
    ScriptedClock clock;
    Form2* form2 = nullptr;
    Form3* form3 = nullptr;
    Form4* form4 = nullptr;
    std::unique_ptr<MovementScreen> window;
};

/// Whether either layer has ink within two pixels of `at`.
bool inked_near(const Canvas& canvas, WorldPoint at)
{
    const auto ink = [&](const QImage& layer, bool overlay) {
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const double unit = canvas.pixels_per_unit();
                const WorldPoint p{at.x + dx / unit, at.y + dy / unit};
                const QColor c = pixel_at(canvas, layer, p);
                if (c.isValid() && (overlay ? c.alpha() > 0 : c != QColor(Qt::white)))
                    return true;
            }
        }
        return false;
    };
    return ink(canvas.overlay_image(), true) || ink(canvas.persistent_image(), false);
}

void add_movements()
{
    QTest::addColumn<Movement>("movement");
    QTest::newRow("translation") << Movement::translation;
    QTest::newRow("rotation") << Movement::rotation;
    QTest::newRow("reflection") << Movement::reflection;
}

} // namespace

Q_DECLARE_METATYPE(Movement)

class TestReshapeUndo : public QObject {
    Q_OBJECT

private slots:
    void undo_and_redo_walk_through_a_sequence_of_drags_data() { add_movements(); }
    void undo_and_redo_walk_through_a_sequence_of_drags();
    void a_new_drag_after_an_undo_drops_the_redo_data() { add_movements(); }
    void a_new_drag_after_an_undo_drops_the_redo();
    void a_press_that_changes_nothing_is_no_step_data();
    void a_press_that_changes_nothing_is_no_step();
    void undo_waits_while_the_figure_is_not_free_data();
    void undo_waits_while_the_figure_is_not_free();
    void a_start_figure_that_replaces_the_figure_is_a_step_data();
    void a_start_figure_that_replaces_the_figure_is_a_step();
    void the_angle_changes_are_steps_of_their_own();
    void the_keys_and_the_menu_undo_and_redo_data();
    void the_keys_and_the_menu_undo_and_redo();
};

void TestReshapeUndo::undo_and_redo_walk_through_a_sequence_of_drags()
{
    QFETCH(Movement, movement);
    Screen s(movement);
    QVERIFY(!s.screen().undo_action()->isEnabled());

    const std::vector<Drag> drags = s.drags();
    std::vector<QString> points{s.points()};
    std::vector<Picture> pictures{s.picture()};
    for (const Drag& d : drags) {
        s.drag(d);
        points.push_back(s.points());
        pictures.push_back(s.picture());
        QVERIFY(points.back() != points[points.size() - 2]);
    }
    const int last = int(points.size()) - 1;

    // Back to the start figure, one drag at a time: each undo shows the figure exactly as the
    // drag had drawn it, the dragged point back where it was.
    for (int i = last - 1; i >= 0; --i) {
        QVERIFY(s.screen().undo_action()->isEnabled());
        s.screen().undo_action()->trigger();
        QCOMPARE(s.points(), points[std::size_t(i)]);
        QVERIFY2(s.picture() == pictures[std::size_t(i)],
                 qPrintable(QStringLiteral("the picture after undo to step %1").arg(i)));
        QVERIFY(inked_near(s.screen().canvas(), drags[std::size_t(i)].from));
    }
    QVERIFY(!s.screen().undo_action()->isEnabled());
    s.screen().undo();
    QCOMPARE(s.points(), points.front());

    // And forward again to the last drag.
    for (int i = 1; i <= last; ++i) {
        QVERIFY(s.screen().redo_action()->isEnabled());
        s.screen().redo_action()->trigger();
        QCOMPARE(s.points(), points[std::size_t(i)]);
        QVERIFY2(s.picture() == pictures[std::size_t(i)],
                 qPrintable(QStringLiteral("the picture after redo to step %1").arg(i)));
        QVERIFY(inked_near(s.screen().canvas(), drags[std::size_t(i - 1)].to));
    }
    QVERIFY(!s.screen().redo_action()->isEnabled());

    // The figure undone to is the one a movement then moves.
    s.screen().undo();
    s.screen().undo();
    s.automatic_button()->click();
    s.automatic_button()->click();
    QCOMPARE(s.points(), points[1]);
}

void TestReshapeUndo::a_new_drag_after_an_undo_drops_the_redo()
{
    QFETCH(Movement, movement);
    Screen s(movement);
    const QString start = s.points();
    const std::vector<Drag> drags = s.drags();
    s.drag(drags[0]);
    s.drag(drags[1]);
    s.screen().undo();
    s.drag(drags[2]);
    const QString now = s.points();
    QVERIFY(!s.screen().redo_action()->isEnabled());
    QCOMPARE(s.stack().count(), 2);
    s.screen().undo();
    s.screen().undo();
    QCOMPARE(s.points(), start);
    s.screen().redo();
    s.screen().redo();
    QCOMPARE(s.points(), now);
}

void TestReshapeUndo::a_press_that_changes_nothing_is_no_step_data()
{
    QTest::addColumn<Movement>("movement");
    QTest::addColumn<WorldPoint>("press");
    QTest::addColumn<WorldPoint>("release");
    QTest::addColumn<int>("steps");

    // A press on a point puts it under the pointer: exactly on it, nothing changes.
    QTest::newRow("translation: click on A")
        << Movement::translation << WorldPoint{-11, 2} << WorldPoint{-11, 2} << 0;
    QTest::newRow("translation: click on nothing")
        << Movement::translation << WorldPoint{0, 0} << WorldPoint{5, 5} << 0;
    QTest::newRow("translation: click beside A, which jumps to it")
        << Movement::translation << WorldPoint{-11.5, 2} << WorldPoint{-11.5, 2} << 1;
    QTest::newRow("rotation: click on O")
        << Movement::rotation << WorldPoint{-2, -5.9} << WorldPoint{-2, -5.9} << 0;
    QTest::newRow("rotation: click on nothing")
        << Movement::rotation << WorldPoint{5, 5} << WorldPoint{6, 6} << 0;
    QTest::newRow("rotation: click beside B, which jumps to it")
        << Movement::rotation << WorldPoint{1, -8.5} << WorldPoint{1, -8.5} << 1;
    QTest::newRow("reflection: click on C")
        << Movement::reflection << WorldPoint{-8, -6} << WorldPoint{-8, -6} << 0;
    QTest::newRow("reflection: click on nothing")
        << Movement::reflection << WorldPoint{10, 3} << WorldPoint{12, 3} << 0;
    QTest::newRow("reflection: click beside C, which jumps to it")
        << Movement::reflection << WorldPoint{-8.5, -6.5} << WorldPoint{-8.5, -6.5} << 1;
}

void TestReshapeUndo::a_press_that_changes_nothing_is_no_step()
{
    QFETCH(Movement, movement);
    QFETCH(WorldPoint, press);
    QFETCH(WorldPoint, release);
    QFETCH(int, steps);
    Screen s(movement);
    const QString start = s.points();
    const Picture shown = s.picture();
    // Out and back within reach: the point ends where the press put it.
    s.screen().mouse_down(press);
    s.screen().mouse_move({press.x + 0.4, press.y});
    s.screen().mouse_move(press);
    s.screen().mouse_up(release);
    QCOMPARE(s.stack().count(), steps);
    QCOMPARE(s.screen().undo_action()->isEnabled(), steps > 0);
    if (steps > 0) {
        s.screen().undo();
        QCOMPARE(s.points(), start);
        QVERIFY(s.picture() == shown);
    }
}

namespace {

/// What keeps the figure from being free for undo.
enum class Lock { movement_shown, animation, manual_steps, drag };

} // namespace

Q_DECLARE_METATYPE(Lock)

void TestReshapeUndo::undo_waits_while_the_figure_is_not_free_data()
{
    QTest::addColumn<Movement>("movement");
    QTest::addColumn<Lock>("lock");
    const std::pair<const char*, Movement> movements[] = {{"translation", Movement::translation},
                                                          {"rotation", Movement::rotation},
                                                          {"reflection", Movement::reflection}};
    const std::pair<const char*, Lock> locks[] = {{"movement shown", Lock::movement_shown},
                                                  {"animation", Lock::animation},
                                                  {"manual steps", Lock::manual_steps},
                                                  {"drag", Lock::drag}};
    for (const auto& [m_name, m] : movements) {
        for (const auto& [l_name, l] : locks) {
            if (m == Movement::reflection && l == Lock::manual_steps)
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(m_name, l_name))) << m << l;
        }
    }
}

void TestReshapeUndo::undo_waits_while_the_figure_is_not_free()
{
    QFETCH(Movement, movement);
    QFETCH(Lock, lock);
    Screen s(movement);
    const std::vector<Drag> drags = s.drags();
    s.drag(drags[0]);
    s.drag(drags[1]);
    s.screen().undo();
    const QString dragged = s.points();
    QVERIFY(s.screen().undo_action()->isEnabled() && s.screen().redo_action()->isEnabled());

    // While locked, neither the entries nor the keys' work do anything.
    bool tried = false;
    const auto try_undo_and_redo = [&] {
        tried = true;
        QVERIFY(!s.screen().undo_action()->isEnabled());
        QVERIFY(!s.screen().redo_action()->isEnabled());
        s.screen().undo();
        s.screen().redo();
        QCOMPARE(s.points(), dragged);
    };
    switch (lock) {
    case Lock::movement_shown:
        s.automatic_button()->click();
        try_undo_and_redo();
        // Its own button takes the movement back; then undo goes on.
        s.automatic_button()->click();
        break;
    case Lock::animation:
        s.clock.at_pause(3, try_undo_and_redo);
        s.automatic_button()->click();
        s.automatic_button()->click();
        break;
    case Lock::manual_steps:
        s.manual_button()->click();
        s.manual_button()->click();
        try_undo_and_redo();
        // The thirtieth step shows the movement; its button takes it back.
        for (int i = 2; i < 30; ++i)
            s.manual_button()->click();
        s.automatic_button()->click();
        break;
    case Lock::drag: {
        // Held exactly on the point, which the press leaves where it is.
        const WorldPoint at = drags[2].from;
        s.screen().mouse_down(at);
        QCOMPARE(s.screen().drag_state(), DragState::Dragging);
        try_undo_and_redo();
        s.screen().mouse_up(at);
        break;
    }
    }
    QVERIFY(tried);
    QVERIFY(s.screen().undo_action()->isEnabled());
    s.screen().undo_action()->trigger();
    QVERIFY(s.points() != dragged);
    QCOMPARE(s.stack().index(), 0);
}

namespace {

/// What puts the start figure back.
enum class Restart { initial_screen, opening_and_back, resize };

} // namespace

Q_DECLARE_METATYPE(Restart)

void TestReshapeUndo::a_start_figure_that_replaces_the_figure_is_a_step_data()
{
    QTest::addColumn<Movement>("movement");
    QTest::addColumn<Restart>("restart");
    QTest::addColumn<bool>("step");
    QTest::addColumn<bool>("kept");

    const std::pair<const char*, Movement> movements[] = {{"translation", Movement::translation},
                                                          {"rotation", Movement::rotation},
                                                          {"reflection", Movement::reflection}};
    for (const auto& [name, m] : movements) {
        QTest::newRow(qPrintable(QStringLiteral("%1, 初期画面").arg(name)))
            << m << Restart::initial_screen << true << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, the opening screen and back").arg(name)))
            << m << Restart::opening_and_back << true << false;
    }
    // A resize is no step: it keeps the figure, but on the reflection screen, which puts its
    // start figure back for the new frame.
    QTest::newRow("translation, resize")
        << Movement::translation << Restart::resize << false << true;
    QTest::newRow("rotation, resize") << Movement::rotation << Restart::resize << false << true;
    QTest::newRow("reflection, resize")
        << Movement::reflection << Restart::resize << false << false;
}

void TestReshapeUndo::a_start_figure_that_replaces_the_figure_is_a_step()
{
    QFETCH(Movement, movement);
    QFETCH(Restart, restart);
    QFETCH(bool, step);
    QFETCH(bool, kept);
    Screen s(movement);
    const auto do_restart = [&] {
        switch (restart) {
        case Restart::initial_screen:
            s.initial_screen_button()->click();
            break;
        case Restart::opening_and_back:
            s.screen().return_to_opening();
            s.screen().show();
            s.screen().activation_step();
            break;
        case Restart::resize:
            s.screen().resize(s.screen().size() + QSize(0, 40));
            QTest::qWait(0);
            break;
        }
    };
    // Put back over the start figure itself, it adds no step.
    do_restart();
    QCOMPARE(s.stack().count(), 0);
    const QString start = s.points();

    const std::vector<Drag> drags = s.drags();
    s.drag(drags[0]);
    s.drag(drags[1]);
    const QString dragged = s.points();
    const Picture dragged_picture = s.picture();
    do_restart();
    QCOMPARE(s.stack().count(), step ? 3 : 2);
    if (kept)
        QCOMPARE(s.points(), dragged);
    else
        QVERIFY(s.points() != dragged);

    if (step) {
        // The figure left is back, drawn as the drag drew it, then the start figure again.
        QCOMPARE(s.points(), start);
        s.screen().undo();
        QCOMPARE(s.points(), dragged);
        QVERIFY(s.picture() == dragged_picture);
        s.screen().redo();
        QCOMPARE(s.points(), start);
        s.screen().undo();
    }
    // The drags before are still there to undo.
    s.screen().undo();
    s.screen().undo();
    QCOMPARE(s.points(), start);
    QVERIFY(!s.screen().undo_action()->isEnabled());
}

void TestReshapeUndo::the_angle_changes_are_steps_of_their_own()
{
    Screen s(Movement::rotation);
    Form3& form = *s.form3;
    QLineEdit* box = form.ui().angle_box;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString start = s.points();

    form.ui().up_button->click();
    form.ui().up_button->click();
    QCOMPARE(box->text(), QStringLiteral("55"));
    s.drag(s.drags()[0]);
    const QString dragged = s.points();
    // One edit of the box: the keys typed until Enter, a correction included ("-1" reads
    // below 0 and becomes "0", selected, so that the next key replaces it).
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("-10"));
    QCOMPARE(box->text(), QStringLiteral("0"));
    QTest::keyClick(box, Qt::Key_Return);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("120"));
    form.ui().down_button->click();
    QCOMPARE(box->text(), QStringLiteral("115"));
    QCOMPARE(s.stack().count(), 6);

    // Ctrl+Z in the box walks the same steps back, and the scene takes each angle.
    box->setFocus();
    const struct {
        QString angle;
        QString points;
    } back[] = {{QStringLiteral("120"), dragged}, {QStringLiteral("0"), dragged},
                {QStringLiteral("55"), dragged},  {QStringLiteral("55"), start},
                {QStringLiteral("50"), start},    {QStringLiteral("45"), start}};
    for (const auto& step : back) {
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), step.angle);
        QCOMPARE(form.scene().angle_text(), step.angle);
        QCOMPARE(s.points(), step.points);
    }
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("50"));
    // The angle undone to is the one the rotation takes.
    box->clearFocus();
    s.automatic_button()->click();
    QCOMPARE(form.scene().rotation_angle(), 50.0 * std::numbers::pi / 180.0);
}

void TestReshapeUndo::the_keys_and_the_menu_undo_and_redo_data()
{
    QTest::addColumn<Movement>("movement");
    QTest::addColumn<QKeySequence>("redo");
    QTest::newRow("translation, Ctrl+Shift+Z")
        << Movement::translation << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("translation, Ctrl+Y")
        << Movement::translation << QKeySequence(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("rotation, Ctrl+Shift+Z")
        << Movement::rotation << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("rotation, Ctrl+Y") << Movement::rotation << QKeySequence(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("reflection, Ctrl+Shift+Z")
        << Movement::reflection << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("reflection, Ctrl+Y")
        << Movement::reflection << QKeySequence(Qt::CTRL | Qt::Key_Y);
}

void TestReshapeUndo::the_keys_and_the_menu_undo_and_redo()
{
    QFETCH(Movement, movement);
    QFETCH(QKeySequence, redo);
    Screen s(movement);
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    const QString start = s.points();
    s.drag(s.drags()[0]);
    const QString dragged = s.points();

    // The keys work on the window wherever the focus is: here on the automatic button.
    s.automatic_button()->setFocus();
    QTest::keySequence(s.window.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(s.points(), start);
    QTest::keySequence(s.window.get(), redo);
    QCOMPARE(s.points(), dragged);

    // In the canvas's menu, a group of their own before the picture commands, with their keys.
    QMenu& menu = s.screen().view().menu();
    const QList<QAction*> entries = menu.actions();
    const qsizetype undo_at = entries.indexOf(s.screen().undo_action());
    const qsizetype redo_at = entries.indexOf(s.screen().redo_action());
    QVERIFY(undo_at >= 0 && redo_at == undo_at + 1);
    QCOMPARE(entries[undo_at]->text(), QStringLiteral("元に戻す"));
    QCOMPARE(entries[redo_at]->text(), QStringLiteral("やり直す"));
    QVERIFY(entries[undo_at]->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QVERIFY(entries[redo_at]->shortcuts().contains(redo));
    QVERIFY(entries.value(undo_at - 1)->isSeparator() && entries.value(redo_at + 1)->isSeparator());
    QCOMPARE(entries.value(redo_at + 2), s.screen().picture_commands().actions().front());
}

QTEST_MAIN(TestReshapeUndo)
#include "tst_reshape_undo.moc"
