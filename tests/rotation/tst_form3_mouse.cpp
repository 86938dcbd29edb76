// Reshaping the triangle and moving O with the mouse on the rotation screen.

#include "window/controls.h"
#include "tests/rotation/form3_fixture.h"

#include <QTest>

using namespace zukei;
using namespace zukei::test;

// QTest::addColumn takes only types known to the meta-type system, and the macro has to stand
// outside any namespace, ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(zukei::WorldPoint)
Q_DECLARE_METATYPE(zukei::RotationDragTarget)

namespace {

using Target = RotationDragTarget;

// Reads the live point from the scene, so a test can name a point by its data column. Whatever is
// not A, B or C falls to the default and reads as O, and that includes Target::None.
WorldPoint stored(const Form3& screen, Target target)
{
    switch (target) {
    case Target::A:
        return screen.scene().point_a();
    case Target::B:
        return screen.scene().point_b();
    case Target::C:
        return screen.scene().point_c();
    default:
        return screen.scene().point_o();
    }
}

WorldPoint start_of(Target target)
{
    switch (target) {
    case Target::A:
        return start_a;
    case Target::B:
        return start_b;
    case Target::C:
        return start_c;
    default:
        return start_o;
    }
}

} // namespace

// Mouse input goes in through mouse_down, mouse_move and mouse_up, or through real events on the
// canvas view, and the outcome is read back from two sides: the points and the drag target from
// the scene, the drawn figure from the canvas layers. Qt Test finds the tests as private slots and
// runs a slot once for each row of its _data partner.
class TestForm3Mouse : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void overlapping_points_pick_in_order_data();
    void overlapping_points_pick_in_order();
    void pick_radius_data();
    void pick_radius();
    void picked_point_jumps_and_shows_at_first_move();
    void jerk_leaves_the_point_behind();
    void centre_dropped_level_with_a_vertex_stays_data();
    void centre_dropped_level_with_a_vertex_stays();
    void vertex_dragged_level_with_the_centre_stays();
    void second_press_ends_the_drag();
    void nothing_moves_once_rotated_data();
    void nothing_moves_once_rotated();
    void real_mouse_drags_a_vertex();

private:
    ScriptedClock* clock = nullptr;
    Form3* screen = nullptr;
};

// Runs before each test and each data row, so a dragged point or a started rotation never reaches
// the next row.
void TestForm3Mouse::init()
{
    clock = new ScriptedClock;
    screen = new Form3(*clock);
    screen->show();
    screen->activation_step();
}

// Runs even when a QCOMPARE has left the test early, which is why both objects are members. The
// screen was built on a reference to the clock and therefore goes first.
void TestForm3Mouse::cleanup()
{
    delete screen;
    delete clock;
}

// The six rows are the pairs that can be formed from A, B, C and O, and together they fix the
// order A, B, C, O.
void TestForm3Mouse::overlapping_points_pick_in_order_data()
{
    QTest::addColumn<Target>("winner");
    QTest::addColumn<Target>("loser");

    QTest::newRow("A over B") << Target::A << Target::B;
    QTest::newRow("A over C") << Target::A << Target::C;
    QTest::newRow("A over O") << Target::A << Target::O;
    QTest::newRow("B over C") << Target::B << Target::C;
    QTest::newRow("B over O") << Target::B << Target::O;
    QTest::newRow("C over O") << Target::C << Target::O;
}

void TestForm3Mouse::overlapping_points_pick_in_order()
{
    QFETCH(Target, winner);
    QFETCH(Target, loser);
    // The loser is brought one unit to the right of the winner; the press falls half-way,
    // within reach of both.
    const WorldPoint w = start_of(winner);
    drag(*screen, start_of(loser), {w.x + 1.0, w.y});
    // Guards the set-up: had the loser not arrived, the press would reach the winner alone and the
    // row would pass without any overlap. For A over B, B must be at (17, -1), and the press at
    // (16.5, -1) is 0.5 from both.
    QCOMPARE(stored(*screen, loser), (WorldPoint{w.x + 1.0, w.y}));
    const WorldPoint press{w.x + 0.5, w.y};

    screen->mouse_down(press);
    QCOMPARE(screen->drag_state(), DragState::Dragging);
    QCOMPARE(screen->scene().drag_target(), winner);
    // The press alone already moves the point in the scene; no mouse_move is needed.
    QCOMPARE(stored(*screen, winner), press);
}

void TestForm3Mouse::pick_radius_data()
{
    QTest::addColumn<WorldPoint>("press");
    QTest::addColumn<bool>("picked");

    // A is at (16, -1), so this distance is exactly 1 with no rounding, and the expected miss
    // makes the reach a strict "less than 1".
    QTest::newRow("exactly one unit above A") << WorldPoint{16, 0} << false;
    QTest::newRow("exactly one unit left of A") << WorldPoint{15, -1} << false;
    QTest::newRow("0.999 above A") << WorldPoint{16, -0.001} << true;
    QTest::newRow("on A") << start_a << true;
    QTest::newRow("far from every point") << WorldPoint{5, 5} << false;
}

void TestForm3Mouse::pick_radius()
{
    QFETCH(WorldPoint, press);
    QFETCH(bool, picked);
    screen->mouse_down(press);
    QCOMPARE(screen->drag_state() == DragState::Dragging, picked);
    // A picked A takes the position of the press, even when that is 0.999 away from where it was.
    QCOMPARE(screen->scene().point_a(), picked ? press : start_a);
    QCOMPARE(screen->scene().drag_target(), picked ? Target::A : Target::None);
    QCOMPARE(screen->scene().point_b(), start_b);
    QCOMPARE(screen->scene().point_o(), start_o);
}

void TestForm3Mouse::picked_point_jumps_and_shows_at_first_move()
{
    const Canvas& canvas = screen->canvas();
    const WorldPoint press{16.6, -1};
    // The press is 0.6 from A, so it picks A and carries it along in the scene.
    screen->mouse_down(press);
    QCOMPARE(screen->scene().point_a(), press);
    // Not redrawn yet: the overlay still has A where it was.
    QVERIFY(!ink_near(canvas, canvas.overlay_image(), press, side_red, 1));
    QVERIFY(ink_near(canvas, canvas.overlay_image(), start_a, side_red, 1));

    const WorldPoint moved{16.7, -0.9};
    screen->mouse_move(moved);
    QCOMPARE(screen->scene().point_a(), moved);
    QVERIFY(shows_triangle(*screen, moved, start_b, start_c));
    // The new side AB passes only about 0.23 units from the old A. The probe is therefore moved
    // left and up to (15.8, -0.9), about 0.41 from that side, so that the new line is not mistaken
    // for a leftover of the old figure.
    QVERIFY(
        !ink_near(canvas, canvas.overlay_image(), start_a + WorldPoint{-0.2, 0.1}, side_red, 1));
    // While the figure is being edited it is drawn on the overlay only, and the persistent layer
    // stays blank.
    QCOMPARE(count_pixels_unlike(canvas.persistent_image(), Qt::white), 0);
    screen->mouse_up(moved);
    QCOMPARE(screen->drag_state(), DragState::Idle);
    QCOMPARE(screen->scene().point_a(), moved);
}

// The reach is measured from where the point is now, not from the previous mouse position. A move
// that lands too far away is ignored but does not end the drag.
void TestForm3Mouse::jerk_leaves_the_point_behind()
{
    screen->mouse_down(start_a);
    screen->mouse_move({17, -1}); // exactly 1 away: left behind
    QCOMPARE(screen->scene().point_a(), start_a);
    screen->mouse_move({19, 2});
    QCOMPARE(screen->scene().point_a(), start_a);
    // Back within reach with the button still held: the drag goes on.
    screen->mouse_move({16.5, -0.5});
    QCOMPARE(screen->scene().point_a(), (WorldPoint{16.5, -0.5}));
    QCOMPARE(screen->drag_state(), DragState::Dragging);
    // This is 0.5 from the point's present place but about 1.2 from start_a, so it succeeds only
    // if the reach has moved along with the point.
    screen->mouse_move({16.9, -0.2});
    QCOMPARE(screen->scene().point_a(), (WorldPoint{16.9, -0.2}));
}

void TestForm3Mouse::centre_dropped_level_with_a_vertex_stays_data()
{
    QTest::addColumn<WorldPoint>("drop");
    QTest::addColumn<int>("vertex");
    QTest::addColumn<double>("length");

    // The vertex lies at the direction 0 from O, `length` to its right.
    QTest::newRow("level with A") << WorldPoint{6, -1} << 0 << 10.0;
    // With O at (-3, -9), B at (1, -9) is 4 to the right, and C lies on the same level farther
    // out.
    QTest::newRow("level with B and C") << WorldPoint{-3, -9} << 1 << 4.0;
}

void TestForm3Mouse::centre_dropped_level_with_a_vertex_stays()
{
    QFETCH(WorldPoint, drop);
    QFETCH(int, vertex);
    QFETCH(double, length);
    drag(*screen, start_o, drop);
    QCOMPARE(screen->scene().point_o(), drop);
    QCOMPARE(screen->scene().point_a(), start_a);
    QCOMPARE(screen->scene().point_b(), start_b);
    QCOMPARE(screen->scene().point_c(), start_c);
    // The dot of O is drawn where O is now.
    QVERIFY(ink_near(screen->canvas(), screen->canvas().overlay_image(), drop, black, 1));

    // The vertex's trace starts at the direction 0: its radius along the x axis, the sector
    // hatched above it.
    TickBox* const boxes[] = {screen->ui().trace_a_box, screen->ui().trace_b_box};
    const QColor colours[] = {trace_blue, trace_purple};
    boxes[vertex]->setChecked(true);
    // Turns by the 45 degrees the angle box starts with, so 22.5 degrees below is the middle of
    // the sector and -22.5 its mirror image outside. For A the radius is probed at (11, -1), half
    // of the length 10 from O.
    screen->ui().automatic_button->click();
    const Canvas& canvas = screen->canvas();
    QVERIFY(
        ink_near(canvas, canvas.overlay_image(), polar(drop, length * 0.5, 0), colours[vertex]));
    QVERIFY(ink_count(canvas, canvas.overlay_image(), polar(drop, length * 0.6, 22.5),
                      colours[vertex]) > 0);
    QCOMPARE(ink_count(canvas, canvas.overlay_image(), polar(drop, length * 0.6, -22.5),
                       colours[vertex]),
             0);
}

void TestForm3Mouse::vertex_dragged_level_with_the_centre_stays()
{
    // Taking y from start_o makes the two heights equal to the last bit, which a typed number
    // might not.
    drag(*screen, start_b, {2, start_o.y});
    QCOMPARE(screen->scene().point_b(), (WorldPoint{2, start_o.y}));
    QCOMPARE(screen->scene().point_o(), start_o);

    // And it turns from there: its trace starts at exactly the direction 0.
    screen->ui().trace_b_box->setChecked(true);
    screen->ui().automatic_button->click();
    const Canvas& canvas = screen->canvas();
    const double length = 2 - start_o.x;
    QVERIFY(
        ink_near(canvas, canvas.overlay_image(), polar(start_o, length * 0.5, 0), trace_purple));
    QVERIFY(ink_count(canvas, canvas.overlay_image(), polar(start_o, length * 0.6, 22.5),
                      trace_purple) > 0);
}

void TestForm3Mouse::second_press_ends_the_drag()
{
    screen->mouse_down(start_a);
    QCOMPARE(screen->drag_state(), DragState::Dragging);
    // Only 0.2 from A, so this press could pick A again; instead it ends the drag, and A does not
    // follow it. The move and the release after it then find no drag to act on.
    screen->mouse_down({16.2, -1});
    QCOMPARE(screen->drag_state(), DragState::Idle);
    QCOMPARE(screen->scene().point_a(), start_a);
    screen->mouse_move({16.3, -1});
    QCOMPARE(screen->scene().point_a(), start_a);
    screen->mouse_up({16.3, -1});
    QCOMPARE(screen->drag_state(), DragState::Idle);
    QCOMPARE(screen->scene().point_a(), start_a);
}

void TestForm3Mouse::nothing_moves_once_rotated_data()
{
    QTest::addColumn<bool>("manual");
    QTest::newRow("after the automatic rotation") << false;
    QTest::newRow("after thirty manual steps") << true;
}

void TestForm3Mouse::nothing_moves_once_rotated()
{
    QFETCH(bool, manual);
    if (manual) {
        for (int i = 0; i < 30; ++i)
            screen->ui().manual_button->click();
    } else {
        screen->ui().automatic_button->click();
    }
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    // A copy, not a reference: with a reference the comparison after the presses would set the
    // image against itself.
    const QImage overlay = screen->canvas().overlay_image();
    // A turned by 45 degrees about O: the offset (18, 4.9) becomes (13.1, 22.9) / sqrt 2, added to
    // (-2, -5.9).
    const WorldPoint image_a{7.263, 10.293};
    for (const WorldPoint press : {start_a, image_a, start_o}) {
        screen->mouse_down(press);
        screen->mouse_move(press + WorldPoint{0.3, 0.3});
        screen->mouse_up(press + WorldPoint{0.3, 0.3});
        QCOMPARE(screen->drag_state(), DragState::Idle);
    }
    QCOMPARE(screen->scene().point_a(), start_a);
    QCOMPARE(screen->scene().point_o(), start_o);
    QVERIFY(screen->canvas().overlay_image() == overlay);

    // After the undo the same press drags again.
    screen->ui().automatic_button->click();
    // The second click on the automatic button was the undo, so the screen is back in Editing.
    screen->mouse_down(start_a);
    QCOMPARE(screen->drag_state(), DragState::Dragging);
}

void TestForm3Mouse::real_mouse_drags_a_vertex()
{
    const Canvas& canvas = screen->canvas();
    CanvasView* view = &screen->canvas_view();
    const auto pixel = [&](WorldPoint p) { return canvas.to_pixel(p).toPoint(); };
    const WorldPoint target{12, 1};
    QTest::mousePress(view, Qt::LeftButton, {}, pixel(start_c));
    QCOMPARE(screen->drag_state(), DragState::Dragging);
    QCOMPARE(screen->scene().drag_target(), Target::C);
    // From C to the target is about 10.2 units, so twelve moves are about 0.85 each and stay
    // within the reach of 1. Ten moves would be about 1.02 each and leave C behind.
    const int moves = 12;
    for (int i = 1; i <= moves; ++i)
        QTest::mouseMove(view, pixel(start_c + (double(i) / moves) * (target - start_c)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, pixel(target));
    QCOMPARE(screen->drag_state(), DragState::Idle);

    // Within a pixel of the target, in the single precision the mouse delivers.
    const WorldPoint c = screen->scene().point_c();
    // Rounding to whole pixels costs up to half a pixel on each axis, about 0.71 along the
    // diagonal; 1.5 leaves room above that.
    QVERIFY(distance(c, target) < 1.5 / canvas.pixels_per_unit());
    // Equal only if the stored value survives the trip through float unchanged.
    QCOMPARE(c.x, double(float(c.x)));
    QCOMPARE(c.y, double(float(c.y)));
    QVERIFY(shows_triangle(*screen, start_a, start_b, c));
    QVERIFY(!ink_near(canvas, canvas.overlay_image(), start_c, side_red, 1));
}

// Creates the application object the widgets need, then runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestForm3Mouse)
#include "tst_form3_mouse.moc"
