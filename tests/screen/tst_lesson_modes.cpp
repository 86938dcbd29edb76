// The lesson modes of the movement screens: predicting A', B', C' before the image shows,
// and the frame fitted to the whole movement beside the controls.

#include "app/form1.h"
#include "app/shell.h"
#include "reflection/form4.h"
#include "rotation/form3.h"
#include "screen/world_frame.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"
#include "translation/form2.h"
#include "window/controls.h"
#include "window/view_choices.h"
#include "window/window_view.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

using namespace zukei;
using namespace zukei::test;

namespace {

enum class Kind { translation, rotation, reflection };

/// How a round's image is asked for.
enum class Reveal { key, automatic_button, manual_steps };

using Clicks = std::array<WorldPoint, 3>;
using Distances = std::array<double, 3>;

/// The colour of the crosses and of the lines to their true points.
const QColor guess_ink(170, 0, 170);

/// A movement screen opened as the shell opens it, with its scene.
struct Opened {
    // Owns the window. The other pointers refer into it and are valid only while it lives;
    // `manual` is null on the reflection screen, and `angle_box` is set on the rotation screen
    // alone.
    std::unique_ptr<MovementScreen> screen;
    Scene* scene = nullptr;
    QPushButton* automatic = nullptr;
    QPushButton* manual = nullptr;
    QPushButton* initial_screen = nullptr;
    QLineEdit* angle_box = nullptr;
};

// Collects the scene and the widgets while the concrete form type is still known. After the move
// only the MovementScreen base is left, which is why this has to come first. The `if constexpr`
// branches keep out members that a form does not have.
template <class Form> Opened adopt(std::unique_ptr<Form> form)
{
    Opened o;
    o.scene = &form->scene();
    o.automatic = form->ui().automatic_button;
    o.initial_screen = form->ui().initial_screen_button;
    if constexpr (!std::is_same_v<Form, Form4>)
        o.manual = form->ui().manual_button;
    if constexpr (std::is_same_v<Form, Form3>)
        o.angle_box = form->ui().angle_box;
    o.screen = std::move(form);
    o.screen->show();
    o.screen->activation_step();
    return o;
}

// The form gets the clock by reference, so the clock must outlive the returned Opened.
Opened open(Kind kind, FrameClock& clock)
{
    switch (kind) {
    case Kind::rotation:
        return adopt(std::make_unique<Form3>(clock));
    case Kind::reflection:
        return adopt(std::make_unique<Form4>(clock));
    case Kind::translation:
        break;
    }
    return adopt(std::make_unique<Form2>(clock));
}

/// The screen's action with the shortcut `key`.
QAction* action_for(QWidget& window, QKeySequence key)
{
    // Searches children at every depth and takes the first match; the result is null if no action
    // has the shortcut.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcuts().contains(key))
            return action;
    }
    return nullptr;
}

void press(QWidget& window, Qt::Key key)
{
    // A failed check here leaves only this helper. The test is marked as failed, but its caller
    // carries on.
    QAction* action = action_for(window, QKeySequence(key));
    QVERIFY2(action, qPrintable(QKeySequence(key).toString()));
    // Triggering the action directly needs no keyboard focus or active window, which a simulated
    // key press would depend on.
    action->trigger();
}

void click(MovementScreen& screen, WorldPoint at)
{
    screen.mouse_down(at);
    screen.mouse_up(at);
}

/// Where `call`-drawn pixels lie outside `free`, as text; empty when none do.
QString spill(const MovementScreen& screen, const QRectF& free)
{
    const QRectF drawn = screen.canvas().drawn_area();
    // A pixel's rounding either side.
    if (drawn.isEmpty() || free.adjusted(-1, -1, 1, 1).contains(drawn))
        return QString();
    return QStringLiteral("drawn (%1, %2)-(%3, %4) beyond free (%5, %6)-(%7, %8)")
        .arg(drawn.left())
        .arg(drawn.top())
        .arg(drawn.right())
        .arg(drawn.bottom())
        .arg(free.left())
        .arg(free.top())
        .arg(free.right())
        .arg(free.bottom());
}

} // namespace

// Data tables keep their cells in QVariant, so each column type needs a metatype. The aliases
// Clicks and Distances also hide the comma in `std::array<..., 3>`, which the macro would read as
// a second argument.
Q_DECLARE_METATYPE(zukei::WorldPoint)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Reveal)
Q_DECLARE_METATYPE(Clicks)
Q_DECLARE_METATYPE(Distances)

class TestLessonModes : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so no scripted pause carries over. A
    // test's own Opened is gone by the time cleanup() destroys the clock.
    void init() { clock = std::make_unique<ScriptedClock>(); }
    void cleanup() { clock.reset(); }

    void the_reveal_shows_each_distance_data();
    void the_reveal_shows_each_distance();
    void a_press_on_a_vertex_places_a_cross_data();
    void a_press_on_a_vertex_places_a_cross();
    void a_fourth_click_moves_nothing_and_a_cross_drags();
    void undoing_starts_a_new_round();
    void undo_keeps_the_crosses();
    void the_designed_frame_runs_under_the_controls();
    void the_fitted_frame_holds_every_drawn_point_data();
    void the_fitted_frame_holds_every_drawn_point();
    void dragging_in_the_fitted_frame_is_in_world_units();
    void home_leaves_both_modes_data();
    void home_leaves_both_modes();
    void the_modes_go_to_the_next_screen_and_the_next_run();
    void any_order_of_clicks_data();
    void any_order_of_clicks();

private:
    std::unique_ptr<ScriptedClock> clock;
};

void TestLessonModes::the_reveal_shows_each_distance_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<Reveal>("reveal");
    QTest::addColumn<Clicks>("clicks");
    // Distance i runs from click i to image vertex i. In the first row (8, 9) lies 3 across and 4
    // up from A'(5, 5), which gives 5; (0, -5) is B' itself, which gives 0; (15.5, -3) is 1.5 and
    // 2 away from C'(14, -5), which gives 2.5.
    QTest::addColumn<Distances>("distances");

    // Translation by PQ = (16, 3): A'(5, 5), B'(0, -5), C'(14, -5).
    QTest::newRow("translation, by the manual steps")
        << Kind::translation << QString() << Reveal::manual_steps
        << Clicks{{{8, 9}, {0, -5}, {15.5, -3}}} << Distances{5.0, 0.0, 2.5};
    QTest::newRow("translation, by the key")
        << Kind::translation << QString() << Reveal::key << Clicks{{{5, 2}, {-12, 0}, {14, -5}}}
        << Distances{3.0, 13.0, 0.0};
    // Rotation by 90 degrees about O(-2, -5.9): A'(-6.9, 12.1), B'(1.1, -2.9), C'(1.1, 10.1).
    QTest::newRow("rotation by 90, by the key")
        << Kind::rotation << QStringLiteral("90") << Reveal::key
        << Clicks{{{-9.9, 8.1}, {1.1, -2.9}, {7.1, 2.1}}} << Distances{5.0, 0.0, 10.0};
    // Rotation by 180: A'(-20, -10.8), B'(-5, -2.8), C'(-18, -2.8).
    QTest::newRow("rotation by 180, by the button")
        << Kind::rotation << QStringLiteral("180") << Reveal::automatic_button
        << Clicks{{{-17, -6.8}, {-5, -2.8}, {-10, -2.8}}} << Distances{5.0, 0.0, 8.0};
    // Reflection in the y axis: A'(4, 7), B'(14, -1), C'(8, -6).
    QTest::newRow("reflection, by the button")
        << Kind::reflection << QString() << Reveal::automatic_button
        << Clicks{{{4.6, 7.8}, {9, 11}, {6.5, -4}}} << Distances{1.0, 13.0, 2.5};
    // The first click falls on A itself, at (-4, 7). It must still place a cross, 8 units from
    // A'(4, 7), and not take hold of the vertex.
    QTest::newRow("reflection, by the key")
        << Kind::reflection << QString() << Reveal::key << Clicks{{{-4, 7}, {14, -1}, {8, 0}}}
        << Distances{8.0, 0.0, 6.0};
}

// Plays one round: switch the mode on, place three crosses, ask for the image in the row's way,
// then compare the measured distances with the table and look for the crosses and their joining
// lines in the canvas's persistent image.
void TestLessonModes::the_reveal_shows_each_distance()
{
    QFETCH(Kind, kind);
    QFETCH(QString, angle);
    QFETCH(Reveal, reveal);
    QFETCH(Clicks, clicks);
    QFETCH(Distances, distances);
    Opened o = open(kind, *clock);
    MovementScreen& screen = *o.screen;
    if (!angle.isEmpty())
        o.angle_box->setText(angle);
    press(screen, Qt::Key_P);
    QVERIFY(screen.predicting());
    for (WorldPoint at : clicks)
        click(screen, at);
    QCOMPARE(screen.prediction().placed(), 3);
    // The image waits for the pupil.
    QCOMPARE(o.scene->stage(), MovementStage::editing);
    QVERIFY(!screen.revealed());

    switch (reveal) {
    case Reveal::key:
        press(screen, Qt::Key_R);
        break;
    case Reveal::automatic_button:
        o.automatic->click();
        break;
    case Reveal::manual_steps:
        // The loop makes 29 clicks, none of which may reveal anything; the thirtieth, after the
        // loop, completes the movement.
        for (int step = 1; step < 30; ++step) {
            o.manual->click();
            QVERIFY2(!screen.revealed(), "the distances come with the whole movement");
        }
        o.manual->click();
        break;
    }
    // No waiting is needed: with the scripted clock the animation has run to its end inside the
    // click or key press.
    QCOMPARE(o.scene->stage(), MovementStage::moved);
    QVERIFY(screen.revealed());
    const auto image = o.scene->image();
    QVERIFY(image);
    const auto measured = screen.prediction().distances(*image);
    for (std::size_t i = 0; i < 3; ++i) {
        QVERIFY(measured[i]);
        QVERIFY2(
            std::abs(*measured[i] - distances[i]) < 1e-9,
            qPrintable(
                QStringLiteral("cross %1: %2, not %3").arg(i).arg(*measured[i]).arg(distances[i])));
        // A cross on its true point has no line to look for. The bound is strict, so the row with
        // a distance of exactly 1.0 is still checked.
        if (distances[i] < 1.0)
            continue;
        // The cross is joined to its true point.
        const WorldPoint mid{(clicks[i].x + (*image)[i].x) / 2, (clicks[i].y + (*image)[i].y) / 2};
        // Looks halfway along the line, away from the cross's centre: for a click at (5, 2) and
        // A'(5, 5) that is (5, 3.5).
        QVERIFY2(
            has_color_near(screen.canvas(), screen.canvas().persistent_image(), mid, guess_ink, 3),
            qPrintable(QStringLiteral("no line from cross %1").arg(i)));
    }
    // The crosses stay with the image they were for.
    for (WorldPoint at : clicks)
        QVERIFY(has_color_near(screen.canvas(), screen.canvas().persistent_image(), at, guess_ink));
}

void TestLessonModes::a_press_on_a_vertex_places_a_cross_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<WorldPoint>("vertex");
    QTest::newRow("translation, on A") << Kind::translation << WorldPoint{-11, 2};
    QTest::newRow("rotation, on O") << Kind::rotation << WorldPoint{-2, -5.9};
    // The test reads the axis point from the scene, so the value in this row is not used.
    QTest::newRow("reflection, on an axis point") << Kind::reflection << WorldPoint{};
}

void TestLessonModes::a_press_on_a_vertex_places_a_cross()
{
    QFETCH(Kind, kind);
    QFETCH(WorldPoint, vertex);
    Opened o = open(kind, *clock);
    MovementScreen& screen = *o.screen;
    if (kind == Kind::reflection)
        vertex = static_cast<ReflectionScene*>(o.scene)->axis_p1();
    // Taken before the press, so that it can show afterwards that no vertex moved.
    const std::vector<WorldPoint> before = o.scene->reach();
    press(screen, Qt::Key_P);
    screen.mouse_down(vertex);
    // Dragging a cross gives the same state as dragging a vertex. Only the guess and the unchanged
    // reach() below tell which of the two was held.
    QCOMPARE(screen.drag_state(), DragState::Dragging);
    // A cross just placed stays in hand until the release, so it ends half a unit right of where
    // the press put it.
    screen.mouse_move({vertex.x + 0.5, vertex.y});
    screen.mouse_up({vertex.x + 0.5, vertex.y});
    QCOMPARE(screen.drag_state(), DragState::Idle);
    QCOMPARE(screen.prediction().placed(), 1);
    QCOMPARE(*screen.prediction().guess(0), (WorldPoint{vertex.x + 0.5, vertex.y}));
    // The figure stays where it was.
    QCOMPARE(o.scene->reach(), before);
}

void TestLessonModes::a_fourth_click_moves_nothing_and_a_cross_drags()
{
    Opened o = open(Kind::translation, *clock);
    MovementScreen& screen = *o.screen;
    screen.canvas().set_grid(true);
    press(screen, Qt::Key_P);
    // Whole units, so the grid leaves these points as they are and the comparisons below can be
    // exact.
    const Clicks clicks{{{1, 1}, {4, 1}, {7, 1}}};
    for (WorldPoint at : clicks)
        click(screen, at);
    // The nearest cross is at (7, 1), 3 across and 4 up, so 5 units away: this press neither takes
    // hold of a cross nor adds a fourth.
    click(screen, {10, -3});
    QCOMPARE(screen.prediction().placed(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(*screen.prediction().guess(i), clicks[std::size_t(i)]);
    // B' is dragged; with the grid it lands on whole units.
    screen.mouse_down({4.3, 1.2});
    screen.mouse_move({4.8, 1.6});
    screen.mouse_move({5.2, 2.1});
    screen.mouse_up({5.2, 2.1});
    // The release at (5.2, 2.1) goes to the nearest whole units, (5, 2). The other two crosses
    // must not follow.
    QCOMPARE(*screen.prediction().guess(1), (WorldPoint{5, 2}));
    QCOMPARE(*screen.prediction().guess(0), clicks[0]);
    QCOMPARE(*screen.prediction().guess(2), clicks[2]);
}

void TestLessonModes::undoing_starts_a_new_round()
{
    Opened o = open(Kind::rotation, *clock);
    MovementScreen& screen = *o.screen;
    press(screen, Qt::Key_P);
    click(screen, {3, 3});
    press(screen, Qt::Key_R);
    // One cross is enough to ask for the image; the round need not have all three.
    QVERIFY(screen.revealed());
    // While the image shows, the pointer and the keys leave the crosses alone.
    click(screen, {-10, 5});
    press(screen, Qt::Key_R);
    QCOMPARE(screen.prediction().placed(), 1);
    // While the image shows, the automatic button takes it back, and that ends the round and
    // clears its crosses.
    o.automatic->click(); // 元に戻す
    QCOMPARE(o.scene->stage(), MovementStage::editing);
    QVERIFY(!screen.revealed());
    QCOMPARE(screen.prediction().placed(), 0);
    QVERIFY(
        !has_color_near(screen.canvas(), screen.canvas().persistent_image(), {3, 3}, guess_ink));
    // The same point that was ignored while the image showed is now taken as the first cross of
    // the new round.
    click(screen, {-10, 5});
    QCOMPARE(*screen.prediction().guess(0), (WorldPoint{-10, 5}));
    // Switching the mode on while an image shows hides it and keeps the figure.
    press(screen, Qt::Key_P);
    // The key press before this switched the mode off, so the button runs a plain movement with
    // nothing to reveal. The next press switches the mode on over a visible image.
    o.automatic->click();
    QCOMPARE(o.scene->stage(), MovementStage::moved);
    press(screen, Qt::Key_P);
    QVERIFY(screen.predicting());
    QCOMPARE(o.scene->stage(), MovementStage::editing);
    QCOMPARE(static_cast<RotationScene*>(o.scene)->point_a(), (WorldPoint{16, -1}));
}

void TestLessonModes::undo_keeps_the_crosses()
{
    Opened o = open(Kind::rotation, *clock);
    MovementScreen& screen = *o.screen;
    // The figure is edited before the mode is switched on, so the undo history holds a vertex move
    // that is older than the cross.
    screen.mouse_down({16, -1});
    screen.mouse_move({15.5, -0.5});
    screen.mouse_up({15.5, -0.5});
    QCOMPARE(static_cast<RotationScene*>(o.scene)->point_a(), (WorldPoint{15.5, -0.5}));
    press(screen, Qt::Key_P);
    click(screen, {3, 3});
    // Takes back the vertex move, although the cross was placed later: crosses are no steps in the
    // undo history.
    screen.undo();
    QCOMPARE(static_cast<RotationScene*>(o.scene)->point_a(), (WorldPoint{16, -1}));
    QCOMPARE(screen.prediction().placed(), 1);
    // The figure changes under the cross, so the count alone is not enough; the cross must also
    // still be drawn.
    QVERIFY(has_color_near(screen.canvas(), screen.canvas().persistent_image(), {3, 3}, guess_ink));
}

void TestLessonModes::the_designed_frame_runs_under_the_controls()
{
    // The fault the fitted frame mends: after the default 45 degrees A' lies under the
    // angle's label.
    Opened o = open(Kind::rotation, *clock);
    o.automatic->click();
    // Passes only while the designed frame does spill. A change of layout or of the default figure
    // that clears the controls makes it fail.
    QVERIFY(!spill(*o.screen, o.screen->free_area()).isEmpty());
}

void TestLessonModes::the_fitted_frame_holds_every_drawn_point_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("grid");

    QTest::newRow("translation") << Kind::translation << QString() << 1.0 << false;
    QTest::newRow("translation, scale 2, grid") << Kind::translation << QString() << 2.0 << true;
    for (const char* angle : {"45", "90", "150", "180", "270", "360"}) {
        QTest::addRow("rotation by %s", angle)
            << Kind::rotation << QString::fromLatin1(angle) << 1.0 << false;
    }
    QTest::newRow("rotation by 150, scale 2")
        << Kind::rotation << QStringLiteral("150") << 2.0 << false;
    QTest::newRow("rotation by 90, scale 1.5, grid")
        << Kind::rotation << QStringLiteral("90") << 1.5 << true;
    QTest::newRow("reflection") << Kind::reflection << QString() << 1.0 << false;
    QTest::newRow("reflection, scale 2") << Kind::reflection << QString() << 2.0 << false;
}

// Sets up the scale, grid, angle and traces first, then fits the frame and checks two things: the
// free area touches no control, and nothing drawn leaves it, before, during and after the
// movement.
void TestLessonModes::the_fitted_frame_holds_every_drawn_point()
{
    QFETCH(Kind, kind);
    QFETCH(QString, angle);
    QFETCH(double, scale);
    QFETCH(bool, grid);
    Opened o = open(kind, *clock);
    MovementScreen& screen = *o.screen;
    screen.view().set_windowed_scale(scale);
    screen.view().set_grid(grid);
    if (!angle.isEmpty())
        o.angle_box->setText(angle);
    // Every trace hatched: the sectors reach as far as they can.
    if (kind == Kind::rotation) {
        for (QCheckBox* box : screen.findChildren<QCheckBox*>())
            box->setChecked(true);
    }
    press(screen, Qt::Key_F);
    QVERIFY(screen.figure_fitted());
    // Read once, after every setting that the row changes, and then used for the whole run. The
    // drawing is held to this one rectangle in each frame.
    const QRectF free = screen.free_area();
    QVERIFY(!free.isEmpty());
    // The free part is clear of every control.
    for (QWidget* child : screen.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The canvas lies under the controls and would always intersect; child windows have
        // positions of their own. Hidden children are not skipped, so the free area must avoid
        // them too.
        if (child == &screen.canvas_view() || child->isWindow())
            continue;
        // Child geometry is relative to the screen, while the free area is relative to the canvas.
        // With the canvas at (0, 24), a control at (16, 40) is compared as (16, 16).
        const QRectF control(child->geometry().translated(-screen.canvas_view().pos()));
        QVERIFY2(!free.intersects(control), qPrintable(child->objectName()));
    }
    QCOMPARE(spill(screen, free), QString());

    // Every frame of the movement, and its end.
    QStringList spills;
    // The pauses must be scripted before the click, because the whole animation runs inside it.
    // `pause` is captured by value, since each callback runs after its turn of the loop is over.
    // Spills are collected as text because a failing check inside a callback would leave only the
    // callback.
    for (int pause = 1; pause <= 60; ++pause) {
        clock->at_pause(pause, [&, pause] {
            if (const QString s = spill(screen, free); !s.isEmpty())
                spills << QStringLiteral("frame %1: %2").arg(pause).arg(s);
        });
    }
    o.automatic->click();
    QCOMPARE(o.scene->stage(), MovementStage::moved);
    QCOMPARE(spills, QStringList());
    QCOMPARE(spill(screen, free), QString());
}

void TestLessonModes::dragging_in_the_fitted_frame_is_in_world_units()
{
    Opened o = open(Kind::rotation, *clock);
    MovementScreen& screen = *o.screen;
    press(screen, Qt::Key_F);
    const WorldFrame f = screen.frame();
    QVERIFY(f.right - f.left > 40.0);
    // The canvas maps the new frame; a press on A's pixel finds A.
    const QPointF a_pixel = screen.canvas().to_pixel({16, -1});
    // The way to pixels and back must return A to within rounding, which shows that both
    // directions use the same fitted frame.
    const WorldPoint a = screen.canvas().to_world(a_pixel);
    QVERIFY(std::abs(a.x - 16) < 1e-9 && std::abs(a.y + 1) < 1e-9);
    // Pressed 0.2 beside A, which still takes hold of it. Eight moves of (-0.525, 0.5) lead from
    // (16.2, -1) to (12, 3).
    screen.mouse_down({16.2, -1});
    for (int k = 1; k <= 8; ++k)
        screen.mouse_move({16.2 - 0.525 * k, -1 + 0.5 * k});
    screen.mouse_up({12, 3});
    // A ends where the pointer does, at x = 12 and not 11.8: the 0.2 between press and vertex is
    // not carried along.
    QCOMPARE(static_cast<RotationScene*>(o.scene)->point_a(), (WorldPoint{12, 3}));
    // The grid follows the frame: a line lies on x = 0 in the new frame.
    screen.view().set_grid(true);
    const QImage& layer = screen.canvas().persistent_image();
    // Sampled at y = 2.5, between the horizontal lines at whole units, so the grey found at x = 0
    // belongs to a vertical line. The second check, at x = 0.5, makes sure that grey is not simply
    // everywhere.
    QVERIFY(has_color_near(screen.canvas(), layer, {0, 2.5}, QColor(180, 180, 180), 1, 30));
    QVERIFY(!has_color_near(screen.canvas(), layer, {0.5, 2.5}, QColor(180, 180, 180), 1, 30));
}

void TestLessonModes::home_leaves_both_modes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("by_key");
    // Where A stands on a newly opened screen; the end of the test presses beside it to see that
    // the figure can be dragged again.
    QTest::addColumn<WorldPoint>("a");
    QTest::addColumn<bool>("squeezed");
    QTest::newRow("translation, Home") << Kind::translation << true << WorldPoint{-11, 2} << false;
    QTest::newRow("rotation, 初期画面") << Kind::rotation << false << WorldPoint{16, -1} << false;
    QTest::newRow("rotation, Home") << Kind::rotation << true << WorldPoint{16, -1} << false;
    QTest::newRow("reflection, 初期画面")
        << Kind::reflection << false << WorldPoint{-4, 7} << false;
    // Left with no height while fitted: the designed frame comes back all the same.
    QTest::newRow("rotation, 初期画面 with no client area")
        << Kind::rotation << false << WorldPoint{16, -1} << true;
    QTest::newRow("translation, Home with no client area")
        << Kind::translation << true << WorldPoint{-11, 2} << true;
}

void TestLessonModes::home_leaves_both_modes()
{
    QFETCH(Kind, kind);
    QFETCH(bool, by_key);
    QFETCH(WorldPoint, a);
    QFETCH(bool, squeezed);
    Opened o = open(kind, *clock);
    MovementScreen& screen = *o.screen;
    // Taken before either mode is on; everything after the return is compared with it.
    const WorldFrame designed = screen.frame();
    press(screen, Qt::Key_F);
    press(screen, Qt::Key_P);
    click(screen, {1, 1});
    QVERIFY(screen.predicting() && screen.figure_fitted());
    QVERIFY(screen.frame().left != designed.left);

    const QSize size = screen.size();
    // With no height there is no free area to fit a figure into, so leaving the mode must not
    // depend on computing a fitted frame.
    if (squeezed)
        screen.resize(size.width(), 0);
    if (by_key)
        press(screen, Qt::Key_Home);
    else
        o.initial_screen->click();
    if (squeezed) {
        // Only the horizontal bounds are compared while the screen has no height; top and bottom
        // are checked below, once the size is back.
        QCOMPARE(screen.frame().left, designed.left);
        QCOMPARE(screen.frame().right, designed.right);
        screen.resize(size);
        // Lets the events caused by the resize arrive before the canvas mapping is checked.
        QCoreApplication::processEvents();
    }
    QVERIFY(!screen.predicting());
    QVERIFY(!screen.figure_fitted());
    QCOMPARE(screen.prediction().placed(), 0);
    // The checked state of the actions must follow the modes, or the next press of P or F would
    // switch the wrong way. R is disabled because there is no round to reveal.
    QVERIFY(!action_for(screen, QKeySequence(Qt::Key_P))->isChecked());
    QVERIFY(!action_for(screen, QKeySequence(Qt::Key_F))->isChecked());
    QVERIFY(!action_for(screen, QKeySequence(Qt::Key_R))->isEnabled());
    const WorldFrame now = screen.frame();
    QCOMPARE(now.left, designed.left);
    QCOMPARE(now.right, designed.right);
    QCOMPARE(now.top, designed.top);
    QCOMPARE(now.bottom, designed.bottom);
    // Asks the canvas itself, since the screen could report the designed frame while the canvas
    // still maps the fitted one.
    QCOMPARE(screen.canvas().to_pixel({designed.left, designed.top}), QPointF(0, 0));
    QVERIFY(
        !has_color_near(screen.canvas(), screen.canvas().persistent_image(), {1, 1}, guess_ink));
    // The pointer reshapes the figure again.
    screen.mouse_down({a.x + 0.5, a.y});
    // The state would be the same for a cross, so the count of 0 after the release is what shows
    // that the vertex was held.
    QCOMPARE(screen.drag_state(), DragState::Dragging);
    screen.mouse_up({a.x + 0.5, a.y});
    QCOMPARE(screen.prediction().placed(), 0);
}

// Follows the two choices from one screen to the next, into the settings file, and back out of it.
// Each block stands for one run of the program: its objects are destroyed at the closing brace,
// and QSettings writes unsaved changes when it is destroyed.
void TestLessonModes::the_modes_go_to_the_next_screen_and_the_next_run()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zukei.conf"));
    {
        QSettings settings(path, QSettings::IniFormat);
        SharedViewChoices choices(&settings);
        Shell shell(*clock, &choices);
        shell.start();
        shell.form1().ui().translation_box->setChecked(true);
        shell.form1().ui().start_button->click();
        Form2& translation = shell.form2();
        QTRY_VERIFY(translation.isVisible());
        press(translation, Qt::Key_P);
        press(translation, Qt::Key_F);
        QVERIFY(choices.choices().predict && choices.choices().fit_figure);
        translation.ui().opening_button->click();
        shell.form1().ui().rotation_box->setChecked(true);
        shell.form1().ui().start_button->click();
        // form3() may still be null just after the click, so the pointer is tested first and the
        // condition is tried again while events are processed.
        QTRY_VERIFY(shell.form3() && shell.form3()->isVisible());
        // Neither key was pressed on this screen: both modes come from the shared choices.
        QVERIFY(shell.form3()->predicting());
        QVERIFY(shell.form3()->figure_fitted());
        QVERIFY(shell.form3()->frame().right - shell.form3()->frame().left > 40.0);
        shell.close_all();
    }
    QSettings again(path, QSettings::IniFormat);
    const ViewChoices stored = read_view_choices(again);
    QVERIFY(stored.predict);
    QVERIFY(stored.fit_figure);
    // Home on any screen ends both, for every screen and the next run.
    {
        QSettings settings(path, QSettings::IniFormat);
        SharedViewChoices choices(&settings);
        Opened o = open(Kind::reflection, *clock);
        // This screen was opened without shared choices, so they are handed over now and the
        // second activation_step() applies them. `choices` is declared before `o`, so it is still
        // there when the screen is destroyed.
        o.screen->view().share(choices);
        o.screen->activation_step();
        QVERIFY(o.screen->predicting() && o.screen->figure_fitted());
        press(*o.screen, Qt::Key_Home);
        QVERIFY(!choices.choices().predict && !choices.choices().fit_figure);
    }
    QSettings last(path, QSettings::IniFormat);
    QCOMPARE(read_view_choices(last).predict, false);
    QCOMPARE(read_view_choices(last).fit_figure, false);
}

void TestLessonModes::any_order_of_clicks_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<quint32>("seed");
    // The seeds are constant, so a failing row repeats the same events; the row name gives the
    // seed and the failure message gives the event.
    for (quint32 seed : {11u, 2026u, 90417u}) {
        QTest::addRow("translation, seed %u", seed) << Kind::translation << seed;
        QTest::addRow("rotation, seed %u", seed) << Kind::rotation << seed;
        QTest::addRow("reflection, seed %u", seed) << Kind::reflection << seed;
    }
}

// Sends 400 random events to one screen and after each checks rules that must hold in any state,
// not a particular outcome.
void TestLessonModes::any_order_of_clicks()
{
    QFETCH(Kind, kind);
    QFETCH(quint32, seed);
    Opened o = open(kind, *clock);
    MovementScreen& screen = *o.screen;
    QRandomGenerator random(seed);
    const auto somewhere = [&random] {
        // Gives x from -22 up to 22 and y from -14 up to 14.
        return WorldPoint{random.bounded(44.0) - 22.0, random.bounded(28.0) - 14.0};
    };
    const Qt::Key keys[] = {Qt::Key_P, Qt::Key_R, Qt::Key_F, Qt::Key_G, Qt::Key_Home};
    // Codes run from 0 to 11. Presses and moves have two codes each, and 9, 10 and 11 fall to the
    // default, so a quarter of the events are key presses.
    const auto act = [&](int what) {
        switch (what) {
        case 0:
        case 1:
            screen.mouse_down(somewhere());
            break;
        case 2:
        case 3:
            screen.mouse_move(somewhere());
            break;
        case 4:
            screen.mouse_up(somewhere());
            break;
        case 5:
            o.automatic->click();
            break;
        case 6:
            // The button is null on the reflection screen. The hidden state is asked for because
            // click() would work on a hidden button too, which no user could press.
            if (o.manual && !o.manual->isHidden())
                o.manual->click();
            break;
        case 7:
            screen.resize(300 + int(random.bounded(700)), 200 + int(random.bounded(500)));
            break;
        case 8:
            screen.view().set_windowed_scale(random.bounded(2) ? 1.5 : 1.0);
            break;
        default:
            press(screen, keys[random.bounded(int(std::size(keys)))]);
            break;
        }
    };
    for (int event = 0; event < 400; ++event) {
        // Now and then something happens between two frames of an animation.
        clock->reset();
        if (random.bounded(4) == 0) {
            const int inner = int(random.bounded(12));
            // About one event in four gets an action at a pause from 1 to 20. Its kind is drawn
            // now and captured by value, but its position or size is drawn only when the pause
            // comes; if the event has no such pause, the action does not run.
            clock->at_pause(1 + int(random.bounded(20)), [&act, inner] { act(inner); });
        }
        const int what = int(random.bounded(12));
        act(what);
        const QString where = QStringLiteral("event %1 (%2)").arg(event).arg(what);
        QVERIFY2(screen.prediction().placed() <= 3, qPrintable(where));
        if (screen.revealed()) {
            // Distances may show only while the mode is on and the image is under way or complete,
            // never over a figure that can be edited.
            QVERIFY2(screen.predicting(), qPrintable(where));
            QVERIFY2(o.scene->stage() != MovementStage::editing, qPrintable(where));
        }
        // Checked only after a release, and not while an animation runs; after other events a drag
        // may rightly be open.
        if (!screen.animating() && what == 4)
            QVERIFY2(screen.drag_state() == DragState::Idle, qPrintable(where));
        const WorldFrame f = screen.frame();
        // Must hold at every size drawn above, from 300 by 200 up, and with either scale: a frame
        // with no width or height, or with bounds that are not finite, could not be mapped to
        // pixels.
        QVERIFY2(std::isfinite(f.left) && std::isfinite(f.top) && f.right > f.left &&
                     f.top > f.bottom,
                 qPrintable(where));
    }
    // The last event may have been a press, so one more release closes any drag still open.
    screen.mouse_up({});
    QCOMPARE(screen.drag_state(), DragState::Idle);
}

QTEST_MAIN(TestLessonModes)
#include "tst_lesson_modes.moc"
