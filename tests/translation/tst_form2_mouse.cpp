/*
 * Tests how presses, moves and releases drag the figure's points while editing, and the green
 * point once the figure has moved. Each test body builds a fresh `Screen`, feeds it pointer
 * positions and compares drag state, scene points and layer pixels. Positions are mostly world
 * points handed straight to the form; one test sends Qt mouse events through the canvas widget
 * instead. Whether a press or move counts depends on the mode and on the distance to the point
 * concerned. The `_data` slots supply the rows for the slots of the same name.
 */
#include "tests/translation/form2_probe.h"

using namespace zukei;
using namespace zukei::test;
using Target = Form2::DragTarget;

namespace {

// `None` shares the return after the switch with `Q`, so asking for `None` yields Q's position;
// the test rows pass one of the five real points.
WorldPoint stored(const Form2& form, Target target)
{
    switch (target) {
    case Target::A:
        return form.scene().point_a();
    case Target::B:
        return form.scene().point_b();
    case Target::C:
        return form.scene().point_c();
    case Target::P:
        return form.scene().point_p();
    case Target::Q:
    case Target::None:
        break;
    }
    return form.scene().point_q();
}

// The fixed order A, B, C, P, Q lets two results be compared as whole snapshots.
QList<WorldPoint> all_points(const Form2& form)
{
    return {form.scene().point_a(), form.scene().point_b(), form.scene().point_c(),
            form.scene().point_p(), form.scene().point_q()};
}

/// Where the pointer presses on the canvas widget for world point `at`.
QPoint widget_point(const Form2& form, WorldPoint at)
{
    // `toPoint()` rounds to a whole pixel, so the press may land slightly off `at`; compare the
    // outcome with `reported()`, not with `at`.
    return form.canvas().to_pixel(at).toPoint();
}

/// The world point the canvas reports for a widget position, as the mouse delivers it.
WorldPoint reported(const Form2& form, QPoint pixel)
{
    // Each coordinate goes through `float` and back so that the expected value loses the same
    // digits as the delivered one.
    const WorldPoint w = form.canvas().to_world(QPointF(pixel));
    return {double(float(w.x)), double(float(w.y))};
}

} // namespace

class TestForm2Mouse : public QObject {
    Q_OBJECT

private slots:
    void press_reaches_less_than_one_unit_data();
    void press_reaches_less_than_one_unit();
    void press_picks_by_order_data();
    void press_picks_by_order();
    void drag_redraws_the_figure_on_the_overlay();
    void jerk_leaves_the_point_behind_until_the_pointer_returns();
    void second_press_ends_the_drag();
    void every_button_drags_through_the_canvas_data();
    void every_button_drags_through_the_canvas();
    void stepping_ignores_the_mouse();
    void moved_press_away_from_the_green_point_does_nothing();
    void green_point_drags_a_copy_of_the_arrow_data();
    void green_point_drags_a_copy_of_the_arrow();
    void next_drag_starts_where_the_copy_was_left();
};

void TestForm2Mouse::press_reaches_less_than_one_unit_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<WorldPoint>("offset");
    QTest::addColumn<bool>("hit");
    const struct {
        const char* name;
        Target target;
    } points[] = {
        {"A", Target::A}, {"B", Target::B}, {"C", Target::C}, {"P", Target::P}, {"Q", Target::Q}};
    // Five offsets for each of five points make 25 rows. The closest start points, A and P, are
    // about 3.6 units apart, so a press near one point is out of reach of the others.
    for (const auto& p : points) {
        // The limit itself is outside the reach: a distance of exactly 1 misses, while 0.999 still
        // hits.
        QTest::addRow("%s at exactly 1 to the right: missed", p.name)
            << p.target << WorldPoint{1, 0} << false;
        QTest::addRow("%s at exactly 1 below: missed", p.name)
            << p.target << WorldPoint{0, -1} << false;
        QTest::addRow("%s at 0.999 to the left: picked up", p.name)
            << p.target << WorldPoint{-0.999, 0} << true;
        QTest::addRow("%s at 0.99 above: picked up", p.name)
            << p.target << WorldPoint{0, 0.99} << true;
        // Both coordinates are under 1, but the distance is sqrt(0.64 + 0.64), about 1.13. This
        // row tells a round reach from a square one.
        QTest::addRow("%s at 0.8 right and 0.8 up, outside the circle: missed", p.name)
            << p.target << WorldPoint{0.8, 0.8} << false;
    }
}

void TestForm2Mouse::press_reaches_less_than_one_unit()
{
    QFETCH(Target, target);
    QFETCH(WorldPoint, offset);
    QFETCH(bool, hit);
    Screen s;
    const QList<WorldPoint> before = all_points(s.form);
    const WorldPoint at = stored(s.form, target) + offset;
    s.form.mouse_down(at);
    // A miss must change nothing: no drag, no target, and all five points where they were.
    if (!hit) {
        QCOMPARE(s.form.drag_state(), DragState::Idle);
        QCOMPARE(s.form.scene().drag_target(), Target::None);
        QCOMPARE(all_points(s.form), before);
        return;
    }
    QCOMPARE(s.form.drag_state(), DragState::Dragging);
    QCOMPARE(s.form.scene().drag_target(), target);
    // On a hit the point jumps to the pointer at once, before any move, so it is stored at the
    // press position and not at its old place.
    QCOMPARE(stored(s.form, target), at);
    // The press itself draws nothing: the overlay still shows the figure as it was.
    QVERIFY(red_sides_at(s.form.canvas(), s.overlay(), start_a, start_b, start_c));
    s.form.mouse_up(at);
    QCOMPARE(s.form.drag_state(), DragState::Idle);
    // The target outlives the release, so `drag_state()` and not `drag_target()` tells whether a
    // drag is running.
    QCOMPARE(s.form.scene().drag_target(), target);
}

void TestForm2Mouse::press_picks_by_order_data()
{
    // Set-up: a point is first dragged close to another one; then a press falls within
    // reach of both.
    QTest::addColumn<Target>("placed");
    // `placed` is dragged next to `near`; `jumped` lists the points that take the press position,
    // and `target` is the one that follows later moves.
    QTest::addColumn<Target>("near");
    QTest::addColumn<QList<Target>>("jumped");
    QTest::addColumn<Target>("target");
    // In the rows with A or B, the first point in order jumps alone. In the rows among C, P and Q,
    // both points jump and the later one becomes the target.
    QTest::newRow("A before B") << Target::B << Target::A << QList<Target>{Target::A} << Target::A;
    QTest::newRow("A before C") << Target::C << Target::A << QList<Target>{Target::A} << Target::A;
    QTest::newRow("B before Q") << Target::Q << Target::B << QList<Target>{Target::B} << Target::B;
    QTest::newRow("C and P both jump, P is dragged")
        << Target::C << Target::P << QList<Target>{Target::C, Target::P} << Target::P;
    QTest::newRow("P and Q both jump, Q is dragged")
        << Target::P << Target::Q << QList<Target>{Target::P, Target::Q} << Target::Q;
    QTest::newRow("C and Q both jump, Q is dragged")
        << Target::Q << Target::C << QList<Target>{Target::C, Target::Q} << Target::Q;
}

void TestForm2Mouse::press_picks_by_order()
{
    QFETCH(Target, placed);
    QFETCH(Target, near);
    QFETCH(QList<Target>, jumped);
    QFETCH(Target, target);
    Screen s;
    const WorldPoint other = stored(s.form, near);
    // The drag goes in short steps so that the point is never left behind. In the first row B
    // travels from (-16, -8) to (-10.4, 2), about 11.46 units, which makes 23 steps.
    drag(s.form, stored(s.form, placed), other + WorldPoint{0.6, 0});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(stored(s.form, placed), (other + WorldPoint{0.6, 0}));

    // The press lies sqrt(0.09 + 0.01), about 0.32 units, from both points, so distance cannot
    // decide between them and only the order does.
    const WorldPoint press = other + WorldPoint{0.3, 0.1};
    const Target every[] = {Target::A, Target::B, Target::C, Target::P, Target::Q};
    // Taken after the set-up drag and before the press, so the expected position of `placed` is
    // its new one.
    QMap<Target, WorldPoint> before;
    for (Target t : every)
        before[t] = stored(s.form, t);
    s.form.mouse_down(press);
    QCOMPARE(s.form.scene().drag_target(), target);
    for (Target t : every)
        QCOMPARE(stored(s.form, t), jumped.contains(t) ? press : before[t]);
    // The drag goes on with the target alone; a point that jumped with it stays.
    const WorldPoint to = press + WorldPoint{0.5, -0.4};
    // This move is about 0.64 units long, so a point left at `press` is still within reach of it;
    // it stays because it is not the target.
    s.form.mouse_move(to);
    QCOMPARE(stored(s.form, target), to);
    for (Target t : jumped) {
        if (t != target)
            QCOMPARE(stored(s.form, t), press);
    }
}

void TestForm2Mouse::drag_redraws_the_figure_on_the_overlay()
{
    Screen s;
    const WorldPoint c{-3, -3};
    drag(s.form, start_c, c);
    QCOMPARE(s.form.scene().point_c(), c);
    QCOMPARE(s.form.drag_state(), DragState::Idle);
    QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
    QVERIFY(red_sides_at(s.form.canvas(), s.overlay(), start_a, start_b, c));
    QVERIFY(blue_shaft(s.form.canvas(), s.overlay(), start_p, start_q));
    // The middle of the old side BC, (-9, -8), lies off the new triangle. Ink there would mean the
    // overlay was not cleared before redrawing.
    QVERIFY(transparent_at(s.form.canvas(), s.overlay(), 0.5 * (start_b + start_c)));
    // Editing draws on the overlay alone, so the persistent layer must still be blank white.
    QCOMPARE(count_pixels_unlike(s.persistent(), Qt::white), 0);
}

void TestForm2Mouse::jerk_leaves_the_point_behind_until_the_pointer_returns()
{
    Screen s;
    s.form.mouse_down(start_c);
    s.form.mouse_move(start_c + WorldPoint{0.5, 0});
    const WorldPoint left_at = s.form.scene().point_c();
    // `copy()` gives the snapshot pixels of its own, so later drawing on the overlay cannot change
    // it.
    const QImage overlay = s.overlay().copy();
    // A jerk of 1.5 units: the point stays, and nothing is redrawn.
    s.form.mouse_move(left_at + WorldPoint{1.5, 0});
    s.form.mouse_move(left_at + WorldPoint{3, 2});
    // This position is exactly one unit from the point, which is still out of reach, as it is for
    // a press.
    s.form.mouse_move(left_at + WorldPoint{1, 0});
    QCOMPARE(s.form.scene().point_c(), left_at);
    QCOMPARE(s.overlay(), overlay);
    QCOMPARE(s.form.drag_state(), DragState::Dragging);
    // Back within reach with the button still held: the drag goes on from there.
    const WorldPoint back = left_at + WorldPoint{0, 0.9};
    // The pointer is 0.9 from the point but about 1.35 from its own last position, so the reach is
    // measured from the point left behind and not from the previous move.
    s.form.mouse_move(back);
    QCOMPARE(s.form.scene().point_c(), back);
    s.form.mouse_move(back + WorldPoint{0.5, 0.5});
    QCOMPARE(s.form.scene().point_c(), (back + WorldPoint{0.5, 0.5}));
    QVERIFY(red_sides_at(s.form.canvas(), s.overlay(), start_a, start_b, s.form.scene().point_c()));
}

void TestForm2Mouse::second_press_ends_the_drag()
{
    Screen s;
    s.form.mouse_down(start_c);
    QCOMPARE(s.form.drag_state(), DragState::Dragging);
    // A second button pressed on another point picks nothing up; it ends the drag.
    s.form.mouse_down(start_a);
    QCOMPARE(s.form.drag_state(), DragState::Idle);
    QCOMPARE(s.form.scene().point_a(), start_a);
    // Half a unit would be within reach of C, so C stays only because no drag is running any more.
    s.form.mouse_move(start_c + WorldPoint{0.5, 0});
    QCOMPARE(s.form.scene().point_c(), start_c);
    // The first button's release arrives after the drag has ended and must leave the state idle.
    s.form.mouse_up(start_c);
    QCOMPARE(s.form.drag_state(), DragState::Idle);
}

void TestForm2Mouse::every_button_drags_through_the_canvas_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestForm2Mouse::every_button_drags_through_the_canvas()
{
    QFETCH(Qt::MouseButton, button);
    Screen s;
    CanvasView* canvas = &s.form.canvas_view();
    const QPoint from = widget_point(s.form, start_c);
    QTest::mousePress(canvas, button, {}, from);
    QCOMPARE(s.form.drag_state(), DragState::Dragging);
    // The point takes the reported position of the rounded pixel, which need not equal `start_c`.
    QCOMPARE(s.form.scene().point_c(), reported(s.form, from));
    QPoint at = from;
    for (int i = 0; i < 6; ++i) {
        // Each step is 10 pixels long. It has to stay under one world unit, or the point would be
        // left behind and the final comparison would fail.
        at += QPoint(8, -6);
        QTest::mouseMove(canvas, at);
    }
    QTest::mouseRelease(canvas, button, {}, at);
    QCOMPARE(s.form.drag_state(), DragState::Idle);
    QCOMPARE(s.form.scene().point_c(), reported(s.form, at));
    QVERIFY(red_sides_at(s.form.canvas(), s.overlay(), start_a, start_b, s.form.scene().point_c()));
    // Moving without a button afterwards changes nothing.
    QTest::mouseMove(canvas, at + QPoint(5, 5));
    QCOMPARE(s.form.scene().point_c(), reported(s.form, at));
}

void TestForm2Mouse::stepping_ignores_the_mouse()
{
    Screen s;
    s.form.ui().manual_button->click();
    // The snapshot comes after the click, because the first step itself may draw; only changes
    // caused by the mouse count.
    const QImage overlay = s.overlay().copy();
    s.form.mouse_down(start_c);
    QCOMPARE(s.form.drag_state(), DragState::Idle);
    s.form.mouse_move(start_c + WorldPoint{0.5, 0});
    s.form.mouse_up(start_c + WorldPoint{0.5, 0});
    QCOMPARE(s.form.scene().point_c(), start_c);
    QCOMPARE(s.overlay(), overlay);
    QCOMPARE(s.form.scene().mode(), TranslationMode::Stepping);
}

void TestForm2Mouse::moved_press_away_from_the_green_point_does_nothing()
{
    Screen s;
    s.form.ui().automatic_button->click();
    const WorldPoint green = s.form.scene().green_point();
    const QImage overlay = s.overlay().copy();
    // Exactly one unit away, and on a vertex of the triangle, which no longer drags.
    for (const WorldPoint& at : {green + WorldPoint{1, 0}, start_c}) {
        // Each press is followed by a short move, so that a press taken by mistake would shift the
        // green point or C and show up after the loop.
        s.form.mouse_down(at);
        QCOMPARE(s.form.drag_state(), DragState::Idle);
        s.form.mouse_move(at + WorldPoint{0.3, 0});
        s.form.mouse_up(at + WorldPoint{0.3, 0});
    }
    QCOMPARE(s.form.scene().green_point(), green);
    QCOMPARE(s.form.scene().point_c(), start_c);
    QCOMPARE(s.overlay(), overlay);
}

void TestForm2Mouse::green_point_drags_a_copy_of_the_arrow_data()
{
    QTest::addColumn<bool>("reshaped");
    QTest::addColumn<QList<WorldPoint>>("path");
    QTest::newRow("a small step") << false << QList<WorldPoint>{{-0.5, 6}};
    // The moves here are up to 26 units long, from (12, -9) to (-14, -10). The green point follows
    // them all, without the reach limit that holds for the figure's points.
    QTest::newRow("a fast sweep across the canvas")
        << false << QList<WorldPoint>{{12, -9}, {-14, -10}, {3, -2}};
    // Q is first dragged to (-6, -2), so PQ becomes (3, -7) and the copy has to take its direction
    // from the reshaped arrow.
    QTest::newRow("a reshaped arrow pointing down") << true << QList<WorldPoint>{{10, 0}, {-6, -4}};
}

void TestForm2Mouse::green_point_drags_a_copy_of_the_arrow()
{
    QFETCH(bool, reshaped);
    QFETCH(QList<WorldPoint>, path);
    Screen s;
    if (reshaped)
        drag(s.form, start_q, {-6, -2});
    const WorldPoint p = s.form.scene().point_p();
    const WorldPoint q = s.form.scene().point_q();
    s.form.ui().automatic_button->click();
    const WorldPoint green = s.form.scene().green_point();
    const QImage persistent = s.persistent().copy();
    // The press is about 0.57 units off the green point, within reach, and the green point jumps
    // to it before any move.
    s.form.mouse_down(green + WorldPoint{0.4, -0.4});
    QCOMPARE(s.form.drag_state(), DragState::Dragging);
    QCOMPARE(s.form.scene().green_point(), (green + WorldPoint{0.4, -0.4}));
    for (const WorldPoint& m : path)
        s.form.mouse_move(m);
    // The last position decides the result, so `path` must not be empty.
    const WorldPoint m = path.last();
    s.form.mouse_up(m);

    QCOMPARE(s.form.scene().green_point(), m);
    QCOMPARE(s.form.scene().point_p(), p);
    QCOMPARE(s.form.scene().point_q(), q);
    QCOMPARE(s.persistent(), persistent);
    QCOMPARE(s.form.scene().mode(), TranslationMode::Moved);
    const Canvas& canvas = s.form.canvas();
    // The copy: same length and direction as PQ, its middle under the pointer, with the
    // green point drawn again there.
    const WorldPoint half = 0.5 * (q - p);
    // The fractions leave out the middle, 0.5, because the green point covers the shaft there.
    QVERIFY(blue_shaft(canvas, s.overlay(), m - half, m + half, {0.1, 0.3, 0.7, 0.85}));
    QVERIFY(has_color_near(canvas, s.overlay(), m - 0.97 * half, Qt::blue, 1, 10));
    QCOMPARE(pixel_at(canvas, s.overlay(), m), QColor(Qt::green));
    // Its head at the end of Q's side, and none at P's.
    const auto [head_first, head_second] = head_ends(m - half, m + half);
    QVERIFY(has_color_near(canvas, s.overlay(), head_first, Qt::blue, 1, 10));
    QVERIFY(has_color_near(canvas, s.overlay(), head_second, Qt::blue, 1, 10));
    // Swapping the ends gives the places where the head would lie if the copy pointed from Q to P.
    const auto [wrong_first, wrong_second] = head_ends(m + half, m - half);
    QVERIFY(!has_color_near(canvas, s.overlay(), wrong_first, Qt::blue, 1, 60));
    QVERIFY(!has_color_near(canvas, s.overlay(), wrong_second, Qt::blue, 1, 60));
    // Nothing past its ends, nor along the arrow turned a quarter.
    const WorldPoint quarter{-half.y, half.x};
    QVERIFY(!has_color_near(canvas, s.overlay(), m - 1.3 * half, Qt::blue, 1, 60));
    QVERIFY(!has_color_near(canvas, s.overlay(), m + 1.3 * half, Qt::blue, 1, 60));
    QVERIFY(!has_color_near(canvas, s.overlay(), m + 0.6 * quarter, Qt::blue, 1, 60));
    // The translation's last frame and green point have left the overlay.
    QVERIFY(!near(pixel_at(canvas, s.overlay(), green), Qt::green, 60));
    // `d` is the translation itself, (16, 3) for the start arrow, so these are the corners of the
    // moved triangle.
    const WorldPoint d = q - p;
    QVERIFY(!red_sides_at(canvas, s.overlay(), start_a + d, start_b + d, start_c + d));
}

void TestForm2Mouse::next_drag_starts_where_the_copy_was_left()
{
    Screen s;
    s.form.ui().automatic_button->click();
    const WorldPoint green = s.form.scene().green_point();
    const WorldPoint left{8, -8};
    s.form.mouse_down(green);
    s.form.mouse_move(left);
    s.form.mouse_up(left);
    // The old place must no longer answer, since the reach now goes by where the copy was dropped.
    s.form.mouse_down(green);
    QCOMPARE(s.form.drag_state(), DragState::Idle);
    s.form.mouse_down(left + WorldPoint{0, 0.9});
    QCOMPARE(s.form.drag_state(), DragState::Dragging);
    // The green point is not one of the five named targets, so its drag runs with `None`; do not
    // take `None` to mean that nothing is held.
    QCOMPARE(s.form.scene().drag_target(), Target::None);
}

// The include below brings in the meta-object code that a `Q_OBJECT` class defined in a .cpp file
// needs.
QTEST_MAIN(TestForm2Mouse)
#include "tst_form2_mouse.moc"
