/*
 * Checks how Form4 answers the mouse: picking and dragging points, and turning the reflected image
 * over by hand. Most tests call mouse_down, mouse_move and mouse_up with world coordinates; the
 * last ones send real Qt events to the widgets. Afterwards they compare the scene's points, target
 * and mode, the drag state, and the ink on two layers: the persistent image with the axis and the
 * overlay with the moving triangle. Each test builds its own Screen, so none depends on what
 * another left behind.
 */
#include "tests/reflection/form4_probe.h"

#include <cmath>
#include <numbers>

using namespace zukei;
using namespace zukei::test;

using Target = Form4::DragTarget;
// QFETCH and addColumn pass their cells through Qt's meta-type system, and these macros declare
// the two types to it. They have to stand outside every namespace, hence the full names.
Q_DECLARE_METATYPE(zukei::WorldPoint)
Q_DECLARE_METATYPE(zukei::Form4::DragTarget)

namespace {

// None falls through to the same result as AxisP2, so callers must pass a real target and treat
// None as a separate case.
WorldPoint point_of(const Form4& form, Target target)
{
    const ReflectionScene& scene = form.scene();
    switch (target) {
    case Target::A:
        return scene.point_a();
    case Target::B:
        return scene.point_b();
    case Target::C:
        return scene.point_c();
    case Target::AxisP1:
        return scene.axis_p1();
    case Target::AxisP2:
    case Target::None:
        break;
    }
    return scene.axis_p2();
}

// None is left out because it names no point. press_picks_within_reach sizes its snapshot and its
// loops with a literal 5, which has to change together with this list.
constexpr Target all_targets[] = {Target::A, Target::B, Target::C, Target::AxisP1, Target::AxisP2};

/// The pixel of the canvas widget (logical pixels) at world point `at`.
QPoint pixel(const Form4& form, WorldPoint at)
{
    // toPoint rounds to whole pixels, so a real event lands up to half a pixel off in each
    // direction. At 20 pixels a unit that is 0.025, or about 0.035 diagonally.
    return form.canvas().to_pixel(at).toPoint();
}

/// The image of `p` in the vertical start axis at the fraction t of the turn.
WorldPoint turned(WorldPoint p, double t)
{
    // t = 0 leaves the point in place, 0.5 puts it on the axis and 1 at its mirror place. A at
    // (-4, 7) with t = 0.75 gives x = -4 * (1 - 1.5) = 2.
    return {p.x * (1 - 2 * t), p.y};
}

} // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name once for
// every row it added.
class TestForm4Mouse : public QObject {
    Q_OBJECT

private slots:
    void press_picks_within_reach_data();
    void press_picks_within_reach();
    void a_before_b_before_the_rest_data();
    void a_before_b_before_the_rest();
    void every_point_within_reach_jumps_data();
    void every_point_within_reach_jumps();
    void pointer_running_away_leaves_the_point();
    void dragging_a_vertex_redraws_the_overlay_only();
    void a_button_held_as_its_window_goes_does_nothing();
    void dragging_an_axis_point_moves_the_drawn_axis();
    void second_press_ends_the_drag();
    void reflected_presses_move_nothing();
    void turning_over_follows_the_pointer_data();
    void turning_over_follows_the_pointer();
    void upper_half_folds_onto_the_lower_data();
    void upper_half_folds_onto_the_lower();
    void real_mouse_events_drag_data();
    void real_mouse_events_drag();
    void real_mouse_events_turn_over();
};

// The rows pin the reach as strictly less than one unit: 0.99 picks the point, exactly 1 does not.
void TestForm4Mouse::press_picks_within_reach_data()
{
    QTest::addColumn<WorldPoint>("press");
    QTest::addColumn<Target>("picked");
    QTest::newRow("A exactly one unit away") << WorldPoint{-3, 7} << Target::None;
    QTest::newRow("A 0.99 away") << WorldPoint{-4 + 0.99, 7} << Target::A;
    QTest::newRow("B 0.5 away") << WorldPoint{-14, -0.5} << Target::B;
    // The offset is (-0.36, -0.48), whose length is sqrt(0.1296 + 0.2304) = 0.6.
    QTest::newRow("C 0.6 away") << WorldPoint{-8.36, -6.48} << Target::C;
    QTest::newRow("axis_p1 0.3 away") << WorldPoint{0.3, 12.238771} << Target::AxisP1;
    QTest::newRow("axis_p2 exactly one unit away") << WorldPoint{0, -11.238771} << Target::None;
    QTest::newRow("axis_p2 0.9 away") << WorldPoint{-0.9, -12.238771} << Target::AxisP2;
    QTest::newRow("nothing near") << WorldPoint{10, 0} << Target::None;
}

void TestForm4Mouse::press_picks_within_reach()
{
    QFETCH(WorldPoint, press);
    QFETCH(Target, picked);
    Screen s;
    Form4& f = s.form;
    // Exactly on the frame's edges less one, so that the rows' distances are exact.
    f.scene().set_point(Target::AxisP1, {0, 12.238771});
    f.scene().set_point(Target::AxisP2, {0, -12.238771});
    // Taken after the axis points are placed, so that the comparison below sees only what the
    // press changed.
    WorldPoint before[5];
    for (int i = 0; i < 5; ++i)
        before[i] = point_of(f, all_targets[i]);

    f.mouse_down(press);
    QCOMPARE(f.scene().drag_target(), picked);
    QCOMPARE(f.drag_state(), picked == Target::None ? DragState::Idle : DragState::Dragging);
    for (int i = 0; i < 5; ++i) {
        // The picked point jumps onto the pointer at the press itself, before any move. For a row
        // with None no target matches, so all five points must still be where they were.
        const WorldPoint expected = all_targets[i] == picked ? press : before[i];
        QCOMPARE(point_of(f, all_targets[i]), expected);
    }
}

void TestForm4Mouse::a_before_b_before_the_rest_data()
{
    QTest::addColumn<Target>("winner");
    QTest::addColumn<Target>("loser");
    QTest::newRow("A before B") << Target::A << Target::B;
    QTest::newRow("A before axis_p1") << Target::A << Target::AxisP1;
    QTest::newRow("B before C") << Target::B << Target::C;
    QTest::newRow("B before axis_p2") << Target::B << Target::AxisP2;
}

void TestForm4Mouse::a_before_b_before_the_rest()
{
    QFETCH(Target, winner);
    QFETCH(Target, loser);
    Screen s;
    Form4& f = s.form;
    const WorldPoint w = point_of(f, winner);
    // The press below falls halfway between the two points, about 0.32 from each. Distance
    // therefore cannot decide, and only the order of the targets can.
    const WorldPoint l = w + WorldPoint{0.6, 0.2};
    f.scene().set_point(loser, l);
    const WorldPoint press = w + WorldPoint{0.3, 0.1};
    f.mouse_down(press);
    QCOMPARE(f.scene().drag_target(), winner);
    QCOMPARE(point_of(f, winner), press);
    QCOMPARE(point_of(f, loser), l);
    // The pointer is now about 0.22 from the loser, well within reach, yet a drag under way does
    // not pick up another point.
    f.mouse_move(press + WorldPoint{0.5, 0});
    QCOMPARE(point_of(f, winner), (press + WorldPoint{0.5, 0}));
    QCOMPARE(point_of(f, loser), l);
}

// C and the two axis points have no precedence among themselves, unlike A and B: each one in reach
// jumps to the press, and the later of the pair is the one dragged.
void TestForm4Mouse::every_point_within_reach_jumps_data()
{
    QTest::addColumn<Target>("near");
    QTest::addColumn<Target>("dragged");
    QTest::newRow("C and axis_p1") << Target::C << Target::AxisP1;
    QTest::newRow("C and axis_p2") << Target::C << Target::AxisP2;
    QTest::newRow("the two axis points") << Target::AxisP1 << Target::AxisP2;
}

void TestForm4Mouse::every_point_within_reach_jumps()
{
    QFETCH(Target, near);
    QFETCH(Target, dragged);
    Screen s;
    Form4& f = s.form;
    const WorldPoint d = point_of(f, dragged);
    // With the press at (0.3, -0.2) from the dragged point, both points are about 0.36 away from
    // it.
    f.scene().set_point(near, d + WorldPoint{0.6, 0});
    const WorldPoint press = d + WorldPoint{0.3, -0.2};
    f.mouse_down(press);
    QCOMPARE(point_of(f, near), press);
    QCOMPARE(point_of(f, dragged), press);
    QCOMPARE(f.scene().drag_target(), dragged);

    // Towards the middle of the canvas, where the whole axis stays in sight.
    const WorldPoint to = d + WorldPoint{3, d.y > 0 ? -2.0 : 2.0};
    // The way is about 3.2 or 3.5 units long, so ten steps keep each move near a third of a unit.
    // One single move would exceed the reach and leave the point behind.
    for (int i = 1; i <= 10; ++i)
        f.mouse_move(press + (i / 10.0) * (to - press));
    f.mouse_up(to);
    QCOMPARE(point_of(f, dragged), to);
    // The other point jumped with the press but does not take part in the drag that follows.
    QCOMPARE(point_of(f, near), press);
    QVERIFY(
        solid_line(s.canvas(), s.persistent(), f.scene().axis_p1(), f.scene().axis_p2(), blackish));
    QCOMPARE(mode_disagreement(f), QString());
}

void TestForm4Mouse::pointer_running_away_leaves_the_point()
{
    Screen s;
    Form4& f = s.form;
    f.mouse_down(start_a);
    // The reach applies to moves too, and is again strict: exactly one unit away the point stays.
    // It is measured from the point, not from the last pointer position, which is why the return
    // to about 0.57 away catches it again.
    f.mouse_move(start_a + WorldPoint{1.0, 0});
    QCOMPARE(f.scene().point_a(), start_a);
    f.mouse_move(start_a + WorldPoint{3, 0});
    QCOMPARE(f.scene().point_a(), start_a);
    // Back within reach with the button still held: the point follows again.
    f.mouse_move(start_a + WorldPoint{0.4, 0.4});
    QCOMPARE(f.scene().point_a(), (start_a + WorldPoint{0.4, 0.4}));
    QCOMPARE(f.drag_state(), DragState::Dragging);
}

void TestForm4Mouse::dragging_a_vertex_redraws_the_overlay_only()
{
    Screen s;
    Form4& f = s.form;
    // A deep copy, which later drawing on the layer cannot alter.
    const QImage persistent_before = s.persistent().copy();
    const WorldPoint to{-9, -3};
    drag(f, start_c, to);
    QCOMPARE(f.scene().point_c(), to);
    QVERIFY(s.persistent() == persistent_before);
    QVERIFY(solid_triangle(s.canvas(), s.overlay(), start_a, start_b, to, reddish));
    // The middle of the old side AC is (-6, 0.5). The new side passes x = -7.25 at that height, so
    // ink here could only be left over from the old triangle.
    QVERIFY(!ink_near(s.canvas(), s.overlay(), 0.5 * (start_a + start_c), reddish, 2));
}

void TestForm4Mouse::dragging_an_axis_point_moves_the_drawn_axis()
{
    Screen s;
    Form4& f = s.form;
    const WorldPoint old_p2 = f.scene().axis_p2();
    const WorldPoint to{6, old_p2.y};
    drag(f, old_p2, to);
    QCOMPARE(f.scene().axis_p2(), to);
    const Canvas& c = s.canvas();
    QVERIFY(solid_line(c, s.persistent(), f.scene().axis_p1(), to, blackish));
    // A point of the old axis. At y = -8 the new one runs near x = 5, so the old line must have
    // been erased.
    QVERIFY(!ink_near(c, s.persistent(), {0, -8}, blackish, 2));
    QVERIFY(!ink_near(c, s.persistent(), old_p2, blackish, 2));
    QVERIFY(solid_triangle(c, s.overlay(), start_a, start_b, start_c, reddish));
    QCOMPARE(mode_disagreement(f), QString());
}

void TestForm4Mouse::second_press_ends_the_drag()
{
    Screen s;
    Form4& f = s.form;
    f.mouse_down(start_a);
    QCOMPARE(f.drag_state(), DragState::Dragging);
    f.mouse_down(start_a);
    QCOMPARE(f.drag_state(), DragState::Idle);
    // Half a unit is within reach, so A stays only because the drag has ended.
    f.mouse_move(start_a + WorldPoint{0.5, 0});
    QCOMPARE(f.scene().point_a(), start_a);
    // The target outlives the drag; whether one is running can be told only from drag_state.
    QCOMPARE(f.scene().drag_target(), Target::A);
}

void TestForm4Mouse::reflected_presses_move_nothing()
{
    Screen s;
    Form4& f = s.form;
    f.ui().automatic_button->click();
    for (const Target target : all_targets) {
        const WorldPoint p = point_of(f, target);
        // About 0.42 from the point, a distance that would pick it up in editing mode.
        const WorldPoint press = p + WorldPoint{0.3, 0.3};
        f.mouse_down(press);
        QCOMPARE(f.drag_state(), DragState::Dragging);
        f.mouse_move(press + WorldPoint{0.3, 0});
        // The release is needed in every round: a second press without it would end the drag
        // instead of starting one.
        f.mouse_up(press);
        QCOMPARE(point_of(f, target), p);
    }
    QCOMPARE(f.scene().drag_target(), Target::None);
    QCOMPARE(f.scene().mode(), ReflectionMode::Reflected);
    QCOMPARE(mode_disagreement(f), QString());
}

void TestForm4Mouse::turning_over_follows_the_pointer_data()
{
    QTest::addColumn<WorldPoint>("pointer");
    QTest::addColumn<double>("t");
    QTest::addColumn<int>("width");
    // Turns the phase theta into the fraction t: 0 gives 1, the mirror place; pi gives 0, on ABC;
    // a quarter turn either way gives 0.5, flat on the axis.
    const auto fraction = [](double theta) { return (1 + std::cos(theta)) / 2; };
    // Half a turn exactly: sin(-pi) rounds to just below 0 and floors the width to 3.
    QTest::newRow("left of the centre: on ABC") << WorldPoint{-5, 0} << 0.0 << 3;
    // atan of y / x covers only the right half plane, so pointers left of the centre have pi
    // added. Here -0.2 / -5 = 0.04, and t is about 0.0004.
    QTest::newRow("just below the line, left: on ABC, flat")
        << WorldPoint{-5, -0.2} << fraction(std::atan(0.04) + std::numbers::pi) << 4;
    // The 0.001 stands in for x = 0 in the quotient. It makes t about 0.5001, which shifts A less
    // than a thousandth of a unit off the axis.
    QTest::newRow("straight below: flat on the axis")
        << WorldPoint{0, -5} << fraction(std::atan(-5 / 0.001)) << 6;
    QTest::newRow("on the centre: at the mirror place") << WorldPoint{0, 0} << 1.0 << 4;
    QTest::newRow("right of the centre: at the mirror place") << WorldPoint{7, 0} << 1.0 << 4;
    QTest::newRow("lower right") << WorldPoint{5, -2} << fraction(std::atan(-0.4)) << 5;
    // The cosine is -2 / sqrt(29), about -0.371, so t is about 0.314 and A's image stands at x =
    // -1.49.
    QTest::newRow("lower left") << WorldPoint{-2, -5} << fraction(std::atan(2.5) + std::numbers::pi)
                                << 6;
}

void TestForm4Mouse::turning_over_follows_the_pointer()
{
    QFETCH(WorldPoint, pointer);
    QFETCH(double, t);
    QFETCH(int, width);
    Screen s;
    Form4& f = s.form;
    // B level with C, so that the side BC of every image is horizontal.
    const WorldPoint b{-14, -6};
    drag(f, start_b, b);
    // B has to be moved before this click, since presses move no point once the figure is
    // reflected.
    f.ui().automatic_button->click();
    // The press may be anywhere; it draws nothing.
    f.mouse_down({15, 10});
    f.mouse_move(pointer);

    const Canvas& c = s.canvas();
    const WorldPoint a_t = turned(start_a, t);
    const WorldPoint b_t = turned(b, t);
    const WorldPoint c_t = turned(start_c, t);
    QVERIFY(solid_triangle(c, s.overlay(), a_t, b_t, c_t, bluish));
    // The click left an image at the mirror place on the overlay; this shows that the move cleared
    // it. The half unit leaves room for the stroke, which reaches at most 3 pixels, or 0.15, past
    // a vertex.
    QCOMPARE(count_ink(c, s.overlay(), bluish, std::max({a_t.x, b_t.x, c_t.x}) + 0.5), 0);
    QCOMPARE(count_ink(c, s.overlay(), reddish), 0);
    // Near t = 0.5 the side BC shrinks to almost nothing and cannot be measured. The width is then
    // taken across the upright stroke on the axis, at (0, 2), which lies between the image's ends
    // at y = 7 and y = -6.
    const bool flat = std::abs(1 - 2 * t) < 0.01;
    const int measured = flat ? stroke_width(c, s.overlay(), {0, 2}, false)
                              : stroke_width(c, s.overlay(), 0.5 * (b_t + c_t), true);
    QCOMPARE(measured, width);
    // The construction stays under the turned image; B's image is (14, -6).
    QCOMPARE(mode_disagreement(f, {start_a_image, {14, -6}, start_c_image}), QString());
}

// Both pointers of a row have the same cosine and so the same t: for (3, 4) and (3, -4) it is (1 +
// 0.6) / 2 = 0.8. Comparing whole overlays also covers the stroke width.
void TestForm4Mouse::upper_half_folds_onto_the_lower_data()
{
    QTest::addColumn<WorldPoint>("upper");
    QTest::addColumn<WorldPoint>("lower");
    QTest::newRow("right") << WorldPoint{3, 4} << WorldPoint{3, -4};
    QTest::newRow("left") << WorldPoint{-2, 5} << WorldPoint{-2, -5};
    QTest::newRow("straight above") << WorldPoint{0, 6} << WorldPoint{0, -6};
}

void TestForm4Mouse::upper_half_folds_onto_the_lower()
{
    QFETCH(WorldPoint, upper);
    QFETCH(WorldPoint, lower);
    Screen s;
    Form4& f = s.form;
    f.ui().automatic_button->click();
    f.mouse_down(lower);
    f.mouse_move(lower);
    const QImage from_lower = s.overlay().copy();
    // Moves the image elsewhere first; otherwise the last comparison would also pass if the move
    // to the upper point drew nothing.
    f.mouse_move({15, -1});
    QVERIFY(s.overlay() != from_lower);
    f.mouse_move(upper);
    QVERIFY(s.overlay() == from_lower);
}

void TestForm4Mouse::real_mouse_events_drag_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left button") << Qt::LeftButton;
    QTest::newRow("right button") << Qt::RightButton;
}

void TestForm4Mouse::real_mouse_events_drag()
{
    QFETCH(Qt::MouseButton, button);
    Screen s;
    Form4& f = s.form;
    QWidget* canvas = &f.canvas_view();
    const WorldPoint to = start_a + WorldPoint{3, -2};
    QTest::mousePress(canvas, button, {}, pixel(f, start_a));
    QCOMPARE(f.scene().drag_target(), Target::A);
    // Twelve steps of about 0.3 units, or 6 pixels, keep the pointer within reach of A all the
    // way.
    for (int i = 1; i <= 12; ++i)
        QTest::mouseMove(canvas, pixel(f, start_a + (i / 12.0) * (to - start_a)));
    QTest::mouseRelease(canvas, button, {}, pixel(f, to));
    QCOMPARE(f.drag_state(), DragState::Idle);
    // One pixel is a twentieth of a unit.
    QVERIFY(std::hypot(f.scene().point_a().x - to.x, f.scene().point_a().y - to.y) < 0.05);
    // Uses A's actual position, because whole-pixel events may leave it slightly off the intended
    // end.
    QVERIFY(
        solid_triangle(s.canvas(), s.overlay(), f.scene().point_a(), start_b, start_c, reddish));
}

void TestForm4Mouse::real_mouse_events_turn_over()
{
    Screen s;
    Form4& f = s.form;
    QWidget* canvas = &f.canvas_view();
    QTest::mouseClick(f.ui().automatic_button, Qt::LeftButton);
    QTest::mousePress(canvas, Qt::LeftButton, {}, pixel(f, {-5, 0}));
    QTest::mouseMove(canvas, pixel(f, {-5, -5}));
    // The last pointer position alone sets the phase: straight below the centre, half way over.
    QTest::mouseMove(canvas, pixel(f, {0, -5}));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, pixel(f, {0, -5}));
    QCOMPARE(f.drag_state(), DragState::Idle);
    // Flat on the axis, and it stays on the overlay after the release.
    QVERIFY(solid_line(s.canvas(), s.overlay(), {0, 7}, {0, -6}, bluish));
    QCOMPARE(count_ink(s.canvas(), s.overlay(), bluish, 0.5), 0);
}

// A button held down by the mouse while the window goes (オープニングへ by the keyboard) does
// nothing when the mouse lets go: the hidden screen stays in its first mode, with nothing
// running behind the opening screen, and opens again as the pupil left it.
void TestForm4Mouse::a_button_held_as_its_window_goes_does_nothing()
{
    Screen s;
    QPushButton& command = *s.form.ui().automatic_button;
    QTest::mousePress(&command, Qt::LeftButton, {}, command.rect().center());
    // click() sends no mouse event, so the other button is still held down when the window hides.
    s.form.ui().opening_button->click();
    QVERIFY(!s.form.isVisible());
    QTest::mouseRelease(&command, Qt::LeftButton, {}, command.rect().center());
    QCOMPARE(s.scene.mode(), ReflectionMode::Editing);
    QCOMPARE(command.text(), text::automatic);
    // The reflection's frames are paced by pauses of this clock, so a count of zero shows that no
    // animation began.
    QCOMPARE(s.clock.pauses(), 0);
}

// QTEST_MAIN supplies main with an application object. The .moc file is included because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestForm4Mouse)
#include "tst_form4_mouse.moc"
