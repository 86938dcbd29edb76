// The automatic and the manual rotation on the real window: frames, the image at the full
// angle, the traces, the undo, and what input during an animation does.

#include "window/controls.h"
#include "tests/rotation/form3_fixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <initializer_list>

using namespace zukei;
using namespace zukei::test;

// The type behind Nested, declared so that a data column can hold a lambda. The comma of the
// signature lies inside its parentheses, so the preprocessor still sees a single macro argument.
Q_DECLARE_METATYPE(std::function<void(zukei::Form3&, zukei::test::ScriptedClock&)>)
Q_DECLARE_METATYPE(zukei::RotationMode)
Q_DECLARE_METATYPE(zukei::WorldPoint)

namespace {

using Nested = std::function<void(Form3&, ScriptedClock&)>;

// The radius from O to one vertex at its start position: direction in degrees counter-clockwise
// from the x axis, length in world units, and the colour its trace is drawn in.
struct Trace {
    double direction;
    double length;
    QColor colour;
};
// In the order OA, OB, OC, the same as the arrays of tick boxes, so one index serves both.
const Trace start_traces[] = {
    {dir_a, len_a, trace_blue}, {dir_b, len_b, trace_purple}, {dir_c, len_c, trace_green}};

// Returns an empty string when the controls agree with the mode, otherwise a text that the callers
// put into the failure message. Pass false for manual_shown where the manual button is expected to
// be hidden although the mode alone would show it, as after a resize.
QString table(const Form3& screen, bool manual_shown = true)
{
    return mode_table_disagreement(screen, manual_shown);
}

} // namespace

// With the scripted clock a click on the automatic button runs the whole animation before it
// returns. Anything to be seen or done in mid-animation is therefore hung on a numbered pause with
// at_pause before the click, and the final state is checked after it. Manual steps use no pauses
// and can be checked between clicks. Colours probed at points given by angle and distance from O
// tell where a trace was drawn.
class TestForm3Rotation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frames_and_image_at_full_angle_data();
    void frames_and_image_at_full_angle();
    void automatic_rotation_by_45();
    void sector_of_oc_crosses_the_x_axis();
    void half_turn_traces_are_half_discs_data();
    void half_turn_traces_are_half_discs();
    void only_ticked_traces_are_hatched_data();
    void only_ticked_traces_are_hatched();
    void full_turn_and_no_turn_data();
    void full_turn_and_no_turn();
    void vertex_on_the_vertical_through_o_is_shifted_data();
    void vertex_on_the_vertical_through_o_is_shifted();
    void reshaped_figure_is_what_turns();
    void undo_restores_the_editing_screen();
    void manual_button_hidden_by_a_resize_refuses_a_step();

    void first_manual_step();
    void manual_steps_then_automatic_continues();
    void thirty_manual_steps_match_the_automatic_rotation();
    void manual_angle_is_read_on_the_first_step_only();
    void manual_tick_takes_effect_at_the_next_step();
    void manual_rotation_by_zero_ends();

    void input_during_an_animation_data();
    void input_during_an_animation();
    void angle_box_works_during_an_animation();
    void tick_takes_effect_at_the_next_frame();
    void real_clock_paces_the_frames();

private:
    ScriptedClock* clock = nullptr;
    Form3* screen = nullptr;
};

// Builds a fresh clock and screen for each test and data row. The connection uses the screen as
// its context object, so it goes away when cleanup deletes the screen.
void TestForm3Rotation::init()
{
    clock = new ScriptedClock;
    screen = new Form3(*clock);
    // As the shell does: "すべて閉じる" ends the animation with the program.
    connect(screen, &MovementScreen::close_all_requested, screen,
            [this] { screen->animator().cancel(); });
    screen->show();
    screen->activation_step();
}

// The screen uses the clock for its pauses, so it is deleted before the clock.
void TestForm3Rotation::cleanup()
{
    delete screen;
    delete clock;
}

// A frame is a thirtieth of the angle further than the one before, and the frames stop when their
// running sum reaches the full angle. In exact numbers that leaves 29 frames; where rounding keeps
// the thirtieth sum just below the angle, as for 10 and 12.5, a thirtieth frame is shown.
void TestForm3Rotation::frames_and_image_at_full_angle_data()
{
    QTest::addColumn<QString>("angle");
    QTest::addColumn<int>("frames");
    QTest::addColumn<double>("degrees");

    QTest::newRow("45") << "45" << 29 << 45.0;
    QTest::newRow("90") << "90" << 29 << 90.0;
    QTest::newRow("10") << "10" << 30 << 10.0;
    QTest::newRow("full turn") << "360" << 29 << 360.0;
    QTest::newRow("fraction") << "12.5" << 30 << 12.5;
    QTest::newRow("full-width digits") << "１２０" << 29 << 120.0;
    QTest::newRow("full-width fraction") << "４５．５" << 29 << 45.5;
    // These digits lie outside the basic plane, so each takes two UTF-16 units in the QString, and
    // reading the text unit by unit would not find them.
    QTest::newRow("mathematical digits") << "𝟒𝟓" << 29 << 45.0;
    // No frame can pass an angle of 0: the image at the full angle follows at once.
    QTest::newRow("zero") << "0" << 0 << 0.0;
    QTest::newRow("letters read as zero") << "abc" << 0 << 0.0;
    // 1e-322 is only about twenty times the smallest double, and its thirtieth in radians
    // underflows to 0. Steps of 0 could never bring a running sum up to a larger angle, so the row
    // expects no frames instead of an endless run.
    QTest::newRow("angle whose thirtieth is zero") << "1e-322" << 0 << 0.0;
}

void TestForm3Rotation::frames_and_image_at_full_angle()
{
    QFETCH(QString, angle);
    QFETCH(int, frames);
    QFETCH(double, degrees);
    screen->ui().angle_box->setText(angle);
    QTest::mouseClick(screen->ui().automatic_button, Qt::LeftButton);
    // One pause follows each frame, 70 ms long: 29 frames make 2030 ms on the scripted clock.
    QCOMPARE(clock->pauses(), frames);
    QCOMPARE(clock->total_ms(), 70 * frames);
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    QVERIFY2(table(*screen).isEmpty(), qPrintable(table(*screen)));
    // The automatic rotation alone leaves the hint empty; the instruction appears only with manual
    // steps.
    QCOMPARE(screen->ui().hint->text(), QString());
    QVERIFY(shows_start_turned_by(*screen, degrees));
    QVERIFY(!screen->animating());
}

void TestForm3Rotation::automatic_rotation_by_45()
{
    // Collects the angles of the frames that looked right. A QVERIFY inside the callback would
    // leave only the callback and let the test run on, so the callbacks record and the count is
    // checked after the click.
    QList<double> frame_angles;
    for (int n = 1; n <= 29; ++n) {
        clock->at_pause(n, [this, &frame_angles, n] {
            // Frame n shows n thirtieths of the angle.
            if (shows_start_turned_by(*screen, 1.5 * n))
                frame_angles << 1.5 * n;
        });
    }
    screen->ui().automatic_button->click();
    QCOMPARE(frame_angles.size(), 29);

    const Canvas& canvas = screen->canvas();
    const QImage& overlay = canvas.overlay_image();
    // Each vertex's offset from O turned by 45 degrees. For B, (3, -3.1) becomes (6.1, -0.1) /
    // sqrt 2, about (4.313, -0.071), and adding O at (-2, -5.9) gives (2.313, -5.971).
    const WorldPoint a{7.263, 10.293}, b{2.313, -5.971}, c{11.506, 3.222};
    QVERIFY(shows_triangle(*screen, a, b, c));
    // 43.5 degrees is frame 29, the last one before the end; it must have been replaced by the
    // image at the full angle, not left beneath it.
    QVERIFY(!shows_start_turned_by(*screen, 43.5));
    // Primed labels above and to the right of each image vertex.
    for (const WorldPoint p : {a, b, c})
        QVERIFY(ink_in(canvas, overlay, {p.x + 0.3, p.y + 1.2}, {p.x + 1.5, p.y + 0.1}, black) >
                10);
    // ABC and O stay on the persistent layer under the image.
    const QImage& persistent = canvas.persistent_image();
    QVERIFY(ink_near(canvas, persistent, start_a, side_red));
    QVERIFY(ink_near(canvas, persistent, start_c, side_red));
    QVERIFY(ink_near(canvas, persistent, start_o, black, 1));

    // The dotted sector of OA: counter-clockwise from about 15.2 to about 60.2 degrees.
    QVERIFY(std::abs(len_a - 18.655) < 5e-4);
    for (const double on : {20.0, 35.0, 50.0, 58.0})
        QVERIFY2(ink_near(canvas, overlay, polar(start_o, len_a, on), trace_blue),
                 qPrintable(QString::number(on)));
    // The nearest two, 8 and 68, are about 7 and 8 degrees beyond the ends of the sector, so an
    // arc drawn too long on either side is noticed.
    for (const double off : {8.0, 68.0, 120.0, 200.0, 300.0})
        QVERIFY2(!ink_near(canvas, overlay, polar(start_o, len_a, off), trace_blue, 4),
                 qPrintable(QString::number(off)));
    // The two radii that close the sector, at the start direction and 45 degrees on, each probed
    // half-way out.
    QVERIFY(ink_near(canvas, overlay, polar(start_o, len_a / 2, dir_a), trace_blue));
    QVERIFY(ink_near(canvas, overlay, polar(start_o, len_a / 2, dir_a + 45), trace_blue));
    // Nothing is ticked: no hatch inside.
    QCOMPARE(ink_count(canvas, overlay, polar(start_o, len_a * 0.6, dir_a + 22.5), trace_blue), 0);

    QCOMPARE(screen->ui().automatic_button->text(), undo_text);
    QVERIFY(!screen->ui().manual_button->isVisible());
    QCOMPARE(screen->ui().hint->text(), QString());
}

// OC starts at about -11 degrees, which is 349, and ends at about 34, so the end is the smaller
// number. Taking the two the wrong way round would fill the other 315 degrees; the probes on both
// sides of the axis and all round the rest tell the two cases apart.
void TestForm3Rotation::sector_of_oc_crosses_the_x_axis()
{
    screen->ui().trace_c_box->setChecked(true);
    screen->ui().automatic_button->click();
    const Canvas& canvas = screen->canvas();
    const QImage& overlay = canvas.overlay_image();
    // From about 349 degrees through 0 to about 34: hatched inside the 45-degree sector...
    for (const double inside : {355.0, 0.0, 10.0, 25.0})
        QVERIFY2(ink_count(canvas, overlay, polar(start_o, len_c * 0.6, inside), trace_green) > 0,
                 qPrintable(QString::number(inside)));
    QVERIFY(ink_near(canvas, overlay, polar(start_o, len_c, 5.0), trace_green));
    // ...and nothing in the other 315 degrees.
    for (const double outside : {45.0, 90.0, 180.0, 270.0, 335.0})
        QVERIFY2(ink_count(canvas, overlay, polar(start_o, len_c * 0.6, outside), trace_green) == 0,
                 qPrintable(QString::number(outside)));
    QVERIFY(!ink_near(canvas, overlay, polar(start_o, len_c, 180.0), trace_green, 4));
}

void TestForm3Rotation::half_turn_traces_are_half_discs_data()
{
    QTest::addColumn<int>("vertex");
    QTest::newRow("OA") << 0;
    QTest::newRow("OB") << 1;
    QTest::newRow("OC") << 2;
}

// After 180 degrees the start and end radii lie on one line through O, so the two end points alone
// do not say which half was swept. The probes do: 45, 90 and 135 degrees past the start must be
// hatched, and the opposite 225, 270 and 315 must be empty.
void TestForm3Rotation::half_turn_traces_are_half_discs()
{
    QFETCH(int, vertex);
    // One box at a time: hatches of later traces lie on the same lines as earlier ones.
    TickBox* const boxes[] = {screen->ui().trace_a_box, screen->ui().trace_b_box,
                              screen->ui().trace_c_box};
    boxes[vertex]->setChecked(true);
    screen->ui().angle_box->setText(QStringLiteral("180"));
    screen->ui().automatic_button->click();
    QVERIFY(shows_start_turned_by(*screen, 180));

    // The row's index picks the tick box above and the radius here, so both arrays must keep the
    // order OA, OB, OC.
    const Trace trace = start_traces[vertex];
    const Canvas& canvas = screen->canvas();
    const QImage& overlay = canvas.overlay_image();
    for (const double across : {45.0, 90.0, 135.0})
        QVERIFY(ink_count(canvas, overlay,
                          polar(start_o, trace.length * 0.6, trace.direction + across),
                          trace.colour) > 0);
    for (const double across : {225.0, 270.0, 315.0})
        QCOMPARE(ink_count(canvas, overlay,
                           polar(start_o, trace.length * 0.6, trace.direction + across),
                           trace.colour),
                 0);
    // The two radii make one diameter.
    QVERIFY(ink_near(canvas, overlay, polar(start_o, trace.length * 0.3, trace.direction),
                     trace.colour));
    QVERIFY(ink_near(canvas, overlay, polar(start_o, trace.length * 0.3, trace.direction + 180),
                     trace.colour));
}

void TestForm3Rotation::only_ticked_traces_are_hatched_data()
{
    QTest::addColumn<int>("ticked");
    QTest::newRow("OA") << 1;
    QTest::newRow("OB") << 2;
    QTest::newRow("OC") << 3;
}

void TestForm3Rotation::only_ticked_traces_are_hatched()
{
    QFETCH(int, ticked);
    TickBox* const boxes[] = {screen->ui().trace_a_box, screen->ui().trace_b_box,
                              screen->ui().trace_c_box};
    // The rows count from 1, the array from 0.
    boxes[ticked - 1]->setChecked(true);
    screen->ui().automatic_button->click();

    const Canvas& canvas = screen->canvas();
    const QImage& overlay = canvas.overlay_image();
    // A point in the middle of each 45-degree sector; OC's lies outside the sector of OA.
    const WorldPoint insides[] = {polar(start_o, len_a * 0.6, dir_a + 22.5),
                                  polar(start_o, len_b * 0.6, dir_b + 22.5),
                                  polar(start_o, len_c * 0.6, dir_c + 12.0)};
    const QColor colours[] = {trace_blue, trace_purple, trace_green};
    for (int i = 0; i < 3; ++i) {
        const int hatch = ink_count(canvas, overlay, insides[i], colours[i]);
        if (i == ticked - 1)
            QVERIFY2(hatch > 0, qPrintable(QString::number(i + 1)));
        else
            QVERIFY2(hatch == 0, qPrintable(QString::number(i + 1)));
    }
}

void TestForm3Rotation::full_turn_and_no_turn_data()
{
    QTest::addColumn<QString>("angle");
    QTest::addColumn<bool>("full_disc");
    QTest::newRow("full turn: every trace is the whole disc") << "360" << true;
    QTest::newRow("no turn: no trace sweeps anything") << "0" << false;
}

// Turns of 360 and of 0 degrees end with the same triangle and with the same start and end
// directions. Only the arcs tell them apart, so the same probes must all find ink in one row and
// none in the other.
void TestForm3Rotation::full_turn_and_no_turn()
{
    QFETCH(QString, angle);
    QFETCH(bool, full_disc);
    screen->ui().angle_box->setText(angle);
    screen->ui().automatic_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    QVERIFY(shows_triangle(*screen, start_a, start_b, start_c));

    const Canvas& canvas = screen->canvas();
    const QImage& overlay = canvas.overlay_image();
    const WorldFrame& frame = screen->frame();
    for (const Trace& trace : start_traces) {
        // The radius to the vertex is there either way.
        QVERIFY(ink_near(canvas, overlay, polar(start_o, trace.length / 2, trace.direction),
                         trace.colour));
        int looked_at = 0;
        // Eleven directions round the circle, from 30 to 330 degrees past the radius; the radius
        // itself is left out because its ink is there in both rows.
        for (double across = 30.0; across < 360.0; across += 30.0) {
            const WorldPoint arc = polar(start_o, trace.length, trace.direction + across);
            // The larger circles run off the visible frame. A point outside it, or within half a
            // unit of its edge, has no dependable pixels and is skipped.
            if (arc.x < frame.left + 0.5 || arc.x > frame.right - 0.5 ||
                arc.y < frame.bottom + 0.5 || arc.y > frame.top - 0.5)
                continue;
            QCOMPARE(ink_near(canvas, overlay, arc, trace.colour, 4), full_disc);
            ++looked_at;
        }
        // Keeps the loop from passing with nearly every point skipped.
        QVERIFY(looked_at >= 3);
    }
}

void TestForm3Rotation::vertex_on_the_vertical_through_o_is_shifted_data()
{
    QTest::addColumn<WorldPoint>("from");
    QTest::addColumn<WorldPoint>("to");
    QTest::addColumn<WorldPoint>("image");

    // The offsets from O, (0, 8.9) and (0, -5.1), turned by 45 degrees: (-8.9, 8.9) / sqrt 2
    // and (5.1, -5.1) / sqrt 2.
    QTest::newRow("A straight above O")
        << start_a << WorldPoint{-2, 3} << WorldPoint{-8.2933, 0.3933};
    QTest::newRow("B straight below O")
        << start_b << WorldPoint{-2, -11} << WorldPoint{1.6062, -9.5062};
    QTest::newRow("C on O") << start_c << start_o << start_o;
}

// A vertex with the same x as O is moved 0.001 to the right in the scene when its trace is first
// drawn. The manual step draws one trace and the automatic rotation many more, so together they
// show that the shift happens once and does not add up.
void TestForm3Rotation::vertex_on_the_vertical_through_o_is_shifted()
{
    QFETCH(WorldPoint, from);
    QFETCH(WorldPoint, to);
    QFETCH(WorldPoint, image);
    drag(*screen, from, to);
    // Reads the scene anew on each call, since the vertex changes between the checks. The row is
    // recognised by its starting point.
    const auto stored = [&] {
        if (from == start_a)
            return screen->scene().point_a();
        return from == start_b ? screen->scene().point_b() : screen->scene().point_c();
    };
    // O has x = -2, so this makes sure that the drag left the vertex exactly on the vertical;
    // otherwise there would be nothing to shift.
    QCOMPARE(stored().x, -2.0);

    // The first trace shifts the stored vertex; the next ones find it off the vertical.
    screen->ui().manual_button->click();
    QCOMPARE(stored().x, -2.0 + 0.001);
    QCOMPARE(stored().y, to.y);
    screen->ui().automatic_button->click();
    // Still -1.999 after the remaining frames; a shift at each trace would have carried it further
    // by now.
    QCOMPARE(stored().x, -2.0 + 0.001);
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    // The image was turned from the offset taken before the shift.
    QVERIFY(ink_near(screen->canvas(), screen->canvas().overlay_image(), image, side_red));
}

// Both a vertex and the centre are moved first, so an image or trace still computed from the start
// positions would land elsewhere.
void TestForm3Rotation::reshaped_figure_is_what_turns()
{
    const WorldPoint a{10, 0};
    const WorldPoint o{-4, -3};
    drag(*screen, start_a, a);
    drag(*screen, start_o, o);
    screen->ui().automatic_button->click();
    // The offsets from the new O, (14, 3), (5, -6) and (18, -6), turned by 45 degrees:
    // (11, 17), (11, -1) and (24, 12), each over sqrt 2.
    QVERIFY(shows_triangle(*screen, {3.7782, 9.0208}, {3.7782, -3.7071}, {12.9706, 5.4853}));
    // The trace of OA is centred on the new O, with the new radius.
    const double direction = std::atan2(a.y - o.y, a.x - o.x) * 180 / std::numbers::pi;
    QVERIFY(ink_near(screen->canvas(), screen->canvas().overlay_image(),
                     polar(o, distance(a, o), direction + 22.5), trace_blue));
}

// Here the mode and the button disagree: the mode is Editing, in which a step would normally be
// allowed, while the button is hidden.
void TestForm3Rotation::manual_button_hidden_by_a_resize_refuses_a_step()
{
    screen->ui().automatic_button->click();
    // The resize puts the mode back to Editing and leaves the button hidden.
    screen->resize(1000, 600);
    // Handles events the resize may have left in the queue before the state is examined.
    QCoreApplication::processEvents();
    QCOMPARE(screen->scene().mode(), RotationMode::Editing);
    // isHidden asks about the button's own hidden state, whatever the state of the window round
    // it.
    QVERIFY(screen->ui().manual_button->isHidden());
    // click() also fires on a hidden button, so the refusal has to come from the screen's own
    // handling of the step.
    screen->ui().manual_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Editing);
    QCOMPARE(screen->scene().step_count(), 0);
    QVERIFY2(table(*screen, false).isEmpty(), qPrintable(table(*screen, false)));
}

void TestForm3Rotation::undo_restores_the_editing_screen()
{
    // B is moved first to show that the undo goes back to the triangle as edited, not to the one
    // the screen started with.
    drag(*screen, start_b, {2, -8});
    screen->ui().trace_a_box->setChecked(true);
    screen->ui().automatic_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    // On the image of A.
    screen->mouse_down({7.263, 10.293});

    // In Rotated the automatic button is the undo button, so the same click that started the
    // rotation now takes it back.
    QTest::mouseClick(screen->ui().automatic_button, Qt::LeftButton);
    QCOMPARE(screen->scene().mode(), RotationMode::Editing);
    QVERIFY2(table(*screen).isEmpty(), qPrintable(table(*screen)));
    QVERIFY(screen->ui().manual_button->isVisible());
    QCOMPARE(screen->scene().step_count(), 0);
    QCOMPARE(screen->scene().current_angle(), 0.0);
    // The press on the image of A before the undo must not have left a drag behind that would go
    // on in Editing.
    QCOMPARE(screen->drag_state(), DragState::Idle);
    // During the rotation this layer held ABC and O. The undo clears it, and the triangle is drawn
    // on the overlay again, where it can be edited.
    QCOMPARE(count_pixels_unlike(screen->canvas().persistent_image(), Qt::white), 0);
    QVERIFY(shows_triangle(*screen, start_a, {2, -8}, start_c));
    QCOMPARE(trace_ink(screen->canvas().overlay_image()), 0);
    QVERIFY(!shows_start_turned_by(*screen, 45));
    // The ticks are the pupil's; the undo leaves them.
    QVERIFY(screen->ui().trace_a_box->isChecked());

    // And it can rotate again.
    screen->ui().automatic_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    // Two full rotations of 29 pauses each; the undo between them adds none.
    QCOMPARE(clock->pauses(), 2 * 29);
}

void TestForm3Rotation::first_manual_step()
{
    QTest::mouseClick(screen->ui().manual_button, Qt::LeftButton);
    QCOMPARE(screen->scene().mode(), RotationMode::Rotating);
    QCOMPARE(screen->scene().step_count(), 1);
    QCOMPARE(screen->ui().hint->text(), manual_instruction);
    QVERIFY2(table(*screen).isEmpty(), qPrintable(table(*screen)));
    // A manual step draws once and returns, without a pause.
    QCOMPARE(clock->pauses(), 0);
    // ABC and O stay on the persistent layer; step 1 shows a thirtieth of 45 on the overlay.
    const Canvas& canvas = screen->canvas();
    QVERIFY(ink_near(canvas, canvas.persistent_image(), start_a, side_red));
    QVERIFY(ink_near(canvas, canvas.persistent_image(), start_o, black, 1));
    QVERIFY(shows_start_turned_by(*screen, 1.5));
    // One step sweeps 1.5 degrees, so 0.75 past the start is the middle of that short arc.
    QVERIFY(
        ink_near(canvas, canvas.overlay_image(), polar(start_o, len_a, dir_a + 0.75), trace_blue));
}

// With 90 degrees a step is 3, and ten manual steps reach 30. The automatic rotation picks up from
// there and first shows 30 again, then 33 and so on to 87, which is (87 - 30) / 3 + 1 = 20 frames,
// and ends with the image at 90.
void TestForm3Rotation::manual_steps_then_automatic_continues()
{
    screen->ui().angle_box->setText(QStringLiteral("90"));
    for (int i = 0; i < 10; ++i)
        screen->ui().manual_button->click();
    QCOMPARE(screen->scene().step_count(), 10);
    QVERIFY(shows_start_turned_by(*screen, 30));

    // Both flags begin with the value that fails the test, so a callback that never ran cannot
    // look like a success.
    bool first_frame_at_30 = false;
    bool first_frame_past_30 = true;
    clock->at_pause(1, [&] {
        first_frame_at_30 = shows_start_turned_by(*screen, 30);
        first_frame_past_30 = shows_start_turned_by(*screen, 33);
        // The start figure is not drawn again: still exactly ABC and O on the persistent layer.
        QCOMPARE(screen->ui().hint->text(), manual_instruction);
    });
    QTest::mouseClick(screen->ui().automatic_button, Qt::LeftButton);
    QVERIFY(first_frame_at_30);
    QVERIFY(!first_frame_past_30);
    // The running sum from 30 degrees passes 90 after the frame at 87.
    QCOMPARE(clock->pauses(), 20);
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    QVERIFY(shows_start_turned_by(*screen, 90));
    // The instruction set by the manual steps stays when the automatic rotation takes over and
    // ends.
    QCOMPARE(screen->ui().hint->text(), manual_instruction);
    QVERIFY2(table(*screen).isEmpty(), qPrintable(table(*screen)));
}

void TestForm3Rotation::thirty_manual_steps_match_the_automatic_rotation()
{
    // Declared before the second screen so that it is destroyed after it.
    ScriptedClock other_clock;
    Form3 automatic(other_clock);
    automatic.show();
    automatic.activation_step();
    automatic.ui().trace_b_box->setChecked(true);
    automatic.ui().automatic_button->click();

    screen->ui().trace_b_box->setChecked(true);
    // Stops one short of thirty, so that the state before the last step can be checked: still
    // Rotating, with the button still shown.
    for (int i = 1; i < 30; ++i)
        screen->ui().manual_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotating);
    QCOMPARE(screen->scene().step_count(), 29);
    QVERIFY(screen->ui().manual_button->isVisible());
    screen->ui().manual_button->click();

    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    // The thirtieth step clears the count and the angle, so a later rotation starts from nothing.
    QCOMPARE(screen->scene().step_count(), 0);
    QCOMPARE(screen->scene().current_angle(), 0.0);
    QCOMPARE(screen->ui().automatic_button->text(), undo_text);
    QVERIFY(!screen->ui().manual_button->isVisible());
    QCOMPARE(screen->ui().hint->text(), manual_instruction);
    QVERIFY2(table(*screen).isEmpty(), qPrintable(table(*screen)));
    // The same picture: both end by drawing the image at exactly the full angle.
    QVERIFY(screen->canvas().overlay_image() == automatic.canvas().overlay_image());
    // The start figure beneath must match as well, since the manual rotation draws it at its first
    // step and the automatic one at its start.
    QVERIFY(screen->canvas().persistent_image() == automatic.canvas().persistent_image());
    QVERIFY(shows_start_turned_by(*screen, 45));

    // A further click on the hidden button changes nothing.
    screen->ui().manual_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    QVERIFY(screen->canvas().overlay_image() == automatic.canvas().overlay_image());
}

// The angle is fixed by the first step. Ten steps of 1.5 degrees give 15 although the box was
// changed to 90 after five; steps of 3 from there on would have given 22.5. The new text stays in
// the box without effect on this rotation.
void TestForm3Rotation::manual_angle_is_read_on_the_first_step_only()
{
    for (int i = 0; i < 5; ++i)
        screen->ui().manual_button->click();
    screen->ui().angle_box->setText(QStringLiteral("90"));
    for (int i = 0; i < 5; ++i)
        screen->ui().manual_button->click();
    QVERIFY(shows_start_turned_by(*screen, 15));
    for (int i = 0; i < 20; ++i)
        screen->ui().manual_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    QVERIFY(shows_start_turned_by(*screen, 45));
    QCOMPARE(screen->ui().angle_box->text(), QStringLiteral("90"));
}

void TestForm3Rotation::manual_tick_takes_effect_at_the_next_step()
{
    const Canvas& canvas = screen->canvas();
    for (int i = 0; i < 20; ++i)
        screen->ui().manual_button->click();
    // After 20 steps OA has swept 30 degrees.
    const WorldPoint inside = polar(start_o, len_a * 0.6, dir_a + 15);
    QCOMPARE(ink_count(canvas, canvas.overlay_image(), inside, trace_blue), 0);
    screen->ui().trace_a_box->setChecked(true);
    // Ticking does not redraw by itself; the hatch comes with the next step.
    QCOMPARE(ink_count(canvas, canvas.overlay_image(), inside, trace_blue), 0);
    screen->ui().manual_button->click();
    QVERIFY(ink_count(canvas, canvas.overlay_image(), inside, trace_blue) > 0);
}

// The manual rotation ends by counting its steps, not by comparing angles, so even an angle of 0
// takes the full thirty clicks. The automatic rotation by 0 shows no frame at all.
void TestForm3Rotation::manual_rotation_by_zero_ends()
{
    screen->ui().angle_box->setText(QStringLiteral("0"));
    for (int i = 1; i <= 30; ++i) {
        screen->ui().manual_button->click();
        QVERIFY(shows_triangle(*screen, start_a, start_b, start_c));
        QCOMPARE(screen->scene().mode(), i < 30 ? RotationMode::Rotating : RotationMode::Rotated);
    }
    QVERIFY2(table(*screen).isEmpty(), qPrintable(table(*screen)));
    // Primed labels over the unprimed ones of the persistent layer.
    const Canvas& canvas = screen->canvas();
    QVERIFY(ink_in(canvas, canvas.overlay_image(), {start_a.x + 0.3, start_a.y + 1.2},
                   {start_a.x + 1.5, start_a.y + 0.1}, black) > 10);
}

// Each row does something to the screen in the fifth pause and gives the mode, the total of pauses
// and the state of the manual button expected afterwards. A total of 29 means the animation ran on
// undisturbed; 5 means it stopped in that very pause.
void TestForm3Rotation::input_during_an_animation_data()
{
    QTest::addColumn<Nested>("nested");
    QTest::addColumn<RotationMode>("mode");
    QTest::addColumn<int>("pauses");
    QTest::addColumn<bool>("manual_shown");

    // Movement buttons are ignored while the animation runs; it ends as it would have.
    QTest::newRow("automatic button")
        << Nested([](Form3& s, ScriptedClock&) { s.ui().automatic_button->click(); })
        << RotationMode::Rotated << 29 << false;
    QTest::newRow("manual button") << Nested([](Form3& s, ScriptedClock&) {
        QTest::mouseClick(s.ui().manual_button, Qt::LeftButton);
    }) << RotationMode::Rotated << 29
                                   << false;
    QTest::newRow("both movement buttons twice") << Nested([](Form3& s, ScriptedClock&) {
        s.ui().automatic_button->click();
        s.ui().manual_button->click();
        s.ui().manual_button->click();
        s.ui().automatic_button->click();
    }) << RotationMode::Rotated << 29 << false;
    // The start figure is still drawn beneath the turning image, but its vertices cannot be picked
    // up.
    QTest::newRow("mouse press on a vertex")
        << Nested([](Form3& s, ScriptedClock&) { s.mouse_down(start_a); }) << RotationMode::Rotated
        << 29 << false;
    // "初期画面", "オープニングへ" and a resize rebuild the screen and stop the animation.
    QTest::newRow("initial screen") << Nested([](Form3& s, ScriptedClock&) {
        QTest::mouseClick(s.ui().initial_screen_button, Qt::LeftButton);
    }) << RotationMode::Editing << 5 << true;
    QTest::newRow("opening screen")
        << Nested([](Form3& s, ScriptedClock&) { s.ui().opening_button->click(); })
        << RotationMode::Editing << 5 << true;
    QTest::newRow("resize") << Nested([](Form3& s, ScriptedClock&) {
        s.resize(s.width() - 40, s.height() + 40);
    }) << RotationMode::Editing
                            << 5 << true;
    // The animation is over once "初期画面" has cancelled it: a click on the automatic button
    // in the same pause starts a new rotation, which runs in full.
    QTest::newRow("initial screen, then the automatic button in the same pause")
        << Nested([](Form3& s, ScriptedClock&) {
               s.ui().initial_screen_button->click();
               // Starts a rotation from inside the pause of the cancelled one. The 5 pauses
               // already counted and the 29 of the new run make the total, so the old run must not
               // add any of its own after the callback returns.
               s.ui().automatic_button->click();
           })
        << RotationMode::Rotated << 5 + 29 << false;
    // A close action ends the program: nothing more is drawn and nothing is changed.
    QTest::newRow("すべて閉じる") << Nested([](Form3& s, ScriptedClock&) {
        s.ui().close_all_button->click();
    }) << RotationMode::Rotating << 5
                                  << true;
}

void TestForm3Rotation::input_during_an_animation()
{
    QFETCH(Nested, nested);
    QFETCH(RotationMode, mode);
    QFETCH(int, pauses);
    QFETCH(bool, manual_shown);

    // Has to be set before the click, because the click returns only when the animation has ended
    // or been cancelled.
    clock->at_pause(5, [&] { nested(*screen, *clock); });
    screen->ui().automatic_button->click();
    QVERIFY(!screen->animating());
    QCOMPARE(clock->pauses(), pauses);
    QCOMPARE(screen->scene().mode(), mode);
    // isVisibleTo(screen) asks whether the button would be seen if the screen were shown, so the
    // answer does not depend on the window itself being visible.
    QCOMPARE(screen->ui().manual_button->isVisibleTo(screen), manual_shown);
    QVERIFY2(table(*screen, manual_shown).isEmpty(), qPrintable(table(*screen, manual_shown)));
    QCOMPARE(screen->drag_state(), DragState::Idle);
    // Holds for the row that stays in Rotating too: the automatic frames are not counted as steps.
    QCOMPARE(screen->scene().step_count(), 0);

    // The close row is in neither branch; for it the checks above are all there is.
    if (mode == RotationMode::Rotated) {
        QVERIFY(shows_start_turned_by(*screen, 45));
        QCOMPARE(screen->scene().point_a(), start_a);
    } else if (mode == RotationMode::Editing) {
        // The cancelled animation drew nothing over the rebuilt screen.
        QCOMPARE(trace_ink(screen->canvas().overlay_image()), 0);
        QCOMPARE(count_pixels_unlike(screen->canvas().persistent_image(), Qt::white), 0);
        QVERIFY(shows_triangle(*screen, start_a, start_b, start_c));
        // And the screen works as before: the next rotation runs in full.
        clock->reset();
        screen->show();
        screen->ui().automatic_button->click();
        // The clock counts from zero after the reset, and the full 29 also show that the callback
        // of the fifth pause did not fire again, since it would have stopped this rotation as
        // well.
        QCOMPARE(clock->pauses(), 29);
        QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
        QVERIFY2(table(*screen).isEmpty(), qPrintable(table(*screen)));
    }
}

// The box may be used freely while frames are being drawn, because the rotation took its angle at
// the start.
void TestForm3Rotation::angle_box_works_during_an_animation()
{
    clock->at_pause(3, [this] { QTest::mouseClick(screen->ui().up_button, Qt::LeftButton); });
    clock->at_pause(6, [this] { screen->ui().angle_box->setText(QStringLiteral("400")); });
    clock->at_pause(9, [this] { QTest::mouseClick(screen->ui().down_button, Qt::LeftButton); });
    screen->ui().automatic_button->click();
    QCOMPARE(clock->pauses(), 29);
    // The text set in pause 6 replaces whatever the up button made of it in pause 3, so this
    // result comes from 400 and the down button alone.
    QCOMPARE(screen->ui().angle_box->text(), QStringLiteral("355"));
    // The rotation under way keeps its angle.
    QCOMPARE(screen->scene().rotation_angle(), radians(45));
    QVERIFY(shows_start_turned_by(*screen, 45));

    // The next rotation started from Editing takes the new text.
    screen->ui().automatic_button->click();
    // The click before this one was the undo, so the text is set in Editing and the next click
    // reads it.
    screen->ui().angle_box->setText(QStringLiteral("90"));
    screen->ui().automatic_button->click();
    QVERIFY(shows_start_turned_by(*screen, 90));
}

void TestForm3Rotation::tick_takes_effect_at_the_next_frame()
{
    const Canvas& canvas = screen->canvas();
    // Inside the sector of OA from frame 10 (15 degrees swept) on.
    const WorldPoint inside = polar(start_o, len_a * 0.6, dir_a + 7.5);
    // -1 is neither 0 nor above 0, so each check below fails if its callback never ran.
    int hatch_before = -1;
    int hatch_same_frame = -1;
    int hatch_next_frame = -1;
    clock->at_pause(10, [&] {
        hatch_before = ink_count(canvas, canvas.overlay_image(), inside, trace_blue);
        QTest::mouseClick(screen->ui().trace_a_box, Qt::LeftButton);
        // Counted again within the same pause, after the tick but before any new frame: the
        // picture must be unchanged.
        hatch_same_frame = ink_count(canvas, canvas.overlay_image(), inside, trace_blue);
    });
    // Between the two callbacks nothing happens but the drawing of the next frame, so any hatch
    // found here is due to that frame.
    clock->at_pause(11, [&] {
        hatch_next_frame = ink_count(canvas, canvas.overlay_image(), inside, trace_blue);
    });
    screen->ui().automatic_button->click();
    QVERIFY(screen->ui().trace_a_box->isChecked());
    QCOMPARE(hatch_before, 0);
    QCOMPARE(hatch_same_frame, 0);
    QVERIFY(hatch_next_frame > 0);
}

void TestForm3Rotation::real_clock_paces_the_frames()
{
    // Declared before the screen that uses it, so it is destroyed after it. The fixture's own
    // screen is idle in this test.
    TimerClock timer;
    Form3 paced(timer);
    paced.show();
    paced.activation_step();
    // Connected before the click, so the signal cannot be missed.
    QSignalSpy finished(&paced.animator(), &Animator::finished);
    QElapsedTimer elapsed;
    elapsed.start();
    paced.ui().automatic_button->click();
    // The click returns with the first frame drawn and the rest to come from the event loop.
    QCOMPARE(paced.scene().mode(), RotationMode::Rotating);
    QVERIFY(paced.animating());
    // Runs the event loop until the animation reports its end, or gives up after a minute.
    QVERIFY(finished.wait(60000));
    // 29 frames, each at least a pause after the one before, and the end a pause after the last.
    QVERIFY(elapsed.elapsed() >= 29 * 70);
    // Only the least duration is checked, 29 * 70 = 2030 ms, because a busy machine may take any
    // time longer.
    QCOMPARE(paced.scene().mode(), RotationMode::Rotated);
}

// Creates the application object before the slots run; the screens cannot be built without it.
QTEST_MAIN(TestForm3Rotation)
#include "tst_form3_rotation.moc"
